#pragma once
// Which special-control or A4 layout a print button uses, by the prescription model code (prm49)
// and the installation (emprazao), and how it is filled: which stamp lines reach which stamp label,
// and whether it is previewed or sent straight to the printer.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace layoutreceita {

// The buttons that choose a layout.
enum class Botao {
    EspecialA5Atendimento,  // attendance editor "Especial A5" (btesp)
    EspecialA4Atendimento,  // attendance editor "Especial A4" (BitBtn58)
    ReceitaA4Atendimento,   // attendance editor "Imp.Receita A4" (btreca4)
    EspA5Receita,           // prescription window "Esp  A5" (BitBtn6)
    EspA4Receita,           // prescription window "Esp  A4" (BitBtn14)
    A4Receita,              // prescription window "A4" (BitBtn7)
    ImprimirReceitaDunar,   // prescription window "&Imprimir " at DUNAR
    F4Evolucao,             // evolution editor "F4 (A4)" (BitBtn8)
};

enum class Saida { Visualizar, Impressora };

// How the caller's values reach the layout.
enum class Preenchimento {
    Especial,  // rc_medico, rc_paciente, rc_enderecopac, rc_texto, rc_data and ed_cr_n
    Dunar,     // rc_pac (or the template title), rc_texto, rc_data and the four stamp labels
    Cliente,   // lb_pac (or the template title), tx and lb_linha1 .. lb_linha4
};

struct Escolha {
    QString classe;  // class name of the layout; empty: the prescription-paper engine on A4
    Preenchimento preenchimento = Preenchimento::Especial;
    // The stamp line (0-based) each stamp label receives, in the labels' order.
    QList<int> carimbo;
    Saida saida = Saida::Visualizar;
    // ZEF's layout prints with its client header and footer lines emptied.
    bool semcabecalho = false;
    bool operator==(const Escolha&) const = default;
};

// The layout of a button; nothing when nothing is printed. Model codes compare as two-character
// texts ("01" is not "1").
std::optional<Escolha> escolhe(Botao botao, const QString& prm49, const QString& emprazao);

// The stamp labels of a layout, in the order their lines are given.
QStringList rotuloscarimbo(const QString& classe);

// The first lines of a stamp text (CR LF or LF), missing ones empty.
QStringList linhascarimbo(const QString& carimbo);

// Every layout class.
QStringList classes();

}  // namespace layoutreceita

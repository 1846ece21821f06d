#pragma once
// The accommodation census: every bed with its state and the stay that occupies it, in the four
// forms the ward asks for, the overstays, and the observations of a stay.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class FormaCenso {
    Abertura,    // active accommodations by display order
    Adm,         // active accommodations, latest admission first
    Alfabetica,  // every accommodation (inactive too) by patient name
    Nome,        // occupied accommodations whose patient's name starts with the text
};

inline constexpr int COLUNAS_CENSO = 15;
QStringList cabecalhoscenso();

// A row of the census grid: the 15 cells, and whether it is drawn red or white (else normally).
struct LinhaCenso {
    QStringList celulas;
    enum class Cor { Normal, Vermelha, Branca } cor = Cor::Normal;
    QString lt_estado;
};

struct Censo {
    QList<LinhaCenso> linhas;
    int livres = 0;  // state "V" or empty, over every row read
};

// The census in a form; `abertura` writes the opening texts (remark beside name and bed).
Censo lecenso(FormaCenso forma, const QString& nome, bool abertura);
// The stays whose expected days have run out by `hoje` (today minus admission at least the days).
Censo leexcedentes(FormaCenso forma, const QString& nome, const QDate& hoje);

// The state text of column 0.
QString textoestado(const QString& lt_estado, bool abertura);
// The expected exit: admission plus the procedure's days; empty without days.
QString previsaosaida(const QDate& dtadm, int dias);

// The stay read by the census buttons.
struct ProntuarioCenso {
    QString pc_visitante, pc_texto;
    QDate pc_dtnas;
};
bool leprontuariocenso(const QString& pront, ProntuarioCenso& p);

// The "Nasc: " line of the observation and visitor windows.
QString linhanascimento(const QDate& dtnas, const QString& hoje);

// Writes a stay's observations in one transaction; false (nothing written) on failure. With `lido`
// (the observations as the window showed them) observations changed since then, line endings aside,
// throw LinhaAlterada (MSG_OBS_ALTERADA) and are kept.
bool gravaobservacoes(const QString& pront, const QString& texto, const std::optional<QString>& lido = std::nullopt);
inline constexpr const char* MSG_OBS_NAO_GRAVADA = "Prontuário não atualizado !";
inline constexpr const char* MSG_OBS_ALTERADA = "Observação alterada por outro usuário, tente novamente !";

// The minibar debt that keeps a stay from the exit: the message to show, "" when none.
QString debitofrigobar(const QString& pront, const QString& nome);

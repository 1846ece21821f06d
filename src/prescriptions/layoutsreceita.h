#pragma once
// The special-control, A4 and client prescription layouts: windows that are never shown themselves.
// The opener fills their hidden fields by name (rc_medico, rc_paciente, rc_enderecopac, rc_texto,
// rc_data, ed_cr_1 .. ed_cr_5, ED_CR_4, rc_pac, lb_pac, tx, lb_linha1 .. lb_linha4, the lens values of
// the glasses layout, rc1 .. rc4); showing the window modally previews the page, and the same object
// prints it or writes it as a PDF. Before each output the layout takes the clinic's address, the CRM
// line and the omit-date word (rettexto "NAO") from the session.
//
// The clients' own texts are workstation settings, group "layoutsreceita", key "<class>/<item>":
// logo, nome, especialidades, medicos (the physicians' column, lines separated by "|"), rodape1 ..
// rodape3, figura (a picture file), and for the two-copy form "mqrt/dunar/nome", ".../endereco",
// ".../fones" and the same under "mqrt/orbena"; "kelta/cnpj" for the KELTA issuer line. The header
// pictures "cabecalho.jpg" and "img_receita.jpg" are read from the working folder.
#include "platform/print/bands.h"
#include "prescriptions/regras/layoutsreceita.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <memory>

class QWidget;

class Tfrmlayoutreceita : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmlayoutreceita(const QString& classe, QWidget* parent = nullptr);

    // The page; nothing when a text does not fit its fixed box (the user was told).
    std::unique_ptr<print::BandReport> gera();
    // Preview, from which the user prints.
    int exec() override;
    // Reached by name (invokeMethod) from openers that only know the class name.
    Q_INVOKABLE bool imprime();
    Q_INVOKABLE bool exportapdf(const QString& arquivo);

    QString classe() const { return objectName(); }
    // The values of the hidden fields.
    QHash<QString, QString> campos() const;
};

// The page of a layout from its field values and the session; `excesso` receives the name of a
// fixed text box whose text does not fit (the page is then still built).
std::unique_ptr<print::BandReport> desenhalayoutreceita(const QString& classe, QHash<QString, QString> campos,
                                                        QString* excesso = nullptr);

// What a window hands to a chosen layout.
struct Dadoslayout {
    QString medico, paciente, enderecopac, texto, data;  // Especial fill
    QString carimbo;                                     // the stamp box, one line per line
    QString titulo;                                      // ed_titulo: a template title replaces the patient
};

// The print buttons that choose a layout, for the windows that hold them. The caller sets the
// omit-date word (rettexto "NAO" or empty) first, as its date box says, and fills `dados`:
//   attendance editor "Especial A5", "Especial A4"   imprimelayoutreceita(Botao::EspecialA5Atendimento /
//       EspecialA4Atendimento, {ed_nomemedico, lb_nomepac, address fields joined (ed_end when prm39 is
//       "OF"), rc2, city and date in words, ed_carimbo})
//   attendance editor "Imp.Receita A4"               imprimereceitaa4atendimento(dados with the title
//       ed_titulo and the text ex2 or rc2, the prescription-paper print of the same text)
//   evolution editor "F4 (A4)"                       imprimelayoutreceita(Botao::F4Evolucao, {"Dr(a). " +
//       ed_nomemedico, lb_nomepac, address, mm_exc, date line, ed_carimbo})
//   prescription window "Esp  A5", "Esp  A4", "A4", DUNAR "&Imprimir "  (Tfrmreceita)
// False when the button prints nothing on a layout: no layout for the model code, or the layout is
// not available.
bool imprimelayoutreceita(layoutreceita::Botao botao, const Dadoslayout& dados, QWidget* pai);

// The date line the callers fill: the clinic's city, a blank and today's date in words.
QString linhadatareceita();

struct Receitaimpressa;
// "Imp.Receita A4": the installation's A4 layout, or the prescription paper on A4.
void imprimereceitaa4atendimento(const Dadoslayout& dados, const Receitaimpressa& receita, QWidget* pai);

// Fills the layout the choice names and previews or prints it. Returns false when the layout is not
// available (nothing happens). A choice without a class is the caller's (the prescription-paper engine).
bool emitelayout(const layoutreceita::Escolha& escolha, const Dadoslayout& dados, QWidget* pai);

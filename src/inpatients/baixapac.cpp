/*
 * Builds and drives the dialog that records a patient's exit: the sector at exit, the exit date,
 * time and reason, and for a death its date, time, document and CID-10 code. Each field checks
 * itself when it is left through its exited signal, looking up the name of a code and clearing
 * what fails. Three lookup buttons open other windows, which hand their choice back through the
 * session's retcodigo and rettexto. Confirming gathers every field into a Saida and runs
 * verificasaida, conferesaida, verificaobito and gravasaida in that order, stopping at the first
 * refusal; only a save that reports no message closes the dialog with accept.
 */
#include "inpatients/baixapac.h"

#include "foundation/janelas.h"
#include "foundation/princip.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/regras/validadores.h"
#include "inpatients/regras/movimentos.h"
#include "inpatients/setor.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tfrminformarsaidapaciente::Tfrminformarsaidapaciente(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frminformarsaidapaciente"));
    setWindowTitle(QStringLiteral("Informar a Saída do Paciente"));
    // With CustomizeWindowHint and only the title hint, the frame has no close button, so the
    // dialog is left through Sair (reject) or a successful save (accept).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);

    int linha = 0;

    ed_nome = ui::edit(this, "ed_nome", {.maximo = 40});
    ed_nome->setReadOnly(true);
    ed_nome->setEnabled(false);
    ed_nome->setMinimumWidth(280);
    ui::linha(g, linha++, 0, QStringLiteral("Paciente (Prontuário)"), ed_nome, {}, ui::FimDaLinha::Mola);
    ed_codigo = ui::edit(this, "ed_codigo", {.maximo = 3});
    ed_pront = ui::edit(this, "ed_pront", {.maximo = 7});
    ed_adm = ui::edit(this, "ed_adm", {.maximo = 10});
    // These three fields stay hidden, and nothing in this file writes them; btgravarClick copies
    // their text into the Saida as it stands.
    for (ui::Edit* e : {ed_codigo, ed_pront, ed_adm})
        e->setVisible(false);

    ed_setor = ui::edit(this, "ed_setor", {.maximo = 3});
    SpeedButton2 = ui::botao(this, "SpeedButton2", QStringLiteral("&1"));
    lb_setor = ui::rotulo(this, "lb_setor", 160);
    ui::linha(g, linha++, 0, QStringLiteral("Localização do Paciente no momento da saida"), ed_setor,
              {SpeedButton2, lb_setor}, ui::FimDaLinha::Mola);
    ed_dtsaida = new ui::DateField(this);
    ed_dtsaida->setObjectName(QStringLiteral("ed_dtsaida"));
    ui::linha(g, linha++, 0, QStringLiteral("Data da Saída"), ed_dtsaida, {}, ui::FimDaLinha::Mola);
    ed_hora = new ui::TimeField(this);
    ed_hora->setObjectName(QStringLiteral("ed_hora"));
    ui::linha(g, linha++, 0, QStringLiteral("Hora da Saída"), ed_hora, {}, ui::FimDaLinha::Mola);
    ed_tpalta = ui::edit(this, "ed_tpalta", {.maximo = 2});
    SpeedButton1 = ui::botao(this, "SpeedButton1", QStringLiteral("&2"));
    lb_tpalta = ui::rotulo(this, "lb_tpalta", 160);
    ui::linha(g, linha++, 0, QStringLiteral("Motivo da Saída"), ed_tpalta, {SpeedButton1, lb_tpalta},
              ui::FimDaLinha::Mola);
    ed_dtob = new ui::DateField(this);
    ed_dtob->setObjectName(QStringLiteral("ed_dtob"));
    ui::linha(g, linha++, 0, QStringLiteral("Data do Óbito"), ed_dtob, {}, ui::FimDaLinha::Mola);
    ed_hrob = new ui::TimeField(this);
    ed_hrob->setObjectName(QStringLiteral("ed_hrob"));
    ui::linha(g, linha++, 0, QStringLiteral("Hora"), ed_hrob, {}, ui::FimDaLinha::Mola);
    ed_doc = ui::edit(this, "ed_doc", {.maximo = 10});
    ui::linha(g, linha++, 0, QStringLiteral("Docto"), ed_doc, {}, ui::FimDaLinha::Mola);
    ed_cidobito = ui::edit(this, "ed_cidobito", {.maximo = 4});
    ed_cidobito->setUpperCase(true);
    SpeedButton9 = ui::botao(this, "SpeedButton9", QString());
    SpeedButton9->setAccessibleName(QStringLiteral("CID-10 do Óbito"));
    SpeedButton9->setText(QStringLiteral("..."));
    lb_cidobito = ui::rotulo(this, "lb_cidobito", 160);
    ui::linha(g, linha++, 0, QStringLiteral("CID-10 do Óbito"), ed_cidobito, {SpeedButton9, lb_cidobito},
              ui::FimDaLinha::Mola);

    auto* botoes = new QHBoxLayout;
    btgravar = ui::botao(this, "btgravar", QStringLiteral("&Confirmar Saída"));
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    botoes->addStretch();
    botoes->addWidget(btgravar);
    botoes->addWidget(btsair);
    raiz->addLayout(botoes);
    resize(403, 349);

    // Each lookup button is enabled only when janeladisponivel answers yes for the window class
    // that its click handler opens.
    SpeedButton2->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultasetor")));
    SpeedButton1->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultatabelatiss")));
    SpeedButton9->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultadiagnostico")));

    connect(SpeedButton2, &QPushButton::clicked, this, &Tfrminformarsaidapaciente::SpeedButton2Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tfrminformarsaidapaciente::SpeedButton1Click);
    connect(SpeedButton9, &QPushButton::clicked, this, &Tfrminformarsaidapaciente::SpeedButton9Click);
    connect(btgravar, &QPushButton::clicked, this, &Tfrminformarsaidapaciente::btgravarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(ed_setor, &ui::Edit::exited, this, &Tfrminformarsaidapaciente::ed_setorExit);
    connect(ed_tpalta, &ui::Edit::exited, this, &Tfrminformarsaidapaciente::ed_tpaltaExit);
    // Both date fields share dataExit and both time fields share horaExit; the lambdas pass the
    // field that was left.
    connect(ed_dtsaida, &ui::Edit::exited, this, [this] { dataExit(ed_dtsaida); });
    connect(ed_dtob, &ui::Edit::exited, this, [this] { dataExit(ed_dtob); });
    connect(ed_hora, &ui::Edit::exited, this, [this] { horaExit(ed_hora); });
    connect(ed_hrob, &ui::Edit::exited, this, [this] { horaExit(ed_hrob); });
    connect(ed_cidobito, &ui::Edit::exited, this, &Tfrminformarsaidapaciente::ed_cidobitoExit);

    auto* navegador = new ui::Navigator(this);
    // Enter follows two chains: sector, exit date, exit time and then Confirm; and exit reason,
    // death date, death time, document and then Confirm. Enter never reaches the CID field.
    navegador->add(ed_setor, ui::Navigator::EnterOnly).jump(ed_setor, ed_dtsaida);
    navegador->add(ed_dtsaida, ui::Navigator::EnterOnly).jump(ed_dtsaida, ed_hora);
    navegador->add(ed_hora, ui::Navigator::EnterOnly).jump(ed_hora, btgravar);
    navegador->add(ed_tpalta, ui::Navigator::EnterOnly).jump(ed_tpalta, ed_dtob);
    navegador->add(ed_dtob, ui::Navigator::EnterOnly).jump(ed_dtob, ed_hrob);
    navegador->add(ed_hrob, ui::Navigator::EnterOnly).jump(ed_hrob, ed_doc);
    navegador->add(ed_doc, ui::Navigator::EnterOnly).jump(ed_doc, btgravar);
    // Tab visits every visible control in screen order, including the lookup buttons, ending at
    // Sair.
    QWidget* anterior = ed_setor;
    for (QWidget* w :
         std::initializer_list<QWidget*>{SpeedButton2, ed_dtsaida, ed_hora, ed_tpalta, SpeedButton1, ed_dtob, ed_hrob,
                                         ed_doc, ed_cidobito, SpeedButton9, btgravar, btsair}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
}

// Today's date as text, for saidaforadadata to compare against the typed exit date.
QString Tfrminformarsaidapaciente::hoje() const { return text::dateText(hojesistema()); }

void Tfrminformarsaidapaciente::ed_setorExit() { conferesetor(ed_setor, lb_setor, this); }

// A database error shows its text and leaves both the field and the label as they were.
void Tfrminformarsaidapaciente::ed_tpaltaExit()
{
    std::optional<QString> nome;
    try {
        nome = nometiposaida(ed_tpalta->text());
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    // An unknown reason puts MSG_TIPO_SAIDA in the label and empties the field, so only a code
    // with a name can stay.
    lb_tpalta->setText(nome ? *nome : QString::fromUtf8(MSG_TIPO_SAIDA));
    if (!nome)
        ed_tpalta->clear();
}

// A blank date is cleared without a warning; an invalid one is warned about and emptied. Both date
// fields share this rule.
void Tfrminformarsaidapaciente::dataExit(ui::DateField* campo)
{
    if (campo->isEmpty()) {
        campo->clear();
        return;
    }
    if (!campo->isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
        campo->clear();
    }
}

// There is no blank check here, so validahora alone decides whether an empty time is accepted.
void Tfrminformarsaidapaciente::horaExit(ui::TimeField* campo)
{
    if (!validahora(campo->displayText())) {
        ui::mensagem(QStringLiteral("Hora Inválida !"), ui::MessageKind::Warning, this);
        campo->clear();
    }
}

// A blank code is skipped. An unknown code is cleared, with MSG_CID_NAO_EXISTE in the label. A
// group code shows its name but is warned about and cleared, so only a known code that is not a
// group stays in the field.
void Tfrminformarsaidapaciente::ed_cidobitoExit()
{
    if (ed_cidobito->text().trimmed().isEmpty())
        return;
    std::optional<Cid> cid;
    try {
        cid = lecid(ed_cidobito->text().trimmed());
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    if (!cid) {
        lb_cidobito->setText(QString::fromUtf8(MSG_CID_NAO_EXISTE));
        ed_cidobito->clear();
        return;
    }
    lb_cidobito->setText(cid->nome);
    if (cid->grupo) {
        ui::mensagem(QString::fromUtf8(MSG_CID_GRUPO), ui::MessageKind::Warning, this);
        ed_cidobito->clear();
    }
}

// The session return fields are cleared first so that a cancelled lookup leaves them empty instead
// of holding an earlier window's choice. Either way the field and label are overwritten with
// whatever comes back.
void Tfrminformarsaidapaciente::SpeedButton2Click()
{
    sessao().retcodigo.clear();
    sessao().rettexto.clear();
    executajanela(QStringLiteral("TFrmconsultasetor"), {}, this);
    ed_setor->setText(sessao().retcodigo);
    lb_setor->setText(sessao().rettexto);
    ed_setor->setFocus();
}

void Tfrminformarsaidapaciente::SpeedButton1Click()
{
    sessao().retcodigo.clear();
    sessao().rettexto.clear();
    // Before the lookup runs, its ed_tabela field is set to SAIDA through the setup callback.
    executajanela(
        QStringLiteral("TFrmconsultatabelatiss"),
        [](QDialog& d) { definetexto(d, QStringLiteral("ed_tabela"), QStringLiteral("SAIDA")); }, this);
    ed_tpalta->setText(sessao().retcodigo);
    lb_tpalta->setText(sessao().rettexto);
    ed_tpalta->setFocus();
}

// Only the code comes back here. The CID name reaches lb_cidobito when the focused field is later
// left and ed_cidobitoExit runs.
void Tfrminformarsaidapaciente::SpeedButton9Click()
{
    sessao().retcodigo.clear();
    executajanela(QStringLiteral("TFrmconsultadiagnostico"), {}, this);
    ed_cidobito->setText(sessao().retcodigo);
    ed_cidobito->setFocus();
}

// Dates and times are taken with displayText, codes trimmed and names as typed. conferesaida runs
// only when verificasaida has no refusal, and a database error there becomes the refusal text. An
// exit date that is not today only informs and does not stop the save; verificaobito still can
// stop it.
void Tfrminformarsaidapaciente::btgravarClick()
{
    Saida s;
    s.ed_codigo = ed_codigo->text().trimmed();
    s.ed_pront = ed_pront->text().trimmed();
    s.ed_nome = ed_nome->text();
    s.ed_adm = ed_adm->text();
    s.ed_setor = ed_setor->text().trimmed();
    s.ed_dtsaida = ed_dtsaida->displayText();
    s.ed_hora = ed_hora->displayText();
    s.ed_tpalta = ed_tpalta->text().trimmed();
    s.lb_tpalta = lb_tpalta->text();
    s.ed_dtob = ed_dtob->displayText();
    s.ed_hrob = ed_hrob->displayText();
    s.ed_doc = ed_doc->text();
    s.ed_cidobito = ed_cidobito->text().trimmed();
    QString recusa = verificasaida(s);
    if (recusa.isEmpty()) {
        try {
            recusa = conferesaida(s);
        } catch (const db::DbError& erro) {
            recusa = erro.text();
        }
    }
    if (!recusa.isEmpty()) {
        ui::mensagem(recusa, ui::MessageKind::Warning, this);
        return;
    }
    if (saidaforadadata(s, hoje()))
        ui::mensagem(QString::fromUtf8(MSG_DATA_DIFERENTE), ui::MessageKind::Information, this);
    if (const QString m = verificaobito(s); !m.isEmpty()) {
        ui::mensagem(m, ui::MessageKind::Warning, this);
        return;
    }
    // A failed save keeps what was typed, to try again or leave.
    if (const QString m = gravasaida(s); !m.isEmpty()) {
        ui::mensagem(m, ui::MessageKind::Error, this);
        return;
    }
    accept();
}

/*
 * Builds the visit panel's three boxes side by side: the free description, the CID and SUS
 * procedure codes with their lookup buttons and name fields, and the acute or chronic choice. A
 * code typed by hand is checked against the database when its field is left (saidocodigo then
 * confere), while a code picked in a lookup window comes back through the session's retcodigo and
 * rettexto pair (escolhe). A stored visit is shown through mostra, which checks its codes without
 * refusing a group CID. Enter in the CID moves on to the procedure, and Enter in the procedure
 * emits procedimentoconfirmado.
 */
#include "consultation/editacons3/atendimento.h"

#include "consultation/editacons3/comum.h"
#include "consultation/regras/evolucao3.h"
#include "foundation/janelas.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace evolucao3;

Painelatendimento::Painelatendimento(QWidget* parent) : QWidget(parent)
{
    auto* baixo = new QHBoxLayout(this);
    baixo->setContentsMargins(0, 0, 0, 0);
    gbdescricao = new QGroupBox(QStringLiteral("Detalhe da Consulta/Indicação clínica"), this);
    gbdescricao->setObjectName(QStringLiteral("gbdescricao"));
    auto* ldesc = new QVBoxLayout(gbdescricao);
    ed_descricao = ui::edit(gbdescricao, "ed_descricao", {.maximo = 100});
    ed_descricao->setAccessibleName(gbdescricao->title());
    ldesc->addWidget(ed_descricao);
    // The stretch factors give the codes box twice the spare width of the description (2 against
    // 1); the disease-type box gets no stretch.
    baixo->addWidget(gbdescricao, 1);

    o_n1 = new QGroupBox(QStringLiteral("Sobre o Atendimento"), this);
    o_n1->setObjectName(QStringLiteral("o_n1"));
    auto* ln1 = new QGridLayout(o_n1);
    auto* ldiag = new QLabel(QStringLiteral("CID"), o_n1);
    ed_diag1 = ui::edit(o_n1, "ed_diag1", {.maximo = 4});
    ed_diag1->setSwallowEnter(true);
    ui::rotula(ldiag, ed_diag1);
    SpeedButton4 = botao(o_n1, "SpeedButton4", QStringLiteral("&1"));
    SpeedButton4->setAccessibleName(QStringLiteral("Consultar Diagnósticos"));
    lb_diag1 = ui::edit(o_n1, "lb_diag1");
    lb_diag1->setReadOnly(true);
    lb_diag1->setAccessibleName(QStringLiteral("Diagnóstico"));
    auto* lproc = new QLabel(QStringLiteral("Proced. SUS"), o_n1);
    ed_procedsus = ui::edit(o_n1, "ed_procedsus", {.maximo = 12});
    ed_procedsus->setSwallowEnter(true);
    ui::rotula(lproc, ed_procedsus);
    SpeedButton6 = botao(o_n1, "SpeedButton6", QStringLiteral("&2"));
    SpeedButton6->setAccessibleName(QStringLiteral("Consultar Procedimentos do SUS"));
    lb_procedsus = ui::edit(o_n1, "lb_procedsus");
    lb_procedsus->setAccessibleName(QStringLiteral("Procedimento SUS"));
    ln1->addWidget(ldiag, 0, 0);
    ln1->addWidget(ed_diag1, 0, 1);
    ln1->addWidget(SpeedButton4, 0, 2);
    ln1->addWidget(lb_diag1, 0, 3);
    ln1->addWidget(lproc, 1, 0);
    ln1->addWidget(ed_procedsus, 1, 1);
    ln1->addWidget(SpeedButton6, 1, 2);
    ln1->addWidget(lb_procedsus, 1, 3);
    // Only column 3, the names, takes the spare width, so the code fields and the lookup buttons
    // keep their size.
    ln1->setColumnStretch(3, 1);
    baixo->addWidget(o_n1, 2);

    auto* gtipo = new QGroupBox(QStringLiteral("Tp.doença"), this);
    gtipo->setObjectName(QStringLiteral("gbtipodoenca"));
    auto* ltipo = new QVBoxLayout(gtipo);
    op_aguda = new QRadioButton(QStringLiteral("Aguda"), gtipo);
    op_aguda->setObjectName(QStringLiteral("op_aguda"));
    op_cronica = new QRadioButton(QStringLiteral("Crônica"), gtipo);
    op_cronica->setObjectName(QStringLiteral("op_cronica"));
    ltipo->addWidget(op_aguda);
    ltipo->addWidget(op_cronica);
    // One of the two choices is always set, so cronica() is false for a new visit unless the user
    // picks "Crônica".
    op_aguda->setChecked(true);
    baixo->addWidget(gtipo);

    // A lookup button is enabled only when the program has its window; a disabled button emits no
    // click, so escolhe is never reached for a missing window.
    SpeedButton4->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultadiagnostico")));
    SpeedButton6->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultaprocedsus")));

    connect(SpeedButton4, &QPushButton::clicked, this, &Painelatendimento::SpeedButton4Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &Painelatendimento::SpeedButton6Click);
    connect(ed_diag1, &ui::Edit::exited, this, &Painelatendimento::ed_diag1Exit);
    connect(ed_procedsus, &ui::Edit::exited, this, &Painelatendimento::ed_procedsusExit);
    // Enter only moves the focus; the CID is checked by the exited connection above, not here.
    connect(ed_diag1, &ui::Edit::enterPressed, this, [this] { ed_procedsus->setFocus(); });
    connect(ed_procedsus, &ui::Edit::enterPressed, this, &Painelatendimento::procedimentoconfirmado);
}

QString Painelatendimento::descricao() const { return ed_descricao->text(); }
QString Painelatendimento::diagnostico() const { return ed_diag1->text(); }
QString Painelatendimento::nomediagnostico() const { return lb_diag1->text(); }
QString Painelatendimento::procedimento() const { return ed_procedsus->text(); }
QString Painelatendimento::nomeprocedimento() const { return lb_procedsus->text(); }
bool Painelatendimento::cronica() const { return op_cronica->isChecked(); }

void Painelatendimento::mostra(const QString& descricao, const QString& diag1, const QString& procedsus, bool cronica)
{
    // The codes go into the fields first because confere reads the code from the field itself.
    ed_diag1->setText(diag1);
    ed_procedsus->setText(procedsus);
    ed_descricao->setText(descricao);
    // The stored type is shown, so that saving without a change keeps it.
    if (cronica)
        op_cronica->setChecked(true);
    else
        op_aguda->setChecked(true);
    // With grupo false, a stored group CID is kept and only an unknown code is cleared. There is
    // no try here, so a database error goes up to the caller, unlike the field-exit path.
    if (!ed_diag1->text().isEmpty())
        confere(Codigo::Diagnostico, false);
    if (!ed_procedsus->text().isEmpty())
        confere(Codigo::ProcedimentoSus, false);
}

void Painelatendimento::bloqueia()
{
    ed_descricao->setEnabled(false);
    o_n1->setEnabled(false);
}

bool Painelatendimento::confere(Codigo qual, bool grupo)
{
    const bool diag = qual == Codigo::Diagnostico;
    // Each kind works on its own pair: the code field and the read-only or plain field that shows
    // its name.
    ui::Edit* codigo = diag ? ed_diag1 : ed_procedsus;
    ui::Edit* nome = diag ? lb_diag1 : lb_procedsus;
    const Codigoconferido c = diag ? conferediagnostico(codigo->text()) : confereprocedsus(codigo->text());
    // The name is written before the existence test, so an unknown code leaves whatever name the
    // check returned next to the emptied field.
    nome->setText(c.nome);
    if (!c.existe) {
        codigo->clear();
        return false;
    }
    // The group test runs only when the caller asks for it. saidocodigo asks only for the
    // diagnosis, so leaving the procedure field accepts a group procedure, while leaving the CID
    // field with a group CID warns and clears it.
    if (grupo && c.grupo) {
        ui::mensagem(QStringLiteral("Código de Grupo, selecione novamente !"), ui::MessageKind::Warning, this);
        codigo->clear();
        return false;
    }
    return true;
}

void Painelatendimento::saidocodigo(Codigo qual)
{
    // An empty field makes no query, and the name beside it keeps its previous text.
    if ((qual == Codigo::Diagnostico ? ed_diag1 : ed_procedsus)->text().isEmpty())
        return;
    // The database error is shown and swallowed here, so leaving a field never throws out of a
    // signal handler.
    try {
        confere(qual, qual == Codigo::Diagnostico);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}

void Painelatendimento::ed_diag1Exit() { saidocodigo(Codigo::Diagnostico); }

void Painelatendimento::ed_procedsusExit() { saidocodigo(Codigo::ProcedimentoSus); }

void Painelatendimento::escolhe(const QString& classe, ui::Edit* codigo, ui::Edit* nome)
{
    // Only a confirmed row is taken: the pair may still hold another lookup's answer, and a lookup
    // confirmed on an empty list hands back an empty code, which must not wipe the one shown.
    if (executajanela(classe) == QDialog::Accepted && !sessao().retcodigo.trimmed().isEmpty()) {
        // The picked code is not passed through confere here; the window's confirmed answer is
        // taken as it stands.
        codigo->setText(sessao().retcodigo);
        nome->setText(sessao().rettexto);
    }
    // The focus returns to the code field whether the lookup was confirmed or not.
    codigo->setFocus();
}

void Painelatendimento::SpeedButton4Click() { escolhe(QStringLiteral("TFrmconsultadiagnostico"), ed_diag1, lb_diag1); }

void Painelatendimento::SpeedButton6Click()
{
    escolhe(QStringLiteral("TFrmconsultaprocedsus"), ed_procedsus, lb_procedsus);
}

/*
 * Moves an open stay to another accommodation. Leaving the prontuário field loads the stay through
 * leestadatransferencia and shows its admission and current accommodation. Leaving the
 * new-accommodation field checks that code against the current one through leacomodacaonova. The
 * sector, date and hour are each checked as their fields are left. Gravar gathers every on-screen
 * value into a Transferencia, validates it with verificatransferencia, writes it with
 * gravatransferencia and empties the window. The three lookup buttons hand their choice back
 * through the session's retcodigo/rettexto, which each one clears before opening its lookup.
 */
#include "inpatients/trfacmd.h"

#include "foundation/janelas.h"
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

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

Tfrmtransfacomodacaopront::Tfrmtransfacomodacaopront(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmtransfacomodacaopront"));
    setWindowTitle(QStringLiteral("Transferência da Acomodação do Prontuário"));
    // These flags keep a title bar but give it no close, minimize or maximize buttons, so Sair is
    // the button that closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* raiz = new QVBoxLayout(this);

    auto* gi = new QGroupBox(QStringLiteral("Identificação do Prontuário"), this);
    auto* gig = new QGridLayout(gi);
    // Seven characters, the same width ed_prontExit pads the prontuário to.
    ed_pront = ui::edit(this, "ed_pront", {.maximo = 7});
    btconsultar = ui::botao(this, "btconsultar", QStringLiteral("&Consultar Prontuário"));
    ui::linha(gig, 0, 0, QStringLiteral("Prontuário"), ed_pront, {btconsultar}, ui::FimDaLinha::Mola);
    lb_nome = ui::rotulo(this, "lb_nome", 80);
    lb_nome->setMinimumWidth(300);
    gig->addWidget(lb_nome, 1, 1);
    lb_dtadm = ui::rotulo(this, "lb_dtadm", 80);
    lb_hradm = ui::rotulo(this, "lb_hradm", 80);
    lb_conv = ui::rotulo(this, "lb_conv", 80);
    auto* admissao = new QHBoxLayout;
    for (auto [texto, l] :
         {std::pair{"Admissão", lb_dtadm}, std::pair{"Hora", lb_hradm}, std::pair{"Convênio", lb_conv}}) {
        ui::linha(admissao, QString::fromUtf8(texto), l);
    }
    gig->addLayout(admissao, 2, 1);
    raiz->addWidget(gi);

    auto* ga = new QGroupBox(QStringLiteral("Acomodação Atual"), this);
    auto* gag = new QHBoxLayout(ga);
    // Read-only: filled only from the loaded stay, and passed to leacomodacaonova as the
    // accommodation being left.
    ed_acomd = ui::edit(this, "ed_acomd", {.maximo = 3, .leitura = true});
    ed_acomd->setAccessibleName(QStringLiteral("Acomodação Atual"));
    ed_leito = ui::edit(this, "ed_leito", {.leitura = true});
    ed_leito->setAccessibleName(QStringLiteral("Acomodação Atual"));
    ed_leito->setMinimumWidth(300);
    gag->addWidget(ed_acomd);
    gag->addWidget(ed_leito, 1);
    raiz->addWidget(ga);

    auto* gn = new QGroupBox(QStringLiteral("Nova Acomodação"), this);
    auto* gng = new QGridLayout(gn);
    ed_acomod = ui::edit(this, "ed_acomod", {.maximo = 3});
    ed_acomod->setAccessibleName(QStringLiteral("Nova Acomodação"));
    pesqacomd = ui::botao(this, "pesqacomd", QStringLiteral("&A"));
    lb_acomod = ui::rotulo(this, "lb_acomod", 80);
    lb_acomod->setMinimumWidth(250);
    auto* hn = new QHBoxLayout;
    hn->addWidget(ed_acomod);
    hn->addWidget(pesqacomd);
    hn->addWidget(lb_acomod, 1);
    gng->addLayout(hn, 0, 0);
    ed_novo = ui::edit(this, "ed_novo", {.leitura = true});
    ed_novo->setAccessibleName(QStringLiteral("Nova Acomodação"));
    gng->addWidget(ed_novo, 1, 0);
    raiz->addWidget(gn);

    auto* gl = new QGridLayout;
    ed_setor = ui::edit(this, "ed_setor", {.maximo = 3});
    SpeedButton2 = ui::botao(this, "SpeedButton2", QStringLiteral("&2"));
    lb_setor = ui::rotulo(this, "lb_setor", 80);
    lb_setor->setMinimumWidth(200);
    ui::linha(gl, 0, 0, QStringLiteral("Localização do Paciente no momento da transferencia"), ed_setor,
              {SpeedButton2, lb_setor}, ui::FimDaLinha::Mola);
    ed_data = new ui::DateField(this);
    ed_data->setObjectName(QStringLiteral("ed_data"));
    ed_hora = new ui::TimeField(this);
    ed_hora->setObjectName(QStringLiteral("ed_hora"));
    ui::linha(gl, 1, 0, QStringLiteral("Data"), ed_data, {}, ui::FimDaLinha::Mola);
    ui::linha(gl, 2, 0, QStringLiteral("Hora"), ed_hora, {}, ui::FimDaLinha::Mola);
    op_pac = new QCheckBox(QStringLiteral("Paciente Continua Internado ?"), this);
    op_pac->setObjectName(QStringLiteral("op_pac"));
    op_pac->setChecked(true);
    op_pac->setVisible(false);
    raiz->addLayout(gl);

    auto* botoes = new QHBoxLayout;
    btgravar = ui::botao(this, "btgravar", QStringLiteral("&Gravar"));
    btlimpar = ui::botao(this, "btlimpar", QStringLiteral("&Limpar"));
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    botoes->addStretch();
    for (QPushButton* b : {btgravar, btlimpar, btsair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    // Each lookup button is enabled only when janeladisponivel reports that its lookup window is
    // available.
    btconsultar->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultapront")));
    pesqacomd->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultaacomod")));
    SpeedButton2->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultasetor")));

    connect(btconsultar, &QPushButton::clicked, this, &Tfrmtransfacomodacaopront::btconsultarClick);
    connect(pesqacomd, &QPushButton::clicked, this, &Tfrmtransfacomodacaopront::pesqacomdClick);
    connect(SpeedButton2, &QPushButton::clicked, this, &Tfrmtransfacomodacaopront::SpeedButton2Click);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmtransfacomodacaopront::btgravarClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmtransfacomodacaopront::btlimparClick);
    // Sair closes with accept; nothing is saved by it.
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    connect(ed_pront, &ui::Edit::exited, this, &Tfrmtransfacomodacaopront::ed_prontExit);
    connect(ed_acomod, &ui::Edit::exited, this, &Tfrmtransfacomodacaopront::ed_acomodExit);
    connect(ed_setor, &ui::Edit::exited, this, &Tfrmtransfacomodacaopront::ed_setorExit);
    connect(ed_data, &ui::Edit::exited, this, &Tfrmtransfacomodacaopront::ed_dataExit);
    connect(ed_hora, &ui::Edit::exited, this, &Tfrmtransfacomodacaopront::ed_horaExit);

    // Enter walks prontuário, new accommodation, sector, date and hour, then lands on Gravar, so a
    // full transfer can be keyed without the mouse.
    auto* navegador = new ui::Navigator(this);
    navegador->add(ed_pront, ui::Navigator::EnterOnly).jump(ed_pront, ed_acomod);
    navegador->add(ed_acomod, ui::Navigator::EnterOnly).jump(ed_acomod, ed_setor);
    navegador->add(ed_setor, ui::Navigator::EnterOnly).jump(ed_setor, ed_data);
    navegador->add(ed_data, ui::Navigator::EnterOnly).jump(ed_data, ed_hora);
    navegador->add(ed_hora, ui::Navigator::EnterOnly).jump(ed_hora, btgravar);
    QWidget* anterior = ed_pront;
    // The chain skips the read-only ed_acomd, ed_leito and ed_novo, which only display values.
    for (QWidget* w : std::initializer_list<QWidget*>{btconsultar, ed_acomod, pesqacomd, ed_setor, SpeedButton2,
                                                      ed_data, ed_hora, btgravar, btlimpar, btsair}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
}

// m_aberta makes the opening step run once per window. A later call cannot reset the date and hour
// a user has already changed.
void Tfrmtransfacomodacaopront::abertura()
{
    if (m_aberta)
        return;
    m_aberta = true;
    ed_pront->setFocus();
    // The date comes from this workstation's clock, but the hour comes from horaservidor. If that
    // query fails, the hour stays empty and the error is shown.
    ed_data->setValue(QDate::currentDate());
    try {
        ed_hora->setText(horaservidor());
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
    }
}

// findChildren reaches every ui::Edit child, read-only ones included. The date and hour fields are
// connected as ui::Edit, so they are emptied too and not reset to now, because abertura does not
// run again.
void Tfrmtransfacomodacaopront::btlimparClick()
{
    for (ui::Edit* e : findChildren<ui::Edit*>())
        e->clear();
    for (QLabel* l : {lb_nome, lb_dtadm, lb_hradm, lb_conv, lb_acomod, lb_setor})
        l->clear();
    ed_pront->setFocus();
}

// Does nothing on an empty field. Otherwise it pads the prontuário to 7 characters and loads its
// stay.
void Tfrmtransfacomodacaopront::ed_prontExit()
{
    if (ed_pront->text().trimmed().isEmpty())
        return;
    ed_pront->setText(zerosesquerda(ed_pront->text().trimmed(), 7));
    EstadaTransferencia e;
    try {
        e = leestadatransferencia(ed_pront->text());
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    // An empty pc_pront means no stay came back. The refusal text is shown and the window is
    // cleared.
    if (e.pc_pront.isEmpty()) {
        ui::mensagem(e.recusa, ui::MessageKind::Warning, this);
        btlimparClick();
        return;
    }
    // The labels are filled before the refusal check. A stay that exists but may not be moved
    // still clears them through btlimparClick below.
    lb_nome->setText(e.pc_nome);
    lb_dtadm->setText(e.dtadm);
    lb_hradm->setText(e.pc_hradm);
    lb_conv->setText(e.cv_nome);
    if (!e.recusa.isEmpty()) {
        ui::mensagem(e.recusa, ui::MessageKind::Warning, this);
        btlimparClick();
        return;
    }
    // Only a stay with no refusal fills the current accommodation, which ed_acomodExit then
    // compares against.
    ed_acomd->setText(e.lt_codigo);
    ed_leito->setText(e.descricao);
}

// Pads the new accommodation to 3 characters and checks it against the current one. The label and
// ed_novo always take the result. The field is emptied only when it is not accepted, and any
// message is shown either way, so an accepted code can still carry a warning.
void Tfrmtransfacomodacaopront::ed_acomodExit()
{
    if (ed_acomod->text().trimmed().isEmpty())
        return;
    ed_acomod->setText(zerosesquerda(ed_acomod->text().trimmed(), 3));
    NovaAcomodacao n;
    try {
        n = leacomodacaonova(ed_acomod->text(), ed_acomd->text());
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    lb_acomod->setText(n.lb_acomod);
    ed_novo->setText(n.ed_novo);
    if (!n.aceita)
        ed_acomod->clear();
    if (!n.mensagem.isEmpty())
        ui::mensagem(n.mensagem, ui::MessageKind::Warning, this);
}

void Tfrmtransfacomodacaopront::ed_setorExit() { conferesetor(ed_setor, lb_setor, this); }

// An untouched mask returns at once. Valid dates before the admission shown in lb_dtadm are
// cleared.
void Tfrmtransfacomodacaopront::ed_dataExit()
{
    if (ed_data->displayText() == text::kEmptyDate)
        return;
    // A field judged empty is cleared, but only after the empty-mask case above has returned.
    if (ed_data->isEmpty()) {
        ed_data->clear();
        return;
    }
    // An invalid date keeps its text and takes the focus back, so the user corrects it rather than
    // retyping it.
    if (!ed_data->isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
        ed_data->setFocus();
        return;
    }
    // With no stay loaded, lb_dtadm does not read as a valid date, and the admission comparison is
    // skipped.
    const QDate adm = text::readDate(lb_dtadm->text());
    if (adm.isValid() && ed_data->value() < adm) {
        ui::mensagem(QStringLiteral("Data inferior a data de Admissão !"), ui::MessageKind::Warning, this);
        ed_data->clear();
    }
}

void Tfrmtransfacomodacaopront::ed_horaExit()
{
    // The hour is judged on its displayed text, and an invalid one is cleared rather than kept for
    // correction.
    if (!validahora(ed_hora->displayText())) {
        ui::mensagem(QStringLiteral("Hora Inválida !"), ui::MessageKind::Warning, this);
        ed_hora->clear();
    }
}

// retcodigo is cleared first, so a code left by an earlier lookup never lands here. Whatever it
// holds afterwards, even empty, replaces the field's text.
void Tfrmtransfacomodacaopront::btconsultarClick()
{
    sessao().retcodigo.clear();
    executajanela(QStringLiteral("TFrmconsultapront"), {}, this);
    // Setting the text does not validate it: the stay is loaded by ed_prontExit once focus leaves
    // the field.
    ed_pront->setText(sessao().retcodigo);
    ed_pront->setFocus();
}

void Tfrmtransfacomodacaopront::pesqacomdClick()
{
    sessao().retcodigo.clear();
    executajanela(QStringLiteral("TFrmconsultaacomod"), {}, this);
    ed_acomod->setText(sessao().retcodigo);
    ed_acomod->setFocus();
}

// The sector lookup also returns the name in rettexto, which goes straight into the label without
// a new query.
void Tfrmtransfacomodacaopront::SpeedButton2Click()
{
    sessao().retcodigo.clear();
    sessao().rettexto.clear();
    executajanela(QStringLiteral("TFrmconsultasetor"), {}, this);
    ed_setor->setText(sessao().retcodigo);
    lb_setor->setText(sessao().rettexto);
    ed_setor->setFocus();
}

// Typed codes are trimmed, while the date and hour go as displayed. Both business calls return an
// empty string on success: verificatransferencia returns a refusal, shown as a warning, and
// gravatransferencia returns a failure, shown as an error, and either keeps the window as it is.
void Tfrmtransfacomodacaopront::btgravarClick()
{
    Transferencia t;
    t.ed_pront = ed_pront->text().trimmed();
    t.lb_dtadm = lb_dtadm->text();
    t.lb_hradm = lb_hradm->text();
    t.ed_acomd = ed_acomd->text();
    t.ed_leito = ed_leito->text();
    t.ed_acomod = ed_acomod->text().trimmed();
    t.lb_acomod = lb_acomod->text();
    t.ed_novo = ed_novo->text();
    t.ed_setor = ed_setor->text().trimmed();
    t.ed_data = ed_data->displayText();
    t.ed_hora = ed_hora->displayText();
    if (const QString m = verificatransferencia(t); !m.isEmpty()) {
        ui::mensagem(m, ui::MessageKind::Warning, this);
        return;
    }
    if (const QString m = gravatransferencia(t); !m.isEmpty()) {
        ui::mensagem(m, ui::MessageKind::Error, this);
        return;
    }
    {
        // Saved by its accelerator, the field that had the focus was never left: its exit must not run
        // now on the emptied window.
        const QSignalBlocker semsaida(focusWidget());
        ed_pront->setFocus();
    }
    // Only a saved transfer clears the window, leaving the prontuário ready for the next one.
    btlimparClick();
}

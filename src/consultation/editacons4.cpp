/*
 * The clinical attendance editor window builds its toolbar, patient strip, tabs and
 * pre-consultation pop-up once, then loads the visit and every tab on its first showing, locking
 * the editor when loading fails or the visit was closed on an earlier day. Changes to the
 * evolution, prescription and exam boxes schedule crash copies in the working folder, with an
 * owner file naming the attendance; "Rec.últ.atend." reads them back only into that same
 * attendance. Saving gathers every tab's texts into an Atendimento, checks it, and writes it
 * against the columns as loaded. Each exit handles the typed texts differently: it saves them,
 * keeps copies and discards, parks them in the session, or keeps copies and ends the program.
 */
#include "consultation/editacons4.h"
#include "platform/ui/limite.h"

#include "consultation/editacons4/ambulatorio.h"
#include "consultation/editacons4/aso.h"
#include "consultation/editacons4/dados.h"
#include "consultation/editacons4/evolucao.h"
#include "consultation/editacons4/exames.h"
#include "consultation/editacons4/guias.h"
#include "consultation/editacons4/historia.h"
#include "consultation/editacons4/prenatal.h"
#include "consultation/editacons4/receitas.h"
#include "consultation/notas.h"
#include "consultation/regras/atendimento.h"
#include "consultation/regras/evolucoes.h"
#include "consultation/regras/notaspaciente.h"
#include "foundation/janelas.h"
#include "foundation/princip.h"
#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/richtext/richtext.h"
#include "platform/text/dates.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/texto.h"
#include "prescriptions/receituario.h"
#include "prescriptions/telemedicina.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>

using namespace consulta4;

// Disconnects only when the data module exists, then ends the process with status 0; std::exit
// does not unwind the stack, so this window and its tabs are never destroyed.
std::function<void()> Tfrmeditaconsulta4::encerraprograma = [] {
    // Every write of the editor has committed or rolled back by now: closing the connections leaves
    // nothing open on the server.
    if (TDM::existe())
        DM().desconecta();
    std::exit(0);
};

namespace {

// Names a crash copy's attendance: the visit and the patient whose texts the copies hold.
const QString kDonoCopias = QStringLiteral("ev.atend");

// Gives the hidden field an accessible name equal to its object name, so "lb_reg" can be found
// under either.
QLineEdit* oculto(QWidget* pai, const char* nome)
{
    QLineEdit* e = ui::oculto(pai, nome);
    e->setAccessibleName(QString::fromLatin1(nome));
    return e;
}

// Selectable by mouse so the desk's address or phone can be copied; the label starts empty until
// the desk fills it.
QLabel* rotulo(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

}  // namespace

// Builds the widgets only; nothing is read from the database until abertura runs on the first
// showing.
Tfrmeditaconsulta4::Tfrmeditaconsulta4(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmeditaconsulta4"));
    setWindowTitle(QStringLiteral("Atendimento Clínico"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setWindowState(Qt::WindowMaximized);
    monta();
}

Tfrmeditaconsulta4::~Tfrmeditaconsulta4() = default;

// Tabs that take another tab by reference are created after it: m_dados before m_receitas and
// m_guias, m_receitas before m_exames.
void Tfrmeditaconsulta4::monta()
{
    auto* lay = new QVBoxLayout(this);

    // Toolbar.
    auto* barra = new QHBoxLayout;
    btgravar = botao(this, "btgravar", QStringLiteral("&Gravar"));
    auto* btconsultar = botao(this, "btconsultar", QStringLiteral("&DEF"));
    auto* BitBtn1 = botao(this, "BitBtn1", QStringLiteral("&CID 10"));
    auto* BitBtn2 = botao(this, "BitBtn2", QStringLiteral("CBHPM"));
    ed_obs = new QLineEdit(this);
    ed_obs->setObjectName(QStringLiteral("ed_obs"));
    // The description and the CID both accept at most 90 characters.
    ui::limitLength(ed_obs, 90);
    auto* lbobs = new QLabel(QStringLiteral("Descrição"), this);
    ui::rotula(lbobs, ed_obs);
    ed_cid = new QLineEdit(this);
    ed_cid->setObjectName(QStringLiteral("ed_cid"));
    ui::limitLength(ed_cid, 90);
    ed_cid->setMaximumWidth(90);
    auto* lbcid = new QLabel(QStringLiteral("CID"), this);
    ui::rotula(lbcid, ed_cid);
    auto* btsair = botao(this, "btsair", QStringLiteral("&Sair"), QStringLiteral("Sair sem salvar dados"));
    auto* BitBtn8 =
        botao(this, "BitBtn8", QStringLiteral("&Retornar"), QStringLiteral("Volta a tela sem apagar prescrição"));
    auto* BitBtn12 =
        botao(this, "BitBtn12", QStringLiteral("Captura"), QStringLiteral("Volta a tela sem apagar prescrição"));
    btx = botao(this, "btx", QStringLiteral("Hist.Zaltix"));
    btx->hide();
    BitBtn69 = botao(this, "BitBtn69", QStringLiteral("Grava sem sair"));
    // Only ed_obs gets a stretch of 1, so the description field takes all the spare width of the
    // toolbar.
    for (QWidget* w : std::initializer_list<QWidget*>{btgravar, BitBtn69, btconsultar, BitBtn1, BitBtn2, lbobs, ed_obs,
                                                      lbcid, ed_cid, btsair, BitBtn8, BitBtn12, btx})
        barra->addWidget(w, w == ed_obs ? 1 : 0);
    lay->addLayout(barra);

    // Patient strip.
    auto* dados = new QGroupBox(QStringLiteral("Dados do Paciente"), this);
    dados->setObjectName(QStringLiteral("gpdadospaciente"));
    auto* dl = new QGridLayout(dados);
    m_ent.lb_nome = new QLineEdit(dados);
    m_ent.lb_nome->setObjectName(QStringLiteral("lb_nome"));
    m_ent.lb_nome->setReadOnly(true);
    m_ent.lb_nome->setAccessibleName(QStringLiteral("Paciente"));
    // The TypeWriter hint lets Qt fall back to another fixed-pitch font when Courier New is not
    // installed.
    QFont fixa(QStringLiteral("Courier New"));
    fixa.setStyleHint(QFont::TypeWriter);
    m_ent.lb_nome->setFont(fixa);
    m_ent.ed_end = rotulo(dados, "ed_end");
    m_ent.ed_fone = rotulo(dados, "ed_fone");
    QLabel* ed_prof = rotulo(dados, "ed_prof");
    QLabel* ed_ultcon = rotulo(dados, "ed_ultcon");
    m_ent.lb_email = new ui::Edit(dados);
    m_ent.lb_email->setObjectName(QStringLiteral("lb_email"));
    auto* lbemail = new QLabel(QStringLiteral("E-mail"), dados);
    ui::rotula(lbemail, m_ent.lb_email);
    btimprimir = botao(dados, "btimprimir", QStringLiteral("&Imprimir Evolução F6"));
    auto* BitBtn70 = botao(dados, "BitBtn70", QStringLiteral("Rec.últ.atend."));
    auto* BitBtn71 = botao(dados, "BitBtn71", QStringLiteral("Fechar tudo"), QStringLiteral("Sair sem salvar dados"));
    // Row 0 puts the name across columns 0 to 3; column 4 holds the buttons of every row.
    dl->addWidget(m_ent.lb_nome, 0, 0, 1, 4);
    dl->addWidget(btimprimir, 0, 4);
    dl->addWidget(m_ent.ed_end, 1, 0, 1, 2);
    dl->addWidget(m_ent.ed_fone, 1, 2);
    dl->addWidget(ed_prof, 1, 3);
    dl->addWidget(BitBtn70, 1, 4);
    dl->addWidget(ed_ultcon, 2, 0);
    dl->addWidget(lbemail, 2, 1);
    dl->addWidget(m_ent.lb_email, 2, 2, 1, 2);
    dl->addWidget(BitBtn71, 2, 4);
    dl->setColumnStretch(0, 2);
    dl->setColumnStretch(2, 1);
    lay->addWidget(dados);

    // Hand-over fields the desk fills before showing; they are never displayed, only read by this
    // window and its tabs.
    m_ent.lb_reg = oculto(this, "lb_reg");
    m_ent.lb_mat = oculto(this, "lb_mat");
    m_ent.lb_nomepac = oculto(this, "lb_nomepac");
    m_ent.lb_conv = oculto(this, "lb_conv");
    m_ent.lb_rg = oculto(this, "lb_rg");
    m_ent.ed_medico = oculto(this, "ed_medico");
    m_ent.ed_nomemedico = oculto(this, "ed_nomemedico");
    m_ent.ed_cidade = oculto(this, "ed_cidade");
    m_ent.ed_dt = oculto(this, "ed_dt");
    m_ent.ed_codbarra = oculto(this, "ed_codbarra");
    m_ent.ed_titulo = oculto(this, "ed_titulo");
    // The physician's stamp, one line per stamp line, for the printouts.
    m_ent.ed_carimbo = new QPlainTextEdit(this);
    m_ent.ed_carimbo->setObjectName(QStringLiteral("ed_carimbo"));
    m_ent.ed_carimbo->setAccessibleName(QStringLiteral("Carimbo"));
    m_ent.ed_carimbo->hide();

    pg = new QTabWidget(this);
    pg->setObjectName(QStringLiteral("pg"));
    m_evolucao = new Abaevolucao(m_ent, pg);
    m_dados = new consulta4::Abadados(pg);
    m_receitas = new Abareceitas(m_ent, *m_dados, pg);
    m_exames = new Abaexames(m_ent, *m_receitas, pg);
    m_aso = new consulta4::Abaaso(m_ent, pg);
    m_historia = new consulta4::Abahistoria(m_ent, pg);
    m_prenatal = new Abaprenatal(m_ent, pg);
    // The lambda defers the question of which visit is current until the guide tab needs it; at
    // construction no visit is loaded yet.
    m_guias = new Abaguias(
        m_ent, *m_dados, m_evolucao->atual(), [this] { return m_evolucao->visitaatual(); }, pg);
    // The desk's ed_mat is the PLAMTA form's "Matricula".
    m_ent.ed_mat = m_guias->matriculaplamta();
    m_ambulatorio = new Abaambulatorio(m_ent, *m_dados, pg);
    // The order of addTab fixes the indices: 1 is Receitas and 2 is Exames, which BitBtn1Click
    // tests.
    pg->addTab(m_evolucao, QStringLiteral("&Evolução"));
    pg->addTab(m_receitas, QStringLiteral("&Receitas"));
    pg->addTab(m_exames, QStringLiteral("&Exames Solicitados"));
    pg->addTab(m_aso, QStringLiteral("&A.S.O."));
    pg->addTab(m_historia, QStringLiteral("&História Clínica"));
    pg->addTab(m_dados, QStringLiteral("&Dados Pessoais"));
    pg->addTab(m_prenatal, QStringLiteral("&Pré-natal"));
    pg->addTab(m_guias, QStringLiteral("GUIAS"));
    pg->addTab(m_ambulatorio, QStringLiteral("Ambulatório"));
    lay->addWidget(pg, 1);

    // The pre-consultation pop-up lies over the tabs.
    grp_pre = new QGroupBox(QStringLiteral("Pré-Consulta"), this);
    grp_pre->setObjectName(QStringLiteral("grp_pre"));
    grp_pre->setAutoFillBackground(true);
    auto* pl = new QVBoxLayout(grp_pre);
    pre = caixatexto(grp_pre, "pre", QStringLiteral("Pré-Consulta"), true);
    pre->setLineWrapMode(QTextEdit::WidgetWidth);
    btt = botao(grp_pre, "btt", QStringLiteral("Sair da Pré-consulta"));
    pl->addWidget(pre, 1);
    pl->addWidget(btt, 0, Qt::AlignRight);
    grp_pre->hide();

    // Windows that later versions bring stay off until they are there.
    BitBtn12->setEnabled(janeladisponivel(QStringLiteral("Tfrmcadlaudovideoimagem")));
    btx->setEnabled(janeladisponivel(QStringLiteral("Tfrmconsultahistzaltix")));

    connect(btgravar, &QPushButton::clicked, this, &Tfrmeditaconsulta4::btgravarClick);
    connect(BitBtn69, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn69Click);
    connect(btsair, &QPushButton::clicked, this, &Tfrmeditaconsulta4::btsairClick);
    connect(BitBtn8, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn8Click);
    connect(BitBtn70, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn70Click);
    connect(BitBtn71, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn71Click);
    connect(btconsultar, &QPushButton::clicked, this, [] { executajanela(QStringLiteral("TFrmconsultadef")); });
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, [] { executajanela(QStringLiteral("TFrmconsultacbhpm")); });
    connect(BitBtn12, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn12Click);
    connect(btx, &QPushButton::clicked, this, &Tfrmeditaconsulta4::btxClick);
    // Hides the pop-up, whatever mostrapopup or abrepreconsulta put in it.
    connect(btt, &QPushButton::clicked, grp_pre, &QWidget::hide);
    connect(btimprimir, &QPushButton::clicked, m_evolucao, &Abaevolucao::abreimpressao);
    connect(m_ent.lb_email, &ui::Edit::exited, this, &Tfrmeditaconsulta4::lb_emailExit);
    // Choosing an earlier visit in the evolution tab reloads the ambulatory sheet with it.
    connect(m_evolucao, &Abaevolucao::visitaescolhida, m_ambulatorio, &Abaambulatorio::load);
    connect(m_guias, &Abaguias::mostraguia, this, [this](const QString& texto) {
        mostrapopup(QStringLiteral("Dados da guia"), texto, QStringLiteral("Sair"));
    });
    // Both tabs route their margin signals through margem, which sets both tabs at once, so they
    // always share one margin.
    connect(m_receitas, &Abareceitas::margemA5, this, [this] { margem(false); });
    connect(m_receitas, &Abareceitas::margemA4, this, [this] { margem(true); });
    connect(m_exames, &Abaexames::margemA5, this, [this] { margem(false); });
    connect(m_exames, &Abaexames::margemA4, this, [this] { margem(true); });

    // Single-shot and restarted on every change, so it fires only after a pause of pausacopia
    // milliseconds.
    m_tmcopia = new QTimer(this);
    m_tmcopia->setObjectName(QStringLiteral("tmcopia"));
    m_tmcopia->setSingleShot(true);
    connect(m_tmcopia, &QTimer::timeout, this, &Tfrmeditaconsulta4::copiadigitacao);
    // Only these three boxes feed the crash copies; text typed in the other tabs is never copied.
    for (QTextEdit* caixa : {m_evolucao->atual(), m_receitas->atual(), m_exames->atual()})
        connect(caixa, &QTextEdit::textChanged, this, &Tfrmeditaconsulta4::textodigitado);
}

// These accessors only forward to the tab that owns the data.
const QList<QVariantMap>& Tfrmeditaconsulta4::historico() const { return m_evolucao->historico(); }
const QList<QVariantMap>& Tfrmeditaconsulta4::consultasprenatal() const { return m_prenatal->consultasprenatal(); }
int Tfrmeditaconsulta4::maxcaracteres() const { return m_receitas->maxcaracteres(); }
QDate Tfrmeditaconsulta4::dataemissao() const { return m_receitas->dataemissao(); }
QString Tfrmeditaconsulta4::horaemissao() const { return m_receitas->horaemissao(); }
QString Tfrmeditaconsulta4::chavelaudo(int linha, bool marca) const { return m_historia->chavelaudo(linha, marca); }
Tfrmavpreanestesica Tfrmeditaconsulta4::folhaavaliacao() const { return m_guias->folhaavaliacao(); }
Tfrmtermoanestesia Tfrmeditaconsulta4::folhatermo() const { return m_guias->folhatermo(); }

// Loads on the first showing only; a later showing keeps what is on screen.
void Tfrmeditaconsulta4::abertura()
{
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

// F6 prints only while the print button is enabled; any key other than F6 or Escape goes to the
// normal dialog handling.
void Tfrmeditaconsulta4::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F6) {
        if (btimprimir->isEnabled())
            btimprimir->click();
        return;
    }
    // Escape would close the window and lose what was typed; the buttons say how to leave.
    if (e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}

// Looks up the margin for the attendance window in A4 (true) or A5 (false) and gives the same
// guide and line length to both tabs.
void Tfrmeditaconsulta4::margem(bool a4)
{
    const Margemtexto m = margemreceita(Janelareceita::Atendimento, a4);
    m_receitas->margem(m.guia, m.maxcaracteres);
    m_exames->margem(m.guia, m.maxcaracteres);
}

// The order matters: the client adjustments and tab preparation come first, then every load, then
// the visit's evolution, the lock check and the pre-consultation note; copying starts only at the
// end.
void Tfrmeditaconsulta4::FormShow()
{
    Sessao& ses = sessao();
    grp_pre->setGeometry(50, 162, 910, 417);
    m_modo.clear();

    // Client adjustments.
    if (ses.emprazao == QStringLiteral("Calvira"))
        m_dados->escondedados();
    // Only the two exact client names compared here print in A4; every other client prints in A5.
    margem(ses.emprazao == QStringLiteral("DUNAR") || ses.emprazao == QStringLiteral("ZEF"));
    // Compares the first three letters only, so a longer client name beginning with them also
    // shows btx, even though the A4 margin needs the exact name.
    if (ses.emprazao.left(3) == QStringLiteral("ZEF"))
        btx->show();

    m_guias->prepara();
    pg->setCurrentIndex(0);
    // Prenatal defaults: today's consultation, zero weeks.
    m_prenatal->prepara(hojesistema());
    // A DbError from any of these loads stops the rest, so the tabs after the failing one stay
    // unloaded.
    try {
        m_prenatal->abreprenatal();
        m_evolucao->abrehistorico();
        abrevisita();
        m_receitas->abre();
        m_exames->abre();
        m_historia->abreexamesfeitos();
        m_guias->abreguias();
    } catch (const db::DbError& e) {
        // An editor that could not load its visit must never reach a save: an empty, unlocked
        // evolution would overwrite the stored one. It closes after the message.
        m_falhou = true;
        btgravar->setEnabled(false);
        BitBtn69->setEnabled(false);
        m_receitas->bloqueia();
        m_exames->bloqueia();
        m_evolucao->bloqueia();
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        // Queued with a zero delay so the rejection runs from the event loop after FormShow
        // returns, and the message has already been closed.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }

    // The visit's own evolution, unless texts parked from this same visit were handed over.
    const bool retomado = ses.retomar == QStringLiteral("S") && ses.retomareg == m_ent.lb_reg->text();
    m_evolucao->mostravisita(evolucaode(m_visita), retomado);

    // m_visita is empty when the register is not a number or no visit matches it; the ambulatory
    // tab and the description then keep their current contents.
    if (!m_visita.isEmpty()) {
        m_ambulatorio->load(m_visita);
        ed_obs->setText(texto(m_visita, "hp_descricao"));
    }

    // Must run after abrevisita, since it reads the status and date from m_visita.
    verificabloqueio();
    QTextEdit* ev2 = m_evolucao->atual();
    ev2->setFocus();
    // Places the cursor after the loaded text, so typing continues at the end of the evolution.
    QTextCursor fim = ev2->textCursor();
    fim.movePosition(QTextCursor::End);
    ev2->setTextCursor(fim);

    // Unlike a failed load, a failed pre-consultation lookup is only reported, and the editor
    // stays usable.
    try {
        abrepreconsulta();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    // Leaves no lookup text from before the showing in the session, because BitBtn1Click appends
    // ses.rettexto to the boxes.
    ses.rettexto.clear();
    // Enabled last, so the textChanged signals raised while FormShow filled the boxes write no
    // copies.
    m_copiaativa = true;
}

// A hide the window system causes, such as minimizing, is spontaneous and keeps the copies
// running.
void Tfrmeditaconsulta4::hideEvent(QHideEvent* e)
{
    // A closed editor writes no more copies: the exits have written theirs or chose not to.
    if (!e->spontaneous()) {
        m_copiaativa = false;
        m_tmcopia->stop();
    }
    QDialog::hideEvent(e);
}

// Resets first, so every early return leaves an empty visit and default read states; " 123 " reads
// as 123, while an empty register returns at once.
void Tfrmeditaconsulta4::abrevisita()
{
    m_visita.clear();
    m_lidavisita = m_lidapaciente = db::ComoLida();
    bool ok = false;
    const int reg = m_ent.lb_reg->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    m_visita = evolucoes::visitaeditor(reg);
    if (m_visita.isEmpty())
        return;
    // What this editor's save may write over: the visit as shown, the notes as handed over with it.
    m_lidavisita = db::ComoLida(colunasvisitaatendimento(), m_visita);
    Atendimento base;
    base.registro = m_ent.lb_reg->text();
    base.mat = m_ent.mat();
    // lebase fills the patient part for this register and mat; it becomes the read state of the
    // notes.
    lebase(base);
    m_lidapaciente = base.paciente;
    notas::mostranotas(*this, m_lidapaciente);
}

// Reuses the pre-consultation box for other text; the title and button text change with it, so
// abrepreconsulta sets both back.
void Tfrmeditaconsulta4::mostrapopup(const QString& titulo, const QString& texto, const QString& saida)
{
    grp_pre->setGeometry(50, 162, 910, 417);
    grp_pre->setTitle(titulo);
    ui::setPlainText(pre, texto);
    btt->setText(saida);
    grp_pre->show();
    grp_pre->raise();
}

// Shows nothing when the session's flag is not "SIM", the day does not parse, or
// notas::preconsulta returns no note.
void Tfrmeditaconsulta4::abrepreconsulta()
{
    if (sessao().tempreconsulta != QStringLiteral("SIM"))
        return;
    // The read-only view hands over no consultation day: there is no note to look for then.
    const QDate dia = text::readDate(m_ent.ed_dt->text().trimmed());
    if (!dia.isValid())
        return;
    if (const std::optional<QString> texto = notas::preconsulta(m_ent.medico(), m_ent.mat(), dia)) {
        mostratexto(pre, *texto);
        grp_pre->setTitle(QStringLiteral("Pré-Consulta"));
        btt->setText(QStringLiteral("Sair da Pré-consulta"));
        grp_pre->show();
        grp_pre->raise();
    }
}

// Locks only a visit with status "4" whose date differs from today; today comes from the session's
// datasis, or from the server when that does not parse. A non-administrator opening a visit closed
// yesterday gets the lock, while one closed today stays editable.
void Tfrmeditaconsulta4::verificabloqueio()
{
    m_bloqueada = false;
    if (m_visita.isEmpty() || texto(m_visita, "hp_status_atend") != QStringLiteral("4"))
        return;
    const QDate data = m_visita.value(QStringLiteral("hp_data")).toDate();
    QDate hoje = text::readDate(sessao().datasis);
    if (!hoje.isValid())
        hoje = DM().dataservidor().date();
    if (data == hoje)
        return;
    // Only administrators may change a consultation closed on an earlier day.
    if (sessao().usadm == QStringLiteral("S"))
        return;
    m_bloqueada = true;
    ui::mensagem(QStringLiteral("Por segurança, esta consulta não pode mais ser alterada, Data da consulta: ") +
                     text::dateText(data),
                 ui::MessageKind::Information, this);
    // BitBtn69 stays enabled, but BitBtn69Click checks btgravar, so "Grava sem sair" is refused
    // too.
    btgravar->setEnabled(false);
    m_receitas->bloqueia();
    m_exames->bloqueia();
    m_evolucao->bloqueia();
}

// The chosen code always goes into ed_cid; the line "CID: <code> <text>" is appended only while
// the Receitas or Exames tab is current.
void Tfrmeditaconsulta4::BitBtn1Click()
{
    if (!escolhecid())
        return;
    const Sessao& ses = sessao();
    ed_cid->setText(ses.retcodigo);
    QTextEdit* destino = pg->currentIndex() == 1   ? m_receitas->atual()
                         : pg->currentIndex() == 2 ? m_exames->atual()
                                                   : nullptr;
    if (!destino)
        return;
    QTextCursor c(destino->document());
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("CID: ") + ed_cid->text() + QLatin1Char(' ') + ses.rettexto);
}

// A non-physician is warned but still gets the window; the callback passes false for that window's
// btgravar through mostra.
void Tfrmeditaconsulta4::BitBtn12Click()
{
    const bool medico = !sessao().usresp.isEmpty();
    if (!medico)
        ui::mensagem(QStringLiteral("Para capturar imagem, o usuário deverá ser médico"), ui::MessageKind::Information,
                     this);
    // The callback runs on the opened window, letting this editor act on its controls before the
    // window is used.
    executajanela(
        QStringLiteral("Tfrmcadlaudovideoimagem"),
        [medico](QDialog& j) {
            if (!medico)
                mostra(j, QStringLiteral("btgravar"), false);
        },
        this);
}

// Without a bar code nothing opens; otherwise the window's ed_codbarra and nm receive this
// patient's bar code and name.
void Tfrmeditaconsulta4::btxClick()
{
    if (m_ent.ed_codbarra->text().isEmpty()) {
        ui::mensagem(QStringLiteral("não existe histórico do paciente "), ui::MessageKind::Information, this);
        return;
    }
    executajanela(QStringLiteral("Tfrmconsultahistzaltix"), [this](QDialog& j) {
        definetexto(j, QStringLiteral("ed_codbarra"), m_ent.ed_codbarra->text());
        definetexto(j, QStringLiteral("nm"), m_ent.lb_nome->text());
    });
}

// Runs when the e-mail field is left; an address emailvalido rejects is cleared, so it is never
// saved.
void Tfrmeditaconsulta4::lb_emailExit()
{
    if (!emailvalido(m_ent.lb_email->text().trimmed(), this))
        m_ent.lb_email->clear();
}

// Resolves against the process's current directory; the files are "ev", "rc", "ex" and the owner
// "ev.atend".
QString Tfrmeditaconsulta4::arquivocopia(const QString& nome) { return QDir::current().filePath(nome); }

// Non-const so it can be changed at run time; textodigitado also derives its 10-second limit from
// it.
int Tfrmeditaconsulta4::pausacopia = 2000;

// Throws a DbError on any failure; the pending timer and the elapsed clock are reset first, so the
// throttle starts over even when writing fails.
void Tfrmeditaconsulta4::gravacopias()
{
    // An editor that never loaded its visit holds nothing worth keeping, and must not replace copies.
    if (m_falhou)
        return;
    m_tmcopia->stop();
    m_alteracao.invalidate();
    // The owner file goes first and comes back last: while any copy is being replaced, or after one
    // failed, no owner names the earlier attendance, so its texts can never be recovered into this one.
    const QString dono = arquivocopia(kDonoCopias);
    if (QFile::exists(dono) && !QFile::remove(dono))
        throw db::DbError(QStringLiteral("Não foi possível gravar a cópia de segurança na pasta de trabalho."));
    // Each box is written as a rich-text document to its own file.
    const std::pair<const char*, QTextEdit*> copias[] = {{"ev", m_evolucao->atual()},
                                                         {"rc", m_receitas->atual()},
                                                         {"ex", m_exames->atual()}};
    for (const auto& [nome, caixa] : copias) {
        if (!richtext::writeFile(arquivocopia(QString::fromLatin1(nome)), *caixa->document()))
            throw db::DbError(QStringLiteral("Não foi possível gravar a cópia de segurança \"") +
                              QString::fromLatin1(nome) + QStringLiteral("\" na pasta de trabalho."));
    }
    // QSaveFile writes to a temporary file that commit renames into place, so the owner file, e.g.
    // "123\n456\n" (register, then mat), appears whole or not at all.
    QSaveFile f(dono);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(
            (m_ent.lb_reg->text().trimmed() + QLatin1Char('\n') + m_ent.lb_mat->text().trimmed() + QLatin1Char('\n'))
                .toUtf8()) < 0 ||
        !f.commit())
        throw db::DbError(QStringLiteral("Não foi possível gravar a cópia de segurança na pasta de trabalho."));
}

// With pausacopia at 2000, each change restarts a 2-second wait; during unbroken typing, a change
// coming 10 seconds after the oldest uncopied one writes the copies immediately.
void Tfrmeditaconsulta4::textodigitado()
{
    if (!m_copiaativa)
        return;
    // A pause in typing writes the copies; steady typing still writes them every few pauses' time.
    if (!m_alteracao.isValid())
        m_alteracao.start();
    if (m_alteracao.elapsed() >= 5 * qint64(pausacopia)) {
        copiadigitacao();
        return;
    }
    m_tmcopia->start(pausacopia);
}

// Called by the timer and by textodigitado, where no message may interrupt typing.
void Tfrmeditaconsulta4::copiadigitacao()
{
    try {
        gravacopias();
    } catch (const db::DbError&) {
        // Typing goes on; the save and the exits report a copy that cannot be written.
    }
}

// Returns true only when the attendance was written; the parked texts are dropped at the start,
// even when the save then fails.
bool Tfrmeditaconsulta4::grava()
{
    if (m_falhou)
        return false;
    Sessao& ses = sessao();
    ses.retomar.clear();

    QDateTime agora;
    try {
        // The server time is taken before anything is written; if the server cannot be reached,
        // nothing is saved and no copy is written.
        agora = DM().dataservidor();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return false;
    }
    // The copies are written before the database, so a save that fails afterwards still leaves the
    // texts on disk; a copy that cannot be written stops the save.
    try {
        gravacopias();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return false;
    }

    Atendimento a;
    a.registro = m_ent.lb_reg->text();
    a.mat = m_ent.mat();
    a.medico = m_ent.medico();
    a.usuario = ses.uscodigo;
    a.cabecalho = m_ent.lb_nome->text();
    a.descricao = ed_obs->text();
    a.evolucao = ui::plainText(m_evolucao->atual());
    // The ambulatory and history tabs fill their own fields of the Atendimento.
    m_ambulatorio->store(a);
    m_historia->store(a);
    a.receita = ui::plainText(m_receitas->atual());
    a.requisicao = ui::plainText(m_exames->atual());
    ses.rettexto.clear();
    try {
        // verificaatendimento returns an empty string when the attendance may be saved, and
        // otherwise the reason to show.
        if (const QString falha = verificaatendimento(a); !falha.isEmpty()) {
            ui::mensagem(falha, ui::MessageKind::Error, this);
            return false;
        }
        // After a save the written states replace the loaded ones, so a later "Grava sem sair"
        // compares against this editor's own save.
        a.visita = m_lidavisita;
        a.paciente = m_lidapaciente;
        const Atendimento escrito = gravaatendimento(a, agora);
        m_lidavisita = escrito.visita;
        m_lidapaciente = escrito.paciente;
        return true;
    } catch (const LinhaAlterada& e) {
        // Another workstation saved this visit or these notes meanwhile: nothing was written, and the
        // text typed here stays on screen.
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return false;
    } catch (const std::exception&) {
        ui::mensagem(QString::fromUtf8(MSG_ATENDIMENTO_NAO_CADASTRADO), ui::MessageKind::Error, this);
        return false;
    }
}

// Checks btgravar because BitBtn69Click also comes here; the button is disabled when loading
// failed or the visit is locked.
void Tfrmeditaconsulta4::btgravarClick()
{
    if (!btgravar->isEnabled())
        return;
    const bool gravou = grava();
    // A failed save keeps the window and what was typed; the message has said why.
    if (gravou && m_modo != QStringLiteral("naosaisosalva"))
        accept();
    // Clearing these even after a failed save means no CID code and no stay-open mode carry over
    // to the next click.
    sessao().retcodigo.clear();
    m_modo.clear();
}

// Sets the stay-open mode that btgravarClick tests, and clears it afterwards even if the save
// failed.
void Tfrmeditaconsulta4::BitBtn69Click()
{
    if (!btgravar->isEnabled())
        return;
    m_modo = QStringLiteral("naosaisosalva");
    btgravarClick();
    m_modo.clear();
}

// The copies are written even though the texts are discarded, so "Rec.últ.atend." can bring them
// back later; a failed copy is reported, and the exit goes ahead.
void Tfrmeditaconsulta4::btsairClick()
{
    if (!ui::confirma(QStringLiteral(
                          "Confirma a saída do atendimento ?\nCaso tenha digitado alguma informação, será perdido"),
                      this))
        return;
    try {
        gravacopias();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    sessao().retomar.clear();
    reject();
}

// Parks the plain texts and the register in the session for the next editor opened on the same
// register; no crash copy is written.
void Tfrmeditaconsulta4::BitBtn8Click()
{
    Sessao& ses = sessao();
    ses.retomar = QStringLiteral("S");
    ses.retomarc = ui::plainText(m_receitas->atual());
    ses.retomaev = ui::plainText(m_evolucao->atual());
    ses.retomaex = ui::plainText(m_exames->atual());
    ses.retomareg = m_ent.lb_reg->text();
    reject();
}

// Checks whether any of the three copies exists before reading the owner file.
void Tfrmeditaconsulta4::BitBtn70Click()
{
    const std::pair<const char*, QTextEdit*> copias[] = {{"ev", m_evolucao->atual()},
                                                         {"rc", m_receitas->atual()},
                                                         {"ex", m_exames->atual()}};
    bool existe = false;
    for (const auto& [nome, caixa] : copias)
        existe = existe || QFile::exists(arquivocopia(QString::fromLatin1(nome)));
    if (existe) {
        // Texts of another attendance must never land in this patient's record.
        QFile dono(arquivocopia(kDonoCopias));
        QStringList d;
        // QStringList::value returns an empty string past the end, so a missing or short owner
        // file gives empty lines to compare.
        if (dono.open(QIODevice::ReadOnly))
            d = QString::fromUtf8(dono.readAll()).split(QLatin1Char('\n'));
        // Both lines must match; copies written for register 120 are refused when register 121 is
        // shown.
        if (d.value(0) != m_ent.lb_reg->text().trimmed() || d.value(1) != m_ent.lb_mat->text().trimmed()) {
            ui::mensagem(QStringLiteral("Os dados guardados são de outro atendimento e não foram recuperados"),
                         ui::MessageKind::Information, this);
            return;
        }
        for (const auto& [nome, caixa] : copias) {
            const QString arquivo = arquivocopia(QString::fromLatin1(nome));
            // A box whose copy file is missing keeps its current text.
            if (!QFile::exists(arquivo))
                continue;
            QTextDocument lido;
            richtext::readFile(arquivo, lido);
            // Only the plain text is put back, so any formatting in the copy is dropped.
            ui::setPlainText(caixa, richtext::plainText(lido));
        }
    }
    ui::mensagem(QStringLiteral("Dados recuperados do último atendimento"), ui::MessageKind::Information, this);
}

// Writes the copies and ends the program without saving; a copy that cannot be written is reported
// before the end.
void Tfrmeditaconsulta4::BitBtn71Click()
{
    try {
        gravacopias();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    encerraprograma();
}

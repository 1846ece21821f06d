/*
 * A clinical desk window built from a header, a waiting-queue list, a patient history and an
 * exam-report grid, with an optional exams panel that makes it the second desk. inicia runs once
 * on first show: it loads the logged professional, reads the day's queue and starts a 30-second
 * refresh. Moving the day or changing the doctor or the type filter reads the queue again through
 * m_filtro. Clicking a queue row searches that patient's history and reports over the header's
 * period. Atender checks that the visit is unchanged in the database, then hands it to the
 * consultation editor. The window refuses every close except through Sair.
 */
#include "frontdesk/atendpac.h"
#include "frontdesk/atendpac2.h"

#include "attendance/atendpac/cabecalho.h"
#include "attendance/atendpac/exames.h"
#include "attendance/atendpac/historico.h"
#include "attendance/atendpac/listas.h"
#include "attendance/atendpac/passos.h"
#include "foundation/funcoesestacao.h"
#include "foundation/janelas.h"
#include "foundation/princip.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/comolida.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/grid.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Shown when the history has no row with a patient.
const QString kVisitaNaoCadastrada = QStringLiteral("Consulta não cadastrada !");
// The visit register column; 0 or absent means the queue row has no stored visit.
const QString kRegistroVisita = QStringLiteral("hp_registro");
// What "&Atender" decides on and hands over: the visit's patient, kind, state, day, time and physician.
const QStringList kColunasEntrega{QStringLiteral("hp_mat"),          QStringLiteral("hp_cr"),
                                  QStringLiteral("hp_status_atend"), QStringLiteral("hp_data"),
                                  QStringLiteral("hp_hora"),         QStringLiteral("hp_medico")};

// A missing column gives an empty string.
QString colunade(const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c)).toString(); }

// The columns whose width in pixels the desk sets, by grid and title; the others keep the grids' own.
const struct {
    const char* grade;
    const char* titulo;
    int largura;
} kLarguras[] = {
    {"grid_cons", "ST", 25},
    {"grid_cons", "Nome do Paciente", 165},
    {"grid_cons", "Convênio", 82},
    {"grid_cons", "Descrição da Consulta", 265},
    {"grid_hist", "Data", 82},
    {"grid_hist", "ST", 25},
    {"grid_hist", "Médico que atendeu", 159},
    {"grid_hist", "Convênio", 90},
    {"grid_hist", "Descrição da Consulta", 279},
    {"grid_exames", "Data", 83},
    {"grid_exames", "Nome do Exame", 199},
    {"grid_exames", "Requisição", 68},
};

// Each table entry is found by grid object name and header title; a missing grid or title is
// skipped. For example grid_cons's "ST" column becomes 25 pixels wide.
void definelarguras(const QWidget& janela)
{
    for (const auto& l : kLarguras) {
        auto* g = janela.findChild<QTableWidget*>(QString::fromLatin1(l.grade));
        if (!g)
            continue;
        // A stretched last column would not keep its width, nor would one under the style's minimum.
        g->horizontalHeader()->setStretchLastSection(false);
        // Lowers the header's minimum only when the wanted width is below it: a minimum of 30 and
        // a width of 25 give 25.
        g->horizontalHeader()->setMinimumSectionSize(qMin(g->horizontalHeader()->minimumSectionSize(), l.largura));
        for (int c = 0; c < g->columnCount(); ++c)
            if (g->horizontalHeaderItem(c) && g->horizontalHeaderItem(c)->text() == QString::fromUtf8(l.titulo))
                g->setColumnWidth(c, l.largura);
    }
}

}  // namespace

// The default desk is desk 1, without the exams panel.
Tfrmatendpaciente::Tfrmatendpaciente(QWidget* parent) : Tfrmatendpaciente(false, parent) {}

// The exams panel must exist before monta, which places it. The object name tells the two desks
// apart.
Tfrmatendpaciente::Tfrmatendpaciente(bool exames, QWidget* parent) : ui::Janela(parent)
{
    setObjectName(exames ? QStringLiteral("frmatendpaciente2") : QStringLiteral("frmatendpaciente"));
    setWindowTitle(QStringLiteral("Atendimento Clínico"));
    // No border icons: "&Sair" is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (exames)
        m_exames = new ExamesAtend(false, this, true);
    monta();
    // Desk 2 is taller to hold the exams panel.
    resize(798, exames ? 582 : 500);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The tick is only configured here; inicia starts it.
    Timer1->setInterval(30000);
    connect(Timer1, &QTimer::timeout, this, &Tfrmatendpaciente::Timer1Timer);
    // Only children that exist now are filtered; this is how the function keys and Escape are
    // caught across the window.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

Tfrmatendpaciente::~Tfrmatendpaciente() = default;

// Builds the header, the queue with its Atender button, the history with its period buttons, the
// report grid and the bottom row of buttons, then wires the header's and lists' signals.
void Tfrmatendpaciente::monta()
{
    auto* lay = new QGridLayout(this);
    m_cabecalho = new CabecalhoAtend(this);
    m_cabecalho->formaanterior();
    m_listas = new ListasAtend(this, true);
    m_historico = new HistoricoAtend(this, true);

    auto* gcons = new QGroupBox(QStringLiteral("Consultas Marcadas   ( Para atualizar a genda tecle  F3 )"), this);
    auto* lcons = new QVBoxLayout(gcons);
    auto* atender = new QHBoxLayout;
    QPushButton* BitBtn6 =
        ui::botao(gcons, "BitBtn6", QStringLiteral("&Atender"), atender, ui::EnterNoBotao::Pressiona);
    atender->addStretch();
    lcons->addLayout(atender);
    lcons->addWidget(m_listas, 2);
    if (m_exames)
        lcons->addWidget(m_exames, 1);

    auto* ghist = new QGroupBox(QStringLiteral("Últimas Consultas do Paciente"), this);
    auto* lhist = new QVBoxLayout(ghist);
    auto* periodo = new QHBoxLayout;
    btconsultar =
        ui::botao(ghist, "btconsultar", QStringLiteral("&Consulta Período"), periodo, ui::EnterNoBotao::Pressiona);
    QPushButton* BitBtn4 =
        ui::botao(ghist, "BitBtn4", QStringLiteral("&Visualiz. Atend."), periodo, ui::EnterNoBotao::Pressiona);
    periodo->addStretch();
    lhist->addLayout(periodo);
    lhist->addWidget(m_historico);

    auto* glaudo = new QGroupBox(QStringLiteral("Visualizar Laudo do Exame"), this);
    auto* llaudo = new QVBoxLayout(glaudo);
    grid_exames = gradeatend(glaudo, QStringLiteral("grid_exames"),
                             {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Nome do Exame"),
                              QStringLiteral("Médico que realizou o laudo"), QStringLiteral("Convênio"),
                              QStringLiteral("Requisição"), QStringLiteral("USU cad.")});
    grid_exames->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_exames->setAccessibleName(glaudo->title());
    llaudo->addWidget(grid_exames);

    auto* botoes = new QHBoxLayout;
    using Acao = void (Tfrmatendpaciente::*)();
    // One row per bottom button: object name, caption and slot, each connected the same way.
    const std::tuple<const char*, QString, Acao> lista[] = {
        {"btreceita", QStringLiteral("&Receituário"), &Tfrmatendpaciente::btreceitaClick},
        {"BitBtn7", QStringLiteral("Anotações"), &Tfrmatendpaciente::BitBtn7Click},
        {"BitBtn3", QStringLiteral("&História Clínica"), &Tfrmatendpaciente::BitBtn3Click},
        {"bt", QStringLiteral("Incluir paciente na agenda"), &Tfrmatendpaciente::btClick},
        {"BitBtn9", QStringLiteral("Limite Agenda"), &Tfrmatendpaciente::BitBtn9Click},
        {"BitBtn8", QStringLiteral("Painel"), &Tfrmatendpaciente::BitBtn8Click},
        {"BitBtn1", QStringLiteral("&Imp.Cons."), &Tfrmatendpaciente::BitBtn1Click},
        {"BitBtn5", QStringLiteral("Tecla atalhos"), &Tfrmatendpaciente::BitBtn5Click},
        {"BitBtn2", QStringLiteral("&Sair"), &Tfrmatendpaciente::BitBtn2Click},
    };
    for (const auto& [nome, legenda, acao] : lista) {
        QPushButton* b = ui::botao(this, nome, legenda, botoes, ui::EnterNoBotao::Pressiona);
        connect(b, &QPushButton::clicked, this, acao);
    }

    lay->addWidget(m_cabecalho, 0, 0, 1, 2);
    lay->addWidget(gcons, 1, 0, 2, 1);
    lay->addWidget(ghist, 1, 1);
    lay->addWidget(glaudo, 2, 1);
    lay->addLayout(botoes, 3, 0, 1, 2);
    lay->setColumnStretch(0, 1);
    lay->setColumnStretch(1, 1);

    connect(m_cabecalho, &CabecalhoAtend::retroceder, this, &Tfrmatendpaciente::btretrocedeClick);
    connect(m_cabecalho, &CabecalhoAtend::avancar, this, &Tfrmatendpaciente::btavancaClick);
    connect(m_cabecalho, &CabecalhoAtend::saidadia, this, &Tfrmatendpaciente::ED_DTExit);
    connect(m_cabecalho, &CabecalhoAtend::requisicaoEnter, this, &Tfrmatendpaciente::ed_reqEnter);
    connect(m_cabecalho, &CabecalhoAtend::escolhemedico, this, &Tfrmatendpaciente::btmedicoClick);
    // A click in any of the lists searches the history of the current queue row.
    connect(m_listas, &ListasAtend::clique, this, [this](visita::Lista, int r) { grid_consCellClick(r); });
    connect(m_listas, &ListasAtend::duplo, this, &Tfrmatendpaciente::BitBtn6Click);
    connect(m_historico, &HistoricoAtend::duplo, this, &Tfrmatendpaciente::BitBtn4Click);
    connect(grid_exames, &QTableWidget::cellDoubleClicked, this, &Tfrmatendpaciente::grid_examesDblClick);
    connect(BitBtn6, &QPushButton::clicked, this, &Tfrmatendpaciente::BitBtn6Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tfrmatendpaciente::BitBtn4Click);
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmatendpaciente::btconsultarClick);
    // Focus starts on Consulta Período, so Enter searches the history.
    btconsultar->setFocus();
    // Runs last, since the widths are applied by finding grids already built.
    definelarguras(*this);
}

// The setup runs only on the first opening.
void Tfrmatendpaciente::abertura()
{
    if (!m_iniciado)
        inicia();
}

// Closing is refused until BitBtn2Click sets m_saindo.
void Tfrmatendpaciente::closeEvent(QCloseEvent* e)
{
    if (!m_saindo)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

// Order matters: the day and period go to the header before the queue is read, and the queue must
// be read before the first row's reports are loaded.
void Tfrmatendpaciente::inicia()
{
    m_iniciado = true;
    Sessao& s = sessao();
    // Texts parked before desk 2 was shown belong to no visit of it.
    if (m_exames)
        s.retomar.clear();
    // Kept as milliseconds in text; F9 and F10 read it back.
    tempoatualiza = QStringLiteral("30000");
    Timer1->start(30000);

    m_dia = hojesistema();
    m_cabecalho->mostradia(m_dia);
    // The history period runs from 10000 days before today up to today.
    m_cabecalho->defineperiodo(m_dia.addDays(-10000), m_dia);

    QVariantMap r;
    if (!s.usresp.isEmpty()) {
        // A failed lookup leaves r empty, so the header gets empty fields.
        protegido([&] { r = visita::profissional(s.usresp); });
        const QString iss = colunade(r, "rp_iss");
        // Marks the session ophthalmological; nothing here resets a value already there.
        if (iss == QStringLiteral("OF"))
            s.prm39 = QStringLiteral("OF");
        const QString crm = colunade(r, "rp_crm"), uf = colunade(r, "rp_uf");
        // The stamp takes the form "CRM: " + crm + "-" + uf + " " + city, for example "CRM: 123-SP
        // City".
        s.carimbocrm =
            QStringLiteral("CRM: ") + crm + QLatin1Char('-') + uf + QLatin1Char(' ') + colunade(r, "rp_cidade");
        m_cabecalho->defineprofissional(s.usresp, colunade(r, "rp_nome"),
                                        QStringLiteral("CRM: ") + crm + QLatin1Char('-') + uf,
                                        colunade(r, "rp_carimbo"), colunade(r, "rp_cpf"));
        // rp_iss picks the editor that Atender opens; with no logged professional it stays empty.
        editorconsulta = iss;
    } else {
        editorconsulta.clear();
    }

    m_filtro = visita::Filtro{};
    m_filtro.tipos = visita::Tipos::Todas;
    consultadia(false);
    // Ophthalmology shows the reports of the first queue row's patient for that day.
    if (s.prm39 == QStringLiteral("OF"))
        abrelaudos(colunade(m_listas->linha(visita::Lista::Espera, 0), "hp_mat"), m_dia, m_dia);
    if (m_exames)
        abreexames();
    guardaperiodo();
}

QString Tfrmatendpaciente::medico() const { return m_cabecalho->medico(); }
// 0 while the refresh is stopped.
int Tfrmatendpaciente::intervalo() const { return Timer1->isActive() ? Timer1->interval() : 0; }
bool Tfrmatendpaciente::atualizando() const { return Timer1->isActive(); }

QVariantMap Tfrmatendpaciente::linhafila(int linha) const { return m_listas->linha(visita::Lista::Espera, linha); }
QVariantMap Tfrmatendpaciente::linhahistorico(int linha) const { return m_historico->linha(linha); }
QVariantMap Tfrmatendpaciente::linhalaudo(int linha) const { return m_laudos.value(linha); }
QVariantMap Tfrmatendpaciente::atual() const { return m_listas->atual(visita::Lista::Espera); }

visita::CoresLinha Tfrmatendpaciente::coresde(int linha) const
{
    return m_listas->coresde(findChild<QTableWidget*>(QStringLiteral("grid_cons")), linha);
}

// abrefila builds the queue anew; refila keeps the rows and selection and rewrites only what
// changed.
void Tfrmatendpaciente::abrefila() { m_listas->abre(visita::Lista::Espera, visita::consultafila(m_filtro)); }

void Tfrmatendpaciente::refila() { m_listas->reabremantendo(visita::Lista::Espera, visita::consultafila(m_filtro)); }

// Clears the history and any requisition filter, then reads the queue for m_dia and the header's
// doctor with every type.
void Tfrmatendpaciente::consultadia(bool recarregaexames)
{
    m_historico->limpa();
    m_visitahistorico.clear();
    m_filtro.tipos = visita::Tipos::Todas;
    m_filtro.requisicao.clear();
    m_filtro.data = m_dia;
    m_filtro.medico = m_cabecalho->medico();
    abrefila();
    if (recarregaexames && m_exames)
        abreexames();
    // An Enter that follows searches the history of the queue's visit, not another day.
    btconsultar->setFocus();
}

// Uses the day typed in the header, which may differ from m_dia, and keeps it for the exam
// handover.
void Tfrmatendpaciente::abreexames()
{
    if (!m_exames)
        return;
    m_diaexames = m_cabecalho->diadigitado();
    m_exames->abremedico(m_cabecalho->medico(), m_diaexames);
}

// Both day steps need a chosen doctor and reload the exams panel too.
void Tfrmatendpaciente::btretrocedeClick()
{
    if (m_cabecalho->nome().isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o Médico "), ui::MessageKind::Information, this);
        return;
    }
    m_dia = m_dia.addDays(-1);
    m_cabecalho->mostradia(m_dia);
    consultadia(true);
}

void Tfrmatendpaciente::btavancaClick()
{
    if (m_cabecalho->nome().isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o Médico "), ui::MessageKind::Information, this);
        return;
    }
    m_dia = m_dia.addDays(1);
    m_cabecalho->mostradia(m_dia);
    consultadia(true);
}

// An invalid date warns and returns focus to the day field, leaving m_dia as it was.
void Tfrmatendpaciente::ED_DTExit()
{
    const QDate d = m_cabecalho->diadigitado();
    if (!d.isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Information, this);
        m_cabecalho->focadia();
        return;
    }
    m_dia = d;
    m_cabecalho->mostradia(d);
    consultadia(true);
}

// retcodigo is cleared first, so a cancelled or blank pick cannot reuse an older code.
void Tfrmatendpaciente::btmedicoClick()
{
    sessao().retcodigo.clear();
    if (!executajanela(QStringLiteral("TFrmconsultaresp"), {}, this))
        return;
    const QString codigo = sessao().retcodigo.trimmed();
    if (codigo.isEmpty())
        return;
    QVariantMap r;
    if (!protegido([&] { r = visita::profissional(codigo); }))
        return;
    // An unknown code clears the header's doctor and asks again.
    if (r.isEmpty()) {
        m_cabecalho->mudamedico(QString(), QString());
        ui::mensagem(QStringLiteral("Selecione o Médico !"), ui::MessageKind::Information, this);
        return;
    }
    // Another doctor's queue; the editor and the stamp stay the logged professional's. An
    // ophthalmologist chosen marks the session ophthalmological, as the logged one does.
    if (colunade(r, "rp_iss").trimmed() == QLatin1String("OF"))
        sessao().prm39 = QStringLiteral("OF");
    m_cabecalho->mudamedico(colunade(r, "rp_codigo"), colunade(r, "rp_nome"));
    consultadia(false);
}

// Filters the queue by requisition across all doctors, after padding the typed text to 6
// characters with zerosesquerda.
void Tfrmatendpaciente::ed_reqEnter()
{
    const QString t = m_cabecalho->requisicao().trimmed();
    if (t.isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione a requisicao !"), ui::MessageKind::Information, this);
        return;
    }
    const QString req = zerosesquerda(t, 6);
    m_cabecalho->definerequisicao(req);
    m_historico->limpa();
    m_visitahistorico.clear();
    m_filtro.requisicao = req;
    m_filtro.medico.clear();
    abrefila();
    // The queue's doctor becomes the requisition's; the name shown stays as it was.
    const QString codigo = colunade(m_listas->linha(visita::Lista::Espera, 0), "hp_medico");
    m_cabecalho->mudamedico(codigo, m_cabecalho->nome());
}

// Same day and doctor, only the visit types change; the requisition filter is dropped.
void Tfrmatendpaciente::filtratipos(visita::Tipos t)
{
    m_filtro.tipos = t;
    m_filtro.requisicao.clear();
    m_filtro.data = m_dia;
    m_filtro.medico = m_cabecalho->medico();
    abrefila();
}

void Tfrmatendpaciente::Timer1Timer() { refila(); }

// F3 refreshes, F4 to F8 pick a type filter, F9 stops or resumes the refresh and F10 sets its
// interval in seconds.
void Tfrmatendpaciente::teclafuncao(int tecla)
{
    switch (tecla) {
    case Qt::Key_F3:
        refila();
        break;
    case Qt::Key_F4:
        filtratipos(visita::Tipos::Todas);
        break;
    case Qt::Key_F5:
        filtratipos(visita::Tipos::Urgencias);
        break;
    case Qt::Key_F6:
        filtratipos(visita::Tipos::SemAgendadas);
        break;
    case Qt::Key_F7:
        filtratipos(visita::Tipos::Retornos);
        break;
    case Qt::Key_F8:
        filtratipos(visita::Tipos::Agendadas);
        break;
    case Qt::Key_F9:
        // Stopping stores "0": once stopped, only F10 starts the refresh again.
        if (Timer1->isActive()) {
            Timer1->stop();
            tempoatualiza = QStringLiteral("0");
        } else if (tempoatualiza.toInt() > 1) {
            Timer1->start(tempoatualiza.toInt());
        }
        break;
    case Qt::Key_F10: {
        const std::optional<int> pedido = pedeintervalo(tempoatualiza, this);
        if (!pedido)
            break;
        // Seconds become milliseconds: 45 is stored as "45000".
        const int seg = *pedido;
        tempoatualiza = QString::number(seg * 1000);
        if (seg == 0)
            Timer1->stop();
        else
            Timer1->start(seg * 1000);
        break;
    }
    default:
        break;
    }
}

// Every key from F3 to F10 is handled and consumed.
bool Tfrmatendpaciente::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k >= Qt::Key_F3 && k <= Qt::Key_F10) {
            teclafuncao(k);
            return true;
        }
        // "&Sair" is the only way out.
        if (k == Qt::Key_Escape)
            return true;
        // The history period is chosen from the calendar only.
        if (m_cabecalho->noperiodo(o))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

// A row without a patient is refused; otherwise the history is searched from the current row.
void Tfrmatendpaciente::grid_consCellClick(int linha)
{
    if (colunade(linhafila(linha), "hp_mat").isEmpty()) {
        ui::mensagem(QStringLiteral("Não existe consulta !"), ui::MessageKind::Information, this);
        return;
    }
    btconsultarClick();
}

// Remembers the visit searched, so the history view later opens for it even if the cursor has
// moved.
void Tfrmatendpaciente::btconsultarClick()
{
    const QVariantMap v = atual();
    const QString mat = colunade(v, "hp_mat");
    m_visitahistorico = v;
    m_historico->abre(mat, m_cabecalho->inicio(), m_cabecalho->fim(), true, colunade(v, "hp_medico"));
    abrelaudos(mat, m_cabecalho->inicio(), m_cabecalho->fim());
    if (m_exames)
        abreexames();
}

// Cleared first, so a failed read leaves the report grid empty.
void Tfrmatendpaciente::abrelaudos(const QString& paciente, const QDate& de, const QDate& ate)
{
    m_laudos.clear();
    grid_exames->setRowCount(0);
    protegido([&] { m_laudos = visita::le(visita::consultalaudos(paciente, de, ate)); });
    ui::fillGrid(grid_exames, m_laudos,
                 {QStringLiteral("mex_data"), QStringLiteral("mex_hora"), QStringLiteral("ex_nome"),
                  QStringLiteral("rp_nome"), QStringLiteral("cv_nome"), QStringLiteral("mex_requisicao"),
                  QStringLiteral("mex_usuario")});
}

// A report with ex_labtexto "V" opens the video-report print window with its requisition and exam;
// any other opens the report window with its requisition.
void Tfrmatendpaciente::grid_examesDblClick()
{
    const QVariantMap l = m_laudos.value(grid_exames->currentRow());
    const QString req = colunade(l, "mex_requisicao");
    if (req.isEmpty()) {
        ui::mensagem(QStringLiteral("selecione o exame"), ui::MessageKind::Information, this);
        return;
    }
    if (colunade(l, "ex_labtexto") != QStringLiteral("V")) {
        executajanela(
            QStringLiteral("Tfrmemissaolaudo1"), [&](QDialog& j) { definetexto(j, QStringLiteral("ED_PAC"), req); },
            this);
        return;
    }
    executajanela(
        QStringLiteral("Tfrmimpressaolaudovideo01"),
        [&](QDialog& j) {
            definetexto(j, QStringLiteral("ed_req"), req);
            definetexto(j, QStringLiteral("ed_exm"), colunade(l, "ex_codigo"));
        },
        this);
}

void Tfrmatendpaciente::btreceitaClick()
{
    const QVariantMap m = atual();
    executajanela(
        QStringLiteral("Tfrmreceita"), [&](QDialog& j) { preenchereceita(j, m, *m_cabecalho); }, this);
}

void Tfrmatendpaciente::BitBtn7Click()
{
    executajanela(
        QStringLiteral("Tfrmanotacoes"),
        [&](QDialog& j) { definetexto(j, QStringLiteral("ed_data"), m_cabecalho->textodia()); }, this);
}

void Tfrmatendpaciente::BitBtn3Click()
{
    const QVariantMap m = atual();
    executajanela(
        QStringLiteral("Tfrmhistoricoconsultas"),
        [&](QDialog& j) { definetexto(j, QStringLiteral("EditNome"), colunade(m, "pc_nome")); }, this);
}

// The queue is reloaded when the booking window returned a result.
void Tfrmatendpaciente::btClick()
{
    const QString hoje = text::dateText(hojesistema());
    const bool aberta =
        executajanela(
            QStringLiteral("Tfrmcadconsulta"),
            [&](QDialog& j) {
                definetexto(j, QStringLiteral("LB_MEDICO"), QStringLiteral("Para o Médico: ") + m_cabecalho->nome());
                definetexto(j, QStringLiteral("ed_valid"), hoje);
                definetexto(j, QStringLiteral("ed_consret"), QStringLiteral("R"));
                if (m_exames) {
                    // Desk 2 books for the doctor it names.
                    mostra(j, QStringLiteral("btpac"), true);
                    definetexto(j, QStringLiteral("ed_data"), hoje);
                    definetexto(j, QStringLiteral("ed_medico"), m_cabecalho->medico());
                }
            },
            this)
            .has_value();
    if (aberta)
        consultadia(true);
}

void Tfrmatendpaciente::BitBtn9Click()
{
    executajanela(
        QStringLiteral("Tfrmcadagendalimite"),
        [&](QDialog& j) {
            definetexto(j, QStringLiteral("ed_medico"), m_cabecalho->medico());
            definetexto(j, QStringLiteral("lb_medico"), m_cabecalho->nome());
            mostra(j, QStringLiteral("pesqmedico"), false);
        },
        this);
}

// Hands the current visit to the order window and reads the queue anew when it returns a result.
void Tfrmatendpaciente::BitBtn8Click()
{
    const QVariantMap m = atual();
    const bool aberta = executajanela(
                            QStringLiteral("Tfrmalteraordematend"),
                            [&](QDialog& j) {
                                definetexto(j, QStringLiteral("ed_reg"), colunade(m, "hp_registro"));
                                definetexto(j, QStringLiteral("lb_nome"), colunade(m, "pc_nome"));
                                definetexto(j, QStringLiteral("ed_hora"), colunade(m, "hp_hora"));
                                definetexto(j, QStringLiteral("ed_desc"), colunade(m, "hp_descricao"));
                            },
                            this)
                            .has_value();
    if (aberta)
        abrefila();
}

// Refuses when no queue row with a patient is current.
void Tfrmatendpaciente::BitBtn1Click()
{
    const QVariantMap m = atual();
    if (colunade(m, "hp_mat").isEmpty()) {
        ui::mensagem(QStringLiteral("Clique no paciente desejado !"), ui::MessageKind::Information, this);
        return;
    }
    executajanela(
        QStringLiteral("Tfrmemissaohistorico"),
        [&](QDialog& j) {
            definetexto(j, QStringLiteral("ed_pac"), colunade(m, "hp_mat"));
            definetexto(j, QStringLiteral("lb_nome"), colunade(m, "pc_nome"));
        },
        this);
}

void Tfrmatendpaciente::BitBtn5Click() { executajanela(QStringLiteral("TFrmatendpacientefuncoes"), {}, this); }

// Stops the refresh and sets m_saindo before accept, since closeEvent refuses any close without
// it.
void Tfrmatendpaciente::BitBtn2Click()
{
    Timer1->stop();
    m_saindo = true;
    accept();
}

// ---- Hand-over to the consultation editors ----

bool Tfrmatendpaciente::protegido(const std::function<void()>& passo) { return executaprotegido(this, passo); }

void Tfrmatendpaciente::guardaperiodo() { m_cabecalho->guardaperiodo(); }

// Everything an editor is given: mode, visit, patient file, the header's doctor, name and stamp,
// the shown day and today.
entrega::Origem Tfrmatendpaciente::origem(entrega::Modo modo, const QVariantMap& v, const QVariantMap& paciente) const
{
    entrega::Origem o;
    o.modo = modo;
    o.anterior = true;
    o.visita = v;
    o.paciente = paciente;
    o.medico = m_cabecalho->medico();
    o.nomemedico = m_cabecalho->nome();
    o.carimbo = m_cabecalho->carimbo();
    o.dia = m_cabecalho->textodia();
    o.hoje = hojesistema();
    return o;
}

// An editor class that cannot be opened gets a warning. Otherwise its controls are filled, parked
// texts are restored for a clinical visit being attended, and fields are locked in history mode.
void Tfrmatendpaciente::abreeditor(const QString& tipo, const entrega::Origem& o)
{
    const QString classe = entrega::classeeditor(tipo);
    if (!janeladisponivel(classe)) {
        ui::mensagem(QStringLiteral("Editor de consulta não disponível nesta versão"), ui::MessageKind::Warning, this);
        return;
    }
    executajanela(
        classe,
        [&](QDialog& j) {
            for (const auto& [controle, texto] : entrega::valores(tipo, o))
                definetexto(j, controle, texto);
            if (o.modo == entrega::Modo::Atender && tipo == entrega::kClinico)
                retomatextos(j, o.visita);
            if (o.modo == entrega::Modo::Historico)
                aplicabloqueios(j, entrega::bloqueios(tipo, true));
        },
        this);
}

// The period is saved, the visit is checked against the database, then the patient's observations
// are shown, and only then is the editor opened.
void Tfrmatendpaciente::BitBtn6Click()
{
    guardaperiodo();
    const QVariantMap v = atual();
    // The queue may be up to a refresh old: the visit goes on only as it was read.
    if (v.value(kRegistroVisita).toLongLong() != 0) {
        bool comolida = false;
        if (!protegido([&] {
                comolida =
                    db::ComoLida(kColunasEntrega, v)
                        .ainda(DM().bdqhm(), QStringLiteral("cdhistp"), kRegistroVisita, v.value(kRegistroVisita));
            }))
            return;
        if (!comolida) {
            ui::mensagem(QString::fromUtf8(MSG_VISITA_ALTERADA), ui::MessageKind::Warning, this);
            refila();
            return;
        }
    }
    // visitaatendivel may refuse the visit, with its own message.
    if (!visitaatendivel(v, this))
        return;
    const QString tipo = entrega::tipoeditoranterior(editorconsulta);
    const bool ok = protegido([&] {
        // Prefers pc_mat, falling back to hp_mat.
        const QString mat = colunade(v, "pc_mat").isEmpty() ? colunade(v, "hp_mat") : colunade(v, "pc_mat");
        QVariantMap paciente = visita::fichapaciente(mat);
        mostraobservacoes(v, paciente, this);
        if (tipo.isEmpty()) {
            ui::mensagem(QStringLiteral("Editor de consulta não definido para este profissional !"),
                         ui::MessageKind::Information, this);
            return;
        }
        abreeditor(tipo, origem(entrega::Modo::Atender, v, paciente));
    });
    // Desk 1 shows the queue as the editor left it; desk 2 waits for F3 or the next tick.
    if (ok && !m_exames)
        abrefila();
}

// Needs a history row with a patient and a current queue row with a register; the view opens in
// history mode with its fields locked.
void Tfrmatendpaciente::BitBtn4Click()
{
    const QVariantMap h = m_historico->atual();
    if (colunade(h, "hp_mat").isEmpty()) {
        ui::mensagem(kVisitaNaoCadastrada, ui::MessageKind::Information, this);
        return;
    }
    if (atual().value(kRegistroVisita).toLongLong() == 0) {
        ui::mensagem(QStringLiteral("Falha no acesso a consulta, contate suporte !"), ui::MessageKind::Information,
                     this);
        return;
    }
    // One patient on the view: the visit the history was searched for, not the row the cursor is on now.
    const QVariantMap v = m_visitahistorico;
    protegido([&] {
        entrega::Origem o = origem(entrega::Modo::Historico, v, visita::fichapaciente(colunade(h, "hp_mat")));
        o.historico = h;
        abreeditor(entrega::tipovisualizacaoanterior(sessao().prm39), o);
    });
}

// Desk 2: the exams panel's double-click opens the video report entry.
Tfrmatendpaciente2::Tfrmatendpaciente2(QWidget* parent) : Tfrmatendpaciente(true, parent)
{
    connect(exames(), &ExamesAtend::duplo, this, &Tfrmatendpaciente2::grid_exDblClick);
}

// Hands over the exam's requisition and code, the exams day and the header's doctor.
void Tfrmatendpaciente2::grid_exDblClick(int linha)
{
    // Nothing is read back: the list is not read again.
    const QVariantMap m = exames()->linha(linha);
    executajanela(
        QStringLiteral("Tfrmcadlaudovideo"),
        [&](QDialog& j) {
            definetexto(j, QStringLiteral("ed_req"), colunade(m, "mex_requisicao"));
            definetexto(j, QStringLiteral("ed_dtlaudo"), text::dateText(diaexames()));
            definetexto(j, QStringLiteral("ed_exame"), colunade(m, "mex_exame"));
            definetexto(j, QStringLiteral("ed_medico"), cabecalho()->medico());
        },
        this);
}

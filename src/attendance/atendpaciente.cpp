/*
 * The clinical attendance desk, a maximised dialog in two variants chosen by m_desk7. On its first
 * show, inicia loads the logged professional from cdresp and reads the waiting and attended lists
 * of a day through visita filters. It then reads the day's exams, but only on desk7. Row maps kept
 * in m_espera, m_atendidos, m_hist and m_exames back the tables, and clicks look up visits there
 * by row. A click copies a visit into the *selecionado fields and reads that patient's history. A
 * double click hands the visit to a consultation editor through entrega. The event filter takes
 * F3–F10, and Timer1 refreshes the two lists.
 */
#include "attendance/atendpaciente.h"

#include "attendance/alteraordematend.h"
#include "foundation/regras/dmbase.h"
#include "foundation/extenso.h"
#include "foundation/funcoes.h"
#include "foundation/janelas.h"
#include "foundation/princip.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Every date on this desk is shown and parsed in this form. QDate::fromString with it rejects any
// other text, which gives an invalid date.
const QString kFormato = QStringLiteral("dd/MM/yyyy");
// These are the professional's columns, read in inicia. Only some of them are used there.
const QString kCamposResp = QStringLiteral(
    "RP_CODIGO,RP_NOME, RP_STATUS, RP_END, RP_CIDADE, RP_BAIRRO, RP_CRM, rp_iss,RP_CPF,rp_carimbo, RP_ESPEC, "
    "RP_FONE, rp_uf,rp_cbos,rp_cbos3, rp_conselho");


// Paints a row from its queue state (first, hidden column) and whether it is the current row.
class PintaEstado : public QStyledItemDelegate {
public:
    // The list is the delegate's parent, so the delegate is deleted with it. The desk is asked for
    // each row's colours.
    PintaEstado(const Tfrmatendpaciente* desk, QTableWidget* lista, visita::Lista tipo)
        : QStyledItemDelegate(lista), m_desk(desk), m_lista(lista), m_tipo(tipo)
    {
    }
    // Each cell is painted by hand. The background and text colour come from the desk's coresde,
    // which looks at the row's queue state and whether the row is current. An invalid colour falls
    // back to the list's own background or to black. No style selection highlight is drawn.
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        const visita::CoresLinha c = m_desk->coresde(m_lista, idx.row());
        const QColor fundo = c.fundo.isValid() ? c.fundo : visita::fundolista(m_tipo);
        const QColor texto = c.texto.isValid() ? c.texto : QColor(Qt::black);
        p->save();
        // The fill is grown one pixel on each side so that it also covers the cell's borders.
        p->fillRect(opt.rect.adjusted(-1, -1, 1, 1), fundo);
        p->setPen(texto);
        p->drawText(opt.rect.adjusted(2, 1, -1, -1), Qt::AlignLeft | Qt::AlignTop, idx.data().toString());
        p->restore();
    }

private:
    const Tfrmatendpaciente* m_desk;
    QTableWidget* m_lista;
    visita::Lista m_tipo;
};

// Builds a read-only table. Whole rows are selected, several at a time. The row height is the font
// height plus 6.
QTableWidget* grade(QWidget* pai, const QString& nome, const QStringList& titulos)
{
    auto* t = new QTableWidget(0, titulos.size(), pai);
    t->setObjectName(nome);
    t->setHorizontalHeaderLabels(titulos);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::ExtendedSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    t->horizontalHeader()->setStretchLastSection(true);
    // Widths from the titles: short codes narrow, names and insurers wide.
    for (int c = 0; c < titulos.size(); ++c) {
        const QString& h = titulos[c];
        // Widths are matched by title. "ST" gets 40, "Nome do Paciente" (contains "Nome") and
        // "Médico que atendeu" (starts with "Médico") get 280, "Convênio" gets 180, and any other
        // title gets 90. The last column then stretches.
        int w = 90;
        if (h == QStringLiteral("ST") || h == QStringLiteral("LD"))
            w = 40;
        else if (h == QStringLiteral("Hora") || h == QStringLiteral("idade"))
            w = 60;
        else if (h.contains(QStringLiteral("Nome")) || h == QStringLiteral("Paciente") || h.startsWith(QStringLiteral("Médico")))
            w = 280;
        else if (h == QStringLiteral("Convênio") || h == QStringLiteral("Exame"))
            w = 180;
        t->setColumnWidth(c, w);
    }
    return t;
}

QPushButton* botao(QWidget* pai, const QString& nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    return b;
}

QLineEdit* campo(QWidget* pai, const QString& nome, bool visivel)
{
    // Hidden fields carry values for other methods, such as the professional's code in ed_medico.
    // Only hidden fields get their object name as an accessible name.
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setVisible(visivel);
    if (!visivel)
        e->setAccessibleName(nome);
    return e;
}

// Every row of a statement, keyed by lower-case column name.
QList<QVariantMap> lelinhas(db::Query& q)
{
    // next() is called until the statement runs out, so an empty result gives an empty list.
    QList<QVariantMap> linhas;
    while (q.next())
        linhas << q.row();
    return linhas;
}

QString idade(const QVariant& nascimento, const QDate& hoje)
{
    // A null birth date, or one before 1900, leaves the age column blank. Otherwise the text comes
    // from idadeanosmeses against `hoje`.
    const QDate d = nascimento.toDate();
    if (!d.isValid() || d.year() < 1900)
        return QString();
    return idadeanosmeses(d, hoje);
}

}  // namespace

// Builds the widgets, then starts a 60-second refresh. inicia later sets tempoatualizacao to
// 30000, but that value only takes effect once F9 restarts the timer or F10 sets a time.
Tfrmatendpaciente::Tfrmatendpaciente(bool desk7, QWidget* parent) : QDialog(parent), m_desk7(desk7)
{
    setWindowTitle(QStringLiteral("Atendimento Clínico"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowState(Qt::WindowMaximized);
    monta();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(60000);
    connect(Timer1, &QTimer::timeout, this, &Tfrmatendpaciente::Timer1Timer);
    Timer1->start();
    // The filter goes on every child that exists now, the list viewports included. That is how
    // eventFilter sees F3–F10 in any field and clicks on an empty list.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

Tfrmatendpaciente::~Tfrmatendpaciente() = default;

// Builds the layout from top to bottom: professional and requisition, day and history period, the
// four lists with the counters, the order groups (desk7 only) and the buttons. The signals are
// connected last.
void Tfrmatendpaciente::monta()
{
    auto* lay = new QVBoxLayout(this);

    // Doctor, day and requisition search.
    auto* topo = new QHBoxLayout;
    // ed_medico, ed_crm, ed_carimbo and ed_cpf are hidden. inicia fills them from cdresp and the
    // hand-over methods read them.
    ed_medico = campo(this, QStringLiteral("ed_medico"), false);
    ed_crm = campo(this, QStringLiteral("ed_crm"), false);
    ed_carimbo = campo(this, QStringLiteral("ed_carimbo"), false);
    ed_cpf = campo(this, QStringLiteral("ed_cpf"), false);
    lb_data = new QLabel(this);
    lb_data->setObjectName(QStringLiteral("lb_data"));
    lb_data->hide();
    btmedico = botao(this, QStringLiteral("btmedico"), QStringLiteral("Médico"));
    btmedico->setEnabled(false);  // the desk stays on the logged professional
    ed_nome = campo(this, QStringLiteral("ed_nome"), true);
    ed_nome->setReadOnly(true);
    ed_nome->setAccessibleName(QStringLiteral("Médico"));
    ed_requisicao = new ui::Edit(this);
    ed_requisicao->setObjectName(QStringLiteral("ed_requisicao"));
    // The requisition is limited to six characters. ed_requisicaoEnter pads a shorter one through
    // zerosesquerda with width 6.
    ed_requisicao->setMaxLength(6);
    ed_requisicao->setSwallowEnter(true);
    auto* lbreq = new QLabel(QStringLiteral("Requisição"), this);
    ui::rotula(lbreq, ed_requisicao);
    topo->addWidget(btmedico);
    topo->addWidget(ed_nome, 1);
    topo->addWidget(lbreq);
    topo->addWidget(ed_requisicao);
    lay->addLayout(topo);

    auto* dias = new QHBoxLayout;
    btretroceder = botao(this, QStringLiteral("btretroceder"), QStringLiteral("Retroceder um dia"));
    ED_DT = new ui::Edit(this);
    ED_DT->setObjectName(QStringLiteral("ED_DT"));
    ED_DT->setInputMask(QStringLiteral("99/99/9999"));
    ED_DT->setSwallowEnter(true);
    // The field is as wide as the masked date text plus 12 pixels.
    ED_DT->setMaximumWidth(ED_DT->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    auto* lbdt = new QLabel(QStringLiteral("Data"), this);
    ui::rotula(lbdt, ED_DT);
    btavancar = botao(this, QStringLiteral("btavancar"), QStringLiteral("Avançar um dia"));
    ed_dtinicio = new QDateEdit(this);
    ed_dtinicio->setObjectName(QStringLiteral("ed_dtinicio"));
    ed_dtfinal = new QDateEdit(this);
    ed_dtfinal->setObjectName(QStringLiteral("ed_dtfinal"));
    for (QDateEdit* d : {ed_dtinicio, ed_dtfinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(kFormato);
    }
    auto* lbper = new QLabel(QStringLiteral("Histórico de"), this);
    ui::rotula(lbper, ed_dtinicio);
    auto* lba = new QLabel(QStringLiteral("a"), this);
    ui::rotula(lba, ed_dtfinal);
    dias->addWidget(btretroceder);
    dias->addWidget(lbdt);
    dias->addWidget(ED_DT);
    dias->addWidget(btavancar);
    dias->addStretch();
    dias->addWidget(lbper);
    dias->addWidget(ed_dtinicio);
    dias->addWidget(lba);
    dias->addWidget(ed_dtfinal);
    lay->addLayout(dias);

    auto* listas = new QGridLayout;
    auto* lbcons = new QLabel(QStringLiteral("Consultas Marcadas   ( Para atualizar a genda tecle  F3 )"), this);
    // The column order must match the cols that preenche builds: status, hour, ST, name, age
    // (waiting list only), insurer, description.
    pesq_cons = grade(this, QStringLiteral("pesq_cons"),
                      {QStringLiteral("status"), QStringLiteral("Hora"), QStringLiteral("ST"),
                       QStringLiteral("Nome do Paciente"), QStringLiteral("idade"), QStringLiteral("Convênio"),
                       QStringLiteral("Descrição da Consulta")});
    ui::rotula(lbcons, pesq_cons);
    auto* lbatend = new QLabel(QStringLiteral("Pacientes atendidos"), this);
    pesq_atend = grade(this, QStringLiteral("pesq_atend"),
                       {QStringLiteral("status"), QStringLiteral("Hora"), QStringLiteral("ST"),
                        QStringLiteral("Nome do Paciente"), QStringLiteral("Convênio"),
                        QStringLiteral("Descrição da Consulta")});
    ui::rotula(lbatend, pesq_atend);
    // The status column stays hidden. PintaEstado takes the state from the row maps, not from this
    // column.
    for (QTableWidget* t : {pesq_cons, pesq_atend})
        t->setColumnHidden(0, true);
    pesq_cons->setItemDelegate(new PintaEstado(this, pesq_cons, visita::Lista::Espera));
    pesq_atend->setItemDelegate(new PintaEstado(this, pesq_atend, visita::Lista::Atendidos));
    auto* lbhist = new QLabel(QStringLiteral("Últimas Consultas do Paciente"), this);
    // The history titles follow the order of the columns filled by abrehistorico.
    pesq_hist = grade(this, QStringLiteral("pesq_hist"),
                      {QStringLiteral("Data"), QStringLiteral("ST"), QStringLiteral("Hora"),
                       QStringLiteral("Médico que atendeu"), QStringLiteral("Convênio"),
                       QStringLiteral("Descrição da Consulta")});
    ui::rotula(lbhist, pesq_hist);
    auto* lbex = new QLabel(QStringLiteral("Exames do dia"), this);
    qrex = grade(this, QStringLiteral("qrex"),
                 {QStringLiteral("LD"), QStringLiteral("Hora"), QStringLiteral("Paciente"), QStringLiteral("Exame"),
                  QStringLiteral("Requisição"), QStringLiteral("usuário")});
    ui::rotula(lbex, qrex);

    auto* cont = new QVBoxLayout;
    // Each counter is a figure label with a caption buddied to it. The caption is kept in the
    // "legenda" property so that contadores can rebuild the accessible name after each change.
    auto contador = [&](const QString& nome, const QString& legenda) {
        auto* l = new QLabel(QStringLiteral("000"), this);
        l->setObjectName(nome);
        auto* t = new QLabel(legenda, this);
        t->setBuddy(l);
        l->setProperty("legenda", legenda);
        l->setAccessibleName(legenda + QLatin1Char(' ') + l->text());
        cont->addWidget(t);
        cont->addWidget(l);
        return l;
    };
    lb_aguardando = contador(QStringLiteral("lb_aguardando"), QStringLiteral("Aguardando"));
    lb_atendidos = contador(QStringLiteral("lb_atendidos"), QStringLiteral("Atendidos"));
    lb_total = contador(QStringLiteral("lb_total"), QStringLiteral("Total"));
    cont->addStretch();

    listas->addWidget(lbcons, 0, 0);
    listas->addWidget(pesq_cons, 1, 0);
    listas->addLayout(cont, 1, 1);
    listas->addWidget(lbatend, 2, 0);
    listas->addWidget(pesq_atend, 3, 0);
    listas->addWidget(lbhist, 4, 0);
    listas->addWidget(pesq_hist, 5, 0);
    listas->addWidget(lbex, 6, 0);
    listas->addWidget(qrex, 7, 0);
    lay->addLayout(listas, 1);
    // desk3 shows the patient's history, and desk7 shows the day's exams instead.
    lbhist->setVisible(!m_desk7);
    pesq_hist->setVisible(!m_desk7);
    lbex->setVisible(m_desk7);
    qrex->setVisible(m_desk7);

    // Only desk7 creates the order groups and their radio buttons. The order handlers test these
    // pointers before reading them.
    if (m_desk7) {
        auto* ordens = new QHBoxLayout;
        auto grupo = [&](const QString& nome, const QString& legenda, QRadioButton*& hora, QRadioButton*& pac,
                         const QString& nh, const QString& np) {
            auto* g = new QGroupBox(legenda, this);
            g->setObjectName(nome);
            auto* gl = new QHBoxLayout(g);
            hora = new QRadioButton(QStringLiteral("Hora"), g);
            hora->setObjectName(nh);
            pac = new QRadioButton(QStringLiteral("Paciente"), g);
            pac->setObjectName(np);
            // "Hora" starts checked, matching the Ordem::Hora of the first filter.
            hora->setChecked(true);
            gl->addWidget(hora);
            gl->addWidget(pac);
            ordens->addWidget(g);
            return g;
        };
        rgordemconsultas = grupo(QStringLiteral("rgordemconsultas"), QStringLiteral("Ordem das consultas"),
                                 rbconshora, rbconspaciente, QStringLiteral("rbconshora"),
                                 QStringLiteral("rbconspaciente"));
        rgordemexames = grupo(QStringLiteral("rgordemexames"), QStringLiteral("Ordem dos exames"), rbexhora,
                              rbexpaciente, QStringLiteral("rbexhora"), QStringLiteral("rbexpaciente"));
        ordens->addStretch();
        lay->addLayout(ordens);
        for (QRadioButton* r : {rbconshora, rbconspaciente})
            connect(r, &QRadioButton::clicked, this, &Tfrmatendpaciente::ordemconsultasClick);
        for (QRadioButton* r : {rbexhora, rbexpaciente})
            connect(r, &QRadioButton::clicked, this, &Tfrmatendpaciente::ordemexamesClick);
    }

    auto* botoes = new QHBoxLayout;
    btatender = botao(this, QStringLiteral("btatender"), QStringLiteral("&Atender"));
    btpainel = botao(this, QStringLiteral("btpainel"), QStringLiteral("&Painel - F5"));
    btreceituario = botao(this, QStringLiteral("btreceituario"), QStringLiteral("Receituário"));
    btanotacoes = botao(this, QStringLiteral("btanotacoes"), QStringLiteral("Anotações"));
    btincluir = botao(this, QStringLiteral("btincluir"), QStringLiteral("Incluir.Pac.    Agenda"));
    btlimite = botao(this, QStringLiteral("btlimite"), QStringLiteral("Limite Agenda"));
    bthistclinica = botao(this, QStringLiteral("bthistclinica"), QStringLiteral("Hist.Clínica"));
    bthorario = botao(this, QStringLiteral("bthorario"), QStringLiteral("Horário de Atendimento"));
    btatalho = botao(this, QStringLiteral("btatalho"), QStringLiteral("Tecla Atalho"));
    btsair = botao(this, QStringLiteral("btsair"), QStringLiteral("&Sair"));
    btsair2 = botao(this, QStringLiteral("btsair2"), QStringLiteral("&Sair"));
    for (QPushButton* b : {btatender, btpainel, btreceituario, btanotacoes, btincluir, btlimite, bthistclinica,
                           bthorario, btatalho, btsair, btsair2})
        botoes->addWidget(b);
    lay->addLayout(botoes);

    connect(btretroceder, &QPushButton::clicked, this, &Tfrmatendpaciente::btretrocederClick);
    connect(btavancar, &QPushButton::clicked, this, &Tfrmatendpaciente::btavancarClick);
    connect(ED_DT, &ui::Edit::exited, this, &Tfrmatendpaciente::ED_DTExit);
    // Enter in the date field only moves focus on to the next-day button.
    connect(ED_DT, &ui::Edit::enterPressed, this, [this] { btavancar->setFocus(); });
    connect(ed_requisicao, &ui::Edit::clicked, ed_requisicao, &QLineEdit::clear);
    connect(ed_requisicao, &ui::Edit::enterPressed, this, &Tfrmatendpaciente::ed_requisicaoEnter);
    // A single click selects a visit and reads its history. A double click, or "&Atender" for the
    // waiting list, hands the current row to an editor.
    connect(pesq_cons, &QTableWidget::cellClicked, this, [this](int r, int) { pesq_consCellClick(r); });
    connect(pesq_atend, &QTableWidget::cellClicked, this, [this](int r, int) { pesq_atendCellClick(r); });
    connect(qrex, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { qrexDblClick(r); });
    connect(btatender, &QPushButton::clicked, this, &Tfrmatendpaciente::grid_consDblClick);
    connect(pesq_cons, &QTableWidget::cellDoubleClicked, this, &Tfrmatendpaciente::grid_consDblClick);
    connect(pesq_atend, &QTableWidget::cellDoubleClicked, this, &Tfrmatendpaciente::grid_atendDblClick);
    if (!m_desk7)
        connect(pesq_hist, &QTableWidget::cellDoubleClicked, this, &Tfrmatendpaciente::grid_histDblClick);
    // PintaEstado colours the current row apart from the others, so the viewport must repaint when
    // the current row changes.
    for (QTableWidget* t : {pesq_cons, pesq_atend})
        connect(t->selectionModel(), &QItemSelectionModel::currentRowChanged, t->viewport(),
                qOverload<>(&QWidget::update));
    connect(btpainel, &QPushButton::clicked, this, &Tfrmatendpaciente::btpainelClick);
    connect(btreceituario, &QPushButton::clicked, this, &Tfrmatendpaciente::btreceituarioClick);
    connect(btanotacoes, &QPushButton::clicked, this, &Tfrmatendpaciente::btanotacoesClick);
    connect(btincluir, &QPushButton::clicked, this, &Tfrmatendpaciente::btincluirClick);
    connect(btlimite, &QPushButton::clicked, this, &Tfrmatendpaciente::btlimiteClick);
    connect(bthistclinica, &QPushButton::clicked, this, &Tfrmatendpaciente::bthistclinicaClick);
    connect(bthorario, &QPushButton::clicked, this, &Tfrmatendpaciente::bthorarioClick);
    connect(btatalho, &QPushButton::clicked, this, &Tfrmatendpaciente::btatalhoClick);
    // Both exit buttons close the desk with reject.
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btsair2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmatendpaciente::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The lists are read only on the first show, once every widget exists. Later shows keep what
    // is on screen.
    if (!m_iniciado)
        inicia();
}

// Order matters here. Session flags are reset, buttons are enabled by window availability, the day
// and the professional are set, and the filters are built from them. Only then are the lists and
// the counters filled.
void Tfrmatendpaciente::inicia()
{
    m_iniciado = true;
    Sessao& s = sessao();
    cliqueatendido.clear();
    s.retomar.clear();
    tempoatualizacao = QStringLiteral("30000");

    // For the DUNAR company the shortcut button is relabelled and enabled only when its window
    // exists. Elsewhere the button opens the key help dialog and is always enabled.
    const bool dunar = s.emprazao == QStringLiteral("DUNAR");
    if (dunar)
        btatalho->setText(QStringLiteral("PAC BRISA"));
    btatalho->setEnabled(dunar ? janeladisponivel(QStringLiteral("Tfrmeditaconsultadunar")) : true);
    const std::pair<QPushButton*, const char*> janelas[] = {
        {btreceituario, "Tfrmreceita"},       {btanotacoes, "Tfrmanotacoes"},
        {btincluir, "Tfrmcadconsulta"},       {btlimite, "Tfrmcadagendalimite"},
        {bthistclinica, "Tfrmhistoricoconsultas"}, {bthorario, "Tfrmresponsavel"},
    };
    // Each button is enabled only when the window class it opens is available.
    for (const auto& [b, classe] : janelas)
        b->setEnabled(janeladisponivel(QString::fromLatin1(classe)));

    m_dia = hojesistema();
    lb_data->setText(m_dia.toString(kFormato));
    ED_DT->setText(m_dia.toString(kFormato));
    // The history period runs from the start of 2010 to the current day. abrehistorico reads both
    // ends inclusively.
    ed_dtinicio->setDate(QDate(2010, 1, 1));
    ed_dtfinal->setDate(m_dia);

    ed_medico->setText(s.usresp);
    QString crm, uf, cidade;
    try {
        // The logged professional's record. A database error is shown and the desk still opens,
        // with an empty name, CRM and stamp.
        db::Query q(DM().bdqhm(),
                    QStringLiteral("select ") + kCamposResp + QStringLiteral(" from cdresp where rp_codigo = :cd"));
        q.bind(QStringLiteral("cd"), s.usresp);
        if (q.first()) {
            // An rp_iss of "OF" is copied into the session's prm39. Both prm39 and editormedico
            // (also rp_iss) later choose the editor type.
            if (q.str(QStringLiteral("rp_iss")) == QStringLiteral("OF"))
                s.prm39 = QStringLiteral("OF");
            ed_nome->setText(q.str(QStringLiteral("rp_nome")));
            crm = q.str(QStringLiteral("rp_crm"));
            uf = q.str(QStringLiteral("rp_uf"));
            cidade = q.str(QStringLiteral("rp_cidade"));
            ed_carimbo->setText(q.str(QStringLiteral("rp_carimbo")));
            ed_cpf->setText(q.str(QStringLiteral("rp_cpf")));
            editormedico = q.str(QStringLiteral("rp_iss"));
        }
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    // With crm "1234", uf "UF" and cidade "City", the stamp is "CRM: 1234-UF City". ed_crm gets
    // the same text without the city.
    s.carimbocrm = QStringLiteral("CRM: ") + crm + QLatin1Char('-') + uf + QLatin1Char(' ') + cidade;
    ed_crm->setText(QStringLiteral("CRM: ") + crm + QLatin1Char('-') + uf);

    // The first waiting filter is: visits without exams, by hour, for the current day, for this
    // professional, with no requisition. The attended filter is the same except for its list.
    m_fespera = visita::Filtro{visita::Lista::Espera, visita::Tipos::SemExame, visita::Ordem::Hora, m_dia,
                               ed_medico->text(), QString()};
    m_fatend = m_fespera;
    m_fatend.lista = visita::Lista::Atendidos;
    abreespera();
    abreatendidos();
    // Exams are read only on desk7 when the session's prm72 is "S".
    if (m_desk7 && s.prm72 == QStringLiteral("S"))
        abreexames();
    guardaperiodo();
    contadores();
}

void Tfrmatendpaciente::preenche(QTableWidget* t, const visita::Consulta& c, QList<QVariantMap>& linhas, bool espera)
{
    // Rows and table are emptied first, so a failed read leaves both lists empty.
    linhas.clear();
    t->setRowCount(0);
    // The age routine leaves its years in the lookup-return pair; the lists must not disturb it.
    const QString rettexto = sessao().rettexto;
    try {
        db::Query q(DM().bdqhm(), c.sql);
        // Every named parameter of the prepared statement is bound before it runs.
        for (auto it = c.parametros.cbegin(); it != c.parametros.cend(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
        linhas = lelinhas(q);
    } catch (const db::DbError& e) {
        linhas.clear();
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    // Updates are suspended while every row is filled, and enabled again below.
    t->setUpdatesEnabled(false);
    t->setRowCount(linhas.size());
    for (int i = 0; i < linhas.size(); ++i) {
        const QVariantMap& m = linhas[i];
        QStringList cols{m.value(QStringLiteral("hp_status_atend")).toString(), m.value(QStringLiteral("hp_hora")).toString(),
                         m.value(QStringLiteral("hp_cr")).toString(), m.value(QStringLiteral("pc_nome")).toString()};
        if (espera)
            cols << idade(m.value(QStringLiteral("pc_dtnas")), hojesistema());
        cols << m.value(QStringLiteral("cv_nome")).toString() << m.value(QStringLiteral("hp_descricao")).toString();
        for (int c2 = 0; c2 < cols.size(); ++c2)
            t->setItem(i, c2, new QTableWidgetItem(cols[c2]));
    }
    // A list read again stands on its first row, which "&Atender" takes when nothing is clicked.
    if (!linhas.isEmpty())
        t->selectionModel()->setCurrentIndex(t->model()->index(0, 1), QItemSelectionModel::NoUpdate);
    t->setUpdatesEnabled(true);
    // The catch does not rethrow, so the saved value is restored after a failure as well.
    sessao().rettexto = rettexto;
}

void Tfrmatendpaciente::abreespera()
{
    // desk3 reads its lists with "cv_cnpj" as the second argument of consultalista, and desk7 with
    // an empty one.
    preenche(pesq_cons, visita::consultalista(m_fespera, m_desk7 ? QString() : QStringLiteral("cv_cnpj")), m_espera,
             true);
}

void Tfrmatendpaciente::abreatendidos()
{
    preenche(pesq_atend, visita::consultalista(m_fatend, m_desk7 ? QString() : QStringLiteral("cv_cnpj")),
             m_atendidos, false);
}

void Tfrmatendpaciente::abreexames()
{
    // The exams are read for the day typed in ED_DT. A text that does not parse, such as a
    // half-filled mask, falls back to m_dia.
    m_exames.clear();
    qrex->setRowCount(0);
    const QDate d = QDate::fromString(ED_DT->text(), kFormato);
    try {
        db::Query q(DM().bdqhm(),
                    QStringLiteral("select mex_usuario, mex_requisicao, mex_hora, mex_realizado, pc_nome, mex_exame, "
                                   "ex_nome from cdmvmex join cdexame on ex_codigo = mex_exame "
                                   "left join cdpac on pc_mat = mex_mat "
                                   "where mex_data = :data and ex_labtexto in ('T','U') order by ") +
                        m_ordemexames);
        q.bind(QStringLiteral("data"), d.isValid() ? d : m_dia);
        q.exec();
        while (q.next()) {
            QVariantMap m;
            for (const char* c : {"mex_usuario", "mex_requisicao", "mex_hora", "mex_realizado", "pc_nome", "mex_exame",
                                  "ex_nome"})
                m.insert(QString::fromLatin1(c), q.str(QString::fromLatin1(c)));
            m_exames << m;
        }
    } catch (const db::DbError& e) {
        m_exames.clear();
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    qrex->setRowCount(m_exames.size());
    for (int i = 0; i < m_exames.size(); ++i) {
        const QVariantMap& m = m_exames[i];
        const QStringList cols{m[QStringLiteral("mex_realizado")].toString(), m[QStringLiteral("mex_hora")].toString(),
                               m[QStringLiteral("pc_nome")].toString(), m[QStringLiteral("ex_nome")].toString(),
                               m[QStringLiteral("mex_requisicao")].toString(),
                               m[QStringLiteral("mex_usuario")].toString()};
        // A whole row is red when mex_realizado trims to "S" and green otherwise.
        const QColor cor = m[QStringLiteral("mex_realizado")].toString().trimmed() == QStringLiteral("S")
                               ? QColor(0xFF, 0, 0)
                               : QColor(0, 0x80, 0);
        for (int c = 0; c < cols.size(); ++c) {
            auto* it = new QTableWidgetItem(cols[c]);
            it->setForeground(cor);
            qrex->setItem(i, c, it);
        }
    }
}

void Tfrmatendpaciente::contadores()
{
    // The figures are the sizes of the row lists, so a failed read counts 0. With 5 waiting and 12
    // attended the total is 17. Each figure goes through zerosesquerda with width 3.
    const int a = m_espera.size();
    const int b = m_atendidos.size();
    // A screen reader says the caption and the figure, so the name follows the figure.
    const auto mostra = [](QLabel* l, int n) {
        l->setText(zerosesquerda(QString::number(n), 3));
        l->setAccessibleName(l->property("legenda").toString() + QLatin1Char(' ') + l->text());
    };
    mostra(lb_aguardando, a);
    mostra(lb_atendidos, b);
    mostra(lb_total, a + b);
}

// QList::value gives an empty map for -1 or any row past the end. Callers read that as "no visit".
QVariantMap Tfrmatendpaciente::linhaespera(int linha) const { return m_espera.value(linha); }
QVariantMap Tfrmatendpaciente::linhaatendida(int linha) const { return m_atendidos.value(linha); }
QVariantMap Tfrmatendpaciente::linhahistorico(int linha) const { return m_hist.value(linha); }

visita::CoresLinha Tfrmatendpaciente::coresde(const QTableWidget* lista, int linha) const
{
    // Any list other than pesq_atend is coloured from the waiting rows.
    const QList<QVariantMap>& linhas = lista == pesq_atend ? m_atendidos : m_espera;
    const QString estado = linhas.value(linha).value(QStringLiteral("hp_status_atend")).toString();
    // The colours depend on the row's hp_status_atend, on whether it is the current row, and on
    // the session's colour-blind flag (usdaltonico "S").
    return visita::coreslinha(estado, lista->currentRow() == linha,
                              sessao().usdaltonico == QStringLiteral("S"));
}

void Tfrmatendpaciente::reconsulta()
{
    // Unlike the first filter of inicia, this shows every type again. It also goes back to hour
    // order, drops any requisition and takes the current day and professional. The attended filter
    // is copied from it.
    m_fespera.tipos = visita::Tipos::Todas;
    m_fespera.ordem = visita::Ordem::Hora;
    m_fespera.requisicao.clear();
    m_fespera.data = m_dia;
    m_fespera.medico = ed_medico->text();
    m_fatend = m_fespera;
    m_fatend.lista = visita::Lista::Atendidos;
    abreespera();
    abreatendidos();
    if (m_desk7 && sessao().prm72 == QStringLiteral("S"))
        abreexames();
    contadores();
}

void Tfrmatendpaciente::mudadia(const QDate& d)
{
    // The day is shown in both the hidden label and the field before the lists are read again.
    m_dia = d;
    lb_data->setText(d.toString(kFormato));
    ED_DT->setText(d.toString(kFormato));
    reconsulta();
}

void Tfrmatendpaciente::btretrocederClick()
{
    // The day cannot move until inicia has found the professional's name in cdresp.
    if (ed_nome->text().isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o Médico "), ui::MessageKind::Information, this);
        return;
    }
    mudadia(m_dia.addDays(-1));
}

void Tfrmatendpaciente::btavancarClick()
{
    if (ed_nome->text().isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o Médico "), ui::MessageKind::Information, this);
        return;
    }
    // addDays crosses month and year ends, so the last day of a month moves to the first of the
    // next.
    mudadia(m_dia.addDays(1));
}

void Tfrmatendpaciente::ED_DTExit()
{
    const QDate d = QDate::fromString(ED_DT->text(), kFormato);
    // A text that does not parse, such as a day 31 in February or a half-filled mask, is told and
    // focus goes back to the field. The day then stays as it was.
    if (!d.isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Information, this);
        ED_DT->setFocus();
        return;
    }
    mudadia(d);
}

void Tfrmatendpaciente::ed_requisicaoEnter()
{
    const QString t = ed_requisicao->text().trimmed();
    if (t.isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione a requisicao !"), ui::MessageKind::Information, this);
        return;
    }
    // The history is cleared because the click selection no longer matches the list being
    // searched.
    pesq_hist->setRowCount(0);
    // The search stays on this desk's professional: a physician does not reach other physicians' visits.
    m_fespera.requisicao = zerosesquerda(t, 6);
    m_fespera.medico = ed_medico->text();
    abreespera();
    contadores();
}

void Tfrmatendpaciente::filtratipos(visita::Tipos t)
{
    // A type filter keeps the day, goes back to hour order and drops any requisition search. The
    // attended list is left alone.
    m_fespera.tipos = t;
    m_fespera.ordem = visita::Ordem::Hora;
    m_fespera.requisicao.clear();
    m_fespera.data = m_dia;
    abreespera();
    contadores();
}

void Tfrmatendpaciente::Timer1Timer()
{
    // A timed refresh reads both lists again without keeping the selection, so each list stands on
    // its first row. Exams are not read again here.
    abreespera();
    abreatendidos();
    contadores();
}

void Tfrmatendpaciente::reabremantendo(QTableWidget* t, const QList<QVariantMap>& linhas,
                                       void (Tfrmatendpaciente::*reabre)())
{
    // The selected visits are remembered by hp_registro, because their row numbers can change
    // after the list is read again.
    QSet<qlonglong> marcados;
    for (const QModelIndex& i : t->selectionModel()->selectedRows())
        marcados << linhas.value(i.row()).value(QStringLiteral("hp_registro")).toLongLong();
    t->setUpdatesEnabled(false);
    (this->*reabre)();
    int ultimo = -1;
    for (int r = 0; r < linhas.size(); ++r) {
        if (marcados.contains(linhas[r].value(QStringLiteral("hp_registro")).toLongLong())) {
            t->selectionModel()->select(t->model()->index(r, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            ultimo = r;
        }
    }
    // The last matched row becomes current. When no visit is found again, the first row that
    // preenche set stays current.
    if (ultimo >= 0)
        t->selectionModel()->setCurrentIndex(t->model()->index(ultimo, 1), QItemSelectionModel::NoUpdate);
    t->setUpdatesEnabled(true);
}

void Tfrmatendpaciente::teclafuncao(int tecla)
{
    switch (tecla) {
    case Qt::Key_F3:
        // F3 refreshes only the waiting list and keeps its selection.
        reabremantendo(pesq_cons, m_espera, &Tfrmatendpaciente::abreespera);
        contadores();
        break;
    case Qt::Key_F4:
        filtratipos(visita::Tipos::Todas);
        break;
    case Qt::Key_F5:
        btpainelClick();
        // F5 first opens the panel for the selected visit, then shows only urgencies.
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
        // An interval below 2 ms means the refresh is off, since F9 and F10 set it to 0. After F10
        // stored "45000", F9 restarts the timer at 45 seconds.
        if (Timer1->interval() < 2) {
            // A stored time of 0 (set by F10) keeps the refresh off until F10 sets another.
            if (tempoatualizacao.toInt() >= 2)
                Timer1->start(tempoatualizacao.toInt());
        } else {
            Timer1->stop();
            Timer1->setInterval(0);
        }
        break;
    case Qt::Key_F10: {
        // The stored milliseconds are proposed in seconds, so "30000" is shown as 30. A cancelled
        // box keeps the proposal, and an empty answer is 0.
        const QString padrao = QString::number(qRound(tempoatualizacao.toDouble() / 1000.0));
        const auto r = ui::entrada(QStringLiteral("Informe o Tempo para atualizar a tela "), QStringLiteral("Em Segundos:"),
                                   padrao, this);
        const QString texto = r ? r->trimmed() : padrao;
        bool ok = true;
        const int seg = texto.isEmpty() ? 0 : texto.toInt(&ok);
        // An answer that is not a number, or is negative, is told. The timer and the stored time
        // are then left unchanged.
        if (!ok || seg < 0) {
            ui::mensagem(inteiroinvalido(texto), ui::MessageKind::Error, this);
            break;
        }
        // An answer of 20 stores "20000" and restarts the timer at 20000 ms. An answer of 0 stores
        // "0" and stops the timer.
        tempoatualizacao = QString::number(seg * 1000);
        if (seg == 0) {
            Timer1->stop();
            Timer1->setInterval(0);
        } else {
            Timer1->start(seg * 1000);
        }
        break;
    }
    default:
        break;
    }
}

bool Tfrmatendpaciente::eventFilter(QObject* o, QEvent* e)
{
    // A click on an empty list is a click on no visit, which the lists answer like one on a blank row.
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == pesq_cons->viewport() && pesq_cons->rowCount() == 0)
            pesq_consCellClick(-1);
        else if (o == pesq_atend->viewport() && pesq_atend->rowCount() == 0)
            pesq_atendCellClick(-1);
    }
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Qt's function-key codes run in sequence, so this range covers F3 to F10. Returning true
        // keeps the key from the widget that had focus.
        if (k >= Qt::Key_F3 && k <= Qt::Key_F10) {
            teclafuncao(k);
            return true;
        }
        // The history period is chosen from the calendar only.
        QObject* p = o;
        // The walk goes up through the parents, so keys typed in the date edits' inner fields are
        // also swallowed.
        while (p && p != this) {
            if (p == ed_dtinicio || p == ed_dtfinal)
                return true;
            p = p->parent();
        }
    }
    return QDialog::eventFilter(o, e);
}

// These fields feed the panel, the editor hand-over (nomeselecionado) and the history read
// (matselecionada).
void Tfrmatendpaciente::selecionalinha(const QVariantMap& m)
{
    regselecionado = m.value(QStringLiteral("hp_registro")).toString();
    pacselecionado = m.value(QStringLiteral("pc_nome")).toString();
    horaselecionada = m.value(QStringLiteral("hp_hora")).toString();
    descselecionada = m.value(QStringLiteral("hp_descricao")).toString();
    matselecionada = m.value(QStringLiteral("hp_mat")).toString();
}

void Tfrmatendpaciente::pesq_consCellClick(int linha)
{
    const QVariantMap m = m_espera.value(linha);
    // A click on a blank row or an empty list (-1) gives an empty map and is told. The previous
    // selection stays.
    if (m.value(QStringLiteral("hp_mat")).toString().isEmpty()) {
        ui::mensagem(QStringLiteral("Não existe consulta !"), ui::MessageKind::Information, this);
        return;
    }
    selecionalinha(m);
    cliqueatendido.clear();
    abrehistorico();
    // On desk7 the exams of the typed day are read again after each click.
    if (m_desk7)
        abreexames();
}

void Tfrmatendpaciente::pesq_atendCellClick(int linha)
{
    const QVariantMap m = m_atendidos.value(linha);
    if (m.value(QStringLiteral("hp_mat")).toString().isEmpty()) {
        ui::mensagem(QStringLiteral("Não existe consulta !"), ui::MessageKind::Information, this);
        return;
    }
    selecionalinha(m);
    // cliqueatendido is "S" only while the history is read for an attended visit. It is cleared
    // again right after.
    cliqueatendido = QStringLiteral("S");
    abrehistorico();
    cliqueatendido.clear();
}

void Tfrmatendpaciente::abrehistorico()
{
    pesq_hist->setRowCount(0);
    m_hist.clear();
    // The insurer's tax number goes with each past visit, for the read-only view of it.
    QString sql = QStringLiteral(
        "select pc_ultint,pc_ultcon,hp_cdatend,hp_mat,hp_data,hp_registro,hp_hora,hp_medico,hp_proced,hp_conv,hp_cr,"
        "hp_descricao,cv_codigo,cv_nome,cv_ans,cv_cnpj,rp_codigo,rp_nome from cdhistp "
        "left join cdpac on pc_mat = hp_mat left join cdconv on cv_codigo = hp_conv "
        "left join cdresp on rp_codigo = hp_medico where ");
    // desk7 leaves out visits whose hp_cr is 'X'.
    if (m_desk7)
        sql += QStringLiteral("hp_cr <> 'X' and ");
    sql += QStringLiteral("hp_mat = :paciente and hp_data between :data1 and :data2");
    const bool restrito = sessao().histrestrito == QStringLiteral("S");
    // When the session's history is restricted, only visits with this desk's professional are
    // listed.
    if (restrito)
        sql += QStringLiteral(" and hp_medico = :mddd");
    // The newest day comes first, and within a day the hours are ascending.
    sql += QStringLiteral(" order by hp_data desc, hp_hora");
    try {
        db::Query q(DM().bdqhm(), sql);
        q.bind(QStringLiteral("paciente"), matselecionada);
        // The period is read from the two date edits each time, so a change there applies on the
        // next click.
        q.bind(QStringLiteral("data1"), ed_dtinicio->date());
        q.bind(QStringLiteral("data2"), ed_dtfinal->date());
        if (restrito)
            q.bind(QStringLiteral("mddd"), sessao().usresp);
        q.exec();
        m_hist = lelinhas(q);
    } catch (const db::DbError& e) {
        m_hist.clear();
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    pesq_hist->setRowCount(m_hist.size());
    for (int r = 0; r < m_hist.size(); ++r) {
        const QVariantMap& m = m_hist[r];
        const QStringList cols{m.value(QStringLiteral("hp_data")).toDate().toString(kFormato),
                               m.value(QStringLiteral("hp_cr")).toString(), m.value(QStringLiteral("hp_hora")).toString(),
                               m.value(QStringLiteral("rp_nome")).toString(), m.value(QStringLiteral("cv_nome")).toString(),
                               m.value(QStringLiteral("hp_descricao")).toString()};
        for (int c = 0; c < cols.size(); ++c)
            pesq_hist->setItem(r, c, new QTableWidgetItem(cols[c]));
    }
}

bool Tfrmatendpaciente::abrejanela(const QString& classe, const std::function<void(QDialog&)>& prepara)
{
    // True only when executajanela gave a value.
    return executajanela(classe, prepara).has_value();
}

void Tfrmatendpaciente::btpainelClick()
{
    // desk3 needs a selected patient first. desk7 opens the panel even with empty fields.
    if (!m_desk7 && regselecionado.isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o paciente "), ui::MessageKind::Information, this);
        return;
    }
    Tfrmalteraordematend d(this);
    d.ed_reg->setText(regselecionado);
    d.lb_nome->setText(pacselecionado);
    d.ed_hora->setText(horaselecionada);
    d.ed_desc->setText(descselecionada);
    ui::executa(d);
}

void Tfrmatendpaciente::btreceituarioClick()
{
    // With no current row (-1) the map is empty, and the prescription opens with blank visit
    // fields.
    const QVariantMap m = m_espera.value(pesq_cons->currentRow());
    abrejanela(QStringLiteral("Tfrmreceita"), [&](QDialog& j) {
        definetexto(j, QStringLiteral("ed_pac"), m.value(QStringLiteral("hp_mat")).toString());
        definetexto(j, QStringLiteral("ed_data"), m.value(QStringLiteral("hp_data")).toDate().toString(kFormato));
        definetexto(j, QStringLiteral("ed_hora"), m.value(QStringLiteral("hp_hora")).toString());
        definetexto(j, QStringLiteral("ed_nome"), m.value(QStringLiteral("pc_nome")).toString());
        definetexto(j, QStringLiteral("ed_medico"), QStringLiteral("Dr(a). ") + ed_nome->text());
        definetexto(j, QStringLiteral("ed_crm"), ed_crm->text());
        definetexto(j, QStringLiteral("ed_carimbo"), ed_carimbo->text());
    });
}

void Tfrmatendpaciente::btanotacoesClick()
{
    abrejanela(QStringLiteral("Tfrmanotacoes"),
               [&](QDialog& j) { definetexto(j, QStringLiteral("ed_data"), ED_DT->text()); });
}

void Tfrmatendpaciente::btincluirClick()
{
    const QString hoje = hojesistema().toString(kFormato);
    const bool aberta = abrejanela(QStringLiteral("Tfrmcadconsulta"), [&](QDialog& j) {
        mostra(j, QStringLiteral("btpac"), true);
        definetexto(j, QStringLiteral("LB_MEDICO"), QStringLiteral("Para o Médico: ") + ed_nome->text());
        definetexto(j, QStringLiteral("ed_data"), hoje);
        definetexto(j, QStringLiteral("ed_valid"), hoje);
        definetexto(j, QStringLiteral("ed_consret"), QStringLiteral("R"));
        definetexto(j, QStringLiteral("ed_medico"), sessao().usresp);
    });
    // The lists are read again only when the booking window was run.
    if (aberta)
        reconsulta();
}

void Tfrmatendpaciente::btlimiteClick()
{
    abrejanela(QStringLiteral("Tfrmcadagendalimite"), [&](QDialog& j) {
        definetexto(j, QStringLiteral("ed_medico"), ed_medico->text());
        definetexto(j, QStringLiteral("lb_medico"), ed_nome->text());
        mostra(j, QStringLiteral("pesqmedico"), false);
    });
}

void Tfrmatendpaciente::bthistclinicaClick()
{
    const QVariantMap m = m_espera.value(pesq_cons->currentRow());
    abrejanela(QStringLiteral("Tfrmhistoricoconsultas"), [&](QDialog& j) {
        definetexto(j, QStringLiteral("EditNome"), m.value(QStringLiteral("pc_nome")).toString());
    });
}

void Tfrmatendpaciente::bthorarioClick()
{
    abrejanela(QStringLiteral("Tfrmresponsavel"), [&](QDialog& j) {
        definetexto(j, QStringLiteral("ed_codigo"), ed_medico->text());
        // The professional's record opens with these fields and buttons disabled.
        for (const char* n : {"btexcluir", "btinf", "ed_nome", "ed_cidade", "ed_bairro", "ed_fone", "ed_crm", "ed_cpf",
                              "ed_status", "ed_espec", "ed_perc"})
            habilita(j, QString::fromLatin1(n), false);
        // These fields get a grey base colour. ed_end gets the colour but is not in the disabled
        // list.
        for (const char* n : {"ed_nome", "ed_end", "ed_cidade", "ed_bairro", "ed_fone", "ed_crm", "ed_cpf", "ed_status",
                              "ed_espec", "ed_perc"}) {
            if (auto* w = j.findChild<QWidget*>(QString::fromLatin1(n))) {
                QPalette p = w->palette();
                p.setColor(QPalette::Base, QColor(0xF0, 0xF0, 0xF0));
                w->setPalette(p);
            }
        }
    });
}

void Tfrmatendpaciente::btatalhoClick()
{
    // The DUNAR company opens its own window with no preparation. Elsewhere the shortcut button
    // shows the key help.
    if (sessao().emprazao == QStringLiteral("DUNAR")) {
        abrejanela(QStringLiteral("Tfrmeditaconsultadunar"), {});
        return;
    }
    TFrmatendpacientefuncoes f(this);
    ui::executa(f);
}

void Tfrmatendpaciente::qrexDblClick(int linha)
{
    const QVariantMap m = m_exames.value(linha);
    const bool aberta = abrejanela(QStringLiteral("Tfrmcadlaudovideo"), [&](QDialog& j) {
        definetexto(j, QStringLiteral("ed_req"), m.value(QStringLiteral("mex_requisicao")).toString());
        definetexto(j, QStringLiteral("ed_dtlaudo"), ED_DT->text());
        definetexto(j, QStringLiteral("ed_exame"), m.value(QStringLiteral("mex_exame")).toString());
        definetexto(j, QStringLiteral("ed_medico"), ed_medico->text());
    });
    // Exams are read again only when the report window was run.
    if (aberta)
        abreexames();
}

void Tfrmatendpaciente::ordemconsultasClick()
{
    const QDate d = QDate::fromString(ED_DT->text(), kFormato);
    m_fespera.tipos = visita::Tipos::SemExame;
    m_fespera.requisicao.clear();
    m_fespera.data = d.isValid() ? d : m_dia;
    // Patient order is chosen only when the radio button exists and is checked. Any other case
    // orders by hour.
    m_fespera.ordem = rbconspaciente && rbconspaciente->isChecked() ? visita::Ordem::Paciente : visita::Ordem::Hora;
    abreespera();
    contadores();
}

void Tfrmatendpaciente::ordemexamesClick()
{
    m_ordemexames = rbexpaciente && rbexpaciente->isChecked() ? QStringLiteral("pc_nome") : QStringLiteral("mex_hora");
    abreexames();
}

// ---- Hand-over to the consultation editors ----

namespace {

const QString kNaoCadastrada = QStringLiteral("Consulta não cadastrada !");

// The MQRT client installation, recognised by the first four characters of its company name (a
// workstation setting; without it no installation is taken for that client).
bool instalacaomqrt()
{
    const QString nome = os::workstationSetting(QStringLiteral("clientes/mqrt")).toString().trimmed();
    // The comparison takes the first four characters. A setting shorter than four characters is
    // compared whole.
    return !nome.isEmpty() && sessao().emprazao.left(4) == nome.left(4);
}

// The first row of a statement with one parameter; empty when there is none.
QVariantMap leregistro(const QString& sql, const QString& parametro, const QVariant& valor)
{
    // Database errors are not caught here. The grid handlers call this inside protegido, which
    // shows them.
    db::Query q(DM().bdqhm(), sql);
    q.bind(parametro, valor);
    q.exec();
    return lelinhas(q).value(0);
}

}  // namespace

bool Tfrmatendpaciente::visitaaceita(const QVariantMap& v)
{
    // An empty hp_mat, as from a blank or missing row, means there is no visit to open.
    if (v.value(QStringLiteral("hp_mat")).toString().isEmpty()) {
        ui::mensagem(kNaoCadastrada, ui::MessageKind::Information, this);
        return false;
    }
    if (v.value(QStringLiteral("hp_cr")).toString() == visita::kAgendada) {
        ui::mensagem(QStringLiteral("Consulta Agendada, impossível atendimento !"), ui::MessageKind::Information, this);
        return false;
    }
    return true;
}

void Tfrmatendpaciente::avisonaopaga(const QVariantMap& v)
{
    // The notice applies only on desk7, for that installation, for insurer code "01" and for hp_cr
    // equal to the consultation code.
    if (!m_desk7 || !instalacaomqrt() || v.value(QStringLiteral("cv_codigo")).toString() != QStringLiteral("01") ||
        v.value(QStringLiteral("hp_cr")).toString() != visita::kConsulta)
        return;
    const QVariant caixa = db::scalar(DM().bdqhm(), QStringLiteral("select mex_caixa from cdmvmex where mex_registro = :rrr"),
                                      {{QStringLiteral("rrr"), v.value(QStringLiteral("hp_registro")).toLongLong()}});
    // An empty mex_caixa gives only a notice, and the attendance goes on.
    if (caixa.toString().trimmed().isEmpty())
        ui::mensagem(QStringLiteral("Consulta particular ainda não paga, NÃO IMPEDE atender"),
                     ui::MessageKind::Information, this);
}

QVariantMap Tfrmatendpaciente::lepaciente(const QString& mat) const
{
    return leregistro(QStringLiteral("select * from cdpac where pc_mat = :pc"), QStringLiteral("pc"), mat);
}

void Tfrmatendpaciente::observacoes(const QVariantMap& v, QVariantMap& paciente)
{
    const QString obs = paciente.value(QStringLiteral("pc_obspac")).toString();
    // Without an observation the window is skipped and `paciente` is kept as read.
    if (obs.isEmpty())
        return;
    if (!executajanela(QStringLiteral("Tfrmeditaconsultaobs"), [&](QDialog& j) {
            definetexto(j, QStringLiteral("Memo1"), obs);
            definetexto(j, QStringLiteral("ed_reg"), v.value(QStringLiteral("hp_mat")).toString());
            definetexto(j, QStringLiteral("lb_nome"), v.value(QStringLiteral("pc_nome")).toString());
        }))
        return;
    // The note may just have been changed there: the editor must start from it, or its save would
    // write the old one back.
    paciente.insert(QStringLiteral("pc_obspac"),
                    db::scalar(DM().bdqhm(), QStringLiteral("select pc_obspac from cdpac where pc_mat = :pc"),
                               {{QStringLiteral("pc"), v.value(QStringLiteral("hp_mat")).toString()}}));
}

entrega::Origem Tfrmatendpaciente::origem(entrega::Modo modo, const QVariantMap& v, const QVariantMap& paciente) const
{
    entrega::Origem o;
    // A copy of the desk's state for the editor. The day is the raw text of ED_DT, and desk3 is
    // set when the desk is not desk7.
    o.modo = modo;
    o.desk3 = !m_desk7;
    o.visita = v;
    o.paciente = paciente;
    o.medico = ed_medico->text();
    o.nomemedico = ed_nome->text();
    o.carimbo = ed_carimbo->text();
    o.dia = ED_DT->text();
    o.nomeselecionado = pacselecionado;
    o.empresa = sessao().emprazao;
    o.hoje = hojesistema();
    return o;
}

bool Tfrmatendpaciente::abreeditor(const QString& tipo, const entrega::Origem& o)
{
    // An empty type returns false with no message.
    if (tipo.isEmpty())
        return false;
    if (!janeladisponivel(entrega::classeeditor(tipo))) {
        ui::mensagem(QStringLiteral("Editor de consulta não disponível nesta versão"), ui::MessageKind::Warning, this);
        return false;
    }
    entrega::Origem com = o;
    // Only the clinical editor, and only when it is not opened on a past visit, gets the logged
    // professional's full record.
    const bool clinico = tipo == entrega::kClinico && o.modo != entrega::Modo::Historico;
    if (clinico)
        com.profissional =
            leregistro(QStringLiteral("select * from cdresp where rp_codigo = :cd"), QStringLiteral("cd"), sessao().usresp);
    // The return value of executajanela is not checked, so an available editor class always makes
    // this method return true.
    executajanela(entrega::classeeditor(tipo), [&](QDialog& janela) {
    QDialog* j = &janela;
    for (const auto& [controle, texto] : entrega::valores(tipo, com))
        definetexto(*j, controle, texto);
    if (clinico) {
        // A positive size worked out from the professional's rp_cbos is applied to the four text
        // areas. Zero or less keeps their fonts.
        const int pontos = entrega::tamanhofonte(com.profissional.value(QStringLiteral("rp_cbos")).toString());
        if (pontos > 0)
            for (const char* c : {"ev1", "ev2", "rc2", "ex2"})
                definefonte(*j, QString::fromLatin1(c), pontos);
        // Parked texts go back only to the visit they were written for.
        const Sessao& s = sessao();
        if (s.retomar == QStringLiteral("S") &&
            s.retomareg == QString::number(o.visita.value(QStringLiteral("hp_registro")).toLongLong())) {
            definetexto(*j, QStringLiteral("rc2"), s.retomarc);
            definetexto(*j, QStringLiteral("ev2"), s.retomaev);
            definetexto(*j, QStringLiteral("ex2"), s.retomaex);
        }
    }
    // A past visit opens with the type's locks applied after its values are filled.
    if (o.modo == entrega::Modo::Historico) {
        const entrega::Bloqueios b = entrega::bloqueios(tipo);
        for (const QString& c : b.desabilitados)
            habilita(*j, c, false);
        for (const QString& c : b.somenteleitura)
            somenteleitura(*j, c);
        for (const QString& c : b.ocultos)
            mostra(*j, c, false);
    }
    });
    return true;
}

bool Tfrmatendpaciente::protegido(const std::function<void()>& passo)
{
    // Database errors and standard exceptions are shown and give false. Any other exception passes
    // on to the caller.
    try {
        passo();
        return true;
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    } catch (const std::exception& e) {
        ui::mensagem(QString::fromStdString(e.what()), ui::MessageKind::Error, this);
    }
    return false;
}

void Tfrmatendpaciente::guardaperiodo()
{
    // The session gets the two period dates joined by " a ", each in dd/MM/yyyy.
    sessao().periodo =
        ed_dtinicio->date().toString(kFormato) + QStringLiteral(" a ") + ed_dtfinal->date().toString(kFormato);
}

void Tfrmatendpaciente::grid_consDblClick()
{
    guardaperiodo();
    // The visit is the waiting list's current row, which preenche sets to the first row after each
    // read.
    const QVariantMap v = m_espera.value(pesq_cons->currentRow());
    if (!visitaaceita(v))
        return;
    const bool ok = protegido([&] {
        avisonaopaga(v);
        QVariantMap paciente = lepaciente(v.value(QStringLiteral("hp_mat")).toString());
        // The counters are refreshed before the editor opens, from the lists as they are now.
        contadores();
        observacoes(v, paciente);
        abreeditor(entrega::tipoeditor(editormedico, entrega::Modo::Atender, sessao().prm39),
                   origem(entrega::Modo::Atender, v, paciente));
    });
    // When a step failed, the lists are left as they were.
    if (!ok)
        return;
    // A visit the editor saved as attended moves to the attended list.
    abreespera();
    abreatendidos();
    if (m_desk7 && sessao().prm72 == QStringLiteral("S"))
        abreexames();
}

void Tfrmatendpaciente::grid_atendDblClick()
{
    guardaperiodo();
    const QVariantMap v = m_atendidos.value(pesq_atend->currentRow());
    if (!visitaaceita(v))
        return;
    // The editor type is chosen before opening, because only the clinical type reads the attended
    // list again afterwards.
    const QString tipo = entrega::tipoeditor(editormedico, entrega::Modo::Reabrir, sessao().prm39);
    bool aberto = false;
    const bool ok = protegido([&] {
        QVariantMap paciente = lepaciente(v.value(QStringLiteral("hp_mat")).toString());
        observacoes(v, paciente);
        aberto = abreeditor(tipo, origem(entrega::Modo::Reabrir, v, paciente));
    });
    if (ok && aberto && tipo == entrega::kClinico)
        reabremantendo(pesq_atend, m_atendidos, &Tfrmatendpaciente::abreatendidos);
}

void Tfrmatendpaciente::grid_histDblClick()
{
    // desk7 never reads the history.
    if (m_desk7)
        return;
    const QVariantMap v = m_hist.value(pesq_hist->currentRow());
    if (v.value(QStringLiteral("hp_mat")).toString().isEmpty()) {
        ui::mensagem(kNaoCadastrada, ui::MessageKind::Information, this);
        return;
    }
    if (v.value(QStringLiteral("hp_cr")).toString() == visita::kCancelada) {
        ui::mensagem(QStringLiteral("Consulta CANCELADA !"), ui::MessageKind::Information, this);
        return;
    }
    // A registro of 0 cannot identify the visit, so the editor is not opened.
    if (v.value(QStringLiteral("hp_registro")).toLongLong() == 0) {
        ui::mensagem(QStringLiteral("Falha no acesso a consulta, contate suporte !"), ui::MessageKind::Information, this);
        return;
    }
    // A past visit opens without observations and without reading any list again.
    protegido([&] {
        const QVariantMap paciente = lepaciente(v.value(QStringLiteral("hp_mat")).toString());
        abreeditor(entrega::tipoeditor(editormedico, entrega::Modo::Historico, sessao().prm39),
                   origem(entrega::Modo::Historico, v, paciente));
    });
}

Tfrmatendpaciente3::Tfrmatendpaciente3(QWidget* parent) : Tfrmatendpaciente(false, parent)
{
    setObjectName(QStringLiteral("frmatendpaciente3"));
}

Tfrmatendpaciente7::Tfrmatendpaciente7(QWidget* parent) : Tfrmatendpaciente(true, parent)
{
    setObjectName(QStringLiteral("frmatendpaciente7"));
}

TFrmatendpacientefuncoes::TFrmatendpacientefuncoes(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frmatendpacientefuncoes"));
    setWindowTitle(QStringLiteral("Funções das Teclas Especiais"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QGridLayout(this);
    // One label row for each function key taken by the desk's event filter, in the order F3 to
    // F10.
    const std::pair<const char*, const char*> teclas[] = {
        {"F3", "Atualizar "},
        {"F4", "Exibir Todas"},
        {"F5", "Exibir somente Urgências"},
        {"F6", "Exibir Somente Consultas/Ret e Urg."},
        {"F7", "Exibir Somente Retornos"},
        {"F8", "Exibir Somente Agendadas"},
        {"F9", "Ativar/Desativar Atualização"},
        {"F10", "Alterar tempo para atualizar"},
    };
    int r = 0;
    for (const auto& [t, d] : teclas) {
        lay->addWidget(new QLabel(QString::fromLatin1(t), this), r, 0);
        lay->addWidget(new QLabel(QString::fromUtf8(d), this), r, 1);
        ++r;
    }
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    lay->addWidget(btsair, r, 1);
    // Sair closes with accept.
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
}

void TFrmatendpacientefuncoes::keyPressEvent(QKeyEvent* e)
{
    // Return or Enter also closes the help with accept. Any other key goes to QDialog.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

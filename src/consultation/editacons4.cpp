#include "consultation/editacons4.h"

#include "consultation/frmavpreanest.h"
#include "consultation/impambulatorio.h"
#include "consultation/impevolucao.h"
#include "consultation/regras/atendimento.h"
#include "consultation/termoanest.h"
#include "foundation/consulta.h"

#include "foundation/regras/dmbase.h"
#include "foundation/funcoes.h"
#include "foundation/janelas.h"
#include "foundation/princip.h"
#include "foundation/regras/sessao.h"
#include "foundation/extenso.h"
#include "platform/db/query.h"
#include "platform/net/ftp.h"
#include "platform/os/settings.h"
#include "prescriptions/modelo.h"
#include "prescriptions/receituario.h"
#include "prescriptions/telemedicina.h"
#include "platform/richtext/richtext.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>

std::function<void()> Tfrmeditaconsulta4::encerraprograma = [] {
    // Every write of the editor has committed or rolled back by now: closing the connections leaves
    // nothing open on the server.
    if (TDM::existe())
        DM().desconecta();
    std::exit(0);
};

namespace {

const QString kFormato = QStringLiteral("dd/MM/yyyy");
// Names a crash copy's attendance: the visit and the patient whose texts the copies hold.
const QString kDonoCopias = QStringLiteral("ev.atend");

QString s(const char* t) { return QString::fromUtf8(t); }

QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda, const QString& dica = QString())
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    return b;
}

QLineEdit* oculto(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setAccessibleName(QString::fromLatin1(nome));
    e->hide();
    return e;
}

QLabel* rotulo(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QTextEdit* caixatexto(QWidget* pai, const char* nome, const QString& legenda, bool somenteleitura)
{
    auto* t = new QTextEdit(pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setAccessibleName(legenda);
    t->setAcceptRichText(false);
    t->setReadOnly(somenteleitura);
    t->setTabChangesFocus(true);
    t->setLineWrapMode(QTextEdit::NoWrap);
    return t;
}

// A note box that takes at most `maximo` characters, however the text arrives.
QPlainTextEdit* nota(QWidget* pai, const char* nome, const QString& legenda, int maximo)
{
    auto* t = new QPlainTextEdit(pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setAccessibleName(legenda);
    t->setTabChangesFocus(true);
    ui::limitLength(t, maximo);
    return t;
}

QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& titulos, const QString& legenda)
{
    return ui::rowGrid(pai, QString::fromLatin1(nome), titulos, legenda);
}

// The thin bar over a text box that marks where typed lines break.
QFrame* barraguia(QTextEdit* caixa, const char* nome)
{
    auto* f = new QFrame(caixa->viewport());
    f->setObjectName(QString::fromLatin1(nome));
    f->setFrameShape(QFrame::VLine);
    f->setStyleSheet(QStringLiteral("color: #c0c0c0"));
    return f;
}

// A tab's buttons in two columns, in the order given.
struct Botao {
    QPushButton** alvo;
    const char* nome;
    const char* legenda;
};
QGridLayout* colunabotoes(QWidget* aba, std::initializer_list<Botao> botoes)
{
    auto* g = new QGridLayout;
    int n = 0;
    for (const Botao& b : botoes) {
        *b.alvo = botao(aba, b.nome, s(b.legenda));
        g->addWidget(*b.alvo, n / 2, n % 2);
        ++n;
    }
    g->setRowStretch((n + 1) / 2 + 1, 1);
    return g;
}

// A labelled field of a form layout; the label names the control for screen readers.
template <typename W>
W* campo(QFormLayout* f, QWidget* pai, const char* nome, const QString& legenda)
{
    auto* w = new W(pai);
    w->setObjectName(QString::fromLatin1(nome));
    auto* l = new QLabel(legenda, pai);
    ui::rotula(l, w);
    f->addRow(l, w);
    return w;
}

// Shows a stored text: RTF written by other programs of the suite, or plain text.
void mostratexto(QTextEdit* caixa, const QString& texto) { caixa->setPlainText(richtext::storedPlainText(texto)); }

QString texto(const QVariantMap& m, const char* coluna)
{
    const QVariant v = m.value(QString::fromLatin1(coluna));
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// The eight evolution sections of a visit as one text.
QString evolucaode(const QVariantMap& m)
{
    QString t;
    for (const char* c : {"hp_cqp", "hp_chd", "hp_cexl", "hp_cexg", "hp_cantfam", "hp_cantpes", "hp_cexc", "hp_cdt"})
        t += texto(m, c);
    return t;
}

const QString kColunasVisita = QStringLiteral(
    "select hp_data, hp_cr, hp_descricao, hp_hora, hp_medico, hp_conv, hp_status_atend, hp_cqp, hp_chd, hp_cexl, "
    "hp_cexg, hp_cantfam, hp_cantpes, hp_cexc, hp_cdt, hp_usuario, hp_receita, hp_registro, hp_laboral, hp_asotipo, "
    "hp_asor1, hp_asor2, hp_asor3, hp_asodt1, hp_asodt2, hp_asodt3, hp_asodt4, hp_asodt5, hp_asopd1, hp_asopd2, "
    "hp_asopd3, hp_asopd4, hp_asopd5, hp_asocl, rp_nome, cv_nome, hp_amb_1, hp_amb_2, hp_amb_3, hp_amb_4 "
    "from cdhistp left join cdresp on hp_medico = rp_codigo left join cdconv on hp_conv = cv_codigo ");

}  // namespace

Tfrmeditaconsulta4::Tfrmeditaconsulta4(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmeditaconsulta4"));
    setWindowTitle(s("Atendimento Clínico"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setWindowState(Qt::WindowMaximized);
    monta();
}

Tfrmeditaconsulta4::~Tfrmeditaconsulta4() = default;

void Tfrmeditaconsulta4::monta()
{
    auto* lay = new QVBoxLayout(this);

    // Toolbar.
    auto* barra = new QHBoxLayout;
    btgravar = botao(this, "btgravar", s("&Gravar"));
    btconsultar = botao(this, "btconsultar", s("&DEF"));
    BitBtn1 = botao(this, "BitBtn1", s("&CID 10"));
    BitBtn2 = botao(this, "BitBtn2", s("CBHPM"));
    ed_obs = new QLineEdit(this);
    ed_obs->setObjectName(QStringLiteral("ed_obs"));
    ed_obs->setMaxLength(90);
    auto* lbobs = new QLabel(s("Descrição"), this);
    ui::rotula(lbobs, ed_obs);
    ed_cid = new QLineEdit(this);
    ed_cid->setObjectName(QStringLiteral("ed_cid"));
    ed_cid->setMaxLength(90);
    ed_cid->setMaximumWidth(90);
    auto* lbcid = new QLabel(s("CID"), this);
    ui::rotula(lbcid, ed_cid);
    btsair = botao(this, "btsair", s("&Sair"), s("Sair sem salvar dados"));
    BitBtn8 = botao(this, "BitBtn8", s("&Retornar"), s("Volta a tela sem apagar prescrição"));
    BitBtn12 = botao(this, "BitBtn12", s("Captura"), s("Volta a tela sem apagar prescrição"));
    btx = botao(this, "btx", s("Hist.Zaltix"));
    btx->hide();
    BitBtn69 = botao(this, "BitBtn69", s("Grava sem sair"));
    for (QWidget* w : std::initializer_list<QWidget*>{btgravar, BitBtn69, btconsultar, BitBtn1, BitBtn2, lbobs, ed_obs,
                                                      lbcid, ed_cid, btsair, BitBtn8, BitBtn12, btx})
        barra->addWidget(w, w == ed_obs ? 1 : 0);
    lay->addLayout(barra);

    // Patient strip.
    auto* dados = new QGroupBox(s("Dados do Paciente"), this);
    dados->setObjectName(QStringLiteral("gpdadospaciente"));
    auto* dl = new QGridLayout(dados);
    lb_nome = new QLineEdit(dados);
    lb_nome->setObjectName(QStringLiteral("lb_nome"));
    lb_nome->setReadOnly(true);
    lb_nome->setAccessibleName(s("Paciente"));
    QFont fixa(QStringLiteral("Courier New"));
    fixa.setStyleHint(QFont::TypeWriter);
    lb_nome->setFont(fixa);
    ed_end = rotulo(dados, "ed_end");
    ed_fone = rotulo(dados, "ed_fone");
    ed_prof = rotulo(dados, "ed_prof");
    ed_ultcon = rotulo(dados, "ed_ultcon");
    lb_email = new QLineEdit(dados);
    lb_email->setObjectName(QStringLiteral("lb_email"));
    auto* lbemail = new QLabel(s("E-mail"), dados);
    ui::rotula(lbemail, lb_email);
    btimprimir = botao(dados, "btimprimir", s("&Imprimir Evolução F6"));
    BitBtn70 = botao(dados, "BitBtn70", s("Rec.últ.atend."));
    BitBtn71 = botao(dados, "BitBtn71", s("Fechar tudo"), s("Sair sem salvar dados"));
    dl->addWidget(lb_nome, 0, 0, 1, 4);
    dl->addWidget(btimprimir, 0, 4);
    dl->addWidget(ed_end, 1, 0, 1, 2);
    dl->addWidget(ed_fone, 1, 2);
    dl->addWidget(ed_prof, 1, 3);
    dl->addWidget(BitBtn70, 1, 4);
    dl->addWidget(ed_ultcon, 2, 0);
    dl->addWidget(lbemail, 2, 1);
    dl->addWidget(lb_email, 2, 2, 1, 2);
    dl->addWidget(BitBtn71, 2, 4);
    dl->setColumnStretch(0, 2);
    dl->setColumnStretch(2, 1);
    lay->addWidget(dados);

    lb_reg = oculto(this, "lb_reg");
    lb_mat = oculto(this, "lb_mat");
    lb_nomepac = oculto(this, "lb_nomepac");
    lb_conv = oculto(this, "lb_conv");
    lb_rg = oculto(this, "lb_rg");
    ed_medico = oculto(this, "ed_medico");
    ed_nomemedico = oculto(this, "ed_nomemedico");
    ed_cidade = oculto(this, "ed_cidade");
    ed_dt = oculto(this, "ed_dt");
    ed_codbarra = oculto(this, "ed_codbarra");
    ed_titulo = oculto(this, "ed_titulo");
    ed_mat = oculto(this, "ed_mat");

    pg = new QTabWidget(this);
    pg->setObjectName(QStringLiteral("pg"));
    const std::pair<const char*, void (Tfrmeditaconsulta4::*)(QWidget*)> abas[] = {
        {"&Evolução", &Tfrmeditaconsulta4::montaevolucao},
        {"&Receitas", &Tfrmeditaconsulta4::montareceitas},
        {"&Exames Solicitados", &Tfrmeditaconsulta4::montaexames},
        {"&A.S.O.", &Tfrmeditaconsulta4::montaaso},
        {"&História Clínica", &Tfrmeditaconsulta4::montahistoria},
        {"&Dados Pessoais", &Tfrmeditaconsulta4::montadados},
        {"&Pré-natal", &Tfrmeditaconsulta4::montaprenatal},
        {"GUIAS", &Tfrmeditaconsulta4::montaguias},
        {"Ambulatório", &Tfrmeditaconsulta4::montaambulatorio},
    };
    for (const auto& [legenda, montaaba] : abas) {
        auto* aba = new QWidget(pg);
        (this->*montaaba)(aba);
        pg->addTab(aba, s(legenda));
    }
    lay->addWidget(pg, 1);

    // The pre-consultation pop-up lies over the tabs.
    grp_pre = new QGroupBox(s("Pré-Consulta"), this);
    grp_pre->setObjectName(QStringLiteral("grp_pre"));
    grp_pre->setAutoFillBackground(true);
    auto* pl = new QVBoxLayout(grp_pre);
    pre = caixatexto(grp_pre, "pre", s("Pré-Consulta"), true);
    pre->setLineWrapMode(QTextEdit::WidgetWidth);
    btt = botao(grp_pre, "btt", s("Sair da Pré-consulta"));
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
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmeditaconsulta4::btconsultarClick);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn2Click);
    connect(BitBtn12, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn12Click);
    connect(btx, &QPushButton::clicked, this, &Tfrmeditaconsulta4::btxClick);
    connect(btt, &QPushButton::clicked, this, &Tfrmeditaconsulta4::bttClick);
    connect(ba5, &QPushButton::clicked, this, &Tfrmeditaconsulta4::ba5Click);
    connect(ba4, &QPushButton::clicked, this, &Tfrmeditaconsulta4::ba4Click);
    connect(BitBtn49, &QPushButton::clicked, this, &Tfrmeditaconsulta4::ba5Click);
    connect(BitBtn60, &QPushButton::clicked, this, &Tfrmeditaconsulta4::ba4Click);
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int r, int) { DBGrid1CellClick(r); });
    connect(DBGrid2, &QTableWidget::cellClicked, this, [this](int r, int) { DBGrid2CellClick(r); });
    connect(DBGrid3, &QTableWidget::cellClicked, this, [this](int r, int) { DBGrid3CellClick(r); });
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { DBGrid2DblClick(r); });
    connect(DBGrid3, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { DBGrid3DblClick(r); });
    connect(BitBtn16, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn16Click);
    connect(btr, &QPushButton::clicked, this, &Tfrmeditaconsulta4::btrClick);
    connect(BitBtn5, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn5Click);
    connect(BitBtn11, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn11Click);
    connect(BitBtn43, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn43Click);
    connect(BitBtn61, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn61Click);
    connect(BitBtn13, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn13Click);
    connect(BitBtn44, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn44Click);
    connect(BitBtn54, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn54Click);
    connect(btrec, &QPushButton::clicked, this, &Tfrmeditaconsulta4::btrecClick);
    connect(bte, &QPushButton::clicked, this, &Tfrmeditaconsulta4::bteClick);
    connect(BitBtn15, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn15Click);
    connect(BitBtn7, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn7Click);
    connect(BitBtn48, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn48Click);
    connect(BitBtn52, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn52Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn4Click);
    connect(static_cast<ui::Edit*>(ed_cd), &ui::Edit::exited, this, &Tfrmeditaconsulta4::ed_cdExit);
    connect(BitBtn9, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn9Click);
    connect(BitBtn56, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn56Click);
    connect(BitBtn57, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn57Click);
    connect(BitBtn53, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn53Click);
    connect(BitBtn55, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn55Click);
    connect(lb_email, &QLineEdit::editingFinished, this, &Tfrmeditaconsulta4::lb_emailExit);
    rc2->installEventFilter(this);
    ex2->installEventFilter(this);

    m_tmcopia = new QTimer(this);
    m_tmcopia->setObjectName(QStringLiteral("tmcopia"));
    m_tmcopia->setSingleShot(true);
    connect(m_tmcopia, &QTimer::timeout, this, &Tfrmeditaconsulta4::copiadigitacao);
    for (QTextEdit* caixa : {ev2, rc2, ex2})
        connect(caixa, &QTextEdit::textChanged, this, &Tfrmeditaconsulta4::textodigitado);
}

void Tfrmeditaconsulta4::montaevolucao(QWidget* aba)
{
    auto* l = new QHBoxLayout(aba);
    auto* esq = new QVBoxLayout;
    DBGrid1 = grade(aba, "DBGrid1", {s("Data"), s("Hora"), s("ST"), s("Médico")}, s("Atendimentos anteriores"));
    DBGrid1->setColumnWidth(0, 80);
    DBGrid1->setColumnWidth(1, 50);
    DBGrid1->setColumnWidth(2, 30);
    ev1 = caixatexto(aba, "ev1", s("Evolução do atendimento selecionado"), true);
    ev1->setLineWrapMode(QTextEdit::WidgetWidth);
    esq->addWidget(DBGrid1, 1);
    esq->addWidget(ev1, 1);
    auto* dir = new QVBoxLayout;
    auto* lbev = new QLabel(s("Evolução"), aba);
    ev2 = caixatexto(aba, "ev2", s("Evolução"), false);
    ev2->setLineWrapMode(QTextEdit::WidgetWidth);
    ui::rotula(lbev, ev2);
    // At most 19,000 characters, as the visit's column is read by other programs of the suite.
    ui::limitLength(ev2, 19000);
    dir->addWidget(lbev);
    dir->addWidget(ev2, 1);
    // The physician's stamp, one line per stamp line, for the printouts.
    ed_carimbo = new QPlainTextEdit(aba);
    ed_carimbo->setObjectName(QStringLiteral("ed_carimbo"));
    ed_carimbo->setAccessibleName(s("Carimbo"));
    ed_carimbo->hide();
    l->addLayout(esq, 2);
    l->addLayout(dir, 3);

    grp = new QGroupBox(s("Imprimir somente a evolução atual ?"), aba);
    grp->setObjectName(QStringLiteral("grp"));
    auto* gl = new QVBoxLayout(grp);
    auto* opcoes = new QHBoxLayout;
    op_sim = new QRadioButton(QStringLiteral("SIM"), grp);
    op_sim->setObjectName(QStringLiteral("op_sim"));
    op_nao = new QRadioButton(s("NÃO"), grp);
    op_nao->setObjectName(QStringLiteral("op_nao"));
    op_nao->setChecked(true);
    opcoes->addWidget(op_sim);
    opcoes->addWidget(op_nao);
    opcoes->addStretch(1);
    auto* periodo = new QGroupBox(s("Informe o Período, se opção for NÃO"), grp);
    auto* pl = new QHBoxLayout(periodo);
    ed_dtinicio = criacampodata(periodo, QStringLiteral("ed_dtinicio"));
    ed_dtinicio->setAccessibleName(s("Data inicial"));
    ed_dtfinal = criacampodata(periodo, QStringLiteral("ed_dtfinal"));
    ed_dtfinal->setAccessibleName(s("Data final"));
    auto* la = new QLabel(QStringLiteral("a"), periodo);
    pl->addWidget(ed_dtinicio);
    pl->addWidget(la);
    pl->addWidget(ed_dtfinal);
    pl->addStretch(1);
    ed_sn = botao(grp, "ed_sn", QStringLiteral("Confirmar"));
    ed_receita = new QTextEdit(grp);
    ed_receita->setObjectName(QStringLiteral("ed_receita"));
    ed_receita->setFixedWidth(849);
    QFont fonte(QStringLiteral("sans-serif"));
    fonte.setPixelSize(13);
    ed_receita->setFont(fonte);
    ed_receita->hide();
    gl->addLayout(opcoes);
    gl->addWidget(periodo);
    gl->addWidget(ed_sn, 0, Qt::AlignRight);
    dir->addWidget(grp);
    grp->hide();
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmeditaconsulta4::btimprimirClick);
    connect(ed_dtinicio, &ui::Edit::exited, this, &Tfrmeditaconsulta4::ed_dtinicioExit);
    connect(ed_dtfinal, &ui::Edit::exited, this, &Tfrmeditaconsulta4::ed_dtfinalExit);
    connect(ed_sn, &QPushButton::clicked, this, &Tfrmeditaconsulta4::ed_snClick);
}

void Tfrmeditaconsulta4::montareceitas(QWidget* aba)
{
    auto* l = new QGridLayout(aba);
    DBGrid2 = grade(aba, "DBGrid2", {s("Data"), s("Hora"), s("Médico")}, s("Receitas emitidas"));
    rc1 = caixatexto(aba, "rc1", s("Receita selecionada"), true);
    rc2 = caixatexto(aba, "rc2", s("Receita atual"), false);
    auto* lbrc2 = new QLabel(s("Receita atual"), aba);
    ui::rotula(lbrc2, rc2);
    op_dt = new QCheckBox(s("Imprimir data da receita"), aba);
    op_dt->setObjectName(QStringLiteral("op_dt"));
    op_dt->setChecked(true);
    memo = caixatexto(aba, "memo", s("memo"), false);
    memo->hide();
    linha = barraguia(rc2, "linha");
    QGridLayout* botoes = colunabotoes(
        aba, {{&BitBtn16, "BitBtn16", "Copia receita para atual"}, {&btr, "btr", "Nova Receita"},
              {&BitBtn5, "BitBtn5", "Modelos"}, {&BitBtn11, "BitBtn11", "Medicamentos"},
              {&BitBtn43, "BitBtn43", "Doc. diversos"}, {&BitBtn61, "BitBtn61", "LD OF"},
              {&BitBtn13, "BitBtn13", "Oftalmo"}, {&BitBtn44, "BitBtn44", "Atestados"},
              {&BitBtn54, "BitBtn54", "Receita Cert.digital"}, {&btrec, "btrec", "Imp.Receita"},
              {&btesp, "btesp", "Especial A5"}, {&BitBtn58, "BitBtn58", "Especial A4"},
              {&btreca4, "btreca4", "Imp.Receita A4"}, {&ba5, "ba5", "Margem receituário A5"},
              {&ba4, "ba4", "Margem receituário A4"}, {&BitBtn53, "BitBtn53", "Gerar receita em PDF"},
              {&BitBtn55, "BitBtn55", "Enviar receita por email"}});
    botoes->addWidget(op_dt, 9, 0, 1, 2);
    // Printing on the special and A4 layouts arrives with their windows.
    for (QPushButton* b : {btesp, BitBtn58, btreca4})
        b->setEnabled(false);
    const std::pair<QPushButton*, const char*> janelas[] = {
        {BitBtn5, "TFrmconsultareceita"},  {BitBtn11, "TFrmconsultamedreceituario"}, {BitBtn43, "Tfrmdocpront"},
        {BitBtn61, "Tfrmdocpront"},        {BitBtn13, "Tfrmreceitaoculos"},          {BitBtn44, "Tfrmatestados"},
        {BitBtn54, "Tfrmgerareceitadigital"}};
    for (const auto& [b, classe] : janelas)
        b->setEnabled(janeladisponivel(QString::fromLatin1(classe)));

    l->addWidget(DBGrid2, 0, 0);
    l->addWidget(rc1, 1, 0);
    auto* atual = new QVBoxLayout;
    atual->addWidget(lbrc2);
    atual->addWidget(rc2, 1);
    l->addLayout(atual, 0, 1, 2, 1);
    l->addLayout(botoes, 0, 2, 2, 1);
    l->setColumnStretch(0, 2);
    l->setColumnStretch(1, 3);
}

void Tfrmeditaconsulta4::montaexames(QWidget* aba)
{
    auto* l = new QGridLayout(aba);
    DBGrid3 = grade(aba, "DBGrid3", {s("Data"), s("Hora"), s("Médico")}, s("Requisições emitidas"));
    ex1 = caixatexto(aba, "ex1", s("Requisição selecionada"), true);
    ex2 = caixatexto(aba, "ex2", s("Requisição atual"), false);
    auto* lbex2 = new QLabel(s("Requisição atual"), aba);
    ui::rotula(lbex2, ex2);
    linha2 = barraguia(ex2, "linha2");
    auto* cid = new QHBoxLayout;
    ed_cd = new ui::Edit(aba);
    ed_cd->setObjectName(QStringLiteral("ed_cd"));
    static_cast<ui::Edit*>(ed_cd)->setUpperCase(true);
    ed_cd->setMaxLength(7);
    ed_cd->setMaximumWidth(80);
    auto* lbcd = new QLabel(s("CID"), aba);
    ui::rotula(lbcd, ed_cd);
    BitBtn4 = botao(aba, "BitBtn4", s("..."));
    BitBtn4->setAccessibleName(s("Consultar CID"));
    ed_ind = new QLineEdit(aba);
    ed_ind->setObjectName(QStringLiteral("ed_ind"));
    ed_ind->setMaxLength(90);
    auto* lbind = new QLabel(s("Indicação clínica"), aba);
    ui::rotula(lbind, ed_ind);
    cid->addWidget(lbcd);
    cid->addWidget(ed_cd);
    cid->addWidget(BitBtn4);
    cid->addWidget(lbind);
    cid->addWidget(ed_ind, 1);

    QGridLayout* botoes = colunabotoes(
        aba, {{&BitBtn15, "BitBtn15", "Copia requisição para atual"}, {&bte, "bte", "Nova Requisição"},
              {&BitBtn7, "BitBtn7", "Exames"}, {&BitBtn48, "BitBtn48", "Exames Usuais"},
              {&BitBtn52, "BitBtn52", "Modelos"}, {&BitBtn9, "BitBtn9", "Imp.Requisição"},
              {&BitBtn51, "BitBtn51", "Imp.Requisição A4"}, {&BitBtn10, "BitBtn10", "Guia Solicitação"},
              {&BitBtn56, "BitBtn56", "Gerar requisição PDF"}, {&BitBtn57, "BitBtn57", "Enviar por email"},
              {&BitBtn49, "BitBtn49", "Margem A5"}, {&BitBtn60, "BitBtn60", "Margem A4"}});
    // The A4 layout and the insurer guide arrive with their windows; the lists and templates light up
    // when their windows are there.
    BitBtn51->setEnabled(false);
    BitBtn10->setEnabled(false);
    const std::pair<QPushButton*, const char*> janelas[] = {{BitBtn7, "TFrmconsultaexamemedico"},
                                                            {BitBtn48, "Tfrmexamesusuais"},
                                                            {BitBtn52, "TFrmconsultareceita"},
                                                            {BitBtn4, "TFrmconsultadiagnostico"}};
    for (const auto& [b, classe] : janelas)
        b->setEnabled(janeladisponivel(QString::fromLatin1(classe)));

    l->addWidget(DBGrid3, 0, 0);
    l->addWidget(ex1, 1, 0, 2, 1);
    auto* atual = new QVBoxLayout;
    atual->addWidget(lbex2);
    atual->addLayout(cid);
    atual->addWidget(ex2, 1);
    l->addLayout(atual, 0, 1, 3, 1);
    l->addLayout(botoes, 0, 2, 3, 1);
    l->setColumnStretch(0, 2);
    l->setColumnStretch(1, 3);
    l->setRowStretch(2, 1);
}

void Tfrmeditaconsulta4::montaaso(QWidget* aba)
{
    auto* l = new QGridLayout(aba);
    auto* topo = new QFormLayout;
    asofuncao = campo<QLineEdit>(topo, aba, "asofuncao", s("Função"));
    asoRG = campo<QLineEdit>(topo, aba, "asoRG", s("R.G."));
    asonasc = campo<QLineEdit>(topo, aba, "asonasc", s("Dt.nascto"));
    aso10 = campo<QLineEdit>(topo, aba, "aso10", s("Nome da Empresa"));
    aso91 = campo<QLineEdit>(topo, aba, "aso91", s("08 Coordenador do PCMSO da empresa"));
    l->addLayout(topo, 0, 0, 1, 2);
    auto data = [&](QWidget* pai, const char* nome, const QString& legenda) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QString::fromLatin1(nome));
        e->setInputMask(QStringLiteral("99/99/9999"));
        e->setAccessibleName(legenda);
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
        return e;
    };
    asonasc->setInputMask(QStringLiteral("99/99/9999"));

    auto* riscos = new QGroupBox(s("02 Riscos existentes na atividade do emprego"), aba);
    auto* rl = new QGridLayout(riscos);
    const char* nomesrisco[] = {"FÍSICO", "QUÍMICO ", "BIOLÓGICO ", "ERGONÔMICO ", "ACIDENTES ", "S.R.O.E. "};
    QCheckBox** caixasrisco[] = {&aso21, &aso22, &aso23, &aso24, &aso25, &aso26};
    for (int i = 0; i < 6; ++i) {
        *caixasrisco[i] = new QCheckBox(s(nomesrisco[i]), riscos);
        (*caixasrisco[i])->setObjectName(QStringLiteral("aso2%1").arg(i + 1));
        rl->addWidget(*caixasrisco[i], i / 3, i % 3);
    }
    l->addWidget(riscos, 1, 0);

    auto* proc = new QGroupBox(s("03 Processamento médico a que foi submetido"), aba);
    auto* pl = new QGridLayout(proc);
    aso31 = new QCheckBox(s("Avaliação clínicae anamnese Ocupacional"), proc);
    aso31->setObjectName(QStringLiteral("aso31"));
    aso32 = new QCheckBox(s("Exames de aptidão física e mental"), proc);
    aso32->setObjectName(QStringLiteral("aso32"));
    aso3d1 = data(proc, "aso3d1", aso31->text());
    aso3d2 = data(proc, "aso3d2", aso32->text());
    pl->addWidget(aso31, 0, 0);
    pl->addWidget(aso3d1, 0, 1);
    pl->addWidget(aso32, 1, 0);
    pl->addWidget(aso3d2, 1, 1);
    l->addWidget(proc, 1, 1);

    auto* compl_ = new QGroupBox(s("04 Exames complementares"), aba);
    auto* cl = new QGridLayout(compl_);
    QLineEdit** exames[] = {&aso41, &aso42, &aso43, &aso44};
    QLineEdit** datas[] = {&aso4d1, &aso4d2, &aso4d3, &aso4d4};
    for (int i = 0; i < 4; ++i) {
        *exames[i] = new QLineEdit(compl_);
        (*exames[i])->setObjectName(QStringLiteral("aso4%1").arg(i + 1));
        (*exames[i])->setAccessibleName(s("Exame complementar ") + QString::number(i + 1));
        *datas[i] = data(compl_, QStringLiteral("aso4d%1").arg(i + 1).toLatin1().constData(),
                         s("Data do exame complementar ") + QString::number(i + 1));
        cl->addWidget(*exames[i], i, 0);
        cl->addWidget(*datas[i], i, 1);
    }
    aso45 = new QLineEdit(compl_);
    aso45->setObjectName(QStringLiteral("aso45"));
    auto* lb45 = new QLabel(s("Observações"), compl_);
    ui::rotula(lb45, aso45);
    cl->addWidget(lb45, 4, 0, 1, 2);
    cl->addWidget(aso45, 5, 0, 1, 2);
    l->addWidget(compl_, 2, 0);

    auto radios = [&](const QString& titulo, std::initializer_list<std::pair<QRadioButton**, const char*>> itens,
                      QLineEdit** livre) {
        auto* g = new QGroupBox(titulo, aba);
        auto* gl = new QVBoxLayout(g);
        int n = 0;
        for (const auto& [r, legenda] : itens) {
            *r = new QRadioButton(s(legenda), g);
            gl->addWidget(*r);
            ++n;
        }
        if (livre) {
            *livre = new QLineEdit(g);
            gl->addWidget(*livre);
        }
        return g;
    };
    auto* conclusao = radios(s("05 Conclusão sobre a capacidade laborativa - Apto para função que:"),
                             {{&aso51, "Irá exercer"}, {&aso52, "Exerce"}, {&aso53, "Exerceu"}, {&aso54, "Inapto"}},
                             nullptr);
    auto* validade = radios(s("06 Validade do Exame médico"),
                            {{&aso61, "Seis meses"}, {&aso62, "Um ano"}, {&aso63, "Dois anos"}}, &aso64);
    auto* motivo = radios(s("07 Motivo da avaliação médica"),
                          {{&aso71, "Admissional"}, {&aso72, "Periódico"}, {&aso73, "Retorno ao trabalho"},
                           {&aso74, "Mudança de função"}, {&aso75, "Demissional"}},
                          nullptr);
    const std::pair<QRadioButton*, const char*> nomes[] = {
        {aso51, "aso51"}, {aso52, "aso52"}, {aso53, "aso53"}, {aso54, "aso54"}, {aso61, "aso61"}, {aso62, "aso62"},
        {aso63, "aso63"}, {aso71, "aso71"}, {aso72, "aso72"}, {aso73, "aso73"}, {aso74, "aso74"}, {aso75, "aso75"}};
    for (const auto& [r, nome] : nomes)
        r->setObjectName(QString::fromLatin1(nome));
    aso64->setObjectName(QStringLiteral("aso64"));
    aso64->setAccessibleName(s("Validade do exame"));
    auto* dir = new QHBoxLayout;
    dir->addWidget(conclusao);
    dir->addWidget(validade);
    dir->addWidget(motivo);
    l->addLayout(dir, 2, 1);
    BitBtn6 = botao(aba, "BitBtn6", s("Impressão do A.S.O."));
    // The certificate form comes with the occupational-health windows.
    BitBtn6->setEnabled(janeladisponivel(QStringLiteral("Tfrmaso")));
    l->addWidget(BitBtn6, 3, 1, Qt::AlignRight);
    l->setRowStretch(4, 1);
    connect(BitBtn6, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn6Click);
}

void Tfrmeditaconsulta4::montahistoria(QWidget* aba)
{
    auto* l = new QGridLayout(aba);
    auto poe = [&](QPlainTextEdit*& t, const char* nome, const char* legenda, int linha, int coluna) {
        auto* lb = new QLabel(s(legenda), aba);
        t = nota(aba, nome, s(legenda), 3999);
        ui::rotula(lb, t);
        l->addWidget(lb, linha * 2, coluna);
        l->addWidget(t, linha * 2 + 1, coluna);
        return lb;
    };
    poe(ed_hfam, "ed_hfam", "História Familiar", 0, 0);
    QLabel* lbant = poe(ed_antecedente, "ed_antecedente", "Antecedente", 0, 1);
    poe(ed_aparelho, "ed_aparelho", "Aparelhos", 1, 0);
    poe(ed_cirurgias, "ed_cirurgias", "Cirurgias Realizadas", 1, 1);
    poe(ed_obspac, "ed_obspac", "Informações adicionais sobre o paciente/Alertas", 2, 0);
    BitBtn22 = botao(aba, "BitBtn22", s("AGO"));
    auto* ant = new QHBoxLayout;
    l->removeWidget(lbant);
    ant->addWidget(lbant);
    ant->addStretch();
    ant->addWidget(BitBtn22);
    l->addLayout(ant, 0, 1);

    auto* feitos = new QGroupBox(s("Exames realizados(clique duplo p/visualizar)"), aba);
    feitos->setObjectName(QStringLiteral("gpexames"));
    auto* fl = new QGridLayout(feitos);
    DBGrid6 = grade(feitos, "DBGrid6",
                    {s("Data"), s("Exame"), s("Médico que laudou"), s("Req."), s("Ct.amb"), s("ID")},
                    s("Exames realizados"));
    BitBtn59 = botao(feitos, "BitBtn59", s("AGO"));
    BitBtn62 = botao(feitos, "BitBtn62", s("Gerar o PDF do exame selecionado"));
    fl->addWidget(DBGrid6, 0, 0, 1, 4);
    fl->addWidget(BitBtn59, 1, 0);
    fl->addWidget(BitBtn62, 1, 1, 1, 3);
    QPushButton** imagens[] = {&BitBtn63, &BitBtn64, &BitBtn65, &BitBtn66, &BitBtn67, &BitBtn68};
    for (int i = 0; i < 6; ++i) {
        *imagens[i] = botao(feitos, QStringLiteral("BitBtn%1").arg(63 + i).toLatin1().constData(),
                            s("Imagens  ") + QString::number(i + 1));
        fl->addWidget(*imagens[i], 2 + i / 3, i % 3);
        connect(*imagens[i], &QPushButton::clicked, this, [this, i] { imagensClick(i + 1); });
    }
    l->addWidget(feitos, 4, 1, 2, 1);
    for (int r : {1, 3, 5})
        l->setRowStretch(r, 1);

    // The stored report is shown through the image-report layout, which later work brings.
    const bool laudo = janeladisponivel(QStringLiteral("Tfrmimpressaolaudovideo03"));
    BitBtn62->setEnabled(laudo);
    connect(BitBtn22, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn22Click);
    connect(BitBtn59, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn22Click);
    connect(DBGrid6, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { DBGrid6DblClick(r); });
}

void Tfrmeditaconsulta4::montadados(QWidget* aba)
{
    auto* l = new QVBoxLayout(aba);
    grupodados = new QGroupBox(s("Dados Pessoais"), aba);
    grupodados->setObjectName(QStringLiteral("grupodados"));
    auto* cols = new QHBoxLayout(grupodados);
    auto* f1 = new QFormLayout;
    auto* f2 = new QFormLayout;
    cols->addLayout(f1, 1);
    cols->addLayout(f2, 1);
    QWidget* g = grupodados;
    ed_end1 = campo<QLineEdit>(f1, g, "ed_end1", s("Endereço"));
    ed_bairro = campo<QLineEdit>(f1, g, "ed_bairro", s("Bairro"));
    ed_cdd = campo<QLineEdit>(f1, g, "ed_cdd", s("Cidade"));
    ed_uf = campo<QLineEdit>(f1, g, "ed_uf", s("UF"));
    ed_cep = campo<QLineEdit>(f1, g, "ed_cep", s("CEP"));
    ed_sexo = campo<QLineEdit>(f1, g, "ed_sexo", s("Sexo"));
    ed_ecivil = campo<QLineEdit>(f1, g, "ed_ecivil", s("Estado civil"));
    ed_nat = campo<QLineEdit>(f1, g, "ed_nat", s("Naturalidade"));
    ed_cor = campo<QLineEdit>(f1, g, "ed_cor", s("Cor"));
    ed_prof1 = campo<QLineEdit>(f1, g, "ed_prof1", s("Profissão"));
    ed_fone1 = campo<QLineEdit>(f1, g, "ed_fone1", s("Fone"));
    ed_celular = campo<QLineEdit>(f2, g, "ed_celular", s("Celular"));
    ed_loctrab = campo<QLineEdit>(f2, g, "ed_loctrab", s("Local de trabalho"));
    ed_ident = campo<QLineEdit>(f2, g, "ed_ident", s("Identidade"));
    ed_cpf = campo<QLineEdit>(f2, g, "ed_cpf", s("CPF"));
    ed_email = campo<QLineEdit>(f2, g, "ed_email", s("E-mail"));
    ed_resp = campo<QLineEdit>(f2, g, "ed_resp", s("Responsável"));
    ed_pai = campo<QLineEdit>(f2, g, "ed_pai", s("Pai"));
    ed_mae = campo<QLineEdit>(f2, g, "ed_mae", s("Mãe"));
    ed_dtnas = campo<QLineEdit>(f2, g, "ed_dtnas", s("Nascimento"));
    ed_matconv = campo<QLineEdit>(f2, g, "ed_matconv", s("Carteira do convênio"));
    ed_conjuge = campo<QLineEdit>(f2, g, "ed_conjuge", s("Cônjuge"));
    for (QLineEdit* e : grupodados->findChildren<QLineEdit*>())
        e->setReadOnly(true);
    l->addWidget(grupodados);
    l->addStretch();
}

void Tfrmeditaconsulta4::montaguias(QWidget* aba)
{
    auto* l = new QHBoxLayout(aba);
    PageControl1 = new QTabWidget(aba);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto aviso = [&](QWidget* pai, QVBoxLayout* v) {
        auto* a = new QLabel(s("A impressão desta guia não está disponível nesta versão."), pai);
        v->addWidget(a);
        v->addStretch();
    };
    for (const char* titulo : {"Guia do PLAMTA", "Solicitação de Internação", "Guia SADT/SP", "Guia PLANTE",
                               "Guia Atend.Ambulatório"}) {
        auto* sub = new QWidget(PageControl1);
        auto* v = new QVBoxLayout(sub);
        if (QByteArray(titulo) == "Solicitação de Internação") {
            // The request's header fields, filled at opening.
            auto* cols = new QHBoxLayout;
            auto* f1 = new QFormLayout;
            auto* f2 = new QFormLayout;
            cols->addLayout(f1, 1);
            cols->addLayout(f2, 1);
            cans1 = campo<QLineEdit>(f1, sub, "cans1", s("Registro ANS"));
            c1 = campo<QLineEdit>(f1, sub, "c1", s("Número da carteira"));
            c2 = campo<QLineEdit>(f1, sub, "c2", s("Nome"));
            c4 = campo<QLineEdit>(f1, sub, "c4", s("Nome do contratado"));
            cx4 = campo<QLineEdit>(f1, sub, "cx4", s("CNPJ do contratado"));
            cy4 = campo<QLineEdit>(f1, sub, "cy4", s("CNES"));
            c5 = campo<QLineEdit>(f2, sub, "c5", s("Profissional solicitante"));
            c6 = campo<QLineEdit>(f2, sub, "c6", s("Conselho profissional"));
            c7 = campo<QLineEdit>(f2, sub, "c7", s("Número no conselho"));
            c8 = campo<QLineEdit>(f2, sub, "c8", s("UF"));
            c9 = campo<QLineEdit>(f2, sub, "c9", s("Código CBO"));
            v->addLayout(cols);
        } else if (QByteArray(titulo) == "Guia do PLAMTA") {
            auto* f = new QFormLayout;
            Ed_tit = campo<QLineEdit>(f, sub, "Ed_tit", s("Titular"));
            v->addLayout(f);
        }
        aviso(sub, v);
        PageControl1->addTab(sub, s(titulo));
    }
    auto folha = [&](const char* titulo, QTextEdit*& caixa, const char* nome, QPushButton*& b, const char* nomeb) {
        auto* sub = new QWidget(PageControl1);
        auto* v = new QVBoxLayout(sub);
        caixa = caixatexto(sub, nome, s(titulo), false);
        caixa->setLineWrapMode(QTextEdit::WidgetWidth);
        ui::limitLength(caixa, 10000);
        b = botao(sub, nomeb, s("Impressão da guia"));
        v->addWidget(caixa, 1);
        v->addWidget(b, 0, Qt::AlignRight);
        PageControl1->addTab(sub, s(titulo));
    };
    folha("Av. Pré-anestésica", ed_avpre, "ed_avpre", BitBtn46, "BitBtn46");
    folha("Termo Cirurgia", ed_termo, "ed_termo", BitBtn47, "BitBtn47");
    guias = caixatexto(aba, "guias", s("guias"), false);
    guias->hide();

    auto* historico = new QGroupBox(s("Histórico"), aba);
    auto* hl = new QVBoxLayout(historico);
    DBGrid5 = grade(historico, "DBGrid5", {s("Guia"), s("Data"), s("Médico")}, s("Histórico das guias"));
    hl->addWidget(DBGrid5);
    l->addWidget(PageControl1, 3);
    l->addWidget(historico, 1);
    connect(BitBtn46, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn46Click);
    connect(BitBtn47, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn47Click);
    connect(DBGrid5, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { DBGrid5DblClick(r); });
}

void Tfrmeditaconsulta4::montaambulatorio(QWidget* aba)
{
    auto* l = new QGridLayout(aba);
    int n = 0;
    for (auto [t, nome, legenda] : {std::tuple{&ed_amb1, "ed_amb1", "Motivo do atendimento"},
                                    std::tuple{&ed_amb2, "ed_amb2", "Dados Clínico"},
                                    std::tuple{&ed_amb3, "ed_amb3", "Diagnóstico"},
                                    std::tuple{&ed_amb4, "ed_amb4", "Procedimento"}}) {
        auto* lb = new QLabel(s(legenda), aba);
        *t = nota(aba, nome, s(legenda), 3900);
        ui::rotula(lb, *t);
        l->addWidget(lb, (n / 2) * 2, n % 2);
        l->addWidget(*t, (n / 2) * 2 + 1, n % 2);
        ++n;
    }
    BitBtn50 = botao(aba, "BitBtn50", s("Imprimir "));
    l->addWidget(BitBtn50, 4, 1, Qt::AlignRight);
    l->setRowStretch(1, 1);
    l->setRowStretch(3, 1);
    connect(BitBtn50, &QPushButton::clicked, this, &Tfrmeditaconsulta4::BitBtn50Click);
}

void Tfrmeditaconsulta4::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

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

void Tfrmeditaconsulta4::FormShow()
{
    Sessao& ses = sessao();
    grp_pre->setGeometry(50, 162, 910, 417);
    m_modo.clear();

    // Client adjustments.
    if (ses.emprazao == QStringLiteral("Calvira"))
        grupodados->hide();
    maxcaracteres = 200;
    if (ses.emprazao == QStringLiteral("DUNAR")) {
        ba4Click();
    } else {
        ba5Click();
        if (ses.emprazao == QStringLiteral("ZEF"))
            ba4Click();
    }
    if (ses.emprazao.left(3) == QStringLiteral("ZEF"))
        btx->show();

    // Guide defaults.
    cx4->setText(ses.empcgc);
    c4->setText(ses.emprazao);
    cy4->setText(ses.empcnes);
    Ed_tit->setText(lb_nomepac->text());

    pg->setCurrentIndex(0);
    ed_avpre->setPlainText(modeloavaliacao());
    ed_termo->setPlainText(modelotermo());

    // Prenatal defaults: today's consultation, zero weeks.
    const QDate hoje = hojesistema();
    c_dt->setText(hoje.isValid() ? hoje.toString(kFormato) : QString());
    c_ig->setText(QStringLiteral("0"));
    c_dia->setText(QStringLiteral("0"));
    try {
        abreprenatal();
        abrehistorico();
        abrevisita();
        abretextos(QStringLiteral("R"), DBGrid2, m_receitas, rc1);
        abretextos(QStringLiteral("E"), DBGrid3, m_requisicoes, ex1);
        abreexamesfeitos();
        abreguias();
    } catch (const db::DbError& e) {
        // An editor that could not load its visit must never reach a save: an empty, unlocked
        // evolution would overwrite the stored one. It closes after the message.
        m_falhou = true;
        for (QPushButton* b : {btgravar, BitBtn69, btr, bte})
            b->setEnabled(false);
        ev2->setReadOnly(true);
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }

    // The visit's own evolution, unless texts parked from this same visit were handed over.
    ev1->clear();
    const QString evolucao = evolucaode(m_visita);
    if (!evolucao.isEmpty())
        mostratexto(ev1, evolucao);
    const bool retomado = ses.retomar == QStringLiteral("S") && ses.retomareg == lb_reg->text();
    if (!retomado)
        ev2->setPlainText(ev1->toPlainText());

    if (!m_visita.isEmpty()) {
        ed_amb1->setPlainText(texto(m_visita, "hp_amb_1"));
        ed_amb2->setPlainText(texto(m_visita, "hp_amb_2"));
        ed_amb3->setPlainText(texto(m_visita, "hp_amb_3"));
        ed_amb4->setPlainText(texto(m_visita, "hp_amb_4"));
        ed_obs->setText(texto(m_visita, "hp_descricao"));
    }

    verificabloqueio();
    ev2->setFocus();
    QTextCursor fim = ev2->textCursor();
    fim.movePosition(QTextCursor::End);
    ev2->setTextCursor(fim);

    try {
        abrepreconsulta();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    ses.rettexto.clear();
    m_copiaativa = true;
}

void Tfrmeditaconsulta4::hideEvent(QHideEvent* e)
{
    // A closed editor writes no more copies: the exits have written theirs or chose not to.
    if (!e->spontaneous()) {
        m_copiaativa = false;
        m_tmcopia->stop();
    }
    QDialog::hideEvent(e);
}

void Tfrmeditaconsulta4::abrehistorico()
{
    m_historico.clear();
    DBGrid1->setRowCount(0);
    const bool restrito = sessao().histrestrito == QStringLiteral("S");
    QString sql = kColunasVisita + QStringLiteral("where hp_mat = :mat and hp_cr in ('C', 'R', 'U')");
    if (restrito)
        sql += QStringLiteral(" and hp_medico = :md");
    sql += QStringLiteral(" order by hp_data desc, hp_hora desc");
    db::Query q(DM().bdqhm(), sql);
    q.bind(QStringLiteral("mat"), lb_mat->text());
    if (restrito)
        q.bind(QStringLiteral("md"), sessao().usresp);
    q.exec();
    while (q.next())
        m_historico << q.row();
    DBGrid1->setRowCount(m_historico.size());
    for (int i = 0; i < m_historico.size(); ++i) {
        const QVariantMap& m = m_historico[i];
        const QStringList cols{m.value(QStringLiteral("hp_data")).toDate().toString(kFormato), texto(m, "hp_hora"),
                               texto(m, "hp_cr"), texto(m, "rp_nome")};
        for (int c = 0; c < cols.size(); ++c)
            DBGrid1->setItem(i, c, new QTableWidgetItem(cols[c]));
    }
}

void Tfrmeditaconsulta4::abrevisita()
{
    m_visita.clear();
    bool ok = false;
    const int reg = lb_reg->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    db::Query q(DM().bdqhm(),
                kColunasVisita + QStringLiteral("where hp_registro = :reg"));
    q.bind(QStringLiteral("reg"), reg);
    if (q.first())
        m_visita = q.row();
}

void Tfrmeditaconsulta4::abretextos(const QString& tipo, QTableWidget* g, QList<QVariantMap>& linhas, QTextEdit* ultimo)
{
    linhas.clear();
    g->setRowCount(0);
    ultimo->clear();
    db::Query q(DM().bdqhm(),
                QStringLiteral("select rc_tipo, rc_mat, rc_medico, rc_data, rc_hora, rc_usuario, rc_texto, rp_nome "
                               "from cdreceitaexame left join cdresp on rc_medico = rp_codigo "
                               "where rc_mat = :mat and rc_tipo = :tipo order by rc_data desc, rc_hora desc"));
    q.bind(QStringLiteral("mat"), lb_mat->text());
    q.bind(QStringLiteral("tipo"), tipo);
    q.exec();
    while (q.next())
        linhas << q.row();
    g->setRowCount(linhas.size());
    for (int i = 0; i < linhas.size(); ++i) {
        const QVariantMap& m = linhas[i];
        const QStringList cols{m.value(QStringLiteral("rc_data")).toDate().toString(kFormato), texto(m, "rc_hora"),
                               texto(m, "rp_nome")};
        for (int c = 0; c < cols.size(); ++c)
            g->setItem(i, c, new QTableWidgetItem(cols[c]));
    }
    if (!linhas.isEmpty())
        mostratexto(ultimo, texto(linhas.first(), "rc_texto"));
}

void Tfrmeditaconsulta4::abrepreconsulta()
{
    if (sessao().tempreconsulta != QStringLiteral("SIM"))
        return;
    // The read-only view hands over no consultation day: there is no note to look for then.
    const QDate dia = QDate::fromString(ed_dt->text().trimmed(), kFormato);
    if (!dia.isValid())
        return;
    db::Query q(DM().bdqhm(),
                QStringLiteral("select pre_mat, pre_data, pc_nome, pre_medico, pre_usuario, pre_texto, us_nome "
                               "from cdpreconsulta left join cdpac on pre_mat = pc_mat "
                               "left join cdresp on pre_medico = rp_codigo left join cadusu on pre_usuario = us_codigo "
                               "where pre_medico = :md and pre_mat = :mat and pre_data = :dt"));
    q.bind(QStringLiteral("md"), ed_medico->text());
    q.bind(QStringLiteral("mat"), lb_mat->text());
    q.bind(QStringLiteral("dt"), dia);
    if (q.first()) {
        mostratexto(pre, q.str(QStringLiteral("pre_texto")));
        grp_pre->setTitle(s("Pré-Consulta"));
        btt->setText(s("Sair da Pré-consulta"));
        grp_pre->show();
        grp_pre->raise();
    }
}

void Tfrmeditaconsulta4::verificabloqueio()
{
    m_bloqueada = false;
    if (m_visita.isEmpty() || texto(m_visita, "hp_status_atend") != QStringLiteral("4"))
        return;
    const QDate data = m_visita.value(QStringLiteral("hp_data")).toDate();
    QDate hoje = QDate::fromString(sessao().datasis, kFormato);
    if (!hoje.isValid())
        hoje = DM().dataservidor().date();
    if (data == hoje)
        return;
    // Only administrators may change a consultation closed on an earlier day.
    if (sessao().usadm == QStringLiteral("S"))
        return;
    m_bloqueada = true;
    ui::mensagem(s("Por segurança, esta consulta não pode mais ser alterada, Data da consulta: ") +
                     data.toString(kFormato),
                 ui::MessageKind::Information, this);
    btgravar->setEnabled(false);
    btr->setEnabled(false);
    bte->setEnabled(false);
    ev2->setReadOnly(true);
}

void Tfrmeditaconsulta4::DBGrid1CellClick(int linha)
{
    if (linha < 0 || linha >= m_historico.size())
        return;
    const QVariantMap& m = m_historico[linha];
    ev1->clear();
    const QString evolucao = evolucaode(m);
    if (!evolucao.isEmpty())
        mostratexto(ev1, evolucao);
    ed_amb1->setPlainText(texto(m, "hp_amb_1"));
    ed_amb2->setPlainText(texto(m, "hp_amb_2"));
    ed_amb3->setPlainText(texto(m, "hp_amb_3"));
    ed_amb4->setPlainText(texto(m, "hp_amb_4"));
}

void Tfrmeditaconsulta4::DBGrid2CellClick(int linha)
{
    if (linha >= 0 && linha < m_receitas.size())
        mostratexto(rc1, texto(m_receitas[linha], "rc_texto"));
}

void Tfrmeditaconsulta4::DBGrid3CellClick(int linha)
{
    if (linha >= 0 && linha < m_requisicoes.size())
        mostratexto(ex1, texto(m_requisicoes[linha], "rc_texto"));
}

void Tfrmeditaconsulta4::btconsultarClick()
{
    if (auto j = criajanela(QStringLiteral("TFrmconsultadef")))
        ui::executa(*j);
}

void Tfrmeditaconsulta4::BitBtn2Click()
{
    if (auto j = criajanela(QStringLiteral("TFrmconsultacbhpm")))
        ui::executa(*j);
}

namespace {
// Opens the CID lookup; true only when a row was confirmed, which leaves its code and name in
// retcodigo/rettexto. A lookup closed without a choice leaves whatever an earlier window put there.
bool escolhecid()
{
    auto j = criajanela(QStringLiteral("TFrmconsultadiagnostico"));
    if (!j || ui::executa(*j) != QDialog::Accepted)
        return false;
    return !sessao().retcodigo.trimmed().isEmpty();
}
}  // namespace

void Tfrmeditaconsulta4::BitBtn1Click()
{
    if (!escolhecid())
        return;
    const Sessao& ses = sessao();
    ed_cid->setText(ses.retcodigo);
    QTextEdit* destino = pg->currentIndex() == 1 ? rc2 : pg->currentIndex() == 2 ? ex2 : nullptr;
    if (!destino)
        return;
    QTextCursor c(destino->document());
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("CID: ") + ed_cid->text() + QLatin1Char(' ') + ses.rettexto);
}

void Tfrmeditaconsulta4::BitBtn12Click()
{
    const bool medico = !sessao().usresp.isEmpty();
    if (!medico)
        ui::mensagem(s("Para capturar imagem, o usuário deverá ser médico"), ui::MessageKind::Information, this);
    auto j = criajanela(QStringLiteral("Tfrmcadlaudovideoimagem"));
    if (!j)
        return;
    if (!medico)
        mostra(*j, QStringLiteral("btgravar"), false);
    ui::executa(*j);
}

void Tfrmeditaconsulta4::btxClick()
{
    if (ed_codbarra->text().isEmpty()) {
        ui::mensagem(s("não existe histórico do paciente "), ui::MessageKind::Information, this);
        return;
    }
    auto j = criajanela(QStringLiteral("Tfrmconsultahistzaltix"));
    if (!j)
        return;
    definetexto(*j, QStringLiteral("ed_codbarra"), ed_codbarra->text());
    definetexto(*j, QStringLiteral("nm"), lb_nome->text());
    ui::executa(*j);
}

void Tfrmeditaconsulta4::bttClick() { grp_pre->hide(); }

void Tfrmeditaconsulta4::posicionalinhas(int x)
{
    for (QFrame* f : {linha, linha2}) {
        f->setGeometry(x, 0, 2, 20000);
        f->show();
        f->raise();
    }
}

void Tfrmeditaconsulta4::ba5Click()
{
    const Margemtexto m = margemreceita(Janelareceita::Atendimento, false);
    maxcaracteres = m.maxcaracteres;
    posicionalinhas(m.guia);
}

void Tfrmeditaconsulta4::ba4Click()
{
    const Margemtexto m = margemreceita(Janelareceita::Atendimento, true);
    maxcaracteres = m.maxcaracteres;
    posicionalinhas(m.guia);
}

QString Tfrmeditaconsulta4::arquivocopia(const QString& nome) { return QDir::current().filePath(nome); }

int Tfrmeditaconsulta4::pausacopia = 2000;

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
        throw db::DbError(s("Não foi possível gravar a cópia de segurança na pasta de trabalho."));
    const std::pair<const char*, QTextEdit*> copias[] = {{"ev", ev2}, {"rc", rc2}, {"ex", ex2}};
    for (const auto& [nome, caixa] : copias) {
        if (!richtext::writeFile(arquivocopia(QString::fromLatin1(nome)), *caixa->document()))
            throw db::DbError(s("Não foi possível gravar a cópia de segurança \"") + QString::fromLatin1(nome) +
                              s("\" na pasta de trabalho."));
    }
    QSaveFile f(dono);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write((lb_reg->text().trimmed() + QLatin1Char('\n') + lb_mat->text().trimmed() + QLatin1Char('\n')).toUtf8()) < 0 ||
        !f.commit())
        throw db::DbError(s("Não foi possível gravar a cópia de segurança na pasta de trabalho."));
}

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

void Tfrmeditaconsulta4::copiadigitacao()
{
    try {
        gravacopias();
    } catch (const db::DbError&) {
        // Typing goes on; the save and the exits report a copy that cannot be written.
    }
}

bool Tfrmeditaconsulta4::grava()
{
    if (m_falhou)
        return false;
    Sessao& ses = sessao();
    ses.retomar.clear();

    QDateTime agora;
    try {
        agora = DM().dataservidor();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return false;
    }
    try {
        gravacopias();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return false;
    }

    Atendimento a;
    a.registro = lb_reg->text();
    a.mat = lb_mat->text();
    a.medico = ed_medico->text();
    a.usuario = ses.uscodigo;
    a.cabecalho = lb_nome->text();
    a.descricao = ed_obs->text();
    a.evolucao = ev2->toPlainText();
    a.amb1 = ed_amb1->toPlainText();
    a.amb2 = ed_amb2->toPlainText();
    a.amb3 = ed_amb3->toPlainText();
    a.amb4 = ed_amb4->toPlainText();
    a.aparelho = ed_aparelho->toPlainText();
    a.hfam = ed_hfam->toPlainText();
    a.antecedente = ed_antecedente->toPlainText();
    a.cirurgias = ed_cirurgias->toPlainText();
    a.obspac = ed_obspac->toPlainText();
    a.receita = rc2->toPlainText();
    a.requisicao = ex2->toPlainText();
    ses.rettexto.clear();
    try {
        if (const QString falha = verificaatendimento(a); !falha.isEmpty()) {
            ui::mensagem(falha, ui::MessageKind::Error, this);
            return false;
        }
        gravaatendimento(a, agora);
        return true;
    } catch (const std::exception&) {
        ui::mensagem(QString::fromUtf8(MSG_ATENDIMENTO_NAO_CADASTRADO), ui::MessageKind::Error, this);
        return false;
    }
}

void Tfrmeditaconsulta4::btgravarClick()
{
    if (!btgravar->isEnabled())
        return;
    const bool gravou = grava();
    // A failed save keeps the window and what was typed; the message has said why.
    if (gravou && m_modo != QStringLiteral("naosaisosalva"))
        accept();
    sessao().retcodigo.clear();
    m_modo.clear();
}

void Tfrmeditaconsulta4::BitBtn69Click()
{
    if (!btgravar->isEnabled())
        return;
    m_modo = QStringLiteral("naosaisosalva");
    btgravarClick();
    m_modo.clear();
}

void Tfrmeditaconsulta4::btsairClick()
{
    if (!ui::confirma(s("Confirma a saída do atendimento ?\nCaso tenha digitado alguma informação, será perdido"), this))
        return;
    try {
        gravacopias();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    sessao().retomar.clear();
    reject();
}

void Tfrmeditaconsulta4::BitBtn8Click()
{
    Sessao& ses = sessao();
    ses.retomar = QStringLiteral("S");
    ses.retomarc = rc2->toPlainText();
    ses.retomaev = ev2->toPlainText();
    ses.retomaex = ex2->toPlainText();
    ses.retomareg = lb_reg->text();
    reject();
}

void Tfrmeditaconsulta4::BitBtn70Click()
{
    const std::pair<const char*, QTextEdit*> copias[] = {{"ev", ev2}, {"rc", rc2}, {"ex", ex2}};
    bool existe = false;
    for (const auto& [nome, caixa] : copias)
        existe = existe || QFile::exists(arquivocopia(QString::fromLatin1(nome)));
    if (existe) {
        // Texts of another attendance must never land in this patient's record.
        QFile dono(arquivocopia(kDonoCopias));
        QStringList d;
        if (dono.open(QIODevice::ReadOnly))
            d = QString::fromUtf8(dono.readAll()).split(QLatin1Char('\n'));
        if (d.value(0) != lb_reg->text().trimmed() || d.value(1) != lb_mat->text().trimmed()) {
            ui::mensagem(s("Os dados guardados são de outro atendimento e não foram recuperados"),
                         ui::MessageKind::Information, this);
            return;
        }
        for (const auto& [nome, caixa] : copias) {
            const QString arquivo = arquivocopia(QString::fromLatin1(nome));
            if (!QFile::exists(arquivo))
                continue;
            QTextDocument lido;
            richtext::readFile(arquivo, lido);
            caixa->setPlainText(richtext::plainText(lido));
        }
    }
    ui::mensagem(s("Dados recuperados do último atendimento"), ui::MessageKind::Information, this);
}

void Tfrmeditaconsulta4::BitBtn71Click()
{
    try {
        gravacopias();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    encerraprograma();
}

bool Tfrmeditaconsulta4::eventFilter(QObject* o, QEvent* e)
{
    // Typed keys in the prescription and request boxes: at most 1,000 lines, and a line already
    // longer than the paper allows breaks instead of taking the character.
    if ((o == rc2 || o == ex2) && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        auto* caixa = static_cast<QTextEdit*>(o);
        const QString t = k->text();
        if (t.isEmpty() || caixa->isReadOnly())
            return QDialog::eventFilter(o, e);
        const bool apaga = k->key() == Qt::Key_Backspace;
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const int linhas = caixa->document()->blockCount();
        if (linhas >= 1001 && !apaga)
            return true;
        if (linhas == 1000 && enter)
            return true;
        if (!apaga && !enter && t.at(0).isPrint() && caixa->textCursor().block().length() - 1 > maxcaracteres) {
            caixa->textCursor().insertBlock();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Tfrmeditaconsulta4::excluitexto(const QList<QVariantMap>& linhas, int linha, const QString& tipo)
{
    // Issued texts may be deleted by one user only, named in the installation's settings.
    const QString usuario = os::workstationSetting(QStringLiteral("receita/usuarioexclusao")).toString().trimmed();
    if (usuario.isEmpty() || sessao().uscodigo != usuario || linha < 0 || linha >= linhas.size())
        return;
    if (!ui::confirma(s("Confirma a Exclusão da receita ?"), this))
        return;
    const QVariantMap& m = linhas[linha];
    try {
        db::execute(DM().bdqhm(),
                    QStringLiteral("delete from cdreceitaexame where rc_mat = :mat and cast(rc_data as date) = :data "
                                   "and rc_hora = :hora and rc_medico = :medico and rc_tipo = :tipo"),
                    {{QStringLiteral("mat"), m.value(QStringLiteral("rc_mat"))},
                     {QStringLiteral("data"), m.value(QStringLiteral("rc_data")).toDate()},
                     {QStringLiteral("hora"), m.value(QStringLiteral("rc_hora"))},
                     {QStringLiteral("medico"), m.value(QStringLiteral("rc_medico"))},
                     {QStringLiteral("tipo"), tipo}});
        relista(tipo);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}

void Tfrmeditaconsulta4::DBGrid2DblClick(int linha) { excluitexto(m_receitas, linha, QStringLiteral("R")); }
void Tfrmeditaconsulta4::DBGrid3DblClick(int linha) { excluitexto(m_requisicoes, linha, QStringLiteral("E")); }

void Tfrmeditaconsulta4::BitBtn16Click() { rc2->setPlainText(rc1->toPlainText()); }

void Tfrmeditaconsulta4::relista(const QString& tipo)
{
    try {
        if (tipo == QStringLiteral("R"))
            abretextos(tipo, DBGrid2, m_receitas, rc1);
        else
            abretextos(tipo, DBGrid3, m_requisicoes, ex1);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}

void Tfrmeditaconsulta4::acrescentalinha(QTextEdit* caixa, const QString& linha)
{
    // The line goes after the box's last line, whatever the caret.
    if (caixa->document()->isEmpty())
        caixa->setPlainText(linha);
    else
        caixa->append(linha);
}

bool Tfrmeditaconsulta4::emite(const QString& tipo, QTextEdit* caixa)
{
    try {
        const QDateTime agora = DM().dataservidor();
        dataemissao = agora.date();
        horaemissao = agora.time().toString(QStringLiteral("hh:mm"));
        db::Transaction t(DM().bdqhm());
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdreceitaexame (rc_mat, rc_medico, rc_data, rc_hora, rc_texto, rc_tipo, "
                                   "rc_usuario) values (:mat, :medico, :data, :hora, :texto, :tipo, :usuario)"),
                    {{QStringLiteral("mat"), lb_mat->text()},
                     {QStringLiteral("medico"), ed_medico->text()},
                     {QStringLiteral("data"), dataemissao},
                     {QStringLiteral("hora"), horaemissao},
                     {QStringLiteral("texto"), caixa->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"))},
                     {QStringLiteral("tipo"), tipo},
                     {QStringLiteral("usuario"), sessao().uscodigo}});
        t.commit();
        return true;
    } catch (const db::DbError&) {
        // Only a stored text leaves its box: a failed one stays for the physician.
        ui::mensagem(s("Receita não cadastrado !"), ui::MessageKind::Error, this);
        return false;
    }
}

void Tfrmeditaconsulta4::btrClick()
{
    if (rc2->toPlainText().trimmed().isEmpty()) {
        ui::mensagem(s("prescreva primeiro a receita antes de criar outra "), ui::MessageKind::Information, this);
        return;
    }
    sessao().rettexto.clear();
    if (emite(QStringLiteral("R"), rc2))
        rc2->clear();
    relista(QStringLiteral("R"));
}

void Tfrmeditaconsulta4::abrejanelareceita(const QString& classe, const std::function<void(QDialog&)>& prepara,
                                           bool relistar)
{
    auto j = criajanela(classe);
    if (!j)
        return;
    if (prepara)
        prepara(*j);
    ui::executa(*j);
    j.reset();
    if (relistar)
        relista(QStringLiteral("R"));
}

QString Tfrmeditaconsulta4::lemodelo(const QString& tipo, QTextEdit* caixa)
{
    abrejanelareceita(QStringLiteral("TFrmconsultareceita"),
                      [tipo](QDialog& j) { definetexto(j, QStringLiteral("tipo"), tipo); }, false);
    db::Query q(DM().bdqhm(), QStringLiteral("select rc_texto, rc_titulo from cdreceita where rc_codigo = :cd"));
    q.bind(QStringLiteral("cd"), sessao().retcodigo);
    // No template chosen: the box is emptied, as the template query finds nothing.
    const bool achou = q.first();
    richtext::read((achou ? q.str(QStringLiteral("rc_texto")) : QString()).toUtf8(), *caixa->document());
    return achou ? q.str(QStringLiteral("rc_titulo")) : QString();
}

void Tfrmeditaconsulta4::BitBtn5Click()
{
    try {
        ed_titulo->setText(lemodelo(QStringLiteral("R"), rc2));
        receita::preenchemodelo(*rc2->document(), {lb_nomepac->text(), ed_cpf->text(), lb_rg->text(),
                                                   ed_celular->text(), hojesistema()});
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}

void Tfrmeditaconsulta4::BitBtn11Click()
{
    abrejanelareceita(QStringLiteral("TFrmconsultamedreceituario"), {}, false);
    try {
        db::Query q(DM().bdqhm(),
                    QStringLiteral("select mdrc_nome, mdrc_posologia from cdmedrec where mdrc_codigo = :cd"));
        q.bind(QStringLiteral("cd"), sessao().retcodigo);
        const bool achou = q.first();
        const QString posologia = achou ? q.str(QStringLiteral("mdrc_posologia")) : QString();
        QStringList linhas{achou ? q.str(QStringLiteral("mdrc_nome")) : QString()};
        for (int i = 0; i < 250; i += 50) {
            const QString fatia = posologia.mid(i, 50);
            if (!fatia.isEmpty())
                linhas << fatia;
        }
        linhas << QString(5, QLatin1Char(' '));
        for (const QString& l : linhas)
            rc2->append(l);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}

void Tfrmeditaconsulta4::BitBtn43Click()
{
    sessao().retcodigo.clear();
    abrejanelareceita(QStringLiteral("Tfrmdocpront"),
                      [this](QDialog& j) { definetexto(j, QStringLiteral("ed_prt"), lb_mat->text()); }, false);
}

void Tfrmeditaconsulta4::BitBtn61Click()
{
    sessao().retcodigo = QStringLiteral("6");
    abrejanelareceita(QStringLiteral("Tfrmdocpront"),
                      [this](QDialog& j) { definetexto(j, QStringLiteral("ed_prt"), lb_mat->text()); }, false);
}

QStringList Tfrmeditaconsulta4::linhascarimbo() const
{
    return ed_carimbo->toPlainText().split(QLatin1Char('\n'));
}

void Tfrmeditaconsulta4::BitBtn13Click()
{
    const QStringList carimbo = linhascarimbo();
    abrejanelareceita(QStringLiteral("Tfrmreceitaoculos"), [&](QDialog& j) {
        definetexto(j, QStringLiteral("ed_pac"), lb_mat->text());
        definetexto(j, QStringLiteral("ed_nome"), lb_nomepac->text());
        definetexto(j, QStringLiteral("ed_medicocod"), ed_medico->text());
        definetexto(j, QStringLiteral("ed_medico"), carimbo.value(0));
        definetexto(j, QStringLiteral("ed_medico1"), carimbo.value(1));
        definetexto(j, QStringLiteral("ed_medico2"), carimbo.value(2));
        definetexto(j, QStringLiteral("ed_medico3"), carimbo.value(3));
        definetexto(j, QStringLiteral("ed_reg"), lb_nome->text());
    }, true);
}

void Tfrmeditaconsulta4::BitBtn44Click()
{
    QString documento;
    if (!ed_cpf->text().trimmed().isEmpty())
        documento = QStringLiteral("CPF ") + ed_cpf->text();
    else if (!ed_ident->text().trimmed().isEmpty())
        documento = QStringLiteral("RG ") + ed_ident->text();
    abrejanelareceita(QStringLiteral("Tfrmatestados"), [&](QDialog& j) {
        definetexto(j, QStringLiteral("ed_mat"), lb_mat->text());
        definetexto(j, QStringLiteral("ed_carimbo"), ed_carimbo->toPlainText());
        definetexto(j, QStringLiteral("ed_med"), ed_medico->text());
        definetexto(j, QStringLiteral("ed_pc"), lb_nomepac->text());
        definetexto(j, QStringLiteral("ed_pc1"), lb_nomepac->text());
        definetexto(j, QStringLiteral("ed_doc"), documento);
        definetexto(j, QStringLiteral("ed_dc1"), documento);
    }, true);
}

void Tfrmeditaconsulta4::BitBtn54Click()
{
    QApplication::clipboard()->setText(lb_nomepac->text());
    sessao().rettexto = lb_nomepac->text();
    const QString endereco = QStringList{ed_end1->text(), ed_bairro->text(), ed_cdd->text(), ed_uf->text(), ed_cep->text()}
                                 .join(QLatin1Char(' '));
    abrejanelareceita(QStringLiteral("Tfrmgerareceitadigital"), [&](QDialog& j) {
        definetexto(j, QStringLiteral("lb_mat"), lb_mat->text());
        definetexto(j, QStringLiteral("lb_email"), lb_email->text());
        definetexto(j, QStringLiteral("rc2"), rc2->toPlainText());
        definetexto(j, QStringLiteral("ed_medico"), ed_medico->text());
        definetexto(j, QStringLiteral("nm"), lb_nomepac->text());
        definetexto(j, QStringLiteral("md"), ed_nomemedico->text());
        definetexto(j, QStringLiteral("endere"), endereco);
    }, false);
}

void Tfrmeditaconsulta4::marcadata()
{
    sessao().rettexto = op_dt->isChecked() ? QString() : QStringLiteral("NAO");
}

void Tfrmeditaconsulta4::btrecClick()
{
    Receitaimpressa r;
    r.copia = Copiareceita::Atendimento;
    r.paciente = lb_nomepac->text();
    r.texto = rc2->toPlainText();
    r.carimbo = ed_carimbo->toPlainText();
    r.imprimedata = op_dt->isChecked();
    imprimereceitaatendimento(r, this);
}

namespace {
// The prescription, or the exam request, of the attendance as a telemedicine document.
Documentotelemedicina documentoatendimento(const Tfrmeditaconsulta4& e, bool exames)
{
    Documentotelemedicina d;
    d.origem = Origemtelemedicina::Atendimento;
    d.exames = exames;
    d.registro = e.lb_reg->text();
    d.texto = (exames ? e.ex2 : e.rc2)->toPlainText();
    d.email = e.lb_email->text();
    d.paciente = e.lb_nomepac->text();
    d.pacientecodigo = e.lb_mat->text();
    d.medico = e.ed_medico->text();
    d.medicnome = e.ed_nomemedico->text();
    return d;
}
}  // namespace

void Tfrmeditaconsulta4::BitBtn53Click() { gerapdftelemedicina(documentoatendimento(*this, false), this); }

void Tfrmeditaconsulta4::BitBtn55Click() { enviapdftelemedicina(documentoatendimento(*this, false), this); }

void Tfrmeditaconsulta4::lb_emailExit()
{
    if (!emailvalido(lb_email->text().trimmed(), this))
        lb_email->clear();
}

void Tfrmeditaconsulta4::bteClick()
{
    // Blanks and line breaks make a request here; only a box with nothing at all is refused.
    if (ex2->document()->isEmpty()) {
        ui::mensagem(s("prescreva primeiro a solicitação de examex antes de criar outra "), ui::MessageKind::Information,
                     this);
        return;
    }
    if (emite(QStringLiteral("E"), ex2)) {
        ex2->clear();
        ed_cd->clear();
        ed_ind->clear();
    }
    relista(QStringLiteral("E"));
}

void Tfrmeditaconsulta4::BitBtn15Click() { ex2->setPlainText(ex1->toPlainText()); }

void Tfrmeditaconsulta4::BitBtn7Click()
{
    if (!janeladisponivel(QStringLiteral("TFrmconsultaexamemedico")))
        return;
    abrejanelareceita(QStringLiteral("TFrmconsultaexamemedico"), {}, false);
    acrescentalinha(ex2, sessao().rettexto);
}

void Tfrmeditaconsulta4::BitBtn48Click()
{
    if (!janeladisponivel(QStringLiteral("Tfrmexamesusuais")))
        return;
    sessao().rettexto.clear();
    abrejanelareceita(QStringLiteral("Tfrmexamesusuais"), {}, false);
    acrescentalinha(ex2, sessao().rettexto);
}

void Tfrmeditaconsulta4::BitBtn52Click()
{
    // Request templates keep their words and leave the title alone.
    try {
        lemodelo(QStringLiteral("E"), ex2);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}

void Tfrmeditaconsulta4::BitBtn4Click()
{
    if (!escolhecid())
        return;
    ed_cd->setText(sessao().retcodigo);
    ed_ind->setText(sessao().rettexto);
}

void Tfrmeditaconsulta4::ed_cdExit()
{
    const QString codigo = ed_cd->text().trimmed();
    if (codigo.isEmpty())
        return;
    try {
        db::Query q(DM().bdqhm(), QStringLiteral("select cid_nome, cid_as from cddiag where cid_codigo = :cd"));
        q.bind(QStringLiteral("cd"), codigo);
        if (!q.first()) {
            ed_ind->setText(s("Diagnóstico não existe"));
            ed_cd->clear();
            return;
        }
        ed_ind->setText(q.str(QStringLiteral("cid_nome")));
        if (q.str(QStringLiteral("cid_as")) == QStringLiteral("S")) {
            ui::mensagem(s("Código de Grupo, selecione novamente !"), ui::MessageKind::Information, this);
            ed_cd->clear();
            ed_ind->clear();
        }
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}

void Tfrmeditaconsulta4::BitBtn9Click()
{
    Sessao& ses = sessao();
    ses.retcodigo = QStringLiteral("exames");
    memo->setPlainText(ex2->toPlainText());
    Receitaimpressa r;
    r.copia = Copiareceita::Atendimento;
    r.paciente = lb_nomepac->text();
    r.texto = memo->toPlainText();
    r.carimbo = ed_carimbo->toPlainText();
    r.imprimedata = op_dt->isChecked();
    r.exames = true;
    r.cid = ed_cd->text();
    r.indicacao = ed_ind->text();
    imprimereceitaatendimento(r, this);
    ses.retcodigo.clear();
}

void Tfrmeditaconsulta4::BitBtn56Click() { gerapdftelemedicina(documentoatendimento(*this, true), this); }

void Tfrmeditaconsulta4::BitBtn57Click() { enviapdftelemedicina(documentoatendimento(*this, true), this); }

void Tfrmeditaconsulta4::BitBtn22Click()
{
    static const char* const kLinhas[] = {
        "ANTECEDENTES GINECO-OBSTÉTRICOS", "Menarca: ", "Ciclos mestruais:", "DUM:", "Prim. relação:", "Parceiros:",
        "Método anticoncepcional:", "Gesta: ", "Para: ", "Aborto:  ", "Aleitamento: ", "Cauterizações: ", "Curetagem:",
        "UCP: ", "Último Exame de Mamas:", "Última Mamografia:"};
    for (const char* linha : kLinhas) {
        if (ed_antecedente->document()->isEmpty())
            ed_antecedente->setPlainText(s(linha));
        else
            ed_antecedente->appendPlainText(s(linha));
    }
}

void Tfrmeditaconsulta4::abreexamesfeitos()
{
    m_exames.clear();
    DBGrid6->setRowCount(0);
    db::Query q(DM().bdqhm(),
                QStringLiteral("select mex_registro, pc_nome, ex_labtexto, mex_medicolaudo, mex_data, ex_nome, rp_nome, "
                               "mex_requisicao, mex_cdatend, mex_exame from cdmvmex "
                               "left join cdexame on mex_exame = ex_codigo left join cdresp on mex_medicolaudo = rp_codigo "
                               "left join cdpac on mex_mat = pc_mat "
                               "where mex_mat = :mat and mex_medicolaudo <> '' and mex_cr = 'E' order by mex_data desc"));
    q.bind(QStringLiteral("mat"), lb_mat->text());
    q.exec();
    while (q.next())
        m_exames << q.row();
    DBGrid6->setRowCount(m_exames.size());
    for (int i = 0; i < m_exames.size(); ++i) {
        const QVariantMap& m = m_exames[i];
        const QStringList cols{m.value(QStringLiteral("mex_data")).toDate().toString(kFormato), texto(m, "ex_nome"),
                               texto(m, "rp_nome"), texto(m, "mex_requisicao"), texto(m, "mex_cdatend"),
                               texto(m, "mex_registro")};
        for (int c = 0; c < cols.size(); ++c)
            DBGrid6->setItem(i, c, new QTableWidgetItem(cols[c]));
    }
}

QString Tfrmeditaconsulta4::chavelaudo(int linha, bool marca) const
{
    const QVariantMap m = m_exames.value(linha);
    QString chave = texto(m, "mex_requisicao");
    const QString conta = texto(m, "mex_cdatend");
    // An exam of an ambulatory account is reported by the account.
    if (!conta.isEmpty())
        chave = conta;
    if (marca)
        sessao().retcodigo = conta.isEmpty() ? QString() : QStringLiteral("CTA");
    return chave;
}

void Tfrmeditaconsulta4::DBGrid6DblClick(int linha)
{
    const QVariantMap m = m_exames.value(linha);
    chavelaudo(linha, true);
    if (texto(m, "mex_medicolaudo").isEmpty())
        return;
    auto j = criajanela(QStringLiteral("Tfrmimpressaolaudovideo03"));
    if (!j)
        return;
    definetexto(*j, QStringLiteral("ed_req"), chavelaudo(linha, false));
    definetexto(*j, QStringLiteral("ed_exm"), texto(m, "mex_exame"));
    ui::executa(*j);
}

void Tfrmeditaconsulta4::imagensClick(int botao)
{
    // Exam images live on the image server only at that installation.
    if (sessao().emprazao != QStringLiteral("DUNAR"))
        return;
    const QString chave = chavelaudo(DBGrid6->currentRow(), false).trimmed();
    bool ok = false;
    const qlonglong numero = chave.toLongLong(&ok);
    if (!ok) {
        ui::mensagem(inteiroinvalido(chave), ui::MessageKind::Error, this);
        return;
    }
    const QString arquivo = QString::number(numero) + QString(botao - 1, QLatin1Char('@')) + QStringLiteral(".pdf");
    const QString destino = QDir::current().absoluteFilePath(QStringLiteral("temp.pdf"));
    try {
        baixaarquivoftp(arquivo);
    } catch (const net::RemoteFileMissing&) {
        // Not on the server: told below as images not available.
    } catch (const net::NetError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    if (QFile::exists(destino)) {
        abredocumento(destino);
        return;
    }
    ui::mensagem(botao == 1 ? s("Imagens não disponíveis ou exame não realizado") : s("Imagens não disponíveis "),
                 ui::MessageKind::Information, this);
}

void Tfrmeditaconsulta4::BitBtn6Click()
{
    auto j = criajanela(QStringLiteral("Tfrmaso"));
    if (!j)
        return;
    const auto x = [](bool marcado) { return marcado ? QStringLiteral("X") : QString(); };
    definetexto(*j, QStringLiteral("lb_nome"), lb_nomepac->text());
    definetexto(*j, QStringLiteral("asofuncao"), asofuncao->text());
    definetexto(*j, QStringLiteral("asorg"), asoRG->text());
    // Date fields print as shown, an empty one as its mask "  /  /    ".
    definetexto(*j, QStringLiteral("asonasc"), asonasc->displayText());
    definetexto(*j, QStringLiteral("asoemp"), aso10->text());
    for (QCheckBox* c : {aso21, aso22, aso23, aso24, aso25, aso26, aso31, aso32})
        definetexto(*j, c->objectName(), x(c->isChecked()));
    for (QLineEdit* e : {aso3d1, aso3d2, aso41, aso42, aso43, aso44, aso45, aso4d1, aso4d2, aso4d3, aso4d4, aso64})
        definetexto(*j, e->objectName(), e->displayText());
    for (QRadioButton* r : {aso51, aso52, aso53, aso54, aso61, aso62, aso63, aso71, aso72, aso73, aso74, aso75})
        definetexto(*j, r->objectName(), x(r->isChecked()));
    definetexto(*j, QStringLiteral("aso81"), ed_nomemedico->text());
    definetexto(*j, QStringLiteral("aso82"), sessao().carimbocrm);
    definetexto(*j, QStringLiteral("aso83"), sessao().empfone);
    definetexto(*j, QStringLiteral("aso91"), aso91->text());
    ui::executa(*j);
}

void Tfrmeditaconsulta4::BitBtn50Click()
{
    Tfrmimpambulatorio f;
    f.nome = lb_nomepac->text();
    f.uf = ed_uf->text();
    f.cid = ed_cdd->text();
    f.cep = ed_cep->text();
    f.ende = ed_end1->text();
    f.dtnas = ed_dtnas->text();
    f.cpf = ed_cpf->text();
    f.mae = ed_mae->text();
    f.rg = ed_ident->text();
    f.amb1 = ed_amb1->toPlainText();
    f.amb2 = ed_amb2->toPlainText();
    f.amb3 = ed_amb3->toPlainText();
    f.amb4 = ed_amb4->toPlainText();
    f.sx = sexoimpresso(ed_sexo->text());
    QString data;
    try {
        data = dataextenso(ed_dt->text());
    } catch (const std::invalid_argument&) {
        // A view opened without a visit day prints no date words.
    }
    f.dt = sessao().empcidade + QStringLiteral(", ") + data;
    f.visualiza(this);
}

QString Tfrmeditaconsulta4::modeloavaliacao()
{
    static const char* const kLinhas[] = {
        "Cirurgia Proposta:",
        "Cirurgião:",
        "",
        "INTERROGATÓRIO SINTOMATOLÓGICO:",
        "",
        "CARDIOVASCULAR:      HAS [  ]    Palpitação [  ]   Edema MMII [  ]   Dor  Precondial [  ]   Marcapasso [  ]   Varizes [  ] ",
        "RESPITARÓRIO:     Dispnéia [  ]            Tosse [  ]            Asma [  ]                 Cianose [  ]     Hemoptise [  ]    Apnéia [  ]",
        "DIGESTIVO:    Dor Epigástrica [  ]         Gastrite [  ]         Refluxo [  ]               Hepatite [  ]           Cirrose [  ]",
        "UROGENITAL:            Disúria [  ]           Poliúria [  ] Dor Lombrar [  ]        DUM(mulher) [  ]",
        "ENDÓCRINO:          Diabetes [  ]                Doenças da tireóide [  ]",
        "HEMATOLÓGICO:      Anemia [  ]    Sangrantos [  ]                   Transfusão sanguínea [  ]",
        "IMUNOLÓGICO:         Alergias [  ]           Herpes [  ]                  Transfusão Sanguinea [  ]",
        "LOCOMOTOR: Fraq.muscular [  ]    Dor articular [  ] Patol. Coluna[  ] Déficit locomoção [  ]",
        "NEUROLÓGICO:     Convulsão [  ]         Desmaio [  ]        Cefaléia [  ]         Parestesias [  ]",
        "",
        "Medicamentos em uso:",
        "",
        "ANTECEDENTES PESSOAIS/FAMILIARES:",
        "Cirurgias/anestesias anteriores:",
        "Intercorrências:",
        "Hemotransfusão:",
        "Antecedentes Familiares: [    ] Tabagismo  [    ] Etilismo [    ] Uso de tóxicos [    ] Alergias",
        "",
        "Exame Físico:",
        "Estado Físico:                      EG:                          Peso:                        Altura:               PA:               FC:",
        "Avaliação via aérea:            Mallampati:         Mobilidade pescoço:      Dentes:      Limitação ATMCI: ",
        "Distância esterno/mento: < 12,5cm [  ]   > 12,5cm [  ] coluna vertebral:",
        "SCV:",
        "SR:",
        "Outros:",
        "",
        "RESULTADOS EXAMES LABORATORIAIS:",
        "HT:     (%):     hb (g%):    Plaquetas(mm3):    TTPa:    TP:",
        "INR:     lonograma(k):    Na:     Ca:   K:",
        "Outros:     Glicemia:   Uréia:    Creatinina:",
        "Rx do Tórax:",
        "ECG:",
        "Risco Cirúrgico:",
        "Precer Cardiológico:",
        "Outros Exames:",
        "CONDUTA",
        "Liberado [  ] SIM  [  ]  NÃO  observações",
        "ORIENTAÇÃO",
        "jejum:",
        "Medicação:",
        "Cuidados:",
        "Anestesia proposta:",
    };
    QStringList l;
    for (const char* t : kLinhas)
        l << QString::fromUtf8(t);
    return l.join(QLatin1Char('\n'));
}

QString Tfrmeditaconsulta4::modelotermo()
{
    static const char* const kLinhas[] = {
        "Obs. caso o declarante não seja o paciente, preencher o espaço abaixo:",
        "",
        "REPRESENTANTE / RESPONSÁVEL LEGAL",
        "",
        "Nome:  ",
        "Estado civil:    Dt. Nasc.    RG/CPF",
        "Parentesco   ",
        "Endereço",
        "",
        "EU,",
        "responsável pelo paciente acima citado, que é portador da doença",
        "",
        "Devendo ser submetido ao tratamento e/ou procedimento de",
        "",
        "Declaro ter recebido todas as explicações necessárias sobre os riscos inerentes",
        "a sua doença e ao procedimento que será submetido, tais como:",
        "",
        "",
        "Estou ciente ainda de que o presente Termo de Responsabilidade será em conformidade",
        "com a Lei 8.078/90 pelo Código de Ética Médica nos seus artigos 46 e 90.",
        "",
        "",
        "",
    };
    QStringList l;
    for (const char* t : kLinhas)
        l << QString::fromUtf8(t);
    l << QString(43, QLatin1Char('_')) << QStringLiteral("Ass. do paciente ou representante") << QString() << QString()
      << QString() << QString(44, QLatin1Char('_')) << QStringLiteral("Ass. do Médico Responsável");
    return l.join(QLatin1Char('\n'));
}

void Tfrmeditaconsulta4::abreguias()
{
    m_guias.clear();
    DBGrid5->setRowCount(0);
    db::Query q(DM().bdqhm(), QStringLiteral("select cdhistoricoguia.*, rp_nome from cdhistoricoguia "
                                             "left join cdresp on ht_medico = rp_codigo where ht_mat = :mat "
                                             "order by ht_dtcad desc"));
    q.bind(QStringLiteral("mat"), lb_mat->text());
    q.exec();
    while (q.next())
        m_guias << q.row();
    DBGrid5->setRowCount(m_guias.size());
    for (int i = 0; i < m_guias.size(); ++i) {
        const QVariantMap& m = m_guias[i];
        const QStringList cols{texto(m, "ht_tipo"), m.value(QStringLiteral("ht_data")).toDate().toString(kFormato),
                               texto(m, "rp_nome")};
        for (int c = 0; c < cols.size(); ++c)
            DBGrid5->setItem(i, c, new QTableWidgetItem(cols[c]));
    }
}

void Tfrmeditaconsulta4::gravarguia()
{
    Sessao& ses = sessao();
    try {
        db::Transaction t(DM().bdqhm());
        const QDate data = QDate::fromString(ses.datasis, kFormato);
        const QString hora = horaservidor();
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdhistoricoguia (ht_mat, ht_tipo, ht_data, ht_hora, ht_usuario, ht_texto, "
                                   "ht_medico) values (:c1, :c2, :c3, :c4, :c5, :c6, :c7)"),
                    {{QStringLiteral("c1"), lb_mat->text()},
                     {QStringLiteral("c2"), ses.retcodigo},
                     {QStringLiteral("c3"), data},
                     {QStringLiteral("c4"), hora},
                     {QStringLiteral("c5"), ses.uscodigo},
                     {QStringLiteral("c6"), guias->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"))},
                     {QStringLiteral("c7"), ed_medico->text()}});
        t.commit();
    } catch (const db::DbError&) {
        ui::mensagem(s("Guia não gravada !"), ui::MessageKind::Error, this);
    }
    try {
        abreguias();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}

void Tfrmeditaconsulta4::DBGrid5DblClick(int linha)
{
    if (linha < 0 || linha >= m_guias.size())
        return;
    grp_pre->setGeometry(50, 162, 910, 417);
    grp_pre->setTitle(s("Dados da guia"));
    pre->setPlainText(texto(m_guias[linha], "ht_texto"));
    btt->setText(s("Sair"));
    grp_pre->show();
    grp_pre->raise();
}

namespace {
// The identification every anaesthesia sheet carries.
void identifica(Folhaanestesia& f, const Tfrmeditaconsulta4& e)
{
    cabecalhoguia(f.n1, f.n2, f.n3, f.n4);
    f.pac = e.lb_nomepac->text();
    f.nasc = e.ed_dtnas->text();
    f.sexo = sexoimpresso(e.ed_sexo->text());
    f.data = e.ed_dt->text();
}
}  // namespace

Tfrmavpreanestesica Tfrmeditaconsulta4::folhaavaliacao() const
{
    Tfrmavpreanestesica f;
    identifica(f, *this);
    const QStringList carimbo = linhascarimbo();
    f.md1 = carimbo.value(0).trimmed();
    f.md2 = carimbo.value(1).trimmed();
    f.md3 = carimbo.value(2).trimmed();
    f.TX1 = ed_avpre->toPlainText().split(QLatin1Char('\n'));
    return f;
}

Tfrmtermoanestesia Tfrmeditaconsulta4::folhatermo() const
{
    Tfrmtermoanestesia f;
    identifica(f, *this);
    f.TX1 = ed_termo->toPlainText().split(QLatin1Char('\n'));
    return f;
}

void Tfrmeditaconsulta4::BitBtn46Click()
{
    guias->setPlainText(ed_avpre->toPlainText());
    sessao().retcodigo = QStringLiteral("AV.PRE-ANEST.");
    gravarguia();
    folhaavaliacao().imprime();
}

void Tfrmeditaconsulta4::BitBtn47Click()
{
    guias->setPlainText(ed_termo->toPlainText());
    sessao().retcodigo = QStringLiteral("TERMO ANEST.");
    gravarguia();
    folhatermo().imprime();
}

// ---------------------------------------------------------------------------------------------
// Evolution printout

void Tfrmeditaconsulta4::btimprimirClick()
{
    grp->hide();
    grp->show();
    const QDate hoje = QDate::currentDate();
    ed_dtinicio->setText(hoje.addDays(-365).toString(kFormato));
    ed_dtfinal->setText(hoje.toString(kFormato));
    ed_sn->setFocus();
}

namespace {

// A period field that is not a date is refused at once, before anything is printed.
bool conferedata(ui::Edit* campo, QWidget* janela)
{
    if (datadocampo(campo).isValid())
        return true;
    ui::mensagem(s("Data Inválida !"), ui::MessageKind::Warning, janela);
    campo->setFocus();
    return false;
}

}  // namespace

void Tfrmeditaconsulta4::ed_dtinicioExit() { conferedata(ed_dtinicio, this); }

void Tfrmeditaconsulta4::ed_dtfinalExit() { conferedata(ed_dtfinal, this); }

void Tfrmeditaconsulta4::ed_snClick()
{
    OpcoesEvolucao o;
    o.periodo = op_nao->isChecked();
    if (o.periodo) {
        if (!conferedata(ed_dtinicio, this) || !conferedata(ed_dtfinal, this))
            return;
        o.inicio = datadocampo(ed_dtinicio);
        o.fim = datadocampo(ed_dtfinal);
        if (o.fim < o.inicio) {
            ui::mensagem(s("Data Inicial Superior a data final !"), ui::MessageKind::Warning, this);
            ed_dtinicio->setFocus();
            return;
        }
    } else {
        // The day of the visit selected in the history, the newest until another is clicked.
        const int linha = qMax(0, DBGrid1->currentRow());
        if (linha < m_historico.size())
            o.inicio = m_historico[linha].value(QStringLiteral("hp_data")).toDate();
    }
    o.mat = lb_mat->text();
    o.nomepac = lb_nomepac->text();
    o.endereco = ed_end->text();
    o.fone = ed_fone->text();
    o.ident = lb_rg->text();
    o.fonte = ed_receita->font();
    o.largura = ed_receita->width();
    ed_receita->clear();
    try {
        imprimeevolucao(o, this);
    } catch (const std::exception& e) {
        ui::mensagem(QString::fromUtf8(e.what()), ui::MessageKind::Error, this);
        return;
    }
    grp->hide();
}

/*
 * Lets the logged-in user open a support ticket and browse their own tickets. The upper group
 * collects the ticket: a type list showing name and number, a sector code with lookup and name, a
 * title, a length-limited description and a priority. Below it a stacked layout switches between
 * the ticket grid and a details panel. FormShow resets the chosen type, loads types and tickets
 * and fills in the user's sector. btcadastrarClick validates and saves, then reloads both lists. A
 * double-click shows a row's problem and solution from linhas, the list the grid was filled from.
 */
#include "foundation/escritorio/chamadotecnico.h"
#include "foundation/pesquisacodigo.h"
#include "platform/ui/limite.h"

#include "foundation/janelas.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/chamados.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"
#include "platform/ui/texto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// The most characters the description box accepts, passed to ui::limitLength below.
constexpr int kChmMaxDescricao = 496;
}

Tfrmchamadotecnico::Tfrmchamadotecnico(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmchamadotecnico"));
    setWindowTitle(QStringLiteral("Chamado Técnico"));

    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    btcadastrar = new QPushButton(QStringLiteral("Cadastrar Chamado"), this);
    btcadastrar->setObjectName(QStringLiteral("btcadastrar"));
    cbabertos = new QCheckBox(QStringLiteral("Ver Somente em aberto ?"), this);
    cbabertos->setObjectName(QStringLiteral("cbabertos"));
    // Starts checked; its state is the third argument of every chamados::lista call.
    cbabertos->setChecked(true);
    auto* barra = new QHBoxLayout;
    for (QPushButton* b : {btsair, btcadastrar}) {
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    barra->addWidget(cbabertos);
    barra->addStretch();

    auto* fazer = new QGroupBox(QStringLiteral("Fazer Chamado"), this);
    auto* form = new QFormLayout(fazer);
    cbtipo = new QComboBox(fazer);
    cbtipo->setObjectName(QStringLiteral("cbtipo"));
    // The open list shows each type's name and number; the value is the number.
    auto* tipos = new QStandardItemModel(0, 2, cbtipo);
    tipos->setHorizontalHeaderLabels({QStringLiteral("Desc."), QStringLiteral("Reg")});
    auto* vista = new QTableView(cbtipo);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->verticalHeader()->hide();
    cbtipo->setModel(tipos);
    cbtipo->setView(vista);
    // Widths are in average character widths so they follow the font: at 7 px per character the
    // columns are 350 and 70 px, and the list is at least 434 px wide.
    const int letra = vista->fontMetrics().averageCharWidth();
    vista->setColumnWidth(0, 50 * letra);
    vista->setColumnWidth(1, 10 * letra);
    vista->setMinimumWidth(62 * letra);
    auto* lt = new QLabel(QStringLiteral("Tipo de Problema"), fazer);
    ui::rotula(lt, cbtipo);
    form->addRow(lt, cbtipo);
    ED_SETOR = new ui::CodeField(fazer);
    ED_SETOR->setObjectName(QStringLiteral("ED_SETOR"));
    ui::limitLength(ED_SETOR, 3);
    ED_SETOR->setMaximumWidth(60);
    btsetor = new QPushButton(QStringLiteral("..."), fazer);
    btsetor->setObjectName(QStringLiteral("btsetor"));
    btsetor->setAutoDefault(false);
    btsetor->setAccessibleName(QStringLiteral("Consultar setores"));
    lb_setor = new QLineEdit(fazer);
    lb_setor->setObjectName(QStringLiteral("lb_setor"));
    lb_setor->setReadOnly(true);
    lb_setor->setFocusPolicy(Qt::NoFocus);
    lb_setor->setAccessibleName(QStringLiteral("Nome do setor"));
    // The field looks names up with cadastro::nomesetor, the same reader FormShow calls, and
    // writes the name into lb_setor.
    ED_SETOR->setCodeWidth(3)
        .setReader(cadastro::nomesetor)
        .setMissing(QStringLiteral("Setor/Localização não existe"))
        .setNameTarget(lb_setor);
    auto* linhasetor = new QHBoxLayout;
    linhasetor->addWidget(ED_SETOR);
    linhasetor->addWidget(btsetor);
    linhasetor->addWidget(lb_setor, 1);
    auto* ls = new QLabel(QStringLiteral("Setor do usuário"), fazer);
    ui::rotula(ls, ED_SETOR);
    form->addRow(ls, linhasetor);
    edtitulo = new QLineEdit(fazer);
    edtitulo->setObjectName(QStringLiteral("edtitulo"));
    ui::limitLength(edtitulo, 80);
    auto* lti = new QLabel(QStringLiteral("Título"), fazer);
    ui::rotula(lti, edtitulo);
    form->addRow(lti, edtitulo);
    eddescricao = new QTextEdit(fazer);
    eddescricao->setObjectName(QStringLiteral("eddescricao"));
    ui::limitLength(eddescricao, kChmMaxDescricao);
    auto* ld = new QLabel(QStringLiteral("Descreva o Problema"), fazer);
    ui::rotula(ld, eddescricao);
    form->addRow(ld, eddescricao);
    auto* prior = new QGroupBox(QStringLiteral("Prioridade"), fazer);
    auto* pl = new QHBoxLayout(prior);
    rbnormal = new QRadioButton(QStringLiteral("Normal"), prior);
    rbnormal->setObjectName(QStringLiteral("rbnormal"));
    rburgente = new QRadioButton(QStringLiteral("Urgente"), prior);
    rburgente->setObjectName(QStringLiteral("rburgente"));
    rbreclamacao = new QRadioButton(QStringLiteral("Reclamação"), prior);
    rbreclamacao->setObjectName(QStringLiteral("rbreclamacao"));
    for (QRadioButton* r : {rbnormal, rburgente, rbreclamacao})
        pl->addWidget(r);
    // Normal is also what prioridade() returns when no other button is checked.
    rbnormal->setChecked(true);
    form->addRow(prior);

    auto* cadastrados =
        new QGroupBox(QStringLiteral("Chamados Cadastrados (clique duplo no chamado para visualizar detalhes)"), this);
    // The grid and the details panel share the group's space, one at a time. gradeDblClick reaches
    // this layout through pndetalhes' parent.
    auto* pilha = new QStackedLayout(cadastrados);
    grade =
        ui::rowGrid(cadastrados, QStringLiteral("grade"),
                    {QStringLiteral("ST"), QStringLiteral("Prior."), QStringLiteral("Dt.cad"), QStringLiteral("Reg."),
                     QStringLiteral("Tipo problema"), QStringLiteral("Título"), QStringLiteral("Usu."),
                     QStringLiteral("Usuário"), QStringLiteral("Tecnico"), QStringLiteral("Dt.solução")},
                    QStringLiteral("Chamados cadastrados"));
    pilha->addWidget(grade);
    pndetalhes = new QWidget(cadastrados);
    pndetalhes->setObjectName(QStringLiteral("pndetalhes"));
    auto* dl = new QVBoxLayout(pndetalhes);
    dl->addWidget(new QLabel(QStringLiteral("Detalhes"), pndetalhes));
    edproblema = new QTextEdit(pndetalhes);
    edproblema->setObjectName(QStringLiteral("edproblema"));
    edproblema->setReadOnly(true);
    edsolucao = new QTextEdit(pndetalhes);
    edsolucao->setObjectName(QStringLiteral("edsolucao"));
    edsolucao->setReadOnly(true);
    auto* lp = new QLabel(QStringLiteral("Problema"), pndetalhes);
    ui::rotula(lp, edproblema);
    auto* lsol = new QLabel(QStringLiteral("Solução"), pndetalhes);
    ui::rotula(lsol, edsolucao);
    dl->addWidget(lp);
    dl->addWidget(edproblema);
    dl->addWidget(lsol);
    dl->addWidget(edsolucao);
    btsairdetalhes = new QPushButton(QStringLiteral("Sair dos detalhes"), pndetalhes);
    btsairdetalhes->setObjectName(QStringLiteral("btsairdetalhes"));
    btsairdetalhes->setAutoDefault(false);
    dl->addWidget(btsairdetalhes);
    pilha->addWidget(pndetalhes);
    pilha->setCurrentWidget(grade);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(barra);
    lay->addWidget(fazer);
    lay->addWidget(cadastrados, 1);
    resize(820, 640);

    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    connect(btcadastrar, &QPushButton::clicked, this, &Tfrmchamadotecnico::btcadastrarClick);
    // clicked, unlike toggled, does not fire on setChecked from code, so only the user's click
    // relists.
    connect(cbabertos, &QCheckBox::clicked, this, &Tfrmchamadotecnico::listachamados);
    // tipo follows the user's choice. carregatipos blocks this signal, so its clear and refill do
    // not pass through here.
    connect(cbtipo, &QComboBox::currentIndexChanged, this, [this](int i) {
        // No choice leaves the chosen type as it was.
        if (i >= 0)
            tipo = cbtipo->itemData(i).toInt();
    });
    connect(btsetor, &QPushButton::clicked, this, &Tfrmchamadotecnico::btsetorClick);
    connect(grade, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { gradeDblClick(linha); });
    // pilha belongs to the cadastrados group, a child of this window, so the pointer stays valid
    // for as long as the button exists.
    connect(btsairdetalhes, &QPushButton::clicked, this, [pilha, this] { pilha->setCurrentWidget(grade); });
    // The lookup button works only when janeladisponivel allows the sector window.
    btsetor->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultasetor")));
}

void Tfrmchamadotecnico::abertura()
{
    FormShow();
}

void Tfrmchamadotecnico::carregatipos()
{
    // The selection is restored by the number, not the row. With antes 0 the combo is left empty.
    // A number no longer listed gives findData -1, and again nothing is selected.
    const int antes = tipo;
    // Without the blocker, clear() would report index -1 and each addItem a new index to the
    // lambda connected above.
    QSignalBlocker b(cbtipo);
    cbtipo->clear();
    const QList<QVariantMap> r = chamados::tipos(DM().bdqhm());
    auto* tipos = static_cast<QStandardItemModel*>(cbtipo->model());
    for (const QVariantMap& t : r) {
        cbtipo->addItem(t.value(QStringLiteral("tp_nome")).toString(), t.value(QStringLiteral("tp_registro")));
        // count() - 1 is the row that addItem just created.
        tipos->setItem(cbtipo->count() - 1, 1, new QStandardItem(t.value(QStringLiteral("tp_registro")).toString()));
    }
    cbtipo->setCurrentIndex(antes == 0 ? -1 : cbtipo->findData(antes));
}

void Tfrmchamadotecnico::FormShow()
{
    // Each showing starts with no type chosen, since carregatipos then restores nothing.
    tipo = 0;
    // A read error here skips everything after it in the block. listachamados reports its own
    // errors and does not throw.
    try {
        carregatipos();
        listachamados();
        setorusuario = chamados::setorusuario(DM().bdqhm(), sessao().uscodigo);
        ED_SETOR->setText(setorusuario);
        const std::optional<QString> nome = cadastro::nomesetor(setorusuario);
        // An unknown sector empties both boxes, but setorusuario keeps the code read, and
        // btcadastrarClick passes it to chamados::grava.
        if (!nome) {
            ED_SETOR->clear();
            lb_setor->clear();
        } else {
            lb_setor->setText(*nome);
        }
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}

void Tfrmchamadotecnico::listachamados()
{
    try {
        linhas = chamados::lista(DM().bdqhm(), sessao().uscodigo, cbabertos->isChecked());
    } catch (const db::DbError& e) {
        // Emptying linhas keeps it matching the grid, which gradeDblClick indexes by row.
        linhas.clear();
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    ui::fillGrid(grade, linhas,
                 {QStringLiteral("ct_status"), QStringLiteral("ct_prioridade"), QStringLiteral("ct_dtcad"),
                  QStringLiteral("ct_registro"), QStringLiteral("tp_nome"), QStringLiteral("ct_titulo"),
                  QStringLiteral("ct_usuario"), QStringLiteral("us_nome"), QStringLiteral("ct_tecnico"),
                  QStringLiteral("ct_data")});
}

void Tfrmchamadotecnico::btsetorClick()
{
    // Only a sector chosen in this lookup, never one an earlier window left behind.
    if (const std::optional<QString> codigo = escolhenajanela(QStringLiteral("TFrmconsultasetor"), {}, this)) {
        ED_SETOR->setText(*codigo);
        lb_setor->setText(sessao().rettexto);
    }
    // Focus returns to the code field whether or not a sector was chosen.
    ED_SETOR->setFocus(Qt::OtherFocusReason);
}

QString Tfrmchamadotecnico::prioridade() const
{
    // Urgent is checked first, then Reclamação; anything else counts as Normal.
    if (rburgente->isChecked())
        return QStringLiteral("Urgente");
    if (rbreclamacao->isChecked())
        return QStringLiteral("Reclamação");
    return QStringLiteral("Normal");
}

void Tfrmchamadotecnico::btcadastrarClick()
{
    chamados::Chamado c;
    c.usuario = sessao().uscodigo;
    c.tipo = tipo;
    c.titulo = edtitulo->text();
    c.prioridade = prioridade();
    c.descricao = ui::plainText(eddescricao);
    c.setor = ED_SETOR->text();
    // An empty string means every required field is filled; otherwise the message says what is
    // missing.
    const QString falta = chamados::falta(c);
    if (!falta.isEmpty()) {
        ui::mensagem(falta, ui::MessageKind::Warning, this);
        return;
    }
    try {
        // Besides the sector typed into c, grava gets the sector read for the user at showing.
        chamados::grava(DM().bdqhm(), c, setorusuario);
    } catch (const db::DbError&) {
        ui::mensagem(QStringLiteral("Chamado não cadastrado !"), ui::MessageKind::Error, this);
        return;
    }
    // Only title and description are cleared; type, sector and priority stay for the next ticket.
    edtitulo->clear();
    eddescricao->clear();
    // carregatipos lets DbError escape, so it needs its own handler here; listachamados catches
    // its own.
    try {
        carregatipos();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    listachamados();
}

void Tfrmchamadotecnico::gradeDblClick(int linha)
{
    // Ignores a double-click outside the rows of linhas, for example after a failed reload.
    if (linha < 0 || linha >= linhas.size())
        return;
    ui::setPlainText(edproblema, linhas[linha].value(QStringLiteral("ct_desc")).toString());
    ui::setPlainText(edsolucao, linhas[linha].value(QStringLiteral("ct_solucao")).toString());
    // pndetalhes' parent is the cadastrados group, whose layout is the stacked layout made in the
    // constructor.
    static_cast<QStackedLayout*>(pndetalhes->parentWidget()->layout())->setCurrentWidget(pndetalhes);
}

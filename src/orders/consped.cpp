/*
 * Searches orders within a date period, filtered by status and sorted by the chosen order, and
 * lists them in a table; a double-click shows one order's detail text on top of the table.
 * btconsultarClick builds the query with pedidos::sqlbusca from the radio ids and opens m_modelo;
 * pedidoatual reads pd_pedido from the selected row, and both printing and closing use it. The
 * detail page m_meio, holding MM, is stacked over dbf and hidden again by a double-click on MM
 * through eventFilter. Closing writes the selected order into sessao().retcodigo and closes the
 * model.
 */
#include "orders/consped.h"

#include "foundation/consulta.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "orders/comum.h"
#include "orders/regras/pedido.h"
#include "platform/db/query.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fields.h"
#include "platform/ui/texto.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedLayout>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Buttons get ids 0, 1, 2… in the order of `opcoes`, and callers cast those ids to enums; `nomes`
// needs at least as many entries as `opcoes`, and `inicial` must be one of those ids, since
// button() gives null for any other.
QButtonGroup* grupoopcoes(QWidget* pai, QHBoxLayout* linha, const QString& titulo, const QString& nome,
                          const QStringList& opcoes, const QStringList& nomes, int inicial)
{
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(nome);
    auto* l = new QHBoxLayout(g);
    auto* grupo = new QButtonGroup(g);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* r = new QRadioButton(opcoes.at(i), g);
        r->setObjectName(nomes.at(i));
        grupo->addButton(r, i);
        l->addWidget(r);
    }
    grupo->button(inicial)->setChecked(true);
    linha->addWidget(g);
    return grupo;
}

}  // namespace

TFrmconsultapedido::TFrmconsultapedido(QWidget* parent) : ui::Janela(parent), m_modelo(new ModeloConsulta(this))
{
    setObjectName(QStringLiteral("Frmconsultapedido"));
    setWindowTitle(QStringLiteral("Consultar Pedidos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    lay->addLayout(topo);
    auto* periodo = new QGroupBox(QStringLiteral("Período da Pesquisa"), this);
    auto* lp = new QHBoxLayout(periodo);
    ed_dtinicio = criacampodata(periodo, QStringLiteral("ed_dtinicio"));
    ed_dtinicio->setAccessibleName(QStringLiteral("Início do período"));
    ed_dtfinal = criacampodata(periodo, QStringLiteral("ed_dtfinal"));
    ed_dtfinal->setAccessibleName(QStringLiteral("Fim do período"));
    lp->addWidget(ed_dtinicio);
    lp->addWidget(new QLabel(QStringLiteral("A"), periodo));
    lp->addWidget(ed_dtfinal);
    topo->addWidget(periodo);
    // Ids 0 all, 1 pending, 2 closed map by value onto pedidos::Situacao; the search starts on
    // pending orders.
    rgsituacao =
        grupoopcoes(this, topo, QStringLiteral("Situação"), QStringLiteral("rgsituacao"),
                    {QStringLiteral("Todos os Pedidos"), QStringLiteral("Somente Pendentes"),
                     QStringLiteral("Somente Fechados")},
                    {QStringLiteral("optodos"), QStringLiteral("oppendentes"), QStringLiteral("opfechados")}, 1);
    rgordem = grupoopcoes(this, topo, QStringLiteral("Ordem"), QStringLiteral("rgordem"),
                          {QStringLiteral("Data"), QStringLiteral("Pedido"), QStringLiteral("Usuário")},
                          {QStringLiteral("opdata"), QStringLiteral("oppedido"), QStringLiteral("opusuario")}, 0);

    auto* pilha = new QStackedLayout;
    // StackAll keeps both pages visible at once, so the detail page covers the table instead of
    // replacing it, and each is shown or hidden by hand.
    pilha->setStackingMode(QStackedLayout::StackAll);
    dbf = new QTableView(this);
    dbf->setObjectName(QStringLiteral("dbf"));
    dbf->setAccessibleName(QStringLiteral("Pedidos"));
    dbf->setModel(m_modelo);
    dbf->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbf->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbf->setSelectionMode(QAbstractItemView::SingleSelection);
    dbf->setTabKeyNavigation(false);
    dbf->verticalHeader()->hide();
    MM = new QPlainTextEdit(this);
    MM->setObjectName(QStringLiteral("MM"));
    MM->setAccessibleName(QStringLiteral("Detalhe do pedido"));
    MM->setReadOnly(true);
    MM->setLineWrapMode(QPlainTextEdit::NoWrap);
    MM->setFont(QFont(QStringLiteral("Courier New"), 9));
    MM->hide();
    auto* meio = new QWidget(this);
    auto* lm = new QVBoxLayout(meio);
    // The wide margins leave the table visible around the detail text.
    lm->setContentsMargins(80, 40, 80, 40);
    lm->addWidget(MM);
    pilha->addWidget(dbf);
    pilha->addWidget(meio);
    meio->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    meio->hide();
    lay->addLayout(pilha, 1);
    // A QPlainTextEdit gets its mouse events on its viewport, so the filter is set there and not
    // on MM.
    MM->viewport()->installEventFilter(this);
    connect(dbf, &QTableView::doubleClicked, this, &TFrmconsultapedido::mostradetalhe);
    m_meio = meio;

    auto* dica = new QLabel(QStringLiteral("Clique duplo para visualizar detalhes"), this);
    lay->addWidget(dica);
    auto* botoes = new QHBoxLayout;
    lay->addLayout(botoes);
    btconsultar = ui::botao(this, "btconsultar", QStringLiteral("&Consultar"));
    btimprimir = ui::botao(this, "btimprimir", QStringLiteral("Imprimir Pedido Selecionado"));
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    // As the default button, "&Sair" answers Enter.
    btsair->setDefault(true);
    botoes->addWidget(btconsultar);
    botoes->addWidget(btimprimir);
    botoes->addStretch(1);
    botoes->addWidget(btsair);

    auto* nav = new ui::Navigator(this);
    nav->add(ed_dtinicio);
    connect(ed_dtinicio, &ui::Edit::exited, this, [this] { dataExit(ed_dtinicio); });
    connect(ed_dtfinal, &ui::Edit::exited, this, [this] { dataExit(ed_dtfinal); });
    connect(btconsultar, &QPushButton::clicked, this, &TFrmconsultapedido::btconsultarClick);
    connect(btimprimir, &QPushButton::clicked, this, &TFrmconsultapedido::btimprimirClick);
    connect(btsair, &QPushButton::clicked, this, &TFrmconsultapedido::btsairClick);
    resize(1000, 560);
}

TFrmconsultapedido::~TFrmconsultapedido() = default;

bool TFrmconsultapedido::eventFilter(QObject* o, QEvent* e)
{
    // Returning true consumes the double-click after hiding both the text and its page.
    if (o == MM->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        MM->hide();
        m_meio->hide();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TFrmconsultapedido::ativacao()
{
    // On its first activation and each time the user comes to it from another window of the program
    // (the printout it opened closing, say), the period starts again at the workstation's today.
    ed_dtinicio->setValue(QDate::currentDate());
    ed_dtfinal->setValue(QDate::currentDate());
    ed_dtinicio->setFocus();
}

void TFrmconsultapedido::dataExit(ui::DateField* campo)
{
    // A blank field is cleared and accepted; an invalid date keeps its text, warns and takes the
    // focus back.
    if (campo->isEmpty()) {
        campo->clear();
        return;
    }
    if (!campo->isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
        campo->setFocus();
    }
}

void TFrmconsultapedido::btconsultarClick()
{
    if (!ed_dtinicio->isValid() || !ed_dtfinal->isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
        (ed_dtinicio->isValid() ? ed_dtfinal : ed_dtinicio)->setFocus();
        return;
    }
    QVariantMap parametros;
    // checkedId is -1 when no button is checked; qMax turns that into 0 so the casts never get a
    // negative value.
    const QString sql = pedidos::sqlbusca(ed_dtinicio->value(), ed_dtfinal->value(),
                                          pedidos::Situacao(qMax(0, rgsituacao->checkedId())),
                                          pedidos::OrdemBusca(qMax(0, rgordem->checkedId())), parametros);
    try {
        // `parametros`, filled by sqlbusca, carries the values the query text refers to.
        m_modelo->abre(DM().bdqrvalmx(), sql, parametros);
    } catch (const db::DbError& e) {
        // Closing the model makes pedidoatual return empty, so printing falls back to "0".
        m_modelo->fecha();
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    const QStringList titulos{QStringLiteral("No.Pedido"),   QStringLiteral("P/D"),        QStringLiteral("Fechado"),
                              QStringLiteral("Data"),        QStringLiteral("Hora"),       QStringLiteral("Usuário"),
                              QStringLiteral("Setor"),       QStringLiteral("C.custo"),    QStringLiteral("Prontuário"),
                              QStringLiteral("Observações"), QStringLiteral("NEM"),        QStringLiteral("Dt.entrega"),
                              QStringLiteral("Hr.entrega"),  QStringLiteral("usu.entrega")};
    // Headers are set by position after each open, so they follow the column order of the query.
    for (int i = 0; i < titulos.size(); ++i)
        m_modelo->setHeaderData(i, Qt::Horizontal, titulos.at(i));
    if (m_modelo->rowCount() > 0)
        dbf->setCurrentIndex(m_modelo->index(0, 0));
}

QString TFrmconsultapedido::pedidoatual() const
{
    if (!m_modelo->aberto())
        return {};
    const QModelIndex i = dbf->currentIndex();
    return i.isValid() ? m_modelo->texto(i.row(), QStringLiteral("pd_pedido")) : QString();
}

void TFrmconsultapedido::mostradetalhe()
{
    const QModelIndex i = dbf->currentIndex();
    if (!m_modelo->aberto() || !i.isValid())
        return;
    QStringList linhas;
    try {
        // The detail reads from both databases, taking the order number as an integer and the
        // prontuário as text.
        linhas = pedidos::detalhe(DM().bdqrvalmx(), DM().bdqhm(),
                                  m_modelo->valor(i.row(), QStringLiteral("pd_pedido")).toLongLong(),
                                  m_modelo->texto(i.row(), QStringLiteral("pd_pront")));
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    // Lines are joined with newlines; the fixed-width font set in the constructor keeps their
    // columns aligned.
    ui::setPlainText(MM, linhas.join(QLatin1Char('\n')));
    m_meio->show();
    MM->show();
    // raise() puts the detail page above the table within the stack.
    m_meio->raise();
}

void TFrmconsultapedido::btimprimirClick()
{
    // The selected order's number as stored; "0" when nothing was searched.
    const QString p = pedidoatual();
    const QString numero = p.isEmpty() ? QStringLiteral("0") : p;
    executajanela(
        QStringLiteral("Tfrmpedidoemissao"),
        [numero](QDialog& d) { definetexto(d, QStringLiteral("ed_pedido"), numero); }, this);
}

void TFrmconsultapedido::btsairClick()
{
    // The chosen order goes back to the opener (the printout takes it); none leaves the pair empty.
    const QString p = pedidoatual();
    // The number is taken before the model is closed, since pedidoatual reads from it.
    sessao().retcodigo = p;
    m_modelo->fecha();
    accept();
}

/*
 * Builds the shared parts of the order windows (labelled fields, read-only displays, the item
 * grid, the item detail group and the top bar) and runs the look-ups they share. The grid helpers
 * count item lines as the rows before the first row whose column 0 is empty, so acrescentalinha
 * writes into that row and linhaselecionada refuses rows past it. detalhepedido hands every widget
 * it creates back through the references in DetalhePedido, so the window's own members receive
 * them. Database reads go through DM().bdqrvalmx(); a db::DbError is caught and shown as a
 * message, never passed on.
 */
#include "orders/comum.h"
#include "platform/ui/limite.h"

#include "foundation/consulta.h"
#include "foundation/janelas.h"
#include "foundation/pesquisacodigo.h"
#include "foundation/regras/contas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/botao.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace pedidos {

// A window can pass an existing edit in `e` to have it labelled and laid out; otherwise a new one
// is made under `pai`. A `maximo` of zero or less leaves the length unlimited.
ui::Edit* campo(QWidget* pai, QBoxLayout* linha, const QString& nome, const QString& rotulo, int maximo, ui::Edit* e)
{
    if (!e)
        e = new ui::Edit(pai);
    e->setObjectName(nome);
    if (maximo > 0)
        ui::limitLength(e, maximo);
    auto* l = new QLabel(rotulo, pai);
    ui::rotula(l, e);
    linha->addWidget(l);
    linha->addWidget(e);
    return e;
}

QLineEdit* mostrador(QWidget* pai, QBoxLayout* linha, const QString& nome, const QString& acessivel)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAccessibleName(acessivel);
    // Stretch factor 1 lets the display take the spare width of its row.
    linha->addWidget(e, 1);
    return e;
}

QTableWidget* gradeitens(QWidget* pai, int colunas)
{
    auto* g = new QTableWidget(0, colunas, pai);
    g->setObjectName(QStringLiteral("lista"));
    g->setAccessibleName(QStringLiteral("Itens do pedido"));
    QStringList titulos{QStringLiteral("Referência"), QStringLiteral("Descrição do Item"),
                        QStringLiteral("Quantidade")};
    // Titles past the three named ones are padded with empty strings, so every column gets a
    // header.
    while (titulos.size() < colunas)
        titulos << QString();
    g->setHorizontalHeaderLabels(titulos);
    // Widths are read by column index, so `colunas` must not exceed the six entries here.
    const int larguras[] = {101, 489, 119, 64, 64, 64};
    for (int i = 0; i < colunas; ++i)
        g->setColumnWidth(i, larguras[i]);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->verticalHeader()->hide();
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // With no edit triggers, cells change only through code such as defineceula.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setTabKeyNavigation(false);
    return g;
}

QString celula(const QTableWidget* g, int linha, int coluna)
{
    const QTableWidgetItem* i = g->item(linha, coluna);
    // A cell that has never been set reads as an empty string, so callers test emptiness without a
    // null check.
    return i ? i->text() : QString();
}

void defineceula(QTableWidget* g, int linha, int coluna, const QString& texto)
{
    g->setItem(linha, coluna, new QTableWidgetItem(texto));
}

int linhasgrade(const QTableWidget* g)
{
    int n = 0;
    // Counting stops at the first empty reference even if later rows hold text: rows "A", "", "B"
    // give 1.
    while (n < g->rowCount() && !celula(g, n, 0).isEmpty())
        ++n;
    return n;
}

void acrescentalinha(QTableWidget* g, const QStringList& colunas)
{
    const int n = linhasgrade(g);
    // With two filled rows, n is 2 and the row count becomes 3, so the new line lands in row 2;
    // any rows beyond it are dropped.
    g->setRowCount(n + 1);
    for (int i = 0; i < colunas.size(); ++i)
        defineceula(g, n, i, colunas.at(i));
}

int linhaselecionada(const QTableWidget* g, QWidget* janela)
{
    const int l = g->currentRow();
    // currentRow is -1 when nothing is selected; a selected row past the item lines has an empty
    // reference and is refused the same way.
    if (l < 0 || celula(g, l, 0).isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o item !"), ui::MessageKind::Warning, janela);
        return -1;
    }
    return l;
}

void detalhepedido(QWidget* pai, QBoxLayout* lay, int colunas, const DetalhePedido& d)
{
    auto* detalhe = new QGroupBox(QStringLiteral("Detalhamento do Pedido"), pai);
    lay->addWidget(detalhe, 1);
    auto* lt = new QVBoxLayout(detalhe);
    auto* item = new QHBoxLayout;
    lt->addLayout(item);
    // Assigning through the references in `d` stores each new widget in the window's own member.
    d.ed_item = campo(detalhe, item, QStringLiteral("ed_item"), QStringLiteral("Referencia do Item"), 13);
    d.ed_item->setUpperCase(true);
    d.btpesqitem = ui::botao(detalhe, "btpesqitem", QStringLiteral("&4"));
    d.btpesqitem->setAccessibleName(QStringLiteral("Pesquisar item"));
    item->addWidget(d.btpesqitem);
    d.lb_item = mostrador(detalhe, item, QStringLiteral("lb_item"), QStringLiteral("Descrição do item"));
    auto* quantidade = new QHBoxLayout;
    lt->addLayout(quantidade);
    d.ed_qtde = campo(detalhe, quantidade, QStringLiteral("ed_qtde"), QStringLiteral("Quantidade"), 13);
    quantidade->addWidget(new QLabel(QStringLiteral("Saldo em Estoque"), detalhe));
    d.lb_saldo = mostrador(detalhe, quantidade, QStringLiteral("lb_saldo"), QStringLiteral("Saldo em Estoque"));
    d.btincluir = ui::botao(detalhe, "btincluir", QString());
    // The add and remove buttons carry only icons, so their accessible names are what identifies
    // them.
    d.btincluir->setIcon(pai->style()->standardIcon(QStyle::SP_DialogApplyButton));
    d.btincluir->setAccessibleName(QStringLiteral("Incluir item"));
    d.btexcuir = ui::botao(detalhe, "btexcuir", QString());
    d.btexcuir->setIcon(pai->style()->standardIcon(QStyle::SP_TrashIcon));
    d.btexcuir->setAccessibleName(QStringLiteral("Excluir item"));
    quantidade->addWidget(d.btincluir);
    quantidade->addWidget(d.btexcuir);
    d.lista = gradeitens(detalhe, colunas);
    lt->addWidget(d.lista, 1);
}

BarraPedido barrapedido(QDialog* pai, QBoxLayout* lay)
{
    BarraPedido b;
    b.linha = new QHBoxLayout;
    lay->addLayout(b.linha);
    b.btgravar = ui::botao(pai, "btgravar", QStringLiteral("&Gravar"));
    b.btconsultar = ui::botao(pai, "btconsultar", QStringLiteral("&Consultar Pedidos"));
    b.btimprimir = ui::botao(pai, "btimprimir", QStringLiteral("Imprimir"));
    b.btlimpar = ui::botao(pai, "btlimpar", QStringLiteral("&Limpar"));
    b.btsair = ui::botao(pai, "btsair", QStringLiteral("&Sair"));
    for (QPushButton* x : {b.btgravar, b.btconsultar, b.btimprimir, b.btlimpar, b.btsair})
        b.linha->addWidget(x);
    // The stretch keeps the buttons on the left and pushes the last order number to the right.
    b.linha->addStretch(1);
    auto* rotulo = new QLabel(QStringLiteral("Último Pedido"), pai);
    b.linha->addWidget(rotulo);
    b.lb_ultped = new QLineEdit(pai);
    b.lb_ultped->setObjectName(QStringLiteral("lb_ultped"));
    b.lb_ultped->setReadOnly(true);
    b.lb_ultped->setFocusPolicy(Qt::NoFocus);
    b.lb_ultped->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold; font-size: 16pt;"));
    ui::rotula(rotulo, b.lb_ultped);
    b.linha->addWidget(b.lb_ultped);
    QObject::connect(b.btconsultar, &QPushButton::clicked, pai,
                     [pai] { executajanela(QStringLiteral("TFrmconsultapedido"), {}, pai); });
    // Only "&Consultar Pedidos" and "&Sair" are wired here; the window connects "&Gravar",
    // "Imprimir" and "&Limpar" to its own slots.
    QObject::connect(b.btsair, &QPushButton::clicked, pai, &QDialog::close);
    return b;
}

void emitepedido(const QString& numero, QWidget* janela)
{
    // The number is written into the printout's ed_pedido field before that window runs.
    executajanela(
        QStringLiteral("Tfrmpedidoemissao"),
        [numero](QDialog& d) { definetexto(d, QStringLiteral("ed_pedido"), numero); }, janela);
}

void ligapesquisa(QPushButton* botao, const QString& classe, QLineEdit* campo, QWidget* janela,
                  std::function<void()> depois)
{
    // Everything is captured by value, so `depois` outlives this call; it runs after every click,
    // whether or not a code was chosen.
    QObject::connect(botao, &QPushButton::clicked, janela, [=] {
        // A lookup closed without a choice leaves the field as it was.
        if (const std::optional<QString> c = escolhenajanela(classe, {}, janela))
            campo->setText(*c);
        depois();
    });
}

void camposetor(ui::CodeField* campo, QLineEdit* nome)
{
    campo->setCodeWidth(3)
        .setReader([](const QString& c) { return nomesetor(DM().bdqrvalmx(), c); })
        .setMissing(QStringLiteral("Setor não existe"))
        .setNameTarget(nome);
}

void mostraultimo(QLineEdit* lb_ultped, QWidget* janela)
{
    try {
        // A last order of 42 shows as "0000042".
        lb_ultped->setText(zerosesquerda(QString::number(ultimopedido(DM().bdqrvalmx())), 7));
    } catch (const db::DbError& e) {
        // On failure the display keeps whatever it showed before.
        ui::mensagem(e.text(), ui::MessageKind::Error, janela);
    }
}

QString modo(const QLabel* lb_tipo)
{
    // Anything other than exactly "D", including an empty label, counts as an order.
    return lb_tipo->text() == QLatin1String("D") ? QStringLiteral("D") : QStringLiteral("P");
}

QString situacao(const QString& modo)
{
    return modo == QLatin1String("D") ? QStringLiteral("DEVOLUÇÃO") : QStringLiteral("PEDIDO");
}

ItemLido pesquisaitem(QLineEdit* ed_item, QLineEdit* lb_item, QLineEdit* lb_saldo, const QString& ccusto,
                      bool saldozero, QWidget* janela)
{
    ItemLido r;
    try {
        r.item = itemporreferencia(DM().bdqrvalmx(), ed_item->text());
        if (!r.item) {
            lb_item->setText(QStringLiteral("Item não existe"));
            // The field is emptied so the unknown reference does not stay typed; `r.item` stays
            // empty.
            ed_item->clear();
            if (saldozero)
                lb_saldo->setText(ModeloConsulta::formata(0.0));
            else
                lb_saldo->clear();
            return r;
        }
        lb_item->setText(r.item->nome);
        // The balance is read by the item's code, not by the reference that was typed, and for the
        // given cost centre.
        r.saldo = saldoestoque(r.item->codigo, ccusto);
        lb_saldo->setText(ModeloConsulta::formata(r.saldo));
    } catch (const db::DbError& e) {
        // A failure after the item was found returns that item with a zero balance.
        ui::mensagem(e.text(), ui::MessageKind::Error, janela);
    }
    return r;
}

bool referencianova(const QLineEdit* ed_item, const std::optional<ItemAlmox>& item)
{
    // Example: the field holds "ABC" while the last item looked up has reference "ABD", so this is
    // true; an empty field is always false.
    return !ed_item->text().isEmpty() && (!item || item->referencia != ed_item->text());
}

}  // namespace pedidos

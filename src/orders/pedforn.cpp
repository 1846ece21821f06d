/*
 * A window where a user builds and saves a stock-room order: cost centre, sector, remarks and a
 * grid of item lines. abertura runs once; it sets the status text, clears the form and prefills
 * the cost centre and sector. Leaving fields, or using the numbered search buttons, checks the
 * codes and looks up items into m_item and m_saldo. btincluirClick checks a line through
 * NovoPedido::verificalinha before adding it to the grid. btgravarClick gathers the form with
 * pedidoatual, checks it, takes the server time and saves through pedidos::gravapedido, keeping
 * the number drawn in m_salvo for btimprimirClick.
 */
#include "orders/pedforn.h"
#include "platform/ui/limite.h"

#include "foundation/consulta.h"
#include "foundation/contas.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "orders/comum.h"
#include "platform/db/query.h"
#include "platform/ui/botao.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/keyfilter.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

Tfrmpedidousuario::Tfrmpedidousuario(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmpedidousuario"));
    setWindowTitle(QStringLiteral("Cadastro de Pedidos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);

    lb_tipo = new QLabel(this);
    lb_tipo->setObjectName(QStringLiteral("lb_tipo"));
    // Never shown: its text is read only through modo(), which gives the order's type and the
    // status text.
    lb_tipo->hide();

    m_barra = pedidos::barrapedido(this, lay);

    auto* dados = new QGroupBox(QStringLiteral("Dados sobre o Pedido"), this);
    lay->addWidget(dados);
    auto* ld = new QVBoxLayout(dados);
    auto* l1 = new QHBoxLayout;
    ld->addLayout(l1);
    ed_ccusto = pedidos::campo(dados, l1, QStringLiteral("ed_ccusto"), QStringLiteral("Centro de Custo"), 2);
    ed_ccusto->setUpperCase(true);
    btpesqcc = ui::botao(dados, "btpesqcc", QStringLiteral("&1"));
    btpesqcc->setAccessibleName(QStringLiteral("Pesquisar centro de custo"));
    l1->addWidget(btpesqcc);
    lb_ccusto = pedidos::mostrador(dados, l1, QStringLiteral("lb_ccusto"), QStringLiteral("Nome do centro de custo"));
    auto* l2 = new QHBoxLayout;
    ld->addLayout(l2);
    ed_setor = new ui::CodeField(dados);
    pedidos::campo(dados, l2, QStringLiteral("ed_setor"), QStringLiteral("Setor/Departamento"), 3, ed_setor);
    btpesqsetor = ui::botao(dados, "btpesqsetor", QStringLiteral("&2"));
    btpesqsetor->setAccessibleName(QStringLiteral("Pesquisar setor"));
    l2->addWidget(btpesqsetor);
    lb_setor = pedidos::mostrador(dados, l2, QStringLiteral("lb_setor"), QStringLiteral("Nome do setor"));
    pedidos::camposetor(ed_setor, lb_setor);
    auto* l3 = new QHBoxLayout;
    ld->addLayout(l3);
    ed_obs = pedidos::campo(dados, l3, QStringLiteral("ed_obs"), QStringLiteral("Observações"), 50);
    l3->setStretchFactor(ed_obs, 1);
    lb_status = new QLabel(dados);
    lb_status->setObjectName(QStringLiteral("lb_status"));
    lb_status->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold; font-size: 18pt;"));
    l3->addWidget(lb_status);
    auto* aviso = new QLabel(QStringLiteral("Entre em contato com o setor") + QLatin1Char('\n') +
                                 QStringLiteral("responsável para a liberação do Pedido"),
                             dados);
    aviso->setStyleSheet(QStringLiteral("color: maroon;"));
    l3->addWidget(aviso);

    // The 6 matches the six grid columns pedidoatual reads back: item, name, quantity, price,
    // laboratory and tiposip.
    pedidos::detalhepedido(this, lay, 6, {ed_item, btpesqitem, lb_item, ed_qtde, lb_saldo, btincluir, btexcuir, lista});
    lb_saldo->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
    lista->setStyleSheet(QStringLiteral("QTableWidget { background: palette(tooltip-base); }"));

    // The cost centre field accepts digits only.
    new ui::KeyFilter(ed_ccusto, ui::KeyFilter::Digits);
    // A stock quantity, not money: up to thousandths (a litre or a kilogram in millilitres or grams).
    new ui::KeyFilter(ed_qtde, ui::KeyFilter::Amount, 3);
    // Enter moves from cost centre to sector, and from item to quantity. The jumps send Enter on
    // the remarks to the item field, and Enter on the quantity to the include button.
    auto* nav = new ui::Navigator(this);
    nav->add({ed_ccusto, ed_setor});
    nav->add({ed_item, ed_qtde}, ui::Navigator::EnterOnly);
    nav->add(ed_obs, ui::Navigator::EnterOnly);
    nav->jump(ed_obs, ed_item);
    nav->jump(ed_qtde, btincluir);

    connect(ed_ccusto, &ui::Edit::exited, this, &Tfrmpedidousuario::ed_ccustoExit);
    connect(ed_item, &ui::Edit::exited, this, &Tfrmpedidousuario::ed_itemExit);
    // The codes picked are read when their fields are left; the item picked is looked up at once.
    pedidos::ligapesquisa(btpesqcc, QStringLiteral("TFrmconsultaccalmox"), ed_ccusto, this,
                          [this] { ed_ccusto->setFocus(); });
    pedidos::ligapesquisa(btpesqsetor, QStringLiteral("TFrmconsultasetoralmox"), ed_setor, this,
                          [this] { ed_setor->setFocus(); });
    // An empty item field after the search does nothing. Focus moves to the quantity only when the
    // lookup found the item.
    pedidos::ligapesquisa(btpesqitem, QStringLiteral("TFrmconsultaitemalmox"), ed_item, this, [this] {
        if (ed_item->text().isEmpty())
            return;
        pesquisaitem();
        if (m_item)
            ed_qtde->setFocus();
    });
    connect(btincluir, &QPushButton::clicked, this, &Tfrmpedidousuario::btincluirClick);
    connect(btexcuir, &QPushButton::clicked, this, &Tfrmpedidousuario::btexcuirClick);
    connect(m_barra.btgravar, &QPushButton::clicked, this, &Tfrmpedidousuario::btgravarClick);
    connect(m_barra.btlimpar, &QPushButton::clicked, this, &Tfrmpedidousuario::btlimparClick);
    connect(m_barra.btimprimir, &QPushButton::clicked, this, &Tfrmpedidousuario::btimprimirClick);
    resize(900, 540);
}

QString Tfrmpedidousuario::modo() const { return pedidos::modo(lb_tipo); }

void Tfrmpedidousuario::abertura()
{
    // After the first call m_aberta is true and later activations return at once, so showing the
    // window again does not wipe an order in progress.
    if (m_aberta)
        return;
    m_aberta = true;
    lb_status->setText(pedidos::situacao(modo()));
    // No order saved yet, so printing at this point hands over "0".
    m_salvo = 0;
    btlimparClick();
    ed_ccusto->setText(pedidos::ccustopedido());
    // The session's sector goes in first and is then replaced by the station's sector whenever
    // pedidos::setorestacao finds one.
    ed_setor->setText(sessao().ussetor);
    ed_ccusto->setFocus();
    if (const std::optional<QString> setor = pedidos::setorestacao(QDir::currentPath())) {
        // A longer code stays as written there; the save refuses a sector the stock room lacks.
        ui::limitLength(ed_setor, qMax(3, int(setor->size())));
        ed_setor->setText(*setor);
    } else
        ui::mensagem(pedidos::mensagemsemsetor(), ui::MessageKind::Warning, this);
}

void Tfrmpedidousuario::ed_ccustoExit()
{
    // The stock room takes every order of this window on one cost centre.
    ed_ccusto->setText(pedidos::ccustopedido());
    try {
        if (const std::optional<QString> nome = pedidos::nomeccusto(DM().bdqrvalmx(), ed_ccusto->text())) {
            lb_ccusto->setText(*nome);
        } else {
            lb_ccusto->setText(QStringLiteral("C.Custo não existe"));
            ed_ccusto->clear();
        }
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}

void Tfrmpedidousuario::pesquisaitem()
{
    // The balance is that of the stock room, and a missing item shows none.
    const pedidos::ItemLido r = pedidos::pesquisaitem(ed_item, lb_item, lb_saldo, sessao().prmccalmox, false, this);
    // btincluirClick relies on these two values: the item found, or none, and its stock-room
    // balance.
    m_item = r.item;
    m_saldo = r.saldo;
}

void Tfrmpedidousuario::ed_itemExit()
{
    // Leaving an empty field keeps the previous m_item. btincluirClick compares the reference
    // again through referencianova before using it.
    if (!ed_item->text().isEmpty())
        pesquisaitem();
}

pedidos::NovoPedido Tfrmpedidousuario::pedidoatual() const
{
    pedidos::NovoPedido p;
    p.tipo = modo();
    p.ccusto = ed_ccusto->text();
    p.setor = ed_setor->text();
    p.obs = ed_obs->text();
    // Grid rows become order lines in display order, each cell read by its fixed column index.
    for (int i = 0; i < pedidos::linhasgrade(lista); ++i) {
        pedidos::LinhaPedido l;
        l.item = pedidos::celula(lista, i, 0);
        l.nome = pedidos::celula(lista, i, 1);
        l.qtde = pedidos::celula(lista, i, 2);
        l.preco = pedidos::celula(lista, i, 3);
        l.laborat = pedidos::celula(lista, i, 4);
        l.tiposip = pedidos::celula(lista, i, 5);
        p.linhas << l;
    }
    return p;
}

void Tfrmpedidousuario::btincluirClick()
{
    // The item typed but not yet looked up (the field not left) is looked up now.
    if (pedidos::referencianova(ed_item, m_item))
        pesquisaitem();
    const pedidos::NovoPedido p = pedidoatual();
    // The check receives the whole order built from the grid, together with the typed item and
    // quantity, the balance converted from double to Decimal, and prm17.
    const pedidos::ChecagemLinha c =
        p.verificalinha(ed_item->text(), m_item, ed_qtde->text(), text::Decimal::fromDouble(m_saldo), sessao().prm17);
    if (c.falha != pedidos::FalhaLinha::Nenhuma) {
        ui::mensagem(c.mensagem, ui::MessageKind::Warning, this);
        // Focus depends on the failure. Quantity problems return to the quantity field. An
        // inactive item only clears the item field. No balance clears item, name and quantity and
        // returns to the item field.
        switch (c.falha) {
        case pedidos::FalhaLinha::ItemVazio:
            ed_item->setFocus();
            break;
        case pedidos::FalhaLinha::QtdeVazia:
        case pedidos::FalhaLinha::QtdeZero:
        case pedidos::FalhaLinha::QtdeInvalida:
            ed_qtde->setFocus();
            break;
        case pedidos::FalhaLinha::Inativo:
            ed_item->clear();
            break;
        case pedidos::FalhaLinha::SemSaldo:
            ed_item->clear();
            lb_item->clear();
            ed_qtde->clear();
            ed_item->setFocus();
            break;
        // Any other failure shows only the message, and the fields stay as they are.
        default:
            break;
        }
        return;
    }
    pedidos::acrescentalinha(lista,
                             {m_item->codigo, m_item->nome, ed_qtde->text().trimmed(), {}, {}, QStringLiteral("1")});
    lb_item->clear();
    ed_item->setFocus();
}

void Tfrmpedidousuario::btexcuirClick()
{
    // A negative row means nothing to remove, so the grid is left as it is.
    const int l = pedidos::linhaselecionada(lista, this);
    if (l < 0)
        return;
    lista->removeRow(l);
    ed_item->setFocus();
}

void Tfrmpedidousuario::btlimparClick()
{
    // The casts give every element the same type, QLineEdit*, so the braced list can be deduced as
    // one std::initializer_list for the loop.
    for (QLineEdit* e : {static_cast<QLineEdit*>(ed_ccusto), lb_ccusto, static_cast<QLineEdit*>(ed_setor), lb_setor,
                         static_cast<QLineEdit*>(ed_obs), static_cast<QLineEdit*>(ed_item), lb_item,
                         static_cast<QLineEdit*>(ed_qtde), lb_saldo})
        e->clear();
    m_item.reset();
    m_saldo = 0;
    lista->setRowCount(0);
    pedidos::mostraultimo(m_barra.lb_ultped, this);
}

void Tfrmpedidousuario::btgravarClick()
{
    const pedidos::NovoPedido p = pedidoatual();
    // An empty string means the order passed; any other text is the reason for refusing it, and
    // nothing is written.
    const QString recusa = p.verifica();
    if (!recusa.isEmpty()) {
        ui::mensagem(recusa, ui::MessageKind::Warning, this);
        return;
    }
    Sessao& s = sessao();
    QDateTime momento;
    try {
        // The server time is taken before any write. If it fails, nothing is stored, not even the
        // user's cost centre.
        momento = DM().dataservidor();
    } catch (const db::DbError&) {
        ui::mensagem(QStringLiteral("Pedido não registrado !"), ui::MessageKind::Error, this);
        return;
    }
    // The session takes the new cost centre first. Failing to store it on the user's record only
    // warns, and the order is still saved.
    if (p.ccusto != s.usccusto) {
        s.usccusto = p.ccusto;
        if (!pedidos::gravaccustousuario(DM().bdqhm(), s.uscodigo, p.ccusto))
            ui::mensagem(QStringLiteral("C.custo não atualizado no cad do usuário !"), ui::MessageKind::Warning, this);
    }
    pedidos::ResultadoGravacao r;
    // A database error becomes the same failure gravapedido reports on its own, so both follow the
    // path below.
    try {
        r = pedidos::gravapedido(DM().bdqrvalmx(), p, s.uscodigo, s.prmccalmox, s.prm17, momento);
    } catch (const db::DbError&) {
        r.falhou = true;
        r.mensagem = QStringLiteral("Pedido não registrado !");
    }
    // There are three outcomes: stored; refused (neither flag set), where the form is kept; or
    // failed, where the message is shown and the form is cleared.
    if (!r.gravado && !r.falhou) {
        // A refusal: the lines stay for another try.
        ui::mensagem(r.mensagem, ui::MessageKind::Error, this);
        return;
    }
    // The number drawn is the window's last order whether or not it was stored: "Imprimir" then hands
    // over a failed order's number, which the printout reports as not registered.
    if (r.numero != 0)
        m_salvo = r.numero;
    if (r.falhou)
        ui::mensagem(r.mensagem, ui::MessageKind::Error, this);
    // Saved or failed, the window starts a fresh order.
    btlimparClick();
    ed_ccusto->setFocus();
}

void Tfrmpedidousuario::btimprimirClick()
{
    // The number as stored; "0" before any save, which the printout reports as not registered.
    pedidos::emitepedido(QString::number(m_salvo), this);
}

/*
 * Adjusts an order or return already recorded. Leaving the order number loads the order through
 * lepedido, checks through recusaacerto that this user may adjust it, and shows its header and
 * lines. Each Incluir or Excluir writes to the database at once against the header kept in
 * m_cabecalho, and Gravar rewrites the header's observation, sector and cost centre. feito turns
 * every write's outcome into a message: a closed or changed order is reloaded from the database.
 * The mode in the hidden lb_tipo sets the status text and the type of each new line.
 */
#include "orders/aceped.h"

#include "foundation/consulta.h"
#include "foundation/contas.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "orders/comum.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/keyfilter.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Adds a labelled read-only display to a row; the label is tied to the field by ui::rotula.
QLineEdit* leitura(QWidget* pai, QHBoxLayout* linha, const QString& nome, const QString& rotulo)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    auto* l = new QLabel(rotulo, pai);
    ui::rotula(l, e);
    linha->addWidget(l);
    linha->addWidget(e);
    return e;
}

}  // namespace

Tfrmpedidousuarioacerto::Tfrmpedidousuarioacerto(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmpedidousuarioacerto"));
    setWindowTitle(QStringLiteral("Acerto do Pedido/devolução"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    // Never shown: its text is the mode that modo() hands to pedidos::modo.
    lb_tipo = new QLabel(this);
    lb_tipo->setObjectName(QStringLiteral("lb_tipo"));
    lb_tipo->hide();

    // m_barra holds the top bar's widgets, which later code uses for the status, last order,
    // print, save and clear buttons.
    m_barra = pedidos::barrapedido(this, lay);
    lb_status = new QLabel(this);
    lb_status->setObjectName(QStringLiteral("lb_status"));
    lb_status->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold; font-size: 18pt;"));
    m_barra.linha->addWidget(lb_status);

    auto* dados = new QGroupBox(QStringLiteral("Dados sobre o Pedido"), this);
    lay->addWidget(dados);
    auto* ld = new QVBoxLayout(dados);
    auto* l0 = new QHBoxLayout;
    ld->addLayout(l0);
    ed_pedido = pedidos::campo(dados, l0, QStringLiteral("ed_pedido"), QStringLiteral("No. Pedido"), 7);
    ed_usuario = leitura(dados, l0, QStringLiteral("ed_usuario"), QStringLiteral("usuário"));
    ed_data = leitura(dados, l0, QStringLiteral("ed_data"), QStringLiteral("Data"));
    ed_hora = leitura(dados, l0, QStringLiteral("ed_hora"), QStringLiteral("Hora"));
    l0->addStretch(1);
    auto* l1 = new QHBoxLayout;
    ld->addLayout(l1);
    ed_ccusto = new ui::CodeField(dados);
    pedidos::campo(dados, l1, QStringLiteral("ed_ccusto"), QStringLiteral("Centro de Custo"), 2, ed_ccusto);
    // The cost centre cannot be typed here. It takes the session default on clearing, the loaded
    // order's value, or the lookup's choice.
    ed_ccusto->setReadOnly(true);
    btpesqcc = ui::botao(dados, "btpesqcc", QStringLiteral("&1"));
    btpesqcc->setAccessibleName(QStringLiteral("Pesquisar centro de custo"));
    l1->addWidget(btpesqcc);
    lb_ccusto = pedidos::mostrador(dados, l1, QStringLiteral("lb_ccusto"), QStringLiteral("Nome do centro de custo"));
    // Once set up, the code field reads its own name through nomeccusto, and fills lb_ccusto or
    // shows "C.Custo não existe" when checked.
    ed_ccusto->setCodeWidth(2)
        .setReader([](const QString& c) { return pedidos::nomeccusto(DM().bdqrvalmx(), c); })
        .setMissing(QStringLiteral("C.Custo não existe"))
        .setNameTarget(lb_ccusto);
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
    ed_pront = pedidos::campo(dados, l3, QStringLiteral("ed_pront"), QStringLiteral("Prontuário"), 7);
    btpesqpront = ui::botao(dados, "btpesqpront", QStringLiteral("&3"));
    btpesqpront->setAccessibleName(QStringLiteral("Pesquisar prontuário"));
    l3->addWidget(btpesqpront);
    lb_nome = pedidos::mostrador(dados, l3, QStringLiteral("lb_nome"), QStringLiteral("Internação"));
    auto* l4 = new QHBoxLayout;
    ld->addLayout(l4);
    ed_obs = pedidos::campo(dados, l4, QStringLiteral("ed_obs"), QStringLiteral("Observações"), 50);
    l4->setStretchFactor(ed_obs, 1);

    // Builds the item entry row and the lines grid, and sets the listed members that every later
    // use of them depends on, so it must come before the filters and connections below.
    pedidos::detalhepedido(this, lay, 4, {ed_item, btpesqitem, lb_item, ed_qtde, lb_saldo, btincluir, btexcuir, lista});

    // Order number, cost centre and sector take digits only.
    for (ui::Edit* e : {ed_pedido, static_cast<ui::Edit*>(ed_ccusto), static_cast<ui::Edit*>(ed_setor)})
        new ui::KeyFilter(e, ui::KeyFilter::Digits);
    // A stock quantity, not money: up to thousandths (a litre or a kilogram in millilitres or grams).
    new ui::KeyFilter(ed_qtde, ui::KeyFilter::Amount, 3);
    auto* nav = new ui::Navigator(this);
    nav->add({ed_pedido, ed_ccusto, ed_setor, ed_pront});
    nav->add({ed_item, ed_qtde}, ui::Navigator::EnterOnly);
    nav->jump(ed_qtde, btincluir);

    // A click on the order number empties it, ready for a new number.
    connect(ed_pedido, &ui::Edit::clicked, ed_pedido, &QLineEdit::clear);
    connect(ed_pedido, &ui::Edit::exited, this, [this] {
        if (!ed_pedido->text().isEmpty())
            carrega();
    });
    // Leaving with an unknown prontuário warns and empties the field.
    connect(ed_pront, &ui::Edit::exited, this, [this] {
        if (!ed_pront->text().isEmpty() && !leestadia()) {
            ui::mensagem(QStringLiteral("Este prontuário não existe!"), ui::MessageKind::Warning, this);
            ed_pront->clear();
        }
    });
    // A click with an unknown prontuário warns and moves the focus to the consult button, but
    // keeps the text.
    connect(ed_pront, &ui::Edit::clicked, this, [this] {
        if (!ed_pront->text().isEmpty() && !leestadia()) {
            ui::mensagem(QStringLiteral("Este prontuário não existe !"), ui::MessageKind::Warning, this);
            m_barra.btconsultar->setFocus();
        }
    });
    connect(ed_item, &ui::Edit::exited, this, &Tfrmpedidousuarioacerto::ed_itemExit);
    // After a cost-centre or sector lookup the code is checked at once. The prontuário and item
    // are only focused and are checked when their fields are left.
    pedidos::ligapesquisa(btpesqcc, QStringLiteral("TFrmconsultaccalmox"), ed_ccusto, this,
                          [this] { ed_ccusto->check(); });
    pedidos::ligapesquisa(btpesqsetor, QStringLiteral("TFrmconsultasetoralmox"), ed_setor, this,
                          [this] { ed_setor->check(); });
    pedidos::ligapesquisa(btpesqpront, QStringLiteral("TFrmconsultapront"), ed_pront, this,
                          [this] { ed_pront->setFocus(); });
    // The item is looked up when the field is left.
    pedidos::ligapesquisa(btpesqitem, QStringLiteral("TFrmconsultaitem"), ed_item, this,
                          [this] { ed_item->setFocus(); });
    connect(btincluir, &QPushButton::clicked, this, &Tfrmpedidousuarioacerto::btincluirClick);
    connect(btexcuir, &QPushButton::clicked, this, &Tfrmpedidousuarioacerto::btexcuirClick);
    connect(m_barra.btgravar, &QPushButton::clicked, this, &Tfrmpedidousuarioacerto::btgravarClick);
    connect(m_barra.btlimpar, &QPushButton::clicked, this, &Tfrmpedidousuarioacerto::btlimparClick);
    connect(m_barra.btimprimir, &QPushButton::clicked, this, [this] { pedidos::emitepedido(ed_pedido->text(), this); });
    resize(900, 580);
}

QString Tfrmpedidousuarioacerto::modo() const { return pedidos::modo(lb_tipo); }

// Runs once: the status shows the mode, and the window starts cleared with the focus on the order
// number.
void Tfrmpedidousuarioacerto::abertura()
{
    if (m_aberta)
        return;
    m_aberta = true;
    lb_status->setText(pedidos::situacao(modo()));
    btlimparClick();
    ed_pedido->setFocus();
}

// Empties every field and the grid, and forgets the item and the loaded header. It then shows the
// last order and refills the cost centre with the session's default, so a cleared window is never
// without one.
void Tfrmpedidousuarioacerto::btlimparClick()
{
    for (QLineEdit* e : {static_cast<QLineEdit*>(ed_pedido), static_cast<QLineEdit*>(ed_ccusto), lb_ccusto,
                         static_cast<QLineEdit*>(ed_setor), lb_setor, static_cast<QLineEdit*>(ed_pront), lb_nome,
                         static_cast<QLineEdit*>(ed_obs), ed_usuario, ed_data, ed_hora,
                         static_cast<QLineEdit*>(ed_item), lb_item, static_cast<QLineEdit*>(ed_qtde), lb_saldo})
        e->clear();
    m_item.reset();
    m_cabecalho = pedidos::CabecalhoAcerto();
    pedidos::mostraultimo(m_barra.lb_ultped, this);
    lista->setRowCount(0);
    ed_ccusto->setText(sessao().prmccalmox);
}

// Pads the prontuário to 7 characters and reads its stay. Returns true only when one is found. On
// a missing stay or a database error the label is emptied and false is returned; an error also
// shows its own message first.
bool Tfrmpedidousuarioacerto::leestadia()
{
    ed_pront->setText(zerosesquerda(ed_pront->text(), 7));
    try {
        if (const std::optional<pedidos::Estadia> e = pedidos::leestadia(DM().bdqhm(), ed_pront->text())) {
            lb_nome->setText(pedidos::linhaestadia(*e));
            return true;
        }
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    lb_nome->clear();
    return false;
}

// Text that leinteiro cannot read never queries and is refused as "Pedido não cadastrado". A
// database error shows its message and leaves the window as it was.
void Tfrmpedidousuarioacerto::carrega()
{
    const QString texto = ed_pedido->text();
    const std::optional<int> numero = leinteiro(texto);
    std::optional<pedidos::PedidoGravado> p;
    try {
        if (numero)
            p = pedidos::lepedido(DM().bdqrvalmx(), *numero);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    // Every refusal clears the whole window before warning, so nothing from a refused order can be
    // adjusted.
    auto recusa = [this](const QString& msg) {
        btlimparClick();
        ui::mensagem(msg, ui::MessageKind::Warning, this);
        ed_pedido->clear();
        ed_pedido->setFocus();
    };
    if (!p) {
        recusa(QStringLiteral("Pedido não cadastrado !"));
        return;
    }
    // recusaacerto decides, from the order, the user's code and the admin flag, whether this user
    // may adjust it. A non-empty answer is shown as the refusal.
    const QString r = pedidos::recusaacerto(*p, sessao().uscodigo, sessao().usadm);
    if (!r.isEmpty()) {
        recusa(r);
        return;
    }
    if (!p->pront.isEmpty()) {
        ed_pront->setText(p->pront);
        if (!leestadia()) {
            // Nothing of the order stays on the window: its lines cannot be adjusted without the stay.
            btlimparClick();
            ui::mensagem(QStringLiteral("Este prontuário não existe!"), ui::MessageKind::Warning, this);
            ed_pedido->setFocus();
            return;
        }
    } else {
        ed_pront->clear();
        lb_nome->clear();
    }
    ed_ccusto->setText(p->ccusto);
    lb_ccusto->setText(p->nomeccusto);
    ed_setor->setText(p->setor);
    lb_setor->setText(p->nomesetor);
    ed_obs->setText(p->obs);
    ed_usuario->setText(p->usuario);
    ed_data->setText(text::dateText(p->data));
    ed_hora->setText(p->hora);
    // The header is kept for the later line and header writes, which pass it to the database
    // calls.
    m_cabecalho = pedidos::cabecalhoacerto(*p);
    // Emptied first so no row of a previous order survives when the new count is set.
    lista->setRowCount(0);
    lista->setRowCount(int(p->linhas.size()));
    for (int i = 0; i < p->linhas.size(); ++i) {
        const pedidos::LinhaGravada& l = p->linhas.at(i);
        pedidos::defineceula(lista, i, 0, l.item);
        pedidos::defineceula(lista, i, 1, l.nome);
        pedidos::defineceula(lista, i, 2, ModeloConsulta::formata(l.qtde));
        // Column 3 keeps each line's database key, which Excluir uses to delete that line.
        pedidos::defineceula(lista, i, 3, QString::number(l.registro));
    }
}

// Keeps the order number across the clear and loads the order fresh from the database.
void Tfrmpedidousuarioacerto::recarrega()
{
    const QString numero = ed_pedido->text();
    btlimparClick();
    ed_pedido->setText(numero);
    carrega();
}

void Tfrmpedidousuarioacerto::ed_itemExit()
{
    // An empty item field keeps the previous lookup in m_item. btincluirClick refreshes it when
    // the text no longer matches.
    if (ed_item->text().isEmpty())
        return;
    // The balance is that of the order's own cost centre, and a missing item shows a zero balance.
    m_item = pedidos::pesquisaitem(ed_item, lb_item, lb_saldo, ed_ccusto->text(), true, this).item;
}

// Returns true only for an outcome other than closed, changed or failed. Closed and changed orders
// are reloaded, dropping what the window showed. A failure shows the caller's text and keeps the
// window as it is.
bool Tfrmpedidousuarioacerto::feito(pedidos::Acerto a, const QString& falha)
{
    if (a == pedidos::Acerto::Fechado) {
        ui::mensagem(QStringLiteral("Pedido já fechado!"), ui::MessageKind::Warning, this);
        recarrega();
        return false;
    }
    if (a == pedidos::Acerto::Alterado) {
        ui::mensagem(QString::fromUtf8(pedidos::MSG_PEDIDO_ALTERADO), ui::MessageKind::Warning, this);
        recarrega();
        return false;
    }
    if (a == pedidos::Acerto::Falha) {
        ui::mensagem(falha, ui::MessageKind::Error, this);
        return false;
    }
    return true;
}

// Checks run in order: order loaded, item refreshed if retyped, item present, quantity readable,
// quantity non-zero, item active, line limit. Only then is the line written. For example, an empty
// quantity becomes "0", reads as zero and gives "Informe a Quantidade !".
void Tfrmpedidousuarioacerto::btincluirClick()
{
    if (ed_pedido->text().isEmpty() || m_cabecalho.numero == 0) {
        ui::mensagem(QStringLiteral("Informe o pedido !"), ui::MessageKind::Warning, this);
        return;
    }
    if (pedidos::referencianova(ed_item, m_item))
        ed_itemExit();
    if (ed_item->text().isEmpty() || !m_item) {
        ui::mensagem(QStringLiteral("Item em branco !"), ui::MessageKind::Warning, this);
        ed_item->setFocus();
        return;
    }
    const QString qt = ed_qtde->text().trimmed().isEmpty() ? QStringLiteral("0") : ed_qtde->text();
    const std::optional<text::Decimal> q = pedidos::lequantidade(qt);
    if (!q) {
        ui::mensagem(QStringLiteral("Quantidade inválida: ") + qt.trimmed(), ui::MessageKind::Warning, this);
        ed_qtde->setFocus();
        return;
    }
    if (q->isZero()) {
        ui::mensagem(QStringLiteral("Informe a Quantidade !"), ui::MessageKind::Warning, this);
        ed_qtde->setFocus();
        return;
    }
    if (m_item->inativo) {
        ui::mensagem(QStringLiteral("Item inativo impossível movimentar "), ui::MessageKind::Warning, this);
        ed_item->clear();
        return;
    }
    const int n = pedidos::linhasgrade(lista);
    if (n >= pedidos::kMaximoLinhas) {
        ui::mensagem(
            QStringLiteral("O pedido já tem %1 itens: grave-o e faça outro pedido !").arg(pedidos::kMaximoLinhas),
            ui::MessageKind::Warning, this);
        return;
    }
    // Filled by incluilinha with the new line's key, which goes into column 3 of the grid row.
    qlonglong registro = 0;
    // The new row takes the observation and sector on the window and the stock room's cost centre.
    pedidos::LinhaAcerto nova;
    nova.tipo = modo();
    nova.usuario = sessao().uscodigo;
    nova.obs = ed_obs->text();
    nova.setor = ed_setor->text();
    nova.ccusto = sessao().prmccalmox;
    nova.item = m_item->codigo;
    nova.qtde = *q;
    const pedidos::Acerto a = pedidos::incluilinha(DM().bdqrvalmx(), m_cabecalho, nova, &registro);
    if (!feito(a, QStringLiteral("Pedido não atualizado !")))
        return;
    // The grid row shows the quantity as typed, trimmed, not as reformatted.
    pedidos::acrescentalinha(lista,
                             {m_item->codigo, m_item->nome, ed_qtde->text().trimmed(), QString::number(registro)});
    lb_item->clear();
    ed_item->setFocus();
}

// The selected row is deleted in the database by its key, unless the key is "0", in which case it
// is only removed from the grid. Nothing is removed from the grid when the deletion is refused.
void Tfrmpedidousuarioacerto::btexcuirClick()
{
    if (ed_pedido->text().isEmpty() || m_cabecalho.numero == 0) {
        ui::mensagem(QStringLiteral("Informe o pedido !"), ui::MessageKind::Warning, this);
        return;
    }
    const int l = pedidos::linhaselecionada(lista, this);
    if (l < 0)
        return;
    // A key of "0" marks a row with no stored line behind it.
    const QString chave = pedidos::celula(lista, l, 3);
    if (chave != QLatin1String("0")) {
        const pedidos::Acerto a = pedidos::excluilinha(DM().bdqrvalmx(), m_cabecalho.numero, chave.toLongLong());
        if (!feito(a, QStringLiteral("Pedido não atualizado !")))
            return;
    }
    lista->removeRow(l);
    ed_item->setFocus();
}

void Tfrmpedidousuarioacerto::btgravarClick()
{
    QString recusa;
    // The first failing check wins. A cost centre of "00" counts as not informed.
    if (ed_pedido->text().isEmpty() || m_cabecalho.numero == 0)
        recusa = QStringLiteral("Informe o pedido !");
    else if (ed_setor->text().isEmpty())
        recusa = QStringLiteral("Informe o setor !");
    else if (ed_ccusto->text().isEmpty() || ed_ccusto->text() == QLatin1String("00"))
        recusa = QStringLiteral("Informe o Centro de Custo !");
    else if (pedidos::linhasgrade(lista) == 0)
        recusa = QStringLiteral("Falta informar os itens !");
    if (!recusa.isEmpty()) {
        ui::mensagem(recusa, ui::MessageKind::Warning, this);
        return;
    }
    const pedidos::Acerto a =
        pedidos::gravacabecalho(DM().bdqrvalmx(), m_cabecalho, ed_obs->text(), ed_setor->text(), ed_ccusto->text());
    // A failed rewrite clears the window all the same; a closed or changed order is loaded again instead.
    if (!feito(a, QStringLiteral("Pedido não registrado !")) &&
        (a == pedidos::Acerto::Fechado || a == pedidos::Acerto::Alterado))
        return;
    // Reached after a successful write and also after a plain failure; only a closed or changed
    // order returns above.
    btlimparClick();
    ed_ccusto->setFocus();
}

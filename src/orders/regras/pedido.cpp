/*
 * Holds the rules and database work behind material orders: checking a new order in memory, saving
 * it under a number drawn from the contador_pedido generator, reading a stored order back, and
 * adjusting an open one. A new order passes NovoPedido::verificalinha as each line is added, then
 * verifica and gravapedido, which checks everything again inside one transaction. An adjustment
 * starts from lepedido, which groups the open rows by their header values, and cabecalhoacerto
 * copies those groups. incluilinha, excluilinha and gravacabecalho then lock the open rows against
 * those groups before writing, and falhaoufechado tells a closed order from a changed one. The
 * remaining functions build search SQL and text lines for display and printing.
 */
#include "orders/regras/pedido.h"

#include "foundation/regras/funcoes.h"
#include "platform/db/comolida.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"
#include "platform/text/dates.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTextStream>
#include <algorithm>

namespace pedidos {

namespace {

// Shared by verificalinha and gravapedido, so the balance refusal reads the same whether it comes
// when a line is added or when the order is saved.
const QString kSemSaldo = QStringLiteral("Item sem saldo, entre em contato com o setor responsável ");
// Used only in gravapedido's catch, so the window sees this text exactly when a database error
// aborted the save.
const QString kNaoRegistrado = QStringLiteral("Pedido não registrado !");

// The joins that every reader of a stored order uses: rows whose item, sector or cost centre is
// missing drop out, as they do for the stock product.
const QString kJuncaoPedido = QStringLiteral(
    "from cdpedido join cditem on it_codigo = pd_item join cdsetor on st_codigo = pd_setor "
    "join cdccusto on cc_codigo = pd_ccusto ");

// True only when db::scalar returns a valid value for sql with codigo bound to :cd; every caller
// passes a select 1 keyed on :cd.
bool existe(const QSqlDatabase& db, const QString& sql, const QString& codigo)
{
    return db::scalar(db, sql, {{QStringLiteral("cd"), codigo}}).isValid();
}

// Puts the row `registro` under its header among `cabecalhos`.
void acrescentacabecalho(QList<CabecalhoLinhas>& cabecalhos, const QVariantMap& colunas, qlonglong registro)
{
    // A linear search on whole-map equality: a group matches only when every column value compares
    // equal. Example: rows 10 and 11 with obs A and row 12 with obs B give two groups, {10, 11}
    // and {12}.
    for (CabecalhoLinhas& c : cabecalhos)
        if (c.colunas == colunas) {
            c.registros << registro;
            return;
        }
    // No group holds these values yet, so a new one starts with this row alone; groups keep the
    // order in which they were first seen.
    cabecalhos << CabecalhoLinhas{colunas, {registro}};
}

// Why a line's quantity is refused; nothing when it is a number above zero.
ChecagemLinha checaquantidade(const QString& qtde)
{
    // lequantidade already refuses text that is not a number and negative values. Zero gets
    // through it, so zero is checked separately below.
    const std::optional<text::Decimal> q = lequantidade(qtde);
    if (!q)
        return {FalhaLinha::QtdeInvalida, QStringLiteral("Quantidade inválida: ") + qtde.trimmed()};
    if (q->isZero())
        return {FalhaLinha::QtdeZero, QStringLiteral("Informe a Quantidade !")};
    return {};
}

}  // namespace

// Reads only the first line of quenor.txt in pasta, trims it and passes it to zerosesquerda with
// width 3. Returns nothing when the file cannot be opened; mensagemsemsetor holds the text to show
// in that case.
std::optional<QString> setorestacao(const QString& pasta)
{
    QFile f(QDir(pasta).filePath(QStringLiteral("quenor.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QTextStream in(&f);
    return zerosesquerda(in.readLine().trimmed(), 3);
}

// The message keeps a carriage return between its two sentences.
QString mensagemsemsetor()
{
    return QStringLiteral("Não foi definido o setor deste local, contate o suporte. ") + QLatin1Char('\r') +
           QStringLiteral(
               "deverá ser criado um arquivo com o nome quenor.txt na pasta do aplicativo, informando o "
               "setor ex: 022 (com 3 digitos) ");
}

// Read from the workstation settings. A missing or blank value falls back to the same literal that
// serves as the default; any other value goes through zerosesquerda with width 2.
QString ccustopedido()
{
    const QString cc = os::workstationSetting(QStringLiteral("pedidos/ccusto"), QStringLiteral("42")).toString();
    return cc.trimmed().isEmpty() ? QStringLiteral("42") : zerosesquerda(cc, 2);
}

// The name of the cost centre with this code, or nothing when no row matches. nomesetor below does
// the same for sectors.
std::optional<QString> nomeccusto(const QSqlDatabase& almox, const QString& codigo)
{
    db::Query q(almox, QStringLiteral("select cc_nome from cdccusto where cc_codigo = :cd"));
    q.bind(QStringLiteral("cd"), codigo);
    if (!q.first())
        return std::nullopt;
    return q.str(QStringLiteral("cc_nome"));
}

std::optional<QString> nomesetor(const QSqlDatabase& almox, const QString& codigo)
{
    db::Query q(almox, QStringLiteral("select st_nome from cdsetor where st_codigo = :cd"));
    q.bind(QStringLiteral("cd"), codigo);
    if (!q.first())
        return std::nullopt;
    return q.str(QStringLiteral("st_nome"));
}

// Looks the item up by it_referencia, the code typed in the window, while lines and saves use
// it_codigo. Only the first row returned is used. inativo is set only when the column holds
// exactly S.
std::optional<ItemAlmox> itemporreferencia(const QSqlDatabase& almox, const QString& referencia)
{
    db::Query q(almox, QStringLiteral("select it_codigo, it_referencia, it_nome, it_unid, it_inativo from cditem "
                                      "where it_referencia = :rf"));
    q.bind(QStringLiteral("rf"), referencia);
    if (!q.first())
        return std::nullopt;
    ItemAlmox i;
    i.codigo = q.str(QStringLiteral("it_codigo"));
    i.referencia = q.str(QStringLiteral("it_referencia"));
    i.nome = q.str(QStringLiteral("it_nome"));
    i.unidade = q.str(QStringLiteral("it_unid"));
    i.inativo = q.str(QStringLiteral("it_inativo")) == QLatin1String("S");
    return i;
}

// gen_id with an increment of 0 reads the generator without advancing it, so this gives the last
// number drawn. gravapedido draws a new number with an increment of 1.
qlonglong ultimopedido(const QSqlDatabase& almox)
{
    return db::scalar(almox, QStringLiteral("select gen_id(contador_pedido, 0) from rdb$database")).toLongLong();
}

// Dots become commas before validation, so " 2.5 " and "2,5" read the same. Text that
// lenumerovalido refuses, text that Decimal::parse refuses, and negative values all give nothing.
// Zero is accepted here.
std::optional<text::Decimal> lequantidade(const QString& texto)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    if (!lenumerovalido(t))
        return std::nullopt;
    const std::optional<text::Decimal> q = text::Decimal::parse(t);
    if (!q || *q < text::Decimal())
        return std::nullopt;
    return q;
}

// Sums the quantities already on the order for this item code; a line whose text does not parse
// adds zero. The balance check uses this sum so that earlier lines for the same item count along
// with the new one.
text::Decimal NovoPedido::quantidadeitem(const QString& item) const
{
    text::Decimal total;
    for (const LinhaPedido& l : linhas)
        if (l.item == item)
            total += lequantidade(l.qtde).value_or(text::Decimal());
    return total;
}

// Runs its checks in a fixed order and returns the first failure: missing item, blank quantity,
// bad or zero quantity, inactive item, full order, then balance. saldo and prm17 matter only to
// the last check.
ChecagemLinha NovoPedido::verificalinha(const QString& referencia, const std::optional<ItemAlmox>& item,
                                        const QString& qtde, const text::Decimal& saldo, double prm17) const
{
    if (referencia.trimmed().isEmpty() || !item)
        return {FalhaLinha::ItemVazio, QStringLiteral("Item em branco !")};
    if (qtde.trimmed().isEmpty())
        return {FalhaLinha::QtdeVazia, QStringLiteral("Informe a quantidade !")};
    if (const ChecagemLinha c = checaquantidade(qtde); c.falha != FalhaLinha::Nenhuma)
        return c;
    if (item->inativo)
        return {FalhaLinha::Inativo, QStringLiteral("Item inativo impossível movimentar ")};
    // Refuses a new line once the order already holds kMaximoLinhas lines.
    if (linhas.size() >= kMaximoLinhas)
        return {FalhaLinha::Limite,
                QStringLiteral("O pedido já tem %1 itens: grave-o e faça outro pedido !").arg(kMaximoLinhas)};
    // lequantidade cannot be empty here, because checaquantidade above has already parsed the same
    // text. The check applies only when prm17 is 99 and the order is not a return (D). Example:
    // saldo 10, lines for the item already totalling 4, new quantity 7: 10 < 11, so the line is
    // refused.
    if (prm17 == 99 && tipo != QLatin1String("D") && saldo < quantidadeitem(item->codigo) + *lequantidade(qtde))
        return {FalhaLinha::SemSaldo, kSemSaldo};
    return {};
}

// Checks the whole order before saving; an empty string means it passes. A cost centre of 00
// counts as missing. Lines are read up to the first one with an empty item, and lines after it are
// not checked.
QString NovoPedido::verifica() const
{
    if (setor.trimmed().isEmpty())
        return QStringLiteral("Informe o setor !");
    if (ccusto.trimmed().isEmpty() || ccusto == QLatin1String("00"))
        return QStringLiteral("Informe o Centro de Custo !");
    if (linhas.isEmpty() || linhas.first().item.isEmpty())
        return QStringLiteral("Falta informar os itens !");
    for (const LinhaPedido& l : linhas) {
        if (l.item.isEmpty())
            break;
        if (const ChecagemLinha c = checaquantidade(l.qtde); c.falha != FalhaLinha::Nenhuma)
            return c.mensagem;
    }
    return {};
}

// Saves a new order in one transaction. The steps run in order: verifica; sector, cost centre and
// each item read again from the database; the balance when prm17 is 99 and the order is not a
// return; then one insert per line, all under one drawn number. A refusal returns with gravado
// false and no commit. A DbError sets falhou and kNaoRegistrado.
ResultadoGravacao gravapedido(const QSqlDatabase& almox, const NovoPedido& p, const QString& usuario,
                              const QString& ccestoque, double prm17, const QDateTime& momento)
{
    ResultadoGravacao r;
    if (const QString m = p.verifica(); !m.isEmpty()) {
        r.mensagem = m;
        return r;
    }
    try {
        db::Transaction t(almox);
        if (!existe(almox, QStringLiteral("select 1 from cdsetor where st_codigo = :cd"), p.setor)) {
            r.mensagem = QStringLiteral("Setor não existe");
            return r;
        }
        if (!existe(almox, QStringLiteral("select 1 from cdccusto where cc_codigo = :cd"), p.ccusto)) {
            r.mensagem = QStringLiteral("C.Custo não existe");
            return r;
        }
        // Each item as the add button found it: in the stock room, active.
        for (const LinhaPedido& l : p.linhas) {
            if (l.item.isEmpty())
                break;
            db::Query it(almox, QStringLiteral("select it_inativo from cditem where it_codigo = :cd"));
            it.bind(QStringLiteral("cd"), l.item);
            if (!it.first()) {
                r.mensagem = QStringLiteral("Item em branco !");
                return r;
            }
            if (it.str(QStringLiteral("it_inativo")) == QLatin1String("S")) {
                r.mensagem = QStringLiteral("Item inativo impossível movimentar ");
                return r;
            }
        }
        if (prm17 == 99 && p.tipo != QLatin1String("D")) {
            // The balance as this transaction reads it: a delivery saved meanwhile counts.
            QHash<QString, text::Decimal> pedido;
            for (const LinhaPedido& l : p.linhas)
                pedido[l.item] += lequantidade(l.qtde).value_or(text::Decimal());
            // The query is prepared once and bound again for each item.
            db::Query s(almox, QStringLiteral("select sld_salatu from cdsaldo where sld_codigo = :cd and "
                                              "sld_ccusto = :cc"));
            for (auto it = pedido.cbegin(); it != pedido.cend(); ++it) {
                s.bind(QStringLiteral("cd"), it.key());
                s.bind(QStringLiteral("cc"), ccestoque);
                // When cdsaldo has no row for the item under ccestoque, the balance reads as zero
                // and any positive quantity is refused. Example: a balance of 5 against 6 summed
                // gives kSemSaldo.
                const text::Decimal saldo =
                    s.first() ? text::Decimal::fromVariant(s.value(QStringLiteral("sld_salatu"))) : text::Decimal();
                if (saldo < it.value()) {
                    r.mensagem = kSemSaldo;
                    return r;
                }
            }
        }
        // The number is drawn before any insert, so r.numero is already set even when a later
        // insert throws and falhou is reported.
        r.numero =
            db::scalar(almox, QStringLiteral("select gen_id(contador_pedido, 1) from rdb$database")).toLongLong();
        db::Query ins(almox, QStringLiteral(
                                 "insert into cdpedido (pd_pedido, pd_data, pd_hora, pd_obs, pd_setor, pd_ccusto, "
                                 "pd_usuario, pd_item, pd_qtde, pd_fechado, pd_pront, pd_tipo, pd_vlpv, pd_laborat, "
                                 "pd_es, pd_qtde_entrega, pd_tiposip) values (:pd, :dt, :hr, :obs, :st, :cc, :us, "
                                 ":it, :qt, 'N', '', :tp, :vl, :lb, :es, 0, :ts)"));
        // An empty tipo is saved as P. pd_es follows from tipo: S for P, E for anything else.
        const QString tipo = p.tipo.isEmpty() ? QStringLiteral("P") : p.tipo;
        // Inserts stop at the first line with an empty item, as verifica does.
        for (const LinhaPedido& l : p.linhas) {
            if (l.item.isEmpty())
                break;
            ins.bind(QStringLiteral("pd"), r.numero);
            // Every row gets the same date and the same hh:mm time from momento, so all lines of
            // one order share them.
            ins.bind(QStringLiteral("dt"), momento.date());
            ins.bind(QStringLiteral("hr"), momento.time().toString(QStringLiteral("hh:mm")));
            ins.bind(QStringLiteral("obs"), p.obs);
            ins.bind(QStringLiteral("st"), p.setor);
            ins.bind(QStringLiteral("cc"), p.ccusto);
            ins.bind(QStringLiteral("us"), usuario);
            ins.bind(QStringLiteral("it"), l.item);
            // Quantity and price are parsed again here; text that does not parse is stored as
            // zero.
            ins.bind(QStringLiteral("qt"), lequantidade(l.qtde).value_or(text::Decimal()).toDouble());
            ins.bind(QStringLiteral("tp"), tipo);
            ins.bind(QStringLiteral("vl"), lequantidade(l.preco).value_or(text::Decimal()).toDouble());
            ins.bind(QStringLiteral("lb"), l.laborat);
            ins.bind(QStringLiteral("es"), tipo == QLatin1String("P") ? QStringLiteral("S") : QStringLiteral("E"));
            ins.bind(QStringLiteral("ts"), l.tiposip);
            ins.exec();
        }
        // gravado becomes true only after the commit succeeds.
        t.commit();
        r.gravado = true;
    } catch (const db::DbError&) {
        r.falhou = true;
        r.mensagem = kNaoRegistrado;
    }
    return r;
}

// Writes the cost centre into the user's cadusu row in the main database, not the stock-room one.
// Any DbError gives false.
bool gravaccustousuario(const QSqlDatabase& principal, const QString& usuario, const QString& ccusto)
{
    try {
        db::Transaction t(principal);
        db::execute(principal, QStringLiteral("update cadusu set us_ccusto = :cc where us_codigo = :usu"),
                    {{QStringLiteral("cc"), ccusto}, {QStringLiteral("usu"), usuario}});
        t.commit();
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

// Reads every row of the order in pd_registro order. Returns nothing when no row survives the
// joins in kJuncaoPedido. Header fields come from the first row only, including fechado, while
// each LinhaGravada also carries its own closed flag and delivery data.
std::optional<PedidoGravado> lepedido(const QSqlDatabase& almox, qlonglong numero)
{
    db::Query q(almox, QStringLiteral("select pd_registro, pd_pedido, pd_data, pd_hora, pd_obs, pd_setor, pd_ccusto, "
                                      "pd_usuario, pd_item, pd_qtde, pd_fechado, pd_pront, pd_tipo, pd_qtde_entrega, "
                                      "pd_data_entrega, pd_hora_entrega, pd_usuario_entrega, it_referencia, it_nome, "
                                      "it_unid, st_nome, cc_nome ") +
                           kJuncaoPedido + QStringLiteral("where pd_pedido = :pd order by pd_registro"));
    q.bind(QStringLiteral("pd"), numero);
    q.exec();
    std::optional<PedidoGravado> r;
    while (q.next()) {
        if (!r) {
            r.emplace();
            r->numero = numero;
            r->tipo = q.str(QStringLiteral("pd_tipo"));
            r->ccusto = q.str(QStringLiteral("pd_ccusto"));
            r->nomeccusto = q.str(QStringLiteral("cc_nome"));
            r->setor = q.str(QStringLiteral("pd_setor"));
            r->nomesetor = q.str(QStringLiteral("st_nome"));
            r->obs = q.str(QStringLiteral("pd_obs"));
            r->usuario = q.str(QStringLiteral("pd_usuario"));
            r->data = q.date(QStringLiteral("pd_data"));
            r->hora = q.str(QStringLiteral("pd_hora"));
            r->pront = q.str(QStringLiteral("pd_pront")).trimmed();
            r->fechado = q.str(QStringLiteral("pd_fechado"));
        }
        // An adjustment rewrites only the open rows: their headers are the ones it rests on.
        if (q.str(QStringLiteral("pd_fechado")) == QLatin1String("N")) {
            QVariantMap colunas;
            // The values of the kColunasCabecalho columns form the key that puts this open row in
            // a group with the other rows that share them.
            for (const QString& c : kColunasCabecalho)
                colunas.insert(c, q.value(c));
            acrescentacabecalho(r->gravado, colunas, q.bigint(QStringLiteral("pd_registro")));
        }
        LinhaGravada l;
        l.registro = q.bigint(QStringLiteral("pd_registro"));
        l.item = q.str(QStringLiteral("pd_item"));
        l.referencia = q.str(QStringLiteral("it_referencia"));
        l.nome = q.str(QStringLiteral("it_nome"));
        l.unidade = q.str(QStringLiteral("it_unid"));
        l.usuario = q.str(QStringLiteral("pd_usuario"));
        l.fechado = q.str(QStringLiteral("pd_fechado"));
        l.qtde = q.number(QStringLiteral("pd_qtde"));
        l.dataentrega = q.date(QStringLiteral("pd_data_entrega"));
        l.horaentrega = q.str(QStringLiteral("pd_hora_entrega"));
        l.usuarioentrega = q.str(QStringLiteral("pd_usuario_entrega"));
        l.qtdeentrega = q.number(QStringLiteral("pd_qtde_entrega"));
        r->linhas << l;
    }
    return r;
}

// Looks up a patient stay by its record number in the main database. The left join keeps a stay
// that has no matching insurer row.
std::optional<Estadia> leestadia(const QSqlDatabase& principal, const QString& pront)
{
    db::Query q(principal, QStringLiteral("select pc_pront, pc_nome, pc_dtadm, pc_hradm, pc_leito, cv_nome from cdprt "
                                          "left join cdconv on cv_codigo = pc_conv where pc_pront = :pc"));
    q.bind(QStringLiteral("pc"), pront);
    if (!q.first())
        return std::nullopt;
    Estadia e;
    e.pront = q.str(QStringLiteral("pc_pront"));
    e.nome = q.str(QStringLiteral("pc_nome"));
    e.dtadm = q.date(QStringLiteral("pc_dtadm"));
    e.hradm = q.str(QStringLiteral("pc_hradm"));
    e.leito = q.str(QStringLiteral("pc_leito"));
    e.convenio = q.str(QStringLiteral("cv_nome"));
    return e;
}

// Builds a one-line summary: the name, admission date and admission time.
QString linhaestadia(const Estadia& e)
{
    return e.nome + QStringLiteral(" Dt.adm: ") + text::dateText(e.dtadm) + QLatin1Char(' ') + e.hradm;
}

// Empty text means the adjustment may go on. A closed order is refused for everyone. Otherwise
// only an administrator (usadm S) or the user stored on the order may adjust it.
QString recusaacerto(const PedidoGravado& p, const QString& usuario, const QString& usadm)
{
    if (p.fechado == QLatin1String("S"))
        return QStringLiteral("Pedido já fechado!");
    if (usadm != QLatin1String("S") && p.usuario != usuario)
        return QStringLiteral("O acerto/exclusão só será realizado pelo usuário que cadastrou ou o administrador!");
    return {};
}

// Copies only what the adjustment writes need: the number, date, time and record number that new
// rows reuse, and the open-row groups that the locks compare against.
CabecalhoAcerto cabecalhoacerto(const PedidoGravado& p)
{
    CabecalhoAcerto c;
    c.numero = p.numero;
    c.data = p.data;
    c.hora = p.hora;
    c.pront = p.pront;
    c.gravado = p.gravado;
    return c;
}

namespace {

// Counts the rows of the order still marked open (N).
int linhasabertas(const QSqlDatabase& almox, qlonglong numero)
{
    return db::scalar(almox, QStringLiteral("select count(*) from cdpedido where pd_pedido = :pd and pd_fechado = 'N'"),
                      {{QStringLiteral("pd"), numero}})
        .toInt();
}

// "pd_registro in (...)" for the keys, in lists the engine takes; false for none.
QString registrosem(const QList<qlonglong>& registros)
{
    // 1 = 0 matches no row, so an empty key list selects nothing, and its not form selects every
    // row.
    if (registros.isEmpty())
        return QStringLiteral("1 = 0");
    QStringList partes;
    // Keys go in groups of at most 1000, joined by or. Example: 2500 keys give three in lists, of
    // 1000, 1000 and 500 keys.
    for (qsizetype i = 0; i < registros.size(); i += 1000) {
        QStringList chaves;
        for (qsizetype j = i; j < std::min(registros.size(), i + 1000); ++j)
            chaves << QString::number(registros.at(j));
        partes << QStringLiteral("pd_registro in (") + chaves.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return QLatin1Char('(') + partes.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

// The headers an adjustment rests on, in a where clause: each row it knows holds the header it knows;
// a row added since at another workstation is not its to check. NULL and empty text are one header:
// the rows of one order, written by the older program, may hold either.
QString cabecalholido(const CabecalhoAcerto& c)
{
    QList<qlonglong> todos;
    QStringList variantes;
    // Group v becomes its rows plus, for each header column, equality with the bound value
    // :l<v>_<column>. Both sides go through coalesce, and the parameter is cast to varchar(50), so
    // the comparison is made as text.
    for (qsizetype v = 0; v < c.gravado.size(); ++v) {
        todos << c.gravado.at(v).registros;
        QString s = registrosem(c.gravado.at(v).registros);
        for (const QString& coluna : kColunasCabecalho)
            s += QStringLiteral(" and coalesce(%1, '') = coalesce(cast(:l%2_%1 as varchar(50)), '')")
                     .arg(coluna)
                     .arg(v);
        variantes << QLatin1Char('(') + s + QLatin1Char(')');
    }
    // Rows in none of the groups pass through the leading not branch unchecked, so a row added
    // elsewhere is not counted as a change.
    variantes.prepend(QStringLiteral("not ") + registrosem(todos));
    return QStringLiteral(" and (") + variantes.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

// Binds the values read for each group under the names l<v>_<column>. These must match the
// placeholders that cabecalholido writes, so both functions walk the groups and kColunasCabecalho
// in the same way.
void ligacabecalho(db::Query& q, const CabecalhoAcerto& c)
{
    for (qsizetype v = 0; v < c.gravado.size(); ++v)
        for (const QString& coluna : kColunasCabecalho)
            q.bind(QStringLiteral("l%1_%2").arg(v).arg(coluna), c.gravado.at(v).colunas.value(coluna));
}

// The order's open rows locked, all of them still holding the header as loaded: Feito, or Fechado
// when none is open. The update is what locks them: a close or a rewrite by another workstation
// either came before or waits for this transaction. An open row no longer as loaded, or held by
// another workstation's save, throws db::LinhaAlterada (MSG_PEDIDO_ALTERADO): the order, read again
// once rolled back, tells a close from a change (falhaoufechado).
Acerto travacomolido(const QSqlDatabase& almox, const CabecalhoAcerto& c)
{
    // The open rows are counted first so that gravacomolida knows how many rows the update must
    // touch. Example: three open rows, one of them rewritten elsewhere: the update touches two,
    // not three, and LinhaAlterada is thrown.
    const int abertas = linhasabertas(almox, c.numero);
    if (abertas == 0)
        return Acerto::Fechado;
    // Setting pd_fechado to its own value changes no data but takes the row locks.
    db::Query q(almox, QStringLiteral("update cdpedido set pd_fechado = pd_fechado where pd_pedido = :pd and "
                                      "pd_fechado = 'N'") +
                           cabecalholido(c));
    q.bind(QStringLiteral("pd"), c.numero);
    ligacabecalho(q, c);
    db::gravacomolida(q, MSG_PEDIDO_ALTERADO, abertas);
    return Acerto::Feito;
}

// A write rolled back on a database error: the stock room closing the order, or another workstation
// rewriting its header, at the same time conflicts with it; the order, read now, says which.
Acerto falhaoufechado(const QSqlDatabase& almox, const CabecalhoAcerto& c)
{
    // Any error while reading here is swallowed and gives Falha.
    try {
        if (linhasabertas(almox, c.numero) == 0)
            return Acerto::Fechado;
        db::Query q(almox, QStringLiteral("select count(*) from cdpedido where pd_pedido = :pd and pd_fechado = 'N'") +
                               cabecalholido(c));
        q.bind(QStringLiteral("pd"), c.numero);
        ligacabecalho(q, c);
        // When fewer open rows match the loaded header than are open in all, some row has changed,
        // so the result is Alterado. Equal counts leave the cause unknown and give Falha.
        if (q.first() && q.value(0).toInt() != linhasabertas(almox, c.numero))
            return Acerto::Alterado;
    } catch (const db::DbError&) {
    }
    return Acerto::Falha;
}

// The form used by excluilinha, which holds no header: it can only tell a fully closed order
// (Fechado) from any other failure (Falha).
Acerto falhaoufechado(const QSqlDatabase& almox, qlonglong numero)
{
    try {
        if (linhasabertas(almox, numero) == 0)
            return Acerto::Fechado;
    } catch (const db::DbError&) {
    }
    return Acerto::Falha;
}

}  // namespace

// Adds one open row to an order being adjusted. A quantity not above zero is refused before any
// database work. The open rows are locked first, then the item is checked, then the row is
// inserted with the header's date, time and record number. On success, c.gravado gains the new
// row, and its key is written to registro when that pointer is given.
Acerto incluilinha(const QSqlDatabase& almox, CabecalhoAcerto& c, const LinhaAcerto& l, qlonglong* registro)
{
    const QString& item = l.item;
    if (!(text::Decimal() < l.qtde))
        return Acerto::Falha;
    try {
        db::Transaction t(almox);
        // The open rows locked: a close that committed first left none or conflicts here; one that
        // comes later waits for this transaction and then closes the new row too.
        if (const Acerto a = travacomolido(almox, c); a != Acerto::Feito)
            return a;
        // The item as the add button found it: in the stock room, active.
        if (!existe(almox,
                    QStringLiteral("select 1 from cditem where it_codigo = :cd and coalesce(it_inativo, '') <> 'S'"),
                    item))
            return Acerto::Falha;
        const QString modo = l.tipo.isEmpty() ? QStringLiteral("P") : l.tipo;
        // pd_vlpv, pd_laborat and pd_tiposip get fixed values here, whereas gravapedido takes them
        // from the line.
        db::Query ins(almox, QStringLiteral(
                                 "insert into cdpedido (pd_pedido, pd_data, pd_hora, pd_obs, pd_setor, pd_ccusto, "
                                 "pd_usuario, pd_item, pd_qtde, pd_fechado, pd_pront, pd_tipo, pd_vlpv, pd_laborat, "
                                 "pd_es, pd_qtde_entrega, pd_tiposip) values (:pd, :dt, :hr, :obs, :st, :cc, :us, "
                                 ":it, :qt, 'N', :pc, :tp, 0, '', :es, 0, '1') returning pd_registro"));
        ins.bind(QStringLiteral("pd"), c.numero);
        ins.bind(QStringLiteral("dt"), c.data);
        ins.bind(QStringLiteral("hr"), c.hora);
        ins.bind(QStringLiteral("obs"), l.obs);
        ins.bind(QStringLiteral("st"), l.setor);
        ins.bind(QStringLiteral("cc"), l.ccusto);
        ins.bind(QStringLiteral("us"), l.usuario);
        ins.bind(QStringLiteral("it"), item);
        ins.bind(QStringLiteral("qt"), l.qtde.toDouble());
        ins.bind(QStringLiteral("pc"), c.pront);
        ins.bind(QStringLiteral("tp"), modo);
        ins.bind(QStringLiteral("es"), modo == QLatin1String("P") ? QStringLiteral("S") : QStringLiteral("E"));
        // If the returning clause yields no row, the key stays 0.
        const qlonglong chave = ins.first() ? ins.bigint(QStringLiteral("pd_registro")) : 0;
        ins.close();
        t.commit();
        // The next write of this adjustment rests on the row as written.
        acrescentacabecalho(c.gravado,
                            {{QStringLiteral("pd_obs"), l.obs},
                             {QStringLiteral("pd_setor"), l.setor},
                             {QStringLiteral("pd_ccusto"), l.ccusto}},
                            chave);
        if (registro)
            *registro = chave;
        return Acerto::Feito;
    } catch (const db::DbError&) {
        // A failed write is sorted out by falhaoufechado against the header the caller loaded.
        return falhaoufechado(almox, c);
    }
}

// Deletes one row by its key, and only while that row belongs to order numero and is still open.
Acerto excluilinha(const QSqlDatabase& almox, qlonglong numero, qlonglong registro)
{
    try {
        db::Transaction t(almox);
        // Only a row still open, as the list showed it.
        db::Query q(almox, QStringLiteral("delete from cdpedido where pd_registro = :pd and pd_pedido = :pe "
                                          "and pd_fechado = 'N'"));
        q.bind(QStringLiteral("pd"), registro).bind(QStringLiteral("pe"), numero);
        try {
            // A LinhaAlterada thrown here is handled in place instead of reaching the outer catch.
            db::gravacomolida(q, MSG_PEDIDO_ALTERADO);
        } catch (const db::LinhaAlterada&) {
            // Read again once rolled back: the row closed (or gone) since, or held by another
            // workstation's save, which the order as it is now tells apart.
            t.rollback();
            db::Query aberta(almox, QStringLiteral("select 1 from cdpedido where pd_registro = :pd and "
                                                   "pd_fechado = 'N'"));
            aberta.bind(QStringLiteral("pd"), registro);
            // A row that is no longer open, or is gone, counts as Fechado. A row still open means
            // the delete was held back; the order-level check then gives Falha, because at least
            // this row is still open.
            return aberta.first() ? falhaoufechado(almox, numero) : Acerto::Fechado;
        }
        t.commit();
        return Acerto::Feito;
    } catch (const db::DbError&) {
        return falhaoufechado(almox, numero);
    }
}

// Rewrites obs, sector and cost centre on every open row of the order. The sector and cost centre
// must exist, which is checked before the lock; then travacomolido confirms the rows still hold
// the header in lido. lido itself is not changed, so after success it no longer matches the rows
// it rewrote.
Acerto gravacabecalho(const QSqlDatabase& almox, const CabecalhoAcerto& lido, const QString& obs, const QString& setor,
                      const QString& ccusto)
{
    try {
        db::Transaction t(almox);
        if (!existe(almox, QStringLiteral("select 1 from cdsetor where st_codigo = :cd"), setor) ||
            !existe(almox, QStringLiteral("select 1 from cdccusto where cc_codigo = :cd"), ccusto))
            return Acerto::Falha;
        if (const Acerto a = travacomolido(almox, lido); a != Acerto::Feito)
            return a;
        // Closed rows keep their old header values; only rows with pd_fechado N are updated.
        db::execute(almox,
                    QStringLiteral("update cdpedido set pd_obs = :obs, pd_setor = :st, pd_ccusto = :cc "
                                   "where pd_pedido = :pd and pd_fechado = 'N'"),
                    {{QStringLiteral("obs"), obs},
                     {QStringLiteral("st"), setor},
                     {QStringLiteral("cc"), ccusto},
                     {QStringLiteral("pd"), lido.numero}});
        t.commit();
        return Acerto::Feito;
    } catch (const db::DbError&) {
        return falhaoufechado(almox, lido);
    }
}

// Builds the search over pd_data between :inicio and :fim, and puts those two values in parametros
// for the caller to bind. Pendentes keeps open rows, Fechados keeps closed ones, and any other
// value adds no filter. distinct merges the rows of one order only when every selected column
// matches, so an order whose rows differ in pd_fechado appears once for each value.
QString sqlbusca(const QDate& inicio, const QDate& fim, Situacao situacao, OrdemBusca ordem, QVariantMap& parametros)
{
    QString sql = QStringLiteral(
        "select distinct pd_pedido, pd_tipo, pd_fechado, pd_data, pd_hora, pd_usuario, st_nome, cc_nome, pd_pront, "
        "pd_obs, pd_nem, pd_data_entrega, pd_hora_entrega, pd_usuario_entrega from cdpedido "
        "join cdccusto on cc_codigo = pd_ccusto join cdsetor on st_codigo = pd_setor "
        "where pd_data between :inicio and :fim");
    if (situacao == Situacao::Pendentes)
        sql += QStringLiteral(" and pd_fechado = 'N'");
    else if (situacao == Situacao::Fechados)
        sql += QStringLiteral(" and pd_fechado = 'S'");
    switch (ordem) {
    case OrdemBusca::Data:
        sql += QStringLiteral(" order by pd_data, pd_hora, pd_pedido");
        break;
    case OrdemBusca::Pedido:
        sql += QStringLiteral(" order by pd_pedido");
        break;
    case OrdemBusca::Usuario:
        sql += QStringLiteral(" order by pd_usuario, pd_data, pd_pedido");
        break;
    }
    parametros.insert(QStringLiteral("inicio"), inicio);
    parametros.insert(QStringLiteral("fim"), fim);
    return sql;
}

// Builds text lines for a detail view: the order number, then the patient block when pront is not
// blank and the stay is found, then one padded line per row. Each row line holds reference, name,
// unit and quantity in widths 7, 29, 5 and 8, and a closing hint line ends the list.
QStringList detalhe(const QSqlDatabase& almox, const QSqlDatabase& principal, qlonglong numero, const QString& pront)
{
    QStringList r;
    r << QStringLiteral("Pedido: ") + QString::number(numero);
    if (!pront.trimmed().isEmpty()) {
        if (const std::optional<Estadia> e = leestadia(principal, pront.trimmed())) {
            r << QStringLiteral("Prontuário: ") + e->pront + QLatin1Char(' ') + e->nome;
            r << QStringLiteral("Admissão..: ") + text::dateText(e->dtadm) + QLatin1Char(' ') + e->hradm;
            r << QStringLiteral("Leito.....: ") + e->leito;
            r << QStringLiteral("Convênio..: ") + e->convenio;
            r << QString();
        }
    }
    r << QStringLiteral("Itens do Pedido ");
    db::Query q(almox, QStringLiteral("select it_referencia, it_nome, it_unid, pd_qtde from cdpedido join cditem on "
                                      "it_codigo = pd_item where pd_pedido = :pd order by pd_registro"));
    q.bind(QStringLiteral("pd"), numero);
    q.exec();
    while (q.next())
        r << espacosdireita(q.str(QStringLiteral("it_referencia")), 7) + QLatin1Char(' ') +
                 espacosdireita(q.str(QStringLiteral("it_nome")), 29) + QLatin1Char(' ') +
                 espacosdireita(q.str(QStringLiteral("it_unid")), 5) + QLatin1Char(' ') +
                 formatanumero(escrevenumero(q.number(QStringLiteral("pd_qtde")), 6, false), 8) + QLatin1Char(' ');
    r << QString() << QStringLiteral("< PARA SAIR CLIQUE DUPLO  >");
    return r;
}

// numero comes in as text, so the caller chooses how it is formatted.
QString subtituloimpressao(const PedidoGravado& p, const QString& numero)
{
    return QStringLiteral("No. do Pedido: ") + numero + QStringLiteral(" Data: ") +
           text::dateText(p.data) + QLatin1Char(' ') + p.hora + QStringLiteral(" C.custo: ") + p.nomeccusto +
           QStringLiteral(" usuário: ") + p.usuario + QLatin1Char(' ') + QStringLiteral("Setor: ") + p.nomesetor;
}

// Builds print lines: rows numbered from 001, each with item code, name, unit, quantity and user,
// and closed rows also get delivery date, time, quantity and user. After them come a blank line,
// the patient line when estadia is given, and the observation last.
QStringList linhasimpressao(const PedidoGravado& p, const std::optional<Estadia>& estadia)
{
    QStringList r;
    int n = 0;
    for (const LinhaGravada& l : p.linhas) {
        QString s = zerosesquerda(QString::number(++n), 3) + QStringLiteral("  ") + espacosdireita(l.item, 10) +
                    espacosdireita(l.nome, 35) + QLatin1Char(' ') + espacosdireita(l.unidade, 5) + QLatin1Char(' ') +
                    formataquantidade(escrevenumero(l.qtde, 6, false), 12) + QStringLiteral("  ") +
                    espacosdireita(l.usuario, 4) + QLatin1Char(' ');
        if (l.fechado == QLatin1String("S"))
            s += QStringLiteral("entrega ") + text::dateText(l.dataentrega) + QLatin1Char(' ') + l.horaentrega +
                 QLatin1Char(' ') + formataquantidade(escrevenumero(l.qtdeentrega, 6, false), 12) + QLatin1Char(' ') +
                 espacosdireita(l.usuarioentrega, 4) + QLatin1Char(' ');
        r << s;
    }
    r << QString();
    if (estadia)
        r << QStringLiteral("Prontuário: ") + estadia->pront + QLatin1Char('-') + estadia->nome +
                 QStringLiteral(" adm: ") + text::dateText(estadia->dtadm) + QLatin1Char(' ') + estadia->hradm;
    r << QStringLiteral("Observações: ") + p.obs;
    return r;
}

}  // namespace pedidos

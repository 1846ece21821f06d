/*
 * Builds a budget of exams, fees and procedures, saves it under one new number, finds past budgets
 * and lays out the printed copy. Itens holds the rows a screen fills through adiciona and remove,
 * each with text cells and a Decimal amount, and verifica checks the header before saving. grava
 * re-checks every code and amount against the database, draws the next number from the generator
 * and inserts one row per item in one transaction. leorcamento reads a saved budget back into
 * Impressao, and linhasimpressao turns it, together with the session's company data, into the
 * printed text lines.
 */
#include "frontdesk/regras/orcamento.h"

#include "accounts/regras/textoconta.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

using text::Decimal;

namespace orcamento {

namespace {
QString msgorc(const char* s) { return QString::fromUtf8(s); }
}  // namespace

// A row counts as filled when any of its three code cells holds non-blank text. The description
// and the amount do not count.
bool ocupada(const Item& i)
{
    return !i.celulas[COD].trimmed().isEmpty() || !i.celulas[TAXA].trimmed().isEmpty() ||
           !i.celulas[PROCED].trimmed().isEmpty();
}

// Blank text is a zero amount, not an error; nothing is returned only when readAmount rejects the
// text.
std::optional<Decimal> leprecodigitado(const QString& texto)
{
    QString s = texto.trimmed();
    if (s.isEmpty())
        return Decimal();
    // "." typed is the decimal sign too; one sign only.
    if (!s.contains(QLatin1Char(',')) && s.count(QLatin1Char('.')) == 1)
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    return text::readAmount(s);
}

// Accepts 0 up to, but not including, 10^12 with at most two decimals. 0.005 fails because
// rounding it to cents changes it.
bool precovalido(const Decimal& v)
{
    static const Decimal limite = *Decimal::parse(QStringLiteral("1000000000000"));
    return !(v < Decimal()) && v < limite && v.rounded(2) == v;
}

// Left-pads the text with spaces up to largura. A longer text is returned whole and never cut.
QString formatavalor(const Decimal& v, int largura)
{
    const QString r = v.format(2, false, 1);
    return r.size() < largura ? espacos(largura - int(r.size())) + r : r;
}

Decimal Itens::total() const
{
    Decimal s;
    for (const Item& i : m_itens)
        s += i.valor;
    return s;
}

// Codes are trimmed before the filled check. The refusals come in this order: no code, list
// already at kMaxItens, unreadable price.
std::optional<QString> Itens::adiciona(const Entrada& e)
{
    Item i;
    i.celulas[COD] = e.exame.trimmed();
    i.celulas[TAXA] = e.taxa.trimmed();
    i.celulas[PROCED] = e.proced.trimmed();
    if (!orcamento::ocupada(i))
        return msgorc(MSG_SEM_CODIGO);
    if (quantidade() >= kMaxItens)
        return msgorc(MSG_CHEIO);
    const std::optional<Decimal> preco = leprecodigitado(e.valor);
    if (!preco)
        return msgorc(MSG_VALOR_INVALIDO);
    // The exam's name, else the procedure's, else the fee's; each only beside its code (an unknown
    // code leaves its message in the name box and an empty field).
    const std::pair<QString, QString> nomes[] = {{i.celulas[COD], e.nomeexame},
                                                 {i.celulas[PROCED], e.nomeproced},
                                                 {i.celulas[TAXA], e.nometaxa}};
    for (const auto& [codigo, nome] : nomes)
        if (!codigo.isEmpty() && !nome.trimmed().isEmpty()) {
            i.celulas[DESCRICAO] = nome.trimmed();
            break;
        }
    i.valor = *preco;
    i.celulas[VALOR] = formatavalor(i.valor);
    m_itens << i;
    return std::nullopt;
}

std::optional<QString> Itens::remove(int linha)
{
    // Removal is refused unless the row at linha is filled.
    if (!ocupada(linha))
        return msgorc(MSG_SELECIONE_EXAME);
    m_itens.removeAt(linha);
    return std::nullopt;
}

// Checks in order: the insurer, then the collection post, then that the selected row is filled.
std::optional<QString> verifica(const Orcamento& o, int selecionada)
{
    if (o.conv.trimmed().isEmpty())
        return msgorc(MSG_CONVENIO);
    if (o.posto.trimmed().isEmpty())
        return msgorc(MSG_POSTO);
    if (!o.itens.ocupada(selecionada))
        return msgorc(MSG_SELECIONE_ITEM);
    return std::nullopt;
}

namespace {

// A code as its field's exit leaves it: `largura` digits of a row that exists.
bool existe(const QSqlDatabase& bd, const QString& sql, const QString& codigo, int largura)
{
    // Requires exact width and digits only. For width 2, "05" is looked up, while "5" and "5A" are
    // refused without a query.
    if (codigo.size() != largura)
        return false;
    for (QChar c : codigo)
        if (!c.isDigit())
            return false;
    return db::scalar(bd, sql, {{QStringLiteral("cd"), codigo}}).isValid();
}

// Throws Recusa at the first failure: insurer (2 digits), post (3), then for each item its exam,
// fee and procedure codes (4 digits each, blank ones skipped), followed by its amount.
void verificacodigos(const QSqlDatabase& bd, const Orcamento& o)
{
    if (!existe(bd, QStringLiteral("select cv_codigo from cdconv where cv_codigo = :cd"), o.conv.trimmed(), 2))
        throw Recusa(QStringLiteral("Convênio não existe"));
    if (!existe(bd, QStringLiteral("select ptcol_codigo from cdpostocoleta where ptcol_codigo = :cd"),
                o.posto.trimmed(), 3))
        throw Recusa(QStringLiteral("Posto de Coleta não existe"));
    for (const Item& i : o.itens.itens()) {
        const QString ex = i.celulas[COD].trimmed(), tx = i.celulas[TAXA].trimmed(), pd = i.celulas[PROCED].trimmed();
        if (!ex.isEmpty() && !existe(bd, QStringLiteral("select ex_codigo from cdexame where ex_codigo = :cd"), ex, 4))
            throw Recusa(QStringLiteral("Exame não existe"));
        if (!tx.isEmpty() && !existe(bd, QStringLiteral("select sv_codigo from cdserv where sv_codigo = :cd"), tx, 4))
            throw Recusa(QString::fromUtf8("Serviço não existe"));
        if (!pd.isEmpty() && !existe(bd, QStringLiteral("select pd_codigo from cdproced where pd_codigo = :cd"), pd, 4))
            throw Recusa(QStringLiteral("Procedimento não existe"));
        if (!precovalido(i.valor))
            throw Recusa(msgorc(MSG_VALOR_INVALIDO));
    }
}

}  // namespace

int grava(const QSqlDatabase& bd, const Orcamento& o, const QDate& data, const QString& usuario,
          const std::function<void(int)>& antesdoitem)
{
    // The date and every code are checked before a number is drawn, so a refused budget takes no
    // number.
    if (!data.isValid())
        throw Recusa(QStringLiteral("Data Inválida !"));
    verificacodigos(bd, o);
    // The number is drawn before the transaction opens and is shared by every item row of this
    // budget.
    const int numero = db::scalar(bd, QStringLiteral("select gen_id(contador_orcamento,1) from rdb$database")).toInt();
    db::Transaction tr(bd);
    db::Query q(bd, QStringLiteral("insert into cdorcamento (oc_codigo,oc_exame,oc_taxa,oc_proced,oc_nome,"
                                   "oc_data,oc_conv,oc_req,oc_forma,oc_obs,oc_valor,oc_posto,oc_usuario)"
                                   " values (:c1,:c2,:c3,:c4,:c5,:c6,:c7,:c8,:c9,:c10,:c11,:c12,:c13)"));
    for (int n = 0; n < o.itens.quantidade(); ++n) {
        const Item& i = o.itens.itens().at(n);
        // antesdoitem, when given, is called with the item's index before that item's insert.
        if (antesdoitem)
            antesdoitem(n);
        // Texts are cut to 40 characters. The requester is upper-cased, and pesquisa upper-cases
        // its name too, so a prefix search can match.
        const QVariant valores[] = {numero,
                                    i.celulas[COD].trimmed(),
                                    i.celulas[TAXA].trimmed(),
                                    i.celulas[PROCED].trimmed(),
                                    i.celulas[DESCRICAO].left(40),
                                    data,
                                    o.conv.trimmed(),
                                    o.requisitante.trimmed().toUpper().left(40),
                                    o.forma.trimmed().left(40),
                                    o.obs.trimmed().left(40),
                                    i.valor.toDouble(),
                                    o.posto.trimmed(),
                                    usuario};
        // Binds c1 to c13 in array order, so the array's order must match the insert's column
        // list.
        for (int c = 0; c < 13; ++c)
            q.bind(QStringLiteral("c%1").arg(c + 1), valores[c]);
        q.exec();
    }
    tr.commit();
    return numero;
}

QString ultimoorcamento(const QSqlDatabase& bd)
{
    // gen_id with step 0 reads the counter's current value without advancing it.
    const QVariant v = db::scalar(bd, QStringLiteral("select gen_id(contador_orcamento,0) from rdb$database"));
    return zerosesquerda(QString::number(v.toLongLong()), 6);
}

std::optional<QString> verificaperiodo(const QDate& inicio, const QDate& fim)
{
    // Only a fully given, inverted period is refused; a missing start or end passes.
    if (inicio.isValid() && fim.isValid() && fim < inicio)
        return msgorc(MSG_PERIODO);
    return std::nullopt;
}

QString sqlpesquisa(bool pornome)
{
    return QStringLiteral(
               "select oc_codigo, oc_data, oc_req, oc_nome, oc_valor, oc_conv, oc_forma, oc_obs, "
               "oc_usuario, oc_exame, oc_proced, oc_taxa from cdorcamento where ") +
           (pornome ? QStringLiteral("oc_req starting with :nome") : QStringLiteral("oc_data between :ini and :fim")) +
           QStringLiteral(" order by oc_data, oc_codigo");
}

QList<QVariantMap> pesquisa(const QSqlDatabase& bd, const QString& nome, const QDate& inicio, const QDate& fim)
{
    const QString n = nome.trimmed().toUpper();
    // A non-blank name searches by requester prefix and ignores the dates; otherwise the date
    // range is used.
    if (!n.isEmpty())
        return db::rows(bd, sqlpesquisa(true), {{QStringLiteral("nome"), n}});
    return db::rows(bd, sqlpesquisa(false), {{QStringLiteral("ini"), inicio}, {QStringLiteral("fim"), fim}});
}

Decimal Impressao::total() const
{
    Decimal s;
    // Each amount is rounded to cents before it is added.
    for (const auto& i : itens)
        s += i.second.rounded(2);
    return s;
}

std::optional<Impressao> leorcamento(const QSqlDatabase& bd, const QString& numero)
{
    bool ok = false;
    // A number that is not an integer gives nothing, and no query is run.
    const int n = numero.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    const QList<QVariantMap> l =
        db::rows(bd,
                 QStringLiteral(
                     "select oc_nome, oc_valor, oc_req, oc_data, cv_nome, ptcol_nome from cdorcamento "
                     "left join cdconv on cv_codigo = oc_conv left join cdpostocoleta on ptcol_codigo = oc_posto "
                     "where oc_codigo = :n"),
                 {{QStringLiteral("n"), n}});
    if (l.isEmpty())
        return std::nullopt;
    Impressao o;
    o.numero = zerosesquerda(QString::number(n), 6);
    // Header fields come from the first row, since they are repeated on every item row of the
    // budget; each row adds one (name, amount) item.
    const QVariantMap& p = l.first();
    o.requisitante = p.value(QStringLiteral("oc_req")).toString().trimmed();
    o.data = text::dateText(p.value(QStringLiteral("oc_data")).toDate());
    o.nomeconv = p.value(QStringLiteral("cv_nome")).toString().trimmed();
    o.nomeposto = p.value(QStringLiteral("ptcol_nome")).toString().trimmed();
    for (const QVariantMap& m : l)
        o.itens.append({m.value(QStringLiteral("oc_nome")).toString().trimmed(),
                        Decimal::fromVariant(m.value(QStringLiteral("oc_valor")))});
    return o;
}

QList<LinhaImpressao> linhasimpressao(const Impressao& o, const QString& emissao)
{
    const Sessao& s = sessao();
    // The lines come in a fixed order: company block, title, number and issue date, insurer and
    // post, column header, one line per item, a blank line, then the total.
    QList<LinhaImpressao> l;
    l << LinhaImpressao{espacosdireita(s.emprazao, 40), 12, true};
    l << LinhaImpressao{s.empendereco + QLatin1Char(' ') + s.empcidade + QLatin1Char(' ') + s.empuf +
                            QStringLiteral(" Fone: ") + s.empfone,
                        10};
    l << LinhaImpressao{QString(), 12};
    l << LinhaImpressao{msgorc("            ** Orçamento de Procedimentos Médicos ** "), 12};
    l << LinhaImpressao{QString(), 12};
    l << LinhaImpressao{msgorc("No. orçamento: ") + o.numero + QStringLiteral("     Emissão: ") + emissao, 12};
    l << LinhaImpressao{msgorc("Convênio: ") + espacosdireita(o.nomeconv, 24) + QStringLiteral("    Posto Coleta: ") +
                            espacosdireita(o.nomeposto, 15),
                        12};
    l << LinhaImpressao{espacosdireita(QStringLiteral("Exame/Procedimento"), 40) + QStringLiteral("           Valor"),
                        12};
    for (const auto& [nome, valor] : o.itens)
        l << LinhaImpressao{espacosdireita(nome, 40) + formatanumero(valor, 16), 12};
    l << LinhaImpressao{QString(), 12};
    l << LinhaImpressao{msgorc("TOTAL DO ORÇAMENTO:   R$  ") + formatanumero(o.total(), 13), 14, true};
    return l;
}

}  // namespace orcamento

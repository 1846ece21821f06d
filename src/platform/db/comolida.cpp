/*
 * Keeps the loaded row's guard. le reads the chosen columns once by key. condicao and liga turn
 * them into extra where terms and their bindings, both using one parameter prefix. ainda uses the
 * two to check the row again. gravacomolida turns a conflict or an unexpected count of rows
 * written into LinhaAlterada.
 */
#include "platform/db/comolida.h"

namespace db {

ComoLida::ComoLida(QStringList colunas, const QVariantMap& valores)
{
    // Names are lowered before the lookup, so `valores` must be keyed in lower case, as le builds
    // it.
    for (QString& c : colunas) {
        c = c.toLower();
        m_valores.insert(c, valores.value(c));
    }
    m_colunas = std::move(colunas);
}

ComoLida ComoLida::le(const QSqlDatabase& bd, const QString& tabela, const QString& chave, const QVariant& valor,
                      const QStringList& colunas)
{
    Query q(bd,
            QStringLiteral("select %1 from %2 where %3 = :chave").arg(colunas.join(QLatin1Char(',')), tabela, chave));
    q.bind(QStringLiteral("chave"), valor);
    // With no such row this returns a default object, whose vazia() is true.
    if (!q.first())
        return ComoLida();
    QVariantMap v;
    for (int i = 0; i < colunas.size(); ++i)
        v.insert(colunas.at(i).toLower(), q.value(i));
    return ComoLida(colunas, v);
}

QString ComoLida::condicao(const QString& alias, const QString& prefixo) const
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QString s;
    // With alias "p", prefix "l_" and column "nome", this appends " and p.nome is not distinct
    // from :l_nome". Unlike "=", this also matches when both sides are null.
    for (const QString& c : m_colunas)
        s += QStringLiteral(" and %1%2 is not distinct from :%3%2").arg(a, c, prefixo);
    return s;
}

void ComoLida::liga(Query& q, const QString& prefixo) const
{
    for (const QString& c : m_colunas)
        q.bind(prefixo + c, m_valores.value(c));
}

bool ComoLida::ainda(const QSqlDatabase& bd, const QString& tabela, const QString& chave, const QVariant& valor) const
{
    Query q(bd, QStringLiteral("select 1 from %1 where %2 = :chave").arg(tabela, chave) + condicao());
    q.bind(QStringLiteral("chave"), valor);
    liga(q);
    return q.first();
}

int gravacomolida(const std::function<int()>& escreve, const QString& mensagem, int linhas)
{
    int escritas = 0;
    try {
        escritas = escreve();
    } catch (const LinhaAlterada&) {
        throw;
    } catch (const DbError& e) {
        if (e.conflict())
            throw LinhaAlterada(mensagem, true);
        throw;
    }
    // ALGUMA_LINHA needs at least one row and QUALQUER_LINHA skips the count. Any other value must
    // match exactly: with linhas 1, a write of 0 rows throws.
    if (linhas == ALGUMA_LINHA ? escritas < 1 : linhas != QUALQUER_LINHA && escritas != linhas)
        throw LinhaAlterada(mensagem);
    return escritas;
}

int gravacomolida(Query& q, const QString& mensagem, int linhas)
{
    return gravacomolida([&q] { return q.exec().rowsAffected(); }, mensagem, linhas);
}

}  // namespace db

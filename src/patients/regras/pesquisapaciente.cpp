#include "patients/regras/pesquisapaciente.h"

#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"

namespace pesquisapaciente {

int contaate(const QString& tabela, const QString& coluna, const QString& condicao, const QVariantMap& parametros,
             int limite)
{
    // Walks the condition column's own index and stops at `limite`: a few milliseconds however many
    // rows match. A derived table's columns need names.
    db::Query q(DM().bdqhm(), QStringLiteral("select count(*) from (select first ") + QString::number(limite) +
                                  QStringLiteral(" 1 as um from ") + tabela + QStringLiteral(" where ") + condicao +
                                  QStringLiteral(" order by ") + coluna + QStringLiteral(")"));
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.bind(it.key(), it.value());
    return q.first() ? q.value(0).toInt() : 0;
}

int contaprimeiros(const QString& coluna, const QString& condicao, const QVariantMap& parametros, int amostra)
{
    // The name index walked alone, `amostra` rows, the condition checked on each.
    db::Query q(DM().bdqhm(), QStringLiteral("select count(*) from (select first ") + QString::number(amostra) +
                                  QLatin1Char(' ') + coluna +
                                  QStringLiteral(" from cdpac order by pc_nome) primeiros where ") + condicao);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.bind(it.key(), it.value());
    return q.first() ? q.value(0).toInt() : 0;
}

}  // namespace pesquisapaciente

#include "patients/regras/pesquisapaciente.h"

#include "foundation/regras/dmbase.h"
#include "platform/db/preparada.h"

namespace pesquisapaciente {

namespace {

int conta(db::Preparadas& preparadas, const QString& sql, const QVariantMap& parametros)
{
    const QList<QVariantMap> r = preparadas(DM().bdqhm(), sql).rows(parametros);
    return r.isEmpty() ? 0 : r.first().cbegin().value().toInt();
}

}  // namespace

int contaate(db::Preparadas& preparadas, const QString& tabela, const QString& coluna, const QString& condicao,
             const QVariantMap& parametros, int limite)
{
    // Walks the condition column's own index and stops at `limite`: a few milliseconds however many
    // rows match. A derived table's columns need names.
    return conta(preparadas,
                 QStringLiteral("select count(*) from (select first ") + QString::number(limite) +
                     QStringLiteral(" 1 as um from ") + tabela + QStringLiteral(" where ") + condicao +
                     QStringLiteral(" order by ") + coluna + QStringLiteral(")"),
                 parametros);
}

int contaprimeiros(db::Preparadas& preparadas, const QString& coluna, const QString& condicao,
                   const QVariantMap& parametros, int amostra)
{
    // The name index walked alone, `amostra` rows, the condition checked on each.
    return conta(preparadas,
                 QStringLiteral("select count(*) from (select first ") + QString::number(amostra) + QLatin1Char(' ') +
                     coluna + QStringLiteral(" from cdpac order by pc_nome) primeiros where ") + condicao,
                 parametros);
}

}  // namespace pesquisapaciente

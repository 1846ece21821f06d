/*
 * Rewrites the description of all of one patient's visits for an insurer on a given day, in one
 * transaction.
 */
#include "frontdesk/regras/descricaoconsulta.h"

#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <stdexcept>

void gravadescricaoconsulta(const QSqlDatabase& bd, const QString& mat, const QString& conv, const QString& data,
                            const QString& descricao)
{
    // The day is parsed before the transaction opens, so a bad date throws with nothing started.
    const QDate dia = text::readDate(data);
    if (!dia.isValid())
        throw std::invalid_argument("the visit's day is not a date");
    db::Transaction t(bd);
    db::execute(bd,
                QStringLiteral("update cdhistp set hp_descricao = :descricao "
                               "where hp_mat = :mat and hp_conv = :conv and hp_data = :data"),
                {{QStringLiteral("descricao"), descricao},
                 {QStringLiteral("mat"), mat},
                 {QStringLiteral("conv"), conv},
                 {QStringLiteral("data"), dia}});
    t.commit();
}

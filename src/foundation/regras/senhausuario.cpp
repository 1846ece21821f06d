/*
 * Password handling over the cadusu table: le fetches a user's row, recusa and confere judge text
 * by whether it fits Windows-1252, and grava checks with recusa before a conditional update. That
 * update changes the password only while the stored one still equals the current password given.
 */
#include "foundation/regras/senhausuario.h"

#include "platform/db/query.h"
#include "platform/text/windows1252.h"

namespace senhausuario {

std::optional<QVariantMap> le(const QSqlDatabase& db, const QString& codigo)
{
    // The code is bound exactly as given, so "12" and "012" name different rows; when more than
    // one row matches, the first returned is used.
    const QList<QVariantMap> r = db::rows(db, QStringLiteral("select * from cadusu where us_codigo =  :codigo"),
                                          {{QStringLiteral("codigo"), codigo}});
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

QString recusa(const QString& nova)
{
    return text::isWindows1252(nova) ? QString() : QStringLiteral("Senha contém caracteres inválidos !");
}

bool confere(const QString& digitada, const QString& guardada)
{
    return text::isWindows1252(digitada) && digitada == guardada;
}

bool grava(const QSqlDatabase& db, const QString& codigo, const QString& atual, const QString& nova)
{
    // The statement would compare the current password in the column's character set, where "?" stands
    // for any character the set lacks.
    if (nova.isEmpty() || !recusa(nova).isEmpty() || !text::isWindows1252(atual))
        return false;
    db::Transaction t(db);
    // coalesce turns a null column into '', so an empty current password matches a null one. n is
    // 0 when the code is unknown or the stored password no longer equals atual, and grava then
    // answers false.
    const int n = db::execute(
        db, QStringLiteral("update cadusu set us_senha = :senha where us_codigo = :codigo and coalesce(us_senha, '') = :atual"),
        {{QStringLiteral("senha"), nova}, {QStringLiteral("codigo"), codigo}, {QStringLiteral("atual"), atual}});
    t.commit();
    return n > 0;
}

}  // namespace senhausuario

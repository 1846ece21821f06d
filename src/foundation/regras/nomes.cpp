/*
 * Looks up the name for a code in one of the main registers. Each public function passes its
 * select and its column to one helper. The helper binds the code as :cd on the data module's main
 * connection and returns that column from the first row, or nothing when no row matches.
 */
#include "foundation/regras/nomes.h"

#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"

namespace cadastros {

namespace {

// The one column `coluna` that `sql` reads for the code bound as :cd.
std::optional<QString> nome(const QString& sql, const QString& coluna, const QString& codigo)
{
    db::Query q(DM().bdqhm(), sql);
    q.bind(QStringLiteral("cd"), codigo);
    // Only the first row is read; a code repeated in a register gives whichever row the query
    // returns first.
    if (!q.first())
        return std::nullopt;
    return q.str(coluna);
}

}  // namespace

std::optional<QString> nomepaciente(const QString& matricula)
{
    return nome(QStringLiteral("select pc_nome from cdpac where pc_mat = :cd"), QStringLiteral("pc_nome"), matricula);
}

std::optional<QString> nomemedico(const QString& codigo)
{
    return nome(QStringLiteral("select rp_nome from cdresp where rp_codigo = :cd"), QStringLiteral("rp_nome"), codigo);
}

std::optional<QString> nomeconvenio(const QString& codigo)
{
    return nome(QStringLiteral("select cv_nome from cdconv where cv_codigo = :cd"), QStringLiteral("cv_nome"), codigo);
}

std::optional<QString> nomesetor(const QString& codigo)
{
    return nome(QStringLiteral("select st_nome from cdsetor where st_codigo = :cd"), QStringLiteral("st_nome"), codigo);
}

std::optional<QString> nomeccusto(const QString& codigo)
{
    return nome(QStringLiteral("select cc_nome from cdccusto where cc_codigo = :cd"), QStringLiteral("cc_nome"),
                codigo);
}

std::optional<QString> nomeespecialidade(const QString& codigo)
{
    return nome(QStringLiteral("select esp_nome from cdespec where esp_codigo = :cd"), QStringLiteral("esp_nome"),
                codigo);
}

}  // namespace cadastros

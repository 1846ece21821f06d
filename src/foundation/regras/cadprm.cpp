/*
 * Reads and writes the parameter table cadprm, whose rows are taken in rdb$db_key order (the
 * Firebird row key), with the last row counting as the current one. le reads named columns of that
 * last row, and grava writes them back; column names pass coluna first because they are spliced
 * into the SQL. grava inserts when nothing was read, and otherwise updates only while the values
 * read are unchanged, recording an audit line before it commits. The logo (prm_imagem) is handled
 * across every row: logomarcaslidas takes a snapshot, gravalogomarca writes only while the table
 * still matches it, and gravalogomarcapendente overwrites every row inside db::retryOnConflict.
 */
#include "foundation/regras/cadprm.h"

#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "platform/db/comolida.h"
#include "platform/db/query.h"

#include <QRegularExpression>

#include <algorithm>

namespace cadprm {

namespace {

// A column name goes into the statement's text, so only a plain name passes.
const QString& coluna(const QString& nome)
{
    // A letter followed by letters, digits or underscores: "prm_imagem" passes, while "rdb$db_key"
    // or "a,b" throw a DbError before any statement is built.
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    if (!simples.match(nome).hasMatch())
        throw db::DbError(QStringLiteral("cadprm: ") + nome);
    return nome;
}

}  // namespace

std::optional<QVariantMap> le(const QStringList& colunas)
{
    QStringList nomes;
    for (const QString& c : colunas)
        nomes << coluna(c);
    db::Query q(DM().bdqhm(), QStringLiteral("select ") + nomes.join(QLatin1Char(',')) +
                                  QStringLiteral(" from cadprm order by rdb$db_key"));
    q.exec();
    // Every row is read and only the last one is kept; an empty table gives nothing, which grava
    // takes as a new row to insert.
    std::optional<QVariantMap> ultima;
    while (q.next())
        ultima = q.row();
    return ultima;
}

void grava(const QList<QPair<QString, QVariant>>& valores, const std::optional<QVariantMap>& lida)
{
    const bool novo = !lida.has_value();
    QStringList nomes, marcas, atribuicoes;
    for (int i = 0; i < valores.size(); ++i) {
        const QString& col = coluna(valores[i].first);
        // Parameters are named p0, p1 and so on by position, so parameter names never come from
        // column names.
        const QString p = QStringLiteral("p%1").arg(i);
        nomes << col;
        marcas << QLatin1Char(':') + p;
        atribuicoes << col + QStringLiteral(" = :") + p;
    }
    QStringList lidas;
    // The lower-cased names are the keys of the row as read, which is what the ComoLida compares
    // against.
    for (const QString& n : nomes)
        lidas << n.toLower();
    const db::ComoLida comolida(lidas, lida.value_or(QVariantMap()));
    db::Transaction t(DM().bdqhm());
    // Counted inside the transaction, before either write is chosen.
    const int linhas = db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cadprm")).toInt();
    // A row another workstation created since the window found none is not written over.
    if (novo && linhas > 0)
        throw LinhaAlterada(MSG_PARAMETROS_ALTERADOS);
    db::Query q(DM().bdqhm());
    if (novo)
        q.sql(QStringLiteral("insert into cadprm (") + nomes.join(QLatin1Char(',')) + QStringLiteral(") values (") +
              marcas.join(QLatin1Char(',')) + QLatin1Char(')'));
    else
        // The last row only, and only while it holds what was read.
        q.sql(QStringLiteral("update cadprm set ") + atribuicoes.join(QLatin1Char(',')) +
              QStringLiteral(" where not exists (select 1 from cadprm c where c.rdb$db_key > cadprm.rdb$db_key)") +
              comolida.condicao());
    for (int i = 0; i < valores.size(); ++i)
        q.bind(QStringLiteral("p%1").arg(i), valores[i].second);
    // The insert carries no value guard; only the count check above keeps it from adding a second
    // row.
    if (novo) {
        q.exec();
    } else {
        comolida.liga(q);
        db::gravacomolida(q, MSG_PARAMETROS_ALTERADOS);
    }
    // Written before the commit, after either the insert or the guarded update succeeded.
    gravaauditoria(QStringLiteral("ALT PARAMETRO"), QStringLiteral("alteracao no cad de parametros "));
    t.commit();
}

QByteArray logomarca()
{
    // The first non-null logo found, or an empty QByteArray when no row has one.
    return db::scalar(DM().bdqhm(),
                      QStringLiteral("select first 1 prm_imagem from cadprm where prm_imagem is not null"))
        .toByteArray();
}

QList<QVariant> logomarcaslidas()
{
    // One value per row with nulls kept, so the list's length is the row count that gravalogomarca
    // checks.
    db::Query q(DM().bdqhm(), QStringLiteral("select prm_imagem from cadprm"));
    q.exec();
    QList<QVariant> r;
    while (q.next())
        r << q.value(0);
    return r;
}

void gravalogomarca(const QByteArray& figura, const QList<QVariant>& lidas)
{
    // The rows as read, by the logo each held: one value may stand for several rows.
    QList<QPair<QVariant, int>> grupos;
    // For example, rows read as A, null, A give the groups (A, 2) and (null, 1).
    for (const QVariant& v : lidas) {
        auto igual = std::find_if(grupos.begin(), grupos.end(), [&](const QPair<QVariant, int>& g) {
            // isNull is compared as well, so a null logo and an empty byte array fall into
            // different groups.
            return g.first.isNull() == v.isNull() && g.first.toByteArray() == v.toByteArray();
        });
        if (igual == grupos.end())
            grupos.append({v, 1});
        else
            ++igual->second;
    }
    const QSqlDatabase bd = DM().bdqhm();
    db::Transaction t(bd);
    // A different row count means rows were added or removed since the read, and nothing is
    // written.
    if (db::scalar(bd, QStringLiteral("select count(*) from cadprm")).toInt() != lidas.size())
        throw LinhaAlterada(MSG_PARAMETROS_ALTERADOS);
    for (const QPair<QVariant, int>& g : grupos) {
        // A null QVariant typed as QByteArray, so the parameter binds as a null blob and "is not
        // distinct from" matches the null rows.
        const QVariant antes = g.first.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : g.first;
        // "is not distinct from" treats null as equal to null, so rows without a logo are counted
        // too.
        db::Query conta(bd, QStringLiteral("select count(*) from cadprm where prm_imagem is not distinct from :l"));
        conta.bind(QStringLiteral("l"), antes);
        if (!conta.first() || conta.value(0).toInt() != g.second)
            throw LinhaAlterada(MSG_PARAMETROS_ALTERADOS);
    }
    // Writes start only after every group has matched, so a mismatch found above leaves the table
    // untouched.
    for (const QPair<QVariant, int>& g : grupos) {
        // Rows that already hold this picture stay as they are.
        if (!g.first.isNull() && g.first.toByteArray() == figura)
            continue;
        const QVariant antes = g.first.isNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : g.first;
        db::Query q(bd, QStringLiteral("update cadprm set prm_imagem = :ass where prm_imagem is not distinct from :l"));
        q.bind(QStringLiteral("ass"), figura).bind(QStringLiteral("l"), antes);
        // g.second, the number of rows read with this value, is passed to gravacomolida along with
        // the message.
        db::gravacomolida(q, MSG_PARAMETROS_ALTERADOS, g.second);
    }
    t.commit();
}

void gravalogomarcapendente(const QByteArray& figura)
{
    const QSqlDatabase bd = DM().bdqhm();
    db::retryOnConflict([&] {
        db::Transaction t(bd);
        // No where clause and no snapshot: every row gets the picture, whatever it held.
        db::execute(bd, QStringLiteral("update cadprm set prm_imagem = :ass"), {{QStringLiteral("ass"), figura}});
        t.commit();
    });
}

}  // namespace cadprm

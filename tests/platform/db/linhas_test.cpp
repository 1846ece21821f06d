// Rows kept by position with their names resolved once: each row holds what db::rows gives as a map,
// a column is found by any case of its name, and a statement prepared once reads afresh each run.
#include "platform/db/linhas.h"
#include "platform/db/preparada.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>
#include <QDate>

#include "support/databases.h"

using testing_support::TestWorkspace;

TEST(Linhas, RowsByPositionHoldWhatTheMapsHold)
{
    // Each database call below goes through the connection named "linhas", opened on the
    // workspace's main database.
    TestWorkspace ws;
    {
        // The connection is opened inside an inner block so that `b` and everything read through
        // it are gone before removeDatabase at the end.
        QSqlDatabase b =
            db::open(QStringLiteral("linhas"), ws.mainDatabase(), QStringLiteral("SYSDBA"), QStringLiteral("x"));
        db::execute(b, QStringLiteral("create table linhas (id integer, nome char(8), dia date, valor numeric(9,2))"));
        db::execute(b, QStringLiteral("insert into linhas values (1, 'ANA', '2026-03-02', 12.5)"));
        db::execute(b, QStringLiteral("insert into linhas values (2, 'BRUNO', null, null)"));
        const QString sql =
            QStringLiteral("select id, nome, dia, valor as Total from linhas where id >= :de order by id");
        db::Preparada p(b, sql);
        const db::Linhas l = p.linhas({{QStringLiteral("de"), 1}});
        ASSERT_EQ(l.size(), 2);
        EXPECT_EQ(l.colunas(), 4);
        // The alias "Total" comes back as "total", so names are lowercased, while lookups accept
        // any case.
        EXPECT_EQ(l.nomes(), (QStringList{QStringLiteral("id"), QStringLiteral("nome"), QStringLiteral("dia"),
                                          QStringLiteral("total")}));
        EXPECT_EQ(l.coluna(QStringLiteral("NOME")), 1);
        EXPECT_EQ(l.posicao(u"Total"), 3);
        // For a missing name, posicao gives -1 and coluna throws DbError.
        EXPECT_EQ(l.posicao(u"outra"), -1);
        EXPECT_THROW(l.coluna(QStringLiteral("outra")), db::DbError);

        // The same statement through db::rows gives the map form each Linha must match, row by
        // row.
        const QList<QVariantMap> mapas = db::rows(b, sql, {{QStringLiteral("de"), 1}});
        ASSERT_EQ(mapas.size(), 2);
        qsizetype n = 0;
        for (const db::Linha r : l) {
            EXPECT_EQ(r.indice(), n);
            EXPECT_EQ(r.mapa(), mapas.at(n));
            for (int c = 0; c < l.colunas(); ++c) {
                SCOPED_TRACE(testing::Message() << "row " << n << " column " << c);
                // The map is keyed by the name at column `c`, so this also checks that positions
                // follow the select list.
                const QVariant& esperado = mapas.at(n).value(l.nomes().at(c));
                // Type and nullness are checked on their own: row 2's null date and value must
                // keep the map's type, not just compare equal.
                EXPECT_EQ(r[c].typeId(), esperado.typeId());
                EXPECT_EQ(r[c].isNull(), esperado.isNull());
                EXPECT_EQ(r[c], esperado);
            }
            ++n;
        }
        EXPECT_EQ(n, 2);

        // The same statement run again reads what is there now.
        db::execute(b, QStringLiteral("delete from linhas where id = 1"));
        const db::Linhas depois = p.linhas({{QStringLiteral("de"), 1}});
        ASSERT_EQ(depois.size(), 1);
        EXPECT_EQ(depois.first()[0], QVariant(2));
        // With de = 9 no row matches, and the result is empty.
        EXPECT_TRUE(p.linhas({{QStringLiteral("de"), 9}}).isEmpty());
        EXPECT_TRUE(db::Linhas().isEmpty());
    }
    // Removing the connection here works only because the block above has released every handle to
    // it.
    QSqlDatabase::removeDatabase(QStringLiteral("linhas"));
}

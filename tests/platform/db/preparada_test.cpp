// A statement prepared once and read by position: the values a row holds are those db::Query reads,
// of the same types, and a run that fails leaves what was read before as it was.
#include "platform/db/preparada.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>
#include <QDate>

#include "support/databases.h"

using testing_support::TestWorkspace;

TEST(Preparada, RowsReadByPositionHoldWhatTheQueryReads)
{
    TestWorkspace ws;
    {
        QSqlDatabase b = db::open(QStringLiteral("posicoes"), ws.mainDatabase(), QStringLiteral("SYSDBA"),
                                  QStringLiteral("x"));
        db::execute(b, QStringLiteral("create table posicoes (id integer, nome char(8), texto varchar(10), dia date, "
                                      "valor numeric(9,2), grande bigint)"));
        // Row 2 leaves texto, dia, valor and grande empty, and row 3 holds accented names, padded
        // text, an 1899 date, a negative decimal and a zero bigint.
        const QList<QVariantList> linhas = {
            {1, QStringLiteral("ANA"), QStringLiteral("JOÃO"), QDate(1975, 6, 1), 12.5, Q_INT64_C(9000000000)},
            {2, QStringLiteral("BRUNO"), QString(), QVariant(), QVariant(), QVariant()},
            {3, QStringLiteral("ÇÉU"), QStringLiteral("  x  "), QDate(1899, 12, 30), -0.01, 0},
        };
        // Each empty value is bound as a null of its column's type, made from a QMetaType, and
        // never as an invalid QVariant.
        for (const QVariantList& l : linhas)
            db::execute(b,
                        QStringLiteral("insert into posicoes (id, nome, texto, dia, valor, grande) "
                                       "values (:id, :nome, :texto, :dia, :valor, :grande)"),
                        {{QStringLiteral("id"), l.at(0)},
                         {QStringLiteral("nome"), l.at(1)},
                         {QStringLiteral("texto"), l.at(2).isNull() ? QVariant(QMetaType(QMetaType::QString)) : l.at(2)},
                         {QStringLiteral("dia"), l.at(3).isValid() ? l.at(3) : QVariant(QMetaType(QMetaType::QDate))},
                         {QStringLiteral("valor"), l.at(4).isValid() ? l.at(4) : QVariant(QMetaType(QMetaType::Double))},
                         {QStringLiteral("grande"),
                          l.at(5).isValid() ? l.at(5) : QVariant(QMetaType(QMetaType::LongLong))}});
        const QString sql = QStringLiteral("select id, nome, texto, dia, valor, grande from posicoes where id >= :de "
                                           "order by id");
        db::Preparada p(b, sql);
        // The expected names are in upper case although the select writes them unquoted in lower
        // case.
        EXPECT_EQ(p.columns(), (QStringList{QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("TEXTO"),
                                            QStringLiteral("DIA"), QStringLiteral("VALOR"), QStringLiteral("GRANDE")}));
        QList<QVariant> lidos{QStringLiteral("antes")};
        // Run twice: the statement is re-run from its start each time.
        for (int vez = 0; vez < 2; ++vez) {
            // The marker is put back before each run, so after the second run it shows that rows
            // are added after existing content.
            lidos = {QStringLiteral("antes")};
            // With de = 2, only ids 2 and 3 match, so 2 rows and 6 values each are appended.
            ASSERT_EQ(p.appendRows({{QStringLiteral("de"), 2}}, lidos), 2);
        }
        // One marker plus 2 rows of 6 columns gives 13 values, laid out flat in row order.
        ASSERT_EQ(lidos.size(), 1 + 2 * 6);
        EXPECT_EQ(lidos.at(0), QVariant(QStringLiteral("antes")));
        // The same sql with the same binding, read through db::Query, gives the values to compare
        // against.
        db::Query q(b, sql);
        q.bind(QStringLiteral("de"), 2).exec();
        for (int r = 0; q.next(); ++r)
            for (int c = 0; c < 6; ++c) {
                // Row r, column c sits at 1 + r * 6 + c; for example, row 1, column 0 is index 7.
                const QVariant& v = lidos.at(1 + r * 6 + c);
                SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
                EXPECT_EQ(v.typeId(), q.value(c).typeId());
                EXPECT_EQ(v.isNull(), q.value(c).isNull());
                EXPECT_EQ(v, q.value(c));
            }

        // A row the engine cannot produce: nothing of that run stays.
        db::Preparada falha(b, QStringLiteral("select id, 1 / (id - 2) from posicoes order by id"));
        QList<QVariant> antes{1, 2};
        // Row id 1 gives 1 / -1 and is read; row id 2 divides by zero while fetching.
        EXPECT_THROW(falha.appendRows({}, antes), db::DbError);
        // The value already read from row id 1 is not left behind in antes.
        EXPECT_EQ(antes, (QList<QVariant>{1, 2}));
    }
    // This is outside the block, so the handle b is gone before its connection name is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("posicoes"));
}

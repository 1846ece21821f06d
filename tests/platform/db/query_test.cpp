// Statements through db::Query: a row that cannot be fetched is an error, never the end of the rows.
#include "platform/db/query.h"
#include "platform/db/comolida.h"
#include "platform/text/windows1252.h"

#include <gtest/gtest.h>
#include <functional>

#include "support/databases.h"

using testing_support::TestWorkspace;

namespace {

// Two attachments to one database, as two workstations: `outra` changes the row that `esta` locks.
class Leitura : public ::testing::Test {
protected:
    void SetUp() override
    {
        esta = db::open(QStringLiteral("esta"), ws.mainDatabase(), QStringLiteral("SYSDBA"), QStringLiteral("x"));
        outra = db::open(QStringLiteral("outra"), ws.mainDatabase(), QStringLiteral("SYSDBA"), QStringLiteral("x"));
        QSqlQuery ddl(esta);
        ASSERT_TRUE(ddl.exec(QStringLiteral("create table travas (id integer not null primary key, v integer)")));
        db::execute(esta, QStringLiteral("insert into travas (id, v) values (1, 0)"));
    }
    void TearDown() override
    {
        esta.close();
        outra.close();
        esta = outra = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("esta"));
        QSqlDatabase::removeDatabase(QStringLiteral("outra"));
    }
    // Runs `leitura` in a transaction of `esta` begun before `outra` changed the row and committed.
    void apossalteracao(const std::function<void()>& leitura)
    {
        db::Transaction t(esta);
        db::execute(outra, QStringLiteral("update travas set v = v + 1 where id = 1"));
        leitura();
    }
    TestWorkspace ws;
    QSqlDatabase esta, outra;
};

const QString kTrava = QStringLiteral("select id from travas where id = :id with lock");

}  // namespace

TEST_F(Leitura, AConflictOnALockedReadRaisesOnEveryReader)
{
    const struct {
        const char* leitor;
        std::function<void(QSqlDatabase&)> le;
    } casos[] = {
        {"first", [](QSqlDatabase& d) { db::Query(d, kTrava).bind(QStringLiteral("id"), 1).first(); }},
        {"exec and next",
         [](QSqlDatabase& d) {
             db::Query q(d, kTrava);
             q.bind(QStringLiteral("id"), 1).exec();
             q.next();
         }},
        {"Query::rows", [](QSqlDatabase& d) { db::Query(d, kTrava).bind(QStringLiteral("id"), 1).rows(); }},
        {"scalar",
         [](QSqlDatabase& d) {
             db::scalar(d, kTrava, {{QStringLiteral("id"), 1}});
         }},
        {"rows",
         [](QSqlDatabase& d) {
             db::rows(d, kTrava, {{QStringLiteral("id"), 1}});
         }},
    };
    for (const auto& c : casos) {
        apossalteracao([&] {
            try {
                c.le(esta);
                ADD_FAILURE() << c.leitor << ": the conflict was read as no row";
            } catch (const db::DbError& e) {
                EXPECT_TRUE(e.conflict()) << c.leitor << ": " << e.text().toStdString();
                EXPECT_TRUE(e.text().contains(QStringLiteral("update conflicts with concurrent update")))
                    << c.leitor << ": " << e.text().toStdString();
            }
        });
    }
}

TEST_F(Leitura, TheEndOfTheRowsIsNoError)
{
    db::Transaction t(esta);
    EXPECT_FALSE(db::Query(esta, kTrava).bind(QStringLiteral("id"), 2).first());
    EXPECT_FALSE(db::scalar(esta, kTrava, {{QStringLiteral("id"), 2}}).isValid());
    db::Query q(esta, kTrava);
    ASSERT_TRUE(q.bind(QStringLiteral("id"), 1).first());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_FALSE(q.next());
    EXPECT_FALSE(q.next()) << "past the end stays at the end";
    t.commit();
}

TEST_F(Leitura, OnlyAConflictIsTriedAgain)
{
    // A conflict while the other workstation's change is newer than this transaction: the next try,
    // in a transaction of its own, sees it and locks the row.
    int tentativas = 0;
    const int v = db::retryOnConflict([&] {
        db::Transaction t(esta);
        if (++tentativas < 3)
            db::execute(outra, QStringLiteral("update travas set v = v + 1 where id = 1"));
        db::Query q(esta, QStringLiteral("select v from travas where id = 1 with lock"));
        q.first();
        const int lido = q.value(0).toInt();
        t.commit();
        return lido;
    });
    EXPECT_EQ(tentativas, 3);
    EXPECT_EQ(v, 2);

    // Any other fault is told at once.
    tentativas = 0;
    EXPECT_THROW(db::retryOnConflict([&] {
                     ++tentativas;
                     db::execute(esta, QStringLiteral("insert into travas (id, v) values (1, 0)"));
                 }),
                 db::DbError);
    EXPECT_EQ(tentativas, 1);
}

TEST_F(Leitura, TextCutToItsWidthIsCutAgainAfterItGrows)
{
    QSqlQuery ddl(esta);
    ASSERT_TRUE(ddl.exec(QStringLiteral("create table textos (id integer, curto varchar(5), largo varchar(40))")));
    const struct {
        const char *curto, *guardado;
    } casos[] = {
        {"ab≥c", "ab>=c"},   // grows to the width: whole
        {"abc≥d", "abc>="},  // grows past the width: cut there
        {"abcd≥", "abcd>"},  // the sign at the last place
        {"β", "beta"},       // short enough to grow whole
        {"αβγδε", "alfab"},  // every character grows
        {"ação", "ação"},    // already in the set
    };
    int id = 0;
    for (const auto& c : casos) {
        const QString t = QString::fromUtf8(c.curto);
        db::Query q(esta, QStringLiteral("insert into textos (id, curto, largo) values (:id, :curto, :largo)"));
        q.bind(QStringLiteral("id"), ++id).bind(QStringLiteral("curto"), t).bind(QStringLiteral("largo"), t);
        ASSERT_NO_THROW(q.exec()) << c.curto;
        const QVariantMap r =
            testing_support::firstRow(esta, QStringLiteral("select curto, largo from textos where id = :id"),
                                      {{QStringLiteral("id"), id}});
        EXPECT_EQ(r.value(QStringLiteral("curto")).toString(), QString::fromUtf8(c.guardado)) << c.curto;
        EXPECT_EQ(r.value(QStringLiteral("largo")).toString(), text::toWindows1252(t)) << "wide enough: " << c.curto;
    }
    // A text longer than its column before any change is the caller's fault: still refused.
    EXPECT_THROW(db::execute(esta, QStringLiteral("insert into textos (curto) values (:c)"),
                             {{QStringLiteral("c"), QStringLiteral("abcdef≥")}}),
                 db::DbError);
}

TEST_F(Leitura, ColumnsAreFoundOncePerStatementAndRowsReadByThem)
{
    db::execute(esta, QStringLiteral("insert into travas (id, v) values (2, null)"));
    db::Query q(esta, QStringLiteral("select id as Codigo, v as Valor from travas where id >= :de order by id"));
    q.bind(QStringLiteral("de"), 1).exec();
    const int codigo = q.column(QStringLiteral("CODIGO"));
    EXPECT_EQ(q.column(QStringLiteral("codigo")), codigo) << "any case";
    EXPECT_EQ(q.column(QStringLiteral("valor")), 1);
    EXPECT_THROW(q.column(QStringLiteral("nenhuma")), db::DbError);
    EXPECT_FALSE(q.hasColumn(QStringLiteral("nenhuma")));
    QList<QVariantMap> lidas;
    QStringList codigos;
    while (q.next()) {
        lidas << q.row();
        codigos << q.str(codigo) + QLatin1Char('=') + q.str(QStringLiteral("Valor"));
    }
    EXPECT_EQ(codigos, QStringList({QStringLiteral("1=0"), QStringLiteral("2=")}));
    ASSERT_EQ(lidas.size(), 2);
    EXPECT_EQ(lidas[0].keys(), QStringList({QStringLiteral("codigo"), QStringLiteral("valor")}));
    EXPECT_EQ(lidas[0].value(QStringLiteral("valor")).toInt(), 0);
    EXPECT_TRUE(lidas[1].value(QStringLiteral("valor")).isNull()) << "a null stays null";

    // The same statement run again reads its new rows by the same positions.
    q.bind(QStringLiteral("de"), 2).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(codigo).toInt(), 2);

    // Another statement on the same object: its own columns, in its own order.
    q.sql(QStringLiteral("select v as codigo, id as outra from travas where id = 1"));
    ASSERT_TRUE(q.first());
    EXPECT_EQ(q.value(QStringLiteral("outra")).toInt(), 1);
    EXPECT_EQ(q.value(QStringLiteral("codigo")).toInt(), 0);
    EXPECT_EQ(q.row().keys(), QStringList({QStringLiteral("codigo"), QStringLiteral("outra")}));

    // A name twice (two joined tables): the map keeps the last, as it always did.
    const QVariantMap r = db::Query(esta, QStringLiteral("select 1 as x, 2 as X from rdb$database")).rows().value(0);
    EXPECT_EQ(r.size(), 1);
    EXPECT_EQ(r.value(QStringLiteral("x")).toInt(), 2);
}

// An update guarded by the row as it was loaded writes only while the row still holds those values.
TEST_F(Leitura, GuardedUpdateWritesOnlyOntoTheRowAsLoaded)
{
    db::execute(esta, QStringLiteral("alter table travas add d date"));
    db::execute(esta, QStringLiteral("update travas set d = null where id = 1"));
    const db::ComoLida lida = db::ComoLida::le(esta, QStringLiteral("travas"), QStringLiteral("id"), 1,
                                               {QStringLiteral("V"), QStringLiteral("d")});
    ASSERT_FALSE(lida.vazia());
    EXPECT_TRUE(lida.ainda(outra, QStringLiteral("travas"), QStringLiteral("id"), 1)) << "a null compares as loaded";
    auto grava = [&](int novo) {
        db::Query q(esta, QStringLiteral("update travas set v = :v where id = 1") + lida.condicao());
        q.bind(QStringLiteral("v"), novo);
        lida.liga(q);
        q.exec();
        return q.rowsAffected();
    };
    db::execute(outra, QStringLiteral("update travas set v = 7 where id = 1"));
    EXPECT_EQ(grava(5), 0) << "another workstation changed it";
    EXPECT_EQ(db::scalar(esta, QStringLiteral("select v from travas where id = 1")).toInt(), 7);
    db::execute(outra, QStringLiteral("update travas set v = 0 where id = 1"));
    EXPECT_EQ(grava(5), 1);
    EXPECT_TRUE(
        db::ComoLida::le(esta, QStringLiteral("travas"), QStringLiteral("id"), 2, {QStringLiteral("v")}).vazia());
}

// The one guarded write: a conflict with another workstation's save, a count of rows other than the
// one named, and nothing else, become the window's refusal; any other fault stays what it was.
TEST_F(Leitura, AGuardedWriteRefusesAConflictAndAWrongCountWithItsMessage)
{
    db::execute(esta, QStringLiteral("insert into travas (id, v) values (2, 0)"));
    const QString msg = QStringLiteral("Registro alterado por outro usuário, tente novamente !");
    const struct {
        const char* caso;
        QString sql;
        int linhas;
        bool conflito;  // run after another workstation committed a change this transaction cannot see
        bool recusa;
    } casos[] = {
        {"one row as named", QStringLiteral("update travas set v = 5 where id = 1"), 1, false, false},
        {"no row left as loaded", QStringLiteral("update travas set v = 5 where id = 1 and v = 9"), 1, false, true},
        {"two rows where one was named", QStringLiteral("update travas set v = 5"), 1, false, true},
        {"two rows as named", QStringLiteral("update travas set v = 5"), 2, false, false},
        {"any count", QStringLiteral("update travas set v = 5 where id = 9"), db::QUALQUER_LINHA, false, false},
        {"some rows", QStringLiteral("update travas set v = 5"), db::ALGUMA_LINHA, false, false},
        {"none where some were named", QStringLiteral("update travas set v = 5 where id = 9"), db::ALGUMA_LINHA,
         false, true},
        {"an update conflict", QStringLiteral("update travas set v = 5 where id = 1"), 1, true, true},
        {"a conflict with any count", QStringLiteral("update travas set v = 5"), db::QUALQUER_LINHA, true, true},
    };
    for (const auto& c : casos) {
        for (const bool porfuncao : {false, true}) {
            const auto grava = [&] {
                db::Query q(esta, c.sql);
                if (porfuncao)
                    db::gravacomolida([&] { return q.exec().rowsAffected(); }, msg, c.linhas);
                else
                    db::gravacomolida(q, msg, c.linhas);
            };
            const auto tenta = [&] {
                try {
                    grava();
                    EXPECT_FALSE(c.recusa) << c.caso << ": not refused";
                } catch (const db::LinhaAlterada& e) {
                    EXPECT_TRUE(c.recusa) << c.caso << ": refused";
                    EXPECT_EQ(e.text(), msg) << c.caso;
                    EXPECT_EQ(e.conflict(), c.conflito) << c.caso << ": only a conflict is worth a new try";
                }
            };
            if (c.conflito)
                apossalteracao(tenta);
            else {
                db::Transaction t(esta);
                tenta();
            }
        }
    }
    // Another fault is not told as another workstation's change.
    try {
        db::Query q(esta, QStringLiteral("update travas set v = 'x' where id = 1"));
        db::gravacomolida(q, msg);
        ADD_FAILURE() << "a statement that cannot run wrote";
    } catch (const db::LinhaAlterada&) {
        ADD_FAILURE() << "a missing table read as a changed row";
    } catch (const db::DbError&) {
    }
}

// A save that met another workstation's transaction on its guarded rows is tried again in a new one:
// there its guard decides on the rows as they are now.
TEST_F(Leitura, AGuardedWriteThatMetAConflictIsDecidedAgainInANewTransaction)
{
    const QString msg = QStringLiteral("Registro alterado por outro usuário, tente novamente !");
    for (const bool mesmovalor : {true, false}) {
        db::execute(esta, QStringLiteral("update travas set v = 0 where id = 1"));
        int tentativas = 0;
        try {
            db::retryOnConflict([&] {
                db::Transaction t(esta);
                // Seen before the other workstation's save: its transaction is older than that commit.
                db::scalar(esta, QStringLiteral("select v from travas where id = 1"));
                if (++tentativas == 1)
                    db::execute(outra, mesmovalor ? QStringLiteral("update travas set v = 0 where id = 1")
                                                  : QStringLiteral("update travas set v = 3 where id = 1"));
                db::Query q(esta, QStringLiteral("update travas set v = 5 where id = 1 and v = 0"));
                db::gravacomolida(q, msg);
                t.commit();
            });
            EXPECT_TRUE(mesmovalor) << "saved over a row another workstation changed";
        } catch (const db::LinhaAlterada& e) {
            EXPECT_FALSE(mesmovalor) << "refused though the row holds what was loaded";
            EXPECT_FALSE(e.conflict());
        }
        EXPECT_EQ(tentativas, 2);
        EXPECT_EQ(db::scalar(outra, QStringLiteral("select v from travas where id = 1")).toInt(), mesmovalor ? 5 : 3);
    }
}

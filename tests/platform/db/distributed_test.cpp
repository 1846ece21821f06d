// A transaction over two databases, opened by the embedded engine or through a Firebird server: values
// bound as queries bind them, rows counted, and a commit that keeps the writes in both databases or in
// neither, also when the second database refuses its commit.
#include "platform/db/distributed.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>

#include "support/databases.h"
#include "support/servers.h"

using namespace testing_support;

namespace {

// A single insert over every column type of dt_linhas, with named parameters, used on both
// databases.
const QString kInsere = QStringLiteral(
    "insert into dt_linhas (id, nome, valor, dia, momento, dados) "
    "values (:id, :nome, :valor, :dia, :momento, :dados)");

// The parameter: through a Firebird server on loopback rather than the embedded engine.
class Distribuida : public ::testing::TestWithParam<bool> {
protected:
    // With the parameter true, a Firebird server is started, and the test is skipped when none is
    // available. The second database is a file copy of the main one. dt_linhas is then created in
    // each database.
    void SetUp() override
    {
        if (GetParam()) {
            servidor = std::make_unique<FirebirdServer>();
            CLINICA_SKIP_WITHOUT_SERVER(*servidor);
        }
        // QFile::copy does not overwrite, so this relies on each test's fresh workspace not yet
        // holding segunda.gdb.
        ASSERT_TRUE(QFile::copy(ws.mainDatabase(), ws.path(QStringLiteral("segunda.gdb"))));
        um = abre(QStringLiteral("um"), primeira());
        dois = abre(QStringLiteral("dois"), segunda());
        for (const QSqlDatabase& b : {um, dois})
            db::execute(b, QStringLiteral("create table dt_linhas (id integer not null primary key, nome varchar(30), "
                                          "valor numeric(15,2), dia date, momento timestamp, "
                                          "dados blob sub_type binary)"));
    }
    void TearDown() override
    {
        // Each handle is closed and replaced by an empty QSqlDatabase before removeDatabase,
        // because Qt expects no handle to still refer to a connection it removes.
        for (QSqlDatabase* b : {&um, &dois}) {
            const QString nome = b->connectionName();
            b->close();
            *b = QSqlDatabase();
            QSqlDatabase::removeDatabase(nome);
        }
    }
    // Through a server, the path becomes the server's prefix for the file's directory, then '/',
    // then the file name; embedded, it is the file path unchanged.
    QString local(const QString& arquivo) const
    {
        return servidor
                   ? servidor->prefixFor(QFileInfo(arquivo).path()) + QLatin1Char('/') + QFileInfo(arquivo).fileName()
                   : arquivo;
    }
    QString primeira() const { return local(ws.mainDatabase()); }
    QString segunda() const { return local(ws.path(QStringLiteral("segunda.gdb"))); }
    QSqlDatabase abre(const QString& nome, const QString& caminho) const
    {
        return db::open(nome, caminho, QStringLiteral("SYSDBA"),
                        servidor ? servidor->password() : QStringLiteral("masterkey"));
    }
    // The rows another workstation reads, through an attachment of its own.
    int linhasdefora(const QString& caminho) const
    {
        // Reads through a separate attachment, so only what has been committed is counted. `outra`
        // lives in an inner scope so that it is destroyed before its connection name is removed.
        int n = -1;
        {
            QSqlDatabase outra = abre(QStringLiteral("outra"), caminho);
            n = db::scalar(outra, QStringLiteral("select count(*) from dt_linhas")).toInt();
            outra.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("outra"));
        return n;
    }
    // Gives the counts as (first, second); for example, {1, 1} after a commit that wrote one row
    // to each.
    std::pair<int, int> linhasemcada() const { return {linhasdefora(primeira()), linhasdefora(segunda())}; }
    // One row of key 1 in each database.
    void escreveemambas(db::DistributedTransaction& t) const
    {
        // Both rows use key 1, so a repeat of either insert in the same transaction breaks the
        // primary key.
        t.execute(um, kInsere, linha(1));
        t.execute(dois, kInsere, linha(1));
    }
    static db::DistributedTransaction::Params linha(int id)
    {
        return {{QStringLiteral("id"), id},
                {QStringLiteral("nome"), QStringLiteral("linha")},
                {QStringLiteral("valor"), 1.5},
                {QStringLiteral("dia"), QDate(2026, 3, 1)},
                {QStringLiteral("momento"), QDateTime(QDate(2026, 3, 1), QTime(8, 0))},
                {QStringLiteral("dados"), QByteArray("\x01\x02", 2)}};
    }
    // The second database refuses to commit a transaction that wrote dt_linhas while `recusa` holds.
    void recusanasegunda(bool recusa)
    {
        // With recusa true, any write to dt_linhas sets a context flag in its transaction. A
        // commit trigger then raises e_recusa with "commit recusado" when the flag is set. This
        // creates objects, so it runs at most once per test. With recusa false, only the commit
        // trigger is deactivated; the marking trigger stays, harmlessly.
        if (recusa) {
            db::execute(dois, QStringLiteral("create exception e_recusa 'commit recusado'"));
            db::execute(dois, QStringLiteral("create trigger t_marca for dt_linhas after insert or update or delete as "
                                             "declare variable x integer; begin "
                                             "x = rdb$set_context('USER_TRANSACTION', 'escreveu', '1'); end"));
            db::execute(dois, QStringLiteral("create trigger t_recusa on transaction commit as begin "
                                             "if (rdb$get_context('USER_TRANSACTION', 'escreveu') is not null) "
                                             "then exception e_recusa; end"));
        } else {
            db::execute(dois, QStringLiteral("alter trigger t_recusa inactive"));
        }
    }

    TestWorkspace ws;
    // It is declared after ws, so it is destroyed first.
    std::unique_ptr<FirebirdServer> servidor;  // stops before the workspace's files go
    QSqlDatabase um, dois;
};

// Names the two instances Servidor and Embutido after the parameter.
INSTANTIATE_TEST_SUITE_P(Bancos, Distribuida, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Servidor" : "Embutido"; });

TEST_P(Distribuida, BindsValuesAsQueriesDoAndCountsTheRows)
{
    // 100000 bytes whose values cycle as i*7 wraps in a char, to carry a large blob.
    QByteArray grande(100000, '\0');
    for (int i = 0; i < grande.size(); ++i)
        grande[i] = char(i * 7);
    const QVariant nulo;
    // The last two fields are what reading gives back. Case 1 sends "≥" and reads ">=". Case 2
    // sends the value as the text "0.30" and a typed null date. Case 3 sends a null name and a
    // date as text.
    const struct {
        int id;
        QVariant nome, valor, dia, momento, dados;
        QString nomelido;
        double valorlido;
    } casos[] = {
        {1, QStringLiteral("GLICEMIA ≥ 126"), 1234.56, QDate(2028, 2, 29),
         QDateTime(QDate(2026, 12, 31), QTime(23, 59, 30, 250)), grande, QStringLiteral("GLICEMIA >= 126"), 1234.56},
        {2, QStringLiteral("Conceição Ávila"), QStringLiteral("0.30"), QVariant(QMetaType(QMetaType::QDate)), nulo,
         QByteArray(), QStringLiteral("Conceição Ávila"), 0.3},
        {3, QString(), 7, QStringLiteral("2027-01-02"), nulo, QByteArray("x"), QString(), 7},
    };
    {
        db::DistributedTransaction t({um, dois});
        // The blob's key is written ":dados", with its colon, and still binds to :dados.
        for (const auto& c : casos)
            EXPECT_EQ(t.execute(um, kInsere,
                                {{QStringLiteral("id"), c.id},
                                 {QStringLiteral("nome"), c.nome},
                                 {QStringLiteral("valor"), c.valor},
                                 {QStringLiteral("dia"), c.dia},
                                 {QStringLiteral("momento"), c.momento},
                                 {QStringLiteral(":dados"), c.dados}}),
                      1);
        // Names in quotes and comments are no parameters.
        EXPECT_EQ(t.execute(um,
                            QStringLiteral("update dt_linhas set nome = ':x -- '':y''' || :sufixo "
                                           "where id = :id /* :comentario */ -- :outro\n and 1 = 1"),
                            {{QStringLiteral("sufixo"), QStringLiteral("!")}, {QStringLiteral("id"), 3}}),
                  1);
        // Shows that execute returns the affected row count: this update touches all three rows,
        // so 3, and each stored valor ends one above its case.
        EXPECT_EQ(t.execute(um, QStringLiteral("update dt_linhas set valor = valor + :soma"),
                            {{QStringLiteral("soma"), 1}}),
                  3);
        EXPECT_EQ(t.execute(dois, kInsere, linha(9)), 1);
        // On dois, the delete removes the one row just inserted (1). The second delete finds none,
        // so it returns 0.
        EXPECT_EQ(t.execute(dois, QStringLiteral("delete from dt_linhas where id > 0")), 1);
        EXPECT_EQ(t.execute(dois, QStringLiteral("delete from dt_linhas")), 0);
        t.commit();
        EXPECT_FALSE(t.active());
    }
    const QList<QVariantMap> lidas =
        db::rows(um, QStringLiteral("select id, nome, valor, dia, momento, dados from dt_linhas order by id"));
    ASSERT_EQ(lidas.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto& c = casos[i];
        const QVariantMap& r = lidas[i];
        SCOPED_TRACE(c.id);
        // Row 3's name comes from the update above: the doubled quote reads as one, and the ":y"
        // and "--" inside the literal stay as text.
        EXPECT_EQ(r.value(QStringLiteral("nome")).toString(), c.id == 3 ? QStringLiteral(":x -- ':y'!") : c.nomelido);
        EXPECT_DOUBLE_EQ(r.value(QStringLiteral("valor")).toDouble(), c.valorlido + 1);
        EXPECT_EQ(r.value(QStringLiteral("dia")).toDate(),
                  c.dia.typeId() == QMetaType::QString ? QDate(2027, 1, 2) : c.dia.toDate());
        EXPECT_EQ(r.value(QStringLiteral("momento")).toDateTime(), c.momento.toDateTime());
        // QByteArray() is null and goes in as a null blob; "x" and the large array are not null.
        EXPECT_EQ(r.value(QStringLiteral("dados")).isNull(), c.dados.toByteArray().isNull());
        EXPECT_EQ(r.value(QStringLiteral("dados")).toByteArray(), c.dados.toByteArray());
    }
}

TEST_P(Distribuida, KeepsTheWritesInBothOrInNeither)
{
    {
        // Leaving the scope without commit must roll back both databases.
        db::DistributedTransaction t({um, dois});
        escreveemambas(t);
    }
    EXPECT_EQ(linhasemcada(), (std::pair{0, 0})) << "no commit: rolled back";
    {
        db::DistributedTransaction t({um, dois});
        escreveemambas(t);
        // A duplicate key, a parameter with no value, and a connection that is not part of the
        // transaction each throw DbError. rollback then also undoes the two earlier inserts.
        EXPECT_THROW(t.execute(dois, kInsere, linha(1)), db::DbError) << "a second row with the key";
        EXPECT_THROW(t.execute(dois, QStringLiteral("delete from dt_linhas where id = :id")), db::DbError)
            << "a parameter without a value";
        const QSqlDatabase fora = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("fora"));
        EXPECT_THROW(t.execute(fora, QStringLiteral("delete from dt_linhas")), db::DbError);
        t.rollback();
        EXPECT_FALSE(t.active());
    }
    // Removes the "fora" connection only after its handle has gone out of scope.
    QSqlDatabase::removeDatabase(QStringLiteral("fora"));
    EXPECT_EQ(linhasemcada(), (std::pair{0, 0}));
    {
        db::DistributedTransaction t({um, dois});
        escreveemambas(t);
        t.commit();
    }
    EXPECT_EQ(linhasemcada(), (std::pair{1, 1}));
}

// The first database is prepared when the second refuses: it is rolled back with it instead of
// staying in limbo, so the same rows can be written again at once.
TEST_P(Distribuida, ARefusedCommitLeavesBothDatabasesAsTheyWere)
{
    // The second database will refuse its commit. The commit must throw with that trigger's text
    // and leave the transaction inactive.
    recusanasegunda(true);
    db::DistributedTransaction t({um, dois});
    escreveemambas(t);
    try {
        t.commit();
        ADD_FAILURE() << "commit accepted";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("commit recusado"))) << e.text().toStdString();
    }
    EXPECT_FALSE(t.active());
    // Neither database may keep a transaction in the state this query counts, which the assertion
    // message calls limbo.
    for (const QSqlDatabase& b : {um, dois})
        ASSERT_EQ(db::scalar(b, QStringLiteral("select count(*) from rdb$transactions where "
                                               "rdb$transaction_state = 1"))
                      .toInt(),
                  0)
            << "in limbo: " << b.connectionName().toStdString();
    EXPECT_EQ(linhasemcada(), (std::pair{0, 0}));

    // With the refusal off, the same key-1 rows commit at once in both, so the earlier attempt
    // left nothing behind.
    recusanasegunda(false);
    db::DistributedTransaction outra({um, dois});
    escreveemambas(outra);
    outra.commit();
    EXPECT_EQ(linhasemcada(), (std::pair{1, 1}));
}

}  // namespace

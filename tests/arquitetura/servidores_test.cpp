// The test support's Firebird servers keep to themselves: each has its own SYSDBA password in its own
// security database, so the machine's server and its users are never touched and servers run at once.
#include "platform/db/query.h"
#include "support/databases.h"
#include "support/servers.h"

#include <gtest/gtest.h>
#include <QSqlDatabase>

using namespace testing_support;

namespace {
// True when SYSDBA with `senha` opens `banco` through the server on `porta` and reads a name from it.
bool entra(int porta, const QString& banco, const QString& senha)
{
    const QString nome = QStringLiteral("servidores-%1").arg(porta);
    bool ok = false;
    try {
        QSqlDatabase db =
            db::open(nome, QStringLiteral("127.0.0.1/%1:%2").arg(porta).arg(banco), QStringLiteral("SYSDBA"), senha);
        // The server reads the databases' text in their character set.
        ok = db.isOpen() &&
             !db::scalar(db, QStringLiteral("select us_nome from cadusu where us_codigo = 'MED'")).toString().isEmpty();
        db.close();
    } catch (const db::DbError&) {
    }
    QSqlDatabase::removeDatabase(nome);
    return ok;
}
}  // namespace

TEST(ServidoresDeTeste, TwoFirebirdServersAtOnceEachWithItsOwnPassword)
{
    FirebirdServer um;
    CLINICA_SKIP_WITHOUT_SERVER(um);
    FirebirdServer dois;
    CLINICA_SKIP_WITHOUT_SERVER(dois);
    EXPECT_NE(um.port(), dois.port());
    EXPECT_NE(um.password(), dois.password());

    // A server holds the files it opens, so each gets a copy of its own.
    TestWorkspace ws1, ws2;
    EXPECT_TRUE(entra(um.port(), ws1.mainDatabase(), um.password()));
    EXPECT_TRUE(entra(dois.port(), ws2.mainDatabase(), dois.password()));
    EXPECT_FALSE(entra(um.port(), ws1.mainDatabase(), dois.password())) << "the servers share a security database";
    EXPECT_FALSE(entra(dois.port(), ws2.mainDatabase(), um.password())) << "the servers share a security database";
}

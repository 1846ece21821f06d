// The data module, the server clock and the audit trail on a fresh copy of the demo databases.
#include "foundation/funcoesestacao.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>

using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

class Dados : public ::testing::Test {
protected:
    // ws is constructed before SetUp runs, so its directory already exists when the data module is
    // created on it.
    void SetUp() override { TDM::cria(ws.dir()); }
    // TearDown runs before the members are destroyed, so the data module is closed before the
    // workspace and its databases go away.
    void TearDown() override { TDM::destroi(); }
    // Reads the first column of a one-value query on the main connection as an int; every count(*)
    // check below goes through it.
    int conta(const QString& sql) { return db::scalar(DM().bdqhm(), sql).toInt(); }
    TestWorkspace ws;
    ScriptedUser user;
};

TEST_F(Dados, EveryGeneratorExists)
{
    // Each name is drawn with increment 0, which reads the current value without moving it, so the
    // loop only checks that the generator can be reached and leaves every counter as it was.
    for (const char* g : {"contador_paciente", "contador_prontuario", "contador_movmex", "contador_MOVMEX",
                          "contador_atendimento", "contador_imagem", "contador_CDPRONTDOCMODELO", "contador_requisicao",
                          "contador_orcamento", "contador_ocorrencia", "contador_movcaixa", "contador_movcontato"})
        EXPECT_NO_THROW(DM().gerador(QString::fromUtf8(g), 0)) << g;
    // These two names go through geradorqrv instead of gerador, also with increment 0 so nothing
    // is consumed.
    for (const char* g : {"contador_pedido", "contador_sequencial"})
        EXPECT_NO_THROW(DM().geradorqrv(QString::fromUtf8(g), 0)) << g;
}

TEST_F(Dados, GeneratorDrawsAreNeverGivenBack)
{
    // Baseline for the trace below: if atual is 41, the rolled-back draw must give 42 and the next
    // draw a value above 42.
    const qlonglong atual = DM().gerador(QStringLiteral("contador_paciente"), 0);
    EXPECT_EQ(DM().gerador(QStringLiteral("contador_paciente"), 0), atual) << "increment 0 must draw nothing";
    qlonglong primeiro;
    {
        // The draw happens inside a transaction that is then rolled back; the test expects the
        // number to stay consumed anyway.
        db::Transaction t(DM().bdqhm());
        primeiro = DM().gerador(QStringLiteral("contador_paciente"));
        t.rollback();
    }
    // Drawn after the rollback; being greater than primeiro shows that the rollback did not hand
    // the same number out again.
    const qlonglong segundo = DM().gerador(QStringLiteral("contador_paciente"));
    EXPECT_EQ(primeiro, atual + 1);
    EXPECT_GT(segundo, primeiro);
    // A name carrying SQL must end in DbError rather than being run as part of the statement.
    EXPECT_THROW(DM().gerador(QStringLiteral("x); delete from cadusu; --")), db::DbError);
}

TEST_F(Dados, StatementsOutsideATransactionCommitAtOnce)
{
    // No transaction is open around this update, so it has to be committed as soon as it runs.
    db::execute(DM().bdqhm(), QStringLiteral("update cadusu set us_nome = :n where us_codigo = 'REC'"),
                {{QStringLiteral("n"), QStringLiteral("NOVO NOME")}});
    // A second connection sees the change only if it was committed.
    TDM::destroi();
    // Recreating the data module opens a new connection; reading the new name through it proves
    // the update was committed and not only visible to its own connection.
    TDM::cria(ws.dir());
    EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select us_nome from cadusu where us_codigo = 'REC'")).toString(),
              QStringLiteral("NOVO NOME"));
}

TEST_F(Dados, ServerClockSetsTheSessionDate)
{
    // A stale date is stored first, so the check below can only pass if the session date is
    // overwritten.
    sessao().datasis = QStringLiteral("01/01/2000");
    // Expected as "hh:mm": five characters with ':' at index 2, e.g. "14:05".
    const QString hora = horaservidor();
    EXPECT_EQ(hora.size(), 5);
    EXPECT_EQ(hora.at(2), QLatin1Char(':'));
    // The session date must now equal the server's date in dd/MM/yyyy form.
    const QDateTime servidor = DM().dataservidor();
    EXPECT_EQ(sessao().datasis, servidor.date().toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_F(Dados, AuditRowsAreCutAndFollowTheirTransaction)
{
    // The audit row takes its aud_usuario from this session user code.
    sessao().uscodigo = QStringLiteral("ADM");
    // Baseline count, so the checks do not depend on how many audit rows the demo database already
    // holds.
    const int antes = conta(QStringLiteral("select count(*) from cAdaudit"));
    {
        db::Transaction t(DM().bdqhm());
        // Written inside a transaction that is then rolled back; the unchanged count shows the
        // audit insert joins the caller's transaction.
        gravaauditoria(QStringLiteral("DESFEITO"), QStringLiteral("nada"));
        t.rollback();
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit")), antes);
    {
        db::Transaction t(DM().bdqhm());
        // A 25-character type and a 250-character action; they are read back cut to 19 and 200
        // characters.
        gravaauditoria(QString(25, QLatin1Char('T')), QString(250, QLatin1Char('a')));
        t.commit();
    }
    // "starting with 'TTT'" finds the row whatever length the stored type was cut to.
    db::Query q(DM().bdqhm(), QStringLiteral("select aud_usuario, aud_hora, aud_tipo, aud_acao from cAdaudit "
                                             "where aud_tipo starting with 'TTT'"));
    ASSERT_TRUE(q.first());
    EXPECT_EQ(q.str(QStringLiteral("aud_usuario")), QStringLiteral("ADM"));
    EXPECT_EQ(q.str(QStringLiteral("aud_hora")).size(), 5);
    EXPECT_EQ(q.str(QStringLiteral("aud_tipo")), QString(19, QLatin1Char('T')));
    EXPECT_EQ(q.str(QStringLiteral("aud_acao")), QString(200, QLatin1Char('a')));
}

TEST_F(Dados, AccentsSurviveTheRoundTrip)
{
    // Accents and an apostrophe go in through a bound parameter, not through the SQL text.
    db::execute(DM().bdqhm(), QStringLiteral("update cadusu set us_nome = :n where us_codigo = 'REC'"),
                {{QStringLiteral("n"), QStringLiteral("JOSÉ CONCEIÇÃO D'ÁVILA")}});
    // The lookup binds the same accented text, so it only finds the row if the stored value
    // compares equal to what was written.
    EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select us_nome from cadusu where us_nome = :n"),
                         {{QStringLiteral("n"), QStringLiteral("JOSÉ CONCEIÇÃO D'ÁVILA")}})
                  .toString(),
              QStringLiteral("JOSÉ CONCEIÇÃO D'ÁVILA"));
}

TEST_F(Dados, ReplacingAnOpenStatementClosesItFirst)
{
    // The select is left open after first() on purpose.
    db::Query q(DM().bdqhm(), QStringLiteral("select us_codigo from cadusu order by us_codigo"));
    ASSERT_TRUE(q.first());
    // The caller forgot to close: the next statement still runs.
    q.sql(QStringLiteral("update cadusu set us_monitor = 'N' where us_codigo = :c"))
        .bind(QStringLiteral("c"), QStringLiteral("ADM"))
        .exec();
    // Exactly one row is changed, the user with code 'ADM'.
    EXPECT_EQ(q.rowsAffected(), 1);
    // After the replacement the same object must still report a failing statement as DbError.
    EXPECT_THROW(q.sql(QStringLiteral("select nada from tabela_que_nao_existe")).exec(), db::DbError);
}

// The professional record's checks and save, without windows, on the demo databases.
#include "patients/regras/profissional.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "support/databases.h"

#include <gtest/gtest.h>

using testing_support::TestWorkspace;

namespace {

// Builds a record that passes verificaprofissional: a name, specialty "004", status "M", a private
// share written with a decimal comma, and notes. rp_codigo stays empty, which the save test treats
// as a new row. Each case below spoils one fresh copy of it.
Profissional completo()
{
    Profissional p;
    p.rp_nome = QStringLiteral("JOAO AVILA");
    p.rp_espec = QStringLiteral("004");
    p.rp_status = QStringLiteral("M");
    // A decimal comma is the accepted form: "12,5" is stored as the number 12.5 and read back by
    // leprofissional as "12,5" again.
    p.rp_perc = QStringLiteral("12,5");
    p.rp_obs = QStringLiteral("SEG A SEX 8H AS 12H");
    return p;
}

}  // namespace

class RegistroProfissional : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each test gets its own workspace. The data
    // module is created over that workspace and destroyed in TearDown, and the session is reset to
    // a default one.
    void SetUp() override
    {
        TDM::cria(ws.dir(), [] { return std::optional<QString>(); });
        sessao() = Sessao();
    }
    void TearDown() override { TDM::destroi(); }
    // Counts the rows of cdresp, so a test can show that an update or a save over a missing code
    // adds no row.
    int linhas() { return db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdresp")).toInt(); }
    // Gives the row with the given code, or an empty map when there is none; the delete test in
    // the further-data suite relies on that empty map.
    QVariantMap linha(const QString& codigo)
    {
        return testing_support::firstRow(DM().bdqhm(), QStringLiteral("select * from cdresp where rp_codigo = :c"),
                                         {{QStringLiteral("c"), codigo}});
    }
    TestWorkspace ws;
};

TEST_F(RegistroProfissional, ChecksOfASaveInTheirOrder)
{
    // estraga spoils the valid record. mensagem is text that the failure's message must contain.
    // campo is the field that the failure points at, and may be empty.
    struct Caso {
        const char* nome;
        std::function<void(Profissional&)> estraga;
        const char* mensagem;  // "" when the save goes on
        const char* campo;
    };
    // The first two cases each spoil two fields, so the message shows which check runs first. A
    // blank name wins over a missing specialty, and a missing specialty wins over a bad share. A
    // share failure quotes the bad text itself. A point is refused both as a decimal mark ("12.5")
    // and as a thousands mark ("1.250").
    const Caso casos[] = {
        {"name",
         [](Profissional& p) {
             // A name of spaces only counts as no name; the failure points at rp_codigo, not
             // rp_nome.
             p.rp_nome = QStringLiteral("  ");
             p.rp_espec.clear();
         },
         "Informe o nome !", "rp_codigo"},
        {"specialty",
         [](Profissional& p) {
             p.rp_espec.clear();
             p.rp_perc = QStringLiteral("x");
         },
         "Informe a especialidade !", ""},
        {"private share", [](Profissional& p) { p.rp_perc = QStringLiteral("abc"); }, "abc", "rp_perc"},
        {"insurer share", [](Profissional& p) { p.rp_percconsconv = QStringLiteral("6,5,1"); }, "6,5,1",
         "rp_percconsconv"},
        {"exam share", [](Profissional& p) { p.rp_percexm = QStringLiteral("1O"); }, "1O", "rp_percexm"},
        {"a point is no thousands mark", [](Profissional& p) { p.rp_perc = QStringLiteral("12.5"); }, "12.5",
         "rp_perc"},
        {"thousands", [](Profissional& p) { p.rp_perc = QStringLiteral("1.250"); }, "1.250", "rp_perc"},
        {"empty shares are zero", [](Profissional& p) { p.rp_perc.clear(); }, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Profissional p = completo();
        c.estraga(p);
        const auto f = verificaprofissional(p);
        // With no failure, verificaprofissional rewrites the record in place. The cleared rp_perc,
        // and rp_percexm, which completo never set, both come back as "0".
        if (*c.mensagem == '\0') {
            EXPECT_FALSE(f.has_value());
            EXPECT_EQ(p.rp_perc, QStringLiteral("0"));
            EXPECT_EQ(p.rp_percexm, QStringLiteral("0"));
            continue;
        }
        ASSERT_TRUE(f.has_value());
        // The check is contains, not equality, because the message wraps the bad value in more
        // text.
        EXPECT_TRUE(f->mensagem.contains(QString::fromUtf8(c.mensagem))) << f->mensagem.toStdString();
        EXPECT_EQ(f->campo, QString::fromUtf8(c.campo));
    }
}

TEST_F(RegistroProfissional, NewThenUpdateReadsBackWhatWasSaved)
{
    // A row with code 0041 is placed first, and the new record is then expected to get 0042, the
    // four-digit code after it.
    db::execute(DM().bdqhm(), QStringLiteral("insert into cdresp (rp_codigo, rp_nome) values ('0041', 'X')"));
    Profissional p = completo();
    ASSERT_FALSE(verificaprofissional(p).has_value());
    // gravaprofissional writes the new code back into p.
    gravaprofissional(p);
    EXPECT_EQ(p.rp_codigo, QStringLiteral("0042"));
    QVariantMap r = linha(QStringLiteral("0042"));
    EXPECT_EQ(r.value(QStringLiteral("rp_nome")).toString(), QStringLiteral("JOAO AVILA"));
    EXPECT_EQ(r.value(QStringLiteral("rp_perc")).toDouble(), 12.5);
    // rp_percconsconv was never set; verificaprofissional made it "0", so the column holds 0.
    EXPECT_EQ(r.value(QStringLiteral("rp_percconsconv")).toDouble(), 0.0);
    EXPECT_EQ(r.value(QStringLiteral("rp_obs")).toString(), QStringLiteral("SEG A SEX 8H AS 12H"));

    auto lido = leprofissional(QStringLiteral("0042"));
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->rp_perc, QStringLiteral("12,5"));
    lido->rp_percexm = QStringLiteral("7,25");
    lido->rp_end = QStringLiteral("RUA NOVA, 5");
    // The second save carries code 0042, so it must update that row and leave the row count
    // unchanged; rp_perc keeps 12.5.
    const int antes = linhas();
    ASSERT_FALSE(verificaprofissional(*lido).has_value());
    gravaprofissional(*lido);
    EXPECT_EQ(linhas(), antes);
    r = linha(QStringLiteral("0042"));
    EXPECT_EQ(r.value(QStringLiteral("rp_percexm")).toDouble(), 7.25);
    EXPECT_EQ(r.value(QStringLiteral("rp_end")).toString(), QStringLiteral("RUA NOVA, 5"));
    EXPECT_EQ(r.value(QStringLiteral("rp_perc")).toDouble(), 12.5);

    // A code with no row changes nothing.
    Profissional fantasma = completo();
    // A save with a code that matches no row neither inserts a row nor throws, and the code still
    // reads as absent.
    fantasma.rp_codigo = QStringLiteral("0777");
    ASSERT_FALSE(verificaprofissional(fantasma).has_value());
    gravaprofissional(fantasma);
    EXPECT_EQ(linhas(), antes);
    EXPECT_FALSE(leprofissional(QStringLiteral("0777")).has_value());

    // The one-argument delete removes the row, taking the count back by one.
    excluiprofissional(QStringLiteral("0042"));
    EXPECT_EQ(linhas(), antes - 1);
}

TEST_F(RegistroProfissional, AFaultMidSaveWritesNothing)
{
    const int antes = linhas();
    Profissional novo = completo();
    ASSERT_FALSE(verificaprofissional(novo).has_value());
    // The hook passed as the second argument runs during the save, and its message says it comes
    // after the row. Its exception must reach the caller with the insert undone and no code given
    // back to the record.
    EXPECT_THROW(gravaprofissional(novo, [] { throw db::DbError(QStringLiteral("falha depois da linha")); }),
                 db::DbError);
    EXPECT_EQ(linhas(), antes);
    EXPECT_TRUE(novo.rp_codigo.isEmpty()) << "no code is handed back for a row that was not written";
    // A save that skips the checks still refuses a percentage that is not a number.
    novo.rp_perc = QStringLiteral("12.5");
    // Called without verificaprofissional, the save still refuses the point-decimal share, with
    // invalid_argument, and writes nothing.
    EXPECT_THROW(gravaprofissional(novo), std::invalid_argument);
    EXPECT_EQ(linhas(), antes);

    auto existente = leprofissional(QStringLiteral("0002"));
    ASSERT_TRUE(existente.has_value());
    const QString nome = existente->rp_nome;
    existente->rp_nome = QStringLiteral("OUTRO NOME");
    ASSERT_FALSE(verificaprofissional(*existente).has_value());
    // A failing hook on an update of an existing record leaves that record's name as it was
    // before.
    EXPECT_THROW(gravaprofissional(*existente, [] { throw db::DbError(QStringLiteral("falha")); }), db::DbError);
    EXPECT_EQ(linha(QStringLiteral("0002")).value(QStringLiteral("rp_nome")).toString(), nome);
}

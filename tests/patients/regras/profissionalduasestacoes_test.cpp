// The professional record read at two workstations: the one that saves second over an older copy
// writes nothing and is told; the first one's change stays.
#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "patients/regras/profissional.h"
#include "platform/db/query.h"
#include "support/databases.h"

#include <gtest/gtest.h>

TEST(ProfissionalDuasEstacoes, AStaleRecordIsNotWritten)
{
    testing_support::TestWorkspace ws;
    TDM::cria(ws.dir(), [] { return std::optional<QString>(); });
    sessao() = Sessao();
    std::optional<Profissional> aqui = leprofissional(QStringLiteral("0002"));
    std::optional<Profissional> ali = leprofissional(QStringLiteral("0002"));
    ASSERT_TRUE(aqui && ali);
    ali->rp_obs = QStringLiteral("SEG A SEX 8H AS 12H");
    ASSERT_FALSE(verificaprofissional(*ali).has_value());
    gravaprofissional(*ali);
    aqui->rp_fone = QStringLiteral("9999-0000");
    ASSERT_FALSE(verificaprofissional(*aqui).has_value());
    EXPECT_THROW(gravaprofissional(*aqui), LinhaAlterada);
    const QVariantMap r =
        testing_support::firstRow(DM().bdqhm(), QStringLiteral("select * from cdresp where rp_codigo = '0002'"));
    EXPECT_EQ(r.value(QStringLiteral("rp_obs")).toString(), QStringLiteral("SEG A SEX 8H AS 12H"));
    EXPECT_NE(r.value(QStringLiteral("rp_fone")).toString(), QStringLiteral("9999-0000"));
    // The copy that saved goes on from what it wrote.
    ali->rp_fone = QStringLiteral("8888-0000");
    ASSERT_FALSE(verificaprofissional(*ali).has_value());
    EXPECT_NO_THROW(gravaprofissional(*ali));
    TDM::destroi();
}

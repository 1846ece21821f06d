// The professional's further data, the delete and the physician's reminder read at two
// workstations: the one that saves second over an older copy writes nothing and is told; the first
// one's change stays.
#include "foundation/regras/alterada.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "patients/regras/profissional.h"
#include "platform/db/query.h"
#include "support/databases.h"

#include <gtest/gtest.h>

namespace {

class ProfissionalComplementos : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir(), [] { return std::optional<QString>(); });
        sessao() = Sessao();
    }
    void TearDown() override { TDM::destroi(); }

    // Reads record 0002 from the demo database, the row that every test here reads, changes or
    // deletes; it is empty once deleted.
    static QVariantMap linha()
    {
        return testing_support::firstRow(DM().bdqhm(), QStringLiteral("select * from cdresp where rp_codigo = '0002'"));
    }
    // Each call reads the current medico record 0002 and keeps how it stood in lida. Two calls
    // model two workstations holding the same copy; only rp_mae is set here.
    static InfoProfissional info(const QString& mae)
    {
        const std::optional<cadastro::Registro> r = cadastro::medico(QStringLiteral("0002"));
        InfoProfissional i;
        i.rp_mae = mae;
        i.lida = infolida(r->campos());
        return i;
    }

    testing_support::TestWorkspace ws;
};

}  // namespace

// Both copies are read before either saves. ali saves first, so aqui's save throws LinhaAlterada
// and JOANA stays. A copy read again after ali's save then saves.
TEST_F(ProfissionalComplementos, FurtherDataOverAnOlderCopyIsNotWritten)
{
    InfoProfissional aqui = info(QStringLiteral("MARIA"));
    InfoProfissional ali = info(QStringLiteral("JOANA"));
    ali.rp_texto1 = QStringLiteral("CURSO A\r\nCURSO B");
    gravainfoprofissional(QStringLiteral("0002"), ali);
    EXPECT_THROW(gravainfoprofissional(QStringLiteral("0002"), aqui), LinhaAlterada);
    EXPECT_EQ(linha().value(QStringLiteral("rp_mae")).toString(), QStringLiteral("JOANA"));
    // Read again, it saves.
    InfoProfissional de_novo = info(QStringLiteral("MARIA"));
    EXPECT_NO_THROW(gravainfoprofissional(QStringLiteral("0002"), de_novo));
    EXPECT_EQ(linha().value(QStringLiteral("rp_mae")).toString(), QStringLiteral("MARIA"));
}

// After ali's save, aqui's lida no longer matches the row, so its delete throws and the new phone
// stays. ali's lida does match, which shows that a save refreshes the copy's lida to what it
// wrote.
TEST_F(ProfissionalComplementos, ARecordChangedElsewhereIsNotDeleted)
{
    std::optional<Profissional> aqui = leprofissional(QStringLiteral("0002"));
    std::optional<Profissional> ali = leprofissional(QStringLiteral("0002"));
    ASSERT_TRUE(aqui && ali);
    ali->rp_fone = QStringLiteral("8888-0000");
    ASSERT_FALSE(verificaprofissional(*ali).has_value());
    gravaprofissional(*ali);
    EXPECT_THROW(excluiprofissional(QStringLiteral("0002"), aqui->lida), LinhaAlterada);
    EXPECT_EQ(linha().value(QStringLiteral("rp_fone")).toString(), QStringLiteral("8888-0000"));
    EXPECT_NO_THROW(excluiprofissional(QStringLiteral("0002"), ali->lida));
    EXPECT_TRUE(linha().isEmpty());
}

TEST_F(ProfissionalComplementos, AReminderOverAnOlderCopyIsNotWritten)
{
    // The reminder follows the same rule through its own read state from lembretelido. The older
    // copy is refused, and a fresh read is accepted.
    const db::ComoLida aqui = cadastro::lembretelido(*cadastro::medico(QStringLiteral("0002")));
    const db::ComoLida ali = cadastro::lembretelido(*cadastro::medico(QStringLiteral("0002")));
    cadastro::gravalembrete(QStringLiteral("0002"), QStringLiteral("LIGAR PARA O LABORATORIO"), ali);
    EXPECT_THROW(cadastro::gravalembrete(QStringLiteral("0002"), QStringLiteral("REUNIAO AS 10H"), aqui),
                 LinhaAlterada);
    EXPECT_EQ(linha().value(QStringLiteral("rp_lembrete")).toString(), QStringLiteral("LIGAR PARA O LABORATORIO"));
    const db::ComoLida de_novo = cadastro::lembretelido(*cadastro::medico(QStringLiteral("0002")));
    EXPECT_NO_THROW(cadastro::gravalembrete(QStringLiteral("0002"), QStringLiteral("REUNIAO AS 10H"), de_novo));
    EXPECT_EQ(linha().value(QStringLiteral("rp_lembrete")).toString(), QStringLiteral("REUNIAO AS 10H"));
}

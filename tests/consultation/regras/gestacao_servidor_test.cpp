// Workstations on one Firebird server add gestations to the same patient at once, each through its
// own connection running the card's own save: every gestation gets a number of its own.
#include "attendance/comum.h"
#include "consultation/regras/cartaoprenatal.h"
#include "foundation/regras/configqcf.h"
#include "support/databases.h"
#include "support/race.h"
#include "support/servers.h"

#include <gtest/gtest.h>
#include <QSet>

using namespace atendimento_teste;

namespace {

class GestacoesServidor : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLINICA_SKIP_WITHOUT_SERVER(servidor);
        ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(servidor.password(), tabelasenha()));
        TDM::cria(ws.dir(), [] { return std::optional<QString>(QStringLiteral("1")); });
        entracomomedico();
    }
    void TearDown() override
    {
        if (TDM::existe())
            TDM::destroi();
    }
    testing_support::FirebirdServer servidor;
    testing_support::TestWorkspace ws;
};

}  // namespace

TEST_F(GestacoesServidor, RacingWorkstationsNeverShareAGestationNumber)
{
    constexpr int kEstacoes = 4;
    constexpr int kVezes = 12;
    const QString banco = DM().caminhos().bdqhm;
    const QString senha = servidor.password();
    const QString paciente = QStringLiteral("000001");

    testing_support::Race corrida(kEstacoes, kVezes);
    QList<int> gravadas;
    QStringList falhas;
    falhas << corrida.run(banco, senha, [&](QSqlDatabase& bd, int, int) {
        try {
            const int n = incluigestacao(paciente, bd);
            corrida.record([&] { gravadas << n; });
        } catch (const db::DbError& erro) {
            // Told to the user ("Inclusão não Realizada !"): nothing may be stored for it.
            corrida.record([&] { falhas << erro.text(); });
        }
    });

    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(testing_support::overlapped(corrida.saves()));
    const QSet<int> distintas(gravadas.cbegin(), gravadas.cend());
    EXPECT_EQ(distintas.size(), gravadas.size()) << "a number told to two workstations";
    // What is stored is exactly what the workstations were told: one first row per gestation.
    QList<int> armazenadas;
    for (const QVariantMap& r :
         db::rows(DM().bdqhm(), QStringLiteral("select p_gestacao from cdprenatal where p_mat = :mt order by 1"),
                  {{QStringLiteral("mt"), paciente}}))
        armazenadas << r.value(QStringLiteral("p_gestacao")).toInt();
    std::sort(gravadas.begin(), gravadas.end());
    EXPECT_EQ(armazenadas, gravadas);
    QList<int> seguidas;
    for (int n = 1; n <= kEstacoes * kVezes; ++n)
        seguidas << n;
    EXPECT_EQ(armazenadas, seguidas);
}

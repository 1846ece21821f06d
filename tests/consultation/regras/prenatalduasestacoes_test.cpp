// The prenatal card open on two workstations of one Firebird server: one loads a gestation or a
// consultation, the other saves it through a connection of its own, then the first saves or deletes
// from what it loaded. The first writes nothing and is told; the other's save stays.
#include "attendance/comum.h"
#include "consultation/regras/cartaoprenatal.h"
#include "foundation/regras/alterada.h"
#include "foundation/regras/configqcf.h"
#include "support/databases.h"
#include "support/servers.h"

#include <gtest/gtest.h>

using namespace atendimento_teste;

namespace {

// The patient whose cdprenatal rows each case deletes and rebuilds.
const QString kPacientePre = QStringLiteral("000003");

class PrenatalDuasEstacoes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skips when no Firebird server is available, because every write below needs two
        // connections to one database.
        CLINICA_SKIP_WITHOUT_SERVER(servidor);
        // Points the workspace at the server's database, with the password encoded by
        // `codificasenha` over `tabelasenha`.
        ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(servidor.password(), tabelasenha()));
        TDM::cria(ws.dir(), [] { return std::optional<QString>(QStringLiteral("1")); });
        entracomomedico();
        // A second, separately named connection to the same bdqhm path. Writes passed `outra`
        // stand for the other workstation.
        outra = db::open(QStringLiteral("outraestacao"), DM().caminhos().bdqhm, QStringLiteral("SYSDBA"),
                         servidor.password());
    }
    void TearDown() override
    {
        if (outra.isValid()) {
            // The handle is closed and emptied before `removeDatabase`, because Qt warns while a
            // QSqlDatabase copy of the named connection is still held.
            outra.close();
            outra = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("outraestacao"));
        }
        // `SetUp` may skip before `TDM::cria` runs, so destruction is conditional.
        if (TDM::existe())
            TDM::destroi();
    }
    testing_support::FirebirdServer servidor;
    testing_support::TestWorkspace ws;
    QSqlDatabase outra;  // the other workstation
};

// Gestation data that differs only in blood type, the field the final counts look for.
Gestacao gestacaocom(const char* sangue)
{
    Gestacao g;
    g.p_ciclo = QStringLiteral("28");
    g.p_sangue = QString::fromUtf8(sangue);
    return g;
}

// A consultation with a fixed date and weight. Its observation text is the marker the counts look
// for.
Consultaprenatal consultacom(const char* obs)
{
    Consultaprenatal c;
    c.p_c_dt = QDate(2026, 11, 2);
    c.p_c_peso = QStringLiteral("61,5");
    c.p_c_obs = QString::fromUtf8(obs);
    return c;
}

enum class Escrita { AtualizaGestacao, ExcluiGestacao, AtualizaConsulta, ExcluiConsulta };

struct Caso {
    const char* nome;
    Escrita escrita;
    // Chooses whether the other workstation changed the gestation or the consultation. That choice
    // sets both the expected message and the values that must survive.
    bool gestacaomudou;  // the other workstation saved the gestation (else the consultation)
};

}  // namespace

TEST_F(PrenatalDuasEstacoes, AWriteFromAStaleLoadWritesNothing)
{
    const Caso casos[] = {
        {"gestation saved over", Escrita::AtualizaGestacao, true},
        {"gestation deleted after its data changed", Escrita::ExcluiGestacao, true},
        {"consultation saved over", Escrita::AtualizaConsulta, false},
        {"consultation deleted after it changed", Escrita::ExcluiConsulta, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Empties the table so that each case's row counts start from zero.
        executa(QStringLiteral("delete from cdprenatal"));
        const int gestacao = incluigestacao(kPacientePre);
        ASSERT_TRUE(atualizagestacao(kPacientePre, gestacao, gestacaocom("O+")));
        // After this, the patient has two rows, which is the count every case expects to remain.
        const int registro = incluiconsultaprenatal(kPacientePre, gestacao, consultacom("BEM"), gestacaocom("O+"));
        // This workstation loads the gestation and its consultation.
        const db::ComoLida gestacaolida = lidagestacao(dadosgestacao(kPacientePre, gestacao));
        const QList<QVariantMap> consultas = consultasprenatal(kPacientePre, gestacao);
        ASSERT_EQ(consultas.size(), 1);
        // A snapshot of the consultation as this workstation loaded it. It goes stale as soon as
        // the other workstation saves.
        const db::ComoLida consultalida = lidaconsultaprenatal(consultas.first());
        // The other saves first.
        if (caso.gestacaomudou)
            ASSERT_TRUE(atualizagestacao(kPacientePre, gestacao, gestacaocom("A-"), outra,
                                         lidagestacao(dadosgestacao(kPacientePre, gestacao))));
        else
            ASSERT_TRUE(atualizaconsultaprenatal(registro, kPacientePre, consultacom("OUTRA"), outra,
                                                 lidaconsultaprenatal(consultas.first())));
        // The message follows what the other workstation changed, not what this one writes.
        // Deleting the gestation after its data changed reports the gestation message.
        const char* esperada = caso.gestacaomudou ? MSG_GESTACAO_ALTERADA : MSG_CONSULTAPRENATAL_ALTERADA;
        try {
            switch (caso.escrita) {
            case Escrita::AtualizaGestacao:
                atualizagestacao(kPacientePre, gestacao, gestacaocom("B+"), {}, gestacaolida);
                break;
            case Escrita::ExcluiGestacao:
                excluigestacao(kPacientePre, gestacao, {}, gestacaolida);
                break;
            case Escrita::AtualizaConsulta:
                atualizaconsultaprenatal(registro, kPacientePre, consultacom("VELHA"), {}, consultalida);
                break;
            case Escrita::ExcluiConsulta:
                excluiconsultaprenatal(registro, {}, consultalida);
                break;
            }
            // Reached only if the stale write threw no `LinhaAlterada`.
            ADD_FAILURE() << "wrote over the other workstation's save";
        } catch (const LinhaAlterada& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(esperada));
        }
        // The other workstation's save is what stands, every row kept.
        EXPECT_EQ(conta(QStringLiteral("cdprenatal"), QStringLiteral("p_mat = '%1'").arg(kPacientePre)), 2);
        const QString sangue = caso.gestacaomudou ? QStringLiteral("A-") : QStringLiteral("O+");
        // The gestation's blood type is on both rows. For example, after the other's save of "A-",
        // both the gestation row and the consultation row count as "A-".
        EXPECT_EQ(conta(QStringLiteral("cdprenatal"), QStringLiteral("p_sangue = '%1'").arg(sangue)), 2);
        // The consultation's text must be the other workstation's "OUTRA" when that is what it
        // saved, and the original "BEM" otherwise.
        const QString obs = caso.gestacaomudou ? QStringLiteral("BEM") : QStringLiteral("OUTRA");
        EXPECT_EQ(conta(QStringLiteral("cdprenatal"),
                        QStringLiteral("p_registro = %1 and p_c_obs = '%2'").arg(registro).arg(obs)),
                  1);
    }
}

TEST_F(PrenatalDuasEstacoes, AWriteFromACurrentLoadGoesThrough)
{
    const int gestacao = incluigestacao(kPacientePre);
    ASSERT_TRUE(atualizagestacao(kPacientePre, gestacao, gestacaocom("O+")));
    const int registro = incluiconsultaprenatal(kPacientePre, gestacao, consultacom("BEM"), gestacaocom("O+"));
    // The other workstation saved before this one loaded: nothing stands in the way.
    ASSERT_TRUE(atualizaconsultaprenatal(registro, kPacientePre, consultacom("OUTRA"), outra));
    // Loaded after the other save, so the snapshot taken from it is current and the update below
    // is not refused.
    const QVariantMap consulta = consultasprenatal(kPacientePre, gestacao).value(0);
    EXPECT_TRUE(
        atualizaconsultaprenatal(registro, kPacientePre, consultacom("NOVA"), {}, lidaconsultaprenatal(consulta)));
    EXPECT_EQ(conta(QStringLiteral("cdprenatal"), QStringLiteral("p_c_obs = 'NOVA'")), 1);
    // Deletes the consultation from a fresh load, leaving only the gestation's row.
    excluiconsultaprenatal(registro, {}, lidaconsultaprenatal(consultasprenatal(kPacientePre, gestacao).value(0)));
    EXPECT_TRUE(atualizagestacao(kPacientePre, gestacao, gestacaocom("B+"), {},
                                 lidagestacao(dadosgestacao(kPacientePre, gestacao))));
    EXPECT_EQ(conta(QStringLiteral("cdprenatal"), QStringLiteral("p_sangue = 'B+'")), 1);
    excluigestacao(kPacientePre, gestacao, {}, lidagestacao(dadosgestacao(kPacientePre, gestacao)));
    // Deleting the gestation from a current load removes the patient's last row.
    EXPECT_EQ(conta(QStringLiteral("cdprenatal"), QStringLiteral("p_mat = '%1'").arg(kPacientePre)), 0);
}

// One visit loaded in the evolution editor at two workstations: the one that saves second over an
// older copy writes nothing (neither the visit nor the notes) and is told; a note only one of them
// changed is written by that one.
#include "attendance/comum.h"
#include "consultation/regras/evolucao3.h"
#include "consultation/regras/notaspaciente.h"
#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"
#include "support/databases.h"

#include <gtest/gtest.h>

namespace evolucao3_duas {

constexpr int kVisitaDuas = 4;
const QString kPacienteDuas = QStringLiteral("000005");

class EvolucaoDuasEstacoes : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        atendimento_teste::entracomomedico();
    }
    void TearDown() override { TDM::destroi(); }
    // The editor's record as loaded: the stored visit and notes, and their snapshots.
    Evolucao3 carrega()
    {
        const std::optional<Visitaevolucao3> v = levisitaevolucao3(kVisitaDuas);
        Evolucao3 e;
        e.hp_registro = kVisitaDuas;
        e.hp_mat = kPacienteDuas;
        e.secoes = v->secoes;
        e.hp_descricao = v->hp_descricao;
        e.hp_laboral = v->hp_laboral;
        e.cronica = v->hp_tipodoenca == QLatin1String("C");
        e.visita = v->lida;
        e.paciente = notas::lenotas(kPacienteDuas);
        const QVariantMap p = testing_support::firstRow(
            DM().bdqhm(), QStringLiteral("select pc_aparelho, pc_hfam, pc_antecedente, pc_cirurgias, pc_obspac "
                                         "from cdpac where pc_mat = '000005'"));
        e.pc_aparelho = p.value(QStringLiteral("pc_aparelho")).toString();
        e.pc_hfam = p.value(QStringLiteral("pc_hfam")).toString();
        e.pc_antecedente = p.value(QStringLiteral("pc_antecedente")).toString();
        e.pc_cirurgias = p.value(QStringLiteral("pc_cirurgias")).toString();
        e.pc_obspac = p.value(QStringLiteral("pc_obspac")).toString();
        return e;
    }
    QString coluna(const char* sql) { return db::scalar(DM().bdqhm(), QString::fromLatin1(sql)).toString(); }
    testing_support::TestWorkspace ws;
};

}  // namespace evolucao3_duas

using namespace evolucao3_duas;

TEST_F(EvolucaoDuasEstacoes, AStaleVisitIsNotWritten)
{
    Evolucao3 aqui = carrega();
    Evolucao3 ali = carrega();
    ali.secoes[1] = QStringLiteral("HD SALVA ALI");
    gravaevolucao3(ali);
    aqui.secoes[1] = QStringLiteral("HD DA COPIA VELHA");
    aqui.pc_hfam = QStringLiteral("NOTA DA COPIA VELHA");
    try {
        gravaevolucao3(aqui);
        ADD_FAILURE() << "saved over the other workstation's evolution";
    } catch (const LinhaAlterada& e) {
        EXPECT_EQ(e.text(), QString::fromUtf8(MSG_EVOLUCAO3_ALTERADA));
    }
    EXPECT_EQ(coluna("select hp_chd from cdhistp where hp_registro = 4"), QStringLiteral("HD SALVA ALI"));
    EXPECT_NE(coluna("select pc_hfam from cdpac where pc_mat = '000005'"), QStringLiteral("NOTA DA COPIA VELHA"));
}

TEST_F(EvolucaoDuasEstacoes, NotesChangedElsewhereAreKeptOrRefused)
{
    // Another visit of the patient saved a family history meanwhile.
    Evolucao3 aqui = carrega();
    db::execute(DM().bdqhm(),
                QStringLiteral("update cdpac set pc_hfam = 'NOTA DE OUTRA CONSULTA' where pc_mat = '000005'"));
    // This editor did not touch it: its save keeps the other's note.
    aqui.secoes[0] = QStringLiteral("QP DAQUI");
    gravaevolucao3(aqui);
    EXPECT_EQ(coluna("select pc_hfam from cdpac where pc_mat = '000005'"), QStringLiteral("NOTA DE OUTRA CONSULTA"));
    EXPECT_EQ(coluna("select hp_cqp from cdhistp where hp_registro = 4"), QStringLiteral("QP DAQUI"));
    // This one changed it too: refused, nothing of the visit written.
    Evolucao3 outra = carrega();
    db::execute(DM().bdqhm(), QStringLiteral("update cdpac set pc_hfam = 'NOTA MAIS NOVA' where pc_mat = '000005'"));
    outra.secoes[0] = QStringLiteral("QP QUE NAO FICA");
    outra.pc_hfam = QStringLiteral("NOTA DAQUI");
    EXPECT_THROW(gravaevolucao3(outra), LinhaAlterada);
    EXPECT_EQ(coluna("select pc_hfam from cdpac where pc_mat = '000005'"), QStringLiteral("NOTA MAIS NOVA"));
    EXPECT_EQ(coluna("select hp_cqp from cdhistp where hp_registro = 4"), QStringLiteral("QP DAQUI"));
}

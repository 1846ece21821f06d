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

// The visit's account re-billed at another workstation while the editor had it loaded: the save
// writes neither the account nor the visit and says so; loaded again, it is written.
TEST_F(EvolucaoDuasEstacoes, AnAccountChangedElsewhereIsNotWrittenOver)
{
    const QString kConta = QStringLiteral("000001");
    for (const char* campo : {"ctpc_procedsus", "ctpc_diag"}) {
        SCOPED_TRACE(campo);
        db::execute(DM().bdqhm(), QStringLiteral("update cdhistp set hp_chd = 'HD ANTES' where hp_registro = 4"));
        Evolucao3 aqui = carrega();
        aqui.ctpc_cdatend = kConta;
        aqui.conta = lecontaevolucao3(kConta);
        ASSERT_FALSE(aqui.conta.vazia());
        const QString outro = QString::fromLatin1(campo) == QLatin1String("ctpc_diag") ? QStringLiteral("A09")
                                                                                       : QStringLiteral("0301010072");
        db::execute(DM().bdqhm(),
                    QStringLiteral("update cdcontapc set %1 = :v where ctpc_cdatend = :c").arg(QLatin1String(campo)),
                    {{QStringLiteral("v"), outro}, {QStringLiteral("c"), kConta}});
        aqui.hp_diag1 = QStringLiteral("J45");
        aqui.hp_procedsus = QStringLiteral("0301060029");
        aqui.secoes[1] = QStringLiteral("HD DA COPIA VELHA");
        try {
            gravaevolucao3(aqui);
            ADD_FAILURE() << "saved over the other workstation's account";
        } catch (const LinhaAlterada& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(MSG_CONTA_EVOLUCAO3_ALTERADA));
        }
        EXPECT_EQ(coluna(QStringLiteral("select %1 from cdcontapc where ctpc_cdatend = '000001'")
                             .arg(QLatin1String(campo))
                             .toLatin1()
                             .constData()),
                  outro);
        EXPECT_EQ(coluna("select hp_chd from cdhistp where hp_registro = 4"), QStringLiteral("HD ANTES"));
        // Loaded again, the save goes through.
        aqui.visita = carrega().visita;
        aqui.conta = lecontaevolucao3(kConta);
        EXPECT_NO_THROW(gravaevolucao3(aqui));
        EXPECT_EQ(coluna("select ctpc_procedsus from cdcontapc where ctpc_cdatend = '000001'"),
                  QStringLiteral("0301060029"));
        EXPECT_EQ(coluna("select ctpc_diag from cdcontapc where ctpc_cdatend = '000001'"), QStringLiteral("J45"));
    }
}

// The codes are checked again inside the save, whoever calls it: one not on file, or a group
// diagnosis other than the one loaded, writes nothing.
TEST_F(EvolucaoDuasEstacoes, TheSaveChecksItsCodesItself)
{
    struct Caso {
        const char* nome;
        const char* diag;
        const char* proced;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"unknown diagnosis", "X999", "0301060029", "Diagnóstico não existe"},
        {"unknown procedure", "J45", "123", "Procedimento não existe"},
        {"group diagnosis typed", "E11", "0301060029", MSG_CODIGO_GRUPO},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Evolucao3 e = carrega();
        e.ctpc_cdatend = QStringLiteral("000001");
        e.conta = lecontaevolucao3(e.ctpc_cdatend);
        e.hp_diag1 = QString::fromLatin1(k.diag);
        e.hp_procedsus = QString::fromLatin1(k.proced);
        e.secoes[1] = QStringLiteral("HD RECUSADA");
        try {
            gravaevolucao3(e);
            ADD_FAILURE() << "saved an unchecked code";
        } catch (const Evolucao3recusada& x) {
            EXPECT_EQ(x.text(), QString::fromUtf8(k.mensagem));
        }
        EXPECT_NE(coluna("select hp_chd from cdhistp where hp_registro = 4"), QStringLiteral("HD RECUSADA"));
        EXPECT_NE(coluna("select coalesce(hp_diag1, '') from cdhistp where hp_registro = 4"),
                  QString::fromLatin1(k.diag));
        EXPECT_NE(coluna("select coalesce(ctpc_procedsus, '') from cdcontapc where ctpc_cdatend = '000001'"),
                  QString::fromLatin1(k.proced));
    }
    // A group diagnosis the visit was loaded with is kept.
    db::execute(DM().bdqhm(), QStringLiteral("update cdhistp set hp_diag1 = 'E11' where hp_registro = 4"));
    Evolucao3 e = carrega();
    e.hp_diag1 = QStringLiteral("E11");
    EXPECT_NO_THROW(gravaevolucao3(e));
    EXPECT_EQ(coluna("select hp_diag1 from cdhistp where hp_registro = 4"), QStringLiteral("E11"));
}

// The patient's notes shown in two windows at once: a save over a note changed meanwhile writes
// nothing and is told; a note the window did not change is never written back over another's.
#include "attendance/comum.h"
#include "consultation/regras/notaspaciente.h"
#include "foundation/regras/alterada.h"
#include "support/databases.h"

#include <gtest/gtest.h>

namespace notas_duas {

const QString kPacienteDuas = QStringLiteral("000001");

QString notaDuas(const char* coluna)
{
    return db::scalar(DM().bdqhm(), QStringLiteral("select %1 from cdpac where pc_mat = :m").arg(QLatin1String(coluna)),
                      {{QStringLiteral("m"), kPacienteDuas}})
        .toString();
}

}  // namespace notas_duas

using namespace notas_duas;

TEST(NotasDuasEstacoes, AStaleNoteIsNotWritten)
{
    testing_support::TestWorkspace ws;
    TDM::cria(ws.dir(), [] { return std::optional<QString>(QStringLiteral("1")); });
    atendimento_teste::entracomomedico();
    db::execute(DM().bdqhm(), QStringLiteral("update cdpac set pc_hfam = 'HF', pc_obspac = 'OBS' where pc_mat = :m"),
                {{QStringLiteral("m"), kPacienteDuas}});
    const db::ComoLida historia = notas::lenotas(kPacienteDuas);
    const db::ComoLida observacoes = notas::lenotas(kPacienteDuas);
    // The observations window saves first: the history window's save keeps them.
    notas::gravaobservacoes(kPacienteDuas, QStringLiteral("OBS NOVA"), observacoes);
    notas::HistoriaClinica h = notas::lehistoria(kPacienteDuas);
    h.hfam = QStringLiteral("HF NOVA");
    notas::gravahistoria(kPacienteDuas, h, historia);
    EXPECT_EQ(notaDuas("pc_obspac"), QStringLiteral("OBS NOVA"));
    EXPECT_EQ(notaDuas("pc_hfam"), QStringLiteral("HF NOVA"));
    // The observations window, still showing what it read first, saves again: refused.
    try {
        notas::gravaobservacoes(kPacienteDuas, QStringLiteral("OBS VELHA"), observacoes);
        ADD_FAILURE() << "saved over the other window's observations";
    } catch (const LinhaAlterada& e) {
        EXPECT_EQ(e.text(), QString::fromUtf8(notas::MSG_OBSERVACOES_ALTERADAS));
    }
    EXPECT_EQ(notaDuas("pc_obspac"), QStringLiteral("OBS NOVA"));
    // And the history over a family history changed since it was shown.
    h.hfam = QStringLiteral("HF VELHA");
    EXPECT_THROW(notas::gravahistoria(kPacienteDuas, h, historia), LinhaAlterada);
    EXPECT_EQ(notaDuas("pc_hfam"), QStringLiteral("HF NOVA"));
    TDM::destroi();
}

// One visit loaded in the ophthalmic editor at two workstations: the one that saves second over an
// older copy writes nothing and is told.
#include "attendance/comum.h"
#include "consultation/regras/consultaof.h"
#include "consultation/regras/notaspaciente.h"
#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"
#include "support/databases.h"

#include <gtest/gtest.h>

namespace oftalmo_duas {

// Visit number that both copies load and that the final check reads back; it must exist in the
// database TDM::cria builds.
constexpr int kVisitaDuas = 3;

// The editor's record as loaded: every examination column as stored, with the snapshots.
consultaof::Gravacao carregaDuas()
{
    // The optional is used without a check, so visit kVisitaDuas must be present in the fresh
    // database.
    const std::optional<QVariantMap> v = consultaof::levisita(kVisitaDuas);
    consultaof::Gravacao g;
    g.registro = kVisitaDuas;
    g.mat = v->value(QStringLiteral("hp_mat")).toString();
    g.usuario = QStringLiteral("MED");
    g.hora = QStringLiteral("10:00");
    // The map is keyed by each column name as listed, while the row is read with the lowercased
    // name, which is how levisita's keys are looked up here.
    for (const consultaof::Coluna& c : consultaof::colunas())
        g.valores.insert(QString::fromLatin1(c.coluna), v->value(QString::fromLatin1(c.coluna).toLower()));
    // visita and paciente hold the visit row and the patient's notes as they were at load time.
    g.visita = consultaof::lidavisita(*v);
    g.paciente = notas::lenotas(g.mat);
    return g;
}

}  // namespace oftalmo_duas

using namespace oftalmo_duas;

TEST(OftalmoDuasEstacoes, AStaleVisitIsNotWritten)
{
    testing_support::TestWorkspace ws;
    TDM::cria(ws.dir());
    atendimento_teste::entracomomedico();
    const QString coluna = QString::fromLatin1(consultaof::colunas().at(1).coluna);
    // Both copies are loaded before either one saves, so they hold identical snapshots.
    consultaof::Gravacao aqui = carregaDuas();
    consultaof::Gravacao ali = carregaDuas();
    ali.valores.insert(coluna, QStringLiteral("SALVO ALI"));
    // This first save succeeds and changes the row underneath aqui's snapshot.
    consultaof::grava(ali);
    aqui.valores.insert(coluna, QStringLiteral("COPIA VELHA"));
    // A changed family history also rides on the stale copy, so the check after the catch shows
    // the patient row was left alone too.
    aqui.hfam = QStringLiteral("NOTA DA COPIA VELHA");
    try {
        // Only LinhaAlterada is caught; a normal return reaches ADD_FAILURE, and any other
        // exception leaves the test.
        consultaof::grava(aqui);
        ADD_FAILURE() << "saved over the other workstation's examination";
    } catch (const LinhaAlterada& e) {
        EXPECT_EQ(e.text(), QString::fromUtf8(consultaof::MSG_CONSULTAOF_ALTERADA));
    }
    // The other workstation's value survives, so the rejected save wrote nothing to the visit.
    EXPECT_EQ(consultaof::levisita(kVisitaDuas)->value(coluna.toLower()).toString(), QStringLiteral("SALVO ALI"));
    EXPECT_NE(consultaof::lepaciente(aqui.mat).value(QStringLiteral("pc_hfam")).toString(),
              QStringLiteral("NOTA DA COPIA VELHA"));
    TDM::destroi();
}

// Every control the desks' hand-over names exists in the real editor it is handed to: a name the
// window lacks would be filled, enabled or hidden silently nowhere.
#include "attendance/entrega.h"
#include "attendance/registro.h"
#include "comum.h"
#include "consultation/registro.h"
#include "foundation/janelas.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>

using namespace atendimento_teste;

TEST(JanelasReais, HandOverNamesOnlyControlsTheEditorsHave)
{
    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
    TDM::cria(ws.dir());
    entracomomedico();
    registrajanelasatendimento();
    registrajanelasconsulta();
    int conferidos = 0;
    for (const QString& tipo : {entrega::kEvolucao, entrega::kProcedimento, entrega::kOftalmo, entrega::kClinico}) {
        const QString classe = entrega::classeeditor(tipo);
        if (!janeladisponivel(classe))
            continue;  // an editor of later work
        std::unique_ptr<QDialog> j = criajanela(classe);
        ASSERT_TRUE(j) << classe.toStdString();
        QStringList nomes;
        for (const entrega::Modo modo : {entrega::Modo::Atender, entrega::Modo::Reabrir, entrega::Modo::Historico})
            for (const bool desk3 : {false, true}) {
                entrega::Origem o;
                o.modo = modo;
                o.desk3 = desk3;
                o.empresa = sessao().emprazao;
                o.hoje = QDate::currentDate();
                for (const auto& [controle, texto] : entrega::valores(tipo, o))
                    nomes << controle;
            }
        const entrega::Bloqueios b = entrega::bloqueios(tipo);
        nomes << b.desabilitados << b.somenteleitura << b.ocultos;
        // The desk also sets the font and the parked texts of the clinical editor's boxes.
        if (tipo == entrega::kClinico)
            nomes << QStringLiteral("ev1") << QStringLiteral("ev2") << QStringLiteral("rc2") << QStringLiteral("ex2");
        nomes.removeDuplicates();
        for (const QString& n : nomes)
            EXPECT_NE(j->findChild<QObject*>(n), nullptr) << classe.toStdString() << " has no " << n.toStdString();
        ++conferidos;
    }
    EXPECT_GT(conferidos, 0) << "no real editor registered";
    TDM::destroi();
}

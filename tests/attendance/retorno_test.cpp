// Every window of the attendance desks keeps its fields when it is restored from the task bar or the
// user comes back to it from another program.
#include "attendance/registro.h"
#include "comum.h"
#include "foundation/janelas.h"
#include "retorno.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>

using namespace atendimento_teste;

TEST(RetornoAtendimento, EveryWindowKeepsItsFieldsWhenItComesBack)
{
    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
    TDM::cria(ws.dir());
    registrajanelasatendimento();
    entracomomedico();
    for (const char* classe :
         {"Tfrmatendpaciente3", "Tfrmatendpaciente7", "TFrmatendpacientefuncoes", "Tfrmcadconsulta",
          "Tfrmalteraordematend"}) {
        SCOPED_TRACE(classe);
        std::unique_ptr<QDialog> j = criajanela(QString::fromLatin1(classe));
        ASSERT_TRUE(j);
        j->show();
        QApplication::setActiveWindow(j.get());
        QApplication::processEvents();
        retorno::digita(*j);
        const QStringList antes = retorno::estado(*j);
        retorno::volta(*j);
        EXPECT_EQ(retorno::estado(*j), antes);
    }
    TDM::destroi();
}

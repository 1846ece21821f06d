// Every window of the orders keeps its fields when it is restored from the task bar or the user comes
// back to it from another program.
#include "comum.h"
#include "foundation/janelas.h"
#include "orders/registro.h"
#include "retorno.h"
#include "support/databases.h"

#include <gtest/gtest.h>

using namespace pedidos_teste;

TEST(RetornoPedidos, EveryWindowKeepsItsFieldsWhenItComesBack)
{
    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
    TDM::cria(ws.dir());
    registrajanelaspedidos();
    entracomo(QStringLiteral("MED"));
    for (const char* classe : {"Tfrmpedidousuario", "Tfrmpedidousuarioacerto", "Tfrmpedidoemissao",
                               "TFrmconsultapedido", "TFrmconsultaitemalmox", "TFrmconsultaitem",
                               "TFrmconsultaccalmox", "TFrmconsultasetoralmox"}) {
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

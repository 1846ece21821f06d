// Every window of the accounts keeps its fields when it is restored from the task bar or the user
// comes back to it from another program.
#include "comum.h"
#include "retorno.h"

#include <gtest/gtest.h>

class RetornoContas : public BaseContas {};

TEST_F(RetornoContas, EveryWindowKeepsItsFieldsWhenItComesBack)
{
    for (const char* classe :
         {"Tfrmemissaocontaambulatorial", "Tfrmemissaocomprovante", "Tfrmconsultacontaambulatorio",
          "Tfrmatendclinicourgencia", "Tfrmultimosatendclinicoexterno", "Tfrmemissaoconta", "Tfrmrecibo"}) {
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
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

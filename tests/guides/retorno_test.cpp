// Every window of the guides keeps its fields when it is restored from the task bar or the user comes
// back to it from another program.
#include "comum.h"
#include "foundation/janelas.h"
#include "retorno.h"

#include <gtest/gtest.h>

using namespace guias_teste;

class RetornoGuias : public Base {};

TEST_F(RetornoGuias, EveryWindowKeepsItsFieldsWhenItComesBack)
{
    for (const char* classe : {"Tfrmguiasclinico", "Tfrmguiasadtmedico", "Tfrmguiasadtmedico3", "Tfrmrelguiaconsulta",
                               "Tfrmguiasolicinternacao", "Tfrmplamta", "Tfrmplante", "Tfrmiapepsaude"}) {
        SCOPED_TRACE(classe);
        std::unique_ptr<QDialog> j = criajanela(QString::fromLatin1(classe));
        ASSERT_TRUE(j);
        definetexto(*j, QStringLiteral("lb_mat"), QStringLiteral("000001"));
        definetexto(*j, QStringLiteral("ed_medico"), QStringLiteral("0001"));
        j->show();
        QApplication::setActiveWindow(j.get());
        QApplication::processEvents();
        retorno::digita(*j);
        const QStringList antes = retorno::estado(*j);
        retorno::volta(*j);
        EXPECT_EQ(retorno::estado(*j), antes);
    }
}

// Every window of the guides keeps its fields when it is restored from the task bar or the user comes
// back to it from another program.
#include "comum.h"
#include "foundation/janelas.h"
#include "support/retorno.h"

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
        retorno::conferevolta(*j);
    }
}

// The TUSS and CID lookups of the guide forms, closed without a choice, leave their fields as they
// were, whatever an earlier lookup left in the return pair.
TEST_F(RetornoGuias, LookupsClosedWithoutAChoiceChangeNothing)
{
    const std::pair<const char*, const char*> casos[] = {
        {"BitBtn25", "ed_pdpl"}, {"BitBtn27", "c12"}, {"BitBtn35", "p1"}, {"BitBtn41", "pdt"}};
    for (const auto& [botao, nome] : casos) {
        SCOPED_TRACE(botao);
        user.onDialog.clear();
        user.dialogsShown.clear();
        std::unique_ptr<QDialog> j = criajanela(QStringLiteral("Tfrmguiasclinico"));
        ASSERT_TRUE(j);
        definetexto(*j, QStringLiteral("lb_mat"), QStringLiteral("000001"));
        definetexto(*j, QStringLiteral("ed_medico"), QStringLiteral("0001"));
        j->show();
        auto* campo = testing_support::child<QLineEdit>(*j, QString::fromLatin1(nome));
        campo->setText(QStringLiteral("12"));
        const QStringList r = retorno::semescolha(testing_support::child<QAbstractButton>(*j, QString::fromLatin1(botao)),
                                                  campo, user, QStringLiteral("40304361"));
        EXPECT_EQ(r, QStringList(3, QStringLiteral("12")));
        EXPECT_EQ(user.dialogsShown.size(), 2) << "the lookup opened";
    }
}

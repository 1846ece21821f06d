// Every window of the accounts keeps its fields when it is restored from the task bar or the user
// comes back to it from another program.
#include "comum.h"
#include "support/retorno.h"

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
        retorno::conferevolta(*j);
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

// The lookups of the stay statement and of the external account, closed without a choice, leave
// their fields as they were, whatever an earlier lookup left in the return pair.
TEST_F(RetornoContas, LookupsClosedWithoutAChoiceChangeNothing)
{
    const struct {
        const char* janela;
        const char* botao;
        const char* campo;
    } casos[] = {
        {"Tfrmemissaoconta", "btconprt", "ed_prontpac"},
        {"Tfrmemissaoconta", "pesqccusto", "ed_ccusto"},
        {"Tfrmatendclinicourgencia", "btdiag", "ed_diag1"},
        {"Tfrmatendclinicourgencia", "btprocedsus", "ed_procedsus"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        user.onDialog.clear();
        user.dialogsShown.clear();
        std::unique_ptr<QDialog> j = criajanela(QString::fromLatin1(c.janela));
        ASSERT_TRUE(j);
        j->show();
        auto* campo = testing_support::child<QLineEdit>(*j, QString::fromLatin1(c.campo));
        campo->setText(QStringLiteral("12"));
        const QStringList r = retorno::semescolha(testing_support::child<QAbstractButton>(*j, QString::fromLatin1(c.botao)),
                                                  campo, user, QStringLiteral("77"));
        EXPECT_EQ(r, QStringList(3, QStringLiteral("12")));
        EXPECT_EQ(user.dialogsShown.size(), 2) << "the lookup opened";
    }
}

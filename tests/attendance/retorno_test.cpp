// Every window of the attendance desks keeps its fields when it is restored from the task bar or the
// user comes back to it from another program.
#include "attendance/cadcons.h"
#include "attendance/registro.h"
#include "comum.h"
#include "foundation/janelas.h"
#include "patients/registro.h"
#include "support/databases.h"
#include "support/retorno.h"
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
        retorno::conferevolta(*j);
    }
    TDM::destroi();
}

// The lookups of the walk-in registration, closed without a choice, leave their fields as they were,
// whatever an earlier lookup left in the return pair.
TEST(RetornoAtendimento, LookupsClosedWithoutAChoiceChangeNothing)
{
    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
    TDM::cria(ws.dir());
    registrajanelasatendimento();
    registrajanelasfundacao();
    registrajanelaspacientes();
    entracomomedico();
    const struct {
        const char* botao;
        const char* campo;
        const char* antigo;
    } casos[] = {
        {"btpac", "ed_codigo", "000002"}, {"pesqconv", "ed_conv", "02"},       {"SpeedButton7", "ed_setor", "001"},
        {"SpeedButton1", "ed_ccusto", "01"}, {"SpeedButton2", "ed_contato", "1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        user.onDialog.clear();
        user.dialogsShown.clear();
        Tfrmcadconsulta j;
        j.show();
        auto* campo = testing_support::child<QLineEdit>(j, QString::fromLatin1(c.campo));
        campo->setText(QStringLiteral("12"));
        const QStringList r = retorno::semescolha(testing_support::child<QAbstractButton>(j, QString::fromLatin1(c.botao)),
                                                  campo, user, QString::fromLatin1(c.antigo));
        EXPECT_EQ(r, QStringList(3, QStringLiteral("12")));
        EXPECT_EQ(user.dialogsShown.size(), 2) << "the lookup opened";
    }
    TDM::destroi();
}

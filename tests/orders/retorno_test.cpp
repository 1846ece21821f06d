// Every window of the orders keeps its fields when it is restored from the task bar or the user comes
// back to it from another program.
#include "comum.h"
#include "foundation/janelas.h"
#include "orders/registro.h"
#include "support/databases.h"
#include "support/retorno.h"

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
        retorno::conferevolta(*j);
    }
    TDM::destroi();
}

// The lookups of the order entry and adjustment, closed without a choice, leave their fields as they
// were, whatever an earlier lookup left in the return pair.
TEST(RetornoPedidos, LookupsClosedWithoutAChoiceChangeNothing)
{
    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
    TDM::cria(ws.dir());
    registrajanelaspedidos();
    registrajanelasfundacao();
    entracomo(QStringLiteral("MED"));
    const struct {
        const char* janela;
        const char* botao;
        const char* campo;
        const char* valor;  // what the field holds, a code that exists
    } casos[] = {
        {"Tfrmpedidousuario", "btpesqcc", "ed_ccusto", "42"},
        {"Tfrmpedidousuario", "btpesqsetor", "ed_setor", "005"},
        {"Tfrmpedidousuario", "btpesqitem", "ed_item", "7891317001234"},
        {"Tfrmpedidousuarioacerto", "btpesqcc", "ed_ccusto", "42"},
        {"Tfrmpedidousuarioacerto", "btpesqsetor", "ed_setor", "005"},
        {"Tfrmpedidousuarioacerto", "btpesqpront", "ed_pront", "0000001"},
        {"Tfrmpedidousuarioacerto", "btpesqitem", "ed_item", "7891317001234"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.janela) + " " + c.botao);
        user.onDialog.clear();
        user.dialogsShown.clear();
        std::unique_ptr<QDialog> j = criajanela(QString::fromLatin1(c.janela));
        ASSERT_TRUE(j);
        j->show();
        auto* campo = testing_support::child<QLineEdit>(*j, QString::fromLatin1(c.campo));
        campo->setText(QString::fromLatin1(c.valor));
        const QStringList r = retorno::semescolha(testing_support::child<QAbstractButton>(*j, QString::fromLatin1(c.botao)),
                                                  campo, user, QStringLiteral("77"));
        EXPECT_EQ(r, QStringList(3, QString::fromLatin1(c.valor)));
        EXPECT_EQ(user.dialogsShown.size(), 2) << "the lookup opened";
    }
    TDM::destroi();
}

// The adjustment window of an order whose header another workstation rewrote since it was loaded.
#include "comum.h"
#include "orders/aceped.h"
#include "orders/registro.h"
#include "orders/regras/pedido.h"
#include "support/databases.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>

using namespace pedidos_teste;

namespace {

// The same session as the Acerto fixture, without its helpers; the window is opened by hand.
class AcertoAlterado : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelaspedidos();
        entracomo(QStringLiteral("MED"));
    }
    void TearDown() override { TDM::destroi(); }
    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};

}  // namespace

TEST_F(AcertoAlterado, TheSaveKeepsTheOtherWorkstationsHeaderAndLoadsItAgain)
{
    // Opened as abre does: type P on the label, shown, then order 3 typed and left.
    auto w = std::make_unique<Tfrmpedidousuarioacerto>();
    testing_support::child<QLabel>(*w, QStringLiteral("lb_tipo"))->setText(QStringLiteral("P"));
    mostra(*w);
    preenche(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_pedido")), QStringLiteral("3"));
    ASSERT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // Another workstation rewrites the header meanwhile.
    db::execute(almox(), QStringLiteral("update cdpedido set pd_obs = 'DA OUTRA ESTACAO' where pd_pedido = 3 and "
                                        "pd_fechado = 'N'"));
    // The field gets focus and new text but is not left with Tab, so the save is clicked while the
    // edit is still in it.
    auto* obs = testing_support::child<QLineEdit>(*w, QStringLiteral("ed_obs"));
    obs->setFocus();
    obs->setText(QStringLiteral("DESTA ESTACAO"));
    testing_support::child<QPushButton>(*w, QStringLiteral("btgravar"))->click();
    // The header was rewritten after the load, so the save is refused and the other workstation's
    // text stays stored.
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(pedidos::MSG_PEDIDO_ALTERADO)});
    EXPECT_EQ(valor(QStringLiteral("select pd_obs from cdpedido where pd_pedido = 3 and pd_fechado = 'N'")).toString(),
              QStringLiteral("DA OUTRA ESTACAO"));
    // Loaded again, the window shows what is stored now; saved again, it is written.
    EXPECT_EQ(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_pedido"))->text(), QStringLiteral("3"));
    // After the refusal the window has reloaded order 3, keeping the number and showing the stored
    // text.
    EXPECT_EQ(obs->text(), QStringLiteral("DA OUTRA ESTACAO"));
    user.messages.clear();
    obs->setText(QStringLiteral("DESTA ESTACAO"));
    // This copy is now current, so the same save goes through.
    testing_support::child<QPushButton>(*w, QStringLiteral("btgravar"))->click();
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("select pd_obs from cdpedido where pd_pedido = 3 and pd_fechado = 'N'")).toString(),
              QStringLiteral("DESTA ESTACAO"));
}

// The main window's "Pedidos" menu lights its six items and opens each window in its mode.
#include "comum.h"
#include "foundation/janelas.h"
#include "foundation/princip.h"
#include "orders/registro.h"
#include "support/databases.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QLabel>

using namespace pedidos_teste;

// Runs without a fixture, so the workspace, the scripted user and the call to TDM::destroi are
// managed in the test body.
TEST(MenuPedidos, SixItemsOpenTheirWindows)
{
    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
    TDM::cria(ws.dir());
    registrajanelasfundacao();
    registrajanelaspedidos();
    entracomo(QStringLiteral("ADM"), QStringLiteral("S"));
    {
        // Kept in an inner scope so the main window is gone before the data module is destroyed.
        Tfrmprincipal p;
        p.show();
        const struct {
            const char* acao;
            const char* janela;
            const char* tipo;
        } itens[] = {{"Fazerpedido1", "frmpedidousuario", "P"},
                     {"AcertodoPedido1", "frmpedidousuarioacerto", "P"},
                     {"EmissaodoPedido1", "frmpedidoemissao", ""},
                     {"ConsultarPedido1", "Frmconsultapedido", ""},
                     {"Devolucoes1", "frmpedidousuario", "D"},
                     {"AcertodasDevolucoes1", "frmpedidousuarioacerto", "D"}};
        for (const auto& i : itens) {
            QAction* a = p.acao(QString::fromLatin1(i.acao));
            ASSERT_TRUE(a) << i.acao;
            EXPECT_TRUE(a->isEnabled()) << i.acao;
            // Starts as "-" so a dialog that never reached the handler cannot pass for one whose
            // label is empty.
            QString tipo = QStringLiteral("-");
            user.onDialog[QString::fromLatin1(i.janela)] = [&](QDialog& d) {
                auto* l = d.findChild<QLabel*>(QStringLiteral("lb_tipo"));
                // A dialog with no lb_tipo yields an empty string, which matches the two entries
                // given "".
                tipo = l ? l->text() : QString();
                return int(QDialog::Rejected);
            };
            // Cleared so value(0) is the first dialog this trigger opened.
            user.dialogsShown.clear();
            a->trigger();
            EXPECT_EQ(user.dialogsShown.value(0), QString::fromLatin1(i.janela)) << i.acao;
            EXPECT_EQ(tipo, QString::fromLatin1(i.tipo)) << i.acao;
        }
    }
    TDM::destroi();
}

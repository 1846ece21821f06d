// The login window takes a pasted user code and password as typed ones: upper-cased, the password
// shown as stars.
#include "foundation/abertura.h"
#include "foundation/princip.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "foundation/temas.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTest>

using namespace testing_support;

// The shared session is reset and the initial theme applied before the data module is created, so
// the login window starts from a fresh state; the data module is destroyed only after the inner
// block has closed both windows.
TEST(LoginColado, PastedCodeAndPasswordLogIn)
{
    TestWorkspace ws;
    ScriptedUser user;
    sessao() = Sessao();
    temas::aplica(temas::inicial());
    TDM::cria(ws.dir());
    {
        Tfrmabertura janela;
        Tfrmprincipal principal;
        janela.frmprincipal = &principal;
        bool mostrou = false;
        // When the main window opens, the scripted user answers it by its object name and returns
        // Accepted. The flag therefore records that a login got through to it.
        user.onDialog[QStringLiteral("frmprincipal")] = [&mostrou](QDialog&) {
            mostrou = true;
            return int(QDialog::Accepted);
        };
        janela.show();
        QApplication::setActiveWindow(&janela);

        auto* usuario = child<QLineEdit>(janela, QStringLiteral("edusuario"));
        auto* senha = child<QLineEdit>(janela, QStringLiteral("edsenha"));
        usuario->setFocus(Qt::MouseFocusReason);
        pasteText(usuario, QStringLiteral("adm"));
        EXPECT_EQ(usuario->text(), QStringLiteral("ADM"));
        // After Tab moves focus off the code field, the label field is expected to show the
        // session's user name.
        QTest::keyClick(usuario, Qt::Key_Tab);
        EXPECT_EQ(child<QLineEdit>(janela, QStringLiteral("lb_usuario"))->text(), sessao().usnome);
        senha->setFocus(Qt::MouseFocusReason);
        pasteText(senha, QStringLiteral("admin"));
        EXPECT_EQ(senha->displayText(), QStringLiteral("*****"));
        QTest::mouseClick(child<QPushButton>(janela, QStringLiteral("btentrar")), Qt::LeftButton);
        EXPECT_TRUE(mostrou);
        // Any message shown to the scripted user fails the test, and all of them are joined with
        // '|' into the failure text.
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
        EXPECT_EQ(sessao().uscodigo, QStringLiteral("ADM"));
    }
    TDM::destroi();
}

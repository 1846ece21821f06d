// The whole run of the program: start-up, login, main window and the ways out.
#include "foundation/abertura.h"
#include "foundation/regras/dmbase.h"
#include "foundation/funcoes.h"
#include "foundation/inicio.h"
#include "foundation/princip.h"
#include "platform/ui/edit.h"
#include "support/databases.h"
#include "support/script.h"

#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

namespace {
// Runs `acao` once the login window is on screen (start-up builds it after the splash).
void quandologinvisivel(std::function<void(Tfrmabertura&)> acao)
{
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, acao] {
        Tfrmabertura* a = frmabertura();
        if (!a || !a->isVisible())
            return;
        t->stop();
        t->deleteLater();
        acao(*a);
    });
    t->start();
}
}  // namespace

TEST(Inicio, MissingStartUpFileEndsBeforeTheLogin)
{
    TestWorkspace ws(false);
    ScriptedUser user;
    EXPECT_EQ(iniciaprograma(ws.dir()), 1);
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Falta Definir Configurações, arq. config.qcf não existe !")});
    EXPECT_EQ(frmabertura(), nullptr) << "no login window may outlive a failed start";
}

TEST(Inicio, LoginThenLeaveByTheMainWindow)
{
    TestWorkspace ws;
    ScriptedUser user;
    definenomeinstancia(QStringLiteral("clinica-test-inicio-%1").arg(QCoreApplication::applicationPid()));
    bool principalAberta = false;
    user.onDialog[QStringLiteral("frmprincipal")] = [&](QDialog& d) {
        principalAberta = true;
        d.findChild<QPushButton*>(QStringLiteral("btsair"))->click();
        return d.result();
    };
    quandologinvisivel([](Tfrmabertura& a) {
        a.edusuario->setText(QStringLiteral("ADM"));
        a.edusuarioExit();
        a.edsenha->setText(QStringLiteral("ADMIN"));
        a.btentrar->click();
    });
    EXPECT_EQ(iniciaprograma(ws.dir()), 0);
    EXPECT_TRUE(principalAberta);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    EXPECT_FALSE(TDM::existe());
}

TEST(Inicio, LeavingByTheLoginOpensNothing)
{
    TestWorkspace ws;
    ScriptedUser user;
    definenomeinstancia(QStringLiteral("clinica-test-inicio2-%1").arg(QCoreApplication::applicationPid()));
    quandologinvisivel([](Tfrmabertura& a) { a.btcancelar->click(); });
    EXPECT_EQ(iniciaprograma(ws.dir()), 0);
    EXPECT_TRUE(user.dialogsShown.isEmpty());
    EXPECT_TRUE(user.messages.isEmpty());
}

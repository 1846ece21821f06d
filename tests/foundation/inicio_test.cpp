// The whole run of the program: start-up, login, main window and the ways out.
#include "foundation/inicio.h"
#include "foundation/abertura.h"
#include "foundation/funcoesestacao.h"
#include "foundation/princip.h"
#include "foundation/regras/dmbase.h"
#include "platform/ui/edit.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <optional>

using testing_support::child;
using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

namespace {
// Runs `acao` once the login window is on screen (start-up builds it after the splash).
void quandologinvisivel(std::function<void(Tfrmabertura&)> acao)
{
    // The timer has no parent and outlives this function, which returns before iniciaprograma
    // starts the event loop; it checks every 10 ms and frees itself with deleteLater once the
    // action has run.
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, acao] {
        // A null result means start-up has not built the login yet; a built but hidden window is
        // skipped too, so the action waits until the login is on screen.
        Tfrmabertura* a = frmabertura();
        if (!a || !a->isVisible())
            return;
        // Stopping before the action matters: the action may click a button that opens a modal
        // window, and a timer still running inside that nested event loop could find the login
        // visible and run the action again.
        t->stop();
        t->deleteLater();
        acao(*a);
    });
    t->start();
}
}  // namespace

namespace {
// Records every window that appears on screen during a run.
class JanelasMostradas : public QObject {
public:
    // The filter sits on the application object, so Show events of every object pass through it;
    // the destructor takes it off so a later test records nothing here.
    JanelasMostradas() { qApp->installEventFilter(this); }
    ~JanelasMostradas() override { qApp->removeEventFilter(this); }
    QStringList nomes;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Child widgets also receive Show, so isWindow keeps the list to top-level windows; a
        // window with no object name is recorded as an empty string.
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
            nomes << o->objectName();
        // Returning false lets every event reach its object; the filter only watches.
        return false;
    }
};

// A user who notes which windows are on screen when a message comes.
class UsuarioAtento : public ScriptedUser {
public:
    QStringList visiveisNaMensagem;
    // Notes the visible top-level windows first, then passes the message to ScriptedUser::message,
    // whose record the tests read as user.messages.
    void message(const QString& text, ui::MessageKind k) override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                visiveisNaMensagem << w->objectName();
        ScriptedUser::message(text, k);
    }
};
}  // namespace

TEST(Inicio, MissingStartUpFileEndsBeforeTheLogin)
{
    TestWorkspace ws(false);
    UsuarioAtento user;
    JanelasMostradas mostradas;
    // Each test uses its own name (inicio, inicio2, inicio3, inicio4) with the process id
    // appended.
    definenomeinstancia(QStringLiteral("clinica-test-inicio4-%1").arg(QCoreApplication::applicationPid()));
    EXPECT_EQ(iniciaprograma(ws.dir()), 1);
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Falta Definir Configurações, arq. config.qcf não existe !")});
    // Because the filter records every top-level Show, a login or main window appearing would add
    // a name after frmsplash.
    EXPECT_EQ(mostradas.nomes, QStringList{QStringLiteral("frmsplash")}) << "no login window is shown";
    EXPECT_TRUE(user.visiveisNaMensagem.isEmpty())
        << "the message replaces the splash: " << user.visiveisNaMensagem.join('|').toStdString();
}

// Files that hold a password readable by other users of the machine: one warning, then the login.
TEST(Inicio, WarnsWhenAFileWithAPasswordIsReadableByOthers)
{
    const QFile::Permissions dono = QFile::ReadOwner | QFile::WriteOwner;
    const struct {
        const char* nome;
        QFile::Permissions config;
        std::optional<QFile::Permissions> estacao;  // none: no estacao.ini
        const char* expostos;                       // "" when no warning
    } casos[] = {
        {"both private", dono, dono, ""},
        {"no estacao.ini", dono, std::nullopt, ""},
        {"config.qcf readable by all", dono | QFile::ReadOther, dono, "config.qcf"},
        {"estacao.ini readable by the group", dono, dono | QFile::ReadGroup, "estacao.ini"},
        {"both", dono | QFile::ReadGroup | QFile::ReadOther, dono | QFile::ReadOther, "config.qcf, estacao.ini"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh workspace per case, so one case's permissions or estacao.ini never carry into
        // the next.
        TestWorkspace ws;
        ScriptedUser user;
        definenomeinstancia(QStringLiteral("clinica-test-inicio3-%1").arg(QCoreApplication::applicationPid()));
        ASSERT_TRUE(QFile::setPermissions(ws.path(QStringLiteral("config.qcf")), c.config));
        if (c.estacao) {
            ws.writeFile(QStringLiteral("estacao.ini"), "[ftp]\nexigetls=true\n");
            ASSERT_TRUE(QFile::setPermissions(ws.path(QStringLiteral("estacao.ini")), *c.estacao));
        }
        bool loginVisto = false;
        // Cancelling at the login ends the run with 0; the warning, when there is one, has already
        // been raised by then.
        quandologinvisivel([&](Tfrmabertura& a) {
            loginVisto = true;
            child<QPushButton>(a, QStringLiteral("btcancelar"))->click();
        });
        EXPECT_EQ(iniciaprograma(ws.dir()), 0);
        EXPECT_TRUE(loginVisto) << "the warning does not stop the program";
        // An empty expostos means no warning; otherwise the names appear config.qcf first, joined
        // by a comma and space, as the last case shows.
        if (!*c.expostos)
            EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
        else
            EXPECT_EQ(user.messages,
                      QStringList{
                          QStringLiteral("Arquivo com senha pode ser lido por outros usuários: ") +
                          QString::fromUtf8(c.expostos) +
                          QStringLiteral("\nDeixe a leitura somente para o dono (chmod 600), contate suporte!")});
    }
}

TEST(Inicio, LoginThenLeaveByTheMainWindow)
{
    TestWorkspace ws;
    ScriptedUser user;
    definenomeinstancia(QStringLiteral("clinica-test-inicio-%1").arg(QCoreApplication::applicationPid()));
    bool principalAberta = false;
    // The handler gets the main window when it is opened; clicking btsair sets the window's
    // result, which the handler hands back as the dialog's outcome.
    user.onDialog[QStringLiteral("frmprincipal")] = [&](QDialog& d) {
        principalAberta = true;
        d.findChild<QPushButton*>(QStringLiteral("btsair"))->click();
        return d.result();
    };
    quandologinvisivel([](Tfrmabertura& a) {
        child<ui::Edit>(a, QStringLiteral("edusuario"))->setText(QStringLiteral("ADM"));
        // setText moves no focus, so the exit handler that looks the user up is called by hand
        // before the password is filled in.
        a.edusuarioExit();
        child<ui::Edit>(a, QStringLiteral("edsenha"))->setText(QStringLiteral("ADMIN"));
        child<QPushButton>(a, QStringLiteral("btentrar"))->click();
    });
    EXPECT_EQ(iniciaprograma(ws.dir()), 0);
    EXPECT_TRUE(principalAberta);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    // The run has ended, and the data module must no longer exist by then.
    EXPECT_FALSE(TDM::existe());
}

TEST(Inicio, LeavingByTheLoginOpensNothing)
{
    TestWorkspace ws;
    ScriptedUser user;
    definenomeinstancia(QStringLiteral("clinica-test-inicio2-%1").arg(QCoreApplication::applicationPid()));
    // Cancel at the login: no dialog is opened and no message raised, yet the run still ends with
    // 0.
    quandologinvisivel([](Tfrmabertura& a) { child<QPushButton>(a, QStringLiteral("btcancelar"))->click(); });
    EXPECT_EQ(iniciaprograma(ws.dir()), 0);
    EXPECT_TRUE(user.dialogsShown.isEmpty());
    EXPECT_TRUE(user.messages.isEmpty());
}

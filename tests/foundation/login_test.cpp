// The login window on the demo databases, driven as a user would.
#include "foundation/abertura.h"
#include "foundation/princip.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "foundation/temas.h"
#include "platform/db/query.h"
#include "platform/ui/edit.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTest>

using testing_support::child;
using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

// Each test starts from a reset session and theme, a data module on a fresh workspace, and a
// shown, active login window linked to a main window that is never really run: the frmprincipal
// handler only records that it was opened.
class Login : public ::testing::Test {
protected:
    void SetUp() override
    {
        // sessao() hands back the shared session; resetting it keeps a previous test's login from
        // leaking in.
        sessao() = Sessao();
        // The administrator login switches themes, so each test starts from the initial one.
        temas::aplica(temas::inicial());
        TDM::cria(ws.dir());
        janela = std::make_unique<Tfrmabertura>();
        principal = std::make_unique<Tfrmprincipal>();
        // The login keeps a plain pointer to the main window, which the fixture owns.
        janela->frmprincipal = principal.get();
        user.onDialog[QStringLiteral("frmprincipal")] = [this](QDialog& d) {
            mostrou = true;
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Tarvelo  QUENOR  (Módulo de Atendimento Clínico)"));
            // Accepted without running the window, so the tests check only that it was opened,
            // with the expected title.
            return QDialog::Accepted;
        };
        janela->show();
        QApplication::setActiveWindow(janela.get());
    }
    void TearDown() override
    {
        // The login goes first since it points at the main window; the data module goes last,
        // after both windows.
        janela.reset();
        principal.reset();
        TDM::destroi();
    }
    // Types into a field and leaves it with Tab, as a user does.
    void digita(ui::Edit* campo, const QString& texto)
    {
        // Focus, a click, typing, then Tab: leaving with Tab is what runs the field's exit
        // handling, as a user's own typing would.
        campo->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(campo, Qt::LeftButton);
        testing_support::typeText(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
    }
    TestWorkspace ws;
    ScriptedUser user;
    std::unique_ptr<Tfrmabertura> janela;
    std::unique_ptr<Tfrmprincipal> principal;
    bool mostrou = false;
};

TEST_F(Login, ShowLoadsTheCompany)
{
    const Sessao& s = sessao();
    EXPECT_FALSE(s.emprazao.isEmpty());
    // The company name is padded to 60 characters in the display; trimmed, it equals the session's
    // company.
    EXPECT_EQ(child<QLineEdit>(*janela, QStringLiteral("lb_empresa"))->text().size(), 60);
    EXPECT_EQ(child<QLineEdit>(*janela, QStringLiteral("lb_empresa"))->text().trimmed(), s.emprazao);
    EXPECT_EQ(child<QLineEdit>(*janela, QStringLiteral("lb_empresa"))->accessibleName(),
              QStringLiteral("Empresa: ") + s.emprazao);
    // Shown again between two readings of the clock, so a run across midnight holds too.
    const QDate antes = QDate::currentDate();
    janela->FormShow();
    const QDate depois = QDate::currentDate();
    const QDate datasis = QDate::fromString(s.datasis, QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(datasis == antes || datasis == depois) << s.datasis.toStdString();
    EXPECT_EQ(s.nmsistema, QStringLiteral("Tarvelo"));
    EXPECT_EQ(s.margemesq, 0);
}

TEST_F(Login, UnknownUserIsNamedInTheDisplayOnly)
{
    digita(child<ui::Edit>(*janela, QStringLiteral("edusuario")), QStringLiteral("zzz"));
    // An unknown code is reported only in the name display; the field is emptied, no user is set
    // and no message box appears.
    EXPECT_EQ(child<QLineEdit>(*janela, QStringLiteral("lb_usuario"))->text(), QStringLiteral("Usuário não existe"));
    EXPECT_EQ(child<QLineEdit>(*janela, QStringLiteral("lb_usuario"))->accessibleName(),
              QStringLiteral("Nome do usuário: Usuário não existe"))
        << "a screen reader hears what the display says";
    EXPECT_TRUE(child<ui::Edit>(*janela, QStringLiteral("edusuario"))->text().isEmpty());
    EXPECT_TRUE(sessao().uscodigo.isEmpty());
    EXPECT_TRUE(user.messages.isEmpty());
}

TEST_F(Login, EmptyUserCodeLooksNothingUp)
{
    // An empty user code, left by calling the exit handler directly.
    janela->edusuarioExit();
    EXPECT_TRUE(child<QLineEdit>(*janela, QStringLiteral("lb_usuario"))->text().isEmpty());
    EXPECT_TRUE(sessao().uscodigo.isEmpty());
}

TEST_F(Login, WrongPasswordIsRefused)
{
    digita(child<ui::Edit>(*janela, QStringLiteral("edusuario")), QStringLiteral("adm"));
    // Typed in lower case, the code reads upper case in the field.
    EXPECT_EQ(child<ui::Edit>(*janela, QStringLiteral("edusuario"))->text(), QStringLiteral("ADM"));
    child<ui::Edit>(*janela, QStringLiteral("edsenha"))->setText(QStringLiteral("ERRAD"));
    janela->btentrarClick();
    // ASSERT stops the test before first() could be called on an empty list.
    ASSERT_FALSE(user.messages.isEmpty());
    EXPECT_EQ(user.messages.first(), QStringLiteral("Senha Inválida !"));
    EXPECT_FALSE(mostrou);
}

TEST_F(Login, LeavingAWrongPasswordSaysSoAndGoesBackToTheUser)
{
    digita(child<ui::Edit>(*janela, QStringLiteral("edusuario")), QStringLiteral("adm"));
    // Leaving the password field checks it too: the message is raised and focus returns to the
    // user code.
    digita(child<ui::Edit>(*janela, QStringLiteral("edsenha")), QStringLiteral("xx"));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Senha Inválida !")});
    EXPECT_TRUE(child<ui::Edit>(*janela, QStringLiteral("edusuario"))->hasFocus());
}

// A stored "??" (what the column made of characters it cannot hold) opens to "??" typed, never to other
// such characters.
TEST_F(Login, CharactersTheColumnCannotHoldNeverMatch)
{
    // A bound parameter stores exactly the two question marks.
    db::execute(DM().bdqhm(), QStringLiteral("update cadusu set us_senha = :senha where us_codigo = 'ADM'"),
                {{QStringLiteral("senha"), QStringLiteral("??")}});
    digita(child<ui::Edit>(*janela, QStringLiteral("edusuario")), QStringLiteral("ADM"));
    digita(child<ui::Edit>(*janela, QStringLiteral("edsenha")), QStringLiteral("中文"));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Senha Inválida !")});
    user.messages.clear();
    QTest::mouseClick(child<QPushButton>(*janela, QStringLiteral("btentrar")), Qt::LeftButton);
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Senha Inválida !")});
    EXPECT_FALSE(mostrou);
    user.messages.clear();
    digita(child<ui::Edit>(*janela, QStringLiteral("edsenha")), QStringLiteral("??"));
    QTest::mouseClick(child<QPushButton>(*janela, QStringLiteral("btentrar")), Qt::LeftButton);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    EXPECT_TRUE(mostrou);
}

TEST_F(Login, EmptyPasswordDoesNothing)
{
    digita(child<ui::Edit>(*janela, QStringLiteral("edusuario")), QStringLiteral("ADM"));
    // With no password the click is ignored: no message and no main window.
    janela->btentrarClick();
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_FALSE(mostrou);
    EXPECT_EQ(sessao().matricial, QStringLiteral("S"));
}

TEST_F(Login, AdministratorGetsTheThemeAndTheMainWindow)
{
    digita(child<ui::Edit>(*janela, QStringLiteral("edusuario")), QStringLiteral("adm"));
    EXPECT_EQ(child<QLineEdit>(*janela, QStringLiteral("lb_usuario"))->text(), sessao().usnome);
    // Enter in the password moves to "&Acessar"; a second Enter presses it.
    child<ui::Edit>(*janela, QStringLiteral("edsenha"))->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(child<ui::Edit>(*janela, QStringLiteral("edsenha")), QStringLiteral("admin"));
    // The first Return moves focus to btentrar without logging in; the second, on the button,
    // presses it.
    QTest::keyClick(child<ui::Edit>(*janela, QStringLiteral("edsenha")), Qt::Key_Return);
    EXPECT_TRUE(child<QPushButton>(*janela, QStringLiteral("btentrar"))->hasFocus());
    EXPECT_FALSE(mostrou);
    QTest::keyClick(child<QPushButton>(*janela, QStringLiteral("btentrar")), Qt::Key_Return);
    EXPECT_TRUE(mostrou);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    const Sessao& s = sessao();
    EXPECT_EQ(s.uscodigo, QStringLiteral("ADM"));
    EXPECT_EQ(s.usadm, QStringLiteral("S"));
    EXPECT_TRUE(s.usresp.isEmpty());
    EXPECT_EQ(temas::atual(), QStringLiteral("AlterMetro (internal)"));
}

TEST_F(Login, PhysicianIsTiedToTheProfessionalAndHasThePlainLook)
{
    digita(child<ui::Edit>(*janela, QStringLiteral("edusuario")), QStringLiteral("MED"));
    digita(child<ui::Edit>(*janela, QStringLiteral("edsenha")), QStringLiteral("MED01"));
    EXPECT_TRUE(user.messages.isEmpty());
    QTest::mouseClick(child<QPushButton>(*janela, QStringLiteral("btentrar")), Qt::LeftButton);
    EXPECT_TRUE(mostrou);
    const Sessao& s = sessao();
    // The physician user is tied to professional 0001 and gets no theme and no style sheet.
    EXPECT_EQ(s.usresp, QStringLiteral("0001"));
    EXPECT_EQ(s.rpinss, QStringLiteral("N"));
    EXPECT_EQ(temas::atual(), QString());
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

// What the user typed survives a visit to another program; coming back from a window of the program
// (the main window, after a logout) the login clears the password and the user's name again.
TEST_F(Login, TypedUserAndPasswordSurviveLeavingForAnotherProgram)
{
    auto* usuario = child<ui::Edit>(*janela, QStringLiteral("edusuario"));
    auto* senha = child<ui::Edit>(*janela, QStringLiteral("edsenha"));
    auto* nome = child<QLineEdit>(*janela, QStringLiteral("lb_usuario"));
    digita(usuario, QStringLiteral("MED"));
    senha->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(senha, QStringLiteral("MED01"));
    const QString nomelido = nome->text();
    ASSERT_FALSE(nomelido.isEmpty());
    for (int vez = 0; vez < 2; ++vez) {
        // Clearing the active window and restoring it stands in for a visit to another program;
        // doing it twice shows the text survives repeated returns.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(janela.get());
        EXPECT_EQ(usuario->text(), QStringLiteral("MED"));
        EXPECT_EQ(senha->text(), QStringLiteral("MED01"));
        EXPECT_EQ(nome->text(), nomelido);
    }
    QTest::mouseClick(child<QPushButton>(*janela, QStringLiteral("btentrar")), Qt::LeftButton);
    EXPECT_TRUE(mostrou);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();

    // Back from the main window: the activation runs.
    principal->show();
    // Making the main window active and then the login again is a return from the program's own
    // window, which clears password and name.
    QApplication::setActiveWindow(principal.get());
    principal->hide();
    QApplication::setActiveWindow(janela.get());
    EXPECT_TRUE(senha->text().isEmpty());
    EXPECT_TRUE(nome->text().isEmpty());
}

TEST(Temas, TenBuiltInAndTheSkinFolder)
{
    TestWorkspace ws(false);
    // The ten built-in themes, led by AlterMetro.
    const QStringList n = temas::nomes();
    ASSERT_EQ(n.size(), 10);
    EXPECT_EQ(n.first(), QStringLiteral("AlterMetro (internal)"));
    QDir().mkpath(ws.path(QStringLiteral("skin")));
    // A .qss file in the workspace's skin folder becomes a theme named by its base name.
    ws.writeFile(QStringLiteral("skin/Clinica.qss"), "QDialog { background: #abcdef; }");
    EXPECT_TRUE(temas::nomes().contains(QStringLiteral("Clinica")));
    temas::aplica(QStringLiteral("Clinica"));
    EXPECT_EQ(temas::atual(), QStringLiteral("Clinica"));
    // A name with path parts is not applied; the current theme becomes empty.
    temas::aplica(QStringLiteral("../etc/passwd"));
    EXPECT_EQ(temas::atual(), QString());
    // Back to no theme, so later tests start plain.
    temas::aplica(QString());
}

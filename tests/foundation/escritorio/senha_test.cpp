// Changing a password: who may change whose, what is stored, and logging in with it afterwards.
#include "fixture.h"
#include "foundation/abertura.h"
#include "foundation/escritorio/alterasenha.h"
#include "foundation/princip.h"
#include "foundation/regras/senhausuario.h"
#include "platform/ui/edit.h"

#include <QPushButton>

namespace {

// Describes one row of the parametrized password test. codigo, atual, nova and repete are typed
// into the window's fields. mensagem is the first message expected, and guardada is the us_senha
// expected afterwards in alvo's row, which may belong to a user other than the one logged in.
struct CasoSenha {
    const char* nome;
    const char* usuario;  // who is logged in
    // The administrator flag given to entra: "S" for an administrator, and "N" or "" otherwise.
    const char* adm;
    const char* codigo;  // typed in "Código"
    const char* atual;
    const char* nova;
    const char* repete;  // nullptr: the field is never entered
    const char* mensagem;
    const char* alvo;  // whose column is read afterwards
    const char* guardada;
};

// In the table below, typed codes and passwords are compared and stored in upper case.
// "med"/"med01" find MED and match MED01, while a stored lowercase "abcde" can never match because
// the typed input is raised to "ABCDE". A code is not padded: "1" does not find "001". An
// administrator's own password does not unlock another user; it must be that user's current one.
// In "µßƒa" only a becomes A.
const CasoSenha kCasos[] = {
    {"OwnCode", "MED", "N", "MED", "MED01", "NOVA1", "NOVA1", "Senha Alterada com Sucesso !", "MED", "NOVA1"},
    {"LowerCaseTypedIsStoredUpper", "MED", "N", "med", "med01", "nova2", "nova2", "Senha Alterada com Sucesso !",
     "MED", "NOVA2"},
    // Whoever knows a user's current password changes it, administrator or not.
    {"AnotherCodeAsUser", "MED", "N", "REC", "REC01", "XXXXX", "XXXXX", "Senha Alterada com Sucesso !", "REC",
     "XXXXX"},
    {"AnotherCodeAsUserLeavesTheOwn", "MED", "N", "REC", "REC01", "XXXXX", "XXXXX", "Senha Alterada com Sucesso !",
     "MED", "MED01"},
    {"AnotherCodeWithAnEmptyFlag", "REC", "", "MED", "MED01", "XXXXX", "XXXXX", "Senha Alterada com Sucesso !", "MED",
     "XXXXX"},
    {"AnotherCodeAsAdministrator", "ADM", "S", "REC", "REC01", "R2", "R2", "Senha Alterada com Sucesso !", "REC", "R2"},
    {"AdministratorWithTheOwnPasswordOnAnother", "ADM", "S", "REC", "ADMIN", "XXXXX", "XXXXX",
     "Senha Inválida, tente Novamente !", "REC", "REC01"},
    {"WrongCurrent", "MED", "N", "MED", "MED02", "NOVA1", "NOVA1", "Senha Inválida, tente Novamente !", "MED", "MED01"},
    // An empty current password is compared as any other.
    {"EmptyCurrentAgainstAStoredOne", "MED", "N", "MED", "", "NOVA1", "NOVA1", "Senha Inválida, tente Novamente !",
     "MED", "MED01"},
    {"EmptyCurrentOfAnEmptyPassword", "REC", "N", "VAZ", "", "NOVA3", "NOVA3", "Senha Alterada com Sucesso !", "VAZ",
     "NOVA3"},
    {"EmptyCurrentOfANullPassword", "REC", "N", "NUL", "", "NOVA4", "NOVA4", "Senha Alterada com Sucesso !", "NUL",
     "NOVA4"},
    {"RepeatDifferent", "MED", "N", "MED", "MED01", "NOVA1", "NOVA2", "Reconfirme a senha !", "MED", "MED01"},
    {"RepeatNeverEntered", "MED", "N", "MED", "MED01", "NOVA1", nullptr, "Reconfirme a senha !", "MED", "MED01"},
    {"EmptyNew", "MED", "N", "MED", "MED01", "", nullptr, "Informe a nova senha !", "MED", "MED01"},
    {"ZeroFilledCodeIsNotFound", "ADM", "S", "1", "ABC12", "NOVA1", "NOVA1", "usuário não existe !", "001", "ABC12"},
    {"ZeroFilledCodeTypedWhole", "ADM", "S", "001", "ABC12", "NOVA1", "NOVA1", "Senha Alterada com Sucesso !", "001",
     "NOVA1"},
    {"LowerCaseStoredNeverMatches", "ADM", "S", "LOW", "abcde", "NOVA1", "NOVA1", "Senha Inválida, tente Novamente !",
     "LOW", "abcde"},
    // The column holds Windows-1252: a new password outside it is refused, not stored as "??".
    {"NewOutsideTheStoredSetIsRefused", "MED", "N", "MED", "MED01", "日本", "日本",
     "Senha contém caracteres inválidos !", "MED", "MED01"},
    {"NewPartlyOutsideTheStoredSetIsRefused", "MED", "N", "MED", "MED01", "AB≥1", "AB≥1",
     "Senha contém caracteres inválidos !", "MED", "MED01"},
    {"NewWithAccentsAndTheEuroSign", "MED", "N", "MED", "MED01", "éç€", "éç€", "Senha Alterada com Sucesso !", "MED",
     "ÉÇ€"},
    // A letter of the set whose capital the set lacks is kept as typed, new or current.
    {"NewWithLettersWhoseCapitalTheSetLacks", "MED", "N", "MED", "MED01", "ƒ1", "ƒ1", "Senha Alterada com Sucesso !",
     "MED", "ƒ1"},
    {"NewWithMicroAndSharpS", "MED", "N", "MED", "MED01", "µßƒa", "µßƒa", "Senha Alterada com Sucesso !", "MED",
     "µßƒA"},
    {"CurrentWithALetterWhoseCapitalTheSetLacks", "REC", "N", "FUN", "ƒ1", "NOVA6", "NOVA6",
     "Senha Alterada com Sucesso !", "FUN", "NOVA6"},
    // A stored "??" is matched by "??" only, never by other characters the column cannot hold.
    {"CurrentOutsideTheStoredSetNeverMatches", "REC", "N", "INT", "中文", "NOVA5", "NOVA5",
     "Senha Inválida, tente Novamente !", "INT", "??"},
    {"QuestionMarksMatchTheirOwn", "REC", "N", "INT", "??", "NOVA5", "NOVA5", "Senha Alterada com Sucesso !", "INT",
     "NOVA5"},
};

// Each kCasos row runs as its own test under the Escritorio fixture.
class SenhaCasos : public Escritorio, public ::testing::WithParamInterface<CasoSenha> {};

}  // namespace

TEST_P(SenhaCasos, ColumnAfterGravar)
{
    const CasoSenha& c = GetParam();
    // Adds the users the edge cases need: a zero-padded code, a lowercase password, and an empty
    // and a null password.
    db::execute(DM().bdqhm(), QStringLiteral("insert into cadusu (us_codigo, us_nome, us_senha, us_adm) values ('001', "
                                             "'ZERO A ESQUERDA', 'ABC12', 'N')"));
    db::execute(DM().bdqhm(), QStringLiteral("insert into cadusu (us_codigo, us_nome, us_senha, us_adm) values "
                                             "('LOW', 'MINUSCULA', 'abcde', 'N')"));
    db::execute(DM().bdqhm(), QStringLiteral("insert into cadusu (us_codigo, us_nome, us_senha, us_adm) values "
                                             "('VAZ', 'SENHA VAZIA', '', 'N')"));
    db::execute(DM().bdqhm(), QStringLiteral("insert into cadusu (us_codigo, us_nome, us_senha, us_adm) values "
                                             "('NUL', 'SENHA NULA', null, 'N')"));
    db::execute(DM().bdqhm(), QStringLiteral("insert into cadusu (us_codigo, us_nome, us_senha, us_adm) values "
                                             "('INT', 'INTERROGACOES', :senha, 'N')"),
                {{QStringLiteral("senha"), QStringLiteral("??")}});
    db::execute(DM().bdqhm(), QStringLiteral("insert into cadusu (us_codigo, us_nome, us_senha, us_adm) values "
                                             "('FUN', 'FLORINDA', :senha, 'N')"),
                {{QStringLiteral("senha"), QStringLiteral("ƒ1")}});
    // Logs in as the row's user with its administrator flag. The code typed later may belong to
    // someone else.
    entra(QString::fromUtf8(c.usuario), QString::fromUtf8(c.adm));
    abre(QStringLiteral("Tfrmalterasenhausuario"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmalterasenhausuario&>(d);
        // Opens empty, on the code.
        for (const char* n : {"edcodigo", "ednome", "edsenhaatual", "ednovasenha", "edredigita"})
            EXPECT_TRUE(child<QLineEdit>(j, QString::fromLatin1(n))->text().isEmpty()) << n;
        EXPECT_TRUE(child<ui::Edit>(j, QStringLiteral("edcodigo"))->hasFocus());
        EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("edsenhaatual"))->echoMode(), QLineEdit::Password);
        // Each later field is typed only while no message has appeared. A refusal therefore ends
        // the case early: for "1" the code is not found, nothing else is typed, the save is not
        // pressed, and 001 keeps ABC12.
        digita(child<ui::Edit>(j, QStringLiteral("edcodigo")), QString::fromUtf8(c.codigo));
        if (user.messages.isEmpty()) {
            digita(child<ui::Edit>(j, QStringLiteral("edsenhaatual")), QString::fromUtf8(c.atual));
            if (user.messages.isEmpty())
                digita(child<ui::Edit>(j, QStringLiteral("ednovasenha")), QString::fromUtf8(c.nova));
            // A null repete leaves the repeat field untouched, which the save refuses with
            // "Reconfirme a senha !".
            if (user.messages.isEmpty() && c.repete)
                digita(child<ui::Edit>(j, QStringLiteral("edredigita")), QString::fromUtf8(c.repete));
        }
        if (user.messages.isEmpty())
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    // The first message is the outcome; leaving an emptied "Senha Atual" afterwards may add its own.
    ASSERT_FALSE(user.messages.isEmpty());
    EXPECT_EQ(user.messages.first(), QString::fromUtf8(c.mensagem)) << user.messages.join('|').toStdString();
    // Reads alvo's row, not the logged-in user's. That is how AnotherCodeAsUserLeavesTheOwn shows
    // MED still holds MED01 after REC's password changed.
    EXPECT_EQ(coluna(QStringLiteral("select us_senha from cadusu where us_codigo = :c"),
                     {{QStringLiteral("c"), QString::fromUtf8(c.alvo)}}),
              QString::fromUtf8(c.guardada));
}

// Names each instance after nome, for example Senha/SenhaCasos.ColumnAfterGravar/OwnCode. The
// names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Senha, SenhaCasos, ::testing::ValuesIn(kCasos),
                         [](const auto& i) { return std::string(i.param.nome); });

// Whoever saves a password, a character the column cannot hold never reaches it, in the new password or
// in the current one that the statement compares.
TEST_F(Escritorio, SaveRefusesWhatTheColumnCannotHold)
{
    db::execute(DM().bdqhm(), QStringLiteral("update cadusu set us_senha = :senha where us_codigo = 'REC'"),
                {{QStringLiteral("senha"), QStringLiteral("??")}});
    // grava takes the code, then the current password, then the new one, and returns false when it
    // refuses.
    EXPECT_FALSE(
        senhausuario::grava(DM().bdqhm(), QStringLiteral("MED"), QStringLiteral("MED01"), QStringLiteral("日本")));
    EXPECT_FALSE(
        senhausuario::grava(DM().bdqhm(), QStringLiteral("REC"), QStringLiteral("中文"), QStringLiteral("NOVA1")));
    // After two refused calls, neither row has changed.
    EXPECT_EQ(coluna(QStringLiteral("select us_senha from cadusu where us_codigo = 'MED'")), QStringLiteral("MED01"));
    EXPECT_EQ(coluna(QStringLiteral("select us_senha from cadusu where us_codigo = 'REC'")), QStringLiteral("??"));
}

TEST_F(Escritorio, PasswordChangedElsewhereSinceReadIsRefused)
{
    entra(QStringLiteral("MED"), QStringLiteral("N"));
    abre(QStringLiteral("Tfrmalterasenhausuario"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmalterasenhausuario&>(d);
        digita(child<ui::Edit>(j, QStringLiteral("edcodigo")), QStringLiteral("MED"));
        digita(child<ui::Edit>(j, QStringLiteral("edsenhaatual")), QStringLiteral("MED01"));
        digita(child<ui::Edit>(j, QStringLiteral("ednovasenha")), QStringLiteral("NOVA1"));
        digita(child<ui::Edit>(j, QStringLiteral("edredigita")), QStringLiteral("NOVA1"));
        // Another workstation changes it between the reading and the save.
        db::execute(DM().bdqhm(), QStringLiteral("update cadusu set us_senha = 'OUTRA' where us_codigo = 'MED'"));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        // A refused save empties the form, starting with the code.
        EXPECT_TRUE(child<ui::Edit>(j, QStringLiteral("edcodigo"))->text().isEmpty());
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Senha Inválida, tente Novamente !")});
    // The other workstation's password survives the refused save.
    EXPECT_EQ(coluna(QStringLiteral("select us_senha from cadusu where us_codigo = 'MED'")), QStringLiteral("OUTRA"));
}

TEST_F(Escritorio, ASecondCodeShowsAndChangesTheSecondUserOnly)
{
    entra(QStringLiteral("ADM"), QStringLiteral("S"));
    abre(QStringLiteral("Tfrmalterasenhausuario"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmalterasenhausuario&>(d);
        digita(child<ui::Edit>(j, QStringLiteral("edcodigo")), QStringLiteral("MED"));
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ednome"))->text(), QStringLiteral("DRA. ANA SOUZA"));
        // Back to the code, the empty current password is left and compared: refused, all emptied.
        digita(child<ui::Edit>(j, QStringLiteral("edcodigo")), QStringLiteral("rec"));
        // The second code is raised to upper case. The name follows the new user, and focus moves
        // to the current password.
        EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("edcodigo"))->text(), QStringLiteral("REC"));
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ednome"))->text(), QStringLiteral("JULIANA PEREIRA"));
        EXPECT_TRUE(child<ui::Edit>(j, QStringLiteral("edsenhaatual"))->hasFocus());
        QTest::keyClicks(child<ui::Edit>(j, QStringLiteral("edsenhaatual")), QStringLiteral("REC01"));
        // Enter moves from field to field: current password, new password, repeat, and then the
        // save button.
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("edsenhaatual")), Qt::Key_Return);
        EXPECT_TRUE(child<ui::Edit>(j, QStringLiteral("ednovasenha"))->hasFocus());
        QTest::keyClicks(child<ui::Edit>(j, QStringLiteral("ednovasenha")), QStringLiteral("JU123"));
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("ednovasenha")), Qt::Key_Return);
        QTest::keyClicks(child<ui::Edit>(j, QStringLiteral("edredigita")), QStringLiteral("JU123"));
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("edredigita")), Qt::Key_Return);
        EXPECT_TRUE(child<QPushButton>(j, QStringLiteral("btgravar"))->hasFocus())
            << "Enter in the repeat moves to the save";
        // Space on the focused save button triggers it, as a click would.
        QTest::keyClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::Key_Space);
        for (QLineEdit* e : {static_cast<QLineEdit*>(child<ui::Edit>(j, QStringLiteral("edcodigo"))),
                             child<QLineEdit>(j, QStringLiteral("ednome")),
                             static_cast<QLineEdit*>(child<ui::Edit>(j, QStringLiteral("edsenhaatual"))),
                             static_cast<QLineEdit*>(child<ui::Edit>(j, QStringLiteral("ednovasenha"))),
                             static_cast<QLineEdit*>(child<ui::Edit>(j, QStringLiteral("edredigita")))})
            EXPECT_TRUE(e->text().isEmpty());
        // After a successful save every field is empty and focus rests on btsair.
        EXPECT_TRUE(child<QPushButton>(j, QStringLiteral("btsair"))->hasFocus());
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    // The refusal from the earlier empty current password comes first, then the success message.
    EXPECT_EQ(user.messages, (QStringList{QStringLiteral("Senha Inválida, tente Novamente !"),
                                          QStringLiteral("Senha Alterada com Sucesso !")}));
    // Only REC changed. MED, shown first, and the logged-in ADM keep their passwords.
    EXPECT_EQ(coluna(QStringLiteral("select us_senha from cadusu where us_codigo = 'REC'")), QStringLiteral("JU123"));
    EXPECT_EQ(coluna(QStringLiteral("select us_senha from cadusu where us_codigo = 'MED'")), QStringLiteral("MED01"));
    EXPECT_EQ(coluna(QStringLiteral("select us_senha from cadusu where us_codigo = 'ADM'")), QStringLiteral("ADMIN"));
}

TEST_F(Escritorio, PhysicianChangesThePasswordThenLogsInWithIt)
{
    EXPECT_TRUE(janeladisponivel(QStringLiteral("Tfrmalterasenhausuario")));
    entra(QStringLiteral("MED"), QStringLiteral("N"));
    abre(QStringLiteral("Tfrmalterasenhausuario"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmalterasenhausuario&>(d);
        digita(child<ui::Edit>(j, QStringLiteral("edcodigo")), QStringLiteral("MED"));
        digita(child<ui::Edit>(j, QStringLiteral("edsenhaatual")), QStringLiteral("MED01"));
        digita(child<ui::Edit>(j, QStringLiteral("ednovasenha")), QStringLiteral("ANA77"));
        digita(child<ui::Edit>(j, QStringLiteral("edredigita")), QStringLiteral("ANA77"));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    ASSERT_EQ(user.messages, QStringList{QStringLiteral("Senha Alterada com Sucesso !")});
    user.messages.clear();

    // Resets the session to its default state, so the login below starts as if the program had
    // just opened.
    sessao() = Sessao();
    auto abertura = std::make_unique<Tfrmabertura>();
    auto principal = std::make_unique<Tfrmprincipal>();
    // The opening window is given the main window it should show after a good login.
    abertura->frmprincipal = principal.get();
    bool entrou = false;
    // Runs when the main window is shown. It records that the login got through and accepts the
    // window.
    user.onDialog[QStringLiteral("frmprincipal")] = [&](QDialog&) {
        entrou = true;
        return QDialog::Accepted;
    };
    abertura->show();
    QApplication::setActiveWindow(abertura.get());
    digita(child<ui::Edit>(*abertura, QStringLiteral("edusuario")), QStringLiteral("MED"));
    digita(child<ui::Edit>(*abertura, QStringLiteral("edsenha")), QStringLiteral("MED01"));
    // Typing the old password already produces a message. The check does not wait for btentrar.
    EXPECT_FALSE(user.messages.isEmpty()) << "the old password no longer opens";
    user.messages.clear();
    digita(child<ui::Edit>(*abertura, QStringLiteral("edusuario")), QStringLiteral("MED"));
    digita(child<ui::Edit>(*abertura, QStringLiteral("edsenha")), QStringLiteral("ANA77"));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    QTest::mouseClick(child<QPushButton>(*abertura, QStringLiteral("btentrar")), Qt::LeftButton);
    EXPECT_TRUE(entrou);
    // After login the session belongs to MED.
    EXPECT_EQ(sessao().uscodigo, QStringLiteral("MED"));
}

// A new password holding a letter whose capital the stored set lacks is saved as typed, and opens the
// program typed the same way.
TEST_F(Escritorio, APasswordWithALetterWithoutACapitalLogsIn)
{
    entra(QStringLiteral("MED"), QStringLiteral("N"));
    abre(QStringLiteral("Tfrmalterasenhausuario"), [&](QDialog& d) {
        digita(child<ui::Edit>(d, QStringLiteral("edcodigo")), QStringLiteral("MED"));
        digita(child<ui::Edit>(d, QStringLiteral("edsenhaatual")), QStringLiteral("MED01"));
        digita(child<ui::Edit>(d, QStringLiteral("ednovasenha")), QStringLiteral("ƒ1"));
        digita(child<ui::Edit>(d, QStringLiteral("edredigita")), QStringLiteral("ƒ1"));
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btgravar")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btsair")), Qt::LeftButton);
    });
    ASSERT_EQ(user.messages, QStringList{QStringLiteral("Senha Alterada com Sucesso !")});
    // ƒ1 is stored exactly as typed, with no upper-casing of ƒ.
    EXPECT_EQ(coluna(QStringLiteral("select us_senha from cadusu where us_codigo = 'MED'")), QStringLiteral("ƒ1"));
    user.messages.clear();
    // The same ƒ1, typed at login, opens the program. The login and the save therefore treat the
    // letter the same way.
    loga(QStringLiteral("MED"), QStringLiteral("ƒ1"), [](Tfrmprincipal&) {});
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    EXPECT_EQ(sessao().uscodigo, QStringLiteral("MED"));
}

// The professional registry, its additional information and the specialty lookup on the demo data.
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "patients/cdresp.h"
#include "patients/consespe.h"
#include "patients/inforesp.h"
#include "patients/registro.h"
#include "platform/db/query.h"
#include "platform/ui/codefield.h"
#include "platform/ui/edit.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

namespace {
// Runs a one-value query and returns it as text, so counts are compared as "0" or "1"; the
// parameter list defaults to none.
QString coluna(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {})
{
    return db::scalar(DM().bdqhm(), sql, p).toString();
}
}  // namespace

// Each test gets a fresh workspace database and a blank session whose user is ADM; TearDown
// destroys it, so a delete or save in one test never reaches another.
class Profissionais : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelaspacientes();
        sessao() = Sessao();
        sessao().uscodigo = QStringLiteral("ADM");
    }
    void TearDown() override { TDM::destroi(); }
    TestWorkspace ws;
    ScriptedUser user;
};

// Leaving the name upper-cases it and drops accents, "joão ávila" becoming "JOAO AVILA"; the
// specialty "4" is padded to "004" and its name shown. The percentage takes a single comma, and in
// ed_percexm a dot is turned into a comma and the letter refused. A percentage left blank is
// stored as 0, and the form is emptied after the save.
TEST_F(Profissionais, NewProfessionalTakesTheNextCode)
{
    // Only sets the highest code: the new professional must get 0042, one past it.
    db::execute(DM().bdqhm(), QStringLiteral("insert into cdresp (rp_codigo, rp_nome) values ('0041', 'X')"));
    Tfrmresponsavel j;
    j.show();
    testing_support::child<ui::Edit>(j, QStringLiteral("ed_nome"))->setText(QStringLiteral("joão ávila"));
    j.ed_nomeExit();
    EXPECT_EQ(testing_support::child<ui::Edit>(j, QStringLiteral("ed_nome"))->text(), QStringLiteral("JOAO AVILA"));
    testing_support::child<ui::CodeField>(j, QStringLiteral("ed_espec"))->setText(QStringLiteral("4"));
    testing_support::child<ui::CodeField>(j, QStringLiteral("ed_espec"))->check();
    EXPECT_EQ(testing_support::child<ui::CodeField>(j, QStringLiteral("ed_espec"))->text(), QStringLiteral("004"));
    EXPECT_EQ(testing_support::child<QLabel>(j, QStringLiteral("LB_ESPEC"))->text(), QStringLiteral("CARDIOLOGIA"));
    testing_support::child<ui::Edit>(j, QStringLiteral("ed_perc"))->setFocus();
    // keyClicks sends the text key by key, so each character meets the field's filter as if typed.
    QTest::keyClicks(testing_support::child<ui::Edit>(j, QStringLiteral("ed_perc")), QStringLiteral("12,5,"));
    EXPECT_EQ(testing_support::child<ui::Edit>(j, QStringLiteral("ed_perc"))->text(), QStringLiteral("12,5")) << "a second comma is refused";
    QTest::keyClicks(testing_support::child<ui::Edit>(j, QStringLiteral("ed_percexm")), QStringLiteral("7.5a"));
    EXPECT_EQ(testing_support::child<ui::Edit>(j, QStringLiteral("ed_percexm"))->text(), QStringLiteral("7,5"));
    j.btgravarClick();
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(coluna(QStringLiteral("select rp_nome from cdresp where rp_codigo = '0042'")),
              QStringLiteral("JOAO AVILA"));
    // The "12,5" typed with a comma comes back from the table as the number 12.5.
    EXPECT_EQ(
        db::scalar(DM().bdqhm(), QStringLiteral("select rp_perc from cdresp where rp_codigo = '0042'")).toDouble(),
        12.5);
    EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select rp_percconsconv from cdresp where rp_codigo = '0042'"))
                  .toDouble(),
              0.0);
    EXPECT_TRUE(testing_support::child<ui::Edit>(j, QStringLiteral("ed_nome"))->text().isEmpty()) << "the form is cleared after a save";
}

// Messages pile up in user.messages, so the list at the end also shows which calls showed none. An
// empty save asks for the name, then for the specialty; the unknown 77 only changes the label and
// empties the field. An empty document field fails as a CPF, fourteen digits are checked as a CGC
// (the valid one kept, the other refused), and deleting with nothing loaded asks for a selection.
TEST_F(Profissionais, ChecksAndFieldExits)
{
    Tfrmresponsavel j;
    j.show();
    j.btgravarClick();
    testing_support::child<ui::Edit>(j, QStringLiteral("ed_nome"))->setText(QStringLiteral("FULANO"));
    j.btgravarClick();
    testing_support::child<ui::CodeField>(j, QStringLiteral("ed_espec"))->setText(QStringLiteral("77"));
    testing_support::child<ui::CodeField>(j, QStringLiteral("ed_espec"))->check();
    EXPECT_EQ(testing_support::child<QLabel>(j, QStringLiteral("LB_ESPEC"))->text(), QStringLiteral("Especialidade não existe"));
    EXPECT_TRUE(testing_support::child<ui::CodeField>(j, QStringLiteral("ed_espec"))->text().isEmpty());
    j.ed_cpfExit();
    testing_support::child<ui::Edit>(j, QStringLiteral("ed_cpf"))->setText(QStringLiteral("11222333000181"));
    j.ed_cpfExit();
    EXPECT_EQ(testing_support::child<ui::Edit>(j, QStringLiteral("ed_cpf"))->text(), QStringLiteral("11222333000181"));
    testing_support::child<ui::Edit>(j, QStringLiteral("ed_cpf"))->setText(QStringLiteral("11222333000182"));
    j.ed_cpfExit();
    j.btexcluirClick();
    EXPECT_EQ(user.messages,
              (QStringList{QStringLiteral("Informe o nome !"), QStringLiteral("Informe a especialidade !"),
                           QStringLiteral("C.P.F. Inválido ! "), QStringLiteral("C.G.C. Inválido ! "),
                           QStringLiteral("selecione o responsavel !")}));
}

// The code "2" is padded to "0002" and loaded at show; the save writes the edited schedule and
// keeps the name as it was.
TEST_F(Profissionais, LoadSaveAndDelete)
{
    Tfrmresponsavel j;
    testing_support::child<ui::Edit>(j, QStringLiteral("ed_codigo"))->setText(QStringLiteral("2"));
    j.show();  // a code set before showing loads at once
    EXPECT_EQ(testing_support::child<ui::Edit>(j, QStringLiteral("ed_codigo"))->text(), QStringLiteral("0002"));
    EXPECT_EQ(testing_support::child<ui::Edit>(j, QStringLiteral("ed_nome"))->text(), QStringLiteral("CARLOS ALBERTO LIMA"));
    testing_support::child<QPlainTextEdit>(j, QStringLiteral("ed_obs"))->setPlainText(QStringLiteral("SEG A SEX 8H AS 12H"));
    j.btgravarClick();
    EXPECT_EQ(coluna(QStringLiteral("select rp_obs from cdresp where rp_codigo = '0002'")),
              QStringLiteral("SEG A SEX 8H AS 12H"));
    EXPECT_EQ(coluna(QStringLiteral("select rp_nome from cdresp where rp_codigo = '0002'")),
              QStringLiteral("CARLOS ALBERTO LIMA"));

    // A code with no row updates nothing and clears the form.
    testing_support::child<ui::Edit>(j, QStringLiteral("ed_codigo"))->setText(QStringLiteral("0777"));
    j.ed_codigoExit();
    EXPECT_TRUE(testing_support::child<ui::Edit>(j, QStringLiteral("ed_nome"))->text().isEmpty());
    testing_support::child<ui::Edit>(j, QStringLiteral("ed_nome"))->setText(QStringLiteral("NINGUEM"));
    testing_support::child<ui::CodeField>(j, QStringLiteral("ed_espec"))->setText(QStringLiteral("001"));
    j.btgravarClick();
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from cdresp where rp_codigo = '0777'")), QStringLiteral("0"));

    testing_support::child<ui::Edit>(j, QStringLiteral("ed_codigo"))->setText(QStringLiteral("0006"));
    j.ed_codigoExit();
    // Each confirmation question takes the next queued answer: false keeps row 0006, the true
    // queued after it deletes it.
    user.answers.push_back(false);
    j.btexcluirClick();
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from cdresp where rp_codigo = '0006'")), QStringLiteral("1"));
    user.answers.push_back(true);
    j.btexcluirClick();
    EXPECT_EQ(user.questions.value(0), QStringLiteral("Confirma a Exclusão do Registro ?"));
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from cdresp where rp_codigo = '0006'")), QStringLiteral("0"));
}

// A save under a code that has no row writes nothing and clears the whole form, the code too.
TEST_F(Profissionais, SavingACodeWithoutRowClearsTheWholeForm)
{
    Tfrmresponsavel j;
    j.show();
    // The window is made active so that setFocus and the key clicks below take effect.
    QApplication::setActiveWindow(&j);
    // digita focuses a box, types and tabs out, so each field's exit handling runs as for the
    // receptionist: the code "777" comes back as "0777".
    auto digita = [&](const char* campo, const QString& texto) {
        auto* e = testing_support::child<QLineEdit>(j, QString::fromLatin1(campo));
        e->setFocus(Qt::MouseFocusReason);
        testing_support::typeText(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
    };
    digita("ed_codigo", QStringLiteral("777"));
    EXPECT_EQ(testing_support::child<QLineEdit>(j, QStringLiteral("ed_codigo"))->text(), QStringLiteral("0777"));
    digita("ed_nome", QStringLiteral("NINGUEM"));
    digita("ed_espec", QStringLiteral("1"));
    digita("ed_conta", QStringLiteral("OBS"));
    QTest::mouseClick(testing_support::child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
    // findChildren reaches every line edit in the form, the code box included, so none is left out
    // of the check.
    for (QLineEdit* e : j.findChildren<QLineEdit*>())
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString() << "=" << e->text().toStdString();
    EXPECT_TRUE(testing_support::child<QPlainTextEdit>(j, QStringLiteral("ed_obs"))->toPlainText().isEmpty());
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from cdresp where rp_codigo = '0777'")), QStringLiteral("0"));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

// Texts stored longer than their boxes take (by another program, or before the boxes had limits)
// are shown whole and saved back whole by a save with nothing edited; what the user pastes stops at
// the limit.
TEST_F(Profissionais, LoadedTextsLongerThanTheirBoxesAreShownAndSavedWhole)
{
    // Written straight into row 0002, past what the boxes allow, so only the load and an unedited
    // save touch these values.
    const QString nome = QStringLiteral("PROFISSIONAL DE NOME LONGO QUE PASSA DOS TRINTA E CINCO");
    const QString longo = QStringLiteral("HORARIO ").repeated(90);  // 720 characters
    const QString carimbo = QStringLiteral("CARIMBO ").repeated(31);  // 248 characters, the column's 250
    db::execute(DM().bdqhm(),
                QStringLiteral("update cdresp set rp_nome = :n, rp_obs = :t, rp_texto1 = :t, rp_texto2 = :t, "
                               "rp_texto3 = :t, rp_texto4 = :t, rp_carimbo = :c where rp_codigo = '0002'"),
                {{QStringLiteral("n"), nome}, {QStringLiteral("t"), longo}, {QStringLiteral("c"), carimbo}});
    {
        // Each form lives in its own block and is destroyed before the table is read back.
        Tfrmresponsavel j;
        testing_support::child<ui::Edit>(j, QStringLiteral("ed_codigo"))->setText(QStringLiteral("0002"));
        j.show();
        QApplication::setActiveWindow(&j);
        EXPECT_EQ(testing_support::child<ui::Edit>(j, QStringLiteral("ed_nome"))->text(), nome);
        EXPECT_EQ(testing_support::child<QPlainTextEdit>(j, QStringLiteral("ed_obs"))->toPlainText(), longo);
        // Nothing is edited before this save, so anything it cut or dropped would show as a change
        // in the columns read back.
        QTest::mouseClick(testing_support::child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(coluna(QStringLiteral("select rp_nome from cdresp where rp_codigo = '0002'")), nome);
    EXPECT_EQ(coluna(QStringLiteral("select rp_obs from cdresp where rp_codigo = '0002'")), longo);
    {
        // The additional-information dialog loads row 0002 from the code set before show; its save
        // must write the four long texts and the stamp back unchanged.
        Tfrminfadicinaisresponsavel j;
        testing_support::child<QLineEdit>(j, QStringLiteral("ed_codigo"))->setText(QStringLiteral("0002"));
        j.show();
        QApplication::setActiveWindow(&j);
        EXPECT_EQ(testing_support::child<QPlainTextEdit>(j, QStringLiteral("ed_texto4"))->toPlainText(), longo);
        QTest::mouseClick(testing_support::child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        EXPECT_EQ(j.result(), QDialog::Accepted);
    }
    for (const char* c : {"rp_texto1", "rp_texto2", "rp_texto3", "rp_texto4"})
        EXPECT_EQ(coluna(QStringLiteral("select %1 from cdresp where rp_codigo = '0002'").arg(QLatin1String(c))), longo)
            << c;
    EXPECT_EQ(coluna(QStringLiteral("select rp_carimbo from cdresp where rp_codigo = '0002'")), carimbo);

    // Typed or pasted, the attendance hours stop at 500 characters.
    Tfrmresponsavel j;
    j.show();
    QApplication::setActiveWindow(&j);
    auto* obs = testing_support::child<QPlainTextEdit>(j, QStringLiteral("ed_obs"));
    obs->setFocus();
    // The 720 characters are cut to 500: 62 whole copies of the 8-character word, 496 characters,
    // plus "HORA".
    testing_support::pasteText(obs, longo);
    EXPECT_EQ(obs->toPlainText(), longo.left(500));
}

TEST_F(Profissionais, SpecialtyLookupHandsBackCodeAndName)
{
    Tfrmresponsavel j;
    j.show();
    // The handler types "pe" into the name filter, which leaves one specialty, and closes with
    // btsairClick, which hands code and name back through the session; the registry then shows
    // "002" and PEDIATRIA.
    user.onDialog[QStringLiteral("Frmconsultaespec")] = [](QDialog& d) {
        auto& c = static_cast<TFrmconsultaespec&>(d);
        QTest::keyClicks(testing_support::child<ui::Edit>(c, QStringLiteral("EditNome")), QStringLiteral("pe"));
        EXPECT_EQ(c.linhas(), 1);
        c.btsairClick();
        return QDialog::Accepted;
    };
    j.pesqmedicoClick();
    EXPECT_EQ(testing_support::child<ui::CodeField>(j, QStringLiteral("ed_espec"))->text(), QStringLiteral("002"));
    EXPECT_EQ(testing_support::child<QLabel>(j, QStringLiteral("LB_ESPEC"))->text(), QStringLiteral("PEDIATRIA"));

    // Closing a lookup with no row clears retcodigo and rettexto, so the "X" left from before is
    // not taken as a choice.
    TFrmconsultaespec vazio;
    vazio.show();
    sessao().retcodigo = QStringLiteral("X");
    vazio.btsairClick();
    EXPECT_TRUE(sessao().retcodigo.isEmpty());
    EXPECT_TRUE(sessao().rettexto.isEmpty());
}

// Clearing the birth date stores NULL, and the save closes the dialog as accepted. Opened without
// a code, the dialog shows its not-found message and hides itself.
TEST_F(Profissionais, AdditionalInformation)
{
    {
        Tfrminfadicinaisresponsavel j;
        testing_support::child<QLineEdit>(j, QStringLiteral("ed_codigo"))->setText(QStringLiteral("0002"));
        j.show();
        EXPECT_EQ(testing_support::child<ui::DateField>(j, QStringLiteral("ed_dtnascto"))->text(), QStringLiteral("03/02/1970"));
        testing_support::child<ui::Edit>(j, QStringLiteral("ed_pai"))->setText(QStringLiteral("JOSE LIMA"));
        testing_support::child<ui::DateField>(j, QStringLiteral("ed_dtnascto"))->setText(QString());
        testing_support::child<QPlainTextEdit>(j, QStringLiteral("ed_carimbo"))->setPlainText(QStringLiteral("DR. CARLOS"));
        j.btgravarClick();
        EXPECT_EQ(j.result(), QDialog::Accepted);
    }
    EXPECT_EQ(coluna(QStringLiteral("select rp_pai from cdresp where rp_codigo = '0002'")),
              QStringLiteral("JOSE LIMA"));
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from cdresp where rp_codigo = '0002' and rp_dtnascto is null")),
              QStringLiteral("1"));
    {
        Tfrminfadicinaisresponsavel j;
        j.show();
        // processEvents runs what the show left queued before the message and visibility are
        // checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Responável não existe !")});
        EXPECT_FALSE(j.isVisible());
    }
}

TEST_F(Profissionais, AdditionalInformationKeys)
{
    Tfrminfadicinaisresponsavel j;
    testing_support::child<QLineEdit>(j, QStringLiteral("ed_codigo"))->setText(QStringLiteral("0002"));
    j.show();
    QApplication::setActiveWindow(&j);
    // foco puts the focus on a widget, presses one key and returns the name of the widget holding
    // the focus afterwards, empty when none has it.
    auto foco = [&](const char* campo, Qt::Key tecla) {
        auto* w = j.findChild<QWidget*>(QString::fromLatin1(campo));
        w->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(w, tecla);
        return j.focusWidget() ? j.focusWidget()->objectName() : QString();
    };
    EXPECT_EQ(foco("ed_pai", Qt::Key_Return), QStringLiteral("ed_mae"));
    EXPECT_EQ(foco("ed_pai", Qt::Key_Down), QStringLiteral("ed_mae"));
    EXPECT_EQ(foco("ed_mae", Qt::Key_Up), QStringLiteral("ed_pai"));
    EXPECT_EQ(foco("ed_natural", Qt::Key_Return), QStringLiteral("ed_texto1"));
    // In the memos Enter writes a line break, but the stamp's goes on to "&Gravar".
    EXPECT_EQ(foco("ed_texto1", Qt::Key_Return), QStringLiteral("ed_texto1"));
    // Exactly one line break: the single Enter wrote it and moved nothing.
    EXPECT_EQ(j.findChild<QPlainTextEdit*>(QStringLiteral("ed_texto1"))->toPlainText().count(QLatin1Char('\n')), 1);
    EXPECT_EQ(foco("ed_carimbo", Qt::Key_Return), QStringLiteral("btgravar"));
    // Enter on the stamp only moves the focus to the button: the dialog is still open.
    EXPECT_TRUE(j.isVisible());
}

// A date typed only as far as "03/02/19" makes the save report it was not done, leaves the dialog
// not accepted, and keeps the stored birth date.
TEST_F(Profissionais, PartlyTypedBirthDateIsNotSaved)
{
    const QString antes = coluna(QStringLiteral("select rp_dtnascto from cdresp where rp_codigo = '0002'"));
    Tfrminfadicinaisresponsavel j;
    testing_support::child<QLineEdit>(j, QStringLiteral("ed_codigo"))->setText(QStringLiteral("0002"));
    j.show();
    testing_support::child<ui::DateField>(j, QStringLiteral("ed_dtnascto"))->setText(QStringLiteral("03/02/19"));
    j.btgravarClick();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Atualização não Realizada !")});
    EXPECT_NE(j.result(), QDialog::Accepted);
    EXPECT_EQ(coluna(QStringLiteral("select rp_dtnascto from cdresp where rp_codigo = '0002'")), antes);
}

// btinfClick opens the additional-information dialog filled with the loaded professional's code
// and name; the handler reads both and rejects, so nothing is saved.
TEST_F(Profissionais, OpenedFromTheRegistryWithCodeAndName)
{
    Tfrmresponsavel j;
    testing_support::child<ui::Edit>(j, QStringLiteral("ed_codigo"))->setText(QStringLiteral("0001"));
    j.show();
    QString codigo, nome;
    user.onDialog[QStringLiteral("frminfadicinaisresponsavel")] = [&](QDialog& d) {
        codigo = d.findChild<QLineEdit*>(QStringLiteral("ed_codigo"))->text();
        nome = d.findChild<QLineEdit*>(QStringLiteral("ed_nome"))->text();
        return QDialog::Rejected;
    };
    j.btinfClick();
    EXPECT_EQ(codigo, QStringLiteral("0001"));
    EXPECT_EQ(nome, QStringLiteral("ANA SOUZA"));
}

// Each case uses a fresh form on row 0002, pastes with Ctrl+V into the emptied percentage and
// saves. A dot is shown as a comma; a paste the field cannot take is refused whole, not cut,
// leaving it empty, and the save stores 0 with no message.
TEST_F(Profissionais, PastedPercentagesKeepTheirDecimalPoint)
{
    struct Caso {
        const char* colado;
        const char* mostrado;
        double gravado;
    };
    const Caso casos[] = {
        {"12.5", "12,5", 12.5}, {"12,5", "12,5", 12.5},
        {"abc", "", 0.0},      // refused: the field stays empty and stores 0
        {"1.234,5", "", 0.0},  // a thousands mark: refused whole, not cut to "1,234"
        {"123456", "", 0.0},   // longer than the field
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.colado);
        Tfrmresponsavel j;
        testing_support::child<ui::Edit>(j, QStringLiteral("ed_codigo"))->setText(QStringLiteral("0002"));
        j.show();
        QApplication::setActiveWindow(&j);
        testing_support::child<ui::Edit>(j, QStringLiteral("ed_perc"))->setFocus();  // leaving the code loads the record
        // Emptied first, so what is shown comes only from the paste and not from the loaded
        // percentage.
        testing_support::child<ui::Edit>(j, QStringLiteral("ed_perc"))->clear();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.colado));
        QTest::keyClick(testing_support::child<ui::Edit>(j, QStringLiteral("ed_perc")), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(testing_support::child<ui::Edit>(j, QStringLiteral("ed_perc"))->text(), QString::fromLatin1(c.mostrado));
        testing_support::child<QPushButton>(j, QStringLiteral("btgravar"))->click();
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(
            db::scalar(DM().bdqhm(), QStringLiteral("select rp_perc from cdresp where rp_codigo = '0002'")).toDouble(),
            c.gravado);
    }
}

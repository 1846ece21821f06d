// Whatever road text takes into an editor, it arrives in the stored character set; ui::Edit's upper
// case holds on every road; statements bind text in the same set.
#include "platform/ui/storedtext.h"
#include "platform/db/query.h"
#include "platform/ui/edit.h"
#include "platform/ui/memo.h"

#include <gtest/gtest.h>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QTextBlock>
#include <QTextEdit>

#include "support/databases.h"
#include "support/script.h"

using namespace testing_support;

namespace {

// The roads by which text enters a line edit.
enum class Via { Teclado, Colar, Soltar, MetodoEntrada, Programa };

// Sends text into the edit by one road; every road adds it at the cursor, so two calls in a row
// append, which the tests below count on.
void entra(QLineEdit* e, Via via, const QString& texto)
{
    switch (via) {
    case Via::Teclado:
        typeText(e, texto);
        break;
    case Via::Colar:
        pasteText(e, texto);
        break;
    case Via::Soltar: {
        QMimeData dados;
        dados.setText(texto);
        // The point two pixels from the right edge, at half height, lies past the last character,
        // so the dropped text lands at the end, like the typed and pasted roads.
        QDropEvent solta(QPointF(e->width() - 2, e->height() / 2), Qt::CopyAction, &dados, Qt::LeftButton,
                         Qt::NoModifier);
        // Delivered straight to the edit: the application drops a drop that no drag started.
        static_cast<QObject*>(e)->event(&solta);
        break;
    }
    case Via::MetodoEntrada: {
        // A commit string with no preedit text is an input method handing over finished text in
        // one step.
        QInputMethodEvent ime;
        ime.setCommitString(texto);
        QApplication::sendEvent(e, &ime);
        break;
    }
    case Via::Programa:
        // Appends by replacing the whole text; QLineEdit::setText leaves the cursor at the end, so
        // the next entry appends too.
        e->setText(e->text() + texto);
        break;
    }
}

// Each test builds its editors as children of this shown 400 by 300 window, so they are deleted
// with it at the end of the test.
class Janela : public ::testing::Test {
protected:
    void SetUp() override
    {
        janela.resize(400, 300);
        janela.show();
    }
    QWidget janela;
};

// Runs each TEST_P once for every road listed in INSTANTIATE_TEST_SUITE_P below.
class Estrada : public Janela, public ::testing::WithParamInterface<Via> {};

TEST_P(Estrada, LineEditTakesTheStoredForm)
{
    auto* e = new QLineEdit(&janela);
    e->show();
    e->setFocus();
    entra(e, GetParam(), QStringLiteral("GLICEMIA ≥ 126"));
    EXPECT_EQ(e->text(), QStringLiteral("GLICEMIA >= 126"));
    entra(e, GetParam(), QStringLiteral(" β-HCG"));
    EXPECT_EQ(e->text(), QStringLiteral("GLICEMIA >= 126 beta-HCG"));
    // 24 characters: the cursor sits after the text as converted, not after the shorter text that
    // came in.
    EXPECT_EQ(e->cursorPosition(), e->text().size());
}

TEST_P(Estrada, UpperCaseEditUpperCasesEveryRoad)
{
    auto* e = new ui::Edit(&janela);
    e->setUpperCase(true);
    e->show();
    e->setFocus();
    entra(e, GetParam(), QStringLiteral("joão β 10 µg − 1 ƒ ß"));
    // Only the characters the expected text changes are changed: β becomes BETA and the long dash
    // a hyphen, while µ, ƒ and ß stay as typed.
    EXPECT_EQ(e->text(), QStringLiteral("JOÃO BETA 10 µG - 1 ƒ ß"));
}

TEST_P(Estrada, UpperCaseSurvivesTheWindowsOwnValidator)
{
    auto* e = new ui::Edit(&janela);
    e->setUpperCase(true);
    // Accepts an empty text or one M or F, so "f" gets in only if it is upper-cased before the
    // validator judges it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[MF]?")), e));
    e->show();
    e->setFocus();
    entra(e, GetParam(), QStringLiteral("f"));
    EXPECT_EQ(e->text(), QStringLiteral("F"));
    if (GetParam() != Via::Programa) {  // the program's own text is not judged by the validator
        e->clear();
        entra(e, GetParam(), QStringLiteral("x"));
        // "x" upper-cased is "X", which the validator refuses, so the box stays empty.
        EXPECT_EQ(e->text(), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Vias, Estrada,
                         ::testing::Values(Via::Teclado, Via::Colar, Via::Soltar, Via::MetodoEntrada, Via::Programa));

TEST_F(Janela, PlainTextBoxTakesTheStoredForm)
{
    auto* t = new QPlainTextEdit(&janela);
    t->show();
    t->setFocus();
    typeText(t, QStringLiteral("GLICEMIA ≥ 126\n"));
    pasteText(t, QStringLiteral("β-HCG POSITIVO\nDOSE − 1 CP"));
    // The typed and the pasted line breaks stay line feeds in the box.
    EXPECT_EQ(t->toPlainText(), QStringLiteral("GLICEMIA >= 126\nbeta-HCG POSITIVO\nDOSE - 1 CP"));
    EXPECT_EQ(t->textCursor().position(), t->toPlainText().size());
    // The accent typed after its letter joins it.
    typeText(t, QStringLiteral(" e\u0301"));
    EXPECT_TRUE(t->toPlainText().endsWith(QStringLiteral(" é")));
}

TEST_F(Janela, RichTextBoxKeepsTheFormatOfWhatItReplaces)
{
    auto* t = new QTextEdit(&janela);
    t->show();
    t->setFocus();
    t->setHtml(QStringLiteral("<p>GLICEMIA <b>126</b></p>"));
    t->moveCursor(QTextCursor::End);
    typeText(t, QStringLiteral(" ≥"));  // typed in bold, after the bold figure
    auto* dados = new QMimeData;
    dados->setHtml(QStringLiteral("<i>β</i>-HCG"));
    QGuiApplication::clipboard()->setMimeData(dados);
    QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
    // The pasted text goes in right after ">=", with no space between them.
    EXPECT_EQ(t->toPlainText(), QStringLiteral("GLICEMIA 126 >=beta-HCG"));
    // A cursor reports the format of the character before its position, so pos + 1 reads the
    // format of the character at pos.
    const auto formato = [t](int pos) {
        QTextCursor c(t->document());
        c.setPosition(pos + 1);
        return c.charFormat();
    };
    const int maior = int(t->toPlainText().indexOf(QStringLiteral(">=")));
    EXPECT_EQ(formato(maior).fontWeight(), QFont::Bold);
    // Both characters of ">=" keep the bold of the "≥" they replace.
    EXPECT_EQ(formato(maior + 1).fontWeight(), QFont::Bold);
    const int beta = int(t->toPlainText().indexOf(QStringLiteral("beta")));
    // All four letters of "beta" keep the italic of the β they replace, and the hyphen after them
    // has no italic.
    for (int i = beta; i < beta + 4; ++i)
        EXPECT_TRUE(formato(i).fontItalic()) << i;
    EXPECT_FALSE(formato(beta + 4).fontItalic());
    // characterCount counts the closing paragraph separator, so one less is the end of the text.
    EXPECT_EQ(t->textCursor().position(), t->document()->characterCount() - 1);
    // One undo takes back the paste with its replacement.
    t->undo();
    EXPECT_EQ(t->toPlainText(), QStringLiteral("GLICEMIA 126 >="));
}

TEST_F(Janela, ReadOnlyBoxShowsWhatTheProgramPutThere)
{
    auto* t = new QPlainTextEdit(&janela);
    t->setReadOnly(true);
    t->show();
    t->setPlainText(QStringLiteral("β"));
    // A read-only box keeps the β the program put there, with no conversion.
    EXPECT_EQ(t->toPlainText(), QStringLiteral("β"));
}

TEST_F(Janela, MemoLimitCountsTheStoredCharacters)
{
    auto* m = new ui::Memo(&janela);
    m->setMaxLength(6);
    m->show();
    m->setFocus();
    typeText(m, QStringLiteral("HB ≥ 12"));
    // "HB ≥ 12" becomes "HB >= 12", 8 characters, and the limit of 6 cuts it to "HB >= ", so the
    // limit counts the converted text.
    EXPECT_EQ(m->toPlainText(), QStringLiteral("HB >= "));
}

// An exempt editor takes any character; a ui::Edit that upper-cases goes on doing so (a password).
TEST_F(Janela, ExemptEditorTakesAnyCharacter)
{
    auto* maiusculas = new ui::Edit(&janela);
    maiusculas->setUpperCase(true);
    const std::pair<QLineEdit*, QString> casos[] = {{new QLineEdit(&janela), QStringLiteral("β.txt")},
                                                    {maiusculas, QStringLiteral("日本ÉB")}};
    for (const auto& [e, esperado] : casos) {
        ui::allowAnyText(e);
        e->show();
        e->setFocus();
        typeText(e, esperado.toLower());
        // The lower-case text is typed; the plain edit gets β.txt back unchanged, and the
        // upper-casing edit gives 日本ÉB, upper-casing é and b while keeping the Japanese
        // characters.
        EXPECT_EQ(e->text(), esperado);
    }
}

TEST_F(Janela, PasswordShowsStars)
{
    auto* e = new ui::Edit(&janela);
    e->setEchoMode(QLineEdit::Password);
    e->show();
    e->setFocus();
    typeText(e, QStringLiteral("abc"));
    // Three characters typed show as three stars.
    EXPECT_EQ(e->displayText(), QStringLiteral("***"));
}

TEST(Query, BindsTextInTheStoredSet)
{
    TestWorkspace ws;
    QSqlDatabase db =
        db::open(QStringLiteral("textos"), ws.mainDatabase(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    {
        QSqlQuery ddl(db);
        ASSERT_TRUE(ddl.exec(QStringLiteral("create table textos (t varchar(60))")));
    }
    // The texts are bound with characters outside the stored set; the expected reading shows they
    // are stored converted.
    for (const char* t : {"GLICEMIA ≥ 126", "β-HCG POSITIVO", "DOSE − 1 CP"})
        db::execute(db, QStringLiteral("insert into textos (t) values (:t)"),
                    {{QStringLiteral("t"), QString::fromUtf8(t)}});
    db::Query q(db, QStringLiteral("select t from textos order by t"));
    q.exec();
    QStringList lidos;
    while (q.next())
        lidos << q.str(QStringLiteral("t"));
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("DOSE - 1 CP"), QStringLiteral("GLICEMIA >= 126"),
                                  QStringLiteral("beta-HCG POSITIVO")}));
    db.close();
    // The handle is dropped before removeDatabase, which expects no QSqlDatabase left using the
    // connection.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("textos"));
}

}  // namespace

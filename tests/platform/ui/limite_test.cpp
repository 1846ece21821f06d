// A box's limit binds what the user brings in, never what the program puts there: every kind of box,
// every road in.
#include "platform/ui/limite.h"
#include "platform/ui/memo.h"
#include "platform/ui/texto.h"

#include "support/script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

struct Caixa {
    const char* tipo;
    std::function<QWidget*(QWidget*)> cria;
};

QString textode(QWidget* w)
{
    if (auto* le = qobject_cast<QLineEdit*>(w))
        return le->text();
    if (auto* pt = qobject_cast<QPlainTextEdit*>(w))
        return pt->toPlainText();
    return static_cast<QTextEdit*>(w)->toPlainText();
}

void poe(QWidget* w, const QString& t)
{
    if (auto* le = qobject_cast<QLineEdit*>(w))
        le->setText(t);
    else if (auto* pt = qobject_cast<QPlainTextEdit*>(w))
        pt->setPlainText(t);
    else
        static_cast<QTextEdit*>(w)->setPlainText(t);
}

void cola(QWidget* w)
{
    if (auto* le = qobject_cast<QLineEdit*>(w))
        le->paste();
    else if (auto* pt = qobject_cast<QPlainTextEdit*>(w))
        pt->paste();
    else
        static_cast<QTextEdit*>(w)->paste();
}

void fim(QWidget* w) { QTest::keyClick(w, Qt::Key_End, Qt::ControlModifier); }

const Caixa kCaixas[] = {
    {"line", [](QWidget* p) { auto* b = new QLineEdit(p); ui::limitLength(b, 5); return static_cast<QWidget*>(b); }},
    {"plain", [](QWidget* p) { auto* b = new QPlainTextEdit(p); ui::limitLength(b, 5); return static_cast<QWidget*>(b); }},
    {"rich", [](QWidget* p) { auto* b = new QTextEdit(p); b->setAcceptRichText(false); ui::limitLength(b, 5); return static_cast<QWidget*>(b); }},
    {"memo", [](QWidget* p) { auto* b = new ui::Memo(p); b->setMaxLength(5); return static_cast<QWidget*>(b); }},
};

}  // namespace

TEST(Limite, BindsWhatTheUserEntersNeverWhatTheProgramPutsThere)
{
    for (const Caixa& c : kCaixas) {
        SCOPED_TRACE(c.tipo);
        QWidget janela;
        auto* l = new QVBoxLayout(&janela);
        QWidget* b = c.cria(&janela);
        l->addWidget(b);
        janela.show();
        QApplication::setActiveWindow(&janela);
        b->setFocus();

        // Typed and pasted (key and slot) into an empty box: up to the limit.
        QTest::keyClicks(b, QStringLiteral("abcdefg"));
        EXPECT_EQ(textode(b), QStringLiteral("abcde"));
        poe(b, QString());
        QApplication::clipboard()->setText(QStringLiteral("1234567"));
        QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(textode(b), QStringLiteral("12345"));
        poe(b, QStringLiteral("ab"));
        fim(b);
        cola(b);
        EXPECT_EQ(textode(b), QStringLiteral("ab123"));

        // A longer text the program loads stays whole; the user may shorten it, never lengthen it.
        poe(b, QStringLiteral("0123456789"));
        EXPECT_EQ(textode(b), QStringLiteral("0123456789"));
        fim(b);
        QTest::keyClicks(b, QStringLiteral("x"));
        EXPECT_EQ(textode(b), QStringLiteral("0123456789"));
        cola(b);
        EXPECT_EQ(textode(b), QStringLiteral("0123456789"));
        QTest::keyClick(b, Qt::Key_Backspace);
        EXPECT_EQ(textode(b), QStringLiteral("012345678"));
        QTest::keyClicks(b, QStringLiteral("yz"));
        EXPECT_EQ(textode(b), QStringLiteral("012345678"));
        // An undo gives back what the user took away.
        QTest::keyClick(b, Qt::Key_Backspace);
        QTest::keyClick(b, Qt::Key_Backspace);
        QTest::keyClick(b, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_GE(textode(b).size(), 9);
    }
}

TEST(Limite, NoLimitTakesEverything)
{
    QWidget janela;
    auto* l = new QVBoxLayout(&janela);
    auto* linha = new QLineEdit(&janela);
    auto* texto = new QPlainTextEdit(&janela);
    ui::limitLength(linha, 0);
    ui::limitLength(texto, 0);
    l->addWidget(linha);
    l->addWidget(texto);
    janela.show();
    QApplication::setActiveWindow(&janela);
    for (QWidget* b : {static_cast<QWidget*>(linha), static_cast<QWidget*>(texto)}) {
        b->setFocus();
        QTest::keyClicks(b, QStringLiteral("abcdefghij"));
        QApplication::clipboard()->setText(QStringLiteral("0123456789"));
        cola(b);
        EXPECT_EQ(textode(b), QStringLiteral("abcdefghij0123456789"));
    }
}

namespace {

struct JanelaLimitada {
    QWidget janela;
    QWidget* caixa;
    JanelaLimitada(QWidget* (*cria)(QWidget*, int), int limite)
    {
        auto* l = new QVBoxLayout(&janela);
        caixa = cria(&janela, limite);
        l->addWidget(caixa);
        janela.show();
        QApplication::setActiveWindow(&janela);
        caixa->setFocus();
    }
};

QWidget* linha(QWidget* p, int n)
{
    auto* b = new QLineEdit(p);
    ui::limitLength(b, n);
    return b;
}
QWidget* simples(QWidget* p, int n)
{
    auto* b = new ui::Memo(p);
    b->setMaxLength(n);
    return b;
}
QWidget* rico(QWidget* p, int n)
{
    auto* b = new QTextEdit(p);
    ui::limitLength(b, n);
    return b;
}

struct Tipo {
    const char* nome;
    QWidget* (*cria)(QWidget*, int);
};
const Tipo kTipos[] = {{"line", linha}, {"plain", simples}, {"rich", rico}};

void selecionatudo(QWidget* b) { QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier); }

}  // namespace

// The box's own context menu pastes within the limit too, whatever the pasted text turns into on its
// way in: signs brought into the stored set, a formatted list.
TEST(Limite, TheMenusPasteIsBoundLikeEveryRoad)
{
    for (const Tipo& t : kTipos) {
        SCOPED_TRACE(t.nome);
        JanelaLimitada j(t.cria, 6);
        QApplication::clipboard()->setText(QString::fromUtf8("a→b→c→d→e"));
        ASSERT_TRUE(testing_support::pasteFromMenu(j.caixa));
        EXPECT_EQ(textode(j.caixa), QStringLiteral("a->b->"));
        // The menu pastes nothing more into a full box.
        ASSERT_TRUE(testing_support::pasteFromMenu(j.caixa));
        EXPECT_EQ(textode(j.caixa), QStringLiteral("a->b->"));
    }
    // A formatted list pasted into a rich box.
    JanelaLimitada j(rico, 10);
    auto* dados = new QMimeData;
    dados->setHtml(QStringLiteral("<ul><li>primeiro</li><li>segundo</li><li>terceiro</li></ul>"));
    dados->setText(QStringLiteral("primeiro\nsegundo\nterceiro"));
    QApplication::clipboard()->setMimeData(dados);
    ASSERT_TRUE(testing_support::pasteFromMenu(j.caixa));
    auto* rt = static_cast<QTextEdit*>(j.caixa);
    EXPECT_LE(rt->document()->characterCount() - 1, 10);
    EXPECT_TRUE(QStringLiteral("primeiro\nsegundo").startsWith(rt->toPlainText())) << rt->toPlainText().toStdString();
}

// What the user inserts over a selection never leaves the box over its limit; a longer loaded text
// takes deletions freely and no insertion until it is under its limit.
TEST(Limite, AnEntryOverASelectionStaysWithinTheLimit)
{
    const QString carregado = QString(50, QLatin1Char('e'));
    const QString colado = QString(45, QLatin1Char('c'));
    for (const Tipo& t : kTipos) {
        for (const bool pelomenu : {false, true}) {
            SCOPED_TRACE(std::string(t.nome) + (pelomenu ? " menu" : " key"));
            JanelaLimitada j(t.cria, 40);
            poe(j.caixa, carregado);
            QApplication::clipboard()->setText(colado);
            selecionatudo(j.caixa);
            if (pelomenu)
                ASSERT_TRUE(testing_support::pasteFromMenu(j.caixa));
            else
                QTest::keyClick(j.caixa, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(textode(j.caixa), QString(40, QLatin1Char('c')));

            // Five of a longer text selected: what replaces them cannot go in while it is over.
            poe(j.caixa, carregado);
            fim(j.caixa);
            for (int i = 0; i < 5; ++i)
                QTest::keyClick(j.caixa, Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClick(j.caixa, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(textode(j.caixa), QString(45, QLatin1Char('e')));
            QTest::keyClicks(j.caixa, QStringLiteral("x"));
            EXPECT_EQ(textode(j.caixa), QString(45, QLatin1Char('e')));
            // Under the limit, typing over a selection goes in.
            poe(j.caixa, QString(40, QLatin1Char('e')));
            fim(j.caixa);
            QTest::keyClick(j.caixa, Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClicks(j.caixa, QStringLiteral("xy"));
            EXPECT_EQ(textode(j.caixa), QString(39, QLatin1Char('e')) + QLatin1Char('x'));
        }
    }
}

// In a line box one undo takes back a paste cut at the limit whole, and the typing before it stays
// undoable.
TEST(Limite, AnUndoTakesBackACutPasteWhole)
{
    JanelaLimitada j(linha, 5);
    auto* le = static_cast<QLineEdit*>(j.caixa);
    QTest::keyClicks(le, QStringLiteral("ab"));
    for (const bool pelomenu : {false, true}) {
        SCOPED_TRACE(pelomenu ? "menu" : "key");
        QApplication::clipboard()->setText(QStringLiteral("1234567"));
        if (pelomenu)
            ASSERT_TRUE(testing_support::pasteFromMenu(le));
        else
            QTest::keyClick(le, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(le->text(), QStringLiteral("ab123"));
        QTest::keyClick(le, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(le->text(), QStringLiteral("ab"));
    }
    // A paste refused whole leaves the history as it was: the undo takes back the typing.
    QTest::keyClicks(le, QStringLiteral("cde"));
    QTest::keyClick(le, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(le->text(), QStringLiteral("abcde"));
    QTest::keyClick(le, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(le->text(), QStringLiteral("ab"));
    QTest::keyClick(le, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(le->text(), QStringLiteral("abcde"));
}

// A line break of a text stored with CR LF takes two of the limit, as it is stored.
TEST(Limite, ABreakStoredAsCrLfCountsTwo)
{
    for (const Tipo& t : {kTipos[1], kTipos[2]}) {
        SCOPED_TRACE(t.nome);
        JanelaLimitada j(t.cria, 8);
        auto* pt = qobject_cast<QPlainTextEdit*>(j.caixa);
        auto* rt = qobject_cast<QTextEdit*>(j.caixa);
        pt ? ui::setPlainText(pt, QStringLiteral("ab\r\ncd")) : ui::setPlainText(rt, QStringLiteral("ab\r\ncd"));
        fim(j.caixa);
        QTest::keyClicks(j.caixa, QStringLiteral("wxyz"));
        const QString guardado = pt ? ui::plainText(pt) : ui::plainText(rt);
        EXPECT_EQ(guardado, QStringLiteral("ab\r\ncdwx"));
    }
}

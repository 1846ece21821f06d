// A box's limit binds what the user brings in, never what the program puts there: every kind of box,
// every road in.
#include "platform/ui/limite.h"
#include "platform/ui/memo.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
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

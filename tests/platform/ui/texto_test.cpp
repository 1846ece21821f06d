// A text box gives back the text it was given, byte for byte while unedited; once edited, a no-break
// space stays one and line breaks keep the form the stored text had.
#include "platform/ui/texto.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

struct CasoTexto {
    const char* nome;
    QString guardado;
    QString editado;  // after typing "!" at the end
};

const QChar kNbsp(0xA0);

QString lidoDaCaixa(QWidget* b)
{
    if (auto* pt = qobject_cast<QPlainTextEdit*>(b))
        return ui::plainText(pt);
    return ui::plainText(static_cast<QTextEdit*>(b));
}

void poeNaCaixa(QWidget* b, const QString& t)
{
    if (auto* pt = qobject_cast<QPlainTextEdit*>(b))
        ui::setPlainText(pt, t);
    else
        ui::setPlainText(static_cast<QTextEdit*>(b), t);
}

}  // namespace

TEST(Texto, ABoxGivesBackWhatItWasGiven)
{
    const CasoTexto casos[] = {
        {"no-break space", QStringLiteral("1 cp%1ao%1dia").arg(kNbsp), QStringLiteral("1 cp%1ao%1dia!").arg(kNbsp)},
        {"CR LF", QStringLiteral("linha 1\r\nlinha 2\r\n"), QStringLiteral("linha 1\r\nlinha 2\r\n!")},
        {"LF", QStringLiteral("linha 1\nlinha 2"), QStringLiteral("linha 1\nlinha 2!")},
        {"mixed", QStringLiteral("a\r\nb\nc"), QStringLiteral("a\r\nb\r\nc!")},
        {"lone CR", QStringLiteral("a\rb"), QStringLiteral("a\nb!")},
        {"empty", QString(), QStringLiteral("!")},
    };
    for (const bool rica : {false, true}) {
        for (const CasoTexto& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (rica ? " rich" : " plain"));
            QWidget janela;
            auto* l = new QVBoxLayout(&janela);
            QWidget* b = rica ? static_cast<QWidget*>(new QTextEdit(&janela)) : new QPlainTextEdit(&janela);
            l->addWidget(b);
            janela.show();
            b->setFocus();
            poeNaCaixa(b, c.guardado);
            EXPECT_EQ(lidoDaCaixa(b), c.guardado);
            // Typed and taken away again: unedited still.
            QTest::keyClick(b, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(b, QStringLiteral("x"));
            QTest::keyClick(b, Qt::Key_Backspace);
            EXPECT_EQ(lidoDaCaixa(b), c.guardado);
            QTest::keyClicks(b, QStringLiteral("!"));
            EXPECT_EQ(lidoDaCaixa(b), c.editado);
        }
    }
}

TEST(Texto, ANewLineTypedTakesTheStoredTextsForm)
{
    QPlainTextEdit b;
    b.show();
    ui::setPlainText(&b, QStringLiteral("a\r\nb"));
    QTest::keyClick(&b, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&b, Qt::Key_Return);
    QTest::keyClicks(&b, QStringLiteral("c"));
    EXPECT_EQ(ui::plainText(&b), QStringLiteral("a\r\nb\r\nc"));
    // A text the program never gave: line feeds.
    QPlainTextEdit novo;
    novo.show();
    QTest::keyClicks(&novo, QStringLiteral("a"));
    QTest::keyClick(&novo, Qt::Key_Return);
    QTest::keyClicks(&novo, QStringLiteral("b"));
    EXPECT_EQ(ui::plainText(&novo), QStringLiteral("a\nb"));
}

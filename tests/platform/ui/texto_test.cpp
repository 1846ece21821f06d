// A text box gives back the text it was given, byte for byte while unedited; once edited, a no-break
// space stays one, every line break the user left alone keeps its own form and a typed one takes the
// text's form.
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

// A plain or rich box in a shown window, focused.
QWidget* caixaMostrada(QWidget& janela, bool rica)
{
    auto* l = new QVBoxLayout(&janela);
    QWidget* b = rica ? static_cast<QWidget*>(new QTextEdit(&janela)) : new QPlainTextEdit(&janela);
    l->addWidget(b);
    janela.show();
    b->setFocus();
    return b;
}

}  // namespace

TEST(Texto, ABoxGivesBackWhatItWasGiven)
{
    const CasoTexto casos[] = {
        {"no-break space", QStringLiteral("1 cp%1ao%1dia").arg(kNbsp), QStringLiteral("1 cp%1ao%1dia!").arg(kNbsp)},
        {"CR LF", QStringLiteral("linha 1\r\nlinha 2\r\n"), QStringLiteral("linha 1\r\nlinha 2\r\n!")},
        {"LF", QStringLiteral("linha 1\nlinha 2"), QStringLiteral("linha 1\nlinha 2!")},
        {"mixed", QStringLiteral("a\r\nb\nc"), QStringLiteral("a\r\nb\nc!")},
        {"lone CR", QStringLiteral("a\rb"), QStringLiteral("a\rb!")},
        {"all three", QStringLiteral("a\r\nb\nc\rd\n"), QStringLiteral("a\r\nb\nc\rd\n!")},
        {"empty", QString(), QStringLiteral("!")},
    };
    for (const bool rica : {false, true}) {
        for (const CasoTexto& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (rica ? " rich" : " plain"));
            QWidget janela;
            QWidget* b = caixaMostrada(janela, rica);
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

namespace {

enum class Acao {
    ReturnAtEnd,         // a new line typed at the end
    ReturnAtStart,       // a new line typed before the first line
    SplitSecondLine,     // a new line typed inside the second line
    JoinSecondAndThird,  // the break after the second line deleted
    TypeInSecondLine,    // a letter typed inside the second line
};

struct CasoQuebra {
    const char* nome;
    QString guardado;
    Acao acao;
    QString editado;
};

void age(QWidget* b, Acao a)
{
    const auto vaiparalinha = [b](int linha, int coluna) {
        QTest::keyClick(b, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < linha; ++i)
            QTest::keyClick(b, Qt::Key_Down);
        QTest::keyClick(b, Qt::Key_Home);
        for (int i = 0; i < coluna; ++i)
            QTest::keyClick(b, Qt::Key_Right);
    };
    switch (a) {
    case Acao::ReturnAtEnd:
        QTest::keyClick(b, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(b, Qt::Key_Return);
        QTest::keyClicks(b, QStringLiteral("z"));
        break;
    case Acao::ReturnAtStart:
        QTest::keyClick(b, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(b, Qt::Key_Return);
        break;
    case Acao::SplitSecondLine:
        vaiparalinha(1, 1);
        QTest::keyClick(b, Qt::Key_Return);
        break;
    case Acao::JoinSecondAndThird:
        vaiparalinha(1, 0);
        QTest::keyClick(b, Qt::Key_End);
        QTest::keyClick(b, Qt::Key_Delete);
        break;
    case Acao::TypeInSecondLine:
        vaiparalinha(1, 1);
        QTest::keyClicks(b, QStringLiteral("z"));
        break;
    }
}

}  // namespace

// The breaks the user did not touch keep their form through an edit anywhere in the text; the one the
// user types takes the text's form (CR LF where it has one, else LF).
TEST(Texto, UntouchedLineBreaksKeepTheirForm)
{
    const CasoQuebra casos[] = {
        {"LF in CR LF, new line at the end", QStringLiteral("aa\r\nbb\ncc"), Acao::ReturnAtEnd,
         QStringLiteral("aa\r\nbb\ncc\r\nz")},
        {"CR in CR LF, letter typed", QStringLiteral("aa\r\nbb\rcc\r\ndd"), Acao::TypeInSecondLine,
         QStringLiteral("aa\r\nbzb\rcc\r\ndd")},
        {"mixed, new line before all", QStringLiteral("aa\nbb\r\ncc\rdd"), Acao::ReturnAtStart,
         QStringLiteral("\r\naa\nbb\r\ncc\rdd")},
        {"mixed, a line split", QStringLiteral("aa\nbb\rcc\r\ndd"), Acao::SplitSecondLine,
         QStringLiteral("aa\nb\r\nb\rcc\r\ndd")},
        {"mixed, two lines joined", QStringLiteral("aa\r\nbb\ncc\rdd"), Acao::JoinSecondAndThird,
         QStringLiteral("aa\r\nbbcc\rdd")},
        {"LF alone", QStringLiteral("aa\nbb\ncc"), Acao::SplitSecondLine, QStringLiteral("aa\nb\nb\ncc")},
        {"CR alone", QStringLiteral("aa\rbb\rcc"), Acao::ReturnAtEnd, QStringLiteral("aa\rbb\rcc\nz")},
        {"CR and LF alone", QStringLiteral("aa\rbb\ncc"), Acao::ReturnAtEnd, QStringLiteral("aa\rbb\ncc\nz")},
    };
    for (const bool rica : {false, true}) {
        for (const CasoQuebra& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (rica ? " rich" : " plain"));
            QWidget janela;
            QWidget* b = caixaMostrada(janela, rica);
            poeNaCaixa(b, c.guardado);
            age(b, c.acao);
            EXPECT_EQ(lidoDaCaixa(b), c.editado);
        }
    }
}

// A box whose texts the suite's other programs read takes CR LF for the breaks typed into a text
// without breaks of its own; a text with breaks keeps its own form.
TEST(Texto, ABoxCanTakeCrLfForTypedBreaks)
{
    const struct {
        QString guardado;
        QString editado;  // after a new line and "z" typed at the end
        bool dupla;
    } casos[] = {
        {QString(), QStringLiteral("\r\nz"), true},
        {QStringLiteral("uma linha"), QStringLiteral("uma linha\r\nz"), true},
        {QStringLiteral("a\nb"), QStringLiteral("a\nb\nz"), false},
        {QStringLiteral("a\r\nb"), QStringLiteral("a\r\nb\r\nz"), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.guardado.toStdString());
        QPlainTextEdit b;
        ui::setLineBreak(&b, QStringLiteral("\r\n"));
        b.show();
        ui::setPlainText(&b, c.guardado);
        EXPECT_EQ(ui::detalhe::quebraDupla(&b), c.dupla);
        age(&b, Acao::ReturnAtEnd);
        EXPECT_EQ(ui::plainText(&b), c.editado);
    }
    // Never given a text, it types CR LF too.
    QPlainTextEdit novo;
    ui::setLineBreak(&novo, QStringLiteral("\r\n"));
    novo.show();
    QTest::keyClicks(&novo, QStringLiteral("a"));
    QTest::keyClick(&novo, Qt::Key_Return);
    QTest::keyClicks(&novo, QStringLiteral("b"));
    EXPECT_EQ(ui::plainText(&novo), QStringLiteral("a\r\nb"));
}

// The amount field: what each key does, and the amount read back exactly.
#include "platform/ui/keyfilter.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

struct CasoValor {
    const char* teclas;
    const char* mostrado;
    const char* valor;  // as text::Decimal::toString(2) writes it
};

class CampoValor : public ::testing::TestWithParam<CasoValor> {};

TEST_P(CampoValor, TakesDigitsAndOneSeparator)
{
    QWidget janela;
    auto* v = new ui::AmountField(&janela);
    janela.show();
    v->setFocus();
    QTest::keyClicks(v, QString::fromLatin1(GetParam().teclas));
    EXPECT_EQ(v->text(), QString::fromLatin1(GetParam().mostrado));
    EXPECT_EQ(v->value().toString(2), QString::fromLatin1(GetParam().valor));
}

INSTANTIATE_TEST_SUITE_P(Teclas, CampoValor,
                         ::testing::Values(CasoValor{"150", "150", "150.00"},
                                           CasoValor{"12.5", "12,5", "12.50"},     // "." typed as ","
                                           CasoValor{"1,2,3", "1,23", "1.23"},     // a second separator refused
                                           CasoValor{"1a0b-0 ", "100", "100.00"},  // letters, signs, blanks refused
                                           CasoValor{"", "", "0.00"},
                                           CasoValor{"1,005", "1,00", "1.00"},  // money: a third decimal refused
                                           CasoValor{"1,5.5", "1,55", "1.55"}));

TEST(CampoValor, BackspaceEnterAndPasteAsTheRuleSays)
{
    QWidget janela;
    auto* v = new ui::AmountField(&janela);
    janela.show();
    v->setFocus();
    QTest::keyClicks(v, QStringLiteral("12,3"));
    QTest::keyClick(v, Qt::Key_Backspace);
    QTest::keyClick(v, Qt::Key_Backspace);
    EXPECT_EQ(v->text(), QStringLiteral("12"));
    QTest::keyClicks(v, QStringLiteral(".75"));
    bool enter = false;
    QObject::connect(v, &QLineEdit::returnPressed, [&] { enter = true; });
    QTest::keyClick(v, Qt::Key_Return);
    EXPECT_TRUE(enter);
    EXPECT_EQ(v->value().toString(2), QStringLiteral("12.75"));
    // A pasted text that breaks the rule is refused whole; one that keeps it goes in.
    v->clear();
    QApplication::clipboard()->setText(QStringLiteral("1,2,3"));
    v->paste();
    EXPECT_EQ(v->text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("0,10"));
    v->paste();
    EXPECT_EQ(v->text(), QStringLiteral("0,10"));
    // Two amounts add exactly: 0,10 + 0,20 is 0,30, not 0,30000000000000004.
    auto* w = new ui::AmountField(&janela);
    w->setText(QStringLiteral("0,20"));
    EXPECT_EQ(v->value() + w->value(), *text::Decimal::parse(QStringLiteral("0.3")));
    // A value shown right-aligned by the window is read as well.
    w->setText(QStringLiteral("     1.005"));
    EXPECT_EQ(w->value(), *text::Decimal::parse(QStringLiteral("1.005")));
}

// A quantity given its own places takes them; the same rule refuses one more, typed or pasted.
TEST(CampoValor, AQuantityTakesThePlacesItWasGiven)
{
    QWidget janela;
    auto* q = new ui::AmountField(&janela, 3);
    janela.show();
    q->setFocus();
    QTest::keyClicks(q, QStringLiteral("1,0055"));
    EXPECT_EQ(q->text(), QStringLiteral("1,005"));
    EXPECT_EQ(q->value(), *text::Decimal::parse(QStringLiteral("1.005")));
    auto* v = new ui::AmountField(&janela);
    v->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("1234,567"));
    v->paste();
    EXPECT_EQ(v->text(), QString());
    QTest::keyClicks(v, QStringLiteral("1234,567"));
    EXPECT_EQ(v->text(), QStringLiteral("1234,56"));
    // A comma put before the last digits may not make a third decimal either.
    v->clear();
    QTest::keyClicks(v, QStringLiteral("1234"));
    v->setCursorPosition(1);
    QTest::keyClick(v, Qt::Key_Comma);
    EXPECT_EQ(v->text(), QStringLiteral("1234"));
}

// A read-only amount shows a value the window locked: no key changes it.
TEST(CampoValor, NoKeyChangesAReadOnlyField)
{
    QWidget janela;
    auto* v = new ui::AmountField(&janela);
    auto* d = new QLineEdit(&janela);
    new ui::KeyFilter(d, ui::KeyFilter::Digits);
    janela.show();
    for (QLineEdit* e : {static_cast<QLineEdit*>(v), d}) {
        e->setText(e == v ? QStringLiteral("300,00") : QStringLiteral("300"));
        e->setReadOnly(true);
        const QString antes = e->text();
        e->setFocus();
        // Over a selection that holds the comma too ("0,0" of "300,00"), as a Tab into it selects all.
        for (const Qt::Key k : {Qt::Key_Comma, Qt::Key_Period, Qt::Key_5, Qt::Key_Backspace, Qt::Key_Delete}) {
            e->setSelection(2, 3);
            QTest::keyClick(e, k);
            e->selectAll();
            QTest::keyClick(e, k);
        }
        EXPECT_EQ(e->text(), antes);
    }
}

TEST(CampoDigitos, TakesDigitsOnly)
{
    QWidget janela;
    auto* e = new QLineEdit(&janela);
    new ui::KeyFilter(e, ui::KeyFilter::Digits);
    janela.show();
    e->setFocus();
    QTest::keyClicks(e, QStringLiteral("0a1,2.3"));
    EXPECT_EQ(e->text(), QStringLiteral("0123"));
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(e->text(), QStringLiteral("012"));
}

// A list of keys takes them as written, also in a field that shows capitals: a capital listed alone
// does not let its small letter in; both cases listed are both taken and shown in capitals.
TEST(CampoLista, TakesItsKeysAsWritten)
{
    const struct {
        const char* lista;
        bool maiusculas;
        const char* teclas;
        const char* fica;
    } casos[] = {
        {"SN", true, "sSnNx1", "SN"},       {"CRcr", true, "cxR", "CR"},       {"fmFM", false, "fmxFM", "fmFM"},
        {"0123456789X", false, "1x2X", "12X"}, {"CDSV", false, "cdsvC", "C"},
    };
    for (const auto& c : casos) {
        for (bool regra : {false, true}) {
            QWidget janela;
            auto* e = new ui::Edit(&janela);
            e->setUpperCase(c.maiusculas);
            const QString lista = QString::fromLatin1(c.lista);
            if (regra)
                new ui::KeyFilter(e, [lista](QChar ch) { return lista.contains(ch); });
            else
                new ui::KeyFilter(e, lista);
            janela.show();
            e->setFocus();
            QTest::keyClicks(e, QString::fromLatin1(c.teclas));
            EXPECT_EQ(e->text(), QString::fromLatin1(c.fica)) << c.lista << (regra ? " (rule)" : "");
        }
    }
}

// A window's own filter may take only some characters; the editing and moving keys still reach the box.
class ComeTudo : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::KeyPress; }
};

TEST(CampoDigitos, EditingKeysPassEveryFilter)
{
    QWidget janela;
    auto* e = new QLineEdit(&janela);
    e->installEventFilter(new ComeTudo(e));
    janela.show();
    e->setFocus();
    e->setText(QStringLiteral("12345"));
    QTest::keyClick(e, Qt::Key_Backspace);  // at the end
    EXPECT_EQ(e->text(), QStringLiteral("1234"));
    QTest::keyClick(e, Qt::Key_Home);
    QTest::keyClick(e, Qt::Key_Delete);
    EXPECT_EQ(e->text(), QStringLiteral("234"));
    QTest::keyClick(e, Qt::Key_Right);
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(e->text(), QStringLiteral("34"));
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClick(e, Qt::Key_Left);
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClick(e, Qt::Key_9);  // the filter's own choice still holds
    EXPECT_EQ(e->text(), QStringLiteral("3"));
    e->setReadOnly(true);
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(e->text(), QStringLiteral("3"));
}

}  // namespace

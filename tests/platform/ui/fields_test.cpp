// The shared field widgets: masked dates and times, the keys that move between fields, grids
// filled from rows.
#include "platform/ui/fields.h"
#include "platform/text/dates.h"
#include "platform/ui/grid.h"

#include <gtest/gtest.h>
#include <QTableWidget>
#include <QTest>

#include "support/qtprint.h"

namespace {

// One typed date: the keys pressed into a blank field, the masked text it then shows, whether it
// counts as empty, and the date read back, an invalid QDate when none.
struct CasoData {
    const char* digitado;
    const char* mostrado;
    bool vazia;
    QDate valor;
};

class CampoData : public ::testing::TestWithParam<CasoData> {};

TEST_P(CampoData, ReadsWhatIsTyped)
{
    QWidget janela;
    auto* d = new ui::DateField(&janela);
    janela.show();
    d->setFocus();
    // home(false) puts the cursor at the start with nothing selected, so the keys fill the mask
    // from the day's first digit.
    d->home(false);
    QTest::keyClicks(d, QString::fromLatin1(GetParam().digitado));
    EXPECT_EQ(d->displayText(), QString::fromLatin1(GetParam().mostrado));
    EXPECT_EQ(d->isEmpty(), GetParam().vazia);
    EXPECT_EQ(d->value(), GetParam().valor);
    // Validity follows the date read, not the text: 31/02/2020 fills every digit yet is still
    // invalid.
    EXPECT_EQ(d->isValid(), GetParam().valor.isValid());
    // The same reading from the text alone, as rules below the windows see it.
    EXPECT_EQ(text::dateIsEmpty(d->displayText()), GetParam().vazia);
    // The text helpers must agree with the widget on the same displayed string, so a rule checked
    // without the window reaches the same verdict.
    EXPECT_EQ(text::readDate(d->displayText()), GetParam().valor);
}

// A date with any blank or unfinished digit counts as empty. A full date that names no real day is
// not empty but reads as invalid, as 31/02/2020 and 99/99/9999 do, while 29/02/2024 reads as a
// leap day.
INSTANTIATE_TEST_SUITE_P(Casos, CampoData,
                         ::testing::Values(CasoData{"", "  /  /    ", true, QDate()},
                                           CasoData{"05061990", "05/06/1990", false, QDate(1990, 6, 5)},
                                           CasoData{"0506", "05/06/    ", true, QDate()},    // blank year
                                           CasoData{"050619", "05/06/19  ", true, QDate()},  // unfinished year
                                           CasoData{"31022020", "31/02/2020", false, QDate()},
                                           CasoData{"29022024", "29/02/2024", false, QDate(2024, 2, 29)},
                                           CasoData{"9999", "99/99/    ", true, QDate()},
                                           CasoData{"99999999", "99/99/9999", false, QDate()}));

TEST(CampoDataValor, SetValueShowsTheDateOrEmpties)
{
    ui::DateField d;
    d.setValue(QDate(2019, 7, 23));
    EXPECT_EQ(d.displayText(), QStringLiteral("23/07/2019"));
    // An invalid QDate puts back the blank mask rather than showing some date, and the field then
    // reports itself empty.
    d.setValue(QDate());
    EXPECT_EQ(d.displayText(), text::kEmptyDate);
    EXPECT_TRUE(d.isEmpty());
}

// One typed time: the keys, whether the field stays empty, the time read, and valueText, which is
// "" whenever no valid time is read.
struct CasoHora {
    const char* digitado;
    bool vazia;
    QTime valor;
    const char* texto;
};

class CampoHora : public ::testing::TestWithParam<CasoHora> {};

TEST_P(CampoHora, ReadsEachHalf)
{
    QWidget janela;
    auto* h = new ui::TimeField(&janela);
    janela.show();
    h->setFocus();
    h->home(false);
    QTest::keyClicks(h, QString::fromLatin1(GetParam().digitado));
    EXPECT_EQ(h->isEmpty(), GetParam().vazia);
    EXPECT_EQ(h->value(), GetParam().valor);
    EXPECT_EQ(h->valueText(), QString::fromLatin1(GetParam().texto));
}

// A lone hour reads with zero minutes, so "9" gives 09:00. Hour 24 or minute 60 fills the field,
// so it is not empty, but reads as no time and gives an empty valueText.
INSTANTIATE_TEST_SUITE_P(Casos, CampoHora,
                         ::testing::Values(CasoHora{"", true, QTime(), ""},
                                           CasoHora{"0930", false, QTime(9, 30), "09:30"},
                                           CasoHora{"9", false, QTime(9, 0), "09:00"},
                                           CasoHora{"2359", false, QTime(23, 59), "23:59"},
                                           CasoHora{"2400", false, QTime(), ""}, CasoHora{"1260", false, QTime(), ""}));

TEST(Navegador, EnterAndArrowsMoveBetweenFields)
{
    QWidget janela;
    auto* a = new ui::Edit(&janela);
    auto* b = new ui::DateField(&janela);
    auto* c = new ui::Edit(&janela);
    auto* d = new ui::Edit(&janela);
    auto* fim = new ui::Edit(&janela);
    d->setEnabled(false);  // a disabled field is passed over
    ui::Navigator nav(&janela);
    // Return in c goes to fim by jump, a field never added to the list.
    nav.add({a, b, c}).jump(c, fim);
    janela.show();
    QApplication::setActiveWindow(&janela);
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_TRUE(b->hasFocus());
    // The date field is in the list too, so Down leaves it for c; the arrows do not stay with the
    // mask.
    QTest::keyClick(b, Qt::Key_Down);
    EXPECT_TRUE(c->hasFocus());
    QTest::keyClick(c, Qt::Key_Up);
    EXPECT_TRUE(b->hasFocus());
    QTest::keyClick(b, Qt::Key_Enter);
    QTest::keyClick(c, Qt::Key_Return);
    EXPECT_TRUE(fim->hasFocus());
    // Return and Enter are taken by the moves and write nothing into the edits.
    EXPECT_TRUE(a->text().isEmpty() && c->text().isEmpty());
}

TEST(Navegador, EnterOnlyLeavesTheArrowsToTheField)
{
    QWidget janela;
    auto* a = new ui::Edit(&janela);
    auto* b = new ui::Edit(&janela);
    ui::Navigator nav(&janela);
    // With EnterOnly, Down stays with the field, while Return still moves on, here to b, which was
    // never added.
    nav.add(a, ui::Navigator::EnterOnly);
    janela.show();
    QApplication::setActiveWindow(&janela);
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Down);
    EXPECT_TRUE(a->hasFocus());
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_TRUE(b->hasFocus());
}

TEST(Grade, FillsRowsWithTheProgramsFormats)
{
    QTableWidget g(5, 3);
    const QList<QVariantMap> linhas{{{QStringLiteral("nome"), QStringLiteral("ANA")},
                                     {QStringLiteral("data"), QDate(2026, 1, 2)},
                                     {QStringLiteral("valor"), 12.5}},
                                    {{QStringLiteral("nome"), QStringLiteral("BIA")},
                                     {QStringLiteral("data"), QVariant(QMetaType(QMetaType::QDate))},
                                     {QStringLiteral("valor"), 3}}};
    // The grid takes one row per map, 5 becoming 2, and reads the columns by these keys in this
    // order.
    ui::fillGrid(&g, linhas, {QStringLiteral("nome"), QStringLiteral("data"), QStringLiteral("valor")});
    ASSERT_EQ(g.rowCount(), 2);
    QStringList celulas;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            celulas << g.item(r, c)->text();
    // A date shows as dd/MM/yyyy, 12.5 as "12,5", and a null date as an empty cell.
    EXPECT_EQ(celulas, (QStringList{QStringLiteral("ANA"), QStringLiteral("02/01/2026"), QStringLiteral("12,5"),
                                    QStringLiteral("BIA"), QString(), QStringLiteral("3")}));
    // Filled cells cannot be edited.
    EXPECT_FALSE(g.item(0, 0)->flags() & Qt::ItemIsEditable);
}

}  // namespace

// Text brought into the databases' character set.
#include "platform/text/windows1252.h"

#include <gtest/gtest.h>
#include "support/qtprint.h"

namespace {

struct Caso {
    const char* entrada;
    const char* esperado;
};

class Windows1252 : public ::testing::TestWithParam<Caso> {};

TEST_P(Windows1252, BringsTextIntoTheSet)
{
    const QString entrada = QString::fromUtf8(GetParam().entrada);
    const QString r = text::toWindows1252(entrada);
    EXPECT_EQ(r, QString::fromUtf8(GetParam().esperado));
    for (QChar c : r)
        EXPECT_TRUE(text::isWindows1252(c.unicode())) << int(c.unicode());
    // What comes out goes through unchanged.
    EXPECT_EQ(text::toWindows1252(r), r);
}

INSTANTIATE_TEST_SUITE_P(Casos, Windows1252,
                         ::testing::Values(
                             // clinical texts
                             Caso{"GLICEMIA ≥ 126", "GLICEMIA >= 126"}, Caso{"β-HCG POSITIVO", "beta-HCG POSITIVO"},
                             Caso{"DOSE − 1 CP", "DOSE - 1 CP"}, Caso{"PA ≤ 12x8", "PA <= 12x8"},
                             Caso{"FEBRE → ANTITÉRMICO", "FEBRE -> ANTITÉRMICO"},
                             Caso{"HB ≠ 12 ⇒ REPETIR", "HB <> 12 => REPETIR"}, Caso{"± 3 ≈ 4", "± 3 ~ 4"},
                             // the micro sign stays; the Greek mu typed for it becomes it
                             Caso{"10 µg", "10 µg"}, Caso{"10 μg", "10 µg"},
                             // Greek letters by name, capitals in capitals, accents and variant forms too
                             Caso{"α γ δ κ λ ω", "alfa gama delta kappa lambda omega"},
                             Caso{"Β-HCG Σ", "BETA-HCG SIGMA"}, Caso{"ά ς ϐ", "alfa sigma beta"},
                             // Portuguese letters and the set's own signs stay
                             Caso{"AÇÃO é ü ñ º ª ° ² ½", "AÇÃO é ü ñ º ª ° ² ½"},
                             Caso{"“aspas” ‘simples’ – — … € ™ • ‰", "“aspas” ‘simples’ – — … € ™ • ‰"},
                             // accents decomposed only when the accented letter is missing
                             Caso{"Lődz Ţ ā č", "Lodz T a c"}, Caso{"ǘ", "ü"}, Caso{"e\u0301 c\u0327", "é ç"},
                             // compatibility forms and pasted word-processor marks
                             Caso{"CO₂ mm³ x⁴", "CO2 mm³ x4"}, Caso{"ﬁm ＡＢ ⅓", "fim AB 1/3"},
                             Caso{"a\u200Bb\uFEFFc", "abc"}, Caso{"a\u2003b\u202Fc", "a b c"},
                             Caso{"\uF0B7 item", "• item"}, Caso{"lin\u2028ha", "lin\nha"}, Caso{"‐‑‒ ―", "--- —"},
                             Caso{"nbsp\u00A0ok\t\r\n", "nbsp\u00A0ok\t\r\n"},
                             // anything else
                             Caso{"ok 😀 中 ☺", "ok ? ? ?"}, Caso{"x\u0080y", "x?y"}, Caso{"", ""}));

class Maiusculas : public ::testing::TestWithParam<Caso> {};

// Capitals as the set writes them: a letter of the set whose capital the set lacks keeps its own form.
TEST_P(Maiusculas, UpperCaseKeepsTheLettersOfTheSet)
{
    const QString r = text::toUpperWindows1252(QString::fromUtf8(GetParam().entrada));
    EXPECT_EQ(r, QString::fromUtf8(GetParam().esperado));
    EXPECT_EQ(text::toWindows1252(r), r);
}

INSTANTIATE_TEST_SUITE_P(Letras, Maiusculas,
                         ::testing::Values(
                             // capitals the set has
                             Caso{"abc xyz", "ABC XYZ"}, Caso{"ação é ü ñ ø å æ þ ð", "AÇÃO É Ü Ñ Ø Å Æ Þ Ð"},
                             Caso{"š ž œ ÿ", "Š Ž Œ Ÿ"},
                             // letters whose capital the set lacks, or is more than one letter
                             Caso{"ƒ1", "ƒ1"}, Caso{"10 µg", "10 µG"}, Caso{"straße", "STRAßE"},
                             Caso{"ƒ µ ß", "ƒ µ ß"},
                             // signs and letters already capital stay
                             Caso{"ª º ° € ™ ABC 123", "ª º ° € ™ ABC 123"}, Caso{"", ""}));

}  // namespace

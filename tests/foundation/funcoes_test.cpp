/*
 * Checks the fixed-width text and number helpers by pairing each call's result with the exact
 * string expected. Each test hands confere a list of Caso pairs, and a failing pair is reported by
 * its zero-based place in that list. b builds a run of blanks so that padding widths read as
 * counts. Every call here is pure except nometemporario, which reads the clock; the bad-input
 * cases expect std::invalid_argument instead of a result.
 */
#include "foundation/funcoesestacao.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

namespace {
struct Caso {
    QString obtido;
    QString esperado;
};
void confere(std::initializer_list<Caso> casos)
{
    int i = 0;
    for (const Caso& c : casos) {
        EXPECT_EQ(c.obtido, c.esperado) << "case " << i;
        ++i;
    }
}
QString b(int n) { return QString(n, QLatin1Char(' ')); }
}  // namespace

TEST(TextoFixo, ZerosEEspacos)
{
    // Padding rules these cases pin: zerosesquerda trims before padding and keeps a longer value
    // whole; espacosdireita trims, then pads or cuts to the width, so "  ABC  " at 2 gives "AB";
    // centraliza puts the odd blank on the right, so 8 - 3 = 5 blanks split as 2 left and 3 right;
    // a negative count gives no blanks from espacos but one copy from replica.
    confere({
        {zerosesquerda(QStringLiteral(" 42 "), 6), QStringLiteral("000042")},
        {zerosesquerda(QStringLiteral("7654321"), 6), QStringLiteral("7654321")},
        {zerosesquerda(QString(), 4), QStringLiteral("0000")},
        {espacos(3), b(3)},
        {espacos(0), QString()},
        {espacos(-2), QString()},
        {espacosesquerda(2, QStringLiteral(" x")), QStringLiteral("   x")},
        {espacosesquerda(-1, QStringLiteral("x ")), QStringLiteral("x ")},
        {espacosdireita(QStringLiteral("  ABC  "), 5), QStringLiteral("ABC") + b(2)},
        {espacosdireita(QStringLiteral("  ABC  "), 2), QStringLiteral("AB")},
        {espacosdireita(QStringLiteral("  ABC  "), 80), QStringLiteral("ABC") + b(67)},
        {espacosdireita(QString(75, QLatin1Char('x')), 72), QString(72, QLatin1Char('x'))},
        {espacosdireita(QString(), 4), b(4)},
        {centraliza(QStringLiteral("ABC"), 8), b(2) + QStringLiteral("ABC") + b(3)},
        {centraliza(QStringLiteral("ABCD"), 8), b(2) + QStringLiteral("ABCD") + b(2)},
        {centraliza(QStringLiteral("0123456789"), 8), QStringLiteral("0123456789")},
        {centraliza(QString(), 5), b(5)},
        {replica(QStringLiteral("-"), 3), QStringLiteral("---")},
        {replica(QStringLiteral("-"), 0), QString()},
        {replica(QStringLiteral("-"), -2), QStringLiteral("-")},
        {iifstr(true, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a")},
        {iifstr(false, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("b")},
    });
}

// Trimming takes every character up to the blank at both ends, print codes included, and keeps the
// no-break space: fills count only what is printed.
TEST(TextoFixo, AparaTiraOQueVaiAteOBranco)
{
    // Codes 15 and 18, tab, CR, LF and code 1 are all trimmed, while code 160 is kept and counts
    // toward the width in the padding cases.
    const QString c15(QChar(15)), c18(QChar(18)), nbsp(QChar(160));
    confere({
        {apara(c15 + QStringLiteral(" ABC ") + c18), QStringLiteral("ABC")},
        {apara(QStringLiteral("\t\r\nABC\x01")), QStringLiteral("ABC")},
        {apara(nbsp + QStringLiteral("ABC") + nbsp), nbsp + QStringLiteral("ABC") + nbsp},
        {apara(QStringLiteral("A B")), QStringLiteral("A B")},
        {apara(c15 + c18), QString()},
        {zerosesquerda(c15 + QStringLiteral("42") + c18, 4), QStringLiteral("0042")},
        {zerosesquerda(nbsp + QStringLiteral("42"), 4), QStringLiteral("0") + nbsp + QStringLiteral("42")},
        {espacosdireita(c15 + QStringLiteral("ABC") + c18, 6), QStringLiteral("ABC") + b(3)},
        {espacosdireita(QStringLiteral("ABC") + nbsp, 6), QStringLiteral("ABC") + nbsp + b(2)},
        {tiraacentos(c18 + QStringLiteral("JOÃO") + c15), QStringLiteral("JOAO")},
        {iniciais(c15 + QStringLiteral("MARIA SILVA") + c18), QStringLiteral("MS")},
    });
}

TEST(TextoFixo, Numeros)
{
    // In these cases the second argument of formatanumero is a decimal count at 0 to 4 and a field
    // width with two decimals at 8, 12 and 14: "5678,5" at 12 is the 8 characters "5.678,50" after
    // 4 blanks, and "-1.234,50" at 8 overflows and stays whole. Halves round up ("2,675" to
    // "2,68"), a carry can add a group ("999,999" to "1.000,00"), and zero with no decimals gives
    // empty text.
    confere({
        {formatanumero(QStringLiteral("0"), 0), QString()},
        {formatanumero(QStringLiteral("1234567"), 0), QStringLiteral("1.234.567")},
        {formatanumero(QStringLiteral("5678,5"), 1), QStringLiteral("5.678,5")},
        {formatanumero(QStringLiteral("5678,5"), 2), QStringLiteral("5.678,50")},
        {formatanumero(QStringLiteral("5678,5"), 12), b(4) + QStringLiteral("5.678,50")},
        {formatanumero(QStringLiteral("7654321,987"), 14), b(2) + QStringLiteral("7.654.321,99")},
        {formatanumero(QStringLiteral("0,5"), 3), QStringLiteral("0,500")},
        {formatanumero(QStringLiteral("2,675"), 2), QStringLiteral("2,68")},
        {formatanumero(QStringLiteral("1.234,5"), 4), QStringLiteral("1.234,5000")},
        {formatanumero(QStringLiteral("-1234,5"), 8), QStringLiteral("-1.234,50")},
        {formatanumero(QStringLiteral("999,999"), 2), QStringLiteral("1.000,00")},
        {formataquantidade(QStringLiteral("2,5"), 6), b(2) + QStringLiteral("2,50")},
        {formataquantidade(QStringLiteral("3"), 6), b(4) + QStringLiteral("03")},
        {formataquantidade(QStringLiteral("456"), 6), b(3) + QStringLiteral("456")},
        {formataquantidade(QStringLiteral("0"), 6), b(2) + QStringLiteral("0,00")},
        {formataquantidade(QStringLiteral("1234567,25"), 4), QStringLiteral("1234567,25")},
    });
    // Empty text, letters and a second comma are refused by both functions with
    // std::invalid_argument, not read as zero.
    for (const char* mau : {"", "abc", "1,2,3"}) {
        EXPECT_THROW(formatanumero(QString::fromUtf8(mau), 2), std::invalid_argument) << mau;
        EXPECT_THROW(formataquantidade(QString::fromUtf8(mau), 6), std::invalid_argument) << mau;
    }
}

TEST(TextoFixo, SubstituiTiraacentosIniciais)
{
    // substitui takes the replacement second and the searched text third. "aabb" losing "ab" comes
    // out empty, so the join a removal leaves is searched again, while "aba" with each "a" doubled
    // gives "aabaa", so inserted text is not; an empty searched text changes nothing.
    confere({
        {substitui(QStringLiteral("abc"), QStringLiteral("b"), QStringLiteral("b")), QStringLiteral("abc")},
        {substitui(QStringLiteral("abc"), QStringLiteral("x"), QString()), QStringLiteral("abc")},
        {substitui(QStringLiteral("aabb"), QString(), QStringLiteral("ab")), QString()},
        {substitui(QStringLiteral("aba"), QStringLiteral("aa"), QStringLiteral("a")), QStringLiteral("aabaa")},
        {substitui(QStringLiteral("1.234.567"), QString(), QStringLiteral(".")), QStringLiteral("1234567")},
        {substitui(QStringLiteral("a-b-c"), QStringLiteral("+"), QStringLiteral("-")), QStringLiteral("a+b+c")},
        {tiraacentos(QStringLiteral(" João-Paulo D'Ávila, Jr. ")), QStringLiteral("JoaoPaulo D'Avila Jr")},
        {tiraacentos(QStringLiteral("Nº 5")), QStringLiteral("NO 5")},
        {tiraacentos(QStringLiteral("1ª")), QStringLiteral("1")},
        {tiraacentos(QStringLiteral("CONCEIÇÃO ÜBER ñ")), QStringLiteral("CONCEICAO UBER n")},
        {tiraacentos(QStringLiteral("quem?")), QStringLiteral("quemA")},
        {tiraacentos(QStringLiteral("a/b\\c|d (e) _f_ +g= #1 $2 %3 &4 *5 @6 !7")),
         QStringLiteral("abcd e f g 1 2 3 4 5 6 7")},
        {tiraacentos(QStringLiteral("Ÿ ŝ")), QStringLiteral("Ÿ ŝ")},
        {iniciais(QStringLiteral("MARIA DA SILVA")), QStringLiteral("MDS")},
        {iniciais(QStringLiteral("JOAO")), QStringLiteral("J")},
        {iniciais(QString()), QString()},
        {iniciais(QStringLiteral("  ANA   LUCIA  ")), QStringLiteral("AL")},
    });
}

TEST(TextoFixo, MinutosParaHoras)
{
    // Hours do not wrap at 24 (6001 minutes is 100:01), a negative value keeps its sign in front
    // of the hours, and a fraction or empty text throws.
    const std::pair<const char*, const char*> casos[] = {
        {"0", "0:00"},  {"59", "0:59"},  {"61", "1:01"},   {"75", "1:15"},    {"65", "1:05"},
        {"30", "0:30"}, {"120", "2:00"}, {"-30", "-0:30"}, {"1439", "23:59"}, {"6001", "100:01"},
    };
    for (const auto& [m, h] : casos)
        EXPECT_EQ(minutosparahoras(QString::fromUtf8(m)), QString::fromUtf8(h)) << m;
    EXPECT_THROW(minutosparahoras(QStringLiteral("1,5")), std::invalid_argument);
    EXPECT_THROW(minutosparahoras(QString()), std::invalid_argument);
}

TEST(TextoFixo, NomeTemporario)
{
    // The clock is read on both sides of the call, so a run across midnight (or a second) holds too.
    const QString antes = QDateTime::currentDateTime().toString(QStringLiteral("ddMMhhmm.ss"));
    const QString n = nometemporario();
    const QString depois = QDateTime::currentDateTime().toString(QStringLiteral("ddMMhhmm.ss"));
    // Eight digits, a dot and two digits, from the format string: day, month, hour and minute,
    // then seconds.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}\\.\\d{2}$")).match(n).hasMatch()) << n.toStdString();
    EXPECT_TRUE(n == antes || n == depois) << n.toStdString();
}

// Exact amounts: the values binary floating point gets wrong round as the user expects.
#include "platform/text/decimal.h"
#include "accounts/regras/textoconta.h"

#include <gtest/gtest.h>

using text::Decimal;

TEST(DecimalExato, RoundsHalfUpWhereDoublesFail)
{
    const struct {
        double valor;
        const char* esperado;
    } casos[] = {
        {1.005, "1,01"}, {0.145, "0,15"}, {2.675, "2,68"}, {-2.675, "-2,68"}, {1234567.125, "1.234.567,13"},
        {0.004, "0,00"}, {0, "0,00"},     {1e-7, "0,00"},  {120.5, "120,50"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Decimal::fromDouble(c.valor).format(2, true), QString::fromUtf8(c.esperado)) << c.valor;
}

TEST(DecimalExato, SumsAndProductsAreExact)
{
    const Decimal v = Decimal::fromDouble(0.335);
    EXPECT_EQ((v + v + v).toString(), QStringLiteral("1.005"));
    EXPECT_EQ((Decimal(3) * v).format(2, true), QStringLiteral("1,01"));
    EXPECT_EQ((Decimal::fromDouble(0.1) + Decimal::fromDouble(0.2)), Decimal::fromDouble(0.3));
    EXPECT_EQ((Decimal::fromDouble(2) * Decimal::fromDouble(2.675)).toString(), QStringLiteral("5.35"));
    EXPECT_TRUE((Decimal::fromDouble(1.005) - Decimal::fromDouble(1.005)).isZero());
    EXPECT_TRUE(Decimal::fromDouble(0.145) < Decimal::fromDouble(0.15));
}

// parse takes the comma form with dot grouping and the plain exponent form. It gives zero for an
// empty string and no value for letters or for more than one dot. The loop dereferences the
// result, so every row in the table must be a text that parses.
TEST(DecimalExato, ReadsTextInBothForms)
{
    const struct {
        const char* texto;
        const char* esperado;
    } casos[] = {{"1.234,56", "1234.56"}, {"-0,335", "-0.335"}, {"2e-3", "0.002"}, {"10", "10"}, {"", "0"}};
    for (const auto& c : casos)
        EXPECT_EQ(Decimal::parse(QString::fromUtf8(c.texto))->toString(), QString::fromUtf8(c.esperado)) << c.texto;
    EXPECT_FALSE(Decimal::parse(QStringLiteral("abc")).has_value());
    EXPECT_FALSE(Decimal::parse(QStringLiteral("1.2.3")).has_value());
}

TEST(DecimalExato, PrintoutMasks)
{
    EXPECT_EQ(formatanumero(Decimal::fromDouble(1234.5), 12), QStringLiteral("    1.234,50"));
    EXPECT_EQ(formatanumero(Decimal::fromDouble(0.005), 13), QStringLiteral("         0,01"));
    EXPECT_EQ(formataquantidade(Decimal(5), 4), QStringLiteral("  05"));
    EXPECT_EQ(formataquantidade(Decimal(), 4), QStringLiteral("0,00"));
    EXPECT_EQ(formataquantidade(Decimal::fromDouble(1.5), 10), QStringLiteral("      1,50"));
    EXPECT_EQ(formataquantidade(Decimal(12345), 2), QStringLiteral("12345"));
}

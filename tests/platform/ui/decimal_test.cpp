// Amounts as users type them and numbers as stored: what is read, and what is refused.
#include "platform/text/decimal.h"

#include <gtest/gtest.h>

namespace {

struct CasoLeitura {
    const char* texto;
    const char* valor;  // toString(2), or nullptr when refused
};

class ValorDigitado : public ::testing::TestWithParam<CasoLeitura> {};

TEST_P(ValorDigitado, ReadsDigitsOneCommaAndThousandsDotsOnly)
{
    const auto v = text::readAmount(QString::fromUtf8(GetParam().texto));
    if (!GetParam().valor)
        EXPECT_FALSE(v.has_value()) << v->toString(2).toStdString();
    else {
        EXPECT_TRUE(v.has_value());
        if (v)
            EXPECT_EQ(v->toString(2), QString::fromLatin1(GetParam().valor));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ValorDigitado,
    ::testing::Values(CasoLeitura{"150", "150.00"}, CasoLeitura{"1.234,56", "1234.56"}, CasoLeitura{" 12,5 ", "12.50"},
                      CasoLeitura{",5", "0.50"}, CasoLeitura{"0,01", "0.01"}, CasoLeitura{"1.000.000", "1000000.00"},
                      CasoLeitura{"999.999.999.999,99", "999999999999.99"}, CasoLeitura{"", nullptr},
                      CasoLeitura{"1234,567", nullptr}, CasoLeitura{"-0,01", nullptr}, CasoLeitura{"1e40", nullptr},
                      CasoLeitura{"12.34", nullptr}, CasoLeitura{"1,2,3", nullptr}, CasoLeitura{"1.2345,00", nullptr},
                      CasoLeitura{"1 000", nullptr}, CasoLeitura{"abc", nullptr}, CasoLeitura{"1000000000000", nullptr},
                      CasoLeitura{",", nullptr}, CasoLeitura{"66.67", nullptr}));

// A stored number's exponent is bounded: a value the mantissa cannot hold is refused, never wrapped.
TEST(DecimalLido, RefusesExponentsBeyondItsRange)
{
    EXPECT_FALSE(text::Decimal::parse(QStringLiteral("1e40")).has_value());
    EXPECT_FALSE(text::Decimal::parse(QStringLiteral("123456789e30")).has_value());
    EXPECT_FALSE(text::Decimal::parse(QStringLiteral("1e-99999")).has_value());
    EXPECT_EQ(text::Decimal::parse(QStringLiteral("2e-3"))->toString(), QStringLiteral("0.002"));
    EXPECT_EQ(text::Decimal::parse(QStringLiteral("1.5e3"))->toString(), QStringLiteral("1500"));
}

}  // namespace

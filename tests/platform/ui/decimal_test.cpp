// Amounts as users type them and numbers as stored: what is read, and what is refused.
#include "platform/text/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct CasoLeitura {
    const char* texto;
    const char* valor;  // toString(2), or nullptr when refused
};

class ValorDigitado : public ::testing::TestWithParam<CasoLeitura> {};

TEST_P(ValorDigitado, ReadsDigitsOneCommaAndThousandsDotsOnly)
{
    const auto v = text::readAmount(QString::fromUtf8(GetParam().texto));
    const QString lido = v ? v->toString(2) : QStringLiteral("recusado");
    EXPECT_EQ(lido, GetParam().valor ? QString::fromLatin1(GetParam().valor) : QStringLiteral("recusado"));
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

// A stored number that no Decimal holds is refused with its value named, never read as zero; what
// is readable reads as before, and a magnitude below the finest scale is zero.
TEST(DecimalLido, AStoredNumberItCannotHoldIsRefusedNeverZero)
{
    const double infinito = std::numeric_limits<double>::infinity();
    for (const QVariant& v : {QVariant(1e40), QVariant(-1e40), QVariant(std::nan("")), QVariant(infinito),
                              QVariant(QStringLiteral("1e40")), QVariant(QStringLiteral("abc"))}) {
        SCOPED_TRACE(v.toString().toStdString());
        try {
            text::Decimal::fromVariant(v);
            ADD_FAILURE() << "read";
        } catch (const text::UnreadableAmount& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Valor gravado ilegível: "))) << e.what();
            EXPECT_FALSE(e.value().isEmpty());
        }
    }
    try {
        text::Decimal::fromDouble(1e40);
        ADD_FAILURE() << "read";
    } catch (const text::UnreadableAmount& e) {
        EXPECT_EQ(e.value(), QStringLiteral("1e+40"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("1e+40")));
    }
    EXPECT_TRUE(text::Decimal::fromVariant(QVariant()).isZero());
    EXPECT_TRUE(text::Decimal::fromVariant(QVariant(QStringLiteral(" "))).isZero());
    EXPECT_TRUE(text::Decimal::fromDouble(1e-40).isZero());
    EXPECT_EQ(text::Decimal::fromVariant(QVariant(1.005)).toString(), QStringLiteral("1.005"));
    EXPECT_EQ(text::Decimal::fromVariant(QVariant(1e35)).toString(2), QStringLiteral("1") + QString(35, u'0') +
                                                                          QStringLiteral(".00"));
    EXPECT_EQ(text::Decimal::fromVariant(QVariant(QStringLiteral("12,50"))).toString(2), QStringLiteral("12.50"));
}

}  // namespace

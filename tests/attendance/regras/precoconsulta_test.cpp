// The consultation price of an insurer and physician, and the return period since the last one.
#include "attendance/comum.h"
#include "attendance/regras/precoconsulta.h"
#include "support/databases.h"

#include <gtest/gtest.h>

using namespace atendimento_teste;

// Days left are period minus days since the last consultation: 30 and 10 gives 20, 10 and 10 gives
// 0; a past period, a blank period or a non-number gives nullopt, and surrounding spaces are
// trimmed.
TEST(RetornoConsulta, DaysLeftOfThePeriodCountedToTheGivenDay)
{
    const QDate hoje(2027, 5, 20);
    const struct {
        const char* periodo;
        int passados;
        std::optional<int> restam;
    } casos[] = {
        {"30", 10, 20}, {"10", 10, 0},  {"9", 10, std::nullopt}, {"", 10, std::nullopt}, {" 30 ", 0, 30},
        {"abc", 1, std::nullopt}, {"30", -3, 30},  // a last consultation after the day counts as that day
    };
    for (const auto& c : casos)
        EXPECT_EQ(diasretorno(QString::fromLatin1(c.periodo), hoje.addDays(-c.passados), hoje), c.restam)
            << c.periodo << " " << c.passados;
    // Both the 30/12/1899 day and an invalid QDate give nullopt.
    EXPECT_EQ(diasretorno(QStringLiteral("30"), QDate(1899, 12, 30), hoje), std::nullopt);
    EXPECT_EQ(diasretorno(QStringLiteral("30"), QDate(), hoje), std::nullopt);
    // The day count is zero-padded to three digits: 20 becomes "020".
    EXPECT_EQ(mensagemretorno(20), QStringLiteral("Esta consulta deverá ser RETORNO\nFalta(m) 020 dia(s) para terminar "
                                                  "a validade da consulta !"));
}

class PrecoDaConsulta : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        entracomomedico();
    }
    void TearDown() override { TDM::destroi(); }
    testing_support::TestWorkspace ws;
};

TEST_F(PrecoDaConsulta, ThePhysiciansPriceOrTheInsurersWhenNoneOrZero)
{
    // A zero-valued row for insurer 03 and physician 0001, to show a price of 0 falls back to the
    // insurer's.
    executa(QStringLiteral("insert into cdprecoconsulta (prc_conv, prc_medico, prc_valor) values ('03', '0001', 0)"));
    executa(QStringLiteral("update cdconv set CV_VALOR = 120.35 where cv_codigo = '02'"));
    executa(QStringLiteral("update cdprecoconsulta set prc_valor = 150.05 where prc_conv = '02' and prc_medico = '0001'"));
    const QDate hoje(2027, 5, 20);
    const struct {
        const char* conv;
        const char* medico;
        const char* preco;
    } casos[] = {
        {"02", "0001", "150.05"},  // a row
        {"02", "0002", "120.35"},  // no row
        {"03", "0001", "140"},     // a row of 0
        {"01", "0003", "300"},
    };
    for (const auto& c : casos) {
        // An invalid last-consultation day yields a price with no return count and contouperiodo
        // false.
        const auto p = precoconsulta(QString::fromLatin1(c.conv), QString::fromLatin1(c.medico), QDate(), hoje);
        ASSERT_TRUE(p) << c.conv;
        EXPECT_EQ(p->preco.toString(), QString::fromLatin1(c.preco)) << c.conv << c.medico;
        EXPECT_FALSE(p->diasretorno);
        EXPECT_FALSE(p->contouperiodo);
    }
    // An insurer not in the data gives no result at all.
    EXPECT_FALSE(precoconsulta(QStringLiteral("98"), QStringLiteral("0001"), QDate(), hoje));
    // Insurer 03 keeps a period of 21 days, 02 of 30.
    EXPECT_EQ(precoconsulta(QStringLiteral("03"), QStringLiteral("0001"), hoje.addDays(-21), hoje)->diasretorno, 0);
    EXPECT_EQ(precoconsulta(QStringLiteral("02"), QStringLiteral("0001"), hoje.addDays(-10), hoje)->diasretorno, 20);
    // 31 days against a 30-day period leaves no days but sets contouperiodo, which tells an
    // expired period apart from an insurer that has none.
    const auto passado = precoconsulta(QStringLiteral("02"), QStringLiteral("0001"), hoje.addDays(-31), hoje);
    EXPECT_FALSE(passado->diasretorno);
    EXPECT_TRUE(passado->contouperiodo);
    EXPECT_FALSE(precoconsulta(QStringLiteral("04"), QStringLiteral("0001"), hoje.addDays(-1), hoje)->contouperiodo)
        << "insurer 04 keeps no period";
}

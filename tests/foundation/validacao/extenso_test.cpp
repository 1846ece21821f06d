/*
 * Checks the spelled-out Portuguese text for dates, three-digit groups and amounts, and the two
 * age helpers, against fixed cases; bad dates must throw std::invalid_argument, and amounts out of
 * range return an empty string and show one warning through the scripted user.
 */
#include "foundation/extenso.h"
#include "foundation/regras/sessao.h"
#include "imprime.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {
// Parses dd/MM/yyyy; an impossible date gives an invalid QDate.
QDate d(const char* texto) { return QDate::fromString(QString::fromLatin1(texto), QStringLiteral("dd/MM/yyyy")); }
}  // namespace

TEST(Extenso, Datas)
{
    const std::pair<const char*, const char*> casos[] = {
        {"05/03/2026", "05 de Marco de 2026"},     {"01/01/2027", "01 de Janeiro de 2027"},
        {"15/02/2026", "15 de Fevereiro de 2026"}, {"30/09/2026", "30 de Setembro de 2026"},
        {"31/12/1999", "31 de Dezembro de 1999"},
    };
    for (const auto& [data, esperado] : casos)
        EXPECT_EQ(dataextenso(QString::fromLatin1(data)), QString::fromLatin1(esperado));
    // Month 13, month 00, letters, the blank date mask and an empty string each throw rather than
    // return text.
    for (const char* t : {"05/13/2026", "05/00/2026", "05/xx/2026", "  /  /    ", ""})
        EXPECT_THROW(dataextenso(QString::fromLatin1(t)), std::invalid_argument) << t;
}

TEST(Extenso, Centenas)
{
    // "000" is empty, and exactly 100 reads as lowercase "cem" while 101 and above use "Cento e".
    const std::pair<const char*, const char*> casos[] = {
        {"000", ""},
        {"003", "Tres"},
        {"010", "Dez"},
        {"011", "Onze"},
        {"015", "Quinze"},
        {"019", "Dezenove"},
        {"021", "Vinte e Um"},
        {"100", "cem"},
        {"101", "Cento e Um"},
        {"110", "Cento e Dez"},
        {"115", "Cento e Quinze"},
        {"200", "Duzentos"},
        {"340", "Trezentos e Quarenta"},
        {"507", "Quinhentos e Sete"},
        {"814", "Oitocentos e Quatorze"},
        {"999", "Novecentos e Noventa e Nove"},
    };
    for (const auto& [grupo, esperado] : casos)
        EXPECT_EQ(extensocentena(QString::fromLatin1(grupo)), QString::fromLatin1(esperado)) << grupo;
}

TEST(Extenso, Valores)
{
    testing_support::ScriptedUser usuario;
    // A thousands group with nothing after it ends in a space ("Um Mil "), otherwise a comma joins
    // the rest ("Um Mil, Um"); with cents, "Inteiros" follows the whole part with no comma,
    // singular for exactly one.
    const std::pair<double, const char*> casos[] = {
        {0, ""},
        {1, "Um"},
        {15, "Quinze"},
        {30, "Trinta"},
        {100, "cem"},
        {1000, "Um Mil "},
        {1001, "Um Mil, Um"},
        {1100, "Um Mil, cem"},
        {2500, "Dois Mil, Quinhentos"},
        {100000, "cem Mil "},
        {215320, "Duzentos e Quinze Mil, Trezentos e Vinte"},
        // a fraction reads as whole units and hundredths
        {0.5, "Cinquenta Centesimos"},
        {0.01, "Um Centesimo"},
        {1.01, "Um Inteiro e Um Centesimo"},
        {12.5, "Doze Inteiros e Cinquenta Centesimos"},
        {1000.5, "Um Mil Inteiros e Cinquenta Centesimos"},
        {999999.99,
         "Novecentos e Noventa e Nove Mil, Novecentos e Noventa e Nove Inteiros e Noventa e Nove Centesimos"},
    };
    for (const auto& [valor, esperado] : casos)
        EXPECT_EQ(extenso(valor), QString::fromUtf8(esperado)) << valor;
    EXPECT_TRUE(usuario.messages.isEmpty());

    const QString aviso = QStringLiteral(
        "O valor está fora do intervalo permitido.O número deve ser maior ou igual a zero e menor que 999.999,99."
        " Se não for corrigido o número não será escrito por extenso.");
    // 999999.995 counts as above the 999999.99 limit, and any negative amount is refused.
    for (double foraintervalo : {1000000.0, 999999.995, -1.0, -0.01}) {
        usuario.messages.clear();
        EXPECT_EQ(extenso(foraintervalo), QString()) << foraintervalo;
        EXPECT_EQ(usuario.messages, QStringList{aviso}) << foraintervalo;
    }
}

TEST(Extenso, IdadeAnosMeses)
{
    struct Caso {
        const char* nascimento;
        const char* referencia;
        const char* idade;
        const char* anos;
    };
    // Years, then a dot, then months without padding: 20/06/2024 to 10/12/2026 is 2 years and 6
    // months less one because day 10 comes before day 20, giving "2.5".
    const Caso casos[] = {
        {"20/06/2024", "10/12/2026", "2.5", "2"},
        {"10/12/1980", "10/12/2026", "46", "46"},
        {"10/12/2020", "10/12/2026", "6", "6"},
        {"11/12/2020", "10/12/2026", "5.11", "5"},
        {"10/02/2024", "10/12/2026", "2.10", "2"},
        {"15/01/2025", "10/01/2026", "0.11", "0"},  // borrows December of the year before
        {"10/03/2024", "10/01/2026", "1.10", "1"},
        {"01/02/2025", "01/03/2026", "1.1", "1"},
        {"05/05/2026", "05/05/2026", "0.0", "0"},
    };
    for (const Caso& c : casos) {
        // Preset so the test sees idadeanosmeses overwrite rettexto with the whole years.
        sessao().rettexto = QStringLiteral("antes");
        EXPECT_EQ(idadeanosmeses(d(c.nascimento), d(c.referencia)), QString::fromLatin1(c.idade)) << c.nascimento;
        EXPECT_EQ(sessao().rettexto, QString::fromLatin1(c.anos)) << c.nascimento;
    }
}

TEST(Extenso, IdadeCompleta)
{
    // Three spaces after the years and one elsewhere; the expected text is built with that exact
    // spacing.
    const auto idade = [](int anos, int meses, int dias) {
        return QStringLiteral("%1   Anos %2 Meses %3 Dias").arg(anos).arg(meses).arg(dias);
    };
    struct Caso {
        const char* referencia;
        const char* nascimento;
        QString esperado;
    };
    // From 10/03/2000 to 05/03/2026: 25 years, 11 months, and since day 5 is before day 10 the 28
    // days of February 2026 are borrowed, 28 - 10 + 5 = 23 days.
    const Caso casos[] = {
        {"05/03/2026", "10/03/2000", idade(25, 11, 23)},
        {"10/03/2026", "10/03/2000", idade(26, 0, 0)},
        {"10/01/2026", "20/05/2000", idade(25, 7, 21)},  // January borrows December's 31 days
        {"01/03/2028", "15/01/2028", idade(0, 1, 15)},   // February 2028 has 29 days
        {"01/03/2027", "15/01/2027", idade(0, 1, 14)},
        {"01/05/2026", "31/03/2026", idade(0, 1, 0)},
        {"02/04/2026", "31/01/2026", idade(0, 2, 2)},
        // a birth day beyond the borrowed month's length counts the days across both months
        {"01/03/2026", "30/01/2026", idade(0, 0, 30)},
        {"01/03/2027", "31/01/2027", idade(0, 0, 29)},
        {"05/03/2026", "30/12/1899", idade(126, 2, 3)},  // the no-date value
    };
    for (const Caso& c : casos)
        EXPECT_EQ(idadecompleta(QString::fromLatin1(c.referencia), d(c.nascimento)), c.esperado) << c.referencia;
    // 31 February and blank or empty reference dates throw.
    for (const char* t : {"31/02/2026", "  /  /    ", ""})
        EXPECT_THROW(idadecompleta(QString::fromLatin1(t), d("10/03/2000")), std::invalid_argument) << t;
}

/*
 * Table tests for the document and field validators, each of which takes a QString and answers
 * with a bool. The cases pin down both the accepted inputs and the edges where the shown behaviour
 * is lenient, such as repeated CPF digits, extra CNPJ characters or the empty UF. Two helpers run
 * a validator over literal cases: confere compares each result with the expected flag, and
 * recusacomerro expects std::invalid_argument instead of a result. Every failure message quotes
 * the input, so a broken case names itself in the output.
 */
#include "foundation/regras/validadores.h"
#include "imprime.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

namespace {

// One input and the bool its validator must return; the text is a UTF-8 literal, converted to
// QString before each call.
struct Caso {
    const char* texto;
    bool esperado;
};

// Takes any callable from QString to something comparable with bool, so a plain function such as
// validacpf is passed directly.
template <typename F>
void confere(F validador, std::initializer_list<Caso> casos)
{
    // Each case is its own EXPECT_EQ, so one wrong case does not hide the others; the quoted text
    // after << is printed only on failure.
    for (const Caso& c : casos)
        EXPECT_EQ(validador(QString::fromUtf8(c.texto)), c.esperado) << '"' << c.texto << '"';
}

// For inputs whose characters are refused outright: the validator must throw
// std::invalid_argument, not merely return false.
template <typename F>
void recusacomerro(F validador, std::initializer_list<const char*> textos)
{
    for (const char* t : textos)
        EXPECT_THROW(validador(QString::fromUtf8(t)), std::invalid_argument) << '"' << t << '"';
}

}  // namespace

TEST(Validadores, Cpf)
{
    // Under the CPF modulo-11 rule, the digits 111444777 weighted 10 down to 2 sum to 162,
    // remainder 8, so the first check digit is 11 - 8 = 3. With that 3, weights 11 down to 2 sum
    // to 204, remainder 6, giving 5. Hence 11144477735 passes, while ...36 and ...45 each spoil
    // one check digit. A punctuated CPF, a wrong length, blanks and a letter all return false
    // rather than throwing.
    confere(validacpf, {
                           {"11144477735", true},
                           {"52998224725", true},
                           {"11111111111", true},  // repeated digits are not refused
                           {"00000000000", true},
                           {"111.444.777-35", false},
                           {"11144477736", false},
                           {"11144477745", false},
                           {"111444777350", false},
                           {"1114447773", false},
                           {"", false},
                           {"           ", false},
                           {"1114447773X", false},
                       });
}

TEST(Validadores, Cnpj)
{
    // Under the CNPJ rule, the first twelve digits of 11222333000181 weighted
    // 5,4,3,2,9,8,7,6,5,4,3,2 sum to 102, remainder 3, so the first check is 8. Adding it, weights
    // 6,5,4,3,2,9,8,7,6,5,4,3,2 sum to 120, remainder 10, which reads 1. A 7 in place of the 8, or
    // a 2 in place of the 1, fails.
    confere(validacnpj, {
                            {"11222333000181", true},
                            {"11444777000161", true},
                            {"00000000000000", true},
                            {"11222333000181XYZ", true},  // only 14 characters are read
                            {"11222333000182", false},
                            {"11222333000171", false},
                            {"1122233300018", false},  // 13 characters: no error
                            {"", false},
                        });
    // Unlike validacpf, validacnpj throws on punctuation, a letter or a blank among the digits,
    // while a short text only returns false.
    recusacomerro(validacnpj, {"11.222.333/0001-81", "1122233300A181", "11222333000 81"});
}

TEST(Validadores, CnsProvisorio)
{
    // Provisional cards pass when the digits weighted 15 down to 1 sum to a multiple of 11. For
    // 700000000000005 that is 7×15 + 5×1 = 110, which passes; ending in 6 gives 111, which fails.
    // Only the first 15 characters are judged, so the 16th digit changes nothing.
    confere(validacnsprovisorio, {
                                     {"700000000000005", true},
                                     {"898001160660001", true},
                                     {"987654321098766", true},
                                     {"800001234567890", true},
                                     {"7000000000000059", true},  // judged on the first 15 digits
                                     {"7000000000000069", false},
                                     {"700000000000006", false},
                                     {"898001160660002", false},
                                     {"70000000000000", false},
                                     {"", false},
                                 });
    // A letter or spaces inside the number throw rather than return false.
    recusacomerro(validacnsprovisorio, {"70000000000000A", "7000 0000 0000 005"});
}

TEST(Validadores, CnsDefinitivo)
{
    // Definitive cards take the first eleven digits weighted 15 down to 5. For 10000000000 the sum
    // is 15, remainder 4, so 11 - 4 = 7 and the card ends 0007. For 10018518505 the sum is 298,
    // remainder 1, giving 10; that case adds 2 (300, remainder 3, check 8), and the card must end
    // 001 then 8.
    confere(validacnsdefinitivo, {
                                     {"100000000000007", true},
                                     {"200000000000003", true},
                                     {"123456789010000", true},   // 11 - remainder 0 reads 0
                                     {"100185185050018", true},   // check 10 turns the card into "001"
                                     {"100185185050008", false},  // same digits under "000"
                                     {"1000000000000070", false},
                                     {"100000000000008", false},
                                     {"100000000000107", false},
                                     {"123456", false},
                                     {"", false},
                                 });
    // Some short texts throw (7 and 10 characters) while the 6-character one only returns false,
    // so length alone does not decide between the two outcomes.
    recusacomerro(validacnsdefinitivo, {"1234567", "1234567890", "1000000000A0007"});
}

TEST(Validadores, CartaoConvenio)
{
    // Note the inverted sense: cartaoconvenioinvalido returns true for a refused number, and
    // unknown schemes are never refused.
    struct Cartao {
        const char* numero;
        const char* esquema;
        bool invalido;
    };
    const Cartao casos[] = {
        // "01": Luhn on the 16th digit
        {"4111111111111111", "01", false},
        {"5555555555554444", "01", false},
        {"4111111111111112", "01", true},
        {"411111111111111", "01", true},  // no 16th digit
        {"7", "01", false},
        {"", "01", false},
        // "02": 17 digits, modulo 11 with 11 read as 1 and 10 as 0
        {"34788783848372611", "02", false},  // weighted sum a multiple of 11
        {"34788783848372610", "02", true},
        {"52601815908301660", "02", false},
        {"00000000000000001", "02", false},
        {"00000000000000000", "02", true},
        {"0000000000000001", "02", true},  // 16 characters, whatever the digits
        {"000000000000000011", "02", true},
        // "03": 10 characters with one check digit or 16 with two
        {"1234567897", "03", false},
        {"9876543216", "03", false},
        {"1234567890", "03", true},
        {"1234567890123401", "03", false},
        {"0001000200030014", "03", false},
        {"1234567890123410", "03", true},
        {"123456789012", "03", true},
        // "04": a number of up to 17 digits (callers zero-fill it to 17)
        {"00000000000012345", "04", false},
        {"12345678901234567", "04", false},
        {"12345", "04", false},
        {"123456789012345678", "04", true},
        {"0000000000001234X", "04", true},
        {"00000000000000000", "04", true},
        {"", "04", true},
        // anything else is not tested
        {"123", "", false},
        {"123", "05", false},
        {"ABC", "XX", false},
    };
    // Numbers and schemes are Latin-1 literals; a failure prints the scheme, then the quoted
    // number.
    for (const Cartao& c : casos)
        EXPECT_EQ(cartaoconvenioinvalido(QString::fromLatin1(c.numero), QString::fromLatin1(c.esquema)), c.invalido)
            << c.esquema << " \"" << c.numero << '"';

    // A non-digit where a digit is read throws; each of the three schemes with arithmetic has such
    // a case.
    EXPECT_THROW(cartaoconvenioinvalido(QStringLiteral("41111111111a1111"), QStringLiteral("01")),
                 std::invalid_argument);
    EXPECT_THROW(cartaoconvenioinvalido(QStringLiteral("3478878384837261X"), QStringLiteral("02")),
                 std::invalid_argument);
    EXPECT_THROW(cartaoconvenioinvalido(QStringLiteral("12345678A7"), QStringLiteral("03")), std::invalid_argument);
}

TEST(Validadores, Uf)
{
    // The 28 two-letter codes the validator must accept; every other pair of letters must be
    // refused.
    const std::set<QString> ufs = {"SP", "MG", "RJ", "RS", "SC", "PR", "ES", "DF", "MT", "MS", "GO", "TO", "BA", "SE",
                                   "AL", "PB", "PE", "MA", "RN", "CE", "PI", "PA", "AM", "AP", "FN", "AC", "RR", "RO"};
    // Of every pair of letters, exactly the codes pass, in either case.
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = 'A'; b <= 'Z'; ++b) {
            // Builds each of the 26 × 26 = 676 uppercase pairs; each pair is checked in upper case
            // and in lower case.
            const QString par = QString(QLatin1Char(a)) + QLatin1Char(b);
            const bool esperado = ufs.count(par) > 0;
            EXPECT_EQ(validauf(par), esperado) << par.toStdString();
            EXPECT_EQ(validauf(par.toLower()), esperado) << par.toLower().toStdString();
        }
    // Texts that are not two letters long are fixed case by case: the empty text, 'B', 's', 'SPMG'
    // and 'MGRJ' pass, while 'A', 'P', 'PMGR' and a code with a surrounding blank do not.
    confere(validauf, {
                          {"", true},
                          {"sp", true},
                          {"fn", true},
                          {" SP", false},
                          {"SP ", false},
                          {"B", true},
                          {"s", true},
                          {"A", false},
                          {"P", false},
                          {"SPMG", true},
                          {"MGRJ", true},
                          {"PMGR", false},
                      });
}

TEST(Validadores, Hora)
{
    // The cases require the trimmed text to be five characters long, with hours 00–23 and minutes
    // 00–59 in two digits each. '9:30' fails on length, and a blank inside a digit pair also
    // fails.
    confere(validahora, {
                            {"00:00", true},
                            {"07:05", true},
                            {"23:59", true},
                            {" 23:59 ", true},
                            {"20545", true},  // the separator is not examined
                            {"24:00", false},
                            {"12:60", false},
                            {"9:30", false},
                            {" 9:30", false},
                            {"1 :30", false},
                            {"12: 5", false},
                            {"12:5 ", false},
                            {"123:45", false},
                            {"  :  ", false},
                            {"", false},
                        });
}

TEST(Validadores, Email)
{
    confere(validaemail, {
                             {"a@bc.com", true},
                             {"ana.silva@cl.br", true},
                             {"  Ana@Clinica.com.br  ", true},
                             {"a@b.com", false},
                             {"@bc.com", false},
                             {"a@ bc.com", false},
                             {"a@bc.com br", false},
                             {"a@bccom", false},
                             {"a@", false},
                             {"abc.com", false},
                             {"", false},
                         });
}

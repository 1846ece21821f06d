/*
 * Check-digit tests for typed identifiers. Small helpers read digits by 1-based position, form
 * weighted sums and the modulo-11 digit, and the public validators combine them for each document
 * kind; cartaoconvenioinvalido picks one of four card rules by scheme code. Helpers that go
 * through digito throw std::invalid_argument for a non-digit. temdigito only answers false, so a
 * short or non-digit check position makes a test fail rather than throw.
 */
#include "foundation/regras/validadores.h"

#include <stdexcept>

namespace {

bool ehdigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Value of the digit at 1-based position `pos`; throws when there is none.
int digito(const QString& texto, int pos)
{
    if (pos < 1 || pos > texto.size() || !ehdigito(texto.at(pos - 1)))
        throw std::invalid_argument(("'" + texto + "' is not a valid number").toStdString());
    // The digit's value is its code minus that of '0': '7' gives 55 - 48 = 7.
    return texto.at(pos - 1).unicode() - '0';
}

// True when 1-based position `pos` holds the digit `valor`.
bool temdigito(const QString& texto, int pos, int valor)
{
    // An out-of-range position gives false, never an exception, so a text that is too short just
    // fails.
    return pos >= 1 && pos <= texto.size() && texto.at(pos - 1) == QChar(u'0' + valor);
}

// 11 - (s mod 11), with results above 9 read as 0 (the common modulo-11 check digit).
int modulo11(int soma)
{
    // Example: sum 10 gives 11 - 10 = 1; sum 11 gives 11 - 0 = 11, read as 0; sum 12 gives 10,
    // also read as 0.
    const int dv = 11 - soma % 11;
    return dv > 9 ? 0 : dv;
}

// Weighted sum of positions `ultima` down to 1, the weights running 2..9 from `primeiro` and wrapping.
int somapesos2a9(const QString& texto, int ultima, int primeiro)
{
    int soma = 0;
    int peso = primeiro;
    for (int pos = ultima; pos >= 1; --pos) {
        soma += digito(texto, pos) * peso;
        // Weights start at primeiro on the last position and climb to 9, then wrap to 2. With
        // primeiro 2 and ultima 9, position 9 weighs 2, position 2 weighs 9 and position 1 weighs
        // 2.
        peso = peso == 9 ? 2 : peso + 1;
    }
    return soma;
}

bool cartaoluhn(const QString& numero)
{
    // n is the trimmed length less one, so every position before the last is weighted: weight 2 at
    // position n, alternating 2 and 1 towards position 1.
    const int n = int(numero.trimmed().size()) - 1;
    if (n < 1)
        return false;
    int soma = 0;
    int peso = 2;
    for (int pos = n; pos >= 1; --pos) {
        int p = digito(numero, pos) * peso;
        // A doubled digit above 9 has 9 taken off: 7 * 2 = 14 counts as 5.
        if (p > 9)
            p -= 9;
        soma += p;
        peso = 3 - peso;
    }
    // The outer % 10 makes a sum ending in 0 give digit 0 instead of 10.
    const int check = (10 - soma % 10) % 10;
    // The check digit is always the 16th; a shorter number has none and is wrong.
    return !temdigito(numero, 16, check);
}

bool cartaomodulo11(const QString& numero)
{
    // Only a 17-character number is checked; any other length counts as wrong.
    if (numero.size() != 17)
        return true;
    // Unlike modulo11, remainder 0 gives digit 1 and remainder 1 gives 0.
    int dv = 11 - somapesos2a9(numero, 16, 2) % 11;
    if (dv == 11)
        dv = 1;
    else if (dv == 10)
        dv = 0;
    return digito(numero, 17) != dv;
}

bool cartaoduplo(const QString& numero)
{
    // A 10-character number has one check digit at position 10, over positions 9 down to 1.
    if (numero.size() == 10)
        return !temdigito(numero, 10, modulo11(somapesos2a9(numero, 9, 2)));
    if (numero.size() == 16) {
        const int dv1 = modulo11(somapesos2a9(numero, 14, 2));
        // The second digit weighs the first at 2 and shifts the other weights by one (position 14
        // weighs 3), so it covers positions 1 to 15.
        const int dv2 = modulo11(dv1 * 2 + somapesos2a9(numero, 14, 3));
        return !(temdigito(numero, 15, dv1) && temdigito(numero, 16, dv2));
    }
    // Any length other than 10 or 16 counts as wrong.
    return true;
}

// The insurer's own check-digit rule is not known here, so only the form is checked: the callers
// zero-fill the number to 17 digits, and a number that does not fit that (or is all zeros) is wrong.
bool cartao17digitos(const QString& numero)
{
    const QString t = numero.trimmed();
    if (t.isEmpty() || t.size() > 17)
        return true;
    bool algum = false;
    for (QChar c : t) {
        if (!ehdigito(c))
            return true;
        algum = algum || c != QLatin1Char('0');
    }
    // Wrong when no character differs from '0': "0000" fails and "0012" passes.
    return !algum;
}

}  // namespace

bool validacpf(const QString& texto)
{
    if (texto.trimmed().size() != 11)
        return false;
    int d[9];
    int soma = 0;
    for (int i = 0; i < 9; ++i) {
        // A non-digit among the first nine counts as 0 instead of throwing, so only the check
        // digits decide.
        d[i] = ehdigito(texto.at(i)) ? texto.at(i).unicode() - '0' : 0;
        soma += d[i];
    }
    int s1 = 0;
    for (int i = 0; i < 9; ++i)
        s1 += d[i] * (10 - i);
    // A remainder below 2 gives 0, otherwise 11 minus it: s = 100 leaves remainder 1 and gives
    // digit 0.
    const auto dv = [](int s) { return s % 11 < 2 ? 0 : 11 - s % 11; };
    const int d1 = dv(s1);
    // The second digit's weights are the first's plus one (11 down to 3), with the first check
    // digit at 2. Its sum is therefore s1 plus the plain digit sum plus 2 * d1.
    const int d2 = dv(s1 + soma + 2 * d1);
    return temdigito(texto, 10, d1) && temdigito(texto, 11, d2);
}

bool validacnpj(const QString& texto)
{
    if (texto.size() < 14)
        return false;
    static const int pesos[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int s1 = 0;
    int s2 = 0;
    for (int pos = 1; pos <= 12; ++pos) {
        const int d = digito(texto, pos);
        // Positions 1 to 12 take weights 5,4,3,2,9..2 for the first digit. For the second they
        // take the same weights shifted by one (6..3), and the first digit is added at weight 2.
        s1 += d * pesos[pos];
        s2 += d * pesos[pos - 1];
    }
    const int d1 = modulo11(s1);
    const int d2 = modulo11(s2 + d1 * 2);
    return temdigito(texto, 13, d1) && temdigito(texto, 14, d2);
}

bool validacnsprovisorio(const QString& texto)
{
    if (texto.size() < 15)
        return false;
    int soma = 0;
    // Weights run from 15 at position 1 down to 1 at position 15; characters after the 15th are
    // ignored.
    for (int pos = 1; pos <= 15; ++pos)
        soma += digito(texto, pos) * (16 - pos);
    return soma % 11 == 0;
}

bool validacnsdefinitivo(const QString& texto)
{
    // Texts of 7 to 10 characters reach digito past their end and throw.
    if (texto.size() < 7)
        return false;
    int soma = 0;
    for (int pos = 1; pos <= 11; ++pos)
        soma += digito(texto, pos) * (16 - pos);
    const QString pis = texto.left(11);
    int dv = 11 - soma % 11;
    if (dv == 11)
        dv = 0;
    QString esperado;
    // A digit of 10 is avoided by adding 2 to the sum and taking the digit again, marked by "001"
    // instead of "000". Example: sum 12 gives 10, then 14 gives 11 - 3 = 8, so the expected card
    // is the 11 digits followed by "0018".
    if (dv == 10) {
        soma += 2;
        dv = 11 - soma % 11;
        esperado = pis + QStringLiteral("001") + QString::number(dv);
    } else {
        esperado = pis + QStringLiteral("000") + QString::number(dv);
    }
    // The comparison is exact, so a card of any other length or with spaces fails.
    return texto == esperado;
}

bool cartaoconvenioinvalido(const QString& numero, const QString& esquema)
{
    // The scheme is trimmed, so " 01" selects the first rule; an unknown scheme gives false, which
    // callers read as valid.
    const QString e = esquema.trimmed();
    if (e == QLatin1String("01"))
        return cartaoluhn(numero);
    if (e == QLatin1String("02"))
        return cartaomodulo11(numero);
    if (e == QLatin1String("03"))
        return cartaoduplo(numero);
    if (e == QLatin1String("04"))
        return cartao17digitos(numero);
    return false;
}

bool validauf(const QString& texto)
{
    static const QString ufs = QStringLiteral("SPMGRJRSSCPRESDFMTMSGOTOBASEALPBPEMARNCEPIPAAMAPFNACRRRO");
    if (texto.isEmpty())
        return true;
    // The codes lie as two-letter pairs in one string. A match must start on an even index, so a
    // text straddling two codes is refused; toUpper makes the lookup ignore case.
    const qsizetype i = ufs.indexOf(texto.toUpper());
    return i >= 0 && i % 2 == 0;
}

bool validahora(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.size() != 5)
        return false;
    // Only the four digit places are tested for blanks.
    for (int i : {0, 1, 3, 4})
        if (t.at(i) == QLatin1Char(' '))
            return false;
    // Each part reads as the number formed by its leading digits.
    const auto le = [&t](int i) {
        int v = 0;
        // Reading stops at the first non-digit, so "7x:05" reads hour 7. "24:00" reads 24 and is
        // refused.
        for (int k = i; k < i + 2 && ehdigito(t.at(k)); ++k)
            v = v * 10 + (t.at(k).unicode() - '0');
        return v;
    };
    return le(0) < 24 && le(3) < 60;
}

bool validaemail(const QString& texto)
{
    const QString t = texto.toUpper().trimmed();
    const qsizetype arroba = t.indexOf(QLatin1Char('@'));
    // The '@' must exist and not be first: index 0 or -1 fails.
    if (arroba < 1)
        return false;
    const QString dominio = t.mid(arroba + 1);
    return !dominio.isEmpty() && dominio.indexOf(QLatin1Char('.')) >= 2 && !dominio.contains(QLatin1Char(' '));
}

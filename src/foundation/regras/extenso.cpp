/*
 * Turns dates, amounts and ages into the Portuguese text of documents. An amount is first written
 * by escrevenumero as a fixed "000000,00" and cut into three-digit groups, and extensocentena
 * spells each group from the word tables below. Ages come from calendar arithmetic on QDate, with
 * idadecompleta borrowing month lengths from diasno. Every bad input goes through invalido, so
 * callers see std::invalid_argument. idadeanosmeses also writes the session's rettexto.
 */
#include "foundation/regras/extenso.h"

#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/text/dates.h"

#include <stdexcept>

namespace {

const char* const unidades[] = {"", "Um", "Dois", "Tres", "Quatro", "Cinco", "Seis", "Sete", "Oito", "Nove"};
const char* const onzeadezenove[] = {"",       "Onze",      "Doze",      "Treze",   "Quatorze",
                                     "Quinze", "Dezesseis", "Dezessete", "Dezoito", "Dezenove"};
const char* const dezenas[] = {"",          "Dez",      "Vinte",   "Trinta",  "Quarenta",
                               "Cinquenta", "Sessenta", "Setenta", "Oitenta", "Noventa"};
const char* const centenas[] = {"",           "Cento",      "Duzentos",   "Trezentos",  "Quatrocentos",
                                "Quinhentos", "Seiscentos", "Setecentos", "Oitocentos", "Novecentos"};
const char* const meses[] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                             "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
// Two characters per month, read by diasno as one two-digit number; the leap day is added there,
// not here.
const char diasdomes[] = "312831303130313130313031";

[[noreturn]] void invalido(const QString& texto)
{
    throw std::invalid_argument(("'" + texto + "' is not a valid value").toStdString());
}

// Days of month `mes` (1-12); February of a leap year has 29.
int diasno(int mes, int ano)
{
    if (mes == 2 && QDate::isLeapYear(ano))
        return 29;
    // Month m's length is the pair at offset (m-1)*2, so mes must be 1-12; idadecompleta wraps its
    // month before calling.
    return (diasdomes[(mes - 1) * 2] - '0') * 10 + (diasdomes[(mes - 1) * 2 + 1] - '0');
}

}  // namespace

QString dataextenso(const QString& data)
{
    bool ok = false;
    // Only the month is checked: the text is taken as dd/MM/yyyy by position, so the day and year
    // are copied as they stand.
    const int mes = data.mid(3, 2).trimmed().toInt(&ok);
    if (!ok || mes < 1 || mes > 12)
        invalido(data);
    return data.left(2) + QStringLiteral(" de ") + QLatin1String(meses[mes - 1]) + QStringLiteral(" de ") +
           data.mid(6, 4);
}

QString extensocentena(const QString& grupo)
{
    if (grupo.size() != 3)
        invalido(grupo);
    int d[3];
    for (int i = 0; i < 3; ++i) {
        if (grupo.at(i) < QLatin1Char('0') || grupo.at(i) > QLatin1Char('9'))
            invalido(grupo);
        d[i] = grupo.at(i).unicode() - '0';
    }
    QString dezena;
    QString unidade;
    // "115" (tens 1, units 5) takes one word from onzeadezenove and leaves dezena empty; "110"
    // goes to the else branch and gives "Dez".
    if (d[1] == 1 && d[2] != 0) {
        unidade = QLatin1String(onzeadezenove[d[2]]);
    } else {
        dezena = QLatin1String(dezenas[d[1]]);
        unidade = QLatin1String(unidades[d[2]]);
    }
    QString centena;
    // "100" alone is "cem"; with anything after it the hundred is "Cento", as in "101".
    if (d[0] == 1 && dezena.isEmpty() && unidade.isEmpty())
        centena = QStringLiteral("cem");
    else
        centena = QLatin1String(centenas[d[0]]);

    QString r = centena;
    if (!centena.isEmpty() && (!dezena.isEmpty() || !unidade.isEmpty()))
        r += QStringLiteral(" e ");
    r += dezena;
    if (!dezena.isEmpty() && !unidade.isEmpty())
        r += QStringLiteral(" e ");
    return r + unidade;
}

bool extensonointervalo(double valor) { return !(valor > 999999.99 || valor < 0); }

QString escreveextenso(double valor)
{
    if (!extensonointervalo(valor) || valor == 0)
        return QString();
    // Example 1234,5 gives "001234,50": groups "001" and "234", and the cents at characters 7-8,
    // after the comma.
    const QString n = escrevenumero(valor, 2, false, 6);  // "000000,00"
    const QString milhares = extensocentena(n.mid(0, 3));
    const QString unidades = extensocentena(n.mid(3, 3));
    QString inteiro;
    // No comma after "Mil" when the lower group is "000": 2500 gives "Dois Mil, Quinhentos".
    if (!milhares.isEmpty())
        inteiro = milhares + (n.mid(3, 3) == QLatin1String("000") ? QStringLiteral(" Mil ") : QStringLiteral(" Mil, "));
    inteiro += unidades;

    // A leading 0 makes the two cents digits a group: 5 cents reads "Cinco", 50 reads "Cinquenta".
    const QString centesimos = extensocentena(QLatin1Char('0') + n.mid(7, 2));
    if (centesimos.isEmpty())
        return inteiro;
    // A fraction is read as whole units and hundredths, so "12,5" cannot be mistaken for twelve-fifty.
    QString r;
    if (!inteiro.isEmpty())
        r = inteiro.trimmed() +
            (n.left(6) == QLatin1String("000001") ? QStringLiteral(" Inteiro e ") : QStringLiteral(" Inteiros e "));
    return r + centesimos +
           (n.mid(7, 2) == QLatin1String("01") ? QStringLiteral(" Centesimo") : QStringLiteral(" Centesimos"));
}

QString idadeanosmeses(const QDate& nascimento, const QDate& referencia)
{
    int ano = referencia.year();
    int mes = referencia.month();
    // Example: born 20/05/2020, reference 10/03/2023. The day falls short, so the month drops to
    // 2, which is below 5. The year then drops to 2022 and the month becomes 14, giving "2.9".
    if (referencia.day() < nascimento.day()) {
        if (--mes == 0) {
            mes = 12;
            --ano;
        }
    }
    if (mes < nascimento.month()) {
        --ano;
        mes += 12;
    }
    const int anos = ano - nascimento.year();
    const int meses = mes - nascimento.month();
    // Set before the branch, so rettexto gets the whole years even when months are returned too.
    sessao().rettexto = QString::number(anos);
    if (anos < 6)
        return QString::number(anos) + QLatin1Char('.') + QString::number(meses);
    return QString::number(anos);
}

QString idadecompleta(const QString& referencia, const QDate& nascimento)
{
    const QString t = referencia.trimmed();
    QDate hoje = QDate::fromString(t, text::kDateFormat);
    if (!hoje.isValid())
        hoje = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    if (!hoje.isValid())
        invalido(referencia);

    int anos = hoje.year() - nascimento.year();
    int meses = hoje.month() - nascimento.month();
    int dias = hoje.day() - nascimento.day();
    // Borrow the month before; a birth day beyond that month's length (born on the 31st, a short
    // February) needs the month before that too, or the days would come out negative.
    int mes = hoje.month();
    int ano = hoje.year();
    // Example: born 31/01/2000, reference 01/03/2000, days start at -30. February 2000 adds 29
    // (-1, months 1), then January adds 31 (30, months 0): "0   Anos 0 Meses 30 Dias".
    while (dias < 0) {
        if (--mes == 0) {
            mes = 12;
            --ano;
        }
        dias += diasno(mes, ano);
        --meses;
    }
    while (meses < 0) {
        meses += 12;
        --anos;
    }
    return QString::number(anos) + QStringLiteral("   Anos ") + QString::number(meses) + QStringLiteral(" Meses ") +
           QString::number(dias) + QStringLiteral(" Dias");
}

/*
 * Formats a CPF text with dots and a dash for the printed templates.
 */
#include "foundation/regras/cpfmodelo.h"

QString cpfmodelo(const QString& cpf)
{
    if (cpf.isEmpty())
        return QStringLiteral(" ");
    // "12345678901" gives "123.456.789-01", "12345" gives "123.45"; characters after the eleventh
    // are dropped.
    QString r = cpf.mid(0, 3);
    if (cpf.size() > 3)
        r += QLatin1Char('.') + cpf.mid(3, 3);
    if (cpf.size() > 6)
        r += QLatin1Char('.') + cpf.mid(6, 3);
    if (cpf.size() > 9)
        r += QLatin1Char('-') + cpf.mid(9, 2);
    return r;
}

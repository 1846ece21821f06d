#pragma once
// What the stay statement's sheets share: how they read a row's columns and label a stock group.
#include "foundation/regras/funcoes.h"
#include "platform/text/dates.h"
#include "platform/text/decimal.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace containt {

inline QString dir(const QString& t, int n) { return espacosdireita(t, n); }

inline QString txt(const QVariantMap& r, const char* c) { return r.value(QString::fromLatin1(c)).toString().trimmed(); }

inline text::Decimal num(const QVariantMap& r, const char* c)
{
    return text::Decimal::fromVariant(r.value(QString::fromLatin1(c)));
}

inline QString data(const QVariant& v)
{
    const QDate d = v.toDate();
    if (!d.isValid() || d == text::kNoDate)
        return QString();
    return text::dateText(d);
}

// The subtotal label of a stock group; a group outside "1".."9" is labelled with its own code.
inline QString rotulogrupo(const QString& grupo)
{
    static const char* const rotulos[] = {
        "MEDICAMENTOS ALOJAMENTO....:", "MATERIAIS ALOJAMENTO.......:", "MEDICAMENTOS SALA..........:",
        "MATERIAIS SALA.............:", "MEDICAMENTOS UTI...........:", "MATERIAIS UTI..............:",
        "MEDICAMENTOS PARENTERAL....:", "MATERIAIS PARENTERAL.......:", "MATERIAIS ESPECIAIS........:"};
    if (grupo.size() == 1 && grupo.at(0) >= QLatin1Char('1') && grupo.at(0) <= QLatin1Char('9'))
        return QString::fromLatin1(rotulos[grupo.at(0).unicode() - '1']);
    QString r = QStringLiteral("GRUPO ") + grupo;
    while (r.size() < 27)
        r += QLatin1Char('.');
    return r.left(27) + QLatin1Char(':');
}

}  // namespace containt

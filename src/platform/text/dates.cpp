/*
 * Converts dates and times between Qt values and the fixed "dd/MM/yyyy" and "hh:mm" texts of
 * masked fields, whatever the locale. Each reader asks its emptiness test first, so a blank or
 * half-typed field gives a null value. The writers give empty text for a null value.
 */
#include "platform/text/dates.h"

#include <QStringList>

namespace text {

namespace {

bool hasDigit(const QString& t)
{
    for (QChar c : t)
        if (c.isDigit())
            return true;
    return false;
}

}  // namespace

QString dateText(const QDate& date) { return date.isValid() ? date.toString(kDateFormat) : QString(); }

bool dateIsEmpty(const QString& text)
{
    if (!hasDigit(text))
        return true;
    const QStringList partes = text.split(QLatin1Char('/'));
    // The text is split untrimmed so the mask's blanks stay in place. A text that is not in three
    // parts does not count as empty, so readDate turns it away.
    if (partes.size() != 3)
        return false;
    const QString ano = partes[2];
    // The last two places of a four-place year decide: "12/05/20  " was never finished.
    return ano.size() >= 4 ? ano.mid(2, 2).trimmed().isEmpty() : ano.trimmed().isEmpty();
}

QDate readDate(const QString& text)
{
    if (dateIsEmpty(text))
        return QDate();
    const QStringList partes = text.trimmed().split(QLatin1Char('/'));
    if (partes.size() != 3)
        return QDate();
    bool okd = false, okm = false, oka = false;
    const int dia = partes[0].trimmed().toInt(&okd);
    const int mes = partes[1].trimmed().toInt(&okm);
    const QString anotexto = partes[2].trimmed();
    const int ano = anotexto.toInt(&oka);
    // The year must be exactly four digits, so "1/2/24" gives a null date rather than year 24; day
    // and month may have one or two.
    if (!okd || !okm || !oka || anotexto.size() != 4)
        return QDate();
    return QDate(ano, mes, dia);  // null when not a real date
}

QString timeText(const QTime& time) { return time.isValid() ? time.toString(kTimeFormat) : QString(); }

bool timeIsEmpty(const QString& text) { return !hasDigit(text); }

QTime readTime(const QString& text)
{
    if (timeIsEmpty(text))
        return QTime();
    const QStringList partes = text.split(QLatin1Char(':'));
    if (partes.size() != 2)
        return QTime();
    const QString h = partes[0].trimmed(), m = partes[1].trimmed();
    bool okh = false, okm = true;
    const int horas = h.toInt(&okh);
    // A blank minute half leaves okm true and reads as 0, so "9 :  " is 09:00.
    const int minutos = m.isEmpty() ? 0 : m.toInt(&okm);
    if (!okh || !okm || h.size() > 2 || m.size() > 2 || horas < 0 || horas > 23 || minutos < 0 || minutos > 59)
        return QTime();
    return QTime(horas, minutos);
}

}  // namespace text

#pragma once
// Dates and times as the program writes and reads them, whatever the machine's locale: dates
// "dd/MM/yyyy", times "hh:mm", typed into masked fields that show "  /  /    " and "  :  " when empty.
#include <QDate>
#include <QString>
#include <QTime>

namespace text {

inline const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
inline const QString kTimeFormat = QStringLiteral("hh:mm");
// Input masks of date and time fields (blanks for the places not typed) and what they show empty.
inline const QString kDateMask = QStringLiteral("99/99/9999; ");
inline const QString kTimeMask = QStringLiteral("99:99; ");
inline const QString kEmptyDate = QStringLiteral("  /  /    ");
inline const QString kEmptyTime = QStringLiteral("  :  ");
// A stored date of 30/12/1899 (the zero of the suite's date columns) means no date.
inline const QDate kNoDate(1899, 12, 30);

// "dd/MM/yyyy"; the empty text for an invalid (null) date.
QString dateText(const QDate& date);
// A date typed or stored as text is empty when it holds no digit or when its year is blank
// (a year typed without its last two digits counts as blank).
bool dateIsEmpty(const QString& text);
// The date of a "dd/MM/yyyy" text; a null date when it is empty or not a real date.
QDate readDate(const QString& text);

// "hh:mm"; the empty text for an invalid (null) time.
QString timeText(const QTime& time);
// A time holds no digit at all.
bool timeIsEmpty(const QString& text);
// The time of an "h:m" text, each half read on its own ("9 :5 " is 09:05, a blank minute half is 00);
// a null time when it is empty or out of the day (hours 0-23, minutes 0-59).
QTime readTime(const QString& text);

}  // namespace text

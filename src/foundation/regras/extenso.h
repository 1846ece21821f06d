#pragma once
// Dates, numbers and ages written out in Portuguese for documents and lists.
#include <QDate>
#include <QString>

// "05/03/2026" -> "05 de Marco de 2026". Throws std::invalid_argument when characters 4-5 are not
// a month from 01 to 12.
QString dataextenso(const QString& data);
// True when a number can be written in words: from 0 to 999.999,99.
bool extensonointervalo(double valor);
// A number from 0 to 999.999,99 in words ("Dois Mil, Quinhentos"); zero and a value out of range give
// the empty text. The windows use extenso() (foundation/extenso.h), which also warns of the range.
QString escreveextenso(double valor);
// One group of three digits in words ("101" -> "Cento e Um", "000" -> empty). Throws
// std::invalid_argument when the text is not three digits.
QString extensocentena(const QString& grupo);
// Age for the attendance lists: "years.months" under 6 years ("2.10"), the years alone from then on.
// Also leaves the whole years in the session's rettexto.
QString idadeanosmeses(const QDate& nascimento, const QDate& referencia);
// Complete age on the reference date "dd/MM/yyyy": "25   Anos 11 Meses 23 Dias". Throws
// std::invalid_argument when the reference text is not a date.
QString idadecompleta(const QString& referencia, const QDate& nascimento);

#pragma once
// The prenatal card of the attendance editor: gestational ages counted in whole weeks and days.
#include <QDate>

class QSqlDatabase;

struct Semanas {
    int semanas = 0;
    int dias = 0;
};

// The whole weeks and the remaining days from the earlier date `b` to the later date `a`; both come
// out negative when `a` is before `b`.
Semanas SemanasDias(const QDate& a, const QDate& b);

// A new row number of cdprenatal, unique over the table however many workstations draw at once.
int proximoregistroprenatal(const QSqlDatabase& bd);

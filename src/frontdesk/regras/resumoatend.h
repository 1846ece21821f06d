#pragma once
// The attendance summary: consultations, returns and urgencies of a period counted by physician and
// insurer, as the fixed-column lines of the summary's memo.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The memo's lines for the physician `medico` (empty: every physician; zero-filled to 4) between the
// two days. An empty or impossible day, or a physician code that is not digits, throws
// std::invalid_argument: the period would count nothing while visits exist.
QStringList linhasresumoatendimento(const QSqlDatabase& bd, const QString& medico, const QDate& inicio,
                                    const QDate& fim);

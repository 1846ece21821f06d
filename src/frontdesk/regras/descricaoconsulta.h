#pragma once
// The description of a patient's visits of one insurer and one day, rewritten at once.
#include <QSqlDatabase>
#include <QString>

// One transaction: every visit of the patient `mat`, insurer `conv` and day `data` (dd/MM/yyyy) gets
// `descricao`; none matching changes nothing. A day that is not a date throws std::invalid_argument,
// a database failure db::DbError.
void gravadescricaoconsulta(const QSqlDatabase& bd, const QString& mat, const QString& conv, const QString& data,
                            const QString& descricao);

inline constexpr const char* MSG_DESCRICAO_NAO_GRAVADA = "Histórico não atualizado, tente novamente !";

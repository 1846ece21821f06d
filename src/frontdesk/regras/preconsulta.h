#pragma once
// The pre-consultation: the measurements and history typed before a consultation, composed into one
// text and stored as one row of a patient, a physician and a day.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <array>

struct Preconsulta {
    // a1 "Peso" .. a12 "Observações", as typed (index 0 is a1).
    std::array<QString, 12> campos;
    // b1 "Diabetes" .. b6 "Hipertensão".
    std::array<bool, 6> fatores{};
};

// The stored text: one line per item whose first field is filled, in the window's order, lines joined
// by CR LF; empty when nothing was filled.
QString textopreconsulta(const Preconsulta& p);

enum class ResultadoPreconsulta { Gravada, JaRealizada };

// One transaction: the row of the patient `mat`, the day and the physician, typed by `usuario`. A row
// that another workstation stored meanwhile for the same patient, physician and day is reported,
// nothing written. Throws db::DbError on any other failure, std::invalid_argument (nothing written)
// for an empty or impossible day, patient or physician.
ResultadoPreconsulta gravapreconsulta(const QSqlDatabase& bd, const QString& mat, const QDate& data,
                                      const QString& medico, const QString& usuario, const QString& texto);

inline constexpr const char* MSG_PRECONSULTA_GRAVADA = "Inclusão realizada com sucesso";
inline constexpr const char* MSG_PRECONSULTA_NAO_GRAVADA = "Inclusão não realizada !";
inline constexpr const char* MSG_PRECONSULTA_JA_REALIZADA = "Pré-consulta já realizada, impossível refazer";

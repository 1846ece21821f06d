#pragma once
// A patient's visits (`cdhistp`) as the consultation's editors, viewers and printouts read them. Each
// list that a physician restricts (the session's `histrestrito`) takes that physician's code, or nothing
// for every physician's visits. Rows are keyed by lower-case column name; every read throws
// db::DbError.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace evolucoes {

// A statement and its parameters, for a grid whose model runs it.
struct Consulta {
    QString sql;
    QVariantMap parametros;
};

// The physician whose visits alone the session may list: the user's own code when the history is
// restricted, else nothing.
std::optional<QString> medicorestrito();

// One visit with its physician's and insurer's names; empty when there is no such visit.
QVariantMap visitaexibida(qlonglong hp_registro);

// One visit as the attendance editor reads it (`kColunas`); empty when there is no such visit.
QVariantMap visitaeditor(int hp_registro);
// The patient's consultations, returns and urgencies, newest first, as the attendance editor lists them.
QList<QVariantMap> historicoeditor(const QString& mat, const std::optional<QString>& medico);

// The patient's visits dated within the period, newest day first, with physician and insurer names.
QList<QVariantMap> visitasperiodo(const QString& mat, const QDate& inicio, const QDate& fim,
                                  const std::optional<QString>& medico);

// The table a printed history reads: the visits, or the BRISA unit's own.
enum class Tabela { Visitas, Brisa };
// The visits of the printed history dated within the period, newest day first, with the physician's name
// (a visit without a registry row for its physician is listed all the same).
QList<QVariantMap> historicoimpresso(Tabela t, const QString& mat, const QDate& inicio, const QDate& fim,
                                     const std::optional<QString>& medico);

// The evolution panel's grid: the patient's visits, newest first.
Consulta consultapainel(const QString& mat, const std::optional<QString>& medico);

}  // namespace evolucoes

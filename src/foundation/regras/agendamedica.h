#pragma once
// The physicians' agenda notes: kept per physician and day, written by another module of the suite
// and only read here.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace agendamedica {

enum class Ordem { Medico, Data };

// Notes joined to their physician (rp_codigo, rp_nome, agmd_medico, agmd_usuario, agmd_data,
// agmd_texto). By physician: those of `medico` when given, else every one, by physician and day.
// By day: every physician's, `medico` not used. Throws db::DbError.
QList<QVariantMap> lista(const QSqlDatabase& db, Ordem ordem, const QString& medico);

// The name of the professional with that code, or nothing. Throws db::DbError.
std::optional<QString> nomemedico(const QSqlDatabase& db, const QString& codigo);

}  // namespace agendamedica

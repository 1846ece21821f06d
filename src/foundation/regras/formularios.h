#pragma once
// The suite's table of forms: this workstation's menu entries under its module code, numbered by the
// main window's own order so the other modules can keep referring to them.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace formularios {

inline constexpr const char* MODULO = "CLI";
inline constexpr const char* MSG_NAO_REFEITO = "Atualização não Realizada !";

// One menu entry as stored: its caption with the "&" marker ("-" for a separator), its component
// name and its position among the main window's components.
struct Formulario {
    QString descricao;
    QString form;
    int codigo = 0;
};

// This module's rows, in code order.
QList<QVariantMap> lista(const QSqlDatabase& db);

// Writes every entry, after deleting this module's rows first when `limpa`; all in one transaction,
// so a failure midway leaves the table as it was. Throws db::DbError.
void refaz(const QSqlDatabase& db, const QList<Formulario>& itens, bool limpa);

}  // namespace formularios

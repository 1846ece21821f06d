#pragma once
// What the ambulatory account lookups list: patients by the start of their name, a patient's accounts
// (statement and bound values, for a grid's model), and the patient's newest account.
#include <QString>
#include <QVariantMap>

namespace contasamb {

struct Consulta {
    QString sql;
    QVariantMap parametros;
};

// Patients whose name starts with the text, by name.
Consulta pacientesnome(const QString& inicio);
// The patient's accounts, oldest first, with insurer and procedure names.
Consulta contaspaciente(const QString& mat);
// The patient's newest account (by date, then number); empty when none. Throws db::DbError.
QString ultimaconta(const QString& mat);

}  // namespace contasamb

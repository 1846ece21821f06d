#pragma once
// What the guide windows read to fill a guide: the visit with its patient, insurer and physician, and
// the TUSS association's name of a code.
#include <QString>
#include <QVariantMap>

namespace guias {

// The consultation guide's visit (`cdmvmex` by `mex_registro`) with its physician, insurer and patient
// columns; empty when there is none. Throws db::DbError.
QVariantMap visitaguiaconsulta(int registro);
// The SP/SADT guide's visit with its insurer and patient columns and its physician's code (the physician
// and insurer may be missing); empty when there is none. Throws db::DbError.
QVariantMap visitaguiasadt(int registro);
// Whether the TUSS association table knows the code, with its name. Throws db::DbError.
bool nometuss(const QString& codigo, QString* nome);

}  // namespace guias

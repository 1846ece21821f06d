#pragma once
// What the main window keeps of the logged user between sessions and shows at start.
#include <QString>

namespace usuarios {

// Stores the user's colour theme (empty: the standard one). Throws db::DbError.
void gravatema(const QString& us_codigo, const QString& tema);

// Whether the physician has a pre-consultation note waiting. Throws db::DbError.
bool tempreconsulta(const QString& medico);

}  // namespace usuarios

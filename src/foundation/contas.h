#pragma once
// The remittance lock as the windows tell it, before a document is changed; the checks below it are
// in foundation/regras/contas.h.
#include "foundation/regras/contas.h"

#include <QString>

// Tells the user about the remittance batch `remessa` (a whole number as text; anything else throws
// std::invalid_argument). A closed batch sets sessao().bloqueado to "S" and rettexto to its closing
// line; an open or unknown batch leaves both empty.
void verificaremessa(const QString& remessa);

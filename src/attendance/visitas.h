#pragma once
// The colours of a visit listed on a desk, by its queue state.
#include "attendance/regras/visitas.h"

#include <QColor>

namespace visita {

// Colours of one row of a desk list. `fundo` invalid means the list's own background; `texto` invalid
// the list's own text colour.
struct CoresLinha {
    QColor fundo;
    QColor texto;
};

// The colours of a row in queue state `estado`; `atual` for the current row; `daltonico` for a
// colour-blind user. The state rules run in order, so a later one wins.
CoresLinha coreslinha(const QString& estado, bool atual, bool daltonico);
// The colours of a row of the earlier desks' one-list queue: text by state (lime in place of green for
// a colour-blind user), white on maroon for "next"; invalid colours leave the list's own, which is the
// highlight for selected rows.
CoresLinha coresfila(const QString& estado, bool daltonico);
// The default background of each list (window background, pale tooltip yellow).
QColor fundolista(Lista lista);

}  // namespace visita

#pragma once
// A tab of the evolution editor (and of the procedure editor built on it): it shows the visit read
// and writes its part into the evolution to save.
#include "platform/ui/tab.h"

struct Visitaevolucao3;
struct Evolucao3;

namespace evolucao3 {

using Aba = ui::Tab<Visitaevolucao3, Evolucao3>;

}  // namespace evolucao3

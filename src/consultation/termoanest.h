#pragma once
// The informed-consent term for anaesthesia, printed from the attendance editor's guide tab.
#include "consultation/frmavpreanest.h"

class Tfrmtermoanestesia : public Folhaanestesia {
public:
    void monta(print::Report& relatorio) const;
    bool imprime() const;
};

#pragma once
// The patient search of the DUNAR installations: the incremental and the Enter searches read the
// patients of the BRISA unit (cdpacBRISA), the other modes the main table.
#include "patients/conspac.h"

class TFrmconsultapacdunar : public TFrmconsultapac {
    Q_OBJECT
public:
    explicit TFrmconsultapacdunar(QWidget* parent = nullptr);
};

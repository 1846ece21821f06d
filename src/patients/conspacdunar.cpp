/*
 * Builds the patient search in its DUNAR edition and adds nothing else.
 */
#include "patients/conspacdunar.h"

TFrmconsultapacdunar::TFrmconsultapacdunar(QWidget* parent) : TFrmconsultapac(true, parent) {}

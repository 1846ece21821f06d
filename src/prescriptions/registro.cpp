#include "prescriptions/registro.h"

#include "foundation/janelas.h"

void registrajanelasreceitas() {}

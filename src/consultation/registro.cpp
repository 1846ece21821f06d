#include "consultation/registro.h"

#include "foundation/janelas.h"

void registrajanelasconsulta()
{
}

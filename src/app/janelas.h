#pragma once
// Every window of the program in the registry that opens windows by class name: what the program
// registers at start (and the start-up benchmark with it).
#include "accounts/registro.h"
#include "attendance/registro.h"
#include "consultation/aso/registroaso.h"
#include "consultation/registro.h"
#include "frontdesk/registro.h"
#include "guides/registro.h"
#include "imaging/registro.h"
#include "inpatients/cirurgia/registrocirurgia.h"
#include "inpatients/registro.h"
#include "orders/registro.h"
#include "patients/documentos/registrodocumentos.h"
#include "patients/prontuario/registroprontuario.h"
#include "patients/registro.h"
#include "prescriptions/registro.h"

inline void registrajanelasprograma()
{
    registrajanelaspacientes();
    registrajanelasdocumentos();
    registrajanelasatendimento();
    registrajanelasconsulta();
    registrajanelasaso();
    registrajanelasreceitas();
    registralayoutsreceita();
    registrajanelasimagem();
    registrajanelascontas();
    registrajanelasguias();
    registrajanelasinternacao();
    registrajanelascirurgia();
    registrajanelasprontuario();
    registrajanelaspedidos();
    registrajanelasrecepcao();
}

// The workstation program.
#include "accounts/registro.h"
#include "attendance/registro.h"
#include "billing/layouts.h"
#include "consultation/aso/registroaso.h"
#include "consultation/registro.h"
#include "foundation/inicio.h"
#include "frontdesk/registro.h"
#include "imaging/registro.h"
#include "inpatients/cirurgia/registrocirurgia.h"
#include "inpatients/registro.h"
#include "orders/registro.h"
#include "patients/documentos/registrodocumentos.h"
#include "patients/prontuario/registroprontuario.h"
#include "patients/registro.h"
#include "platform/ui/application.h"
#include "platform/ui/storedtext.h"
#include "prescriptions/registro.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("clinica"));
    ui::installStoredTextFilter();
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
    return iniciaprograma(QDir::currentPath());
}

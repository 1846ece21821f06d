// The workstation program.
#include "accounts/registro.h"
#include "attendance/registro.h"
#include "consultation/registro.h"
#include "foundation/inicio.h"
#include "imaging/registro.h"
#include "inpatients/registro.h"
#include "orders/registro.h"
#include "patients/documentos/registrodocumentos.h"
#include "patients/registro.h"
#include "platform/ui/storedtext.h"
#include "prescriptions/registro.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("clinica"));
    ui::installStoredTextFilter();
    registrajanelaspacientes();
    registrajanelasdocumentos();
    registrajanelasatendimento();
    registrajanelasconsulta();
    registrajanelasreceitas();
    registrajanelasimagem();
    registrajanelascontas();
    registrajanelasinternacao();
    registrajanelaspedidos();
    return iniciaprograma(QDir::currentPath());
}

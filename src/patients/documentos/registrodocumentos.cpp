/*
 * Binds each window name to a factory that builds a fresh instance, covering the pictures, scanned
 * records, notes, documents and both template windows. Other code opens or checks these windows
 * only by name through escolhenajanela, executajanela and janeladisponivel, so each string here
 * must match the names used there exactly, including case such as the capital F in
 * TFrmconsultamodeloprontdoc. registrajanelasdocumentos must run before any of these names is
 * requested.
 */
#include "patients/documentos/registrodocumentos.h"

#include "foundation/janelas.h"
#include "patients/documentos/anota.h"
#include "patients/documentos/cddocprt.h"
#include "patients/documentos/cdmodelodocprt.h"
#include "patients/documentos/consmodeloprontdoc.h"
#include "patients/imagens/fotopac.h"
#include "patients/imagens/frmimage.h"
#include "patients/imagens/imagemampliada.h"
#include "patients/imagens/prtdigital.h"

void registrajanelasdocumentos()
{
    registrajanela(QStringLiteral("Tfrmfotopaciente"), [] { return std::make_unique<Tfrmfotopaciente>(); });
    registrajanela(QStringLiteral("Tfrmimagens"), [] { return std::make_unique<Tfrmimagens>(); });
    registrajanela(QStringLiteral("Tfrmimagemampliada"), [] { return std::make_unique<Tfrmimagemampliada>(); });
    registrajanela(QStringLiteral("Tfrmprontdigitalizado"), [] { return std::make_unique<Tfrmprontdigitalizado>(); });
    registrajanela(QStringLiteral("Tfrmanotacoes"), [] { return std::make_unique<Tfrmanotacoes>(); });
    registrajanela(QStringLiteral("Tfrmdocpront"), [] { return std::make_unique<Tfrmdocpront>(); });
    registrajanela(QStringLiteral("Tfrmcadmodeloprontdoc"), [] { return std::make_unique<Tfrmcadmodeloprontdoc>(); });
    registrajanela(QStringLiteral("TFrmconsultamodeloprontdoc"),
                   [] { return std::make_unique<TFrmconsultamodeloprontdoc>(); });
}

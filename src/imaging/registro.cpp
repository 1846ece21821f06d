/*
 * Registers each imaging window under its class name, with a factory that builds a new instance
 * every time it is called. Callers such as abreeditor, the template registry and the report window
 * then open these windows by name through executajanela or escolhenajanela.
 */
#include "imaging/registro.h"

#include "foundation/janelas.h"
#include "imaging/cadlaudovideoimagem.h"
#include "imaging/capturavideograbber.h"
#include "imaging/cdanexardocreq.h"
#include "imaging/cdldvideo.h"
#include "imaging/consultamodelovideo.h"
#include "imaging/editor.h"
#include "imaging/editor_receita.h"
#include "imaging/exclusaolaudo.h"
#include "imaging/imagens.h"
#include "imaging/imgampla.h"
#include "imaging/impressaolaudo.h"
#include "imaging/laudarexamesrealizados.h"
#include "imaging/modeloslaudo.h"
#include "imaging/resultados/emissaolaudo1.h"

void registrajanelasimagem()
{
    registrajanela(QStringLiteral("Tcapturavideograbber"), [] { return std::make_unique<Tcapturavideograbber>(); });
    // This is the report text editor that abreeditor opens.
    registrajanela(QStringLiteral("Tfrmeditor"), [] { return std::make_unique<Tfrmeditor>(); });
    // This is the template registry, opened by Tfrmlaudoexamevideo::btcadastroClick.
    registrajanela(QStringLiteral("Tfrmcadmodelolaudovideo"),
                   [] { return std::make_unique<Tfrmcadmodelolaudovideo>(); });
    // This is the template chooser opened by the registry's Consultar Modelos button.
    registrajanela(QStringLiteral("TFrmconsultamodelovideo"),
                   [] { return std::make_unique<TFrmconsultamodelovideo>(); });
    // This is the window that opens the editor on one requisition and exam's report.
    registrajanela(QStringLiteral("Tfrmlaudoexamevideo"), [] { return std::make_unique<Tfrmlaudoexamevideo>(); });
    registrajanela(QStringLiteral("Tfrmimagenscapturadas"), [] { return std::make_unique<Tfrmimagenscapturadas>(); });
    registrajanela(QStringLiteral("Tfrmimagenscapturadasmaior"),
                   [] { return std::make_unique<Tfrmimagenscapturadasmaior>(); });
    registrajanelaslaudo();
    registrajanela(QStringLiteral("Tfrmcadlaudovideoimagem"),
                   [] { return std::make_unique<Tfrmcadlaudovideoimagem>(); });
    registrajanela(QStringLiteral("Tfrmlaudarexamesrealizados"),
                   [] { return std::make_unique<Tfrmlaudarexamesrealizados>(); });
    registrajanela(QStringLiteral("Tfrmcadlaudovideo"), [] { return std::make_unique<Tfrmcadlaudovideo>(); });
    registrajanela(QStringLiteral("Tfrmexclaudovideo"), [] { return std::make_unique<Tfrmexclaudovideo>(); });
    registrajanela(QStringLiteral("Tfrmanexardoctorequisicao"),
                   [] { return std::make_unique<Tfrmanexardoctorequisicao>(); });
    registrajanela(QStringLiteral("Tfrmeditorreceita"), [] { return std::make_unique<Tfrmeditorreceita>(); });
    registrajanela(QStringLiteral("Tfrmemissaolaudo1"), [] { return std::make_unique<Tfrmemissaolaudo1>(); });
}

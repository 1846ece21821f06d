/*
 * Makes the inpatient windows available by class name: registrajanela pairs each name with a
 * factory that builds a fresh window through std::make_unique. executajanela and janeladisponivel
 * look windows up by these strings. Tfrmsituacaoacomodacao, for example, enables its Visitante,
 * Transf. and Imprimir buttons only when those names are registered here.
 */
#include "inpatients/registro.h"

#include "foundation/janelas.h"
#include "inpatients/baixapac.h"
#include "inpatients/cdinter.h"
#include "inpatients/cdobs.h"
#include "inpatients/consacmd.h"
#include "inpatients/consitac.h"
#include "inpatients/pacinter.h"
#include "inpatients/relsituacao.h"
#include "inpatients/trfacmd.h"
#include "inpatients/visitantes/cdvisit.h"
#include "inpatients/visitantes/csvisitante.h"

void registrajanelasinternacao()
{
    registrajanela(QStringLiteral("Tfrmsituacaoacomodacao"), [] { return std::make_unique<Tfrmsituacaoacomodacao>(); });
    registrajanela(QStringLiteral("Tfrmcadinternacao"), [] { return std::make_unique<Tfrmcadinternacao>(); });
    // These names must match the strings used by the openers exactly; Tfmatualizaobservacoespront,
    // for example, is the name BitBtn6Click opens.
    registrajanela(QStringLiteral("Tfmatualizaobservacoespront"),
                   [] { return std::make_unique<Tfmatualizaobservacoespront>(); });
    registrajanela(QStringLiteral("TFrmconsultaacomod"), [] { return std::make_unique<TFrmconsultaacomod>(); });
    registrajanela(QStringLiteral("Tfrmtransfacomodacaopront"),
                   [] { return std::make_unique<Tfrmtransfacomodacaopront>(); });
    registrajanela(QStringLiteral("Tfrminformarsaidapaciente"),
                   [] { return std::make_unique<Tfrminformarsaidapaciente>(); });
    registrajanela(QStringLiteral("Tfrmpacinternado"), [] { return std::make_unique<Tfrmpacinternado>(); });
    registrajanela(QStringLiteral("Tfrmrelsituacaoacomod"), [] { return std::make_unique<Tfrmrelsituacaoacomod>(); });
    registrajanela(QStringLiteral("Tfrmvisitante"), [] { return std::make_unique<Tfrmvisitante>(); });
    registrajanela(QStringLiteral("TFrmconsultavisitante"), [] { return std::make_unique<TFrmconsultavisitante>(); });
}

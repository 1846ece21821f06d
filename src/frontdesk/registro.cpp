/*
 * Fills the reception's part of the window registry. Each registrajanela call ties a class name to
 * a factory, so openers such as executajanela can build the window by that name. For example, the
 * "&Consultar" button of the cash receipt window asks for "TFrmconsultamovtocaixa", which is
 * registered below. Before any window is registered, the function installs the routine that the
 * cashier module uses to close an urgency account.
 */
#include "frontdesk/registro.h"

#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "frontdesk/acertocaixa.h"
#include "frontdesk/agencon.h"
#include "frontdesk/altdesc.h"
#include "frontdesk/atendpac.h"
#include "frontdesk/atendpac2.h"
#include "frontdesk/cadlaudovideoagenda.h"
#include "frontdesk/caixareceb.h"
#include "frontdesk/cdreq.h"
#include "frontdesk/confcons.h"
#include "frontdesk/consagendada.h"
#include "frontdesk/consclex.h"
#include "frontdesk/consgrex.h"
#include "frontdesk/consptco.h"
#include "frontdesk/conssv.h"
#include "frontdesk/consultascaixa.h"
#include "frontdesk/diacaixa.h"
#include "frontdesk/emcomprovantereq.h"
#include "frontdesk/fechacontaamb.h"
#include "frontdesk/guiasadtreq.h"
#include "frontdesk/orcamento.h"
#include "frontdesk/preconsulta.h"
#include "frontdesk/receitav2.h"
#include "frontdesk/recibocaixa.h"
#include "frontdesk/regras/fechamentoconta.h"
#include "frontdesk/regras/recebimentocaixa.h"
#include "frontdesk/remarcons.h"
#include "frontdesk/resatdcl.h"
#include "frontdesk/rlmvexcs.h"
#include "frontdesk/ultreq.h"

// A window can be opened by one of these names only after this function has run.
void registrajanelasrecepcao()
{
    // The cashier closes an urgency account nobody closed with the account closing's own routine.
    caixa::definefechamentoconta([](const QSqlDatabase& bd, const QString& conta) {
        // sessao() is read inside the lambda, so prm03 and the user code are taken when the
        // account is closed, not at registration. The routine uses both bd and the second
        // connection, DM().bdqrv().
        fechamento::recalculacontaatend(bd, DM().bdqrv(), conta, sessao().prm03, sessao().uscodigo);
    });
    // Each factory builds a new window with std::make_unique on every call, so each opening gets
    // its own instance. Each name is spelled exactly like its class, with the mixed "Tfrm" and
    // "TFrm" capitals.
    registrajanela(QStringLiteral("Tfrmagendaconsulta"), [] { return std::make_unique<Tfrmagendaconsulta>(); });
    registrajanela(QStringLiteral("Tfrmconfirmaconsulta"), [] { return std::make_unique<Tfrmconfirmaconsulta>(); });
    registrajanela(QStringLiteral("Tfrmremarcarconsulta"), [] { return std::make_unique<Tfrmremarcarconsulta>(); });
    registrajanela(QStringLiteral("Tfrmcadconsultaagendada"),
                   [] { return std::make_unique<Tfrmcadconsultaagendada>(); });
    registrajanela(QStringLiteral("Tfrmcadrequisicao"), [] { return std::make_unique<Tfrmcadrequisicao>(); });
    registrajanela(QStringLiteral("TFrmconsultagrupoexames"),
                   [] { return std::make_unique<TFrmconsultagrupoexames>(); });
    registrajanela(QStringLiteral("TFrmconsultapostocoleta"),
                   [] { return std::make_unique<TFrmconsultapostocoleta>(); });
    registrajanela(QStringLiteral("TFrmconsultaserv"), [] { return std::make_unique<TFrmconsultaserv>(); });
    // This is the pre-consultation dialog. It is accepted only after a successful save.
    registrajanela(QStringLiteral("Tfrmpreconsulta"), [] { return std::make_unique<Tfrmpreconsulta>(); });
    registrajanela(QStringLiteral("Tfrmresumoatendclinico"), [] { return std::make_unique<Tfrmresumoatendclinico>(); });
    registrajanela(QStringLiteral("Tfrmalterardescricaoconsulta"),
                   [] { return std::make_unique<Tfrmalterardescricaoconsulta>(); });
    registrajanela(QStringLiteral("Tfrmreceitavisualizar2"), [] { return std::make_unique<Tfrmreceitavisualizar2>(); });
    registrajanela(QStringLiteral("Tfrmultrequisicoes"), [] { return std::make_unique<Tfrmultrequisicoes>(); });
    registrajanela(QStringLiteral("Tfrmemissaocomprovanterequisicao"),
                   [] { return std::make_unique<Tfrmemissaocomprovanterequisicao>(); });
    registrajanela(QStringLiteral("Tfrmguiasadtreq"), [] { return std::make_unique<Tfrmguiasadtreq>(); });
    // Three budget windows follow: entry, search and printout. The search hands the chosen budget
    // number back through retcodigo.
    registrajanela(QStringLiteral("Tfrmorcamentoexames"), [] { return std::make_unique<Tfrmorcamentoexames>(); });
    registrajanela(QStringLiteral("TFrmconsultaorcamento"), [] { return std::make_unique<TFrmconsultaorcamento>(); });
    registrajanela(QStringLiteral("TFrmemissaoorcamento"), [] { return std::make_unique<TFrmemissaoorcamento>(); });
    registrajanela(QStringLiteral("Tfrmfechacontaambulatorio"),
                   [] { return std::make_unique<Tfrmfechacontaambulatorio>(); });
    registrajanela(QStringLiteral("TFrmconsultatipomovtocaixa"),
                   [] { return std::make_unique<TFrmconsultatipomovtocaixa>(); });
    registrajanela(QStringLiteral("TFrmconsultacaixas"), [] { return std::make_unique<TFrmconsultacaixas>(); });
    // This is the name that the "&Consultar" button of Tfrmemissaorecibocaixa opens.
    registrajanela(QStringLiteral("TFrmconsultamovtocaixa"), [] { return std::make_unique<TFrmconsultamovtocaixa>(); });
    registrajanela(QStringLiteral("Tfrmacertomovtocaixa"), [] { return std::make_unique<Tfrmacertomovtocaixa>(); });
    registrajanela(QStringLiteral("Tfrmagendaexameconsulta"),
                   [] { return std::make_unique<Tfrmagendaexameconsulta>(); });
    registrajanela(QStringLiteral("Tfrmatendpaciente"), [] { return std::make_unique<Tfrmatendpaciente>(); });
    registrajanela(QStringLiteral("Tfrmatendpaciente2"), [] { return std::make_unique<Tfrmatendpaciente2>(); });
    registrajanela(QStringLiteral("Tfrmcadlaudovideoagenda"),
                   [] { return std::make_unique<Tfrmcadlaudovideoagenda>(); });
    registrajanela(QStringLiteral("Tfrmcadmovtocaixareceb"), [] { return std::make_unique<Tfrmcadmovtocaixareceb>(); });
    // This is the cash receipt window. Each new instance reads the workstation's receipt port on
    // its first opening.
    registrajanela(QStringLiteral("Tfrmemissaorecibocaixa"), [] { return std::make_unique<Tfrmemissaorecibocaixa>(); });
    registrajanela(QStringLiteral("Tfrmrelmovexameconsulta"),
                   [] { return std::make_unique<Tfrmrelmovexameconsulta>(); });
    // Exam classifications, the last entry. A name missing from this list cannot be opened through
    // the registry.
    registrajanela(QStringLiteral("TFrmconsultaclassifexames"),
                   [] { return std::make_unique<TFrmconsultaclassifexames>(); });
}

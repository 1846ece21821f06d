// The windows the foundation builds, known to the openers by class name.
#include "foundation/consultaconv.h"
#include "foundation/consultadef.h"
#include "foundation/consultaexame.h"
#include "foundation/consultapront.h"
#include "foundation/consultarequisicao.h"
#include "foundation/consultas.h"
#include "foundation/consultatabelaexternausuario.h"
#include "foundation/escritorio/agcomp.h"
#include "foundation/escritorio/agcpnv.h"
#include "foundation/escritorio/aglmmd.h"
#include "foundation/escritorio/agmed.h"
#include "foundation/escritorio/agtelef.h"
#include "foundation/escritorio/alterasenha.h"
#include "foundation/escritorio/cadformulario.h"
#include "foundation/escritorio/chamadotecnico.h"
#include "foundation/escritorio/conagtlf.h"
#include "foundation/escritorio/consaglm.h"
#include "foundation/escritorio/escala.h"
#include "foundation/escritorio/planilha.h"
#include "foundation/janelas.h"
#include "foundation/lembrete.h"
#include "foundation/param.h"
#include "foundation/princip.h"

// Registers each window class of this module under a string key spelled exactly like its class
// name, pairing the key with a factory that takes no arguments and returns a new instance in a
// std::unique_ptr. Nothing is built here; only the factories are stored. An item whose janela
// field names one of these keys can therefore reach its window only after this function has run.
void registrajanelasfundacao()
{
    // Each lambda captures nothing and constructs a fresh window every time it is called, so
    // opening the same key twice yields two separate objects, and whoever calls the factory
    // receives sole ownership through the unique_ptr.
    registrajanela(QStringLiteral("Tfrmparametros"), [] { return std::make_unique<Tfrmparametros>(); });
    // Tfrmajuda's constructor defaults its parent to nullptr, so the about box made by this
    // factory starts with no parent widget.
    registrajanela(QStringLiteral("Tfrmajuda"), [] { return std::make_unique<Tfrmajuda>(); });
    registrajanela(QStringLiteral("Tfrmlembrete"), [] { return std::make_unique<Tfrmlembrete>(); });
    registrajanela(QStringLiteral("Tfrmalterasenhausuario"), [] { return std::make_unique<Tfrmalterasenhausuario>(); });
    registrajanela(QStringLiteral("Tfrmchamadotecnico"), [] { return std::make_unique<Tfrmchamadotecnico>(); });
    registrajanela(QStringLiteral("Tfrmplanilha"), [] { return std::make_unique<Tfrmplanilha>(); });
    registrajanela(QStringLiteral("Tfrmescala"), [] { return std::make_unique<Tfrmescala>(); });
    registrajanela(QStringLiteral("Tfrmcadformulario"), [] { return std::make_unique<Tfrmcadformulario>(); });
    registrajanela(QStringLiteral("Tfrmcadagendalimite"), [] { return std::make_unique<Tfrmcadagendalimite>(); });
    // The key text is the only link between an item and its window, so each spelling must stay
    // exactly as written here. That includes the capital F in "TFrmconsultaagendalimite" next to
    // the lowercase f in "Tfrmcadagendalimite". Renaming a key without also changing the janela
    // string of every item that opens it leaves those items with no window to find.
    registrajanela(QStringLiteral("TFrmconsultaagendalimite"),
                   [] { return std::make_unique<TFrmconsultaagendalimite>(); });
    registrajanela(QStringLiteral("TFrmconsultaagendatelefonica"),
                   [] { return std::make_unique<TFrmconsultaagendatelefonica>(); });
    registrajanela(QStringLiteral("Tfrmagendatelefonica"), [] { return std::make_unique<Tfrmagendatelefonica>(); });
    registrajanela(QStringLiteral("Tfrmagendamedica"), [] { return std::make_unique<Tfrmagendamedica>(); });
    registrajanela(QStringLiteral("Tfrmagendacompromisso"), [] { return std::make_unique<Tfrmagendacompromisso>(); });
    registrajanela(QStringLiteral("Tfrmagendacompromissonovo"),
                   [] { return std::make_unique<Tfrmagendacompromissonovo>(); });

    // After the blank line, every key names a class whose name contains "consulta", and their
    // declarations come from the consulta headers included above. No key appears twice anywhere in
    // this function.
    registrajanela(QStringLiteral("TFrmconsultaresp"), [] { return std::make_unique<TFrmconsultaresp>(); });
    registrajanela(QStringLiteral("TFrmconsultadiagnostico"),
                   [] { return std::make_unique<TFrmconsultadiagnostico>(); });
    registrajanela(QStringLiteral("TFrmconsultaprocedsus"), [] { return std::make_unique<TFrmconsultaprocedsus>(); });
    registrajanela(QStringLiteral("TFrmconsultaproced"), [] { return std::make_unique<TFrmconsultaproced>(); });
    registrajanela(QStringLiteral("TFrmconsultapront"), [] { return std::make_unique<TFrmconsultapront>(); });
    registrajanela(QStringLiteral("TFrmconsultacc"), [] { return std::make_unique<TFrmconsultacc>(); });
    registrajanela(QStringLiteral("TFrmconsultaconv"), [] { return std::make_unique<TFrmconsultaconv>(); });
    registrajanela(QStringLiteral("TFrmconsultatabelaexterna"),
                   [] { return std::make_unique<TFrmconsultatabelaexterna>(); });
    registrajanela(QStringLiteral("TFrmconsultatabelaref"), [] { return std::make_unique<TFrmconsultatabelaref>(); });
    registrajanela(QStringLiteral("TFrmconsultatabelaexternausuario"),
                   [] { return std::make_unique<TFrmconsultatabelaexternausuario>(); });
    registrajanela(QStringLiteral("TFrmconsultaexame"), [] { return std::make_unique<TFrmconsultaexame>(); });
    registrajanela(QStringLiteral("TFrmconsultarequisicao"), [] { return std::make_unique<TFrmconsultarequisicao>(); });
    registrajanela(QStringLiteral("TFrmconsultacbhpm"), [] { return std::make_unique<TFrmconsultacbhpm>(); });
    registrajanela(QStringLiteral("TFrmconsultadef"), [] { return std::make_unique<TFrmconsultadef>(); });
    registrajanela(QStringLiteral("TFrmconsultatuss"), [] { return std::make_unique<TFrmconsultatuss>(); });
    registrajanela(QStringLiteral("TFrmconsultatabelatiss"), [] { return std::make_unique<TFrmconsultatabelatiss>(); });
    registrajanela(QStringLiteral("TFrmconsultacontatos"), [] { return std::make_unique<TFrmconsultacontatos>(); });
    registrajanela(QStringLiteral("TFrmconsultasetor"), [] { return std::make_unique<TFrmconsultasetor>(); });
    registrajanela(QStringLiteral("TFrmconsultausuario"), [] { return std::make_unique<TFrmconsultausuario>(); });
    // These last three keys use the lowercase "Tfrm" prefix, unlike the "TFrmconsulta…" keys just
    // above them, and each key follows its own class's spelling.
    registrajanela(QStringLiteral("Tfrmconsultaconvdetalhe"),
                   [] { return std::make_unique<Tfrmconsultaconvdetalhe>(); });
    registrajanela(QStringLiteral("Tfrmconsultaexamedetalhe"),
                   [] { return std::make_unique<Tfrmconsultaexamedetalhe>(); });
    registrajanela(QStringLiteral("Tfrmconsultarequisicaoexame"),
                   [] { return std::make_unique<Tfrmconsultarequisicaoexame>(); });
}

/*
 * Fills the shared window registry with the material-order windows. Each registrajanela call pairs
 * a class-name string with a lambda that builds a new window every time it runs, so an opener
 * asking for one of these names gets a fresh instance of the matching class.
 */
#include "orders/registro.h"

#include "foundation/janelas.h"
#include "orders/aceped.h"
#include "orders/consped.h"
#include "orders/consultasalmox.h"
#include "orders/pedemi.h"
#include "orders/pedforn.h"

// Each name string is spelt exactly as its class, including its case, because openers look windows
// up by that text.
void registrajanelaspedidos()
{
    registrajanela(QStringLiteral("Tfrmpedidousuario"), [] { return std::make_unique<Tfrmpedidousuario>(); });
    registrajanela(QStringLiteral("Tfrmpedidousuarioacerto"),
                   [] { return std::make_unique<Tfrmpedidousuarioacerto>(); });
    registrajanela(QStringLiteral("Tfrmpedidoemissao"), [] { return std::make_unique<Tfrmpedidoemissao>(); });
    registrajanela(QStringLiteral("TFrmconsultapedido"), [] { return std::make_unique<TFrmconsultapedido>(); });
    registrajanela(QStringLiteral("TFrmconsultaitemalmox"), [] { return std::make_unique<TFrmconsultaitemalmox>(); });
    registrajanela(QStringLiteral("TFrmconsultaitem"), [] { return std::make_unique<TFrmconsultaitem>(); });
    registrajanela(QStringLiteral("TFrmconsultaccalmox"), [] { return std::make_unique<TFrmconsultaccalmox>(); });
    registrajanela(QStringLiteral("TFrmconsultasetoralmox"), [] { return std::make_unique<TFrmconsultasetoralmox>(); });
}

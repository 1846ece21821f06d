#pragma once
// The patient card, printed by the registry and by the requisition window on one layout.
#include <QString>

class QWidget;
namespace print {
class Report;
}

struct CartaoPaciente {
    QString numero;  // the bar-code line, as each window composes it
    QString nome;
    QString nascimento;  // dd/MM/yyyy
    QString cadastro;    // the date under "Data Cad."
};

// Draws the card on the report's page.
void desenhacartao(print::Report& r, const CartaoPaciente& c);
// Portrait A4 through the shared page set-up: options, preview or printer.
void imprimecartao(const CartaoPaciente& c, QWidget* parent);

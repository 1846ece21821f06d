/*
 * Draws the patient card as six fixed text lines and sends it to print. desenhacartao only
 * installs a drawing callback on the report. The card is captured by value, so the callback keeps
 * its own copy of the card. imprimecartao sets portrait orientation in the session before handing
 * the report to the shared A4 set-up.
 */
#include "patients/cartao.h"

#include "foundation/regras/sessao.h"
#include "foundation/relatorio.h"
#include "platform/print/report.h"

void desenhacartao(print::Report& r, const CartaoPaciente& c)
{
    r.onPrint = [c](print::Canvas& p) {
        struct Linha {
            double x, y;
            int tamanho;
            bool negrito;
            QString texto;
        };
        // Positions are page coordinates passed straight to printXY; only the "Data Cad." caption
        // is not bold.
        const Linha linhas[] = {
            {0.5, 3.3, 12, true, c.numero},
            {0.5, 4.0, 11, true, c.nome},
            {0.5, 4.6, 9, true, QStringLiteral("Data nasc.")},
            {0.5, 5.2, 9, true, c.nascimento},
            {3.0, 4.6, 9, false, QStringLiteral("Data Cad.")},
            {3.0, 5.2, 9, true, c.cadastro},
        };
        for (const Linha& l : linhas) {
            p.setFont(QStringLiteral("Arial"), l.tamanho);
            p.setBold(l.negrito);
            p.printXY(l.x, l.y, l.texto);
        }
    };
}

void imprimecartao(const CartaoPaciente& c, QWidget* parent)
{
    sessao().orientacao = QStringLiteral("P");
    print::Report r;
    desenhacartao(r, c);
    configurarelatorioa4(r, parent);
}

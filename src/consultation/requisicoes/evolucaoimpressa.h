#pragma once
// The page printouts that the evolution and procedure editors share: the patient's visit history
// (F6), the visit as typed (F7) and the F.M.S. sheet, drawn on the A4 report from what the editor
// window shows (read by control name) and from the databases. The two editors differ only in the
// points of Estilo.
#include <QString>

class QWidget;
namespace print {
class Canvas;
}

namespace evolucaoimpressa {

enum Modo { Historico = 1, Atendimento = 9, Fms = 2 };

struct Estilo {
    bool cabecalhonegrito;    // company, patient and physician lines in bold
    bool historicocomexames;  // the history prints "Exame Complementar" too
    double larguratexto;      // pixels of the hidden box that broke history and H.D. lines
    double largurasecao;      // pixels of a section box on screen
};
Estilo estiloevolucao();
Estilo estiloprocedimento();

// Sets the session's orientation (and, for the visit, the lookup return), then runs the report on
// the A4 set-up. Errors are shown to the user; the window stays as it was.
void imprime(QWidget& janela, Modo modo, const Estilo& estilo);

// The history of visits of the BRISA unit's table for patient `mat`, as the procedure editor prints
// it, headed by `paciente`.
void imprimebrisa(QWidget& janela, const QString& mat, const QString& paciente);

// The lines of the H.D. text that the F.M.S. sheet has room for above the stamp.
inline constexpr int kLinhasFms = 10;

}  // namespace evolucaoimpressa

#pragma once
// The two TISS forms of a hospital stay, drawn line by line in a fixed-pitch font with boxes of
// "+", "-" and "|": the stay summary and the other-expenses guide (13 rows a page, totals per box).
#include "accounts/internacao/regras/containternacao.h"

namespace print {
class Canvas;
class Report;
}  // namespace print

class TissInternacao {
public:
    enum class Forma { Resumo, OutrasDespesas };
    TissInternacao(const ContaInternacao& conta, Forma forma);

    // Sets the report's page events; the rows are read when the report is generated.
    void monta(print::Report& relatorio);

    void rvpdPrintHeader(print::Canvas& c);
    void rvpdPrint(print::Canvas& c);

    // The number of the next row on the current page (1 to 13).
    int itemguia = 1;

private:
    void resumo(print::Canvas& c);
    void rodape(print::Canvas& c, const text::Decimal totais[5]);
    const ContaInternacao& m_conta;
    Forma m_forma;
};

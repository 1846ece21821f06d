/*
 * Lays out the medication list for a print::Report. The constructor sets Letter portrait paper
 * with margins of 1 and hooks cabecalho to each page header and corpo to the body. abre must run
 * before printing, because corpo only walks the rows abre stored.
 */
#include "prescriptions/conmrrpt.h"

#include "foundation/princip.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/text/dates.h"
#include "prescriptions/regras/receitas.h"

#include <QPageSize>

namespace {

// These offsets use the units of the margins and are added to the left margin. The name column
// thus gets 9.9 units (11.5 − 1.6) before the history starts.
const double kCodigo = 0;  // columns, from the left margin
const double kNome = 1.6;
const double kHistorico = 11.5;

}  // namespace

Tfrmconmedrecrpt::Tfrmconmedrecrpt(bool numerica) : m_numerica(numerica)
{
    m_relatorio.setPageSize(QPageSize(QPageSize::Letter));
    m_relatorio.setOrientation(QPageLayout::Portrait);
    m_relatorio.setMargins(1, 1, 1, 1);
    m_relatorio.onPageHeader = [this](print::Canvas& c) { cabecalho(c); };
    m_relatorio.onPrint = [this](print::Canvas& c) { corpo(c); };
}

void Tfrmconmedrecrpt::abre() { m_linhas = receita::listamedicamentos(m_numerica); }

void Tfrmconmedrecrpt::cabecalho(print::Canvas& c)
{
    const Sessao& s = sessao();
    const double esq = c.leftMargin();
    const double dir = c.pageWidth() - c.rightMargin();
    c.setFont(QStringLiteral("Arial"), 9);
    c.moveTo(esq, c.topMargin());
    c.printAt(esq, s.emprazao);
    // The first header line holds the company name on the left, the system name centred on the
    // page width, and the emission date right-aligned to the right margin.
    c.printCenter(s.nmsistema + QStringLiteral(" Q H M"), c.pageWidth() / 2);
    c.printRight(QString::fromUtf8("Emissão: ") + text::dateText(hojesistema()), dir);
    c.newLine();
    c.printRight(QStringLiteral("Pag.: ") + QString::number(c.currentPage()), dir);
    c.newLine();
    c.line(esq, c.y(), dir, c.y());
    // The title appears only on page 1, between the rule and the column header.
    if (c.currentPage() == 1) {
        c.setFont(QStringLiteral("Arial"), 12);
        c.setBold(true);
        c.newLine();
        c.printCenter(QString::fromUtf8("MEDICAMENTOS DO RECEITUÁRIO"), c.pageWidth() / 2);
        c.newLine();
    }
    c.setFont(QStringLiteral("Arial"), 10);
    c.setBold(true);
    c.newLine();
    c.printAt(esq + kCodigo, QString::fromUtf8("Código"));
    c.printAt(esq + kNome, QString::fromUtf8("Medicação"));
    c.printAt(esq + kHistorico, QString::fromUtf8("Histórico"));
    c.newLine();
    c.setBold(false);
}

void Tfrmconmedrecrpt::corpo(print::Canvas& c)
{
    const double esq = c.leftMargin();
    // Each row must carry at least three strings, for code, name and history, because at() reads
    // positions 0 to 2.
    for (const QStringList& l : m_linhas) {
        c.setFont(QStringLiteral("Arial"), 10);
        c.printAt(esq + kCodigo, l.at(0));
        c.printAt(esq + kNome, l.at(1));
        // The history is printed smaller, at 8, and the size goes back to 10 before the next row.
        c.setFontSize(8);
        c.printAt(esq + kHistorico, l.at(2));
        c.setFontSize(10);
        c.newLine();
    }
}

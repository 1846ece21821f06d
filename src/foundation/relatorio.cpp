/*
 * Report page set-up and headers built on print::Report and the shared Sessao. configura applies
 * margins, texts, orientation and paper from the session and then runs the report. cabecalho draws
 * the header that a report's onPageHeader calls on each page. relatoriolinhas ties the two
 * together, its callbacks capturing the caller's strings by reference, which holds because the
 * set-up runs the report before returning.
 */
#include "foundation/relatorio.h"

#include "foundation/regras/sessao.h"
#include "platform/print/preview.h"
#include "platform/print/report.h"

namespace {

enum class Papel { A4, A5 };

void configura(print::Report& rel, Papel tipo, QWidget* parent)
{
    Sessao& s = sessao();
    // A left margin of 0 is raised to 1 and written back to the session, so later reports also
    // start from 1.
    if (s.margemesq == 0)
        s.margemesq = 1;

    rel.previewMaximized = true;
    rel.previewZoom = 110;
    if (tipo == Papel::A4)
        rel.setMargins(s.margemesq, 1, 1, 1);
    else
        rel.setMargins(s.margemesq, 0, 0, 0);

    rel.texts.options = QStringLiteral("Opções de Impressão");
    rel.texts.status = QStringLiteral("Status");
    rel.texts.preview = QStringLiteral("Visualização do Relatório");
    rel.texts.fileStatus = QStringLiteral("Gerando a página %p");
    rel.texts.printStatus = QStringLiteral("Imprimindo a página %p");
    rel.setTitle(QStringLiteral("Relatório"));

    rel.copies = 1;
    // "P" selects landscape; any other value, empty included, gives portrait.
    rel.setOrientation(s.orientacao == QLatin1String("P") ? QPageLayout::Landscape : QPageLayout::Portrait);

    // A paper the printer does not know leaves its paper as it is.
    if (tipo == Papel::A4)
        rel.selectPaper(s.papelrel.isEmpty() ? QStringLiteral("A4") : s.papelrel);
    else if (s.papel.isEmpty())
        rel.selectPaper(QStringLiteral("A5"));
    else if (s.papel == QLatin1String("A4"))
        rel.selectPaper(QStringLiteral("A4"));

    // Every setting must be made before this call, which opens the options dialog and the output
    // chosen there.
    print::run(rel, parent);
}

// Right-hand column of the header.
double colunadireita() { return sessao().orientacao == QLatin1String("P") ? 23.0 : 17.0; }

void cabecalho(print::Canvas& c, const QString& titulo, const QString& colunas, const QString& subtitulo,
               bool comendereco)
{
    const Sessao& s = sessao();
    // The right column sits at 23 when orientacao is "P" and at 17 otherwise, so the page number
    // and user line follow the wider page.
    const double x = colunadireita();
    const double meio = c.pageWidth() / 2;

    c.setFont(QStringLiteral("Tahoma"), 11);
    c.setBold(true);
    c.print(s.emprazao);
    c.setFont(QStringLiteral("Tahoma"), 10);
    c.setBold(false);
    c.printCenter(QStringLiteral("QUENOR   Gestão Hospitalar"), meio);
    c.printAt(x, QStringLiteral("Página ") + QString::number(c.currentPage()) + QStringLiteral(" de ") +
                     QString::number(c.totalPages()));
    c.newLine();
    if (comendereco) {
        c.setFont(QStringLiteral("Tahoma"), 9);
        c.print(s.empendereco + QStringLiteral(" ") + s.empcidade + QStringLiteral("-") + s.empuf);
        c.newLine();
        c.setFont(QStringLiteral("Tahoma"), 10);
    }
    c.printCenter(titulo, meio);
    c.setFont(QStringLiteral("Tahoma"), 9);
    c.printAt(x, QStringLiteral("Por: ") + s.uscodigo + QStringLiteral(" Em: ") + s.datasis);
    c.newLine();
    c.print(subtitulo);
    c.newLine();
    // Without the address line an extra blank line is added, keeping the column line at the same
    // height either way.
    if (!comendereco)
        c.newLine();
    // The column line is printed in a monospaced font so it lines up with the fixed-column rows
    // below it.
    c.setFont(QStringLiteral("Courier new"), 8);
    c.setBold(true);
    c.print(colunas);
    c.setBold(false);
    c.newLine();
}

}  // namespace

void configurarelatorioa4(print::Report& relatorio, QWidget* parent) { configura(relatorio, Papel::A4, parent); }

void configurarelatorioa5(print::Report& relatorio, QWidget* parent) { configura(relatorio, Papel::A5, parent); }

void cabecalhorelatorio(print::Canvas& relatorio, const QString& titulo, const QString& colunas,
                        const QString& subtitulo)
{
    cabecalho(relatorio, titulo, colunas, subtitulo, false);
}

void cabecalhorelatorioendereco(print::Canvas& relatorio, const QString& titulo, const QString& colunas,
                                const QString& subtitulo)
{
    cabecalho(relatorio, titulo, colunas, subtitulo, true);
}

void relatoriolinhas(const QString& titulo, const QString& colunas, const QString& subtitulo, const QStringList& linhas,
                     QWidget* parent)
{
    print::Report rel;
    rel.setTitle(titulo);
    rel.onPageHeader = [&](print::Canvas& c) { cabecalhorelatorio(c, titulo, colunas, subtitulo); };
    // Each line is printed as given, in the font the header left, so the rows align under the
    // column line.
    rel.onPrint = [&linhas](print::Canvas& c) {
        for (const QString& l : linhas) {
            c.print(l);
            c.newLine();
        }
    };
    // This call both applies the settings and runs the report, so it must come after both
    // callbacks are set.
    configurarelatorioa4(rel, parent);
}

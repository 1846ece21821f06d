// A 500-page fixed-column report written to PDF: through the printer text device, and as a page
// report with a header band repeated on every page.
#include "platform/print/report.h"
#include "platform/print/textdevice.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

// Both benchmarks lay out this many pages per iteration: the text device writes 57 lines a page
// (four heading lines plus 53 visits), and the report writes 45 visit lines under its header.
constexpr int kPages = 500;
constexpr int kLinesPerPage = 53;
constexpr int kReportLinesPerPage = 45;

// A visit line as the history printout writes it: date, time, insurer, physician, description.
QString line(int i)
{
    // The two-string arg fills %4 and %5 at once. For example, i = 30 gives day 1 + 30 % 28 = 03,
    // hour 8 + 30 % 10 = 08 and minute 30, so "03/03/2024 08:30 UNIMED   DR. JOAO SILVA  CONSULTA
    // DE ROTINA NUMERO 30 …" with the description padded to 90 characters.
    return QStringLiteral("%1/03/2024 %2:%3 %4 %5 %6")
        .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
        .arg(8 + i % 10, 2, 10, QLatin1Char('0'))
        .arg(i % 60, 2, 10, QLatin1Char('0'))
        .arg(QStringLiteral("UNIMED  "), QStringLiteral("DR. JOAO SILVA "))
        .arg(QStringLiteral("CONSULTA DE ROTINA NUMERO %1 - RETORNO COM EXAMES")
                 .arg(i)
                 .leftJustified(90, QLatin1Char(' ')));
}

void BM_TextDeviceToPdf(benchmark::State& state)
{
    // The temporary folder outlives the loop, so every iteration overwrites the same texto.pdf,
    // and the folder is removed when the benchmark returns.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("texto.pdf"));
    int pages = 0;
    for (auto _ : state) {
        // A fresh device is built each iteration, so layout, font and page state never carry over
        // from the previous run.
        print::TextDevice d = print::TextDevice::pdf(file);
        d.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(5, 5, 5, 5),
                                    QPageLayout::Millimeter));
        d.setFamily(QStringLiteral("Courier New"));
        d.setSize(8);
        d.begin();
        for (int p = 0; p < kPages; ++p) {
            d.writeLine(
                QStringLiteral("CLINICA SAO LUCAS LTDA               *** Historico ***     Emissao: 05/03/2024"));
            d.writeLine(QStringLiteral("Paciente: MARIA DA SILVA                    Nasc.: 01/01/1950"));
            d.writeLine(QStringLiteral("D A T A    Hora  Convenio Medico         Descricao da consulta"));
            d.writeLine(QString(110, QLatin1Char('-')));
            for (int i = 0; i < kLinesPerPage; ++i)
                d.writeLine(line(p * kLinesPerPage + i));
            // The form feed goes only between pages, so 500 pages take 499 of them.
            if (p + 1 < kPages)
                d.write(QStringLiteral("\f"));
        }
        d.end();
        // Page counting is kept out of the timed region. pages holds the last iteration's count
        // and is reported once, after the loop.
        state.PauseTiming();
        pages = print::pageCount(d);
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}
// Fixed at three iterations, each writing the full 500-page file.
BENCHMARK(BM_TextDeviceToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReportToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("relatorio.pdf"));
    int pages = 0;
    for (auto _ : state) {
        print::Report r;
        r.setPageSize(QPageSize(QPageSize::A4));
        r.setOrientation(QPageLayout::Landscape);
        r.setMargins(1, 1, 1, 1);
        // The header callback asks for both the current page and the page total, so every page
        // header prints both numbers.
        r.onPageHeader = [](print::Canvas& c) {
            c.setFont(QStringLiteral("Tahoma"), 11);
            c.setBold(true);
            c.print(QStringLiteral("CLINICA SAO LUCAS LTDA"));
            c.setFont(QStringLiteral("Tahoma"), 10);
            c.printAt(23, QStringLiteral("Página %1 de %2").arg(c.currentPage()).arg(c.totalPages()));
            c.newLine();
            c.setFont(QStringLiteral("Courier new"), 8);
        };
        r.onPrint = [](print::Canvas& c) {
            // Pages are broken by hand: newPage comes before each page but the first, with 45
            // lines each, 22,500 lines in all.
            for (int p = 0; p < kPages; ++p) {
                if (p > 0)
                    c.newPage();
                for (int i = 0; i < kReportLinesPerPage; ++i) {
                    c.print(line(p * kReportLinesPerPage + i));
                    c.newLine();
                }
            }
        };
        QString error;
        print::toPdf(r, file, &error);
        state.PauseTiming();
        pages = print::pageCount(r);
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    // Set before QGuiApplication is constructed, because Qt reads the platform name at that point.
    // Offscreen lets fonts and PDF painting run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Runs after QGuiApplication has taken out its own arguments, so only benchmark flags are left
    // to parse.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

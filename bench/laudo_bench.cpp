// Image-report layout 03 of a 30-page report written as PDF (database reads, RTF reading, banded pages),
// beside QTextDocument::print of the same text, over fresh demo databases.
#include "foundation/instalacao.h"
#include "foundation/janelas.h"
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "imaging/impressaolaudo.h"
#include "imaging/regras/editorlaudo.h"
#include "imaging/regras/imagemvideo.h"
#include "platform/print/document.h"
#include "platform/richtext/richtext.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>
#include "base.h"

namespace {

// The same RTF is stored as the report's document and parsed by the floor benchmark, so both sides
// render identical text.
QByteArray g_rtf;
// Both PDFs are rewritten on every iteration inside the temporary folder, which QTemporaryDir
// removes when main returns.
QString g_pasta;

QByteArray textolongo()
{
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 ";
    // About 39 lines a page of layout 03: 30 pages.
    for (int i = 1; i <= 1170; ++i)
        r += "{\\b Achado " + QByteArray::number(i) +
             ":} mucosa g\\'e1strica de aspecto normal, sem les\\'f5es vis\\'edveis ao exame.\\par ";
    // Closes the group opened at the start of the RTF.
    return r + "}";
}

// Each iteration builds the layout-03 window and types the requisition and exam of the key stored
// in main. The PDF export therefore reads the image record and document written there. A failed
// export marks the benchmark as errored and leaves the loop.
void BM_Layout03Pdf(benchmark::State& state)
{
    const QString arquivo = QDir(g_pasta).filePath(QStringLiteral("laudo03.pdf"));
    for (auto _ : state) {
        Tfrmimpressaolaudovideo j(Tfrmimpressaolaudovideo::Modelo::L03);
        definetexto(j, QStringLiteral("ed_req"), QStringLiteral("000001"));
        definetexto(j, QStringLiteral("ed_exm"), QStringLiteral("0010"));
        if (!j.exportapdf(arquivo)) {
            state.SkipWithError("no PDF");
            break;
        }
    }
}

void BM_TextDocumentPrint(benchmark::State& state)
{
    const QString arquivo = QDir(g_pasta).filePath(QStringLiteral("texto.pdf"));
    for (auto _ : state) {
        // RTF parsing is inside the loop, matching the window, which reads the stored RTF on each
        // export.
        auto doc = richtext::read(g_rtf);
        QPdfWriter w(arquivo);
        w.setResolution(1200);
        doc->print(&w);
    }
}

}  // namespace

// Order matters: the database is created and the report stored before any benchmark is registered,
// and TDM::destroi closes the connection before the temporary folder is removed.
int main(int argc, char** argv)
{
    benchsupport::semtela();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QString senha = benchsupport::senha();
    QTemporaryDir pasta;
    g_pasta = pasta.path();
    if (!benchsupport::criabase(pasta.path(), true, senha))
        return 1;
    QDir::setCurrent(pasta.path());
    TDM::cria(pasta.path());
    sessao().uscodigo = QStringLiteral("MED");
    sessao().empcidade = QStringLiteral("Campinas");
    GravacaoImagens g;
    // This key matches the values BM_Layout03Pdf types into ed_req and ed_exm.
    g.chave = {QStringLiteral("000001"), QStringLiteral("0010")};
    g.mat = QStringLiteral("000003");
    g.data = QStringLiteral("12/03/2014");
    g.hora = QStringLiteral("09:40");
    g.medico = QStringLiteral("0001");
    g_rtf = textolongo();
    // Success is a returned message equal to MSG_IMAGENS_GRAVADAS from gravaimagens and an empty
    // string from gravadocumento. The document key "L0000010010" is "L" followed by the
    // requisition 000001 and the exam 0010.
    if (gravaimagens(g, sessao().uscodigo) != QString::fromUtf8(MSG_IMAGENS_GRAVADAS) ||
        !gravadocumento(QStringLiteral("L0000010010"), g_rtf).isEmpty()) {
        std::fprintf(stderr, "cannot store the report\n");
        return 1;
    }
    benchmark::RegisterBenchmark("Layout03Pdf30Pages", BM_Layout03Pdf)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TextDocumentPrint", BM_TextDocumentPrint)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TDM::destroi();
    return 0;
}

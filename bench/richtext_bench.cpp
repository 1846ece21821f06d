// Reading and writing a 1 MB report text in RTF: paragraphs of findings with bold and italic words,
// accents, a bulleted conclusion and a table of measurements every few paragraphs.
#include "platform/richtext/richtext.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

namespace {

// The target size of the generated RTF: 1 << 20 = 1,048,576 bytes.
constexpr qsizetype kTargetBytes = 1 << 20;

// Appends section n as a justified paragraph with a bold heading, plain text and one italic
// phrase; a table follows when n is a multiple of 5 and a bulleted list when it is a multiple of
// 7, so n = 35 gets both.
void addSection(QTextCursor& c, int n)
{
    QTextCharFormat plain;
    plain.setFontFamilies({QStringLiteral("Arial")});
    plain.setFontPointSize(11);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic = plain;
    italic.setFontItalic(true);

    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    justified.setTextIndent(30);
    justified.setBottomMargin(6);
    c.insertBlock(justified);
    c.insertText(QStringLiteral("Exame %1: ").arg(n), bold);
    c.insertText(QStringLiteral(
                     "fígado de dimensões normais, contornos regulares e ecotextura homogênea; vesícula biliar "
                     "com paredes finas, sem cálculos; vias biliares não dilatadas. "),
                 plain);
    c.insertText(QStringLiteral("Pâncreas parcialmente visível"), italic);
    c.insertText(QStringLiteral(
                     ", sem alterações. Rins tópicos, com relação córtico-medular preservada e sem sinais de "
                     "hidronefrose. Baço homogêneo, medindo 10,5 cm. Bexiga com boa repleção."),
                 plain);
    if (n % 5 == 0) {
        QTextTableFormat tf;
        tf.setBorder(1);
        tf.setBorderCollapse(true);
        tf.setCellPadding(3);
        tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 200),
                                      QTextLength(QTextLength::FixedLength, 80),
                                      QTextLength(QTextLength::FixedLength, 60)});
        // A new block first, so the table goes after the paragraph's text.
        c.insertBlock();
        QTextTable* t = c.insertTable(4, 3, tf);
        const char* rows[4][3] = {{"Órgão", "Medida", "Unidade"},
                                  {"Fígado", "14,2", "cm"},
                                  {"Rim direito", "10,8", "cm"},
                                  {"Rim esquerdo", "11,1", "cm"}};
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 3; ++col)
                t->cellAt(r, col).firstCursorPosition().insertText(QString::fromUtf8(rows[r][col]), r ? plain : bold);
        // Moves the cursor to just past the table, so the next section is inserted after it and
        // not into its last cell.
        c.setPosition(t->lastPosition() + 1);
    }
    if (n % 7 == 0) {
        QTextListFormat bullets;
        bullets.setStyle(QTextListFormat::ListDisc);
        // A default block format, so the list items do not take the justified indent of the
        // paragraphs.
        c.insertBlock(QTextBlockFormat());
        c.createList(bullets);
        c.insertText(QStringLiteral("Conclusão: exame dentro dos limites da normalidade."), plain);
        c.insertBlock();
        c.insertText(QStringLiteral("Sugere-se correlação clínica e laboratorial."), plain);
    }
}

// Built once, on the first call: sections are added until the written RTF reaches kTargetBytes,
// but the size is measured only every 200 sections, so the result is at least 1 MiB and can exceed
// it by up to 200 sections.
const QByteArray& reportRtf()
{
    static const QByteArray rtf = [] {
        QTextDocument doc;
        QTextCursor c(&doc);
        QByteArray bytes;
        for (int n = 1; bytes.size() < kTargetBytes; ++n) {
            addSection(c, n);
            if (n % 200 == 0)
                bytes = richtext::write(doc);
        }
        // No section has been added since the last measurement, so this final write renders the
        // same document that ended the loop.
        return richtext::write(doc);
    }();
    return rtf;
}

void BM_ReadReport(benchmark::State& state)
{
    const QByteArray& rtf = reportRtf();
    for (auto _ : state) {
        QTextDocument doc;
        richtext::read(rtf, doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    // Each iteration reads the whole RTF, so the bytes processed are the iterations times its
    // size.
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.counters["rtf_bytes"] = double(rtf.size());
}
BENCHMARK(BM_ReadReport)->Unit(benchmark::kMillisecond);

void BM_WriteReport(benchmark::State& state)
{
    QTextDocument doc;
    richtext::read(reportRtf(), doc);
    qsizetype size = 0;
    for (auto _ : state) {
        // Every iteration writes the same document, so the size of the last write is used for the
        // byte count.
        const QByteArray rtf = richtext::write(doc);
        size = rtf.size();
        benchmark::DoNotOptimize(rtf.constData());
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_WriteReport)->Unit(benchmark::kMillisecond);

void BM_PlainTextOfReport(benchmark::State& state)
{
    QTextDocument doc;
    richtext::read(reportRtf(), doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(richtext::plainText(doc).size());
}
BENCHMARK(BM_PlainTextOfReport)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Set before QGuiApplication is created, so the documents and fonts work with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

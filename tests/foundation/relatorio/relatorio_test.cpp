// The shared report set-ups and page headers, run as a user would and read back from the PDF.
#include "foundation/relatorio.h"
#include "fixture.h"
#include "platform/print/preview.h"
#include "platform/print/report.h"
#include "support/pdf.h"
#include "support/script.h"

#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QRadioButton>

using pdftest::Pdf;

namespace {

using relatorioSetup = RelatorioTest;

// Body line for row i: the number zero-padded to four digits twice, so item(7) is "0007 PACIENTE
// NUMERO 0007" and each row is unique to search for.
QString item(int i) { return QStringLiteral("%1 PACIENTE NUMERO %1").arg(i, 4, 10, QLatin1Char('0')); }

enum class Cabecalho { Simples, Endereco };

// A report with the standard header over `lines` body lines; `bodyFont` gets the font the body starts in.
void monta(print::Report& r, Cabecalho tipo, int lines, QFont* bodyFont = nullptr)
{
    // Runs for every page; both header kinds get the same title, column line and subtitle, so
    // tests can compare them by text.
    r.onPageHeader = [tipo](print::Canvas& c) {
        const QString titulo = QStringLiteral("RELAÇÃO DE ATENDIMENTOS");
        const QString colunas = QStringLiteral("CODIGO  NOME DO PACIENTE");
        const QString subtitulo = QStringLiteral("Período: 01/03/2024 a 31/03/2024");
        if (tipo == Cabecalho::Simples)
            cabecalhorelatorio(c, titulo, colunas, subtitulo);
        else
            cabecalhorelatorioendereco(c, titulo, colunas, subtitulo);
    };
    // Captures the canvas font before printing anything, which is the font the page header left
    // behind.
    r.onPrint = [lines, bodyFont](print::Canvas& c) {
        if (bodyFont)
            *bodyFont = c.font();
        for (int i = 1; i <= lines; ++i) {
            c.print(item(i));
            c.newLine();
        }
    };
}

// Runs the A4 set-up choosing a PDF file in its options dialog, and reads the file.
Pdf imprimea4(print::Report& r, const QString& file)
{
    // Constructed before configurarelatorioa4 so its dialog handler and message list catch what
    // the set-up shows.
    testing_support::ScriptedUser user;
    user.onDialog[QStringLiteral("printOptions")] = [&file](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Opções de Impressão"));
        // Picking the file destination and naming the file makes the set-up write a PDF instead of
        // printing.
        testing_support::child<QRadioButton>(d, QStringLiteral("destFile"))->click();
        testing_support::child<QLineEdit>(d, QStringLiteral("fileName"))->setText(file);
        return int(QDialog::Accepted);
    };
    configurarelatorioa4(r);
    // A message box during set-up means something went wrong before the PDF was written.
    EXPECT_TRUE(user.messages.isEmpty());
    return Pdf(file);
}

TEST_F(relatorioSetup, HeaderOnEveryPageWithRightColumnByOrientation)
{
    struct Case {
        QString orientacao;
        double largura, x;
    };
    // Orientation "P" gives landscape A4 (29.7 cm wide); "R" and empty both give portrait (21 cm).
    // The page number and user sit at x 23 and 17 cm respectively.
    const Case cases[] = {{QStringLiteral("P"), 29.7, 23}, {QStringLiteral("R"), 21.0, 17}, {QString(), 21.0, 17}};
    for (const Case& k : cases) {
        sessao().orientacao = k.orientacao;
        print::Report r;
        QFont bodyFont;
        monta(r, Cabecalho::Simples, 150, &bodyFont);
        // File names differ per case, the empty orientation giving "a4.pdf", so no case reads an
        // earlier case's output.
        const Pdf pdf = imprimea4(r, path(QStringLiteral("a4%1.pdf").arg(k.orientacao)));
        const int n = pdf.pages();
        // 150 body lines must overflow one page, otherwise the header checks below would cover
        // only the first page.
        ASSERT_GE(n, 2) << k.orientacao.toStdString();
        EXPECT_NEAR(pdf.size(0).width(), k.largura, 0.03);

        for (int p = 0; p < n; ++p) {
            const auto empresa = pdf.find(p, QStringLiteral("CLINICA SAO LUCAS LTDA"));
            // Each page must print the final total n, e.g. "Página 1 de 3" on the first of three
            // pages.
            const auto pagina = pdf.find(p, QStringLiteral("Página %1 de %2").arg(p + 1).arg(n));
            const auto quenor = pdf.find(p, QStringLiteral("QUENOR"));
            const auto gestao = pdf.find(p, QStringLiteral("Gestão Hospitalar"));
            const auto titulo = pdf.find(p, QStringLiteral("RELAÇÃO DE ATENDIMENTOS"));
            const auto por = pdf.find(p, QStringLiteral("Por: ADM Em: 05/03/2024"));
            const auto subtitulo = pdf.find(p, QStringLiteral("Período: 01/03/2024 a 31/03/2024"));
            const auto colunas = pdf.find(p, QStringLiteral("CODIGO"));
            ASSERT_TRUE(empresa && pagina && quenor && gestao && titulo && por && subtitulo && colunas)
                << "page " << p << " orientacao " << k.orientacao.toStdString();

            EXPECT_NEAR(empresa->left(), 1, 0.05);
            EXPECT_NEAR(empresa->top(), 1, 0.15);
            EXPECT_NEAR(pagina->left(), k.x, 0.05);
            EXPECT_NEAR(por->left(), k.x, 0.05);
            // The midpoint from the start of "QUENOR" to the end of "Gestão Hospitalar" must be
            // the page centre, which checks the product line is centred as one piece.
            EXPECT_NEAR((quenor->left() + gestao->right()) / 2, k.largura / 2, 0.05);
            EXPECT_NEAR((titulo->left() + titulo->right()) / 2, k.largura / 2, 0.05);
            // Product line and page number share the first line; title and user the second.
            EXPECT_NEAR(pagina->top(), quenor->top(), 0.1);
            EXPECT_NEAR(por->bottom(), titulo->bottom(), 0.1);
            // The 0.05 cm slack allows touching boxes; the title must not overlap the company
            // line.
            EXPECT_GT(titulo->top(), empresa->bottom() - 0.05);
            EXPECT_GT(subtitulo->top(), titulo->bottom() - 0.05);
            EXPECT_NEAR(subtitulo->left(), 1, 0.05);
            // An empty line between subtitle and column line.
            EXPECT_GT(colunas->top() - subtitulo->bottom(), 0.25);
            EXPECT_NEAR(colunas->left(), 1, 0.05);
        }
        // The body prints in the font the header leaves: "Courier new" 8, not bold.
        EXPECT_EQ(bodyFont.pointSizeF(), 8);
        EXPECT_FALSE(bodyFont.bold());
        EXPECT_EQ(bodyFont.family().toLower(), QStringLiteral("courier new"));
        // The last row on the last page shows no body line is lost across page breaks.
        EXPECT_TRUE(pdf.find(n - 1, item(150)));
    }
}

// Prints the same five-line report with each header kind, so differences come from the header
// alone.
TEST_F(relatorioSetup, HeaderWithAddressLine)
{
    print::Report simples;
    monta(simples, Cabecalho::Simples, 5);
    const Pdf a = imprimea4(simples, path(QStringLiteral("simples.pdf")));
    print::Report endereco;
    monta(endereco, Cabecalho::Endereco, 5);
    const Pdf b = imprimea4(endereco, path(QStringLiteral("endereco.pdf")));

    // Address, city and state from the fixture session, joined as address, space, city, dash,
    // state.
    const auto linha = b.find(0, QStringLiteral("Rua das Flores 100 Recife-PE"));
    ASSERT_TRUE(linha);
    // The plain header never prints the address.
    EXPECT_FALSE(a.find(0, QStringLiteral("Rua das Flores")));
    const auto empresa = b.find(0, QStringLiteral("CLINICA SAO LUCAS LTDA"));
    const auto titulo = b.find(0, QStringLiteral("RELAÇÃO DE ATENDIMENTOS"));
    EXPECT_NEAR(linha->left(), 1, 0.05);
    EXPECT_GT(linha->top(), empresa->bottom() - 0.05);
    EXPECT_LT(linha->bottom(), titulo->top() + 0.05);
    EXPECT_TRUE(b.find(0, QStringLiteral("Página 1 de 1")));
    EXPECT_TRUE(b.find(0, QStringLiteral("Por: ADM Em: 05/03/2024")));

    // One line, not two, between subtitle and column line.
    auto gap = [](const Pdf& pdf) {
        return pdf.find(0, QStringLiteral("CODIGO"))->top() -
               pdf.find(0, QStringLiteral("Período: 01/03/2024 a 31/03/2024"))->top();
    };
    // Top to top, the plain header spans two line heights (subtitle, empty line) and the address
    // header one, so the ratio is about 2; 1.6 leaves room for rounding.
    EXPECT_GT(gap(a), gap(b) * 1.6);
}

TEST_F(relatorioSetup, LeftMarginFromTheSession)
{
    struct Case {
        int margem, esperada;
    };
    // Margin 0 is replaced by 1 cm, while 3 is kept; both the company name and the body start at
    // that margin.
    for (const Case k : {Case{0, 1}, Case{3, 3}}) {
        sessao().margemesq = k.margem;
        print::Report r;
        monta(r, Cabecalho::Simples, 3);
        const Pdf pdf = imprimea4(r, path(QStringLiteral("m%1.pdf").arg(k.margem)));
        // The set-up writes the margin it used back into the session.
        EXPECT_EQ(sessao().margemesq, k.esperada);
        EXPECT_NEAR(pdf.find(0, QStringLiteral("CLINICA SAO LUCAS LTDA"))->left(), k.esperada, 0.05);
        EXPECT_NEAR(pdf.find(0, item(1))->left(), k.esperada, 0.05);
    }
}

TEST_F(relatorioSetup, PageSetUps)
{
    struct Case {
        const char* nome;
        void (*setup)(print::Report&, QWidget*);
        QString papelrel, papel, orientacao;
        QPageSize::PageSizeId antes, depois;
        QMarginsF margens;
        QPageLayout::Orientation sentido;
    };
    // Page size comes from papelrel in the A4 set-up and from papel in the A5 set-up; empty gives
    // the set-up's own size, and an unknown name ("XYZ", "N") leaves the size set before. A4 gets
    // 1 cm on every side, A5 only on the left; "P" means landscape.
    const Case cases[] = {
        {"a4",
         configurarelatorioa4,
         {},
         {},
         QStringLiteral("P"),
         QPageSize::A5,
         QPageSize::A4,
         {1, 1, 1, 1},
         QPageLayout::Landscape},
        {"a4 papelrel",
         configurarelatorioa4,
         QStringLiteral("letter"),
         {},
         QStringLiteral("R"),
         QPageSize::A4,
         QPageSize::Letter,
         {1, 1, 1, 1},
         QPageLayout::Portrait},
        {"a4 papel desconhecido",
         configurarelatorioa4,
         QStringLiteral("XYZ"),
         {},
         {},
         QPageSize::A5,
         QPageSize::A5,
         {1, 1, 1, 1},
         QPageLayout::Portrait},
        {"a5",
         configurarelatorioa5,
         {},
         {},
         QStringLiteral("R"),
         QPageSize::A4,
         QPageSize::A5,
         {1, 0, 0, 0},
         QPageLayout::Portrait},
        {"a5 em a4",
         configurarelatorioa5,
         {},
         QStringLiteral("A4"),
         QStringLiteral("P"),
         QPageSize::A5,
         QPageSize::A4,
         {1, 0, 0, 0},
         QPageLayout::Landscape},
        {"a5 papel N",
         configurarelatorioa5,
         {},
         QStringLiteral("N"),
         {},
         QPageSize::Letter,
         QPageSize::Letter,
         {1, 0, 0, 0},
         QPageLayout::Portrait},
    };
    for (const Case& k : cases) {
        Sessao& s = sessao();
        s.margemesq = 0;
        s.papelrel = k.papelrel;
        s.papel = k.papel;
        s.orientacao = k.orientacao;
        testing_support::ScriptedUser user;  // the options dialog is cancelled
        print::Report r;
        r.setPageSize(QPageSize(k.antes));
        // Runs with no parent widget; since nothing is printed, only the layout left on the report
        // is checked.
        k.setup(r, nullptr);
        EXPECT_EQ(r.pageSize().id(), k.depois) << k.nome;
        EXPECT_EQ(r.margins(), k.margens) << k.nome;
        EXPECT_EQ(r.orientation(), k.sentido) << k.nome;
        EXPECT_EQ(r.copies, 1);
        EXPECT_EQ(r.title(), QStringLiteral("Relatório"));
        EXPECT_EQ(r.texts.options, QStringLiteral("Opções de Impressão"));
        EXPECT_EQ(r.texts.status, QStringLiteral("Status"));
        EXPECT_EQ(r.texts.preview, QStringLiteral("Visualização do Relatório"));
        EXPECT_EQ(r.texts.fileStatus, QStringLiteral("Gerando a página %p"));
        EXPECT_EQ(r.texts.printStatus, QStringLiteral("Imprimindo a página %p"));
        // Exactly one dialog, the options one, whatever the paper case.
        EXPECT_EQ(user.dialogsShown, QStringList{QStringLiteral("printOptions")});
    }
}

TEST_F(relatorioSetup, PreviewIsMaximisedAtZoom110)
{
    sessao().orientacao = QStringLiteral("P");
    testing_support::ScriptedUser user;
    // Accepting the options dialog with its defaults goes on to the preview.
    user.onDialog[QStringLiteral("printOptions")] = [](QDialog&) { return int(QDialog::Accepted); };
    int paginas = 0;
    user.onDialog[QStringLiteral("printPreview")] = [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Visualização do Relatório"));
        // windowState is a flag set, so the maximised bit is tested on its own.
        EXPECT_TRUE(d.windowState() & Qt::WindowMaximized);
        auto* preview = testing_support::child<print::PreviewWidget>(d, QStringLiteral("previewWidget"));
        paginas = preview->pageCount();
        EXPECT_NEAR(preview->view()->zoomFactor(), 1.1, 1e-9);
        return int(QDialog::Accepted);
    };
    print::Report r;
    monta(r, Cabecalho::Simples, 150);
    configurarelatorioa4(r);
    // Options must come before preview, and nothing else may open.
    EXPECT_EQ(user.dialogsShown, (QStringList{QStringLiteral("printOptions"), QStringLiteral("printPreview")}));
    // The preview shows the same number of pages that print::pageCount computes for the same
    // report.
    EXPECT_EQ(paginas, print::pageCount(r));
    EXPECT_GE(paginas, 2);
}

}  // namespace

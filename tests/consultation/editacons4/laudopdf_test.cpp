// The stored image report from the clinical-history tab: the double click previews it in the report
// layout, and "Gerar o PDF do exame selecionado" writes it into the reports' folder.
#include "editor.h"
#include "foundation/janelas.h"
#include "imaging/registro.h"
#include "imaging/regras/editorlaudo.h"
#include "imaging/regras/imagemvideo.h"
#include "platform/os/settings.h"
#include "platform/print/preview.h"
#include "support/pdf.h"

#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace editor_teste;

// This fixture registers the imaging windows and adds exam 0010 for requisition 000001 of patient
// 000003, ten days back. It then stores the exam's images and an RTF report, so the history tab
// lists one exam with a report to print.
class LaudoPdf : public Editor4 {
protected:
    void SetUp() override
    {
        Editor4::SetUp();
        registrajanelasimagem();
        executa(
            QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_exame, mex_data, mex_cr, "
                           "mex_medicolaudo, mex_requisicao, mex_cdatend) values "
                           "(901, '000003', '0010', current_date - 10, 'E', '0001', '000001', '')"));
        GravacaoImagens g;
        g.chave = {QStringLiteral("000001"), QStringLiteral("0010")};
        g.mat = QStringLiteral("000003");
        g.data = QStringLiteral("12/03/2014");
        g.hora = QStringLiteral("09:40");
        g.medico = QStringLiteral("0001");
        ASSERT_EQ(gravaimagens(g, QStringLiteral("MED")), QString::fromUtf8(MSG_IMAGENS_GRAVADAS));
        // The stored RTF writes the ô as a code page 1252 escape, and both tests expect it back as
        // "Esôfago" in the PDF. An empty return means the document was stored.
        ASSERT_EQ(gravadocumento(QStringLiteral("L0000010010"),
                                 "{\\rtf1\\ansi\\ansicpg1252 Es\\'f4fago de calibre normal.\\par}"),
                  QString());
    }
    // The grid row of requisition 000001.
    static int linhadoexame(QTableWidget& grade)
    {
        // Column 3 holds the requisition. Rows without an item there are skipped, and -1 means the
        // exam is not listed.
        for (int i = 0; i < grade.rowCount(); ++i)
            if (grade.item(i, 3) && grade.item(i, 3)->text() == QLatin1String("000001"))
                return i;
        return -1;
    }
};

TEST_F(LaudoPdf, DoubleClickPreviewsTheStoredReport)
{
    auto e = abre(3);
    controle<QTabWidget>(*e, "pg")->setCurrentIndex(4);
    auto* grade = controle<QTableWidget>(*e, "DBGrid6");
    const int linha = linhadoexame(*grade);
    ASSERT_GE(linha, 0);
    const QString arquivo = ws.path(QStringLiteral("previa.pdf"));
    // The report dialog is run with its own exec so that the preview it opens reaches the
    // printPreview handler. That handler saves the preview as the PDF read below.
    user.onDialog[QStringLiteral("Tfrmimpressaolaudovideo03")] = [](QDialog& d) { return d.exec(); };
    user.onDialog[QStringLiteral("printPreview")] = [&](QDialog& d) {
        testing_support::child<print::PreviewWidget>(d, QStringLiteral("previewWidget"))->savePdf(arquivo);
        return int(QDialog::Accepted);
    };
    emit grade->cellDoubleClicked(linha, 1);
    EXPECT_TRUE(pdftest::Pdf(arquivo).text(0).contains(QStringLiteral("Esôfago de calibre normal.")));
}

TEST_F(LaudoPdf, PdfButtonWritesTheReportIntoTheReportsFolder)
{
    os::setWorkstationSetting(QStringLiteral("pastas/laudos"), ws.path(QStringLiteral("laudos")));
    auto e = abre(3);
    controle<QTabWidget>(*e, "pg")->setCurrentIndex(4);
    controle<QTableWidget>(*e, "DBGrid6")->setCurrentCell(linhadoexame(*controle<QTableWidget>(*e, "DBGrid6")), 0);
    auto* botao = controle<QPushButton>(*e, "BitBtn62");
    ASSERT_TRUE(botao->isEnabled());
    botao->click();
    // The file name joins patient, requisition and exam name with underscores. The message gives
    // the name without the ".PDF" that the file itself ends in.
    const QString nome =
        ws.path(QStringLiteral("laudos/ANA BEATRIZ OLIVEIRA LIMA_000001_VIDEOENDOSCOPIA DIGESTIVA ALTA"));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Foi gerado o PDF: ") + nome});
    EXPECT_TRUE(
        pdftest::Pdf(nome + QStringLiteral(".PDF")).text(0).contains(QStringLiteral("Esôfago de calibre normal.")));
    // Names that would make folders or odd files become plain.
    executa(QStringLiteral("update cdpac set pc_nome = 'ANA/BEATRIZ\\LIMA' where pc_mat = '000003'"));
    user.messages.clear();
    e = abre(3);
    controle<QTabWidget>(*e, "pg")->setCurrentIndex(4);
    controle<QTableWidget>(*e, "DBGrid6")->setCurrentCell(linhadoexame(*controle<QTableWidget>(*e, "DBGrid6")), 0);
    controle<QPushButton>(*e, "BitBtn62")->click();
    EXPECT_TRUE(
        QFile::exists(ws.path(QStringLiteral("laudos/ANA_BEATRIZ_LIMA_000001_VIDEOENDOSCOPIA DIGESTIVA ALTA.PDF"))))
        << user.messages.join('|').toStdString();
}

// The clinical-history tab of the attendance editor: the gynaeco-obstetric template, the exams that
// have a report, their report key and the exam images on the image server.
#include "editor.h"
#include "foundation/janelas.h"
#include "platform/os/settings.h"
#include "support/servers.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace editor_teste;

class Historia : public Editor4 {
protected:
    // Four exam rows for patient 000003 are added after the base data, before any editor is
    // opened.
    void SetUp() override
    {
        Editor4::SetUp();
        // Patient 000003: a report by requisition, one by account (both keys set), one not reported,
        // and a consultation line.
        const char* linhas[] = {
            "(901, '000003', '0001', current_date - 10, 'E', '0001', '057', '')",
            "(902, '000003', '0001', current_date - 5, 'E', '0001', '000123', '000045')",
            "(903, '000003', '0001', current_date - 2, 'E', '', '000124', '')",
            "(904, '000003', '0001', current_date - 1, 'C', '0001', '000125', '')",
        };
        // Columns in order: record, patient, exam, date, type, reporting doctor, requisition and
        // account.
        for (const char* l : linhas)
            executa(QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_exame, mex_data, mex_cr, "
                                   "mex_medicolaudo, mex_requisicao, mex_cdatend) values ") +
                    QString::fromLatin1(l));
    }
};

TEST_F(Historia, GynaecoObstetricTemplateAppendsItsBlock)
{
    auto e = abre(3);
    controle<QPlainTextEdit>(*e, "ed_antecedente")->setPlainText(QStringLiteral("HAS"));
    controle<QPushButton>(*e, "BitBtn22")->click();
    controle<QPushButton>(*e, "BitBtn59")->click();
    const QStringList linhas = controle<QPlainTextEdit>(*e, "ed_antecedente")->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(linhas.size(), 33);
    EXPECT_EQ(linhas[1], QStringLiteral("ANTECEDENTES GINECO-OBSTÉTRICOS"));
    EXPECT_EQ(linhas[10], QStringLiteral("Aborto:  "));
    EXPECT_EQ(linhas[16], QStringLiteral("Última Mamografia:"));
    EXPECT_EQ(linhas[17], QStringLiteral("ANTECEDENTES GINECO-OBSTÉTRICOS"));
}

TEST_F(Historia, ExamsDoneAndTheirReportKey)
{
    auto e = abre(3);
    // Record 903 has no reporting doctor and 904 is a consultation line, so only 902 and 901
    // remain, and 902, five days old, comes before 901, ten days old.
    ASSERT_EQ(controle<QTableWidget>(*e, "DBGrid6")->rowCount(), 2) << "only reported exams";
    EXPECT_EQ(controle<QTableWidget>(*e, "DBGrid6")->item(0, 5)->text(), QStringLiteral("902")) << "newest first";
    // Row 0, record 902, has requisition 000123 and account 000045; the account is returned and
    // the session code is set to CTA, while row 1 returns its requisition and clears the code.
    EXPECT_EQ(e->chavelaudo(0, true), QStringLiteral("000045")) << "the account wins";
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("CTA"));
    EXPECT_EQ(e->chavelaudo(1, true), QStringLiteral("057"));
    EXPECT_TRUE(sessao().retcodigo.isEmpty());

    // A double click shows the row's report through the image-report layout, read by that key.
    registrajanela(QStringLiteral("Tfrmimpressaolaudovideo03"), [] {
        auto j = std::make_unique<QDialog>();
        j->setObjectName(QStringLiteral("frmimpressaolaudovideo03"));
        for (const char* n : {"ed_req", "ed_exm"})
            (new QLineEdit(j.get()))->setObjectName(QString::fromLatin1(n));
        return j;
    });
    QStringList vistos;
    // Each time the layout opens, the requisition, exam and session code it sees are recorded, and
    // the dialog is accepted.
    user.onDialog[QStringLiteral("frmimpressaolaudovideo03")] = [&](QDialog& d) {
        vistos << d.findChild<QLineEdit*>(QStringLiteral("ed_req"))->text() + QLatin1Char('|') +
                      d.findChild<QLineEdit*>(QStringLiteral("ed_exm"))->text() + QLatin1Char('|') + sessao().retcodigo;
        return int(QDialog::Accepted);
    };
    controle<QTabWidget>(*e, "pg")->setCurrentIndex(4);
    for (int linha : {0, 1}) {
        QWidget* grade = controle<QTableWidget>(*e, "DBGrid6")->viewport();
        const QPoint ponto = controle<QTableWidget>(*e, "DBGrid6")
                                 ->visualItemRect(controle<QTableWidget>(*e, "DBGrid6")->item(linha, 1))
                                 .center();
        // A double click arrives as a click, then the second press.
        QTest::mouseClick(grade, Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(grade, Qt::LeftButton, {}, ponto);
        // Release closes the second press so the next row starts from a clean mouse state.
        QTest::mouseRelease(grade, Qt::LeftButton, {}, ponto);
    }
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("000045|0001|CTA"), QStringLiteral("057|0001|")}))
        << "the account wins, and tells the layout so";
}

TEST_F(Historia, ExamImagesFromTheImageServer)
{
    QTemporaryDir remoto;
    QFile f(QDir(remoto.path()).filePath(QStringLiteral("57@@.pdf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n%fake\n");
    f.close();
    // The FTP server serves the temporary directory holding the single PDF, with the password the
    // editor is configured to send.
    testing_support::FtpServer servidor(remoto.path(), QStringLiteral("quenor_imagem"), QStringLiteral("123"));
    os::setWorkstationSetting(QStringLiteral("ftpimagem/servidor"), QStringLiteral("127.0.0.1"));
    os::setWorkstationSetting(QStringLiteral("ftpimagem/porta"), servidor.port());
    os::setWorkstationSetting(QStringLiteral("ftpimagem/senha"), QStringLiteral("123"));
    const QString temp = ws.path(QStringLiteral("temp.pdf"));

    // Elsewhere than at the image-server installation the buttons do nothing.
    auto outra = abre(3);
    // Row 1 is record 901, requisition 057.
    controle<QTableWidget>(*outra, "DBGrid6")->setCurrentCell(1, 0);
    controle<QPushButton>(*outra, "BitBtn65")->click();
    // No download and no message at an installation other than the image-server one.
    EXPECT_FALSE(QFile::exists(temp));
    EXPECT_TRUE(user.messages.isEmpty());

    // The company name is switched to the installation whose image buttons work.
    sessao().emprazao = QStringLiteral("DUNAR");
    auto e = abre(3);
    controle<QTableWidget>(*e, "DBGrid6")->setCurrentCell(1, 0);  // requisition 057
    controle<QPushButton>(*e, "BitBtn65")->click();               // third button: "57@@.pdf"
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFile::exists(temp));
    for (QPushButton* b : {controle<QPushButton>(*e, "BitBtn63"), controle<QPushButton>(*e, "BitBtn64")}) {
        user.messages.clear();
        b->click();
        // The other two buttons first remove the earlier download, then find no file of theirs on
        // the server, and each shows its own not-available text.
        EXPECT_FALSE(QFile::exists(temp)) << "an older download never stays";
        EXPECT_EQ(user.messages, QStringList{b == controle<QPushButton>(*e, "BitBtn63")
                                                 ? QStringLiteral("Imagens não disponíveis ou exame não realizado")
                                                 : QStringLiteral("Imagens não disponíveis ")});
    }
    // A key that is no number asks the server for nothing.
    executa(QStringLiteral("update cdmvmex set mex_requisicao = '05A' where mex_registro = 901"));
    auto g = abre(3);
    controle<QTableWidget>(*g, "DBGrid6")->setCurrentCell(1, 0);
    user.messages.clear();
    controle<QPushButton>(*g, "BitBtn63")->click();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("selecione o exame")});
    EXPECT_FALSE(QFile::exists(temp));
}

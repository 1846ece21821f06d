// The exams done with a report, as both editors share them: the report key, the file names made
// safe, and in the evolution editor's "Exames realizados" tab the list, the report's preview and PDF,
// the image documents from an FTP server on loopback and "Docs.".
#include "consultation/examesfeitos.h"
#include "asocomum.h"
#include "consultation/editacons3/exames.h"
#include "imaging/registro.h"
#include "imaging/regras/editorlaudo.h"
#include "imaging/regras/imagemvideo.h"
#include "platform/os/settings.h"
#include "support/servers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace aso_teste;
using atendimento_teste::executa;

// Fixture adding four cdmvmex rows for patient 000004 to the demo data, each differing in account,
// requisition, report physician or row type, so the tests can tell which rows the shared list
// keeps.
class ExamesFeitos : public AsoBase {
protected:
    void SetUp() override
    {
        AsoBase::SetUp();
        // Patient 000004 besides the demo X-ray (requisition 000057): an exam of an account, one of
        // both, one without report and a consultation line.
        const char* linhas[] = {
            "(951, '000004', '0010', current_date - 5, 'E', '0001', '', '000045')",
            "(952, '000004', '0010', current_date - 3, 'E', '0001', '000123', '000046')",
            "(953, '000004', '0010', current_date - 2, 'E', '', '000124', '')",
            "(954, '000004', '0001', current_date - 1, 'C', '0001', '000125', '')",
        };
        // Dates are relative to current_date, so the newest-first order holds on whatever day the
        // tests run.
        for (const char* l : linhas)
            executa(QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_exame, mex_data, mex_cr, "
                                   "mex_medicolaudo, mex_requisicao, mex_cdatend) values ") +
                    QString::fromLatin1(l));
    }
};

TEST_F(ExamesFeitos, ReportKeyOfEachRow)
{
    Examesfeitos f;
    f.abre(QStringLiteral("000004"));
    // Of the four inserted rows, 953 has no report physician and 954 is a consultation row; the
    // two remaining rows plus the demo X-ray make three.
    ASSERT_EQ(f.linhas().size(), 3) << "only reported exams";
    const struct {
        const char* registro;
        const char* chave;
        const char* retcodigo;
    } casos[] = {{"952", "000046", "CTA"}, {"951", "000045", "CTA"}, {"7301", "000057", ""}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.valor(i, "mex_registro"), QString::fromLatin1(casos[i].registro)) << "newest first";
        EXPECT_EQ(f.chave(i), QString::fromLatin1(casos[i].chave));
        // Presetting retcodigo shows that marcaconta overwrites it on every row, even with an
        // empty string.
        sessao().retcodigo = QStringLiteral("antes");
        f.marcaconta(i);
        EXPECT_EQ(sessao().retcodigo, QString::fromLatin1(casos[i].retcodigo));
    }
    // An index past the last row yields an empty key rather than failing.
    EXPECT_EQ(f.chave(7), QString()) << "no row";
}

TEST(ExamesFeitosNomes, RemoteImageNames)
{
    const struct {
        const char* chave;
        int botao;
        const char* nome;
    } casos[] = {{"000057", 3, "57@@.pdf"},
                 {"57", 1, "57.pdf"},
                 {"000123", 6, "123@@@@@.pdf"},
                 {"", 1, ""},
                 {"05A", 1, ""},
                 {"-5", 1, ""},
                 {"../5", 2, ""},
                 {" 57", 1, ""},
                 {"57", 7, ""}};
    // Traced through the table, the name is the key's number without leading zeros, then one @ for
    // each button past the first, then .pdf, so 000123 with button 6 gives 123 and five @. Keys
    // that are empty, non-digit, negative, path-like or start with a space give an empty name, as
    // does button 7.
    for (const auto& c : casos)
        EXPECT_EQ(Examesfeitos::arquivoimagem(QString::fromLatin1(c.chave), c.botao), QString::fromLatin1(c.nome))
            << c.chave << " " << c.botao;
}

TEST(ExamesFeitosNomes, PdfNamesStayInTheirFolder)
{
    const QString pasta = QStringLiteral("/tmp/laudos");
    const struct {
        const char* paciente;
        const char* exame;
        const char* nome;
    } casos[] = {
        {"ANA LIMA", "RAIO X", "ANA LIMA_000057_RAIO X"},
        {"ANA/BEATRIZ\\LIMA", "RX", "ANA_BEATRIZ_LIMA_000057_RX"},
        {"../../etc/passwd", "RX", "_.._etc_passwd_000057_RX"},
        {"..", "..", "_000057_"},
        {".oculto", "A\tB\nC", "oculto_000057_A_B_C"},
    };
    for (const auto& c : casos) {
        // Traced through the table, slashes, backslashes, tabs and newlines become underscores and
        // leading dots are dropped, so ../../etc/passwd becomes _.._etc_passwd and .. becomes
        // empty, which leaves _000057_ for two empty parts.
        const QString arquivo = Examesfeitos::arquivopdf(pasta, QString::fromUtf8(c.paciente), QStringLiteral("000057"),
                                                         QString::fromUtf8(c.exame));
        EXPECT_EQ(arquivo, pasta + QLatin1Char('/') + QString::fromUtf8(c.nome)) << c.paciente;
        // Whatever the patient or exam text is, the file's folder must equal the given folder.
        EXPECT_EQ(QFileInfo(arquivo).absolutePath(), pasta) << c.paciente;
    }
    // A 500-character patient name is cut so that the file name stays within 200 characters.
    EXPECT_LE(QFileInfo(Examesfeitos::arquivopdf(pasta, QString(500, QLatin1Char('N')), QStringLiteral("1"),
                                                 QStringLiteral("RX")))
                  .fileName()
                  .size(),
              200);
}

TEST_F(ExamesFeitos, TabListsPreviewsAndWritesThePdf)
{
    // The report preview and the PDF need the imaging windows registered, on top of those that
    // AsoBase registers.
    registrajanelasimagem();
    GravacaoImagens g;
    // The images are stored under account 000045 and exam 0010, matching inserted row 951.
    g.chave = {QStringLiteral("000045"), QStringLiteral("0010")};
    g.mat = QStringLiteral("000004");
    g.data = QStringLiteral("12/03/2026");
    g.hora = QStringLiteral("09:40");
    g.medico = QStringLiteral("0001");
    ASSERT_EQ(gravaimagens(g, QStringLiteral("MED")), QString::fromUtf8(MSG_IMAGENS_GRAVADAS));
    // The report is stored as RTF under L followed by that account and exam code; an empty return
    // means it was saved.
    ASSERT_EQ(gravadocumento(QStringLiteral("L0000450010"),
                             "{\\rtf1\\ansi\\ansicpg1252 Mucosa g\\'e1strica normal.\\par}"),
              QString());
    // Links account 000045 to the patient, with physician 0001.
    executa(
        QStringLiteral("insert into cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_conv, ctpc_medico) "
                       "values ('000045', '000004', '02', '0001')"));
    os::setWorkstationSetting(QStringLiteral("pastas/laudos"), ws.path(QStringLiteral("laudos")));
    // A path-like patient name checks that the PDF written from the tab stays inside the laudos
    // folder.
    executa(QStringLiteral("update cdpac set pc_nome = '../PEDRO/ALMEIDA' where pc_mat = '000004'"));
    QStringList colunas;
    QString previa;
    const QString arquivoprevia = ws.path(QStringLiteral("previa.pdf"));
    atende([&](Tfrmeditaconsulta3& e) {
        auto* grade = ctl<QTableWidget>(e, "DBGrid2");
        // Newest first, row 0 is 952, row 1 is 951 with the stored report and row 2 is the demo
        // X-ray.
        ASSERT_EQ(grade->rowCount(), 3);
        for (int c = 0; c < grade->columnCount(); ++c)
            colunas << grade->horizontalHeaderItem(c)->text() + QLatin1Char('=') + grade->item(1, c)->text();
        // The double click previews the account's report.
        user.onDialog[QStringLiteral("Tfrmimpressaolaudovideo03")] = [](QDialog& d) { return d.exec(); };
        // Called inside the step, so the printPreview handler is set just before the double click
        // opens the report's preview.
        previaem(QStringLiteral("previa.pdf"));
        // The report dialog runs for real through the handler above, and its preview is saved to
        // arquivoprevia.
        emit grade->cellDoubleClicked(1, 0);
        previa = textopdf(arquivoprevia);
        // The PDF of the same row, under a name that stays in its folder.
        grade->setCurrentCell(1, 0);
        // Cleared so that the only message left is the one from BitBtn10.
        user.messages.clear();
        ctl<QPushButton>(e, "BitBtn10")->click();
    });
    EXPECT_EQ(colunas.mid(0, 2), (QStringList{QStringLiteral("Data=") + QDate::currentDate().addDays(-5).toString(
                                                                            QStringLiteral("dd/MM/yyyy")),
                                              QStringLiteral("Exame=VIDEOENDOSCOPIA DIGESTIVA ALTA")}));
    // Column 2 is skipped; from column 3 on, the row shows its register, its account and an empty
    // requisition, as inserted for row 951.
    EXPECT_EQ(colunas.mid(3), (QStringList{QStringLiteral("Registro=951"), QStringLiteral("cdatd=000045"),
                                           QStringLiteral("requisicao=")}));
    EXPECT_TRUE(previa.contains(QStringLiteral("Mucosa gástrica normal."))) << previa.toStdString();
    // ../PEDRO/ALMEIDA becomes _PEDRO_ALMEIDA, followed by the account and the exam name; the
    // message leaves out the extension, while the file on disk ends in .PDF.
    const QString nome = ws.path(QStringLiteral("laudos/_PEDRO_ALMEIDA_000045_VIDEOENDOSCOPIA DIGESTIVA ALTA"));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Foi gerado o PDF: ") + nome});
    EXPECT_TRUE(textopdf(nome + QStringLiteral(".PDF")).contains(QStringLiteral("Mucosa gástrica normal.")));
    // The folder holds that one file and no subfolder, so nothing was written along the path in
    // the name.
    EXPECT_EQ(QDir(ws.path(QStringLiteral("laudos"))).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(nome + QStringLiteral(".PDF")).fileName()});
}

TEST_F(ExamesFeitos, PdfOfAReportThatIsNotThereSaysNothingWasWritten)
{
    registrajanelasimagem();
    os::setWorkstationSetting(QStringLiteral("pastas/laudos"), ws.path(QStringLiteral("laudos")));
    // The demo X-ray row has no stored report, so BitBtn10 must not report a written PDF.
    atende([&](Tfrmeditaconsulta3& e) {
        auto* grade = ctl<QTableWidget>(e, "DBGrid2");
        grade->setCurrentCell(2, 0);  // the demo X-ray: no stored report
        ctl<QPushButton>(e, "BitBtn10")->click();
    });
    EXPECT_FALSE(user.messages.join(QLatin1Char('|')).contains(QStringLiteral("Foi gerado o PDF: ")))
        << user.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(ExamesFeitos, ImageDocumentsFromTheImageServer)
{
    QTemporaryDir remoto;
    // 57@@.pdf is the name that arquivoimagem gives requisition 000057 with button 3.
    QFile f(QDir(remoto.path()).filePath(QStringLiteral("57@@.pdf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n%fake\n");
    f.close();
    // A loopback FTP server serves that folder with the user and password given here, and the same
    // password also reaches the program through the workstation settings.
    testing_support::FtpServer servidor(remoto.path(), QStringLiteral("quenor_imagem"), QStringLiteral("123"));
    os::setWorkstationSetting(QStringLiteral("ftpimagem/servidor"), QStringLiteral("127.0.0.1"));
    os::setWorkstationSetting(QStringLiteral("ftpimagem/porta"), servidor.port());
    os::setWorkstationSetting(QStringLiteral("ftpimagem/senha"), QStringLiteral("123"));
    const QString temp = ws.path(QStringLiteral("temp.pdf"));

    // Elsewhere than at the image-server installation the buttons do nothing.
    atende([&](Tfrmeditaconsulta3& e) {
        // Without emprazao set, BitBtn13 neither downloads a file nor shows a message.
        ctl<QTableWidget>(e, "DBGrid2")->setCurrentCell(2, 0);
        ctl<QPushButton>(e, "BitBtn13")->click();
    });
    EXPECT_FALSE(QFile::exists(temp));
    EXPECT_TRUE(user.messages.isEmpty());

    QStringList mensagens;
    bool baixou = false;
    atende([&](Tfrmeditaconsulta3& e) {
        // Setting emprazao here switches the buttons on for this visit only.
        sessao().emprazao = QStringLiteral("DUNAR");
        auto* grade = ctl<QTableWidget>(e, "DBGrid2");
        grade->setCurrentCell(2, 0);  // requisition 000057
        // BitBtn13 downloads the selected exam's document to temp.pdf without any message.
        ctl<QPushButton>(e, "BitBtn13")->click();
        baixou = QFile::exists(temp);
        mensagens << user.messages;
        user.messages.clear();
        // The server holds no file for these buttons, so each reports that the images are
        // unavailable, and by the end the temp.pdf downloaded before no longer exists.
        for (const char* b : {"BitBtn11", "BitBtn17"}) {
            ctl<QPushButton>(e, b)->click();
            mensagens << user.messages;
            user.messages.clear();
        }
        // A key that is no number asks the server for nothing.
        grade->setCurrentCell(-1, -1);
        ctl<QPushButton>(e, "BitBtn12")->click();
        mensagens << user.messages;
    });
    EXPECT_TRUE(baixou);
    EXPECT_EQ(mensagens,
              (QStringList{QStringLiteral("Imagens não disponíveis ou exame não realizado"),
                           QStringLiteral("Imagens não disponíveis "), QStringLiteral("selecione o exame")}));
    EXPECT_FALSE(QFile::exists(temp)) << "an older download never stays";
}

TEST_F(ExamesFeitos, DocsOpensTheDocumentsWithoutTemplate)
{
    // Registers a minimal frmdocpront that holds only ed_prt, which is enough for the handler to
    // read what Docs. passes to it.
    registrajanela(QStringLiteral("Tfrmdocpront"), [] {
        auto j = std::make_unique<QDialog>();
        j->setObjectName(QStringLiteral("frmdocpront"));
        (new QLineEdit(j.get()))->setObjectName(QStringLiteral("ed_prt"));
        return j;
    });
    // The initial text of codigo proves that the handler ran, because the handler replaces it with
    // whatever retcodigo holds when the dialog opens.
    QString prt, codigo = QStringLiteral("nao aberto");
    user.onDialog[QStringLiteral("frmdocpront")] = [&](QDialog& d) {
        prt = ctl<QLineEdit>(d, "ed_prt")->text();
        codigo = sessao().retcodigo;
        return int(QDialog::Accepted);
    };
    atende([&](Tfrmeditaconsulta3& e) {
        // A preset code lets the test see that Docs. clears retcodigo before it opens the
        // documents.
        sessao().retcodigo = QStringLiteral("0003");
        auto* b = ctl<QPushButton>(e, "BitBtn7");
        ASSERT_TRUE(b->isEnabled());
        b->click();
    });
    EXPECT_EQ(prt, QStringLiteral("000004"));
    EXPECT_EQ(codigo, QString()) << "no template preselected";
    // Removing the registration keeps it from reaching other tests.
    desregistrajanela(QStringLiteral("Tfrmdocpront"));
}

// The report prints of the capture desk with "Gera PDF" and "Enviar p/ WEB": the PDF of the report
// pages and its upload, in active mode, to an FTP server (pyftpdlib) on loopback, into the folder of
// the installation's company; the connection kept while the desk is open and made again once dropped.
#include "foundation/janelas.h"
#include "imaging/registro.h"
#include "imaging/regras/imagemvideo.h"
#include "imaging/regras/laudovideoimagem.h"
#include "laudofixture.h"
#include "platform/net/ftp.h"
#include "support/pdf.h"
#include "support/servers.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using testing_support::child;
using testing_support::readFile;

// Tests the capture desk's report PDF and its active-mode FTP upload against a local pyftpdlib
// server, started once per test or once per table case. ServidorEnvio owns the server process and
// keeps its log, so logins and commands can be counted. EnvioWeb records exams with one image,
// writes the workstation's upload settings, opens the desk on requisition 123, and builds the
// expected local path, remote path and success message from the report name. Each test records its
// exams and starts a server before calling configura with that server's port, then calls abre with
// a step that ticks options and clicks a print button. The last test drives net::FtpSession
// directly to check that it logs in again after the server restarts.
const QString kUsuarioFtp = QStringLiteral("laudos");
const QString kSenhaFtp = QStringLiteral("s3cr3t");

// A pyftpdlib server where the user may write, on a port of its own or on the one given.
class ServidorEnvio {
public:
    // With porta zero, startOnFreePort picks the port and starts the process through the argument
    // builder. Otherwise the given port is used, which lets the reconnection test bring a server
    // back where the session expects it. A process that does not start, or a port that does not
    // open within 60 seconds, throws with whatever the server printed.
    explicit ServidorEnvio(const QString& pasta, int porta = 0)
    {
        // Both output streams go into one channel, so readAll in saida gathers everything the
        // server prints.
        m_processo.setProcessChannelMode(QProcess::MergedChannels);
        // -w lets the account write, -i binds loopback, -p sets the port, -d sets the served root,
        // and -u/-P give the only account.
        const auto argumentos = [&](int p) {
            return QStringList{QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-D"),
                               QStringLiteral("-w"), QStringLiteral("-i"), QStringLiteral("127.0.0.1"),
                               QStringLiteral("-p"), QString::number(p), QStringLiteral("-d"), pasta,
                               QStringLiteral("-u"), kUsuarioFtp, QStringLiteral("-P"), kSenhaFtp};
        };
        if (!porta) {
            m_porta = testing_support::startOnFreePort(m_processo, QStringLiteral("/usr/bin/python3"), argumentos);
            return;
        }
        m_porta = porta;
        m_processo.start(QStringLiteral("/usr/bin/python3"), argumentos(porta));
        if (!m_processo.waitForStarted() || !testing_support::waitForPort(m_porta, 60000, &m_processo))
            throw std::runtime_error(("the FTP server did not start: " + m_processo.readAll()).toStdString());
    }
    // Terminates, then kills if the server is still running after five seconds, so the port is
    // free before a later server binds it.
    ~ServidorEnvio()
    {
        m_processo.terminate();
        if (!m_processo.waitForFinished(5000)) {
            m_processo.kill();
            m_processo.waitForFinished(5000);
        }
    }
    int porta() const { return m_porta; }
    // How many logins the server has taken so far.
    int logins() { return int(saida().count("logged in")); }
    // Commands and events the server logged so far.
    QByteArray saida()
    {
        // readAll returns only what arrived since the last read, so the log is appended; without
        // this, a second call would lose earlier lines.
        m_saida += m_processo.readAll();
        return m_saida;
    }

private:
    QProcess m_processo;
    QByteArray m_saida;
    int m_porta = 0;
};

class EnvioWeb : public laudoteste::Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        sessao().usresp = QStringLiteral("0001");
        // The company name is matched against the [clientes] entries written by configura to
        // choose the remote folder.
        sessao().emprazao = QStringLiteral("GRENOVIX");
        registrajanelasimagem();
        // The folder configured for this company must already exist under the server root.
        ASSERT_TRUE(QDir().mkpath(servidor.filePath(QStringLiteral("resultados/2"))));
        // The date of movement 9123 feeds nomeresultado, so every expected file name uses the same
        // day.
        dia =
            db::scalar(DM().bdqhm(), QStringLiteral("select mex_data from cdmvmex where mex_registro = 9123")).toDate();
    }
    // The workstation's settings of the upload; each writing differs in size, so none is read stale.
    void configura(int porta, const QString& senha)
    {
        // Each call adds one x to the [teste] value, so every write is one byte longer than the
        // previous one; the third call writes "xxx".
        ++m_escritas;
        // The [ftplaudo] section is the connection, and each client maps a company name to a
        // folder; a company with no entry lands in the server root, as the company test shows.
        ws.writeFile(QStringLiteral("estacao.ini"),
                     QStringLiteral(
                         "[ftplaudo]\nservidor=127.0.0.1\nporta=%1\nusuario=%2\nsenha=%3\n"
                         "[clientes]\ngrenovix=GRENOVIX\ngrenovix_pasta=/resultados/2\n"
                         "dorvena=CLINICA DORVENA\ndorvena_pasta=/resultados/58136092\n[teste]\nescrita=%4\n")
                         .arg(porta)
                         .arg(kUsuarioFtp, senha, QString(m_escritas, QLatin1Char('x')))
                         .toUtf8());
    }
    // ASSERT_EQ here returns only from this helper on failure, and the calling test goes on.
    void gravaexame(const QString& exame)
    {
        GravacaoImagens g;
        g.chave = {QStringLiteral("000123"), exame};
        g.mat = QStringLiteral("000010");
        g.data = QStringLiteral("13/06/2021");
        g.hora = QStringLiteral("08:40");
        g.medico = QStringLiteral("0001");
        // One red image in slot 0, marked for the report, is what gives the exam a report; exams
        // without it get "Exame sem laudo".
        g.imagens[0] = laudoteste::jpegcor(Qt::red);
        g.laudo[0] = true;
        ASSERT_EQ(gravaimagens(g, sessao().uscodigo), QString::fromUtf8(MSG_IMAGENS_GRAVADAS));
    }
    // Opens the desk on requisition 123 and lets `passo` drive it.
    void abre(const std::function<void(QDialog&)>& passo)
    {
        // Runs when the desk opens: types the requisition and Enter into ed_req, runs the test's
        // step, then closes the desk as accepted.
        user.onDialog[QStringLiteral("Tfrmcadlaudovideoimagem")] = [&](QDialog& d) {
            auto* req = child<QLineEdit>(d, QStringLiteral("ed_req"));
            req->setFocus();
            testing_support::typeText(req, QStringLiteral("123\n"));
            passo(d);
            return int(QDialog::Accepted);
        };
        ASSERT_TRUE(executajanela(QStringLiteral("Tfrmcadlaudovideoimagem")));
    }
    static void escolheexame(QDialog& d, int linha)
    {
        child<QTableWidget>(d, QStringLiteral("StringGrid1"))->setCurrentCell(linha, 0);
    }
    // The report of an exam of requisition 123 (the first line of the list unless told).
    QString nome(const QString& exame = kExame) const { return nomeresultado(QStringLiteral("000123"), dia, exame); }
    // The local file ends in upper-case .PDF, while the remote name and the success message use
    // .pdf.
    QString pdflocal(const QString& exame = kExame) const
    {
        return ws.path(QStringLiteral("resultado/") + nome(exame) + QStringLiteral(".PDF"));
    }
    QString remoto(const QString& pasta = QStringLiteral("resultados/2"), const QString& exame = kExame) const
    {
        return servidor.filePath(pasta + QLatin1Char('/') + nome(exame) + QStringLiteral(".pdf"));
    }
    // Built from the current directory's absolute path plus resultado/ and the report name.
    QString sucesso(const QString& exame = kExame) const
    {
        return QStringLiteral("resultado ") +
               QDir::current().absoluteFilePath(QStringLiteral("resultado/") + nome(exame)) +
               QStringLiteral(".pdf gerado e enviado para WEB com sucesso");
    }

    // The exam on the first line of the desk's list.
    static inline const QString kExame = QStringLiteral("0010");

    QTemporaryDir servidor;
    QDate dia;
    int m_escritas = 0;
};

TEST_F(EnvioWeb, GeraEnviaOuPrevisualizaConformeAsOpcoesEOServidor)
{
    gravaexame(QStringLiteral("0010"));
    enum class Servidor { Gravavel, SomenteLeitura };
    // senhacerta picks the right or a wrong password; web and sopdf are the op_pdf and op_sopdf
    // boxes; pdf, enviado and previa are the expected file, upload and preview dialog.
    const struct {
        const char* nome;
        Servidor servidor;
        bool senhacerta, web, sopdf;
        bool pdf, enviado, previa;
        const char* mensagem;  // "" none; "ok" the success message
    } casos[] = {
        {"enviado", Servidor::Gravavel, true, true, false, true, true, true, "ok"},
        {"login recusado", Servidor::Gravavel, false, true, false, true, false, false,
         "erro na comunicação com a internet"},
        {"envio recusado", Servidor::SomenteLeitura, true, true, false, true, false, true, "erro ao enviar exame"},
        {"as duas opcoes", Servidor::Gravavel, true, true, true, true, false, false, ""},
        {"so o pdf", Servidor::Gravavel, true, false, true, true, false, false, ""},
        {"nenhuma", Servidor::Gravavel, true, false, false, false, false, true, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes the previous case's files, so the existence checks reflect this case only.
        QFile::remove(pdflocal());
        QFile::remove(remoto());
        // Only one of the two holders is filled, and either is destroyed at the end of the
        // iteration, stopping that case's server.
        std::unique_ptr<ServidorEnvio> gravavel;
        std::unique_ptr<testing_support::FtpServer> leitura;
        int porta = 0;
        if (c.servidor == Servidor::Gravavel) {
            gravavel = std::make_unique<ServidorEnvio>(servidor.path());
            porta = gravavel->porta();
        } else {
            leitura = std::make_unique<testing_support::FtpServer>(servidor.path(), kUsuarioFtp, kSenhaFtp);
            porta = leitura->port();
        }
        configura(porta, c.senhacerta ? kSenhaFtp : QStringLiteral("outra-senha"));
        user.messages.clear();
        user.dialogsShown.clear();
        abre([&](QDialog& d) {
            child<QCheckBox>(d, QStringLiteral("op_pdf"))->setChecked(c.web);
            child<QCheckBox>(d, QStringLiteral("op_sopdf"))->setChecked(c.sopdf);
            child<QPushButton>(d, QStringLiteral("btimprimir"))->click();
        });
        const QString mensagem = QString::fromUtf8(c.mensagem);
        // An empty mensagem expects no message, "ok" expects sucesso(), and any other text is
        // expected verbatim.
        EXPECT_EQ(user.messages, mensagem.isEmpty()                ? QStringList()
                                 : mensagem == QLatin1String("ok") ? QStringList{sucesso()}
                                                                   : QStringList{mensagem});
        EXPECT_EQ(QFile::exists(pdflocal()), c.pdf);
        EXPECT_EQ(QFile::exists(remoto()), c.enviado);
        // The uploaded bytes must equal the local PDF, not just exist.
        if (c.enviado)
            EXPECT_EQ(readFile(remoto()), readFile(pdflocal()));
        EXPECT_EQ(user.dialogsShown.contains(QStringLiteral("Tfrmimpressaolaudovideo01")), c.previa);
        if (c.pdf)
            EXPECT_TRUE(pdftest::Pdf(pdflocal()).text(0).contains(QStringLiteral("RAIMUNDO NONATO DA SILVA")));
    }
}

// BitBtn1 and BitBtn3 are two other print buttons; each prints the exam chosen on the list, and
// each opens its own preview, checked at the end.
TEST_F(EnvioWeb, CadaExameDoDiaGuardaSeuArquivoNaMesmaConexao)
{
    gravaexame(QStringLiteral("0010"));
    gravaexame(QStringLiteral("0008"));
    ServidorEnvio s(servidor.path());
    configura(s.porta(), kSenhaFtp);
    QByteArray primeiro;
    abre([&](QDialog& d) {
        child<QCheckBox>(d, QStringLiteral("op_pdf"))->setChecked(true);
        escolheexame(d, 0);
        child<QPushButton>(d, QStringLiteral("BitBtn1"))->click();
        // Read before the second print, so the later check shows that the second exam did not
        // overwrite the first.
        primeiro = readFile(remoto());
        escolheexame(d, 1);
        child<QPushButton>(d, QStringLiteral("BitBtn3"))->click();
    });
    const QString segundo = QStringLiteral("0008");
    EXPECT_EQ(user.messages, (QStringList{sucesso(), sucesso(segundo)}));
    // Both exams of the requisition, done on one day, keep their own report, here and on the host,
    // through the one login.
    EXPECT_EQ(nome(segundo), dia.toString(QStringLiteral("yyyyMM")) + QStringLiteral("0000123") +
                                 dia.toString(QStringLiteral("dd")) + segundo);
    EXPECT_FALSE(primeiro.isEmpty());
    EXPECT_EQ(readFile(remoto()), primeiro);
    EXPECT_EQ(readFile(pdflocal()), primeiro);
    EXPECT_EQ(readFile(remoto(QStringLiteral("resultados/2"), segundo)), readFile(pdflocal(segundo)));
    EXPECT_NE(readFile(pdflocal(segundo)), primeiro);
    // Exactly two files: nothing extra, such as a temporary copy, is left in the folder.
    EXPECT_EQ(QDir(servidor.filePath(QStringLiteral("resultados/2"))).entryList(QDir::Files).size(), 2);
    // Both uploads reuse the session opened by the first, so the server logs a single login.
    EXPECT_EQ(s.logins(), 1);
    // Active mode: the workstation names its port, the server connects back.
    EXPECT_TRUE(s.saida().contains("<- EPRT") || s.saida().contains("<- PORT"));
    // Passive mode would show up as PASV or EPSV in the server's log.
    EXPECT_FALSE(s.saida().contains("<- PASV") || s.saida().contains("<- EPSV"));
    EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("Tfrmimpressaolaudovideolado")));
    EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("Tfrmimpressaolaudovideoladous")));
}

TEST_F(EnvioWeb, PastaPeloNomeDaEmpresaESemLaudoNadaSai)
{
    gravaexame(QStringLiteral("0010"));
    ServidorEnvio s(servidor.path());
    // The second company's folder must exist before its upload.
    ASSERT_TRUE(QDir().mkpath(servidor.filePath(QStringLiteral("resultados/58136092"))));
    const struct {
        const char* empresa;
        const char* pasta;
    } casos[] = {{"CLINICA DORVENA", "resultados/58136092"}, {"CLINICA DEMO", "."}};
    for (const auto& c : casos) {
        sessao().emprazao = QString::fromLatin1(c.empresa);
        // Rewritten for each case, so the desk reads settings that match the current company.
        configura(s.porta(), kSenhaFtp);
        user.messages.clear();
        abre([&](QDialog& d) {
            child<QCheckBox>(d, QStringLiteral("op_pdf"))->setChecked(true);
            child<QPushButton>(d, QStringLiteral("btimprimir"))->click();
        });
        EXPECT_EQ(user.messages, QStringList{sucesso()}) << c.empresa;
        EXPECT_EQ(readFile(remoto(QString::fromLatin1(c.pasta))), readFile(pdflocal())) << c.empresa;
    }
    // An exam without a report: its message only; no file written, nothing sent, no preview.
    QFile::remove(pdflocal());
    // The last case uploaded into ".", so that copy is removed too.
    QFile::remove(remoto(QStringLiteral(".")));
    user.messages.clear();
    user.dialogsShown.clear();
    abre([&](QDialog& d) {
        child<QCheckBox>(d, QStringLiteral("op_pdf"))->setChecked(true);
        // The second line of the list, an exam with no report.
        escolheexame(d, 1);
        child<QPushButton>(d, QStringLiteral("btimprimir"))->click();
    });
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Exame sem laudo")});
    EXPECT_FALSE(QFile::exists(pdflocal()));
    EXPECT_FALSE(QFile::exists(remoto(QStringLiteral("."))));
    EXPECT_FALSE(user.dialogsShown.contains(QStringLiteral("Tfrmimpressaolaudovideo01")));
}

// Uses net::FtpSession directly, without the desk, to control when the server disappears.
TEST_F(EnvioWeb, ConexaoDerrubadaEFeitaDeNovoUmaVez)
{
    const QString arquivo = ws.path(QStringLiteral("laudo.pdf"));
    ws.writeFile(QStringLiteral("laudo.pdf"), QByteArray("%PDF-1.4 primeiro"));
    auto s = std::make_unique<ServidorEnvio>(servidor.path());
    const int porta = s->porta();
    net::FtpServer conta;
    conta.host = QStringLiteral("127.0.0.1");
    conta.port = porta;
    conta.user = kUsuarioFtp;
    conta.password = kSenhaFtp;
    // Matches the desk's active-mode setting; the timeout bounds the wait for a server that is
    // gone.
    conta.activeMode = true;
    conta.bufferSize = 8192;
    conta.connectTimeoutMs = 10000;
    net::FtpSession ftp;
    // Logs in and stays in the company folder; later uploads give only the file name.
    ftp.connect(conta, QStringLiteral("/resultados/2"));
    ftp.upload(arquivo, QStringLiteral("a.pdf"));
    // The server goes away and comes back on the same port: the next upload logs in again.
    s.reset();
    // Same port, so the session's saved account reaches the new server.
    s = std::make_unique<ServidorEnvio>(servidor.path(), porta);
    ws.writeFile(QStringLiteral("laudo.pdf"), QByteArray("%PDF-1.4 segundo"));
    EXPECT_NO_THROW(ftp.upload(arquivo, QStringLiteral("a.pdf")));
    // The second content proves the upload after the restart really reached the server.
    EXPECT_EQ(readFile(servidor.filePath(QStringLiteral("resultados/2/a.pdf"))), QByteArray("%PDF-1.4 segundo"));
    // With the server gone for good the upload fails, and says nothing of the password.
    s.reset();
    try {
        ftp.upload(arquivo, QStringLiteral("a.pdf"));
        // Reached only if the upload returned normally with no server listening.
        ADD_FAILURE() << "no error";
    } catch (const net::NetError& e) {
        // The error text is checked for the password, which must not appear.
        EXPECT_FALSE(e.text().contains(kSenhaFtp));
    }
}

}  // namespace

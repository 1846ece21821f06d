// Telemedicine: the PDF with its control key and pictures, the refusals of the buttons, and the e-mail
// through an SMTP server started on the loopback address.
#include "prescriptions/telemedicina.h"
#include "comum.h"
#include "platform/net/smtp.h"
#include "platform/os/settings.h"
#include "support/servers.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QUrl>

using namespace receita_teste;
using testing_support::ScriptedUser;

namespace {

// Collects the local paths handed to QDesktopServices instead of opening a viewer. Q_OBJECT is
// needed for the slot and is served by the moc include at the end of the file.
class Abridor : public QObject {
    Q_OBJECT
public:
    QStringList abertos;
public slots:
    // The slot's name must match the "abre" registered in SetUp.
    void abre(const QUrl& url) { abertos << url.toLocalFile(); }
};

// A complete document from the attendance editor. exames switches between exam-request text and
// prescription text. Registration "123" appears as 000123 in file names and keys.
Documentotelemedicina documento(bool exames = false)
{
    Documentotelemedicina d;
    d.origem = Origemtelemedicina::Atendimento;
    d.exames = exames;
    d.registro = QStringLiteral("123");
    d.texto = exames ? QStringLiteral("HEMOGRAMA COMPLETO\nGLICEMIA DE JEJUM")
                     : QStringLiteral("AMOXICILINA 500MG\nTOMAR 1 CAPSULA");
    d.email = QStringLiteral("maria@exemplo.com.br");
    d.paciente = QStringLiteral("MARIA DA SILVA");
    d.pacientecodigo = QStringLiteral("000045");
    d.medico = QStringLiteral("0001");
    d.medicnome = QStringLiteral("ANA SOUZA");
    return d;
}

const QRectF kLogo(QPointF(2.0, 0.8), QPointF(15.5, 5.1));
const QRectF kAssinatura(QPointF(9.0, 21.0), QPointF(17.5, 24.0));
// Password of the test server. It is also searched for in error messages to make sure it is never
// shown.
const QString kSenha = QStringLiteral("s3nh@ secreta");

}  // namespace

class Telemedicina : public Base {
protected:
    // Installs the path collector, stores a green JPEG as the clinic picture and a blue one as the
    // signature of physician 0001. Every other professional's signature is cleared, so only 0001
    // has one.
    void SetUp() override
    {
        Base::SetUp();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &abridor, "abre");
        grava(QStringLiteral("update cadprm set prm_imagem = :i"), {{QStringLiteral("i"), jpeg(Qt::green)}});
        grava(QStringLiteral("update cdresp set rp_assinatura = :i where rp_codigo = '0001'"),
              {{QStringLiteral("i"), jpeg(Qt::blue)}});
        grava(QStringLiteral("update cdresp set rp_assinatura = null where rp_codigo <> '0001'"), {});
    }
    void TearDown() override
    {
        // The handler is removed before Base tears down, so no later test opens files through this
        // fixture.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        Base::TearDown();
    }
    Abridor abridor;
};

// The registration is zero-filled to six digits (123 → 000123); a longer one is kept as is. The
// key is registration + patient code + "MED" + physician. From the prescription window the
// registration is the literal "Receita" and the e-mail key drops the physician. With a digital
// certificate the file is receita.pdf, the PDF key is empty and the e-mail key starts at the
// patient code.
TEST_F(Telemedicina, FileNamesAndControlKeys)
{
    struct Caso {
        const char* nome;
        Documentotelemedicina d;
        QString arquivo, chavepdf, chaveemail;
    };
    // Copies the base document and applies one change, so each case differs from it in only what
    // it names.
    auto com = [](auto muda) {
        Documentotelemedicina d = documento();
        muda(d);
        return d;
    };
    const Caso casos[] = {
        {"attendance editor", documento(), "receita_000123.pdf", "000123000045MED0001", "000123000045MED0001"},
        {"exam request", documento(true), "requisicao_000123.pdf", "000123000045MED0001", "000123000045MED0001"},
        {"long registration", com([](Documentotelemedicina& d) { d.registro = QStringLiteral("1234567"); }),
         "receita_1234567.pdf", "1234567000045MED0001", "1234567000045MED0001"},
        {"prescription window from the menu", com([](Documentotelemedicina& d) {
             d.origem = Origemtelemedicina::Receita;
             d.registro = QStringLiteral("Receita");
         }),
         "receita_Receita.pdf", "Receita000045MED0001", "Receita000045MED"},
        {"digital certificate",
         com([](Documentotelemedicina& d) { d.origem = Origemtelemedicina::Certificadodigital; }), "receita.pdf", "",
         "000045MED0001"},
    };
    for (const Caso& k : casos) {
        EXPECT_EQ(nomepdftelemedicina(k.d), k.arquivo) << k.nome;
        EXPECT_EQ(chavepdf(k.d), k.chavepdf) << k.nome;
        EXPECT_EQ(chaveemail(k.d), k.chaveemail) << k.nome;
    }
}

// Without email/porta, the prescription window defaults to 465 and the other two windows to 587.
TEST_F(Telemedicina, EachWindowHasItsDefaultMailPort)
{
    const struct {
        Origemtelemedicina origem;
        int porta;
    } casos[] = {
        {Origemtelemedicina::Atendimento, 587},
        {Origemtelemedicina::Receita, 465},
        {Origemtelemedicina::Certificadodigital, 587},
    };
    // A server name is set so that the account is read with a host.
    os::setWorkstationSetting(QStringLiteral("email/servidor"), QStringLiteral("smtp.exemplo.com"));
    for (const auto& k : casos)
        EXPECT_EQ(contaemail(k.origem).servidor.port, k.porta) << int(k.origem);
    // An empty entry is no port; a configured one serves every window.
    os::setWorkstationSetting(QStringLiteral("email/porta"), QString());
    for (const auto& k : casos)
        EXPECT_EQ(contaemail(k.origem).servidor.port, k.porta) << int(k.origem);
    // A stored number overrides the default of every window.
    os::setWorkstationSetting(QStringLiteral("email/porta"), 2525);
    for (const auto& k : casos)
        EXPECT_EQ(contaemail(k.origem).servidor.port, 2525) << int(k.origem);
}

// ScriptedUser collects the messages shown to the user. None may appear on a successful
// generation.
TEST_F(Telemedicina, ThePdfCarriesTheTextTheFooterTheKeyAndBothPictures)
{
    ScriptedUser user;
    // Set beforehand so that its clearing by the generation can be seen.
    sessao().retcodigo = QStringLiteral("J11");
    ASSERT_TRUE(gerapdftelemedicina(documento()));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    const QString caminho = ws.path(QStringLiteral("receita_000123.pdf"));
    ASSERT_TRUE(QFile::exists(caminho));
    // The PDF is opened through the collector with its absolute path.
    EXPECT_EQ(abridor.abertos, QStringList{QDir(ws.dir()).absoluteFilePath(QStringLiteral("receita_000123.pdf"))});
    // rettexto "criou" is what later lets the same PDF be sent.
    EXPECT_EQ(sessao().rettexto, QStringLiteral("criou"));
    EXPECT_TRUE(sessao().retcodigo.isEmpty());
    EXPECT_EQ(sessao().orientacao, QStringLiteral("R"));

    const pdftest::Pdf pdf(caminho);
    EXPECT_EQ(pdf.pages(), 1);
    for (const QString& t : {QStringLiteral("Sr(a). MARIA DA SILVA"), QStringLiteral("AMOXICILINA 500MG"),
                             QStringLiteral("TOMAR 1 CAPSULA"), QStringLiteral("Recife 05 de Marco de 2024")})
        EXPECT_TRUE(pdf.find(0, t).has_value()) << t.toStdString() << " in " << pdf.text(0).toStdString();
    // The footer sits at left 3.0, top 27.0. The control key follows 0.4 lower, each within the
    // tolerance given.
    const auto portaria =
        pdf.find(0, QStringLiteral("impresso via telemedicina portaria MS/GM no. 467, de 20/03/2020"));
    ASSERT_TRUE(portaria.has_value());
    EXPECT_NEAR(portaria->left(), 3.0, 0.1);
    EXPECT_NEAR(portaria->top(), 27.0, 0.15);
    const auto chave = pdf.find(0, QStringLiteral("software QUENOR - chave de controle 000123000045MED0001"));
    ASSERT_TRUE(chave.has_value());
    EXPECT_NEAR(chave->left(), 3.0, 0.1);
    EXPECT_NEAR(chave->top(), 27.4, 0.15);
    // cobertura is the share of the area painted in the colour. Above 0.9 means the stored picture
    // was drawn there.
    EXPECT_GT(cobertura(pdf, kLogo, Qt::green), 0.9);
    EXPECT_GT(cobertura(pdf, kAssinatura, Qt::blue), 0.9);
    // The pictures are decoded in memory: nothing is left in the working folder.
    EXPECT_FALSE(QFile::exists(ws.path(QStringLiteral("temp.jpg"))));
    EXPECT_FALSE(QFile::exists(ws.path(QStringLiteral("temp.bmp"))));
}

// In the attendance editor the signature belongs to d.medico. In the prescription window it
// belongs to the logged professional in sessao().usresp, and with no professional there is none.
// The second case follows one that drew a signature, so a picture left over from the earlier PDF
// would fail it.
TEST_F(Telemedicina, OnlyAPhysicianWithAStoredSignatureGetsOne)
{
    struct Caso {
        const char* nome;
        Origemtelemedicina origem;
        QString medico, usresp;
        bool assinatura;
    };
    const Caso casos[] = {
        {"attending physician with a signature", Origemtelemedicina::Atendimento, "0001", "0002", true},
        {"attending physician without one, after one with", Origemtelemedicina::Atendimento, "0002", "0001", false},
        {"prescription window signs with the logged professional", Origemtelemedicina::Receita, "0002", "0001", true},
        {"logged user who is no professional", Origemtelemedicina::Receita, "0001", "", false},
    };
    for (const Caso& k : casos) {
        ScriptedUser user;
        // Set per case because the prescription window reads the signer from the session.
        sessao().usresp = k.usresp;
        Documentotelemedicina d = documento();
        d.origem = k.origem;
        d.medico = k.medico;
        ASSERT_TRUE(gerapdftelemedicina(d)) << k.nome;
        const pdftest::Pdf pdf(ws.path(nomepdftelemedicina(d)));
        if (k.assinatura)
            EXPECT_GT(cobertura(pdf, kAssinatura, Qt::blue), 0.9) << k.nome;
        else {
            // With no signature the area must be almost entirely white, not merely free of blue.
            EXPECT_LT(cobertura(pdf, kAssinatura, Qt::blue), 0.01) << k.nome;
            EXPECT_GT(cobertura(pdf, kAssinatura, Qt::white), 0.99) << k.nome;
        }
    }
}

// Generation checks the e-mail before the text, while sending checks the text before the e-mail:
// the first case gets a different message from each. Whitespace-only e-mail or text counts as
// missing. An exam request has its own text message. A refusal writes no file and opens nothing.
TEST_F(Telemedicina, ButtonsRefuseInTheirOrder)
{
    auto com = [](bool exames, auto muda) {
        Documentotelemedicina d = documento(exames);
        muda(d);
        return d;
    };
    struct Caso {
        const char* nome;
        Documentotelemedicina d;
        QString geracao, envio;
    };
    const Caso casos[] = {
        {"no e-mail and no text",
         com(false,
             [](auto& d) {
                 d.email = QStringLiteral("   ");
                 d.texto.clear();
             }),
         "Falta o email do paciente", "Informe o texto da receita"},
        {"no text", com(false, [](auto& d) { d.texto = QStringLiteral(" \n "); }), "Informe o texto da receita",
         "Informe o texto da receita"},
        {"no request text", com(true, [](auto& d) { d.texto.clear(); }), "Informe o texto ", "Informe o texto "},
        {"no e-mail", com(false, [](auto& d) { d.email.clear(); }), "Falta o email do paciente",
         "Falta o email do paciente"},
    };
    for (const Caso& k : casos) {
        ScriptedUser user;
        // Marked as created so that sending is refused by the field checks, not for want of a PDF.
        sessao().rettexto = QStringLiteral("criou");
        EXPECT_FALSE(gerapdftelemedicina(k.d)) << k.nome;
        EXPECT_FALSE(enviapdftelemedicina(k.d)) << k.nome;
        EXPECT_EQ(user.messages, (QStringList{k.geracao, k.envio})) << k.nome;
        EXPECT_FALSE(QFile::exists(ws.path(nomepdftelemedicina(k.d)))) << k.nome;
        EXPECT_TRUE(abridor.abertos.isEmpty());
    }

    // Sending needs the PDF of the same document, generated in this window.
    ScriptedUser user;
    sessao().rettexto.clear();
    // Nothing generated yet.
    EXPECT_FALSE(enviapdftelemedicina(documento()));
    ASSERT_TRUE(gerapdftelemedicina(documento(true)));
    // A PDF of the exam request does not let the prescription be sent.
    EXPECT_FALSE(enviapdftelemedicina(documento()));
    ASSERT_TRUE(gerapdftelemedicina(documento()));
    sessao().rettexto = QStringLiteral("J11 GRIPE");  // a lookup in between ends the word
    EXPECT_FALSE(enviapdftelemedicina(documento()));
    // The three refusals above each show the same message once.
    EXPECT_EQ(user.messages, QStringList(3, QStringLiteral("Gere primeiro a receita em PDF")));
}

// The exam request and the prescription are written to separate files, and generating one leaves
// the other's content apart.
TEST_F(Telemedicina, TheRequestAndThePrescriptionHaveFilesOfTheirOwn)
{
    ScriptedUser user;
    ASSERT_TRUE(gerapdftelemedicina(documento(true)));
    EXPECT_TRUE(sessao().retcodigo.isEmpty());
    ASSERT_TRUE(gerapdftelemedicina(documento()));
    EXPECT_TRUE(
        pdftest::Pdf(ws.path(QStringLiteral("requisicao_000123.pdf"))).text(0).contains(QStringLiteral("HEMOGRAMA")));
    const QString receita = pdftest::Pdf(ws.path(QStringLiteral("receita_000123.pdf"))).text(0);
    EXPECT_TRUE(receita.contains(QStringLiteral("AMOXICILINA")));
    EXPECT_FALSE(receita.contains(QStringLiteral("HEMOGRAMA")));
}

TEST_F(Telemedicina, APdfThatCannotBeWrittenIsToldAndNotMarkedCreated)
{
    // A directory with the PDF's name makes writing the file fail.
    ASSERT_TRUE(QDir(ws.dir()).mkdir(QStringLiteral("receita_000123.pdf")));
    ScriptedUser user;
    sessao().rettexto = QStringLiteral("criou");
    EXPECT_FALSE(gerapdftelemedicina(documento()));
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages[0].startsWith(QStringLiteral("Não foi possível gerar o PDF receita_000123.pdf")));
    // The earlier "criou" must be cleared, so a failed file cannot be sent.
    EXPECT_NE(sessao().rettexto, QStringLiteral("criou"));
    EXPECT_TRUE(abridor.abertos.isEmpty());
}

// emailvalido accepts an empty address. A filled one needs a name, an @ and a domain; a rejected
// one shows "Email inválido" once.
TEST(EmailTelemedicina, AFilledAddressMustBeOne)
{
    struct Caso {
        const char* email;
        bool valido;
    };
    const Caso casos[] = {{"", true}, {"maria@exemplo.com.br", true}, {"maria@", false}, {"maria.exemplo", false}};
    for (const Caso& k : casos) {
        ScriptedUser user;
        EXPECT_EQ(emailvalido(QString::fromLatin1(k.email)), k.valido) << k.email;
        EXPECT_EQ(user.messages, k.valido ? QStringList() : QStringList{QStringLiteral("Email inválido")}) << k.email;
    }
}

// One SMTP server serves the whole suite. It is created before the first test and deleted after
// the last one, and each test points the workstation settings at it again.
class Email : public Telemedicina {
protected:
    static void SetUpTestSuite()
    {
        servidor = new testing_support::SmtpServer(QStringLiteral("telemed@clinica.com.br"), kSenha);
    }
    static void TearDownTestSuite()
    {
        delete servidor;
        servidor = nullptr;
    }
    void SetUp() override
    {
        Telemedicina::SetUp();
        contaboa();
    }
    // The account of the test server.
    static void contaboa()
    {
        os::setWorkstationSetting(QStringLiteral("email/servidor"), QStringLiteral("127.0.0.1"));
        os::setWorkstationSetting(QStringLiteral("email/porta"), servidor->port());
        os::setWorkstationSetting(QStringLiteral("email/usuario"), QStringLiteral("telemed@clinica.com.br"));
        os::setWorkstationSetting(QStringLiteral("email/senha"), kSenha);
        os::setWorkstationSetting(QStringLiteral("email/certificados"), servidor->caFile());
    }
    static testing_support::SmtpServer* servidor;
};
// Null outside the suite's lifetime.
testing_support::SmtpServer* Email::servidor = nullptr;

TEST_F(Email, SendsTheMessageWithThePdfAttached)
{
    ScriptedUser user;
    ASSERT_TRUE(gerapdftelemedicina(documento()));
    // The server keeps every message of the suite, so the count is compared against the value
    // before sending.
    const qsizetype antes = servidor->messages().size();
    // Read before sending. The time in the mail is not fixed, so it is matched by a pattern below.
    const QString hoje = DM().dataservidor().toString(QStringLiteral("dd/MM/yyyy"));
    ASSERT_TRUE(enviapdftelemedicina(documento()));
    EXPECT_EQ(user.messages,
              QStringList{QStringLiteral(
                  "Email enviado com sucesso para maria@exemplo.com.br, arquivo pdf gerado receita_000123.pdf")});
    // Sending clears the created mark, so a second send needs a new PDF.
    EXPECT_TRUE(sessao().rettexto.isEmpty());

    const QList<QJsonObject> recebidas = servidor->messages();
    ASSERT_EQ(recebidas.size(), antes + 1);
    const QJsonObject m = recebidas.last();
    EXPECT_EQ(m[QStringLiteral("mail_from")].toString(), QStringLiteral("telemed@clinica.com.br"));
    EXPECT_EQ(m[QStringLiteral("rcpt_tos")].toArray(), QJsonArray{QStringLiteral("maria@exemplo.com.br")});
    EXPECT_EQ(m[QStringLiteral("login")].toString(), QStringLiteral("telemed@clinica.com.br"));
    EXPECT_EQ(m[QStringLiteral("mechanism")].toString(), QStringLiteral("LOGIN"));
    EXPECT_TRUE(m[QStringLiteral("tls")].toBool());
    EXPECT_EQ(m[QStringLiteral("to_addr")].toString(), QStringLiteral("maria@exemplo.com.br"));
    EXPECT_EQ(m[QStringLiteral("from_addr")].toString(), QStringLiteral("telemed@clinica.com.br"));
    EXPECT_EQ(m[QStringLiteral("from_name")].toString(), QStringLiteral("CLINICA TESTE | Receita/atestado médico"));
    EXPECT_EQ(m[QStringLiteral("subject")].toString().trimmed(), QStringLiteral("CLINICA TESTE | consulta on-line"));

    QString corpo = m[QStringLiteral("body")].toString();
    // Carriage returns and trailing empty lines are dropped so that exactly eight body lines are
    // compared.
    corpo.remove(QLatin1Char('\r'));
    QStringList linhas = corpo.split(QLatin1Char('\n'));
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    ASSERT_EQ(linhas.size(), 8) << corpo.toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("Consulta on-line realizada por Telemedicina "));
    EXPECT_EQ(linhas[1], QString());
    EXPECT_EQ(linhas[2], QStringLiteral("Paciente:  Sr(a). MARIA DA SILVA"));
    EXPECT_EQ(linhas[3], QStringLiteral("Médico:   ANA SOUZA"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Data:   ") + QRegularExpression::escape(hoje) +
                                   QStringLiteral(" \\d\\d:\\d\\d$"))
                    .match(linhas[4])
                    .hasMatch())
        << linhas[4].toStdString();
    EXPECT_EQ(linhas[5], QStringLiteral("Chave:   000123000045MED0001"));
    EXPECT_EQ(linhas[6], QString());
    EXPECT_EQ(linhas[7], QStringLiteral("Documento em anexo"));

    const QJsonArray anexos = m[QStringLiteral("attachments")].toArray();
    ASSERT_EQ(anexos.size(), 1);
    const QJsonObject a = anexos[0].toObject();
    EXPECT_EQ(a[QStringLiteral("filename")].toString(), QStringLiteral("receita_000123.pdf"));
    EXPECT_EQ(a[QStringLiteral("type")].toString(), QStringLiteral("application/pdf"));
    QFile f(ws.path(QStringLiteral("receita_000123.pdf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The attachment decodes to the very bytes of the PDF in the working folder.
    EXPECT_EQ(QByteArray::fromBase64(a[QStringLiteral("data")].toString().toLatin1()), f.readAll());
}

// A refused login or an untrusted certificate shows the SMTP error after a fixed prefix. A missing
// server is caught before connecting. In every case the message must not contain the password, and
// nothing reaches the server.
TEST_F(Email, AFailedSendingIsToldAndNothingSaysItWorked)
{
    struct Caso {
        const char* nome;
        const char* chave;
        QVariant valor;
        QString inicio;
    };
    const Caso casos[] = {
        {"login refused", "email/senha", QStringLiteral("errada"), QStringLiteral("Não foi possível enviar o email: ")},
        {"certificate not trusted", "email/certificados", QString(),
         QStringLiteral("Não foi possível enviar o email: ")},
        {"no server configured", "email/servidor", QString(),
         QStringLiteral("A conta de email da telemedicina não está configurada")},
    };
    for (const Caso& k : casos) {
        // The good account is restored first, so each case breaks exactly one setting.
        contaboa();
        os::setWorkstationSetting(QString::fromLatin1(k.chave), k.valor);
        ScriptedUser user;
        ASSERT_TRUE(gerapdftelemedicina(documento())) << k.nome;
        const qsizetype antes = servidor->messages().size();
        EXPECT_FALSE(enviapdftelemedicina(documento())) << k.nome;
        ASSERT_EQ(user.messages.size(), 1) << k.nome;
        EXPECT_TRUE(user.messages[0].startsWith(k.inicio)) << k.nome << ": " << user.messages[0].toStdString();
        EXPECT_FALSE(user.messages[0].contains(kSenha)) << k.nome;
        EXPECT_EQ(servidor->messages().size(), antes) << k.nome;
        // The PDF is still there to be sent once the account is right.
        EXPECT_EQ(sessao().rettexto, QStringLiteral("criou")) << k.nome;
    }
}

// This window sends a receita.pdf signed outside the program and does not generate it. Without the
// file the user is told its name; with it, the file is attached byte for byte and the key has no
// registration.
TEST_F(Email, TheDigitalCertificateWindowSendsTheFileSignedOutside)
{
    Documentotelemedicina d = documento();
    d.origem = Origemtelemedicina::Certificadodigital;
    {
        ScriptedUser user;
        EXPECT_FALSE(enviaemail(d));
        ASSERT_EQ(user.messages.size(), 1);
        EXPECT_TRUE(user.messages[0].contains(QStringLiteral("receita.pdf"))) << user.messages[0].toStdString();
    }
    // Content only needs to round-trip; it is not a valid PDF.
    ws.writeFile(QStringLiteral("receita.pdf"), "%PDF-1.4 assinado\n");
    ScriptedUser user;
    ASSERT_TRUE(enviaemail(d));
    const QJsonObject m = servidor->messages().last();
    EXPECT_EQ(m[QStringLiteral("subject")].toString().trimmed(),
              QStringLiteral("CLINICA TESTE | Quenor | consulta on-line"));
    EXPECT_TRUE(m[QStringLiteral("body")].toString().contains(QStringLiteral("Chave:   000045MED0001")));
    const QJsonObject a = m[QStringLiteral("attachments")].toArray()[0].toObject();
    EXPECT_EQ(a[QStringLiteral("filename")].toString(), QStringLiteral("receita.pdf"));
    EXPECT_EQ(QByteArray::fromBase64(a[QStringLiteral("data")].toString().toLatin1()),
              QByteArray("%PDF-1.4 assinado\n"));
}

// With implicit TLS the connection is encrypted from the start. Non-ASCII text in the subject,
// sender name and body arrives intact. A header carrying a line break, a recipient that would add
// another, and a missing attachment each throw NetError before any message is delivered.
TEST(Smtp, TlsFromTheStartAndHeadersThatCannotCarryOthers)
{
    testing_support::SmtpServer servidor(QStringLiteral("u@exemplo.com"), QStringLiteral("p"),
                                         testing_support::SmtpServer::Tls::Implicit);
    net::SmtpServer s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = servidor.port();
    s.user = QStringLiteral("u@exemplo.com");
    s.password = QStringLiteral("p");
    s.caFile = servidor.caFile();
    s.security = net::SmtpSecurity::Implicit;
    net::MailMessage m;
    m.fromAddress = QStringLiteral("u@exemplo.com");
    m.fromName = QStringLiteral("Clínica São José");
    m.to = QStringLiteral("maria@exemplo.com.br");
    m.subject = QStringLiteral("Receita médica – consulta on-line");
    m.body = QStringLiteral("linha 1\nlinha 2 ção");
    // The valid message that the refused variants below are derived from.
    net::smtpSend(s, m);
    ASSERT_EQ(servidor.messages().size(), 1);
    const QJsonObject r = servidor.messages().first();
    EXPECT_TRUE(r[QStringLiteral("tls")].toBool());
    EXPECT_EQ(r[QStringLiteral("subject")].toString(), m.subject);
    EXPECT_EQ(r[QStringLiteral("from_name")].toString(), m.fromName);
    EXPECT_TRUE(r[QStringLiteral("body")].toString().contains(QStringLiteral("linha 2 ção")));

    struct Caso {
        const char* nome;
        void (*muda)(net::MailMessage&);
    };
    const Caso casos[] = {
        {"subject with a line break",
         [](net::MailMessage& x) { x.subject = QStringLiteral("Oi\r\nBcc: outro@exemplo.com"); }},
        {"name with a line break",
         [](net::MailMessage& x) { x.fromName = QStringLiteral("A\nBcc: outro@exemplo.com"); }},
        {"two recipients", [](net::MailMessage& x) { x.to = QStringLiteral("a@exemplo.com>, <b@exemplo.com"); }},
        {"missing attachment",
         [](net::MailMessage& x) {
             x.attachments << net::MailAttachment{QStringLiteral("/nonexistent/receita.pdf"),
                                                  {},
                                                  QStringLiteral("application/pdf")};
         }},
    };
    for (const Caso& k : casos) {
        // A copy per case, so each variant differs from the valid message in one field only.
        net::MailMessage x = m;
        k.muda(x);
        EXPECT_THROW(net::smtpSend(s, x), net::NetError) << k.nome;
    }
    // Still only the valid message: none of the refused ones was delivered.
    EXPECT_EQ(servidor.messages().size(), 1);
}

#include "telemedicina_test.moc"

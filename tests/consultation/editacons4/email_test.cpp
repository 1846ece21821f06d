// The send buttons of the attendance editor, pressed against an SMTP server on the loopback address.
#include "editor.h"
#include "platform/os/settings.h"
#include "support/servers.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace editor_teste;

namespace {
// Account and password shared by the SMTP server and the workstation settings, so the editor's
// login is the one the server accepts.
const QString kConta = QStringLiteral("telemed@clinica.com.br");
const QString kSenha = QStringLiteral("s3nh@ secreta");
}  // namespace

class EmailEditor : public Editor4 {
protected:
    // One server serves the whole suite and keeps every message it has received, so each case
    // compares against the count taken before it rather than against zero.
    static void SetUpTestSuite() { servidor = new testing_support::SmtpServer(kConta, kSenha); }
    static void TearDownTestSuite()
    {
        // Freed after the last test of the suite and reset to null.
        delete servidor;
        servidor = nullptr;
    }
    void SetUp() override
    {
        Editor4::SetUp();
        // The mail settings are written per test after the base setup, before the test opens an
        // editor that will read them, and point it at the loopback server.
        os::setWorkstationSetting(QStringLiteral("email/servidor"), QStringLiteral("127.0.0.1"));
        os::setWorkstationSetting(QStringLiteral("email/porta"), servidor->port());
        os::setWorkstationSetting(QStringLiteral("email/usuario"), kConta);
        os::setWorkstationSetting(QStringLiteral("email/senha"), kSenha);
        // The server's CA file lets the editor's TLS connection be verified, which the case later
        // checks through the "tls" flag.
        os::setWorkstationSetting(QStringLiteral("email/certificados"), servidor->caFile());
    }
    static testing_support::SmtpServer* servidor;
};
testing_support::SmtpServer* EmailEditor::servidor = nullptr;

TEST_F(EmailEditor, SendButtonsMailThePrescriptionAndTheRequest)
{
    auto e = abre(3);
    controle<QLineEdit>(*e, "lb_email")->setText(QStringLiteral("maria@exemplo.com.br"));
    controle<QTextEdit>(*e, "rc2")->setPlainText(QStringLiteral("AMOXICILINA 500MG"));
    controle<QTextEdit>(*e, "ex2")->setPlainText(QStringLiteral("HEMOGRAMA COMPLETO"));
    // Each case gives the tab to show, the button that generates the PDF, the button that mails
    // it, the expected attachment name and the text typed for it.
    const struct {
        int aba;
        QPushButton* gera;
        QPushButton* envia;
        const char* arquivo;
        const char* texto;
    } casos[] = {
        {1, controle<QPushButton>(*e, "BitBtn53"), controle<QPushButton>(*e, "BitBtn55"), "receita_000003.pdf",
         "AMOXICILINA 500MG"},
        {2, controle<QPushButton>(*e, "BitBtn56"), controle<QPushButton>(*e, "BitBtn57"), "requisicao_000003.pdf",
         "HEMOGRAMA COMPLETO"},
    };
    for (const auto& c : casos) {
        // Failures are labelled with the file name, so the case that broke is known.
        SCOPED_TRACE(c.arquivo);
        controle<QTabWidget>(*e, "pg")->setCurrentIndex(c.aba);
        const qsizetype antes = servidor->messages().size();
        user.messages.clear();
        // Sending asks for the PDF of the same document first.
        QTest::mouseClick(c.envia, Qt::LeftButton);
        // The same wording is expected on both tabs, and no message may reach the server.
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Gere primeiro a receita em PDF")});
        EXPECT_EQ(servidor->messages().size(), antes);

        user.messages.clear();
        // Generating first writes the PDF into the workspace, after which sending succeeds and the
        // success text is the last message shown.
        QTest::mouseClick(c.gera, Qt::LeftButton);
        QTest::mouseClick(c.envia, Qt::LeftButton);
        const QString arquivo = QString::fromLatin1(c.arquivo);
        ASSERT_FALSE(user.messages.isEmpty());
        EXPECT_EQ(user.messages.last(),
                  QStringLiteral("Email enviado com sucesso para maria@exemplo.com.br, arquivo pdf gerado ") + arquivo);
        const QList<QJsonObject> recebidas = servidor->messages();
        // Exactly one new message per case: 0 before the first case becomes 1, and the second case
        // expects 2.
        ASSERT_EQ(recebidas.size(), antes + 1);
        const QJsonObject m = recebidas.last();
        EXPECT_EQ(m[QStringLiteral("rcpt_tos")].toArray(), QJsonArray{QStringLiteral("maria@exemplo.com.br")});
        EXPECT_TRUE(m[QStringLiteral("tls")].toBool());
        const QJsonArray anexos = m[QStringLiteral("attachments")].toArray();
        ASSERT_EQ(anexos.size(), 1);
        const QJsonObject a = anexos[0].toObject();
        EXPECT_EQ(a[QStringLiteral("filename")].toString(), arquivo);
        QFile f(ws.path(arquivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The attachment's base64 data, decoded, must equal the bytes of the PDF the editor wrote
        // under the same name.
        EXPECT_EQ(QByteArray::fromBase64(a[QStringLiteral("data")].toString().toLatin1()), f.readAll());
    }
}

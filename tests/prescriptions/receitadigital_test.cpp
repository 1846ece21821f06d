// Digitally signed prescriptions: the models of each professional and kind, their working copies
// handed to the signing program as one argument, and the sending of "receita.pdf".
#include "prescriptions/regras/receitadigital.h"
#include "comum.h"
#include "foundation/janelas.h"
#include "platform/os/settings.h"
#include "platform/ui/edit.h"
#include "prescriptions/gerareceitadigital.h"
#include "prescriptions/registro.h"
#include "support/ciclo.h"
#include "support/servers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

using namespace receita_teste;
using testing_support::child;
using testing_support::ScriptedUser;

namespace {

// A few bytes that start with the PDF signature. ehpdf accepts them, and the same bytes must come
// back unchanged from the working copy and from the table.
const QByteArray kDigitalPdf = "%PDF-1.4\n% modelo\n";

// Reads the row for exactly this professional code and kind straight from cdreceitapdf, without
// modelo's fallback to "0000". The tests see what was stored, and read an empty array once no row
// is left.
QByteArray digitalmodelo(const QString& medico, const QString& tipo)
{
    return db::scalar(DM().bdqhm(),
                      QStringLiteral("select pdf_arquivo from cdreceitapdf where pdf_medico = :m and pdf_tipo = :t"),
                      {{QStringLiteral("m"), medico}, {QStringLiteral("t"), tipo}})
        .toByteArray();
}

}  // namespace

// checanome builds a file-name stem from a patient name. Accents are dropped and letters
// upper-cased, and every other character (dot, slash, blank, quote, shell sign) becomes its own
// underscore. For example, "../../etc/passwd" gives six underscores, then ETC, one underscore,
// then PASSWD, and "a;b$(rm -rf x)'\"" gives "A_B__RM__RF_X___". An empty name still gives "_", so
// the stem is never empty.
TEST(ReceitaDigitalNome, FileNameStem)
{
    const struct {
        const char *texto, *stem;
    } casos[] = {
        {"Maria José da Conceição", "MARIA_JOSE_DA_CONCEICAO"},
        {"joão.silva", "JOAO_SILVA"},
        {"../../etc/passwd", "______ETC_PASSWD"},
        {"a;b$(rm -rf x)'\"", "A_B__RM__RF_X___"},
        {"", "_"},
        {"Ñandú", "NANDU"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(receitadigital::checanome(QString::fromUtf8(c.texto)), QString::fromUtf8(c.stem)) << c.texto;
    // The signature must open the data: "<html>%PDF-" holds it further in and is refused.
    EXPECT_TRUE(receitadigital::ehpdf(kDigitalPdf));
    EXPECT_FALSE(receitadigital::ehpdf("<html>%PDF-"));
}

// Registers the prescription windows so criajanela can build them by class name. It also points
// the working copies of models at a "modelos" folder of the test workspace, where the signing test
// looks for them.
class ReceitaDigital : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        registrajanelasreceitas();
        os::setWorkstationSetting(QStringLiteral("receitadigital/modelos"), ws.dir() + QStringLiteral("/modelos"));
    }
    // A signing program that writes each argument it gets on a line of `saida`.
    QString assinador(const QString& saida)
    {
        // The script quotes "$@", so each argument stays whole on its line. It writes to saida.tmp
        // and renames that to saida only at the end, so a test waiting for saida never reads a
        // half-written list.
        const QString p = ws.dir() + QStringLiteral("/assina.sh");
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + saida.toUtf8() + ".tmp'; done\nmv '" +
                 saida.toUtf8() + ".tmp' '" + saida.toUtf8() + "'\n"));
        f.close();
        // Without the owner's execute bit the script could not be started as a program.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return p;
    }
    // Records the messages shown in user.messages and answers dialogs and file choices. The
    // fixture is built anew for each test, so the list starts empty.
    ScriptedUser user;
};

TEST_F(ReceitaDigital, RegistryReplacesDeletesAndKeepsTheOldModelOnFailure)
{
    sessao().usadm = QStringLiteral("N");
    sessao().usresp = QStringLiteral("0001");
    // A non-administrator may change only his own code. Another professional's code and the
    // default "0000" are refused, while an administrator ("S") may change "0000".
    EXPECT_TRUE(receitadigital::podealterar(QStringLiteral("0001")));
    EXPECT_FALSE(receitadigital::podealterar(QStringLiteral("0002")));
    EXPECT_FALSE(receitadigital::podealterar(QStringLiteral("0000")));
    sessao().usadm = QStringLiteral("S");
    EXPECT_TRUE(receitadigital::podealterar(QStringLiteral("0000")));

    receitadigital::gravamodelo(QStringLiteral("0001"), QStringLiteral("1"), "%PDF-1 velho");
    // Saving the same code and kind again replaces the row: only the newer bytes are read back.
    receitadigital::gravamodelo(QStringLiteral("0001"), QStringLiteral("1"), "%PDF-1 novo");
    EXPECT_EQ(digitalmodelo(QStringLiteral("0001"), QStringLiteral("1")), QByteArray("%PDF-1 novo"));
    // The insert fails after the delete: the old model stays.
    atendimento_teste::executa(QStringLiteral("create exception e_pdf 'falha'"));
    // The trigger raises e_pdf on every insert into cdreceitapdf, so gravamodelo fails after its
    // delete has run.
    atendimento_teste::executa(
        QStringLiteral("create trigger t_pdf for cdreceitapdf before insert as begin exception e_pdf; end"));
    // The failure reaches the caller as db::DbError, and the delete made before it is undone too.
    EXPECT_THROW(receitadigital::gravamodelo(QStringLiteral("0001"), QStringLiteral("1"), "%PDF-1 outro"), db::DbError);
    atendimento_teste::executa(QStringLiteral("drop trigger t_pdf"));
    EXPECT_EQ(digitalmodelo(QStringLiteral("0001"), QStringLiteral("1")), QByteArray("%PDF-1 novo"));
    // excluimodelo reports whether a row was removed, so deleting the same pair twice gives true,
    // then false.
    EXPECT_TRUE(receitadigital::excluimodelo(QStringLiteral("0001"), QStringLiteral("1")));
    EXPECT_FALSE(receitadigital::excluimodelo(QStringLiteral("0001"), QStringLiteral("1")));
    EXPECT_TRUE(digitalmodelo(QStringLiteral("0001"), QStringLiteral("1")).isEmpty());
}

TEST_F(ReceitaDigital, OwnModelElseTheDefaultElseNone)
{
    sessao().usresp = QStringLiteral("0001");
    receitadigital::gravamodelo(QStringLiteral("0000"), QStringLiteral("1"), "%PDF-padrao");
    receitadigital::gravamodelo(QStringLiteral("0001"), QStringLiteral("2"), "%PDF-proprio");
    receitadigital::gravamodelo(QStringLiteral("0000"), QStringLiteral("2"), "%PDF-padrao2");
    // Kind 1 has only the default model, so the default is returned. Kind 2 has both models and
    // the professional's own wins. Kind 3 has neither, so there is no value.
    EXPECT_EQ(receitadigital::modelo(QStringLiteral("0001"), QStringLiteral("1")).value_or("-"),
              QByteArray("%PDF-padrao"));
    EXPECT_EQ(receitadigital::modelo(QStringLiteral("0001"), QStringLiteral("2")).value_or("-"),
              QByteArray("%PDF-proprio"));
    EXPECT_FALSE(receitadigital::modelo(QStringLiteral("0001"), QStringLiteral("3")).has_value());
    // No model: nothing written, nothing said.
    EXPECT_TRUE(receitadigital::abremodelo(QStringLiteral("3"), QStringLiteral("X")).isEmpty());
    EXPECT_TRUE(user.messages.isEmpty());
}

TEST_F(ReceitaDigital, SigningProgramGetsTheFileAsOneArgument)
{
    sessao().usresp = QStringLiteral("0001");
    receitadigital::gravamodelo(QStringLiteral("0001"), QStringLiteral("1"), kDigitalPdf);
    const QString saida = ws.dir() + QStringLiteral("/args.txt");
    os::setWorkstationSetting(QStringLiteral("receitadigital/assinador"), assinador(saida));
    // Each name holds blanks, quotes, a semicolon, a command substitution, backquotes or "../".
    // Passed through a shell, any of these would split the argument, run a command or reach
    // outside the folder.
    const char* nomes[] = {"JOSE DA SILVA", "a;b", "O'Neil \"Zé\"", "$(touch pwned)", "../../fora", "`id`"};
    for (const char* n : nomes) {
        // Clears the previous name's output, so the wait below can only end on this call's file.
        QFile::remove(saida);
        const QString arquivo = receitadigital::abremodelo(QStringLiteral("1"), QString::fromUtf8(n));
        ASSERT_FALSE(arquivo.isEmpty()) << n;
        // The stem keeps the working copy inside the models folder whatever the name holds.
        EXPECT_EQ(QFileInfo(arquivo).absolutePath(), ws.dir() + QStringLiteral("/modelos")) << n;
        // The test polls for up to 10 s until the script has renamed its output into place.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(saida); }, 10000)) << n;
        QFile f(saida);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The whole output is the copy's full path and one newline: exactly one argument, not
        // split at blanks or quotes.
        EXPECT_EQ(QString::fromUtf8(f.readAll()), arquivo + QLatin1Char('\n')) << n;
        QFile m(arquivo);
        ASSERT_TRUE(m.open(QIODevice::ReadOnly));
        EXPECT_EQ(m.readAll(), kDigitalPdf);
    }
    // Neither the workspace nor the current directory may hold a file named pwned, which one of
    // the names would create if it were run as a command.
    EXPECT_FALSE(QFile::exists(ws.dir() + QStringLiteral("/pwned")));
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + QStringLiteral("/pwned")));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
}

TEST_F(ReceitaDigital, NoProgramOrNotAPdfIsTold)
{
    sessao().usresp = QStringLiteral("0001");
    receitadigital::gravamodelo(QStringLiteral("0001"), QStringLiteral("1"), kDigitalPdf);
    const QString falta =
        QString::fromUtf8("O programa de assinatura não está configurado (estacao.ini, receitadigital/assinador).");
    // An empty setting, a path that does not exist and a directory each give the same single
    // message naming the estacao.ini key.
    for (const QString& programa : {QString(), ws.dir() + QStringLiteral("/naoexiste"), ws.dir()}) {
        os::setWorkstationSetting(QStringLiteral("receitadigital/assinador"), programa);
        user.messages.clear();
        receitadigital::abremodelo(QStringLiteral("1"), QStringLiteral("ANA"));
        EXPECT_EQ(user.messages, QStringList{falta}) << programa.toStdString();
    }
    // A stored model that is not a PDF is refused with the same message as a missing one, and no
    // working copy BIA.pdf is written.
    receitadigital::gravamodelo(QStringLiteral("0001"), QStringLiteral("4"), "<html>nao</html>");
    user.messages.clear();
    EXPECT_TRUE(receitadigital::abremodelo(QStringLiteral("4"), QStringLiteral("BIA")).isEmpty());
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8("Modelo da receita não existe")});
    EXPECT_FALSE(QFile::exists(ws.dir() + QStringLiteral("/modelos/BIA.pdf")));
}

TEST_F(ReceitaDigital, SendingNeedsTheDateCopiedAndASavedPdf)
{
    // btgravar checks in turn the text (rc2), the patient's email, the copied date and then
    // receita.pdf. Each click shows the message of the first check that fails, and clica returns
    // that message, or an empty string if there is none.
    auto j = criajanela(QStringLiteral("Tfrmgerareceitadigital"));
    definetexto(*j, QStringLiteral("nm"), QStringLiteral("ANA"));
    definetexto(*j, QStringLiteral("md"), QStringLiteral("DRA. ANA SOUZA"));
    j->show();
    auto clica = [&](const char* b) {
        user.messages.clear();
        child<QPushButton>(*j, QString::fromLatin1(b))->click();
        return user.messages.value(0);
    };
    EXPECT_EQ(clica("btgravar"), QStringLiteral("Informe o texto da receita"));
    definetexto(*j, QStringLiteral("rc2"), QStringLiteral("Colirio"));
    EXPECT_EQ(clica("btgravar"), QStringLiteral("Falta o email do paciente"));
    definetexto(*j, QStringLiteral("lb_email"), QStringLiteral("ana@exemplo.com"));
    // Only the first line of the date message is compared.
    EXPECT_EQ(clica("btgravar").section(QLatin1Char('\n'), 0, 0),
              QStringLiteral(
                  "Copie a data e cole na receita, se a receita já está com a data basta clicar em copiar "));
    // BitBtn9 copies the date, which lets the next click pass the date check.
    clica("BitBtn9");
    // No "receita.pdf", or one that is not a PDF: refused.
    const QString salve = QStringLiteral("Salve a receita sempre com o nome receita.pdf para que possa enviar");
    EXPECT_EQ(clica("btgravar"), salve);
    // receita.pdf is looked for in the current directory. A file there with HTML content is
    // refused like a missing one, and it is removed afterwards so later tests do not find it.
    QFile f(QDir::current().absoluteFilePath(QStringLiteral("receita.pdf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
    f.close();
    EXPECT_EQ(clica("btgravar"), salve);
    QFile::remove(f.fileName());
}

TEST_F(ReceitaDigital, LeavingTheMailOrTheDataAroundItChecksTheAddress)
{
    auto j = criajanela(QStringLiteral("Tfrmgerareceitadigital"));
    j->show();
    // The window must be active for the focus changes and the Tab key to reach it.
    QApplication::setActiveWindow(j.get());
    auto* email = child<ui::Edit>(*j, QStringLiteral("lb_email"));
    const struct {
        const char* campo;
        bool confere;
    } casos[] = {
        {"lb_email", true}, {"md", true}, {"lb_mat", true}, {"ed_medico", true},
        {"dt", true},       {"nm", false}, {"endere", false},
    };
    // Each case first puts the incomplete address "ana@" back, because a checked field clears it.
    for (const auto& k : casos) {
        email->setText(QStringLiteral("ana@"));
        auto* e = child<ui::Edit>(*j, QString::fromLatin1(k.campo));
        user.messages.clear();
        // A visible field is left with Tab after a mouse focus. A hidden field cannot take focus,
        // so its exited signal is emitted directly.
        if (e->isVisible()) {
            e->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(e, Qt::Key_Tab);
            // Confirms that Tab really moved the focus on; otherwise no exit took place and the
            // case would prove nothing.
            ASSERT_NE(QApplication::focusWidget(), e) << k.campo;
        } else {
            // Filled by the opener and never focused by the user, yet left as the others.
            emit e->exited();
        }
        // Leaving lb_email, md, lb_mat, ed_medico or dt checks the address, shows "Email inválido"
        // once and clears the email. Leaving nm or endere checks nothing and leaves "ana@" in
        // place.
        EXPECT_EQ(user.messages, k.confere ? QStringList{QStringLiteral("Email inválido")} : QStringList())
            << k.campo;
        EXPECT_EQ(email->text(), k.confere ? QString() : QStringLiteral("ana@")) << k.campo;
    }
    // A good address stays whichever field is left.
    email->setText(QStringLiteral("ana@exemplo.com"));
    user.messages.clear();
    auto* md = child<ui::Edit>(*j, QStringLiteral("md"));
    md->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(md, Qt::Key_Tab);
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_EQ(email->text(), QStringLiteral("ana@exemplo.com"));
}

TEST_F(ReceitaDigital, RegistryWindowStoresOnlyPdfsForItsOwner)
{
    sessao().usadm = QStringLiteral("N");
    sessao().usresp = QStringLiteral("0001");
    const QString pdf = ws.dir() + QStringLiteral("/modelo.pdf");
    const QString html = ws.dir() + QStringLiteral("/modelo.html");
    // One real PDF and one HTML file for the file-choice answers queued below.
    for (const auto& [caminho, dados] : {std::pair{pdf, kDigitalPdf}, std::pair{html, QByteArray("<html>")}}) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
    auto j = criajanela(QStringLiteral("Tfrmcadrecpdf"));
    j->show();
    auto clica = [&](const char* b) {
        user.messages.clear();
        child<QPushButton>(*j, QString::fromLatin1(b))->click();
        return user.messages.value(0);
    };
    // The professional code is checked first, then the kind, before any file is looked at.
    EXPECT_EQ(clica("btgravar"), QString::fromUtf8("informe o médico ou 0000 para padrão "));
    definetexto(*j, QStringLiteral("ed_medico"), QStringLiteral("0001"));
    EXPECT_EQ(clica("btgravar"), QStringLiteral("informe o tipo "));
    auto* tipo = child<QLineEdit>(*j, QStringLiteral("ed_nome"));
    tipo->setFocus();
    // The kind is upper-cased as it is typed: "a" shows as "A".
    QTest::keyClicks(tipo, QStringLiteral("a"));
    EXPECT_EQ(tipo->text(), QStringLiteral("A"));
    tipo->setText(QStringLiteral("1"));
    // BitBtn1 opens the file choice and takes the next queued answer. The HTML file is only
    // refused when saving.
    user.fileAnswers.push_back(html);
    clica("BitBtn1");
    EXPECT_EQ(clica("btgravar"), QString::fromUtf8("O arquivo escolhido não é um PDF"));
    user.fileAnswers.push_back(pdf);
    clica("BitBtn1");
    // The chosen PDF is stored under code 0001 and kind 1 with its bytes unchanged.
    EXPECT_EQ(clica("btgravar"), QStringLiteral("PDF gravado com sucesso "));
    EXPECT_EQ(digitalmodelo(QStringLiteral("0001"), QStringLiteral("1")), kDigitalPdf);
    // Another professional's model, or the default one, is refused to a non-administrator.
    definetexto(*j, QStringLiteral("ed_medico"), QStringLiteral("0000"));
    EXPECT_EQ(clica("btgravar"),
              QString::fromUtf8("Somente o administrador ou o próprio profissional altera este modelo"));
    // BitBtn2 deletes, and is guarded by the same owner-or-administrator rule as saving.
    EXPECT_EQ(clica("BitBtn2"),
              QString::fromUtf8("Somente o administrador ou o próprio profissional altera este modelo"));
    definetexto(*j, QStringLiteral("ed_medico"), QStringLiteral("0001"));
    EXPECT_EQ(clica("BitBtn2"), QStringLiteral("receita excluida"));
    EXPECT_TRUE(digitalmodelo(QStringLiteral("0001"), QStringLiteral("1")).isEmpty());
}

// The professional box left empty becomes "0000" when the user moves on in the window, never while
// the user is in another program or has minimised it.
TEST_F(ReceitaDigital, RegistryFieldExitsRunOnlyWhenTheUserMovesOn)
{
    auto j = criajanela(QStringLiteral("Tfrmcadrecpdf"));
    j->show();
    QApplication::setActiveWindow(j.get());
    auto* medico = child<QLineEdit>(*j, QStringLiteral("ed_medico"));
    auto* tipo = child<QLineEdit>(*j, QStringLiteral("ed_nome"));
    medico->setFocus(Qt::MouseFocusReason);
    // The box is still empty after restauraevolta, so that round trip did not count as leaving the
    // field.
    testing_support::restauraevolta(*j);
    EXPECT_EQ(medico->text(), QString());
    QTest::keyClick(medico, Qt::Key_Tab);
    // Tab is a real exit, and the empty professional code becomes "0000".
    EXPECT_EQ(medico->text(), QStringLiteral("0000"));
    tipo->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(tipo, QStringLiteral("a"));
    testing_support::restauraevolta(*j);
    // The typed letter stays upper-cased after restauraevolta, and no message is shown at any
    // step.
    EXPECT_EQ(tipo->text(), QStringLiteral("A"));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(ReceitaDigital, RegistryProfessionalLookupClosedWithoutAChoiceKeepsTheCode)
{
    registrajanelasfundacao();
    QString escolha;
    // The lookup answers Rejected while escolha is empty and Accepted once it holds a code. In
    // both cases it sets retcodigo to escolha.
    user.onDialog[QStringLiteral("Frmconsultaresp")] = [&](QDialog&) {
        sessao().retcodigo = escolha;
        return int(escolha.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
    };
    auto j = criajanela(QStringLiteral("Tfrmcadrecpdf"));
    j->show();
    auto* medico = child<QLineEdit>(*j, QStringLiteral("ed_medico"));
    medico->setText(QStringLiteral("0001"));
    // A code left by an earlier lookup is no choice.
    sessao().retcodigo = QStringLiteral("0002");
    child<QToolButton>(*j, QStringLiteral("b1"))->click();
    EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("Frmconsultaresp")));
    // The rejected lookup leaves "0001" even though retcodigo held "0002" before the click, so a
    // stale retcodigo is not taken as a choice.
    EXPECT_EQ(medico->text(), QStringLiteral("0001"));
    escolha = QStringLiteral("0002");
    child<QToolButton>(*j, QStringLiteral("b1"))->click();
    // An accepted lookup copies the chosen code into the box.
    EXPECT_EQ(medico->text(), QStringLiteral("0002"));
}

TEST_F(ReceitaDigital, MailsTheSignedFileOncePerDateCopy)
{
    // A local SMTP server with one account; the email settings below point the window at it,
    // including its CA file.
    testing_support::SmtpServer servidor(QStringLiteral("receitas@clinica.com.br"), QStringLiteral("senha 1"));
    os::setWorkstationSetting(QStringLiteral("email/servidor"), QStringLiteral("127.0.0.1"));
    os::setWorkstationSetting(QStringLiteral("email/porta"), servidor.port());
    os::setWorkstationSetting(QStringLiteral("email/usuario"), QStringLiteral("receitas@clinica.com.br"));
    os::setWorkstationSetting(QStringLiteral("email/senha"), QStringLiteral("senha 1"));
    os::setWorkstationSetting(QStringLiteral("email/certificados"), servidor.caFile());
    // A file left from an earlier use goes with the showing.
    ws.writeFile(QStringLiteral("receita.pdf"), "%PDF-1.4 antiga\n");
    auto j = criajanela(QStringLiteral("Tfrmgerareceitadigital"));
    definetexto(*j, QStringLiteral("nm"), QStringLiteral("ANA"));
    definetexto(*j, QStringLiteral("md"), QStringLiteral("DRA. ANA SOUZA"));
    definetexto(*j, QStringLiteral("rc2"), QStringLiteral("Colirio"));
    definetexto(*j, QStringLiteral("lb_email"), QStringLiteral("ana@exemplo.com"));
    definetexto(*j, QStringLiteral("lb_mat"), QStringLiteral("000001"));
    definetexto(*j, QStringLiteral("ed_medico"), QStringLiteral("0001"));
    j->show();
    EXPECT_FALSE(QFile::exists(ws.path(QStringLiteral("receita.pdf"))));
    // Written after the window is shown, this file stands for the signed one that must travel.
    ws.writeFile(QStringLiteral("receita.pdf"), "%PDF-1.4 assinada\n");
    child<QPushButton>(*j, QStringLiteral("BitBtn9"))->click();
    user.messages.clear();
    child<QPushButton>(*j, QStringLiteral("btgravar"))->click();
    // Exactly one mail reaches the server, with the file written after showing attached under its
    // own name.
    ASSERT_EQ(servidor.messages().size(), 1) << user.messages.join('|').toStdString();
    const QJsonObject a = servidor.messages().last()[QStringLiteral("attachments")].toArray()[0].toObject();
    EXPECT_EQ(a[QStringLiteral("filename")].toString(), QStringLiteral("receita.pdf"));
    // The attachment's data is base64; decoded, it must match the file's bytes.
    EXPECT_EQ(QByteArray::fromBase64(a[QStringLiteral("data")].toString().toLatin1()),
              QByteArray("%PDF-1.4 assinada\n"));
    // The next sending needs the date copied again.
    user.messages.clear();
    child<QPushButton>(*j, QStringLiteral("btgravar"))->click();
    EXPECT_TRUE(user.messages.value(0).startsWith(QStringLiteral("Copie a data")))
        << user.messages.join('|').toStdString();
    // Without a new date copy, nothing more is sent.
    EXPECT_EQ(servidor.messages().size(), 1);

    // A sending refused by the server is told, and the date copied stays for the next try.
    child<QPushButton>(*j, QStringLiteral("BitBtn9"))->click();
    // A wrong password makes the server refuse the sending.
    os::setWorkstationSetting(QStringLiteral("email/senha"), QStringLiteral("errada"));
    user.messages.clear();
    child<QPushButton>(*j, QStringLiteral("btgravar"))->click();
    // Exactly one message is shown: the failure, with the server's reason after the prefix.
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages[0].startsWith(QStringLiteral("Não foi possível enviar o email: ")))
        << user.messages[0].toStdString();
    os::setWorkstationSetting(QStringLiteral("email/senha"), QStringLiteral("senha 1"));
    user.messages.clear();
    // Sent with no new BitBtn9 click: the date copied before the failed try still counts.
    child<QPushButton>(*j, QStringLiteral("btgravar"))->click();
    EXPECT_EQ(servidor.messages().size(), 2) << user.messages.join('|').toStdString();
}

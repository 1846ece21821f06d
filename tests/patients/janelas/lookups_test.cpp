// A lookup opened from a patient window and closed without a choice changes nothing there, whatever
// an earlier lookup or an opener left in the return pair.
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "patients/documentos/registrodocumentos.h"
#include "patients/prontuario/registroprontuario.h"
#include "patients/registro.h"
#include "platform/text/dates.h"
#include "support/databases.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using testing_support::child;

namespace {

// Each snapshot lists every line edit, plain text box and label as name=text, in the order
// findChildren returns them. A value the window writes after a rejected lookup therefore shows up
// as a difference between the two snapshots.
QStringList campos(QDialog& j)
{
    QStringList r;
    for (QLineEdit* e : j.findChildren<QLineEdit*>())
        r << e->objectName() + QStringLiteral("=") + e->text();
    for (QPlainTextEdit* e : j.findChildren<QPlainTextEdit*>())
        r << e->objectName() + QStringLiteral("=") + e->toPlainText();
    for (QLabel* e : j.findChildren<QLabel*>())
        r << e->objectName() + QStringLiteral("=") + e->text();
    return r;
}

// Each test gets a fresh database in its own workspace, the patient, document and record windows
// registered, and a session for user MED, responsible 0001, dated today.
class Pesquisas : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelaspacientes();
        registrajanelasdocumentos();
        registrajanelasprontuario();
        Sessao& s = sessao();
        s = Sessao();
        s.uscodigo = QStringLiteral("MED");
        s.usresp = QStringLiteral("0001");
        s.datasis = text::dateText(QDate::currentDate());
        // Every lookup these windows open is closed by the user without choosing.
        for (const char* l : {"TFrmconsultacidade", "TFrmconsultaresp", "TFrmconsultaconv", "TFrmconsultapac",
                              "TFrmconsultaespec", "TFrmconsultapront"}) {
            const QString nome = QString::fromLatin1(l);
            // Each lookup name makes an empty QDialog named after its class, so the scripted user
            // finds that dialog's handler by its object name.
            registrajanela(nome, [nome] {
                auto d = std::make_unique<QDialog>();
                d->setObjectName(nome);
                return d;
            });
            // The scripted user rejects each lookup at once, as a user closing it without
            // choosing.
            user.onDialog[nome] = [](QDialog&) { return int(QDialog::Rejected); };
        }
    }
    void TearDown() override
    {
        // These are the same six names registered in SetUp; the test database is destroyed after
        // them.
        for (const char* l : {"TFrmconsultacidade", "TFrmconsultaresp", "TFrmconsultaconv", "TFrmconsultapac",
                              "TFrmconsultaespec", "TFrmconsultapront"})
            desregistrajanela(QString::fromLatin1(l));
        TDM::destroi();
    }

    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};

}  // namespace

TEST_F(Pesquisas, ALookupClosedWithoutAChoiceChangesNothing)
{
    // Each case names a window, the button there that opens a lookup, and a field plus the value
    // an opener could have typed into it.
    const struct {
        const char* janela;
        const char* botao;
        const char* campo;  // a field the opener filled
        const char* valor;
    } casos[] = {
        {"Tfrmcadpaciente", "btcidade", "ed_cdcidade", "3509502"},
        {"Tfrmcadpaciente", "btmedico", "ed_medico", "0001"},
        {"Tfrmcadpaciente", "btconv", "ed_conv", "01"},
        {"Tfrmcadpaciente", "btconsultar", "ed_nome", "NOME DIGITADO"},
        {"Tfrmresponsavel", "pesqmedico", "ed_espec", "004"},
        {"Tfrmemissaopront", "btconprt", "ed_prontpac", "0000123"},
        {"Tfrmprontdigitalizado", "btconsultar", "ed_mat", "000012"},
        {"Tfrmemissaohistorico", "btconsultar", "ed_pac", "000012"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.janela) + " " + c.botao);
        QStringList antes, depois;
        // The creation callback only installs a handler for the window's own name; that handler
        // does the work once the window is shown.
        const auto aberta = executajanela(QString::fromLatin1(c.janela), [&](QDialog& d) {
            user.onDialog[d.objectName()] = [&](QDialog& j) {
                QApplication::setActiveWindow(&j);
                child<QLineEdit>(j, QString::fromLatin1(c.campo))->setText(QString::fromLatin1(c.valor));
                antes = campos(j);
                Sessao& s = sessao();
                // This return pair looks like one left by an earlier lookup. If the window read it
                // after the rejected lookup, "0002" or this text would land in a field or label
                // and break the equality at 246.
                s.retcodigo = QStringLiteral("0002");
                s.rettexto = QStringLiteral("DEIXADO POR OUTRA PESQUISA");
                auto* b = child<QPushButton>(j, QString::fromLatin1(c.botao));
                // A disabled button ignores click(), so without this check the case could pass
                // without any lookup opening.
                EXPECT_TRUE(b->isEnabled());
                b->click();
                depois = campos(j);
                return int(QDialog::Rejected);
            };
        });
        // This fails only if the window class could not be opened at all.
        ASSERT_TRUE(aberta.has_value());
        EXPECT_EQ(depois, antes);
    }
}

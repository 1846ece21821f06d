// The requisitions and SUS guides as the editors print them: the keys, the layout codes, the values
// read from the window and the patient's registry row, and a workstation without printer.
#include "attendance/comum.h"
#include "consultation/editacons3.h"
#include "consultation/registro.h"
#include "consultation/requisicoes/folhasrequisicao.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/print/document.h"
#include "platform/print/textdevice.h"
#include "support/databases.h"
#include "support/qtprint.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using testing_support::child;

namespace {

class FolhasEvolucao : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Unlike the other fixtures, this one creates the data module without a callback.
        TDM::cria(ws.dir());
        registrajanelasfundacao();
        registrajanelasconsulta();
        atendimento_teste::entracomomedico();
        // Sends every printed document to `impressos` as its transcript instead of to a printer.
        // Returning true reports the print as done.
        requisicoes::destino() = [this](print::TextDevice& d) {
            impressos << d.transcript();
            return true;
        };
    }
    void TearDown() override
    {
        // The destination captures `this`, so it is cleared before the fixture goes away.
        requisicoes::destino() = nullptr;
        TDM::destroi();
    }

    // Today's urgency of patient 000005, handed over as the desk does.
    std::unique_ptr<QDialog> abre()
    {
        // Opens the editor by its registered name and fills the labels as the front desk hands a
        // visit over.
        std::unique_ptr<QDialog> j = criajanela(QStringLiteral("Tfrmeditaconsulta3"));
        definetexto(*j, QStringLiteral("lb_reg"), QStringLiteral("4"));
        definetexto(*j, QStringLiteral("lb_mat"), QStringLiteral("000005"));
        definetexto(*j, QStringLiteral("lb_data"), QStringLiteral("05/03/2026"));
        definetexto(*j, QStringLiteral("lb_hora"), QStringLiteral("09:30"));
        definetexto(*j, QStringLiteral("lb_conv"), QStringLiteral("SUS"));
        definetexto(*j, QStringLiteral("ed_cdatend"), QStringLiteral("000001"));
        definetexto(*j, QStringLiteral("lb_nome"), QStringLiteral("FRANCISCA DE SOUZA RIBEIRO      Conv.: SUS"));
        definetexto(*j, QStringLiteral("ed_carimbo"), QStringLiteral("DRA. ANA SOUZA\nCRM 12345-SP"));
        j->show();
        // Shown and made active so that the key clicks below reach the window.
        QApplication::setActiveWindow(j.get());
        child<QPlainTextEdit>(*j, QStringLiteral("mm_exc"))->setPlainText(QStringLiteral("HEMOGRAMA\nTSH"));
        child<QPlainTextEdit>(*j, QStringLiteral("mm_qp"))->setPlainText(QStringLiteral("DOR TORACICA"));
        return j;
    }

    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
    QStringList impressos;
};

}  // namespace

TEST_F(FolhasEvolucao, F5PrintsTheGuideOfTheLayoutCode)
{
    struct Caso {
        const char* codigo;
        int impressos;
        const char* marca;  // a text of the layout's first page
    };
    // `prm15` selects the guide's layout. "07" and an empty code print nothing and show no
    // message.
    const Caso casos[] = {{"01", 1, "Usu: MED  Cd.Atd: 000001"},
                          {"20", 1, "Cd.Atd: 000001 Usu: MED"},
                          {"55", 1, "DN: "},
                          {"07", 0, ""},
                          {"", 0, ""}};
    for (const Caso& c : casos) {
        sessao().prm15 = QString::fromLatin1(c.codigo);
        impressos.clear();
        auto j = abre();
        // F5 is pressed inside the complaint memo, not on the button.
        QTest::keyClick(child<QPlainTextEdit>(*j, QStringLiteral("mm_qp")), Qt::Key_F5);
        ASSERT_EQ(impressos.size(), c.impressos) << c.codigo;
        EXPECT_TRUE(user.messages.isEmpty());
        if (!c.impressos)
            continue;
        const QString t = impressos.first();
        EXPECT_TRUE(t.contains(QString::fromLatin1(c.marca))) << c.codigo;
        // The address comes from the patient's registry row; the texts from the window.
        EXPECT_TRUE(t.contains(QStringLiteral("RUA DAS PALMEIRAS, 12"))) << c.codigo;
        // Only the first 22 characters of the name are looked for.
        EXPECT_TRUE(t.contains(QStringLiteral("FRANCISCA DE SOUZA RIB"))) << c.codigo;
        EXPECT_TRUE(t.contains(QStringLiteral("DOR TORACICA"))) << c.codigo;
        EXPECT_TRUE(t.contains(QStringLiteral("CRM 12345-SP"))) << c.codigo;
        // Closes the window before the next case opens a new one.
        j->reject();
    }
}

TEST_F(FolhasEvolucao, F4AtTheHospitalPrintsItsOwnRequisition)
{
    // With this company name set in the session, F4 is enabled and prints the hospital's own
    // requisition.
    sessao().emprazao = QStringLiteral("MQRT HOSPITAL E MATERNIDADE");
    auto j = abre();
    auto* f4 = child<QPushButton>(*j, QStringLiteral("btf4"));
    EXPECT_TRUE(f4->isEnabled());
    EXPECT_TRUE(child<QPushButton>(*j, QStringLiteral("btf5"))->isEnabled());
    QTest::keyClick(child<QPlainTextEdit>(*j, QStringLiteral("mm_exc")), Qt::Key_F4);
    ASSERT_EQ(impressos.size(), 1);
    const QString t = impressos.first();
    EXPECT_TRUE(t.startsWith(QStringLiteral("{times new roman 10}\n\n\n\n\n\n{times new roman 22}")));
    // Each line of the exams memo is printed indented by seven spaces.
    EXPECT_TRUE(t.contains(QStringLiteral("       HEMOGRAMA\n       TSH\n\n")));
    // The name comes from lb_nome up to the spaces before "Conv.:".
    EXPECT_TRUE(t.contains(QStringLiteral("Sr(a). FRANCISCA DE SOUZA RIBEIRO      ")));
}

TEST_F(FolhasEvolucao, WithoutPrinterTheUserIsToldAndNothingPrints)
{
    requisicoes::destino() = nullptr;
    // With the capture removed, the print path checks for a real printer, so the test can only run
    // where none exists.
    if (print::hasPrinter())
        GTEST_SKIP() << "this machine has a printer";
    sessao().prm15 = QStringLiteral("01");
    auto j = abre();
    child<QPushButton>(*j, QStringLiteral("btf5"))->click();
    // Exactly one message is shown.
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(
                                 "Não foi possível a Impressão,\nverifique a impressora e tente novamente !")});
}

// The occupational-health certificate and the ambulatory sheet printed from the attendance editor.
#include "consultation/impambulatorio.h"
#include "editor.h"
#include "foundation/extenso.h"
#include "foundation/janelas.h"
#include "platform/print/preview.h"
#include "support/pdf.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace editor_teste;

// Tests built on Editor4's editor and scripted user, with a way to capture the printed sheet as a
// PDF.
class Ambulatorio : public Editor4 {
protected:
    // The sheet goes straight to its preview, asking nothing first; the preview saves it as `arquivo`.
    void salvaprevia(const QString& arquivo)
    {
        // Fails the test if an options dialog appears.
        user.onDialog[QStringLiteral("printOptions")] = [](QDialog&) {
            ADD_FAILURE() << "no options are asked";
            return int(QDialog::Rejected);
        };
        // Saves the preview's pages to the file and closes it without printing.
        user.onDialog[QStringLiteral("printPreview")] = [arquivo](QDialog& d) {
            EXPECT_TRUE(
                testing_support::child<print::PreviewWidget>(d, QStringLiteral("previewWidget"))->savePdf(arquivo));
            return int(QDialog::Rejected);
        };
    }
};

TEST_F(Ambulatorio, SheetWithHeadingIdentificationAndTexts)
{
    Sessao& s = sessao();
    s.empendereco = QStringLiteral("RUA DAS FLORES, 10");
    s.empbairro = QStringLiteral("CENTRO");
    s.empfone = QStringLiteral("(19)3333-4444");
    // Stored bare; the sheet should print it as 11.222.333/0001-81.
    s.empcgc = QStringLiteral("11222333000181");
    s.empcidade = QStringLiteral("Campinas");
    auto e = abre(3);
    controle<QLineEdit>(*e, "ed_sexo")->setText(QStringLiteral("F"));
    controle<QLineEdit>(*e, "ed_mae")->setText(QStringLiteral("MARIA DA SILVA"));
    controle<QPlainTextEdit>(*e, "ed_amb1")->setPlainText(QStringLiteral("DOR ABDOMINAL"));
    controle<QPlainTextEdit>(*e, "ed_amb2")
        ->setPlainText(QStringLiteral("INICIO ONTEM") + QString(60, QLatin1Char('\n')) + QStringLiteral("FIMDOTEXTO"));
    controle<QPlainTextEdit>(*e, "ed_amb3")->setPlainText(QStringLiteral("GASTRITE"));
    controle<QPlainTextEdit>(*e, "ed_amb4")->setPlainText(QStringLiteral("ORIENTACOES"));
    const QString arquivo = ws.path(QStringLiteral("ambulatorio.pdf"));
    salvaprevia(arquivo);
    controle<QPushButton>(*e, "BitBtn50")->click();
    const pdftest::Pdf pdf(arquivo);
    ASSERT_EQ(pdf.pages(), 1);
    const QString t = pdf.text(0);
    for (const QString& esperado :
         {QStringLiteral("CLINICA TESTE"), QStringLiteral("RUA DAS FLORES, 10 CENTRO"),
          QStringLiteral("Telefone (19)3333-4444"), QStringLiteral("CNPJ 11.222.333/0001-81"),
          QStringLiteral("IMPRESSÃO DA FICHA DO ATENDIMENTO AMBULATORIAL"),
          controle<QLineEdit>(*e, "lb_nomepac")->text(), QStringLiteral("Feminino"), QStringLiteral("MARIA DA SILVA"),
          QStringLiteral("DOR ABDOMINAL"), QStringLiteral("INICIO ONTEM"), QStringLiteral("GASTRITE"),
          QStringLiteral("ORIENTACOES"), QStringLiteral("Campinas, ") + dataextenso(s.datasis),
          QStringLiteral("Assinatura e carimbo do médico")})
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("FIMDOTEXTO"))) << "a text longer than its box is cut";
    // Portrait page: taller than it is wide.
    EXPECT_GT(pdf.size(0).height(), pdf.size(0).width());
}

// With an empty sex neither word prints: palavra is null, so the expected value is false for both
// words.
TEST_F(Ambulatorio, CnpjAndSexForms)
{
    // The sheet prints the company's CNPJ with its points, bar and dash, and the patient's sex in words.
    const struct {
        const char* cgc;
        const char* sexo;
        const char* cnpj;
        const char* palavra;
    } casos[] = {
        {"11222333000181", "M", "CNPJ 11.222.333/0001-81", "Masculino"},
        {"99888777000166", "F", "CNPJ 99.888.777/0001-66", "Feminino"},
        {"99888777000166", "", "CNPJ 99.888.777/0001-66", nullptr},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sexo);
        sessao().empcgc = QString::fromLatin1(c.cgc);
        auto e = abre(3);
        controle<QLineEdit>(*e, "ed_sexo")->setText(QString::fromLatin1(c.sexo));
        // A separate file for each case, numbered ficha1.pdf, ficha2.pdf and so on.
        const QString arquivo = ws.path(QStringLiteral("ficha%1.pdf").arg(++n));
        salvaprevia(arquivo);
        // Reaches the button through tab 8 and a real mouse click rather than click().
        controle<QTabWidget>(*e, "pg")->setCurrentIndex(8);
        QTest::mouseClick(controle<QPushButton>(*e, "BitBtn50"), Qt::LeftButton);
        const QString t = pdftest::Pdf(arquivo).text(0);
        EXPECT_TRUE(t.contains(QString::fromLatin1(c.cnpj))) << t.toStdString();
        for (const char* palavra : {"Masculino", "Feminino"})
            EXPECT_EQ(t.contains(QString::fromLatin1(palavra)), c.palavra && QByteArray(c.palavra) == palavra)
                << palavra;
    }
}

// Registers under Tfrmaso a dialog of bare line edits named like the certificate's fields; when it
// opens, the handler records each field's text and accepts.
TEST_F(Ambulatorio, CertificateFormGetsTheTicks)
{
    QMap<QString, QString> recebido;
    registrajanela(QStringLiteral("Tfrmaso"), [] {
        auto j = std::make_unique<QDialog>();
        j->setObjectName(QStringLiteral("frmaso"));
        for (const char* n :
             {"lb_nome", "asofuncao", "asorg", "asonasc", "asoemp", "aso21", "aso26", "aso31", "aso3d1", "aso41",
              "aso4d1", "aso54", "aso51", "aso62", "aso64", "aso75", "aso81", "aso82", "aso91"})
            (new QLineEdit(j.get()))->setObjectName(QString::fromLatin1(n));
        return j;
    });
    user.onDialog[QStringLiteral("frmaso")] = [&](QDialog& d) {
        for (QLineEdit* l : d.findChildren<QLineEdit*>())
            recebido[l->objectName()] = l->text();
        return int(QDialog::Accepted);
    };
    sessao().carimbocrm = QStringLiteral("CRM: 123456-SP CAMPINAS");
    auto e = abre(3);
    ASSERT_TRUE(controle<QPushButton>(*e, "BitBtn6")->isEnabled());
    controle<QLineEdit>(*e, "asofuncao")->setText(QStringLiteral("SOLDADOR"));
    controle<QLineEdit>(*e, "aso10")->setText(QStringLiteral("METALURGICA"));
    controle<QCheckBox>(*e, "aso26")->setChecked(true);
    controle<QLineEdit>(*e, "aso41")->setText(QStringLiteral("AUDIOMETRIA"));
    controle<QLineEdit>(*e, "aso4d1")->setText(QStringLiteral("01/12/2026"));
    controle<QRadioButton>(*e, "aso54")->setChecked(true);
    controle<QRadioButton>(*e, "aso62")->setChecked(true);
    controle<QPushButton>(*e, "BitBtn6")->click();
    EXPECT_EQ(recebido.value(QStringLiteral("lb_nome")), controle<QLineEdit>(*e, "lb_nomepac")->text());
    EXPECT_EQ(recebido.value(QStringLiteral("asofuncao")), QStringLiteral("SOLDADOR"));
    // The editor's aso10 arrives as asoemp.
    EXPECT_EQ(recebido.value(QStringLiteral("asoemp")), QStringLiteral("METALURGICA"));
    // A ticked box or radio prints "X" and an unticked one prints nothing.
    EXPECT_EQ(recebido.value(QStringLiteral("aso26")), QStringLiteral("X"));
    EXPECT_EQ(recebido.value(QStringLiteral("aso21")), QString());
    EXPECT_EQ(recebido.value(QStringLiteral("aso54")), QStringLiteral("X"));
    EXPECT_EQ(recebido.value(QStringLiteral("aso51")), QString());
    EXPECT_EQ(recebido.value(QStringLiteral("aso62")), QStringLiteral("X"));
    EXPECT_EQ(recebido.value(QStringLiteral("aso75")), QString());
    EXPECT_EQ(recebido.value(QStringLiteral("aso4d1")), QStringLiteral("01/12/2026"));
    EXPECT_EQ(recebido.value(QStringLiteral("aso3d1")), QStringLiteral("  /  /    "))
        << "an empty date prints as its mask";
    EXPECT_EQ(recebido.value(QStringLiteral("aso81")), QStringLiteral("ANA SOUZA"));
    // The stamp comes from the session's carimbocrm.
    EXPECT_EQ(recebido.value(QStringLiteral("aso82")), QStringLiteral("CRM: 123456-SP CAMPINAS"));

    // Nothing of the form is stored; it starts empty again.
    controle<QPushButton>(*e, "btgravar")->click();
    auto f = abre(3);
    EXPECT_TRUE(controle<QLineEdit>(*f, "asofuncao")->text().isEmpty());
    EXPECT_FALSE(controle<QRadioButton>(*f, "aso54")->isChecked());
}

// The financial movement report as the reception prints it from the booking desk: the window's checks
// and look-ups, and each layout read back from the PDF.
#include "balcao.h"
#include "movimento.h"
#include "platform/ui/codefield.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "support/pdf.h"

#include <QFile>
#include <QRadioButton>
#include <QTableView>

using namespace recepcao_teste;

namespace {

class RelMovimento : public Balcao {
protected:
    void SetUp() override
    {
        Balcao::SetUp();
        inseremovimento(dia);
    }
    // The report window opened as the desk opens it, driven by `janela`.
    void pelobalcao(const std::function<void(QDialog&)>& janela)
    {
        auto d = balcao();
        auto* b = child<QPushButton>(*d, QStringLiteral("BitBtn15"));
        ASSERT_TRUE(b->isEnabled());
        bool aberta = false;
        user.onDialog[QStringLiteral("frmrelmovexameconsulta")] = [&](QDialog& j) {
            aberta = true;
            QApplication::setActiveWindow(&j);
            janela(j);
            return int(QDialog::Rejected);
        };
        b->click();
        EXPECT_TRUE(aberta);
    }
    // The period of the test's lines typed in, every kind of line chosen.
    void periodo(QDialog& j)
    {
        child<ui::DateField>(j, QStringLiteral("ed_dtinicio"))->setValue(dia);
        child<ui::DateField>(j, QStringLiteral("ed_dtfinal"))->setValue(dia.addDays(1));
        child<QRadioButton>(j, QStringLiteral("op_ftodos"))->click();
    }
    // "Imprimir" into a PDF; its text line by line, each with its blanks collapsed (the columns
    // themselves are the rules' to check: a PDF's text keeps no exact blanks).
    QString imprime(QDialog& j)
    {
        const QString pdf = ws.path(QStringLiteral("movimento.pdf"));
        QFile::remove(pdf);
        testing_support::printToFile(user, pdf);
        child<QPushButton>(j, QStringLiteral("btimprimir"))->click();
        if (!QFile::exists(pdf))
            return {};
        const pdftest::Pdf p(pdf);
        QString t;
        for (int i = 0; i < p.pages(); ++i)
            for (const QString& l : p.text(i).split(QLatin1Char('\n')))
                if (!l.simplified().isEmpty())
                    t += l.simplified() + QLatin1Char('\n');
        return t;
    }
};

// The golden text of a printout; CLINICA_GRAVA_REFERENCIA=1 writes it from the text instead.
QString referencia(const QString& nome, const QString& atual)
{
    const auto lido = testing_support::golden(QStringLiteral("tests/frontdesk/golden"), nome, atual.toUtf8());
    return lido ? QString::fromUtf8(*lido) : atual;
}

}  // namespace

TEST_F(RelMovimento, FromTheDeskTheUsersLinesThenEachLayoutOnItsPage)
{
    pelobalcao([&](QDialog& j) {
        EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("ed_usu"))->text(), QStringLiteral("REC"));
        EXPECT_EQ(child<ui::DateField>(j, QStringLiteral("ed_dtinicio"))->value(), QDate::currentDate());
        EXPECT_EQ(child<ui::DateField>(j, QStringLiteral("ed_dtfinal"))->value(), QDate::currentDate());
        EXPECT_TRUE(child<QRadioButton>(j, QStringLiteral("op_medico"))->isChecked());
        EXPECT_TRUE(child<QRadioButton>(j, QStringLiteral("op_paciente"))->isChecked());
        periodo(j);
        // The receptionist's own lines: the physician's urgency of a stay, registered by MED, is left out.
        child<QRadioButton>(j, QStringLiteral("op_convenio"))->click();
        child<QRadioButton>(j, QStringLiteral("op_resumido"))->click();
        QString t = imprime(j);
        EXPECT_TRUE(t.simplified().contains(QStringLiteral("TOTAL DA IMPRESSAO => 1.599,81 04"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("BRADESCO")));

        child<ui::Edit>(j, QStringLiteral("ed_usu"))->clear();
        const struct {
            const char* ordem;
            const char* tipo;
            const char* arquivo;
            bool paisagem;
        } layouts[] = {
            {"op_convenio", "op_detalhado", "pdf_convenio_detalhado.txt", false},
            {"op_convenio", "op_resumido", "pdf_convenio_resumido.txt", false},
            {"op_convenio", "op_paciente", "pdf_convenio_paciente.txt", true},
            {"op_medico", "op_paciente", "pdf_medico_paciente.txt", true},
            {"op_medico", "op_detalhado", "pdf_medico_detalhado.txt", false},
            {"op_medico", "op_resumido", "pdf_medico_resumido.txt", false},
            {"op_exames", "op_detalhado", "pdf_exames_detalhado.txt", false},
            {"op_exames", "op_paciente", "pdf_exames_paciente.txt", true},
            {"op_especialidade", "op_detalhado", "pdf_especialidade_detalhado.txt", false},
            {"op_especialidade", "op_paciente", "pdf_especialidade_paciente.txt", true},
        };
        for (const auto& l : layouts) {
            SCOPED_TRACE(l.arquivo);
            child<QRadioButton>(j, QString::fromLatin1(l.ordem))->click();
            child<QRadioButton>(j, QString::fromLatin1(l.tipo))->click();
            t = semdatas(imprime(j), dia);
            EXPECT_EQ(t, referencia(QString::fromLatin1(l.arquivo), t));
            EXPECT_EQ(sessao().orientacao, l.paisagem ? QStringLiteral("P") : QStringLiteral("R"));
        }
        // A day without lines: the page header only.
        child<ui::DateField>(j, QStringLiteral("ed_dtinicio"))->setValue(dia.addDays(5));
        child<ui::DateField>(j, QStringLiteral("ed_dtfinal"))->setValue(dia.addDays(5));
        t = imprime(j);
        EXPECT_TRUE(t.contains(QStringLiteral("MOVIMENTO FINANCEIRO POR ESPECIALIDADE - PACIENTE")));
        EXPECT_FALSE(t.contains(QStringLiteral("TOTAL")));
    });
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
}

TEST_F(RelMovimento, DatesCodesAndLookupsAsTheReceptionTypesThem)
{
    pelobalcao([&](QDialog& j) {
        auto* inicio = child<ui::DateField>(j, QStringLiteral("ed_dtinicio"));
        auto* fim = child<ui::DateField>(j, QStringLiteral("ed_dtfinal"));
        auto* imprimir = child<QPushButton>(j, QStringLiteral("btimprimir"));
        // An impossible date is refused when the field is left, and an empty one at "Imprimir".
        testing_support::typeInPlace(inicio, QStringLiteral("31022030"));
        fim->setFocus();
        EXPECT_EQ(user.messages.value(0), QString::fromUtf8("Data Inválida !"));
        inicio->clear();
        imprimir->click();
        EXPECT_EQ(user.messages.value(1), QString::fromUtf8("Data Inválida !"));
        inicio->setValue(dia.addDays(1));
        fim->setValue(dia);
        imprimir->click();
        EXPECT_EQ(user.messages.value(2), QStringLiteral("Data Inicial Superior a data final !"));
        EXPECT_EQ(user.dialogsShown.count(QStringLiteral("printOptions")), 0);

        // Codes: digits only for the physician and the insurer, zero-filled, named or refused.
        const struct {
            const char* campo;
            const char* rotulo;
            const char* digitado;
            const char* codigo;
            const char* nome;
        } codigos[] = {
            {"ed_medico", "lb_medico", "a2b", "0002", "CARLOS ALBERTO LIMA"},
            {"ed_medico", "lb_medico", "98", "", "Médico não existe"},
            {"ed_conv", "lb_conv", "3", "03", "BRADESCO SAUDE"},
            {"ed_conv", "lb_conv", "77", "", "Convênio não existe"},
            {"ed_exame", "lb_exame", "99", "0099", "DENSITOMETRIA OSSEA DE COLUNA E FEMUR"},
            {"ed_exame", "lb_exame", "9876", "", "Exame não existe"},
            {"ed_setor", "lb_setor", "4", "004", "DIAGNOSTICO POR IMAGEM"},
            {"ed_setor", "lb_setor", "888", "", "Setor/Localização não existe"},
            {"ed_ccusto", "lb_ccusto", "99", "", "Centro de Custo não existe"},
            {"ed_cl", "lb_cl", "2", "002", ""},
        };
        for (const auto& c : codigos) {
            SCOPED_TRACE(c.digitado);
            auto* campo = child<ui::CodeField>(j, QString::fromLatin1(c.campo));
            testing_support::typeInPlace(campo, QString::fromLatin1(c.digitado));
            imprimir->setFocus();
            EXPECT_EQ(campo->text(), QString::fromLatin1(c.codigo));
            EXPECT_EQ(child<QLabel>(j, QString::fromLatin1(c.rotulo))->text(), QString::fromUtf8(c.nome));
        }

        // The classification's lookup: a row chosen fills the field; closed without a choice, the field
        // keeps what it held.
        auto* cl = child<ui::CodeField>(j, QStringLiteral("ed_cl"));
        user.onDialog[QStringLiteral("Frmconsultaclassifexames")] = [](QDialog& d) {
            auto* grade = child<QTableView>(d, QStringLiteral("DBGrid1"));
            grade->setCurrentIndex(grade->model()->index(0, 0));
            child<QPushButton>(d, QStringLiteral("btsair"))->click();
            return d.result();
        };
        child<QPushButton>(j, QStringLiteral("btclass"))->click();
        // The list is by name: "ANALISES CLINICAS" first.
        EXPECT_EQ(cl->text(), QStringLiteral("002"));
        cl->setText(QStringLiteral("003"));
        user.onDialog[QStringLiteral("Frmconsultaclassifexames")] = [](QDialog&) { return int(QDialog::Rejected); };
        child<QPushButton>(j, QStringLiteral("btclass"))->click();
        EXPECT_EQ(cl->text(), QStringLiteral("003"));

        // "Resumido" is offered only by physician and by insurer.
        auto* resumido = child<QRadioButton>(j, QStringLiteral("op_resumido"));
        resumido->click();
        child<QRadioButton>(j, QStringLiteral("op_exames"))->click();
        EXPECT_FALSE(resumido->isEnabled());
        EXPECT_TRUE(child<QRadioButton>(j, QStringLiteral("op_detalhado"))->isChecked());
        child<QRadioButton>(j, QStringLiteral("op_convenio"))->click();
        EXPECT_TRUE(resumido->isEnabled());
    });
}

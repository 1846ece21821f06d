// The attendance editor's prints on the special-control and A4 layouts: "Especial A5", "Especial A4",
// "Imp.Receita A4" and the exam tab's "Imp.Requisição A4".
#include "editor.h"
#include "foundation/extenso.h"
#include "foundation/janelas.h"
#include "prescriptions/layoutsreceita.h"
#include "prescriptions/registro.h"

#include <QTest>

using namespace editor_teste;

namespace {

class LayoutsA4 : public Editor4 {
protected:
    void SetUp() override
    {
        Editor4::SetUp();
        registralayoutsreceita();
    }
    void TearDown() override
    {
        for (const QString& c : layoutreceita::classes())
            desregistrajanela(c);
        Editor4::TearDown();
    }
    // The values the editor hands to the layout `classe` the next time it is shown.
    void captura(const char* classe)
    {
        user.onDialog[QString::fromLatin1(classe)] = [this](QDialog& j) {
            auto* l = qobject_cast<Tfrmlayoutreceita*>(&j);
            campos = l ? l->campos() : QHash<QString, QString>();
            campos.insert(QStringLiteral("classe"), j.objectName());
            return int(QDialog::Accepted);
        };
    }
    QHash<QString, QString> campos;
};

}  // namespace

// Model code and installation choose the layout; the address is the joined personal data, or the
// one-line label where prm39 "OF" asks for it (model "66" on A5, the common A4 form).
TEST_F(LayoutsA4, SpecialButtonsChooseAndFillTheLayout)
{
    struct Caso {
        const char* botao;
        const char* prm49;
        const char* prm39;
        const char* emprazao;
        const char* classe;
        bool enderecolinha;
    } casos[] = {
        {"btesp", "66", "OF", "CLINICA", "Tfrmreceitaespecial66", true},
        {"btesp", "67", "OF", "CLINICA", "Tfrmreceitaespecial66", false},
        {"btesp", "66", "", "CLINICA", "Tfrmreceitaespecial66", false},
        {"btesp", "02", "OF", "CLINICA", "Tfrmreceitaespecial2", false},
        {"BitBtn58", "02", "OF", "CLINICA", "TfrmreceitaespecialA4", true},
        {"BitBtn58", "02", "OF", "DUNAR", "Tfrmreceitaespecialmqrt", false},
    };
    auto e = abre(3);
    // The one-line address the desk composes.
    controle<QLabel>(*e, "ed_end")->setText(QStringLiteral("RUA DAS PALMEIRAS, 12 - CENTRO"));
    controle<QTextEdit>(*e, "rc2")->setPlainText(QStringLiteral("CLONAZEPAM 2MG"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.botao) + " " + c.prm49 + " " + c.prm39 + " " + c.emprazao);
        sessao().prm49 = QString::fromLatin1(c.prm49);
        sessao().prm39 = QString::fromLatin1(c.prm39);
        sessao().emprazao = QString::fromLatin1(c.emprazao);
        campos.clear();
        captura(c.classe);
        controle<QTabWidget>(*e, "pg")->setCurrentIndex(1);
        QPushButton* b = controle<QPushButton>(*e, c.botao);
        ASSERT_TRUE(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
        ASSERT_EQ(campos.value(QStringLiteral("classe")), QString::fromLatin1(c.classe));
        EXPECT_EQ(campos.value(QStringLiteral("rc_texto")), QStringLiteral("CLONAZEPAM 2MG"));
        EXPECT_EQ(campos.value(QStringLiteral("rc_medico")), controle<QLineEdit>(*e, "ed_nomemedico")->text());
        EXPECT_EQ(campos.value(QStringLiteral("rc_paciente")), controle<QLineEdit>(*e, "lb_nomepac")->text());
        EXPECT_EQ(campos.value(QStringLiteral("rc_data")), linhadatareceita());
        const QString linha = controle<QLabel>(*e, "ed_end")->text();
        ASSERT_FALSE(linha.isEmpty());
        EXPECT_EQ(campos.value(QStringLiteral("rc_enderecopac")) == linha, c.enderecolinha)
            << campos.value(QStringLiteral("rc_enderecopac")).toStdString();
    }
    // A model without a layout prints nothing.
    sessao().prm49 = QStringLiteral("6");
    sessao().emprazao = QStringLiteral("CLINICA");
    user.dialogsShown.clear();
    QTest::mouseClick(controle<QPushButton>(*e, "btesp"), Qt::LeftButton);
    EXPECT_TRUE(user.dialogsShown.isEmpty());
}

// "Imp.Receita A4" prints the prescription; "Imp.Requisição A4" the exam request through the same
// button, and both leave the session's code and paper empty. The date box sets the omit-date word.
TEST_F(LayoutsA4, A4PrescriptionAndExamRequest)
{
    sessao().emprazao = QStringLiteral("DUNAR");
    auto e = abre(3);
    controle<QTextEdit>(*e, "rc2")->setPlainText(QStringLiteral("AMOXICILINA 500MG"));
    controle<QTextEdit>(*e, "ex2")->setPlainText(QStringLiteral("HEMOGRAMA COMPLETO"));
    controle<QCheckBox>(*e, "op_dt")->setChecked(false);

    captura("Tfrmimpressaoreceitaa4");
    controle<QTabWidget>(*e, "pg")->setCurrentIndex(1);
    QTest::mouseClick(controle<QPushButton>(*e, "btreca4"), Qt::LeftButton);
    EXPECT_TRUE(campos.value(QStringLiteral("tx")).contains(QStringLiteral("AMOXICILINA 500MG")));
    EXPECT_EQ(sessao().rettexto, QStringLiteral("NAO"));

    campos.clear();
    captura("Tfrmimpressaoreceitaa4");
    controle<QTabWidget>(*e, "pg")->setCurrentIndex(2);
    QPushButton* a4 = controle<QPushButton>(*e, "BitBtn51");
    ASSERT_TRUE(a4->isEnabled());
    QTest::mouseClick(a4, Qt::LeftButton);
    EXPECT_TRUE(campos.value(QStringLiteral("tx")).contains(QStringLiteral("HEMOGRAMA COMPLETO")));
    EXPECT_FALSE(campos.value(QStringLiteral("tx")).contains(QStringLiteral("AMOXICILINA")));
    EXPECT_TRUE(sessao().retcodigo.isEmpty());
    EXPECT_TRUE(sessao().papel.isEmpty());
}

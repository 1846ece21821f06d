// The guides on the roads a user takes: the desk's "&Atender" to the attendance editor's "GUIAS"; the
// evolution editor's "Guias" to the guide printing desk; a walk-in registration's consultation guide.
#include "attendance/atendpac.h"
#include "attendance/cadcons.h"
#include "attendance/registro.h"
#include "comum.h"
#include "consultation/editacons3.h"
#include "consultation/editacons4.h"
#include "consultation/registro.h"
#include "support/script.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

using namespace guias_teste;
using testing_support::child;

class Percurso : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        registrajanelasatendimento();
        registrajanelasconsulta();
    }
    // Makes the waiting-list row whose hp_registro equals the given registration current, then
    // clicks btatender. Every row is checked and each match moves the current cell to column 1, so
    // with duplicate registrations the last matching row wins. With no match, the click acts on
    // whichever row was already current. Each test installs its user.onDialog handlers before
    // calling this, because the editor that the click opens is handled by them.
    static void atende(Tfrmatendpacientebase& d, int registro)
    {
        auto* t = controle<QTableWidget>(d, "pesq_cons");
        for (int i = 0; i < t->rowCount(); ++i)
            if (d.linhaespera(i).value(QStringLiteral("hp_registro")).toInt() == registro)
                t->setCurrentCell(i, 1);
        QTest::mouseClick(controle<QPushButton>(d, "btatender"), Qt::LeftButton);
    }
};

// Adds two procedures and a clinical indication on the editor's SADT sub-tab, saves, and reads the
// first history row before rejecting the editor. The checks afterwards show that the saved copy
// and the printed PDF survive that rejection.
TEST_F(Percurso, AttendanceEditorPrintsTheSadtGuide)
{
    // The path returned here is the PDF file that the field checks at the end of the test read.
    const QString arquivo = capta<Tfrmguiasadtmedico3>(QStringLiteral("Tfrmguiasadtmedico3"), QStringLiteral("g.pdf"));
    Tfrmatendpaciente3 d;
    d.show();
    QStringList grade;
    QString aviso;
    // Handlers are keyed by the dialog's object name and run when the desk opens that dialog. The
    // handler returns the dialog's result code.
    user.onDialog[QStringLiteral("frmeditaconsulta4")] = [&](QDialog& j) {
        auto* pg = child<QTabWidget>(j, QStringLiteral("pg"));
        // The tab is found by its title rather than by index, so the test keeps working wherever
        // the GUIAS tab sits.
        for (int i = 0; i < pg->count(); ++i)
            if (pg->tabText(i) == QStringLiteral("GUIAS"))
                pg->setCurrentIndex(i);
        auto* sub = child<QTabWidget>(j, QStringLiteral("PageControl1"));
        // Sub-tab index 2 is expected to be the SADT guide. The EXPECT reports a failure if the
        // order changes, but the steps below still run.
        sub->setCurrentIndex(2);
        EXPECT_EQ(sub->tabText(2), QStringLiteral("Guia SADT/SP"));
        // Each tuss call comes before the click that adds that procedure. HEMOGRAMA then GLICOSE
        // is the order the codes must keep in the stored copy and in qrlCodigoAMB1 and
        // qrlCodigoAMB2.
        tuss(QStringLiteral("HEMOGRAMA"));
        child<QPushButton>(j, QStringLiteral("BitBtn35"))->click();
        tuss(QStringLiteral("GLICOSE"));
        child<QPushButton>(j, QStringLiteral("BitBtn36"))->click();
        child<QLineEdit>(j, QStringLiteral("ed_indd"))->setText(QStringLiteral("CANSACO"));
        child<QPushButton>(j, QStringLiteral("BitBtn398"))->click();
        auto* g = child<QTableWidget>(j, QStringLiteral("DBGrid5"));
        // Row 0, columns 0 to 2, are compared below with the guide type, the session date and the
        // name.
        for (int c = 0; c < 3; ++c)
            grade << g->item(0, c)->text();
        return int(QDialog::Rejected);
    };
    atende(d, 3);
    EXPECT_EQ(grade, (QStringList{QStringLiteral("SADT"), sessao().datasis, QStringLiteral("ANA SOUZA")}))
        << "the copy tops the history";
    // The copy's lines are joined with \r\n. Obs. and CID keep their labels with nothing after
    // them, and the indication comes last.
    EXPECT_EQ(copias(QStringLiteral("000003"))[0],
              QStringLiteral("Procedimentos\r\n40304361 HEMOGRAMA COM CONTAGEM DE PLAQUETAS 1\r\n40302040 GLICOSE 1\r\n"
                             "Obs.: \r\nCID: \r\nIndic.Clínica: CANSACO"));
    // ASSERT stops the test here so the PDF is not opened when nothing was printed.
    ASSERT_EQ(impressos, 1);
    // A fresh layout instance is passed to dentro with the PDF for each field check.
    Tfrmguiasadtmedico3 l;
    pdftest::Pdf pdf(arquivo);
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlCodigoAMB1"), QStringLiteral("40304361")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlCodigoAMB2"), QStringLiteral("40302040")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qria"), QStringLiteral("CANSACO")));
    // The visit's insurer: its name and registration.
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlconv"), QStringLiteral("BRADESCO SAUDE")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlRegistroANS"), QStringLiteral("005711")));
}

// Sending an unknown code to p1 raises one message and clears d1. A known code fills d1 with its
// description. Return in c13 moves focus to c15. BitBtn26 previews an internment request whose
// insurer matches code '03'.
TEST_F(Percurso, GuideTabChecksCodesAndMovesOnEnter)
{
    Tfrmatendpaciente3 d;
    d.show();
    QStringList avisos;
    QString descricao1, descricao2, foco, internado;
    user.onDialog[QStringLiteral("frmeditaconsulta4")] = [&](QDialog& j) {
        auto* p1 = child<ui::Edit>(j, QStringLiteral("p1"));
        p1->setText(QStringLiteral("99999999"));
        child<QLineEdit>(j, QStringLiteral("d1"))->setText(QStringLiteral("ANTIGA"));
        // The exited signal is emitted by hand, and the test relies on it to run the code lookup
        // for p1.
        emit p1->exited();
        // The messages are copied right after the bad code, so the expectation sees only that one
        // warning.
        avisos = user.messages;
        descricao1 = child<QLineEdit>(j, QStringLiteral("d1"))->text();
        p1->setText(QStringLiteral("40302040"));
        emit p1->exited();
        descricao2 = child<QLineEdit>(j, QStringLiteral("d1"))->text();
        auto* c13 = child<ui::Edit>(j, QStringLiteral("c13"));
        // In Qt, a widget in an inactive window does not become the focus widget. The window is
        // activated first so that setFocus and the Return key press take effect.
        j.activateWindow();
        c13->setFocus();
        QTest::keyClick(c13, Qt::Key_Return);
        // An empty name stands for "no focus widget", so losing focus fails the check instead of
        // dereferencing null.
        foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        // The internment request from the editor is previewed.
        user.onDialog[QStringLiteral("frmguiasolicinternacao")] = [&](QDialog& l) {
            // The preview dialog is cast to guia::Layout so the qrlconv value can be read by field
            // name.
            internado = static_cast<guia::Layout&>(l).valor(QStringLiteral("qrlconv"));
            return int(QDialog::Accepted);
        };
        child<QPushButton>(j, QStringLiteral("BitBtn26"))->click();
        return int(QDialog::Rejected);
    };
    atende(d, 3);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Procedimento não existe ")});
    EXPECT_EQ(descricao1, QString());
    EXPECT_EQ(descricao2, QStringLiteral("GLICOSE"));
    EXPECT_EQ(foco, QStringLiteral("c15"));
    EXPECT_EQ(internado, coluna(QStringLiteral("select cv_nome from cdconv where cv_codigo = '03'")));
}

// A session date that is one day behind the server still stores the history row with the server's
// date.
TEST_F(Percurso, GuideStoredWithTodaysDateWhenTheSessionDateIsStale)
{
    Tfrmatendpaciente3 d;
    d.show();
    user.onDialog[QStringLiteral("frmeditaconsulta4")] = [&](QDialog& j) {
        // The date is made stale inside the handler, after the editor has opened, so only the save
        // sees it. The dd/MM/yyyy format matches the form used for datasis.
        sessao().datasis = DM().dataservidor().date().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
        child<QPushButton>(j, QStringLiteral("BitBtn47"))->click();
        return int(QDialog::Rejected);
    };
    atende(d, 3);
    // The first value of ht_data is compared with the server's date, not with the session date.
    EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select ht_data from cdhistoricoguia")).toDate(),
              DM().dataservidor().date());
}

// With user ADM and usresp 0002, the evolution editor's BitBtn9 opens the guides desk. That desk
// stores a "SOLIC. INT." copy under doctor 0002 and prints it.
TEST_F(Percurso, EvolutionEditorGuidesPrintAnInternmentRequest)
{
    const QString arquivo =
        capta<Tfrmguiasolicinternacao>(QStringLiteral("Tfrmguiasolicinternacao"), QStringLiteral("i.pdf"));
    Sessao& s = sessao();
    s.uscodigo = QStringLiteral("ADM");
    s.usresp = QStringLiteral("0002");
    Tfrmatendpaciente3 d;
    d.show();
    // editormedico "3" is a precondition: only frmeditaconsulta3 has a handler, so any other
    // editor would leave the flow untested.
    ASSERT_EQ(d.editormedico, QStringLiteral("3"));
    QString paciente, convenio;
    user.onDialog[QStringLiteral("frmeditaconsulta3")] = [&](QDialog& j) {
        auto* b = child<QPushButton>(j, QStringLiteral("BitBtn9"));
        EXPECT_TRUE(b->isEnabled());
        b->click();
        return int(QDialog::Rejected);
    };
    user.onDialog[QStringLiteral("frmguiasclinico")] = [&](QDialog& j) {
        // The dialog is shown before its fields are read and filled.
        j.show();
        paciente = child<QLineEdit>(j, QStringLiteral("lb_nomepac"))->text();
        convenio = child<QLineEdit>(j, QStringLiteral("ed_conv"))->text();
        // Typed fields map to PDF fields: c1 goes to c6, c13 goes to c302, and c11 goes to c25.
        child<QLineEdit>(j, QStringLiteral("c1"))->setText(QStringLiteral("00123456789054321"));
        child<QLineEdit>(j, QStringLiteral("c13"))->setText(QStringLiteral("31009336"));
        child<QLineEdit>(j, QStringLiteral("c14"))->setText(QStringLiteral("COLECISTECTOMIA"));
        child<QPlainTextEdit>(j, QStringLiteral("c11"))->setPlainText(QStringLiteral("COLELITIASE"));
        child<QPushButton>(j, QStringLiteral("BitBtn26"))->click();
        return int(QDialog::Accepted);
    };
    // Registration 9 leads to patient '000004', as the name and copy checks below confirm.
    atende(d, 9);
    EXPECT_EQ(paciente, coluna(QStringLiteral("select pc_nome from cdpac where pc_mat = '000004'")));
    EXPECT_EQ(convenio, QString()) << "the editor leaves the insurer code empty";
    EXPECT_EQ(copias(QStringLiteral("000004"), "ht_tipo"), QStringList{QStringLiteral("SOLIC. INT.")});
    EXPECT_EQ(copias(QStringLiteral("000004"), "ht_medico"), QStringList{QStringLiteral("0002")});
    ASSERT_EQ(impressos, 1) << "the desk prints straight away";
    Tfrmguiasolicinternacao l;
    pdftest::Pdf pdf(arquivo);
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("c6"), QStringLiteral("00123456789054321")));
    // c301, c304 and c24 are not typed in the handler, so their expected values come from the
    // layout's own filling.
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("c301"), QStringLiteral("22")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("c302"), QStringLiteral("31009336")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("c304"), QStringLiteral("1")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("c25"), QStringLiteral("COLELITIASE")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("c24"), QStringLiteral("1")));
}

// The evolution editor's BitBtn6 previews the older SADT guide. That guide carries registration
// "9" and the exams text unchanged, newline included.
TEST_F(Percurso, EvolutionEditorTissPreviewsTheOlderSadtGuide)
{
    Sessao& s = sessao();
    s.uscodigo = QStringLiteral("ADM");
    s.usresp = QStringLiteral("0002");
    Tfrmatendpaciente3 d;
    d.show();
    QString registro, exames;
    user.onDialog[QStringLiteral("frmeditaconsulta3")] = [&](QDialog& j) {
        child<QPlainTextEdit>(j, QStringLiteral("mm_exc"))->setPlainText(QStringLiteral("HEMOGRAMA\nGLICEMIA"));
        child<QPushButton>(j, QStringLiteral("BitBtn6"))->click();
        return int(QDialog::Rejected);
    };
    user.onDialog[QStringLiteral("frmguiasadtmedico")] = [&](QDialog& j) {
        auto& l = static_cast<guia::Layout&>(j);
        registro = l.valor(QStringLiteral("ed_registro"));
        exames = l.valor(QStringLiteral("exames"));
        return int(QDialog::Accepted);
    };
    atende(d, 9);
    EXPECT_EQ(registro, QStringLiteral("9"));
    EXPECT_EQ(exames, QStringLiteral("HEMOGRAMA\nGLICEMIA"));
}

TEST_F(Percurso, WalkInSavePreviewsTheConsultationGuide)
{
    // The session fields are set before the window is built, because the walk-in form is created
    // after them.
    sessao().ussetor = QStringLiteral("002");
    sessao().usccusto = QStringLiteral("01");
    sessao().prm03 = QStringLiteral("1010CONSULTA");
    QString guia;
    // The handler exports the guide to a PDF and keeps the text of page 0, which the checks below
    // search.
    user.onDialog[QStringLiteral("frmrelguiaconsulta")] = [&](QDialog& j) {
        const QString arquivo = ws.path(QStringLiteral("consulta.pdf"));
        EXPECT_TRUE(static_cast<guia::Layout&>(j).exportapdf(arquivo));
        guia = pdftest::Pdf(arquivo).text(0);
        return int(QDialog::Accepted);
    };
    // A unique_ptr destroys the window when the test ends.
    auto w = std::make_unique<Tfrmcadconsulta>();
    // bttiss is checked as enabled before any field is filled.
    ASSERT_TRUE(testing_support::child<QPushButton>(*w, QStringLiteral("bttiss"))->isEnabled());
    testing_support::child<ui::Edit>(*w, QStringLiteral("ed_codigo"))->setText(QStringLiteral("000002"));
    const QString nome = coluna(QStringLiteral("select pc_nome from cdpac where pc_mat = '000002'"));
    testing_support::child<ui::Edit>(*w, QStringLiteral("ed_nome"))->setText(nome);
    testing_support::child<ui::DateField>(*w, QStringLiteral("ed_data"))->setText(sessao().datasis);
    testing_support::child<ui::Edit>(*w, QStringLiteral("ed_consret"))->setText(QStringLiteral("R"));
    testing_support::child<ui::Edit>(*w, QStringLiteral("ed_medico"))->setText(QStringLiteral("0001"));
    w->show();
    // ed_conv is set after show, and ed_convExit is then called directly, as if the user had left
    // the field.
    testing_support::child<ui::Edit>(*w, QStringLiteral("ed_conv"))->setText(QStringLiteral("01"));
    w->ed_convExit();
    // One false answer is queued for the single question that btgravarClick is expected to ask.
    user.answers.push_back(false);
    w->btgravarClick();
    EXPECT_EQ(user.questions, QStringList{QStringLiteral("Sair Sem imprimir a  Guia TISS ?")});
    EXPECT_TRUE(guia.contains(QStringLiteral("GUIA DE CONSULTA")));
    EXPECT_TRUE(guia.contains(nome));
    EXPECT_TRUE(guia.contains(QStringLiteral("ANA SOUZA")));
    EXPECT_TRUE(guia.contains(sessao().datasis));

    // Registration "0": the guide prints with its boxes empty.
    guia.clear();
    // With registromex 0, a bttiss click still previews a consultation guide, but the patient name
    // is absent.
    w->registromex = 0;
    testing_support::child<QPushButton>(*w, QStringLiteral("bttiss"))->click();
    EXPECT_TRUE(guia.contains(QStringLiteral("GUIA DE CONSULTA")));
    EXPECT_FALSE(guia.contains(nome));
}

// On the editor, BitBtn45 with an empty TX1 leaves ev2 alone. BitBtn14 copies ev2 into TX1.
// BitBtn45 with TX1 filled replaces ev2 with TX1 plus a trailing newline, and undo restores the
// original. Two forms are printed and two copies are stored.
TEST_F(Percurso, AmbulatoryAttendanceFormAndThePlamtaJustification)
{
    const QString iapep = capta<Tfrmiapepsaude>(QStringLiteral("Tfrmiapepsaude"), QStringLiteral("a.pdf"));
    capta<Tfrmplamta>(QStringLiteral("Tfrmplamta"), QStringLiteral("p.pdf"));
    Tfrmatendpaciente3 d;
    d.show();
    QString intacta, copiada, copiou, desfeita, matricula;
    user.onDialog[QStringLiteral("frmeditaconsulta4")] = [&](QDialog& j) {
        auto* ev2 = child<QTextEdit>(j, QStringLiteral("ev2"));
        auto* TX1 = child<QTextEdit>(j, QStringLiteral("TX1"));
        ev2->setPlainText(QStringLiteral("EVOLUCAO ORIGINAL"));
        child<QPushButton>(j, QStringLiteral("BitBtn45"))->click();
        intacta = ev2->toPlainText();
        child<QPushButton>(j, QStringLiteral("BitBtn14"))->click();
        copiada = TX1->toPlainText();
        TX1->setPlainText(QStringLiteral("ATENDIDO NA URGENCIA"));
        child<QPushButton>(j, QStringLiteral("BitBtn45"))->click();
        copiou = ev2->toPlainText();
        // undo restoring the text shows that the replacement went through ev2's undo stack.
        ev2->undo();
        desfeita = ev2->toPlainText();
        child<QLineEdit>(j, QStringLiteral("m1"))->setText(QStringLiteral("7788"));
        // The padded first line is expected as "DRA. ANA SOUZA" in md1, so the spaces must be
        // trimmed.
        child<QPlainTextEdit>(j, QStringLiteral("ed_carimbo"))
            ->setPlainText(QStringLiteral("  DRA. ANA SOUZA  \nCRM-SP 123456"));
        child<QPushButton>(j, QStringLiteral("btiapepsaude"))->click();
        // The desk's ed_mat is the PLAMTA form's "Matricula"; the editor's copy carries the justification.
        definetexto(j, QStringLiteral("ed_mat"), QStringLiteral("445566"));
        // Going through PageControl1 reads the ed_mat inside that tab widget. findChild returns
        // the first match found there.
        matricula =
            child<QWidget>(j, QStringLiteral("PageControl1"))->findChild<QLineEdit*>(QStringLiteral("ed_mat"))->text();
        child<QTextEdit>(j, QStringLiteral("tx"))->setPlainText(QStringLiteral("JUSTIFICATIVA A\nJUSTIFICATIVA B"));
        child<QPushButton>(j, QStringLiteral("BitBtn23"))->click();
        return int(QDialog::Rejected);
    };
    atende(d, 3);
    EXPECT_EQ(intacta, QStringLiteral("EVOLUCAO ORIGINAL")) << "an empty form copies nothing";
    EXPECT_EQ(copiada, QStringLiteral("EVOLUCAO ORIGINAL"));
    EXPECT_EQ(copiou, QStringLiteral("ATENDIDO NA URGENCIA\n"));
    EXPECT_EQ(desfeita, QStringLiteral("EVOLUCAO ORIGINAL")) << "undo brings the evolution back";
    EXPECT_EQ(matricula, QStringLiteral("445566"));
    // PLAMTA is listed before ATEND. AMBULAT although it was saved second. The newest copy comes
    // first, as in the first test's history grid.
    EXPECT_EQ(copias(QStringLiteral("000003"), "ht_tipo"),
              (QStringList{QStringLiteral("PLAMTA"), QStringLiteral("ATEND. AMBULAT")}));
    const QString plamta = copias(QStringLiteral("000003"))[0];
    // The justification lines are joined with \r\n and close the copy.
    EXPECT_TRUE(plamta.contains(QStringLiteral("\r\nMatr: 445566\r\n")));
    EXPECT_TRUE(plamta.endsWith(QStringLiteral("tipo: Médica\r\nJUSTIFICATIVA A\r\nJUSTIFICATIVA B")));
    EXPECT_EQ(copias(QStringLiteral("000003"))[1], QStringLiteral("ATENDIDO NA URGENCIA"));
    // The two prints are the ambulatory form from btiapepsaude and the PLAMTA form from BitBtn23.
    ASSERT_EQ(impressos, 2);
    Tfrmiapepsaude l;
    pdftest::Pdf pdf(iapep);
    const std::pair<const char*, QString> valores[] = {
        {"n1", QStringLiteral("CLINICA TESTE")},
        {"n4", QStringLiteral("CNPJ 11222333000181")},
        {"mat", QStringLiteral("7788")},
        {"md1", QStringLiteral("DRA. ANA SOUZA")},
        {"md2", QStringLiteral("CRM-SP 123456")},
        {"TX1", QStringLiteral("ATENDIDO NA URGENCIA")},
        {"pac", coluna(QStringLiteral("select pc_nome from cdpac where pc_mat = '000003'"))}};
    for (const auto& [campo, valor] : valores)
        EXPECT_TRUE(dentro(pdf, l, QString::fromLatin1(campo), valor)) << campo;
}

// Exams, CID and indication typed on the editor reach the older SADT guide, which BitBtn10 prints
// directly.
TEST_F(Percurso, ExamRequestPrintsTheOlderSadtGuide)
{
    const QString arquivo = capta<Tfrmguiasadtmedico>(QStringLiteral("Tfrmguiasadtmedico"), QStringLiteral("s.pdf"));
    Tfrmatendpaciente3 d;
    d.show();
    bool ativo = false;
    user.onDialog[QStringLiteral("frmeditaconsulta4")] = [&](QDialog& j) {
        child<QTextEdit>(j, QStringLiteral("ex2"))->setPlainText(QStringLiteral("HEMOGRAMA\nGLICEMIA"));
        child<QLineEdit>(j, QStringLiteral("ed_cd"))->setText(QStringLiteral("E119"));
        child<QLineEdit>(j, QStringLiteral("ed_ind"))->setText(QStringLiteral("DIABETES"));
        auto* b = child<QPushButton>(j, QStringLiteral("BitBtn10"));
        ativo = b->isEnabled();
        b->click();
        return int(QDialog::Rejected);
    };
    atende(d, 3);
    EXPECT_TRUE(ativo);
    ASSERT_EQ(impressos, 1) << "straight to the printer";
    Tfrmguiasadtmedico l;
    pdftest::Pdf pdf(arquivo);
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlCIDPrincipal"), QStringLiteral("E119")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("motivo"), QStringLiteral("DIABETES")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlExames"), QStringLiteral("HEMOGRAMA")));
    // GLICEMIA is looked for in the whole page text, not inside qrlExames.
    EXPECT_TRUE(pdf.text(0).contains(QStringLiteral("GLICEMIA")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlNomeBeneficiario"),
                       coluna(QStringLiteral("select pc_nome from cdpac where pc_mat = '000003'"))));
}

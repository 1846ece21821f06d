// The exam budget windows as the reception uses them: opened from the desk's "Orçamento" and the
// requisition's "Orçamento F5", items typed and added, one removed, the budget saved, then found by the
// search and printed.
#include "balcao.h"
#include "foundation/regras/funcoes.h"
#include "frontdesk/cdreq.h"
#include "frontdesk/orcamento.h"
#include "platform/ui/codefield.h"
#include "support/pdf.h"

#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace recepcao_teste;

namespace {

// Fixture over Balcao whose static helpers drive one dialog's widgets by object name, so each test
// step reads as the user's action on a named control.
class Orcamento : public Balcao {
protected:
    // Types a code and leaves the field, as the user does.
    static void codigo(QDialog& j, const char* campo, const char* texto)
    {
        auto* c = child<ui::CodeField>(j, QString::fromLatin1(campo));
        // Clearing first makes the typed text replace what the field held instead of being
        // appended to it.
        c->clear();
        QTest::keyClicks(c, QString::fromLatin1(texto));
        // keyClicks sends no focus-out, so check() is called by hand; the label and price
        // assertions that follow read what this check filled in.
        c->check();
    }
    static void digita(QDialog& j, const char* campo, const char* texto)
    {
        auto* e = child<QLineEdit>(j, QString::fromLatin1(campo));
        // Unlike codigo, no check runs here, so the typed text is left exactly as the line edit
        // accepted it.
        e->clear();
        QTest::keyClicks(e, QString::fromLatin1(texto));
    }
    static void clica(QDialog& j, const char* botao) { child<QPushButton>(j, QString::fromLatin1(botao))->click(); }
    static QString celula(QDialog& j, int linha, int coluna)
    {
        const QTableWidgetItem* i = child<QTableWidget>(j, QStringLiteral("lista"))->item(linha, coluna);
        // A cell with no item gives an empty string instead of a null dereference, so the tests
        // can probe rows past the end of the list with isEmpty().
        return i ? i->text() : QString();
    }
};

}  // namespace

TEST_F(Orcamento, DeskAndRequisitionButtonsOpenTheBudget)
{
    // Counted by reference: the final expectation of 2 shows that each of the two buttons opened
    // the budget window once.
    int aberturas = 0;
    user.onDialog[QStringLiteral("frmorcamentoexames")] = [&](QDialog& j) {
        ++aberturas;
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_ult"))->text(), QStringLiteral("000000"));
        EXPECT_TRUE(child<QLineEdit>(j, QStringLiteral("ed_conv"))->text().isEmpty());
        // Rejecting closes the window without saving, so the second opening starts from the same
        // blank state as the first.
        return int(QDialog::Rejected);
    };
    auto desk = balcao();
    auto* b = child<QPushButton>(*desk, QStringLiteral("BitBtn13"));
    // Asserted first because click() on a disabled button does nothing, and the count of openings
    // would then fail for a less clear reason.
    ASSERT_TRUE(b->isEnabled());
    b->click();
    Tfrmcadrequisicao req;
    auto* f5 = child<QPushButton>(req, QStringLiteral("bt5"));
    ASSERT_TRUE(f5->isEnabled());
    f5->click();
    EXPECT_EQ(aberturas, 2);
}

TEST_F(Orcamento, ItemsAddedRemovedSavedFoundAndPrinted)
{
    // Set by the budget handler after its save and read by the emission handler, so it must be
    // filled before the emission window opens.
    QString numero;
    const QString pdf = ws.path(QStringLiteral("orcamento.pdf"));
    // Printing is sent to this file so the page can be read back and searched once the windows are
    // closed.
    testing_support::printToFile(user, pdf);
    user.onDialog[QStringLiteral("frmemissaoorcamento")] = [&](QDialog& j) {
        // The emission window must arrive with the saved number already in ed_orc; ed_req and
        // ed_data are only filled once btimp is pressed.
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_orc"))->text(), numero);
        clica(j, "btimp");
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_req"))->text(), QStringLiteral("MARTA LIMA"));
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_data"))->text(), sessao().datasis);
        return int(QDialog::Accepted);
    };
    user.onDialog[QStringLiteral("frmorcamentoexames")] = [&](QDialog& j) {
        // Saving before anything is typed: the checks in their order.
        clica(j, "btgravar");
        codigo(j, "ed_conv", "2");
        EXPECT_EQ(child<QLabel>(j, QStringLiteral("lb_conv"))->text(), QStringLiteral("UNIMED CAMPINAS"));
        // With a convênio but no collection post, the second refusal names the post.
        clica(j, "btgravar");
        codigo(j, "ed_postocoleta", "1");
        EXPECT_EQ(child<QLabel>(j, QStringLiteral("lb_postocoleta"))->text(), QStringLiteral("POSTO CENTRAL"));
        // Convênio and post are both set but no item exists yet, so this save is refused with
        // "Selecione o item !".
        clica(j, "btgravar");
        digita(j, "ed_nome", "marta lima");
        // An add without any code is refused.
        clica(j, "btinc");
        codigo(j, "ed_exame", "3");
        // Choosing exam 3 fills the price with 0,00; typing "12.5" shows "12,5", so a typed dot is
        // turned into the decimal comma.
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_valor"))->text(), QStringLiteral("0,00"));
        digita(j, "ed_valor", "12.5");
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_valor"))->text(), QStringLiteral("12,5"));
        clica(j, "btinc");
        codigo(j, "ed_tx", "1");
        digita(j, "ed_valor", "5");
        clica(j, "btinc");
        codigo(j, "ed_exame", "4");
        digita(j, "ed_valor", "7,25");
        clica(j, "btinc");
        // The total is 12,5 + 5 + 7,25 = 24,75; trimmed because the field may pad the figure.
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_total"))->text().trimmed(), QStringLiteral("24,75"));
        // The fee is row 1, and its code "0001" sits in column 3, while an exam's code sits in
        // column 0.
        EXPECT_EQ(celula(j, 1, 1), QStringLiteral("TAXA DE SALA DE PROCEDIMENTO")) << "a fee alone";
        EXPECT_EQ(celula(j, 1, 3), QStringLiteral("0001"));
        // The fee is removed: the exam below moves up, the total drops by its price.
        child<QTableWidget>(j, QStringLiteral("lista"))->setCurrentCell(1, 0);
        // Removing row 1 drops its 5 from the total: 24,75 − 5 = 19,75, and exam 4 moves up into
        // row 1.
        clica(j, "cancelexame");
        EXPECT_EQ(celula(j, 1, 0), QStringLiteral("0004"));
        EXPECT_TRUE(celula(j, 2, 0).isEmpty());
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_total"))->text().trimmed(), QStringLiteral("19,75"));
        // A free row selected: nothing to save.
        child<QTableWidget>(j, QStringLiteral("lista"))->setCurrentCell(5, 0);
        clica(j, "btgravar");
        child<QTableWidget>(j, QStringLiteral("lista"))->setCurrentCell(0, 0);
        // With row 0 current the save succeeds without a message, ed_ult takes the new number and
        // the list is emptied.
        clica(j, "btgravar");
        numero = child<QLineEdit>(j, QStringLiteral("ed_ult"))->text();
        EXPECT_TRUE(celula(j, 0, 0).isEmpty()) << "the window is cleared";
        clica(j, "btcad");
        return int(QDialog::Rejected);
    };
    auto desk = balcao();
    child<QPushButton>(*desk, QStringLiteral("BitBtn13"))->click();
    EXPECT_EQ(user.messages,
              (QStringList{QStringLiteral("informe o convenio"), QStringLiteral("informe o posto de coleta"),
                           QStringLiteral("Selecione o item !"),
                           QStringLiteral("Informe o exame, a taxa ou o procedimento !"),
                           QStringLiteral("Selecione o item !")}));
    // The first budget saved shows 000001 in ed_ult, padded to six digits, while the table stores
    // oc_codigo 1.
    ASSERT_EQ(numero, QStringLiteral("000001"));
    const QList<QVariantMap> l = db::rows(
        DM().bdqhm(), QStringLiteral("select * from cdorcamento where oc_codigo = 1"));
    // Only the two exams are stored, not the removed fee; names come from the exam catalog, and
    // the typed "marta lima" is stored in capitals.
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l.at(0).value(QStringLiteral("oc_exame")).toString(), QStringLiteral("0003"));
    EXPECT_EQ(l.at(0).value(QStringLiteral("oc_nome")).toString(), QStringLiteral("HEMOGRAMA COMPLETO"));
    EXPECT_DOUBLE_EQ(l.at(0).value(QStringLiteral("oc_valor")).toDouble(), 12.5);
    EXPECT_EQ(l.at(1).value(QStringLiteral("oc_exame")).toString(), QStringLiteral("0004"));
    EXPECT_EQ(l.at(1).value(QStringLiteral("oc_req")).toString(), QStringLiteral("MARTA LIMA"));
    // The post typed as "1" is stored padded as "001".
    EXPECT_EQ(l.at(1).value(QStringLiteral("oc_posto")).toString(), QStringLiteral("001"));
    EXPECT_EQ(l.at(1).value(QStringLiteral("oc_usuario")).toString(), QStringLiteral("REC"));
    EXPECT_EQ(l.at(1).value(QStringLiteral("oc_data")).toDate(), hoje);

    pdftest::Pdf p(pdf);
    // A page narrower than it is tall means the budget prints in portrait.
    EXPECT_LT(p.size(0).width(), p.size(0).height()) << "portrait";
    const QString t = p.text(0);
    for (const QString& s : {QStringLiteral("** Orçamento de Procedimentos Médicos **"),
                             QStringLiteral("No. orçamento: 000001"), QStringLiteral("UNIMED CAMPINAS"),
                             QStringLiteral("POSTO CENTRAL"), QStringLiteral("HEMOGRAMA COMPLETO"),
                             QStringLiteral("GLICEMIA DE JEJUM"), QStringLiteral("TOTAL DO ORÇAMENTO:")})
        EXPECT_TRUE(t.contains(s)) << s.toStdString();
    // simplified() collapses any padding between "R$" and the figure, so the total after the
    // removal is matched as "R$ 19,75".
    EXPECT_TRUE(t.simplified().contains(QStringLiteral("R$ 19,75"))) << t.toStdString();
}

TEST_F(Orcamento, SearchHandsTheChosenBudgetToThePrintout)
{
    // Two budgets on the same day, 41 for JOAO DIAS and 42 for PEDRO, give the search something to
    // narrow.
    for (int n : {41, 42})
        executa(QStringLiteral("insert into cdorcamento (oc_codigo, oc_exame, oc_nome, oc_data, oc_conv, oc_req, "
                               "oc_valor, oc_posto, oc_usuario) values (:n, '0003', 'HEMOGRAMA COMPLETO', :d, '02', "
                               ":r, 30, '001', 'REC')"),
                {{"n", n}, {"d", dia}, {"r", n == 41 ? QStringLiteral("JOAO DIAS") : QStringLiteral("PEDRO")}});
    user.onDialog[QStringLiteral("Frmconsultaorcamento")] = [&](QDialog& d) {
        auto& c = static_cast<TFrmconsultaorcamento&>(d);
        // A final date before the initial one.
        child<ui::DateField>(c, QStringLiteral("ed_dtinicio"))->setValue(dia);
        child<ui::DateField>(c, QStringLiteral("ed_dtfinal"))->setValue(dia.addDays(-1));
        // This search with the final date one day before the initial date produces the only
        // message checked after the search window closes.
        c.btgravarClick();
        child<ui::DateField>(c, QStringLiteral("ed_dtfinal"))->setValue(dia);
        c.btgravarClick();
        EXPECT_EQ(c.linhas(), 2);
        // The lowercase "joa" still keeps JOAO DIAS and drops PEDRO, leaving one row.
        QTest::keyClicks(child<ui::Edit>(c, QStringLiteral("EditNome")), QStringLiteral("joa"));
        c.btgravarClick();
        EXPECT_EQ(c.linhas(), 1);
        c.defineatual(0);
        // The dialog's own result is returned, so the emission window receives budget 41, shown
        // unpadded in ed_orc.
        child<QPushButton>(c, QStringLiteral("BitBtn1"))->click();
        return c.result();
    };
    TFrmemissaoorcamento w;
    w.show();
    w.btconsultarClick();
    EXPECT_EQ(child<QLineEdit>(w, QStringLiteral("ed_orc"))->text(), QStringLiteral("41"));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Data Inicial Superior a data final !")});
    child<QLineEdit>(w, QStringLiteral("ed_orc"))->clear();
    w.btimpClick();
    // value(1) gives an empty string when no second message exists, so a missing refusal fails the
    // comparison instead of throwing.
    EXPECT_EQ(user.messages.value(1), QStringLiteral("Selecione o orçamento"));
}

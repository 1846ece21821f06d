// The account search, the payment receipt and the ways the statement window opens them.
#include "accounts/conambul.h"
#include "support/script.h"
#include "accounts/emctaamb.h"
#include "accounts/recibo.h"
#include "comum.h"
#include "foundation/consulta.h"
#include "platform/db/query.h"
#include "platform/ui/edit.h"
#include "support/pdf.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using testing_support::child;

// Adds nothing to the base fixture; each test sets up its own rows and windows.
class OutrasContas : public BaseContas {};

TEST_F(OutrasContas, AccountSearchByTheBeginningOfTheName)
{
    // A third account for patient 000009 under insurer '99'; the account list below must leave it
    // out, which shows the insurer filter at work.
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_conv, ctpc_proced, "
                               "ctpc_medico) values ('000103', '000009', DATE '2026-10-01', '99', '0001', '0001')"));
    Tfrmconsultacontaambulatorio d;
    d.show();
    // Clears the name box, types the text and presses Return, then collects pc_nome from every row
    // of Querypesq in row order.
    const auto pesquisa = [&](const QString& texto) {
        testing_support::child<ui::Edit>(d, QStringLiteral("EditNome"))->clear();
        QTest::keyClicks(testing_support::child<ui::Edit>(d, QStringLiteral("EditNome")), texto);
        QTest::keyClick(testing_support::child<ui::Edit>(d, QStringLiteral("EditNome")), Qt::Key_Return);
        QStringList nomes;
        for (int i = 0; i < d.Querypesq()->rowCount(); ++i)
            nomes << d.Querypesq()->texto(i, QStringLiteral("pc_nome"));
        return nomes;
    };
    // Empty text lists every patient: as many rows as cdpac holds, already in name order.
    const QStringList todos = pesquisa(QString());
    EXPECT_EQ(todos.size(), db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdpac")).toInt());
    QStringList ordenados = todos;
    ordenados.sort();
    EXPECT_EQ(todos, ordenados);
    // The lowercase "bea" finds the uppercase name, so the match ignores case; only one patient
    // begins with it.
    const QStringList beatriz = pesquisa(QStringLiteral("bea"));
    EXPECT_EQ(beatriz, QStringList({QStringLiteral("BEATRIZ CARVALHO GOMES")}));
    // Later in the name does not count.
    EXPECT_TRUE(pesquisa(QStringLiteral("CARVALHO")).isEmpty());
    // The result is not needed; the search only fills the grid so that row 0 is this patient.
    pesquisa(QStringLiteral("BEATRIZ"));
    testing_support::child<QTableView>(d, QStringLiteral("DBGrid1"))->selectRow(0);
    // Consulting the selected row fills qrconta with that patient's accounts.
    QTest::mouseClick(testing_support::child<QPushButton>(d, QStringLiteral("btconsultar")), Qt::LeftButton);
    QStringList contas;
    for (int i = 0; i < d.qrconta()->rowCount(); ++i)
        contas << d.qrconta()->texto(i, QStringLiteral("ctpc_cdatend"));
    // Oldest first; the account of an insurer without a catalogue row is not listed.
    EXPECT_EQ(contas, QStringList({QStringLiteral("000101"), QStringLiteral("000102")}));
    // The new-search button empties both result sets and the name box.
    QTest::mouseClick(testing_support::child<QPushButton>(d, QStringLiteral("btnova")), Qt::LeftButton);
    EXPECT_EQ(d.Querypesq()->rowCount(), 0);
    EXPECT_EQ(d.qrconta()->rowCount(), 0);
    EXPECT_TRUE(testing_support::child<ui::Edit>(d, QStringLiteral("EditNome"))->text().isEmpty());
}

TEST_F(OutrasContas, PaymentReceiptPrintsTheMemoWithPlaceAndDate)
{
    Tfrmrecibo d;
    d.show();
    // The memo holds seven lines as soon as the window is shown.
    EXPECT_EQ(testing_support::child<QPlainTextEdit>(d, QStringLiteral("memo"))->toPlainText().split(QLatin1Char('\n')).size(), 7);
    // The PDF goes into the test workspace; text(0) reads only its first page.
    d.arquivopdf = ws.path(QStringLiteral("recibo.pdf"));
    QTest::mouseClick(testing_support::child<QPushButton>(d, QStringLiteral("btgravar")), Qt::LeftButton);
    const QString t = pdftest::Pdf(d.arquivopdf).text(0);
    EXPECT_TRUE(t.contains(QStringLiteral("CLINICA SAO LUCAS")));
    EXPECT_TRUE(t.contains(QStringLiteral("RECIBO")));
    // The amount is printed with a comma before the decimals, zero here.
    EXPECT_TRUE(t.contains(QStringLiteral("0,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("CAMPINAS-SP,")));
    // The place is followed by a comma and two spaces. It is CAMPINAS-SP until estacao.ini gives
    // another.
    EXPECT_EQ(localrecibo(), QStringLiteral("CAMPINAS-SP,  "));
    QTest::mouseClick(testing_support::child<QPushButton>(d, QStringLiteral("btlimpar")), Qt::LeftButton);
    EXPECT_TRUE(testing_support::child<QPlainTextEdit>(d, QStringLiteral("memo"))->toPlainText().isEmpty());
    // Saved again after clearing: the heading is still printed, the memo's text no longer.
    QTest::mouseClick(testing_support::child<QPushButton>(d, QStringLiteral("btgravar")), Qt::LeftButton);
    const QString vazio = pdftest::Pdf(d.arquivopdf).text(0);
    EXPECT_TRUE(vazio.contains(QStringLiteral("RECIBO")));
    EXPECT_FALSE(vazio.contains(QStringLiteral("Recebí")));
    // localrecibo reads the file again on this call, so the new place shows at once.
    ws.writeFile(QStringLiteral("estacao.ini"), "[contas]\nlocal=TERESINA-PI\n");
    EXPECT_EQ(localrecibo(), QStringLiteral("TERESINA-PI,  "));
}

TEST_F(OutrasContas, StatementWindowOpensSearchReceiptAndPatientLookup)
{
    Tfrmemissaocontaambulatorial d;
    d.show();
    // All three buttons must be usable on a freshly opened window.
    for (auto* b : {testing_support::child<QPushButton>(d, QStringLiteral("BitBtn2")), testing_support::child<QPushButton>(d, QStringLiteral("BitBtn1")), testing_support::child<QPushButton>(d, QStringLiteral("btconpac"))})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    QTest::mouseClick(testing_support::child<QPushButton>(d, QStringLiteral("BitBtn2")), Qt::LeftButton);
    QTest::mouseClick(testing_support::child<QPushButton>(d, QStringLiteral("BitBtn1")), Qt::LeftButton);
    // The patient chosen in the lookup brings the newest of the patient's accounts.
    user.onDialog[QStringLiteral("Frmconsultapac")] = [](QDialog&) {
        sessao().retcodigo = QStringLiteral("000009");
        sessao().rettexto = QStringLiteral("BEATRIZ CARVALHO GOMES");
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(testing_support::child<QPushButton>(d, QStringLiteral("btconpac")), Qt::LeftButton);
    // One dialog per click, in the order the buttons were pressed.
    EXPECT_EQ(user.dialogsShown, QStringList({QStringLiteral("frmconsultacontaambulatorio"),
                                              QStringLiteral("frmrecibo"), QStringLiteral("Frmconsultapac")}));
    // Of the patient's accounts 000101 and 000102, the newer one is filled in.
    EXPECT_EQ(testing_support::child<ui::Edit>(d, QStringLiteral("ed_prontpac"))->text(), QStringLiteral("000102"));
    EXPECT_EQ(testing_support::child<QLabel>(d, QStringLiteral("lb_nome"))->text().trimmed(), QStringLiteral("BEATRIZ CARVALHO GOMES"));
}

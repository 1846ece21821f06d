// The road of an order through the windows the "Pedidos" menu opens: entered and printed, adjusted,
// found in the search; then a return.
#include "comum.h"
#include "foundation/janelas.h"
#include "orders/aceped.h"
#include "orders/consped.h"
#include "orders/pedemi.h"
#include "orders/pedforn.h"
#include "orders/registro.h"
#include "support/databases.h"
#include "support/pdf.h"

#include <gtest/gtest.h>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>

using namespace pedidos_teste;
using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

namespace {

// Opens a window by class name as the menu does and drives it while shown.
template <typename T>
void pelomenu(ScriptedUser& user, const QString& classe, const QString& objeto, const QString& tipo,
              const std::function<void(T&)>& usa)
{
    // The handler makes the dialog the active window, runs the given steps on it as T, and accepts
    // it.
    user.onDialog[objeto] = [&usa](QDialog& d) {
        QApplication::setActiveWindow(&d);
        usa(dynamic_cast<T&>(d));
        return int(QDialog::Accepted);
    };
    // The window is opened by class name. When tipo is not empty, its lb_tipo label gets tipo's
    // text before the window is shown. An empty result fails the test.
    const std::optional<int> r = executajanela(classe, [tipo](QDialog& d) {
        if (!tipo.isEmpty())
            definetexto(d, QStringLiteral("lb_tipo"), tipo);
    });
    ASSERT_TRUE(r.has_value());
}

// Fills the item, then clears the quantity before typing it keystroke by keystroke, so no earlier
// text is mixed in, and clicks the add button.
void digitaitem(QLineEdit* item, QLineEdit* qtde, QPushButton* inclui, const QString& referencia, const QString& q)
{
    preenche(item, referencia);
    qtde->setFocus();
    qtde->clear();
    testing_support::typeText(qtde, q);
    inclui->click();
}

}  // namespace

TEST(EstradaPedido, EnteredPrintedAdjustedFoundAndAReturn)
{
    TestWorkspace ws;
    ws.writeFile(QStringLiteral("quenor.txt"), "005\r\n");
    ScriptedUser user;
    TDM::cria(ws.dir());
    registrajanelaspedidos();
    entracomo(QStringLiteral("MED"));
    const QString pdf = ws.path(QStringLiteral("pedido.pdf"));
    testing_support::printToFile(user, pdf);

    // Entered and printed.
    pelomenu<Tfrmpedidousuario>(user, QStringLiteral("Tfrmpedidousuario"), QStringLiteral("frmpedidousuario"),
                                QStringLiteral("P"), [&](Tfrmpedidousuario& w) {
                                    // Leaving the cost-centre field runs its exit handling without
                                    // typing anything.
                                    sai(testing_support::child<ui::Edit>(w, QStringLiteral("ed_ccusto")));
                                    preenche(testing_support::child<ui::Edit>(w, QStringLiteral("ed_obs")),
                                             QStringLiteral("PLANTAO NOTURNO"));
                                    digitaitem(testing_support::child<ui::Edit>(w, QStringLiteral("ed_item")),
                                               testing_support::child<ui::Edit>(w, QStringLiteral("ed_qtde")),
                                               testing_support::child<QPushButton>(w, QStringLiteral("btincluir")),
                                               QStringLiteral("7896004703398"), QStringLiteral("30"));
                                    digitaitem(testing_support::child<ui::Edit>(w, QStringLiteral("ed_item")),
                                               testing_support::child<ui::Edit>(w, QStringLiteral("ed_qtde")),
                                               testing_support::child<QPushButton>(w, QStringLiteral("btincluir")),
                                               QStringLiteral("7896007912345"), QStringLiteral("15"));
                                    // Saves first. The printout that the print button opens is
                                    // then confirmed, printing to the PDF.
                                    testing_support::child<QPushButton>(w, QStringLiteral("btgravar"))->click();
                                    user.onDialog[QStringLiteral("frmpedidoemissao")] = [](QDialog& d) {
                                        auto& e = dynamic_cast<Tfrmpedidoemissao&>(d);
                                        testing_support::child<QPushButton>(e, QStringLiteral("btconfirmar"))->click();
                                        return int(QDialog::Accepted);
                                    };
                                    testing_support::child<QPushButton>(w, QStringLiteral("btimprimir"))->click();
                                });
    ASSERT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    {
        pdftest::Pdf p(pdf);
        const QString t = p.text(0);
        // The new order gets number 4, after demo orders 1 to 3.
        EXPECT_TRUE(t.contains(QStringLiteral("No. do Pedido: 4 Data: ")));
        EXPECT_TRUE(t.contains(QStringLiteral("DIPIRONA SODICA 500MG COMPRIMIDO")));
        EXPECT_TRUE(t.contains(QStringLiteral("SERINGA DESCARTAVEL 10ML")));
        EXPECT_TRUE(t.contains(QStringLiteral("Observações: PLANTAO NOTURNO")));
        // No row has been delivered, so the printout has no "entrega".
        EXPECT_FALSE(t.contains(QStringLiteral("entrega")));
    }

    // Adjusted: a third item, the first deleted, a new observation.
    pelomenu<Tfrmpedidousuarioacerto>(
        user, QStringLiteral("Tfrmpedidousuarioacerto"), QStringLiteral("frmpedidousuarioacerto"), QStringLiteral("P"),
        [&](Tfrmpedidousuarioacerto& w) {
            preenche(testing_support::child<ui::Edit>(w, QStringLiteral("ed_pedido")), QStringLiteral("4"));
            // Loading order 4 lists the two items just entered.
            ASSERT_EQ(testing_support::child<QTableWidget>(w, QStringLiteral("lista"))->rowCount(), 2);
            digitaitem(testing_support::child<ui::Edit>(w, QStringLiteral("ed_item")),
                       testing_support::child<ui::Edit>(w, QStringLiteral("ed_qtde")),
                       testing_support::child<QPushButton>(w, QStringLiteral("btincluir")),
                       QStringLiteral("7891234500017"), QStringLiteral("8"));
            // Row 0, the dipirona line, is selected and then deleted.
            testing_support::child<QTableWidget>(w, QStringLiteral("lista"))->setCurrentCell(0, 0);
            testing_support::child<QPushButton>(w, QStringLiteral("btexcuir"))->click();
            preenche(testing_support::child<ui::Edit>(w, QStringLiteral("ed_obs")),
                     QStringLiteral("PLANTAO NOTURNO - GAZE"));
            testing_support::child<QPushButton>(w, QStringLiteral("btgravar"))->click();
        });
    ASSERT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    {
        // Read in insertion order. The new observation is on every remaining row.
        db::Query q(almox(), QStringLiteral("select pd_item, pd_qtde, pd_obs from cdpedido where pd_pedido = 4 "
                                            "order by pd_registro"));
        q.exec();
        QStringList linhas;
        while (q.next())
            linhas << q.str(QStringLiteral("pd_item")) + QLatin1Char(' ') +
                          QString::number(q.number(QStringLiteral("pd_qtde"))) + QLatin1Char(' ') +
                          q.str(QStringLiteral("pd_obs"));
        EXPECT_EQ(linhas, (QStringList{QStringLiteral("000005 15 PLANTAO NOTURNO - GAZE"),
                                       QStringLiteral("000007 8 PLANTAO NOTURNO - GAZE")}));
    }

    // Found in the search, with its detail.
    QStringList detalhe;
    pelomenu<TFrmconsultapedido>(
        user, QStringLiteral("TFrmconsultapedido"), QStringLiteral("Frmconsultapedido"), QString(),
        [&](TFrmconsultapedido& w) {
            // With ordering by number, the new order is the last row once buscatudo has fetched
            // all rows.
            testing_support::child<QRadioButton>(w, QStringLiteral("oppedido"))->click();
            testing_support::child<QPushButton>(w, QStringLiteral("btconsultar"))->click();
            w.modelo().buscatudo();
            const int ultima = w.modelo().rowCount() - 1;
            ASSERT_GE(ultima, 0);
            EXPECT_EQ(w.modelo().texto(ultima, QStringLiteral("pd_pedido")), QStringLiteral("4"));
            testing_support::child<QTableView>(w, QStringLiteral("dbf"))->setCurrentIndex(w.modelo().index(ultima, 0));
            w.mostradetalhe();
            detalhe =
                testing_support::child<QPlainTextEdit>(w, QStringLiteral("MM"))->toPlainText().split(QLatin1Char('\n'));
        });
    ASSERT_GE(detalhe.size(), 4);
    EXPECT_EQ(detalhe.mid(0, 2), (QStringList{QStringLiteral("Pedido: 4"), QStringLiteral("Itens do Pedido ")}));
    EXPECT_TRUE(detalhe.at(2).startsWith(QStringLiteral("7896007 SERINGA")));
    // The seringa line comes before the new gaze line.
    EXPECT_TRUE(detalhe.at(3).startsWith(QStringLiteral("7891234 GAZE")));

    // A return of what was left over.
    pelomenu<Tfrmpedidousuario>(user, QStringLiteral("Tfrmpedidousuario"), QStringLiteral("frmpedidousuario"),
                                QStringLiteral("D"), [&](Tfrmpedidousuario& w) {
                                    sai(testing_support::child<ui::Edit>(w, QStringLiteral("ed_ccusto")));
                                    digitaitem(testing_support::child<ui::Edit>(w, QStringLiteral("ed_item")),
                                               testing_support::child<ui::Edit>(w, QStringLiteral("ed_qtde")),
                                               testing_support::child<QPushButton>(w, QStringLiteral("btincluir")),
                                               QStringLiteral("7891234500017"), QStringLiteral("2"));
                                    testing_support::child<QPushButton>(w, QStringLiteral("btgravar"))->click();
                                    // The return is saved as order 5.
                                    EXPECT_EQ(w.pedidosalvo(), 5);
                                });
    ASSERT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // The concatenation reads as tipo D, "E", item 000007, sector 005 and cost centre 42.
    EXPECT_EQ(valor(QStringLiteral("select pd_tipo || pd_es || pd_item || pd_setor || pd_ccusto from cdpedido "
                                   "where pd_pedido = 5"))
                  .toString(),
              QStringLiteral("DE00000700542"));
    // The data module is destroyed by hand, since this test has no fixture.
    TDM::destroi();
}

// The order search, its detail, the printout, and the stock lookups, on the demo databases.
#include "orders/consped.h"
#include "comum.h"
#include "orders/consultasalmox.h"
#include "orders/pedemi.h"
#include "orders/registro.h"
#include "platform/text/dates.h"
#include "support/ciclo.h"
#include "support/databases.h"
#include "support/pdf.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace pedidos_teste;
using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

namespace {

class Busca : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Creates the data module on the workspace directory, then registers the order windows and
        // logs the session in as "MED"; TearDown destroys the data module, so each test starts
        // again from the demo data.
        TDM::cria(ws.dir());
        registrajanelaspedidos();
        entracomo(QStringLiteral("MED"));
    }
    void TearDown() override { TDM::destroi(); }

    // Calls buscatudo on the model before reading rowCount, then returns one column's text from
    // every row, in model order. The default column is the order number, so an order that has
    // several rows appears once per row.
    QStringList pedidos(TFrmconsultapedido& w, const QString& campo = QStringLiteral("pd_pedido"))
    {
        w.modelo().buscatudo();
        QStringList r;
        for (int i = 0; i < w.modelo().rowCount(); ++i)
            r << w.modelo().texto(i, campo);
        return r;
    }

    TestWorkspace ws;
    // Records each message shown in user.messages and answers dialogs by object name through
    // onDialog, which is how the tests below drive and check the windows.
    ScriptedUser user;
};

// Joins the text of every page in page order, with no separator added, so a whole printout can be
// compared or searched at once.
QString texto(const QString& pdf)
{
    pdftest::Pdf p(pdf);
    QString t;
    for (int i = 0; i < p.pages(); ++i)
        t += p.text(i);
    return t;
}

}  // namespace

TEST_F(Busca, PeriodStateAndOrder)
{
    TFrmconsultapedido w;
    mostra(w);
    // The start date opens on today; moving it back five days brings the demo orders inside the
    // period.
    EXPECT_EQ(testing_support::child<ui::DateField>(w, QStringLiteral("ed_dtinicio"))->value(), QDate::currentDate());
    testing_support::child<ui::DateField>(w, QStringLiteral("ed_dtinicio"))->setValue(QDate::currentDate().addDays(-5));
    struct Caso {
        const char* situacao;  // the radio buttons pressed
        const char* ordem;
        QStringList linhas;
    };
    // Order 3 has a delivered and a pending row: two lines among all, one among the pending.
    const Caso casos[] = {
        {"oppendentes", "opdata", {QStringLiteral("3"), QStringLiteral("1")}},
        {"optodos", "oppedido", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("3")}},
        {"opfechados", "oppedido", {QStringLiteral("2"), QStringLiteral("3")}},
        {"optodos", "opdata", {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("1")}},
        {"optodos", "opusuario", {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("1")}},
    };
    // Each case clicks a situation button and an order button before searching, so no choice
    // carries over from the case before. For example, "oppendentes"/"opdata" lists order 3 before
    // order 1, and "opfechados"/"oppedido" gives 2 then 3.
    for (const Caso& c : casos) {
        testing_support::child<QRadioButton>(w, QString::fromLatin1(c.situacao))->click();
        testing_support::child<QRadioButton>(w, QString::fromLatin1(c.ordem))->click();
        w.btconsultarClick();
        // Streaming situation and order names the failing case.
        EXPECT_EQ(pedidos(w), c.linhas) << c.situacao << "/" << c.ordem;
    }
    EXPECT_EQ(w.modelo().headerData(0, Qt::Horizontal).toString(), QStringLiteral("No.Pedido"));
    // The rows are still those of the last case ("optodos"/"opusuario"), whose first row is order
    // 2.
    EXPECT_EQ(pedidos(w, QStringLiteral("st_nome")).first(), QStringLiteral("POSTO DE ENFERMAGEM"));
    // None of the valid searches may show a message.
    EXPECT_TRUE(user.messages.isEmpty());

    // A date that is no date gets a message.
    testing_support::child<ui::DateField>(w, QStringLiteral("ed_dtfinal"))->setText(QStringLiteral("31/02/2026"));
    w.btconsultarClick();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Data Inválida !")});
}

TEST_F(Busca, DetailMemo)
{
    TFrmconsultapedido w;
    mostra(w);
    testing_support::child<ui::DateField>(w, QStringLiteral("ed_dtinicio"))->setValue(QDate::currentDate().addDays(-5));
    // No situation button is clicked. Ordering by number gives orders 1 and 3, the same orders as
    // the pending case above.
    testing_support::child<QRadioButton>(w, QStringLiteral("oppedido"))->click();
    w.btconsultarClick();
    ASSERT_EQ(pedidos(w), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    // The detail reads the table's current row, so row 1, order 3, is selected first.
    testing_support::child<QTableView>(w, QStringLiteral("dbf"))->setCurrentIndex(w.modelo().index(1, 0));
    w.mostradetalhe();
    EXPECT_TRUE(testing_support::child<QPlainTextEdit>(w, QStringLiteral("MM"))->isVisible());
    // The stay lines give the admission five days back at 10:30, the bed, and the insurance name
    // read from cdconv for code '02'. The item lines cut the name to a fixed width. For example,
    // the printout's "DIPIRONA SODICA 500MG/ML AMPOLA 2ML" shows here as "...500MG/ML AMPO", with
    // quantity "4,00".
    EXPECT_EQ(
        testing_support::child<QPlainTextEdit>(w, QStringLiteral("MM"))->toPlainText().split(QLatin1Char('\n')),
        (QStringList{QStringLiteral("Pedido: 3"), QStringLiteral("Prontuário: 0000001 MARIA APARECIDA DOS SANTOS"),
                     QStringLiteral("Admissão..: ") + text::dateText(QDate::currentDate().addDays(-5)) +
                         QStringLiteral(" 10:30"),
                     QStringLiteral("Leito.....: APARTAMENTO 101"),
                     QStringLiteral("Convênio..: ") +
                         db::scalar(DM().bdqhm(), QStringLiteral("select cv_nome from cdconv where cv_codigo = '02'"))
                             .toString(),
                     QString(), QStringLiteral("Itens do Pedido "),
                     QStringLiteral("7896007 SERINGA DESCARTAVEL 10ML      UN       10,00 "),
                     QStringLiteral("7896004 DIPIRONA SODICA 500MG/ML AMPO AMP       4,00 "), QString(),
                     QStringLiteral("< PARA SAIR CLIQUE DUPLO  >")}));
    // Without a stay the items follow the number at once.
    testing_support::child<QRadioButton>(w, QStringLiteral("optodos"))->click();
    w.btconsultarClick();
    testing_support::child<QTableView>(w, QStringLiteral("dbf"))->setCurrentIndex(w.modelo().index(0, 0));
    w.mostradetalhe();
    // Only the first two lines are compared: the number, then the items heading directly after it.
    EXPECT_EQ(testing_support::child<QPlainTextEdit>(w, QStringLiteral("MM"))
                  ->toPlainText()
                  .split(QLatin1Char('\n'))
                  .mid(0, 2),
              (QStringList{QStringLiteral("Pedido: 1"), QStringLiteral("Itens do Pedido ")}));
    // A double click on the memo hides it.
    QTest::mouseDClick(testing_support::child<QPlainTextEdit>(w, QStringLiteral("MM"))->viewport(), Qt::LeftButton);
    EXPECT_FALSE(testing_support::child<QPlainTextEdit>(w, QStringLiteral("MM"))->isVisible());
}

// The search hands the chosen order to the printout, which prints it.
TEST_F(Busca, ChosenOrderPrinted)
{
    // printToFile sends whatever the windows print to this PDF path.
    const QString pdf = ws.path(QStringLiteral("pedido.pdf"));
    testing_support::printToFile(user, pdf);
    // Runs when the printout opens the search. It searches by number, selects row 1 (order 3),
    // closes with btsairClick and returns the dialog's own result.
    user.onDialog[QStringLiteral("Frmconsultapedido")] = [](QDialog& d) {
        auto& busca = dynamic_cast<TFrmconsultapedido&>(d);
        testing_support::child<ui::DateField>(busca, QStringLiteral("ed_dtinicio"))
            ->setValue(QDate::currentDate().addDays(-5));
        testing_support::child<QRadioButton>(busca, QStringLiteral("oppedido"))->click();
        busca.btconsultarClick();
        testing_support::child<QTableView>(busca, QStringLiteral("dbf"))->setCurrentIndex(busca.modelo().index(1, 0));
        busca.btsairClick();
        return busca.result();
    };
    Tfrmpedidoemissao w;
    mostra(w);
    // A leftover value in the session's return code. The field must still end up with the chosen
    // order's number.
    sessao().retcodigo = QStringLiteral("ALGO");
    w.btconsultarClick();
    EXPECT_EQ(testing_support::child<ui::Edit>(w, QStringLiteral("ed_pedido"))->text(), QStringLiteral("3"))
        << "the number as stored";
    EXPECT_EQ(testing_support::child<QLabel>(w, QStringLiteral("lb_cc"))->text(), QStringLiteral("ENFERMARIAS"));
    EXPECT_EQ(testing_support::child<QLabel>(w, QStringLiteral("lb_st"))->text(),
              QStringLiteral("POSTO DE ENFERMAGEM"));
    // The hour, like the user, comes from the demo order's stored row.
    EXPECT_EQ(testing_support::child<QLabel>(w, QStringLiteral("lb_hora"))->text(), QStringLiteral("16:40"));
    EXPECT_EQ(testing_support::child<QLabel>(w, QStringLiteral("lb_usu"))->text(), QStringLiteral("MED"));
    // Confirming prints to the PDF. Any message shown means the printout refused, so the rest is
    // not checked.
    w.btconfirmarClick();
    ASSERT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // The printout sets the session's orientation to "R", and the first page comes out portrait,
    // with width less than height.
    EXPECT_EQ(sessao().orientacao, QStringLiteral("R"));
    pdftest::Pdf p(pdf);
    EXPECT_LT(p.size(0).width(), p.size(0).height()) << "portrait";
    const QString t = texto(pdf);
    // The header line expects yesterday as the order's date and today as the delivery date of row
    // 002.
    const QString ontem = text::dateText(QDate::currentDate().addDays(-1));
    EXPECT_TRUE(t.contains(QStringLiteral("Emissão do Pedido")));
    EXPECT_TRUE(t.contains(QStringLiteral("No. do Pedido: 3 Data: ") + ontem +
                           QStringLiteral(" 16:40 C.custo: ENFERMARIAS usuário: MED Setor: POSTO DE ENFERMAGEM")));
    const QStringList linhas = t.split(QLatin1Char('\n'));
    // Returns the first line whose trimmed text starts with the prefix, with its runs of spaces
    // collapsed so column padding does not matter, or an empty string when no line matches.
    auto linha = [&](const QString& inicio) {
        for (const QString& l : linhas)
            if (l.trimmed().startsWith(inicio))
                return l.simplified();
        return QString();
    };
    EXPECT_EQ(linha(QStringLiteral("001")), QStringLiteral("001 000005 SERINGA DESCARTAVEL 10ML UN 10 MED"))
        << "an open row ends after the user";
    // A delivered row goes on past the user with "entrega", the delivery date and time, "03" and
    // the user "ADM". Quantities print as whole numbers ("04"), unlike the "4,00" of the memo.
    EXPECT_EQ(linha(QStringLiteral("002")), QStringLiteral("002 000002 DIPIRONA SODICA 500MG/ML AMPOLA 2ML AMP 04 MED "
                                                           "entrega ") +
                                                text::dateText(QDate::currentDate()) + QStringLiteral(" 07:50 03 ADM"));
    EXPECT_TRUE(linha(QStringLiteral("Prontuário:"))
                    .startsWith(QStringLiteral("Prontuário: 0000001-MARIA APARECIDA DOS "
                                               "SANTOS adm: ")));
    EXPECT_EQ(linha(QStringLiteral("Observações:")), QStringLiteral("Observações: PACIENTE DO APARTAMENTO 101"));

    // Printing again gives the same pages.
    const QString antes = t;
    // A second print from the same window must write the same text.
    w.btconfirmarClick();
    EXPECT_EQ(texto(pdf), antes);
}

// "Imprimir Pedido Selecionado" hands the printout the selected order's number as stored, "0" before
// any search.
TEST_F(Busca, PrintButtonPassesTheNumberAsStored)
{
    TFrmconsultapedido w;
    mostra(w);
    QStringList passados;
    // Records the number the printout window receives in ed_pedido, then rejects, so nothing is
    // printed.
    user.onDialog[QStringLiteral("frmpedidoemissao")] = [&](QDialog& d) {
        passados << d.findChild<QLineEdit*>(QStringLiteral("ed_pedido"))->text();
        return int(QDialog::Rejected);
    };
    auto* imprimir = testing_support::child<QPushButton>(w, QStringLiteral("btimprimir"));
    // The first click comes before any search, so the expected number is "0".
    imprimir->click();
    testing_support::child<ui::DateField>(w, QStringLiteral("ed_dtinicio"))->setValue(QDate::currentDate().addDays(-5));
    testing_support::child<QRadioButton>(w, QStringLiteral("oppedido"))->click();
    // Clicking the button, not calling btconsultarClick, exercises the button's own connection.
    testing_support::child<QPushButton>(w, QStringLiteral("btconsultar"))->click();
    testing_support::child<QTableView>(w, QStringLiteral("dbf"))->setCurrentIndex(w.modelo().index(1, 0));
    imprimir->click();
    // Row 1 of the number-ordered search is order 3.
    EXPECT_EQ(passados, (QStringList{QStringLiteral("0"), QStringLiteral("3")}));
}

// Each time the search becomes the active window coming from another window of the program (its
// printout closing), both dates are today's again and the focus is on the first; the user's return
// from another program or the task bar keeps the period typed.
TEST_F(Busca, BackFromThePrintoutThePeriodIsTodayAgain)
{
    TFrmconsultapedido w;
    mostra(w);
    auto* inicio = testing_support::child<ui::DateField>(w, QStringLiteral("ed_dtinicio"));
    auto* fim = testing_support::child<ui::DateField>(w, QStringLiteral("ed_dtfinal"));
    const QDate hoje = QDate::currentDate();
    // Types the date as ddMMyyyy keystrokes into the field, as a user would, instead of setting
    // its value.
    const auto digita = [&](ui::DateField* campo, const QDate& d) {
        testing_support::typeInPlace(campo, d.toString(QStringLiteral("ddMMyyyy")));
    };
    digita(inicio, hoje.addDays(-5));
    digita(fim, hoje.addDays(-1));
    testing_support::child<QRadioButton>(w, QStringLiteral("optodos"))->click();
    testing_support::child<QPushButton>(w, QStringLiteral("btconsultar"))->click();
    ASSERT_EQ(w.modelo().rowCount(), 3);  // order 2, and order 3's pending and delivered rows

    // Simulates coming back from another program; the typed period must stay.
    testing_support::restauraevolta(w);
    EXPECT_EQ(inicio->value(), hoje.addDays(-5));
    EXPECT_EQ(fim->value(), hoje.addDays(-1));

    bool impressa = false;
    // Making the printout the active window and processing events moves activation away from the
    // search to a window of the program.
    user.onDialog[QStringLiteral("frmpedidoemissao")] = [&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        QApplication::processEvents();
        impressa = true;
        return int(QDialog::Rejected);
    };
    testing_support::child<QPushButton>(w, QStringLiteral("btimprimir"))->click();
    ASSERT_TRUE(impressa);
    // The printout closed: the system gives the activation back to the search.
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    EXPECT_EQ(inicio->value(), hoje);
    EXPECT_EQ(fim->value(), hoje);
    EXPECT_TRUE(inicio->hasFocus());
    // The reset changes only the dates; the rows of the last search stay listed.
    EXPECT_EQ(w.modelo().rowCount(), 3) << "the list keeps the last search";
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(Busca, PrintoutRefusals)
{
    Tfrmpedidoemissao w;
    mostra(w);
    // Confirming with the field empty gives "Informe o Pedido ". Filling "0" gives "Pedido não
    // cadastrado !".
    w.btconfirmarClick();
    preenche(testing_support::child<ui::Edit>(w, QStringLiteral("ed_pedido")), QStringLiteral("0"));
    preenche(testing_support::child<ui::Edit>(w, QStringLiteral("ed_pedido")), QStringLiteral("12a"));
    EXPECT_EQ(user.messages.mid(0, 2),
              (QStringList{QStringLiteral("Informe o Pedido "), QStringLiteral("Pedido não cadastrado !")}));
    // The third message, from "12a", is only counted. After it the field is left empty.
    ASSERT_EQ(user.messages.size(), 3);
    EXPECT_TRUE(testing_support::child<ui::Edit>(w, QStringLiteral("ed_pedido"))->text().isEmpty());
    // The search closed without a choice leaves the field alone.
    testing_support::child<ui::Edit>(w, QStringLiteral("ed_pedido"))->setText(QStringLiteral("0000002"));
    // The search closes through btsairClick with no row chosen, yet returns Accepted. The number
    // typed before must survive.
    user.onDialog[QStringLiteral("Frmconsultapedido")] = [](QDialog& d) {
        dynamic_cast<TFrmconsultapedido&>(d).btsairClick();
        return int(QDialog::Accepted);
    };
    w.btconsultarClick();
    EXPECT_EQ(testing_support::child<ui::Edit>(w, QStringLiteral("ed_pedido"))->text(), QStringLiteral("0000002"));
}

// The stock room's item lookup by its three columns, with and without "Somente com saldo ?".
TEST_F(Busca, ItemLookupOfTheStockRoom)
{
    // An item with balances in two cost centres, one of them the stock room's with 0.
    db::execute(almox(), QStringLiteral("update cdsaldo set sld_salatu = 0 where sld_codigo = '000003' and "
                                        "sld_ccusto = '05'"));
    // With item 000003's balance at 0 in cost centre 05 and item 000004 having no row there,
    // "Somente com saldo ?" drops the hits on those items.
    db::execute(almox(), QStringLiteral("delete from cdsaldo where sld_codigo = '000004' and sld_ccusto = '05'"));
    struct Caso {
        int busca;
        QString texto;
        bool saldo;
        QStringList referencias;
    };
    // The first number picks the column passed to definebusca. "amo" and "AMO" find the same
    // reference, so matching ignores case. Two items share reference 7891317001234, and only one
    // of them stays when the balance box is ticked. "SORO" finds nothing once the balance is
    // required.
    const Caso casos[] = {
        {0, QStringLiteral("amo"), false, {QStringLiteral("7891317001234"), QStringLiteral("7891317001234")}},
        {0, QStringLiteral("AMO"), true, {QStringLiteral("7891317001234")}},
        {0, QStringLiteral("SORO"), true, {}},
        {0, QStringLiteral("SORO"), false, {QStringLiteral("7891317005678")}},
        {1, QStringLiteral("CLORETO"), false, {QStringLiteral("7891317005678")}},
        {2, QStringLiteral("CREMER"), true, {QStringLiteral("7896007954321"), QStringLiteral("7891234500017")}},
    };
    for (const Caso& c : casos) {
        TFrmconsultaitemalmox d;
        mostra(d);
        // The column and the balance box are set before the text. Setting the text runs the
        // lookup, with no button pressed, so they must already be in place.
        d.definebusca(c.busca);
        testing_support::child<QCheckBox>(d, QStringLiteral("cbsaldo"))->setChecked(c.saldo);
        testing_support::child<ui::Edit>(d, QStringLiteral("EditNome"))->setText(c.texto);
        QStringList r;
        for (int i = 0; i < d.linhas(); ++i)
            r << d.valor(i, QStringLiteral("it_referencia"));
        QStringList esperado = c.referencias;
        // Both lists are sorted because the order of the rows is not checked.
        r.sort();
        esperado.sort();
        EXPECT_EQ(r, esperado) << c.busca << c.texto.toStdString() << c.saldo;
    }
    // "&Sair" before any search returns empty code and name.
    TFrmconsultaitemalmox d;
    mostra(d);
    // Both return fields are preset to "X" so the test shows that closing empties them.
    sessao().retcodigo = QStringLiteral("X");
    sessao().rettexto = QStringLiteral("X");
    d.btsairClick();
    EXPECT_TRUE(sessao().retcodigo.isEmpty());
    EXPECT_TRUE(sessao().rettexto.isEmpty());
}

TEST_F(Busca, OtherStockLookups)
{
    {
        TFrmconsultaccalmox d;
        mostra(d);
        // After typing "ENF", closing returns the matching cost centre's code, "42", and its name.
        EXPECT_EQ(d.linhas(), 6) << "every cost centre of the stock room on opening";
        testing_support::child<ui::Edit>(d, QStringLiteral("EditNome"))->setText(QStringLiteral("ENF"));
        d.btsairClick();
        EXPECT_EQ(sessao().retcodigo, QStringLiteral("42"));
        EXPECT_EQ(sessao().rettexto, QStringLiteral("ENFERMARIAS"));
    }
    {
        TFrmconsultasetoralmox d;
        mostra(d);
        EXPECT_EQ(d.linhas(), 6) << "every sector on opening";
        testing_support::child<ui::Edit>(d, QStringLiteral("EditNome"))->setText(QStringLiteral("posto"));
        // The field turns the typed "posto" into upper case, and only one sector matches.
        EXPECT_EQ(testing_support::child<ui::Edit>(d, QStringLiteral("EditNome"))->text(), QStringLiteral("POSTO"));
        ASSERT_EQ(d.linhas(), 1);
        d.btsairClick();
        EXPECT_EQ(sessao().retcodigo, QStringLiteral("005"));
    }
    {
        // A new item in the bdqrv catalogue with reference '99'. Closing returns that reference,
        // not the code 000099, together with the name.
        db::execute(DM().bdqrv(), QStringLiteral("insert into cditem (it_codigo, it_referencia, it_nome, it_unid, "
                                                 "it_classe, it_tabela) values ('000099', '99', 'ATADURA DE CREPE', "
                                                 "'UN', '00002', 'S')"));
        TFrmconsultaitem d;
        mostra(d);
        // "de cre" matches the middle of "ATADURA DE CREPE".
        testing_support::child<ui::Edit>(d, QStringLiteral("EditNome"))->setText(QStringLiteral("de cre"));
        ASSERT_EQ(d.linhas(), 1) << "the stock product's catalogue, any part of the name";
        d.btsairClick();
        EXPECT_EQ(sessao().retcodigo, QStringLiteral("99"));
        EXPECT_EQ(sessao().rettexto, QStringLiteral("ATADURA DE CREPE"));
    }
}

// The order and return entry on the demo databases, driven as ward staff drive it.
#include "orders/pedforn.h"
#include "comum.h"
#include "foundation/janelas.h"
#include "orders/registro.h"
#include "orders/regras/pedido.h"
#include "platform/ui/codefield.h"
#include "support/databases.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace pedidos_teste;
using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

namespace {

// The trailing comments give the item code each barcode resolves to, which is the code the list's
// first column shows.
const QString kDipirona = QStringLiteral("7896004703398");  // 000001
const QString kAmpola = QStringLiteral("7896004714561");    // 000002
const QString kAmoxi = QStringLiteral("7891317001234");     // 000003

class Entrada : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Written before the data module and the windows exist. Its "5" is what makes ed_setor
        // show "005" in the first test.
        ws.writeFile(QStringLiteral("quenor.txt"), "5\r\n");
        TDM::cria(ws.dir());
        registrajanelaspedidos();
        entracomo(QStringLiteral("MED"));
    }
    void TearDown() override { TDM::destroi(); }

    // lb_tipo is set before mostra, so the window is shown already knowing its kind. "P" gives
    // PEDIDO and "D" gives DEVOLUÇÃO in lb_status.
    std::unique_ptr<Tfrmpedidousuario> abre(const QString& tipo = QStringLiteral("P"))
    {
        auto w = std::make_unique<Tfrmpedidousuario>();
        testing_support::child<QLabel>(*w, QStringLiteral("lb_tipo"))->setText(tipo);
        mostra(*w);
        return w;
    }

    // The quantity is typed key by key into a cleared, focused field, so the field's input filter
    // applies as it does for a user. The add then goes through the button's click rather than a
    // direct call.
    void inclui(Tfrmpedidousuario& w, const QString& referencia, const QString& qtde)
    {
        preenche(testing_support::child<ui::Edit>(w, QStringLiteral("ed_item")), referencia);
        testing_support::child<ui::Edit>(w, QStringLiteral("ed_qtde"))->setFocus();
        testing_support::child<ui::Edit>(w, QStringLiteral("ed_qtde"))->clear();
        testing_support::typeText(testing_support::child<ui::Edit>(w, QStringLiteral("ed_qtde")), qtde);
        testing_support::child<QPushButton>(w, QStringLiteral("btincluir"))->click();
    }

    // Sets the balance only for cost centre '05', the same centre the direct call to gravapedido
    // below is given.
    void saldo(const QString& item, double valor)
    {
        db::execute(almox(),
                    QStringLiteral("update cdsaldo set sld_salatu = :v where sld_codigo = :i and sld_ccusto = '05'"),
                    {{QStringLiteral("v"), valor}, {QStringLiteral("i"), item}});
    }

    TestWorkspace ws;
    ScriptedUser user;
};

}  // namespace

// The demo data's last order is 3, so the first order saved in a test is 4.
TEST_F(Entrada, OrderOfTwoItemsWritesEveryColumn)
{
    auto w = abre();
    EXPECT_EQ(testing_support::child<QLabel>(*w, QStringLiteral("lb_status"))->text(), QStringLiteral("PEDIDO"));
    // The last order number, shown zero-padded to seven digits.
    EXPECT_EQ(testing_support::child<QLineEdit>(*w, QStringLiteral("lb_ultped"))->text(), QStringLiteral("0000003"));
    EXPECT_EQ(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_ccusto"))->text(), QStringLiteral("42"));
    EXPECT_EQ(testing_support::child<ui::CodeField>(*w, QStringLiteral("ed_setor"))->text(), QStringLiteral("005"))
        << "quenor.txt overrides the user's sector";
    // Whatever is typed, the cost centre of the wards' orders comes back.
    testing_support::child<ui::Edit>(*w, QStringLiteral("ed_ccusto"))->clear();
    // Only digits are kept, so "1a5" becomes "15". Leaving the field then puts back "42".
    testing_support::typeText(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_ccusto")), QStringLiteral("1a5"));
    EXPECT_EQ(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_ccusto"))->text(), QStringLiteral("15"));
    sai(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_ccusto")));
    EXPECT_EQ(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_ccusto"))->text(), QStringLiteral("42"));
    EXPECT_EQ(testing_support::child<QLineEdit>(*w, QStringLiteral("lb_ccusto"))->text(),
              QStringLiteral("ENFERMARIAS"));
    sai(testing_support::child<ui::CodeField>(*w, QStringLiteral("ed_setor")));
    EXPECT_EQ(testing_support::child<QLineEdit>(*w, QStringLiteral("lb_setor"))->text(),
              QStringLiteral("POSTO DE ENFERMAGEM"));
    preenche(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_obs")), QStringLiteral("REPOSICAO DO POSTO"));

    preenche(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_item")), kDipirona);
    EXPECT_EQ(testing_support::child<QLineEdit>(*w, QStringLiteral("lb_item"))->text(),
              QStringLiteral("DIPIRONA SODICA 500MG COMPRIMIDO"));
    EXPECT_EQ(testing_support::child<QLineEdit>(*w, QStringLiteral("lb_saldo"))->text(), QStringLiteral("500"));
    inclui(*w, kDipirona, QStringLiteral("20"));
    inclui(*w, kAmoxi, QStringLiteral("2.5"));
    ASSERT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(coluna(testing_support::child<QTableWidget>(*w, QStringLiteral("lista")), 0),
              (QStringList{QStringLiteral("000001"), QStringLiteral("000003")}));
    EXPECT_EQ(coluna(testing_support::child<QTableWidget>(*w, QStringLiteral("lista")), 2),
              (QStringList{QStringLiteral("20"), QStringLiteral("2,5")}));
    EXPECT_EQ(coluna(testing_support::child<QTableWidget>(*w, QStringLiteral("lista")), 5),
              (QStringList{QStringLiteral("1"), QStringLiteral("1")}));

    // Snapshot of every balance before the save, compared after it to show that these items move
    // no stock.
    const QString antes = saldos();
    w->btgravarClick();
    ASSERT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->pedidosalvo(), 4);
    EXPECT_EQ(testing_support::child<QLineEdit>(*w, QStringLiteral("lb_ultped"))->text(), QStringLiteral("0000004"));
    // After a successful save the list and the cost centre are emptied, ready for the next order.
    EXPECT_EQ(testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->rowCount(), 0);
    EXPECT_TRUE(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_ccusto"))->text().isEmpty());

    // Ordered by pd_registro, so row 0 is the first line typed.
    db::Query q(almox(), QStringLiteral("select * from cdpedido where pd_pedido = 4 order by pd_registro"));
    q.exec();
    QList<QVariantMap> linhas;
    while (q.next())
        linhas << q.row();
    ASSERT_EQ(linhas.size(), 2);
    for (const QVariantMap& l : linhas) {
        EXPECT_EQ(l.value(QStringLiteral("pd_data")).toDate(), QDate::currentDate());
        // Five characters, and the same value on every row: one time is taken for the whole order.
        EXPECT_EQ(l.value(QStringLiteral("pd_hora")).toString().size(), 5);
        EXPECT_EQ(l.value(QStringLiteral("pd_hora")), linhas.first().value(QStringLiteral("pd_hora")));
        EXPECT_EQ(l.value(QStringLiteral("pd_obs")).toString(), QStringLiteral("REPOSICAO DO POSTO"));
        EXPECT_EQ(l.value(QStringLiteral("pd_setor")).toString(), QStringLiteral("005"));
        EXPECT_EQ(l.value(QStringLiteral("pd_ccusto")).toString(), QStringLiteral("42"));
        EXPECT_EQ(l.value(QStringLiteral("pd_usuario")).toString(), QStringLiteral("MED"));
        EXPECT_EQ(l.value(QStringLiteral("pd_fechado")).toString(), QStringLiteral("N"));
        // toString() of NULL is also empty, so this accepts either NULL or '' in pd_pront.
        EXPECT_EQ(l.value(QStringLiteral("pd_pront")).toString(), QString());
        EXPECT_EQ(l.value(QStringLiteral("pd_tipo")).toString(), QStringLiteral("P"));
        EXPECT_EQ(l.value(QStringLiteral("pd_vlpv")).toDouble(), 0);
        EXPECT_EQ(l.value(QStringLiteral("pd_laborat")).toString(), QString());
        EXPECT_EQ(l.value(QStringLiteral("pd_es")).toString(), QStringLiteral("S"));
        EXPECT_EQ(l.value(QStringLiteral("pd_qtde_entrega")).toDouble(), 0);
        EXPECT_EQ(l.value(QStringLiteral("pd_tiposip")).toString(), QStringLiteral("1"));
    }
    EXPECT_EQ(linhas[0].value(QStringLiteral("pd_item")).toString(), QStringLiteral("000001"));
    EXPECT_EQ(linhas[0].value(QStringLiteral("pd_qtde")).toDouble(), 20);
    EXPECT_EQ(linhas[1].value(QStringLiteral("pd_item")).toString(), QStringLiteral("000003"));
    EXPECT_EQ(linhas[1].value(QStringLiteral("pd_qtde")).toDouble(), 2.5);
    EXPECT_EQ(saldos(), antes) << "only the stock product moves balances";
    // The user's cost centre follows the order's.
    EXPECT_EQ(sessao().usccusto, QStringLiteral("42"));
    EXPECT_EQ(
        db::scalar(DM().bdqhm(), QStringLiteral("select us_ccusto from cadusu where us_codigo = 'MED'")).toString(),
        QStringLiteral("42"));

    // "Imprimir" hands the saved number to the printout.
    QString passado;
    // Reads the number the printout received and rejects the dialog without printing.
    user.onDialog[QStringLiteral("frmpedidoemissao")] = [&](QDialog& d) {
        passado = d.findChild<QLineEdit*>(QStringLiteral("ed_pedido"))->text();
        return int(QDialog::Rejected);
    };
    w->btimprimirClick();
    EXPECT_EQ(passado, QStringLiteral("4"));
}

TEST_F(Entrada, ReturnWritesItsKindAndDirection)
{
    auto w = abre(QStringLiteral("D"));
    EXPECT_EQ(testing_support::child<QLabel>(*w, QStringLiteral("lb_status"))->text(), QStringLiteral("DEVOLUÇÃO"));
    // Leaving the cost centre empty puts "42" back, as in the first test, before any line is
    // added.
    sai(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_ccusto")));
    // A zero balance, to show that a return ignores it.
    saldo(QStringLiteral("000002"), 0);
    inclui(*w, kAmpola, QStringLiteral("3"));
    ASSERT_TRUE(user.messages.isEmpty()) << "a return is never refused for low stock";
    w->btgravarClick();
    ASSERT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // One value joins kind, direction and item: 'D', 'E' and '000002'.
    EXPECT_EQ(valor(QStringLiteral("select pd_tipo || pd_es || pd_item from cdpedido where pd_pedido = 4")).toString(),
              QStringLiteral("DE000002"));
}

// Before any save "Imprimir" passes "0", which the printout reports as not registered.
TEST_F(Entrada, ImprimirBeforeAnySavePassesZero)
{
    auto w = abre();
    // Starts as "x" so a handler that never ran would show.
    QString passado = QStringLiteral("x");
    user.onDialog[QStringLiteral("frmpedidoemissao")] = [&](QDialog& d) {
        auto* campo = d.findChild<QLineEdit*>(QStringLiteral("ed_pedido"));
        passado = campo->text();
        // Confirming with "0" is what raises the single message checked below.
        testing_support::child<QPushButton>(d, QStringLiteral("btconfirmar"))->click();
        return int(QDialog::Rejected);
    };
    testing_support::child<QPushButton>(*w, QStringLiteral("btimprimir"))->click();
    EXPECT_EQ(passado, QStringLiteral("0"));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Pedido não cadastrado !")});
}

// The workstation's sector file.
TEST_F(Entrada, SectorFileOfTheWorkstation)
{
    struct Caso {
        const char* conteudo;  // nullptr: no file
        QString setor;
    };
    // "22" is zero-filled to three digits. Of "0220\r\n999" only the first line is taken and its
    // four digits are kept. A blank line gives "000". No file gives "002" and a message.
    const Caso casos[] = {{"22\r\n", QStringLiteral("022")},
                          {"0220\r\n999\r\n", QStringLiteral("0220")},
                          {"\r\n", QStringLiteral("000")},
                          {nullptr, QStringLiteral("002")}};
    for (const Caso& c : casos) {
        // The fixture already wrote the file, so each case starts by removing it.
        QFile::remove(ws.path(QStringLiteral("quenor.txt")));
        if (c.conteudo)
            ws.writeFile(QStringLiteral("quenor.txt"), c.conteudo);
        user.messages.clear();
        auto w = abre();
        EXPECT_EQ(testing_support::child<ui::CodeField>(*w, QStringLiteral("ed_setor"))->text(), c.setor)
            << (c.conteudo ? c.conteudo : "missing");
        if (c.conteudo)
            EXPECT_TRUE(user.messages.isEmpty());
        else
            EXPECT_EQ(user.messages, QStringList{pedidos::mensagemsemsetor()});
    }
}

// With prm17 99 an order takes at most the balance, counting the lines already typed.
TEST_F(Entrada, BalanceLimitsOrdersNotReturns)
{
    struct Caso {
        QString tipo;
        double saldo;
        QStringList qtdes;
        int aceitas;
    };
    // An exact balance of 10 passes, while 11 is refused. With 6 then 6 the second line is
    // refused, since 12 > 10. A zero balance refuses even 1. A return passes with zero.
    const Caso casos[] = {{QStringLiteral("P"), 10, {QStringLiteral("10")}, 1},
                          {QStringLiteral("P"), 10, {QStringLiteral("11")}, 0},
                          {QStringLiteral("P"), 10, {QStringLiteral("6"), QStringLiteral("6")}, 1},
                          {QStringLiteral("P"), 0, {QStringLiteral("1")}, 0},
                          {QStringLiteral("D"), 0, {QStringLiteral("5")}, 1}};
    for (const Caso& c : casos) {
        saldo(QStringLiteral("000001"), c.saldo);
        user.messages.clear();
        auto w = abre(c.tipo);
        for (const QString& q : c.qtdes)
            inclui(*w, kDipirona, q);
        EXPECT_EQ(testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->rowCount(), c.aceitas)
            << c.tipo.toStdString() << c.saldo;
        // A refused line empties both the item and the quantity fields.
        if (c.aceitas < c.qtdes.size()) {
            EXPECT_EQ(user.messages,
                      QStringList{QStringLiteral("Item sem saldo, entre em contato com o setor responsável ")});
            EXPECT_TRUE(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_item"))->text().isEmpty());
            EXPECT_TRUE(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_qtde"))->text().isEmpty());
        } else {
            EXPECT_TRUE(user.messages.isEmpty());
        }
    }
    // Another parameter lets any quantity through.
    sessao().prm17 = 0;
    saldo(QStringLiteral("000001"), 1);
    auto w = abre();
    inclui(*w, kDipirona, QStringLiteral("50"));
    EXPECT_EQ(testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->rowCount(), 1);
}

TEST_F(Entrada, LineChecksInOrder)
{
    struct Caso {
        QString item, qtde, mensagem;
    };
    // Blank and "0000" are both blank items. An empty quantity and "0" raise differently worded
    // messages, and a lone "," is invalid.
    const Caso casos[] = {{QString(), QStringLiteral("1"), QStringLiteral("Item em branco !")},
                          {QStringLiteral("0000"), QStringLiteral("1"), QStringLiteral("Item em branco !")},
                          {kDipirona, QString(), QStringLiteral("Informe a quantidade !")},
                          {kDipirona, QStringLiteral("0"), QStringLiteral("Informe a Quantidade !")},
                          {kDipirona, QStringLiteral(","), QStringLiteral("Quantidade inválida: ,")}};
    auto w = abre();
    for (const Caso& c : casos) {
        user.messages.clear();
        // The same window serves every case, and since every line is refused the list stays empty.
        inclui(*w, c.item, c.qtde);
        EXPECT_EQ(user.messages, QStringList{c.mensagem}) << c.item.toStdString() << "|" << c.qtde.toStdString();
        EXPECT_EQ(testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->rowCount(), 0);
    }
    // An inactive item.
    db::execute(almox(), QStringLiteral("update cditem set it_inativo = 'S' where it_codigo = '000003'"));
    user.messages.clear();
    inclui(*w, kAmoxi, QStringLiteral("1"));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Item inativo impossível movimentar ")});
    EXPECT_TRUE(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_item"))->text().isEmpty());
    // The quantity field takes one decimal separator, typed as a comma.
    testing_support::child<ui::Edit>(*w, QStringLiteral("ed_qtde"))->clear();
    testing_support::child<ui::Edit>(*w, QStringLiteral("ed_qtde"))->setFocus();
    // The dot becomes the comma, the second separator and the letter are dropped: "1.2,5x" gives
    // "1,25".
    testing_support::typeText(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_qtde")),
                              QStringLiteral("1.2,5x"));
    EXPECT_EQ(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_qtde"))->text(), QStringLiteral("1,25"));
}

// A quantity below zero never becomes a line nor a row, whatever road brought it into the window.
TEST_F(Entrada, NegativeQuantityIsRefused)
{
    auto w = abre();
    sai(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_ccusto")));
    preenche(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_item")), kDipirona);
    testing_support::child<ui::Edit>(*w, QStringLiteral("ed_qtde"))->setFocus();
    testing_support::child<ui::Edit>(*w, QStringLiteral("ed_qtde"))->clear();
    // A pasted "-5" leaves the field empty rather than keeping "5".
    testing_support::pasteText(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_qtde")), QStringLiteral("-5"));
    EXPECT_TRUE(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_qtde"))->text().isEmpty())
        << "a pasted sign is refused whole";
    testing_support::pasteText(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_qtde")), QStringLiteral("2,5"));
    EXPECT_EQ(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_qtde"))->text(), QStringLiteral("2,5"))
        << "a pasted quantity is taken";

    // Put in the field some other way, the add button refuses it.
    testing_support::child<ui::Edit>(*w, QStringLiteral("ed_qtde"))->setText(QStringLiteral("-5"));
    testing_support::child<QPushButton>(*w, QStringLiteral("btincluir"))->click();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Quantidade inválida: -5")});
    EXPECT_EQ(testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->rowCount(), 0);

    // A line that holds it is refused by the save.
    user.messages.clear();
    inclui(*w, kDipirona, QStringLiteral("1"));
    ASSERT_EQ(testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->rowCount(), 1);
    // Column 2 holds the quantity, edited straight in the table after the line passed every check.
    testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->item(0, 2)->setText(QStringLiteral("-5"));
    w->btgravarClick();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Quantidade inválida: -5")});
    // The generator still reads 3, so the save was refused before a number was drawn.
    EXPECT_EQ(geradorpedido(), 3) << "no number drawn";
    // The rule is called directly with the same values as the window: user MED, cost centre "05",
    // prm17 99 and the server date. This way the negative quantity is refused by the save itself
    // too.
    pedidos::NovoPedido p;
    p.ccusto = QStringLiteral("42");
    p.setor = QStringLiteral("005");
    pedidos::LinhaPedido l;
    l.item = QStringLiteral("000001");
    l.qtde = QStringLiteral("-5");
    p.linhas << l;
    EXPECT_EQ(
        pedidos::gravapedido(almox(), p, QStringLiteral("MED"), QStringLiteral("05"), 99, DM().dataservidor()).mensagem,
        QStringLiteral("Quantidade inválida: -5"));
    // No negative quantity in the whole table, whichever road was tried.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpedido where pd_qtde < 0")), 0);
}

// Balances and quantities are summed exactly: a balance of 0,3 takes 0,1 and 0,2.
TEST_F(Entrada, BalanceIsSummedExactly)
{
    // In double arithmetic 0.1 + 0.2 gives 0.30000000000000004, which is above 0.3. Summing that
    // way would refuse the second line, and this test expects it accepted.
    saldo(QStringLiteral("000001"), 0.3);
    auto w = abre();
    sai(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_ccusto")));
    inclui(*w, kDipirona, QStringLiteral("0,1"));
    inclui(*w, kDipirona, QStringLiteral("0,2"));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->rowCount(), 2);
    w->btgravarClick();
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    const QList<QVariantMap> linhas =
        db::rows(almox(), QStringLiteral("select pd_qtde from cdpedido where pd_pedido = 4 order by pd_registro"));
    ASSERT_EQ(linhas.size(), 2);
    // Compared exactly with 0.1 and 0.2 as read back from pd_qtde.
    EXPECT_EQ(linhas[0].value(QStringLiteral("pd_qtde")).toDouble(), 0.1);
    EXPECT_EQ(linhas[1].value(QStringLiteral("pd_qtde")).toDouble(), 0.2);

    // One tenth more is over the balance.
    auto x = abre();
    sai(testing_support::child<ui::Edit>(*x, QStringLiteral("ed_ccusto")));
    for (const char* q : {"0,1", "0,2", "0,1"})
        inclui(*x, kDipirona, QString::fromLatin1(q));
    EXPECT_EQ(testing_support::child<QTableWidget>(*x, QStringLiteral("lista"))->rowCount(), 2);
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Item sem saldo, entre em contato com o setor responsável ")});
}

TEST_F(Entrada, FiveHundredthLineIsRefused)
{
    // With no balance limit, the only thing that can refuse the next line is the line count.
    sessao().prm17 = 0;
    auto w = abre();
    // The rows are set straight on the table, kMaximoLinhas of them, rather than added one by one.
    testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->setRowCount(pedidos::kMaximoLinhas);
    for (int i = 0; i < pedidos::kMaximoLinhas; ++i)
        testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))
            ->setItem(i, 0, new QTableWidgetItem(QStringLiteral("000001")));
    inclui(*w, kDipirona, QStringLiteral("1"));
    EXPECT_EQ(testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->rowCount(), pedidos::kMaximoLinhas);
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages.first().contains(QStringLiteral("499")));
}

TEST_F(Entrada, DeleteMovesTheLinesBelowUp)
{
    auto w = abre();
    inclui(*w, kDipirona, QStringLiteral("1"));
    inclui(*w, kAmpola, QStringLiteral("2"));
    inclui(*w, kAmoxi, QStringLiteral("3"));
    // Deleting row 1 (000002) moves 000003 up into its place.
    testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->setCurrentCell(1, 0);
    w->btexcuirClick();
    EXPECT_EQ(coluna(testing_support::child<QTableWidget>(*w, QStringLiteral("lista")), 0),
              (QStringList{QStringLiteral("000001"), QStringLiteral("000003")}));
    EXPECT_EQ(coluna(testing_support::child<QTableWidget>(*w, QStringLiteral("lista")), 2),
              (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    // With no current cell, delete asks for a selection and changes nothing.
    testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->setCurrentCell(-1, -1);
    w->btexcuirClick();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Selecione o item !")});
}

TEST_F(Entrada, SaveChecks)
{
    // Three saves, each failing on a different check and raising one message, in this order: empty
    // sector, cost centre "00", no lines.
    auto w = abre();
    testing_support::child<ui::CodeField>(*w, QStringLiteral("ed_setor"))->clear();
    w->btgravarClick();
    sai(testing_support::child<ui::CodeField>(*w, QStringLiteral("ed_setor")));
    testing_support::child<ui::CodeField>(*w, QStringLiteral("ed_setor"))->setText(QStringLiteral("005"));
    testing_support::child<ui::Edit>(*w, QStringLiteral("ed_ccusto"))->setText(QStringLiteral("00"));
    w->btgravarClick();
    // Leaving the cost centre replaces "00" with "42", so the next save reaches the check on
    // lines.
    sai(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_ccusto")));
    w->btgravarClick();
    EXPECT_EQ(user.messages,
              (QStringList{QStringLiteral("Informe o setor !"), QStringLiteral("Informe o Centro de Custo !"),
                           QStringLiteral("Falta informar os itens !")}));
    // A sector that the stock room does not know (from quenor.txt) is refused at save.
    user.messages.clear();
    // Set with setText, without leaving the field, so the check on leaving never runs. Only the
    // save finds that the sector is unknown.
    testing_support::child<ui::CodeField>(*w, QStringLiteral("ed_setor"))->setText(QStringLiteral("777"));
    inclui(*w, kDipirona, QStringLiteral("1"));
    w->btgravarClick();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Setor não existe")});
    EXPECT_EQ(testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->rowCount(), 1);
    EXPECT_EQ(geradorpedido(), 3);
}

// The balance is read again in the save's transaction: a delivery made meanwhile counts.
TEST_F(Entrada, SaveChecksTheBalanceAgain)
{
    // 8 fits a balance of 10 when added. The balance is then lowered to 5, and the save refuses
    // the line, as 8 > 5.
    saldo(QStringLiteral("000001"), 10);
    auto w = abre();
    sai(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_ccusto")));
    inclui(*w, kDipirona, QStringLiteral("8"));
    ASSERT_EQ(testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->rowCount(), 1);
    saldo(QStringLiteral("000001"), 5);
    w->btgravarClick();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Item sem saldo, entre em contato com o setor responsável ")});
    EXPECT_EQ(testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->rowCount(), 1) << "the lines stay";
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpedido where pd_pedido > 3")), 0);
    EXPECT_EQ(geradorpedido(), 3) << "no number drawn for a refused order";
}

// A fault in the middle of the save: no row stays, the lines stay, the number drawn is lost.
TEST_F(Entrada, FaultMidSaveWritesNothing)
{
    // A Firebird exception and trigger make the insert of item 000003 fail. The first line's
    // insert succeeds first, so a count of 0 after the save shows it was undone with the rest.
    db::execute(almox(), QStringLiteral("create exception falha_pedido 'falha'"));
    db::execute(almox(), QStringLiteral("create trigger tg_falha_pedido for cdpedido before insert as begin "
                                        "if (new.pd_item = '000003') then exception falha_pedido; end"));
    auto w = abre();
    sai(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_ccusto")));
    inclui(*w, kDipirona, QStringLiteral("1"));
    inclui(*w, kAmoxi, QStringLiteral("1"));
    w->btgravarClick();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Pedido não registrado !")});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpedido where pd_pedido > 3")), 0);
    EXPECT_EQ(testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->rowCount(), 0)
        << "the lines go all the same";
    // The generator moved to 4 though no row was stored.
    EXPECT_EQ(geradorpedido(), 4) << "the number drawn is lost";
    EXPECT_EQ(w->pedidosalvo(), 4) << "the printout is offered the number drawn";
    // The next save, its fields filled again, draws a new number.
    sai(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_ccusto")));
    preenche(testing_support::child<ui::CodeField>(*w, QStringLiteral("ed_setor")), QStringLiteral("005"));
    inclui(*w, kDipirona, QStringLiteral("1"));
    user.messages.clear();
    w->btgravarClick();
    EXPECT_TRUE(user.messages.isEmpty());
    // The next number is 5, since 4 was drawn and lost.
    EXPECT_EQ(w->pedidosalvo(), 5);
}

// Another workstation of the stock room stored a row under the key the order's first line would take:
// the save fails. The lines are cleared as after any save, and "Imprimir" hands the printout the number
// drawn for the failed order, which it reports as not registered, not the order saved before it.
TEST_F(Entrada, AfterAFailedSaveImprimirPassesTheNumberDrawn)
{
    auto w = abre();
    auto* lista = testing_support::child<QTableWidget>(*w, QStringLiteral("lista"));
    const auto pedido = [&](const QString& referencia) {
        sai(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_ccusto")));
        preenche(testing_support::child<ui::CodeField>(*w, QStringLiteral("ed_setor")), QStringLiteral("005"));
        inclui(*w, referencia, QStringLiteral("1"));
        QTest::mouseClick(testing_support::child<QPushButton>(*w, QStringLiteral("btgravar")), Qt::LeftButton);
    };
    pedido(kAmpola);
    ASSERT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(w->pedidosalvo(), 4);

    // The generator behind PD_REGISTRO, looked up in Firebird's system table. Its current value
    // plus one is the key the next insert will take.
    const QString identidade =
        valor(QStringLiteral("select trim(rdb$generator_name) from rdb$relation_fields where "
                             "rdb$relation_name = 'CDPEDIDO' and rdb$field_name = 'PD_REGISTRO'"))
            .toString();
    ASSERT_FALSE(identidade.isEmpty());
    const qlonglong chave =
        valor(QStringLiteral("select gen_id(%1, 0) + 1 from rdb$database").arg(identidade)).toLongLong();
    {
        // A second connection to the same database stands in for another workstation and takes
        // that key first. The scope makes the QSqlDatabase object go away before removeDatabase
        // frees the connection name.
        QSqlDatabase outra = db::open(QStringLiteral("estoque2"), DM().caminhos().bdqrvalmx, QStringLiteral("SYSDBA"),
                                      QStringLiteral("x"));
        db::execute(outra,
                    QStringLiteral("insert into cdpedido (pd_registro, pd_pedido, pd_data, pd_hora, pd_setor, "
                                   "pd_ccusto, pd_usuario, pd_item, pd_qtde, pd_tipo, pd_es, pd_tiposip) values "
                                   "(:r, 900, current_date, '07:00', '005', '42', 'ADM', '000006', 1, 'P', 'S', "
                                   "'1')"),
                    {{QStringLiteral("r"), chave}});
        outra.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("estoque2"));

    // The second order's first line now collides on pd_registro, so the whole save fails.
    pedido(kDipirona);
    ASSERT_EQ(lista->rowCount(), 0) << "the lines are cleared";
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Pedido não registrado !")});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpedido where pd_pedido = 5")), 0);
    // The other workstation's row is left untouched.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpedido where pd_registro = :r and pd_pedido = 900"),
                    {{QStringLiteral("r"), chave}}),
              1);
    EXPECT_TRUE(testing_support::child<ui::CodeField>(*w, QStringLiteral("ed_setor"))->text().isEmpty());
    // Shows 5, the number drawn for the failed order.
    EXPECT_EQ(testing_support::child<QLineEdit>(*w, QStringLiteral("lb_ultped"))->text(), QStringLiteral("0000005"));
    // Focus returns to the cost centre, where a new order starts.
    EXPECT_TRUE(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_ccusto"))->hasFocus());

    user.messages.clear();
    QString passado;
    user.onDialog[QStringLiteral("frmpedidoemissao")] = [&](QDialog& d) {
        passado = d.findChild<QLineEdit*>(QStringLiteral("ed_pedido"))->text();
        testing_support::child<QPushButton>(d, QStringLiteral("btconfirmar"))->click();
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(testing_support::child<QPushButton>(*w, QStringLiteral("btimprimir")), Qt::LeftButton);
    EXPECT_EQ(passado, QStringLiteral("5"));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Pedido não cadastrado !")});
}

TEST_F(Entrada, OpenedFromTheMenuRegistry)
{
    bool status = false;
    user.onDialog[QStringLiteral("frmpedidousuario")] = [&](QDialog& d) {
        status = d.findChild<QLabel*>(QStringLiteral("lb_status"))->text() == QStringLiteral("DEVOLUÇÃO");
        return int(QDialog::Rejected);
    };
    // Opened by class name through the registry, with a setup callback that sets lb_tipo to "D"
    // before the dialog runs. The handler is keyed by the dialog's object name.
    executajanela(QStringLiteral("Tfrmpedidousuario"),
                  [](QDialog& d) { definetexto(d, QStringLiteral("lb_tipo"), QStringLiteral("D")); });
    EXPECT_TRUE(status);
}

// The sector is zero-filled and named on leaving; an unknown one says so beside the field and empties
// it. An unknown item empties its field and shows no balance.
TEST_F(Entrada, SectorAndItemFieldsOnLeaving)
{
    auto w = abre();
    // Reached through the QLineEdit base, since only text and editing are needed here.
    auto* setor = testing_support::child<QLineEdit>(*w, QStringLiteral("ed_setor"));
    auto* nomesetor = testing_support::child<QLineEdit>(*w, QStringLiteral("lb_setor"));
    const struct {
        const char* digitado;
        const char* codigo;
        const char* nome;
    } casos[] = {
        {"5", "005", "POSTO DE ENFERMAGEM"},
        {"987", "", "Setor não existe"},
    };
    for (const auto& c : casos) {
        preenche(setor, QString::fromLatin1(c.digitado));
        EXPECT_EQ(setor->text(), QString::fromLatin1(c.codigo)) << c.digitado;
        EXPECT_EQ(nomesetor->text(), QString::fromUtf8(c.nome)) << c.digitado;
    }
    auto* item = testing_support::child<QLineEdit>(*w, QStringLiteral("ed_item"));
    // A known item first, so lb_saldo holds a value. The unknown item that follows must clear it.
    preenche(item, kDipirona);
    preenche(item, QStringLiteral("NAOHA"));
    EXPECT_TRUE(item->text().isEmpty());
    EXPECT_EQ(testing_support::child<QLineEdit>(*w, QStringLiteral("lb_item"))->text(),
              QStringLiteral("Item não existe"));
    EXPECT_TRUE(testing_support::child<QLineEdit>(*w, QStringLiteral("lb_saldo"))->text().isEmpty());
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

// The adjustment of an open order or return on the demo databases.
#include "orders/aceped.h"
#include "comum.h"
#include "orders/registro.h"
#include "orders/regras/pedido.h"
#include "platform/ui/codefield.h"
#include "support/databases.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace pedidos_teste;
using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

namespace {

// Fixture of the adjustment tests: each test gets the demo databases in a fresh workspace, the
// order windows registered, and MED signed in as a non-administrator; `user` gathers the messages
// the window shows, which the tests compare and clear between steps.
class Acerto : public ::testing::Test {
protected:
    // The databases are created in the workspace folder before anything reads them; entracomo then
    // replaces the whole session, so no user of an earlier test carries over.
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelaspedidos();
        entracomo(QStringLiteral("MED"));
    }
    void TearDown() override { TDM::destroi(); }

    // Builds the adjustment window, sets its type label, shows it and, when a number is given,
    // types it into the order field and tabs out; an empty number leaves a clear window, as
    // ChecksBeforeWriting needs.
    std::unique_ptr<Tfrmpedidousuarioacerto> abre(const QString& pedido, const QString& tipo = QStringLiteral("P"))
    {
        auto w = std::make_unique<Tfrmpedidousuarioacerto>();
        // The type is set on the label before the window is shown; with "D" the row added in
        // AddDeleteAndRewrite is written with pd_tipo D.
        testing_support::child<QLabel>(*w, QStringLiteral("lb_tipo"))->setText(tipo);
        mostra(*w);
        // Leaving the order field with Tab is what loads the order, so the tests check the list
        // and messages as soon as this returns.
        if (!pedido.isEmpty())
            preenche(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_pedido")), pedido);
        return w;
    }

    // An open order of user `usuario`: two lines, the first of them closed when `fechada`.
    void pedido(int numero, const QString& usuario, bool fechada, const QString& pront = QString())
    {
        // Two rows, items 000001 and 000002, each with quantity 2, sector 005, cost centre 42 and
        // observation OBS.
        for (const char* item : {"000001", "000002"}) {
            // Only item 000001 is closed, and only when `fechada`: pedido(11, "002", true) stores
            // 000001 as 'S' and 000002 as 'N'.
            const bool f = fechada && QLatin1String(item) == QLatin1String("000001");
            db::execute(almox(),
                        QStringLiteral(
                            "insert into cdpedido (pd_pedido, pd_data, pd_hora, pd_obs, pd_setor, pd_ccusto, "
                            "pd_usuario, pd_item, pd_qtde, pd_fechado, pd_pront, pd_tipo, pd_es, "
                            "pd_qtde_entrega, pd_tiposip) values (:n, current_date, '10:00', 'OBS', '005', "
                            "'42', :u, :i, 2, :f, :p, 'P', 'S', 0, '1')"),
                        {{QStringLiteral("n"), numero},
                         {QStringLiteral("u"), usuario},
                         {QStringLiteral("i"), QString::fromLatin1(item)},
                         {QStringLiteral("f"), f ? QStringLiteral("S") : QStringLiteral("N")},
                         {QStringLiteral("p"), pront}});
        }
    }

    // The folder the demo databases are created in by TDM::cria.
    TestWorkspace ws;
    ScriptedUser user;
};

}  // namespace

// Demo order 3 belongs to MED, so the fixture's user loads it with no message and the header,
// patient and rows fill the window.
TEST_F(Acerto, LoadsAnOpenOrder)
{
    auto w = abre(QStringLiteral("3"));
    // ASSERT, because every check below is meaningless if the load was refused; the joined
    // messages show what was said.
    ASSERT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_pedido"))->text(), QStringLiteral("3"));
    EXPECT_EQ(testing_support::child<ui::CodeField>(*w, QStringLiteral("ed_ccusto"))->text(), QStringLiteral("42"));
    EXPECT_EQ(testing_support::child<QLineEdit>(*w, QStringLiteral("lb_ccusto"))->text(),
              QStringLiteral("ENFERMARIAS"));
    EXPECT_EQ(testing_support::child<ui::CodeField>(*w, QStringLiteral("ed_setor"))->text(), QStringLiteral("005"));
    EXPECT_EQ(testing_support::child<QLineEdit>(*w, QStringLiteral("lb_setor"))->text(),
              QStringLiteral("POSTO DE ENFERMAGEM"));
    EXPECT_EQ(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_pront"))->text(), QStringLiteral("0000001"));
    // Only the start is compared because the label goes on with the admission date.
    EXPECT_TRUE(testing_support::child<QLineEdit>(*w, QStringLiteral("lb_nome"))
                    ->text()
                    .startsWith(QStringLiteral("MARIA APARECIDA DOS SANTOS Dt.adm: ")));
    EXPECT_EQ(testing_support::child<QLineEdit>(*w, QStringLiteral("ed_usuario"))->text(), QStringLiteral("MED"));
    EXPECT_EQ(testing_support::child<QLineEdit>(*w, QStringLiteral("ed_hora"))->text(), QStringLiteral("16:40"));
    // Column 0 holds the item codes in list order, 000005 before 000002; column 2 holds their
    // quantities.
    EXPECT_EQ(coluna(testing_support::child<QTableWidget>(*w, QStringLiteral("lista")), 0),
              (QStringList{QStringLiteral("000005"), QStringLiteral("000002")}));
    EXPECT_EQ(coluna(testing_support::child<QTableWidget>(*w, QStringLiteral("lista")), 2),
              (QStringList{QStringLiteral("10"), QStringLiteral("4")}));
}

// Who may adjust which order.
TEST_F(Acerto, LoadRefusals)
{
    // Order 10 of user 002 has both rows open; order 11 has item 000001 closed.
    pedido(10, QStringLiteral("002"), false);
    pedido(11, QStringLiteral("002"), true);
    // One load attempt: the order typed, the user signed in, the administrator flag, and the
    // single message expected, empty when the load must succeed.
    struct Caso {
        QString pedido, usuario, adm, mensagem;
    };
    // Unknown order 99; order 11 refused as closed even to the administrator; order 10 refused to
    // another plain user 005; order 10 loaded by the administrator and by its owner 002.
    const Caso casos[] = {
        {QStringLiteral("99"), QStringLiteral("002"), QStringLiteral("N"), QStringLiteral("Pedido não cadastrado !")},
        {QStringLiteral("11"), QStringLiteral("002"), QStringLiteral("N"), QStringLiteral("Pedido já fechado!")},
        {QStringLiteral("11"), QStringLiteral("ADM"), QStringLiteral("S"), QStringLiteral("Pedido já fechado!")},
        {QStringLiteral("10"), QStringLiteral("005"), QStringLiteral("N"),
         QStringLiteral("O acerto/exclusão só será realizado pelo usuário que cadastrou ou o administrador!")},
        {QStringLiteral("10"), QStringLiteral("ADM"), QStringLiteral("S"), QString()},
        {QStringLiteral("10"), QStringLiteral("002"), QStringLiteral("N"), QString()},
    };
    for (const Caso& c : casos) {
        // entracomo rebuilds the session, so the previous case's administrator flag never leaks
        // into this one.
        entracomo(c.usuario, c.adm);
        user.messages.clear();
        auto w = abre(c.pedido);
        // Labels a failure with the case, e.g. "10/ADM".
        const std::string onde = (c.pedido + QLatin1Char('/') + c.usuario).toStdString();
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(user.messages.isEmpty()) << onde;
            EXPECT_EQ(testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->rowCount(), 2) << onde;
        } else {
            // A refusal shows exactly one message and leaves neither the order number nor any row
            // on the window.
            EXPECT_EQ(user.messages, QStringList{c.mensagem}) << onde;
            EXPECT_TRUE(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_pedido"))->text().isEmpty()) << onde;
            EXPECT_EQ(testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->rowCount(), 0) << onde;
        }
    }
}

// A stay that no longer exists stops the load with nothing of the order left on the window.
TEST_F(Acerto, MissingStayClearsTheWindow)
{
    // Order 12 of MED points at stay 0009999, which the test expects not to exist.
    pedido(12, QStringLiteral("MED"), false, QStringLiteral("0009999"));
    // Order 3 is loaded first so there is a header and two rows that the failed load must clear.
    auto w = abre(QStringLiteral("3"));
    ASSERT_EQ(testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->rowCount(), 2);
    // Typing 12 over the loaded order 3 starts the second load.
    preenche(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_pedido")), QStringLiteral("12"));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Este prontuário não existe!")});
    EXPECT_EQ(testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->rowCount(), 0);
    EXPECT_TRUE(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_pedido"))->text().isEmpty());
    EXPECT_TRUE(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_obs"))->text().isEmpty());
    EXPECT_TRUE(testing_support::child<QLineEdit>(*w, QStringLiteral("ed_usuario"))->text().isEmpty());
    EXPECT_TRUE(testing_support::child<QLineEdit>(*w, QStringLiteral("lb_nome"))->text().isEmpty());
}

// Add a row, delete it again, rewrite the header: each written at once.
TEST_F(Acerto, AddDeleteAndRewrite)
{
    // Type "D", so the row added below is expected with pd_tipo D and pd_es E.
    auto w = abre(QStringLiteral("3"), QStringLiteral("D"));
    // The reference resolves to item 000003, the code the written row holds.
    preenche(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_item")), QStringLiteral("7891317001234"));
    EXPECT_EQ(testing_support::child<QLineEdit>(*w, QStringLiteral("lb_item"))->text(),
              QStringLiteral("AMOXICILINA 500MG CAPSULA"));
    EXPECT_EQ(testing_support::child<QLineEdit>(*w, QStringLiteral("lb_saldo"))->text(), QStringLiteral("0"))
        << "the balance is taken in the order's cost centre";
    testing_support::child<ui::Edit>(*w, QStringLiteral("ed_qtde"))->setText(QStringLiteral("7"));
    // The button's handler is called directly; the row is written at once, with no save.
    w->btincluirClick();
    ASSERT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->rowCount(), 3);
    // Column 3 of the list holds the row's pd_registro, which the query below looks it up by.
    const QString chave = testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->item(2, 3)->text();
    db::Query q(almox(), QStringLiteral("select * from cdpedido where pd_registro = :r"));
    q.bind(QStringLiteral("r"), chave.toLongLong());
    ASSERT_TRUE(q.first());
    const QVariantMap l = q.row();
    EXPECT_EQ(l.value(QStringLiteral("pd_pedido")).toInt(), 3);
    // The added row takes the demo order's date, yesterday, not the day it was added.
    EXPECT_EQ(l.value(QStringLiteral("pd_data")).toDate(), QDate::currentDate().addDays(-1));
    EXPECT_EQ(l.value(QStringLiteral("pd_hora")).toString(), QStringLiteral("16:40"));
    EXPECT_EQ(l.value(QStringLiteral("pd_obs")).toString(), QStringLiteral("PACIENTE DO APARTAMENTO 101"));
    EXPECT_EQ(l.value(QStringLiteral("pd_setor")).toString(), QStringLiteral("005"));
    // 05 is the stock room's cost centre from the session's prmccalmox, not the order's 42 shown
    // on the window.
    EXPECT_EQ(l.value(QStringLiteral("pd_ccusto")).toString(), QStringLiteral("05")) << "the stock room's";
    EXPECT_EQ(l.value(QStringLiteral("pd_usuario")).toString(), QStringLiteral("MED"));
    EXPECT_EQ(l.value(QStringLiteral("pd_item")).toString(), QStringLiteral("000003"));
    EXPECT_EQ(l.value(QStringLiteral("pd_qtde")).toDouble(), 7);
    EXPECT_EQ(l.value(QStringLiteral("pd_fechado")).toString(), QStringLiteral("N"));
    EXPECT_EQ(l.value(QStringLiteral("pd_pront")).toString(), QStringLiteral("0000001"));
    EXPECT_EQ(l.value(QStringLiteral("pd_tipo")).toString(), QStringLiteral("D"));
    EXPECT_EQ(l.value(QStringLiteral("pd_es")).toString(), QStringLiteral("E"));
    EXPECT_EQ(l.value(QStringLiteral("pd_vlpv")).toDouble(), 0);
    EXPECT_EQ(l.value(QStringLiteral("pd_qtde_entrega")).toDouble(), 0);
    EXPECT_EQ(l.value(QStringLiteral("pd_tiposip")).toString(), QStringLiteral("1"));

    // Deleting the added line deletes its row.
    testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->setCurrentCell(2, 0);
    // Row 2 is the line just added; deleting it removes its table row at once.
    w->btexcuirClick();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpedido where pd_registro = :r"),
                    {{QStringLiteral("r"), chave.toLongLong()}}),
              0);
    EXPECT_EQ(testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->rowCount(), 2);

    // A closed row is not deleted.
    testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->setCurrentCell(1, 0);
    // Row 1, item 000002, is the order's closed row; the refusal leaves both of the order's rows
    // stored.
    w->btexcuirClick();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Pedido já fechado!")});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpedido where pd_pedido = 3")), 2);

    // The header: only the open rows take it.
    user.messages.clear();
    // Typing 3 again reloads the order, so the list and header shown match what is stored.
    preenche(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_pedido")), QStringLiteral("3"));
    // "3" is zero-filled to "003" on leaving, the code the open row is expected to hold below.
    preenche(testing_support::child<ui::CodeField>(*w, QStringLiteral("ed_setor")), QStringLiteral("3"));
    EXPECT_EQ(testing_support::child<QLineEdit>(*w, QStringLiteral("lb_setor"))->text(),
              QStringLiteral("PRONTO SOCORRO"));
    preenche(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_obs")), QStringLiteral("NOVA OBS"));
    w->btgravarClick();
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // A successful save clears the window, order number included.
    EXPECT_TRUE(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_pedido"))->text().isEmpty());
    // The concatenation checks sector and observation in one value: the open row took both, and
    // the closed row kept "005" and its old text.
    EXPECT_EQ(valor(QStringLiteral("select pd_setor || pd_obs from cdpedido where pd_pedido = 3 and pd_fechado = 'N'"))
                  .toString(),
              QStringLiteral("003NOVA OBS"));
    EXPECT_EQ(valor(QStringLiteral("select pd_setor || pd_obs from cdpedido where pd_pedido = 3 and pd_fechado = 'S'"))
                  .toString(),
              QStringLiteral("005PACIENTE DO APARTAMENTO 101"));
}

// A row added takes the observation and sector on the window, edited or not, and the stock room's cost
// centre. Rows that differ so from the loaded header refuse none of the window's next writes, before
// or after the order is loaded again; another workstation's rewrite is still refused.
TEST_F(Acerto, AddedRowsTakeTheWindowsHeaderAndTheNextWritesGoOn)
{
    // Order 61 of MED with two open rows, quantity 2 each, cost centre 42.
    pedido(61, QStringLiteral("MED"), false);
    // Clicks the real buttons rather than calling the handlers, so the path from the button is
    // tested too.
    const auto inclui = [this](Tfrmpedidousuarioacerto& w, const char* qtde) {
        preenche(testing_support::child<ui::Edit>(w, QStringLiteral("ed_item")), QStringLiteral("7891317001234"));
        testing_support::child<ui::Edit>(w, QStringLiteral("ed_qtde"))->setText(QString::fromLatin1(qtde));
        testing_support::child<QPushButton>(w, QStringLiteral("btincluir"))->click();
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    };
    // Finds a row by its quantity: 7, 8, 9, 6 and 5 differ from one another and from the seeded 2,
    // so each picks one row.
    const auto linha = [](const char* qtde) {
        return valor(QStringLiteral("select pd_obs || '|' || pd_setor || '|' || pd_ccusto from cdpedido where "
                                    "pd_pedido = 61 and pd_qtde = :q"),
                     {{QStringLiteral("q"), QString::fromLatin1(qtde).toInt()}})
            .toString();
    };
    {
        auto w = abre(QStringLiteral("61"));
        preenche(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_obs")), QStringLiteral("LEITO 7"));
        // Observation and sector are changed but not saved; the next rows must still take them.
        preenche(testing_support::child<ui::CodeField>(*w, QStringLiteral("ed_setor")), QStringLiteral("3"));
        inclui(*w, "7");
        EXPECT_EQ(linha("7"), QStringLiteral("LEITO 7|003|05"));
        inclui(*w, "8");
        EXPECT_EQ(linha("8"), QStringLiteral("LEITO 7|003|05"));
        // The added line deleted, then the header saved: no refusal of the window's own rows.
        auto* lista = testing_support::child<QTableWidget>(*w, QStringLiteral("lista"));
        // The last row, quantity 8, is deleted before the header is saved.
        lista->setCurrentCell(lista->rowCount() - 1, 0);
        testing_support::child<QPushButton>(*w, QStringLiteral("btexcuir"))->click();
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        testing_support::child<QPushButton>(*w, QStringLiteral("btgravar"))->click();
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        // 3 is the two seeded rows plus the row of quantity 7: saving also moved that row's cost
        // centre from 05 to the window's 42.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpedido where pd_pedido = 61 and pd_obs = 'LEITO 7' and "
                                       "pd_setor = '003' and pd_ccusto = '42'")),
                  3);
    }
    // Loaded again: a row added, with the header left as shown, then the header saved.
    {
        // The reloaded window shows LEITO 7 and 003, so the row of quantity 9 takes those without
        // any edit.
        auto w = abre(QStringLiteral("61"));
        inclui(*w, "9");
        EXPECT_EQ(linha("9"), QStringLiteral("LEITO 7|003|05"));
        preenche(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_obs")), QStringLiteral("LEITO 8"));
        inclui(*w, "6");
        EXPECT_EQ(linha("6"), QStringLiteral("LEITO 8|003|05"));
        testing_support::child<QPushButton>(*w, QStringLiteral("btgravar"))->click();
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        // 5 is the seeded two plus the rows of quantities 7, 9 and 6, all rewritten to LEITO 8 and
        // cost centre 42.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpedido where pd_pedido = 61 and pd_obs = 'LEITO 8' and "
                                       "pd_ccusto = '42'")),
                  5);
    }
    // Loaded again with rows of several headers: another workstation's rewrite is refused.
    {
        auto w = abre(QStringLiteral("61"));
        inclui(*w, "5");
        // Stands for another workstation rewriting every row of the order after this window loaded
        // it.
        db::execute(almox(), QStringLiteral("update cdpedido set pd_obs = 'OUTRA' where pd_pedido = 61"));
        preenche(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_obs")), QStringLiteral("ESTA"));
        testing_support::child<QPushButton>(*w, QStringLiteral("btgravar"))->click();
        EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(pedidos::MSG_PEDIDO_ALTERADO)});
        // 6 rows: the seeded two plus quantities 7, 9, 6 and 5; none was overwritten by the
        // refused save.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpedido where pd_pedido = 61 and pd_obs = 'OUTRA'")), 6);
    }
}

// With no order loaded, each of the three buttons answers with the same message and writes
// nothing.
TEST_F(Acerto, ChecksBeforeWriting)
{
    auto w = abre(QString());
    w->btincluirClick();
    w->btexcuirClick();
    w->btgravarClick();
    EXPECT_EQ(user.messages, (QStringList{QStringLiteral("Informe o pedido !"), QStringLiteral("Informe o pedido !"),
                                          QStringLiteral("Informe o pedido !")}));
    EXPECT_EQ(testing_support::child<ui::CodeField>(*w, QStringLiteral("ed_ccusto"))->text(), QStringLiteral("05"))
        << "a clear window offers the stock room's cost centre";
    user.messages.clear();
    // Order 1 is not MED's, so this load gives the owner message, the first expected below.
    preenche(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_pedido")), QStringLiteral("1"));
    // Signing in again does not reload the window; the order must be typed again for the
    // administrator's load.
    entracomo(QStringLiteral("ADM"), QStringLiteral("S"));
    preenche(testing_support::child<ui::Edit>(*w, QStringLiteral("ed_pedido")), QStringLiteral("1"));
    ASSERT_EQ(testing_support::child<QTableWidget>(*w, QStringLiteral("lista"))->rowCount(), 2);
    // No item yet: the include stops at the item.
    w->btincluirClick();
    testing_support::child<ui::Edit>(*w, QStringLiteral("ed_item"))->setText(QStringLiteral("7891317001234"));
    // The item is set without leaving the field and no quantity is given, so the include stops at
    // the quantity.
    w->btincluirClick();
    testing_support::child<ui::CodeField>(*w, QStringLiteral("ed_setor"))->clear();
    // With the sector cleared, the save is refused before writing.
    w->btgravarClick();
    EXPECT_EQ(user.messages,
              (QStringList{QStringLiteral("O acerto/exclusão só será realizado pelo usuário que cadastrou ou o "
                                          "administrador!"),
                           QStringLiteral("Item em branco !"), QStringLiteral("Informe a Quantidade !"),
                           QStringLiteral("Informe o setor !")}));
    // Order 1 keeps its two rows: none of the refused steps wrote anything.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpedido where pd_pedido = 1")), 2);
}

// The cost centre and sector fields are zero-filled and named on leaving; an unknown code says so
// beside the field and empties it.
TEST_F(Acerto, SectorAndCostCentreFieldsNameTheirCodes)
{
    // A clear window, with no order loaded, still names codes on leaving the fields.
    auto w = abre(QString());
    auto* setor = testing_support::child<QLineEdit>(*w, QStringLiteral("ed_setor"));
    auto* nomesetor = testing_support::child<QLineEdit>(*w, QStringLiteral("lb_setor"));
    preenche(setor, QStringLiteral("5"));
    EXPECT_EQ(setor->text(), QStringLiteral("005"));
    EXPECT_EQ(nomesetor->text(), QStringLiteral("POSTO DE ENFERMAGEM"));
    preenche(setor, QStringLiteral("987"));
    EXPECT_TRUE(setor->text().isEmpty());
    EXPECT_EQ(nomesetor->text(), QStringLiteral("Setor não existe"));
    auto* ccusto = testing_support::child<QLineEdit>(*w, QStringLiteral("ed_ccusto"));
    // "9" is unknown as a cost centre, so the field is emptied rather than kept zero-filled.
    preenche(ccusto, QStringLiteral("9"));
    EXPECT_TRUE(ccusto->text().isEmpty());
    EXPECT_EQ(testing_support::child<QLineEdit>(*w, QStringLiteral("lb_ccusto"))->text(),
              QStringLiteral("C.Custo não existe"));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

// An unknown item reference says so beside the field, empties it and shows a zero balance.
TEST_F(Acerto, UnknownItemShowsAZeroBalance)
{
    auto w = abre(QString());
    auto* item = testing_support::child<QLineEdit>(*w, QStringLiteral("ed_item"));
    // An unknown reference empties the item field, names the error beside it and resets the
    // balance to 0.
    preenche(item, QStringLiteral("NAOHA"));
    EXPECT_TRUE(item->text().isEmpty());
    EXPECT_EQ(testing_support::child<QLineEdit>(*w, QStringLiteral("lb_item"))->text(),
              QStringLiteral("Item não existe"));
    EXPECT_EQ(testing_support::child<QLineEdit>(*w, QStringLiteral("lb_saldo"))->text(), QStringLiteral("0"));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

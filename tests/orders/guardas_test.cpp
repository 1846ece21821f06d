// The adjustment of an order writes over its rows as loaded and never refuses the user's own saves:
// lines added and deleted one after the other, the header saved, the order loaded again and saved
// again; whatever the rows hold by right (a header of several lines, trailing blanks, NULL on one row
// and empty text on another, a closed row that kept an older header).
#include "comum.h"
#include "orders/aceped.h"
#include "orders/registro.h"
#include "platform/ui/codefield.h"
#include "support/databases.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace pedidos_teste;
using testing_support::child;

namespace {

// Each test runs on fresh databases made in its own workspace, with the order windows registered
// and a session open as MED. TearDown destroys the data module, so no case sees another test's
// rows.
class GuardasPedido : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelaspedidos();
        entracomo(QStringLiteral("MED"));
    }
    void TearDown() override { TDM::destroi(); }
    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};

// The header each of an order's three rows holds, the third closed.
struct Linhas {
    // Passed to SCOPED_TRACE, so a failed expectation names the case it came from.
    const char* nome;
    // Index i is written to the row of item 00000(i+1). Index 2 goes to the closed row, the one
    // inserted with pd_fechado 'S'.
    QVariant obs[3];
};

}  // namespace

TEST_F(GuardasPedido, AnOrderIsAdjustedTwiceAndAgainAfterItIsLoadedAgain)
{
    // A QVariant typed QString but holding no value, so binding it stores SQL NULL and not empty
    // text. This is what the cases of null and empty rows set apart.
    const QVariant nulo(QMetaType(QMetaType::QString));
    const Linhas casos[] = {
        {"as this program writes them", {QStringLiteral("OBS"), QStringLiteral("OBS"), QStringLiteral("OBS")}},
        {"null on every row", {nulo, nulo, nulo}},
        {"null on one row, empty on the other", {nulo, QStringLiteral(""), QStringLiteral("")}},
        {"empty on one row, null on the other", {QStringLiteral(""), nulo, nulo}},
        {"trailing blanks on one row", {QStringLiteral("OBS"), QStringLiteral("OBS   "), QStringLiteral("OBS")}},
        {"several lines", {QStringLiteral("A\r\nB"), QStringLiteral("A\r\nB"), QStringLiteral("A\r\nB")}},
        {"a closed row of an older header", {QStringLiteral("OBS"), QStringLiteral("OBS"), QStringLiteral("ANTIGA")}},
    };
    // Incremented before each case, so the seven cases use orders 41 to 47 and never share rows.
    int numero = 40;
    for (const Linhas& c : casos) {
        SCOPED_TRACE(c.nome);
        // Cleared per case, so the check at the end sees only the messages raised by this case's
        // two sessions.
        user.messages.clear();
        ++numero;
        for (int i = 0; i < 3; ++i)
            db::execute(almox(),
                        QStringLiteral(
                            "insert into cdpedido (pd_pedido, pd_data, pd_hora, pd_obs, pd_setor, pd_ccusto, "
                            "pd_usuario, pd_item, pd_qtde, pd_fechado, pd_pront, pd_tipo, pd_es, "
                            "pd_qtde_entrega, pd_tiposip) values (:n, current_date, '10:00', :o, '005', "
                            "'42', 'MED', :i, 2, :f, '', 'P', 'S', 0, '1')"),
                        {{QStringLiteral("n"), numero},
                         {QStringLiteral("o"), c.obs[i]},
                         {QStringLiteral("i"), QStringLiteral("00000%1").arg(i + 1)},
                         {QStringLiteral("f"), i == 2 ? QStringLiteral("S") : QStringLiteral("N")}});
        // Sets lb_tipo to "P" before the window is shown, then fills ed_pedido with this case's
        // number so the window works on its order.
        const auto abre = [&] {
            auto w = std::make_unique<Tfrmpedidousuarioacerto>();
            child<QLabel>(*w, QStringLiteral("lb_tipo"))->setText(QStringLiteral("P"));
            mostra(*w);
            preenche(child<ui::Edit>(*w, QStringLiteral("ed_pedido")), QString::number(numero));
            return w;
        };
        const auto inclui = [](Tfrmpedidousuarioacerto& w) {
            preenche(child<ui::Edit>(w, QStringLiteral("ed_item")), QStringLiteral("7891317001234"));
            child<ui::Edit>(w, QStringLiteral("ed_qtde"))->setText(QStringLiteral("3"));
            w.btincluirClick();
        };
        // Counts every row of the order, closed or open, so it checks the deletes and inserts the
        // window writes straight to the table.
        const auto linhas = [numero] {
            return conta(QStringLiteral("select count(*) from cdpedido where pd_pedido = :n"), {{"n", numero}});
        };
        {
            // The first session sits in its own scope, so its window is destroyed before the order
            // is opened a second time.
            auto w = abre();
            inclui(*w);
            inclui(*w);
            // Three seeded rows plus two added: 3 + 2 = 5.
            EXPECT_EQ(linhas(), 5);
            auto* lista = child<QTableWidget>(*w, QStringLiteral("lista"));
            lista->setCurrentCell(lista->rowCount() - 1, 0);
            w->btexcuirClick();
            // One row fewer right away, so the delete reaches the table before any save.
            EXPECT_EQ(linhas(), 4);
            preenche(child<ui::Edit>(*w, QStringLiteral("ed_obs")), QStringLiteral("NOVA OBS"));
            w->btgravarClick();
        }
        auto w = abre();
        inclui(*w);
        preenche(child<ui::Edit>(*w, QStringLiteral("ed_obs")), QStringLiteral("OUTRA OBS"));
        w->btgravarClick();
        // The 4 rows left by the first session plus one more: 4 + 1 = 5.
        EXPECT_EQ(linhas(), 5);
        // Five rows less the closed one leave 4. All of them carry the header saved last, whatever
        // NULL, empty, padded or multi-line text they held.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpedido where pd_pedido = :n and pd_fechado = 'N' and "
                                       "pd_obs = 'OUTRA OBS'"),
                        {{"n", numero}}),
                  4);
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    }
}

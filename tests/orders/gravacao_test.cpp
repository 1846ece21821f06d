// The order entry's save, called directly, writes only items the add button would take.
#include "comum.h"
#include "orders/regras/pedido.h"
#include "support/databases.h"

#include <gtest/gtest.h>

using namespace pedidos_teste;

namespace {

// Each test creates the data module on its own workspace and logs in as "MED"; TearDown destroys
// it.
class GravacaoPedido : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        entracomo(QStringLiteral("MED"));
    }
    void TearDown() override { TDM::destroi(); }
    testing_support::TestWorkspace ws;
};

}  // namespace

TEST_F(GravacaoPedido, AnItemTheAddButtonWouldRefuseIsNeverWritten)
{
    // Marks item 000003 inactive so it can serve as the refused inactive case.
    db::execute(almox(), QStringLiteral("update cditem set it_inativo = 'S' where it_codigo = '000003'"));
    const struct {
        const char* item;
        const char* mensagem;
    } casos[] = {
        {"999999", "Item em branco !"},
        {"1", "Item em branco !"},
        {"000003", "Item inativo impossível movimentar "},
    };
    // The generator and the row count are taken before the saves, to show that none of them left a
    // trace.
    const qlonglong numero = geradorpedido();
    const int linhas = conta(QStringLiteral("select count(*) from cdpedido"));
    for (const auto& c : casos) {
        pedidos::NovoPedido p;
        p.tipo = QStringLiteral("D");  // a return: no balance asked
        p.ccusto = QStringLiteral("42");
        p.setor = QStringLiteral("005");
        pedidos::LinhaPedido a;
        a.item = QStringLiteral("000001");
        a.qtde = QStringLiteral("1");
        pedidos::LinhaPedido b;
        b.item = QString::fromLatin1(c.item);
        b.qtde = QStringLiteral("1");
        // A valid line comes first. The refusal of the second line must also keep the first line
        // out of the table.
        p.linhas = {a, b};
        const pedidos::ResultadoGravacao r =
            pedidos::gravapedido(almox(), p, QStringLiteral("MED"), QStringLiteral("05"), 99, DM().dataservidor());
        EXPECT_FALSE(r.gravado) << c.item;
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem)) << c.item;
    }
    // A refused save draws no order number.
    EXPECT_EQ(geradorpedido(), numero) << "no number drawn";
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpedido")), linhas);
}

TEST_F(GravacaoPedido, TheAdjustmentAddsOnlyItemsTheAddButtonWouldTake)
{
    db::execute(almox(), QStringLiteral("update cditem set it_inativo = 'S' where it_codigo = '000003'"));
    // Reads the stored order 3 and builds from it the header that incluilinha needs.
    const std::optional<pedidos::PedidoGravado> p = pedidos::lepedido(almox(), 3);
    ASSERT_TRUE(p);
    pedidos::CabecalhoAcerto c = pedidos::cabecalhoacerto(*p);
    const int linhas = conta(QStringLiteral("select count(*) from cdpedido where pd_pedido = 3"));
    // Builds a line for the given item with the order's own observation and sector and a quantity
    // of 2.
    const auto linha = [&](const char* item) {
        pedidos::LinhaAcerto l;
        l.tipo = QStringLiteral("P");
        l.usuario = QStringLiteral("MED");
        l.obs = p->obs;
        l.setor = p->setor;
        l.ccusto = QStringLiteral("05");
        l.item = QString::fromLatin1(item);
        l.qtde = text::Decimal(2);
        return l;
    };
    for (const char* item : {"999999", "1", "000003"})
        EXPECT_EQ(pedidos::incluilinha(almox(), c, linha(item), nullptr), pedidos::Acerto::Falha) << item;
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpedido where pd_pedido = 3")), linhas);
    // A valid active item returns Feito and adds exactly one row.
    EXPECT_EQ(pedidos::incluilinha(almox(), c, linha("000001"), nullptr), pedidos::Acerto::Feito);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpedido where pd_pedido = 3")), linhas + 1);
}

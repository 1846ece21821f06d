// Two ward workstations, each a process of its own, load the same open order in the adjustment and
// then save one after the other: a header rewritten by the first is never undone by the second's
// stale copy, and a row added after it never carries the old header.
#include "orders/regras/pedido.h"
#include "servidor.h"
#include "support/vezes.h"

#include <QCoreApplication>

using namespace pedidos_teste;

namespace {

constexpr qlonglong kPedidoVez = 3;  // the demo's open order of MED
constexpr int kRodadasPedido = 12;

enum class AcaoVez { Cabecalho, Linha };

// Round kinds: both rewrite the header; a rewrite then a row; a row then a rewrite; the same with the
// second workstation first.
AcaoVez vezacao(int rodada, int estacao)
{
    switch (rodada % 4) {
    case 0:
        return AcaoVez::Cabecalho;
    case 1:
        return estacao == 0 ? AcaoVez::Cabecalho : AcaoVez::Linha;
    default:
        return estacao == 0 ? AcaoVez::Linha : AcaoVez::Cabecalho;
    }
}

QList<int> vezordempedido(int rodada) { return rodada % 4 == 3 ? QList<int>{1, 0} : QList<int>{0, 1}; }

QString vezobs(int rodada, int estacao) { return QStringLiteral("RODADA %1 ESTACAO %2").arg(rodada).arg(estacao); }

// The row the adjustment window adds: the observation and sector it shows, the stock room's cost centre.
pedidos::LinhaAcerto novalinha(const QString& obs, const QString& setor)
{
    pedidos::LinhaAcerto l;
    l.tipo = QStringLiteral("P");
    l.usuario = QStringLiteral("MED");
    l.obs = obs;
    l.setor = setor;
    l.ccusto = sessao().prmccalmox;
    l.item = QStringLiteral("000006");
    l.qtde = text::Decimal(1);
    return l;
}

QString veztexto(pedidos::Acerto a)
{
    switch (a) {
    case pedidos::Acerto::Feito:
        return QStringLiteral("ok");
    case pedidos::Acerto::Fechado:
        return QStringLiteral("fechado");
    case pedidos::Acerto::Alterado:
        return QStringLiteral("alterado");
    case pedidos::Acerto::Falha:
        return QStringLiteral("falha");
    }
    return {};
}

}  // namespace

// One workstation of the test below, in a process of its own.
TEST(AcertoPedidoChild, LoadsThenSaves)
{
    testing_support::VezEstacao v;
    if (!v.valida())
        GTEST_SKIP() << "a workstation of OneOrderAdjustedOnTwoWorkstations";
    TDM::cria(v.pasta());
    entracomo(QStringLiteral("MED"));
    for (int r = 0; r < v.rodadas(); ++r) {
        const std::optional<pedidos::PedidoGravado> p = pedidos::lepedido(almox(), kPedidoVez);
        ASSERT_TRUE(p);
        pedidos::CabecalhoAcerto c = pedidos::cabecalhoacerto(*p);
        if (!v.carregou(r))
            break;
        const pedidos::Acerto a = vezacao(r, v.estacao()) == AcaoVez::Cabecalho
                                      ? pedidos::gravacabecalho(almox(), c, vezobs(r, v.estacao()),
                                                                QStringLiteral("005"), QStringLiteral("42"))
                                      : pedidos::incluilinha(almox(), c, novalinha(p->obs, p->setor), nullptr);
        v.salvou(r, veztexto(a));
    }
    TDM::destroi();
}

TEST_F(DuasEstacoesPedidos, OneOrderAdjustedOnTwoWorkstations)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    QString esperado = valor(QStringLiteral("select first 1 pd_obs from cdpedido where pd_pedido = :p and "
                                            "pd_fechado = 'N'"),
                             {{QStringLiteral("p"), kPedidoVez}})
                           .toString();
    int abertas = conta(QStringLiteral("select count(*) from cdpedido where pd_pedido = :p and pd_fechado = 'N'"),
                        {{QStringLiteral("p"), kPedidoVez}});
    ASSERT_GT(abertas, 0);
    int recusas = 0;
    const QStringList falhas = testing_support::vezRoda(
        ws.dir(), QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=AcertoPedidoChild.*")}, 2,
        kRodadasPedido, vezordempedido, [&](int r, const QStringList& respostas) {
            const QList<int> vez = vezordempedido(r);
            const int primeira = vez.at(0), segunda = vez.at(1);
            EXPECT_EQ(respostas.at(primeira), QStringLiteral("ok")) << "round " << r;
            // After a header rewrite the other's copy is stale; a new row changes no header.
            const bool antiga = vezacao(r, primeira) == AcaoVez::Cabecalho;
            EXPECT_EQ(respostas.at(segunda), antiga ? QStringLiteral("alterado") : QStringLiteral("ok"))
                << "round " << r;
            for (int n : vez) {
                if (respostas.at(n) != QLatin1String("ok"))
                    continue;
                if (vezacao(r, n) == AcaoVez::Cabecalho)
                    esperado = vezobs(r, n);
                else
                    ++abertas;
            }
            recusas += respostas.count(QStringLiteral("alterado"));
            // Every open row holds one header, the last one saved.
            const QList<QVariantMap> linhas =
                db::rows(almox(),
                         QStringLiteral("select pd_obs, pd_setor, pd_ccusto from cdpedido where pd_pedido = :p and "
                                        "pd_fechado = 'N'"),
                         {{QStringLiteral("p"), kPedidoVez}});
            EXPECT_EQ(linhas.size(), abertas) << "round " << r;
            for (const QVariantMap& l : linhas)
                EXPECT_EQ(l.value(QStringLiteral("pd_obs")).toString(), esperado) << "round " << r;
        });
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(recusas, kRodadasPedido / 4 * 3);
}

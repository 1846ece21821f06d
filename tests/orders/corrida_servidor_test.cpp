// Ward workstations on one Firebird server save orders at once, each through its own connection
// running the entry's own save: every order gets a number of its own and only its own lines.
#include "orders/regras/pedido.h"
#include "servidor.h"
#include "support/race.h"

#include <QSet>

using namespace pedidos_teste;

namespace {

// Ties the number a save returned to the unique observation that save sent, so each order's lines
// can be checked as its own.
struct Salvo {
    qlonglong numero = 0;
    QString obs;
};

}  // namespace

TEST_F(DuasEstacoesPedidos, RacingWardsGetOrdersOfTheirOwn)
{
    // Skips the test when no server is reachable.
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    constexpr int kEstacoes = 4;
    // 4 stations, 15 saves each, 60 orders in all.
    constexpr int kVezes = 15;
    const QString banco = DM().caminhos().bdqrvalmx;
    const QString senha = servidor.password();
    // Takes the balances and the number generator before any save, to compare with them
    // afterwards.
    const QString antes = saldos();
    const qlonglong primeiro = geradorpedido();

    testing_support::Race corrida(kEstacoes, kVezes);
    QList<Salvo> salvos;
    QStringList falhas;
    // run gives each station its own connection plus the station index e and the repetition i; the
    // failures it returns join those the saves report. "ALA e VEZ i" makes each observation
    // unique.
    falhas << corrida.run(banco, senha, [&](QSqlDatabase& bd, int e, int i) {
        pedidos::NovoPedido p;
        p.setor = QStringLiteral("003");
        p.ccusto = QStringLiteral("42");
        p.obs = QStringLiteral("ALA %1 VEZ %2").arg(e).arg(i);
        pedidos::LinhaPedido a;
        a.item = QStringLiteral("000006");
        a.qtde = QStringLiteral("1");
        pedidos::LinhaPedido b;
        b.item = QStringLiteral("000007");
        // The quantity is written with a decimal comma.
        b.qtde = QStringLiteral("2,5");
        p.linhas = {a, b};
        const pedidos::ResultadoGravacao r =
            pedidos::gravapedido(bd, p, QStringLiteral("MED"), QStringLiteral("05"), 99, QDateTime::currentDateTime());
        // The stations' callbacks share salvos and falhas, and they change them only inside
        // corrida.record.
        corrida.record([&] {
            if (r.gravado)
                salvos << Salvo{r.numero, p.obs};
            else
                falhas << r.mensagem;
        });
    });

    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('|')).toStdString();
    // 4 × 15 = 60 saves recorded.
    ASSERT_EQ(salvos.size(), kEstacoes * kVezes);
    // The saves of different wards really ran at once.
    EXPECT_TRUE(testing_support::overlapped(corrida.saves()));
    QSet<qlonglong> numeros;
    for (const Salvo& s : salvos) {
        numeros << s.numero;
        // Each number must have exactly its two lines, in item order, with that save's own
        // observation. A line from another save would carry a different observation.
        const QList<QVariantMap> linhas =
            db::rows(almox(),
                     QStringLiteral(
                         "select pd_item, pd_qtde, pd_obs from cdpedido where pd_pedido = :n order by pd_item"),
                     {{QStringLiteral("n"), s.numero}});
        ASSERT_EQ(linhas.size(), 2) << s.numero;
        EXPECT_EQ(linhas[0].value(QStringLiteral("pd_item")).toString(), QStringLiteral("000006"));
        EXPECT_EQ(linhas[1].value(QStringLiteral("pd_item")).toString(), QStringLiteral("000007"));
        for (const QVariantMap& l : linhas)
            EXPECT_EQ(l.value(QStringLiteral("pd_obs")).toString(), s.obs) << s.numero;
    }
    // The set has as many numbers as there are saves only if no number was handed out twice.
    EXPECT_EQ(numeros.size(), salvos.size()) << "an order number told to two wards";
    // The generator must have advanced by exactly 60. For example, a start of 3 must end at 63.
    EXPECT_EQ(geradorpedido(), primeiro + kEstacoes * kVezes) << "a number spent without an order";
    // Every row above the first number belongs to these saves: 2 lines × 60 orders = 120.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpedido where pd_pedido > :n"),
                    {{QStringLiteral("n"), primeiro}}),
              2 * kEstacoes * kVezes);
    // Saving orders leaves the balances unchanged.
    EXPECT_EQ(saldos(), antes);
}

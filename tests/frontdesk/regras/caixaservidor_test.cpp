// Cashier workstations on one Firebird server, each a thread with its own connection running the
// program's own saves at once: a movement corrected on one while another deletes it, and an account
// closed on two at the same time.
#include "foundation/regras/configqcf.h"
#include "frontdesk/comum.h"
#include "frontdesk/regras/fechamentoconta.h"
#include "frontdesk/regras/movtocaixa.h"
#include "servidor.h"
#include "support/race.h"
#include "support/servers.h"

using namespace recepcao_teste;
using text::Decimal;

namespace {

// The number of rows each race contends over.
constexpr int kItens = 40;

class EstacoesFechamento : public ServidorRecepcao {
protected:
    // "99" followed by the item zero-padded to five digits, so item 7 gives "9900007".
    static QString codigo(int i) { return QStringLiteral("99%1").arg(i, 5, 10, QLatin1Char('0')); }
};

}  // namespace

TEST_F(EstacoesFechamento, AMovementCorrectedWhileAnotherWorkstationDeletesItIsEitherGoneOrCorrected)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    executa(
        QStringLiteral("insert into cdtpmvcx (tpmvcx_codigo, tpmvcx_nome, tpmvcx_dc) values ('902', 'SANGRIA', 'D')"));
    executa(QStringLiteral("insert into cdcaixa (cdcx_codigo, cdcx_usuario, cdcx_data) values ('900001', 'REC', :d)"),
            {{"d", dia}});
    for (int i = 0; i < kItens; ++i)
        executa(QStringLiteral(
                    "insert into cdmvcaixa (mvcx_codigo, mvcx_caixa, mvcx_tpmov, mvcx_valor, mvcx_data, "
                    "mvcx_hora, mvcx_usuario, mvcx_dc) values (:c, '900001', '902', 150, :d, '08:00', 'REC', 'D')"),
                {{"c", codigo(i)}, {"d", dia}});
    // The race body gets a connection bd, a station e and an item i. Station 0 corrects each
    // movement and station 1 deletes it.
    testing_support::Race corrida(2, kItens);
    QMap<int, bool> corrigido, excluido;
    // run returns a list of messages. Any entry fails the test before the outcomes are checked.
    const QStringList semconexao =
        corrida.run(DM().caminhos().bdqhm, servidor.password(), [&](QSqlDatabase& bd, int e, int i) {
            bool ok = false;
            try {
                if (e == 0) {
                    movtocaixa::Acerto a;
                    a.codigo = codigo(i);
                    a.tpmov = QStringLiteral("902");
                    a.data = dia;
                    a.hora = QStringLiteral("09:00");
                    // Parsed with a decimal comma. The optional is dereferenced, so the text must
                    // parse.
                    a.valor = *Decimal::parse(QStringLiteral("333,33"));
                    const auto m = movtocaixa::lemovimento(bd, a.codigo);
                    // A movement already deleted leaves lida at its default, and ok then stays
                    // false without a save.
                    a.lida = m ? m->lida : db::ComoLida();
                    // gravaacerto returns no message on success, so its negation means the
                    // correction was written.
                    ok = m && !movtocaixa::gravaacerto(bd, a, QStringLiteral("REC"), QStringLiteral("N"));
                } else {
                    const auto m = movtocaixa::lemovimento(bd, codigo(i));
                    ok = m && !movtocaixa::excluimovimento(bd, codigo(i), m->lida, QStringLiteral("ADM"),
                                                           QStringLiteral("S"));
                }
            } catch (const db::DbError&) {
                ok = false;
            }
            // Both stations store their outcome in the shared maps through corrida.record.
            corrida.record([&] { (e == 0 ? corrigido : excluido)[i] = ok; });
        });
    ASSERT_TRUE(semconexao.isEmpty()) << semconexao.join(QLatin1Char('\n')).toStdString();
    // If the saves never overlapped, the race proved nothing, so this is checked too.
    EXPECT_TRUE(testing_support::overlapped(corrida.saves()));
    for (int i = 0; i < kItens; ++i) {
        const QVariantMap m =
            linha(QStringLiteral("select * from cdmvcaixa where mvcx_codigo = :c"), {{"c", codigo(i)}});
        // The row is gone exactly when the deletion reported success. A surviving row holds 333,33
        // only if the correction reported success, and 150 otherwise.
        EXPECT_EQ(m.isEmpty(), excluido.value(i)) << i;
        if (!m.isEmpty())
            EXPECT_DOUBLE_EQ(m.value("mvcx_valor").toDouble(), corrigido.value(i) ? 333.33 : 150) << i;
        const QString acao = QStringLiteral("mvcx: ") + codigo(i) + QLatin1Char(' ');
        // The audit rows must match the reported outcomes: one deletion audit per successful
        // delete and one correction audit per successful correction.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'EXCLUI CAIXA' and "
                                       "aud_acao starting with :a"),
                        {{"a", acao}}),
                  excluido.value(i) ? 1 : 0)
            << i;
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'ACERTO CAIXA' and "
                                       "aud_acao starting with :a"),
                        {{"a", acao}}),
                  corrigido.value(i) ? 1 : 0)
            << i;
    }
}

TEST_F(EstacoesFechamento, AnAccountClosedOnTwoWorkstationsAtOnceHoldsOneOfTheClosingsWithItsAuditRows)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    for (int i = 0; i < kItens; ++i) {
        // "9" plus the item padded to five digits, so item 12 gives "900012".
        const QString n = QStringLiteral("9%1").arg(i, 5, 10, QLatin1Char('0'));
        executa(QStringLiteral("insert into cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_medico, ctpc_vlpago) "
                               "values (:n, '000003', :d, '0002', 0)"),
                {{"n", n}, {"d", dia}});
        // Three units at 33,33 each, so every account prices at 99,99.
        executa(QStringLiteral(
                    "insert into cdmvfinc (mv_cdatend, mv_mat, mv_qtde, mv_valor) values (:n, '000003', 3, 33.33)"),
                {{"n", n}});
    }
    // Priced once on "900000", the account for item 0. Every account has the same line, so one
    // Valores serves all the closings.
    const fechamento::Valores v = fechamento::precifica(DM().bdqhm(), DM().bdqrv(), QStringLiteral("900000"),
                                                        QStringLiteral("0002"), sessao().prm03);
    ASSERT_EQ(v.total(), *Decimal::parse(QStringLiteral("99.99")));
    testing_support::Race corrida(2, kItens);
    QMap<int, QList<int>> fechadas;  // the workstations whose closing of the account succeeded
    const QStringList semconexao =
        corrida.run(DM().caminhos().bdqhm, servidor.password(), [&](QSqlDatabase& bd, int e, int i) {
            fechamento::Fechamento f;
            f.conta = QStringLiteral("9%1").arg(i, 5, 10, QLatin1Char('0'));
            f.dtpago = dia.addDays(e);
            f.vlpago = v.total();
            f.valores = v;
            f.paciente = QStringLiteral("ESTACAO %1").arg(e);
            bool ok = false;
            try {
                if (const auto lida = fechamento::leconta(bd, f.conta))
                    f.lida = lida->lida;
                ok = !fechamento::fechaconta(bd, f, QStringLiteral("REC"));
            } catch (const db::DbError&) {
                ok = false;
            }
            if (ok)
                corrida.record([&] { fechadas[i] << e; });
        });
    ASSERT_TRUE(semconexao.isEmpty()) << semconexao.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(testing_support::overlapped(corrida.saves()));
    for (int i = 0; i < kItens; ++i) {
        const QString n = QStringLiteral("9%1").arg(i, 5, 10, QLatin1Char('0'));
        const QVariantMap c = linha(QStringLiteral("select * from cdcontapc where ctpc_cdatend = :n"), {{"n", n}});
        // At least one closing must succeed per account. If both succeed, the stored date must be
        // one of theirs and the audit count equals the number of successes.
        ASSERT_FALSE(fechadas.value(i).isEmpty()) << i;
        EXPECT_DOUBLE_EQ(c.value("ctpc_vlpago").toDouble(), 99.99) << i;
        EXPECT_TRUE(fechadas.value(i).contains(int(dia.daysTo(c.value("ctpc_dtpago").toDate())))) << i;
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'FECHA CT.URG' and "
                                       "aud_acao starting with :a"),
                        {{"a", QStringLiteral("atend: ") + n + QLatin1Char(' ')}}),
                  fechadas.value(i).size())
            << i;
    }
}

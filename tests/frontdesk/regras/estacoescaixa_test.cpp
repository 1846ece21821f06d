// Cashiers of several workstations on one Firebird server, each a thread with its own connection that
// loads an item and confirms its receipt as the window does, at the same time as the others.
#include "frontdesk/comum.h"
#include "frontdesk/regras/recebimentocaixa.h"
#include "frontdesk/regras/servidor.h"
#include "platform/text/dates.h"
#include "support/race.h"

#include <QMap>
#include <QSet>

using namespace recepcao_teste;

namespace {

// First register of the seeded rows. Requisition codes are its last six digits, so i = 0 gives
// "930000" and i = 29 gives "930029".
constexpr int kPrimeiro = 930000;

class EstacoesCaixa : public ServidorRecepcao {
protected:
    // What a workstation does: loads the item, fills the window's fields and confirms. "ok", the
    // refusal's message, or the failure's.
    QString recebe(QSqlDatabase& bd, caixa::Tipo tipo, const QString& numero, int estacao)
    {
        try {
            // With no item, c.recusa is returned as the desk's message. For example, a requisition
            // another workstation already received gives "Requisição já baixada", which the tests
            // accept.
            const caixa::Carga c = caixa::carrega(bd, tipo, numero, QStringLiteral("N"));
            if (!c.item)
                return c.recusa;
            caixa::Digitado r;
            r.item = *c.item;
            r.req = numero;
            r.caixa = QStringLiteral("000001");
            r.tpmov = QStringLiteral("001");
            r.dc = QStringLiteral("C");
            r.tpdoc = QStringLiteral("1");
            r.tpdoc2 = QStringLiteral("2");
            r.data = text::dateText(dia);
            r.hora = QStringLiteral("11:00");
            // The workstation number is appended to the history, so each receipt's text shows
            // where it came from.
            r.hist = c.item->hist + QStringLiteral(" E%1").arg(estacao);
            // Paid in two parts: 0,10 and the rest.
            r.valor = QStringLiteral("0,10");
            // The second part is the item's total less 0,10, formatted to width 11; a total of 80
            // gives 79,90. Both parts together equal the total, and each receipt is expected to
            // leave two till rows.
            r.valor2 = caixa::formatavalor(c.item->total - *text::Decimal::parse(QStringLiteral("0.10")), 11);
            QString ultcaixa;
            caixa::Recebimento lido;
            // verificarecebimento turns the typed fields into lido; a failure returns its message
            // and nothing is saved.
            if (const auto f = caixa::verificarecebimento(r, ultcaixa, QStringLiteral("S"), lido))
                return f->mensagem;
            caixa::gravarecebimento(bd, lido, QStringLiteral("REC"), QStringLiteral("N"), dia, dia);
            return QStringLiteral("ok");
        } catch (const caixa::Recusa& e) {
            return e.mensagem();
        } catch (const db::DbError& e) {
            // Other database failures are returned with the "falha " prefix, so the tests count
            // them among the unexpected results.
            return QStringLiteral("falha ") + e.text();
        }
    }
};

}  // namespace

// Two workstations receive each of 30 requisitions at the same time. Exactly one must succeed; the
// other must be told the requisition was already received. Each requisition must end with two till
// rows (one per part) and two rows in cdmvcontato.
TEST_F(EstacoesCaixa, ARequisitionReceivedOnTwoWorkstationsAtOnceIsReceivedOnce)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    constexpr int kRequisicoes = 30;
    for (int i = 0; i < kRequisicoes; ++i) {
        const QString rq = QString::number(kPrimeiro + i).right(6);
        executa(QStringLiteral(
                    "insert into cdrequisicao (rq_codigo, rq_mat, rq_data, rq_hora, rq_conv, rq_medico, "
                    "rq_valor, rq_contato, rq_parceria) values (:rq, '000003', :d, '08:00', '02', '0001', 80, "
                    "1, 2)"),
                {{QStringLiteral("rq"), rq}, {QStringLiteral("d"), dia}});
        executa(QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_data, mex_exame, mex_cr, mex_valor, "
                               "mex_qtde, mex_requisicao) values (:r, '000003', :d, '0004', 'E', 80, 1, :rq)"),
                {{QStringLiteral("r"), kPrimeiro + i}, {QStringLiteral("d"), dia}, {QStringLiteral("rq"), rq}});
    }
    // The body runs with e as the workstation and i as the round, and both workstations take
    // requisition i. Every write to the shared recebidas and outras goes through corrida.record.
    testing_support::Race corrida(2, kRequisicoes);
    QMap<QString, int> recebidas;
    QStringList outras;
    const QStringList semconexao =
        corrida.run(DM().caminhos().bdqhm, servidor.password(), [&](QSqlDatabase& bd, int e, int i) {
            const QString rq = QString::number(kPrimeiro + i).right(6);
            const QString r = recebe(bd, caixa::Tipo::Requisicao, rq, e);
            corrida.record([&] {
                if (r == QLatin1String("ok"))
                    ++recebidas[rq];
                else if (r != QStringLiteral("Requisição já baixada"))
                    outras << r;
            });
        });
    ASSERT_TRUE(semconexao.isEmpty()) << semconexao.join(QLatin1Char('\n')).toStdString();
    // Confirms the two workstations' saves really ran at the same moment, so the single receipt is
    // not just the result of one workstation running after the other.
    EXPECT_TRUE(testing_support::overlapped(corrida.saves()));
    EXPECT_TRUE(outras.isEmpty()) << outras.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < kRequisicoes; ++i) {
        const QString rq = QString::number(kPrimeiro + i).right(6);
        EXPECT_EQ(recebidas.value(rq), 1) << rq.toStdString();
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdmvcaixa where mvcx_requisicao = :rq"), {{"rq", rq}}), 2);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdmvcontato where mv_requisicao = :rq"), {{"rq", rq}}), 2);
    }
}

// Eight workstations each make 60 calls, 480 in all, over 240 consultations, two calls per item.
// Values vary as 100 + i % 7 + 0.33, so i = 9 gives 102.33.
TEST_F(EstacoesCaixa, EightWorkstationsReceiveEachItemOnceAndTheTillAddsUp)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    constexpr int kEstacoes = 8, kVezes = 60, kItens = kEstacoes * kVezes / 2;
    for (int i = 0; i < kItens; ++i) {
        NovaVisita v{kPrimeiro + i, QStringLiteral("000003"), dia};
        v.valor = 100 + i % 7 + 0.33;
        inserevisita(v);
    }
    // The till's total before the test, since till 000001 may already hold rows from elsewhere.
    const double antes =
        valor(QStringLiteral("select coalesce(sum(mvcx_valor), 0) from cdmvcaixa where mvcx_caixa = '000001'"))
            .toDouble();
    testing_support::Race corrida(kEstacoes, kVezes);
    int ok = 0;
    QStringList outras;
    const QStringList semconexao =
        corrida.run(DM().caminhos().bdqhm, servidor.password(), [&](QSqlDatabase& bd, int e, int i) {
            // Each item is wanted by two workstations.
            const int item = (i * kEstacoes + e) / 2;
            const QString r = recebe(bd, caixa::Tipo::Consulta, QString::number(kPrimeiro + item), e);
            corrida.record([&] {
                if (r == QLatin1String("ok"))
                    ++ok;
                else if (r != QStringLiteral("Consulta já baixada"))
                    outras << r;
            });
        });
    ASSERT_TRUE(semconexao.isEmpty()) << semconexao.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(testing_support::overlapped(corrida.saves()));
    EXPECT_TRUE(outras.isEmpty()) << outras.size() << " " << outras.value(0).toStdString();
    // One success per item: 240.
    EXPECT_EQ(ok, kItens);
    // Two till rows per receipt, 480, each with its own mvcx_codigo.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdmvcaixa where mvcx_rgconsulta between :a and :b"),
                    {{"a", kPrimeiro}, {"b", kPrimeiro + kItens - 1}}),
              2 * kItens);
    EXPECT_EQ(conta(QStringLiteral(
                        "select count(distinct mvcx_codigo) from cdmvcaixa where mvcx_rgconsulta between :a and :b"),
                    {{"a", kPrimeiro}, {"b", kPrimeiro + kItens - 1}}),
              2 * kItens);
    // Only one receipt per item marks its line as received by REC.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdmvmex where mex_registro between :a and :b and "
                                   "mex_baixausuario = 'REC'"),
                    {{"a", kPrimeiro}, {"b", kPrimeiro + kItens - 1}}),
              kItens);
    // The till's total is the sum of the parts, exactly the items' values.
    const text::Decimal devido = text::Decimal::fromVariant(
        valor(QStringLiteral("select sum(mex_valor) from cdmvmex where mex_registro between :a and :b"),
              {{"a", kPrimeiro}, {"b", kPrimeiro + kItens - 1}}));
    const text::Decimal caixa = text::Decimal::fromVariant(
        valor(QStringLiteral("select coalesce(sum(mvcx_valor), 0) from cdmvcaixa where mvcx_caixa = '000001'")));
    // The till's growth is compared with the items' total after rounding both to two decimals. The
    // earlier total goes through fromDouble, since it was read as a double.
    EXPECT_EQ((caixa - text::Decimal::fromDouble(antes)).rounded(2), devido.rounded(2));
}

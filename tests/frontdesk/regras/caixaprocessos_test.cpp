// Cashier workstations as processes of their own on one Firebird server: in each round both load the
// same row, then one saves and, once it has, the other saves from what it loaded. The second save must
// find the row changed and write nothing: a receipt of an account re-closed meanwhile, a closing over
// another closing, a correction over another correction.
#include "attendance/regras/estacoesavulsas.h"
#include "foundation/regras/configqcf.h"
#include "frontdesk/comum.h"
#include "frontdesk/regras/fechamentoconta.h"
#include "frontdesk/regras/movtocaixa.h"
#include "frontdesk/regras/recebimentocaixa.h"
#include "platform/text/dates.h"
#include "servidor.h"
#include "support/servers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <QThread>
#include <array>
#include <functional>
#include <memory>

using namespace recepcao_teste;
using text::Decimal;

namespace {

// Environment variable names through which roda passes the scenario and the ISO day to each child
// process. The child test skips itself when kCenario is empty.
const char* const kCenario = "CLINICA_CAIXA_CENARIO";
const char* const kDia = "CLINICA_CAIXA_DIA";

// Both stations derive the same code from the round index, so in each round they load the same
// row. contaprocesso pads the round to four digits after "95", so round 3 gives "950003".
// movimentoprocesso pads it to five, giving "9500003".
QString contaprocesso(int rodada) { return QStringLiteral("95%1").arg(rodada, 4, 10, QLatin1Char('0')); }
QString movimentoprocesso(int rodada) { return QStringLiteral("95%1").arg(rodada, 5, 10, QLatin1Char('0')); }

// Waits for a file another workstation leaves; false after a long while (the test then fails on the
// rounds' outcome, never on time).
bool esperaarquivo(const QString& caminho)
{
    // Polls every 2 ms for up to 120000 ms (two minutes). The caller ignores a false result and
    // carries on, so a stuck peer shows up as a wrong round outcome.
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(caminho)) {
        if (t.elapsed() > 120000)
            return false;
        QThread::msleep(2);
    }
    return true;
}

// The file's existence is the signal, and it stays empty. The QFile closes when it goes out of
// scope, and the open result is not checked.
void marca(const QString& pasta, const QString& nome)
{
    QFile f(estacoesavulsas::arquivo(pasta, nome));
    f.open(QIODevice::WriteOnly);
}

// One workstation's load and save of round `i`, as its window runs them.
struct Estacao {
    std::function<void(int)> carrega;
    std::function<QString()> grava;  // "ok" or the refusal
};

Estacao estacaocaixa(const QSqlDatabase& bd, const QDate& dia)
{
    // An empty optional means the load produced no item. In that case grava reports "sem item" and
    // writes nothing.
    auto item = std::make_shared<std::optional<caixa::Item>>();
    return {[=](int i) {
                const caixa::Carga c = caixa::carrega(bd, caixa::Tipo::Conta, contaprocesso(i), QStringLiteral("N"));
                *item = c.item;
            },
            [=]() -> QString {
                if (!*item)
                    return QStringLiteral("sem item");
                // The fields are filled as the cashier's window would leave them. valor is the
                // loaded total formatted to width 11, so the receipt is for the amount seen at
                // load time, not whatever the account holds when it saves.
                caixa::Digitado d;
                d.item = **item;
                d.req = d.item.numero;
                d.caixa = QStringLiteral("000001");
                d.tpmov = QStringLiteral("001");
                d.dc = QStringLiteral("C");
                d.tpdoc = QStringLiteral("1");
                d.data = text::dateText(dia);
                d.hora = QStringLiteral("10:00");
                d.hist = d.item.hist;
                d.valor = caixa::formatavalor(d.item.total, 11);
                QString ultcaixa;
                caixa::Recebimento r;
                // A failed confirmation becomes the round's outcome without a write. A Recusa
                // thrown by the save becomes its message, for example caixa::MSG_ALTERADA when the
                // account changed after the load.
                if (const auto f = caixa::verificarecebimento(d, ultcaixa, QStringLiteral("N"), r))
                    return f->mensagem;
                try {
                    caixa::gravarecebimento(bd, r, QStringLiteral("REC"), QStringLiteral("N"), dia, dia);
                } catch (const caixa::Recusa& e) {
                    return e.mensagem();
                }
                return QStringLiteral("ok");
            }};
}

Estacao estacaofechamento(const QSqlDatabase& bd, const QDate& dia, int estacao)
{
    auto f = std::make_shared<fechamento::Fechamento>();
    return {[=](int i) {
                // When leconta finds nothing, f keeps only conta and a default lida, and the save
                // is still attempted.
                const std::optional<fechamento::ContaLida> c = fechamento::leconta(bd, contaprocesso(i));
                *f = fechamento::Fechamento();
                f->conta = contaprocesso(i);
                if (!c)
                    return;
                f->valores = fechamento::precifica(bd, DM().bdqrv(), f->conta, c->medico, sessao().prm03);
                // Both date and amount are offset by the station number, so the stored row shows
                // which closing won. Station 1 pays on dia+1, and a priced total of 150,40 becomes
                // 151,40.
                f->dtpago = dia.addDays(estacao);
                f->vlpago = f->valores.total() + estacao;
                f->paciente = QStringLiteral("ESTACAO %1").arg(estacao);
                // lida is what the load saw. fechaconta compares it with the row to refuse a
                // closing over a change made since.
                f->lida = c->lida;
            },
            [=]() -> QString {
                const std::optional<QString> recusa = fechamento::fechaconta(bd, *f, QStringLiteral("REC"));
                return recusa ? *recusa : QStringLiteral("ok");
            }};
}

Estacao estacaoacerto(const QSqlDatabase& bd, const QDate& dia, int estacao)
{
    auto a = std::make_shared<movtocaixa::Acerto>();
    return {[=](int i) {
                *a = movtocaixa::Acerto();
                a->codigo = movimentoprocesso(i);
                // If the movement is not found, lida stays a default ComoLida.
                if (const auto m = movtocaixa::lemovimento(bd, a->codigo))
                    a->lida = m->lida;
                a->tpmov = QStringLiteral("902");
                a->data = dia;
                // Hour, amount and history all depend on the station number: "09:00", 100 and
                // "ESTACAO 0", or "09:01", 101 and "ESTACAO 1". This lets the test tell whose
                // correction was stored.
                a->hora = QStringLiteral("09:0%1").arg(estacao);
                a->valor = Decimal(100 + estacao);
                a->hist = QStringLiteral("ESTACAO %1").arg(estacao);
            },
            [=]() -> QString {
                const std::optional<QString> recusa =
                    movtocaixa::gravaacerto(bd, *a, QStringLiteral("REC"), QStringLiteral("N"));
                return recusa ? *recusa : QStringLiteral("ok");
            }};
}

// The workstation's part: `rodadas` rounds, each loading, then saving first in rounds where
// rodada % 2 is its number and second otherwise, writing "round outcome" lines.
void estacaoprocesso(const QString& pasta, int numero, int rodadas, const QString& cenario, const QDate& dia)
{
    // Each child builds its own data module over the shared folder and logs in as the front desk.
    // esperavai receives saida and linhas, the stream that the round outcomes below are written
    // to.
    TDM::cria(pasta);
    entracomorecepcao();
    QFile saida;
    QTextStream linhas;
    estacoesavulsas::esperavai(pasta, numero, saida, linhas);
    const QSqlDatabase bd = DM().bdqhm();
    Estacao e;
    // In recebe_fecha, station 0 is the cashier and station 1 the closing window. In fecha_fecha,
    // both stations close. Any other scenario value makes both stations corrections.
    if (cenario == QLatin1String("recebe_fecha"))
        e = numero == 0 ? estacaocaixa(bd, dia) : estacaofechamento(bd, dia, numero);
    else if (cenario == QLatin1String("fecha_fecha"))
        e = estacaofechamento(bd, dia, numero);
    else
        e = estacaoacerto(bd, dia, numero);
    // The peer's number. This only works for station numbers 0 and 1.
    const int outra = 1 - numero;
    for (int i = 0; i < rodadas; ++i) {
        QString r;
        try {
            e.carrega(i);
            // This is a barrier. Each station announces its load, then waits for the peer's, so
            // both hold the same snapshot before anyone saves.
            marca(pasta, QStringLiteral("carregou_%1_%2").arg(numero).arg(i));
            esperaarquivo(estacoesavulsas::arquivo(pasta, QStringLiteral("carregou_%1_%2").arg(outra).arg(i)));
            // In round i, station i%2 saves at once and the other waits for the peer's gravou
            // file. In round 3, station 1 saves first and station 0 waits for gravou_1_3, so the
            // second save always works from a stale load.
            if (i % 2 != numero)
                esperaarquivo(estacoesavulsas::arquivo(pasta, QStringLiteral("gravou_%1_%2").arg(outra).arg(i)));
            r = e.grava();
        } catch (const db::DbError& x) {
            r = QStringLiteral("falha ") + x.text().simplified();
        }
        // Marked even after a failure or refusal, so a peer waiting on it is always released.
        marca(pasta, QStringLiteral("gravou_%1_%2").arg(numero).arg(i));
        // Each outcome is written as "round outcome" and flushed at once, so the file holds every
        // finished round even if the process dies later.
        linhas << i << ' ' << r << '\n';
        linhas.flush();
    }
    TDM::destroi();
}

class CaixaProcessos : public recepcao_teste::ServidorRecepcao {
protected:
    // Runs the two workstations of `cenario` over `rodadas` rounds; each one's outcome per round.
    std::array<QMap<int, QString>, 2> roda(const QString& cenario, int rodadas)
    {
        // One map per station, from round number to outcome text.
        std::array<QMap<int, QString>, 2> r;
        std::vector<std::unique_ptr<QProcess>> processos;
        for (int n = 0; n < 2; ++n) {
            // Each child is this same test binary filtered to CaixaEstacaoChild. The environment
            // set below turns that test into one workstation.
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(estacoesavulsas::kPasta), ws.dir());
            env.insert(QString::fromLatin1(estacoesavulsas::kNumero), QString::number(n));
            env.insert(QString::fromLatin1(estacoesavulsas::kGravacoes), QString::number(rodadas));
            env.insert(QString::fromLatin1(kCenario), cenario);
            env.insert(QString::fromLatin1(kDia), dia.toString(Qt::ISODate));
            p->setProcessEnvironment(env);
            p->setWorkingDirectory(ws.dir());
            // Stdout and stderr are merged, so the failure message below shows all of a child's
            // output.
            p->setProcessChannelMode(QProcess::MergedChannels);
            p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=CaixaEstacaoChild.*")});
            processos.push_back(std::move(p));
        }
        // Both stations must be ready before "vai" is written, so neither starts its rounds early.
        for (int n = 0; n < 2; ++n)
            esperaarquivo(estacoesavulsas::arquivo(ws.dir(), QStringLiteral("pronta"), n));
        marca(ws.dir(), QStringLiteral("vai"));
        for (int n = 0; n < 2; ++n) {
            QProcess& p = *processos[size_t(n)];
            // Each child gets up to 600000 ms (ten minutes) to finish and must exit normally with
            // code 0.
            EXPECT_TRUE(testing_support::ended(p, 600000) && p.exitStatus() == QProcess::NormalExit &&
                        p.exitCode() == 0)
                << "workstation " << n << ": " << p.readAll().toStdString();
            QFile f(estacoesavulsas::arquivo(ws.dir(), QStringLiteral("estacao"), n));
            // A missing outcome file leaves that station's map empty. Every round then compares
            // against an empty QString and fails there.
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            while (!f.atEnd()) {
                const QString l = QString::fromUtf8(f.readLine()).trimmed();
                // The line is split at the first space, so "3 CONTA ALTERADA" gives key 3 and the
                // whole remaining message, spaces included.
                const qsizetype sp = l.indexOf(QLatin1Char(' '));
                r[size_t(n)].insert(l.left(sp).toInt(), l.mid(sp + 1));
            }
        }
        return r;
    }

    // Accounts closed at 100,40 whose lines now add up to 150,40.
    void contas(int rodadas)
    {
        // Each account is stored as closed at 100,40 (vlpago, original and fee) but holds one
        // 150,40 line. Pricing it anew yields 150,40, which differs from the stored closing.
        for (int i = 0; i < rodadas; ++i) {
            executa(QStringLiteral(
                        "insert into cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_hora, ctpc_conv, "
                        "ctpc_medico, ctpc_vlpago, ctpc_dtpago, ctpc_vloriginal, ctpc_vltxsv, ctpc_vlmedico, "
                        "ctpc_vlmedicacao, ctpc_vlconsulta, ctpc_vlexame) values (:n, '000003', :d, '09:00', "
                        "'02', '0002', 100.40, :d, 100.40, 100.40, 0, 0, 0, 0)"),
                    {{"n", contaprocesso(i)}, {"d", dia}});
            executa(QStringLiteral("insert into cdmvfinc (mv_cdatend, mv_mat, mv_qtde, mv_valor) values "
                                   "(:n, '000003', 1, 150.40)"),
                    {{"n", contaprocesso(i)}});
        }
    }
};

// An even count, so each station saves first in exactly four rounds.
constexpr int kRodadas = 8;

}  // namespace

// One workstation of the tests below, in a process of its own.
TEST(CaixaEstacaoChild, LoadsAndSaves)
{
    // Run directly, without the folder or the scenario in the environment, this test only skips.
    const QString pasta = qEnvironmentVariable(estacoesavulsas::kPasta);
    if (pasta.isEmpty() || qEnvironmentVariableIsEmpty(kCenario))
        GTEST_SKIP() << "a workstation of CaixaProcessos";
    estacaoprocesso(pasta, qEnvironmentVariableIntValue(estacoesavulsas::kNumero),
                    qEnvironmentVariableIntValue(estacoesavulsas::kGravacoes), qEnvironmentVariable(kCenario),
                    QDate::fromString(qEnvironmentVariable(kDia), Qt::ISODate));
}

// The cashier loads an account closed at 100,40 while the closing window prices it at 150,40. Whoever
// saves first wins: the closing after the receipt is refused as received, and the receipt after the
// re-close is refused as changed, so the till never holds the old total of an account closed anew.
TEST_F(CaixaProcessos, AReceiptOfAnAccountReClosedSinceItsLoadWritesNothing)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    contas(kRodadas);
    const auto r = roda(QStringLiteral("recebe_fecha"), kRodadas);
    for (int i = 0; i < kRodadas; ++i) {
        SCOPED_TRACE(i);
        const QString n = contaprocesso(i);
        const QVariantMap c = linha(QStringLiteral("select * from cdcontapc where ctpc_cdatend = :n"), {{"n", n}});
        const QList<QVariantMap> partes =
            db::rows(DM().bdqhm(), QStringLiteral("select * from cdmvcaixa where mvcx_docto = :d"),
                     {{QStringLiteral("d"), QStringLiteral("CT") + n}});
        if (i % 2 == 0) {  // the cashier first
            EXPECT_EQ(r[0].value(i), QStringLiteral("ok"));
            // The closing that comes after a receipt is refused as an account already received
            // (fechamento::MSG_CONTA_BAIXADA).
            EXPECT_EQ(r[1].value(i), QString::fromUtf8(fechamento::MSG_CONTA_BAIXADA));
            ASSERT_EQ(partes.size(), 1);
            // Exactly one till movement with document "CT"+account, at the 100,40 loaded before
            // the re-pricing.
            EXPECT_DOUBLE_EQ(partes[0].value("mvcx_valor").toDouble(), 100.40);
            EXPECT_DOUBLE_EQ(c.value("ctpc_vlpago").toDouble(), 100.40);
        } else {  // the closing first
            EXPECT_EQ(r[1].value(i), QStringLiteral("ok"));
            EXPECT_EQ(r[0].value(i), QString::fromUtf8(caixa::MSG_ALTERADA));
            EXPECT_TRUE(partes.isEmpty());
            EXPECT_TRUE(c.value("ctpc_caixa").toString().trimmed().isEmpty());
            // The winning closing is station 1's: 150,40 priced plus its number 1 gives 151,40. No
            // receipt is written and ctpc_caixa stays blank.
            EXPECT_DOUBLE_EQ(c.value("ctpc_vlpago").toDouble(), 151.40);
        }
    }
}

// Two closing windows price the same account: the second closing finds it closed by the first.
TEST_F(CaixaProcessos, AClosingOverAnotherWorkstationsClosingWritesNothing)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    contas(kRodadas);
    const auto r = roda(QStringLiteral("fecha_fecha"), kRodadas);
    for (int i = 0; i < kRodadas; ++i) {
        SCOPED_TRACE(i);
        // The station that saved first: 0 in even rounds, 1 in odd ones.
        const int primeira = i % 2;
        EXPECT_EQ(r[size_t(primeira)].value(i), QStringLiteral("ok"));
        EXPECT_EQ(r[size_t(1 - primeira)].value(i), QString::fromUtf8(fechamento::MSG_ALTERADA));
        const QVariantMap c =
            linha(QStringLiteral("select * from cdcontapc where ctpc_cdatend = :n"), {{"n", contaprocesso(i)}});
        // The winner's offsets from estacaofechamento: vlpago is 150,40+primeira, and dtpago is
        // dia+primeira.
        EXPECT_DOUBLE_EQ(c.value("ctpc_vlpago").toDouble(), 150.40 + primeira);
        EXPECT_EQ(c.value("ctpc_dtpago").toDate(), dia.addDays(primeira));
        // Exactly one closing audit row per account. The trailing space in the prefix stops
        // "atend: 950001" from also matching longer codes that start the same way.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'FECHA CT.URG' and "
                                       "aud_acao starting with :a"),
                        {{"a", QStringLiteral("atend: ") + contaprocesso(i) + QLatin1Char(' ')}}),
                  1);
    }
}

// Two correction windows load the same movement: the second correction finds it corrected.
TEST_F(CaixaProcessos, ACorrectionOverAnotherWorkstationsCorrectionWritesNothing)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    // Movement type 902 and till 900001 must exist, or the corrections would be refused for
    // unknown codes rather than for a change.
    executa(
        QStringLiteral("insert into cdtpmvcx (tpmvcx_codigo, tpmvcx_nome, tpmvcx_dc) values ('902', 'SANGRIA', 'D')"));
    executa(QStringLiteral("insert into cdcaixa (cdcx_codigo, cdcx_usuario, cdcx_data) values ('900001', 'REC', :d)"),
            {{"d", dia}});
    for (int i = 0; i < kRodadas; ++i)
        executa(QStringLiteral(
                    "insert into cdmvcaixa (mvcx_codigo, mvcx_caixa, mvcx_tpmov, mvcx_valor, mvcx_data, "
                    "mvcx_hora, mvcx_usuario, mvcx_dc) values (:c, '900001', '902', 150, :d, '08:00', 'REC', 'D')"),
                {{"c", movimentoprocesso(i)}, {"d", dia}});
    const auto r = roda(QStringLiteral("acerto_acerto"), kRodadas);
    for (int i = 0; i < kRodadas; ++i) {
        SCOPED_TRACE(i);
        const int primeira = i % 2;
        EXPECT_EQ(r[size_t(primeira)].value(i), QStringLiteral("ok"));
        EXPECT_EQ(r[size_t(1 - primeira)].value(i), QString::fromUtf8(movtocaixa::MSG_ALTERADO));
        const QVariantMap m =
            linha(QStringLiteral("select * from cdmvcaixa where mvcx_codigo = :c"), {{"c", movimentoprocesso(i)}});
        // The stored movement carries the first saver's 100+primeira and history, never the
        // second's.
        EXPECT_DOUBLE_EQ(m.value("mvcx_valor").toDouble(), 100 + primeira);
        EXPECT_EQ(m.value("mvcx_hist").toString().trimmed(), QStringLiteral("ESTACAO %1").arg(primeira));
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'ACERTO CAIXA' and "
                                       "aud_acao starting with :a"),
                        {{"a", QStringLiteral("mvcx: ") + movimentoprocesso(i) + QLatin1Char(' ')}}),
                  1);
    }
}

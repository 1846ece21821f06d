// Reception workstations on one Firebird server, each a thread with its own connection running the
// desk's own saves at the same time: a visit converted twice makes one account, a visit cancelled
// while it is confirmed leaves no half of either, and quick bookings get numbers of their own.
#include "foundation/regras/configqcf.h"
#include "frontdesk/comum.h"
#include "frontdesk/regras/acoes.h"
#include "frontdesk/regras/agendamento.h"
#include "frontdesk/regras/confirmacao.h"
#include "frontdesk/regras/remarcacao.h"
#include "frontdesk/regras/servidor.h"
#include "support/race.h"
#include "support/servers.h"

#include <QSet>

using namespace recepcao_teste;

namespace {

// Visits per test; the two-workstation races give each workstation one turn per visit, so turn i
// works on register kPrimeiro + i.
constexpr int kVisitas = 30;
// First register of the test's visits: with 30 visits the registers run from 910000 to 910029.
constexpr int kPrimeiro = 910000;

// Fixture on the shared server. Its visits helper fills the test's day before a race starts, and
// each race then opens its own connections from the database path and the server password.
class EstacoesRecepcao : public BaseServidor {
protected:
    // Visits of the test's day, one a register from kPrimeiro, of kind `cr`.
    void visitas(const char* cr)
    {
        for (int i = 0; i < kVisitas; ++i) {
            NovaVisita v{kPrimeiro + i, QStringLiteral("000003"), dia};
            v.cr = QString::fromLatin1(cr);
            // Hours cycle through 07 to 18: i = 0 gives "07:00", i = 5 gives "12:00" and i = 12
            // gives "07:00" again, so several visits share an hour.
            v.hora = QStringLiteral("%1:00").arg(7 + i % 12, 2, 10, QLatin1Char('0'));
            inserevisita(v);
        }
    }
    testing_support::ScriptedUser user;
};

}  // namespace

TEST_F(EstacoesRecepcao, AVisitConvertedOnTwoWorkstationsAtOnceMakesOneAccount)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    visitas("C");
    // Accounts counted before the race, so the check after it counts only the ones this race adds.
    const int contas = conta(QStringLiteral("select count(*) from cdcontapc"));
    // Two workstations, each taking kVisitas turns; in turn i both try to convert the same visit,
    // kPrimeiro + i.
    testing_support::Race corrida(2, kVisitas);
    QMap<int, int> convertidas;
    int falhas = 0;
    // run returns one message per workstation that could not connect. The callback gets that
    // workstation's connection, its index e and the turn i.
    const QStringList semconexao = corrida.run(DM().caminhos().bdqhm, servidor.password(), [&](QSqlDatabase& bd, int e, int i) {
        agenda::Conversao c;
        c.registro = QString::number(kPrimeiro + i);
        c.mat = QStringLiteral("000003");
        c.conv = QStringLiteral("02");
        c.medico = QStringLiteral("0001");
        c.data = dia;
        c.nomepac = QStringLiteral("ESTACAO %1").arg(e);
        c.usuario = QStringLiteral("REC");
        c.ccusto = QStringLiteral("02");
        try {
            agenda::convertenaurgencia(bd, c);
            // Tallies go through corrida.record rather than straight into the map, since the
            // callbacks of both workstations share it.
            corrida.record([&] { ++convertidas[kPrimeiro + i]; });
        } catch (const db::DbError&) {
            corrida.record([&] { ++falhas; });
        }
    });
    ASSERT_TRUE(semconexao.isEmpty()) << semconexao.join(QLatin1Char('\n')).toStdString();
    // The saves must really have overlapped in time, or the counts below would show nothing about
    // two desks saving at once.
    EXPECT_TRUE(testing_support::overlapped(corrida.saves()));
    // Exactly one of the two conversions of each visit fails, so 30 visits give 30 failures and 30
    // successes.
    EXPECT_EQ(falhas, kVisitas);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdcontapc")), contas + kVisitas);
    for (int i = 0; i < kVisitas; ++i) {
        const int reg = kPrimeiro + i;
        // Each register is converted once, which together with the failure count means the losing
        // conversion was refused and wrote no second account.
        EXPECT_EQ(convertidas.value(reg), 1) << reg;
        const QString cdatend = visita(reg).value(QStringLiteral("hp_cdatend")).toString();
        // The visit's attendance code, its billing line and its single account must all agree.
        EXPECT_EQ(linhafat(reg).value(QStringLiteral("mex_cdatend")).toString(), cdatend) << reg;
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdcontapc where ctpc_cdatend = :c"), {{QStringLiteral("c"), cdatend}}), 1);
        // The trailing space keeps the prefix from matching a longer code, so for code 12 an entry
        // for code 123 is not counted.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_acao starting with :a"),
                        {{QStringLiteral("a"), QStringLiteral("Atd: ") + cdatend + QLatin1Char(' ')}}),
                  1);
    }
}

TEST_F(EstacoesRecepcao, AVisitCancelledWhileItIsConfirmedKeepsNoHalfOfEither)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    // Visits of kind A; a confirmation turns the kind into C.
    visitas("A");
    testing_support::Race corrida(2, kVisitas);
    QMap<int, bool> confirmada, cancelada;
    // Workstation 0 confirms visit i while workstation 1 cancels it, and each records whether its
    // own save went through.
    const QStringList semconexao = corrida.run(DM().caminhos().bdqhm, servidor.password(), [&](QSqlDatabase& bd, int e, int i) {
        const int reg = kPrimeiro + i;
        bool ok = true;
        try {
            if (e == 0) {
                Confirmacao c;
                c.registro = QString::number(reg);
                c.codigo = QStringLiteral("000003");
                c.nome = QStringLiteral("PEDRO");
                c.data = dia.toString(QStringLiteral("dd/MM/yyyy"));
                c.hora = QStringLiteral("10:10");
                c.tipo = QStringLiteral("C");
                c.conv = QStringLiteral("02");
                c.setor = QStringLiteral("001");
                c.medicovisita = QStringLiteral("0001");
                c.preco = 150;
                gravaconfirmacao(bd, c, QStringLiteral("0001"), QStringLiteral("REC"));
            } else {
                Remarcacao r;
                r.registro = reg;
                r.codigo = QStringLiteral("000003");
                r.nome = QStringLiteral("PEDRO");
                r.data = dia;
                r.cr = QStringLiteral("A");
                cancelaconsulta(bd, r, QStringLiteral("0001"), QStringLiteral("ADM"));
            }
        } catch (const db::DbError&) {
            ok = false;
        }
        corrida.record([&] { (e == 0 ? confirmada : cancelada)[reg] = ok; });
    });
    ASSERT_TRUE(semconexao.isEmpty()) << semconexao.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(testing_support::overlapped(corrida.saves()));
    int recusadas = 0;
    for (int i = 0; i < kVisitas; ++i) {
        const int reg = kPrimeiro + i;
        const QVariantMap h = visita(reg), m = linhafat(reg);
        // The visit and its billing line are either both present or both gone, so neither save
        // left half of its writes.
        EXPECT_EQ(h.isEmpty(), m.isEmpty()) << reg;
        // At least one of the two saves for each visit went through.
        EXPECT_TRUE(confirmada.value(reg) || cancelada.value(reg)) << reg;
        if (cancelada.value(reg))
            EXPECT_TRUE(h.isEmpty()) << reg;
        else {
            // A visit that was not cancelled was confirmed, which leaves kind C on both the visit
            // and its line.
            EXPECT_EQ(h.value(QStringLiteral("hp_cr")).toString(), QStringLiteral("C")) << reg;
            EXPECT_EQ(m.value(QStringLiteral("mex_cr")).toString(), QStringLiteral("C")) << reg;
        }
        // Counts the confirmations that failed. Either save may win each visit, so the count can
        // be anything from 0 to 30; it is only recorded, not asserted.
        recusadas += confirmada.value(reg) ? 0 : 1;
    }
    // Every confirmation that lost to a cancel was refused, none wrote half.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'CONSULTA EXC'")),
              int(std::count(cancelada.begin(), cancelada.end(), true)));
    RecordProperty("confirmations_refused", recusadas);
}

TEST_F(EstacoesRecepcao, QuickBookingsAtOnceGetNumbersOfTheirOwn)
{
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    // Four workstations with twenty bookings each, so 80 saves, all of which must succeed.
    constexpr int kEstacoes = 4, kVezes = 20;
    testing_support::Race corrida(kEstacoes, kVezes);
    QList<int> numeros;
    QStringList falhas;
    const QStringList semconexao = corrida.run(DM().caminhos().bdqhm, servidor.password(), [&](QSqlDatabase& bd, int e, int i) {
        Agendamento a;
        a.codigo = QStringLiteral("000003");
        a.nome = QStringLiteral("PEDRO");
        a.data = dia.toString(QStringLiteral("dd/MM/yyyy"));
        a.hora = QStringLiteral("08:00");
        a.medico = QStringLiteral("0001");
        a.conv = QStringLiteral("02");
        a.desc = QStringLiteral("ESTACAO %1 VEZ %2").arg(e).arg(i);
        a.setor = QStringLiteral("020");
        try {
            gravaagendamento(bd, a, QStringLiteral("0001"));
            // gravaagendamento fills a.registro with the number it gave the booking.
            corrida.record([&] { numeros << a.registro; });
        } catch (const db::DbError& x) {
            corrida.record([&] { falhas << x.text(); });
        }
    });
    ASSERT_TRUE(semconexao.isEmpty()) << semconexao.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(testing_support::overlapped(corrida.saves()));
    ASSERT_EQ(numeros.size(), kEstacoes * kVezes);
    // A set keeps each duplicate only once, so a size of 80 means no two bookings shared a number.
    EXPECT_EQ(QSet<int>(numeros.begin(), numeros.end()).size(), kEstacoes * kVezes);
    for (int n : numeros) {
        const QVariantMap h = visita(n), m = linhafat(n);
        // Each number leads to a booking made by this race and to a billing line of kind A.
        EXPECT_EQ(h.value(QStringLiteral("hp_descricao")).toString().left(7), QStringLiteral("ESTACAO")) << n;
        EXPECT_EQ(m.value(QStringLiteral("mex_cr")).toString(), QStringLiteral("A")) << n;
    }
}

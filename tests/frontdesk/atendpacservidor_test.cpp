// Two workstations on one Firebird server: while another workstation, a process of its own, saves
// consultations through the attendance editor's save, the earlier desk's queue is read again tick after
// tick; each tick shows in red every consultation committed before it began.
#include "attendance/regras/estacoesavulsas.h"
#include "comum.h"
#include "consultation/regras/atendimento.h"
#include "foundation/janelas.h"
#include "foundation/regras/configqcf.h"
#include "frontdesk/atendpac.h"
#include "support/servers.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>

namespace {

// The two stations share these registers: 5001 through 5030, one per consultation.
constexpr int kPrimeira = 5001;
constexpr int kConsultas = 30;
// Patients are taken as i % 5, so each of the five gets six of the thirty visits. Parent and child
// use the same rule, so each saved consultation matches its visit's patient.
const char* const kPacientes[] = {"000001", "000002", "000003", "000004", "000007"};

}  // namespace

// The other workstation: physician 0001 saves the visits one after the other, as the editor does.
TEST(EstacaoConsultorioChild, SavesConsultations)
{
    // The workspace folder comes only from the environment the parent sets. When gtest runs this
    // test directly the variable is empty and the test skips.
    const QString pasta = qEnvironmentVariable(estacoesavulsas::kPasta);
    if (pasta.isEmpty())
        GTEST_SKIP() << "a workstation of DuasEstacoesAnteriores.EachTickShowsRedWhatTheOtherSaved";
    // The data module is opened on the parent's workspace, so both processes use the same
    // configuration and the same server.
    TDM::cria(pasta);
    // The session is reset, leaving only the user code MED, which each save is made under.
    sessao() = Sessao();
    sessao().uscodigo = QStringLiteral("MED");
    QFile saida;
    QTextStream linhas;
    // This is this side of the handshake for round 0. The parent waits for the "pronta" mark and
    // then writes "vai". The lines written to linhas end up in the "estacao" file, whose "ok "
    // lines the parent counts.
    estacoesavulsas::esperavai(pasta, 0, saida, linhas);
    for (int i = 0; i < kConsultas; ++i) {
        Atendimento a;
        a.registro = QString::number(kPrimeira + i);
        a.mat = QString::fromLatin1(kPacientes[i % 5]);
        a.medico = QStringLiteral("0001");
        a.usuario = QStringLiteral("MED");
        a.cabecalho = QStringLiteral("PACIENTE DO TESTE");
        a.descricao = QStringLiteral("CONSULTA");
        a.evolucao = QStringLiteral("EVOLUCAO %1").arg(i);
        // Each save has its own try. A DbError is written as a "falha" line and the loop goes on,
        // so a failed save shows up only as a missing "ok " in the parent's count.
        try {
            gravaatendimento(a, DM().dataservidor());
            linhas << "ok " << a.registro << '\n';
        } catch (const db::DbError& e) {
            linhas << "falha " << e.text().simplified() << '\n';
        }
        // Flushed after every consultation, so the file holds each result already reached even if
        // the process ends early.
        linhas.flush();
    }
    TDM::destroi();
}

TEST(DuasEstacoesAnteriores, EachTickShowsRedWhatTheOtherSaved)
{
    testing_support::FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    // The workspace configuration points at the test server; the password is stored encoded, as
    // the program reads it.
    ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(servidor.password(), tabelasenha()));
    testing_support::ScriptedUser user;
    TDM::cria(ws.dir());
    recepcao_teste::entracomorecepcao();
    sessao().usresp = QStringLiteral("0001");
    const QDate hoje = DM().dataservidor().date();
    for (int i = 0; i < kConsultas; ++i) {
        recepcao_teste::NovaVisita v(kPrimeira + i, QString::fromLatin1(kPacientes[i % 5]), hoje);
        // Hours are zero-padded minutes after six: i = 7 gives "06:07". The thirty visits
        // therefore keep register order in the queue.
        v.hora = QStringLiteral("06:%1").arg(i, 2, 10, QLatin1Char('0'));
        recepcao_teste::inserevisita(v);
    }
    {
        // A connection of its own, named "monitor", apart from DM()'s. Through it the test reads
        // what the other station has committed without going through the desk.
        QSqlDatabase monitor =
            db::open(QStringLiteral("monitor"), DM().caminhos().bdqhm, QStringLiteral("SYSDBA"), servidor.password());
        // Registers in the range whose hp_status_atend is '4', which is how a saved consultation
        // shows in cdhistp.
        const auto salvas = [&] {
            QSet<int> r;
            for (const QVariantMap& v :
                 db::rows(monitor,
                          QStringLiteral("select hp_registro from cdhistp where hp_registro between :r and :u "
                                         "and hp_status_atend = '4'"),
                          {{QStringLiteral("r"), kPrimeira}, {QStringLiteral("u"), kPrimeira + kConsultas - 1}}))
                r << v.value(QStringLiteral("hp_registro")).toInt();
            return r;
        };
        Tfrmatendpaciente desk;
        desk.show();
        auto* fila = testing_support::child<QTableWidget>(desk, QStringLiteral("grid_cons"));
        const QColor vermelho(0xFF, 0x00, 0x00);
        // Registers of the queue rows whose text colour is pure red.
        const auto vermelhas = [&] {
            QSet<int> r;
            for (int i = 0; i < fila->rowCount(); ++i)
                if (desk.coresde(i).texto == vermelho)
                    r << desk.linhafila(i).value(QStringLiteral("hp_registro")).toInt();
            return r;
        };
        // Before the other station starts, visit 5001 must not already be red; otherwise the tick
        // checks below would prove nothing.
        ASSERT_TRUE(vermelhas().intersect(QSet<int>{kPrimeira}).isEmpty());

        QProcess outra;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(estacoesavulsas::kPasta), ws.dir());
        outra.setProcessEnvironment(env);
        // The same test binary is started again, filtered to the child test; the variable inserted
        // above gives the child its folder instead of a skip.
        outra.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=EstacaoConsultorioChild.*")});
        ASSERT_TRUE(outra.waitForStarted());
        const QString pronta = estacoesavulsas::arquivo(ws.dir(), QStringLiteral("pronta"), 0);
        // Waits up to 120 s for the child's "pronta" mark. Creating the empty "vai" file is enough
        // to release it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pronta); }, 120000));
        QFile(estacoesavulsas::arquivo(ws.dir(), QStringLiteral("vai"))).open(QIODevice::WriteOnly);
        // faltas counts ticks that missed a consultation committed before they began. empassagem
        // counts ticks taken while some, but not all, were saved.
        int ticks = 0, faltas = 0, empassagem = 0;
        while (outra.state() != QProcess::NotRunning) {
            // The snapshot is taken before the tick, so every register in it was committed before
            // the refresh started and must be red afterwards. Saves that land during the tick may
            // or may not show.
            const QSet<int> antes = salvas();
            desk.Timer1Timer();
            ++ticks;
            // QSet::contains of a set is true only when every element of antes is among the red
            // rows.
            if (!vermelhas().contains(antes))
                ++faltas;
            // With 30 consultations, a snapshot holding 1 to 29 registers proves the tick ran
            // while the other station was still saving.
            if (!antes.isEmpty() && antes.size() < kConsultas)
                ++empassagem;
            // Waits up to 20 ms, which paces the ticks. The loop ends as soon as the child has
            // exited.
            outra.waitForFinished(20);
        }
        EXPECT_EQ(outra.exitCode(), 0);
        // One last tick after the child ended, so every save is committed before the queue is
        // read; all thirty must then be red.
        desk.Timer1Timer();
        EXPECT_EQ(salvas().size(), kConsultas);
        EXPECT_TRUE(vermelhas().contains(salvas()));
        EXPECT_EQ(faltas, 0) << "of " << ticks << " ticks";
        EXPECT_GT(empassagem, 0) << "no tick fell while the other workstation was saving";
        QFile resultados(estacoesavulsas::arquivo(ws.dir(), QStringLiteral("estacao"), 0));
        ASSERT_TRUE(resultados.open(QIODevice::ReadOnly));
        // Every one of the thirty saves reported "ok ", none "falha".
        EXPECT_EQ(QString::fromUtf8(resultados.readAll()).count(QStringLiteral("ok ")), kConsultas);
        testing_support::child<QPushButton>(desk, QStringLiteral("BitBtn2"))->click();
        // The monitor handle is closed, and its QSqlDatabase copy goes out of scope with the
        // block. Only then is removeDatabase called, because Qt warns when a connection is removed
        // while a copy is still in use.
        monitor.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("monitor"));
    TDM::destroi();
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

namespace {

// Registers 6001 through 6030: fifteen rounds of two visits each.
constexpr int kPrimeiraEntrega = 6001;
constexpr int kRodadas = 15;
constexpr int kPorRodada = 2;

// Round r, slot i maps to 6001 + 2r + i. For example, round 3, slot 1 gives 6001 + 6 + 1 = 6008.
int registroentrega(int rodada, int i) { return kPrimeiraEntrega + rodada * kPorRodada + i; }
// The other workstation attends the odd visits of each round.
bool atendidafora(int i) { return i % 2 == 1; }

// Names the per-round mark file inside the shared folder, such as "lida" or "feita" for round r.
QString marca(const QString& pasta, const char* nome, int rodada)
{
    return estacoesavulsas::arquivo(pasta, QString::fromLatin1(nome), rodada);
}

}  // namespace

// The other workstation: each round, once the desk has read its queue, physician 0002 saves the odd
// visits of the round as attended, through the editor's save.
TEST(EstacaoQueAtendeChild, AttendsTheOddVisitsOfEachRound)
{
    const QString pasta = qEnvironmentVariable(estacoesavulsas::kPasta);
    if (pasta.isEmpty())
        GTEST_SKIP()
            << "a workstation of DuasEstacoesAnteriores.AVisitChangedElsewhereAfterTheQueueWasReadIsNotHandedOver";
    TDM::cria(pasta);
    sessao() = Sessao();
    sessao().uscodigo = QStringLiteral("MD2");
    QFile saida;
    QTextStream linhas;
    estacoesavulsas::esperavai(pasta, 0, saida, linhas);
    for (int r = 0; r < kRodadas; ++r) {
        QElapsedTimer espera;
        espera.start();
        // Polls every 2 ms until the desk has written its "lida" mark for this round. After 120 s
        // it goes on anyway, and the parent's checks then fail.
        while (!QFile::exists(marca(pasta, "lida", r)) && espera.elapsed() < 120000)
            QThread::msleep(2);
        // With two visits per round, only slot 1 is attended here, so each round changes one visit
        // behind the desk's back.
        for (int i = 0; i < kPorRodada; ++i) {
            if (!atendidafora(i))
                continue;
            Atendimento a;
            a.registro = QString::number(registroentrega(r, i));
            a.mat = QString::fromLatin1(kPacientes[i % 5]);
            a.medico = QStringLiteral("0002");
            a.usuario = QStringLiteral("MD2");
            a.cabecalho = QStringLiteral("PACIENTE DO TESTE");
            a.descricao = QStringLiteral("ATENDIDA NA OUTRA ESTACAO");
            a.evolucao = QStringLiteral("EVOLUCAO %1").arg(a.registro);
            try {
                gravaatendimento(a, DM().dataservidor());
                linhas << "ok " << a.registro << '\n';
            } catch (const db::DbError& e) {
                linhas << "falha " << e.text().simplified() << '\n';
            }
        }
        linhas.flush();
        // "feita" is written only after the round's saves have returned and the results were
        // flushed. The desk therefore acts on a visit that has already changed.
        QFile(marca(pasta, "feita", r)).open(QIODevice::WriteOnly);
    }
    TDM::destroi();
}

// Round after round the desk reads its queue, then another workstation attends half of the visits it
// shows: "&Atender" hands the untouched visits to the editor and refuses the others, telling why.
TEST(DuasEstacoesAnteriores, AVisitChangedElsewhereAfterTheQueueWasReadIsNotHandedOver)
{
    testing_support::FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(servidor.password(), tabelasenha()));
    testing_support::ScriptedUser user;
    TDM::cria(ws.dir());
    recepcao_teste::entracomorecepcao();
    sessao().usresp = QStringLiteral("0001");
    const QDate hoje = DM().dataservidor().date();
    // Every patient's observation is emptied, so any message a click raises comes from the visit
    // check alone.
    db::execute(DM().bdqhm(), QStringLiteral("update cdpac set pc_obspac = ''"));
    for (int r = 0; r < kRodadas; ++r)
        for (int i = 0; i < kPorRodada; ++i) {
            recepcao_teste::NovaVisita v(registroentrega(r, i), QString::fromLatin1(kPacientes[i % 5]), hoje);
            // Hours 05:00 to 05:29 follow round and slot order: round 4, slot 1 gives "05:09".
            v.hora = QStringLiteral("05:%1").arg(r * kPorRodada + i, 2, 10, QLatin1Char('0'));
            recepcao_teste::inserevisita(v);
        }
    // The editor: a stand-in that notes the visit it was handed.
    QStringList entregues;
    // The registered window only has to carry the object names the handler looks for. Its lb_reg
    // line edit is where the handler reads the register the desk passed in.
    registrajanela(QStringLiteral("Tfrmeditaconsulta3"), [] {
        auto j = std::make_unique<QDialog>();
        j->setObjectName(QStringLiteral("frmeditaconsulta3"));
        (new QLineEdit(j.get()))->setObjectName(QStringLiteral("lb_reg"));
        return j;
    });
    // Records each register the desk handed to the editor, in order. Rejected is returned so the
    // visit is not saved and stays unattended.
    user.onDialog[QStringLiteral("frmeditaconsulta3")] = [&](QDialog& j) {
        entregues << testing_support::child<QLineEdit>(j, QStringLiteral("lb_reg"))->text();
        return int(QDialog::Rejected);
    };
    {
        Tfrmatendpaciente desk;
        desk.show();
        // Selects editor "3", whose window was registered above under Tfrmeditaconsulta3.
        desk.editorconsulta = QStringLiteral("3");
        auto* fila = testing_support::child<QTableWidget>(desk, QStringLiteral("grid_cons"));
        // Only the rounds read the queue again.
        QTest::keyClick(fila, Qt::Key_F9);
        // With the desk not refreshing by itself, the queue changes only through the Timer1Timer
        // call of each round and through what the desk does after a click.
        ASSERT_FALSE(desk.atualizando());
        auto* atender = testing_support::child<QPushButton>(desk, QStringLiteral("BitBtn6"));

        QProcess outra;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(estacoesavulsas::kPasta), ws.dir());
        outra.setProcessEnvironment(env);
        // Merged channels let the child's whole output appear in the failure message when its exit
        // code is checked.
        outra.setProcessChannelMode(QProcess::MergedChannels);
        outra.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=EstacaoQueAtendeChild.*")});
        ASSERT_TRUE(outra.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QFile::exists(estacoesavulsas::arquivo(ws.dir(), QStringLiteral("pronta"), 0)); }, 120000));
        QFile(estacoesavulsas::arquivo(ws.dir(), QStringLiteral("vai"))).open(QIODevice::WriteOnly);

        // esperadas lists, in click order, the registers that must reach the editor; it is
        // compared with entregues at the end.
        QStringList esperadas;
        int recusadas = 0;
        for (int r = 0; r < kRodadas; ++r) {
            SCOPED_TRACE(r);
            // The order matters. The queue is read, "lida" releases the other station, and the
            // test waits for "feita". The desk then holds a copy of the odd visit that predates
            // its change.
            desk.Timer1Timer();
            QFile(marca(ws.dir(), "lida", r)).open(QIODevice::WriteOnly);
            ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marca(ws.dir(), "feita", r)); }, 120000));
            // The changed visit first: a refusal, like a hand-over, reads the queue again.
            for (int i = kPorRodada - 1; i >= 0; --i) {
                const int registro = registroentrega(r, i);
                int linha = -1;
                // The row is looked up again for every click, because a refusal or a hand-over
                // reads the queue again and may rebuild the rows.
                for (int k = 0; k < fila->rowCount(); ++k)
                    if (desk.linhafila(k).value(QStringLiteral("hp_registro")).toInt() == registro)
                        linha = k;
                ASSERT_GE(linha, 0) << registro;
                fila->setCurrentCell(linha, 1);
                // Counts taken before the click, so only what this click added is compared.
                const qsizetype mensagens = user.messages.size();
                const qsizetype abertas = entregues.size();
                QTest::mouseClick(atender, Qt::LeftButton);
                // A visit changed elsewhere must not open the editor. The click must add exactly
                // one message, MSG_VISITA_ALTERADA.
                if (atendidafora(i)) {
                    ++recusadas;
                    EXPECT_EQ(entregues.size(), abertas) << registro;
                    EXPECT_EQ(user.messages.mid(mensagens), QStringList{QString::fromUtf8(MSG_VISITA_ALTERADA)})
                        << registro;
                } else {
                    // An untouched visit is handed over with no message, and its register is
                    // expected next in entregues.
                    esperadas << QString::number(registro);
                    EXPECT_EQ(user.messages.size(), mensagens) << registro;
                }
            }
        }
        ASSERT_TRUE(testing_support::ended(outra, 120000));
        EXPECT_EQ(outra.exitCode(), 0) << outra.readAll().toStdString();
        EXPECT_EQ(entregues, esperadas);
        // One refusal per round: 15 × 2 / 2 = 15.
        EXPECT_EQ(recusadas, kRodadas * kPorRodada / 2);
        QFile resultados(estacoesavulsas::arquivo(ws.dir(), QStringLiteral("estacao"), 0));
        ASSERT_TRUE(resultados.open(QIODevice::ReadOnly));
        // The other station's "ok " count equals the refusals, so every visit it saved was refused
        // by the desk.
        EXPECT_EQ(QString::fromUtf8(resultados.readAll()).count(QStringLiteral("ok ")), recusadas);
        // The visits the desk refused stay as the other workstation left them.
        EXPECT_EQ(db::scalar(DM().bdqhm(),
                             QStringLiteral("select count(*) from cdhistp where hp_registro between :a and :b "
                                            "and hp_status_atend = '4' and hp_descricao = 'ATENDIDA NA OUTRA ESTACAO'"),
                             {{QStringLiteral("a"), kPrimeiraEntrega},
                              {QStringLiteral("b"), registroentrega(kRodadas - 1, kPorRodada - 1)}})
                      .toInt(),
                  recusadas);
        testing_support::child<QPushButton>(desk, QStringLiteral("BitBtn2"))->click();
    }
    // The factory is unregistered once the desk is gone.
    desregistrajanela(QStringLiteral("Tfrmeditaconsulta3"));
    TDM::destroi();
}

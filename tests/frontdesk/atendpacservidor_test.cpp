// Two workstations on one Firebird server: while another workstation, a process of its own, saves
// consultations through the attendance editor's save, the earlier desk's queue is read again tick after
// tick; each tick shows in red every consultation committed before it began.
#include "attendance/regras/estacoesavulsas.h"
#include "comum.h"
#include "consultation/regras/atendimento.h"
#include "foundation/regras/configqcf.h"
#include "frontdesk/atendpac.h"
#include "support/servers.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QTableWidget>

namespace {

constexpr int kPrimeira = 5001;
constexpr int kConsultas = 30;
const char* const kPacientes[] = {"000001", "000002", "000003", "000004", "000007"};

}  // namespace

// The other workstation: physician 0001 saves the visits one after the other, as the editor does.
TEST(EstacaoConsultorioChild, SavesConsultations)
{
    const QString pasta = qEnvironmentVariable(estacoesavulsas::kPasta);
    if (pasta.isEmpty())
        GTEST_SKIP() << "a workstation of DuasEstacoesAnteriores.EachTickShowsRedWhatTheOtherSaved";
    TDM::cria(pasta);
    sessao() = Sessao();
    sessao().uscodigo = QStringLiteral("MED");
    QFile saida;
    QTextStream linhas;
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
        try {
            gravaatendimento(a, DM().dataservidor());
            linhas << "ok " << a.registro << '\n';
        } catch (const db::DbError& e) {
            linhas << "falha " << e.text().simplified() << '\n';
        }
        linhas.flush();
    }
    TDM::destroi();
}

TEST(DuasEstacoesAnteriores, EachTickShowsRedWhatTheOtherSaved)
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
    for (int i = 0; i < kConsultas; ++i) {
        recepcao_teste::NovaVisita v(kPrimeira + i, QString::fromLatin1(kPacientes[i % 5]), hoje);
        v.hora = QStringLiteral("06:%1").arg(i, 2, 10, QLatin1Char('0'));
        recepcao_teste::inserevisita(v);
    }
    {
        QSqlDatabase monitor =
            db::open(QStringLiteral("monitor"), DM().caminhos().bdqhm, QStringLiteral("SYSDBA"), servidor.password());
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
        const auto vermelhas = [&] {
            QSet<int> r;
            for (int i = 0; i < fila->rowCount(); ++i)
                if (desk.coresde(i).texto == vermelho)
                    r << desk.linhafila(i).value(QStringLiteral("hp_registro")).toInt();
            return r;
        };
        ASSERT_TRUE(vermelhas().intersect(QSet<int>{kPrimeira}).isEmpty());

        QProcess outra;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(estacoesavulsas::kPasta), ws.dir());
        outra.setProcessEnvironment(env);
        outra.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=EstacaoConsultorioChild.*")});
        ASSERT_TRUE(outra.waitForStarted());
        const QString pronta = estacoesavulsas::arquivo(ws.dir(), QStringLiteral("pronta"), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pronta); }, 120000));
        QFile(estacoesavulsas::arquivo(ws.dir(), QStringLiteral("vai"))).open(QIODevice::WriteOnly);
        int ticks = 0, faltas = 0, empassagem = 0;
        while (outra.state() != QProcess::NotRunning) {
            const QSet<int> antes = salvas();
            desk.Timer1Timer();
            ++ticks;
            if (!vermelhas().contains(antes))
                ++faltas;
            if (!antes.isEmpty() && antes.size() < kConsultas)
                ++empassagem;
            outra.waitForFinished(20);
        }
        EXPECT_EQ(outra.exitCode(), 0);
        desk.Timer1Timer();
        EXPECT_EQ(salvas().size(), kConsultas);
        EXPECT_TRUE(vermelhas().contains(salvas()));
        EXPECT_EQ(faltas, 0) << "of " << ticks << " ticks";
        EXPECT_GT(empassagem, 0) << "no tick fell while the other workstation was saving";
        QFile resultados(estacoesavulsas::arquivo(ws.dir(), QStringLiteral("estacao"), 0));
        ASSERT_TRUE(resultados.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(resultados.readAll()).count(QStringLiteral("ok ")), kConsultas);
        testing_support::child<QPushButton>(desk, QStringLiteral("BitBtn2"))->click();
        monitor.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("monitor"));
    TDM::destroi();
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

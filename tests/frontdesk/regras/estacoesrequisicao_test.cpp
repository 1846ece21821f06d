// Requisition desks of several workstations saving at once on one Firebird server, each workstation a
// process of its own that leaves the insurer field (which takes the next guide number) and saves the
// requisition as the window does, often for the same patient.
#include "attendance/regras/consultaavulsa.h"
#include "attendance/regras/estacoesavulsas.h"
#include "foundation/regras/configqcf.h"
#include "frontdesk/comum.h"
#include "frontdesk/regras/requisicao.h"
#include "platform/text/dates.h"
#include "support/servers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTextStream>
#include <QThread>
#include <memory>
#include <vector>

using namespace recepcao_teste;
using namespace requisicao;

namespace {

// Insurer code used by every save in both tests; the guide test sets this insurer's cv_seqr to 500
// and expects it to end at 500 plus the number of saves.
const QString kConvenio = QStringLiteral("03");

// One workstation: waits for the go, then `gravacoes` requisitions of a consultation and an exam,
// each writing "ok requisition guide guide -" or "falha text" on a line of its results.
void estacao(const QString& pasta, int numero, int gravacoes)
{
    // The patient for save i of workstation numero is pacientes[(numero + i) % 3], so workstation
    // 1 saves for 000002, 000003, 000001 and so on, and with four workstations, 0 and 3 save for
    // the same patient on every save.
    const QStringList pacientes{QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("000003")};
    // Each child process creates its own data module from the shared folder before any DM() call;
    // TDM::destroi at the end pairs with it.
    TDM::cria(pasta);
    entracomorecepcao();
    // The server date is read once, so every requisition and delivery date in this process uses
    // the same day.
    const QDate hoje = DM().dataservidor().date();
    QFile saida;
    QTextStream linhas;
    // esperavai fills saida and linhas, so both are declared here to outlive the loop that writes
    // through the stream.
    estacoesavulsas::esperavai(pasta, numero, saida, linhas);
    const QSqlDatabase bd = DM().bdqhm();
    for (int i = 0; i < gravacoes; ++i) {
        try {
            Requisicao r;
            r.codigo = pacientes.at((numero + i) % pacientes.size());
            // Only the name is taken from cdpac; the other patient fields are fixed values.
            const QVariantMap pc = linha(QStringLiteral("select * from cdpac where pc_mat = :m"), {{"m", r.codigo}});
            r.nome = pc.value(QStringLiteral("pc_nome")).toString().trimmed();
            r.end = QStringLiteral("RUA DA ESTACAO %1").arg(numero);
            r.sexo = QStringLiteral("F");
            r.dtnas = QDate(1980, 5, 10);
            r.data = hoje;
            r.hora = QTime(9, 30);
            r.medico = QStringLiteral("0001");
            r.conv = kConvenio;
            r.ccusto = QStringLiteral("02");
            r.postocoleta = QStringLiteral("001");
            r.atclinico = QStringLiteral("C");
            // Leaving the insurer field takes the next guide number.
            r.guia = proximaguia(bd, kConvenio);
            // regtiss carries the same value as the guide number just taken.
            r.regtiss = r.guia;
            const std::optional<Convenio> cv = leconvenio(bd, kConvenio);
            r.nomeconv = cv->cv_nome;
            // Two exams per requisition, which is why the parent test expects two cdmvmex rows
            // with each requisition's guide.
            for (const char* exame : {"0001", "0003"}) {
                Entrada e;
                e.exame = QString::fromLatin1(exame);
                e.ex = leexame(bd, e.exame);
                // An exam that is not found leaves its name empty.
                e.nomeexame = e.ex ? e.ex->ex_nome : QString();
                e.conv = kConvenio;
                e.nomeconv = cv->cv_nome;
                e.guia = r.guia;
                e.dtentrega = hoje.addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
                e.hrentrega = QStringLiteral("10:00");
                e.medico = r.medico;
                e.urgencia = QStringLiteral("N");
                e.postocoleta = r.postocoleta;
                e.hora = text::timeText(r.hora);
                e.atclinico = r.atclinico;
                r.lista.adiciona(e, cv, QString());
            }
            QStringList avisos;
            // A failed check writes one line and moves on, so each save gives exactly one line;
            // the guide number taken above stays used even though nothing is saved.
            if (const auto f = verifica(r, cv, avisos)) {
                linhas << "falha " << f->mensagem << '\n';
                continue;
            }
            // The requisition number is taken only after the check passes and just before grava,
            // and the parent expects all of them to differ across processes.
            r.numero = proximarequisicao(bd);
            if (const auto f = grava(bd, r, *cv, hoje)) {
                linhas << "falha " << f->mensagem << '\n';
                continue;
            }
            // The guide is written twice, followed by a dash, in the line format given above the
            // function.
            linhas << "ok " << r.numero << ' ' << r.guia << ' ' << r.guia << " -\n";
        } catch (const db::DbError& e) {
            // Catching per save keeps one failed save from ending the workstation, and
            // simplified() keeps the message on a single result line.
            linhas << "falha " << e.text().simplified() << '\n';
        }
    }
    // Flushing before destroi makes sure the lines reach the results file before the process ends.
    linhas.flush();
    TDM::destroi();
}

// Every workstation of the patient test loads and saves this one patient.
const QString kPaciente = QStringLiteral("000003");

// Polls every 2 ms for the mark file and gives up silently after 300000 ms (five minutes); the
// caller is not told of a timeout, so a missing mark only shows up later as a failed expectation.
void esperaarquivo(const QString& pasta, const QString& nome)
{
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(estacoesavulsas::arquivo(pasta, nome)) && t.elapsed() < 300000)
        QThread::msleep(2);
}

// Opening for writing creates an empty file that serves only as a mark; it closes when f leaves
// scope, and a mark that cannot be created throws.
void criaarquivo(const QString& pasta, const QString& nome)
{
    QFile f(estacoesavulsas::arquivo(pasta, nome));
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write a mark of the test");
}

// One workstation of the patient test: in each round it loads the patient as the window does, says
// so, waits until the parent says save (every workstation has loaded by then), and saves a requisition
// that writes an address of its own over the patient. Writes "ok round address" or "alterado round"
// (or "falha text") for each round.
void estacaopaciente(const QString& pasta, int numero, int rodadas)
{
    TDM::cria(pasta);
    entracomorecepcao();
    const QDate hoje = DM().dataservidor().date();
    QFile saida;
    QTextStream linhas;
    estacoesavulsas::esperavai(pasta, numero, saida, linhas);
    const QSqlDatabase bd = DM().bdqhm();
    for (int i = 0; i < rodadas; ++i) {
        // Waiting for the parent's round mark before loading puts every workstation's load in the
        // same round.
        esperaarquivo(pasta, QStringLiteral("rodada%1").arg(i));
        Requisicao r;
        try {
            // Column names are lowercased so lookups such as "pc_nome" work whatever case the
            // query returns.
            const std::optional<QVariantMap> pc = lepacientereq(bd, kPaciente);
            QVariantMap lidos;
            for (auto it = pc->cbegin(); it != pc->cend(); ++it)
                lidos.insert(it.key().toLower(), it.value());
            // The copy as loaded is kept in the requisition; the parent test relies on grava
            // comparing it and answering MSG_PACIENTE_ALTERADO when another workstation has
            // already changed the patient.
            r.pacientelido = db::ComoLida(colunaspaciente(), lidos);
            r.codigo = kPaciente;
            r.nome = lidos.value(QStringLiteral("pc_nome")).toString().trimmed();
            r.fone = lidos.value(QStringLiteral("pc_fone")).toString().trimmed();
            // The address is unique per workstation and round, for example "RUA DA ESTACAO 2
            // RODADA 4", so the parent can tell whose save reached cdpac.
            r.end = QStringLiteral("RUA DA ESTACAO %1 RODADA %2").arg(numero).arg(i);
            r.sexo = QStringLiteral("F");
            r.dtnas = QDate(1980, 5, 10);
            r.data = hoje;
            r.hora = QTime(9, 30);
            r.medico = QStringLiteral("0001");
            r.conv = kConvenio;
            r.ccusto = QStringLiteral("02");
            r.postocoleta = QStringLiteral("001");
            r.atclinico = QStringLiteral("C");
            const std::optional<Convenio> cv = leconvenio(bd, kConvenio);
            r.nomeconv = cv->cv_nome;
            Entrada e;
            e.exame = QStringLiteral("0003");
            e.ex = leexame(bd, e.exame);
            e.conv = kConvenio;
            e.dtentrega = hoje.addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
            e.hrentrega = QStringLiteral("10:00");
            e.atclinico = r.atclinico;
            r.lista.adiciona(e, cv, QString());
            // This mark tells the parent the load is done; the wait that follows holds the save
            // until every workstation has loaded.
            criaarquivo(pasta, QStringLiteral("lida%1_%2").arg(i).arg(numero));
            esperaarquivo(pasta, QStringLiteral("grava%1").arg(i));
            QStringList avisos;
            // A save refused with the changed-patient message is reported as "alterado"; any other
            // refusal is reported as a failure.
            if (auto f = verifica(r, cv, avisos))
                linhas << "falha " << f->mensagem << '\n';
            else if (auto g = grava(bd, r, *cv, hoje))
                linhas << (g->mensagem == QString::fromUtf8(MSG_PACIENTE_ALTERADO) ? "alterado " : "falha ") << i
                       << '\n';
            else
                linhas << "ok " << i << ' ' << r.end << '\n';
        } catch (const db::DbError& e) {
            linhas << "falha " << e.text().simplified() << '\n';
        }
        linhas.flush();
        // The lida mark is made again so that the parent is not left waiting when an exception
        // came before the first one; creating an existing mark just reopens it.
        criaarquivo(pasta, QStringLiteral("lida%1_%2").arg(i).arg(numero));
        // feita tells the parent this round's result is written and flushed.
        criaarquivo(pasta, QStringLiteral("feita%1_%2").arg(i).arg(numero));
    }
    TDM::destroi();
}

}  // namespace

// One workstation of the patient test, in a process of its own.
TEST(RequisicaoPacienteChild, SavesOverThePatientItLoaded)
{
    // Without the folder variable the child test is skipped, so an ordinary run of the binary
    // never acts as a workstation.
    const QString pasta = qEnvironmentVariable(estacoesavulsas::kPasta);
    if (pasta.isEmpty())
        GTEST_SKIP() << "a workstation of RequisicoesPaciente";
    // For this child, the kGravacoes variable carries the number of rounds.
    estacaopaciente(pasta, qEnvironmentVariableIntValue(estacoesavulsas::kNumero),
                    qEnvironmentVariableIntValue(estacoesavulsas::kGravacoes));
}

// Three workstations load one patient in each round, then each saves a requisition that writes its
// own address over it: the first save wins, the others were loaded before it and write nothing (no
// requisition, no patient), and are told another workstation changed the patient.
TEST(RequisicoesPaciente, ASaveFromAnOlderCopyOfThePatientWritesNothing)
{
    testing_support::FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(servidor.password(), tabelasenha()));
    // The parent opens its own data module to count and read rows while the children save.
    TDM::cria(ws.dir());
    constexpr int estacoes = 3, rodadas = 10;
    const QString pasta = ws.dir();
    // Each workstation is this same test binary run again, filtered to the child test, with its
    // folder, number and rounds passed through the environment.
    std::vector<std::unique_ptr<QProcess>> processos;
    for (int n = 0; n < estacoes; ++n) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(estacoesavulsas::kPasta), pasta);
        env.insert(QString::fromLatin1(estacoesavulsas::kNumero), QString::number(n));
        env.insert(QString::fromLatin1(estacoesavulsas::kGravacoes), QString::number(rodadas));
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(pasta);
        // Merged channels let readAll show stdout and stderr together when a child fails.
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RequisicaoPacienteChild.*")});
        processos.push_back(std::move(p));
    }
    // The baseline count is taken only after every pronta mark appears, and before "vai" releases
    // the workstations, so no save can precede it.
    for (int n = 0; n < estacoes; ++n)
        esperaarquivo(pasta, QStringLiteral("pronta%1").arg(n));
    const int inicial =
        conta(QStringLiteral("select count(*) from cdrequisicao where rq_mat = :m"), {{"m", kPaciente}});
    criaarquivo(pasta, QStringLiteral("vai"));
    QStringList enderecos;   // the patient's address after each round
    QList<int> requisicoes;  // the patient's requisitions after each round
    // Each round is a handshake: rodada i, then every lida, then grava i, then every feita.
    // Because all three loads finish before any save, exactly one save per round can start from
    // the current patient.
    for (int i = 0; i < rodadas; ++i) {
        criaarquivo(pasta, QStringLiteral("rodada%1").arg(i));
        for (int n = 0; n < estacoes; ++n)
            esperaarquivo(pasta, QStringLiteral("lida%1_%2").arg(i).arg(n));
        criaarquivo(pasta, QStringLiteral("grava%1").arg(i));
        for (int n = 0; n < estacoes; ++n)
            esperaarquivo(pasta, QStringLiteral("feita%1_%2").arg(i).arg(n));
        // Address and count are read only after every workstation has finished the round.
        enderecos << valor(QStringLiteral("select pc_end from cdpac where pc_mat = :m"), {{"m", kPaciente}})
                         .toString()
                         .trimmed();
        requisicoes << conta(QStringLiteral("select count(*) from cdrequisicao where rq_mat = :m"), {{"m", kPaciente}});
    }
    for (int n = 0; n < estacoes; ++n) {
        QProcess& p = *processos[size_t(n)];
        // Each child gets 600000 ms (ten minutes) to end; on failure its merged output is printed.
        EXPECT_TRUE(testing_support::ended(p, 600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            << QString::fromUtf8(p.readAll()).toStdString();
    }
    // ganhadores[i] gathers the text after the second field of each "ok" line, so "ok 4 RUA DA
    // ESTACAO 2 RODADA 4" adds "RUA DA ESTACAO 2 RODADA 4" to round 4.
    QList<QStringList> ganhadores(rodadas);
    QList<int> alteradas(rodadas, 0);
    for (int n = 0; n < estacoes; ++n) {
        QFile f(estacoesavulsas::arquivo(pasta, QStringLiteral("estacao"), n));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
        while (!f.atEnd()) {
            const QString l = QString::fromUtf8(f.readLine()).trimmed();
            const QStringList c = l.split(QLatin1Char(' '));
            // The round index is the second field; lines that are neither "ok" nor "alterado"
            // count as failures.
            const int i = c.value(1).toInt();
            if (c.value(0) == QLatin1String("ok"))
                ganhadores[i] << l.section(QLatin1Char(' '), 2);
            else if (c.value(0) == QLatin1String("alterado"))
                ++alteradas[i];
            else
                ADD_FAILURE() << l.toStdString();
        }
    }
    // Per round: one winner, the other two told the patient changed, the winner's address stored,
    // and exactly one new requisition.
    int antes = inicial;
    for (int i = 0; i < rodadas; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(ganhadores.at(i).size(), 1) << ganhadores.at(i).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(alteradas.at(i), estacoes - 1);
        EXPECT_EQ(enderecos.at(i), ganhadores.at(i).first());
        EXPECT_EQ(requisicoes.at(i), antes + 1);
        antes = requisicoes.at(i);
    }
    TDM::destroi();
}

// One workstation of the test below, in a process of its own.
TEST(RequisicaoEstacaoChild, SavesRequisitions)
{
    const QString pasta = qEnvironmentVariable(estacoesavulsas::kPasta);
    if (pasta.isEmpty())
        GTEST_SKIP() << "a workstation of RequisicoesEstacoes";
    estacao(pasta, qEnvironmentVariableIntValue(estacoesavulsas::kNumero),
            qEnvironmentVariableIntValue(estacoesavulsas::kGravacoes));
}

// Four workstations save 25 requisitions each for one insurer at the same time: every save succeeds,
// each with a requisition number and a guide number of its own, stored as each workstation was told.
TEST(RequisicoesEstacoes, GuideAndRequisitionNumbersAreDistinct)
{
    testing_support::FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(servidor.password(), tabelasenha()));
    TDM::cria(ws.dir());
    // Starting the sequence at 500 makes the expected end value 500 + 100 = 600.
    executa(QStringLiteral("update cdconv set cv_seqr = 500 where cv_codigo = :cv"), {{"cv", kConvenio}});
    const int antes = conta(QStringLiteral("select count(*) from cdrequisicao"));
    // 4 workstations × 25 saves = 100 requisitions expected.
    constexpr int estacoes = 4, gravacoes = 25, total = estacoes * gravacoes;
    const estacoesavulsas::Resultado r =
        estacoesavulsas::roda(ws.dir(), QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--gtest_filter=RequisicaoEstacaoChild.*")}, estacoes, gravacoes);
    EXPECT_TRUE(r.falhas.isEmpty()) << r.falhas.size() << " failed, first: " << r.falhas.value(0).toStdString();
    EXPECT_EQ(r.gravadas, total);
    // guiaporregistro is keyed by requisition number, so a size of 100 means no requisition number
    // repeated.
    EXPECT_EQ(r.guiaporregistro.size(), total) << "distinct requisition numbers";
    EXPECT_EQ(r.guias.size(), total) << "distinct guides";
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdrequisicao")), antes + total);
    EXPECT_EQ(valor(QStringLiteral("select cv_seqr from cdconv where cv_codigo = :cv"), {{"cv", kConvenio}}).toInt(),
              500 + total);
    // Each requisition must hold the guide its workstation reported, two exam lines carrying that
    // guide, and exactly one cdhistp row.
    for (auto it = r.guiaporregistro.cbegin(); it != r.guiaporregistro.cend(); ++it) {
        const QVariantMap rq =
            linha(QStringLiteral("select * from cdrequisicao where rq_codigo = :n"), {{"n", it.key()}});
        EXPECT_EQ(rq.value(QStringLiteral("rq_guia")).toString(), it.value()) << it.key().toStdString();
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdmvmex where mex_requisicao = :n and mex_guia = :g"),
                        {{"n", it.key()}, {"g", it.value()}}),
                  2)
            << it.key().toStdString();
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdhistp where hp_requisicao = :n"), {{"n", it.key()}}), 1)
            << it.key().toStdString();
    }
    TDM::destroi();
}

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
#include <QFile>
#include <QSet>
#include <QTextStream>

using namespace recepcao_teste;
using namespace requisicao;

namespace {

const QString kConvenio = QStringLiteral("03");

// One workstation: waits for the go, then `gravacoes` requisitions of a consultation and an exam,
// each writing "ok requisition guide guide -" or "falha text" on a line of its results.
void estacao(const QString& pasta, int numero, int gravacoes)
{
    const QStringList pacientes{QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("000003")};
    TDM::cria(pasta);
    entracomorecepcao();
    const QDate hoje = DM().dataservidor().date();
    QFile saida;
    QTextStream linhas;
    estacoesavulsas::esperavai(pasta, numero, saida, linhas);
    const QSqlDatabase bd = DM().bdqhm();
    for (int i = 0; i < gravacoes; ++i) {
        try {
            Requisicao r;
            r.codigo = pacientes.at((numero + i) % pacientes.size());
            const QVariantMap pc = linha(QStringLiteral("select * from cdpac where pc_mat = :m"), {{"m", r.codigo}});
            r.nome = pc.value(QStringLiteral("pc_nome")).toString().trimmed();
            r.end = QStringLiteral("RUA DA ESTACAO %1").arg(numero);
            r.sexo = QStringLiteral("F");
            r.dtnas = QStringLiteral("10/05/1980");
            r.data = hoje.toString(QStringLiteral("dd/MM/yyyy"));
            r.hora = QStringLiteral("09:30");
            r.medico = QStringLiteral("0001");
            r.conv = kConvenio;
            r.ccusto = QStringLiteral("02");
            r.postocoleta = QStringLiteral("001");
            r.atclinico = QStringLiteral("C");
            r.regra = r.colheita = r.dtvalidconv = text::kEmptyDate;
            // Leaving the insurer field takes the next guide number.
            r.guia = proximaguia(bd, kConvenio);
            r.regtiss = r.guia;
            const std::optional<Convenio> cv = leconvenio(bd, kConvenio);
            r.nomeconv = cv->cv_nome;
            for (const char* exame : {"0001", "0003"}) {
                Entrada e;
                e.exame = QString::fromLatin1(exame);
                e.ex = leexame(bd, e.exame);
                e.nomeexame = e.ex ? e.ex->ex_nome : QString();
                e.conv = kConvenio;
                e.nomeconv = cv->cv_nome;
                e.guia = r.guia;
                e.dtentrega = hoje.addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
                e.hrentrega = QStringLiteral("10:00");
                e.medico = r.medico;
                e.urgencia = QStringLiteral("N");
                e.postocoleta = r.postocoleta;
                e.hora = r.hora;
                e.atclinico = r.atclinico;
                r.lista.adiciona(e, cv, QString());
            }
            QStringList avisos;
            if (const auto f = verifica(r, cv, avisos)) {
                linhas << "falha " << f->mensagem << '\n';
                continue;
            }
            r.numero = proximarequisicao(bd);
            grava(bd, r, *cv, hoje);
            linhas << "ok " << r.numero << ' ' << r.guia << ' ' << r.guia << " -\n";
        } catch (const db::DbError& e) {
            linhas << "falha " << e.text().simplified() << '\n';
        }
    }
    linhas.flush();
    TDM::destroi();
}

}  // namespace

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
    executa(QStringLiteral("update cdconv set cv_seqr = 500 where cv_codigo = :cv"), {{"cv", kConvenio}});
    const int antes = conta(QStringLiteral("select count(*) from cdrequisicao"));
    constexpr int estacoes = 4, gravacoes = 25, total = estacoes * gravacoes;
    const estacoesavulsas::Resultado r =
        estacoesavulsas::roda(ws.dir(), QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--gtest_filter=RequisicaoEstacaoChild.*")}, estacoes, gravacoes);
    EXPECT_TRUE(r.falhas.isEmpty()) << r.falhas.size() << " failed, first: " << r.falhas.value(0).toStdString();
    EXPECT_EQ(r.gravadas, total);
    EXPECT_EQ(r.guiaporregistro.size(), total) << "distinct requisition numbers";
    EXPECT_EQ(r.guias.size(), total) << "distinct guides";
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdrequisicao")), antes + total);
    EXPECT_EQ(valor(QStringLiteral("select cv_seqr from cdconv where cv_codigo = :cv"), {{"cv", kConvenio}}).toInt(),
              500 + total);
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

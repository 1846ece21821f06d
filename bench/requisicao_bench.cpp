// The requisition window's two reads that grow with the table: the opening's last requisition number
// ("select max(rq_codigo) from cdrequisicao") and F2's list of a patient's requisitions of the last
// 366 days with their doctors and insurers, among 3,000,000 generated requisitions of 100,000 patients
// over ten years. Each run is interleaved with its floor: the same statement with the same values
// through Firebird's C API (prepared once; per run a transaction, execute, fetch every row, commit).
// The figures are medians of the same number of runs; "ratio" reads program / C API.
// CLINICA_BENCH_REQUISICOES sets another number of requisitions.
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "frontdesk/regras/requisicao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include "base.h"
#include "fbapi.h"
#include "isql.h"

#include <cstdio>
#include <vector>

namespace {

// A patient.
const char* kPaciente = R"(
    INSERT INTO cdpac (pc_mat, pc_nome) VALUES (LPAD(:i + 100, 6, '0'), 'PACIENTE DA REQUISICAO ' || :i);)";

// A requisition, spread over the 3650 days up to today, the patients and the demo's doctors and
// insurers. A number has six places: from 1,000,000 on its first place is a letter, so that every
// requisition keeps a key of its own.
const char* kRequisicao = R"(
    INSERT INTO cdrequisicao (rq_codigo, rq_mat, rq_data, rq_hora, rq_conv, rq_medico, rq_valor, rq_usuario,
      rq_atclinico, rq_postocoleta)
    VALUES (SUBSTRING('0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ' FROM :i / 100000 + 1 FOR 1) ||
      LPAD(MOD(:i, 100000), 5, '0'), LPAD(MOD(:i, 100000) + 100, 6, '0'),
      DATEADD(-MOD(:i / 100000 * 122 + MOD(:i, 97), 3650) DAY TO CURRENT_DATE),
      LPAD(7 + MOD(:i, 12), 2, '0') || ':' || LPAD(MOD(:i, 4) * 15, 2, '0'), '0' || (MOD(:i, 3) + 1),
      IIF(MOD(:i, 2) = 0, '0001', '0002'), 150, 'REC', 'C', '001');)";

constexpr int kVezes = 200;

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::semtela();
    QCoreApplication app(argc, argv);
    const QString senha = benchsupport::senha();
    const int requisicoes = qEnvironmentVariableIsEmpty("CLINICA_BENCH_REQUISICOES")
                                ? 3000000
                                : qEnvironmentVariableIntValue("CLINICA_BENCH_REQUISICOES");

    QTemporaryDir pasta;
    if (!benchsupport::criabase(pasta.path(), true, senha))
        return 1;
    const QString banco = caminhosbanco(pasta.filePath(QStringLiteral("base")), QStringLiteral("1")).bdqhm;
    QElapsedTimer t;
    t.start();
    benchsupport::isql(banco, senha, benchsupport::laco(0, 100000, kPaciente));
    const int primeiro = 500000;  // above the demo's requisitions
    for (int de = primeiro; de < primeiro + requisicoes; de += 500000)
        benchsupport::isql(banco, senha,
                           benchsupport::laco(de, std::min(primeiro + requisicoes, de + 500000), kRequisicao));
    // The patient of F2's list: a requisition a month over the last year, numbered above every other.
    QString paciente;
    for (int i = 0; i < 12; ++i)
        paciente += QStringLiteral(
                        "INSERT INTO cdrequisicao (rq_codigo, rq_mat, rq_data, rq_hora, rq_conv, rq_medico, "
                        "rq_valor, rq_usuario, rq_atclinico, rq_postocoleta) VALUES ('Z%1', '000100', "
                        "DATEADD(-%2 DAY TO CURRENT_DATE), '08:00', '01', '0001', 150, 'REC', 'C', '001');\n")
                        .arg(i, 5, 10, QLatin1Char('0'))
                        .arg(i * 30);
    benchsupport::isql(banco, senha, paciente + QStringLiteral("COMMIT;\n"));
    benchsupport::isql(
        banco, senha,
        QStringLiteral(
            "SET STATISTICS INDEX idx_cdrequisicao_rq_mat;\nSET STATISTICS INDEX idx_cdrequisicao_rq_mat_data;\n"
            "SET STATISTICS INDEX idx_cdrequisicao_rq_codigo_desc;\nCOMMIT;\n"));
    benchsupport::confere(benchsupport::valorisql(banco, senha, QStringLiteral("select count(*) from cdrequisicao"))
                                  .toLongLong() >= requisicoes,
                          "requisitions generated");
    std::printf("%d requisitions of 100,000 patients generated in %.1f s\n", requisicoes, t.elapsed() / 1000.0);

    QDir::setCurrent(pasta.path());
    TDM::cria(pasta.path());
    sessao().uscodigo = QStringLiteral("REC");
    const QSqlDatabase bd = DM().bdqhm();
    const QDate hoje = DM().dataservidor().date();
    const QString mat = QStringLiteral("000100");
    const QDate inicio = hoje.addDays(-366);

    benchsupport::FbApi api(banco, QStringLiteral("SYSDBA"), senha);
    const QString sqlmax = QStringLiteral("select max(rq_codigo) from cdrequisicao");
    const QString sqllista = requisicao::sqlrequisicoesdopaciente();
    const QVariantMap valores{{QStringLiteral("mat"), mat},
                              {QStringLiteral("data1"), inicio},
                              {QStringLiteral("data2"), hoje}};
    // A warm-up run of each, then the counted runs, one of each in turn.
    QString ultima = requisicao::ultimarequisicao(bd);
    int linhas = int(requisicao::requisicoesdopaciente(bd, mat, inicio, hoje).size());
    api.roda(sqlmax, {}, 1);
    api.roda(sqllista, valores, 100000);
    std::vector<double> tabre, tabreapi, tlista, tlistaapi;
    for (int i = 0; i < kVezes; ++i) {
        QElapsedTimer r;
        r.start();
        ultima = requisicao::ultimarequisicao(bd);
        tabre.push_back(r.nsecsElapsed() / 1e6);
        r.restart();
        api.roda(sqlmax, {}, 1);
        tabreapi.push_back(r.nsecsElapsed() / 1e6);
        r.restart();
        linhas = int(requisicao::requisicoesdopaciente(bd, mat, inicio, hoje).size());
        tlista.push_back(r.nsecsElapsed() / 1e6);
        r.restart();
        const int linhasapi = api.roda(sqllista, valores, 100000);
        tlistaapi.push_back(r.nsecsElapsed() / 1e6);
        benchsupport::confere(linhasapi == linhas, "the same rows through both roads");
    }
    std::printf("\n== among %d requisitions (median of %d, ms); last number %s, list of %d rows\n", requisicoes, kVezes,
                qPrintable(ultima), linhas);
    std::printf("%-32s %9s %9s %7s\n", "", "program", "C API", "ratio");
    const auto linha = [](const char* nome, const std::vector<double>& p, const std::vector<double>& a) {
        const double mp = benchsupport::mediana(p), ma = benchsupport::mediana(a);
        std::printf("%-32s %9.3f %9.3f %7.2f\n", nome, mp, ma, mp / ma);
    };
    linha("OpeningLastRequisitionNumber", tabre, tabreapi);
    linha("F2PatientsRequisitionsOfAYear", tlista, tlistaapi);
    TDM::destroi();
    return 0;
}

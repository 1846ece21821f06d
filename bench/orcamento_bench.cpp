// The budget search of a year's budgets (by `oc_data` in the period) among 2,000,000 generated budget
// items over ten years, and the search by the requester's name prefix. Each run is interleaved with its
// floor: the same statement with the same values through Firebird's C API (prepared once; per run a
// transaction, execute, fetch every row, commit). The figures are medians of the same number of runs;
// "ratio" reads program / C API. CLINICA_BENCH_ORCAMENTOS sets another number of items.
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "frontdesk/regras/orcamento.h"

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

// A budget item: three items a budget, spread over the 3650 days up to today and 50,000 requesters.
const char* kItem = R"(
    INSERT INTO cdorcamento (oc_codigo, oc_exame, oc_taxa, oc_proced, oc_nome, oc_data, oc_conv, oc_req, oc_forma,
      oc_obs, oc_valor, oc_posto, oc_usuario)
    VALUES (:i / 3 + 1, LPAD(MOD(:i, 9) + 1, 4, '0'), '', '', 'EXAME ' || MOD(:i, 9),
      DATEADD(-MOD(:i / 3, 3650) DAY TO CURRENT_DATE), '0' || (MOD(:i, 3) + 1),
      'REQUISITANTE ' || LPAD(MOD(:i / 3, 50000), 5, '0'), 'DINHEIRO', '', 35.5, '001', 'REC');)";

constexpr int kVezes = 20;

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::semtela();
    QCoreApplication app(argc, argv);
    const QString senha = benchsupport::senha();
    const int itens = qEnvironmentVariableIsEmpty("CLINICA_BENCH_ORCAMENTOS")
                          ? 2000000
                          : qEnvironmentVariableIntValue("CLINICA_BENCH_ORCAMENTOS");

    QTemporaryDir pasta;
    if (!benchsupport::criabase(pasta.path(), true, senha))
        return 1;
    const QString banco = caminhosbanco(pasta.filePath(QStringLiteral("base")), QStringLiteral("1")).bdqhm;
    QElapsedTimer t;
    t.start();
    for (int de = 0; de < itens; de += 500000)
        benchsupport::isql(banco, senha, benchsupport::laco(de, std::min(itens, de + 500000), kItem));
    benchsupport::isql(banco, senha,
                       QStringLiteral("SET STATISTICS INDEX idx_cdorcamento_oc_data;\n"
                                      "SET STATISTICS INDEX idx_cdorcamento_oc_req;\nCOMMIT;\n"));
    benchsupport::confere(
        benchsupport::valorisql(banco, senha, QStringLiteral("select count(*) from cdorcamento")).toLongLong() >= itens,
        "budget items generated");
    std::printf("%d budget items generated in %.1f s\n", itens, t.elapsed() / 1000.0);

    QDir::setCurrent(pasta.path());
    TDM::cria(pasta.path());
    sessao().uscodigo = QStringLiteral("REC");
    const QSqlDatabase bd = DM().bdqhm();
    const QDate hoje = DM().dataservidor().date();
    const QDate inicio = hoje.addDays(-365);
    const QString nome = QStringLiteral("REQUISITANTE 0123");

    benchsupport::FbApi api(banco, QStringLiteral("SYSDBA"), senha);
    const QString sqlperiodo = orcamento::sqlpesquisa(false);
    const QString sqlnome = orcamento::sqlpesquisa(true);
    const QVariantMap periodo{{QStringLiteral("ini"), inicio}, {QStringLiteral("fim"), hoje}};
    const QVariantMap pornome{{QStringLiteral("nome"), nome}};
    int linhas = int(orcamento::pesquisa(bd, QString(), inicio, hoje).size());
    int linhasnome = int(orcamento::pesquisa(bd, nome, {}, {}).size());
    api.roda(sqlperiodo, periodo, 10000000);
    api.roda(sqlnome, pornome, 10000000);
    std::vector<double> tp, tpapi, tn, tnapi;
    for (int i = 0; i < kVezes; ++i) {
        QElapsedTimer r;
        r.start();
        linhas = int(orcamento::pesquisa(bd, QString(), inicio, hoje).size());
        tp.push_back(r.nsecsElapsed() / 1e6);
        r.restart();
        const int linhasapi = api.roda(sqlperiodo, periodo, 10000000);
        tpapi.push_back(r.nsecsElapsed() / 1e6);
        benchsupport::confere(linhasapi == linhas, "the same rows through both roads");
        r.restart();
        linhasnome = int(orcamento::pesquisa(bd, nome, {}, {}).size());
        tn.push_back(r.nsecsElapsed() / 1e6);
        r.restart();
        const int linhasnomeapi = api.roda(sqlnome, pornome, 10000000);
        tnapi.push_back(r.nsecsElapsed() / 1e6);
        benchsupport::confere(linhasnomeapi == linhasnome, "the same rows through both roads");
    }
    std::printf("\n== among %d budget items (median of %d, ms); a year: %d rows, a name: %d rows\n", itens, kVezes,
                linhas, linhasnome);
    std::printf("%-32s %9s %9s %7s\n", "", "program", "C API", "ratio");
    const auto linha = [](const char* n, const std::vector<double>& p, const std::vector<double>& a) {
        const double mp = benchsupport::mediana(p), ma = benchsupport::mediana(a);
        std::printf("%-32s %9.3f %9.3f %7.2f\n", n, mp, ma, mp / ma);
    };
    linha("BudgetsOfAYear", tp, tpapi);
    linha("BudgetsByRequesterName", tn, tnapi);
    TDM::destroi();
    return 0;
}

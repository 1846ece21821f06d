// Walk-in desks of 8 workstations, each a process of its own running the desk's save, registering 500
// walk-ins each for one insurer at the same time on one Firebird server on loopback (the tests' own
// server): saves per second over the whole run, failed saves (0) and distinct guide numbers (as many
// as saves). CLINICA_BENCH_ESTACOES and CLINICA_BENCH_GRAVACOES set other numbers.
#include "attendance/regras/estacoesavulsas.h"
#include "foundation/regras/configqcf.h"
#include "support/servers.h"

#include <QApplication>
#include <QTemporaryDir>
#include "base.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString g_pasta;
int g_estacoes = 8;
int g_gravacoes = 500;

void BM_OitoEstacoesAvulsas(benchmark::State& state)
{
    estacoesavulsas::Resultado r;
    for (auto _ : state) {
        r = estacoesavulsas::roda(g_pasta, QCoreApplication::applicationFilePath(), {QStringLiteral("--estacao")},
                                  g_estacoes, g_gravacoes);
        state.SetIterationTime(r.segundos);
    }
    for (const QString& f : r.falhas.mid(0, 3))
        std::fprintf(stderr, "%s\n", qPrintable(f));
    state.counters["workstations"] = g_estacoes;
    state.counters["saves"] = r.gravadas;
    state.counters["saves_per_s"] = r.gravadas / r.segundos;
    state.counters["failures"] = double(r.falhas.size());
    state.counters["distinct_guides"] = double(r.guias.size());
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::semtela();
    QApplication app(argc, argv);
    // A workstation of the run, started by the benchmark below.
    if (argc > 1 && qstrcmp(argv[1], "--estacao") == 0) {
        try {
            estacoesavulsas::estacao(qEnvironmentVariable(estacoesavulsas::kPasta),
                                     qEnvironmentVariableIntValue(estacoesavulsas::kNumero),
                                     qEnvironmentVariableIntValue(estacoesavulsas::kGravacoes));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (!qEnvironmentVariableIsEmpty("CLINICA_BENCH_ESTACOES"))
        g_estacoes = qEnvironmentVariableIntValue("CLINICA_BENCH_ESTACOES");
    if (!qEnvironmentVariableIsEmpty("CLINICA_BENCH_GRAVACOES"))
        g_gravacoes = qEnvironmentVariableIntValue("CLINICA_BENCH_GRAVACOES");

    testing_support::FirebirdServer servidor;
    if (!servidor.available()) {
        std::fprintf(stderr, "%s\n", qPrintable(servidor.reason()));
        return 1;
    }
    QTemporaryDir pasta;
    if (!benchsupport::criabase(pasta.path(), true, servidor.password()))
        return 1;
    gravaconfigqcf(pasta.path(), servidor.prefixFor(pasta.filePath(QStringLiteral("base"))), servidor.password(),
                   false);
    g_pasta = pasta.path();

    benchmark::RegisterBenchmark("EightWorkstationsWalkIns", BM_OitoEstacoesAvulsas)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

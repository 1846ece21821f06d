// The medication list of the prescription registry ("Consultar Medicamentos") on 20,000 medications:
// its query alone, and the whole printout written to PDF, next to the same query run by Firebird's
// own isql-fb on the same database. CLINICA_BENCH_MEDICAMENTOS sets another number of medications.
#include "foundation/instalacao.h"
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/print/document.h"
#include "prescriptions/conmrrpt.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include "base.h"
#include "isql.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Set in main before the benchmarks are registered, then read by them. g_isql is in seconds and is
// reported as isql_ms.
QString g_banco;
QString g_senha;
double g_isql = 0;

// The code is a letter chosen by (i / 1000) mod 26 plus i mod 1000 in three digits, so i = 1234
// gives B234; codes stay distinct up to 26,000 rows. The name breaks up the insertion order: 1234
// × 7919 = 9,772,046, mod 100000 = 72046, giving MEDICAMENTO 72046 1234MG. Every third row has a
// historico.
const char* kMedicamentos = R"(
SET TERM ^;
EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
BEGIN
  WHILE (i < %1) DO BEGIN
    INSERT INTO cdmedrec (mdrc_codigo, mdrc_nome, mdrc_grupo, mdrc_posologia, mdrc_historico)
    VALUES (ASCII_CHAR(65 + MOD(:i / 1000, 26)) || LPAD(MOD(:i, 1000), 3, '0'), 'MEDICAMENTO ' || MOD(:i * 7919, 100000) || ' ' || :i || 'MG', 'GRUPO',
      '1 COMPRIMIDO DE 8 EM 8 HORAS', IIF(MOD(:i, 3) = 0, 'USO ADULTO E PEDIATRICO', ''));
    i = i + 1;
  END
END^
SET TERM ;^
COMMIT;
)";

const char* kConsulta = "select mdrc_codigo, mdrc_nome, mdrc_historico from cdmedrec order by mdrc_nome;";

void BM_ConsultaLista(benchmark::State& state)
{
    int linhas = 0;
    for (auto _ : state) {
        // A new report object is built each iteration, so every run opens and reads the list
        // afresh; linhas keeps the last count.
        Tfrmconmedrecrpt rpt(false);
        rpt.abre();
        linhas = rpt.linhas();
    }
    state.counters["rows"] = linhas;
    state.counters["isql_ms"] = g_isql * 1000;
}

void BM_ListaEmPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("medicamentos.pdf"));
    int paginas = 0;
    for (auto _ : state) {
        Tfrmconmedrecrpt rpt(false);
        rpt.abre();
        // Building, opening and writing the PDF are all timed; only page counting is paused out.
        print::toPdf(rpt.relatorio(), arquivo);
        state.PauseTiming();
        paginas = print::pageCount(rpt.relatorio());
        state.ResumeTiming();
    }
    state.counters["pages"] = paginas;
    state.counters["isql_ms"] = g_isql * 1000;
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::semtela();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_senha = benchsupport::senha();
    // 20,000 by default. A value that is not an integer reads as 0.
    const int quantos = qEnvironmentVariableIsEmpty("CLINICA_BENCH_MEDICAMENTOS")
                            ? 20000
                            : qEnvironmentVariableIntValue("CLINICA_BENCH_MEDICAMENTOS");

    // The temporary folder, and the database inside it, are removed when main returns.
    QTemporaryDir pasta;
    const QString prefixo = pasta.filePath(QStringLiteral("base"));
    if (!benchsupport::criabase(pasta.path(), false, g_senha))
        return 1;
    g_banco = caminhosbanco(prefixo, QStringLiteral("1")).bdqhm;
    // A code column of four characters holds 9,999 numbers at most: the generated codes carry a letter.
    benchsupport::isql(g_banco, g_senha, QString::fromLatin1(kMedicamentos).arg(std::min(quantos, 26000)));
    // The isql-fb time of the list query over 20 runs, taken once before TDM::cria is called.
    g_isql = benchsupport::tempoisql(g_banco, g_senha, QString::fromLatin1(kConsulta), 20);
    std::printf("%d medications; isql-fb: %.3f ms per query of the list\n", quantos, g_isql * 1000);

    QDir::setCurrent(pasta.path());
    // TDM::cria is called on the folder only after the database is filled, and the session fields
    // follow.
    TDM::cria(pasta.path());
    Sessao& s = sessao();
    s.emprazao = QStringLiteral("CLINICA TESTE");
    s.nmsistema = QStringLiteral("QUENOR");
    s.datasis = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

    // Registered here rather than through BENCHMARK, so they run only after the data and session
    // are set up. The PDF benchmark is fixed at three iterations.
    benchmark::RegisterBenchmark("MedicationListQuery", BM_ConsultaLista)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MedicationListToPdf", BM_ListaEmPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The data module is destroyed only after the benchmarks and Shutdown have finished.
    TDM::destroi();
    return 0;
}

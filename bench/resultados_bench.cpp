// Written results of a requisition of 40 laboratory exams of 25 items each: layout 01 to the screen
// file and to the text device (drawn into a PDF), beside writing the same bytes with no layout work.
// First the screen file against its floor, run in turn: the same statements through Firebird's C API,
// prepared once, and the same bytes written with plain Qt.
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "imaging/resultados/laudoescrito.h"
#include "platform/db/query.h"
#include "platform/print/textdevice.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include "base.h"
#include "fbapi.h"
#include "isql.h"

namespace {

// Folder of the temporary directory made in main before any benchmark runs; every output file of
// the benchmarks is written into it.
QString g_pasta;
// The requisition that criarequisicao fills and every layout run reads; its exam list mirrors the
// rows inserted into cdexame.
RequisicaoResultado g_req;
// The screen stream emitted once in main, so the floor and BM_MesmosBytes write exactly the bytes
// the program produces.
QByteArray g_bytes;

// 40 exams of 25 items give 1000 result rows, one per exam and item.
constexpr int kExames = 40;
constexpr int kItens = 25;

// Inserts the exams, their items and one result per item inside a single transaction, and appends
// each exam to g_req as it goes, so the struct and the database describe the same requisition.
void criarequisicao()
{
    const QString req = QStringLiteral("090001");
    db::Transaction t(DM().bdqhm());
    for (int e = 0; e < kExames; ++e) {
        // Exam codes are "7" plus the exam index padded to three digits: e = 5 gives "7005", e =
        // 39 gives "7039".
        const QString exame = QStringLiteral("7%1").arg(e, 3, 10, QLatin1Char('0'));
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdexame (ex_codigo, ex_nome, ex_labtexto, ex_matcoleta, ex_metodo) "
                                   "values (:c, :n, 'L', 'SORO', 'ENZIMATICO')"),
                    {{QStringLiteral("c"), exame}, {QStringLiteral("n"), QStringLiteral("EXAME DE BANCADA ") + exame}});
        g_req.exames << ExameRequisicao{exame,
                                        QStringLiteral("EXAME DE BANCADA ") + exame,
                                        QStringLiteral("SORO"),
                                        QStringLiteral("ENZIMATICO"),
                                        QStringLiteral("L"),
                                        QString()};
        // Items start at 1, so their codes run from "001" to "025".
        for (int i = 1; i <= kItens; ++i) {
            const QString item = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
            db::execute(DM().bdqhm(),
                        QStringLiteral("insert into cditemexame (itex_exame, itex_item, itex_tiporesultado, "
                                       "itex_nome, itex_unidade, itex_tamanho, itex_saltos, itex_valnormali, "
                                       "itex_valnormalf, itex_textoref) values (:e, :i, '01', :n, 'mg/dl', '', '', "
                                       "70, 99, :r)"),
                        {{QStringLiteral("e"), exame},
                         {QStringLiteral("i"), item},
                         {QStringLiteral("n"), QStringLiteral("Analito ") + item},
                         {QStringLiteral("r"),
                          i % 5 == 0 ? QVariant(QStringLiteral("Referencia um\r\nReferencia dois")) : QVariant()}});
            // The result value is 60 + i, so the results run from 61 to 85.
            db::execute(DM().bdqhm(),
                        QStringLiteral("insert into cdlaudos (ld_requisicao, ld_exame, ld_itemexame, ld_medico, "
                                       "ld_resultado) values (:r, :e, :i, '0001', :v)"),
                        {{QStringLiteral("r"), req},
                         {QStringLiteral("e"), exame},
                         {QStringLiteral("i"), item},
                         {QStringLiteral("v"), QString::number(60 + i)}});
        }
    }
    // One commit after all 2040 inserts (40 exams, 1000 items, 1000 results).
    t.commit();
    // The header fields are set only in the struct, after the rows are committed.
    g_req.requisicao = req;
    g_req.matpac = QStringLiteral("000001");
    g_req.nome = QStringLiteral("MARIA APARECIDA DOS SANTOS");
    g_req.nomeconv = QStringLiteral("UNIMED");
    g_req.datareq = QStringLiteral("10/12/2026");
    g_req.horareq = QStringLiteral("07:40");
    g_req.medreq = QStringLiteral("ANA SOUZA");
    g_req.nascimento = QDate(1958, 3, 14);
}

// A new LaudoEscrito and a new buffer on each iteration, so each timed run repeats the whole
// layout and also includes the file write.
void BM_ArquivoTela(benchmark::State& state)
{
    const QString nome = QDir(g_pasta).filePath(QStringLiteral("tela.txt"));
    for (auto _ : state) {
        LaudoEscrito laudo(g_req, QStringLiteral("01"), QStringLiteral("courier new"));
        QByteArray bytes;
        CanalResultado saida(&bytes);
        laudo.emite(saida);
        // WriteOnly truncates, so the same file is rewritten on each iteration rather than grown.
        QFile f(nome);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
}

// The screen file as the program writes it.
void arquivotela(const QString& nome)
{
    LaudoEscrito laudo(g_req, QStringLiteral("01"), QStringLiteral("courier new"));
    QByteArray bytes;
    CanalResultado saida(&bytes);
    laudo.emite(saida);
    QFile f(nome);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// The floor: the printout's two statements through the C API, then the same bytes written.
void piso(benchsupport::FbApi& api, const QString& nome)
{
    // Static, so the statement text is built on the first call only; the pairs call piso 31 times.
    static const QString resultados = QStringLiteral(
        "select l.ld_exame, l.ld_itemexame, r.rp_codigo, l.ld_resultado, l.ld_texto, r.rp_carimbo from cdlaudos l "
        "join cdexame x on l.ld_exame = x.ex_codigo join cditemexame i on l.ld_exame = i.itex_exame and "
        "l.ld_itemexame = i.itex_item join cdresp r on l.ld_medico = r.rp_codigo where l.ld_requisicao = :requisicao");
    QStringList marcas;
    QVariantMap valores;
    // One named placeholder per exam: k = 0 gives ":e0", bound under "e0" to that exam's code,
    // which is 40 placeholders for the IN list below.
    for (int k = 0; k < g_req.exames.size(); ++k) {
        marcas << QStringLiteral(":e%1").arg(k);
        valores.insert(QStringLiteral("e%1").arg(k), g_req.exames.at(k).codigo);
    }
    const QString itens = QStringLiteral(
                              "select itex_exame, itex_item, itex_tiporesultado, itex_nome, itex_saltos, itex_tamanho, "
                              "itex_unidade, itex_valnormali, itex_valnormalf, itex_textoref from cditemexame where "
                              "itex_exame in (") +
                          marcas.join(QLatin1Char(',')) + QStringLiteral(") order by itex_exame,itex_item");
    // The rows of both statements collect in one list that is never read; only fetching them is
    // timed.
    QList<QStringList> linhas;
    // INT_MAX as the row limit, so every row of the requisition is fetched.
    api.roda(resultados, {{QStringLiteral("requisicao"), g_req.requisicao}}, INT_MAX, &linhas);
    api.roda(itens, valores, INT_MAX, &linhas);
    QFile f(nome);
    f.open(QIODevice::WriteOnly);
    // Writes the bytes made in main, so the floor pays for the queries and the write but not for
    // any layout.
    f.write(g_bytes);
}

// The device is begun before the channel wraps it and ended after the emit; if end reports no PDF,
// the run is marked as an error and the loop stops.
void BM_DispositivoTexto(benchmark::State& state)
{
    const QString nome = QDir(g_pasta).filePath(QStringLiteral("impressora.pdf"));
    for (auto _ : state) {
        LaudoEscrito laudo(g_req, QStringLiteral("01"), QStringLiteral("courier new"));
        print::TextDevice d = print::TextDevice::pdf(nome);
        d.begin();
        CanalResultado saida(&d);
        laudo.emite(saida);
        if (!d.end()) {
            state.SkipWithError("no PDF");
            break;
        }
    }
}

// Times only the file write of the prepared bytes, with no queries and no layout.
void BM_MesmosBytes(benchmark::State& state)
{
    const QString nome = QDir(g_pasta).filePath(QStringLiteral("bytes.txt"));
    for (auto _ : state) {
        QFile f(nome);
        f.open(QIODevice::WriteOnly);
        f.write(g_bytes);
    }
}

}  // namespace

// The order matters: the database, the current folder, TDM and the session fields are all in place
// before criarequisicao and the first emit, and TDM is destroyed only after every benchmark has
// run.
int main(int argc, char** argv)
{
    benchsupport::semtela();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QString senha = benchsupport::senha();
    // QTemporaryDir removes the folder and the database created in it when main returns.
    QTemporaryDir pasta;
    g_pasta = pasta.path();
    // If the database cannot be created, the program exits with 1 before any timing.
    if (!benchsupport::criabase(pasta.path(), true, senha))
        return 1;
    QDir::setCurrent(pasta.path());
    TDM::cria(pasta.path());
    sessao().uscodigo = QStringLiteral("LAB");
    sessao().empcidade = QStringLiteral("Campinas");
    criarequisicao();
    {
        // The block ends the layout and its channel before g_bytes is read below.
        LaudoEscrito laudo(g_req, QStringLiteral("01"), QStringLiteral("courier new"));
        CanalResultado saida(&g_bytes);
        laudo.emite(saida);
    }
    // Pages are counted as form feeds plus one: a stream with 3 '\f' reports 4 pages.
    std::fprintf(stderr, "screen stream: %lld bytes, %lld pages\n", static_cast<long long>(g_bytes.size()),
                 static_cast<long long>(g_bytes.count('\f') + 1));
    {
        // The C API connection opens the same database file under the base folder, as SYSDBA with
        // the generated password.
        benchsupport::FbApi api(caminhosbanco(pasta.path() + QStringLiteral("/base"), QStringLiteral("1")).bdqhm,
                                QStringLiteral("SYSDBA"), senha);
        const QString tela = QDir(g_pasta).filePath(QStringLiteral("tela.txt"));
        const QString bytes = QDir(g_pasta).filePath(QStringLiteral("piso.txt"));
        // Times arquivotela against piso in 31 pairs; the times are multiplied by 1000 below, so
        // pares reports them in seconds, and razao is the median of the per-pair ratios.
        const benchsupport::Pares p =
            benchsupport::pares(31, [&] { arquivotela(tela); }, [&] { piso(api, bytes); });
        std::printf("screen file, 40 exams: program %.2f ms, floor %.2f ms, median pair ratio %.2f\n",
                    p.programa * 1000, p.piso * 1000, p.razao);
    }
    // Registered only after the pair timing and the closing of the C API connection, so the Google
    // Benchmark runs do not overlap either.
    benchmark::RegisterBenchmark("ArquivoTela40x25", BM_ArquivoTela)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DispositivoTextoPdf40x25", BM_DispositivoTexto)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MesmosBytesSemLayout", BM_MesmosBytes)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TDM::destroi();
    return 0;
}

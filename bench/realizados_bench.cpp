// The list of exams already done for one month among 200,000 stored records of five years
// (CLINICA_BENCH_REGISTROS names other sizes, comma-separated), through the list routine of the window,
// beside the same statement in isql-fb (SET STATS). Medians of the same number of runs on each side.
// The generated databases are kept beside this program (bench-dados-realizados/).
#include "foundation/instalacao.h"
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "imaging/regras/realizados.h"
#include "platform/db/query.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include "base.h"
#include "isql.h"

#include <cstdio>

namespace {

// Seven timed runs follow one untimed warm-up call, and the same count is passed to isql-fb.
constexpr int kVezesRealizados = 7;

// Records over the five years before 2026-12-31, on 5,000 patients and the demo exams and physicians.
const char* kGeracaoRealizados = R"(
EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
BEGIN
  DELETE FROM cdimagemvideo;
  WHILE (i < 5000) DO BEGIN
    UPDATE OR INSERT INTO cdpac (pc_mat, pc_nome, pc_dtnas) VALUES (LPAD(100000 + :i, 6, '0'),
      'PACIENTE ' || LPAD(:i, 5, '0'), DATE '1960-01-01') MATCHING (pc_mat);
    i = i + 1;
  END
  i = 0;
  WHILE (i < %1) DO BEGIN
    INSERT INTO cdimagemvideo (img_requisicao, img_exame, img_mat, img_data, img_hora, img_medico, img_usuario,
      img_laudo)
    VALUES (LPAD(:i, 6, '0'), DECODE(MOD(:i, 2), 0, '0010', '0008'), LPAD(100000 + MOD(:i * 7, 5000), 6, '0'),
      DATEADD(-MOD(:i, 1826) DAY TO DATE '2026-12-31'), '10:00', DECODE(MOD(:i, 3), 0, '0001', 1, '0002', '0003'),
      '000', '01-02-03-');
    i = i + 1;
  END
END
)";

// Read by rodarealizados and set once in main, before any size runs.
QString g_senharealizados;

int rodarealizados(int registros, const QString& raiz)
{
    const QString pasta = raiz + QStringLiteral("/registros-") + QString::number(registros);
    const QString prefixo = pasta + QStringLiteral("/base");
    const QString banco = caminhosbanco(prefixo, QStringLiteral("1")).bdqhm;
    // Checked before creation, so rows and index statistics are generated only for a new database.
    const bool novo = !QFileInfo::exists(banco);
    if (novo) {
        if (!benchsupport::criabase(pasta, true, g_senharealizados))
            return 1;
    }
    QDir::setCurrent(pasta);
    TDM::cria(pasta);
    if (novo) {
        QElapsedTimer t;
        t.start();
        // The block goes to db::execute as one statement, so it carries no SET TERM or COMMIT; %1
        // is the record count. It clears cdimagemvideo first, and UPDATE OR INSERT … MATCHING
        // keeps the 5,000 patients from being duplicated.
        db::execute(DM().bdqhm(), QString::fromLatin1(kGeracaoRealizados).arg(registros));
        // Recomputes the date index's selectivity after the bulk load.
        db::execute(DM().bdqhm(), QStringLiteral("SET STATISTICS INDEX idx_cdimagemvideo_img_data"));
        std::printf("%d records generated in %.1f s (%s)\n", registros, t.elapsed() / 1000.0, qPrintable(pasta));
    }
    FiltroRealizados f;
    // Record i is dated (i mod 1826) days before 2026-12-31, so November takes offsets 31 to 60.
    // At 200,000 records, 200,000 = 1,826 × 109 + 966, so offsets below 966 hold 110 records each
    // and the month holds 3,300.
    f.de = QDate(2026, 11, 1);
    f.ate = QDate(2026, 11, 30);
    f.ordem = FiltroRealizados::Ordem::Nome;
    // Untimed warm-up; linhas is overwritten by each timed run, so it ends with the last count.
    int linhas = int(listarealizados(f).size());  // warm-up
    std::vector<double> tempos;
    for (int i = 0; i < kVezesRealizados; ++i) {
        QElapsedTimer t;
        t.start();
        linhas = int(listarealizados(f).size());
        // Stored in seconds and printed as milliseconds.
        tempos.push_back(t.nsecsElapsed() / 1e9);
    }
    TDM::destroi();
    // The same query for isql-fb spells the filter's dates as literals and orders by patient name,
    // as Ordem::Nome does.
    const QString sql = QStringLiteral(
        "select i.img_data, i.img_hora, i.img_requisicao, e.ex_nome, i.img_laudo, r.rp_nome, p.pc_nome, "
        "p.pc_dtnas, i.img_usuario, i.img_exame, i.img_medico from cdimagemvideo i "
        "join cdpac p on p.pc_mat = i.img_mat join cdexame e on e.ex_codigo = i.img_exame "
        "join cdresp r on r.rp_codigo = i.img_medico "
        "where i.img_data between date '2026-11-01' and date '2026-11-30' order by p.pc_nome;");
    std::printf("\n%d records: one month, %d rows (median of %d, ms)\n", registros, linhas, kVezesRealizados);
    std::printf("%-12s %10s\n", "list", "isql-fb");
    std::printf("%-12.2f %10.2f\n", benchsupport::mediana(tempos) * 1000,
                benchsupport::tempoisql(banco, g_senharealizados, sql, kVezesRealizados) * 1000);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    g_senharealizados = benchsupport::senha();
    // 200,000 unless the variable is set. An entry that is not a number becomes 0 through toInt.
    QList<int> tamanhos{200000};
    if (!qEnvironmentVariableIsEmpty("CLINICA_BENCH_REGISTROS")) {
        tamanhos.clear();
        for (const QString& t : qEnvironmentVariable("CLINICA_BENCH_REGISTROS").split(QLatin1Char(',')))
            tamanhos << t.toInt();
    }
    const QString raiz = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-dados-realizados");
    // Sizes run in the given order, each in its own registros-N folder, and the first failure ends
    // the program with 1.
    for (int n : tamanhos)
        if (rodarealizados(n, raiz) != 0)
            return 1;
    return 0;
}

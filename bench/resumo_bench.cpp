// The attendance summary of a year by every physician: 1,000,000 visits of the year among 2,000,000
// of four years by default (CLINICA_BENCH_RESUMO names others as "year,total": "1000000,5000000" for a
// busy hospital's history), counted by the summary's rules, interleaved with its floor: the same
// statement with the same values through Firebird's C API (prepared once; per run a transaction,
// execute, fetch every row, commit) and the same lines formatted with plain Qt. Medians of the same
// number of runs; "ratio" reads program / floor. The generated database is kept beside this program
// (bench-dados/).
#include "foundation/regras/dmbase.h"
#include "frontdesk/regras/resumoatend.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include "base.h"
#include "fbapi.h"
#include "isql.h"

#include <climits>
#include <cstdio>

namespace {

constexpr int kVezes = 5;

// 40 physicians and 12 insurers.
const char* kCadastros = R"(
SET TERM ^;
EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
BEGIN
  WHILE (i < 40) DO BEGIN
    INSERT INTO cdresp (rp_codigo, rp_nome) VALUES (LPAD(:i + 1, 4, '0'), 'PROFISSIONAL DO RESUMO ' || :i);
    i = i + 1;
  END
  i = 0;
  WHILE (i < 12) DO BEGIN
    INSERT INTO cdconv (cv_codigo, cv_nome) VALUES (LPAD(:i + 1, 2, '0'), 'CONVENIO ' || :i);
    i = i + 1;
  END
END^
SET TERM ;^
COMMIT;
)";

// Visits %1 to %2 (registers): the first %3 in the 365 days before today, the rest over three years before.
const char* kVisitas = R"(
SET TERM ^;
EXECUTE BLOCK AS
DECLARE i INTEGER = %1;
BEGIN
  WHILE (i < %2) DO BEGIN
    INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_cr)
    VALUES (:i, LPAD(MOD(:i * 7919, 100000), 6, '0'),
      IIF(:i < %3, DATEADD(-1 - MOD(:i, 365) DAY TO CURRENT_DATE), DATEADD(-366 - MOD(:i, 1095) DAY TO CURRENT_DATE)),
      LPAD(7 + MOD(:i, 12), 2, '0') || ':' || LPAD(MOD(:i, 4) * 15, 2, '0'), LPAD(MOD(:i, 40) + 1, 4, '0'),
      LPAD(MOD(:i / 40, 12) + 1, 2, '0'), DECODE(MOD(:i, 4), 0, 'C', 1, 'U', 2, 'R', 'E'));
    i = i + 1;
  END
END^
SET TERM ;^
COMMIT;
)";

// The summary's statement for every physician, as its rules run it.
const char* kSql =
    "select rp_codigo, rp_nome, cv_codigo, cv_nome, count(*) as qtde from cdhistp, cdresp, cdconv "
    "where hp_medico = rp_codigo and hp_conv = cv_codigo and hp_cr in ('C', 'U', 'R') and hp_data between :di and :df "
    "group by rp_nome, rp_codigo, cv_nome, cv_codigo order by rp_nome, rp_codigo, cv_nome, cv_codigo";

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::semtela();
    QApplication app(argc, argv);
    const QString senha = benchsupport::senha();
    const auto [ano, total] = benchsupport::tamanhos("CLINICA_BENCH_RESUMO", 1000000, 2000000);
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-dados/resumo-") +
                          QString::number(ano) + QLatin1Char('-') + QString::number(total);
    const QString banco =
        benchsupport::geradados(pasta, senha, kCadastros, kVisitas, ano, total, "idx_cdhistp_hp_data", "visits");
    if (banco.isEmpty())
        return 1;
    QDir::setCurrent(pasta);
    TDM::cria(pasta);
    const QDate hoje = DM().dataservidor().date();
    const QDate inicio = hoje.addDays(-365), fim = hoje.addDays(-1);

    benchsupport::FbApi api(banco, QStringLiteral("SYSDBA"), senha);
    const QVariantMap valores{{QStringLiteral("di"), inicio}, {QStringLiteral("df"), fim}};
    QStringList linhas;
    int grupos = 0;
    const benchsupport::Pares t = benchsupport::pares(
        kVezes, [&] { linhas = linhasresumoatendimento(DM().bdqhm(), QString(), inicio, fim); },
        [&] {
            QList<QStringList> rows;
            grupos = api.roda(QString::fromLatin1(kSql), valores, INT_MAX, &rows);
            QStringList piso;
            for (const QStringList& r : rows)
                piso << r.at(1).leftJustified(25, QLatin1Char(' '), true) + QLatin1Char(' ') +
                            r.at(3).leftJustified(13, QLatin1Char(' '), true) + QLatin1Char(' ') +
                            r.at(4).rightJustified(5, QLatin1Char('0'));
        });
    TDM::destroi();

    std::printf("\n== Attendance summary of a year, every physician: %d visits in the year among %d, %d groups, "
                "%lld memo lines (median of %d, s)\n",
                ano, total, grupos, static_cast<long long>(linhas.size()), kVezes);
    std::printf("%-32s %9s %9s %7s\n", "", "program", "floor", "ratio");
    std::printf("%-32s %9.3f %9.3f %7.2f\n", "SummaryOfAYear", t.programa, t.piso, t.razao);
    return 0;
}

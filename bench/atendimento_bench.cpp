// The attendance desk's re-query of one physician's day (waiting and attended lists, as the refresh
// timer runs it) on 5,000,000 generated visits over ten years of 300 physicians, next to the same two
// statements run by Firebird's own isql-fb on the same database. "ratio" reads desk / isql.
// CLINICA_BENCH_VISITAS sets another number of visits.
#include "attendance/atendpac.h"
#include "attendance/visitas.h"
#include "foundation/instalacao.h"
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include "base.h"
#include "isql.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString g_banco;
QString g_senha;
double g_isql = 0;

// 299 physicians besides the demo's 0001, 200,000 patients, then the visits in blocks of 500,000,
// the newest on today: about 4.6 visits per physician and day.
const char* kProfissionais = R"(
SET TERM ^;
EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
BEGIN
  WHILE (i < 299) DO BEGIN
    INSERT INTO cdresp (rp_codigo, rp_nome, rp_uf, rp_crm, rp_status, rp_espec, rp_cidade)
    VALUES (LPAD(:i + 100, 4, '0'), 'MEDICO ' || :i, 'SP', :i, 'M', '001', 'CAMPINAS');
    i = i + 1;
  END
  i = 0;
  WHILE (i < 200000) DO BEGIN
    INSERT INTO cdpac (pc_mat, pc_nome, pc_dtnas, pc_conv)
    VALUES (LPAD(:i + 100, 6, '0'), 'PACIENTE ' || :i, DATEADD(-MOD(:i, 30000) DAY TO CURRENT_DATE),
      '0' || (MOD(:i, 4) + 1));
    i = i + 1;
  END
END^
SET TERM ;^
COMMIT;
)";

const char* kVisitas = R"(
SET TERM ^;
EXECUTE BLOCK AS
DECLARE i INTEGER = %1;
DECLARE d INTEGER;
DECLARE m INTEGER;
BEGIN
  WHILE (i < %2) DO BEGIN
    d = (%3 - i) / %4;
    m = MOD(:i, 300);
    INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_proced, hp_cr, hp_descricao,
      hp_status_atend, hp_senha, hp_requisicao)
    VALUES (:i, LPAD(MOD(:i, 200000) + 100, 6, '0'), DATEADD(-:d DAY TO CURRENT_DATE),
      LPAD(7 + MOD(:i / 300, 12), 2, '0') || ':' || LPAD(MOD(:i, 4) * 15, 2, '0'),
      IIF(:m = 0, '0001', LPAD(:m + 99, 4, '0')), '0' || (MOD(:i, 4) + 1), '0001',
      DECODE(MOD(:i, 11), 0, 'R', 1, 'A', 2, 'E', 3, 'U', 'C'), 'CONSULTA',
      IIF(:d = 0, IIF(MOD(:i, 3) = 0, '4', '2'), '4'), '', LPAD(MOD(:i, 1000000), 6, '0'));
    i = i + 1;
  END
END^
SET TERM ;^
COMMIT;
)";

double tempoisql(const QString& sql, int vezes) { return benchsupport::tempoisql(g_banco, g_senha, sql, vezes); }

// The two statements of the desk's refresh, with their values in place of the parameters.
QString sqldodia(const QDate& dia)
{
    QString lote;
    for (visita::Lista l : {visita::Lista::Espera, visita::Lista::Atendidos}) {
        visita::Filtro f;
        f.lista = l;
        f.data = dia;
        f.medico = QStringLiteral("0001");
        QString sql = visita::consultalista(f, QStringLiteral("cv_cnpj")).sql;
        sql.replace(QStringLiteral(":data"), QStringLiteral("DATE '") + dia.toString(Qt::ISODate) + QLatin1Char('\''));
        sql.replace(QStringLiteral(":medico"), QStringLiteral("'0001'"));
        lote += sql + QStringLiteral(";\n");
    }
    return lote;
}

void BM_ReconsultaDesk(benchmark::State& state)
{
    Tfrmatendpaciente3 desk;
    desk.inicia();
    QElapsedTimer t;
    t.start();
    for (auto _ : state)
        desk.Timer1Timer();
    const double porvez = t.nsecsElapsed() / 1e9 / double(state.iterations());
    state.counters["waiting"] = desk.findChild<QTableWidget*>(QStringLiteral("pesq_cons"))->rowCount();
    state.counters["attended"] = desk.findChild<QTableWidget*>(QStringLiteral("pesq_atend"))->rowCount();
    state.counters["isql_ms"] = g_isql * 1000;
    state.counters["ratio"] = porvez / g_isql;
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::semtela();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    benchmark::Initialize(&argc, argv);
    g_senha = benchsupport::senha();
    const int visitas = qEnvironmentVariableIsEmpty("CLINICA_BENCH_VISITAS")
                            ? 5000000
                            : qEnvironmentVariableIntValue("CLINICA_BENCH_VISITAS");

    QTemporaryDir pasta;
    const QString prefixo = pasta.filePath(QStringLiteral("base"));
    if (!benchsupport::criabase(pasta.path(), true, g_senha))
        return 1;
    g_banco = caminhosbanco(prefixo, QStringLiteral("1")).bdqhm;
    QElapsedTimer t;
    t.start();
    benchsupport::isql(g_banco, g_senha, QString::fromLatin1(kProfissionais));
    const int primeiro = 1000;  // above the demo's registers
    const int fim = primeiro + visitas;
    const int pordia = std::max(1, visitas / 3650);
    for (int de = primeiro; de < fim; de += 500000)
        benchsupport::isql(
            g_banco, g_senha,
            QString::fromLatin1(kVisitas).arg(de).arg(std::min(fim, de + 500000)).arg(fim - 1).arg(pordia));
    benchsupport::isql(g_banco, g_senha,
                       QStringLiteral(
                           "SET STATISTICS INDEX idx_cdhistp_hp_medico_hp_data;\nSET STATISTICS INDEX "
                           "idx_cdhistp_hp_data;\nSET STATISTICS INDEX idx_cdhistp_hp_mat_hp_data;\nCOMMIT;\n"));
    std::printf("%d visits of 300 physicians generated in %.1f s\n", visitas, t.elapsed() / 1000.0);

    // isql-fb opens the database with an engine of its own: measure it before this process connects.
    const QDate hoje = QDate::currentDate();
    g_isql = tempoisql(sqldodia(hoje), 200);
    std::printf("isql-fb: %.3f ms per re-query of the day\n%s", g_isql * 1000, qPrintable(sqldodia(hoje)));

    QDir::setCurrent(pasta.path());
    TDM::cria(pasta.path());
    Sessao& s = sessao();
    s.usresp = QStringLiteral("0001");
    s.uscodigo = QStringLiteral("MED");
    s.histrestrito = QStringLiteral("N");
    s.datasis = hoje.toString(QStringLiteral("dd/MM/yyyy"));

    benchmark::RegisterBenchmark("DeskRequeryOfADay", BM_ReconsultaDesk)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TDM::destroi();
    return 0;
}

// The attendance desk's re-query of one physician's day (waiting and attended lists, as the refresh
// timer runs it), and the earlier one-list desk's (its one queue of the day, keeping the selection), on
// 5,000,000 generated visits over ten years of 300 physicians, each beside its floor: the
// same two statements through Firebird's C API, prepared once, every row fetched and written into a
// plain QTableWidget (the columns the desk shows). The two run in turn in this process, after a
// warm-up; the medians of each and the median of the pair ratios (desk / floor) are printed, with
// isql-fb's own figure for the statements alone. CLINICA_BENCH_VISITAS sets another number of visits.
#include "attendance/atendpac.h"
#include "attendance/regras/visitas.h"
#include "foundation/instalacao.h"
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "frontdesk/atendpac.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QTemporaryDir>
#include <functional>
#include "base.h"
#include "fbapi.h"
#include "isql.h"

#include <climits>
#include <cstdio>
#include <vector>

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

// The desk's two statements of `dia` with their values.
QList<visita::Consulta> consultasdodia(const QDate& dia)
{
    QList<visita::Consulta> r;
    for (visita::Lista l : {visita::Lista::Espera, visita::Lista::Atendidos}) {
        visita::Filtro f;
        f.lista = l;
        f.data = dia;
        f.medico = QStringLiteral("0001");
        r << visita::consultalista(f, QStringLiteral("cv_cnpj"));
    }
    return r;
}

// The earlier desk's one statement of `dia`.
QList<visita::Consulta> filadodia(const QDate& dia)
{
    visita::Filtro f;
    f.tipos = visita::Tipos::Todas;
    f.data = dia;
    f.medico = QStringLiteral("0001");
    return {visita::consultafila(f)};
}

// The statements of a desk's refresh, with their values in place of the parameters.
QString sqldodia(const QList<visita::Consulta>& consultas)
{
    QString lote;
    for (const visita::Consulta& c : consultas)
        lote += benchsupport::comliterais(c.sql, c.parametros) + QStringLiteral(";\n");
    return lote;
}

// The columns a statement selects, as its text lists them.
QStringList camposde(const QString& sql)
{
    const qsizetype de = sql.indexOf(QStringLiteral("select ")) + 7;
    QStringList campos = sql.mid(de, sql.indexOf(QStringLiteral(" from ")) - de).split(QLatin1Char(','));
    for (QString& c : campos)
        c = c.trimmed();
    return campos;
}

// The floor: each statement run through the C API and its rows written into a plain table of the
// columns `mostradas`.
struct Piso {
    Piso(const QString& banco, const QString& senha, QList<visita::Consulta> c, QStringList m)
        : api(banco, QStringLiteral("SYSDBA"), senha), consultas(std::move(c)), mostradas(std::move(m))
    {
    }
    benchsupport::FbApi api;
    QList<visita::Consulta> consultas;
    QStringList mostradas;
    QTableWidget tabelas[2];
    int linhas[2] = {0, 0};

    void roda()
    {
        for (int k = 0; k < consultas.size(); ++k) {
            const visita::Consulta& c = consultas.at(k);
            const QStringList campos = camposde(c.sql);
            QList<QStringList> rows;
            linhas[k] = api.roda(c.sql, c.parametros, INT_MAX, &rows);
            QTableWidget& t = tabelas[k];
            t.setUpdatesEnabled(false);
            t.setRowCount(0);
            t.setColumnCount(int(mostradas.size()));
            t.setRowCount(int(rows.size()));
            for (int r = 0; r < rows.size(); ++r)
                for (int col = 0; col < mostradas.size(); ++col)
                    t.setItem(r, col, new QTableWidgetItem(rows.at(r).value(int(campos.indexOf(mostradas.at(col))))));
            t.setUpdatesEnabled(true);
        }
    }
};

double segundos(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::semtela();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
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
    // Above every register of the demo data.
    const int primeiro =
        benchsupport::valorisql(g_banco, g_senha, QStringLiteral("select max(hp_registro) from cdhistp")).toInt() + 1;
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
    const int geradas = benchsupport::valorisql(g_banco, g_senha,
                                                QStringLiteral("select count(*) from cdhistp where hp_registro >= ") +
                                                    QString::number(primeiro))
                            .toInt();
    benchsupport::confere(geradas == visitas, "not every visit was generated");
    std::printf("%d visits of 300 physicians generated in %.1f s\n", visitas, t.elapsed() / 1000.0);

    // isql-fb opens the database with an engine of its own: measure it before this process connects.
    const QDate hoje = QDate::currentDate();
    g_isql = tempoisql(sqldodia(consultasdodia(hoje)), 200);
    std::printf("isql-fb: %.3f ms per re-query of the day\n%s", g_isql * 1000,
                qPrintable(sqldodia(consultasdodia(hoje))));
    const double isqlfila = tempoisql(sqldodia(filadodia(hoje)), 200);
    std::printf("isql-fb: %.3f ms per re-query of the one-list desk's day\n%s", isqlfila * 1000,
                qPrintable(sqldodia(filadodia(hoje))));

    QDir::setCurrent(pasta.path());
    TDM::cria(pasta.path());
    Sessao& s = sessao();
    s.usresp = QStringLiteral("0001");
    s.uscodigo = QStringLiteral("MED");
    s.histrestrito = QStringLiteral("N");
    s.datasis = hoje.toString(QStringLiteral("dd/MM/yyyy"));

    const int vezes =
        qEnvironmentVariableIsEmpty("CLINICA_BENCH_VEZES") ? 40 : qEnvironmentVariableIntValue("CLINICA_BENCH_VEZES");
    {
        Tfrmatendpaciente3 desk;
        desk.inicia();
        Piso piso(g_banco, g_senha, consultasdodia(hoje),
                  {QStringLiteral("hp_status_atend"), QStringLiteral("hp_hora"), QStringLiteral("hp_cr"),
                   QStringLiteral("pc_nome"), QStringLiteral("pc_dtnas"), QStringLiteral("cv_nome"),
                   QStringLiteral("hp_descricao")});
        for (int i = 0; i < 5; ++i) {
            desk.Timer1Timer();
            piso.roda();
        }
        std::vector<double> a, b, razoes;
        for (int i = 0; i < vezes; ++i) {
            a.push_back(segundos([&] { desk.Timer1Timer(); }));
            b.push_back(segundos([&] { piso.roda(); }));
            razoes.push_back(a.back() / b.back());
        }
        const int espera = desk.findChild<QTableWidget*>(QStringLiteral("pesq_cons"))->rowCount();
        const int atendidos = desk.findChild<QTableWidget*>(QStringLiteral("pesq_atend"))->rowCount();
        benchsupport::confere(espera == piso.linhas[0] && atendidos == piso.linhas[1],
                              "the desk and its floor listed different rows");
        std::printf("\n== desk re-query of a day, %d visits: %d waiting, %d attended (median of %d pairs)\n",
                    visitas, espera, atendidos, vezes);
        std::printf("%-28s %10s %10s %10s %10s\n", "", "desk ms", "floor ms", "ratio", "isql ms");
        std::printf("%-28s %10.3f %10.3f %10.2f %10.3f\n", "DeskRequeryOfADay", benchsupport::mediana(a) * 1000,
                    benchsupport::mediana(b) * 1000, benchsupport::mediana(razoes), g_isql * 1000);
    }
    {
        Tfrmatendpaciente desk;
        desk.inicia();
        auto* fila = desk.findChild<QTableWidget*>(QStringLiteral("grid_cons"));
        // A few selected visits, which every re-query selects again.
        for (int r = 0; r < fila->rowCount(); r += 3)
            fila->selectionModel()->select(fila->model()->index(r, 1),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        Piso piso(g_banco, g_senha, filadodia(hoje),
                  {QStringLiteral("hp_status_atend"), QStringLiteral("hp_hora"), QStringLiteral("hp_cr"),
                   QStringLiteral("pc_nome"), QStringLiteral("cv_nome"), QStringLiteral("hp_descricao")});
        for (int i = 0; i < 5; ++i) {
            desk.Timer1Timer();
            piso.roda();
        }
        std::vector<double> a, b, razoes;
        for (int i = 0; i < vezes; ++i) {
            a.push_back(segundos([&] { desk.Timer1Timer(); }));
            b.push_back(segundos([&] { piso.roda(); }));
            razoes.push_back(a.back() / b.back());
        }
        benchsupport::confere(fila->rowCount() == piso.linhas[0], "the one-list desk and its floor listed different rows");
        std::printf("\n== one-list desk re-query of a day, %d visits: %d in the queue (median of %d pairs)\n",
                    visitas, fila->rowCount(), vezes);
        std::printf("%-28s %10s %10s %10s %10s\n", "", "desk ms", "floor ms", "ratio", "isql ms");
        std::printf("%-28s %10.3f %10.3f %10.2f %10.3f\n", "OneListDeskRequeryOfADay",
                    benchsupport::mediana(a) * 1000, benchsupport::mediana(b) * 1000, benchsupport::mediana(razoes),
                    isqlfila * 1000);
    }
    TDM::destroi();
    return 0;
}

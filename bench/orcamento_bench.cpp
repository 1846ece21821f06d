// The budget lookup ("Consultar Orçamentos") among 2,000,000 generated budget items over ten years: a
// year's budgets (by `oc_data` in the period) and the budgets of a requester's name prefix, each timed
// through the window as the user meets it, from "&Consultar" to the first screen of rows drawn in its
// grid. Each run is interleaved with its floor: the window's statement with the same values through
// Firebird's C API (prepared once; per run a transaction, execute, fetch the first screen, commit) and
// the same rows put in a plain QTableWidget and drawn. The window is opened once, so that its
// statements are prepared once as the floor's are; a warm-up run of each side comes first. The
// figures are medians of the same number of runs; "ratio" is the median of the pair ratios, window /
// floor. The window keeps its list open for the grid to scroll until the next search closes it: that
// close is counted with its step and done before the floor runs, since a sort run while another one
// holds the engine's sort memory runs faster than one run alone ("floor, window open" shows the floor
// run beside the open list). CLINICA_BENCH_ORCAMENTOS sets another number of items; the generated database is kept
// beside this program (bench-dados/).
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "frontdesk/orcamento.h"
#include "frontdesk/regras/orcamento.h"
#include "platform/db/preparada.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTableWidgetItem>
#include "base.h"
#include "fbapi.h"
#include "isql.h"

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// A budget item: three items a budget, spread over the 3650 days up to today and 50,000 requesters.
const char* kItem = R"(
    INSERT INTO cdorcamento (oc_codigo, oc_exame, oc_taxa, oc_proced, oc_nome, oc_data, oc_conv, oc_req, oc_forma,
      oc_obs, oc_valor, oc_posto, oc_usuario)
    VALUES (:i / 3 + 1, LPAD(MOD(:i, 9) + 1, 4, '0'), '', '', 'EXAME ' || MOD(:i, 9),
      DATEADD(-MOD(:i / 3, 3650) DAY TO CURRENT_DATE), '0' || (MOD(:i, 3) + 1),
      'REQUISITANTE ' || LPAD(MOD(:i / 3, 50000), 5, '0'), 'DINHEIRO', '', 35.5, '001', 'REC');)";

constexpr int kVezes = 15;
// Rows the window reads at once: its first screens.
constexpr int kTela = 256;

struct Passo {
    const char* nome;
    QString sql;
    QVariantMap valores;
    std::function<void(TFrmconsultaorcamento&)> prepara;  // the fields as the user fills them
    std::vector<double> janela, piso, razoes;
    std::vector<double> aolado;  // the floor run while the window's list is still open
    int linhas = 0;
};

// The window's step: "&Consultar" pressed, the grid's first screen drawn.
double consulta(TFrmconsultaorcamento& j, Passo& p)
{
    p.prepara(j);
    QElapsedTimer t;
    t.start();
    benchsupport::controle<QPushButton>(j, "btgravar")->click();
    QCoreApplication::processEvents();
    benchsupport::controle<QTableView>(j, "DBGrid1")->viewport()->repaint();
    const double s = t.nsecsElapsed() / 1e6;
    p.linhas = j.modelo().rowCount();
    return s;
}

// The floor: the statement's first screen through the C API, put in a plain table and drawn.
double piso(benchsupport::FbApi& api, QTableWidget& grade, const Passo& p, int* linhas)
{
    QElapsedTimer t;
    t.start();
    QList<QStringList> l;
    *linhas = api.roda(p.sql, p.valores, kTela, &l);
    grade.clearContents();
    grade.setRowCount(int(l.size()));
    grade.setColumnCount(l.isEmpty() ? 0 : int(l.first().size()));
    for (int r = 0; r < l.size(); ++r)
        for (int c = 0; c < l.at(r).size(); ++c)
            grade.setItem(r, c, new QTableWidgetItem(l.at(r).at(c)));
    QCoreApplication::processEvents();
    grade.viewport()->repaint();
    return t.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::semtela();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString senha = benchsupport::senha();
    const int itens = qEnvironmentVariableIsEmpty("CLINICA_BENCH_ORCAMENTOS")
                          ? 2000000
                          : qEnvironmentVariableIntValue("CLINICA_BENCH_ORCAMENTOS");

    const QString pasta =
        QCoreApplication::applicationDirPath() + QStringLiteral("/bench-dados/orcamentos-") + QString::number(itens);
    const QString banco = caminhosbanco(pasta + QStringLiteral("/base"), QStringLiteral("1")).bdqhm;
    if (!QFileInfo::exists(banco)) {
        if (!benchsupport::criabase(pasta, true, senha))
            return 1;
        QElapsedTimer t;
        t.start();
        for (int de = 0; de < itens; de += 500000)
            benchsupport::isql(banco, senha, benchsupport::laco(de, std::min(itens, de + 500000), kItem));
        benchsupport::isql(banco, senha,
                           QStringLiteral("SET STATISTICS INDEX idx_cdorcamento_oc_data;\n"
                                          "SET STATISTICS INDEX idx_cdorcamento_oc_req;\nCOMMIT;\n"));
        std::printf("%d budget items generated in %.1f s (%s)\n", itens, t.elapsed() / 1000.0, qPrintable(pasta));
    }
    benchsupport::confere(
        benchsupport::valorisql(banco, senha, QStringLiteral("select count(*) from cdorcamento")).toLongLong() >= itens,
        "budget items generated");

    QDir::setCurrent(pasta);
    TDM::cria(pasta);
    sessao().uscodigo = QStringLiteral("REC");
    const QDate hoje = DM().dataservidor().date();
    const QDate inicio = hoje.addDays(-365);
    const QString nome = QStringLiteral("REQUISITANTE 0123");
    const auto data = [](TFrmconsultaorcamento& j, const char* campo, const QDate& d) {
        benchsupport::controle<ui::DateField>(j, campo)->setValue(d);
    };

    std::vector<Passo> passos;
    passos.push_back({"BudgetsOfAYear",
                      orcamento::sqlpesquisa(false),
                      {{QStringLiteral("ini"), inicio}, {QStringLiteral("fim"), hoje}},
                      [&](TFrmconsultaorcamento& j) {
                          benchsupport::controle<ui::Edit>(j, "EditNome")->clear();
                          data(j, "ed_dtinicio", inicio);
                          data(j, "ed_dtfinal", hoje);
                      },
                      {},
                      {},
                      {},
                      {}});
    passos.push_back({"BudgetsByRequesterName",
                      orcamento::sqlpesquisa(true),
                      {{QStringLiteral("nome"), nome}},
                      [&](TFrmconsultaorcamento& j) { benchsupport::controle<ui::Edit>(j, "EditNome")->setText(nome); },
                      {},
                      {},
                      {},
                      {}});

    {
        benchsupport::FbApi api(banco, QStringLiteral("SYSDBA"), senha);
        TFrmconsultaorcamento janela;
        janela.show();
        QTableWidget grade;
        grade.resize(janela.size());
        grade.show();
        QCoreApplication::processEvents();
        for (Passo& p : passos) {
            int linhaspiso = 0;
            consulta(janela, p);
            piso(api, grade, p, &linhaspiso);
            janela.modelo().fecha();
            for (int i = 0; i < kVezes; ++i) {
                const double passo = consulta(janela, p);
                p.aolado.push_back(piso(api, grade, p, &linhaspiso));
                benchsupport::confere(std::min(p.linhas, kTela) == linhaspiso,
                                      "the window and its floor listed different rows");
                // The list stays open for the grid to scroll; the next search closes it first. It is
                // closed here, its time counted with the window's step, so that the floor runs as a
                // program of its own would: a sort run while another one holds the engine's sort
                // memory goes faster than one run alone.
                QElapsedTimer f;
                f.start();
                janela.modelo().fecha();
                p.janela.push_back(passo + f.nsecsElapsed() / 1e6);
                p.piso.push_back(piso(api, grade, p, &linhaspiso));
                p.razoes.push_back(p.janela.back() / p.piso.back());
            }
        }
        // Every row of the year, once: the rows the search finds.
        QList<QVariant> todas;
        db::Preparada contagem(DM().bdqhm(), QStringLiteral("select count(*) from cdorcamento where oc_data between "
                                                            ":ini and :fim"));
        contagem.appendRows(passos.front().valores, todas);
        std::printf("\n== among %d budget items, the lookup's first screen (median of %d, ms); a year: %lld rows\n",
                    itens, kVezes, todas.value(0).toLongLong());
    }
    std::printf("%-28s %9s %9s %7s %20s\n", "", "window", "floor", "ratio", "floor, window open");
    for (const Passo& p : passos)
        std::printf("%-28s %9.2f %9.2f %7.2f %20.2f\n", p.nome, benchsupport::mediana(p.janela),
                    benchsupport::mediana(p.piso), benchsupport::mediana(p.razoes), benchsupport::mediana(p.aolado));
    TDM::destroi();
    return 0;
}

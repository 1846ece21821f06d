// The cashier's day view, all insurers: a click on "PD" and on "TD" reading its four lists (stays,
// urgency accounts, requisitions, consultations) of one day among 5,000,000 generated billable lines
// and 1,000,000 requisitions spread over ten years; each run interleaved with its floor: the same four
// statements with the same values through Firebird's C API (prepared once; per run a transaction,
// execute, fetch every row, commit) and the same rows written into four plain QTableWidgets. Each case
// is timed with the windows hidden (the step alone) and shown (off screen, with the paint the step
// leads to). The figures are medians of the same number of runs; "ratio" reads program / floor.
// CLINICA_BENCH_LINHAS and CLINICA_BENCH_REQUISICOES set other sizes; the data is generated once a day
// beside the program.
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "frontdesk/diacaixa.h"
#include "frontdesk/regras/agendacaixa.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTableWidget>
#include <QVBoxLayout>
#include "base.h"
#include "fbapi.h"
#include "isql.h"

#include <cstdio>
#include <vector>

namespace {

QString lacocaixa(qint64 de, qint64 ate, const char* insercao)
{
    return QStringLiteral(
               "SET TERM ^;\nEXECUTE BLOCK AS\nDECLARE i INTEGER = %1;\nBEGIN\n  WHILE (i < %2) DO BEGIN\n%3\n"
               "    i = i + 1;\n  END\nEND^\nSET TERM ;^\nCOMMIT;\n")
        .arg(de)
        .arg(ate)
        .arg(QString::fromLatin1(insercao));
}

// A billable line over the 3650 days up to today: consultations, exam lines of requisitions and
// urgency lines, a fifth of them received.
const char* kLinha = R"(
    INSERT INTO cdmvmex (mex_registro, mex_mat, mex_data, mex_hora, mex_medico, mex_conv, mex_exame, mex_cr,
      mex_valor, mex_qtde, mex_usuario, mex_requisicao, mex_baixausuario)
    VALUES (:i, LPAD(MOD(:i, 100000) + 1, 6, '0'), DATEADD(-MOD(:i, 3650) DAY TO CURRENT_DATE),
      LPAD(7 + MOD(:i, 12), 2, '0') || ':00', IIF(MOD(:i, 2) = 0, '0001', '0002'), '0' || (MOD(:i, 3) + 1),
      '0001', IIF(MOD(:i / 3650, 5) = 0, 'E', IIF(MOD(:i / 3650, 7) = 0, 'U', 'C')), 150, 1, 'REC',
      IIF(MOD(:i / 3650, 5) = 0, LPAD(MOD(:i, 100000), 6, '0'), NULL), IIF(MOD(:i / 3650, 5) = 1, 'REC', NULL));)";

// A requisition over the same days; a number has six places, its first a letter from 1,000,000 on.
const char* kRequisicaoDia = R"(
    INSERT INTO cdrequisicao (rq_codigo, rq_mat, rq_data, rq_hora, rq_conv, rq_medico, rq_valor, rq_usuario,
      rq_postocoleta, rq_baixausuario)
    VALUES (SUBSTRING('0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ' FROM :i / 100000 + 1 FOR 1) ||
      LPAD(MOD(:i, 100000), 5, '0'), LPAD(MOD(:i, 100000) + 1, 6, '0'),
      DATEADD(-MOD(:i, 3650) DAY TO CURRENT_DATE), LPAD(7 + MOD(:i, 12), 2, '0') || ':00', '0' || (MOD(:i, 3) + 1),
      '0001', 150, 'REC', '001', IIF(MOD(:i / 3650, 4) = 0, 'REC', NULL));)";

// An urgency account and a stay a day.
const char* kConta = R"(
    INSERT INTO cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_hora, ctpc_conv, ctpc_medico, ctpc_usuario)
    VALUES (LPAD(:i + 500000, 6, '0'), LPAD(MOD(:i, 100000) + 1, 6, '0'), DATEADD(-MOD(:i, 3650) DAY TO CURRENT_DATE),
      '09:00', '01', '0001', 'REC');)";

constexpr int kVezes = 100;

// The statement's columns in order, from its select list.
QStringList colunasdo(const QString& sql)
{
    const qsizetype de = sql.indexOf(QLatin1String("select ")) + 7;
    QStringList r = sql.mid(de, sql.indexOf(QLatin1String(" from ")) - de).split(QLatin1Char(','));
    for (QString& c : r)
        c = c.trimmed().toLower();
    return r;
}

// One list of the floor: its statement, the positions of the shown columns and its plain table.
struct ListaPiso {
    QString sql;
    QList<int> posicoes;
    QTableWidget* tabela;
};

// The floor's step: each list's rows through the C API into its plain table, then their paint.
int piso(benchsupport::FbApi& api, const QVariantMap& valores, const std::vector<ListaPiso>& listas)
{
    int total = 0;
    for (const ListaPiso& l : listas) {
        QList<QStringList> linhas;
        const int n = api.roda(l.sql, valores, 1000000, &linhas);
        l.tabela->clearContents();
        l.tabela->setRowCount(n);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < l.posicoes.size(); ++c)
                l.tabela->setItem(r, c, new QTableWidgetItem(linhas.at(r).value(l.posicoes.at(c))));
        total += n;
    }
    QApplication::processEvents();
    return total;
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::semtela();
    QApplication app(argc, argv);
    const QString senha = benchsupport::senha();
    const auto tamanho = [](const char* variavel, int padrao) {
        return qEnvironmentVariableIsEmpty(variavel) ? padrao : qEnvironmentVariableIntValue(variavel);
    };
    const int linhas = tamanho("CLINICA_BENCH_LINHAS", 5000000);
    const int requisicoes = tamanho("CLINICA_BENCH_REQUISICOES", 1000000);

    // The days are generated around the day of generation: a new day, new data.
    const QString pasta =
        QCoreApplication::applicationDirPath() + QStringLiteral("/bench-dados/diacaixa-%1-%2-%3")
                                                     .arg(linhas)
                                                     .arg(requisicoes)
                                                     .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    const QString banco = caminhosbanco(pasta + QStringLiteral("/base"), QStringLiteral("1")).bdqhm;
    if (!QFileInfo::exists(banco)) {
        if (!benchsupport::criabase(pasta, true, senha))
            return 1;
        QElapsedTimer t;
        t.start();
        const int primeiro = 1000000;  // above the demo's registers
        for (qint64 de = primeiro; de < primeiro + linhas; de += 500000)
            benchsupport::isql(banco, senha, lacocaixa(de, std::min<qint64>(primeiro + linhas, de + 500000), kLinha));
        for (qint64 de = 500000; de < 500000 + requisicoes; de += 500000)
            benchsupport::isql(banco, senha,
                               lacocaixa(de, std::min<qint64>(500000 + requisicoes, de + 500000), kRequisicaoDia));
        benchsupport::isql(banco, senha, lacocaixa(0, 36500, kConta));
        benchsupport::isql(banco, senha,
                           QStringLiteral("SET STATISTICS INDEX idx_cdmvmex_mex_data;\n"
                                          "SET STATISTICS INDEX idx_cdrequisicao_rq_data;\nCOMMIT;\n"));
        std::printf("%d lines, %d requisitions generated in %.1f s (%s)\n", linhas, requisicoes, t.elapsed() / 1000.0,
                    qPrintable(pasta));
    }

    QDir::setCurrent(pasta);
    TDM::cria(pasta);
    sessao().uscodigo = QStringLiteral("REC");
    // The window opens on the server's day, which holds a day's share of every list.
    const QDate dia = DM().dataservidor().date();
    const QVariantMap valores{{QStringLiteral("dia"), dia}};
    benchsupport::FbApi api(banco, QStringLiteral("SYSDBA"), senha);

    {  // the window goes before the connection it reads through
        Tfrmagendaexameconsulta janela;
        janela.resize(1280, 900);
        janela.findChild<QAbstractButton*>(QStringLiteral("op_pt"))->setChecked(false);
        janela.show();
        QApplication::processEvents();

        using agendacaixa::Lista;
        using agendacaixa::Modo;
        const std::pair<Lista, const char*> grades[] = {{Lista::Prontuarios, "DBGrid4"},
                                                        {Lista::Contas, "DBGrid2"},
                                                        {Lista::Requisicoes, "DBGrid3"},
                                                        {Lista::Consultas, "DBGrid1"}};
        QWidget tabelas;
        tabelas.resize(1280, 900);
        auto* lay = new QVBoxLayout(&tabelas);
        struct Caso {
            const char* nome;
            const char* botao;
            Modo modo;
        };
        const Caso casos[] = {{"PendingAllInsurers", "PD", Modo::Pendentes}, {"AllAllInsurers", "TD", Modo::Todos}};
        std::vector<std::vector<ListaPiso>> pisos;
        for (const Caso& c : casos) {
            std::vector<ListaPiso> listas;
            for (const auto& [lista, nome] : grades) {
                const QString sql = agendacaixa::comando(lista, c.modo, false);
                const QStringList colunas = colunasdo(sql);
                const QStringList mostradas =
                    benchsupport::controle<QTableWidget>(janela, nome)->property("colunas").toStringList();
                ListaPiso l{sql, {}, nullptr};
                for (const QString& m : mostradas)
                    l.posicoes << int(colunas.indexOf(m));
                benchsupport::confere(!l.posicoes.contains(-1), "every shown column in the statement");
                // The same tables serve both cases, as the window's grids do.
                if (pisos.empty()) {
                    l.tabela = new QTableWidget(0, int(mostradas.size()), &tabelas);
                    l.tabela->setHorizontalHeaderLabels(mostradas);
                    lay->addWidget(l.tabela);
                } else {
                    l.tabela = pisos.front().at(listas.size()).tabela;
                }
                listas.push_back(l);
            }
            pisos.push_back(listas);
        }
        std::printf("\n== the day view of one day among %d lines and %d requisitions (median of %d, ms)\n", linhas,
                    requisicoes, kVezes);
        std::printf("%-32s %6s %9s %9s %7s\n", "", "rows", "program", "floor", "ratio");
        // First the step alone, the windows hidden; then shown, with the paint it leads to.
        for (const bool pintada : {false, true}) {
            janela.setVisible(pintada);
            tabelas.setVisible(pintada);
            QApplication::processEvents();
            for (size_t k = 0; k < std::size(casos); ++k) {
                const Caso& c = casos[k];
                const auto clique = [&] {
                    janela.modoClick(QString::fromLatin1(c.botao));
                    QApplication::processEvents();
                };
                // A warm-up run of each, then the counted runs in turn.
                clique();
                int n = piso(api, valores, pisos[k]);
                std::vector<double> tp, tf;
                for (int i = 0; i < kVezes; ++i) {
                    QElapsedTimer r;
                    r.start();
                    clique();
                    tp.push_back(r.nsecsElapsed() / 1e6);
                    r.restart();
                    n = piso(api, valores, pisos[k]);
                    tf.push_back(r.nsecsElapsed() / 1e6);
                }
                int mostradas = 0;
                for (const auto& g : grades)
                    mostradas += benchsupport::controle<QTableWidget>(janela, g.second)->rowCount();
                benchsupport::confere(mostradas == n, "the same rows on both sides");
                const double mp = benchsupport::mediana(tp), mf = benchsupport::mediana(tf);
                const QString nome = QString::fromLatin1(c.nome) + QString::fromLatin1(pintada ? ", painted" : "");
                std::printf("%-32s %6d %9.3f %9.3f %7.2f\n", qPrintable(nome), n, mp, mf, mp / mf);
            }
        }
    }
    TDM::destroi();
    return 0;
}

// The cashier's day view: its four lists (stays, urgency accounts, requisitions, consultations) of one
// day, pending and all, among 5,000,000 generated billable lines and 1,000,000 requisitions spread over
// ten years, each run interleaved with its floor: the same statement with the same values through
// Firebird's C API (prepared once; per run a transaction, execute, fetch every row, commit). The
// figures are medians of the same number of runs; "ratio" reads program / C API.
// CLINICA_BENCH_LINHAS and CLINICA_BENCH_REQUISICOES set other sizes.
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "frontdesk/regras/agendacaixa.h"
#include "platform/db/query.h"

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

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::semtela();
    QCoreApplication app(argc, argv);
    const QString senha = benchsupport::senha();
    const auto tamanho = [](const char* variavel, int padrao) {
        return qEnvironmentVariableIsEmpty(variavel) ? padrao : qEnvironmentVariableIntValue(variavel);
    };
    const int linhas = tamanho("CLINICA_BENCH_LINHAS", 5000000);
    const int requisicoes = tamanho("CLINICA_BENCH_REQUISICOES", 1000000);

    QTemporaryDir pasta;
    if (!benchsupport::criabase(pasta.path(), true, senha))
        return 1;
    const QString banco = caminhosbanco(pasta.filePath(QStringLiteral("base")), QStringLiteral("1")).bdqhm;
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
    std::printf("%d lines, %d requisitions generated in %.1f s\n", linhas, requisicoes, t.elapsed() / 1000.0);

    QDir::setCurrent(pasta.path());
    TDM::cria(pasta.path());
    sessao().uscodigo = QStringLiteral("REC");
    const QSqlDatabase bd = DM().bdqhm();
    const QDate dia = DM().dataservidor().date().addDays(-100);
    const QVariantMap valores{{QStringLiteral("dia"), dia}};
    benchsupport::FbApi api(banco, QStringLiteral("SYSDBA"), senha);

    using agendacaixa::Lista;
    using agendacaixa::Modo;
    struct Caso {
        const char* nome;
        Lista lista;
        Modo modo;
    };
    const Caso casos[] = {
        {"StaysPending", Lista::Prontuarios, Modo::Pendentes},
        {"AccountsPending", Lista::Contas, Modo::Pendentes},
        {"RequisitionsPending", Lista::Requisicoes, Modo::Pendentes},
        {"ConsultationsPending", Lista::Consultas, Modo::Pendentes},
        {"ConsultationsAll", Lista::Consultas, Modo::Todos},
        {"RequisitionsAll", Lista::Requisicoes, Modo::Todos},
    };
    std::printf("\n== one day among %d lines and %d requisitions (median of %d, ms)\n", linhas, requisicoes, kVezes);
    std::printf("%-32s %6s %9s %9s %7s\n", "", "rows", "program", "C API", "ratio");
    for (const Caso& c : casos) {
        const QString sql = agendacaixa::comando(c.lista, c.modo, false);
        // A warm-up run of each road, then the counted runs in turn.
        int n = int(db::rows(bd, sql, {{QStringLiteral("dia"), dia}}).size());
        api.roda(sql, valores, 1000000);
        std::vector<double> tp, ta;
        for (int i = 0; i < kVezes; ++i) {
            QElapsedTimer r;
            r.start();
            n = int(db::rows(bd, sql, {{QStringLiteral("dia"), dia}}).size());
            tp.push_back(r.nsecsElapsed() / 1e6);
            r.restart();
            const int na = api.roda(sql, valores, 1000000);
            ta.push_back(r.nsecsElapsed() / 1e6);
            benchsupport::confere(na == n, "the same rows through both roads");
        }
        const double mp = benchsupport::mediana(tp), ma = benchsupport::mediana(ta);
        std::printf("%-32s %6d %9.3f %9.3f %7.2f\n", c.nome, n, mp, ma, mp / ma);
    }
    TDM::destroi();
    return 0;
}

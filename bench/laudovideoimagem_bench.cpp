// The capture desk's lookups among 300,000 requisitions of five years with two exam lines each
// (CLINICA_BENCH_REQUISICOES names other sizes, comma-separated): requisitions by the start of the
// patient's name and a period of ten days, one requisition by number, and its exam lines; each through
// the desk's routine, beside the same statement in isql-fb (SET STATS). Medians of the same number of
// runs on each side. The generated databases are kept beside this program (bench-dados-captura/).
#include "foundation/regras/dmbase.h"
#include "imaging/regras/laudovideoimagem.h"
#include "platform/db/query.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include "base.h"
#include "isql.h"

#include <cstdio>
#include <functional>

namespace {

// Seven timed runs per lookup on the desk side and the same count passed to tempoisql. Odd, so the
// median is the fourth of seven.
constexpr int kVezesDesk = 7;

// Requisitions over the five years before 2026-12-31 on 20,000 patients, each with the video exam and
// an endoscopy on the demo insurers and physicians.
const char* kGeracaoDesk = R"(
EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
BEGIN
  WHILE (i < 20000) DO BEGIN
    UPDATE OR INSERT INTO cdpac (pc_mat, pc_nome, pc_dtnas) VALUES (LPAD(200000 + :i, 6, '0'),
      'PACIENTE ' || LPAD(:i, 5, '0'), DATE '1960-01-01') MATCHING (pc_mat);
    i = i + 1;
  END
  i = 0;
  WHILE (i < %1) DO BEGIN
    INSERT INTO cdrequisicao (rq_codigo, rq_mat, rq_data, rq_conv, rq_hora, rq_medico, rq_usuario, rq_dtenvio)
    VALUES (LPAD(100000 + :i, 6, '0'), LPAD(200000 + MOD(:i * 7, 20000), 6, '0'),
      DATEADD(-MOD(:i, 1826) DAY TO DATE '2026-12-31'), '02', '08:30', '0002', 'REC', DATE '1899-12-30');
    INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr,
      mex_requisicao, mex_dtentrega, mex_usuario)
    VALUES (1000000 + 2 * :i, LPAD(200000 + MOD(:i * 7, 20000), 6, '0'), '0002', '02', '0010',
      DATEADD(-MOD(:i, 1826) DAY TO DATE '2026-12-31'), '08:30', 'E', LPAD(100000 + :i, 6, '0'),
      DATE '1899-12-30', 'REC');
    INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr,
      mex_requisicao, mex_dtentrega, mex_usuario)
    VALUES (1000001 + 2 * :i, LPAD(200000 + MOD(:i * 7, 20000), 6, '0'), '0002', '02', '0008',
      DATEADD(-MOD(:i, 1826) DAY TO DATE '2026-12-31'), '08:45', 'E', LPAD(100000 + :i, 6, '0'),
      DATE '1899-12-30', 'REC');
    i = i + 1;
  END
END
)";

// Read once in main; used to create each database and for every isql-fb session.
QString g_senhadesk;

// One untimed warm-up call, then kVezesDesk timed calls. Every call overwrites `*linhas`, so the
// count reported is that of the last run.
double medianadesk(const std::function<int()>& f, int* linhas)
{
    *linhas = f();  // warm-up
    std::vector<double> tempos;
    for (int i = 0; i < kVezesDesk; ++i) {
        QElapsedTimer t;
        t.start();
        *linhas = f();
        tempos.push_back(t.nsecsElapsed() / 1e9);
    }
    return benchsupport::mediana(tempos);
}

// Each size gets its own folder, requisicoes-N. Generation happens only when that folder's
// database file is missing, so a change to kGeracaoDesk needs the folder deleted.
int rodadesk(int requisicoes, const QString& raiz)
{
    const QString pasta = raiz + QStringLiteral("/requisicoes-") + QString::number(requisicoes);
    const QString prefixo = pasta + QStringLiteral("/base");
    const QString banco = caminhosbanco(prefixo, QStringLiteral("1")).bdqhm;
    const bool novo = !QFileInfo::exists(banco);
    if (novo && !benchsupport::criabase(pasta, true, g_senhadesk))
        return 1;
    QDir::setCurrent(pasta);
    TDM::cria(pasta);
    if (novo) {
        QElapsedTimer t;
        t.start();
        // Generation goes through the program's own connection rather than isql-fb. %1 becomes the
        // requisition count. The UPDATE OR INSERT … MATCHING (pc_mat) updates a patient row whose
        // pc_mat already exists instead of inserting a duplicate.
        db::execute(DM().bdqhm(), QString::fromLatin1(kGeracaoDesk).arg(requisicoes));
        // After the bulk insert, SET STATISTICS recomputes each index's selectivity so the
        // optimizer plans against the generated data.
        for (const char* indice :
             {"idx_cdrequisicao_rq_mat", "idx_cdrequisicao_rq_data", "idx_cdpac_pc_nome", "idx_cdmvmex_mex_requisicao"})
            db::execute(DM().bdqhm(), QStringLiteral("SET STATISTICS INDEX ") + QLatin1String(indice));
        std::printf("%d requisitions generated in %.1f s (%s)\n", requisicoes, t.elapsed() / 1000.0, qPrintable(pasta));
    }
    // Requisition dates run back MOD(i, 1826) days from 2026-12-31. This range holds offsets 51 to
    // 60: ten of the 1826 dates.
    const QDate de(2026, 11, 1), ate(2026, 11, 10);
    // Names are 'PACIENTE ' plus a five-digit index, so this prefix matches patients 01000 to
    // 01999, that is 1,000 of the 20,000.
    const QString nome = QStringLiteral("PACIENTE 01");
    // A requisition from the middle of the generated codes. For 300,000 that is 250000, inside the
    // range 100000 to 399999.
    const QString numero = QStringLiteral("%1").arg(100000 + requisicoes / 2);
    int lnome = 0, lnumero = 0, lexames = 0;
    const double tnome = medianadesk([&] { return int(requisicoespornome(nome, de, ate).size()); }, &lnome);
    const double tnumero = medianadesk([&] { return int(requisicaopornumero(numero).size()); }, &lnumero);
    const double texames = medianadesk([&] { return int(examesrequisicao(numero).size()); }, &lexames);
    // The program's connection is closed before the isql-fb sessions below open the same database
    // file.
    TDM::destroi();

    // Shared select list and joins; each of the two requisition lookups appends its own where
    // clause.
    const QString req = QStringLiteral(
        "select r.rq_codigo, r.rq_data, r.rq_mat, p.pc_nome, c.cv_nome, m.rp_nome, r.rq_dtenvio, r.rq_hrenvio, "
        "r.rq_usuarioenvio from cdrequisicao r join cdpac p on p.pc_mat = r.rq_mat "
        "join cdresp m on m.rp_codigo = r.rq_medico join cdconv c on c.cv_codigo = r.rq_conv ");
    // The same prefix and period as `nome`, `de` and `ate`, written as literals.
    const QString sqlnome = req + QStringLiteral(
                                      "where p.pc_nome starting with 'PACIENTE 01' and r.rq_data "
                                      "between date '2026-11-01' and date '2026-11-10' "
                                      "order by p.pc_nome, r.rq_codigo;");
    const QString sqlnumero = req + QStringLiteral("where r.rq_codigo = '%1';").arg(numero);
    // Ordered by register, so the video exam line (0010, even register) comes before the endoscopy
    // line (0008).
    const QString sqlexames =
        QStringLiteral(
            "select m.mex_exame, e.ex_nome, m.mex_data, m.mex_hora, c.cv_nome, r.rp_nome, "
            "m.mex_matconv, m.mex_guia, m.mex_dtentrega, m.mex_hrentrega, m.mex_usuario from cdmvmex m "
            "join cdconv c on c.cv_codigo = m.mex_conv join cdresp r on r.rp_codigo = m.mex_medico "
            "join cdexame e on e.ex_codigo = m.mex_exame where m.mex_requisicao = '%1' "
            "order by m.mex_registro;")
            .arg(numero);
    std::printf("\n%d requisitions (median of %d, ms)\n", requisicoes, kVezesDesk);
    std::printf("%-34s %6s %10s %10s\n", "lookup", "rows", "desk", "isql-fb");
    // tempoisql runs here, while the argument list is evaluated, after all the desk timings for
    // this size.
    std::printf("%-34s %6d %10.2f %10.2f\n", "name and ten days", lnome, tnome * 1000,
                benchsupport::tempoisql(banco, g_senhadesk, sqlnome, kVezesDesk) * 1000);
    std::printf("%-34s %6d %10.2f %10.2f\n", "number", lnumero, tnumero * 1000,
                benchsupport::tempoisql(banco, g_senhadesk, sqlnumero, kVezesDesk) * 1000);
    std::printf("%-34s %6d %10.2f %10.2f\n", "exam lines of one requisition", lexames, texames * 1000,
                benchsupport::tempoisql(banco, g_senhadesk, sqlexames, kVezesDesk) * 1000);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    g_senhadesk = benchsupport::senha();
    // Default size when CLINICA_BENCH_REQUISICOES is unset or empty.
    QList<int> tamanhos{300000};
    if (!qEnvironmentVariableIsEmpty("CLINICA_BENCH_REQUISICOES")) {
        tamanhos.clear();
        for (const QString& t : qEnvironmentVariable("CLINICA_BENCH_REQUISICOES").split(QLatin1Char(',')))
            tamanhos << t.toInt();
    }
    const QString raiz = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-dados-captura");
    // Sizes run one after another, and the first failed size ends the program with status 1.
    for (int n : tamanhos)
        if (rodadesk(n, raiz) != 0)
            return 1;
    return 0;
}

// The financial movement report by physician and patient ("Médico"/"Paciente", landscape) for a month
// of 150,000 billable lines among 1,000,000 lines of five years, so that the data are generated in a
// minute or two (CLINICA_BENCH_MOVIMENTO names others as "month,total": "150000,5000000" for a busy
// hospital's history), printed to PDF from the window's "Imprimir", interleaved with its floor: the same
// statement with the same values through Firebird's C API (prepared once; per run a transaction,
// execute, fetch every row, commit) and the same lines drawn with plain Qt into a QPdfWriter. Medians
// of the same number of runs; "ratio" reads window / floor. The generated database is kept beside this
// program (bench-dados/).
#include "foundation/instalacao.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "frontdesk/regras/movimentofinanceiro.h"
#include "frontdesk/rlmvexcs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRadioButton>
#include "base.h"
#include "fbapi.h"
#include "isql.h"
#include "linhasqt.h"
#include "parapdf.h"

#include <climits>
#include <cstdio>

namespace {

constexpr int kVezes = 3;

// 40 physicians of 8 specialties, 12 insurers, 60 exams (two of them consultations) and 100,000
// patients with plans.
const char* kCadastros = R"(
SET TERM ^;
EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
BEGIN
  WHILE (i < 8) DO BEGIN
    INSERT INTO cdespec (esp_codigo, esp_nome) VALUES (LPAD(:i + 1, 3, '0'), 'ESPECIALIDADE ' || :i);
    i = i + 1;
  END
  i = 0;
  WHILE (i < 40) DO BEGIN
    INSERT INTO cdresp (rp_codigo, rp_nome, rp_espec) VALUES (LPAD(:i + 1, 4, '0'), 'PROFISSIONAL DA CLINICA ' || :i,
      LPAD(MOD(:i, 8) + 1, 3, '0'));
    i = i + 1;
  END
  i = 0;
  WHILE (i < 12) DO BEGIN
    INSERT INTO cdconv (cv_codigo, cv_nome) VALUES (LPAD(:i + 1, 2, '0'), 'CONVENIO NUMERO ' || :i);
    i = i + 1;
  END
  i = 0;
  WHILE (i < 60) DO BEGIN
    INSERT INTO cdexame (ex_codigo, ex_nome, ex_classifexame) VALUES (LPAD(:i + 1, 4, '0'), 'EXAME OU CONSULTA ' || :i,
      '001');
    i = i + 1;
  END
  i = 0;
  WHILE (i < 100000) DO BEGIN
    INSERT INTO cdpac (pc_mat, pc_nome, pc_plconv) VALUES (LPAD(:i, 6, '0'), 'PACIENTE DO MOVIMENTO ' || :i,
      'PLANO ' || MOD(:i, 5));
    i = i + 1;
  END
END^
SET TERM ;^
COMMIT;
)";

// Lines %1 to %2 (registers): the first %3 in the 30 days before today, the rest over five years before.
const char* kLinhas = R"(
SET TERM ^;
EXECUTE BLOCK AS
DECLARE i INTEGER = %1;
BEGIN
  WHILE (i < %2) DO BEGIN
    INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr,
      mex_valor, mex_qtde, mex_guia, mex_matconv, mex_setor, mex_usuario)
    VALUES (:i, LPAD(MOD(:i * 7919, 100000), 6, '0'), LPAD(MOD(:i, 40) + 1, 4, '0'), LPAD(MOD(:i / 40, 12) + 1, 2, '0'),
      LPAD(MOD(:i / 7, 60) + 1, 4, '0'),
      IIF(:i < %3, DATEADD(-1 - MOD(:i, 30) DAY TO CURRENT_DATE), DATEADD(-31 - MOD(:i, 1800) DAY TO CURRENT_DATE)),
      LPAD(7 + MOD(:i, 12), 2, '0') || ':' || LPAD(MOD(:i, 4) * 15, 2, '0'), DECODE(MOD(:i, 3), 0, 'C', 1, 'U', 'E'),
      35.5 + MOD(:i, 200), 1, 'G' || :i, 'CARTEIRA ' || MOD(:i, 99999), '002', 'REC');
    i = i + 1;
  END
END^
SET TERM ;^
COMMIT;
)";

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::semtela();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString senha = benchsupport::senha();
    const auto [mes, total] = benchsupport::tamanhos("CLINICA_BENCH_MOVIMENTO", 150000, 1000000);
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-dados/movimento-") +
                          QString::number(mes) + QLatin1Char('-') + QString::number(total);
    const QString banco =
        benchsupport::geradados(pasta, senha, kCadastros, kLinhas, mes, total, "idx_cdmvmex_mex_data", "lines");
    if (banco.isEmpty())
        return 1;
    QDir::setCurrent(pasta);
    TDM::cria(pasta);
    Sessao& s = sessao();
    s.uscodigo = QStringLiteral("REC");
    s.emprazao = QStringLiteral("CLINICA");
    s.prm03 = QStringLiteral("0001,0002");
    const QDate hoje = DM().dataservidor().date();
    s.datasis = hoje.toString(QStringLiteral("dd/MM/yyyy"));

    movimento::Parametros p;
    p.inicio = hoje.addDays(-30);
    p.fim = hoje.addDays(-1);
    p.ordem = movimento::Ordem::Medico;
    p.tipo = movimento::Tipo::Paciente;
    p.filtro = movimento::Filtro::Todos;
    p.prm03 = s.prm03;
    const movimento::Relatorio r = movimento::monta(DM().bdqhm(), p);
    const movimento::Selecao sel = movimento::selecao(p);

    const QString pdf = pasta + QStringLiteral("/movimento.pdf"), pdfpiso = pasta + QStringLiteral("/piso.pdf");
    benchsupport::ParaPdf script(pdf);
    Tfrmrelmovexameconsulta j;
    j.show();
    j.findChild<ui::DateField*>(QStringLiteral("ed_dtinicio"))->setValue(p.inicio);
    j.findChild<ui::DateField*>(QStringLiteral("ed_dtfinal"))->setValue(p.fim);
    j.findChild<QRadioButton*>(QStringLiteral("op_medico"))->setChecked(true);
    j.findChild<QRadioButton*>(QStringLiteral("op_paciente"))->setChecked(true);
    j.findChild<QRadioButton*>(QStringLiteral("op_ftodos"))->setChecked(true);
    j.findChild<ui::Edit*>(QStringLiteral("ed_usu"))->clear();

    benchsupport::FbApi api(banco, QStringLiteral("SYSDBA"), senha);
    int linhasbanco = 0;
    const benchsupport::Pares t = benchsupport::pares(
        kVezes, [&] { j.btimprimirClick(); },
        [&] {
            QList<QStringList> linhas;
            linhasbanco = api.roda(sel.sql, sel.valores, INT_MAX, &linhas);
            benchsupport::linhasemqt(pdfpiso, QPageLayout::Landscape,
                                     QStringLiteral("MOVIMENTO FINANCEIRO POR PACIENTE  Página "), 6, 9, r.linhas);
        });
    TDM::destroi();

    std::printf(
        "\n== \"Médico\"/\"Paciente\" for a month: %d selected lines among %d, %lld report lines, "
        "%lld bytes of PDF (median of %d, s)\n",
        linhasbanco, total, static_cast<long long>(r.linhas.size()), static_cast<long long>(QFileInfo(pdf).size()),
        kVezes);
    std::printf("%-32s %9s %9s %7s\n", "", "window", "floor", "ratio");
    std::printf("%-32s %9.2f %9.2f %7.2f\n", "MovementByPhysicianToPdf", t.programa, t.piso, t.razao);
    std::printf("%s\n", qPrintable(sel.sql));
    return 0;
}

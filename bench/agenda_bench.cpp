// The booking desk's re-query of one physician's day (the refresh timer's tick: the day list with
// its patients, insurers and ages) for a day of 60 visits among 5,000,000 generated visits of 300
// physicians over ten years, each run interleaved with its floor: the same statement with the same
// values through Firebird's C API (prepared once; per run a transaction, execute, fetch every row,
// commit). The figures are medians of the same number of runs; "ratio" reads desk / C API.
// CLINICA_BENCH_VISITAS sets another number of visits.
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "frontdesk/agencon.h"
#include "frontdesk/agencon/listaagenda.h"
#include "frontdesk/regras/agenda.h"
#include "platform/text/dates.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include "base.h"
#include "fbapi.h"
#include "isql.h"

#include <cstdio>
#include <vector>

namespace {

// 299 physicians besides the demo's 0001 and 100,000 patients.
const char* kCadastros = R"(
SET TERM ^;
EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
BEGIN
  WHILE (i < 299) DO BEGIN
    INSERT INTO cdresp (rp_codigo, rp_nome, rp_inativo) VALUES (LPAD(:i + 100, 4, '0'), 'PROFISSIONAL ' || :i, 'N');
    i = i + 1;
  END
  i = 0;
  WHILE (i < 100000) DO BEGIN
    INSERT INTO cdpac (pc_mat, pc_nome, pc_dtnas, pc_fone, pc_celular)
    VALUES (LPAD(:i + 100, 6, '0'), 'PACIENTE DA RECEPCAO ' || :i, DATEADD(-MOD(:i * 7, 30000) DAY TO CURRENT_DATE),
      '(19)3200-' || LPAD(MOD(:i, 10000), 4, '0'), '(19)99000-' || LPAD(MOD(:i, 10000), 4, '0'));
    i = i + 1;
  END
END^
SET TERM ;^
COMMIT;
)";

// Visits %1 to %2 (registers), spread over the 3650 days before tomorrow and the 300 physicians; the
// kinds of a desk's day, a few cancelled and exam rows among them.
const char* kVisitas = R"(
SET TERM ^;
EXECUTE BLOCK AS
DECLARE i INTEGER = %1;
DECLARE m INTEGER;
BEGIN
  WHILE (i < %2) DO BEGIN
    m = MOD(:i, 300);
    INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_cr, hp_descricao,
      hp_status_atend, hp_usuario, hp_usuario_agendou)
    VALUES (:i, LPAD(MOD(:i, 100000) + 100, 6, '0'), DATEADD(-MOD(:i / 300, 3650) DAY TO CURRENT_DATE),
      LPAD(7 + MOD(:i, 12), 2, '0') || ':' || LPAD(MOD(:i, 4) * 15, 2, '0'),
      IIF(:m = 0, '0002', LPAD(:m + 99, 4, '0')), '0' || (MOD(:i, 4) + 1),
      DECODE(MOD(:i, 13), 0, 'R', 1, 'A', 2, 'E', 3, 'U', 4, 'X', 'C'), 'CONSULTA GERADA', '2', 'REC', 'REC');
    i = i + 1;
  END
END^
SET TERM ;^
COMMIT;
)";

// The day measured: 60 visits of physician 0001 tomorrow.
const char* kDia = R"(
SET TERM ^;
EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
BEGIN
  WHILE (i < 60) DO BEGIN
    INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_cr, hp_descricao,
      hp_status_atend, hp_usuario, hp_usuario_agendou)
    VALUES (%1 + :i, LPAD(:i * 37 + 100, 6, '0'), DATEADD(1 DAY TO CURRENT_DATE),
      LPAD(7 + :i / 6, 2, '0') || ':' || LPAD(MOD(:i, 6) * 10, 2, '0'), '0001', '0' || (MOD(:i, 4) + 1),
      DECODE(MOD(:i, 5), 0, 'R', 1, 'A', 2, 'U', 'C'), 'CONSULTA DO DIA', '2', 'REC', 'REC');
    i = i + 1;
  END
END^
SET TERM ;^
SET STATISTICS INDEX idx_cdhistp_hp_medico_hp_data;
COMMIT;
)";

constexpr int kVezes = 200;

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::semtela();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString senha = benchsupport::senha();
    const int visitas = qEnvironmentVariableIsEmpty("CLINICA_BENCH_VISITAS")
                            ? 5000000
                            : qEnvironmentVariableIntValue("CLINICA_BENCH_VISITAS");

    QTemporaryDir pasta;
    if (!benchsupport::criabase(pasta.path(), true, senha))
        return 1;
    const QString banco = caminhosbanco(pasta.filePath(QStringLiteral("base")), QStringLiteral("1")).bdqhm;
    QElapsedTimer t;
    t.start();
    benchsupport::isql(banco, senha, QString::fromLatin1(kCadastros));
    const int primeiro = 100000;  // above the demo's registers
    const int fim = primeiro + visitas;
    for (int de = primeiro; de < fim; de += 500000)
        benchsupport::isql(banco, senha, QString::fromLatin1(kVisitas).arg(de).arg(std::min(fim, de + 500000)));
    benchsupport::isql(banco, senha, QString::fromLatin1(kDia).arg(fim));
    std::printf("%d visits of 300 physicians generated in %.1f s\n", visitas, t.elapsed() / 1000.0);

    QDir::setCurrent(pasta.path());
    TDM::cria(pasta.path());
    Sessao& s = sessao();
    s.uscodigo = QStringLiteral("REC");
    const QDate amanha = DM().dataservidor().date().addDays(1);
    s.datasis = text::dateText(amanha.addDays(-1));

    Tfrmagendaconsulta desk;
    desk.FormShow();
    auto* medicos = desk.findChild<QComboBox*>(QStringLiteral("pesqmedico"));
    medicos->setCurrentIndex(medicos->findData(QStringLiteral("0001")));
    desk.pesqmedicoExit();
    desk.findChild<QCalendarWidget*>(QStringLiteral("calend"))->setSelectedDate(amanha);
    desk.calendClick();
    std::printf("day list: %d visits\n", desk.lista()->quantas());

    benchsupport::FbApi api(banco, QStringLiteral("SYSDBA"), senha);
    const QString sql = agenda::sqldia(QString());
    const QVariantMap valores{{QStringLiteral("medico"), QStringLiteral("0001")}, {QStringLiteral("data"), amanha}};
    int linhas = 0;
    // A warm-up run of each, then the counted runs, one of each in turn.
    desk.Timer1Timer();
    api.roda(sql, valores, 100000);
    std::vector<double> tdesk, tapi;
    for (int i = 0; i < kVezes; ++i) {
        QElapsedTimer r;
        r.start();
        desk.Timer1Timer();
        tdesk.push_back(r.nsecsElapsed() / 1e6);
        r.restart();
        linhas = api.roda(sql, valores, 100000);
        tapi.push_back(r.nsecsElapsed() / 1e6);
    }
    const double md = benchsupport::mediana(tdesk), ma = benchsupport::mediana(tapi);
    std::printf("\n== re-query of a day of %d visits among %d (median of %d, ms)\n", linhas, visitas, kVezes);
    std::printf("%-24s %9s %9s %7s\n", "", "desk", "C API", "ratio");
    std::printf("%-24s %9.3f %9.3f %7.2f\n", "DeskRequeryOfADay", md, ma, md / ma);
    std::printf("%s\n", qPrintable(sql));
    TDM::destroi();
    return 0;
}

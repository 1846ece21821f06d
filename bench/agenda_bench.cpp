// The booking desk's refresh timer tick on a day of 60 visits among 5,000,000 generated visits of 300
// physicians over ten years, each run interleaved with its floor: the same statement with the same
// values through Firebird's C API (prepared once; per run a transaction, execute, fetch every row,
// commit) and the same rows written into a plain QTableWidget. Two cases: a tick that finds the day as
// it was, and one after another workstation changed a visit's state; each timed with the windows
// hidden (the step alone) and shown (off screen, with the paint the step leads to). The figures are
// medians of the same number of runs; "ratio" reads desk / floor. CLINICA_BENCH_VISITAS sets another
// number of visits; the data is generated once a day beside the program.
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "frontdesk/agencon.h"
#include "frontdesk/agencon/listaagenda.h"
#include "frontdesk/regras/agenda.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableWidget>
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

// The desk's columns, as the statement names them ("idade" is the birth date on the floor's side).
const char* const kMostradas[] = {
    "hp_status_atend", "hp_hora",         "hp_cr",        "pc_nome",    "cv_nome",     "pc_dtnas", "pc_celular",
    "pc_fone",         "hp_tempo_espera", "hp_descricao", "hp_usuario", "hp_registro", "hp_mat",   "hp_usuario_agendou",
    "hp_dtconsulta"};

// The statement's columns in order, from its select list.
QStringList colunasdo(const QString& sql)
{
    const qsizetype de = sql.indexOf(QLatin1String("select ")) + 7;
    QStringList r = sql.mid(de, sql.indexOf(QLatin1String(" from ")) - de).split(QLatin1Char(','));
    for (QString& c : r)
        c = c.trimmed().toLower();
    return r;
}

// The floor's step: the rows through the C API into a plain table, then its paint.
int piso(benchsupport::FbApi& api, const QString& sql, const QVariantMap& valores, const QList<int>& posicoes,
         QTableWidget& tabela)
{
    QList<QStringList> linhas;
    const int n = api.roda(sql, valores, 100000, &linhas);
    tabela.clearContents();
    tabela.setRowCount(n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < posicoes.size(); ++c)
            tabela.setItem(r, c, new QTableWidgetItem(linhas.at(r).value(posicoes.at(c))));
    QApplication::processEvents();
    return n;
}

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

    // The days are generated around the day of generation: a new day, new data.
    const QString pasta =
        QCoreApplication::applicationDirPath() + QStringLiteral("/bench-dados/agenda-%1-%2")
                                                     .arg(visitas)
                                                     .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    const QString banco = caminhosbanco(pasta + QStringLiteral("/base"), QStringLiteral("1")).bdqhm;
    if (!QFileInfo::exists(banco)) {
        if (!benchsupport::criabase(pasta, true, senha))
            return 1;
        QElapsedTimer t;
        t.start();
        benchsupport::isql(banco, senha, QString::fromLatin1(kCadastros));
        const int primeiro = 100000;  // above the demo's registers
        const int fim = primeiro + visitas;
        for (int de = primeiro; de < fim; de += 500000)
            benchsupport::isql(banco, senha, QString::fromLatin1(kVisitas).arg(de).arg(std::min(fim, de + 500000)));
        benchsupport::isql(banco, senha, QString::fromLatin1(kDia).arg(fim));
        std::printf("%d visits of 300 physicians generated in %.1f s (%s)\n", visitas, t.elapsed() / 1000.0,
                    qPrintable(pasta));
    }

    QDir::setCurrent(pasta);
    TDM::cria(pasta);
    Sessao& s = sessao();
    s.uscodigo = QStringLiteral("REC");
    const QDate amanha = DM().dataservidor().date().addDays(1);
    s.datasis = text::dateText(amanha.addDays(-1));

    {  // the window goes before the connection it reads through
        Tfrmagendaconsulta desk;
        desk.resize(1280, 900);
        desk.show();
        QApplication::setActiveWindow(&desk);
        auto* medicos = desk.findChild<QComboBox*>(QStringLiteral("pesqmedico"));
        medicos->setCurrentIndex(medicos->findData(QStringLiteral("0001")));
        // The receptionist leaves the physician's list for the calendar, which reads the physician's day.
        auto* calend = desk.findChild<QCalendarWidget*>(QStringLiteral("calend"));
        calend->setFocus();
        QApplication::processEvents();
        desk.pesqmedicoExit();
        calend->setSelectedDate(amanha);
        desk.calendClick();
        desk.lista()->selecionalinha(3);
        QApplication::processEvents();
        std::printf("day list: %d visits\n", desk.lista()->quantas());
        benchsupport::confere(desk.lista()->quantas() == 60, "the measured day holds its 60 visits");

        benchsupport::FbApi api(banco, QStringLiteral("SYSDBA"), senha);
        const QString sql = agenda::sqldia(QString());
        const QVariantMap valores{{QStringLiteral("medico"), QStringLiteral("0001")}, {QStringLiteral("data"), amanha}};
        const QStringList colunas = colunasdo(sql);
        QList<int> posicoes;
        QStringList titulos;
        for (const char* c : kMostradas) {
            posicoes << int(colunas.indexOf(QString::fromLatin1(c)));
            titulos << QString::fromLatin1(c);
        }
        benchsupport::confere(!posicoes.contains(-1), "every shown column in the statement");
        QTableWidget tabela(0, int(posicoes.size()));
        tabela.setHorizontalHeaderLabels(titulos);
        tabela.verticalHeader()->hide();
        tabela.resize(1000, 700);
        // Beside the desk, which stays the active window.
        tabela.setAttribute(Qt::WA_ShowWithoutActivating);
        tabela.show();

        // The visit another workstation changes in the second case: its state goes 2 -> 3 -> 2 ...
        const int mudada = desk.lista()->linha(10).value(QStringLiteral("hp_registro")).toInt();
        int estado = 2;
        const auto muda = [&] {
            estado = estado == 2 ? 3 : 2;
            db::Transaction tr(DM().bdqhm());
            db::execute(DM().bdqhm(),
                        QStringLiteral("update cdhistp set hp_status_atend = :st where hp_registro = :rg"),
                        {{QStringLiteral("st"), QString::number(estado)}, {QStringLiteral("rg"), mudada}});
            tr.commit();
        };
        const auto tick = [&] {
            desk.Timer1Timer();
            QApplication::processEvents();
        };

        std::printf("\n== refresh tick of a day of 60 visits among %d (median of %d, ms)\n", visitas, kVezes);
        std::printf("%-36s %9s %9s %7s\n", "", "desk", "floor", "ratio");
        // First the step alone, the windows hidden; then shown, with the paint it leads to.
        for (const bool pintada : {false, true}) {
            desk.setVisible(pintada);
            tabela.setVisible(pintada);
            if (pintada)
                QApplication::setActiveWindow(&desk);
            QApplication::processEvents();
            for (const bool mudando : {false, true}) {
                // A warm-up run of each, then the counted runs, one of each in turn.
                tick();
                piso(api, sql, valores, posicoes, tabela);
                std::vector<double> tdesk, tpiso;
                for (int i = 0; i < kVezes; ++i) {
                    if (mudando)
                        muda();
                    QElapsedTimer r;
                    r.start();
                    tick();
                    tdesk.push_back(r.nsecsElapsed() / 1e6);
                    r.restart();
                    const int n = piso(api, sql, valores, posicoes, tabela);
                    tpiso.push_back(r.nsecsElapsed() / 1e6);
                    benchsupport::confere(n == desk.lista()->quantas(), "the same rows on both sides");
                }
                benchsupport::confere(desk.linhaatual().value(QStringLiteral("hp_registro")).toInt() ==
                                          desk.lista()->linha(3).value(QStringLiteral("hp_registro")).toInt(),
                                      "the row under the cursor kept");
                const double md = benchsupport::mediana(tdesk), mp = benchsupport::mediana(tpiso);
                const QString nome = QString::fromLatin1(mudando ? "TickOneVisitChanged" : "TickDayUnchanged") +
                                     QString::fromLatin1(pintada ? ", painted" : "");
                std::printf("%-36s %9.3f %9.3f %7.2f\n", qPrintable(nome), md, mp, md / mp);
            }
        }
        std::printf("%s\n", qPrintable(sql));
    }
    TDM::destroi();
    return 0;
}

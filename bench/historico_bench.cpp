// A patient's whole history at hospital size: one patient with 3,000 visits and 5,000 exam lines
// among many patients and visits (1,000,000 and 5,000,000 by default; CLINICA_BENCH_HISTORICO names
// others as "patients,visits"). Timed through the windows: "&Historico" of the patient history window
// (four statements and the grids filled) and the printed consultation notes written to a PDF; beside
// them the same statements in isql-fb (SET STATS: the engine's work and the fetch of every row).
// Every figure is the median of the same number of runs. The generated databases are kept beside
// this program (bench-dados/).
#include "foundation/instalacao.h"
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "patients/historico/historicopaciente.h"
#include "patients/historico/seletor.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fields.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include "base.h"
#include "isql.h"
#include "parapdf.h"

#include <cstdio>

namespace {

// Each loop runs kVezes + 1 times and drops the first run, so each median is taken over 5 samples.
constexpr int kVezes = 5;
// Matches LPAD(500, 6, '0') in the generation script, the patient that receives the first 3,000
// visits and the first 5,000 exam lines.
const QString kPaciente = QStringLiteral("000500");

// Set once in main before roda and used for creating, generating and timing through isql-fb.
QString g_senha;

// Patients "PACIENTE n"; visits and billed lines spread over them, patient 500 with 3,000 visits and
// 5,000 exam lines of its own, a tenth of them reported, and with a few urgencies and stays.
const char* kGeracao = R"(
INSERT INTO cdresp (rp_codigo, rp_nome) VALUES ('0001', 'MEDICO UM');
INSERT INTO cdresp (rp_codigo, rp_nome) VALUES ('0002', 'MEDICO DOIS');
INSERT INTO cdresp (rp_codigo, rp_nome) VALUES ('0003', 'MEDICO TRES');
INSERT INTO cdconv (cv_codigo, cv_nome) VALUES ('02', 'CONVENIO');
INSERT INTO cdexame (ex_codigo, ex_nome) VALUES ('0003', 'HEMOGRAMA COMPLETO');
INSERT INTO cdexame (ex_codigo, ex_nome) VALUES ('0004', 'GLICEMIA DE JEJUM');
INSERT INTO cdproced (pd_codigo, pd_nome) VALUES ('0004', 'INTERNACAO CLINICA');
COMMIT;
SET TERM ^;
EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
DECLARE m VARCHAR(6);
BEGIN
  WHILE (i < %1) DO BEGIN
    INSERT INTO cdpac (pc_mat, pc_nome, pc_end, pc_bairro, pc_fone, pc_dtnas, pc_ultcon, pc_ultint)
    VALUES (LPAD(:i, 6, '0'), 'PACIENTE ' || :i, 'RUA ' || MOD(:i, 900), 'CENTRO', '1932540000',
      DATEADD(MOD(:i * 7919, 30000) DAY TO DATE '1930-01-01'), DATE '1899-12-30', DATE '1899-12-30');
    i = i + 1;
  END
  i = 0;
  WHILE (i < %2) DO BEGIN
    m = IIF(i < 3000, '000500', LPAD(MOD(i * 7919, %1), 6, '0'));
    INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_cr, hp_descricao, hp_usuario,
      hp_cqp, hp_chd, hp_cexg, hp_cdt)
    VALUES (100000 + :i, :m, DATEADD(-MOD(:i, 9000) DAY TO CURRENT_DATE), LPAD(MOD(:i, 12) + 7, 2, '0') || ':00',
      LPAD(MOD(:i, 3) + 1, 4, '0'), '02', DECODE(MOD(:i, 4), 0, 'C', 1, 'R', 2, 'U', 'A'), 'CONSULTA ' || :i, 'REC',
      'QUEIXA PRINCIPAL DA VISITA ' || :i, 'HISTORIA DA DOENCA ATUAL, EVOLUCAO HA ALGUNS DIAS, SEM FEBRE.',
      'BOM ESTADO GERAL', 'CONDUTA E RETORNO EM TRINTA DIAS.');
    i = i + 1;
  END
  i = 0;
  WHILE (i < %2) DO BEGIN
    m = IIF(i < 5000, '000500', LPAD(MOD(i * 104729, %1), 6, '0'));
    INSERT INTO cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_data, mex_hora, mex_cr,
      mex_usuario, mex_medicolaudo, mex_requisicao, mex_valor, mex_qtde)
    VALUES (100000 + :i, :m, LPAD(MOD(:i, 3) + 1, 4, '0'), '02', IIF(MOD(:i, 2) = 0, '0003', '0004'),
      DATEADD(-MOD(:i, 9000) DAY TO CURRENT_DATE), '08:00', 'E', 'REC', IIF(MOD(:i, 10) = 0, '0001', ''), '', 35, 1);
    i = i + 1;
  END
  i = 0;
  WHILE (i < 20) DO BEGIN
    INSERT INTO cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_hora, ctpc_conv, ctpc_usuario, ctpc_proced,
      ctpc_medico) VALUES ('9' || LPAD(:i, 5, '0'), '000500', DATEADD(-:i * 30 DAY TO CURRENT_DATE), '22:00', '02', 'REC',
      '0004', '0001');
    INSERT INTO cdprt (pc_pront, pc_mat, pc_medico, pc_conv, pc_dtadm, pc_hradm, pc_usuario, pc_proced)
    VALUES ('9' || LPAD(:i, 6, '0'), '000500', '0001', '02', DATEADD(-:i * 60 DAY TO CURRENT_DATE), '07:00', 'REC',
      '0004');
    i = i + 1;
  END
END^
SET TERM ;^
COMMIT;
SET STATISTICS INDEX idx_cdhistp_hp_mat_hp_data;
SET STATISTICS INDEX idx_cdmvmex_mex_mat_mex_data;
SET STATISTICS INDEX idx_cdcontapc_ctpc_mat;
SET STATISTICS INDEX idx_cdprt_pc_mat;
COMMIT;
)";

// Seconds to milliseconds, e.g. 0.0123 becomes 12.3.
double ms(double s) { return s * 1000; }

// Returns the process exit code: 1 if the base cannot be created, otherwise 0.
int roda(int pacientes, int visitas, const QString& raiz)
{
    // With the defaults the folder is "<raiz>/historico-1000000-5000000", so each size pair keeps
    // its own database and a later run with the same sizes reuses it.
    const QString pasta =
        raiz + QStringLiteral("/historico-") + QString::number(pacientes) + QLatin1Char('-') + QString::number(visitas);
    const QString prefixo = pasta + QStringLiteral("/base");
    const QString banco = caminhosbanco(prefixo, QStringLiteral("1")).bdqhm;
    // Generation only happens when the database file at this path is absent.
    if (!QFileInfo::exists(banco)) {
        if (!benchsupport::criabase(pasta, false, g_senha))
            return 1;
        QElapsedTimer t;
        t.start();
        // The first arg fills %1 (patients) and the second fills %2. Both the visits loop and the
        // exam-lines loop use %2, so the exam lines are as many as the visits.
        benchsupport::isql(banco, g_senha, QString::fromLatin1(kGeracao).arg(pacientes).arg(visitas));
        std::printf("%d patients and %d visits generated in %.1f s (%s)\n", pacientes, visitas, t.elapsed() / 1000.0,
                    qPrintable(pasta));
    }
    // The working directory, data module and session are set up before any window is built.
    QDir::setCurrent(pasta);
    TDM::cria(pasta);
    Sessao& s = sessao();
    s.emprazao = QStringLiteral("CLINICA");
    s.uscodigo = QStringLiteral("ADM");
    s.datasis = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    s.histrestrito = QStringLiteral("N");

    std::vector<double> janela, relatorio;
    int linhasex = 0, linhashp = 0;
    {
        // Each window lives in its own block, so it is gone before the next one is built and
        // before TDM::destroi.
        Tfrmhistoricopaciente j;
        j.findChild<SeletorPaciente*>()->pesquisacodigo(kPaciente);
        // The period matches the one written into the four isql-fb statements below.
        j.findChild<ui::DateField*>(QStringLiteral("ed_dtinicio"))->setValue(QDate(1980, 1, 1));
        j.findChild<ui::DateField*>(QStringLiteral("ed_dtfinal"))->setValue(QDate::currentDate().addDays(30));
        // i runs from 0 to kVezes inclusive: six clicks, of which only the last five are timed.
        for (int i = 0; i <= kVezes; ++i) {
            QElapsedTimer t;
            t.start();
            j.btconsultarClick();
            if (i > 0)  // the first run warms the cache
                janela.push_back(t.nsecsElapsed() / 1e9);
        }
        // The row counts are read after the last run and printed with the table, as a check on
        // what the timed clicks filled.
        linhasex = j.findChild<QTableWidget*>(QStringLiteral("listaex"))->rowCount();
        linhashp = j.findChild<QTableWidget*>(QStringLiteral("listahp"))->rowCount();
    }
    {
        const QString pdf = pasta + QStringLiteral("/consultas.pdf");
        // The script object stays alive for the whole block, covering every timed report run.
        benchsupport::ParaPdf script(pdf);
        Tfrmhistoricoconsultas j;
        j.findChild<SeletorPaciente*>()->pesquisacodigo(kPaciente);
        for (int i = 0; i <= kVezes; ++i) {
            QElapsedTimer t;
            t.start();
            j.BitBtn2Click();
            if (i > 0)
                relatorio.push_back(t.nsecsElapsed() / 1e9);
        }
        // QFileInfo reports 0 bytes when no PDF was written.
        std::printf("notes report: %lld bytes of PDF\n", static_cast<long long>(QFileInfo(pdf).size()));
    }
    // The data module is closed before the isql-fb timings run.
    TDM::destroi();

    // Gives "'1980-01-01' and '<today + 30 in ISO form>'", and mat gives "'000500'", both pasted
    // into the SQL as literals.
    const QString periodo = QStringLiteral("'1980-01-01' and '") +
                            QDate::currentDate().addDays(30).toString(Qt::ISODate) + QLatin1Char('\'');
    const QString mat = QLatin1Char('\'') + kPaciente + QLatin1Char('\'');
    // The four statements are separated by ";\n" in one script. The two-argument arg replaces %1
    // and %2 in a single pass, so the text of periodo is never rescanned for markers.
    const QString quatro =
        QStringLiteral(
            "select mex_data, mex_hora, mex_cr, mex_medicolaudo, ex_nome, mex_medico, rp_nome, mex_conv, "
            "cv_nome, mex_requisicao, mex_usuario from cdmvmex left join cdconv on cv_codigo = mex_conv "
            "left join cdresp on rp_codigo = mex_medico left join cdexame on ex_codigo = mex_exame "
            "where mex_mat = %1 and mex_data between %2 order by mex_data, mex_hora, mex_registro;\n"
            "select hp_usuario, hp_data, hp_hora, hp_cr, hp_conv, hp_medico, cv_nome, rp_nome from cdhistp "
            "left join cdconv on cv_codigo = hp_conv left join cdresp on rp_codigo = hp_medico "
            "where hp_mat = %1 and hp_data between %2 order by hp_data, hp_hora, hp_registro;\n"
            "select pc_dtadm, pc_hradm, pc_dtalta, pc_pront, rp_nome, cv_nome, pd_nome, pc_usuario from cdprt "
            "left join cdconv on cv_codigo = pc_conv left join cdresp on rp_codigo = pc_medico "
            "left join cdproced on pd_codigo = pc_proced where pc_mat = %1 and pc_dtadm between %2 "
            "order by pc_dtadm, pc_pront;\n"
            "select ctpc_data, ctpc_hora, ctpc_cdatend, pd_nome, rp_nome, cv_nome, ctpc_usuario from "
            "cdcontapc left join cdconv on cv_codigo = ctpc_conv left join cdresp on rp_codigo = ctpc_medico "
            "left join cdproced on pd_codigo = ctpc_proced where ctpc_mat = %1 and ctpc_data between %2 "
            "order by ctpc_data, ctpc_cdatend;")
            .arg(mat, periodo);
    // This period ends at the current date, not at today + 30 like the window's.
    const QString notas =
        QStringLiteral(
            "select hp_registro, hp_data, hp_hora, hp_cr, hp_medico, hp_descricao, rp_nome, cv_nome, hp_cqp, "
            "hp_chd, hp_cantfam, hp_cantpes, hp_cexg, hp_cexl, hp_cexc, hp_cdt from cdhistp "
            "left join cdresp on rp_codigo = hp_medico left join cdconv on cv_codigo = hp_conv "
            "where hp_mat = %1 and hp_data between '1980-01-01' and '%2' order by hp_data, hp_hora, "
            "hp_registro;")
            .arg(mat, QDate::currentDate().toString(Qt::ISODate));
    // Both isql-fb timings use the same run count as the window side and come back in seconds,
    // hence ms() below.
    const double isqlquatro = benchsupport::tempoisql(banco, g_senha, quatro, kVezes);
    const double isqlnotas = benchsupport::tempoisql(banco, g_senha, notas, kVezes);

    std::printf("\n%d patients, %d visits; patient %s: %d billed lines, %d visits listed\n", pacientes, visitas,
                qPrintable(kPaciente), linhasex, linhashp);
    // Column headers, followed by one row per timed operation, with window and isql-fb side by
    // side.
    std::printf("%-44s %10s %10s\n", "", "window ms", "isql-fb ms");
    std::printf("%-44s %10.1f %10.1f\n", "\"&Historico\" (four lists filled)", ms(benchsupport::mediana(janela)),
                ms(isqlquatro));
    std::printf("%-44s %10.1f %10.1f\n", "consultation notes report to PDF", ms(benchsupport::mediana(relatorio)),
                ms(isqlnotas));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Called before QApplication is constructed.
    benchsupport::semtela();
    QApplication app(argc, argv);
    g_senha = benchsupport::senha();
    int pacientes = 1000000, visitas = 5000000;
    // For example "200000,800000" gives 200,000 patients and 800,000 visits; a missing or
    // non-numeric part becomes 0.
    if (!qEnvironmentVariableIsEmpty("CLINICA_BENCH_HISTORICO")) {
        const QStringList t = qEnvironmentVariable("CLINICA_BENCH_HISTORICO").split(QLatin1Char(','));
        pacientes = t.value(0).toInt();
        visitas = t.value(1).toInt();
    }
    // Databases are kept under bench-dados next to the executable, whatever the current directory.
    return roda(pacientes, visitas, QCoreApplication::applicationDirPath() + QStringLiteral("/bench-dados"));
}

// The evolution editor's visit history (F6) of a patient with 2,000 visits of eight sections each,
// written to a PDF, beside the attendance editor's evolution printout of the same visits. Every
// figure is the median of the same number of runs. The generated database is kept beside this
// program (bench-dados/).
#include "consultation/editacons3.h"
#include "consultation/impevolucao.h"
#include "foundation/instalacao.h"
#include "foundation/janelas.h"
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "base.h"
#include "isql.h"
#include "parapdf.h"

#include <cstdio>

namespace {

// mede runs each measurement kVezes + 1 times and drops the first run, so every figure is the
// median of five timed runs.
constexpr int kVezes = 5;
constexpr int kVisitas = 2000;
const QString kPaciente = QStringLiteral("000500");

// Script for isql, where %1 becomes kVisitas. Visit i is dated i days before the generation day
// (so 2,000 visits reach back 1,999 days), is numbered 100000 + i, and its hp_cr cycles C, R, U, A
// by i mod 4. SET TERM switches the terminator to ^ so the semicolons inside EXECUTE BLOCK do not
// end the statement.
const char* kGeracao = R"(
INSERT INTO cdresp (rp_codigo, rp_nome) VALUES ('0001', 'MEDICO UM');
INSERT INTO cdconv (cv_codigo, cv_nome) VALUES ('02', 'CONVENIO');
INSERT INTO cdpac (pc_mat, pc_nome, pc_end, pc_bairro, pc_dtnas) VALUES ('000500', 'PACIENTE QUINHENTOS',
  'RUA UM', 'CENTRO', DATE '1970-01-01');
COMMIT;
SET TERM ^;
EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
BEGIN
  WHILE (i < %1) DO BEGIN
    INSERT INTO cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_cr, hp_descricao, hp_usuario,
      hp_cqp, hp_chd, hp_cantfam, hp_cantpes, hp_cexg, hp_cexl, hp_cexc, hp_cdt)
    VALUES (100000 + :i, '000500', DATEADD(-:i DAY TO CURRENT_DATE), '09:00', '0001', '02',
      DECODE(MOD(:i, 4), 0, 'C', 1, 'R', 2, 'U', 'A'), 'CONSULTA ' || :i, 'REC',
      'QUEIXA PRINCIPAL DA VISITA ' || :i, 'HISTORIA DA DOENCA ATUAL, EVOLUCAO HA ALGUNS DIAS, SEM FEBRE, SEM VOMITOS, '
      || 'COM DOR EM APERTO QUE PIORA AOS ESFORCOS E MELHORA COM REPOUSO.', 'PAI HIPERTENSO', 'NEGA ALERGIAS',
      'BOM ESTADO GERAL', 'PA 120X80 FC 72', 'HEMOGRAMA, GLICEMIA', 'CONDUTA E RETORNO EM TRINTA DIAS.');
    i = i + 1;
  END
END^
SET TERM ;^
COMMIT;
)";

template <typename F>
double mede(F&& f)
{
    std::vector<double> v;
    // i runs from 0 to kVezes, six calls in all; the call at i = 0 is timed but its time is not
    // kept.
    for (int i = 0; i <= kVezes; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        if (i > 0)  // the first run warms the cache
            v.push_back(t.nsecsElapsed() / 1e6);
    }
    // Median of the kept times, in milliseconds, since nanoseconds are divided by 1e6.
    return benchsupport::mediana(v);
}

int roda(const QString& raiz, const QString& senha)
{
    // With kVisitas = 2000 the data lives in <raiz>/procedimento-2000, so each visit count keeps
    // its own database.
    const QString pasta = raiz + QStringLiteral("/procedimento-") + QString::number(kVisitas);
    const QString banco = caminhosbanco(pasta + QStringLiteral("/base"), QStringLiteral("1")).bdqhm;
    // The database is generated only when its file is missing; an existing one is reused as it
    // stands.
    if (!QFileInfo::exists(banco)) {
        // Returns 1, with no rows generated, when the empty database cannot be created.
        if (!benchsupport::criabase(pasta, false, senha))
            return 1;
        benchsupport::isql(banco, senha, QString::fromLatin1(kGeracao).arg(kVisitas));
    }
    // The working folder and the data module both point at the data folder before any window or
    // printout runs, and the session fields are filled after TDM::cria.
    QDir::setCurrent(pasta);
    TDM::cria(pasta);
    Sessao& s = sessao();
    s.emprazao = QStringLiteral("CLINICA");
    s.uscodigo = QStringLiteral("ADM");
    s.datasis = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    s.histrestrito = QStringLiteral("N");

    const QString pdf6 = pasta + QStringLiteral("/f6.pdf");
    const QString pdfev = pasta + QStringLiteral("/evolucao.pdf");
    double f6 = 0, ev = 0;
    {
        // The ParaPdf object lives for the block's six runs and is destroyed before the evolution
        // printout starts, so each printout has its own script and its own PDF path.
        benchsupport::ParaPdf script(pdf6);
        Tfrmeditaconsulta3 j;
        // The F6 history is asked for through the patient set in the window's lb_mat and lb_nome
        // labels, the same 000500 the generation script inserts.
        definetexto(j, QStringLiteral("lb_mat"), kPaciente);
        definetexto(j, QStringLiteral("lb_nome"), QStringLiteral("PACIENTE QUINHENTOS"));
        f6 = mede([&] { j.btf6Click(); });
    }
    {
        benchsupport::ParaPdf script(pdfev);
        OpcoesEvolucao o;
        o.mat = kPaciente;
        o.nomepac = QStringLiteral("PACIENTE QUINHENTOS");
        o.periodo = true;
        // The period from 1980-01-01 to today takes in every generated visit, the oldest being
        // 1,999 days before the generation day.
        o.inicio = QDate(1980, 1, 1);
        o.fim = QDate::currentDate();
        o.fonte = QFont(QStringLiteral("Courier New"), 9);
        ev = mede([&] { imprimeevolucao(o, nullptr); });
    }
    // The data module is destroyed before the results are printed; the sizes reported are those of
    // the two PDF files as they stand after all runs.
    TDM::destroi();
    std::printf("%d visits of eight sections, one patient\n", kVisitas);
    std::printf("%-52s %10s %12s\n", "", "ms", "PDF bytes");
    // QFileInfo::size returns qint64, cast to long long to match %lld.
    std::printf("%-52s %10.1f %12lld\n", "evolution editor F6 history to PDF", f6,
                static_cast<long long>(QFileInfo(pdf6).size()));
    std::printf("%-52s %10.1f %12lld\n", "attendance editor evolution printout to PDF", ev,
                static_cast<long long>(QFileInfo(pdfev).size()));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Called before QApplication is built. After that the password is read, and the data folder
    // sits beside the executable.
    benchsupport::semtela();
    QApplication app(argc, argv);
    const QString senha = benchsupport::senha();
    return roda(QCoreApplication::applicationDirPath() + QStringLiteral("/bench-dados"), senha);
}

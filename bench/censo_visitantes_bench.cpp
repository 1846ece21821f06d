// The census report with "Todas as Acomodações" and "Resumo" on 600 beds (300,000 stays, 450 open),
// and the visitors printout of one month (15,000 of 500,000 entries), each from its window's
// "Imprimir" to a PDF file, beside isql-fb running the same statements (its SET STATS figures, every
// row fetched). Every figure is the median of the same number of runs, after one run that warms the
// cache. The generated database is kept beside this program (bench-dados/censo-visitantes).
#include "foundation/instalacao.h"
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "inpatients/regras/relsituacao.h"
#include "inpatients/regras/visitantes.h"
#include "inpatients/relsituacao.h"
#include "inpatients/visitantes/cdvisit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fields.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include "base.h"
#include "isql.h"
#include "parapdf.h"

#include <cstdio>
#include <functional>

namespace {

// Runs per figure. cvmediana adds one untimed run, so each measured callable runs kVezes + 1
// times. The table heading printed at the end spells out "5" as text, so it must be changed along
// with this value.
constexpr int kVezes = 5;

// 600 beds in four units and three cost centres, beds 1 to 450 occupied by an open stay; 300,000
// stays over ten years, all discharged but the 450; 500,000 visitor entries, 500 a day over 1,000
// days, so any 30 days hold 15,000.
const char* kGeracao = R"(
SET TERM ^;
EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
BEGIN
  DELETE FROM cdacomd;
  DELETE FROM cdprt;
  DELETE FROM cdvisitante;
  DELETE FROM cdunidade;
  WHILE (i < 4) DO BEGIN
    INSERT INTO cdunidade (un_codigo, un_nome) VALUES (:i + 1, 'UNIDADE ' || (:i + 1));
    i = i + 1;
  END
  i = 0;
  WHILE (i < 300000) DO BEGIN
    INSERT INTO cdprt (pc_pront, pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_prof, pc_dtnas, pc_medico, pc_conv,
      pc_dtadm, pc_hradm, pc_proced, pc_acomod, pc_leito, pc_dtalta, pc_hralta, pc_usuario, pc_tiss_carater,
      pc_tiss_tipoint)
    VALUES (LPAD(:i + 1, 7, '0'), LPAD(MOD(:i * 7, 999999), 6, '0'),
      DECODE(MOD(:i, 5), 0, 'MARIA', 1, 'JOSE', 2, 'ANA', 3, 'PEDRO', 'LUCAS') || ' SILVA ' || :i,
      'RUA ' || MOD(:i, 500), 'CENTRO',
      DECODE(MOD(:i, 7), 0, 'CAMPINAS', 1, 'SUMARE', 2, 'VALINHOS', 3, 'VINHEDO', 4, 'PAULINIA', 5, 'HORTOLANDIA', 'INDAIATUBA'),
      DECODE(MOD(:i, 9), 0, 'PEDREIRO', 1, 'PROFESSOR', 2, 'MOTORISTA', 3, 'COMERCIANTE', 4, 'APOSENTADO', 5, 'ESTUDANTE',
        6, 'ENFERMEIRO', 7, 'AGRICULTOR', 'DO LAR'),
      DATE '1960-01-01' + MOD(:i, 20000), LPAD(MOD(:i, 7) + 1, 4, '0'), LPAD(MOD(:i, 4) + 1, 2, '0'),
      DATEADD(-(300000 - :i) / 82 DAY TO CURRENT_DATE), '08:00', LPAD(MOD(:i, 5) + 1, 4, '0'),
      LPAD(MOD(:i, 600) + 1, 3, '0'), 'LEITO',
      IIF(:i >= 299550, NULL, DATEADD(-(300000 - :i) / 82 + 3 DAY TO CURRENT_DATE)), '10:00', 'REC',
      IIF(MOD(:i, 3) = 0, 'U', 'E'), MOD(:i, 5) + 1);
    i = i + 1;
  END
  i = 0;
  WHILE (i < 600) DO BEGIN
    INSERT INTO cdacomd (lt_codigo, lt_nome, LT_STATUS, lt_numero, lt_leito, lt_ccusto, lt_unidade, lt_ordem, lt_ativo,
      lt_estado, lt_pront)
    VALUES (LPAD(:i + 1, 3, '0'), 'APARTAMENTO ' || (:i + 1), 'A', MOD(:i, 99), '01', LPAD(:i / 200 + 3, 2, '0'),
      :i / 150 + 1, :i + 1, IIF(MOD(:i, 50) = 49, 'I', ''),
      IIF(:i < 450, 'O', DECODE(MOD(:i, 5), 0, 'M', 1, 'A', 2, 'R', 3, '', 'V')),
      IIF(:i < 450, LPAD(299551 + :i, 7, '0'), ''));
    i = i + 1;
  END
  i = 0;
  WHILE (i < 500000) DO BEGIN
    INSERT INTO cdvisitante (vs_pront, vs_acomod, vs_data, vs_hora, vs_nome, vs_docto, vs_fone, vs_usuario)
    VALUES (LPAD(MOD(:i * 37, 300000) + 1, 7, '0'), LPAD(MOD(:i, 600) + 1, 3, '0'),
      DATEADD(-(:i / 500) DAY TO CURRENT_DATE), LPAD(MOD(:i, 24), 2, '0') || ':' || LPAD(MOD(:i, 60), 2, '0'),
      DECODE(MOD(:i, 6), 0, 'ANTONIO', 1, 'FRANCISCA', 2, 'CARLOS', 3, 'JULIANA', 4, 'PAULO', 'BEATRIZ') || ' SOUZA ' || :i,
      LPAD(MOD(:i * 13, 99999999999), 11, '0'), '19 9' || LPAD(MOD(:i, 9999), 4, '0') || '-0000', 'REC');
    i = i + 1;
  END
END^
SET TERM ;^
COMMIT;
SET STATISTICS INDEX idx_cdprt_pc_mat;
SET STATISTICS INDEX idx_cdprt_pc_nome;
SET STATISTICS INDEX idx_cdprt_pc_dtadm;
SET STATISTICS INDEX idx_cdprt_pc_dtalta;
SET STATISTICS INDEX idx_cdacomd_lt_pront;
SET STATISTICS INDEX idx_cdvisitante_vs_pront;
SET STATISTICS INDEX idx_cdvisitante_vs_data;
SET STATISTICS INDEX idx_cdvisitante_vs_nome;
COMMIT;
)";

// Seconds to milliseconds for the printed table, e.g. 0.0123 s gives 12.3 ms.
double ms(double s) { return s * 1000; }

// Median seconds of kVezes runs after one that warms the cache.
double cvmediana(const std::function<void()>& f)
{
    // This first call's time is thrown away. Anything it assigns through captured references, such
    // as a line count, is overwritten by the timed calls that follow.
    f();
    std::vector<double> v;
    for (int i = 0; i < kVezes; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        // nsecsElapsed gives nanoseconds; dividing by 1e9 keeps sub-millisecond resolution in
        // seconds, e.g. 12,345,678 ns gives 0.0123 s.
        v.push_back(t.nsecsElapsed() / 1e9);
    }
    return benchsupport::mediana(v);
}

// The census join lists every bed, left-joined to its stay by lt_pront and then to insurer,
// responsible and procedure. The left joins keep the 150 free beds, whose lt_pront is empty, with
// null patient columns. The trailing space matters because cvcensoisql appends each ORDER BY
// directly after it.
const char* kJuncao =
    "select cdacomd.lt_codigo, cdacomd.lt_nome, cdacomd.LT_STATUS, cdacomd.lt_ordem, cdacomd.lt_unidade, "
    "cdacomd.lt_numero, cdacomd.lt_leito, cdacomd.lt_ccusto, cdacomd.lt_pront, cdacomd.lt_estado, cdprt.pc_pront, "
    "cdprt.pc_nome, cdprt.pc_dtadm, cdprt.pc_hradm, cdprt.pc_dtalta, cdprt.pc_hralta, cdprt.pc_leito, cdprt.pc_conv, "
    "cdprt.pc_medico, cdprt.pc_dtsaida, cdprt.pc_hrsaida, cdprt.pc_prevint, cdprt.pc_proced, cdprt.pc_fone, "
    "cdprt.pc_cidade, cdprt.pc_prof, cdprt.pc_tiss_carater, cdprt.pc_tiss_tipoint, cdconv.cv_codigo, cdconv.cv_nome, "
    "cdresp.rp_codigo, cdresp.rp_nome, cdproced.pd_nome from cdacomd left join cdprt on cdacomd.lt_pront = "
    "cdprt.pc_pront left join cdconv on cdprt.pc_conv = cdconv.cv_codigo left join cdresp on cdprt.pc_medico = "
    "cdresp.rp_codigo left join cdproced on cdproced.pd_codigo = cdprt.pc_proced ";

// Builds one isql-fb script of five statements over the same join: by name, city, profession,
// insurer, and insurer then city. tempoisql times the whole script, so the isql figure covers all
// five reads together.
QString cvcensoisql()
{
    // Latin-1 is enough here because kJuncao holds only ASCII.
    const QString j = QString::fromLatin1(kJuncao);
    return j + QStringLiteral("ORDER BY cdprt.pc_nome;\n") + j + QStringLiteral("ORDER BY cdprt.pc_cidade;\n") + j +
           QStringLiteral("ORDER BY cdprt.pc_prof;\n") + j + QStringLiteral("ORDER BY cdprt.pc_conv;\n") + j +
           QStringLiteral("ORDER BY cdprt.pc_conv,CDPRT.PC_CIDADE;");
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::semtela();
    QApplication app(argc, argv);
    const QString senha = benchsupport::senha();
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-dados/censo-visitantes");
    const QString prefixo = pasta + QStringLiteral("/base");
    // Generation is decided by whether this database file exists. A kept database is reused as is,
    // so regenerating means deleting the bench-dados/censo-visitantes folder.
    const QString banco = caminhosbanco(prefixo, QStringLiteral("1")).bdqhm;
    if (!QFileInfo::exists(banco)) {
        if (!benchsupport::criabase(pasta, true, senha))
            return 1;
        QElapsedTimer t;
        t.start();
        // The generated dates are relative to CURRENT_DATE on the day the data is generated. On a
        // later day, the visitors' window below overlaps fewer generated entries, and the printed
        // line count drops accordingly.
        benchsupport::isql(banco, senha, QString::fromLatin1(kGeracao));
        std::printf("600 beds, 300,000 stays and 500,000 visitor entries generated in %.1f s (%s)\n",
                    t.elapsed() / 1000.0, qPrintable(pasta));
    }
    // The window is the 30 days ending yesterday, inclusive. The generator gives each day 500
    // entries (vs_data is today minus i/500), so on the day of generation this range holds 30 ×
    // 500 = 15,000 entries.
    const QDate hoje = QDate::currentDate(), inicio = hoje.addDays(-30), fim = hoje.addDays(-1);
    // The statement handed to isql-fb for the visitors printout, with the dates written as ISO
    // literals.
    const QString visitas =
        QStringLiteral(
            "select v.vs_data, v.vs_hora, v.vs_pront, v.vs_nome, v.vs_docto, v.vs_fone, v.vs_usuario, "
            "p.pc_nome from cdvisitante v left join cdprt p on p.pc_pront = v.vs_pront where "
            "v.vs_data between '%1' and '%2' order by v.vs_data, v.vs_pront, v.vs_hora;")
            .arg(inicio.toString(Qt::ISODate), fim.toString(Qt::ISODate));
    // isql-fb first: the embedded engine of this process then holds the file alone.
    const double icenso = benchsupport::tempoisql(banco, senha, cvcensoisql(), kVezes);
    // Both isql timings run before TDM::cria below, while this process has not yet opened the
    // database.
    const double ivisitas = benchsupport::tempoisql(banco, senha, visitas, kVezes);

    // The working folder, data module and session (user, company, system date as dd/MM/yyyy) are
    // set up before any report or window runs.
    QDir::setCurrent(pasta);
    TDM::cria(pasta);
    Sessao& s = sessao();
    s.emprazao = QStringLiteral("CLINICA");
    s.uscodigo = QStringLiteral("REC");
    s.datasis = hoje.toString(QStringLiteral("dd/MM/yyyy"));

    const QString pdfcenso = pasta + QStringLiteral("/censo.pdf"),
                  pdfvisitas = pasta + QStringLiteral("/visitantes.pdf");
    // These options match the two boxes ticked on the window below (op_td and op_rs). The bare
    // read and the printout therefore measure the same census.
    OpcoesRelSituacao o;
    o.todas = true;
    o.resumo = true;
    int linhascenso = 0, linhasvisitas = 0;
    // Times montarelsituacao alone, without the window or the PDF. The lines of the last run are
    // kept for the table.
    const double lcenso = cvmediana([&] { linhascenso = int(montarelsituacao(o).linhas.size()); });
    const double lvisitas = cvmediana([&] { linhasvisitas = int(relatoriovisitas(inicio, fim).linhas.size()); });
    double pcenso = 0, pvisitas = 0;
    {
        // Each ParaPdf lives only in its own block, together with its window. The census print
        // therefore goes to censo.pdf and the visitors' print to visitantes.pdf, and each window
        // is destroyed before the next is built.
        benchsupport::ParaPdf script(pdfcenso);
        Tfrmrelsituacaoacomod j;
        j.findChild<QCheckBox*>(QStringLiteral("op_td"))->setChecked(true);
        j.findChild<QCheckBox*>(QStringLiteral("op_rs"))->setChecked(true);
        // The same window is clicked for the warm-up and every timed run.
        pcenso = cvmediana([&] { j.btimprimirClick(); });
    }
    {
        benchsupport::ParaPdf script(pdfvisitas);
        Tfrmvisitante j;
        j.findChild<ui::DateField*>(QStringLiteral("ed_dtinicio"))->setValue(inicio);
        j.findChild<ui::DateField*>(QStringLiteral("ed_dtfinal"))->setValue(fim);
        // The dates are set on the window's own date fields, so the click reads the same range
        // that relatoriovisitas was given.
        pvisitas = cvmediana([&] { j.BitBtn2Click(); });
    }
    // Called only after both windows' blocks have closed.
    TDM::destroi();

    std::printf("%-52s %10s %10s\n", "median of 5 runs, ms", "program", "isql-fb");
    // The PDF size comes from the file left by the last timed print. QFileInfo::size returns
    // qint64, hence the cast for %lld.
    std::printf("%-52s %10.1f %10.1f   (%d lines, %lld bytes of PDF)\n", "census report, all beds and summary, to PDF",
                ms(pcenso), ms(icenso), linhascenso, static_cast<long long>(QFileInfo(pdfcenso).size()));
    // The bare reads have no isql-fb counterpart, so that column is left blank.
    std::printf("%-52s %10.1f %10s\n", "  of which the five reads and the lines", ms(lcenso), "");
    std::printf("%-52s %10.1f %10.1f   (%d lines, %lld bytes of PDF)\n", "a month's visitors (of 500,000) to PDF",
                ms(pvisitas), ms(ivisitas), linhasvisitas, static_cast<long long>(QFileInfo(pdfvisitas).size()));
    std::printf("%-52s %10.1f %10s\n", "  of which the read and the lines", ms(lvisitas), "");
    return 0;
}

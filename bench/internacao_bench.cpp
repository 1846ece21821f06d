// The accommodation census and the open-stays list ("Consultar Prontuários") on 600 beds and 300,000
// stays (450 of them open, one per occupied bed): each window timed from its creation until its rows
// are on screen, beside isql-fb running the same statement (its SET STATS figure, every row fetched).
// Every figure is the median of the same number of runs. The generated database is kept beside this
// program (bench-dados/internacao).
#include "foundation/instalacao.h"
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "inpatients/consacmd.h"
#include "inpatients/consitac.h"
#include "inpatients/pacinter.h"
#include "inpatients/regras/censo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTableWidget>
#include "base.h"
#include "isql.h"

#include <cstdio>

namespace {

// Nine runs per figure, on both the window side and the isql-fb side. With an odd count,
// benchsupport::mediana returns the middle element of the sorted times (the fifth of nine).
constexpr int kVezes = 9;

// 600 beds by display order; beds 1 to 450 occupied by an open stay, the others free or in one of the
// other states. 300,000 stays over ten years, all discharged but the 450.
const char* kGeracao = R"(
SET TERM ^;
EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
BEGIN
  DELETE FROM cdacomd;
  DELETE FROM cdprt;
  WHILE (i < 300000) DO BEGIN
    INSERT INTO cdprt (pc_pront, pc_mat, pc_nome, pc_end, pc_bairro, pc_dtnas, pc_medico, pc_conv, pc_dtadm, pc_hradm,
      pc_proced, pc_acomod, pc_leito, pc_dtalta, pc_hralta, pc_usuario)
    VALUES (LPAD(:i + 1, 7, '0'), LPAD(MOD(:i * 7, 999999), 6, '0'),
      DECODE(MOD(:i, 5), 0, 'MARIA', 1, 'JOSE', 2, 'ANA', 3, 'PEDRO', 'LUCAS') || ' SILVA ' || :i,
      'RUA ' || MOD(:i, 500), 'CENTRO', DATE '1960-01-01' + MOD(:i, 20000), LPAD(MOD(:i, 7) + 1, 4, '0'),
      LPAD(MOD(:i, 4) + 1, 2, '0'), DATEADD(-(300000 - :i) / 82 DAY TO CURRENT_DATE), '08:00',
      LPAD(MOD(:i, 5) + 1, 4, '0'), LPAD(MOD(:i, 600) + 1, 3, '0'), 'LEITO',
      IIF(:i >= 299550, NULL, DATEADD(-(300000 - :i) / 82 + 3 DAY TO CURRENT_DATE)), '10:00', 'REC');
    i = i + 1;
  END
  i = 0;
  WHILE (i < 600) DO BEGIN
    INSERT INTO cdacomd (lt_codigo, lt_nome, LT_STATUS, lt_numero, lt_leito, lt_ccusto, lt_unidade, lt_ordem, lt_ativo,
      lt_estado, lt_pront)
    VALUES (LPAD(:i + 1, 3, '0'), 'APARTAMENTO ' || (:i + 1), 'A', MOD(:i, 99), '01', '03', '1', :i + 1,
      IIF(MOD(:i, 50) = 49, 'I', ''),
      IIF(:i < 450, 'O', DECODE(MOD(:i, 5), 0, 'M', 1, 'A', 2, 'R', 3, '', 'V')),
      IIF(:i < 450, LPAD(299551 + :i, 7, '0'), ''));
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
COMMIT;
)";

// Seconds to milliseconds, for the printed table only.
double ms(double s) { return s * 1000; }

// Runs `f` kVezes times with no warm-up of its own, timing each run in nanoseconds and storing
// seconds. The median of those runs is returned.
template <typename F>
double mediana(F f)
{
    std::vector<double> v;
    for (int i = 0; i < kVezes; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        v.push_back(t.nsecsElapsed() / 1e9);
    }
    return benchsupport::mediana(v);
}

// Census statement: left joins from cdacomd, so a bed with no stay still yields a row. The
// generation marks lt_ativo 'I' where MOD(i, 50) = 49 (i = 49, 99, …, 599), so this filter drops
// 12 of the 600 beds.
const char* kCenso =
    "select pc_obsac, pc_tiss_carater, pc_tiss_tipoint, pc_dtadm, pc_prevint, pc_proced, lt_codigo, lt_nome, "
    "LT_STATUS, lt_ordem, lt_numero, lt_leito, lt_ccusto, lt_pront, lt_estado, pc_pront, pc_hradm, pc_dtalta, "
    "pc_hralta, pc_leito, pc_nome, cv_codigo, cv_nome, pc_conv, rp_codigo, rp_nome, pc_medico, pc_dtsaida, "
    "pc_hrsaida, pd_nome, pd_dias from cdacomd left join cdprt on lt_pront = pc_pront left join cdconv on pc_conv = "
    "cv_codigo left join cdresp on pc_medico = rp_codigo left join cdproced on pd_codigo = pc_proced "
    "where lt_ativo <> 'I' order by lt_ordem;";
// The generation leaves pc_dtalta null only for i >= 299550, which is prontuários 0299551 to
// 0300000. That makes 450 rows, the same stays that beds 1 to 450 point to through lt_pront.
const char* kInternados =
    "select pc_pront, pc_dtadm, pc_hradm, pc_nome, pc_conv, pc_end, pc_bairro, pc_medico from cdprt "
    "where pc_dtalta is null order by pc_dtadm,pc_hradm;";

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::semtela();
    QApplication app(argc, argv);
    const QString senha = benchsupport::senha();
    // The database is generated only when its file is missing. Later runs reuse the kept folder,
    // so a change to kGeracao needs that folder deleted first.
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-dados/internacao");
    const QString prefixo = pasta + QStringLiteral("/base");
    const QString banco = caminhosbanco(prefixo, QStringLiteral("1")).bdqhm;
    if (!QFileInfo::exists(banco)) {
        // The `true` argument's meaning is not shown here; a false return from criabase ends the
        // program with status 1.
        if (!benchsupport::criabase(pasta, true, senha))
            return 1;
        QElapsedTimer t;
        t.start();
        // benchsupport::isql exits the process if any generation statement fails, so no timings
        // are taken on partial data.
        benchsupport::isql(banco, senha, QString::fromLatin1(kGeracao));
        std::printf("600 beds and 300,000 stays generated in %.1f s (%s)\n", t.elapsed() / 1000.0, qPrintable(pasta));
    }
    // isql-fb first: the embedded engine of this process then holds the file alone.
    const double icenso = benchsupport::tempoisql(banco, senha, QString::fromLatin1(kCenso), kVezes);
    const double iinternados = benchsupport::tempoisql(banco, senha, QString::fromLatin1(kInternados), kVezes);
    QDir::setCurrent(pasta);
    TDM::cria(pasta);
    // "REC" is the same user code the generation writes into pc_usuario.
    sessao().uscodigo = QStringLiteral("REC");
    // The generated admissions and discharges are dated relative to the server's CURRENT_DATE, so
    // the session date is taken from the server, not the client clock.
    sessao().datasis = DM().dataservidor().date().toString(QStringLiteral("dd/MM/yyyy"));

    int linhas = 0, estadas = 0;
    // The window is built, shown and destroyed inside the lambda. Each timed run therefore
    // includes construction, first display and teardown.
    auto censo = [&] {
        Tfrmsituacaoacomodacao j;
        j.show();
        linhas = j.findChild<QTableWidget*>(QStringLiteral("lista"))->rowCount();
    };
    // Times the census read alone, without the window, as the "of which" line of the table.
    auto leitura = [&] { linhas = int(lecenso(FormaCenso::Abertura, QString(), true).linhas.size()); };
    auto internados = [&] {
        Tfrmpacinternado j;
        j.show();
        estadas = j.linhas();
    };
    // One untimed run of each window, so caches and prepared statements are warm before the
    // medians.
    censo();
    internados();
    // The initializers run in order: all census windows, then all census reads, then all open-stay
    // windows.
    const double tcenso = mediana(censo), tleitura = mediana(leitura), tinternados = mediana(internados);
    std::printf("%-44s %10s %10s\n", "median of 9 runs, ms", "program", "isql-fb");
    std::printf("%-44s %10.1f %10.1f   (%d rows)\n", "census window opened (600 beds)", ms(tcenso), ms(icenso), linhas);
    std::printf("%-44s %10.1f %10s\n", "  of which the census read", ms(tleitura), "");
    std::printf("%-44s %10.1f %10.1f   (%d rows)\n", "open stays listed (300,000 stays)", ms(tinternados),
                ms(iinternados), estadas);
    // Closes the program's database connection opened by TDM::cria.
    TDM::destroi();
    return 0;
}

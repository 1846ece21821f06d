// The surgical map of a year as a "Lista" by room (10,000 bookings, every status) printed to PDF:
// the window's print from the click until the file is written, the map's read of the bookings alone,
// and isql-fb running the same statement (its SET STATS figure, every row fetched). Medians of the
// same number of runs. Then the print against its floor, run in turn: the statement through Firebird's
// C API, prepared once, and the same lines drawn with plain Qt into a QPdfWriter. The generated database is kept beside
// this program (bench-dados/cirurgia).
#include "foundation/instalacao.h"
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "inpatients/cirurgia/relmapacirurgico.h"
#include "inpatients/regras/cirurgiamapa.h"
#include "platform/ui/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include "base.h"
#include "fbapi.h"
#include "isql.h"
#include "linhasqt.h"
#include "parapdf.h"

#include <cstdio>

namespace {

constexpr int kVezes = 5;

// 10,000 bookings over the year 2025 in ten rooms, with the demo's surgeons, insurers and procedures.
const char* kGeracao = R"(
SET TERM ^;
EXECUTE BLOCK AS
DECLARE i INTEGER = 0;
BEGIN
  DELETE FROM cdagendacirurgia;
  WHILE (i < 10000) DO BEGIN
    INSERT INTO cdagendacirurgia (agcir_mat, agcir_paciente, agcir_dtnasc, agcir_fone, agcir_conv, agcir_medico,
      agcir_anest, agcir_data, agcir_hora, agcir_duracao, agcir_proced, agcir_usuario, agcir_sangue, agcir_video,
      agcir_protese, agcir_uti, agcir_reoperacao, agcir_mudancaproced, AGCIR_REALIZADO, agcir_horainicio,
      agcir_horafinal, agcir_sala, agcir_status, agcir_carater, agcir_tipoanestesia, agcir_porte, agcir_contaminacao)
    VALUES (LPAD(MOD(:i * 7, 999999), 6, '0'),
      DECODE(MOD(:i, 5), 0, 'MARIA', 1, 'JOSE', 2, 'ANA', 3, 'PEDRO', 'LUCAS') || ' SOUZA ' || :i,
      DATE '1950-01-01' + MOD(:i * 13, 25000), '(19)3000-' || LPAD(MOD(:i, 10000), 4, '0'),
      LPAD(MOD(:i, 4) + 1, 2, '0'), LPAD(MOD(:i, 3) + 1, 4, '0'), '0003', DATE '2025-01-01' + MOD(:i, 365),
      LPAD(7 + MOD(:i, 12), 2, '0') || ':00', '01:00', IIF(MOD(:i, 2) = 0, '0005', '0003'), 'REC',
      IIF(MOD(:i, 7) = 0, 'S', 'N'), 'N', 'N', IIF(MOD(:i, 11) = 0, 'S', 'N'), 'N', 'N', 'N', '  :  ', '  :  ',
      '' || (MOD(:i, 10) + 1), DECODE(MOD(:i, 3), 0, 'AG', 1, 'CC', 'FC'), IIF(MOD(:i, 9) = 0, 'U', 'E'), 'G', 'M',
      'LP');
    i = i + 1;
  END
END^
SET TERM ;^
COMMIT;
SET STATISTICS INDEX idx_cdagendacirurgia_agcir_data;
COMMIT;
)";

const char* kMapa =
    "select c.agcir_registro, c.agcir_status, c.agcir_sala, c.agcir_data, c.agcir_hora, c.agcir_paciente, "
    "c.agcir_fone, c.agcir_carater, c.agcir_sangue, c.agcir_protese, c.agcir_video, c.agcir_uti, c.agcir_reoperacao, "
    "c.agcir_contaminacao, c.agcir_porte, c.agcir_tipoanestesia, c.agcir_usuario, c.agcir_conv, c.agcir_medico, "
    "c.agcir_anest, c.agcir_proced, rp.rp_nome, cv.cv_nome, pd.pd_nome from cdagendacirurgia c inner join cdresp rp "
    "on c.agcir_medico = rp.rp_codigo inner join cdconv cv on c.agcir_conv = cv.cv_codigo inner join cdproced pd on "
    "c.agcir_proced = pd.pd_codigo where agcir_data BETWEEN '2025-01-01' and '2025-12-31' order by "
    "agcir_sala,agcir_data,agcir_hora;";

// The floor: the bookings through the C API, then the map's lines drawn page after page, each page with
// its header lines and the legend, in the same fonts, into a PDF at the same resolution.
void piso(benchsupport::FbApi& api, const QStringList& linhas, const QString& pdf)
{
    // The map's own statement for a year by room, every status.
    static const QString sql = QStringLiteral(
        "select c.agcir_registro, c.agcir_status, c.agcir_sala, c.agcir_data, c.agcir_hora, c.agcir_paciente, "
        "c.agcir_fone, c.agcir_carater, c.agcir_sangue, c.agcir_protese, c.agcir_video, c.agcir_uti, "
        "c.agcir_reoperacao, c.agcir_contaminacao, c.agcir_porte, c.agcir_tipoanestesia, c.agcir_usuario, "
        "c.agcir_conv, c.agcir_medico, c.agcir_anest, c.agcir_proced, rp.rp_nome, cv.cv_nome, pd.pd_nome from "
        "cdagendacirurgia c left join cdresp rp on c.agcir_medico = rp.rp_codigo left join cdconv cv on "
        "c.agcir_conv = cv.cv_codigo left join cdproced pd on c.agcir_proced = pd.pd_codigo where agcir_data "
        "BETWEEN :dt1 and :dt2 order by agcir_sala,agcir_data,agcir_hora");
    QList<QStringList> linhasbanco;
    api.roda(sql, {{QStringLiteral("dt1"), QDate(2025, 1, 1)}, {QStringLiteral("dt2"), QDate(2025, 12, 31)}}, INT_MAX,
             &linhasbanco);
    benchsupport::linhasemqt(pdf, QPageLayout::Landscape, QStringLiteral("MAPA CIRÚRGICO  Página "), 5, 10, linhas,
                             QString::fromUtf8(LEGENDA_MAPA));
}

// Answers the print options with a PDF file and lets every other box pass.
double ms(double s) { return s * 1000; }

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

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::semtela();
    QApplication app(argc, argv);
    const QString senha = benchsupport::senha();
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-dados/cirurgia");
    const QString prefixo = pasta + QStringLiteral("/base");
    const QString banco = caminhosbanco(prefixo, QStringLiteral("1")).bdqhm;
    if (!QFileInfo::exists(banco)) {
        if (!benchsupport::criabase(pasta, true, senha))
            return 1;
        QElapsedTimer t;
        t.start();
        benchsupport::isql(banco, senha, QString::fromLatin1(kGeracao));
        std::printf("10,000 bookings generated in %.1f s (%s)\n", t.elapsed() / 1000.0, qPrintable(pasta));
    }
    // isql-fb first: the embedded engine of this process then holds the file alone.
    const double imapa = benchsupport::tempoisql(banco, senha, QString::fromLatin1(kMapa), kVezes);
    QDir::setCurrent(pasta);
    TDM::cria(pasta);
    sessao().uscodigo = QStringLiteral("REC");
    sessao().emprazao = QStringLiteral("CLINICA");
    sessao().datasis = DM().dataservidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString pdf = pasta + QStringLiteral("/mapa.pdf");
    benchsupport::ParaPdf roteiro(pdf);

    FiltroMapa f;
    f.inicio = QDate(2025, 1, 1);
    f.fim = QDate(2025, 12, 31);
    f.status = StatusMapa::Todos;
    int linhas = 0;
    auto leitura = [&] { linhas = int(lemapacirurgico(f).size()); };
    auto impressao = [&] {
        Tfrmrelmapacirurgico j;
        j.show();
        j.findChild<QLineEdit*>(QStringLiteral("ed_dtinicio"))->setText(QStringLiteral("01/01/2025"));
        j.findChild<QLineEdit*>(QStringLiteral("ed_dtfinal"))->setText(QStringLiteral("31/12/2025"));
        j.findChild<QAbstractButton*>(QStringLiteral("op_lista"))->setChecked(true);
        j.findChild<QAbstractButton*>(QStringLiteral("op_am"))->setChecked(true);
        j.btimprimirClick();
    };
    impressao();
    const double timpressao = mediana(impressao), tleitura = mediana(leitura);
    std::printf("%-46s %10s %10s\n", "median of 5 runs, ms", "program", "isql-fb");
    std::printf("%-46s %10.1f %10s   (%lld bytes)\n", "map \"Lista\" of a year printed to PDF", ms(timpressao), "",
                QFileInfo(pdf).size());
    std::printf("%-46s %10.1f %10.1f   (%d rows)\n", "  of which the bookings read", ms(tleitura), ms(imapa), linhas);
    {
        QStringList textos;
        for (const LinhaMapa& l : corpomapa(FormatoMapa::Lista, OrdemMapa::Sala, lemapacirurgico(f)))
            textos << l.texto;
        benchsupport::FbApi api(banco, QStringLiteral("SYSDBA"), senha);
        const QString pdfpiso = pasta + QStringLiteral("/piso.pdf");
        const benchsupport::Pares p = benchsupport::pares(kVezes, impressao, [&] { piso(api, textos, pdfpiso); });
        std::printf("%-46s %10.1f %10.1f   ratio %.2f (floor: C API + QPdfWriter, %lld bytes)\n",
                    "map \"Lista\" in turn with its floor", ms(p.programa), ms(p.piso), p.razao,
                    QFileInfo(pdfpiso).size());
    }
    TDM::destroi();
    return 0;
}

/*
 * Draws the ophthalmic consultation record as one fixed-layout page and hands it to the print
 * preview. IoPagina wraps the canvas and the record so each block can be placed by millimetre
 * coordinates, with io_x and io_y turning those into canvas positions. The header comes from the
 * session's company fields and workstation settings, followed by the patient and each examination
 * block, separated by full-width rules at fixed heights. preparaconsultaof sets up the page and
 * attaches the drawing to the report's print callback, and imprimeconsultaof builds that report
 * and opens the preview.
 */
#include "consultation/edconof/impressaoof.h"

#include "foundation/princip.h"
#include "foundation/regras/extenso.h"
#include "foundation/regras/sessao.h"
#include "platform/os/settings.h"
#include "platform/print/preview.h"
#include "platform/print/report.h"
#include "platform/text/dates.h"

#include <QFile>
#include <QPageSize>
#include <QStringList>
#include <stdexcept>

namespace {

// Every position of the page is in millimetres from the top-left corner of the printable area.
constexpr double kMargemOf = 0.635;

// Divides millimetres by ten and adds kMargemOf: 30 mm becomes 3.635, the same value
// preparaconsultaof passes to setMargins.
double io_x(double mm) { return kMargemOf + mm / 10.0; }
double io_y(double mm) { return kMargemOf + mm / 10.0; }

// Holds references only, so it is valid only while the canvas and record it was built from exist.
struct IoPagina {
    print::Canvas& c;
    const Fichaconsultaof& f;

    // A control missing from valores prints as an empty string.
    QString v(const char* controle) const { return f.valores.value(QString::fromLatin1(controle)); }
    void rotulo(double x, double y, const QString& texto) const
    {
        c.setFont(QStringLiteral("Arial"), 9);
        c.printXY(io_x(x), io_y(y), texto);
    }
    void valor(double x, double y, const QString& texto, bool negrito = false, double pontos = 10) const
    {
        // Bold is turned off after each value, so the next call never inherits bold from this one.
        c.setFont(QStringLiteral("Arial"), pontos);
        c.setBold(negrito);
        c.printXY(io_x(x), io_y(y), texto);
        c.setBold(false);
    }
    // A labelled value: the label at x, the value just after it.
    void par(double x, double y, const QString& legenda, const QString& texto, bool negrito = false) const
    {
        rotulo(x, y, legenda);
        // The label is measured in the 9-point font it was printed in, so the value lines up after
        // that label's actual width.
        c.setFont(QStringLiteral("Arial"), 9);
        // The measured width is multiplied by ten to get millimetres, plus a 1.5 mm gap; a label
        // measuring 1.2 starts its value 13.5 mm after x.
        const double largura = c.textWidth(legenda) * 10.0 + 1.5;
        valor(x + largura, y, texto, negrito);
    }
    // A text wrapped in a box from (x, y), w by h millimetres.
    void texto(double x, double y, double w, double h, const QString& t) const
    {
        c.setFont(QStringLiteral("Arial"), 10);
        // The box extent is divided by ten but gets no margin offset, because only its corner is a
        // position.
        c.textBox(QRectF(io_x(x), io_y(y), w / 10.0, h / 10.0), t);
    }
    // 203.2 mm is the Letter width of 215.9 mm minus two 6.35 mm margins, so the rule spans the
    // printable area.
    void regua(double y) const { c.line(io_x(0), io_y(y), io_x(203.2), io_y(y)); }
};

QString io_idade(const QString& nascimento)
{
    // An unreadable birth date yields an empty age instead of an error.
    const QDate n = text::readDate(nascimento);
    if (!n.isValid())
        return QString();
    try {
        // The session's date is used when it is valid, otherwise the computer's clock.
        const QDate hoje = hojesistema().isValid() ? hojesistema() : QDate::currentDate();
        return idadecompleta(text::dateText(hoje), n);
    } catch (const std::invalid_argument&) {
        return QString();
    }
}

}  // namespace

void desenhaconsultaof(print::Canvas& c, const Fichaconsultaof& f)
{
    const Sessao& s = sessao();
    const IoPagina p{c, f};

    // The clinic's header: its logo and texts are workstation settings, its name and address the company's.
    const QString logo = os::workstationSetting(QStringLiteral("consultaof/logo")).toString();
    // The logo is drawn only when a path is set and that file exists, in a 25 mm square at the
    // corner.
    if (!logo.isEmpty() && QFile::exists(logo))
        c.picture(QRectF(io_x(0), io_y(0), 2.5, 2.5), logo);
    c.setFont(QStringLiteral("Arial"), 16);
    c.setBold(true);
    c.printXY(io_x(30), io_y(0), s.emprazao);
    c.setBold(false);
    c.setFont(QStringLiteral("Arial"), 8);
    QStringList endereco;
    // The number is added only when present: "Rua A" with number "10" becomes "Rua A, 10", and
    // with no number it stays "Rua A".
    const QString rua = s.empendereco + (s.empnumero.isEmpty() ? QString() : QStringLiteral(", ") + s.empnumero);
    const QString cidade = s.empcidade + (s.empuf.isEmpty() ? QString() : QStringLiteral("/") + s.empuf);
    for (const QString& parte :
         {rua, s.empbairro, cidade, s.empcep.isEmpty() ? QString() : QStringLiteral("CEP ") + s.empcep,
          s.empfone.isEmpty() ? QString() : QStringLiteral("Fone: ") + s.empfone})
        if (!parte.trimmed().isEmpty())
            endereco << parte.trimmed();
    // Parts that are blank after trimming are dropped, so the separators " - " appear only between
    // parts that are present.
    c.printXY(io_x(30), io_y(8), endereco.join(QStringLiteral(" - ")));
    if (!s.empcgc.isEmpty())
        c.printXY(io_x(30), io_y(12), QStringLiteral("CNPJ: ") + s.empcgc);
    const char* const linhas[] = {"consultaof/linha1", "consultaof/linha2", "consultaof/lema"};
    for (int i = 0; i < 3; ++i)
        c.printXY(io_x(30), io_y(16 + 3.5 * i), os::workstationSetting(QString::fromLatin1(linhas[i])).toString());
    c.setFont(QStringLiteral("Arial"), 14);
    c.printXY(io_x(88), io_y(26), QStringLiteral("CONSULTA"));
    p.regua(32);

    // The patient.
    const double y1 = 36, y2 = 41, y3 = 46, y4 = 51, y5 = 56;
    // The patient rows are 5 mm apart, from 36 to 56 mm.
    p.par(0, y1, QStringLiteral("Nome:"), f.nome, true);
    p.par(110, y1, QStringLiteral("Dt.Nasc:"), p.v("ed_dtnas"));
    p.rotulo(160, y1, QStringLiteral("No.:"));
    p.valor(170, y1, f.mat, true, 11);
    // The age is computed from the same birth-date text printed beside it.
    p.par(0, y2, QStringLiteral("Idade:"), io_idade(p.v("ed_dtnas")));
    p.par(70, y2, QStringLiteral("Cor:"), p.v("ed_cor"));
    p.par(100, y2, QStringLiteral("Estado Civil:"), p.v("ed_ecivil"));
    p.par(145, y2, QStringLiteral("Data:"), f.data + QStringLiteral(" as ") + f.hora, true);
    p.par(0, y3, QStringLiteral("End.:"), p.v("ed_end"));
    p.par(95, y3, QStringLiteral("Bairro:"), p.v("ed_bairro"));
    p.par(145, y3, QStringLiteral("CEP:"), p.v("ed_cep"));
    p.par(180, y3, QStringLiteral("UF:"), p.v("ed_uf"));
    p.par(0, y4, QStringLiteral("Cidade:"), p.v("ed_cidade"));
    p.par(95, y4, QStringLiteral("Fone:"), p.v("ed_fone"));
    p.par(0, y5, QStringLiteral("Mãe:"), p.v("ed_mae"));
    p.par(55, y5, QStringLiteral("Convenio:"), p.v("lb_conv"));
    p.par(95, y5, QStringLiteral("Médico:"), p.v("ed_nomemedico"));
    p.par(160, y5, QStringLiteral("História Relatada por: "), p.v("ed_historia"));

    p.regua(61);
    p.rotulo(0, 62, QStringLiteral("Anamnese"));
    p.texto(0, 66, 203, 25, p.v("ed_anamnese"));

    p.regua(92);
    p.rotulo(0, 93, QStringLiteral("AV: S/O:"));
    p.par(25, 93, QStringLiteral("OD:"), p.v("ed_ac_so_od"));
    p.par(75, 93, QStringLiteral("OE:"), p.v("ed_ac_so_oe"));
    p.rotulo(0, 98, QStringLiteral("C/O:"));
    p.par(25, 98, QStringLiteral("OD:"), p.v("ed_ac_co_od"));
    p.par(75, 98, QStringLiteral("OE:"), p.v("ed_ac_co_oe"));
    p.rotulo(0, 103, QStringLiteral("OCULOS:"));
    p.par(25, 103, QStringLiteral("OD:"), p.v("ed_oculos_od"));
    p.par(75, 103, QStringLiteral("OE:"), p.v("ed_oculos_oe"));
    p.par(130, 103, QStringLiteral("DP:"), p.v("ed_dp") + QStringLiteral(" mm"));

    p.regua(113);
    p.rotulo(0, 115, QStringLiteral("AUTOREFRAÇÃO:"));
    p.par(30, 115, QStringLiteral("OD:"), p.v("ed_auto_od"));
    p.par(75, 115, QStringLiteral("OE:"), p.v("ed_auto_oe"));
    // The four values of each eye in a cross of two lines.
    p.rotulo(108, 115, QStringLiteral("RETINOSCOPIA:"));
    // Each eye's label sits at 117.5 mm, halfway between its two value rows at 115 and 120.
    p.rotulo(141, 117.5, QStringLiteral("OD"));
    p.valor(147, 115, p.v("ed_reti_od_1") + QStringLiteral(" / ") + p.v("ed_reti_od_2"));
    p.valor(147, 120, p.v("ed_reti_od_3") + QStringLiteral(" / ") + p.v("ed_reti_od_4"));
    p.rotulo(173, 117.5, QStringLiteral("OE"));
    p.valor(180, 115, p.v("ed_reti_oe_1") + QStringLiteral(" / ") + p.v("ed_reti_oe_2"));
    p.valor(180, 120, p.v("ed_reti_oe_3") + QStringLiteral(" / ") + p.v("ed_reti_oe_4"));

    p.regua(127);
    p.rotulo(0, 128, QStringLiteral("REFRAÇÃO:"));
    p.rotulo(25, 128, QStringLiteral("LONGE:"));
    p.par(45, 128, QStringLiteral("OD:"), p.v("ed_ref_longe_od"));
    p.par(95, 128, QStringLiteral("OE:"), p.v("ed_ref_longe_oe"));
    p.rotulo(25, 133, QStringLiteral("PERTO:"));
    p.par(45, 133, QStringLiteral("OD:"), p.v("ed_ref_perto_od"));
    p.par(95, 133, QStringLiteral("OE:"), p.v("ed_ref_perto_oe"));

    p.regua(139);
    p.rotulo(0, 141, QStringLiteral("TONOMETRIA:"));
    p.rotulo(25, 141, QStringLiteral("AR:"));
    p.par(40, 141, QStringLiteral("OD:"), p.v("ed_tono_ar_od") + QStringLiteral(" mmHg"));
    p.par(90, 141, QStringLiteral("OE:"), p.v("ed_tono_ar_oe") + QStringLiteral(" mmHg"));
    p.rotulo(25, 146, QStringLiteral("APL:"));
    p.par(40, 146, QStringLiteral("OD:"), p.v("ed_tono_apl_od") + QStringLiteral(" mmHg"));
    p.par(90, 146, QStringLiteral("OE:"), p.v("ed_tono_apl_oe") + QStringLiteral(" mmHg"));
    p.rotulo(0, 151, QStringLiteral("Obs:"));
    p.texto(10, 151, 193, 6, p.v("ed_tono_obs"));

    p.regua(158);
    p.rotulo(0, 159, QStringLiteral("I.O x BIO:"));
    p.texto(25, 159, 178, 12, p.v("ed_ioxbio"));

    p.regua(172);
    p.rotulo(0, 173, QStringLiteral("OFTALMOSCOPIA:"));
    p.rotulo(0, 178, QStringLiteral("D:"));
    p.rotulo(8, 178, QStringLiteral("OD:"));
    p.texto(16, 178, 187, 6, p.v("ed_oft_d_od"));
    p.rotulo(8, 184, QStringLiteral("OE:"));
    p.texto(16, 184, 187, 6, p.v("ed_oft_d_oe"));
    p.rotulo(0, 191, QStringLiteral("I:"));
    p.rotulo(8, 191, QStringLiteral("OD:"));
    p.texto(16, 191, 187, 6, p.v("ed_oft_i_od"));
    p.rotulo(8, 197, QStringLiteral("OE:"));
    p.texto(16, 197, 187, 6, p.v("ed_oft_i_oe"));

    p.regua(204);
    p.rotulo(0, 205, QStringLiteral("DIAGNÓSTICO:"));
    p.texto(0, 209, 203, 10, p.v("ed_diag"));

    p.regua(219.5);
    p.rotulo(0, 221, QStringLiteral("RECEITA DE ÓCULOS: "));
    p.par(40, 221, QStringLiteral("OD:"), p.v("ed_rec_oculos_od"));
    p.par(40, 227, QStringLiteral("OE:"), p.v("ed_rec_oculos_oe"));

    p.regua(234.5);
    p.rotulo(0, 236, QStringLiteral("MEDICAÇÃO:"));
    p.texto(25, 236, 178, 12, p.v("ed_medicacao"));

    p.regua(248.5);
    p.rotulo(0, 250, QStringLiteral("ENCAMINHAMENTO:"));
    // The referral line is printed in 12-point bold, half a millimetre above its label.
    p.valor(35, 249.5, f.encaminhamento, true, 12);
    p.par(0, 257, QStringLiteral("Req."), f.requisicao, true);
    p.par(60, 257, QStringLiteral("Usuário:"), f.usuario, true);
}

void preparaconsultaof(print::Report& r, const Fichaconsultaof& f)
{
    r.setTitle(QStringLiteral("CONSULTA"));
    r.setPageSize(QPageSize(QPageSize::Letter));
    r.setOrientation(QPageLayout::Portrait);
    r.setMargins(kMargemOf, kMargemOf, kMargemOf, kMargemOf);
    // One page at most: the blocks have fixed places and heights.
    r.onPrint = [&f](print::Canvas& c) { desenhaconsultaof(c, f); };
}

void imprimeconsultaof(const Fichaconsultaof& f, QWidget* pai)
{
    // The report is local, so it exists only for the duration of the preview.
    print::Report r;
    preparaconsultaof(r, f);
    print::preview(r, QStringLiteral("Consulta Oftalmológica"), 100, false, pai);
}

/*
 * Builds and previews the A4 printout of the model-2 certificate from the object's public text
 * fields. visualiza first rewrites the two document numbers in place through qrpBeforePrint, then
 * monta sets up the page and installs a drawing callback, and the preview shows the result. monta
 * copies the whole object and reads the firm's header settings before installing the callback, so
 * the page is drawn from that snapshot. The callback moves one running vertical position, y, down
 * the page through the header, the framed sections, the signature boxes and the receipt lines.
 */
#include "consultation/aso/frmimpressaoaso2toruna.h"

#include "consultation/regras/aso2.h"
#include "platform/os/settings.h"
#include "platform/print/preview.h"
#include "platform/print/report.h"

#include <QFile>
#include <QStringList>

namespace {

// Reads one workstation setting as text, with the key placed under the "aso2/" group, so "logo"
// reads "aso2/logo".
QString iaconfig(const char* chave)
{
    return os::workstationSetting(QStringLiteral("aso2/") + QString::fromLatin1(chave)).toString();
}

}  // namespace

// Changes the fields themselves rather than copies, which is why visualiza calls this before monta
// takes its snapshot.
void Tfrmimpressaoreceitatorunaaso2::qrpBeforePrint()
{
    x2 = aso2::FormataCNPJ(x2);
    x5 = aso2::documentoimpresso(x5);
}

void Tfrmimpressaoreceitatorunaaso2::monta(print::Report& qrp) const
{
    // The callback captures this copy, not the object, so drawing depends neither on this object
    // still existing when the report prints nor on later changes to its fields.
    const Tfrmimpressaoreceitatorunaaso2 f = *this;
    // The settings are read once, when the report is built, not each time the page is drawn.
    const QString logo = iaconfig("logo");
    const QStringList firma{iaconfig("empresa"), iaconfig("medico"), iaconfig("endereco"),
                            iaconfig("fones"),   iaconfig("email"),  iaconfig("cnpj")};
    qrp.setPageSize(QPageSize(QPageSize::A4));
    qrp.setOrientation(QPageLayout::Portrait);
    qrp.setMargins(1, 1, 1, 1);
    qrp.onPrint = [f, logo, firma](print::Canvas& c) {
        const double esq = c.leftMargin();
        // The usable width between the side margins; every full-width box and the two signature
        // boxes are cut from it.
        const double larg = c.pageWidth() - c.leftMargin() - c.rightMargin();
        // Each call sets both the size and the bold flag, so bold never carries over from an
        // earlier line.
        const auto fonte = [&c](double pt, bool negrito = false) {
            c.setFont(QStringLiteral("Arial"), pt);
            c.setBold(negrito);
        };
        const auto texto = [&c](double x, double y, const QString& t) { c.printXY(x, y, t); };
        c.setPenWidth(0.02);
        double y = c.topMargin();

        // The firm's header.
        if (!logo.isEmpty() && QFile::exists(logo))
            c.picture(QRectF(esq, y, 3.0, 2.4), logo);
        for (int i = 0; i < firma.size(); ++i) {
            fonte(i == 0 ? 11 : 8.5, i == 0);
            texto(esq + 3.4, y + (i == 0 ? 0 : 0.15 + 0.4 * i), firma[i]);
        }
        // Skips the header band, which is taller than the 2.4-high logo and the last header line.
        y += 2.6;
        fonte(12, true);
        // Underline is switched on for the title only and off again right after, so it does not
        // carry into later text.
        c.setUnderline(true);
        c.textBox(QRectF(esq, y, larg, 0.6), QStringLiteral("ATESTADO DE SAÚDE OCUPACIONAL"),
                  Qt::AlignHCenter | Qt::AlignTop, false);
        c.setUnderline(false);
        y += 0.6;
        fonte(9);
        c.textBox(QRectF(esq, y, larg, 0.45), QStringLiteral("(Portaria SEPRT no. 6.734/2020)"),
                  Qt::AlignHCenter | Qt::AlignTop, false);
        y += 0.6;

        // A framed section: its heading, then its lines from the returned height.
        const auto secao = [&](const QString& titulo, double altura) {
            // Draws the section's frame at the current y with its heading 0.1 inside. It returns y
            // + 0.6 as the first content line, then moves y past the frame plus a 0.12 gap. For
            // example, with y = Y, a section of height 1.1 returns Y + 0.6 and leaves y at Y +
            // 1.22.
            c.frame(QRectF(esq, y, larg, altura));
            fonte(9, true);
            texto(esq + 0.2, y + 0.1, titulo);
            const double topo = y + 0.6;
            y += altura + 0.12;
            return topo;
        };
        // The label is printed at x and its value on the same line, dx to the right; each caller
        // picks dx to clear its own label.
        const auto campo = [&](double x, double yy, const QString& rotulo, const QString& valor, double dx) {
            fonte(9);
            texto(x, yy, rotulo);
            texto(x + dx, yy, valor);
        };

        // Left fields start at 0.2 and right fields at 12.5 from the left margin; the sections
        // below keep these two columns.
        double t = secao(QStringLiteral("1. IDENTIFICAÇÃO DA EMPRESA:"), 1.1);
        campo(esq + 0.2, t, QStringLiteral("Razão Social:"), f.x1, 2.3);
        campo(esq + 12.5, t, QStringLiteral("CNPJ:"), f.x2, 1.1);

        t = secao(QStringLiteral("2. IDENTIFICAÇÃO DO FUNCIONÁRIO:"), 1.55);
        campo(esq + 0.2, t, QStringLiteral("Nome:"), f.x3, 1.3);
        campo(esq + 12.5, t, QStringLiteral("RG.:"), f.x20, 1.1);
        // The second row of the section, 0.45 below the first.
        t += 0.45;
        campo(esq + 0.2, t, QStringLiteral("Função:"), f.x4, 1.3);
        campo(esq + 12.5, t, QStringLiteral("CPF:"), f.x5, 1.1);

        t = secao(QStringLiteral("3. MOTIVO DA AVALIAÇÃO MÉDICA:"), 1.1);
        fonte(9, true);
        texto(esq + 0.2, t, f.x6);

        // The height 3.35 holds the heading offset of 0.6 plus six rows of 0.45, which is 3.3.
        t = secao(QStringLiteral("4. RISCOS EXISTENTES NA ATIVIDADE DO EMPREGADO:"), 3.35);
        const std::pair<const char*, const QString*> riscos[] = {{"FÍSICO", &f.x7},    {"QUÍMICO", &f.x8},
                                                                 {"BIOLÓGICO", &f.x9}, {"ERGONÔMICO", &f.x10},
                                                                 {"ACIDENTE", &f.x11}, {"S.R.O.E", &f.x12}};
        for (const auto& [rotulo, valor] : riscos) {
            fonte(9, true);
            texto(esq + 0.2, t, QString::fromUtf8(rotulo));
            fonte(9);
            // Each value box starts at 2.6 and is larg - 2.8 wide, so it ends 0.2 before the
            // frame's right edge. Its height of 0.45 matches the step between rows.
            c.textBox(QRectF(esq + 2.6, t, larg - 2.8, 0.45), *valor, Qt::AlignLeft | Qt::AlignTop, false);
            t += 0.45;
        }

        t = secao(QStringLiteral("5. PROCEDIMENTOS MÉDICOS A QUE FOI SUBMETIDO(A):"), 1.1);
        fonte(9);
        texto(esq + 0.2, t, QStringLiteral("Avaliação Clínica e Anamnese Ocupacional"));
        // The date of the evaluation is printed beside the fixed text of the procedure.
        texto(esq + 8.0, t, f.x14);

        t = secao(QStringLiteral("6. EXAMES COMPLEMENTARES"), 2.9);
        fonte(9);
        // A 2.2-high box under the 0.6 heading offset fits inside the 2.9 frame.
        c.textBox(QRectF(esq + 0.2, t, larg - 0.4, 2.2), f.x15);

        t = secao(QStringLiteral("OBSERVAÇÕES"), 1.5);
        fonte(9);
        texto(esq + 0.2, t, f.x16);
        // The two observation lines are printed 0.4 apart.
        texto(esq + 0.2, t + 0.4, f.x16a);

        t = secao(QStringLiteral("7. CONCLUSÃO SOBRE A CAPACIDADE LABORATIVA:"), 1.5);
        fonte(9);
        // The heading offset of 0.6 plus the 0.85 box fills 1.45 of the 1.5 frame.
        c.textBox(QRectF(esq + 0.2, t, larg - 0.4, 0.85), f.x17);

        t = secao(QStringLiteral("8. VALIDADE DO EXAME MÉDICO:"), 1.1);
        fonte(9);
        texto(esq + 0.2, t, f.x18);

        // Signature boxes.
        const double meia = (larg - 0.3) / 2;
        // Two boxes of equal width, meia = (larg - 0.3) / 2, with a 0.3 gap between them, so the
        // right box ends exactly at the right margin.
        c.frame(QRectF(esq, y, meia, 2.5));
        c.frame(QRectF(esq + meia + 0.3, y, meia, 2.5));
        // The signature lines sit 1.4 below the top of the boxes and are inset 0.6 from each box's
        // sides. T1 and T2 are printed under the left line; the right box has a fixed caption.
        const double linha = y + 1.4;
        c.line(esq + 0.6, linha, esq + meia - 0.6, linha);
        c.line(esq + meia + 0.9, linha, esq + larg - 0.6, linha);
        fonte(9);
        c.textBox(QRectF(esq, linha + 0.1, meia, 0.45), f.T1, Qt::AlignHCenter | Qt::AlignTop, false);
        c.textBox(QRectF(esq, linha + 0.5, meia, 0.45), f.T2, Qt::AlignHCenter | Qt::AlignTop, false);
        c.textBox(QRectF(esq + meia + 0.3, linha + 0.1, meia, 0.45), QStringLiteral("Médico Examinador - CRM"),
                  Qt::AlignHCenter | Qt::AlignTop, false);
        // Moves past the 2.5-high boxes plus a 0.3 gap.
        y += 2.8;

        // Receipt.
        texto(esq + 0.2, y, QStringLiteral("Recebi a 2a via do ASO em: _____/______/________"));
        y += 0.55;
        texto(esq + 0.2, y, QStringLiteral("Data: _____/______/________"));
        y += 1.0;
        // The employee's signature line runs from 10.0 to 0.5 before the right margin, with its
        // caption under it.
        c.line(esq + 10.0, y, esq + larg - 0.5, y);
        texto(esq + 12.0, y + 0.1, QStringLiteral("Assinatura do funcionário"));
        y += 0.7;
        fonte(8);
        // The note on who keeps each copy is printed last, in 8 pt.
        texto(esq + 0.2, y, QStringLiteral("1a. via empresa 2a via do funcionário"));
    };
}

void Tfrmimpressaoreceitatorunaaso2::visualiza(QWidget* parent)
{
    // The numbers are formatted before monta copies the fields, so the page shows the formatted
    // values.
    qrpBeforePrint();
    print::Report qrp;
    monta(qrp);
    print::preview(qrp, QStringLiteral("ATESTADO DE SAÚDE OCUPACIONAL"), 100, true, parent);
}

/*
 * Prints the two anaesthesia sheets, one portrait A4 page each. Each sheet's monta copies the
 * whole object into the report's onPrint callback, which calls desenha with a Titulo and the stamp
 * lines. imprime builds a Report, calls monta, and hands the report to imprimefolha, which sets
 * title, size and orientation and sends it to the printer. cabecalhoguia fills the heading lines
 * n1 to n4 that desenha prints at the top.
 */
#include "consultation/frmavpreanest.h"

#include "consultation/termoanest.h"
#include "foundation/regras/sessao.h"
#include "platform/os/settings.h"
#include "platform/print/report.h"

namespace {

// What sets one sheet apart from the other: the centred title, an optional second title line that
// is skipped when empty, the body text size, and whether the foot keeps room for the stamp.
struct Titulo {
    QString principal;
    QString secundario;
    double tamanho;  // points of the text
    bool carimbo;
};

// One page: heading, title, identification box, text box, and the stamp lines when asked.
void desenha(print::Canvas& c, const Folhaanestesia& f, const Titulo& t, const QStringList& carimbo)
{
    const double esq = c.leftMargin();
    const double dir = c.pageWidth() - c.rightMargin();
    const double largura = dir - esq;
    // y walks down the page, each block adding its own height, so resizing a block shifts
    // everything below it.
    double y = c.topMargin();
    c.setFont(QStringLiteral("Arial"), 12);
    c.setBold(true);
    c.textBox(QRectF(esq, y, largura, 0.6), f.n1, Qt::AlignHCenter | Qt::AlignTop, false);
    y += 0.6;
    c.setFont(QStringLiteral("Arial"), 8);
    for (const QString& l : {f.n2, f.n3, f.n4}) {
        c.textBox(QRectF(esq, y, largura, 0.4), l, Qt::AlignHCenter | Qt::AlignTop, false);
        y += 0.4;
    }
    y += 0.3;
    c.setFont(QStringLiteral("Arial"), 12);
    c.setBold(true);
    c.textBox(QRectF(esq, y, largura, 0.6), t.principal, Qt::AlignHCenter | Qt::AlignTop, false);
    y += 0.6;
    if (!t.secundario.isEmpty()) {
        c.setFont(QStringLiteral("Arial"), 10);
        c.setBold(true);
        c.textBox(QRectF(esq, y, largura, 0.5), t.secundario, Qt::AlignHCenter | Qt::AlignTop, false);
        y += 0.5;
    }
    y += 0.2;

    // Identification.
    c.setPenWidth(0.02);
    c.frame(QRectF(esq, y, largura, 1.3));
    // The label is printed in normal weight and its value in bold, 0.2 past the label's measured
    // width, so a longer label pushes its value along.
    auto campo = [&](double x, double yy, const QString& rotulo, const QString& valor) {
        c.setFont(QStringLiteral("Arial"), 9);
        c.printXY(x, yy, rotulo);
        c.setBold(true);
        c.printXY(x + c.textWidth(rotulo) + 0.2, yy, valor);
        c.setBold(false);
    };
    campo(esq + 0.2, y + 0.15, QStringLiteral("Nome do Paciente"), f.pac);
    campo(esq + largura * 0.65, y + 0.15, t.carimbo ? QStringLiteral("Data  Atend.:") : QStringLiteral("Data"), f.data);
    campo(esq + 0.2, y + 0.7, QStringLiteral("Data Nascimento"), f.nasc);
    campo(esq + largura * 0.65, y + 0.7, QStringLiteral("Sexo"), f.sexo);
    y += 1.6;

    // The text fills the page down to the foot; it does not grow.
    const double pe = c.pageHeight() - c.bottomMargin() - (t.carimbo ? 1.6 : 0);
    c.setFont(QStringLiteral("Arial"), t.tamanho);
    c.textBox(QRectF(esq, y, largura, pe - y), f.TX1.join(QLatin1Char('\n')));
    if (t.carimbo) {
        double yc = pe + 0.2;
        for (int i = 0; i < 3; ++i) {
            c.setFont(QStringLiteral("Arial"), 9);
            c.setBold(i == 0);
            c.textBox(QRectF(esq, yc, largura, 0.45), carimbo.value(i), Qt::AlignHCenter | Qt::AlignTop, false);
            yc += 0.45;
        }
    }
}

bool imprimefolha(print::Report& r, const QString& titulo)
{
    r.setTitle(titulo);
    r.setPageSize(QPageSize(QPageSize::A4));
    r.setOrientation(QPageLayout::Portrait);
    return print::toPrinter(r);
}

}  // namespace

void cabecalhoguia(QString& n1, QString& n2, QString& n3, QString& n4)
{
    const Sessao& s = sessao();
    // Only the first 11 characters of the company name are compared; any other company gets a
    // heading built from the session's address fields.
    if (s.emprazao.left(11) == QStringLiteral("CENTRO TALV")) {
        // That clinic prints its own heading, kept in the installation's settings.
        n1 = os::workstationSetting(QStringLiteral("cabecalhoguia/linha1")).toString();
        n2 = os::workstationSetting(QStringLiteral("cabecalhoguia/linha2")).toString();
        n3 = os::workstationSetting(QStringLiteral("cabecalhoguia/linha3")).toString();
        n4 = os::workstationSetting(QStringLiteral("cabecalhoguia/linha4")).toString();
        return;
    }
    n1 = s.emprazao;
    n2 = s.empendereco + QLatin1Char(' ') + s.empbairro;
    n3 = s.empcidade + QLatin1Char(' ') + s.empcep + QLatin1Char(' ') + s.empuf;
    n4 = QStringLiteral("CNPJ ") + s.empcgc;
}

void Tfrmavpreanestesica::monta(print::Report& relatorio) const
{
    // The callback holds a copy, so changes made to the sheet after monta do not reach the page.
    const Tfrmavpreanestesica f = *this;
    relatorio.onPrint = [f](print::Canvas& c) {
        desenha(c, f, {QStringLiteral("Ficha de Avaliação Pré-anestésica"), QString(), 9, true}, {f.md1, f.md2, f.md3});
    };
}

bool Tfrmavpreanestesica::imprime() const
{
    print::Report r;
    monta(r);
    return imprimefolha(r, QStringLiteral("Avaliação Pré-Anestésica"));
}

void Tfrmtermoanestesia::monta(print::Report& relatorio) const
{
    const Tfrmtermoanestesia f = *this;
    relatorio.onPrint = [f](print::Canvas& c) {
        // The consent term has a second title line, 10-point text and no stamp, so its text box
        // runs to the bottom margin and the date label reads just "Data".
        desenha(c, f, {QStringLiteral("TERMO DE CONSENTIMENTO INFORMADO "), QStringLiteral("ANESTESIA"), 10, false},
                {});
    };
}

bool Tfrmtermoanestesia::imprime() const
{
    print::Report r;
    monta(r);
    return imprimefolha(r, QStringLiteral("Termo Anestesia"));
}

// The pages of the prescription layouts, as their designers placed them: every position in
// millimetres, inside a band from the band's corner, report-level items from the sheet's corner.
#include "foundation/regras/extenso.h"
#include "platform/ui/texto.h"
#include "foundation/regras/sessao.h"
#include "platform/os/settings.h"
#include "prescriptions/layoutsreceita.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QTextDocument>
#include <algorithm>
#include <stdexcept>

namespace {

using print::Band;

// Converts millimetres to pixels at 96 per inch and 25.4 mm to the inch; for example, 10 mm gives
// about 37.8.
double ldpx(double mm) { return mm * 96.0 / 25.4; }

QFont ldfonte(const char* familia, double pontos, bool negrito = false, bool sublinhado = false)
{
    // Bold and underline are set after print::font, so both default to off unless the caller asks
    // for them.
    QFont f = print::font(QString::fromLatin1(familia), pontos);
    f.setBold(negrito);
    f.setUnderline(sublinhado);
    return f;
}

// A client's own text of a layout (workstation setting).
QString ldcliente(const QString& classe, const char* item)
{
    // Builds the key from the class and the item; for classe "X" and item "nome" the key is
    // layoutsreceita/X/nome.
    return os::workstationSetting(QStringLiteral("layoutsreceita/") + classe + QLatin1Char('/') +
                                  QString::fromLatin1(item))
        .toString();
}

QImage ldfigura(const QString& arquivo)
{
    // An empty name or a file that does not exist gives a null QImage, and no load is attempted.
    if (arquivo.isEmpty() || !QFile::exists(arquivo))
        return QImage();
    return QImage(arquivo);
}

// One text item: a box at x, y (mm) of width w; taller than one line only when it wraps.
print::BandItem& ldrotulo(Band& b, const QString& nome, double x, double y, double w, const QFont& f,
                          const QString& texto, Qt::Alignment al = Qt::AlignLeft | Qt::AlignTop)
{
    // The height is one line: the point size is turned into millimetres by 0.3528, multiplied by
    // 1.2 for line spacing, then turned into pixels. A 10-point font gives 4.23 mm, about 16 px.
    return b.label(nome, QRectF(ldpx(x), ldpx(y), ldpx(w), ldpx(f.pointSizeF() * 0.3528 * 1.2)), f, texto, al);
}

// A fixed text box: wraps within its width and keeps its size.
print::BandItem& ldmemo(Band& b, const QString& nome, double x, double y, double w, double h, const QFont& f,
                        const QString& texto)
{
    print::BandItem& it = b.label(nome, QRectF(ldpx(x), ldpx(y), ldpx(w), ldpx(h)), f, texto);
    // Of the items built here, only ldmemo sets wrap. The excess check at the end of
    // desenhalayoutreceita looks only at wrapped labels.
    it.wrap = true;
    return it;
}

void ldlinha(Band& b, double x1, double y1, double x2, double y2)
{
    // A line is stored as the rectangle spanning its two end points, with an empty name; a
    // vertical line gives a zero-width rectangle.
    b.line(QString(), QRectF(QPointF(ldpx(x1), ldpx(y1)), QPointF(ldpx(x2), ldpx(y2))));
}

void ldretangulo(Band& b, double x, double y, double w, double h)
{
    // Drawn as four separate lines (top, bottom, left, right) that share their corner points.
    ldlinha(b, x, y, x + w, y);
    ldlinha(b, x, y + h, x + w, y + h);
    ldlinha(b, x, y, x, y + h);
    ldlinha(b, x + w, y, x + w, y + h);
}

// The page and the sheet: report-level items go into the header band, moved by the margins.
struct LdFolha {
    print::BandReport& r;
    // esquerda and topo are the left and top margins in the same millimetre values given to
    // ldpagina.
    double esquerda, topo;
    Band& h() { return r.header; }
    // Turns a sheet coordinate into one relative to the header band's corner. With a left margin
    // of 4, a sheet x of 53.2 becomes 49.2.
    double x(double xs) const { return xs - esquerda; }
    double y(double ys) const { return ys - topo; }
};

LdFolha ldpagina(print::BandReport& r, QPageSize::PageSizeId papel, bool paisagem, double t, double b, double l,
                 double d)
{
    // The page size is set first, then the orientation.
    r.setPageSize(QPageSize(papel));
    r.setOrientation(paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The margins are passed divided by ten, in the order left, top, right, bottom; t 10 and l 4
    // arrive as 1.0 and 0.4.
    r.setMargins(l / 10.0, t / 10.0, d / 10.0, b / 10.0);
    // The sheet keeps the undivided left and top values, so x() and y() work in millimetres.
    return LdFolha{r, l, t};
}

const QString& ldv(const QHash<QString, QString>& v, const char* nome)
{
    // A static empty string lets the function return a reference even when the name is absent.
    static const QString vazio;
    auto it = v.constFind(QString::fromLatin1(nome));
    return it == v.constEnd() ? vazio : *it;
}

// Stamp labels centred in `largura` mm, `passo` apart; the first in `f1`, the others in `f2`.
void ldcarimbo(LdFolha& f, const QHash<QString, QString>& v, const QStringList& nomes, double x, QList<double> ys,
               double largura, const QList<QFont>& fontes)
{
    // A name beyond the list of positions gets y 0 from ys.value. The font index stops at the last
    // font, so with two fonts every label after the first uses the second. Each label's text is
    // read from v under its own name.
    for (int i = 0; i < nomes.size(); ++i)
        ldrotulo(f.h(), nomes[i], f.x(x), f.y(ys.value(i)), largura, fontes.value(std::min<int>(i, fontes.size() - 1)),
                 v.value(nomes[i]), Qt::AlignHCenter | Qt::AlignTop);
}

QString lddataextenso(const Sessao& s)
{
    try {
        // If dataextenso throws std::invalid_argument, the raw datasis text is printed instead of
        // the spelled-out date.
        return dataextenso(s.datasis);
    } catch (const std::invalid_argument&) {
        return s.datasis;
    }
}

// ---- The special-control form ----

struct LdEspecial {
    // ldespecial fills this struct by aggregate initialisation in declaration order, so reordering
    // or inserting a field shifts the values of every layout in that table.
    QPageSize::PageSizeId papel = QPageSize::A5;
    bool paisagem = false;
    double t = 10, b = 10, l = 4, d = 10;
    // Header height, top of the issuer box within the header band, and detail height, all in mm.
    double cabecalho = 0, caixa = 0, detalhe = 0;
    // Sheet coordinates of the date, used only when the copy is drawn with its own date position.
    double datax = 0, datay = 0;
    bool datanegrito = false;
    // Sheet y of the buyer and supplier boxes.
    double caixas = 0;
    // Number of stamp lines to draw; 0 draws none.
    int carimbos = 0;
    double carimbox = 0, carimboy = 0;
    bool fornecedorcurto = false;
    bool maior = false;  // issuer and patient values one point larger
};

// One copy of the form, `dx` mm right of the first; the second copy's fields end in "1".
void ldcopiaespecial(LdFolha& f, const LdEspecial& e, double dx, const QHash<QString, QString>& v, const QString& suf,
                     double largurafaixa, bool datacopia = true, double datax = 0, double datay = 0,
                     double carimbox = 0, double carimboy = 0, const QString& dataplaceholder = QString())
{
    Band& h = f.r.header;
    const bool a4 = e.papel == QPageSize::A4 && !e.paisagem;
    // Only portrait A4 uses the given band width as it is; every other sheet clamps it to 120–129
    // mm. A5 with l 4 and d 10 gives 134, cut to 129; with d 30 it gives 114, raised to 120.
    const double bw = a4 ? largurafaixa : std::clamp(largurafaixa, 120.0, 129.0);
    // The issuer box is placed from the header band's corner, unlike the date and the buyer boxes,
    // which go through f.x and f.y.
    const double top = e.caixa;
    // With suffix "1", n("rc_medico") names the item rc_medico1 and val reads v["rc_medico1"],
    // which keeps the second copy's fields apart.
    auto n = [&](const char* nome) { return QString::fromLatin1(nome) + suf; };
    auto val = [&](const char* nome) { return v.value(QString::fromLatin1(nome) + suf); };
    const QFont rot = ldfonte("Courier New", 7);
    ldrotulo(h, QString(), dx, top - 6, bw, ldfonte("Arial", 10, true, true),
             QStringLiteral("RECEITUÁRIO CONTROLE ESPECIAL"), Qt::AlignHCenter | Qt::AlignTop);
    // The box is 23.3 mm high. Dividers at 6.4 and 13.8 make three rows: name, CRM and address.
    // The two patient lines sit below the box.
    ldretangulo(h, dx, top, bw, 23.3);
    ldlinha(h, dx, top + 6.4, dx + bw, top + 6.4);
    ldlinha(h, dx, top + 13.8, dx + bw, top + 13.8);
    const int mais = e.maior ? 1 : 0;
    ldrotulo(h, QString(), dx + 0.8, top + 0.3, 30, rot, QStringLiteral("Nome"));
    ldrotulo(h, n("rc_medico"), dx + 2.4, top + 2.7, bw - 3, ldfonte("Arial", 9 + mais, true), val("rc_medico"));
    ldrotulo(h, QString(), dx + 0.8, top + 8.0, 30, rot, QStringLiteral("CRM/UF/Cidade"));
    ldrotulo(h, n("rc_crm"), dx + 2.4, top + 10.4, bw - 3, ldfonte("Arial", 9 + mais), val("rc_crm"));
    ldrotulo(h, QString(), dx + 0.8, top + 15.4, 30, rot, QStringLiteral("Endereço"));
    ldrotulo(h, n("rc_endereco"), dx + 2.4, top + 18.6, bw - 3, ldfonte("Arial", 8 + mais), val("rc_endereco"));
    ldrotulo(h, QString(), dx + 0.8, top + 24.7, 12, rot, QStringLiteral("Paciente"));
    ldrotulo(h, n("rc_paciente"), dx + 13, top + 23.9, bw - 13, ldfonte("Arial", 10 + mais, true), val("rc_paciente"));
    ldrotulo(h, QString(), dx + 0.8, top + 29.2, 12, rot, QStringLiteral("Endereço"));
    ldrotulo(h, n("rc_enderecopac"), dx + 13, top + 28.9, bw - 13, ldfonte("Arial", 8 + mais), val("rc_enderecopac"));

    // The text keeps its box; it ends above the date line.
    const double topodetalhe = e.t + e.cabecalho;
    // The text box gets the smaller of two heights: the detail height minus 4.2, or the room from
    // its top to 1 mm above the date. Its top is 2.1 mm into a detail band that starts at t +
    // cabecalho. For Tfrmreceitaespecial1 that is 69.8 − 4.2 = 65.6 against 152.7 − 86.7 − 2.1 −
    // 1.0 = 62.9, so the box is 62.9 mm.
    const double altura = std::min(e.detalhe - 4.2, datay - topodetalhe - 2.1 - 1.0);
    ldmemo(f.r.detail, n("rc_texto"), dx + 2.4, 2.1, bw - 4.8, altura, ldfonte("Arial", 10), val("rc_texto"));

    if (datacopia)
        ldrotulo(h, n("rc_data"), f.x(datax), f.y(datay), 100, ldfonte("Arial", 9, e.datanegrito), val("rc_data"));
    if (e.carimbos > 0) {
        QStringList nomes;
        QList<double> ys;
        // Stamp names run ed_cr_1 to ed_cr_N plus the suffix, 4 mm apart from carimboy; 5 stamps
        // from 152.4 land at 152.4, 156.4 and so on up to 168.4.
        for (int i = 1; i <= e.carimbos; ++i) {
            nomes << QStringLiteral("ed_cr_%1").arg(i) + suf;
            ys << carimboy + 4.0 * (i - 1);
        }
        ldcarimbo(f, v, nomes, carimbox, ys, 56, {ldfonte("Arial", 9), ldfonte("Arial", 7)});
    }

    // Buyer and supplier boxes, side by side.
    const double alt = a4 ? 36 : 32;
    const double cw = a4 ? 69 : 60;
    // f.x(e.l) is always 0 because the sheet's left margin is e.l, so cx is just the copy's offset
    // dx.
    const double cx = f.x(e.l) + dx;
    const double cy = f.y(e.caixas);
    ldretangulo(h, cx, cy, cw, alt);
    ldrotulo(h, QString(), cx, cy + 0.8, cw, ldfonte("Arial", 9, true), QStringLiteral("IDENTIFICAÇÃO DO COMPRADOR"),
             Qt::AlignHCenter | Qt::AlignTop);
    const QFont peq = ldfonte("Arial", 6);
    const char* linhas[] = {"Nome", "Ident. e orgão emissor", "Endereço", "Cidade/UF", "Telefone"};
    // Below a 6 mm heading, the rest of the box is split into five equal rows: 32 mm gives 5.2 mm
    // per row, and 36 mm gives 6.
    const double passo = (alt - 6.0) / 5.0;
    for (int i = 0; i < 5; ++i) {
        const double yl = cy + 6.0 + passo * i;
        ldrotulo(h, QString(), cx + 0.8, yl + 0.2, cw - 1.6, peq, QString::fromUtf8(linhas[i]));
        ldlinha(h, cx, yl + passo, cx + cw, yl + passo);
    }
    // The supplier box starts 2 mm to the right of the buyer box.
    const double fx = cx + cw + 2;
    ldretangulo(h, fx, cy, cw, alt);
    ldrotulo(h, QString(), fx, cy + 0.8, cw, ldfonte("Arial", 9, true),
             e.fornecedorcurto ? QStringLiteral("IDENTIFICAÇÃO FORNECEDOR")
                               : QStringLiteral("IDENTIFICAÇÃO DO FORNECEDOR"),
             Qt::AlignHCenter | Qt::AlignTop);
    // The signature line is at 45% of the box height, inset 4 mm on each side. The date line comes
    // next at 68%.
    ldlinha(h, fx + 4, cy + alt * 0.45, fx + cw - 4, cy + alt * 0.45);
    ldrotulo(h, QString(), fx, cy + alt * 0.45 + 0.5, cw, ldfonte("Arial", 8),
             QStringLiteral("Assinatura do Farmacêutico"), Qt::AlignHCenter | Qt::AlignTop);
    ldrotulo(h, QString(), fx, cy + alt * 0.68, cw, ldfonte("Arial", 8),
             dataplaceholder.isEmpty() ? QStringLiteral("______/______/______") : dataplaceholder,
             Qt::AlignHCenter | Qt::AlignTop);
    ldrotulo(h, QString(), fx, cy + alt * 0.68 + 4, cw, ldfonte("Arial", 8), QStringLiteral("Data"),
             Qt::AlignHCenter | Qt::AlignTop);
    // The caption spans both boxes and the gap between them, 2 × cw + 2 mm.
    ldrotulo(h, QString(), cx, cy + alt + 0.8, 2 * cw + 2, ldfonte("Arial", 7),
             QStringLiteral("1a. via farmácia  * 2a. via do paciente"), Qt::AlignHCenter | Qt::AlignTop);
}

// Only the exact text NAO in the session's rettexto counts. The layouts below use it to blank the
// printed date.
bool ldnao(const Sessao& s) { return s.rettexto == QLatin1String("NAO"); }

// Trims each named value in place. A name not yet in v is inserted with an empty value.
void ldapara(QHash<QString, QString>& v, const QStringList& nomes)
{
    for (const QString& n : nomes)
        v[n] = v.value(n).trimmed();
}

void ldespecial(print::BandReport& r, const QString& classe, QHash<QString, QString>& v, const Sessao& s)
{
    LdEspecial e;
    // The class picks a row of settings. Any other class starting with Tfrmreceitaespecial,
    // including Tfrmreceitaespecialmqrt, gets the landscape A4 row in the final else.
    if (classe == QLatin1String("Tfrmreceitaespecial1"))
        e = {QPageSize::A5, false, 10, 10, 4, 10, 76.7, 42.1, 69.8, 13.2, 152.7, false, 158.2, 0, 0, 0, false, false};
    else if (classe == QLatin1String("Tfrmreceitaespecial2"))
        e = {QPageSize::A5, false, 5,     2,     4, 30,   75.4,  43.1, 71.2,
             35.5,          154.3, false, 170.9, 5, 85.5, 152.4, true, false};
    else if (classe == QLatin1String("Tfrmreceitaespecial3"))
        e = {QPageSize::A5, false, 10, 10, 4, 15, 57.7, 23.5, 68.0, 18.0, 131.0, false, 136.3, 0, 0, 0, false, false};
    else if (classe == QLatin1String("Tfrmreceitaespecial7"))
        e = {QPageSize::A5, false, 10, 10, 4, 15, 65.9, 31.8, 69.1, 18.0, 139.4, false, 144.7, 0, 0, 0, false, false};
    else if (classe == QLatin1String("Tfrmreceitaespecial8"))
        e = {QPageSize::A5, false, 10, 10, 4, 15, 76.7, 41.3, 70.1, 18.0, 151.6, false, 156.9, 0, 0, 0, false, false};
    else if (classe == QLatin1String("Tfrmreceitaespecial10"))
        e = {QPageSize::A4, false, 10, 10, 4, 40, 64.0, 29.4, 69.8, 43.1, 138.9, false, 144.5, 0, 0, 0, false, false};
    else if (classe == QLatin1String("Tfrmreceitaespecial14"))
        e = {QPageSize::A5, false, 5,     2,     4, 15,   65.6,  32.8, 68.3,
             21.7,          141.3, false, 153.7, 4, 71.7, 138.1, true, false};
    else if (classe == QLatin1String("Tfrmreceitaespecial66"))
        e = {QPageSize::A5, false, 10, 10, 17, 20, 70.4, 34.1, 69.8, 22.2, 145.3, false, 150.8, 0, 0, 0, false, false};
    else if (classe == QLatin1String("TfrmreceitaespecialA4"))
        e = {QPageSize::A4, false, 10, 10, 17, 20, 86.8, 40.7, 134.7, 24.3, 238.9, true, 244.5, 0, 0, 0, false, true};
    else
        e = {QPageSize::A4, true,  5,     2,     4, 10,   54.0,  20.1,  84.7,
             14.8,          144.7, false, 164.3, 5, 65.4, 143.9, false, false};
    // Set only for the two-copies-per-sheet form, which uses the final-else settings.
    const bool mqrt = classe == QLatin1String("Tfrmreceitaespecialmqrt");

    // Before printing.
    if (classe == QLatin1String("Tfrmreceitaespecial3") && ldnao(s))
        v[QStringLiteral("rc_data")].clear();
    // Only layouts 2 and 14 trim the values named by rotuloscarimbo before drawing; they are also
    // the only table rows with stamp lines.
    if (classe == QLatin1String("Tfrmreceitaespecial2"))
        ldapara(v, layoutreceita::rotuloscarimbo(classe));
    if (classe == QLatin1String("Tfrmreceitaespecial14"))
        ldapara(v, layoutreceita::rotuloscarimbo(classe));
    // The issuer's address and CRM always come from the session, replacing whatever the caller
    // passed.
    v[QStringLiteral("rc_endereco")] = s.empendereco;
    v[QStringLiteral("rc_crm")] = s.carimbocrm;

    LdFolha f = ldpagina(r, e.papel, e.paisagem, e.t, e.b, e.l, e.d);
    r.header.height = ldpx(e.cabecalho);
    r.detail.height = ldpx(e.detalhe);
    // The band width is the sheet width minus both side margins; landscape A4 with l 4 and d 10
    // gives 297 − 14 = 283 mm.
    const double paginalargura = e.paisagem ? 297 : (e.papel == QPageSize::A4 ? 210 : 148);
    const double faixa = paginalargura - e.l - e.d;

    if (classe == QLatin1String("TfrmreceitaespecialA4")) {
        // The picture goes at the header band's corner. It is a null image when cabecalho.jpg is
        // not found.
        r.header.picture(QStringLiteral("figura"), QRectF(0, 0, ldpx(178.9), ldpx(33.1)),
                         ldfigura(QStringLiteral("cabecalho.jpg")));
        const QString razao = s.emprazao;
        // For two specific company names, the CRM line shows a workstation setting and the issuer
        // name is replaced. The first name must match exactly; the second is compared after
        // upper-casing.
        if (razao == QStringLiteral("Clínica Médica Kelta Saúde") ||
            razao.toUpper() == QLatin1String("KELTA NEUROLOGIA")) {
            v[QStringLiteral("rc_crm")] = ldcliente(QStringLiteral("kelta"), "cnpj");
            v[QStringLiteral("rc_medico")] = QStringLiteral("Clínica Médica Kelta Saúde");
        }
    }

    if (!mqrt) {
        // Every layout except the two-copy form ends here, with one copy at offset 0 and no
        // suffix.
        ldcopiaespecial(f, e, 0, v, QString(), faixa, true, e.datax, e.datay, e.carimbox, e.carimboy);
        return;
    }

    // Two copies side by side.
    if (ldnao(s)) {
        v[QStringLiteral("rc_data")].clear();
        v[QStringLiteral("rc_data1")].clear();
    }
    // Six header texts, three per copy (name, address, phones). They stay empty unless the
    // session's company is one of the two recognised names; in that case both copies read the same
    // three workstation settings.
    QStringList cab(6);
    if (s.emprazao == QLatin1String("DUNAR") || s.emprazao == QLatin1String("MEDICAL ORBENA")) {
        const QString quem =
            s.emprazao == QLatin1String("DUNAR") ? QStringLiteral("mqrt/dunar/") : QStringLiteral("mqrt/orbena/");
        for (int c = 0; c < 2; ++c) {
            cab[c * 3] =
                os::workstationSetting(QStringLiteral("layoutsreceita/") + quem + QStringLiteral("nome")).toString();
            cab[c * 3 + 1] =
                os::workstationSetting(QStringLiteral("layoutsreceita/") + quem + QStringLiteral("endereco"))
                    .toString();
            cab[c * 3 + 2] =
                os::workstationSetting(QStringLiteral("layoutsreceita/") + quem + QStringLiteral("fones")).toString();
        }
    }
    const QStringList carimbo = layoutreceita::rotuloscarimbo(classe);
    // Copies each first-copy value to its "1" name for the second copy. The date is copied only
    // when it was not blanked, so with NAO both dates stay empty.
    for (const char* c : {"rc_medico", "rc_endereco", "rc_crm", "rc_texto", "rc_paciente", "rc_enderecopac"})
        v[QString::fromLatin1(c) + QLatin1Char('1')] = v.value(QString::fromLatin1(c));
    if (!ldnao(s))
        v[QStringLiteral("rc_data1")] = v.value(QStringLiteral("rc_data"));
    // Stamp values are trimmed and then mirrored under their "1" names.
    for (const QString& n : carimbo) {
        v[n] = v.value(n).trimmed();
        v[n + QLatin1Char('1')] = v.value(n);
    }
    // The second copy starts 140 mm to the right. Its header texts cab4 to cab6 repeat the rows of
    // cab1 to cab3.
    const double copia = 140;
    for (int c = 0; c < 2; ++c) {
        const double dx = c * copia;
        ldrotulo(r.header, QStringLiteral("cab%1").arg(c * 3 + 1), dx, 1.3, 129, ldfonte("Arial", 11, true),
                 cab[c * 3]);
        ldrotulo(r.header, QStringLiteral("cab%1").arg(c * 3 + 2), dx, 6.3, 129, ldfonte("Arial", 8), cab[c * 3 + 1]);
        ldrotulo(r.header, QStringLiteral("cab%1").arg(c * 3 + 3), dx, 10.6, 129, ldfonte("Arial", 8), cab[c * 3 + 2]);
    }
    const QString marca = QStringLiteral("______/______/___________");
    // Both copies use a fixed band width of 129 mm and their own fixed date and stamp positions,
    // not the LdEspecial ones.
    ldcopiaespecial(f, e, 0, v, QString(), 129, true, 14.8, 144.7, 65.4, 143.9, marca);
    ldcopiaespecial(f, e, copia, v, QStringLiteral("1"), 129, true, 156.6, 146.1, 207.4, 145.3, marca);
}

// ---- The A4 prescription ----

void ldreceitaa4(print::BandReport& r, QHash<QString, QString>& v, const Sessao& s)
{
    // Blanked before drawing because the date label reads v afterwards.
    if (ldnao(s))
        v[QStringLiteral("rc_data")].clear();
    v[QStringLiteral("rc_endereco")] = s.empendereco;
    v[QStringLiteral("rc_crm")] = s.carimbocrm;
    LdFolha f = ldpagina(r, QPageSize::A4, false, 5, 10, 4, 30);
    r.header.height = ldpx(75.4);
    r.detail.height = ldpx(162.5);
    r.header.picture(QStringLiteral("figura"), QRectF(ldpx(6.3), ldpx(2.1), ldpx(50), ldpx(39.4)),
                     ldfigura(QStringLiteral("img_receita.jpg")));
    ldrotulo(r.header, QString(), 81.8, 25.4, 40, ldfonte("Arial", 12, true, true), QStringLiteral("RECEITUÁRIO"));
    // The issuer box and patient lines of the special-control form, without its heading and boxes.
    Band& h = r.header;
    // The issuer box has the same geometry as ldcopiaespecial's, but at a fixed 43.1 mm top and
    // 160.1 mm width, placed from the header band's corner.
    const double top = 43.1, bw = 160.1;
    const QFont rot = ldfonte("Courier New", 7);
    ldretangulo(h, 0, top, bw, 23.3);
    ldlinha(h, 0, top + 6.4, bw, top + 6.4);
    ldlinha(h, 0, top + 13.8, bw, top + 13.8);
    ldrotulo(h, QString(), 0.8, top + 0.3, 30, rot, QStringLiteral("Nome"));
    ldrotulo(h, QStringLiteral("rc_medico"), 2.4, top + 2.7, bw - 3, ldfonte("Arial", 9, true), v.value("rc_medico"));
    ldrotulo(h, QString(), 0.8, top + 8.0, 30, rot, QStringLiteral("CRM/UF/Cidade"));
    ldrotulo(h, QStringLiteral("rc_crm"), 2.4, top + 10.4, bw - 3, ldfonte("Arial", 9), v.value("rc_crm"));
    ldrotulo(h, QString(), 0.8, top + 15.4, 30, rot, QStringLiteral("Endereço"));
    ldrotulo(h, QStringLiteral("rc_endereco"), 2.4, top + 18.6, bw - 3, ldfonte("Arial", 8), v.value("rc_endereco"));
    ldrotulo(h, QString(), 0.8, top + 24.7, 12, rot, QStringLiteral("Paciente"));
    ldrotulo(h, QStringLiteral("rc_paciente"), 13, top + 23.9, bw - 13, ldfonte("Arial", 10, true),
             v.value("rc_paciente"));
    ldrotulo(h, QString(), 0.8, top + 29.2, 12, rot, QStringLiteral("Endereço"));
    ldrotulo(h, QStringLiteral("rc_enderecopac"), 13, top + 28.9, bw - 13, ldfonte("Arial", 8),
             v.value("rc_enderecopac"));
    // The text box has a fixed height of 155 mm. Its name is rc_texto, so the overflow check at
    // the end can report it.
    ldmemo(r.detail, QStringLiteral("rc_texto"), 3.2, 5.6, 166.4, 155.0, ldfonte("Arial", 11), v.value("rc_texto"));
    // The date and the stamp labels use sheet coordinates through f.x and f.y.
    ldrotulo(h, QStringLiteral("rc_data"), f.x(53.2), f.y(243.7), 120, ldfonte("Arial", 9), v.value("rc_data"));
    ldcarimbo(f, v, layoutreceita::rotuloscarimbo(QStringLiteral("Tfrmreceitaa4")), 115.4, {247.1, 251.4, 255.3, 260.6},
              56, {ldfonte("Arial", 9), ldfonte("Arial", 7)});
}

// ---- The DUNAR layouts ----

void lddunar(print::BandReport& r, const QString& classe, QHash<QString, QString>& v, const Sessao& s)
{
    // Only Tfrmreceitaa4dunar takes the A4 sizes; the other class routed here takes the A5 ones.
    const bool a4 = classe == QLatin1String("Tfrmreceitaa4dunar");
    if (ldnao(s))
        v[QStringLiteral("rc_data")].clear();
    const QStringList carimbo = layoutreceita::rotuloscarimbo(classe);
    ldapara(v, carimbo);
    LdFolha f = ldpagina(r, a4 ? QPageSize::A4 : QPageSize::A5, false, 5, 2, 4, 10);
    Band& h = r.header;
    h.height = ldpx(a4 ? 47.1 : 34.4);
    r.detail.height = ldpx(a4 ? 187.6 : 130.7);
    // The logo, name, specialities, doctors list and footers come from workstation settings keyed
    // by the class name, not from the caller's fields.
    ldrotulo(h, QStringLiteral("lb_logo"), 3.2, 2.6, 34, ldfonte("Cooper Black", 36), ldcliente(classe, "logo"));
    ldrotulo(h, QStringLiteral("lb_nome"), 38.1, 4.8, 150, ldfonte("Arial", a4 ? 26 : 18), ldcliente(classe, "nome"));
    ldrotulo(h, QStringLiteral("lb_especialidades"), a4 ? 42.9 : 41.8, a4 ? 15.9 : 12.7, 150,
             ldfonte("Arial", a4 ? 14 : 10), ldcliente(classe, "especialidades"));
    // The patient caption is "Nome" only when v has no lb_rotulopac key. An existing empty value
    // prints empty.
    ldrotulo(h, QStringLiteral("lb_rotulopac"), 36.5, a4 ? 34.9 : 23.5, 20, ldfonte("Courier New", 7),
             v.value(QStringLiteral("lb_rotulopac"), QStringLiteral("Nome")));
    ldrotulo(h, QStringLiteral("rc_pac"), 37.0, a4 ? 38.6 : 27.3, 150, ldfonte("Arial", 10, true), v.value("rc_pac"));
    const double det = a4 ? 187.6 : 130.7;
    // The setting holds the doctors on one line separated by "|"; each "|" becomes a line break.
    ldmemo(r.detail, QStringLiteral("medicos"), 0.5, 2.6, 35.5, det - 3, ldfonte("Arial", 7, true),
           ldcliente(classe, "medicos").replace(QLatin1Char('|'), QLatin1Char('\n')));
    // A vertical rule over the full detail height separates the doctors column from the text.
    ldlinha(r.detail, 36.5, 0, 36.5, det);
    ldmemo(r.detail, QStringLiteral("rc_texto"), 38.4, 2.6, a4 ? 155.0 : 93.1, a4 ? 178.9 : 121.4, ldfonte("Arial", 11),
           v.value("rc_texto"));
    ldrotulo(h, QStringLiteral("rc_data"), f.x(a4 ? 53.2 : 24.9), f.y(a4 ? 243.7 : 171.4), 100, ldfonte("Arial", 9),
             v.value("rc_data"));
    ldcarimbo(f, v, carimbo, a4 ? 115.4 : 83.9,
              a4 ? QList<double>{247.1, 251.4, 255.3, 260.6} : QList<double>{170.7, 175.2, 179.7, 184.2}, 56,
              {ldfonte("Arial", 9), ldfonte("Arial", 7)});
    // The footer lines are centred over the sheet width minus 14 mm: 196 mm on A4 and 134 mm on
    // A5.
    const double largura = (a4 ? 210.0 : 148.0) - 14;
    ldrotulo(h, QStringLiteral("rodape1"), 0, f.y(a4 ? 272.5 : 191.8), largura, ldfonte("Arial", a4 ? 9 : 8),
             ldcliente(classe, "rodape1"), Qt::AlignHCenter | Qt::AlignTop);
    ldrotulo(h, QStringLiteral("rodape2"), 0, f.y(a4 ? 277.8 : 197.1), largura, ldfonte("Arial", 8),
             ldcliente(classe, "rodape2"), Qt::AlignHCenter | Qt::AlignTop);
}

// ---- The client A4 layouts with a page footer ----

void ldclientea4(print::BandReport& r, const QString& classe, QHash<QString, QString>& v, const Sessao& s)
{
    // One class gets a taller header with a picture, another gets a doctors column, and every
    // other class reaching here gets the plain header.
    const bool toruna = classe == QLatin1String("Tfrmimpressaoreceitatoruna");
    const bool dunar = classe == QLatin1String("Tfrmimpressaoreceitaa4");
    // The returned sheet is not kept because every item here is placed from its band's corner.
    ldpagina(r, QPageSize::A4, false, 10, 10, 10, 10);
    Band& h = r.header;
    h.height = ldpx(toruna ? 62.2 : 38.1);
    r.footer.height = ldpx(toruna ? 47.6 : 42.9);
    r.detail.height = ldpx(toruna ? 184.2 : 194.5);
    if (toruna) {
        h.picture(QStringLiteral("figura"), QRectF(ldpx(1.9), ldpx(2.4), ldpx(34.4), ldpx(29.6)),
                  ldfigura(ldcliente(classe, "figura")));
        ldrotulo(h, QStringLiteral("lb_logo"), 48.9, 4.0, 140, ldfonte("Arial", 28), v.value("lb_logo"));
        ldrotulo(h, QStringLiteral("lb_nome"), 76.2, 17.7, 110, ldfonte("Arial", 14, true), v.value("lb_nome"));
        ldrotulo(h, QStringLiteral("lb_especialidades"), 63.0, 25.7, 120, ldfonte("Arial", 14),
                 v.value("lb_especialidades"));
    } else {
        ldrotulo(h, QStringLiteral("lb_logo"), 4.5, 3.2, 42, ldfonte("Arial Rounded MT Bold", 48), v.value("lb_logo"));
        ldrotulo(h, QStringLiteral("lb_nome"), 47.9, 5.8, 140, ldfonte("Arial", 22, true, true), v.value("lb_nome"));
        ldrotulo(h, QStringLiteral("lb_especialidades"), 48.2, 15.6, 140, ldfonte("Arial", 11, true),
                 v.value("lb_especialidades"));
    }
    const double xr = toruna ? 15.9 : (dunar ? 45.2 : 7.9);
    const double yr = toruna ? 48.2 : (dunar ? 31.2 : 31.5);
    const double xp = toruna ? 26.7 : (dunar ? 56.1 : 18.8);
    // The caption defaults to "Sr(a)." only when v has no lb_rotulopac key.
    ldrotulo(h, QStringLiteral("lb_rotulopac"), xr, yr, 12, ldfonte("Times New Roman", 8),
             v.value(QStringLiteral("lb_rotulopac"), QStringLiteral("Sr(a).")));
    ldrotulo(h, QStringLiteral("lb_pac"), xp, toruna ? 48.2 : 31.2, 130, ldfonte("Arial", 11, true), v.value("lb_pac"));
    if (dunar) {
        ldmemo(r.detail, QStringLiteral("medicos"), 0.5, 2.6, 37.5, 190, ldfonte("Times New Roman", 8),
               ldcliente(classe, "medicos").replace(QLatin1Char('|'), QLatin1Char('\n')));
        ldlinha(r.detail, 38.9, 0, 38.9, 194.5);
    }
    // The body rectangle is given in pixels from the start of the body area. In the doctors-column
    // layout it starts right of the 38.9 mm rule.
    const QRectF lugar = toruna  ? QRectF(ldpx(4.2), ldpx(3.2), ldpx(180.2), ldpx(174.4))
                         : dunar ? QRectF(ldpx(42.3), ldpx(7.9), ldpx(146.3), ldpx(181.5))
                                 : QRectF(ldpx(2.4), ldpx(7.9), ldpx(183.1), ldpx(181.5));
    // The body grows with its text.
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(ldfonte("Arial", 11));
    // The body is read from tx, not rc_texto, so the rc_texto overflow check at the end never
    // flags it.
    doc->setPlainText(v.value(QStringLiteral("tx")));
    r.setText(std::move(doc), lugar);

    // Before printing: the date line of its own.
    QString dt = s.empcidade + QStringLiteral(", ") + lddataextenso(s) + QLatin1Char('.');
    if (ldnao(s))
        dt.clear();
    v[QStringLiteral("dt")] = dt;
    Band& p = r.footer;
    // The loop below reads four names by index, so rotuloscarimbo must return at least four for
    // these classes.
    const QStringList linhas = layoutreceita::rotuloscarimbo(classe);
    const QList<QFont> fontes{ldfonte("Arial", 10, true), ldfonte("Arial", 9), ldfonte("Arial", 8),
                              ldfonte("Arial", 8)};
    const double ys[] = {1.9, 6.1, 10.3, 15.3};
    for (int i = 0; i < 4; ++i)
        ldrotulo(p, linhas[i], 109.8, ys[i], 78.6, fontes[i], v.value(linhas[i]), Qt::AlignHCenter | Qt::AlignTop);
    ldrotulo(p, QStringLiteral("dt"), dunar || toruna ? 36.2 : 20.1, 4.0, 70, ldfonte("Arial", 10), dt);
    // One layout has two address lines; the others have three. They are named e1, e2 and e3 and
    // read from v.
    const QList<double> ye = toruna ? QList<double>{27.8, 32.5} : QList<double>{27.8, 32.8, 36.8};
    const QList<QFont> fe{ldfonte("Arial", 9, true), ldfonte("Arial", 8), ldfonte("Arial", 8)};
    for (int i = 0; i < ye.size(); ++i) {
        const QString n = QStringLiteral("e%1").arg(i + 1);
        ldrotulo(p, n, 0, ye[i], 176, fe[i], v.value(n), Qt::AlignHCenter | Qt::AlignTop);
    }
}

// ---- The glasses prescription ----

void ldoftalmo(print::BandReport& r, QHash<QString, QString>& v)
{
    // A5 portrait. The header holds the title and patient, and the detail holds the lens grid.
    LdFolha f = ldpagina(r, QPageSize::A5, false, 10, 10, 4, 10);
    Band& h = r.header;
    h.height = ldpx(72.5);
    r.detail.height = ldpx(78.3);
    ldrotulo(h, QString(), 42.9, 45.2, 60, ldfonte("Arial", 10, true, true), QStringLiteral("PRESCRIÇÃO DE ÓCULOS"));
    ldrotulo(h, QStringLiteral("rc_paciente"), 20.1, 59.5, 110, ldfonte("Arial", 10, true), v.value("rc_paciente"));
    Band& d = r.detail;
    // A 104.6 × 35.5 mm grid. Two row lines and three column lines give a header row, an O.D. row
    // and an O.E. row, each with Esf., Cil. and Eixo.
    ldretangulo(d, 10.3, 7.1, 104.6, 35.5);
    ldlinha(d, 10.3, 16.5, 114.9, 16.5);
    ldlinha(d, 10.3, 29.5, 114.9, 29.5);
    for (double x : {35.0, 62.5, 90.0})
        ldlinha(d, x, 7.1, x, 42.6);
    const QFont cab = ldfonte("Arial", 12, true);
    const QFont val = ldfonte("Arial", 12);
    ldrotulo(d, QString(), 39.7, 9.3, 20, cab, QStringLiteral("Esf."));
    ldrotulo(d, QString(), 67.2, 9.3, 20, cab, QStringLiteral("Cil."));
    ldrotulo(d, QString(), 94.7, 9.3, 20, cab, QStringLiteral("Eixo"));
    ldrotulo(d, QString(), 14.3, 19.8, 18, cab, QStringLiteral("O.D."));
    ldrotulo(d, QString(), 14.3, 33.1, 18, cab, QStringLiteral("O.E."));
    const double xs[] = {39.7, 67.2, 94.7};
    const char* od[] = {"odesf", "odcil", "odeixo"};
    const char* oe[] = {"oeesf", "oecil", "oeeixo"};
    for (int i = 0; i < 3; ++i) {
        // ldv returns the stored value or the shared empty string, so a missing eye value prints
        // blank.
        ldrotulo(d, QString::fromLatin1(od[i]), xs[i], 19.8, 22, val, ldv(v, od[i]));
        ldrotulo(d, QString::fromLatin1(oe[i]), xs[i], 32.8, 22, val, ldv(v, oe[i]));
    }
    ldrotulo(d, QString(), 10.3, 48.2, 20, cab, QStringLiteral("Adição:"));
    ldrotulo(d, QStringLiteral("adicao"), 32.0, 48.2, 80, val, v.value("adicao"));
    ldrotulo(d, QString(), 10.3, 59.3, 20, cab, QStringLiteral("Lentes:"));
    // The lens notes get a fixed 17 mm box that wraps. Its name is not rc_texto, so it is never
    // reported as overflowing.
    ldmemo(d, QStringLiteral("obs"), 32.0, 59.3, 100, 17, val, v.value("obs"));
    ldrotulo(h, QStringLiteral("rc_data"), f.x(12.7), f.y(156.6), 110, ldfonte("Arial", 9), v.value("rc_data"));
    // The stamp spans 68 mm, wider than the 56 mm of the other layouts, with a larger first font.
    ldcarimbo(f, v, layoutreceita::rotuloscarimbo(QStringLiteral("Tfrmreceitaoftalmo1")), 66.9,
              {166.2, 170.7, 174.9, 178.9}, 68, {ldfonte("Arial", 10, true), ldfonte("Arial", 8)});
}

}  // namespace

// campos arrives by value, so the layouts can blank, trim and mirror fields without changing the
// caller's hash.
std::unique_ptr<print::BandReport> desenhalayoutreceita(const QString& classe, QHash<QString, QString> campos,
                                                        QString* excesso)
{
    const Sessao& s = sessao();
    auto r = std::make_unique<print::BandReport>();
    r->setTitle(classe);
    // Any class starting with Tfrmreceitaespecial goes to ldespecial. Three exact names have their
    // own layouts, and every other class falls through to ldclientea4.
    if (classe.startsWith(QLatin1String("Tfrmreceitaespecial")))
        ldespecial(*r, classe, campos, s);
    else if (classe == QLatin1String("Tfrmreceitaa4"))
        ldreceitaa4(*r, campos, s);
    else if (classe == QLatin1String("Tfrmreceitaa4dunar") || classe == QLatin1String("Tfrmreceitaa5dunar"))
        lddunar(*r, classe, campos, s);
    else if (classe == QLatin1String("Tfrmreceitaoftalmo1"))
        ldoftalmo(*r, campos);
    else
        ldclientea4(*r, classe, campos, s);
    // When excesso is given, it is cleared and then set to the name of the first wrapped rc_texto
    // label in the detail band whose text print::fitsBox says does not fit. In the two-copy form
    // the candidates are rc_texto and rc_texto1, checked in the order they were added.
    if (excesso) {
        excesso->clear();
        for (const print::BandItem& it : r->detail.items)
            if (it.kind == print::BandItem::Kind::Label && it.wrap && it.name.startsWith(QLatin1String("rc_texto")) &&
                !print::fitsBox(it.text, it.font, it.rect)) {
                *excesso = it.name;
                // Only the first overflowing box is reported.
                break;
            }
    }
    return r;
}

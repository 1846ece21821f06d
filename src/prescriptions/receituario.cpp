/*
 * Builds the printed prescription page for four kinds of window on top of the print engine's
 * report callbacks. montareceita gathers everything once into a Pagina: the layout from
 * configreceita.txt or the system parameters, the installation texts, the text wrapped as its
 * window's box wraps it, the stamp lines, the session data and optional pictures. It then installs
 * onPrint, and for some copies header and footer lambdas, all holding that Pagina by shared
 * pointer. Each page function places the name, text, date and stamp with runs of blanks and line
 * feeds, and hands the common tail to corpo. The settings file is checked line by line against
 * page-size ranges, and any problem shows one warning and falls back to the parameters.
 */
#include "prescriptions/receituario.h"

#include "foundation/extenso.h"
#include "foundation/funcoesestacao.h"
#include "foundation/parametros.h"
#include "foundation/regras/sessao.h"
#include "foundation/relatorio.h"
#include "platform/os/settings.h"
#include "platform/print/report.h"
#include "platform/text/quebras.h"
#include "platform/ui/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QTextLayout>
#include <QTextStream>
#include <memory>

namespace {

// Resolved against the current working folder by lelayoutreceita, and problemaconfig puts this
// name in every warning.
const QString kConfig = QStringLiteral("configreceita.txt");

// The texts of the client installations' blocks are installation data: estacao.ini, group
// "receituario". A missing one prints as an empty line.
struct Instalacao {
    QString nome, endereco, documentos, responsavel, email, predio, rua, fones, rodape;
    // The braces below must follow the member order declared above, since the struct is
    // aggregate-initialised.
    static Instalacao le()
    {
        auto v = [](const char* k) {
            return os::workstationSetting(QStringLiteral("receituario/") + QLatin1String(k)).toString();
        };
        return {v("nome"),   v("endereco"), v("documentos"), v("responsavel"), v("email"),
                v("predio"), v("rua"),      v("fones"),      v("rodape")};
    }
};

// Everything a page needs, read once before the report is drawn (it is drawn twice).
struct Pagina {
    Receitaimpressa r;
    Layoutreceita l;
    Instalacao inst;
    // The text already wrapped to its window's box, one entry per printed line.
    QStringList linhas;
    // The stamp box split into lines; carimbo() reads only indices 0 to 5.
    QStringList carimbo;
    // The installation name from the session, which the page functions test by exact or prefix
    // match.
    QString emprazao, cidade, data;
    // True only when the session's papel is exactly "A4".
    bool a4 = false;
    std::optional<QImage> cabecalho, rodape;  // prescription window's page pictures
    // Placement rectangles taken from the placement files or their defaults; they are used only
    // when the matching picture is present.
    QRectF rcabecalho, rrodape;
    std::optional<QImage> logo;  // installation header picture of the attendance editor's A4 page
    QRectF rlogo;
};

QString linhacarimbo(const QStringList& c, int i) { return i < c.size() ? c[i] : QString(); }

QString datapornome(const QString& data)
{
    try {
        return dataextenso(data);
    } catch (const std::exception&) {
        return data;  // a date that is not one prints as it stands rather than stopping the print
    }
}

// Gives a picture only when the file exists and decodes; an absent or undecodable file gives
// nullopt, and the page simply omits that picture.
std::optional<QImage> figura(const QString& arquivo)
{
    if (!QFile::exists(arquivo))
        return std::nullopt;
    QImage i(arquivo);
    if (i.isNull())
        return std::nullopt;
    return i;
}

// Passes zero instead of a negative count.
void linhas(print::Canvas& c, int n) { c.newLines(qMax(0, n)); }

// Header of the MQRT HOSPI installation.
void cabecalhomqrt(print::Canvas& c, const Pagina& p)
{
    // The name is printed at 16 points bold, then the address and documents at 9 points, each on
    // its own line; the four closing feeds separate this block from the patient line.
    c.setFont(p.l.fonte, 16);
    c.setBold(true);
    c.print(p.inst.nome);
    c.setBold(false);
    c.setFont(p.l.fonte, 9);
    c.newLine();
    c.print(p.inst.endereco);
    c.newLine();
    c.print(p.inst.documentos);
    linhas(c, 4);
}

// The stamp: line 1 at 8 points, the others at 7; lines 2 and 3 always take a line, 4 to 6 only
// when they hold something.
void carimbo(print::Canvas& c, const Pagina& p)
{
    // Every stamp line is indented by the same run of ESPACOCARIMBO blanks.
    const QString margem = espacos(p.l.espacocarimbo);
    c.setFont(p.l.fonte, 8);
    c.print(margem + linhacarimbo(p.carimbo, 0));
    c.setFont(p.l.fonte, 7);
    c.newLine();
    for (int i = 1; i < 6; ++i) {
        const QString t = linhacarimbo(p.carimbo, i);
        if (i >= 3 && t.isEmpty())
            continue;
        c.print(margem + t);
        c.newLine();
    }
}

// Text lines, the fill-up to L_TEXTOCARIMBO counted from `contados`, the date line and the line
// feeds down to the stamp, the stamp and the two closing line feeds.
void corpo(print::Canvas& c, const Pagina& p, const QString& margem, int contados, bool data, int ldatacarimbo)
{
    for (const QString& t : p.linhas) {
        c.print(margem + t);
        c.newLine();
    }
    // Pads the block so the date and stamp land at a fixed height: with contados 5 and
    // ltextocarimbo 12 this adds 7 feeds, and a text already at or past the limit adds none.
    for (int n = contados; n < p.l.ltextocarimbo; ++n)
        c.newLine();
    c.setFont(p.l.fonte, 8);
    // The date goes on the current line with no feed of its own, so the ldatacarimbo feeds that
    // follow are all that separate it from the stamp.
    if (data)
        c.print(espacos(p.l.espacodata) + p.cidade + QStringLiteral(" ") + datapornome(p.data));
    linhas(c, ldatacarimbo);
    carimbo(c, p);
    linhas(c, 2);
}

void paginareceita(print::Canvas& c, const Pagina& p)
{
    linhas(c, p.l.lini);
    // This is a prefix match. Any name starting with this text gets the built-in header, no left
    // margin on the text lines and three fixed feeds between date and stamp, whatever QTMARGEM and
    // L_DATACARIMBO say.
    const bool mqrt = p.emprazao.startsWith(QLatin1String("MQRT HOSPI"));
    if (mqrt)
        cabecalhomqrt(c, p);
    c.setFont(p.l.fonte, 11);
    c.setBold(true);
    c.print(espacos(p.l.espaconome) + QStringLiteral(" Sr(a). ") + p.r.paciente);
    c.setBold(false);
    c.newLine();
    linhas(c, p.l.lnometexto);
    c.setFont(p.l.fonte, p.l.tamfonterec);
    corpo(c, p, mqrt ? QString() : espacos(p.l.qtmargem), int(p.linhas.size()), p.r.imprimedata,
          mqrt ? 3 : p.l.ldatacarimbo);
}

// Closing block of the HALVENTO and MEDICAL ORBENA pages on A4.
void fechamentoa4(print::Canvas& c, const Pagina& p)
{
    // Below the stamp there are eight feeds in all. Then come the responsible name in bold at 9
    // points and the address and e-mail at 8 points, each indented by a fixed run of blanks.
    linhas(c, 6);
    c.setFont(p.l.fonte, 9);
    linhas(c, 2);
    c.setBold(true);
    c.print(espacos(35) + p.inst.responsavel);
    c.setBold(false);
    c.setFont(p.l.fonte, 8);
    c.newLine();
    c.print(espacos(25) + p.inst.endereco);
    c.newLine();
    c.print(espacos(65) + p.inst.email);
    c.newLine();
}

// Exact matches for two names and a case-insensitive match for the third. The same test picks the
// header picture in montareceita and reserves the logo space in paginaatendimento.
bool keltaorbena(const QString& e)
{
    return e == QStringLiteral("Clínica Médica Kelta Saúde") || e == QLatin1String("MEDICAL ORBENA") ||
           e.toUpper() == QLatin1String("KELTA NEUROLOGIA");
}

void paginaatendimento(print::Canvas& c, const Pagina& p)
{
    linhas(c, p.l.lini);
    // On A4, room is reserved above the name: seven feeds always, plus five more for the
    // installations that have a logo. The logo itself is placed by rectangle, not by the cursor.
    if (p.a4) {
        if (p.emprazao.startsWith(QLatin1String("MQRT HOSPI")))
            cabecalhomqrt(c, p);
        const bool halvento = p.emprazao == QLatin1String("HALVENTO");
        if (halvento || keltaorbena(p.emprazao) || p.emprazao == QLatin1String("ORVALE")) {
            if (p.logo)
                c.picture(p.rlogo, *p.logo);
            c.setFont(p.l.fonte, 9);
            linhas(c, 5);
        }
        linhas(c, 7);
    }
    c.setFont(p.l.fonte, 11);
    c.setBold(true);
    // An empty patient name still gets the line feed below, which keeps the text at the same
    // height.
    if (!p.r.paciente.isEmpty())
        c.print(espacos(p.l.espaconome) + QStringLiteral(" Sr(a). ") + p.r.paciente);
    c.setBold(false);
    c.newLine();
    linhas(c, p.l.lnometexto);
    c.setFont(p.l.fonte, p.l.tamfonterec);
    const QString margem = espacos(p.l.espaconome);
    // A copy, so the extra CID line never reaches the shared Pagina that the other drawing pass
    // reuses.
    Pagina q = p;
    // The CID line is added only to exam requests that carry a CID or an indication, and contados
    // includes it, so the padding to L_TEXTOCARIMBO counts it as a text line.
    if (p.r.exames && !(p.r.cid + p.r.indicacao).trimmed().isEmpty())
        q.linhas << QStringLiteral("CID ") + p.r.cid + QStringLiteral("    ") + p.r.indicacao;
    // The margin here is ESPACONOME rather than QTMARGEM, and three fixed feeds separate date and
    // stamp regardless of L_DATACARIMBO.
    corpo(c, q, margem, int(q.linhas.size()), p.r.imprimedata, 3);
    if (p.a4 && (p.emprazao.startsWith(QLatin1String("HALVENTO")) || p.emprazao == QLatin1String("MEDICAL ORBENA")))
        fechamentoa4(c, p);
}

void paginaevolucao(print::Canvas& c, const Pagina& p)
{
    linhas(c, p.l.lini);
    c.setFont(p.l.fonte, 11);
    c.setBold(true);
    c.print(espacos(p.l.espaconome) + QStringLiteral("Sr(a). ") + espacosdireita(p.r.paciente, 45));
    c.setBold(false);
    linhas(c, 2);
    c.setBold(true);
    // A fixed bold title printed on every evolution copy, under the name line.
    c.print(espacos(p.l.espaconome) + QStringLiteral("          REQUISIÇÃO DE EXAMES"));
    c.setBold(false);
    linhas(c, p.l.lnometexto);
    // The text keeps the font of the name line; one line of indent blanks closes it.
    Pagina q = p;
    q.linhas << QString();
    // contados is the real count plus three, so the fill-up adds three fewer feeds: with 5 text
    // lines and L_TEXTOCARIMBO 12 it adds 4. The date line is always printed.
    corpo(c, q, espacos(p.l.qtmargem), int(p.linhas.size()) + 3, true, p.l.ldatacarimbo);
}

void paginaatestado(print::Canvas& c, const Pagina& p)
{
    linhas(c, p.l.lini);
    // Built-in A4 header for one installation: its name at 16 points bold, then building, street,
    // phones and e-mail each on a new line at 9 points.
    if (p.a4 && p.emprazao == QLatin1String("HALVENTO")) {
        c.setFont(p.l.fonte, 16);
        c.setBold(true);
        c.print(QStringLiteral("HALVENTO"));
        c.setBold(false);
        c.setFont(p.l.fonte, 9);
        for (const QString& t : {p.inst.predio, p.inst.rua, p.inst.fones, p.inst.email}) {
            c.newLine();
            c.print(t);
        }
        linhas(c, 5);
    }
    c.setFont(p.l.fonte, 11);
    c.setBold(true);
    // A modeloatestado outside 1 to 3 prints no title but keeps the two feeds below.
    switch (p.r.modeloatestado) {
    case 1:
        c.print(espacos(25) + QStringLiteral("ATESTADO MÉDICO"));
        break;
    case 2:
        c.print(espacos(10) + QStringLiteral("ATESTADO DE ACOMPANHAMENTO MÉDICO"));
        break;
    case 3:
        c.print(espacos(25) + QStringLiteral("ATESTADO DE APTIDÃO"));
        break;
    default:
        break;
    }
    c.setBold(false);
    linhas(c, 2);
    linhas(c, p.l.lnometexto);
    // Certificate text is always 11 points, whatever tamfonterec says.
    c.setFont(p.l.fonte, 11);
    corpo(c, p, espacos(p.l.qtmargem), int(p.linhas.size()), true, p.l.ldatacarimbo);
    if (p.a4 && p.emprazao.startsWith(QLatin1String("HALVENTO"))) {
        linhas(c, 3);
        c.setFont(p.l.fonte, 8);
        c.newLine();
        c.print(espacos(40) + p.inst.responsavel);
    }
}

// A whole number as the settings file holds it: trimmed, nothing else on the line.
std::optional<int> inteiro(const QString& s)
{
    // A sign is accepted, so "-3" parses and is then refused by the range check; "12abc", "12 3"
    // and a blank line fail here.
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// What a page can hold, per value. The largest paper is A4 (29.7 cm either way) and the smallest
// font the engine prints in is 7 points, whose line is about 0.3 cm high and whose blank about
// 0.07 cm wide: more than 100 line feeds or 400 blanks lands past any page (L_INI 20000 printed
// hundreds of blank pages, ESPACONOME 2000000000 tried to build a run of two billion blanks).
struct Faixa {
    int minimo, maximo;
};
// Both ranges start at 0, so a negative value from the file or the parameters counts as out of
// range.
constexpr Faixa kLinhas{0, 100};
constexpr Faixa kEspacos{0, 400};
// Lines 1 to 8 in file order: L_INI, ESPACONOME, QTMARGEM, L_NOMETEXTO, L_TEXTOCARIMBO,
// ESPACOCARIMBO, ESPACODATA, L_DATACARIMBO.
constexpr Faixa kFaixas[8] = {kLinhas, kEspacos, kEspacos, kLinhas, kLinhas, kEspacos, kEspacos, kLinhas};
// Line 10, the text size in points; 0 keeps the font of the name line.
constexpr Faixa kTamanho{0, 72};

bool nafaixa(int v, Faixa f) { return v >= f.minimo && v <= f.maximo; }
// Substitutes `fora` for anything outside the range: nafaixa(150, kLinhas, 0) gives 0, and
// nafaixa(40, kLinhas, 0) gives 40.
int nafaixa(int v, Faixa f, int fora) { return nafaixa(v, f) ? v : fora; }

QString problemaconfig(const QString& detalhe)
{
    // Every problem message ends with the same note that the parameters will be used, which
    // matches lelayoutreceita's fallback.
    return QStringLiteral("O arquivo ") + kConfig + QStringLiteral(" ") + detalhe +
           QStringLiteral(".\nA receita será impressa com os valores dos parâmetros do sistema.");
}

QString foradafaixa(int linha, const QString& valor, Faixa f)
{
    // Shows the trimmed raw line rather than the parsed number, together with the allowed bounds.
    return problemaconfig(QStringLiteral("tem na linha %1 um valor que a página não comporta (\"%2\"; de %3 a %4)")
                              .arg(linha)
                              .arg(valor.trimmed())
                              .arg(f.minimo)
                              .arg(f.maximo));
}

}  // namespace

Layoutreceita layoutparametros()
{
    const ImpressaoReceita& p = impressao();
    Layoutreceita l;
    // The parameters are the fallback of a bad file, so they are held to what the page holds too: a
    // value out of range counts as none.
    l.lini = nafaixa(p.lini, kLinhas, 0);
    l.espaconome = nafaixa(p.espaconome, kEspacos, 0);
    l.qtmargem = nafaixa(p.qtmargem, kEspacos, 0);
    l.lnometexto = nafaixa(p.lnometexto, kLinhas, 0);
    l.ltextocarimbo = nafaixa(p.ltextocarimbo, kLinhas, 0);
    l.espacocarimbo = nafaixa(p.espacocarimbo, kEspacos, 0);
    l.espacodata = nafaixa(p.espacodata, kEspacos, 0);
    l.ldatacarimbo = nafaixa(p.ldatacarimbo, kLinhas, 0);
    // A blank or all-space font name falls back to the default family; any other name is used
    // trimmed.
    l.fonte = p.fonte.trimmed().isEmpty() ? QStringLiteral("Arial") : p.fonte.trimmed();
    // Zero, negative values and sizes above 72 all become 11: 80 gives 11, and 14 stays 14.
    l.tamfonterec = p.tamfonterec == 0 ? 11 : nafaixa(p.tamfonterec, kTamanho, 11);
    return l;
}

Leituraconfig interpretaconfigreceita(const QStringList& linhas, Copiareceita copia, const Layoutreceita& padrao)
{
    // Eight lines are required; the optional ninth and tenth hold the font and the text size.
    if (linhas.size() < 8)
        return {std::nullopt,
                problemaconfig(QStringLiteral("tem %1 linha(s); são necessárias ao menos 8").arg(linhas.size()))};
    int v[8];
    for (int i = 0; i < 8; ++i) {
        // The evolution editor reads only the first six characters of each number.
        const QString t = copia == Copiareceita::Evolucao ? linhas[i].left(6) : linhas[i];
        const auto n = inteiro(t);
        if (!n)
            return {std::nullopt,
                    problemaconfig(QStringLiteral("tem um valor que não é número inteiro na linha %1 (\"%2\")")
                                       .arg(i + 1)
                                       .arg(linhas[i].trimmed()))};
        // The first bad line stops the parse, and later lines are not checked.
        if (!nafaixa(*n, kFaixas[i]))
            return {std::nullopt, foradafaixa(i + 1, linhas[i], kFaixas[i])};
        v[i] = *n;
    }
    Layoutreceita l = padrao;
    l.lini = v[0];
    l.espaconome = v[1];
    l.qtmargem = v[2];
    l.lnometexto = v[3];
    l.ltextocarimbo = v[4];
    l.espacocarimbo = v[5];
    l.espacodata = v[6];
    l.ldatacarimbo = v[7];
    // Lines 9 and 10 replace the font even when blank or missing.
    const QString fonte = linhas.value(8).left(30).trimmed();
    l.fonte = fonte.isEmpty() ? QStringLiteral("Arial") : fonte;
    l.tamfonterec = 11;
    if (copia == Copiareceita::Receita || copia == Copiareceita::Atendimento) {
        const QString t = linhas.value(9).trimmed();
        if (!t.isEmpty()) {
            const auto n = inteiro(t);
            if (!n)
                return {std::nullopt,
                        problemaconfig(
                            QStringLiteral("tem um valor que não é número inteiro na linha 10 (\"%1\")").arg(t))};
            if (!nafaixa(*n, kTamanho))
                return {std::nullopt, foradafaixa(10, t, kTamanho)};
            l.tamfonterec = *n;
        }
    }
    return {l, QString()};
}

Layoutreceita lelayoutreceita(Copiareceita copia, QWidget* parent)
{
    const Layoutreceita padrao = layoutparametros();
    // Resolved against the process's current folder.
    QFile f(QDir::current().absoluteFilePath(kConfig));
    if (!f.exists())
        return padrao;
    // A file that exists but cannot be opened gives one warning, and the print goes on with the
    // parameters.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ui::mensagem(problemaconfig(QStringLiteral("não pôde ser lido")), ui::MessageKind::Warning, parent);
        return padrao;
    }
    QStringList linhas;
    QTextStream in(&f);
    // At most ten lines are read, the most the parser looks at.
    while (!in.atEnd() && linhas.size() < 10)
        linhas << in.readLine();
    const Leituraconfig r = interpretaconfigreceita(linhas, copia, padrao);
    if (!r.layout) {
        ui::mensagem(r.problema, ui::MessageKind::Warning, parent);
        return padrao;
    }
    return *r.layout;
}

QStringList linhasdacaixa(const QString& texto, int larguraPixels, const QString& fonte, int pixelsFonte)
{
    QStringList out;
    QString t = texto;
    // Paragraph separators from the editor become newlines, so they break the text the same way
    // typed line breaks do.
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QFont f(fonte);
    f.setPixelSize(pixelsFonte);
    // The box keeps a few pixels of border and inner margin on each side.
    const double largura = qMax(1, larguraPixels - 8);
    QTextOption opcao;
    // Words wrap at spaces, and a word longer than the line is broken inside.
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragrafo : text::boxLines(t)) {
        // An empty paragraph stays as a blank printed line, which keeps the box's vertical
        // spacing.
        if (paragrafo.isEmpty()) {
            out << QString();
            continue;
        }
        QTextLayout layout(paragrafo, f);
        layout.setTextOption(opcao);
        layout.beginLayout();
        // Each line's width is set before the next line is created, so every line wraps at the
        // same width.
        for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
            linha.setLineWidth(largura);
            QString parte = paragrafo.mid(linha.textStart(), linha.textLength());
            // Trailing blanks are cut only from lines that wrapped; the last line of a paragraph
            // keeps any blanks the user typed at its end.
            if (linha.textStart() + linha.textLength() < paragrafo.size())
                while (parte.endsWith(QLatin1Char(' ')))
                    parte.chop(1);
            out << parte;
        }
        layout.endLayout();
    }
    return out;
}

QStringList linhasdacaixa(const QString& texto, Copiareceita copia)
{
    // Each copy uses the width in pixels, font family and pixel size of its own window's box, so
    // the printed breaks follow the box.
    const QString sans = QStringLiteral("MS Sans Serif");
    switch (copia) {
    case Copiareceita::Receita:
        return linhasdacaixa(texto, 708, sans, 13);
    case Copiareceita::Atendimento:
        return linhasdacaixa(texto, 1042, sans, 13);
    case Copiareceita::Evolucao:
        return linhasdacaixa(texto, 394, QStringLiteral("Courier New"), 12);
    case Copiareceita::Atestado:
        return linhasdacaixa(texto, 561, sans, 11);
    }
    // Reached only for a value outside the enum.
    return {};
}

QRectF leposicaofigura(const QString& arquivo, const QRectF& padrao, QString* problema)
{
    QFile f(arquivo);
    if (!f.exists())
        return padrao;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (problema)
            *problema = QStringLiteral("O arquivo %1 não pôde ser lido.").arg(QFileInfo(arquivo).fileName());
        return padrao;
    }
    QTextStream in(&f);
    double v[4];
    for (int i = 0; i < 4; ++i) {
        // A missing line reads as empty, fails to parse and gives the default.
        const QString t = in.atEnd() ? QString() : in.readLine().trimmed();
        // The regional settings' decimal comma, or a point.
        bool ok = false;
        // "1,5" and "1.5" both give 1.5, and the C locale makes the result independent of the
        // machine's settings.
        v[i] = QLocale::c().toDouble(QString(t).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
        if (!ok) {
            if (problema)
                *problema = QStringLiteral(
                                "O arquivo %1 deve ter quatro números, um por linha; a linha %2 (\"%3\") "
                                "não é um número. A figura será posta na posição padrão.")
                                .arg(QFileInfo(arquivo).fileName())
                                .arg(i + 1)
                                .arg(t);
            return padrao;
        }
    }
    // A first number of 0 selects the default even when the other three are valid.
    if (v[0] == 0)
        return padrao;
    // normalized accepts the corners in either order, so 16.5 25 1 14 gives the same rectangle as
    // 1 14 16.5 25.
    return QRectF(QPointF(v[0], v[1]), QPointF(v[2], v[3])).normalized();
}

void montareceita(print::Report& relatorio, const Receitaimpressa& receita, QWidget* parent)
{
    const Sessao& s = sessao();
    // Held by shared pointer because the lambdas stored in the report keep using it after this
    // function returns.
    auto p = std::make_shared<Pagina>();
    p->r = receita;
    // The layout is read now, so any warning about configreceita.txt appears while the report is
    // being built, not while it is drawn.
    p->l = lelayoutreceita(receita.copia, parent);
    p->inst = Instalacao::le();
    p->linhas = linhasdacaixa(receita.texto, receita.copia);
    p->carimbo = text::splitLines(receita.carimbo);
    p->emprazao = s.emprazao;
    p->cidade = s.empcidade;
    p->data = s.datasis;
    p->a4 = s.papel == QLatin1String("A4");
    // The certificate and evolution copies always print the date line.
    if (receita.copia == Copiareceita::Evolucao || receita.copia == Copiareceita::Atestado)
        p->r.imprimedata = true;
    const QDir aqui = QDir::current();
    if (receita.copia == Copiareceita::Receita) {
        auto posicao = [&](const QString& txt, const QRectF& padrao) {
            QString problema;
            const QRectF r = leposicaofigura(aqui.absoluteFilePath(txt), padrao, &problema);
            if (!problema.isEmpty())
                ui::mensagem(problema, ui::MessageKind::Warning, parent);
            return r;
        };
        // The placement file is read only when its picture loads, and any warning from it is shown
        // at once. The default header rectangle normalizes to 1 14 16.5 25.
        if ((p->cabecalho = figura(aqui.absoluteFilePath(QStringLiteral("receita_cabec.bmp")))))
            p->rcabecalho = posicao(QStringLiteral("receita_cabec.txt"),
                                    QRectF(QPointF(1.0, 25.0), QPointF(16.5, 14.0)).normalized());
        if ((p->rodape = figura(aqui.absoluteFilePath(QStringLiteral("receita_rodape.bmp")))))
            p->rrodape = posicao(QStringLiteral("receita_rodape.txt"), QRectF(QPointF(4.0, 25.0), QPointF(16.5, 27.0)));
    }
    if (receita.copia == Copiareceita::Atendimento && p->a4) {
        if (p->emprazao == QLatin1String("ORVALE")) {
            p->logo = figura(aqui.absoluteFilePath(QStringLiteral("orvale1.bmp")));
            p->rlogo = QRectF(QPointF(2.0, 0.8), QPointF(10.5, 3.4));
        } else if (keltaorbena(p->emprazao)) {
            p->logo = figura(aqui.absoluteFilePath(QStringLiteral("cabecalhobmp.bmp")));
            p->rlogo = QRectF(QPointF(2.0, 0.8), QPointF(19.5, 3.4));
        } else if (p->emprazao == QLatin1String("HALVENTO")) {
            // The area reserved for this installation's header takes the same header picture.
            p->logo = figura(aqui.absoluteFilePath(QStringLiteral("cabecalhobmp.bmp")));
            p->rlogo = QRectF(QPointF(2.0, 0.8), QPointF(10.5, 3.4));
        }
    }

    // Cleared first so a reused report keeps no header or footer from an earlier copy; only the
    // copies that need them set them again.
    relatorio.onPageHeader = nullptr;
    relatorio.onPageFooter = nullptr;
    switch (receita.copia) {
    case Copiareceita::Receita:
        // Every copy starts at 10 points in the layout's font before its page function runs.
        relatorio.onPrint = [p](print::Canvas& c) {
            c.setFont(p->l.fonte, 10);
            paginareceita(c, *p);
        };
        relatorio.onPageHeader = [p](print::Canvas& c) {
            if (p->cabecalho)
                c.picture(p->rcabecalho, *p->cabecalho);
        };
        relatorio.onPageFooter = [p](print::Canvas& c) {
            if (p->rodape)
                c.picture(p->rrodape, *p->rodape);
        };
        break;
    case Copiareceita::Atendimento:
        relatorio.onPrint = [p](print::Canvas& c) {
            c.setFont(p->l.fonte, 10);
            paginaatendimento(c, *p);
        };
        // On A4 only, and only for one installation: a centred line of installation text placed
        // 1.5 above the bottom margin.
        if (p->a4 && p->emprazao == QLatin1String("ORVALE"))
            relatorio.onPageFooter = [p](print::Canvas& c) {
                // The cursor and the font are saved here and restored below, so the footer leaves
                // the page's text flow where it was.
                const double x = c.x(), y = c.y();
                const QFont f = c.font();
                c.setFont(QStringLiteral("arial"), 9);
                c.setY(c.pageHeight() - c.bottomMargin() - 1.5);
                c.printCenter(p->inst.rodape, c.pageWidth() / 2);
                c.setFont(f.family(), f.pointSizeF());
                c.setBold(f.bold());
                c.moveTo(x, y);
            };
        break;
    case Copiareceita::Evolucao:
        relatorio.onPrint = [p](print::Canvas& c) {
            c.setFont(p->l.fonte, 10);
            paginaevolucao(c, *p);
        };
        break;
    case Copiareceita::Atestado:
        relatorio.onPrint = [p](print::Canvas& c) {
            c.setFont(p->l.fonte, 10);
            paginaatestado(c, *p);
        };
        break;
    }
}

void imprimereceita(const Receitaimpressa& receita, QWidget* parent)
{
    print::Report relatorio;
    montareceita(relatorio, receita, parent);
    // The report is filled first; configurarelatorioa5 then shows its options and renders the
    // report on the paper the session's papel names.
    configurarelatorioa5(relatorio, parent);
}

void imprimereceitaatendimento(const Receitaimpressa& receita, QWidget* parent)
{
    Sessao& s = sessao();
    // The session carries "NAO" when the date is left out and an empty value otherwise.
    s.rettexto = receita.imprimedata ? QString() : QStringLiteral("NAO");
    s.papel.clear();
    // One installation gets orientation "P", and every other gets "R".
    s.orientacao =
        s.emprazao == QStringLiteral("xxClínica de Olhos de Valdorina") ? QStringLiteral("P") : QStringLiteral("R");
    Receitaimpressa r = receita;
    r.copia = Copiareceita::Atendimento;
    imprimereceita(r, parent);
}

void imprimereceitajanela(const Receitaimpressa& receita, QWidget* parent)
{
    Sessao& s = sessao();
    // A4 only for names with this prefix; an empty papel gives A5.
    s.papel = s.emprazao.startsWith(QLatin1String("MQRT HOSPI")) ? QStringLiteral("A4") : QString();
    s.orientacao = QStringLiteral("R");
    Receitaimpressa r = receita;
    r.copia = Copiareceita::Receita;
    imprimereceita(r, parent);
    // Cleared after printing so that later prints do not inherit A4.
    s.papel.clear();
}

Margemtexto margemreceita(Janelareceita janela, bool a4)
{
    // The prescription window on A5 takes its values from the parameters; the other cases use
    // fixed pairs of character count and guide position.
    if (janela == Janelareceita::Receita)
        return a4 ? Margemtexto{110, 650} : Margemtexto{impressao().recreglinha, impressao().recregmargemv};
    return a4 ? Margemtexto{95, 800} : Margemtexto{65, 650};
}

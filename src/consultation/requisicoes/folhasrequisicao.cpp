/*
 * Writes exam requisitions and SUS guides line by line on a text device, choosing the layout by
 * name. Requisition layouts come from a table of Plano entries that hold blank-line counts and
 * indents, and requisicao walks one from top to bottom. Guide layouts are built by montaguia into
 * a Guia, which maps row numbers to text and to extra blank lines; escreveguia then emits the rows
 * in order up to the last one. folhadajanela and lepaciente fill a Folha from the editor window
 * and the patient registry. imprime opens the device in the layout's typeface and calls escreve,
 * then finishes either on the printer or through the function that destino holds.
 */
#include "consultation/requisicoes/folhasrequisicao.h"

#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/extenso.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"
#include "platform/print/document.h"
#include "platform/print/textdevice.h"
#include "platform/text/dates.h"
#include "platform/text/quebras.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"

#include "platform/print/report.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cmath>
#include <map>
#include <vector>

namespace requisicoes {

namespace {

// Every indent in both kinds of sheet is built from these spaces.
QString brancos(int n) { return QString(n, QLatin1Char(' ')); }

// An index past the end gives an empty line, so a block with a fixed row count still fills its
// rows. For example, a three-line stamp printed in five rows ends with two empty rows.
QString linha(const QStringList& linhas, int i) { return i < linhas.size() ? linhas.at(i) : QString(); }

// One requisition layout: blank lines between its parts and the leading blanks of each kind of line.
struct Plano {
    // Padrao prints the title and then the patient, and PacienteAntes the reverse. Empresa puts
    // three company lines from the session before the title. Hospital writes a letterhead from
    // workstation settings and ignores convenio.
    enum Topo { Padrao, PacienteAntes, Empresa, Hospital };
    const char* fonte;
    Topo topo;
    int inicio;                      // blank lines at the top of the page
    int entre;                       // blank lines between the title and the patient (or the patient and the title)
    int titulo, paciente, convenio;  // indents; convenio -1: no insurer line
    // antesexames is the number of blank lines before the exam list, and exame is the indent of
    // each exam line.
    int antesexames, exame;
    // depoisexames is the number of blank lines after the exams. tamanho is the point size set for
    // the date and stamp part, and antesdata is the number of blank lines written after that size
    // change.
    int depoisexames, tamanho, antesdata;
    int data;
    // The blank lines before the five stamp rows, the indent of those rows, and the blank lines
    // that close the page.
    int antescarimbo, carimbo, fechamento;
};

// The table is built on the first call and kept for the run. Each entry lists its values in the
// order of Plano's members; for example, requisicao06 has convenio -1, so it prints no insurer
// line.
const std::map<QString, Plano>& planos()
{
    static const std::map<QString, Plano> planos = {
        {QStringLiteral("requisicao01"),
         {"times new roman", Plano::Padrao, 4, 1, 28, 7, 7, 2, 7, 5, 9, 2, 11, 6, 90, 10}},
        {QStringLiteral("requisicao02"),
         {"times new roman", Plano::Empresa, 3, 3, 74, 53, 53, 4, 53, 5, 9, 2, 57, 6, 125, 8}},
        {QStringLiteral("requisicao03"), {"Courier New", Plano::Padrao, 9, 3, 16, 5, 5, 4, 8, 5, 10, 2, 19, 6, 32, 8}},
        {QStringLiteral("requisicao04"),
         {"Courier New", Plano::Padrao, 9, 3, 22, 13, 13, 4, 13, 5, 10, 2, 19, 6, 32, 8}},
        {QStringLiteral("requisicao05"),
         {"times new roman", Plano::Padrao, 10, 1, 34, 11, 11, 2, 11, 5, 9, 2, 11, 9, 90, 8}},
        {QStringLiteral("requisicao06"),
         {"times new roman", Plano::PacienteAntes, 9, 1, 46, 30, -1, 5, 38, 7, 9, 2, 48, 6, 114, 10}},
        {QStringLiteral("requisicao07"),
         {"Courier New", Plano::Padrao, 9, 3, 20, 13, 15, 4, 18, 5, 10, 2, 19, 6, 32, 8}},
        {QStringLiteral("requisicao08"),
         {"times new roman", Plano::Padrao, 9, 3, 47, 24, 24, 4, 24, 5, 9, 2, 28, 6, 102, 8}},
        {QStringLiteral("requisicao09"),
         {"times new roman", Plano::PacienteAntes, 11, 1, 52, 38, -1, 2, 30, 16, 9, 2, 37, 2, 110, 4}},
        {QStringLiteral("requisicao10"),
         {"times new roman", Plano::Padrao, 9, 2, 52, 20, -1, 2, 25, 14, 9, 2, 37, 2, 110, 4}},
        {QStringLiteral("requisicao12"),
         {"times new roman", Plano::Padrao, 8, 1, 58, 38, 38, 2, 38, 3, 9, 10, 42, 4, 115, 10}},
        {QStringLiteral("requisicaocx"),
         {"times new roman", Plano::Hospital, 6, 3, 76, 7, -1, 2, 7, 5, 9, 2, 11, 6, 90, 10}},
    };
    return planos;
}

// A count of zero or less writes nothing.
void brancas(print::TextDevice& d, int n)
{
    for (int i = 0; i < n; ++i)
        d.endLine();
}

// Reads a per-workstation setting by key as text. It supplies the hospital letterhead and the city
// of requisicao05.
QString ajuste(const QString& s) { return os::workstationSetting(s).toString(); }

// Writes one requisition page: the header chosen by topo, the non-empty exam lines, the city and
// date, and five stamp rows. The patient name goes through espacosdireita with a width of 32.
void requisicao(const QString& layout, const Plano& p, print::TextDevice& d, const Folha& f)
{
    const Sessao& s = sessao();
    const QString titulo = brancos(p.titulo) + QString::fromUtf8("REQUISIÇÃO DE EXAMES");
    const QString paciente = brancos(p.paciente) + QStringLiteral("Sr(a). ") + espacosdireita(f.nome, 32);
    if (p.topo == Plano::Hospital) {
        // The letterhead's six top lines take whatever size the printer font has.
        brancas(d, p.inicio);
        // The letterhead is written at three sizes: the name at 22 points, the address and CNPJ at
        // 9, and the title and patient at 12.
        d.setSize(22);
        d.write(brancos(21) + ajuste(QStringLiteral("requisicao/hospital")));
        d.setSize(9);
        d.endLine();
        d.writeLine(brancos(65) + ajuste(QStringLiteral("requisicao/hospitalendereco")));
        d.writeLine(brancos(73) + ajuste(QStringLiteral("requisicao/hospitalcnpj")));
        brancas(d, 3);
        d.setSize(12);
        d.writeLine(titulo);
        brancas(d, p.entre);
        d.writeLine(paciente);
    } else {
        d.setSize(12);
        brancas(d, p.inicio);
        if (p.topo == Plano::Empresa) {
            d.writeLine(brancos(47) + s.emprazao);
            d.writeLine(brancos(47) + s.empendereco + QLatin1Char(',') + s.empnumero);
            d.writeLine(brancos(47) + s.empcidade + QLatin1Char(' ') + s.empcep + QLatin1Char(' ') + s.empuf);
            brancas(d, 5);
        }
        if (p.topo == Plano::PacienteAntes) {
            d.writeLine(paciente);
            brancas(d, p.entre);
            d.writeLine(titulo);
        } else {
            d.writeLine(titulo);
            brancas(d, p.entre);
            d.writeLine(paciente);
        }
        // A value of -1 marks a layout with no insurer line. A value of 0 would still print the
        // line, with no indent.
        if (p.convenio >= 0)
            d.writeLine(brancos(p.convenio) + f.convenio);
    }
    brancas(d, p.antesexames);
    // Empty lines typed in the exam box are dropped, so they leave no gap on the page.
    for (const QString& exame : f.exames)
        if (!exame.isEmpty())
            d.writeLine(brancos(p.exame) + exame);
    brancas(d, p.depoisexames);
    // From here on, blank lines and text use the layout's size. For example, requisicao01 drops
    // from 12 to 9 points before the date.
    d.setSize(p.tamanho);
    brancas(d, p.antesdata);
    // Only requisicao05 takes its city from the workstation setting. Every other layout uses the
    // company city in the session.
    const QString cidade =
        layout == QLatin1String("requisicao05") ? ajuste(QStringLiteral("requisicao/cidade")) : s.empcidade;
    d.writeLine(brancos(p.data) + cidade + QLatin1Char(' ') + dataextenso(text::dateText(f.hoje)));
    brancas(d, p.antescarimbo);
    // Exactly five stamp rows are always written: missing lines come out empty and lines past the
    // fifth are dropped.
    for (int i = 0; i < 5; ++i)
        d.writeLine(brancos(p.carimbo) + linha(f.carimbo, i));
    brancas(d, p.fechamento);
}

// One guide layout: the text of each row; rows not listed are blank. Extra blank lines go in before
// some rows (the dot-matrix lines and the extra top lines).
struct Guia {
    // linhas maps a 1-based row to its text, and extras maps a row to the blank lines written
    // before it. ultima is the last row written; rows after it never reach the page.
    std::map<int, QString> linhas;
    std::map<int, int> extras;
    int ultima = 0;
};

// Fills `quantas` consecutive rows starting at `primeira`, each indented by margem. For example,
// an 8-line complaint placed at row 20 with a count of 6 fills rows 20 to 25 and drops its last
// two lines.
void bloco(Guia& g, int primeira, int margem, const QStringList& linhas, int quantas)
{
    for (int i = 0; i < quantas; ++i)
        g.linhas[primeira + i] = brancos(margem) + linha(linhas, i);
}

// guiasus01 and guiasus05 share one plan, which differs only in row numbers. guiasus02 and
// guiasus04 have their own row sets, and every other name uses the third set.
Guia montaguia(const QString& layout, const Folha& f)
{
    Guia g;
    const auto ed = [](const QString& t, int n) { return espacosdireita(t, n); };
    const QString nome = brancos(12) + ed(f.nome, 22) + brancos(3);
    if (layout == QLatin1String("guiasus01") || layout == QLatin1String("guiasus05")) {
        const bool cinco = layout == QLatin1String("guiasus05");
        const int m = 9;
        g.linhas[1] = brancos(m) + QStringLiteral("Usu: ") + f.usuario + QStringLiteral("  Cd.Atd: ") + f.cdatend;
        g.linhas[9] = nome;
        g.linhas[11] = brancos(m) + f.endereco;
        // guiasus05 places later rows lower. For example, the district row is 13 instead of 12,
        // the state row is 15 instead of 14, and the CID row is 42 instead of 37.
        g.linhas[cinco ? 13 : 12] = brancos(12) + ed(f.bairro, 18) + brancos(11) + ed(f.cidade, 10);
        g.linhas[cinco ? 15 : 14] = brancos(m) + ed(f.uf, 2) + brancos(5) + ed(f.data, 10) + brancos(9) + ed(f.cep, 8) +
                                    brancos(8) + QStringLiteral("Hr: ") + f.hora;
        bloco(g, 20, m, f.queixa, 6);
        bloco(g, 30, m, f.historia, 6);
        g.linhas[cinco ? 42 : 37] = brancos(m) + ed(f.nomecid, 47) + brancos(7) + f.cid;
        g.linhas[cinco ? 46 : 41] = brancos(m) + ed(f.nomeprocedimento, 47) + brancos(7) + f.procedimento;
        const int carimbo = cinco ? 52 : 47;
        bloco(g, carimbo, 53, f.carimbo, 5);
        // The five stamp rows end the sheet; for example, guiasus01 puts its stamp at row 47, so
        // its last row is 51.
        g.ultima = carimbo + 4;
        // With the box unchecked, three blank lines go before row 1, and two each before row 30
        // and the stamp row.
        if (!f.matricial)
            g.extras = {{1, 3}, {30, 2}, {carimbo, 2}};
        return g;
    }
    const bool dois = layout == QLatin1String("guiasus02");
    const bool quatro = layout == QLatin1String("guiasus04");
    // Rows of the three layouts on 8-point Courier: name, address, district, state, complaint,
    // examination, CID, procedure, account, stamp, last.
    struct Linhas {
        int nome, endereco, bairro, estado, queixa, exame, cid, proc, conta, carimbo, ultima;
    };
    const Linhas r = dois     ? Linhas{9, 11, 13, 15, 22, 35, 45, 49, 53, 55, 60}
                     : quatro ? Linhas{13, 15, 17, 19, 27, 41, 52, 57, 61, 64, 69}
                              : Linhas{11, 13, 15, 17, 23, 36, 47, 52, 56, 58, 63};
    g.linhas[r.nome] = nome;
    g.linhas[r.endereco] = brancos(12) + f.endereco;
    // The district takes 28 characters on guiasus02 and 35 on the other two layouts.
    g.linhas[r.bairro] = brancos(12) + ed(f.bairro, dois ? 28 : 35) + brancos(4) + ed(f.cidade, 10);
    if (dois) {
        g.linhas[r.estado] = brancos(12) + ed(f.uf, 2) + brancos(5) + ed(f.cep, 8) + brancos(19) + f.data +
                             QStringLiteral(" Hr: ") + f.hora;
    } else {
        QString estado = brancos(5) + ed(f.uf, 2) + brancos(7) + f.data + brancos(5) + ed(f.cep, 8) + brancos(13) +
                         QStringLiteral("Hr: ") + f.hora;
        // Without a birth date nothing follows "DN:".
        if (quatro)
            estado += brancos(4) + QStringLiteral("DN: ") + text::dateText(f.nascimento);
        g.linhas[r.estado] = estado;
    }
    bloco(g, r.queixa, 12, f.queixa, 6);
    bloco(g, r.exame, 12, f.exame, 6);
    g.linhas[r.cid] = brancos(12) + ed(f.nomecid, 41) + brancos(15) + f.cid;
    g.linhas[r.proc] = brancos(12) + ed(f.nomeprocedimento, 41) + brancos(15) + f.procedimento;
    g.linhas[r.conta] = brancos(12) + QStringLiteral("Cd.Atd: ") + f.cdatend + QStringLiteral(" Usu: ") + f.usuario;
    bloco(g, r.carimbo, dois ? 55 : 60, f.carimbo, 5);
    g.ultima = r.ultima;
    if (dois) {
        // The whole part of a positive value; anything else adds no line.
        const double extra = std::isfinite(f.prm17) && f.prm17 >= 1 ? std::floor(qMin(f.prm17, 1000.0)) : 0;
        // For example, a prm17 of 3.7 adds 3 blank lines before row 7 and 5000 is capped at 1000,
        // while NaN, 0.5 or a negative value adds nothing.
        if (extra > 0)
            g.extras[7] = int(extra);
        // The += adds to any extra already set for that row; on guiasus02 the exam row is 35, so
        // it starts from 0.
        if (!f.matricial)
            g.extras[r.exame] += 2;
    }
    return g;
}

// Each row from 1 to ultima ends with exactly one endLine, so rows without text come out blank.
// The extras of a row are written before its text.
void escreveguia(const Guia& g, print::TextDevice& d)
{
    for (int linha = 1; linha <= g.ultima; ++linha) {
        if (const auto e = g.extras.find(linha); e != g.extras.end())
            brancas(d, e->second);
        if (const auto t = g.linhas.find(linha); t != g.linhas.end())
            d.write(t->second);
        d.endLine();
    }
}

// The lines of a text box as it shows them: its own lines, each broken at the box's width.
QStringList linhas(const QString& texto, double largura)
{
    QStringList out;
    // Empty text gives no lines at all, so its block prints only indents.
    if (texto.isEmpty())
        return out;
    const QFont f = print::font(QStringLiteral("Courier New"), 9);
    for (const QString& l : text::splitLines(texto)) {
        // Lines that are blank or only spaces are kept as they are. Every other line is wrapped to
        // the pixel width in Courier New 9.
        if (l.trimmed().isEmpty())
            out << l;
        else
            out << print::wrapLines(l, f, largura);
    }
    return out;
}

}  // namespace

// Controls are read by object name. The address fields and birth date are left empty here;
// lepaciente fills them. hoje is the date at the moment of the call.
Folha folhadajanela(const QWidget& j, double largura)
{
    const Sessao& s = sessao();
    Folha f;
    f.nome = ui::controlText(j, "lb_nome");
    f.carimbo = text::splitLines(ui::controlText(j, "ed_carimbo"));
    f.convenio = ui::controlText(j, "lb_conv");
    f.exames = linhas(ui::controlText(j, "mm_exc"), largura);
    f.hoje = QDate::currentDate();
    f.usuario = s.uscodigo;
    f.cdatend = ui::controlText(j, "ed_cdatend");
    f.data = ui::controlText(j, "lb_data");
    f.hora = ui::controlText(j, "lb_hora");
    f.queixa = linhas(ui::controlText(j, "mm_qp"), largura);
    f.historia = linhas(ui::controlText(j, "mm_hd"), largura);
    f.exame = linhas(ui::controlText(j, "mm_exl"), largura);
    f.cid = ui::controlText(j, "ed_diag1");
    f.nomecid = ui::controlText(j, "lb_diag1");
    f.procedimento = ui::controlText(j, "ed_procedsus");
    f.nomeprocedimento = ui::controlText(j, "lb_procedsus");
    // The evolution editor has no "Matricial " box and prints as if it were checked.
    if (const auto* c = j.findChild<QCheckBox*>(QStringLiteral("op_imp")))
        f.matricial = c->isChecked();
    f.prm17 = s.prm17;
    return f;
}

// Several codes share one layout; for example, "02", "35" and "66" all give requisicao02. A code
// missing from the table gives an empty string.
QString requisicaodocodigo(const QString& prm15)
{
    static const std::map<QString, QString> codigos = {
        {QStringLiteral("01"), QStringLiteral("requisicao01")}, {QStringLiteral("02"), QStringLiteral("requisicao02")},
        {QStringLiteral("35"), QStringLiteral("requisicao02")}, {QStringLiteral("66"), QStringLiteral("requisicao02")},
        {QStringLiteral("08"), QStringLiteral("requisicao03")}, {QStringLiteral("10"), QStringLiteral("requisicao04")},
        {QStringLiteral("05"), QStringLiteral("requisicao05")}, {QStringLiteral("38"), QStringLiteral("requisicao06")},
        {QStringLiteral("55"), QStringLiteral("requisicao07")}, {QStringLiteral("30"), QStringLiteral("requisicao08")},
        {QStringLiteral("44"), QStringLiteral("requisicao09")}, {QStringLiteral("60"), QStringLiteral("requisicao10")},
        {QStringLiteral("20"), QStringLiteral("requisicao12")}, {QStringLiteral("67"), QStringLiteral("requisicao12")},
    };
    const auto i = codigos.find(prm15);
    return i == codigos.end() ? QString() : i->second;
}

// "08" and "20" both give guiasus03, and "10", "35" and "55" all give guiasus04. Any other code
// gives an empty string.
QString guiasusdocodigo(const QString& prm15)
{
    static const std::map<QString, QString> codigos = {
        {QStringLiteral("01"), QStringLiteral("guiasus01")}, {QStringLiteral("02"), QStringLiteral("guiasus02")},
        {QStringLiteral("08"), QStringLiteral("guiasus03")}, {QStringLiteral("20"), QStringLiteral("guiasus03")},
        {QStringLiteral("10"), QStringLiteral("guiasus04")}, {QStringLiteral("35"), QStringLiteral("guiasus04")},
        {QStringLiteral("55"), QStringLiteral("guiasus04")}, {QStringLiteral("38"), QStringLiteral("guiasus05")},
    };
    const auto i = codigos.find(prm15);
    return i == codigos.end() ? QString() : i->second;
}

// Compares the first 10 characters of the company name with a fixed prefix, so a shorter name
// never matches.
bool usarequisicaohospital(const QString& emprazao) { return emprazao.left(10) == QLatin1String("MQRT HOSPI"); }

// Guide names and unknown names are not in the requisition table, so they get Courier New.
QString fonte(const QString& layout)
{
    if (const auto i = planos().find(layout); i != planos().end())
        return QString::fromLatin1(i->second.fonte);
    return QStringLiteral("Courier New");
}

// Any name outside the requisition table is treated as a guide. guiasus01 and guiasus05 print at 9
// points, and the others at 8.
void escreve(const QString& layout, print::TextDevice& d, const Folha& f)
{
    if (const auto i = planos().find(layout); i != planos().end()) {
        requisicao(layout, i->second, d, f);
        return;
    }
    const bool nove = layout == QLatin1String("guiasus01") || layout == QLatin1String("guiasus05");
    d.setSize(nove ? 9 : 8);
    escreveguia(montaguia(layout, f), d);
}

// The code is trimmed before the lookup. When no row is found, f stays as it was.
void lepaciente(Folha& f, const QString& mat)
{
    const std::optional<cadastro::Registro> l = cadastro::paciente(mat.trimmed());
    if (!l)
        return;
    f.endereco = l->texto(QStringLiteral("pc_end"));
    f.bairro = l->texto(QStringLiteral("pc_bairro"));
    f.cidade = l->texto(QStringLiteral("pc_cidade"));
    f.uf = l->texto(QStringLiteral("pc_uf"));
    f.cep = l->texto(QStringLiteral("pc_cep"));
    const QDate nascimento = l->data(QStringLiteral("pc_dtnas"));
    // The registry's no-date value becomes a null QDate, so guiasus04 prints nothing after "DN:".
    f.nascimento = nascimento == text::kNoDate ? QDate() : nascimento;
}

// One function object shared by the whole process. While it is set, imprime skips the printer
// check and hands it the written device, and its result becomes imprime's result.
std::function<bool(print::TextDevice&)>& destino()
{
    static std::function<bool(print::TextDevice&)> d;
    return d;
}

bool imprime(const QString& layout, const Folha& f, QWidget* pai)
{
    print::TextDevice d;
    d.setTitle(layout);
    d.setFamily(fonte(layout));
    // The check comes before begin, so when no printer is available nothing is started on the
    // device.
    if (!destino() && !print::hasPrinter()) {
        ui::mensagem(QString::fromUtf8("Não foi possível a Impressão,\nverifique a impressora e tente novamente !"),
                     ui::MessageKind::Warning, pai);
        return false;
    }
    d.begin();
    escreve(layout, d, f);
    return destino() ? destino()(d) : d.end();
}

}  // namespace requisicoes

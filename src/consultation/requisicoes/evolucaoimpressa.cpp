/*
 * Prints from the evolution window in one of three layouts, chosen by Modo. The attendance layout
 * reads the window's boxes, the history layout reads the patient's visits from the database, and
 * the F.M.S. form places fields at fixed positions. imprimetabela first gathers everything into a
 * Trabalho inside one try, then hands it to a print::Report whose page-header and body callbacks
 * read it back by reference. An exception while gathering or configuring is shown as a message and
 * ends the run. The Estilo sets the wrap widths and whether exams and bold headers appear.
 */
#include "consultation/requisicoes/evolucaoimpressa.h"

#include "consultation/regras/evolucoes.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/relatorio.h"
#include "platform/os/settings.h"
#include "platform/print/report.h"
#include "platform/text/dates.h"
#include "platform/text/quebras.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"

#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace evolucaoimpressa {

namespace {

QDate hoje()
{
    // When the session's system date parses, it replaces the machine's date, so the history range
    // and the form's date follow it.
    const QDate d = text::readDate(sessao().datasis);
    return d.isValid() ? d : QDate::currentDate();
}

// The lines a word-wrapping box of the window's default font shows; with `vazias`, empty lines too.
QStringList quebra(const QString& texto, double largura, bool vazias)
{
    const QFont f = print::font(QStringLiteral("MS Sans Serif"), 8);
    // Without vazias the whole text is wrapped at once. With vazias each line is wrapped on its
    // own and a blank line stays as one empty entry, which keeps the spacing of the F.M.S. box; an
    // empty text then gives no lines.
    if (!vazias)
        return print::wrapLines(texto, f, largura);
    QStringList out;
    if (texto.isEmpty())
        return out;
    for (const QString& l : text::splitLines(texto))
        out << (l.trimmed().isEmpty() ? QStringList{QString()} : print::wrapLines(l, f, largura));
    return out;
}

struct Visita {
    QDate data;
    QString hora, medico, cr, descricao;
    QStringList textos;
};

std::vector<Visita> historico(evolucoes::Tabela tabela, const QString& mat, const Estilo& e)
{
    std::vector<Visita> out;
    // The history runs from 1 January 1980 to the session's day. It is restricted to the user's
    // own visits when the session's history is restricted.
    for (const QVariantMap& r :
         evolucoes::historicoimpresso(tabela, mat.trimmed(), QDate(1980, 1, 1), hoje(), evolucoes::medicorestrito())) {
        Visita v;
        v.data = r.value(QStringLiteral("hp_data")).toDate();
        v.hora = r.value(QStringLiteral("hp_hora")).toString();
        v.medico = r.value(QStringLiteral("rp_nome")).toString();
        v.cr = r.value(QStringLiteral("hp_cr")).toString();
        v.descricao = r.value(QStringLiteral("hp_descricao")).toString();
        // The texts are printed in this fixed order for each visit. hp_cexc is skipped unless the
        // style asks for exams.
        for (const char* c :
             {"hp_cqp", "hp_chd", "hp_cantfam", "hp_cantpes", "hp_cexg", "hp_cexl", "hp_cexc", "hp_cdt"}) {
            if (!e.historicocomexames && qstrcmp(c, "hp_cexc") == 0)
                continue;
            v.textos << r.value(QString::fromLatin1(c)).toString();
        }
        out.push_back(v);
    }
    return out;
}

// An unknown hp_cr gives an empty label, so the visit line ends with just the padding before it.
QString tipo(const QString& cr)
{
    if (cr == QLatin1String("C"))
        return QStringLiteral("  * CONSULTA");
    if (cr == QLatin1String("R"))
        return QStringLiteral("  * RETORNO");
    if (cr == QLatin1String("U"))
        return QStringLiteral("  * URGÊNCIA");
    if (cr == QLatin1String("A"))
        return QStringLiteral("  * AGENDADA");
    return QString();
}

void quebrapagina(print::Canvas& c)
{
    // A new page starts only when the canvas reports no lines left. The callers run this check
    // after headings, lines and blocks.
    if (c.linesLeft() < 1)
        c.newPage();
}

// A Trabalho is filled before the report starts and read by reference by the report's callbacks.
// janela refers to the window whose boxes atendimento and fms read while printing.
struct Trabalho {
    const QWidget& janela;
    Modo modo;
    Estilo estilo;
    QString linhapaciente;  // the "PACIENTE: " line
    std::vector<Visita> visitas;
    QVariantMap paciente;
    QString carimbo, cpf;
    QStringList hd;
};

void cabecalho(print::Canvas& c, const Trabalho& t)
{
    // The F.M.S. form has its own background and fixed positions, so it gets no page header.
    if (t.modo == Fms)
        return;
    const Sessao& s = sessao();
    const QDateTime agora = QDateTime::currentDateTime();
    const bool negrito = t.estilo.cabecalhonegrito;
    c.setFont(QStringLiteral("courier new"), 9);
    c.setBold(negrito);
    c.print(s.emprazao);
    c.newLine();
    c.setBold(false);
    // In Historico this line shows the session's period text; the other modes print the attendance
    // title.
    c.print(t.modo == Historico ? QStringLiteral("CONSULTAS REFERENTE AO PERÍODO DE: ") + s.periodo
                                : QStringLiteral("ATENDIMENTO CLÍNICO"));
    c.newLine();
    c.setBold(negrito);
    c.print(QStringLiteral("PACIENTE: ") + t.linhapaciente + QStringLiteral("    Emissão: ") +
            text::dateText(agora.date()) + QStringLiteral(" ás ") + agora.time().toString(QStringLiteral("hh:mm:ss")) +
            QStringLiteral(" por ") + s.uscodigo);
    c.newLine();
    // Only the attendance names the physician, taken from the window's box. The other modes print
    // a blank line in its place, and one more blank line always ends the header.
    if (t.modo == Atendimento) {
        c.print(QStringLiteral("MÉDICO: ") + ui::controlText(t.janela, "ed_nomemedico"));
        c.newLine();
    } else {
        c.setBold(false);
        c.newLine();
    }
    c.setBold(false);
    c.newLine();
}

void atendimento(print::Canvas& c, const Trabalho& t)
{
    const QWidget& j = t.janela;
    c.setFont(QStringLiteral("courier new"), 9);
    c.print(QStringLiteral("Data.....: ") + ui::controlText(j, "lb_data") + QLatin1Char(' ') +
            ui::controlText(j, "lb_hora") + QStringLiteral("CID 10: ") + ui::controlText(j, "ed_diag1") +
            QLatin1Char(' ') + ui::controlText(j, "lb_diag1"));
    c.newLine();
    if (!ui::controlText(j, "lb_procedsus").isEmpty()) {
        c.print(QStringLiteral("Proced...: ") + ui::controlText(j, "ed_procedsus") + QLatin1Char(' ') +
                ui::controlText(j, "lb_procedsus"));
        c.newLine();
    }
    c.newLine();
    c.newLine();
    // Each entry pairs a box name with its printed heading. The printing order is not the column
    // order of the save.
    const std::pair<const char*, const char*> secoes[] = {{"mm_qp", "QUEIXA PRINCIPAL"},
                                                          {"mm_exl", "EXAME FÍSICO"},
                                                          {"mm_antfam", "ANTECEDENTES FAMILIARES"},
                                                          {"mm_antpes", "ANTECEDENTES PESSOAIS"},
                                                          {"mm_hd", "H. D. ATUAL"},
                                                          {"mm_exg", "EXAME GERAL"},
                                                          {"mm_exc", "EXAME COMPLEMENTAR"},
                                                          {"mm_dt", "DIAGNÓSTICO E TRATAMENTO"}};
    // The boxes are broken as they show on screen.
    const QFont fonte = print::font(QStringLiteral("Courier New"), 9);
    // An empty box is skipped along with its heading, and every section after the first printed
    // one is preceded by a blank line.
    for (int i = 0; i < 8; ++i) {
        const QString texto = ui::controlText(j, secoes[i].first);
        if (texto.isEmpty())
            continue;
        if (i != 0)
            c.newLine();
        c.print(QString::fromUtf8(secoes[i].second));
        c.newLine();
        for (const QString& linha : print::wrapLines(texto, fonte, t.estilo.largurasecao)) {
            c.print(linha);
            c.newLine();
        }
        // Spacing after each section: the last ends with a blank line; sections 5 and 6 check for
        // a page break and then add a blank line; the rest add the blank line first and then
        // check.
        if (i == 7) {
            c.newLine();
        } else if (i == 5 || i == 6) {
            quebrapagina(c);
            c.newLine();
        } else {
            c.newLine();
            quebrapagina(c);
        }
    }
}

void historicocorpo(print::Canvas& c, const Trabalho& t)
{
    c.setFont(QStringLiteral("courier new"), 9);
    // Each visit prints a bold line with date, hour, the physician padded to 25 characters and the
    // visit type, then its description. Each non-empty text follows, wrapped at the style's text
    // width, with a page check after every line.
    for (const Visita& v : t.visitas) {
        c.setBold(true);
        c.print(QStringLiteral("Data: ") + text::dateText(v.data) + QLatin1Char(' ') + v.hora + QLatin1Char(' ') +
                espacosdireita(v.medico, 25) + QStringLiteral("   ") + tipo(v.cr));
        c.setBold(false);
        c.newLine();
        c.print(v.descricao);
        c.newLine();
        quebrapagina(c);
        for (const QString& texto : v.textos) {
            if (texto.isEmpty())
                continue;
            c.newLine();
            for (const QString& linha : quebra(texto, t.estilo.larguratexto, false)) {
                c.print(linha);
                c.newLine();
                quebrapagina(c);
            }
        }
        c.newLine();
        quebrapagina(c);
    }
}

void fms(print::Canvas& c, const Trabalho& t)
{
    const Sessao& s = sessao();
    const QWidget& j = t.janela;
    // The picture of the printed form is a workstation setting; without it the sheet stays bare.
    const QString fundo = os::workstationSetting(QStringLiteral("fms/fundo")).toString();
    // The picture is drawn first so the texts print over it, covering a 22 by 28 rectangle from
    // the origin.
    if (!fundo.isEmpty() && QFile::exists(fundo))
        c.picture(QRectF(0, 0, 22, 28), fundo);
    c.setFont(QStringLiteral("courier new"), 10);
    c.setBold(true);
    const auto pc = [&t](const char* col) { return t.paciente.value(QString::fromLatin1(col)).toString(); };
    const QDate nascimento = t.paciente.value(QStringLiteral("pc_dtnas")).toDate();
    const auto ed = [](const QString& v, int n) { return espacosdireita(v, n); };
    c.printXY(2.2, 8.0, s.emprazao);
    c.printXY(16.0, 8.0, s.empcnes);
    c.printXY(2.2, 9.4, ui::controlText(j, "lb_nome").left(25));
    // A birth date equal to text::kNoDate prints as blank.
    c.printXY(16.0, 9.4, nascimento == text::kNoDate ? QString() : text::dateText(nascimento));
    c.printXY(2.2, 10.1, pc("pc_cns"));
    c.printXY(15.0, 10.1, pc("pc_cpf"));
    c.printXY(2.2, 11.1, pc("pc_mae"));
    c.printXY(16.0, 11.1, pc("pc_fone"));
    c.printXY(2.2, 12.5, pc("pc_end") + QLatin1Char(' ') + pc("pc_bairro"));
    c.printXY(13.5, 12.5, pc("pc_sexo"));
    c.printXY(17.1, 12.5, pc("pc_cor"));
    c.printXY(2.2, 13.3,
              ed(pc("pc_cidade"), 33) + QLatin1Char(' ') + ed(s.empcodcid, 15) + QStringLiteral("     ") + pc("pc_uf") +
                  QStringLiteral("       ") + pc("pc_cep"));
    c.printXY(2.2, 14.6,
              ed(ui::controlText(j, "ed_procedsus"), 16) + QStringLiteral("    ") +
                  ed(ui::controlText(j, "lb_procedsus"), 35) + QStringLiteral("      01 "));
    c.printXY(2.2, 15.8,
              ed(ui::controlText(j, "lb_diag1"), 34) + QStringLiteral("      ") + ui::controlText(j, "ed_diag1"));
    // Only the first kLinhasFms lines of the H.D. are printed, half a unit apart from 17.0 down.
    // imprimetabela reports how many were left out.
    for (int i = 0; i < t.hd.size() && i < kLinhasFms; ++i)
        c.printXY(2.3, 17.0 + 0.5 * i, t.hd.at(i));
    // Only the first line of the physician's stamp is printed, padded to 30 characters, followed
    // by the session's day.
    c.printXY(2.2, 22.3, ed(text::splitLines(t.carimbo).value(0), 30) + QStringLiteral("   ") + text::dateText(hoje()));
    c.printXY(5.5, 23.4, QStringLiteral("CPF: ") + t.cpf);
}

}  // namespace

Estilo estiloevolucao() { return {true, true, 649, 410}; }
Estilo estiloprocedimento() { return {false, false, 696, 333}; }

namespace {

// `tabela` is one of the visit tables, named in the code.
void imprimetabela(QWidget& janela, Modo modo, const Estilo& estilo, evolucoes::Tabela tabela, const QString& mat,
                   const QString& paciente)
{
    Sessao& s = sessao();
    // These are set on the shared session before the report is configured: F.M.S. uses orientation
    // "R" and the other modes "P".
    s.orientacao = modo == Fms ? QStringLiteral("R") : QStringLiteral("P");
    if (modo == Atendimento)
        s.retcodigo = QStringLiteral("hml");
    // The fields fill in declaration order: janela, modo, estilo, the patient line, then empty
    // visits, patient, stamp, CPF and H.D. lines.
    Trabalho t{janela, modo, estilo, paciente, {}, {}, {}, {}, {}};
    // This is counted inside the try but shown only after it, so the warning appears only once the
    // report has been configured without error.
    int deixadas = 0;
    try {
        if (modo == Historico)
            t.visitas = historico(tabela, mat, estilo);
        // The F.M.S. form takes the patient from the trimmed mat passed in, and the stamp and CPF
        // from the session's physician. When either lookup finds nothing, those fields stay empty.
        if (modo == Fms) {
            // The patient is read afresh by the visit's own patient code.
            if (const std::optional<cadastro::Registro> r = cadastro::paciente(mat.trimmed()))
                t.paciente = r->campos();
            if (const std::optional<cadastro::Registro> m = cadastro::medico(s.usresp)) {
                t.carimbo = m->texto(QStringLiteral("rp_carimbo"));
                t.cpf = m->texto(QStringLiteral("rp_cpf"));
            }
            t.hd = quebra(ui::controlText(janela, "mm_hd"), estilo.larguratexto, true);
            // This counts the lines beyond kLinhasFms; qMax keeps it at zero when the H.D. fits.
            deixadas = qMax(0, int(t.hd.size()) - kLinhasFms);
        }
        print::Report rvpd;
        rvpd.onPageHeader = [&t](print::Canvas& c) { cabecalho(c, t); };
        // The body dispatches on the mode. Any mode other than Atendimento and Historico prints
        // the F.M.S. form.
        rvpd.onPrint = [&t](print::Canvas& c) {
            if (t.modo == Atendimento)
                atendimento(c, t);
            else if (t.modo == Historico)
                historicocorpo(c, t);
            else
                fms(c, t);
        };
        configurarelatorioa4(rvpd, &janela);
    } catch (const std::exception& e) {
        ui::mensagem(QString::fromUtf8(e.what()), ui::MessageKind::Error, &janela);
        return;
    }
    if (deixadas > 0)
        ui::mensagem(QStringLiteral("A H.D. Atual tem mais linhas do que cabem na folha F.M.S.: %1 linha(s) não "
                                    "foram impressas.")
                         .arg(deixadas),
                     ui::MessageKind::Warning, &janela);
}

}  // namespace

void imprime(QWidget& janela, Modo modo, const Estilo& estilo)
{
    // The mat and name come from the window's labels, so the history printed is that of the
    // patient on screen.
    imprimetabela(janela, modo, estilo, evolucoes::Tabela::Visitas, ui::controlText(janela, "lb_mat"),
                  ui::controlText(janela, "lb_nome"));
}

void imprimebrisa(QWidget& janela, const QString& mat, const QString& paciente)
{
    // The BRISA history always uses the history layout and the procedure style; the caller
    // supplies mat and name.
    imprimetabela(janela, Historico, estiloprocedimento(), evolucoes::Tabela::Brisa, mat, paciente);
}

}  // namespace evolucaoimpressa

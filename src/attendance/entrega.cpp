/*
 * Turns a visit into what a consultation editor shows. valores picks one bit from the editor kind
 * and the mode (coluna, or colunaanterior for the earlier desks), then walks kCampos or
 * kCamposAnteriores in table order. It keeps each row whose bitmask holds that bit and whose
 * producer returns a value, and pairs the row's control name with that text. The producers read
 * the rows and desk values held in Origem through a short-lived Contexto. The other functions map
 * registry codes to editor kinds, map a kind to its window class, list what the history view locks
 * and read a font size from rp_cbos.
 */
#include "attendance/entrega.h"

#include "foundation/extenso.h"
#include "foundation/funcoesestacao.h"
#include "platform/text/dates.h"

#include <optional>
#include <span>
#include <stdexcept>

namespace entrega {

namespace {

// One bit per editor and way of opening: the editors of "&Atender" and reopening share a column,
// the read-only history view has its own.
enum : unsigned {
    // Each A bit is the editor of that code as coluna picks it outside the history view (A2 is
    // ophthalmology, "2"). H3, HO and H4 are editors "3", "2" and "4" in the view. Editor "1" has
    // no history bit, so coluna returns 0 for it there and valores fills nothing.
    A3 = 1u << 0,
    A1 = 1u << 1,
    A2 = 1u << 2,
    A4 = 1u << 3,
    H3 = 1u << 4,
    HO = 1u << 5,
    H4 = 1u << 6,
    // The two unions let one row name every editor of a way of opening at once.
    ATODOS = A3 | A1 | A2 | A4,
    HTODOS = H3 | HO | H4,
};

// Holds references only. valores builds it for one pass over a table, so it must not outlive the
// Origem and kind given to that call. clinico() is what switches on the captioned layouts of
// editor "4".
struct Contexto {
    const Origem& o;
    const QString& tipo;
    bool clinico() const { return tipo == kClinico; }
};

using Valor = std::optional<QString> (*)(const Contexto&);

// One row of a fill table. A row is used when editores shares a bit with the chosen column. Its
// producer may still return nullopt, and then the control is left out of the result for that call.
struct Campo {
    const char* controle;
    unsigned editores;
    Valor valor;
};

// A missing column yields an empty QVariant, so the text is empty rather than an error. Column
// names are plain Latin-1 keys matching the lower-case names in the row maps.
QString texto(const QVariantMap& m, const char* coluna) { return m.value(QString::fromLatin1(coluna)).toString(); }

// A missing or non-date column gives an invalid QDate, which callers test with isValid.
QDate data(const QVariantMap& m, const char* coluna) { return m.value(QString::fromLatin1(coluna)).toDate(); }

QString datatexto(const QVariantMap& m, const char* coluna)
{
    const QDate d = data(m, coluna);
    return text::dateText(d);
}

// A last-consultation or last-internment date; no date is stored as 30/12/1899.
std::optional<QString> ultima(const QVariantMap& m, const char* coluna)
{
    // Both an invalid date and the stored no-date value return nullopt; the callers then show "Não
    // Houve".
    const QDate d = data(m, coluna);
    if (!d.isValid() || d == text::kNoDate)
        return std::nullopt;
    return text::dateText(d);
}

QString pac(const Contexto& c, const char* coluna) { return texto(c.o.paciente, coluna); }
QString vis(const Contexto& c, const char* coluna) { return texto(c.o.visita, coluna); }

// Empty when the birth date is missing. Otherwise it is the age between the birth date and o.hoje,
// as idadeanosmeses builds it.
QString idadecurta(const Contexto& c)
{
    const QDate n = data(c.o.paciente, "pc_dtnas");
    return n.isValid() ? idadeanosmeses(n, c.o.hoje) : QString();
}

QString cabecalho(const Contexto& c)
{
    const QString conv = QStringLiteral(" Conv.: ");
    const QString idade = QStringLiteral(" Idade: ");
    const QString nascimento = datatexto(c.o.paciente, "pc_dtnas");
    switch (c.o.modo) {
    case Modo::Historico:
        // Only editor "3" gets the " anos" suffix here; the other kinds in the view show the bare
        // age.
        return c.o.nomeselecionado + conv + espacosdireita(vis(c, "cv_nome"), 9) + idade + idadecurta(c) +
               (c.tipo == kEvolucao ? QStringLiteral(" anos") : QString());
    case Modo::Reabrir: {
        const QDate n = data(c.o.paciente, "pc_dtnas");
        const QString anos = n.isValid() ? idadecompleta(text::dateText(c.o.hoje), n) : QString();
        const QString nome = espacosdireita(vis(c, "pc_nome"), 32);
        if (c.clinico())
            return nome + conv + espacosdireita(vis(c, "cv_nome"), 12) + idade + anos + QLatin1Char(' ') + nascimento;
        return nome + conv + espacosdireita(vis(c, "cv_nome"), 9) + idade + anos;
    }
    case Modo::Atender:
        break;
    }
    // "&Atender" in editor "4": name width 57, insurer width 12, then the age followed by " anos
    // " and the birth date.
    if (c.clinico())
        return espacosdireita(vis(c, "pc_nome"), 57) + conv + espacosdireita(vis(c, "cv_nome"), 12) + idade +
               idadecurta(c) + QStringLiteral(" anos  ") + nascimento;
    // The name width given to espacosdireita depends on the kind: "1" gives 32, "2" gives 52 and
    // "3" gives 57 ("4" has already returned above).
    const int largura = c.tipo == kProcedimento ? 32 : c.tipo == kOftalmo ? 52 : 57;
    return espacosdireita(vis(c, "pc_nome"), largura) + conv + espacosdireita(vis(c, "cv_nome"), 9) + idade +
           idadecurta(c) + QStringLiteral(" anos");
}

// The editor "4" shows some patient fields with a caption before the value.
QString rotulado(const Contexto& c, const QString& rotulo, const char* coluna)
{
    return c.clinico() ? rotulo + pac(c, coluna) : pac(c, coluna);
}

// The address, in one line with captions on editor "4".
std::optional<QString> endereco(const Contexto& c)
{
    // Editors other than "4" receive the street line alone. Editor "4" gets every part of the
    // address, each after its caption, in one string.
    if (!c.clinico())
        return pac(c, "pc_end");
    return QStringLiteral("End. ") + pac(c, "pc_end") + QStringLiteral(" Bairro ") + pac(c, "pc_bairro") +
           QStringLiteral(" Cid. ") + pac(c, "pc_cidade") + QStringLiteral(" UF ") + pac(c, "pc_uf") +
           QStringLiteral(" CEP ") + pac(c, "pc_cep");
}

std::optional<QString> ultimaconsulta(const Contexto& c)
{
    // Read from the visit row, not the patient row, as is the last internment below.
    const std::optional<QString> d = ultima(c.o.visita, "pc_ultcon");
    if (c.clinico())
        return d ? QStringLiteral("Ult cons. ") + *d : QStringLiteral("Ult.cons. Não Houve");
    return d.value_or(QStringLiteral("Não Houve"));
}

std::optional<QString> ultimainternacao(const Contexto& c)
{
    return ultima(c.o.visita, "pc_ultint").value_or(QStringLiteral("Não Houve"));
}

// These lambdas capture nothing, so they convert to the plain function pointer Valor. Both macros
// are undefined once the two tables are built.
#define PAC(col) [](const Contexto& c) -> std::optional<QString> { return pac(c, col); }
#define VIS(col) [](const Contexto& c) -> std::optional<QString> { return vis(c, col); }

// Every control of the editors, in the order they are filled.
const Campo kCampos[] = {
    {"lb_reg", ATODOS | HTODOS,
     [](const Contexto& c) -> std::optional<QString> {
         // A missing register converts to 0 and shows as "0".
         return QString::number(c.o.visita.value(QStringLiteral("hp_registro")).toLongLong());
     }},
    {"lb_mat", ATODOS | HTODOS, VIS("hp_mat")},
    {"lb_data", A3 | A1 | A2 | H3 | HO,
     [](const Contexto& c) -> std::optional<QString> { return datatexto(c.o.visita, "hp_data"); }},
    {"lb_hora", A3 | A1 | A2 | H3 | HO, VIS("hp_hora")},
    {"ed_cdatend", A3 | A1 | H3, VIS("hp_cdatend")},
    {"lb_conv", ATODOS, VIS("cv_nome")},
    {"lb_email", A3 | A4, VIS("pc_email")},
    {"lb_nomepac", A3 | A1 | A4, VIS("pc_nome")},
    {"ed_nome", A2, VIS("pc_nome")},
    {"lb_nome", ATODOS | H3 | HO, [](const Contexto& c) -> std::optional<QString> { return cabecalho(c); }},
    {"ed_nomemedico", ATODOS, [](const Contexto& c) -> std::optional<QString> { return c.o.nomemedico; }},
    // The history view names the professional who attended that visit.
    {"ed_medico", A2 | A4 | HO,
     [](const Contexto& c) -> std::optional<QString> {
         return c.o.modo == Modo::Historico ? vis(c, "hp_medico") : c.o.medico;
     }},
    {"ed_carimbo", A3 | A1 | A4 | H3 | H4, [](const Contexto& c) -> std::optional<QString> { return c.o.carimbo; }},
    {"ed_dt", A4, [](const Contexto& c) -> std::optional<QString> { return c.o.dia; }},
    {"ed_end", ATODOS | H3 | HO,
 endereco},
    {"ed_end1", A4, PAC("pc_end")},
    {"ed_bairro", ATODOS | HTODOS, PAC("pc_bairro")},
    {"ed_cidade", ATODOS, PAC("pc_cidade")},
    {"ed_cdd", A4, PAC("pc_cidade")},
    {"ed_uf", ATODOS | HTODOS, PAC("pc_uf")},
    {"ed_cep", ATODOS | HTODOS, PAC("pc_cep")},
    {"ed_conjuge", A3 | A1 | A4, PAC("pc_conjuge")},
    {"ed_dtnas", ATODOS | HTODOS,
     [](const Contexto& c) -> std::optional<QString> { return datatexto(c.o.paciente, "pc_dtnas"); }},
    {"ed_loctrab", ATODOS | HTODOS, PAC("pc_loctrab")},
    {"ed_sexo", ATODOS | HTODOS, PAC("pc_sexo")},
    {"ed_nat", ATODOS | HTODOS, PAC("pc_nat")},
    {"ed_matconv", ATODOS | HTODOS, PAC("pc_matconv")},
    {"ed_cpf", ATODOS | HTODOS, PAC("pc_cpf")},
    {"ed_resp", ATODOS | HTODOS, PAC("pc_resp")},
    {"ed_ecivil", ATODOS | HTODOS, PAC("pc_ecivil")},
    {"ed_celular", A3 | A1 | A4, PAC("pc_celular")},
    {"ed_ident", ATODOS | HTODOS, PAC("pc_ident")},
    {"lb_rg", A4,
     [](const Contexto& c) -> std::optional<QString> { return QStringLiteral("RG ") + pac(c, "pc_ident"); }},
    {"ed_cor", ATODOS | HTODOS, PAC("pc_cor")},
    {"ed_pai", ATODOS | HTODOS, PAC("pc_pai")},
    {"ed_mae", ATODOS | HTODOS, PAC("pc_mae")},
    {"ed_email", ATODOS | HTODOS, PAC("pc_email")},
    {"ed_fone", ATODOS,
     [](const Contexto& c) -> std::optional<QString> { return rotulado(c, QStringLiteral("Fone "), "pc_fone"); }},
    {"ed_fone1", A4, PAC("pc_fone")},
    {"ed_prof", ATODOS,
     [](const Contexto& c) -> std::optional<QString> { return rotulado(c, QStringLiteral("Profissão "), "pc_prof"); }},
    {"ed_prof1", A4, PAC("pc_prof")},
    {"ed_codbarra", A4, PAC("pc_codbarra")},
    {"ed_ultcon", ATODOS | H3 | HO,
 ultimaconsulta},
    {"ed_ultint", A3 | A1 | A2 | H3 | HO,
 ultimainternacao},
    {"ed_hfam", ATODOS | HTODOS, PAC("pc_hfam")},
    {"ed_antecedente", ATODOS | HTODOS, PAC("pc_antecedente")},
    {"ed_aparelho", ATODOS | HTODOS, PAC("pc_aparelho")},
    {"ed_cirurgias", ATODOS | HTODOS, PAC("pc_cirurgias")},
    {"ed_obspac", ATODOS | HTODOS, PAC("pc_obspac")},
    {"cans1", A4, VIS("cv_ans")},
    {"c1", A4, PAC("pc_matconv")},
    {"c2", A4, PAC("pc_nome")},
    {"c4", A4, [](const Contexto& c) -> std::optional<QString> { return c.o.empresa; }},
    {"c5", A4, [](const Contexto& c) -> std::optional<QString> { return c.o.nomemedico; }},
    {"c6", A4, [](const Contexto& c) -> std::optional<QString> { return texto(c.o.profissional, "rp_conselho"); }},
    {"c7", A4, [](const Contexto& c) -> std::optional<QString> { return texto(c.o.profissional, "rp_crm"); }},
    {"c8", A4, [](const Contexto& c) -> std::optional<QString> { return texto(c.o.profissional, "rp_uf"); }},
    {"c9", A4, [](const Contexto& c) -> std::optional<QString> { return texto(c.o.profissional, "rp_cbos3"); }},
    // Desk 3's lists carry the insurer's tax number; the history list carries that of the visit viewed.
    {"LB_CNPJCONV", A3 | H3,
     [](const Contexto& c) -> std::optional<QString> {
         if (!c.o.desk3)
             return std::nullopt;
         return vis(c, "cv_cnpj");
     }},
    // The occupational form's birth date and identity come from desk 3 only; desk 7 leaves them to the
    // editor.
    {"asonasc", A3 | A4,
     [](const Contexto& c) -> std::optional<QString> {
         // Reopening and the view also return nullopt here, so only "&Atender" on desk 3 sends
         // these two controls.
         if (c.o.modo != Modo::Atender || !c.o.desk3)
             return std::nullopt;
         return datatexto(c.o.paciente, "pc_dtnas");
     }},
    {"asoRG", A3 | A4,
     [](const Contexto& c) -> std::optional<QString> {
         if (c.o.modo != Modo::Atender || !c.o.desk3)
             return std::nullopt;
         return pac(c, "pc_ident");
     }},
    {"ed_mat", A4,
     [](const Contexto& c) -> std::optional<QString> {
         // Sent to editor "4" only when reopening; "&Atender" and the view leave the control out.
         if (c.o.modo != Modo::Reabrir)
             return std::nullopt;
         return vis(c, "pc_matconv");
     }},
};

// The earlier desks' editors: "&Atender" into "3" (or empty) and "1" alike, "2" and "4"; the view of a
// past visit in "1" or, for ophthalmology, "2".
enum : unsigned {
    // colunaanterior picks B31 for both "3" and "1", B2 for "2" and B4 for "4"; in the view it
    // picks V1 for "1" and VO for "2". tipovisualizacaoanterior yields only those two kinds, so
    // the view always reaches a bit.
    B31 = 1u << 0,
    B2 = 1u << 1,
    B4 = 1u << 2,
    V1 = 1u << 3,
    VO = 1u << 4,
    BTODOS = B31 | B2 | B4,
    VTODOS = V1 | VO,
};

// Reads the earlier desks' history row, which only the view uses.
QString hist(const Contexto& c, const char* coluna) { return texto(c.o.historico, coluna); }

// The same age as the reopened head line: counted by idadecompleta up to o.hoje, and empty without
// a birth date.
QString idadeanterior(const Contexto& c)
{
    const QDate n = data(c.o.paciente, "pc_dtnas");
    return n.isValid() ? idadecompleta(text::dateText(c.o.hoje), n) : QString();
}

// The head line of the editor: A for "&Atender" in "3", "1" and "2"; B for "4"; C for the view.
QString linhaanterior(const Contexto& c)
{
    const QString conv = QStringLiteral(" Conv.: ");
    const QString idade = QStringLiteral(" Idade: ");
    // The view takes the visit row's name with no width, then the insurer at width 9 and the age.
    if (c.o.modo == Modo::Historico)
        return vis(c, "pc_nome") + conv + espacosdireita(vis(c, "cv_nome"), 9) + idade + idadeanterior(c);
    const QString nome = espacosdireita(vis(c, "pc_nome"), 32);
    // Editor "4" widens the insurer to 12 and adds the birth date; the other kinds stop after the
    // age.
    if (c.clinico())
        return nome + conv + espacosdireita(vis(c, "cv_nome"), 12) + idade + idadeanterior(c) + QLatin1Char(' ') +
               datatexto(c.o.paciente, "pc_dtnas");
    return nome + conv + espacosdireita(vis(c, "cv_nome"), 9) + idade + idadeanterior(c);
}

// Unlike kCampos, the view takes its register, date, time and professional from the history row.
// The patient fields still come from visita and paciente.
const Campo kCamposAnteriores[] = {
    {"ed_carimbo", B31 | B4, [](const Contexto& c) -> std::optional<QString> { return c.o.carimbo; }},
    {"ed_nomemedico", BTODOS, [](const Contexto& c) -> std::optional<QString> { return c.o.nomemedico; }},
    // The view names the professional who attended that visit.
    {"ed_medico", B2 | B4 | VO,
     [](const Contexto& c) -> std::optional<QString> {
         return c.o.modo == Modo::Historico ? hist(c, "hp_medico") : c.o.medico;
     }},
    {"ed_nome", B2, VIS("pc_nome")},
    {"lb_conv", BTODOS, VIS("cv_nome")},
    {"lb_reg", BTODOS | VTODOS,
     [](const Contexto& c) -> std::optional<QString> {
         // Example: the view reads hp_registro from o.historico, while "&Atender" reads it from
         // o.visita.
         const QVariantMap& v = c.o.modo == Modo::Historico ? c.o.historico : c.o.visita;
         return QString::number(v.value(QStringLiteral("hp_registro")).toLongLong());
     }},
    {"lb_mat", BTODOS | VTODOS, VIS("hp_mat")},
    {"lb_data", B31 | B2 | VTODOS,
     [](const Contexto& c) -> std::optional<QString> {
         return datatexto(c.o.modo == Modo::Historico ? c.o.historico : c.o.visita, "hp_data");
     }},
    {"lb_hora", B31 | B2 | VTODOS,
     [](const Contexto& c) -> std::optional<QString> {
         return c.o.modo == Modo::Historico ? hist(c, "hp_hora") : vis(c, "hp_hora");
     }},
    {"ed_cdatend", B31 | V1, VIS("hp_cdatend")},
    {"lb_nome", BTODOS | VTODOS, [](const Contexto& c) -> std::optional<QString> { return linhaanterior(c); }},
    {"lb_nomepac", B31 | B4, VIS("pc_nome")},
    {"ed_end", BTODOS | VTODOS,
 endereco},
    {"ed_bairro", B31 | B2 | VTODOS, PAC("pc_bairro")},
    {"ed_uf", B31 | B2 | VTODOS, PAC("pc_uf")},
    // Editor "4" prints the patient's city from this field.
    {"ed_cidade", BTODOS, PAC("pc_cidade")},
    {"ed_conjuge", B31, PAC("pc_conjuge")},
    {"ed_dtnas", B31 | B2 | VTODOS,
     [](const Contexto& c) -> std::optional<QString> { return datatexto(c.o.paciente, "pc_dtnas"); }},
    {"ed_loctrab", B31 | B2 | VTODOS, PAC("pc_loctrab")},
    {"ed_sexo", B31 | B2 | VTODOS, PAC("pc_sexo")},
    {"ed_nat", B31 | B2 | VTODOS, PAC("pc_nat")},
    {"ed_matconv", B31 | B2 | VTODOS, PAC("pc_matconv")},
    {"ed_cpf", B31 | B2 | VTODOS, PAC("pc_cpf")},
    {"ed_resp", B31 | B2 | VTODOS, PAC("pc_resp")},
    {"ed_ecivil", B31 | B2 | VTODOS, PAC("pc_ecivil")},
    {"ed_cep", B31 | B2 | VTODOS, PAC("pc_cep")},
    {"ed_ident", B31 | B2 | VTODOS, PAC("pc_ident")},
    {"ed_cor", B31 | B2 | VTODOS, PAC("pc_cor")},
    {"ed_pai", B31 | B2 | VTODOS, PAC("pc_pai")},
    {"ed_mae", B31 | B2 | VTODOS, PAC("pc_mae")},
    {"ed_email", B31 | B2 | VTODOS, PAC("pc_email")},
    {"ed_fone", BTODOS,
     [](const Contexto& c) -> std::optional<QString> { return rotulado(c, QStringLiteral("Fone "), "pc_fone"); }},
    {"lb_rg", B4,
     [](const Contexto& c) -> std::optional<QString> { return QStringLiteral("RG ") + pac(c, "pc_ident"); }},
    {"ed_prof", BTODOS,
     [](const Contexto& c) -> std::optional<QString> { return rotulado(c, QStringLiteral("Profissão "), "pc_prof"); }},
    {"ed_ultcon", BTODOS | VTODOS,
 ultimaconsulta},
    {"ed_ultint", B31 | B2 | VTODOS,
 ultimainternacao},
    {"ed_hfam", BTODOS | VTODOS, PAC("pc_hfam")},
    {"ed_antecedente", BTODOS | VTODOS, PAC("pc_antecedente")},
    {"ed_aparelho", BTODOS | VTODOS, PAC("pc_aparelho")},
    {"ed_cirurgias", BTODOS | VTODOS, PAC("pc_cirurgias")},
    {"ed_obspac", BTODOS | VTODOS, PAC("pc_obspac")},
};

#undef PAC
#undef VIS

// The column of the earlier desks, where "3" and "1" share B31. In the view "2" gives VO, "1"
// gives V1 and any other kind gives 0, which leaves valores with an empty list.
unsigned colunaanterior(const QString& tipo, Modo modo)
{
    if (modo == Modo::Historico) {
        if (tipo == kOftalmo)
            return VO;
        return tipo == kProcedimento ? unsigned(V1) : 0u;
    }
    if (tipo == kEvolucao || tipo == kProcedimento)
        return B31;
    if (tipo == kOftalmo)
        return B2;
    if (tipo == kClinico)
        return B4;
    return 0;
}

// The column of the current desks: one bit per kind and mode. It is 0 for an unknown kind or for
// "1" in the view.
unsigned coluna(const QString& tipo, Modo modo)
{
    const bool h = modo == Modo::Historico;
    if (tipo == kEvolucao)
        return h ? H3 : A3;
    if (tipo == kOftalmo)
        return h ? HO : A2;
    if (tipo == kClinico)
        return h ? H4 : A4;
    if (tipo == kProcedimento && !h)
        return A1;
    return 0;
}

}  // namespace

// In the view, prm39 "OF" wins over the registry code; beyond that only "4", "3" or an empty code
// open anything. For example, code "1" with an empty prm39 opens "1" on "&Atender" and nothing in
// the view.
QString tipoeditor(const QString& editormedico, Modo modo, const QString& prm39)
{
    if (modo == Modo::Historico) {
        if (prm39 == QStringLiteral("OF"))
            return kOftalmo;
        if (editormedico == kClinico)
            return kClinico;
        if (editormedico.isEmpty() || editormedico == kEvolucao)
            return kEvolucao;
        return QString();
    }
    // Outside the view an empty code opens evolution, "1", "2" and "4" open themselves, and any
    // other code opens nothing.
    if (editormedico.isEmpty() || editormedico == kEvolucao)
        return kEvolucao;
    // "5" named an evolution layout that is not part of this program: "&Atender" opens the
    // evolution editor instead, reopening opens nothing.
    if (editormedico == QStringLiteral("5"))
        return modo == Modo::Atender ? kEvolucao : QString();
    if (editormedico == kProcedimento || editormedico == kOftalmo || editormedico == kClinico)
        return editormedico;
    return QString();
}

// The same mapping as "&Atender" above but without the "5" case. An empty code or "3" opens
// evolution; "1", "2" and "4" open themselves; anything else opens nothing.
QString tipoeditoranterior(const QString& editorconsulta)
{
    if (editorconsulta.isEmpty() || editorconsulta == kEvolucao)
        return kEvolucao;
    if (editorconsulta == kProcedimento || editorconsulta == kOftalmo || editorconsulta == kClinico)
        return editorconsulta;
    return QString();
}

// Any prm39 other than exactly "OF" gives the procedure view.
QString tipovisualizacaoanterior(const QString& prm39)
{
    return prm39 == QStringLiteral("OF") ? kOftalmo : kProcedimento;
}

// An unknown kind, including the empty one tipoeditor returns, gives an empty class name.
QString classeeditor(const QString& tipo)
{
    if (tipo == kEvolucao)
        return QStringLiteral("Tfrmeditaconsulta3");
    if (tipo == kProcedimento)
        return QStringLiteral("Tfrmeditaconsulta");
    if (tipo == kOftalmo)
        return QStringLiteral("Tfrmeditaconsultaof");
    if (tipo == kClinico)
        return QStringLiteral("Tfrmeditaconsulta4");
    return QString();
}

// Example: kind "4", reopening, on the current desks gives column A4. "ed_mat" then takes the
// visit's pc_matconv, while "asonasc" and "asoRG" drop out because the mode is not "&Atender". A
// zero column matches no row, and the list comes back empty.
QList<QPair<QString, QString>> valores(const QString& tipo, const Origem& o)
{
    QList<QPair<QString, QString>> r;
    const unsigned col = o.anterior ? colunaanterior(tipo, o.modo) : coluna(tipo, o.modo);
    const Contexto c{o, tipo};
    const auto campos = o.anterior ? std::span<const Campo>(kCamposAnteriores) : std::span<const Campo>(kCampos);
    for (const Campo& campo : campos) {
        if (!(campo.editores & col))
            continue;
        if (const std::optional<QString> v = campo.valor(c))
            r.append({QString::fromLatin1(campo.controle), *v});
    }
    return r;
}

// The save button is always disabled and the five patient memos are always read-only. Evolution,
// or procedure on the earlier desks, also makes the consultation memos read-only; only on the
// current desks does it hide gpp and tb_1. For example, kind "2" locks just btgravar and the five
// memos.
Bloqueios bloqueios(const QString& tipo, bool anterior)
{
    const QStringList memos{QStringLiteral("ed_hfam"), QStringLiteral("ed_antecedente"), QStringLiteral("ed_aparelho"),
                            QStringLiteral("ed_cirurgias"), QStringLiteral("ed_obspac")};
    Bloqueios b;
    b.desabilitados << QStringLiteral("btgravar");
    if (tipo == kEvolucao || (anterior && tipo == kProcedimento)) {
        b.somenteleitura << QStringLiteral("mm_qp") << QStringLiteral("mm_hd") << QStringLiteral("mm_antfam")
                         << QStringLiteral("mm_antpes") << QStringLiteral("mm_exg") << QStringLiteral("mm_exl")
                         << QStringLiteral("mm_exc") << QStringLiteral("ed_descricao") << QStringLiteral("mm_dt");
        if (!anterior)
            b.ocultos << QStringLiteral("gpp") << QStringLiteral("tb_1");
    }
    b.somenteleitura << memos;
    return b;
}

int tamanhofonte(const QString& rpcbos)
{
    // Only a leading capital T asks for a size; an empty string or any other first character
    // returns 0.
    if (!rpcbos.startsWith(QLatin1Char('T')))
        return 0;
    // At most two characters after the T are read: "T12" gives 12, "T9" gives 9 and "T123" gives
    // 12. "T" alone or "Tab" throws with inteiroinvalido's text for what was read.
    const QString numero = rpcbos.mid(1, 2);
    bool ok = false;
    const int n = numero.toInt(&ok);
    if (!ok)
        throw std::invalid_argument(inteiroinvalido(numero).toStdString());
    return n;
}

}  // namespace entrega

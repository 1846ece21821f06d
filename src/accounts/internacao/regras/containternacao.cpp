/*
 * Loads one hospital stay, with its procedure, insurer and up to three secondary procedures, and
 * writes its account sheets as text. `abre` must succeed first. The caller then sets `hoje`,
 * `pagador`, `ccusto`, `matricial`, `campoprontuario`, `nome` and `pagina`, which the sheets read
 * as they go. `le`/`primeiro` run prepared queries, and `lembra` caches single-value lookups by
 * key until the next `abre`. `conta_C` and `conta_C1` reset `totais` and fill it line by line.
 * They break pages on a line counter, repeating one of three headers that share `linhaspadrao`,
 * and finish with `resumo`.
 */
#include "accounts/internacao/regras/containternacao.h"

#include "accounts/internacao/regras/containternacaocomum.h"
#include "accounts/regras/identificacaomedico.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

#include <QList>

using text::Decimal;

namespace containt {
namespace {

// The stay's columns that the sheets, the TISS guides and the window print.
const QString kColunasEstada = QStringLiteral(
    "pc_pront, pc_mat, pc_nome, pc_end, pc_bairro, pc_cidade, pc_cep, pc_uf, pc_conv, pc_matconv, "
    "pc_plconv, pc_guia, pc_leito, pc_segurad, pc_proced2, pc_proced3, pc_proced4, pc_diag1cid, "
    "pc_diag2cid, pc_dtadm, pc_hradm, pc_dtalta, pc_hralta, pc_obsct, pc_cns, pc_senha, pc_dtvalidconv, "
    "pc_tissreg, pc_tiss_carater, pc_tiss_indacidente, pc_codalta, pc_cidobito, pc_doc_obito, "
    "pc_mulher_gest, pc_mulher_aborto, pc_mulher_trans, pc_mulher_compl, pc_mulher_rn, "
    "pc_mulher_neonatal, pc_mulher_bx, pc_mulher_cesario, pc_mulher_normal, pd_classif, pd_nome, "
    "cv_nome, cv_tabexm, cv_ans, cv_tisstx, cv_tisstxdiaria, cv_tissmed, cv_tissmat");

const QString kCintTituloDiarias = QStringLiteral("                        **** DIARIAS ****");
const QString kCintTituloTaxas = QStringLiteral("                     **** TAXAS/SERVICOS ****");
const QString kCintTituloGaso = QStringLiteral("                      **** GASOTERAPIA ****");

// Service kind letter to section title. T, E and P share one title; any other letter yields an
// empty string, which `conta_C1` still writes as a counted blank line.
QString titulokind(const QString& tpe)
{
    if (tpe == QLatin1String("D"))
        return kCintTituloDiarias;
    if (tpe == QLatin1String("T") || tpe == QLatin1String("E") || tpe == QLatin1String("P"))
        return kCintTituloTaxas;
    if (tpe == QLatin1String("G"))
        return kCintTituloGaso;
    return QString();
}

// Two label/value pairs on one summary line, each value right-aligned to width 12 by
// `formatanumero`.
QString resumo(const QString& r1, const Decimal& v1, const QString& r2, const Decimal& v2)
{
    return r1 + formatanumero(v1, 12) + QStringLiteral("  ") + r2 + formatanumero(v2, 12);
}

}  // namespace
}  // namespace containt

db::Linhas ContaInternacao::le(const QSqlDatabase& banco, const QString& sql, const QVariantMap& valores) const
{
    return m_preparadas(banco, sql).linhas(valores);
}

// No row and a blank value both give an empty string, and callers cache and print that empty
// string like any other answer.
QString ContaInternacao::primeiro(const QSqlDatabase& banco, const QString& sql, const QVariantMap& valores) const
{
    const db::Linhas l = le(banco, sql, valores);
    return l.isEmpty() ? QString() : l.valor(0, 0).toString().trimmed();
}

bool ContaInternacao::abre(const QString& prontuario, bool simulaalta)
{
    // The physician's row only has to exist: its blobs are not read.
    static const QString sql = QStringLiteral("select ") + containt::kColunasEstada +
                               QStringLiteral(
                                   " from cdprt "
                                   "join cdproced on pc_proced = pd_codigo "
                                   "join cdresp on pc_medico = rp_codigo "
                                   "join cdconv on pc_conv = cv_codigo "
                                   "where pc_pront = :pront");
    // The joins are inner joins, so a stay whose procedure, physician or insurer row is missing
    // reads no row and `abre` returns false.
    const db::Linhas estada = le(DM().bdqhm(), sql, {{QStringLiteral("pront"), zerosesquerda(prontuario, 7)}});
    // State is cleared before the existence check, so a failed lookup leaves no fields, cached
    // lookups or secondary procedures from the previous stay.
    m_prt = estada.isEmpty() ? QVariantMap() : estada.first().mapa();
    m_lidos.clear();
    for (int i = 0; i < 3; ++i) {
        procclassif[i].clear();
        procnome[i].clear();
    }
    if (m_prt.isEmpty())
        return false;
    // A stay counts as discharged when it has a discharge date or when a discharge is being
    // simulated; "S" turns on line joining in `conta_C1`.
    alta = QStringLiteral("N");
    if (!campo(QStringLiteral("pc_dtalta")).isEmpty() || simulaalta)
        alta = QStringLiteral("S");
    static const char* const secundarios[] = {"pc_proced2", "pc_proced3", "pc_proced4"};
    for (int i = 0; i < 3; ++i) {
        const QString cd = containt::txt(m_prt, secundarios[i]);
        if (cd.isEmpty())
            continue;
        const db::Linhas pd =
            le(DM().bdqhm(), QStringLiteral("select pd_classif, pd_nome from cdproced where pd_codigo = :cd"),
               {{QStringLiteral("cd"), cd}});
        // An unknown secondary code leaves both slots empty, and `linhaspadrao` then skips it.
        procclassif[i] = pd.isEmpty() ? QString() : containt::txt(pd.first(), 0);
        procnome[i] = pd.isEmpty() ? QString() : containt::txt(pd.first(), 1);
    }
    return true;
}

// The cache key carries a prefix ("sv|", "ex|", "cc|") so the three lookup kinds never collide.
// The reader runs only on the first request for a key after `abre`.
QString ContaInternacao::lembra(const QString& chave, const std::function<QString()>& le) const
{
    const auto achado = m_lidos.constFind(chave);
    if (achado != m_lidos.constEnd())
        return *achado;
    const QString v = le();
    m_lidos.insert(chave, v);
    return v;
}

QString ContaInternacao::prontuario() const { return containt::txt(m_prt, "pc_pront"); }

QString ContaInternacao::campo(const QString& coluna) const
{
    // Keys are looked up in lower case, dates go through `containt::data`, and a column the stay
    // does not have gives an empty string.
    const QVariant v = m_prt.value(coluna.toLower());
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return containt::data(v);
    return v.toString().trimmed();
}

// Filters a row by its charge code in memory. `SemParticular` drops "P", `SoParticular` drops "C",
// and `ComParticular` keeps everything. A blank or other code passes both filters.
bool ContaInternacao::admite(const QString& cobranca) const
{
    if (pagador == Pagador::SemParticular)
        return cobranca != QLatin1String("P");
    if (pagador == Pagador::SoParticular)
        return cobranca != QLatin1String("C");
    return true;
}

// The same payer filter as SQL text, but it asks for an exact match. A null or other code is
// therefore excluded here, while `admite` keeps it.
QString ContaInternacao::condicaopagador(const char* coluna) const
{
    if (pagador == Pagador::SemParticular)
        return QStringLiteral(" and ") + QString::fromLatin1(coluna) + QStringLiteral(" = 'C'");
    if (pagador == Pagador::SoParticular)
        return QStringLiteral(" and ") + QString::fromLatin1(coluna) + QStringLiteral(" = 'P'");
    return QString();
}

QString ContaInternacao::classificacao(const QString& tabela, const QString& servico, const QString& procedimento) const
{
    // An empty procedure is queried as "0000", but the cache key keeps the empty value, so "" and
    // "0000" are cached apart.
    return lembra(QStringLiteral("sv|") + tabela + QLatin1Char('|') + servico + QLatin1Char('|') + procedimento, [&] {
        return primeiro(DM().bdqhm(),
                        QStringLiteral("select first 1 tbrfpc_classif from cdtabrefpc where tbrfpc_tabela = :tb and "
                                       "tbrfpc_serv = :sv and tbrfpc_proced = :pd"),
                        {{QStringLiteral("tb"), tabela},
                         {QStringLiteral("sv"), servico},
                         {QStringLiteral("pd"), procedimento.isEmpty() ? QStringLiteral("0000") : procedimento}});
    });
}

QString ContaInternacao::classificacaoexame(const QString& tabela, const QString& exame) const
{
    return lembra(QStringLiteral("ex|") + tabela + QLatin1Char('|') + exame, [&] {
        return primeiro(DM().bdqhm(),
                        QStringLiteral("select first 1 tbrfpc_classif from cdtabrefpc where tbrfpc_tabela = :tb and "
                                       "tbrfpc_exame = :ex"),
                        {{QStringLiteral("tb"), tabela}, {QStringLiteral("ex"), exame}});
    });
}

QString ContaInternacao::nomeccusto(const QString& cc) const
{
    return lembra(QStringLiteral("cc|") + cc, [&] {
        return primeiro(DM().bdqhm(), QStringLiteral("select cc_nome from cdccusto where cc_codigo = :cc"),
                        {{QStringLiteral("cc"), cc}});
    });
}

db::Linhas ContaInternacao::movimentos(const QString& ordem, bool medicos) const
{
    QString sql = QStringLiteral("select ") + containt::listacolunas(containt::mov::nomes) +
                  QStringLiteral(
                      " from cdmvfinc left join cdserv on mv_serv = sv_codigo left join cdresp on "
                      "mv_medico = rp_codigo left join cdconv on mv_conv = cv_codigo where mv_pront = :pront");
    // The cost-centre condition is added only when a centre was chosen; a blank `ccusto` means
    // every centre.
    if (!ccusto.isEmpty())
        sql += QStringLiteral(" and mv_ccusto = :cc");
    if (medicos)
        sql += QStringLiteral(" and mv_medico is not null");
    // `ordem` is pasted in as SQL text; the grouping loops in `conta_C`/`conta_C1` rely on the
    // order it gives.
    sql += QStringLiteral(" order by ") + ordem;
    return le(DM().bdqhm(), sql, {{QStringLiteral("pront"), prontuario()}, {QStringLiteral("cc"), ccusto}});
}

// Lines 1 to 6 of the three headers; `variante` 0 cabecalho, 1 cabec1, 2 cabecexm.
void ContaInternacao::linhaspadrao(TextoConta& s, int variante)
{
    const auto c = [this](const char* n) { return campo(QString::fromLatin1(n)); };
    // Incremented before printing, so after the window resets `pagina` to 0 the first header shows
    // "Pag: 001".
    ++pagina;
    s.normal();
    s.escreve(containt::dir(sessao().emprazao, 26) + containt::dir(QStringLiteral("DEMONSTRATIVO DA CONTA"), 24) +
              QStringLiteral(" Emissao: ") + text::dateText(hoje) + QStringLiteral(" Pag: ") +
              zerosesquerda(QString::number(pagina), 3));
    s.fimlinha();
    // Variant 1 prints the name from the window label (`nome`) and the others print `pc_nome`;
    // both are followed by the field text, not the stored chart.
    s.escreve(QStringLiteral("Paciente: ") + c("pc_mat") + QLatin1Char(' ') +
              containt::dir(variante == 1 ? nome : c("pc_nome"), 36) + QStringLiteral("   Prontuario: ") +
              campoprontuario);
    s.condensado();
    s.fimlinha();
    s.linha(QStringLiteral("Endereco: ") + c("pc_end") + QLatin1Char(' ') + c("pc_bairro") + QLatin1Char(' ') +
            c("pc_cidade") + QLatin1Char(' ') + c("pc_cep") + QLatin1Char(' ') + c("pc_uf"));
    if (variante == 1)
        s.linha(QStringLiteral("Convenio: ") + c("pc_conv") + QLatin1Char(' ') + containt::dir(c("cv_nome"), 14) +
                QStringLiteral("Acomodacao: ") + c("pc_leito"));
    else
        s.linha(QStringLiteral("Convenio: ") + c("pc_conv") + QLatin1Char(' ') + containt::dir(c("cv_nome"), 14) +
                QStringLiteral(" Mat.: ") + c("pc_matconv") + QStringLiteral(" Pl.: ") + c("pc_plconv") +
                QStringLiteral(" Guia: ") + c("pc_guia") + QStringLiteral(" Acomod.: ") + c("pc_leito"));
    // Variant 1 reads `pd_classif` straight from the row without `campo`'s trimming or date
    // formatting.
    if (variante == 1)
        s.escreve(QStringLiteral("Proced.Princ: ") + m_prt.value(QStringLiteral("pd_classif")).toString() +
                  QLatin1Char(' ') + containt::dir(c("pd_nome"), 30));
    else
        s.escreve(QStringLiteral("Proced..: ") + c("pd_classif") + QLatin1Char('-') +
                  containt::dir(c("pd_nome"), variante == 2 ? 35 : 30));
    s.escreve(QStringLiteral(" CID: ") + c("pc_diag1cid") + QLatin1Char(' ') + c("pc_diag2cid"));
    for (int i = 0; i < 3; ++i) {
        if (procnome[i].isEmpty())
            continue;
        s.fimlinha();
        // The third secondary procedure alone gets one leading space.
        s.escreve((i == 2 ? QStringLiteral(" ") : QString()) + procclassif[i] + QLatin1Char(' ') + procnome[i]);
    }
    s.normal();
    s.fimlinha();
    QString l6 = QStringLiteral("Admissao: ") + c("pc_dtadm") + QStringLiteral(" Hrs: ") + c("pc_hradm");
    if (!c("pc_dtalta").isEmpty())
        l6 += QStringLiteral("  Alta: ") + c("pc_dtalta") + QStringLiteral(" Hrs: ") + c("pc_hralta");
    // Marks the payer part: *CV* for insurer only, *TD* for all, *PT* for private only.
    l6 += pagador == Pagador::SemParticular   ? QStringLiteral(" *CV*")
          : pagador == Pagador::ComParticular ? QStringLiteral(" *TD*")
                                              : QStringLiteral(" *PT*");
    s.linha(l6);
}

void ContaInternacao::cabecalho(TextoConta& s)
{
    linhaspadrao(s, 0);
    s.linha(replica(QStringLiteral("-"), 78));
    s.linha(QStringLiteral("CLASSIF.") + espacos(8) + QStringLiteral("D E S C R I C A O") + espacos(5) +
            QStringLiteral("QTDE") + espacos(8) + QStringLiteral("VL. UNITARIO") + espacos(5) +
            QStringLiteral("T O T A L"));
    s.fimlinha();
    // Every sheet loop counts from 9 after a full header; `cabec1` does not reset it, so callers
    // set their own counter after it.
    linhas = 9;
    s.condensado();
}

namespace containt {
namespace {

QString titulositens(bool matricial)
{
    // The dot-matrix layout uses slightly different spacing from the other layout.
    if (matricial)
        return QStringLiteral("REFERENCIA  ") + QStringLiteral("DESCRICAO DO ITEM  ") + espacos(17) +
               QStringLiteral("LABORATORIO                 ") + QStringLiteral("QUANTIDADE ") + espacos(3) +
               QStringLiteral("VL.UNITARIO      ") + QStringLiteral("TOTAL");
    return QStringLiteral("REFERENCIA  ") + QStringLiteral("DESCRICAO DO ITEM") + espacos(17) +
           QStringLiteral("LABORATORIO                ") + QStringLiteral("QUANTIDADE   ") + espacos(1) +
           QStringLiteral("VL. UNITARIO") + espacos(3) + QStringLiteral("T O T A L");
}

}  // namespace
}  // namespace containt

void ContaInternacao::cabec1(TextoConta& s)
{
    linhaspadrao(s, 1);
    s.escreve(replica(QStringLiteral("-"), 77));
    s.condensado();
    s.fimlinha();
    s.linha(containt::titulositens(matricial));
}

void ContaInternacao::cabecexm(TextoConta& s)
{
    linhaspadrao(s, 2);
    s.escreve(replica(QStringLiteral("-"), 77));
    s.condensado();
    s.fimlinha();
    s.linha(QStringLiteral("CLASSIF.") + espacos(8) + QStringLiteral("D E S C R I C A O") + espacos(23) +
            QStringLiteral("QTDE   ") + QStringLiteral("VL. EXAME") + QStringLiteral("     VALOR TOTAL  "));
    s.fimlinha();
    linhas = 9;
}

namespace containt {
namespace {

struct LinhaServico {
    QString texto;
    Decimal total;
};

// A service line: classification, name, quantity (gas therapy as hours when asked), unit value, total.
LinhaServico servico(const QString& classif, const db::Linha& r, const Decimal& qtde, bool gasohoras)
{
    const Decimal valor = num(r, mov::mv_valor);
    LinhaServico l;
    l.total = valorlinha(qtde, valor);
    l.texto = dir(classif, 15) + QLatin1Char(' ') + dir(txt(r, mov::sv_nome), 22);
    if (gasohoras && txt(r, mov::sv_tpe) == QLatin1String("G")) {
        l.texto += QStringLiteral("   ") + dir(minutosparahoras(qtde.toString()), 7);
        l.texto += QStringLiteral("  ") + formatanumero(valor * 60, 12);
    } else {
        l.texto += formataquantidade(qtde, 10) + QStringLiteral("  ") + formatanumero(valor, 12);
    }
    l.texto += QStringLiteral("  ") + formatanumero(l.total, 12);
    return l;
}

}  // namespace
}  // namespace containt

void ContaInternacao::resumo(TextoConta& s, const Decimal& medicacao, const Decimal& medicos)
{
    const Totais& t = totais;
    s.linha(containt::resumo(QStringLiteral("Total de Diarias.......: "), t.diarias,
                             QStringLiteral("Total de Taxas/Servicos: "), t.taxas));
    s.linha(containt::resumo(QStringLiteral("Total da Gasoterapia...: "), t.gasoterapia,
                             QStringLiteral("Total S.A.D.T..........: "), t.sadt));
    s.linha(containt::resumo(QStringLiteral("Total do Mat./Med......: "), medicacao,
                             QStringLiteral("Total parte Medica.....: "), medicos));
    // Hospital total adds medication, SADT, daily rates, gas therapy and fees; the grand total
    // adds the medical part on top. For example, 100 + 50 + 200 + 0 + 30 = 380 hospital, and with
    // 120 medical the grand total is 500.
    const Decimal hospitalar = medicacao + t.sadt + t.diarias + t.gasoterapia + t.taxas;
    s.linha(containt::resumo(QStringLiteral("Total Hospitalar.......: "), hospitalar,
                             QStringLiteral("Total Geral............: "), hospitalar + medicos));
    s.escreve(QStringLiteral("Obs.: ") + campo(QStringLiteral("pc_obsct")) + QStringLiteral("          Usuario: ") +
              usuarioconta);
}

void ContaInternacao::conta_C1(TextoConta& s)
{
    usuarioconta.clear();
    // With no stay or a blank chart field, nothing is written, not even a page end.
    if (!aberta() || campoprontuario.trimmed().isEmpty())
        return;
    // Totals restart on each call, so every copy sums its own lines.
    totais = Totais();
    const bool consolidada = alta == QLatin1String("S");
    cabecalho(s);
    s.normal();

    // Medication and SADT as sums, added exactly from their rows.
    if (incluimedicacao) {
        // Medication is read from the `bdqrv` connection. Rows whose class equals session
        // parameter `prm92` are left out, while rows with no class are kept.
        QString sql = QStringLiteral(
            "select mv_qtde, mv_vlpv from cdmvitem where (mv_classe is null or mv_classe <> :frigo) and "
            "mv_codpront = :pront");
        sql += condicaopagador("mv_convcx");
        if (!ccusto.isEmpty())
            sql += QStringLiteral(" and mv_ccusto = :cc");
        for (const db::Linha r : le(DM().bdqrv(), sql,
                                    {{QStringLiteral("frigo"), sessao().prm92},
                                     {QStringLiteral("pront"), prontuario()},
                                     {QStringLiteral("cc"), ccusto}}))
            totais.medicacao += valorlinha(containt::num(r, 0), containt::num(r, 1));
    }
    {
        QString sql = QStringLiteral("select mex_valor, mex_qtde from cdmvmex where mex_pront = :pront");
        sql += condicaopagador("mex_cobconv");
        if (!ccusto.isEmpty())
            sql += QStringLiteral(" and mex_ccusto = :cc");
        for (const db::Linha r :
             le(DM().bdqhm(), sql, {{QStringLiteral("pront"), prontuario()}, {QStringLiteral("cc"), ccusto}}))
            totais.sadt += valorlinha(containt::num(r, 1), containt::num(r, 0));
    }

    linhas = 9;
    // Breaks the page once the counter passes `limite`. `comlinha` adds one blank line after the
    // page end and before the repeated header.
    const auto quebra = [&](int limite, bool comlinha) {
        if (linhas > limite) {
            s.fimpagina();
            if (comlinha)
                s.fimlinha();
            cabecalho(s);
            s.normal();
        }
    };

    // Services, daily rates and gas therapy, by kind and cost centre.
    const db::Linhas movservicos = movimentos(QStringLiteral("sv_tpe,mv_ccusto,mv_serv,mv_valor"), false);
    QList<db::Linha> servicos;
    for (const db::Linha r : movservicos)
        if (containt::txt(r, containt::mov::mv_medico).isEmpty() && admite(containt::txt(r, containt::mov::mv_cobconv)))
            servicos << r;
    QString ccatual;
    bool temcc = false;
    for (qsizetype i = 0; i < servicos.size();) {
        const db::Linha r = servicos.at(i);
        const QString tpe = containt::txt(r, containt::mov::sv_tpe);
        if (i == 0 || containt::txt(servicos.at(i - 1), containt::mov::sv_tpe) != tpe) {
            const QString titulo = containt::titulokind(tpe);
            s.escreve(titulo);
            s.fimlinha();
            ++linhas;
            // `temcc` resets with each new kind, so the cost-centre heading is printed again under
            // every kind, even for the same centre.
            temcc = false;
        }
        const QString cc = containt::txt(r, containt::mov::mv_ccusto);
        if (!temcc || cc != ccatual) {
            s.linha(QStringLiteral("*** ") + nomeccusto(cc) + QStringLiteral(" ***"));
            ++linhas;
            ccatual = cc;
            temcc = true;
        }
        // A discharged stay: the following rows of the same kind, cost centre, service and value join.
        qsizetype fim = i + 1;
        Decimal qtde = containt::num(r, containt::mov::mv_qtde);
        // Only consecutive rows join, so the sort order matters. For example, three rows of one
        // service at 10.00 with quantities 1, 2 and 1 print as one line of quantity 4.
        if (consolidada)
            while (
                fim < servicos.size() && containt::txt(servicos.at(fim), containt::mov::sv_tpe) == tpe &&
                containt::txt(servicos.at(fim), containt::mov::mv_ccusto) == cc &&
                containt::txt(servicos.at(fim), containt::mov::mv_serv) == containt::txt(r, containt::mov::mv_serv) &&
                containt::num(servicos.at(fim), containt::mov::mv_valor) == containt::num(r, containt::mov::mv_valor)) {
                qtde += containt::num(servicos.at(fim), containt::mov::mv_qtde);
                ++fim;
            }
        // A negative value prints nothing, but `i` still jumps past every row joined to it.
        if (!(containt::num(r, containt::mov::mv_valor) < Decimal())) {
            const containt::LinhaServico l =
                containt::servico(classificacao(containt::txt(r, containt::mov::cv_tabtax),
                                                containt::txt(r, containt::mov::mv_serv),
                                                containt::txt(r, containt::mov::mv_proced)),
                                  r, qtde, gasohoras);
            s.escreve(l.texto);
            usuarioconta = containt::txt(r, containt::mov::mv_usuario);
            if (tpe == QLatin1String("D"))
                totais.diarias += l.total;
            else if (tpe == QLatin1String("G"))
                totais.gasoterapia += l.total;
            else
                totais.taxas += l.total;
            s.fimlinha();
            ++linhas;
            quebra(44, true);
        }
        i = fim;
        // A subtotal follows the last row of each kind, but only for T, D and G. E and P lines go
        // into `totais.taxas` and print no subtotal of their own, so T's subtotal includes them.
        if (i >= servicos.size() || containt::txt(servicos.at(i), containt::mov::sv_tpe) != tpe) {
            QString rotulo;
            Decimal soma;
            if (tpe == QLatin1String("T"))
                rotulo = QStringLiteral("Total de Taxas/Servicos: "), soma = totais.taxas;
            else if (tpe == QLatin1String("D"))
                rotulo = QStringLiteral("Total de Diarias.......: "), soma = totais.diarias;
            else if (tpe == QLatin1String("G"))
                rotulo = QStringLiteral("Total da Gasoterapia...: "), soma = totais.gasoterapia;
            if (!rotulo.isEmpty()) {
                s.escreve(rotulo + espacos(39) + formatanumero(soma, 12));
                s.fimlinha();
                s.fimlinha();
                linhas += 2;
            }
        }
    }
    quebra(44, true);

    // Medical team: the part to pay and the part not included.
    s.linha(QStringLiteral("             ********* EQUIPE MEDICA ***********"));
    s.normal();
    s.fimlinha();
    const db::Linhas movhonorarios = movimentos(QStringLiteral("mv_medico,mv_proced"), false);
    QList<db::Linha> honorarios;
    for (const db::Linha r : movhonorarios)
        if (!containt::txt(r, containt::mov::mv_medico).isEmpty() &&
            admite(containt::txt(r, containt::mov::mv_cobconv)))
            honorarios << r;
    linhas += 3;
    for (qsizetype i = 0; i < honorarios.size();) {
        const db::Linha r = honorarios.at(i);
        qsizetype fim = i + 1;
        // Here only the row range is found; the quantities are summed below, split by the
        // credentialed flag.
        if (consolidada)
            while (fim < honorarios.size() &&
                   containt::txt(honorarios.at(fim), containt::mov::mv_medico) ==
                       containt::txt(r, containt::mov::mv_medico) &&
                   containt::txt(honorarios.at(fim), containt::mov::mv_proced) ==
                       containt::txt(r, containt::mov::mv_proced) &&
                   containt::num(honorarios.at(fim), containt::mov::mv_valor) ==
                       containt::num(r, containt::mov::mv_valor))
                ++fim;
        const Decimal valor = containt::num(r, containt::mov::mv_valor);
        if (!(valor < Decimal())) {
            // The line's rows split into the part to pay and the part not included; each part is
            // priced once and the line shows their sum.
            Decimal qtde, qtdeapagar, qtdenaoincluida;
            for (qsizetype k = i; k < fim; ++k) {
                const db::Linha m = honorarios.at(k);
                qtde += containt::num(m, containt::mov::mv_qtde);
                const QString cred = containt::txt(m, containt::mov::mv_medicocredenciado);
                // A blank flag or "S" counts as payable, any other value as not included. For
                // example, at value 50, one row with quantity 1 and flag S plus one with quantity
                // 2 and flag N gives 50 to pay, 100 not included, and a line total of 150.
                if (!cred.isEmpty() && cred != QLatin1String("S"))
                    qtdenaoincluida += containt::num(m, containt::mov::mv_qtde);
                else
                    qtdeapagar += containt::num(m, containt::mov::mv_qtde);
            }
            const Decimal apagar = valorlinha(qtdeapagar, valor);
            const Decimal naoincluido = valorlinha(qtdenaoincluida, valor);
            totais.medicos += apagar;
            totais.medicosnaoincluido += naoincluido;
            const QString cl = classificacao(containt::txt(r, containt::mov::cv_tabprf), QStringLiteral("0000"),
                                             containt::txt(r, containt::mov::mv_proced));
            const Decimal total = apagar + naoincluido;
            // The two layouts differ in width and spacing; only the unjoined one marks a row whose
            // own credentialed flag is "N" with " *".
            if (consolidada)
                s.escreve(containt::dir(cl, 15) + QLatin1Char(' ') +
                          containt::dir(containt::txt(r, containt::mov::sv_nome), 14) + QLatin1Char(' ') +
                          containt::dir(containt::txt(r, containt::mov::rp_nome), 18) + formataquantidade(qtde, 3) +
                          QLatin1Char(' ') + formatanumero(valor, 10) + QLatin1Char(' ') + formatanumero(total, 12));
            else
                s.escreve(containt::dir(cl, 14) + QLatin1Char(' ') +
                          containt::dir(containt::txt(r, containt::mov::sv_nome), 14) + QLatin1Char(' ') +
                          containt::dir(containt::txt(r, containt::mov::rp_nome), 18) + QLatin1Char(' ') +
                          formataquantidade(qtde, 3) + QLatin1Char(' ') + formatanumero(valor, 10) + QLatin1Char(' ') +
                          formatanumero(total, 12) +
                          (containt::txt(r, containt::mov::mv_medicocredenciado) == QLatin1String("N")
                               ? QStringLiteral(" *")
                               : QString()));
            s.fimlinha();
            ++linhas;
            quebra(50, false);
        }
        i = fim;
    }

    s.normal();
    s.fimlinha();
    s.linha(QStringLiteral("Parte Medica a pagar:        ") + formatanumero(totais.medicos, 12));
    s.linha(QStringLiteral("Parte Medica nao incluido:   ") + formatanumero(totais.medicosnaoincluido, 12));
    s.linha(QStringLiteral("------------------------ RESUMO DA CONTA ----------------------------"));
    // Only the payable medical part enters the summary, so the not-included part stays out of the
    // grand total.
    resumo(s, totais.medicacao, totais.medicos);
    s.fimpagina();
}

void ContaInternacao::conta_C(TextoConta& s)
{
    usuarioconta.clear();
    if (!aberta() || campoprontuario.trimmed().isEmpty())
        return;
    totais = Totais();
    int cont = 9;
    cabecalho(s);
    s.normal();
    // This sheet counts in `cont` rather than `linhas`, and each break below resets it to its own
    // value (8, 9 or 5).
    cont = 9;

    // Services, daily rates and gas therapy.
    const db::Linhas movservicos = movimentos(QStringLiteral("sv_tpe,mv_serv,mv_ccusto,mv_valor"), false);
    QList<db::Linha> servicos;
    for (const db::Linha r : movservicos)
        if (containt::txt(r, containt::mov::mv_medico).isEmpty() && admite(containt::txt(r, containt::mov::mv_cobconv)))
            servicos << r;
    const auto quebra1 = [&] {
        if (cont > 44) {
            s.fimpagina();
            s.fimlinha();
            s.normal();
            cabecalho(s);
            cont = 8;
        }
    };
    for (qsizetype i = 0; i < servicos.size(); ++i) {
        const db::Linha r = servicos.at(i);
        const QString tpe = containt::txt(r, containt::mov::sv_tpe);
        if (i == 0 || containt::txt(servicos.at(i - 1), containt::mov::sv_tpe) != tpe) {
            s.escreve(containt::titulokind(tpe));
            s.fimlinha();
            ++cont;
        }
        // Unlike `conta_C1`, rows are never joined, and the kind title is printed even when the
        // first row of a kind is skipped for a negative value.
        if (containt::num(r, containt::mov::mv_valor) < Decimal())
            continue;
        const containt::LinhaServico l = containt::servico(classificacao(containt::txt(r, containt::mov::cv_tabtax),
                                                                         containt::txt(r, containt::mov::mv_serv),
                                                                         containt::txt(r, containt::mov::mv_proced)),
                                                           r, containt::num(r, containt::mov::mv_qtde), gasohoras);
        s.escreve(l.texto);
        // Here kind E goes into the SADT total, whereas `conta_C1` counts it as fees.
        if (tpe == QLatin1String("D"))
            totais.diarias += l.total;
        else if (tpe == QLatin1String("E"))
            totais.sadt += l.total;
        else if (tpe == QLatin1String("G"))
            totais.gasoterapia += l.total;
        else
            totais.taxas += l.total;
        usuarioconta = containt::txt(r, containt::mov::mv_usuario);
        s.fimlinha();
        ++cont;
        quebra1();
    }
    quebra1();

    // Exams, priced from the stay's insurer table.
    {
        // The columns printed, and the line's own key after the name: one exam done twice prints in the
        // order it was entered.
        enum : int { mex_exame, mex_cobconv, mex_valor, mex_qtde, ex_nome };
        QString sql = QStringLiteral(
            "select mex_exame, mex_cobconv, mex_valor, mex_qtde, ex_nome from cdmvmex, cdexame "
            "where mex_exame = ex_codigo and mex_pront = :prt");
        if (!ccusto.isEmpty())
            sql += QStringLiteral(" and mex_ccusto = :cc");
        sql += QStringLiteral(" order by ex_nome, mex_registro");
        // The payer filter is applied per row with `admite` here rather than in the SQL.
        const db::Linhas exames =
            le(DM().bdqhm(), sql, {{QStringLiteral("prt"), prontuario()}, {QStringLiteral("cc"), ccusto}});
        s.normal();
        s.fimlinha();
        s.escreve(QStringLiteral("           ****** RELACAO DO S.A.D.T. *********"));
        s.condensado();
        s.fimlinha();
        cont += 2;
        if (cont > 40) {
            s.fimpagina();
            cabecalho(s);
            s.normal();
            cont = 9;
        }
        // Exam classifications come from the insurer's exam table, read from the stay row.
        const QString tabela = campo(QStringLiteral("cv_tabexm"));
        s.fimlinha();
        const auto quebra2 = [&] {
            if (cont > 50) {
                s.fimpagina();
                cabecalho(s);
                cont = 9;
            }
        };
        for (const db::Linha r : exames) {
            if (!admite(containt::txt(r, mex_cobconv)))
                continue;
            const Decimal valor = containt::num(r, mex_valor);
            if (valor < Decimal())
                continue;
            const Decimal qtde = containt::num(r, mex_qtde);
            const Decimal total = valorlinha(qtde, valor);
            s.escreve(containt::dir(classificacaoexame(tabela, containt::txt(r, mex_exame)), 15) + QLatin1Char(' ') +
                      containt::dir(containt::txt(r, ex_nome), 40) + formataquantidade(qtde, 6) + QStringLiteral("  ") +
                      formatanumero(valor, 12) + QStringLiteral("  ") + formatanumero(total, 12) +
                      QStringLiteral("  "));
            totais.sadt += total;
            s.fimlinha();
            ++cont;
            quebra2();
        }
        s.fimlinha();
        s.normal();
        quebra2();
    }

    // Medical team.
    s.normal();
    s.escreve(QStringLiteral("             ********* EQUIPE MEDICA ***********"));
    s.condensado();
    s.fimlinha();
    s.fimlinha();
    cont += 3;
    // The query already asks for a physician; the blank check also drops rows whose physician code
    // is empty text.
    for (const db::Linha r : movimentos(QStringLiteral("mv_medico"), true)) {
        if (containt::txt(r, containt::mov::mv_medico).isEmpty() ||
            !admite(containt::txt(r, containt::mov::mv_cobconv)))
            continue;
        const Decimal valor = containt::num(r, containt::mov::mv_valor);
        if (valor < Decimal())
            continue;
        const Decimal qtde = containt::num(r, containt::mov::mv_qtde);
        const Decimal total = valorlinha(qtde, valor);
        totais.medicos += total;
        s.escreve(containt::dir(classificacao(containt::txt(r, containt::mov::cv_tabprf), QStringLiteral("0000"),
                                              containt::txt(r, containt::mov::mv_proced)),
                                15) +
                  QLatin1Char(' ') + containt::dir(containt::txt(r, containt::mov::sv_nome), 20) + QLatin1Char(' ') +
                  containt::dir(containt::txt(r, containt::mov::rp_nome), 30) + QLatin1Char(' ') +
                  formataquantidade(qtde, 3) + QLatin1Char(' ') + formatanumero(valor, 10) + QLatin1Char(' ') +
                  formatanumero(total, 12));
        s.fimlinha();
        ++cont;
        if (cont > 50) {
            s.fimpagina();
            cabecalho(s);
            s.condensado();
            cont = 5;
        }
    }
    s.fimlinha();

    // Medication and materials, group by group.
    const db::Linhas itens = saidas(QStringLiteral("mv_tiposip,mv_dtlanc,mv_item"));
    // The summary's user comes from the first medication row, or is blank when there is none,
    // replacing the one taken from service rows.
    usuarioconta = itens.isEmpty() ? QString() : containt::txt(itens.first(), containt::sai::mv_usuario);
    if (cont > 50) {
        s.fimpagina();
        cabec1(s);
        cont = 8;
    }
    s.normal();
    s.escreve(QStringLiteral("            *** RELACAO DOS MEDICAMENTOS E MATERIAIS ****"));
    s.fimlinha();
    s.condensado();
    s.fimlinha();
    s.escreve(containt::titulositens(matricial));
    s.fimlinha();
    s.condensado();
    cont += 3;
    Decimal grupo;
    for (qsizetype i = 0; i < itens.size(); ++i) {
        const db::Linha r = itens.at(i);
        const QString laboratorio = ContaInternacao::laboratorio(r);
        const Decimal qtde = containt::num(r, containt::sai::mv_qtde);
        const Decimal preco = containt::num(r, containt::sai::mv_vlpv);
        const Decimal total = valorlinha(qtde, preco);
        s.escreve(containt::dir(containt::txt(r, containt::sai::it_referencia), 10) + QLatin1Char(' ') +
                  containt::dir(containt::txt(r, containt::sai::it_nome), 32) + QLatin1Char(' ') +
                  containt::dir(containt::txt(r, containt::sai::it_unid), 4) + QLatin1Char(' ') +
                  containt::dir(laboratorio, 20) + QLatin1Char(' ') + formataquantidade(qtde, 11) + QLatin1Char(' ') +
                  formatanumero(preco, 12) + QLatin1Char(' ') + formatanumero(total, 11) + QLatin1Char(' ') +
                  (preco.isZero() ? QStringLiteral("**") : QString()));
        grupo += total;
        totais.medicacao += total;
        s.fimlinha();
        ++cont;
        if (cont > 48) {
            s.fimpagina();
            cabec1(s);
            s.fimlinha();
            s.fimlinha();
            cont = 8;
        }
        const QString codigo = containt::txt(r, containt::sai::mv_tiposip);
        // A group closes at the last item or when the next item's group code differs. Its subtotal
        // is printed and `grupo` restarts at zero.
        if (i + 1 == itens.size() || containt::txt(itens.at(i + 1), containt::sai::mv_tiposip) != codigo) {
            s.normal();
            s.fimlinha();
            s.escreve(containt::rotulogrupo(codigo) + espacos(28) + formatanumero(grupo, 14));
            grupo = Decimal();
            s.fimlinha();
            s.condensado();
            cont += 2;
            s.fimlinha();
            ++cont;
        }
    }

    s.normal();
    s.fimlinha();
    s.linha(QStringLiteral("--------------------------- RESUMO DA CONTA ------------------------------"));
    resumo(s, totais.medicacao, totais.medicos);
    // This sheet ends its page only for dot-matrix output, while `conta_C1` always ends one.
    if (matricial)
        s.fimpagina();
}

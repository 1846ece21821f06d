// The stock sheets of the stay statement: materials and medication by group and by day.
#include "accounts/internacao/regras/containternacao.h"

#include "accounts/internacao/regras/containternacaocomum.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"

#include <QList>

using text::Decimal;

// Reads the stay's stock exits with the cost-centre and payer filters, in the order the calling
// sheet needs for its grouping.
db::Linhas ContaInternacao::saidas(const QString& ordem) const
{
    // The columns the sheets read, not the item's whole catalogue row on each of many thousand exits.
    QString sql = QStringLiteral("select ") + containt::listacolunas(containt::sai::nomes) +
                  QStringLiteral(
                      " from cdmvitem, cditem where mv_item = it_codigo and (mv_classe is null or "
                      "mv_classe <> :cl) and mv_codpront = :pront");
    // As in sadt, cc is always bound but only used when a cost centre is selected.
    if (!ccusto.isEmpty())
        sql += QStringLiteral(" and mv_ccusto = :cc");
    // condicaopagador adds the payer clause on mv_convcx, so only the selected payer's exits are
    // listed.
    sql += condicaopagador("mv_convcx");
    sql += QStringLiteral(" order by ") + ordem;
    return le(DM().bdqrv(), sql,
              {{QStringLiteral("cl"), sessao().prm92},
               {QStringLiteral("pront"), prontuario()},
               {QStringLiteral("cc"), ccusto}});
}

// A blank laboratory code gives an empty name without a query; other names are cached per code
// under "lb|".
QString ContaInternacao::laboratorio(const db::Linha& r) const
{
    const QString cd = containt::txt(r, containt::sai::mv_laborat);
    if (cd.isEmpty())
        return QString();
    return lembra(QStringLiteral("lb|") + cd, [&] {
        return primeiro(DM().bdqhm(), QStringLiteral("select lb_nome from cdlaborat where lb_codigo = :cd"),
                        {{QStringLiteral("cd"), cd}});
    });
}

// Reference, name, unit and laboratory of a stock line.
QString ContaInternacao::camposdoitem(const db::Linha& r, int largura) const
{
    // Fixed widths keep the numeric columns aligned: reference 10, name largura, unit 4,
    // laboratory 20, each followed by one space.
    return containt::dir(containt::txt(r, containt::sai::it_referencia), 10) + QLatin1Char(' ') +
           containt::dir(containt::txt(r, containt::sai::it_nome), largura) + QLatin1Char(' ') +
           containt::dir(containt::txt(r, containt::sai::it_unid), 4) + QLatin1Char(' ') +
           containt::dir(laboratorio(r), 20) + QLatin1Char(' ');
}

namespace containt {
namespace {

// Example: "3" is odd, so it gives medication; "4" gives materials; "9" gives special materials;
// "0" or "10" fall through to rotulogrupo.
QString rotulod2(const QString& grupo)
{
    if (grupo == QLatin1String("9"))
        return QStringLiteral("MATERIAIS ESPECIAIS........:");
    if (grupo.size() == 1 && grupo.at(0) >= QLatin1Char('1') && grupo.at(0) <= QLatin1Char('8'))
        return (grupo.at(0).unicode() - '0') % 2 ? QStringLiteral("MEDICAMENTOS...............:")
                                                 : QStringLiteral("MATERIAIS..................:");
    return rotulogrupo(grupo);
}

// impresso sums the printed line values and conferencia sums each line's or run's quantity times
// price rounded to cents. When the two differ, the D3 sheet wraps the total in asterisks and D2
// puts "erro vl." before it.
QString totalmatmed(const Decimal& impresso, const Decimal& conferencia, bool d3)
{
    QString r = QStringLiteral("TOTAL MAT./MED.: ") + espacos(39);
    if (impresso == conferencia)
        return r + formatanumero(impresso, 14);
    if (d3)
        return r + QStringLiteral("**") + formatanumero(impresso, 14) + QStringLiteral("** ");
    return r + QStringLiteral("erro vl.") + formatanumero(impresso, 14);
}

}  // namespace
}  // namespace containt

void ContaInternacao::conta_D2(TextoConta& s)
{
    // Both totals are cleared before the early returns, so a sheet with nothing to print leaves
    // zeros.
    totais.impresso = Decimal();
    totais.conferencia = Decimal();
    if (!aberta() || campoprontuario.trimmed().isEmpty())
        return;
    const bool consolidada = alta == QLatin1String("S");
    // The consolidated order puts each item's rows together by name within a group, which the run
    // collapsing needs; otherwise rows follow launch date.
    const db::Linhas itens = saidas(consolidada ? QStringLiteral("mv_ccusto,mv_tiposip,it_nome,mv_item,mv_dtlanc")
                                                : QStringLiteral("mv_ccusto,mv_tiposip,mv_dtlanc,mv_item"));
    if (itens.isEmpty())
        return;
    cabec1(s);
    if (!matricial)
        s.normal();
    s.fimlinha();
    // cont counts lines on the page. Past 48 a new page repeats the heading and the centre's name,
    // and counting resumes at 9.
    int cont = 5;
    const auto mesmo = [&](qsizetype a, qsizetype b, int coluna) {
        return containt::txt(itens.at(a), coluna) == containt::txt(itens.at(b), coluna);
    };
    // Three nested levels: cost centre, then group (mv_tiposip) within it, then the rows of the
    // group, each level ending where the column changes from its first row.
    for (qsizetype i = 0; i < itens.size();) {
        const qsizetype iniciocc = i;
        const QString nomecc = nomeccusto(containt::txt(itens.at(i), containt::sai::mv_ccusto));
        Decimal totalcc;
        while (i < itens.size() && mesmo(i, iniciocc, containt::sai::mv_ccusto)) {
            const qsizetype iniciogrupo = i;
            const QString grupo = containt::txt(itens.at(i), containt::sai::mv_tiposip);
            // The centre's name heads every group, not only the first group of a centre.
            s.normal();
            s.fimlinha();
            s.escreve(nomecc);
            s.condensado();
            s.fimlinha();
            s.fimlinha();
            cont += 3;
            Decimal subtotal;
            QString itemanterior;
            Decimal precoanterior;
            while (i < itens.size() && mesmo(i, iniciocc, containt::sai::mv_ccusto) &&
                   mesmo(i, iniciogrupo, containt::sai::mv_tiposip)) {
                const db::Linha r = itens.at(i);
                const Decimal preco = containt::num(r, containt::sai::mv_vlpv);
                QString linha = camposdoitem(r, 30);
                Decimal valor;
                // Example: item A at 1.50 with quantities 2 and 3, then at 1.60 with quantity 1,
                // prints 5 at 1.50 and 1 at 1.60. The second line carries the "vl.direfere" mark
                // because the same item came just before at another price.
                if (consolidada) {
                    // One line per run of the same item at the same price: each line its own price.
                    Decimal qtde, conferencia;
                    qsizetype j = i;
                    while (j < itens.size() && mesmo(j, i, containt::sai::mv_ccusto) &&
                           mesmo(j, i, containt::sai::mv_tiposip) && mesmo(j, i, containt::sai::mv_item) &&
                           containt::num(itens.at(j), containt::sai::mv_vlpv) == preco) {
                        qtde += containt::num(itens.at(j), containt::sai::mv_qtde);
                        conferencia += containt::num(itens.at(j), containt::sai::mv_qtde) * preco;
                        ++j;
                    }
                    // The check value is rounded once per run, after the exact products are
                    // summed.
                    totais.conferencia += centavos(conferencia);
                    valor = valorlinha(qtde, preco);
                    linha += formataquantidade(qtde, 11) + QLatin1Char(' ') + formatanumero(preco, 12) +
                             QLatin1Char(' ') + formatanumero(valor, 11) + QLatin1Char(' ');
                    // The mark is only compared within the current group, and never on the group's
                    // first line.
                    if (i > iniciogrupo && containt::txt(r, containt::sai::mv_item) == itemanterior &&
                        !(preco == precoanterior))
                        linha += QStringLiteral(" ** vl.direfere *");
                    itemanterior = containt::txt(r, containt::sai::mv_item);
                    precoanterior = preco;
                    i = j;
                } else {
                    const Decimal qtde = containt::num(r, containt::sai::mv_qtde);
                    valor = valorlinha(qtde, preco);
                    totais.conferencia += centavos(qtde * preco);
                    linha += formataquantidade(qtde, 11) + QLatin1Char(' ') + formatanumero(preco, 12) +
                             QLatin1Char(' ') + formatanumero(valor, 11) + QLatin1Char(' ') +
                             containt::data(r[containt::sai::mv_dtlanc]) +
                             (preco.isZero() ? QStringLiteral("*") : QString());
                    ++i;
                }
                subtotal += valor;
                totalcc += valor;
                totais.impresso += valor;
                s.escreve(linha);
                s.fimlinha();
                ++cont;
                if (cont > 48) {
                    s.fimpagina();
                    cabec1(s);
                    s.normal();
                    s.fimlinha();
                    s.escreve(nomecc);
                    s.condensado();
                    s.fimlinha();
                    s.fimlinha();
                    cont = 9;
                }
            }
            s.normal();
            s.fimlinha();
            // Group subtotal: "9" and the single digits 1 to 8 get fixed labels, other groups get
            // rotulogrupo.
            s.escreve(containt::rotulod2(grupo) + espacos(28) + formatanumero(subtotal, 14));
            s.fimlinha();
            s.linha(replica(QStringLiteral("-"), 78));
            s.condensado();
            cont += 2;
        }
        s.normal();
        s.fimlinha();
        s.escreve(QStringLiteral("Total : ") + containt::dir(nomecc, 20) + espacos(27) + formatanumero(totalcc, 14));
        s.fimlinha();
        s.escreve(replica(QStringLiteral("="), 78));
        s.condensado();
        s.fimlinha();
        cont += 2;
    }
    s.fimlinha();
    s.normal();
    // false selects the D2 wording for a mismatch.
    s.escreve(containt::totalmatmed(totais.impresso, totais.conferencia, false));
    s.fimlinha();
    s.linha(replica(QStringLiteral("="), 78));
    s.fimpagina();
}

void ContaInternacao::conta_D3(TextoConta& s)
{
    // As in conta_D2, the totals are reset before any early return.
    totais.impresso = Decimal();
    totais.conferencia = Decimal();
    if (!aberta() || campoprontuario.trimmed().isEmpty())
        return;
    // alta only changes the order here; every exit is printed on its own line, with no cost-centre
    // grouping.
    const db::Linhas itens = saidas(alta == QLatin1String("S") ? QStringLiteral("mv_tiposip,it_nome,mv_dtlanc,mv_item")
                                                               : QStringLiteral("mv_tiposip,mv_dtlanc,mv_item"));
    if (itens.isEmpty())
        return;
    cabec1(s);
    s.normal();
    s.condensado();
    s.fimlinha();
    // Past 51 lines a new page repeats only cabec1, and counting restarts at 6.
    int cont = 6;
    Decimal subtotal;
    for (qsizetype i = 0; i < itens.size(); ++i) {
        const db::Linha r = itens.at(i);
        const Decimal qtde = containt::num(r, containt::sai::mv_qtde);
        const Decimal preco = containt::num(r, containt::sai::mv_vlpv);
        const Decimal valor = valorlinha(qtde, preco);
        // The check value is rounded per line, the same rule conta_D2 uses in its detail mode.
        totais.conferencia += centavos(qtde * preco);
        totais.impresso += valor;
        subtotal += valor;
        s.escreve(camposdoitem(r, 32) + formataquantidade(qtde, 11) + QLatin1Char(' ') + formatanumero(preco, 12) +
                  QLatin1Char(' ') + formatanumero(valor, 11) + QLatin1Char(' ') +
                  containt::data(r[containt::sai::mv_dtlanc]) + (preco.isZero() ? QStringLiteral("**") : QString()));
        s.fimlinha();
        ++cont;
        if (cont > 51) {
            s.fimpagina();
            cabec1(s);
            cont = 6;
        }
        const QString grupo = containt::txt(r, containt::sai::mv_tiposip);
        // A group closes at the last row or when the next row's mv_tiposip differs. This relies on
        // the order starting with mv_tiposip, and the subtotal is cleared for the next group.
        if (i + 1 == itens.size() || containt::txt(itens.at(i + 1), containt::sai::mv_tiposip) != grupo) {
            s.normal();
            s.fimlinha();
            s.escreve(containt::rotulogrupo(grupo) + espacos(28) + formatanumero(subtotal, 14));
            s.fimlinha();
            s.linha(replica(QStringLiteral("-"), 78));
            s.condensado();
            cont += 2;
            subtotal = Decimal();
        }
    }
    s.fimlinha();
    s.normal();
    // true selects the asterisk-wrapped total when the printed and check totals differ.
    s.escreve(containt::totalmatmed(totais.impresso, totais.conferencia, true));
    s.fimlinha();
    s.linha(replica(QStringLiteral("="), 78));
    s.fimpagina();
}

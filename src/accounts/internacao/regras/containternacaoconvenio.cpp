// The insurer sheets of the stay statement: SADT, the PLAMTA and PLANTE physicians' sheets and the
// TISS other expenses.
#include "accounts/internacao/regras/containternacao.h"

#include "accounts/internacao/regras/containternacaocomum.h"
#include "accounts/regras/identificacaomedico.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"

#include <QList>
#include <QStringList>

using text::Decimal;

// The stay counts as PLAMTA only when it is open and its pc_conv field equals the session's prm01
// once trimmed. A blank prm01 never matches, so a session without that parameter treats every stay
// as another insurer's.
bool ContaInternacao::plamta() const
{
    return aberta() && !sessao().prm01.trimmed().isEmpty() &&
           campo(QStringLiteral("pc_conv")) == sessao().prm01.trimmed();
}

void ContaInternacao::folhasadt(TextoConta& s)
{
    // PLAMTA stays get one flat SADT list (sadt with porcentro false); every other stay gets the
    // list split by cost centre.
    if (plamta())
        conta_H1(s);
    else
        conta_H(s);
}

void ContaInternacao::conta_H(TextoConta& s) { sadt(s, true); }

void ContaInternacao::conta_H1(TextoConta& s) { sadt(s, false); }

void ContaInternacao::sadt(TextoConta& s, bool porcentro)
{
    // The total is cleared before the early returns, so a closed stay, a stay without a record
    // number or one with no exams reports zero rather than the total of the sheet printed before.
    totais.totalsadt = Decimal();
    if (!aberta() || campoprontuario.trimmed().isEmpty())
        return;
    // Only the columns named in containt::exm::nomes are read, so the containt::exm indexes used
    // below must follow that list's order.
    QString sql = QStringLiteral("select ") + containt::listacolunas(containt::exm::nomes) +
                  QStringLiteral(" from cdmvmex, cdexame where mex_exame = ex_codigo and mex_pront = :prt");
    // The cc parameter is bound below even when ccusto is empty; only this clause decides whether
    // it is used.
    if (!ccusto.isEmpty())
        sql += QStringLiteral(" and mex_ccusto = :cc");
    // With porcentro the rows come sorted by cost centre first, which the loop needs: it treats
    // each run of consecutive rows with the same mex_ccusto as one centre.
    sql += porcentro ? QStringLiteral(" order by mex_ccusto,ex_nome,mex_registro")
                     : QStringLiteral(" order by ex_nome,mex_registro");
    const db::Linhas lidos =
        le(DM().bdqhm(), sql, {{QStringLiteral("prt"), prontuario()}, {QStringLiteral("cc"), ccusto}});
    // The payer choice passes over rows one by one: a cost centre, or a whole sheet, whose rows are
    // all of the other payer still prints its heading and a zero total.
    const db::Linhas& exames = lidos;
    // With no rows nothing is printed, not even the heading or the page end.
    if (exames.isEmpty())
        return;
    // An alta of "S" selects the consolidated layout, which collapses runs of one exam into a
    // single line without date or user.
    const bool consolidada = alta == QLatin1String("S");
    const QString tabela = campo(QStringLiteral("cv_tabexm"));
    // linhas counts the lines already on the page. The heading is taken as 9, and quebra starts a
    // new page with a fresh heading once the count passes 50.
    linhas = 9;
    cabecexm(s);
    s.fimlinha();
    const auto quebra = [&] {
        if (linhas > 50) {
            s.fimpagina();
            cabecexm(s);
            linhas = 9;
        }
    };
    // Compares one text column of two rows by index, used to find where a cost centre or a run of
    // one exam ends.
    const auto mesmo = [&](qsizetype a, qsizetype b, int coluna) {
        return containt::txt(exames.at(a), coluna) == containt::txt(exames.at(b), coluna);
    };
    // admite decides from the row's mex_cobconv whether it belongs to the payer this statement is
    // printed for.
    const auto admitida = [&](qsizetype k) { return admite(containt::txt(exames.at(k), containt::exm::mex_cobconv)); };
    // Each pass of this loop covers one cost centre when porcentro is set; otherwise the inner
    // loop's condition holds for every row and a single pass covers the whole list.
    for (qsizetype i = 0; i < exames.size();) {
        const qsizetype inicio = i;
        Decimal totalcc;
        if (porcentro) {
            s.normal();
            s.linha(nomeccusto(containt::txt(exames.at(i), containt::exm::mex_ccusto)));
            s.condensado();
            s.fimlinha();
            linhas += 2;
        }
        while (i < exames.size() && (!porcentro || mesmo(i, inicio, containt::exm::mex_ccusto))) {
            // Rows of the other payer are skipped without printing, but they still keep their
            // centre's heading and total in the output.
            if (!admitida(i)) {
                ++i;
                continue;
            }
            const db::Linha r = exames.at(i);
            const Decimal valor = containt::num(r, containt::exm::mex_valor);
            QString posto;
            const QString cdposto = containt::txt(r, containt::exm::mex_postocoleta);
            // The collection point's name is cached per code under "pt|" plus the code, so a point
            // that appears on many rows is queried once.
            if (!cdposto.isEmpty())
                posto = lembra(QStringLiteral("pt|") + cdposto, [&] {
                    return primeiro(DM().bdqhm(),
                                    QStringLiteral("select ptcol_nome from cdpostocoleta where ptcol_codigo = :cd"),
                                    {{QStringLiteral("cd"), cdposto}});
                });
            // Columns: classification of the exam in the insurer's exam table (15 wide), exam name
            // (25 wide beside cost centres, 40 in the flat list), then collection point (14).
            QString linha = containt::dir(classificacaoexame(tabela, containt::txt(r, containt::exm::mex_exame)), 15) +
                            QLatin1Char(' ') +
                            containt::dir(containt::txt(r, containt::exm::ex_nome), porcentro ? 25 : 40) +
                            containt::dir(posto, 14) + QLatin1Char(' ');
            Decimal qtde;
            if (consolidada) {
                // A run of the same exam at the same value (and cost centre); quantities add exactly,
                // those of the other payer's rows inside it left out.
                qsizetype j = i;
                // Example: three rows of one exam at 10.00 with quantities 1, 2 and 1, the middle
                // one of the other payer, give qtde 2 and a line total of valorlinha(2, 10.00).
                while (j < exames.size() && mesmo(j, i, containt::exm::mex_exame) &&
                       containt::num(exames.at(j), containt::exm::mex_valor) == valor &&
                       (!porcentro || mesmo(j, i, containt::exm::mex_ccusto))) {
                    if (admitida(j))
                        qtde += containt::num(exames.at(j), containt::exm::mex_qtde);
                    ++j;
                }
                linha += formataquantidade(qtde, 6) + QStringLiteral("  ") + formatanumero(valor, 12) +
                         QStringLiteral("  ") + formatanumero(valorlinha(qtde, valor), 12) + QStringLiteral("  ");
                // Jumping to j also passes over the other payer's rows inside the run, so they are
                // not visited again.
                i = j;
            } else {
                // Detail mode prints each admitted row with its own date and user.
                qtde = containt::num(r, containt::exm::mex_qtde);
                linha += formataquantidade(qtde, 6) + QStringLiteral("  ") + formatanumero(valor, 12) +
                         QStringLiteral("  ") + formatanumero(valorlinha(qtde, valor), 12) + QStringLiteral("  ") +
                         containt::data(r[containt::exm::mex_data]) + QStringLiteral("  ") +
                         containt::txt(r, containt::exm::mex_usuario);
                ++i;
            }
            // The sheet total and the centre total add the same valorlinha result that the line
            // prints.
            totais.totalsadt += valorlinha(qtde, valor);
            totalcc += valorlinha(qtde, valor);
            s.escreve(linha);
            s.fimlinha();
            ++linhas;
            // An open stay's rows of one cost centre run on together, whatever their number: the
            // page may end only after the centre's total.
            if (consolidada || !porcentro)
                quebra();
        }
        // The centre footer is printed in normal type, then condensed type is restored for the
        // next centre's rows.
        if (porcentro) {
            s.normal();
            s.escreve(QStringLiteral("Total do Centro de Custo: ") + formatanumero(totalcc, 14));
            s.fimlinha();
            s.linha(replica(QStringLiteral("-"), 78));
            s.condensado();
            linhas += 2;
            quebra();
        }
    }
    // The grand total covers every admitted row of every centre and is left in totais.totalsadt.
    s.fimlinha();
    s.normal();
    s.escreve(QStringLiteral("Total do S.A.D.T.         ") + formatanumero(totais.totalsadt, 14));
    s.fimlinha();
    s.escreve(replica(QStringLiteral("="), 78));
    s.condensado();
    s.fimpagina();
}

namespace {

// One rule serves as the heading's last line, the separator under each row and the line that
// closes the table.
const QString kCintRegraPlamta = QStringLiteral(
    "+-----------------------------------+----------+---------------+-----------+------------+--------------+------------+");

}  // namespace

// What the PLAMTA and PLANTE physicians' sheets print differently.
struct ContaInternacao::FolhaMedicos {
    // Printed in order at the top of each physician's sheet.
    QStringList titulos;  // the lines above the page number
    QString mesano;
    QString rotulomatricula;
    QStringList cabecalho;  // the table's heading, down to the rule above the first row
    QString regra;          // the rule under each row
    // Builds the text of one fee row from a movement row.
    std::function<QString(const db::Linha&)> linha;
    QString vazia;  // each of the four blank rows
    // Builds the total line from the sum of the physician's printed rows.
    std::function<QString(const Decimal&)> total;
    QString fundo;                            // the rule that closes the table
    // Called last for each physician, after the remarks line.
    std::function<void(TextoConta&)> rodape;  // below the remarks and two blank lines
};

// One sheet a physician of the stay's fee rows, the private ones left out.
void ContaInternacao::folhasmedicos(TextoConta& s, const FolhaMedicos& f)
{
    // Each run of consecutive rows with the same mv_medico becomes one sheet, so a physician whose
    // rows are not adjacent in this list gets more than one sheet. Rows without a physician are
    // skipped.
    const db::Linhas movs = movimentos(QStringLiteral("mv_medico"), true);
    for (qsizetype i = 0; i < movs.size();) {
        const db::Linha m = movs.at(i);
        const QString medico = containt::txt(m, containt::mov::mv_medico);
        if (medico.isEmpty()) {
            ++i;
            continue;
        }
        // One page number per physician's sheet.
        ++pagina;
        s.normal();
        // A sheet of its own: the page of the sheet before is ended unless that sheet ended it.
        if (s.paginaemcurso())
            s.fimpagina();
        for (const QString& t : f.titulos)
            s.linha(t);
        s.linha(sessao().emprazao + QStringLiteral("     Pag: ") + zerosesquerda(QString::number(pagina), 3));
        s.linha();
        s.linha(QStringLiteral("Mes/ano: ") + f.mesano);
        s.linha();
        s.linha();
        // The physician's details come from the first row of the run.
        identificamedico(s, m, f.rotulomatricula);
        for (const QString& t : f.cabecalho)
            s.linha(t);
        Decimal total;
        // Stops at the first row of a different physician, leaving i there for the next sheet.
        for (; i < movs.size() && containt::txt(movs.at(i), containt::mov::mv_medico) == medico; ++i) {
            const db::Linha r = movs.at(i);
            // Rows whose mv_cobconv is "P" are neither printed nor totalled. A physician with only
            // such rows still gets a sheet with a zero total.
            if (containt::txt(r, containt::mov::mv_cobconv) == QLatin1String("P"))
                continue;
            total += valorlinha(containt::num(r, containt::mov::mv_qtde), containt::num(r, containt::mov::mv_valor));
            s.linha(f.linha(r));
            s.linha(f.regra);
        }
        // Four blank rows follow the last fee row, each closed by the same rule.
        for (int k = 0; k < 4; ++k) {
            s.linha(f.vazia);
            s.linha(f.regra);
        }
        s.linha(f.total(total));
        s.escreve(f.fundo);
        s.normal();
        s.fimlinha();
        // The stay's pc_obsct remarks, eight spaces, then the rp_conta of the physician's first
        // row.
        s.linha(campo(QStringLiteral("pc_obsct")) + espacos(8) + containt::txt(m, containt::mov::rp_conta));
        s.linha();
        s.linha();
        f.rodape(s);
    }
}

void ContaInternacao::conta_E(TextoConta& s)
{
    // Only an open PLAMTA stay with a record number gets these sheets.
    if (!aberta() || campoprontuario.trimmed().isEmpty() || !plamta())
        return;
    FolhaMedicos f;
    f.titulos = {QStringLiteral("IAPEP - Instituto de Assistencia e previdencia do Estado do Piaui"),
                 QStringLiteral("       Plano Medico de Tratamento e Assistencia - PLAMTA"),
                 QStringLiteral("   Conta Individual Mensal de Servicos Profissionais Prestados"), QString()};
    const QString dtalta = campo(QStringLiteral("pc_dtalta"));
    // Takes seven characters from index 3, which for a dd/mm/yyyy text is the mm/yyyy part. A
    // missing discharge date prints a prompt instead.
    f.mesano = dtalta.isEmpty() ? QStringLiteral("informe a alta") : dtalta.mid(3, 7);
    f.rotulomatricula = QStringLiteral("04. Matr. do PLAMTA.: ");
    f.cabecalho = {
        QStringLiteral("+-----------------------------------+----------+---------------+-----------+-------------"
                       "---------------------------+"),
        QStringLiteral("!                                   !          !               !           !            "
                       "     V A L O R E S          !"),
        QStringLiteral("!Hospital onde o serv. foi Prestado !Fatura No.!  Proced. Cod. !Serv. Prof.!------------"
                       "+-------------+-------------+"),
        QStringLiteral("!                                   !          !               !           ! I A P E P  "
                       "! P L A M T A  ! T O T A L  !"),
        kCintRegraPlamta};
    f.regra = kCintRegraPlamta;
    // Columns: service name (35), an empty invoice column, fee code (15), quantity (3), an empty
    // IAPEP column, unit value (13) and line total (12).
    f.linha = [this](const db::Linha& r) {
        const Decimal qtde = containt::num(r, containt::mov::mv_qtde);
        const Decimal valor = containt::num(r, containt::mov::mv_valor);
        return QStringLiteral("!") + containt::dir(containt::txt(r, containt::mov::sv_nome), 35) +
               QStringLiteral("!          !") + containt::dir(codigohonorario(r), 15) + QStringLiteral("!   ") +
               formataquantidade(qtde, 3) + QStringLiteral("     !            ! ") + formatanumero(valor, 13) +
               QStringLiteral("!") + formatanumero(valorlinha(qtde, valor), 12) + QStringLiteral("!");
    };
    f.vazia = QStringLiteral(
        "!                                   !          !               !           !        "
        "    !              !            !");
    // Only the total column is filled; the IAPEP and PLAMTA columns stay blank.
    f.total = [](const Decimal& total) {
        return QStringLiteral(
                   "!   T O T A L                       !          !               !           !            !   ") +
               espacos(11) + QStringLiteral("!") + formatanumero(total, 12) + QStringLiteral("!");
    };
    f.fundo = kCintRegraPlamta;
    f.rodape = [](TextoConta& t) { assinaturamedico(t, QStringLiteral("Local e data")); };
    folhasmedicos(s, f);
}

// The fee code is looked up from the professional fee table, the fixed "0000" and the procedure;
// when that lookup gives nothing, the service's own sv_classif is used.
QString ContaInternacao::codigohonorario(const db::Linha& r) const
{
    // The table comes from the row's cv_tabprf, so each movement uses its own insurer's fee table.
    const QString codigo = classificacao(containt::txt(r, containt::mov::cv_tabprf), QStringLiteral("0000"),
                                         containt::txt(r, containt::mov::mv_proced));
    return codigo.isEmpty() ? containt::txt(r, containt::mov::sv_classif) : codigo;
}

// Lines 01 to 11 of a physicians' sheet.
void ContaInternacao::identificamedico(TextoConta& s, const db::Linha& m, const QString& rotulomatricula)
{
    ::identificamedico(s,
                       {campo(QStringLiteral("pc_segurad")), campo(QStringLiteral("pc_nome")),
                        campo(QStringLiteral("pc_end")), campo(QStringLiteral("pc_bairro")), rotulomatricula,
                        campo(QStringLiteral("pc_matconv"))},
                       m.mapa());
}

namespace {

// The row rule has a "!" at the fourth joint where the closing rule below has a "+".
const QString kCintRegraPlante = QStringLiteral(
    "+-----------------------------------+-------------+---------------------------------!-------------------------------+");
const QString kCintFundoPlante = QStringLiteral(
    "+-----------------------------------+-------------+---------------------------------+-------------------------------+");

}  // namespace

void ContaInternacao::conta_plante(TextoConta& s)
{
    // Unlike conta_E, PLAMTA stays are not excluded: any open stay with a record number gets these
    // sheets.
    if (!aberta() || campoprontuario.trimmed().isEmpty())
        return;
    FolhaMedicos f;
    f.titulos = {QStringLiteral("IPMT - Instituto de Previdencia e Assist. dos Serv. do Municipio de ") +
                     municipioplante + QLatin1Char(' '),
                 QStringLiteral("  PLANTE - Plano de Saude Especial dos Servidores do Municipio de ") + municipioplante,
                 QString(), QStringLiteral("   Conta Individual Mensal de Servicos Profissionais Prestados"),
                 QString()};
    // No fallback here: a blank discharge date leaves the month/year empty.
    f.mesano = campo(QStringLiteral("pc_dtalta")).mid(3, 7);
    f.rotulomatricula = QStringLiteral("04. Matr. do PLANTE.: ");
    f.cabecalho = {kCintFundoPlante,
                   QStringLiteral(
                       "!Codigo / Procedimento              !  No. Guia   !     O b s e r v a c o e s       !    "
                       "       V A L O R           !"),
                   kCintRegraPlante};
    f.regra = kCintRegraPlante;
    // The value column shows the line total, quantity times value, not the unit value.
    f.linha = [this](const db::Linha& r) {
        const Decimal valor =
            valorlinha(containt::num(r, containt::mov::mv_qtde), containt::num(r, containt::mov::mv_valor));
        // Columns: fee code (8), service name (25), the stay's pc_guia (the same on every row) and
        // the value (12), with the remarks column left blank.
        return QStringLiteral("!") + containt::dir(codigohonorario(r), 8) + QLatin1Char(' ') +
               containt::dir(containt::txt(r, containt::mov::sv_nome), 25) + QStringLiteral(" !  ") +
               containt::dir(campo(QStringLiteral("pc_guia")), 10) +
               QStringLiteral(" !                                 !                   ") + formatanumero(valor, 12) +
               QStringLiteral("!");
    };
    f.vazia = QStringLiteral(
        "!                                   !             !                                 !"
        "                               !");
    f.total = [](const Decimal& total) {
        return QStringLiteral(
                   "!   T O T A L                       !             !                                 !        ") +
               formatanumero(total, 15) + QStringLiteral("        !");
    };
    f.fundo = kCintFundoPlante;
    // Two signature blocks, for the auditing physician and the physician; this footer ends its
    // page itself.
    f.rodape = [](TextoConta& t) {
        t.linha(espacos(4) + QStringLiteral("___________________________________") + espacos(10) +
                QStringLiteral("___________________________________"));
        t.linha(espacos(4) + QStringLiteral("            Local e data") + espacos(10) +
                QStringLiteral("                     Local e data"));
        t.linha();
        t.linha();
        t.linha(QStringLiteral("____________________________________") +
                QStringLiteral("       ____________________________________"));
        t.linha(QStringLiteral("Assinatura/Carimbo Auditor Medico") +
                QStringLiteral("           Assinatura e carimbo Medico"));
        t.linha();
        t.linha();
        t.fimpagina();
    };
    folhasmedicos(s, f);
}

QList<LinhaOutrasDespesas> ContaInternacao::outrasdespesas() const
{
    // A closed stay yields an empty list. Service rows come first, followed by stock items.
    QList<LinhaOutrasDespesas> l;
    if (!aberta())
        return l;
    {
        // These indexes follow the select's column order and must change with it.
        enum : int { sv_tpe, mv_data, cv_tabtax, mv_serv, mv_proced, mv_qtde, mv_valor, sv_nome };
        // Only rows charged to the insurer ('C') without a physician are read; physicians' fees go
        // on their own sheets.
        const db::Linhas servicos =
            le(DM().bdqhm(),
               QStringLiteral("select sv_tpe, mv_data, cv_tabtax, mv_serv, mv_proced, mv_qtde, mv_valor, sv_nome "
                              "from cdmvfinc left join cdserv on mv_serv = sv_codigo left join cdconv on mv_conv = "
                              "cv_codigo where mv_pront = :pront and mv_cobconv = 'C' and mv_medico is null "
                              "order by sv_tpe,mv_serv,mv_ccusto,mv_valor"),
               {{QStringLiteral("pront"), prontuario()}});
        for (const db::Linha r : servicos) {
            LinhaOutrasDespesas d;
            const QString tpe = containt::txt(r, sv_tpe);
            // sv_tpe picks the expense type and TISS table: "G" gives "1" with cv_tisstx, "D"
            // gives "5" with the daily-rate table, and blank, "T", "P" or "E" give "4" with
            // cv_tisstx. Any other code leaves cd and tabela at their defaults.
            if (tpe == QLatin1String("G"))
                d.cd = QStringLiteral("1"), d.tabela = campo(QStringLiteral("cv_tisstx"));
            else if (tpe == QLatin1String("D"))
                d.cd = QStringLiteral("5"), d.tabela = campo(QStringLiteral("cv_tisstxdiaria"));
            else if (tpe.isEmpty() || tpe == QLatin1String("T") || tpe == QLatin1String("P") ||
                     tpe == QLatin1String("E"))
                d.cd = QStringLiteral("4"), d.tabela = campo(QStringLiteral("cv_tisstx"));
            d.data = r[mv_data].toDate();
            d.codigo =
                classificacao(containt::txt(r, cv_tabtax), containt::txt(r, mv_serv), containt::txt(r, mv_proced));
            // Gases: minutes at the value per minute.
            d.qtde = containt::num(r, mv_qtde);
            d.unitario = containt::num(r, mv_valor);
            d.total = valorlinha(d.qtde, d.unitario);
            d.nome = containt::txt(r, sv_nome);
            l << d;
        }
    }
    // The braces around the service block let this enum reuse the name mv_qtde with another index.
    enum : int { mv_tiposip, mv_dtlanc, mv_tabela, mv_item, mv_qtde, mv_vlpv, it_nome };
    // Stock exits are read from the bdqrv database, leaving out the class in session prm92 (rows
    // with no class are kept) and taking only those charged to the insurer.
    const db::Linhas itens =
        le(DM().bdqrv(),
           QStringLiteral("select mv_tiposip, mv_dtlanc, mv_tabela, mv_item, mv_qtde, mv_vlpv, it_nome from cdmvitem, "
                          "cditem where mv_item = it_codigo and (mv_classe is null or mv_classe <> :cl) and "
                          "mv_codpront = :pront and mv_convcx = 'C' order by mv_tiposip,mv_dtlanc,mv_item"),
           {{QStringLiteral("cl"), sessao().prm92}, {QStringLiteral("pront"), prontuario()}});
    for (const db::Linha r : itens) {
        LinhaOutrasDespesas d;
        // Marks an item row, as opposed to the service rows above.
        d.servico = false;
        const QString g = containt::txt(r, mv_tiposip);
        // Odd groups are medication; even ones, "9" and any other code are material.
        const bool medicamento = g.size() == 1 && QStringLiteral("1357").contains(g);
        d.cd = medicamento ? QStringLiteral("2") : QStringLiteral("3");
        d.tabela = campo(medicamento ? QStringLiteral("cv_tissmed") : QStringLiteral("cv_tissmat"));
        d.data = r[mv_dtlanc].toDate();
        const QString tabela = containt::txt(r, mv_tabela);
        const QString item = containt::txt(r, mv_item);
        // The reference classification is cached per table and item, and "first 1" takes a single
        // row when several match.
        d.codigo = lembra(QStringLiteral("it|") + tabela + QLatin1Char('|') + item, [&] {
            return primeiro(DM().bdqhm(),
                            QStringLiteral("select first 1 tbrfpc_classif from cdtabrefpc where tbrfpc_tabela = :tb "
                                           "and tbrfpc_item = :pd"),
                            {{QStringLiteral("tb"), tabela}, {QStringLiteral("pd"), item}});
        });
        d.qtde = containt::num(r, mv_qtde);
        d.unitario = containt::num(r, mv_vlpv);
        d.total = valorlinha(d.qtde, d.unitario);
        d.nome = containt::txt(r, it_nome);
        l << d;
    }
    return l;
}

/*
 * Draws the two TISS guides of a hospital stay on a print canvas as fixed-pitch text with boxes of
 * '+', '-' and '|'. monta hooks rvpdPrintHeader and rvpdPrint to the report's page-header and
 * print events, and both dispatch on m_forma. Resumo prints the whole summary from the account's
 * fields in one pass and has no page header. OutrasDespesas prints a heading per page, then the
 * expense lines in 13-row pages, each page closed by a footer of totals per box. itemguia is
 * shared between the two: the header sets it to 1 and the body counts rows with it.
 */
#include "accounts/internacao/tissinternacao.h"

#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/print/report.h"
#include "platform/text/dates.h"

using text::Decimal;

namespace {

// Every value placed in a box goes through espacosdireita with n set to the box's inner width in
// characters.
QString tiss_dir(const QString& t, int n) { return espacosdireita(t, n); }

// An invalid date and the text::kNoDate marker both give an empty cell instead of a printed date.
QString tiss_data(const QDate& d) { return (!d.isValid() || d == text::kNoDate) ? QString() : text::dateText(d); }

// The ruler of the ten-box expense grid. The blank rows printed at the end of a page repeat these
// box widths (9, 13, 15, 13, 12, 25, 16, 18, 24, 21 characters), so their bars fall under the
// ruler's '+'.
const QString kTissColunas = QStringLiteral("+--------") + QStringLiteral("+------------") +
                             QStringLiteral("+--------------") + QStringLiteral("+------------") +
                             QStringLiteral("+-----------") + QStringLiteral("+------------------------") +
                             QStringLiteral("+---------------") + QStringLiteral("+-----------------") +
                             QStringLiteral("+-----------------------") + QStringLiteral("+-------------------+");

// rvpdPrint sets no size of its own for the expense rows, so they keep the size the header sets
// here.
constexpr double kTissPontosLinhas = 7;

// Prints a whole row and ends it. Rows made of pieces in several font sizes call c.print directly
// and end with c.newLine instead.
void tiss_linha(print::Canvas& c, const QString& t)
{
    c.print(t);
    c.newLine();
}

}  // namespace

// m_conta is a reference, so the account must outlive this object and any report it was hooked to.
TissInternacao::TissInternacao(const ContaInternacao& conta, Forma forma) : m_conta(conta), m_forma(forma) {}

void TissInternacao::monta(print::Report& relatorio)
{
    // Both lambdas capture this, so this object must still exist when the report is generated.
    relatorio.onPageHeader = [this](print::Canvas& c) { rvpdPrintHeader(c); };
    relatorio.onPrint = [this](print::Canvas& c) { rvpdPrint(c); };
}

// Prints the summary guide from top to bottom in a single call: the identification box, then the
// beneficiary, executor, stay and discharge boxes, then blank procedure rows. Every value is read
// from the account's campo by field name.
void TissInternacao::resumo(print::Canvas& c)
{
    // Reads a field of the account by its Latin-1 name.
    const auto f = [this](const char* n) { return m_conta.campo(QString::fromLatin1(n)); };
    // Read once, because the validity is printed both in the first box row and in the beneficiary
    // row.
    const QString validade = f("pc_dtvalidconv");
    c.setFont(QStringLiteral("arial"), 14);
    tiss_linha(c, espacos(60) + QStringLiteral("GUIA DE RESUMO DE INTERNAÇÃO"));
    // The boxes only line up in a fixed-pitch font, so the Arial title is followed by Courier New.
    c.setFont(QStringLiteral("courier new"), 8);
    c.newLines(2);
    const QString r1 = QStringLiteral(
        "+-----------------+---------------------------------+----------------+-------------------+-------------------+"
        "-------------------+");
    tiss_linha(c, r1);
    // The third box is left blank as 14 spaces. Its width matches the third segment of r1.
    tiss_linha(c, QStringLiteral("| ") + tiss_dir(f("cv_ans"), 15) + QStringLiteral(" | ") +
                      tiss_dir(f("pc_tissreg"), 31) + QStringLiteral(" | ") + espacos(14) + QStringLiteral(" | ") +
                      tiss_dir(f("pc_senha"), 16) + QStringLiteral("  | ") + tiss_dir(validade, 15) +
                      QStringLiteral("   | ") + tiss_dir(f("pc_dtadm"), 15) + QStringLiteral("  | "));
    tiss_linha(c, r1);
    // Section captions are 7 points, between box rows at 8 points.
    c.setFontSize(7);
    tiss_linha(c, QStringLiteral("Dados do Beneficiário"));
    c.setFontSize(8);
    const QString r2 =
        QStringLiteral("+--------------------------------+----------------------------+-------------------+");
    tiss_linha(c, r2);
    tiss_linha(c, QStringLiteral("| ") + tiss_dir(f("pc_matconv"), 30) + QStringLiteral(" | ") +
                      tiss_dir(f("pc_plconv"), 26) + QStringLiteral(" | ") + tiss_dir(validade, 15) +
                      QStringLiteral("   | "));
    tiss_linha(c, r2);
    const QString r3 = QStringLiteral(
        "+------------------------------------------------------------------------+------------------------------------+");
    tiss_linha(c, r3);
    tiss_linha(c, QStringLiteral("| ") + tiss_dir(f("pc_nome"), 70) + QStringLiteral(" | ") +
                      tiss_dir(f("pc_cns"), 35) + QStringLiteral("| "));
    tiss_linha(c, r3);
    c.setFontSize(7);
    tiss_linha(c, QStringLiteral("Dados do Contratado Executante"));
    c.setFontSize(8);
    const QString r4 = QStringLiteral(
        "+----------------------+-------------------------------------------------------------+------------------+");
    tiss_linha(c, r4);
    tiss_linha(c, QStringLiteral("| ") + tiss_dir(f("cv_ans"), 20) + QStringLiteral(" | ") +
                      tiss_dir(sessao().emprazao, 60) + QStringLiteral(" | "));
    tiss_linha(c, r4);
    const QString r5 = QStringLiteral(
        "+------+---------------------------------------------------------------+------------------------+-----+-------"
        "------+-------------+");
    // r5 is printed twice around an empty line, which leaves an empty box row.
    tiss_linha(c, r5);
    c.newLine();
    tiss_linha(c, r5);
    c.setFontSize(6);
    tiss_linha(c, QStringLiteral("Dados da Internação"));
    c.setFontSize(8);
    tiss_linha(c, QStringLiteral("+-----------------------+----------------------+--------------------+----------------"
                                 "--------+--------------------------+---------------------------+"));
    // The stay row is built from several print calls in mixed sizes on one line. It is ended by
    // the newLine after the marks.
    c.print(QStringLiteral("| ") + tiss_dir(f("pc_tiss_carater"), 2));
    c.setFontSize(6);
    c.print(QStringLiteral(" |E-eletiva U-urg/emerg"));
    c.setFontSize(8);
    c.print(QStringLiteral("|"));
    // Each pair is an account field and the label that follows its mark. A non-empty field prints
    // " X " before the label and an empty one prints three blanks. For example, a filled
    // pc_mulher_aborto gives " X |aborto |".
    static const char* const marcas[][2] = {{"pc_mulher_gest", "|em gestação |"},
                                            {"pc_mulher_aborto", "|aborto |"},
                                            {"pc_mulher_trans", "|transtorno materno relacionado a gravidez |"},
                                            {"pc_mulher_compl", "|complic. puerpério |"},
                                            {"pc_mulher_rn", "|atend. ao RN na sala parto |"},
                                            {"pc_mulher_neonatal", "|complic noenatal |"},
                                            {"pc_mulher_bx", "|bx. peso <2,5Kg |"},
                                            {"pc_mulher_cesario", "|parto cesário |"},
                                            {"pc_mulher_normal", "|parto normal"}};
    for (const auto& m : marcas)
        c.print((f(m[0]).isEmpty() ? QStringLiteral("   ") : QStringLiteral(" X ")) + QString::fromUtf8(m[1]));
    c.newLine();
    // 142 dashes between two '+' signs: a 144-character rule.
    const QString r144 = QStringLiteral("+") + replica(QStringLiteral("-"), 142) + QStringLiteral("+");
    c.setFontSize(8);
    c.print(r144);
    c.setFontSize(6);
    c.newLine();
    // The pregnancy and neonatal-death captions are printed at 6 points, followed by four blank
    // cells to fill in by hand.
    c.print(
        QStringLiteral("|  |1-grávida 2-até 42 dias após término gestação 3-de 43 a 12 meses após término gestação"));
    c.print(QStringLiteral("|  |qtde óbito neonatal precoce |  |qtde óbito neonatal tardio"));
    for (int i = 0; i < 4; ++i)
        c.print(QStringLiteral("          |"));
    c.setFontSize(8);
    c.newLine();
    tiss_linha(c, r144);
    c.setFontSize(7);
    tiss_linha(c, QStringLiteral("Dados da Saída da Internação"));
    c.setFontSize(8);
    const QString r6 = QStringLiteral(
        "+----------+----------+----------+----------+---------------------------------------+---------------+--------"
        "--------------+-----------------------+");
    tiss_linha(c, r6);
    c.setFontSize(6);
    // Discharge row at 6 points: two diagnosis codes, two empty cells, the accident indicator with
    // its key, the discharge code, the death CID and the death document.
    c.print(QStringLiteral("|") + tiss_dir(f("pc_diag1cid"), 5) + QStringLiteral("|") + tiss_dir(f("pc_diag2cid"), 5) +
            QStringLiteral("|       |       |") + tiss_dir(f("pc_tiss_indacidente"), 2) +
            QStringLiteral("| O-acid. ou doença relacionado ao trabalho 1-trânsito 2-outros |") +
            tiss_dir(f("pc_codalta"), 5) + QStringLiteral("|") + tiss_dir(f("pc_cidobito"), 6) + QStringLiteral("|") +
            tiss_dir(f("pc_doc_obito"), 7) + QStringLiteral(" |"));
    c.setFontSize(8);
    c.newLine();
    tiss_linha(c, r6);
    c.setFontSize(7);
    tiss_linha(c, QStringLiteral("Procedimentos e Exames Realizados"));
    c.setFontSize(8);
    // Fifteen rows with only the left bar are left for writing in procedures. A last bar follows
    // without a line end.
    for (int i = 0; i < 15; ++i)
        tiss_linha(c, QStringLiteral("|"));
    c.print(QStringLiteral("|"));
}

// Only the expense guide has a page heading. The summary prints its own title inside resumo.
void TissInternacao::rvpdPrintHeader(print::Canvas& c)
{
    if (m_forma != Forma::OutrasDespesas)
        return;
    // The rows of each page are numbered from 1 again. The body leaves itemguia at 14 after a full
    // page, and only this line resets it.
    itemguia = 1;
    c.setFont(QStringLiteral("arial"), 14);
    tiss_linha(c, espacos(60) + QStringLiteral("GUIA DE OUTRAS DESPESAS"));
    c.setFont(QStringLiteral("courier new"), 9);
    c.newLines(3);
    const QString r = QStringLiteral("+-----------------+---------------------------------+");
    tiss_linha(c, r);
    tiss_linha(c, QStringLiteral("| ") + tiss_dir(m_conta.campo(QStringLiteral("cv_ans")), 15) + QStringLiteral(" | ") +
                      tiss_dir(m_conta.campo(QStringLiteral("pc_tissreg")), 31) + QStringLiteral(" | "));
    tiss_linha(c, r);
    tiss_linha(c, QStringLiteral("Dados do Contratado Executante"));
    tiss_linha(c, QStringLiteral("+-------------------------+--------------------------------------------------------+-"
                                 "-------------+"));
    // The 170-column rows fit the landscape page only below 8 points.
    c.setFontSize(kTissPontosLinhas);
    // The column heading between two rulers, at the 7-point size that the expense rows below keep.
    tiss_linha(c, kTissColunas);
    tiss_linha(c, QStringLiteral("|6-CD    |") + QStringLiteral("7-Data      | ") + QStringLiteral("8-Hr Inicial | ") +
                      QStringLiteral("9-Hr final | ") + QStringLiteral("10-tabela | ") +
                      QStringLiteral("11-Código do item       | ") + QStringLiteral("12-Qtde      |") +
                      QStringLiteral("13-%Red./Acresc. |  ") + QStringLiteral("14-Valor Unitário R$ | ") +
                      QStringLiteral("15-Valor Total R$ | "));
    tiss_linha(c, kTissColunas);
}

// The footer of one page: field captions at fixed positions, then a totals box placed with moveTo.
// The box has five values from totais, a sixth that is always zero, and their sum. For example,
// totais 10, 20, 0, 5, 0 prints 35 as the general total. In the order of the captions at 18.1,
// totais[0] to [4] fall under 17 to 21, the zero falls under 22 and the sum under 23.
void TissInternacao::rodape(print::Canvas& c, const Decimal totais[5])
{
    c.setFont(QStringLiteral("courier new"), 6);
    c.printXY(1.1, 2.6, QStringLiteral(" Registro ANS                 No. Guia Referenciada"));
    c.printXY(1.1, 4.1,
              QStringLiteral(" Código na Operadora CNPJ/CPF                ") + QStringLiteral("Nome do Contratado") +
                  espacos(73) + QStringLiteral("Código CNES"));
    c.setFontSize(9);
    const QString t = QStringLiteral("+----------------") + replica(QStringLiteral("+-----------------"), 4) +
                      QStringLiteral("+------------------") + QStringLiteral("+-------------------+");
    // A fixed position, so the footer lands in the same place whatever the page holds. The body
    // pads each page to 13 rows before calling here.
    c.moveTo(1, 18);
    c.print(t);
    c.newLine();
    Decimal geral;
    // The general total is the sum of the five boxes only. Lines whose cd is outside 1 to 5 are in
    // none of them.
    for (int i = 0; i < 5; ++i)
        geral += totais[i];
    c.setBold(true);
    c.print(QStringLiteral("| ") + formatanumero(totais[0], 14) + QStringLiteral(" | ") + formatanumero(totais[1], 14) +
            QStringLiteral("  | ") + formatanumero(totais[2], 14) + QStringLiteral("  | ") +
            formatanumero(totais[3], 14) + QStringLiteral("  | ") + formatanumero(totais[4], 14) +
            QStringLiteral("  |  ") + formatanumero(Decimal(), 14) + QStringLiteral("  | ") + formatanumero(geral, 14) +
            QStringLiteral("    |"));
    c.setBold(false);
    c.newLine();
    c.print(t);
    c.setFontSize(6);
    c.printXY(1, 18.1,
              QStringLiteral(" 17 Total gases Medicinais     ") + QStringLiteral("18 Total Medicamentos      ") +
                  QStringLiteral("19 Total Materiais       ") + QStringLiteral("20 Total taxas Diversas         ") +
                  QStringLiteral("21 Total Diárias             ") + QStringLiteral("22 Total Aluguéis           ") +
                  QStringLiteral("23 Total geral       "));
}

// Expense form: each line prints three text lines (values, description, rule) and adds its total
// to box cd. After the 13th row, or after the last line, the page is padded with blank rows and
// closed by the footer. An empty list prints no rows and no footer.
void TissInternacao::rvpdPrint(print::Canvas& c)
{
    if (m_forma == Forma::Resumo) {
        resumo(c);
        return;
    }
    const QList<LinhaOutrasDespesas> linhas = m_conta.outrasdespesas();
    itemguia = 1;
    Decimal totais[5];
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const LinhaOutrasDespesas& l = linhas.at(i);
        QString caixa;
        // A service line with no cd gets a blank three-wide box, so the date column stays aligned.
        if (l.servico)
            caixa = l.cd.isEmpty() ? QStringLiteral("|   | ") : QStringLiteral("| ") + l.cd + QStringLiteral(" | ");
        else
            caixa = QStringLiteral("| ") + l.cd + QStringLiteral(" | ");
        // The row number is the last two characters of itemguia as formatted by formataquantidade.
        // The hour columns are printed as blank "  :  " cells. A service line moves the quantity
        // one column left and makes up for it before the unit value, so the value columns keep
        // their place.
        tiss_linha(c, QStringLiteral("| ") + formataquantidade(itemguia, 2).right(2) + QStringLiteral("-") + caixa +
                          tiss_data(l.data) + QStringLiteral(" | ") + QStringLiteral("    :        |      :      | ") +
                          tiss_dir(l.tabela, 5) + QStringLiteral("    |  ") + tiss_dir(l.codigo, 21) +
                          (l.servico ? QStringLiteral(" |   ") : QStringLiteral("  |   ")) +
                          formataquantidade(l.qtde, 10) +
                          (l.servico ? QStringLiteral("  |                 |  ")
                                     : QStringLiteral(" |                 |  ")) +
                          formatanumero(l.unitario, 16) + QStringLiteral("     | ") + formatanumero(l.total, 14) +
                          QStringLiteral("    |"));
        // The description row: the name in 51 columns followed by 100 blanks, so the closing bar
        // reaches the right edge.
        tiss_linha(c, QStringLiteral("| 16 - descrição ") + tiss_dir(l.nome, 51) + espacos(100) + QStringLiteral(" |"));
        tiss_linha(c, QStringLiteral("+") + replica(QStringLiteral("-"), 168) + QStringLiteral("+"));
        // A cd that is not a number converts to 0, so its line is printed but counted in no box.
        // For example, cd "3" adds to totais[2] and cd "9" adds to none.
        const int cd = l.cd.toInt();
        if (cd >= 1 && cd <= 5)
            totais[cd - 1] += l.total;
        ++itemguia;
        const bool ultima = i + 1 == linhas.size();
        // itemguia passes 13 right after a page's 13th row. For the last line, a page with 4 rows
        // leaves itemguia at 5, and the loop adds the 9 rows 5 to 13. Each padding row is two
        // bordered blank lines and a ruler, the same three lines as a filled row.
        if (itemguia > 13 || ultima) {
            for (; itemguia <= 13; ++itemguia) {
                for (int k = 0; k < 2; ++k)
                    tiss_linha(c, QStringLiteral("|        ") + QStringLiteral("|            ") +
                                      QStringLiteral("|              ") + QStringLiteral("|            ") +
                                      QStringLiteral("|           ") + QStringLiteral("|                        ") +
                                      QStringLiteral("|               ") + QStringLiteral("|                 ") +
                                      QStringLiteral("|                       ") +
                                      QStringLiteral("|                   |"));
                tiss_linha(c, kTissColunas);
            }
            rodape(c, totais);
            // Cleared after each footer, so every page shows only the totals of its own rows.
            for (Decimal& t : totais)
                t = Decimal();
            // No page is started after the last footer, so the report does not end on an empty
            // page.
            if (!ultima)
                c.newPage();
        }
    }
}

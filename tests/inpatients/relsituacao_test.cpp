// The census report as the ward prints it from the census: the list by bed, the list by unit, the
// ward sheet and the summary, read back from the PDF.
#include "inpatients/regras/relsituacao.h"
#include "comum.h"
#include "inpatients/consitac.h"
#include "platform/text/dates.h"
#include "support/pdf.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <functional>

using namespace internacao_teste;

namespace {

// Fixture over Internacoes whose helpers open the census window, drive its report window into a
// PDF, and measure the ink in a rendered page; segundaunidade changes the database and must run
// before the report is printed.
struct RelatorioCenso : Internacoes {
    // The census's "Imprimir", the report window driven by `janela`, printed to `pdf`.
    void pelocenso(const QString& pdf, const std::function<void(QDialog&)>& janela)
    {
        // The printer is pointed at the file before the census window opens, so that the report
        // window's print writes to pdf.
        testing_support::printToFile(user, pdf);
        Tfrmsituacaoacomodacao censo;
        censo.show();
        bool aberta = false;
        // The handler is registered before the census's button is clicked, because the report
        // window is a dialog handled through onDialog; the callback sets aberta, runs the test's
        // steps, and then closes the window with btcancelar.
        user.onDialog[QStringLiteral("frmrelsituacaoacomod")] = [&](QDialog& d) {
            aberta = true;
            janela(d);
            clica(d, "btcancelar");
            return d.result();
        };
        clica(censo, "btimprimir");
        // Without this check, a report window that never opened would skip every expectation
        // inside janela and the test would still pass.
        EXPECT_TRUE(aberta);
    }
    // Clicking a checkbox that is already checked unchecks it, which is how the sheet test turns
    // off op_salta.
    static void marca(QDialog& d, const char* nome) { controle<QAbstractButton>(d, nome)->click(); }
    // The whole text of a PDF, page after page.
    static QString textode(const pdftest::Pdf& p)
    {
        QString t;
        for (int i = 0; i < p.pages(); ++i)
            t += p.text(i) + QLatin1Char('\n');
        return t;
    }
    // Bed 011's stay moved to a second unit and a second cost centre.
    static void segundaunidade()
    {
        // With bed 011 in unit '2' and cost centre '04', the list by unit gets a second heading
        // and sub-total, and the sheet gets a second cost centre; in these tests that bed is PEDRO
        // HENRIQUE's.
        executa(QStringLiteral("insert into cdunidade (un_codigo, un_nome) values ('2', 'UNIDADE CIRURGICA')"));
        executa(QStringLiteral("update cdacomd set lt_unidade = '2', lt_ccusto = '04' where lt_codigo = '011'"));
    }
    // Ink per square centimetre of a box of a page drawn at 150 dpi: bold text carries more.
    static double tinta(const QImage& img, const QRectF& cm)
    {
        // About 59.06 pixels per centimetre, so a box 2 cm wide spans int(118.1) = 118 pixels.
        const double dpc = 150 / 2.54;  // the page drawn at 150 dpi
        const QRect r(int(cm.left() * dpc), int(cm.top() * dpc), int(cm.width() * dpc), int(cm.height() * dpc));
        int escuros = 0;
        // QRect::bottom() is top + height - 1, so the inclusive bounds scan exactly height rows
        // and width columns.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(img.pixel(x, y)) < 128)
                    ++escuros;
        // Dividing by the area in cm² lets two boxes of different heights be compared.
        return escuros / (cm.width() * cm.height());
    }
};

// The admission date of record 0000004, 25 days before the system date, is computed once as text
// for the PDF search in the list-by-bed test.
const QString kAdm005 = text::dateText(QDate::currentDate().addDays(-25));

}  // namespace

TEST_F(RelatorioCenso, TheLinesOfEachLayout)
{
    // These are the two inpatients' admission dates, 25 and 22 days back, derived from hoje() so
    // that the expected lines follow the fixture's date.
    const QString hoje005 = text::dateText(hoje().addDays(-25)), hoje011 = text::dateText(hoje().addDays(-22));
    // With default options the list is landscape and shows only the two occupied beds, then a
    // blank line and a count padded to four digits.
    OpcoesRelSituacao censo;
    RelSituacao r = montarelsituacao(censo);
    EXPECT_TRUE(r.paisagem);
    QStringList textos;
    for (const LinhaRelSituacao& l : r.linhas)
        textos << l.texto;
    EXPECT_EQ(textos, (QStringList{
                          "OC   APARTAMENTO 103                01 0000004 JOSE CARLOS PER " + hoje005 +
                              " 14:00 ANA SOUZA    PARTICULA CAMPINAS   TRATAMENTO C ",
                          "OC   APARTAMENTO 104                01 0000005 PEDRO HENRIQUE  " + hoje011 +
                              " 09:40 ANA SOUZA    UNIMED CA CAMPINAS   APENDICECTOM ",
                          "",
                          "Qtde da pacientes internados: 0002",
                      }));

    // Ordering by unit with insurer "2" keeps only PEDRO HENRIQUE. The output is portrait in font
    // 8, framed by a unit heading and its sub-total, and the procedure column is replaced by the
    // "Urg." and "Cirúrgica" fields.
    OpcoesRelSituacao unidade;
    unidade.ordem = OrdemRelSituacao::Unidade;
    unidade.convenio = QStringLiteral("2");
    r = montarelsituacao(unidade);
    EXPECT_FALSE(r.paisagem);
    EXPECT_EQ(r.fonte, 8);
    textos.clear();
    for (const LinhaRelSituacao& l : r.linhas)
        textos << l.texto;
    EXPECT_EQ(textos, (QStringList{
                          "",
                          "1 UNIDADE DE INTERNACAO",
                          "",
                          "OC   APARTAMENTO 104      0000005 PEDRO HENRIQUE AL " + hoje011 +
                              " 09:40 ANA SOUZA      UNIMED CA CAMPINAS   Urg.   Cirúrgica ",
                          "Sub-total: 1",
                          "",
                          "Qtde da pacientes internados: 0001",
                      }));
    EXPECT_TRUE(r.linhas.at(1).negrito);

    // The sheet with todas lists free beds too, in accommodation order; each bed line is followed
    // by a 130-dash rule.
    OpcoesRelSituacao planilha;
    planilha.planilha = true;
    planilha.todas = true;
    planilha.ordem = OrdemRelSituacao::Acomodacao;
    r = montarelsituacao(planilha);
    ASSERT_GE(r.linhas.size(), 2);
    EXPECT_EQ(r.linhas.at(0).texto, QString(43, QLatin1Char(' ')) + QStringLiteral("APARTAMENTO 101") +
                                        QString(16, ' ') +
                                        QStringLiteral("01 01 !             !             !            !"));
    EXPECT_EQ(r.linhas.at(1).texto, QString(130, QLatin1Char('-')));
    EXPECT_EQ(r.linhas.at(8).texto, hoje005 + QStringLiteral(" 14:00 JOSE CARLOS PEREIRA       APARTAMENTO 103") +
                                        QString(16, ' ') +
                                        QStringLiteral("01 05 !             !             !            !"));
}

TEST_F(RelatorioCenso, StateCodes)
{
    // Each known one-letter state maps to a two-letter code plus two spaces; an unknown letter or
    // an empty state gives an empty string.
    const std::pair<const char*, const char*> casos[] = {{"V", "VG  "}, {"O", "OC  "}, {"M", "MT  "}, {"A", "AB  "},
                                                         {"R", "RS  "}, {"X", ""},     {"", ""}};
    for (const auto& [estado, codigo] : casos)
        EXPECT_EQ(codigoestadorel(QString::fromLatin1(estado)), QString::fromLatin1(codigo)) << estado;
}

TEST_F(RelatorioCenso, TheListByBedFromTheCensus)
{
    const QString pdf = ws.path(QStringLiteral("censo.pdf"));
    // Every bed, by accommodation.
    pelocenso(pdf, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Situação das Acomodações (Pacientes Internados)"));
        // When the window opens, op_al and op_salta are already checked.
        EXPECT_TRUE(controle<QRadioButton>(d, "op_al")->isChecked());
        EXPECT_TRUE(controle<QCheckBox>(d, "op_salta")->isChecked());
        // Marking op_ac and op_td gives the landscape list of every bed, free beds included, in
        // accommodation order.
        marca(d, "op_ac");
        marca(d, "op_td");
        clica(d, "btimprimir");
    });
    {
        pdftest::Pdf p(pdf);
        ASSERT_EQ(p.pages(), 1);
        EXPECT_GT(p.size(0).width(), p.size(0).height()) << "landscape";
        const QString t = p.text(0);
        EXPECT_TRUE(t.contains(QStringLiteral("Situação das Acomodações")));
        EXPECT_TRUE(p.find(0, QStringLiteral("Descricão da Acomodacão")).has_value());
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Procedimento\\s+Perm\\."))));
        // Free beds show state, name and bed only; the codes in accommodation order.
        QStringList ordem;
        // Starting at 0, each bed's top must be below the previous bed's, so the array is the
        // required print order.
        double y = 0;
        for (const char* leito : {"APARTAMENTO 101", "APARTAMENTO 102", "APARTAMENTO 103", "SUITE 301",
                                  "ENFERMARIA 202 LEITO 1", "ENFERMARIA 202 LEITO 2", "BERCARIO 01", "ISOLAMENTO 01",
                                  "APARTAMENTO 104", "APARTAMENTO EXECUTIVO DO ANEXO"}) {
            const auto onde = p.find(0, QString::fromLatin1(leito));
            ASSERT_TRUE(onde) << leito;
            EXPECT_GT(onde->top(), y) << leito;
            y = onde->top();
        }
        // \s+ absorbs the column padding between the state code and the bed name.
        for (const char* linha : {"VG\\s+APARTAMENTO 101", "OC\\s+APARTAMENTO 103", "MT\\s+SUITE 301",
                                  "AB\\s+ENFERMARIA 202 LEITO 1", "RS\\s+ENFERMARIA 202 LEITO 2", "VG\\s+BERCARIO 01"})
            EXPECT_TRUE(t.contains(QRegularExpression(QString::fromLatin1(linha)))) << linha;
        // The patient's name is cut to 15 characters before the admission date and time.
        EXPECT_TRUE(p.find(0, QStringLiteral("0000004 JOSE CARLOS PER ") + kAdm005 + QStringLiteral(" 14:00")));
        EXPECT_TRUE(t.contains(QStringLiteral("Qtde da pacientes internados: 0002")));
    }

    // An insurer with no inpatient: an empty census and its count.
    pelocenso(pdf, [&](QDialog& d) {
        // The typed code is padded to two digits, and the label beside the field shows the
        // insurer's name.
        digita(d, "ed_conv", QStringLiteral("3"));
        EXPECT_EQ(texto(d, "ed_conv"), QStringLiteral("03"));
        EXPECT_EQ(controle<QLabel>(d, "lb_conv")->text(), QStringLiteral("BRADESCO SAUDE"));
        clica(d, "btimprimir");
    });
    {
        pdftest::Pdf p(pdf);
        const QString t = p.text(0);
        // The filtered list has no bed line at all, yet the count is still printed, as 0000.
        EXPECT_FALSE(t.contains(QStringLiteral("OC ")));
        EXPECT_FALSE(t.contains(QStringLiteral("APARTAMENTO")));
        EXPECT_TRUE(t.contains(QStringLiteral("Qtde da pacientes internados: 0000")));
    }

    // A code with no insurer is refused in the field.
    pelocenso(pdf, [&](QDialog& d) {
        // An unknown code empties the field and shows the message in the label; the second entry,
        // "2", is accepted, and only its inpatient is printed.
        digita(d, "ed_conv", QStringLiteral("99"));
        EXPECT_TRUE(texto(d, "ed_conv").isEmpty());
        EXPECT_EQ(controle<QLabel>(d, "lb_conv")->text(), QStringLiteral("Convênio não existe"));
        digita(d, "ed_conv", QStringLiteral("2"));
        clica(d, "btimprimir");
    });
    {
        pdftest::Pdf p(pdf);
        const QString t = p.text(0);
        EXPECT_TRUE(t.contains(QStringLiteral("PEDRO HENRIQUE")));
        EXPECT_FALSE(t.contains(QStringLiteral("JOSE CARLOS")));
        EXPECT_TRUE(t.contains(QStringLiteral("Qtde da pacientes internados: 0001")));
    }
}

TEST_F(RelatorioCenso, TheListByUnitWithItsHeadingsAndSubTotals)
{
    segundaunidade();
    const QString pdf = ws.path(QStringLiteral("unidade.pdf"));
    pelocenso(pdf, [&](QDialog& d) {
        marca(d, "op_un");
        clica(d, "btimprimir");
    });
    pdftest::Pdf p(pdf);
    ASSERT_EQ(p.pages(), 1);
    EXPECT_LT(p.size(0).width(), p.size(0).height()) << "portrait";
    const QString t = p.text(0);
    EXPECT_TRUE(t.contains(QStringLiteral("Desc. Acomodacão")));
    const auto u1 = p.find(0, QStringLiteral("1 UNIDADE DE INTERNACAO"));
    const auto u2 = p.find(0, QStringLiteral("2 UNIDADE CIRURGICA"));
    const auto jose = p.find(0, QStringLiteral("JOSE CARLOS PEREI"));
    const auto pedro = p.find(0, QStringLiteral("PEDRO HENRIQUE AL"));
    const QList<QRectF> subtotais = p.findAll(0, QStringLiteral("Sub-total: 1"));
    const auto qtde = p.find(0, QStringLiteral("Qtde da pacientes internados: 0002"));
    // This is asserted before any dereference, since find returns an empty optional when the text
    // is absent.
    ASSERT_TRUE(u1 && u2 && jose && pedro && qtde);
    ASSERT_EQ(subtotais.size(), 2);
    // Heading, its line, its sub-total; the next unit; the overall count last.
    const double ys[] = {u1->top(),  jose->top(), subtotais.at(0).top(), u2->top(), pedro->top(), subtotais.at(1).top(),
                         qtde->top()};
    // Each position must lie strictly below the one before it, which proves the order heading,
    // line, sub-total for each unit, with the overall count last.
    for (int i = 1; i < int(std::size(ys)); ++i)
        EXPECT_GT(ys[i], ys[i - 1]) << i;
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Urg\\.\\s+Cirúrgica"))));
    // The unit headings are bold: more ink than an ordinary line of as many characters.
    const QImage img = p.image(0, 150);
    const QRectF sub = subtotais.at(0);
    // The heading box borrows the sub-total's width so that both measure the same horizontal span;
    // bold must carry more than 25% more ink per cm².
    const QRectF cab(u1->left(), u1->top(), sub.width(), u1->height());
    EXPECT_GT(tinta(img, cab), 1.25 * tinta(img, sub));
}

TEST_F(RelatorioCenso, TheSheetStartsAPagePerCostCentre)
{
    segundaunidade();
    const QString pdf = ws.path(QStringLiteral("planilha.pdf"));
    // salta true keeps the default-checked op_salta; false clicks it off.
    for (const bool salta : {true, false}) {
        SCOPED_TRACE(salta ? "a page per cost centre" : "one sheet");
        pelocenso(pdf, [&](QDialog& d) {
            marca(d, "op_pl");
            if (!salta)
                marca(d, "op_salta");
            clica(d, "btimprimir");
        });
        pdftest::Pdf p(pdf);
        // Splitting puts the cost centre '04' bed on a second page, so there are 2 pages; without
        // the split there is a single sheet.
        ASSERT_EQ(p.pages(), salta ? 2 : 1);
        EXPECT_GT(p.size(0).width(), p.size(0).height()) << "landscape";
        const QString t0 = p.text(0), tn = p.text(p.pages() - 1);
        EXPECT_TRUE(t0.contains(QStringLiteral("Planilha das Acomodações")));
        EXPECT_TRUE(t0.contains(QRegularExpression(QStringLiteral("!\\s+MANHA\\s+!\\s+TARDE\\s+!\\s+NOITE\\s+!"))));
        EXPECT_TRUE(t0.contains(QStringLiteral("JOSE CARLOS PEREIRA")));
        // PEDRO HENRIQUE appears on the first page only when the sheet is not split.
        EXPECT_EQ(t0.contains(QStringLiteral("PEDRO HENRIQUE ALMEIDA")), !salta);
        EXPECT_TRUE(tn.contains(QStringLiteral("PEDRO HENRIQUE ALMEIDA")));
        // The count comes after the last cost centre, so it appears on the final page.
        EXPECT_TRUE(tn.contains(QStringLiteral("Qtde da pacientes internados: 0002")))
            << "the sheet goes on to its count";
        EXPECT_TRUE(p.find(0, QString(130, QLatin1Char('-'))).has_value());
        EXPECT_TRUE(t0.contains(QRegularExpression(QStringLiteral("APARTAMENTO 103\\s+01\\s+05\\s+(!\\s+){3}!"))));
    }
}

TEST_F(RelatorioCenso, TheSummaryGroupsAddUpToTheInpatients)
{
    // This adds a third inpatient in SUMARE with insurer 02.
    executa(QStringLiteral(
        "insert into cdprt (pc_pront, pc_mat, pc_nome, pc_cidade, pc_prof, pc_conv, pc_medico, pc_dtadm, pc_hradm, "
        "pc_acomod) values ('0000006', '000005', 'LUCAS MENDES', 'SUMARE', 'PEDREIRO', '02', '0001', current_date - 1, "
        "'07:00', '002')"));
    // Bed 002 is marked occupied by the new record, so the census counts 3.
    executa(QStringLiteral("update cdacomd set lt_estado = 'O', lt_pront = '0000006' where lt_codigo = '002'"));
    // Giving record 0000004 the same profession makes PEDREIRO count 2 and leaves PEDRO HENRIQUE
    // under a blank profession.
    executa(QStringLiteral("update cdprt set pc_prof = 'PEDREIRO' where pc_pront = '0000004'"));
    const QString pdf = ws.path(QStringLiteral("resumo.pdf"));
    pelocenso(pdf, [&](QDialog& d) {
        marca(d, "op_rs");
        clica(d, "btimprimir");
    });
    pdftest::Pdf p(pdf);
    // The list with its count fills page 0, and the summary alone fills page 1.
    ASSERT_EQ(p.pages(), 2) << "the summary on a page of its own";
    EXPECT_TRUE(p.text(0).contains(QStringLiteral("Qtde da pacientes internados: 0003")));
    const QString t = p.text(1);
    EXPECT_TRUE(t.contains(QStringLiteral("RESUMO DO CENSO")));
    EXPECT_FALSE(t.contains(QStringLiteral("Qtde da pacientes")));
    // Each grouping's lines, up to the next grouping's title.
    auto grupos = [&](const QString& titulo, const QString& fim) {
        // The end title is searched from after the start, so the slice runs from one title to the
        // next; an empty fim takes the slice to the end of the text.
        const qsizetype a = t.indexOf(titulo), b = fim.isEmpty() ? t.size() : t.indexOf(fim, a + 1);
        EXPECT_GE(a, 0) << titulo.toStdString();
        EXPECT_GT(b, a) << fim.toStdString();
        QMap<QString, int> g;
        // The pattern takes a lazy label and a trailing integer, so "CAMPINAS    2" gives
        // {"CAMPINAS", 2}. Lines without a trailing number are skipped, and repeated labels add
        // up.
        static const QRegularExpression linha(QStringLiteral("^(.*?)\\s*(\\d+)\\s*$"));
        for (const QString& l : t.mid(a + titulo.size(), b - a - titulo.size()).split(QLatin1Char('\n'))) {
            const auto m = linha.match(l);
            if (m.hasMatch())
                g[m.captured(1).simplified()] += m.captured(2).toInt();
        }
        return g;
    };
    const QMap<QString, int> cidades =
        grupos(QStringLiteral("Por cidade"), QStringLiteral("Quantidade de Internados:"));
    // A line made only of a number lands under the empty key after simplified().
    EXPECT_EQ(cidades, (QMap<QString, int>{{"", 0}, {"CAMPINAS", 2}, {"SUMARE", 1}}));
    const auto total = QRegularExpression(QStringLiteral("Quantidade de Internados:\\s+(\\d+)")).match(t);
    ASSERT_TRUE(total.hasMatch());
    // The printed total must equal the sum of the city groups, here 2 + 1 = 3.
    int soma = 0;
    for (int n : cidades)
        soma += n;
    EXPECT_EQ(total.captured(1).toInt(), soma);
    EXPECT_EQ(soma, 3);
    EXPECT_EQ(grupos(QStringLiteral("Por Profissão"), QStringLiteral("Por Convênio")),
              (QMap<QString, int>{{"", 1}, {"PEDREIRO", 2}}));
    EXPECT_EQ(grupos(QStringLiteral("Por Convênio"), QStringLiteral("Por Convênio + Cidade")),
              (QMap<QString, int>{{"", 0}, {"PARTICULAR", 1}, {"UNIMED CAMPINAS", 2}}));
    // The last grouping runs to the end of the page, and simplified() joins the insurer and the
    // city with one space into each key.
    const QMap<QString, int> ambos = grupos(QStringLiteral("Por Convênio + Cidade"), QString());
    EXPECT_EQ(ambos.value(QStringLiteral("UNIMED CAMPINAS CAMPINAS")), 1);
    EXPECT_EQ(ambos.value(QStringLiteral("UNIMED CAMPINAS SUMARE")), 1);
    EXPECT_EQ(ambos.value(QStringLiteral("PARTICULAR CAMPINAS")), 1);
}

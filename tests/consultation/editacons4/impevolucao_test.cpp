// The attendance editor's evolution printout, printed to PDF through the options dialog and read back.
// Patient 000003 has visit 3 today (physician 0001, return) and visit 12 fifteen days ago (consultation).
#include "editor.h"
#include "platform/ui/edit.h"
#include "support/pdf.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace editor_teste;
using testing_support::child;

namespace {

// Formats the date `atras` days before today's clock date as dd/MM/yyyy, the form that the period
// fields and the printout use. For example, dia(0) is today and dia(365) is the default start of
// the period.
QString dia(int atras) { return QDate::currentDate().addDays(-atras).toString(QStringLiteral("dd/MM/yyyy")); }

// Every text of the PDF's pages, in order.
QString textode(const pdftest::Pdf& pdf)
{
    // The pages are appended in page order, each followed by a newline, so indexOf positions in
    // the result can be compared across page breaks to check print order.
    QString t;
    for (int i = 0; i < pdf.pages(); ++i)
        t += pdf.text(i) + QLatin1Char('\n');
    return t;
}

// This fixture sends every print of the editor to a PDF file in the test workspace so that each
// test can read the printed text back. impresso() only reports whether that file exists, so tests
// that print more than once remove the file first and a stale file cannot pass for a new print.
class Impevolucao : public Editor4 {
protected:
    void SetUp() override
    {
        Editor4::SetUp();
        arquivo = ws.path(QStringLiteral("evolucao.pdf"));
        // The handler is looked up by the name the dialog is shown under. It picks the file
        // destination, points it at arquivo and returns Accepted, so the print goes on as if the
        // user had confirmed.
        user.onDialog[QStringLiteral("printOptions")] = [this](QDialog& j) {
            child<QRadioButton>(j, QStringLiteral("destFile"))->click();
            child<QLineEdit>(j, QStringLiteral("fileName"))->setText(arquivo);
            return int(QDialog::Accepted);
        };
    }
    bool impresso() const { return QFile::exists(arquivo); }
    QString arquivo;
};

}  // namespace

TEST_F(Impevolucao, PeriodPrintsEachVisitWithItsHeadedSectionsInOrder)
{
    // Visit 80 is 100 days back, inside the default 365-day period, and fills every headed
    // section. hp_chd holds "LINHA UM", an empty line, "LINHA DOIS" and "LINHA TRES" so that the
    // blank line can be measured later. hp_cexc carries text that must never reach the paper.
    executa(QStringLiteral(
        "insert into cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_cr, hp_descricao, "
        "hp_cqp, hp_chd, hp_cexl, hp_cexg, hp_cantfam, hp_cantpes, hp_cexc, hp_cdt) values (80, '000003', "
        "current_date - 100, '10:00', '0002', '02', 'U', 'QUEDA DE BICICLETA', 'DOR NO JOELHO', "
        "'LINHA UM' || ascii_char(10) || ascii_char(10) || 'LINHA DOIS' || ascii_char(10) || 'LINHA TRES', "
        "'RAIO X NORMAL', 'BEG', 'PAI DIABETICO', 'NEGA ALERGIAS', 'NAO SAI NO PAPEL', 'ENTORSE. GELO')"));
    // Visit 81 is 366 days back, one day before the default start dia(365), so the period must
    // leave it out.
    executa(QStringLiteral(
        "insert into cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_cr, hp_descricao) "
        "values (81, '000003', current_date - 366, '10:00', '0001', '02', 'C', 'FORA DO PERIODO')"));
    // The test sets "R" before printing. It then expects a page wider than tall, and the session
    // value back at "P" once the print is done.
    sessao().orientacao = QStringLiteral("R");
    auto e = abre(3);
    auto* grp = child<QGroupBox>(*e, QStringLiteral("grp"));
    EXPECT_FALSE(grp->isVisible());
    EXPECT_EQ(grp->title(), QStringLiteral("Imprimir somente a evolução atual ?"));
    ASSERT_TRUE(controle<QPushButton>(*e, "btimprimir")->isEnabled());
    // F6 in the evolution box is what shows the print options group. The checks that follow are
    // the group's defaults.
    QTest::keyClick(controle<QTextEdit>(*e, "ev2"), Qt::Key_F6);
    EXPECT_TRUE(grp->isVisible());
    EXPECT_TRUE(controle<QRadioButton>(*e, "op_nao")->isChecked());
    EXPECT_EQ(controle<ui::Edit>(*e, "ed_dtinicio")->text(), dia(365));
    EXPECT_EQ(controle<ui::Edit>(*e, "ed_dtfinal")->text(), dia(0));
    EXPECT_EQ(controle<QPushButton>(*e, "ed_sn")->text(), QStringLiteral("Confirmar"));
    // Confirming with the default period prints straight to the file through the fixture's
    // handler, hides the group and must raise no message.
    controle<QPushButton>(*e, "ed_sn")->click();

    ASSERT_TRUE(impresso());
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    EXPECT_FALSE(grp->isVisible());
    EXPECT_EQ(sessao().orientacao, QStringLiteral("P"));
    const pdftest::Pdf pdf(arquivo);
    EXPECT_GT(pdf.size(0).width(), pdf.size(0).height());
    const QString t = textode(pdf);
    for (const QString& s :
         {QStringLiteral("ATENDIMENTO CLÍNICO"),
          QStringLiteral("Paciente: ") + controle<QLineEdit>(*e, "lb_nomepac")->text(),
          QStringLiteral("Período: ") + dia(365) + QStringLiteral(" a ") + dia(0), QStringLiteral("RETORNO COM EXAMES"),
          QStringLiteral("FADIGA"), QStringLiteral("QUEDA DE BICICLETA"), QStringLiteral("* RETORNO"),
          QStringLiteral("* CONSULTA"), QStringLiteral("* URGÊNCIA"), QStringLiteral("BRADESCO SAUDE"),
          QStringLiteral("UNIMED CAMPINAS"), QStringLiteral("CARLOS ALBERTO LIMA")})
        EXPECT_TRUE(t.contains(s)) << s.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("FORA DO PERIODO")));
    EXPECT_FALSE(t.contains(QStringLiteral("NAO SAI NO PAPEL")));
    // Newest day first.
    EXPECT_LT(t.indexOf(QStringLiteral("RETORNO COM EXAMES")), t.indexOf(QStringLiteral("FADIGA")));
    EXPECT_LT(t.indexOf(QStringLiteral("FADIGA")), t.indexOf(QStringLiteral("QUEDA DE BICICLETA")));
    // Only the visit that has them prints headings, each once and in the printed order.
    const QStringList ordem{QStringLiteral("** QUEIXA PRINCIPAL **"),
                            QStringLiteral("DOR NO JOELHO"),
                            QStringLiteral("LINHA UM"),
                            QStringLiteral("** ANTECEDENTES FAMILIARES **"),
                            QStringLiteral("PAI DIABETICO"),
                            QStringLiteral("** ANTECEDENTES PESSOAIS **"),
                            QStringLiteral("NEGA ALERGIAS"),
                            QStringLiteral("** EXAME GERAL **"),
                            QStringLiteral("BEG"),
                            QStringLiteral("** EXAME COMPLEMENTAR **"),
                            QStringLiteral("RAIO X NORMAL"),
                            QStringLiteral("** DIGNÓSTICO E TRATAMENTO **"),
                            QStringLiteral("ENTORSE. GELO")};
    // count() equal to 1 shows that each item prints once. Each item must also start after the one
    // before it, so headings and their texts alternate in exactly this sequence.
    for (int i = 0; i < ordem.size(); ++i) {
        EXPECT_EQ(t.count(ordem[i]), 1) << ordem[i].toStdString();
        if (i > 0)
            EXPECT_LT(t.indexOf(ordem[i - 1]), t.indexOf(ordem[i])) << ordem[i].toStdString();
    }
    // The visit's description is printed before its first section heading.
    EXPECT_LT(t.indexOf(QStringLiteral("QUEDA DE BICICLETA")), t.indexOf(QStringLiteral("** QUEIXA PRINCIPAL **")));
    // A blank line of the evolution takes no line on paper.
    int pagina = 0;
    // Looks page by page for the page holding "LINHA TRES". All three lines are then measured on
    // that one page, since tops taken from different pages cannot be compared.
    while (pagina < pdf.pages() && !pdf.find(pagina, QStringLiteral("LINHA TRES")))
        ++pagina;
    ASSERT_LT(pagina, pdf.pages());
    const auto um = pdf.find(pagina, QStringLiteral("LINHA UM")), dois = pdf.find(pagina, QStringLiteral("LINHA DOIS")),
               tres = pdf.find(pagina, QStringLiteral("LINHA TRES"));
    ASSERT_TRUE(um && dois && tres);
    // If the empty line took a line on paper, the gap from UM to DOIS would be about twice the gap
    // from DOIS to TRES. Equal gaps, within 0.02, show that it was dropped.
    EXPECT_NEAR(dois->top() - um->top(), tres->top() - dois->top(), 0.02);
}

TEST_F(Impevolucao, DateLineHasTheExactKindLabel)
{
    struct Caso {
        const char* cr;
        const char* rotulo;
    };
    // Codes "C", "R", "U" and "A" map to a label padded to 16 characters, while "X" and "E" print
    // no label at all.
    const Caso casos[] = {{"C", "  * CONSULTA    "},
                          {"R", "  * RETORNO     "},
                          {"U", "  * URGÊNCIA    "},
                          {"A", "  * AGENDADA    "},
                          {"X", ""},
                          {"E", ""}};
    // The body is in a fixed-pitch font: where the insurer name stands tells the label's blanks apart.
    std::optional<double> comrotulo;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cr);
        QFile::remove(arquivo);
        // Each case rewrites the kind code of visit 12, and the editor opened next reads the new
        // value.
        executa(QStringLiteral("update cdhistp set hp_cr = :cr where hp_registro = 12"),
                {{QStringLiteral("cr"), QString::fromLatin1(c.cr)}});
        auto e = abre(3);
        controle<QPushButton>(*e, "btimprimir")->click();
        // Setting both start and end to dia(15) narrows the print to that single day, so the date
        // line searched on page 0 is visit 12's.
        controle<ui::Edit>(*e, "ed_dtinicio")->setText(dia(15));
        controle<ui::Edit>(*e, "ed_dtfinal")->setText(dia(15));
        controle<QPushButton>(*e, "ed_sn")->click();
        ASSERT_TRUE(impresso());
        const pdftest::Pdf pdf(arquivo);
        const QString rotulo = QString::fromUtf8(c.rotulo);
        // simplified() collapses runs of blanks into one. This check therefore covers the words
        // and their order but not the padding, which is measured below.
        const QString linha = QStringLiteral("Data: ") + dia(15) + QStringLiteral(" 09:15 ANA SOUZA ") +
                              (rotulo.isEmpty() ? QString() : rotulo.simplified() + QLatin1Char(' ')) +
                              QStringLiteral("BRADESCO SAUDE");
        EXPECT_TRUE(textode(pdf).simplified().contains(linha)) << textode(pdf).toStdString();
        const auto data = pdf.find(0, QStringLiteral("Data:")), conv = pdf.find(0, QStringLiteral("BRADESCO SAUDE"));
        ASSERT_TRUE(data && conv);
        // "Data: " + date + " " + time + " " + the name in 25 columns + 3 blanks, then the label.
        const double coluna = data->width() / 5;
        const double onde = (conv->left() - data->left()) / coluna;
        EXPECT_NEAR(onde, 6 + 10 + 1 + 5 + 1 + 25 + 3 + rotulo.size(), 0.3);
        if (!rotulo.isEmpty()) {
            if (comrotulo)
                EXPECT_NEAR(conv->left(), *comrotulo, 0.01);
            comrotulo = conv->left();
        }
    }
}

TEST_F(Impevolucao, OneDayPrintsTheSelectedVisitsDayForEveryPhysicianUnlessRestricted)
{
    // The same day as visit 12: another physician's visit, and visits whose physician or insurer has no row.
    executa(QStringLiteral(
        "insert into cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_cr, hp_descricao) "
        "values (82, '000003', current_date - 15, '11:00', '0002', '02', 'C', 'OUTRO MEDICO')"));
    executa(QStringLiteral(
        "insert into cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_cr, hp_descricao) "
        "values (83, '000003', current_date - 15, '12:00', '0099', '02', 'C', 'MEDICO SEM CADASTRO')"));
    executa(QStringLiteral(
        "insert into cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_cr, hp_descricao) "
        "values (84, '000003', current_date - 15, '13:00', '0001', '99', 'R', 'CONVENIO SEM CADASTRO')"));
    struct Caso {
        const char* restrito;
        QStringList impressos, ausentes;
    };
    // With "N", every visit of that day prints, including those whose physician 0099 or insurer 99
    // has no row. Neither today's visit nor the "Período" header appears. With "S", the rows of
    // physicians 0002 and 0099 drop out while the 0001 rows stay.
    const Caso casos[] = {
        {"N",
         {"FADIGA", "OUTRO MEDICO", "MEDICO SEM CADASTRO", "CONVENIO SEM CADASTRO", "CARLOS ALBERTO LIMA"},
         {"Data: " + dia(0), "Período"}},
        {"S", {"FADIGA", "CONVENIO SEM CADASTRO"}, {"OUTRO MEDICO", "MEDICO SEM CADASTRO", "Data: " + dia(0)}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.restrito);
        QFile::remove(arquivo);
        sessao().histrestrito = QString::fromLatin1(c.restrito);
        auto e = abre(3);
        int linha = 0;
        // Finds the grid row whose first column is the date 15 days back. The click that follows
        // makes it the selected visit whose day gets printed.
        while (linha < controle<QTableWidget>(*e, "DBGrid1")->rowCount() &&
               controle<QTableWidget>(*e, "DBGrid1")->item(linha, 0)->text() != dia(15))
            ++linha;
        ASSERT_LT(linha, controle<QTableWidget>(*e, "DBGrid1")->rowCount());
        QTest::mouseClick(controle<QTableWidget>(*e, "DBGrid1")->viewport(), Qt::LeftButton, {},
                          controle<QTableWidget>(*e, "DBGrid1")
                              ->visualRect(controle<QTableWidget>(*e, "DBGrid1")->model()->index(linha, 0))
                              .center());
        controle<QPushButton>(*e, "btimprimir")->click();
        // op_sim answers the group's question of printing only the current evolution, so the
        // selected visit's day is printed instead of a period.
        controle<QRadioButton>(*e, "op_sim")->click();
        controle<QPushButton>(*e, "ed_sn")->click();
        ASSERT_TRUE(impresso());
        const QString t = textode(pdftest::Pdf(arquivo));
        for (const QString& s : c.impressos)
            EXPECT_TRUE(t.contains(s)) << s.toStdString();
        for (const QString& s : c.ausentes)
            EXPECT_FALSE(t.contains(s)) << s.toStdString();
    }
    // The visit with no insurer row has a date line all the same, with no insurer name after the label.
    const QString t = textode(pdftest::Pdf(arquivo)).simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("Data: ") + dia(15) +
                           QStringLiteral(" 13:00 ANA SOUZA * RETORNO CONVENIO SEM CADASTRO")))
        << t.toStdString();
}

TEST_F(Impevolucao, PeriodIsCheckedBeforeAnythingPrints)
{
    struct Caso {
        QString inicio, fim, mensagem;
        bool imprime;
    };
    // 31/02 is not a real date, the blank mask holds no date, 99/99/9999 is out of range, and
    // dia(14) is one day after dia(15), so that start is past the end. Each of these must show its
    // message and write no file.
    const Caso casos[] = {
        {QStringLiteral("31/02/2025"), dia(0), QStringLiteral("Data Inválida !"), false},
        {QStringLiteral("  /  /    "), dia(0), QStringLiteral("Data Inválida !"), false},
        {dia(0), QStringLiteral("99/99/9999"), QStringLiteral("Data Inválida !"), false},
        {dia(14), dia(15), QStringLiteral("Data Inicial Superior a data final !"), false},
        {dia(15), dia(15), QString(), true},
        // A period with no visit prints the page header alone.
        {QStringLiteral("01/01/2001"), QStringLiteral("31/12/2001"), QString(), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.inicio + " a " + c.fim).toStdString());
        QFile::remove(arquivo);
        user.messages.clear();
        auto e = abre(3);
        controle<QPushButton>(*e, "btimprimir")->click();
        controle<ui::Edit>(*e, "ed_dtinicio")->setText(c.inicio);
        controle<ui::Edit>(*e, "ed_dtfinal")->setText(c.fim);
        controle<QPushButton>(*e, "ed_sn")->click();
        EXPECT_EQ(impresso(), c.imprime);
        EXPECT_EQ(user.messages.join('|'), c.mensagem);
        // The options group stays visible when the period is refused, and it hides only when a
        // file was printed.
        EXPECT_EQ(controle<QGroupBox>(*e, "grp")->isVisible(), !c.imprime);
        // Only the 2001 case checks content. The patient header prints, but no "Data:" line does,
        // since no visit falls in that year.
        if (c.inicio == QLatin1String("01/01/2001")) {
            const QString t = textode(pdftest::Pdf(arquivo));
            EXPECT_TRUE(t.contains(QStringLiteral("Paciente: ")));
            EXPECT_FALSE(t.contains(QStringLiteral("Data: ")));
        }
    }
}

TEST_F(Impevolucao, LeavingAPeriodFieldWithABadDateSaysSo)
{
    auto e = abre(3);
    controle<QPushButton>(*e, "btimprimir")->click();
    controle<ui::Edit>(*e, "ed_dtinicio")->setText(QStringLiteral("32/01/2025"));
    // Leaving the start field with 32/01 gives exactly one message. Leaving the end field, which
    // still holds today's default, adds none, and nothing is printed.
    emit controle<ui::Edit>(*e, "ed_dtinicio")->exited();
    emit controle<ui::Edit>(*e, "ed_dtfinal")->exited();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Data Inválida !")});
    EXPECT_FALSE(impresso());
}

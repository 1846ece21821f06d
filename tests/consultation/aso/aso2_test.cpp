// "ASO Modelo 2": the stored text per set of marks, the lists and "voltar", the store as a
// prescription row (refused without a physician, rolled back on failure) and the A4 printout with its
// numbers formatted.
#include "consultation/regras/aso2.h"
#include "asocomum.h"
#include "consultation/janelas/acessivel.h"
#include "platform/db/query.h"
#include "platform/ui/fields.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace aso_teste;
using aso2::Certificado;

namespace {

// The fixed head of the stored text for the fields set in the loop. ed_f " | Ruído" follows
// "Físico: " and so gives two spaces; the other risk lines are empty.
const QString kInicio = QStringLiteral(
    "Empresa: METALURGICA SA\nFísico:  | Ruído\nQuímico: \nBiológico: \nErgonômico: \nAcid.: \nOutros: \n");
// The fixed tail: the untouched date mask "  /  /    " after the label, then empty observations
// and exams.
const QString kFim = QStringLiteral("Avaliação clínica e anamnese ocupacional   /  /    \nobs: \nExames: \n");

}  // namespace

// The stored text is head, then the motive line, then one line per conclusion mark in order, then
// the validity line, then tail.
TEST(Aso2Texto, StoredTextPerMarkSet)
{
    const struct {
        aso2::Motivo motivo;
        QList<int> conclusoes;  // op_c1 .. op_c6 as 1 .. 6
        aso2::Validade validade;
        const char* meio;
    } casos[] = {
        {aso2::Motivo::Nenhum, {}, aso2::Validade::Nenhuma, ""},
        {aso2::Motivo::Admissional, {}, aso2::Validade::Nenhuma, "Motivo da avaliação médica: admissional\n"},
        {aso2::Motivo::Periodico, {}, aso2::Validade::Nenhuma, "Motivo da avaliação médica: periódico\n"},
        {aso2::Motivo::Retorno, {}, aso2::Validade::Nenhuma, "Motivo da avaliação médica: retorno ao trabalho\n"},
        {aso2::Motivo::Mudanca,
         {},
         aso2::Validade::Nenhuma,
         "Motivo da avaliação médica: Mudança de Risco Ocupacional\n"},
        {aso2::Motivo::Demissional, {}, aso2::Validade::Nenhuma, "Motivo da avaliação médica: demissional\n"},
        {aso2::Motivo::Nenhum,
         {1, 2, 3, 4, 5, 6},
         aso2::Validade::Nenhuma,
         "Conclusão sobre cap. laborativa: exercer     \n"
         "Conclusão sobre cap. laborativa: exerce     \n"
         "Conclusão sobre cap. laborativa: exerceu     \n"
         "Conclusão sobre cap. laborativa: apto p/trabalhar em altura \n"
         "Conclusão sobre cap. laborativa: apto p/trabalhar em espaço confinado \n"
         "Conclusão sobre cap. laborativa: inapto     \n"},
        {aso2::Motivo::Nenhum,
         {5},
         aso2::Validade::UmAno,
         "Conclusão sobre cap. laborativa: inapto     \nValidade do exame: um ano APOS RETORNO\n"},
        {aso2::Motivo::Nenhum, {}, aso2::Validade::DoisAnos, "Validade do exame: dois anos APOS RETORNO\n"},
        {aso2::Motivo::Nenhum, {}, aso2::Validade::SeisMeses, "Validade do exame: seis meses APOS RETORNO\n"},
    };
    // A fresh Certificado per case, so marks from one case never carry into the next.
    for (const auto& c : casos) {
        Certificado k;
        k.ed_conv = QStringLiteral("METALURGICA SA");
        k.ed_f = QStringLiteral(" | Ruído");
        k.motivo = c.motivo;
        // Case numbers are 1-based and op_c is 0-based. With all six marked, six conclusion lines
        // come out, ending with "inapto".
        for (int i : c.conclusoes)
            k.op_c[i - 1] = true;
        k.validade = c.validade;
        // The validity text is appended after a space, e.g. "Validade do exame: um ano APOS
        // RETORNO". It appears only when a validity is chosen.
        k.ed_aa = QStringLiteral("APOS RETORNO");
        k.ed_dt = QStringLiteral("  /  /    ");  // the untouched date field
        EXPECT_EQ(aso2::textoarmazenado(k), kInicio + QString::fromUtf8(c.meio) + kFim) << c.meio;
    }
    // The exams keep their own lines and blanks; observations are stored whole.
    Certificado k;
    // Only the date, observations and exams are set here. The typed date replaces the mask, the
    // 200 characters of observations are stored uncut, and the exams start on the line after
    // "Exames: " with their trailing blanks.
    k.ed_dt = QStringLiteral("05/12/2026");
    k.ed_obs = QString(200, QLatin1Char('o'));
    k.ed_ex = QStringLiteral("Hemograma          \nAudiometria       ");
    EXPECT_TRUE(aso2::textoarmazenado(k).endsWith(
        QStringLiteral("Avaliação clínica e anamnese ocupacional 05/12/2026\nobs: ") + QString(200, QLatin1Char('o')) +
        QStringLiteral("\nExames: \nHemograma          \nAudiometria       ")));
}

TEST(Aso2Texto, PrintedConclusionAndValidity)
{
    Certificado k;
    // conclusaoimpressa trims the surrounding blanks of ed_cc when no conclusion is marked.
    k.ed_cc = QStringLiteral("  Apto para a função que:  ");
    EXPECT_EQ(aso2::conclusaoimpressa(k), QStringLiteral("Apto para a função que:"));
    EXPECT_EQ(aso2::validadeimpressa(k), QString());
    EXPECT_EQ(aso2::motivoimpresso(aso2::Motivo::Nenhum), QString());
    // With all six marks the labels follow the trimmed text, joined by " | ", each keeping its own
    // trailing blanks.
    for (bool& c : k.op_c)
        c = true;
    EXPECT_EQ(aso2::conclusaoimpressa(k),
              QStringLiteral(
                  "Apto para a função que: Irá exercer   | Exerce  | Exerceu  | Apto para trabalhar em altura  | "
                  "Apto para trabalhar em espaço confinado  | Inapto     "));
    k.validade = aso2::Validade::SeisMeses;
    k.ed_aa = QStringLiteral("(ver obs)");
    // "seis meses" and ed_aa are joined with two spaces. With no validity chosen the printed text
    // is empty, as tested above.
    EXPECT_EQ(aso2::validadeimpressa(k), QStringLiteral("seis meses  (ver obs)"));
    EXPECT_EQ(aso2::motivoimpresso(aso2::Motivo::Retorno), QStringLiteral("Retorno ao Trabalho"));
}

// By the table: 11 digits give a CPF only, 12 and 13 digits are padded with zeros on the left to a
// 14-digit CNPJ, and fewer than 11 digits give nothing. Punctuation counts for nothing.
TEST(Aso2Texto, CnpjAndCpf)
{
    const struct {
        const char* texto;
        const char* cnpj;
        const char* cpf;
        const char* campocpf;  // the "CPF/CNPJ" field as printed
    } casos[] = {
        {"123456789", "", "", ""},
        {"12345678901", "", "123.456.789-01", "123.456.789-01"},
        {"123456789012", "00.123.456/7890-12", "123.456.789-01", "00.123.456/7890-12"},
        {"1234567890123", "01.234.567/8901-23", "123.456.789-01", "01.234.567/8901-23"},
        {"12345678000195", "12.345.678/0001-95", "123.456.780-00", "12.345.678/0001-95"},
        {"123.456.789-01", "00.012.345/6789-01", "123.456.789-01", "123.456.789-01"},
        {"12.345.678/0001-95", "12.345.678/0001-95", "123.456.780-00", "12.345.678/0001-95"},
        {"1234.5678", "", "", ""},
    };
    for (const auto& c : casos) {
        const QString t = QString::fromLatin1(c.texto);
        EXPECT_EQ(aso2::FormataCNPJ(t), QString::fromLatin1(c.cnpj)) << c.texto;
        EXPECT_EQ(aso2::FormataCpf(t), QString::fromLatin1(c.cpf)) << c.texto;
        // documentoimpresso prints the CPF for an 11-digit value and the CNPJ for 12 or more.
        EXPECT_EQ(aso2::documentoimpresso(t), QString::fromLatin1(c.campocpf)) << c.texto;
    }
}

class Aso2 : public AsoBase {
protected:
    // Builds the window by its class name through criajanela and fills patient 000004's
    // identifying fields before showing it.
    std::unique_ptr<QDialog> abre()
    {
        std::unique_ptr<QDialog> j = criajanela(QStringLiteral("Tfrmaso2"));
        const std::pair<const char*, const char*> campos[] = {{"ed_pac", "000004"},
                                                              {"ed_reg", "9"},
                                                              {"ed_conv", "METALURGICA SA"},
                                                              {"ed_cnpj", "12345678000195"},
                                                              {"ed_nome", "PEDRO HENRIQUE ALMEIDA"},
                                                              {"ed_funcao", "SOLDADOR"},
                                                              {"ed_cpf", "123.456.789-01"},
                                                              {"ed_rg", "45.678.901-2"}};
        for (const auto& [n, v] : campos)
            definetexto(*j, QString::fromLatin1(n), QString::fromLatin1(v));
        j->show();
        return j;
    }
    // Opens a list by its button, checks the named items and takes them back.
    static void escolhe(QDialog& j, const char* botao, const QStringList& marcados)
    {
        child<QAbstractButton>(j, QString::fromLatin1(botao))->click();
        auto* itens = ctl<QListWidget>(j, "itens");
        EXPECT_TRUE(ctl<QGroupBox>(j, "grp")->isVisible());
        for (int i = 0; i < itens->count(); ++i) {
            EXPECT_EQ(itens->item(i)->checkState(), Qt::Unchecked) << "a list always opens unchecked";
            if (marcados.contains(itens->item(i)->text()))
                itens->item(i)->setCheckState(Qt::Checked);
        }
        ctl<QPushButton>(j, "BitBtn1")->click();
        EXPECT_FALSE(ctl<QGroupBox>(j, "grp")->isVisible());
    }
    // The stored rows for patient 000004, the one abre() fills in.
    static QList<QVariantMap> certificados()
    {
        db::Query q(DM().bdqhm(), QStringLiteral("select * from cdreceitaexame where rc_mat = '000004'"));
        return q.rows();
    }
};

TEST_F(Aso2, ListsAndVoltar)
{
    auto j = abre();
    // The lists as offered, by kind.
    const struct {
        const char* botao;
        const char* tipo;
        int itens;
        const char* ultimo;
    } listas[] = {{"pesqmedico", "F", 10, "Outros"},
                  {"SpeedButton1", "Q", 11, "Outros"},
                  {"SpeedButton2", "B", 8, "Outros"},
                  {"SpeedButton3", "E", 13, "Outros"},
                  {"SpeedButton4", "A", 19, "Outros"},
                  {"SpeedButton5", "O", 1, "Sem risco ocupacional específico"},
                  {"BitBtn5", "EX", 6, "Audiometria       "}};
    for (const auto& l : listas) {
        child<QAbstractButton>(*j, QString::fromLatin1(l.botao))->click();
        // Each list button sets sessao().rettexto to the kind of list it opens: "F", "Q", "B",
        // "E", "A", "O" or "EX".
        EXPECT_EQ(sessao().rettexto, QString::fromLatin1(l.tipo));
        auto* itens = ctl<QListWidget>(*j, "itens");
        ASSERT_EQ(itens->count(), l.itens) << l.tipo;
        EXPECT_EQ(itens->item(l.itens - 1)->text(), QString::fromUtf8(l.ultimo)) << l.tipo;
        // BitBtn1 closes each list before the next button opens another.
        ctl<QPushButton>(*j, "BitBtn1")->click();
    }
    const struct {
        const char* botao;
        const char* campo;
        QStringList marcados;
        const char* esperado;
    } casos[] = {
        {"pesqmedico", "ed_f", {QStringLiteral("Frio"), QStringLiteral("Ruído")}, " | Ruído | Frio"},
        {"pesqmedico", "ed_f", {}, ""},
        {"SpeedButton4", "ED_A", {QStringLiteral("Eletricidade")}, " | Eletricidade"},
    };
    for (const auto& c : casos) {
        // The field is set to "ANTES" first, so the check proves a choice replaces the field
        // rather than adding to it.
        ctl<QLineEdit>(*j, c.campo)->setText(QStringLiteral("ANTES"));
        escolhe(*j, c.botao, c.marcados);
        // Items come out in list order, not in the order they were named. Frio and Ruído give " |
        // Ruído | Frio", and choosing nothing empties the field.
        EXPECT_EQ(ctl<QLineEdit>(*j, c.campo)->text(), QString::fromUtf8(c.esperado)) << c.esperado;
    }
    // Chosen exams go into ed_ex one per line, trailing blanks kept.
    escolhe(*j, "BitBtn5", {QStringLiteral("Hemograma          "), QStringLiteral("Audiometria       ")});
    EXPECT_EQ(ctl<QPlainTextEdit>(*j, "ed_ex")->toPlainText(),
              QStringLiteral("Hemograma          \nAudiometria       "));
    // "R1": the usual set.
    ctl<QPushButton>(*j, "BitBtn2")->click();
    // The R1 set writes ed_f with no leading blank, unlike a list choice.
    EXPECT_EQ(ctl<QLineEdit>(*j, "ed_f")->text(), QStringLiteral("| Ruído | Frio | Umidade"));
    EXPECT_EQ(ctl<QLineEdit>(*j, "ED_Q")->text(), QStringLiteral("Tintas | Solventes"));
    EXPECT_EQ(ctl<QPlainTextEdit>(*j, "ed_ex")->toPlainText(), QStringLiteral("Hemograma\nSumário de Urina"));
}

TEST_F(Aso2, GravarStoresOnePrescriptionRow)
{
    auto j = abre();
    escolhe(*j, "pesqmedico", {QStringLiteral("Ruído"), QStringLiteral("Frio")});
    // aso72 stores "periódico" as the motive and op_c2 stores "exerce".
    ctl<QRadioButton>(*j, "aso72")->setChecked(true);
    ctl<QCheckBox>(*j, "op_c2")->setChecked(true);
    ctl<QRadioButton>(*j, "op_a1")->setChecked(true);
    // op_a4 clears the validity set by op_a1, so the stored text has no validity line.
    ctl<QRadioButton>(*j, "op_a4")->setChecked(true);  // "Desmarcar": no validity after all
    ctl<QLineEdit>(*j, "ed_obs")->setText(QStringLiteral("SEM RESTRICOES"));
    ctl<QPushButton>(*j, "btgravar")->click();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Gravado com sucesso ")});
    // The save leaves sessao().rettexto empty.
    EXPECT_TRUE(sessao().rettexto.isEmpty());
    const QList<QVariantMap> r = certificados();
    ASSERT_EQ(r.size(), 1);
    const QVariantMap& m = r.first();
    // The row's date is compared with the server's date, not the local clock.
    const QDateTime agora = DM().dataservidor();
    EXPECT_EQ(m.value(QStringLiteral("rc_medico")).toString(), QStringLiteral("0001")) << "the logged physician";
    EXPECT_EQ(m.value(QStringLiteral("rc_usuario")).toString(), QStringLiteral("MED"));
    EXPECT_EQ(m.value(QStringLiteral("rc_tipo")).toString(), QStringLiteral("R"));
    EXPECT_EQ(m.value(QStringLiteral("rc_data")).toDate(), agora.date());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$"))
                    .match(m.value(QStringLiteral("rc_hora")).toString())
                    .hasMatch());
    // rc_texto is read as bytes and decoded as UTF-8. Its lines end in CR LF, unlike
    // textoarmazenado's LF.
    const QString texto = QString::fromUtf8(m.value(QStringLiteral("rc_texto")).toByteArray());
    EXPECT_EQ(texto,
              QStringLiteral("Empresa: METALURGICA SA\r\nFísico:  | Ruído | Frio\r\nQuímico: \r\nBiológico: "
                             "\r\nErgonômico: \r\nAcid.: \r\nOutros: \r\nMotivo da avaliação médica: "
                             "periódico\r\nConclusão sobre cap. laborativa: exerce     \r\nAvaliação "
                             "clínica e anamnese ocupacional   /  /    \r\nobs: SEM RESTRICOES\r\nExames: \r\n"));
    // The window stays, with its data.
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(ctl<QLineEdit>(*j, "ed_f")->text(), QStringLiteral(" | Ruído | Frio"));
}

// Three cases: no patient refuses the save, a user with no professional still saves, and a failing
// insert stores nothing and keeps the window.
TEST_F(Aso2, GravarRefusedOrRolledBack)
{
    // No patient: refused, nothing stored.
    {
        auto j = abre();
        // An empty ed_pac stops the save before anything is written.
        ctl<QLineEdit>(*j, "ed_pac")->clear();
        ctl<QPushButton>(*j, "btgravar")->click();
        EXPECT_EQ(user.messages,
                  QStringList{QStringLiteral("Para gravar a receita é necessário selecionar o paciente")});
        EXPECT_TRUE(certificados().isEmpty());
    }
    // A user who is no professional stores it, with no professional.
    sessao().usresp.clear();
    {
        user.messages.clear();
        auto j = abre();
        ctl<QPushButton>(*j, "btgravar")->click();
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Gravado com sucesso ")});
        ASSERT_EQ(certificados().size(), 1);
        EXPECT_EQ(certificados().front().value(QStringLiteral("rc_medico")).toString(), QString());
        // The row is removed so the third case starts with none.
        atendimento_teste::executa(QStringLiteral("delete from cdreceitaexame"));
    }
    // The insert fails mid-save.
    atendimento_teste::entracomomedico();
    // The trigger raises e_teste before every insert into cdreceitaexame, so the save fails in the
    // middle.
    atendimento_teste::executa(QStringLiteral("create exception e_teste 'falha'"));
    atendimento_teste::executa(
        QStringLiteral("create trigger t_teste for cdreceitaexame before insert as begin exception e_teste; end"));
    auto j = abre();
    ctl<QLineEdit>(*j, "ED_B")->setText(QStringLiteral(" | Fungos"));
    user.messages.clear();
    ctl<QPushButton>(*j, "btgravar")->click();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("ASO não gravado !")});
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(ctl<QLineEdit>(*j, "ED_B")->text(), QStringLiteral(" | Fungos"));
    atendimento_teste::executa(QStringLiteral("drop trigger t_teste"));
    // The failed save left no row behind.
    EXPECT_TRUE(certificados().isEmpty());
}

// The date of the clinical evaluation, typed: an impossible date is refused by the save and nothing
// is stored; a real one (a leap day too) is stored as typed.
TEST_F(Aso2, GravarRefusesAnImpossibleDate)
{
    const struct {
        const char* digitado;
        const char* mensagem;
        int linhas;
    } casos[] = {
        {"31022024", "Data Inválida !", 0},
        {"30022024", "Data Inválida !", 0},
        {"29022024", "Gravado com sucesso ", 1},
    };
    for (const auto& c : casos) {
        // The table is emptied each round, so the row count belongs to this case alone.
        atendimento_teste::executa(QStringLiteral("delete from cdreceitaexame"));
        user.messages.clear();
        auto j = abre();
        // The window is made active so that setFocus and the typed keys reach the date field.
        QApplication::setActiveWindow(j.get());
        auto* dt = ctl<ui::DateField>(*j, "ed_dt");
        dt->setFocus();
        // Typing starts at the field's first position, so the eight digits fill day, month and
        // year.
        dt->home(false);
        QTest::keyClicks(dt, QString::fromLatin1(c.digitado));
        ctl<QPushButton>(*j, "btgravar")->click();
        EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(c.mensagem)}) << c.digitado;
        const QList<QVariantMap> r = certificados();
        ASSERT_EQ(r.size(), c.linhas) << c.digitado;
        EXPECT_TRUE(j->isVisible());
        if (c.linhas == 0) {
            // A refused date sends focus back to the date field.
            EXPECT_EQ(QApplication::focusWidget(), dt) << c.digitado;
            continue;
        }
        // 29/02/2024 is a real leap day and is stored as typed.
        EXPECT_TRUE(QString::fromUtf8(r.front().value(QStringLiteral("rc_texto")).toByteArray())
                        .contains(QStringLiteral("Avaliação clínica e anamnese ocupacional 29/02/2024\r\n")));
    }
}

TEST_F(Aso2, PrintoutOnA4)
{
    auto j = abre();
    ctl<QLineEdit>(*j, "ed_f")->setText(QStringLiteral(" | Ruído | Frio"));
    ctl<QRadioButton>(*j, "aso71")->setChecked(true);
    ctl<QCheckBox>(*j, "op_c1")->setChecked(true);
    ctl<QCheckBox>(*j, "op_c5")->setChecked(true);
    ctl<QRadioButton>(*j, "op_a2")->setChecked(true);
    ctl<QLineEdit>(*j, "ed_aa")->setText(QStringLiteral("RENOVAVEL"));
    ctl<ui::DateField>(*j, "ed_dt")->setValue(QDate(2026, 12, 5));
    ctl<QPlainTextEdit>(*j, "ed_ex")->setPlainText(QStringLiteral("AUDIOMETRIA TONAL"));
    // 80 "A" + 80 "B" = 160 characters followed by "CORTADO". The printout keeps the first 160
    // only.
    ctl<QLineEdit>(*j, "ed_obs")
        ->setText(QString(80, QLatin1Char('A')) + QString(80, QLatin1Char('B')) + QStringLiteral("CORTADO"));
    ctl<QLineEdit>(*j, "T2")->setText(QStringLiteral("DR. COORDENADOR"));
    // previaem gives the path of the PDF file that the next print is read back from.
    const QString arquivo = previaem(QStringLiteral("aso2.pdf"));
    ctl<QPushButton>(*j, "btimprimir")->click();
    const pdftest::Pdf pdf(arquivo);
    EXPECT_EQ(pdf.pages(), 1);
    // One A4 page in portrait: width less than height.
    EXPECT_LT(pdf.size(0).width(), pdf.size(0).height());
    const QString t = pdf.text(0);
    for (const char* s : {"ATESTADO DE SAÚDE OCUPACIONAL",
                          "(Portaria SEPRT no. 6.734/2020)",
                          "1. IDENTIFICAÇÃO DA EMPRESA:",
                          "METALURGICA SA",
                          "12.345.678/0001-95",
                          "2. IDENTIFICAÇÃO DO FUNCIONÁRIO:",
                          "PEDRO HENRIQUE ALMEIDA",
                          "45.678.901-2",
                          "SOLDADOR",
                          "123.456.789-01",
                          "3. MOTIVO DA AVALIAÇÃO MÉDICA:",
                          "Admissional",
                          "4. RISCOS EXISTENTES NA ATIVIDADE DO EMPREGADO:",
                          "| Ruído | Frio",
                          "5. PROCEDIMENTOS MÉDICOS A QUE FOI SUBMETIDO(A):",
                          "05/12/2026",
                          "6. EXAMES COMPLEMENTARES",
                          "AUDIOMETRIA TONAL",
                          "OBSERVAÇÕES",
                          "7. CONCLUSÃO SOBRE A CAPACIDADE LABORATIVA:",
                          "Apto para a função que: Irá exercer",
                          "| Inapto",
                          "8. VALIDADE DO EXAME MÉDICO:",
                          "dois anos",
                          "RENOVAVEL",
                          "Responsável pelo PCMSO-CRM",
                          "DR. COORDENADOR",
                          "Médico Examinador - CRM",
                          "Assinatura do funcionário",
                          "1a. via empresa 2a via do funcionário"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    EXPECT_TRUE(t.contains(QString(80, QLatin1Char('A'))));
    EXPECT_TRUE(t.contains(QString(80, QLatin1Char('B'))));
    EXPECT_FALSE(t.contains(QStringLiteral("CORTADO"))) << "observations stop at 160 characters";

    // 14 digits in "CPF/CNPJ" print as a CNPJ; too short numbers print nothing.
    ctl<QLineEdit>(*j, "ed_cpf")->setText(QStringLiteral("98765432000110"));
    ctl<QLineEdit>(*j, "ed_cnpj")->setText(QStringLiteral("1234"));
    const QString outro = previaem(QStringLiteral("aso2b.pdf"));
    ctl<QPushButton>(*j, "btimprimir")->click();
    const QString t2 = textopdf(outro);
    EXPECT_TRUE(t2.contains(QStringLiteral("98.765.432/0001-10"))) << t2.toStdString();
    EXPECT_FALSE(t2.contains(QStringLiteral("987.654.320-00")));
    EXPECT_FALSE(t2.contains(QStringLiteral("1234")));
}

TEST_F(Aso2, ReadAloudWithTheirNames)
{
    auto j = abre();
    // Checks every control of the window for its accessible name.
    acessivel::conferejanela(*j);
    // Enter moves on to the next field.
    QApplication::setActiveWindow(j.get());
    ctl<QLineEdit>(*j, "ed_nome")->setFocus();
    // Return in ed_nome must move focus to ed_funcao.
    QTest::keyClick(ctl<QLineEdit>(*j, "ed_nome"), Qt::Key_Return);
    EXPECT_TRUE(ctl<QLineEdit>(*j, "ed_funcao")->hasFocus());
    // Opening a list shows more controls, so the window is checked again with the list open.
    ctl<QToolButton>(*j, "SpeedButton2")->click();
    acessivel::conferejanela(*j);
}

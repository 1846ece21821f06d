// "Atestados Pré-Definidos": the texts of the five models, the store as a prescription row and the
// print on prescription paper, the road from the attendance editor, the failures that keep the window,
// the day field, the CID lookup and the DUNAR A4 hand-over.
#include "prescriptions/atestados.h"
#include "attendance/atendpac.h"
#include "attendance/registro.h"
#include "comum.h"
#include "consultation/registro.h"
#include "foundation/consulta.h"
#include "foundation/janelas.h"
#include "foundation/regras/extenso.h"
#include "prescriptions/receita.h"
#include "prescriptions/registro.h"

#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using namespace receita_teste;
using atendimento_teste::coluna;
using atendimento_teste::executa;
using testing_support::child;
using testing_support::ScriptedUser;

namespace {

// Finds a child of type T by object name; the name is read as Latin-1, so widget names passed here
// must be plain ASCII or Latin-1.
template <typename T>
T* campo(QObject& j, const char* nome)
{
    return child<T>(j, QString::fromLatin1(nome));
}

// Counts rows of cdreceitaexame whose condition holds; the text is pasted after "where" as raw
// SQL, and the default "1 = 1" counts every row.
int certificados(const QString& onde = QStringLiteral("1 = 1"))
{
    return db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdreceitaexame where ") + onde).toInt();
}

// The four note lines the medical model adds after its blank lines; in the cases below they appear
// for 15 days or fewer and are absent at 16 and 30.
const QStringList notaRgps{QString::fromUtf8("Nota: Este atestado é válido para as finalidades previstas "),
                           QStringLiteral("no art. 86 da RGPS, aprovado pelo Decreto No. 60.501,"),
                           QString::fromUtf8("de 14/03/1967 e será expedido para justificativa de 01 a 15 "),
                           QString::fromUtf8("dias de afastamento.")};

}  // namespace

// Worked cases for the day count: an empty field becomes "1 (Um)", "0" keeps the numeral with
// empty words "0 ()", and "05" keeps its leading zero while the words read "Cinco".
TEST(AtestadoTexto, MedicoPorDias)
{
    // One row per case: the typed days, the expected second line, and whether the note follows.
    const struct {
        const char* dias;
        const char* linha2;
        bool nota;
    } casos[] = {
        {"", "portador do Docto. CPF 123, necessita de 1 (Um) dias", true},
        {"0", "portador do Docto. CPF 123, necessita de 0 () dias", true},
        {"1", "portador do Docto. CPF 123, necessita de 1 (Um) dias", true},
        {"05", "portador do Docto. CPF 123, necessita de 05 (Cinco) dias", true},
        {"15", "portador do Docto. CPF 123, necessita de 15 (Quinze) dias", true},
        {"16", "portador do Docto. CPF 123, necessita de 16 (Dezesseis) dias", false},
        {"30", "portador do Docto. CPF 123, necessita de 30 (Trinta) dias", false},
    };
    for (const auto& c : casos) {
        atestado::Campos campos;
        campos.dias = QString::fromLatin1(c.dias);
        campos.paciente = QStringLiteral("JOSE DA SILVA");
        campos.docto = QStringLiteral("CPF 123");
        campos.cid = QStringLiteral("J11");
        // Four text lines then four empty lines, whatever the day count.
        QStringList esperado{QStringLiteral("Atesto que o Sr(a). JOSE DA SILVA,"),
                             QString::fromUtf8(c.linha2),
                             QString::fromUtf8("de afastamento, a partir desta data por motivo de doença."),
                             QStringLiteral("CID-10 J11"),
                             QString(),
                             QString(),
                             QString(),
                             QString()};
        // The note goes after the blank lines, so a case with the note has twelve lines and one
        // without has eight.
        if (c.nota)
            esperado << notaRgps;
        EXPECT_EQ(atestado::texto(atestado::Modelo::Medico, campos), esperado) << c.dias;
    }
}

// One filled Campos serves every model, so each case also checks that a model reads only its own
// fields: paciente1/docto1 for accompaniment, paciente3/docto3 for aptitude, avulso for free text.
TEST(AtestadoTexto, OutrosModelos)
{
    atestado::Campos c;
    c.paciente1 = QStringLiteral("ANA");
    c.docto1 = QStringLiteral("RG 9");
    c.nome = QStringLiteral("PEDRO");
    c.parentesco = QStringLiteral("Pai");
    c.doctoacomp = QStringLiteral("RG 7");
    c.paciente3 = QStringLiteral("LUIZ");
    c.docto3 = QStringLiteral("CPF 1");
    // The free text is split on its newline into two lines.
    c.avulso = QStringLiteral("LIVRE\nSEGUNDA");
    // The attendance model's three expected lines are those that textoatendimento gives for "ANA".
    c.atendimento = atestado::textoatendimento(QStringLiteral("ANA"));
    const struct {
        atestado::Modelo modelo;
        QStringList linhas;
    } casos[] = {
        {atestado::Modelo::Acompanhamento,
         {QStringLiteral("Atesto para os devidos fins, a pedido, que o(a)"), QStringLiteral("Sr(a).ANA, Docto. RG 9, "),
          QStringLiteral("paciente sob meus cuidados, foi atendido(a)"),
          QStringLiteral("nesta data, tendo sido acompanhado(a) pelo seu"), QStringLiteral("Pai, Sr(a). PEDRO"),
          QStringLiteral("docto. RG 7")}},
        {atestado::Modelo::Aptidao,
         {QStringLiteral("Atesto que o(a) Sr.(a) LUIZ,"), QStringLiteral("portador(a) docto CPF 1, encontra-se,"),
          QString::fromUtf8("em boas condições de saúde, para exercer "), QStringLiteral("suas atividades. ")}},
        {atestado::Modelo::Atendimento,
         {QStringLiteral("Declaro que o(a) Sr.(a) ANA,"),
          QString::fromUtf8("deu entrada neste estabelecimento de saúde "),
          QString::fromUtf8("para uma consulta médica, nesta data.")}},
        {atestado::Modelo::Avulso, {QStringLiteral("LIVRE"), QStringLiteral("SEGUNDA")}},
        {atestado::Modelo::Nenhum, {}},
    };
    // Nenhum yields an empty list, which the window treats as no model chosen.
    for (const auto& k : casos)
        EXPECT_EQ(atestado::texto(k.modelo, c), k.linhas) << int(k.modelo);
    // From six CRLF-separated stamp lines the DUNAR stamp keeps L1, L2, L3 and L5: the fourth and
    // sixth are dropped.
    EXPECT_EQ(atestado::carimbodunar(QStringLiteral("L1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6")),
              (QStringList{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3"), QStringLiteral("L5")}));
}

// Each test starts with the session date set to the server's date as dd/MM/yyyy and the
// prescription windows registered, so criajanela can build Tfrmatestados by name.
class Atestados : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        sessao().datasis = DM().dataservidor().date().toString(QStringLiteral("dd/MM/yyyy"));
        registrajanelasreceitas();
    }
    void TearDown() override
    {
        // The DUNAR test installs a hook that captures its own locals; clearing it here keeps that
        // lambda from outliving the test.
        visualizaatestadoa4dunar() = nullptr;
        Base::TearDown();
    }
    // The window as the prescription window fills it.
    std::unique_ptr<QDialog> abre(const QString& mat = QStringLiteral("000001"))
    {
        // Fills the same fields the prescription window fills before showing it; an empty mat
        // means no registered patient, which only allows printing.
        auto j = criajanela(QStringLiteral("Tfrmatestados"));
        definetexto(*j, QStringLiteral("ed_mat"), mat);
        definetexto(*j, QStringLiteral("ed_med"), QStringLiteral("0001"));
        // Five stamp lines, so the DUNAR hand-over can be checked against the first, third and
        // fifth of them.
        definetexto(*j, QStringLiteral("ed_carimbo"),
                    QStringLiteral("DRA. ANA SOUZA\nCRM-SP 123456\nCLINICA\nLINHA 4\nLINHA 5"));
        definetexto(*j, QStringLiteral("ed_pc"), QStringLiteral("MARIA APARECIDA DOS SANTOS"));
        definetexto(*j, QStringLiteral("ed_pc1"), QStringLiteral("MARIA APARECIDA DOS SANTOS"));
        j->show();
        return j;
    }
    // Records the messages and dialogs shown and answers dialogs through the handlers set in
    // onDialog.
    ScriptedUser user;
};

// Every tab starts hidden, and the attendance text is already built from ed_pc.
TEST_F(Atestados, OpensWithNoModelAndTheAttendanceText)
{
    auto j = abre();
    auto* pg = campo<QTabWidget>(*j, "pg");
    ASSERT_EQ(pg->count(), 5);
    const QStringList abas{QString::fromUtf8("Médico"), QStringLiteral("Acompanhamento"), QString::fromUtf8("Aptidão"),
                           QStringLiteral("Avulso"), QStringLiteral("Atendimento")};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pg->tabText(i), abas[i]);
        EXPECT_FALSE(pg->isTabVisible(i)) << i;
    }
    // The lines from textoatendimento are joined with newlines in the edit box.
    EXPECT_EQ(campo<QPlainTextEdit>(*j, "ed_ta")->toPlainText(),
              QString::fromUtf8("Declaro que o(a) Sr.(a) MARIA APARECIDA DOS SANTOS,\n"
                                "deu entrada neste estabelecimento de saúde \n"
                                "para uma consulta médica, nesta data."));
    const struct {
        const char* botao;
        int aba;
    } escolhas[] = {{"op_2", 1}, {"op_9", 3}, {"op_4", 4}, {"op_3", 2}, {"op_1", 0}};
    for (const auto& e : escolhas) {
        campo<QRadioButton>(*j, e.botao)->click();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(pg->isTabVisible(i), i == e.aba) << e.botao << " " << i;
    }
    // Escape does not close it.
    QTest::keyClick(j.get(), Qt::Key_Escape);
    EXPECT_TRUE(j->isVisible());
}

TEST_F(Atestados, StoresPrintsAndCloses)
{
    auto j = abre();
    // op_2 selects the accompaniment model; ed_doc was never filled, which is why the stored text
    // reads "Docto. , ".
    campo<QRadioButton>(*j, "op_2")->click();
    campo<QLineEdit>(*j, "ed_pr")->setText(QStringLiteral("Filha"));
    campo<QLineEdit>(*j, "ed_nm")->setText(QStringLiteral("JOANA"));
    campo<QLineEdit>(*j, "ed_dc")->setText(QStringLiteral("RG 55"));
    const QString pdf = ws.dir() + QStringLiteral("/atestado.pdf");
    // Sends the print to this PDF file instead of a printer.
    paraarquivo(user, pdf);
    campo<QPushButton>(*j, "btgravar")->click();
    // No message means both the insert and the print went through.
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(j->result(), int(QDialog::Accepted));
    // Orientation "R" and an empty paper field, since op_a4 was left unchecked.
    EXPECT_EQ(sessao().orientacao, QStringLiteral("R"));
    EXPECT_TRUE(sessao().papel.isEmpty());
    ASSERT_EQ(certificados(), 1);
    // The stored text is the model's lines joined with CRLF.
    const QString texto = QStringLiteral(
        "Atesto para os devidos fins, a pedido, que o(a)\r\nSr(a).MARIA APARECIDA DOS SANTOS, Docto. , \r\n"
        "paciente sob meus cuidados, foi atendido(a)\r\nnesta data, tendo sido acompanhado(a) pelo seu\r\n"
        "Filha, Sr(a). JOANA\r\ndocto. RG 55");
    // The row carries the patient and doctor codes, type 'R', the session user, today's date and a
    // five-character time.
    EXPECT_EQ(certificados(
                  QStringLiteral("rc_mat = '000001' and rc_medico = '0001' and rc_tipo = 'R' and "
                                 "rc_usuario = 'MED' and rc_data = current_date and char_length(rc_hora) = 5")),
              1);
    EXPECT_EQ(coluna(QStringLiteral("select rc_texto from cdreceitaexame")), texto);
    const QString t = pdftest::Pdf(pdf).text(0);
    for (const char* esperado : {"ATESTADO DE ACOMPANHAMENTO", "Filha, Sr(a). JOANA", "DRA. ANA SOUZA"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
}

TEST_F(Atestados, OnlyPrintStoresNothingAndA4SetsThePaper)
{
    // Empty mat: the store is refused but the print button still works.
    auto j = abre(QString());
    campo<QRadioButton>(*j, "op_3")->click();
    campo<QLineEdit>(*j, "ed_pc3")->setText(QStringLiteral("LUIZ"));
    campo<QCheckBox>(*j, "op_a4")->setChecked(true);
    // No registered patient: it may only be printed.
    campo<QPushButton>(*j, "btgravar")->click();
    // The message ends with a space, which is part of the expected text.
    EXPECT_EQ(user.messages,
              QStringList{QString::fromUtf8("Somente pode ser impresso, não foi informado o paciente cadastrado ")});
    EXPECT_TRUE(j->isVisible());
    // Refused before printing, so the print options dialog never opens.
    EXPECT_FALSE(user.dialogsShown.contains(QStringLiteral("printOptions")));
    const QString pdf = ws.dir() + QStringLiteral("/apto.pdf");
    paraarquivo(user, pdf);
    // btt prints without storing and closes the window; with op_a4 checked the paper becomes "A4".
    campo<QPushButton>(*j, "btt")->click();
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(sessao().papel, QStringLiteral("A4"));
    EXPECT_EQ(certificados(), 0);
    const QString t = pdftest::Pdf(pdf).text(0);
    EXPECT_TRUE(t.contains(QString::fromUtf8("ATESTADO DE APTIDÃO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("LUIZ"))) << t.toStdString();
}

// Every failure leaves the window open so the user can correct it without retyping.
TEST_F(Atestados, FailuresKeepTheWindowAndPrintNothing)
{
    // No model chosen: nothing is stored or printed, for either button.
    {
        auto j = abre();
        // Both buttons check for a model first and give the same message.
        for (const char* b : {"btgravar", "btt"}) {
            user.messages.clear();
            campo<QPushButton>(*j, b)->click();
            EXPECT_EQ(user.messages, QStringList{QStringLiteral("Escolha o modelo de atestado !")}) << b;
            EXPECT_TRUE(j->isVisible()) << b;
        }
    }
    // The insert fails: the database refuses the row.
    executa(QStringLiteral("create exception e_teste 'falha'"));
    // The trigger raises e_teste on every insert into cdreceitaexame, so the store fails inside
    // the database and not in the window.
    executa(QStringLiteral("create trigger t_teste for cdreceitaexame before insert as begin exception e_teste; end"));
    auto j = abre();
    user.messages.clear();
    campo<QRadioButton>(*j, "op_9")->click();
    campo<QPlainTextEdit>(*j, "ed_tt")->setPlainText(QStringLiteral("TEXTO LIVRE"));
    campo<QPushButton>(*j, "btgravar")->click();
    // A failed insert shows the prescription message and skips printing; the typed free text stays
    // in the box.
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8("Receita não cadastrada !")});
    EXPECT_TRUE(j->isVisible());
    EXPECT_FALSE(user.dialogsShown.contains(QStringLiteral("printOptions")));
    EXPECT_EQ(campo<QPlainTextEdit>(*j, "ed_tt")->toPlainText(), QStringLiteral("TEXTO LIVRE"));
    // Dropped before counting, so the count reads the table without the failing trigger.
    executa(QStringLiteral("drop trigger t_teste"));
    EXPECT_EQ(certificados(), 0);
}

// Typing "a1-b" keeps only "1"; pasting "x5" is refused whole, not filtered; pasting "5" gives
// "15"; a third digit is refused, so the field holds at most two digits.
TEST_F(Atestados, DaysTakeDigitsOnly)
{
    auto j = abre();
    auto* dias = campo<QLineEdit>(*j, "ed_dias");
    dias->setFocus();
    QTest::keyClicks(dias, QStringLiteral("a1-b"));
    EXPECT_EQ(dias->text(), QStringLiteral("1"));
    QTest::keyClick(dias, Qt::Key_Backspace);
    EXPECT_EQ(dias->text(), QString());
    QTest::keyClicks(dias, QStringLiteral("1"));
    testing_support::pasteText(dias, QStringLiteral("x5"));
    EXPECT_EQ(dias->text(), QStringLiteral("1"));
    testing_support::pasteText(dias, QStringLiteral("5"));
    EXPECT_EQ(dias->text(), QStringLiteral("15"));
    QTest::keyClicks(dias, QStringLiteral("9"));
    EXPECT_EQ(dias->text(), QStringLiteral("15"));
}

// The diagnosis lookup is registered by the foundation windows, so they must be registered here
// before the button can open it.
TEST_F(Atestados, CidLookup)
{
    registrajanelasfundacao();
    auto j = abre();
    auto* cid = campo<QLineEdit>(*j, "ed_cid");
    cid->setText(QStringLiteral("J11"));
    // Closed without a choice: the code typed stays.
    campo<QToolButton>(*j, "SpeedButton9")->click();
    EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("Frmconsultadiagnostico")));
    EXPECT_EQ(cid->text(), QStringLiteral("J11"));
    QString escolhido;
    // Runs the search, takes the first row's code and closes through the exit button; the field
    // must then hold exactly that code.
    user.onDialog[QStringLiteral("Frmconsultadiagnostico")] = [&](QDialog& d) {
        auto& l = static_cast<TFrmconsulta&>(d);
        l.pesquisa();
        l.defineatual(0);
        escolhido = l.atual(QStringLiteral("cid_codigo"));
        l.btsairClick();
        return d.result();
    };
    campo<QToolButton>(*j, "SpeedButton9")->click();
    ASSERT_FALSE(escolhido.isEmpty());
    EXPECT_EQ(cid->text(), escolhido);
}

// A DUNAR company with A4 checked takes the special layout through the visualizaatestadoa4dunar
// hook instead of the print dialog.
TEST_F(Atestados, DunarA4GoesToItsLayoutAndStaysOpen)
{
    sessao().emprazao = QStringLiteral("DUNAR");
    sessao().empcidade = QStringLiteral("Recife");
    sessao().datasis = QStringLiteral("05/03/2024");
    auto j = abre();
    campo<QRadioButton>(*j, "op_1")->click();
    campo<QLineEdit>(*j, "ed_dias")->setText(QStringLiteral("3"));
    campo<QCheckBox>(*j, "op_a4")->setChecked(true);
    // Before that layout is built in, the user is told and nothing prints.
    campo<QPushButton>(*j, "btt")->click();
    EXPECT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(j->isVisible());
    QList<Atestadoa4dunar> vistos;
    // Each hand-over is copied into vistos, so the test sees what the layout would receive.
    visualizaatestadoa4dunar() = [&](const Atestadoa4dunar& d, QWidget*) { vistos << d; };
    campo<QPushButton>(*j, "btgravar")->click();
    // Two clicks: the window stays open after storing, so each click stores another row and hands
    // over again.
    campo<QPushButton>(*j, "btgravar")->click();
    EXPECT_TRUE(j->isVisible());
    EXPECT_FALSE(user.dialogsShown.contains(QStringLiteral("printOptions")));
    EXPECT_EQ(certificados(), 2);
    ASSERT_EQ(vistos.size(), 2);
    const Atestadoa4dunar& d = vistos[0];
    EXPECT_EQ(d.rc_pac, QStringLiteral("MARIA APARECIDA DOS SANTOS"));
    EXPECT_EQ(d.rc_texto.value(1), QStringLiteral("portador do Docto. , necessita de 3 (Tres) dias"));
    EXPECT_EQ(d.ed_cr_1, QStringLiteral("DRA. ANA SOUZA"));
    EXPECT_EQ(d.ed_cr_3, QStringLiteral("CLINICA"));
    // ED_CR_4 holds the fifth stamp line, matching carimbodunar dropping the fourth.
    EXPECT_EQ(d.ED_CR_4, QStringLiteral("LINHA 5"));
    // The date line is the company city, a space, and the session date in words.
    EXPECT_EQ(d.rc_data, QStringLiteral("Recife ") + dataextenso(QStringLiteral("05/03/2024")));
}

// The whole road: the waiting list opens the consultation editor, its button opens the certificate
// window, and the editor's list must show the new row.
TEST_F(Atestados, RoadFromTheAttendanceEditor)
{
    registrajanelasatendimento();
    registrajanelasconsulta();
    // The session user is set as not an administrator for this road.
    sessao().usadm = QStringLiteral("N");
    const QString pdf = ws.dir() + QStringLiteral("/medico.pdf");
    paraarquivo(user, pdf);
    int antes = -1, depois = -1;
    QString rc1;
    user.onDialog[QStringLiteral("frmatestados")] = [&](QDialog& a) {
        EXPECT_FALSE(campo<QLineEdit>(a, "ed_mat")->text().isEmpty());
        campo<QRadioButton>(a, "op_1")->click();
        campo<QLineEdit>(a, "ed_dias")->setText(QStringLiteral("5"));
        campo<QPushButton>(a, "btgravar")->click();
        return a.result();
    };
    // The handler answers the editor: it stores through BitBtn44, reads the row count before and
    // after, and rejects the editor once the text has been read.
    user.onDialog[QStringLiteral("frmeditaconsulta4")] = [&](QDialog& e) {
        auto* grade = campo<QTableWidget>(e, "DBGrid2");
        antes = grade->rowCount();
        auto* b = campo<QPushButton>(e, "BitBtn44");
        EXPECT_TRUE(b->isEnabled());
        b->click();
        depois = grade->rowCount();
        // The list is read again; the text shown is the new certificate's once its row (the first) is clicked.
        emit grade->cellClicked(0, 0);
        rc1 = campo<QTextEdit>(e, "rc1")->toPlainText();
        return int(QDialog::Rejected);
    };
    Tfrmatendpaciente3 d;
    d.show();
    auto* grade = campo<QTableWidget>(d, "pesq_cons");
    // Selects the waiting row whose hp_registro is 3; if several matched, the last one would stay
    // current.
    for (int i = 0; i < grade->rowCount(); ++i)
        if (d.linhaespera(i).value(QStringLiteral("hp_registro")).toInt() == 3)
            grade->setCurrentCell(i, 1);
    campo<QPushButton>(d, "btatender")->click();
    ASSERT_TRUE(user.dialogsShown.contains(QStringLiteral("frmatestados")));
    EXPECT_EQ(depois, antes + 1);
    // Five days is at most fifteen, so the text must also end with the RGPS note.
    EXPECT_TRUE(rc1.contains(QStringLiteral("necessita de 5 (Cinco) dias"))) << rc1.toStdString();
    EXPECT_TRUE(rc1.contains(QStringLiteral("dias de afastamento."))) << rc1.toStdString();
    const QString t = pdftest::Pdf(pdf).text(0);
    // The name printed comes from the registered patient, not from the test.
    for (const char* esperado : {"ATESTADO MÉDICO", "Atesto que o Sr(a). ANA BEATRIZ OLIVEIRA LIMA,", "CPF"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
}

TEST_F(Atestados, ThePrescriptionWindowOpensIt)
{
    // A freshly created window must hold the seven fields the prescription window fills, or the
    // fill would have nowhere to go.
    for (const char* n : {"ed_mat", "ed_med", "ed_carimbo", "ed_pc", "ed_doc", "ed_pc1", "ed_dc1"})
        EXPECT_NE(criajanela(QStringLiteral("Tfrmatestados"))->findChild<QWidget*>(QString::fromLatin1(n)), nullptr)
            << n;
    Tfrmreceita r;
    campo<QLineEdit>(r, "ed_pac")->setText(QStringLiteral("000001"));
    r.show();
    // BitBtn5 is enabled once a patient code is typed.
    auto* b = campo<QPushButton>(r, "BitBtn5");
    EXPECT_TRUE(b->isEnabled());
    QString med, mat;
    user.onDialog[QStringLiteral("frmatestados")] = [&](QDialog& a) {
        med = campo<QLineEdit>(a, "ed_med")->text();
        mat = campo<QLineEdit>(a, "ed_mat")->text();
        campo<QRadioButton>(a, "op_4")->click();
        // Calls the store handler directly, as a click on btgravar would.
        static_cast<Tfrmatestados&>(a).btgravarClick();
        return a.result();
    };
    paraarquivo(user, ws.dir() + QStringLiteral("/atend.pdf"));
    b->click();
    // The doctor code passed in is the session's responsible user.
    EXPECT_EQ(med, sessao().usresp);
    EXPECT_EQ(mat, QStringLiteral("000001"));
    // Only the attendance model's text starts with "Declaro que", so this counts the row stored
    // through the handler.
    EXPECT_EQ(certificados(QStringLiteral("rc_texto starting with 'Declaro que'")), 1);
}

// The exam-request tab of the attendance editor, and the printouts and PDFs of both tabs.
#include "editor.h"
#include "foundation/janelas.h"
#include "prescriptions/registro.h"
#include "support/ciclo.h"
#include "support/pdf.h"

#include <QPushButton>
#include <QTableWidget>

using namespace editor_teste;

namespace {

// Counts stored exam requests, meaning rows of cdreceitaexame whose rc_tipo is 'E'. The tests read
// it before and after clicking "bte" to see whether a row was written.
int requisicoes() { return conta(QStringLiteral("cdreceitaexame"), QStringLiteral("rc_tipo = 'E'")); }

// A lookup registered under `classe` that leaves `codigo` and `texto` in the return pair.
void registralookup(testing_support::ScriptedUser& user, const QString& classe, const QString& codigo,
                    const QString& texto)
{
    // Registers a factory under `classe` that builds a bare QDialog named after it. The editor can
    // then create that window, and the button that opens it starts enabled.
    registrajanela(classe, [classe] {
        auto j = std::make_unique<QDialog>();
        j->setObjectName(classe);
        return j;
    });
    // The scripted answer to that dialog fills the session's return pair and reports Accepted
    // without any interaction. `codigo` and `texto` are captured by value, so the handler outlives
    // the arguments.
    user.onDialog[classe] = [codigo, texto](QDialog&) {
        sessao().retcodigo = codigo;
        sessao().rettexto = texto;
        return int(QDialog::Accepted);
    };
}

}  // namespace

// The demo catalogue holds J00 and the group code E11.
class Requisicoes : public Editor4 {};

TEST_F(Requisicoes, NewRequestIsStoredAndTheFieldsCleared)
{
    // Opens the editor on visit 3 with the request box empty. The first click is therefore refused
    // with a message and stores nothing.
    auto e = abre(3);
    controle<QPushButton>(*e, "bte")->click();
    EXPECT_EQ(user.messages,
              QStringList{QStringLiteral("prescreva primeiro a solicitação de examex antes de criar outra ")});
    EXPECT_EQ(requisicoes(), 0);

    // Blanks make a request here (the prescription refuses them).
    user.messages.clear();
    // Three spaces count as content here: the click stores a row and the count goes from 0 to 1.
    controle<QTextEdit>(*e, "ex2")->setPlainText(QStringLiteral("   "));
    controle<QPushButton>(*e, "bte")->click();
    EXPECT_EQ(requisicoes(), 1);

    controle<QTextEdit>(*e, "ex2")->setPlainText(QStringLiteral("HEMOGRAMA\nTSH"));
    controle<QLineEdit>(*e, "ed_cd")->setText(QStringLiteral("J00"));
    controle<QLineEdit>(*e, "ed_ind")->setText(QStringLiteral("NASOFARINGITE AGUDA"));
    // Seeded with a value the save must not touch. It is checked again once the request is stored.
    sessao().rettexto = QStringLiteral("NAO");
    controle<QPushButton>(*e, "bte")->click();
    EXPECT_TRUE(user.messages.isEmpty());
    // The second stored request takes the count to 2, and the DBGrid3 grid lists both rows.
    EXPECT_EQ(requisicoes(), 2);
    EXPECT_TRUE(controle<QTextEdit>(*e, "ex2")->toPlainText().isEmpty());
    EXPECT_TRUE(controle<QLineEdit>(*e, "ed_cd")->text().isEmpty());
    EXPECT_TRUE(controle<QLineEdit>(*e, "ed_ind")->text().isEmpty());
    EXPECT_EQ(sessao().rettexto, QStringLiteral("NAO")) << "the request leaves the return text alone";
    EXPECT_EQ(controle<QTableWidget>(*e, "DBGrid3")->rowCount(), 2);
    // The box's "\n" is stored as CR LF: "HEMOGRAMA\nTSH" reads back as "HEMOGRAMA\r\nTSH".
    EXPECT_EQ(coluna(QStringLiteral("select rc_texto from cdreceitaexame where rc_texto starting with 'HEMO'")),
              QStringLiteral("HEMOGRAMA\r\nTSH"));

    // A failed insert keeps what was written.
    executa(QStringLiteral("create exception e_teste 'falha'"));
    // From here on, every insert into cdreceitaexame raises e_teste. The editor reports "Receita
    // não cadastrado !" and leaves ex2 and ed_cd as they were.
    executa(QStringLiteral("create trigger t_teste for cdreceitaexame before insert as begin exception e_teste; end"));
    controle<QTextEdit>(*e, "ex2")->setPlainText(QStringLiteral("ECG"));
    controle<QLineEdit>(*e, "ed_cd")->setText(QStringLiteral("J00"));
    controle<QPushButton>(*e, "bte")->click();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Receita não cadastrado !")});
    EXPECT_EQ(controle<QTextEdit>(*e, "ex2")->toPlainText(), QStringLiteral("ECG"));
    EXPECT_EQ(controle<QLineEdit>(*e, "ed_cd")->text(), QStringLiteral("J00"));
}

TEST_F(Requisicoes, CidTypedIsCheckedChosenIsTaken)
{
    // The lookup is there from the start, so its button is on.
    registralookup(user, QStringLiteral("TFrmconsultadiagnostico"), QStringLiteral("E11"),
                   QStringLiteral("INFECCOES AGUDAS"));
    auto e = abre(3);
    // Each case gives the code typed, the code and indication expected afterwards, and whether one
    // message is shown. J00 fills its description. X99 clears the code and writes "Diagnóstico não
    // existe" with no message. The group code E11 clears both fields and shows one message.
    const struct {
        const char* digitado;
        const char* cd;
        const char* ind;
        bool mensagem;
    } casos[] = {
        {"J00", "J00", "NASOFARINGITE AGUDA (RESFRIADO COMUM)", false},
        {"X99", "", "Diagnóstico não existe", false},
        {"E11", "", "", true},
    };
    for (const auto& c : casos) {
        user.messages.clear();
        controle<QLineEdit>(*e, "ed_cd")->setText(QString::fromLatin1(c.digitado));
        // Clearing the indication first means each case sees only what leaving the field writes.
        controle<QLineEdit>(*e, "ed_ind")->clear();
        // Emitting exited stands in for leaving the field. The code is checked on exit, not while
        // it is being typed.
        emit controle<ui::Edit>(*e, "ed_cd")->exited();
        EXPECT_EQ(controle<QLineEdit>(*e, "ed_cd")->text(), QString::fromLatin1(c.cd)) << c.digitado;
        EXPECT_EQ(controle<QLineEdit>(*e, "ed_ind")->text(), QString::fromUtf8(c.ind)) << c.digitado;
        EXPECT_EQ(user.messages.size(), c.mensagem ? 1 : 0) << c.digitado;
        if (c.mensagem)
            EXPECT_EQ(user.messages.value(0), QStringLiteral("Código de Grupo, selecione novamente !"));
    }
    // The lookup's choice is taken as it comes, group code included.
    controle<QPushButton>(*e, "BitBtn4")->click();
    EXPECT_EQ(controle<QLineEdit>(*e, "ed_cd")->text(), QStringLiteral("E11"));
    EXPECT_EQ(controle<QLineEdit>(*e, "ed_ind")->text(), QStringLiteral("INFECCOES AGUDAS"));
}

TEST_F(Requisicoes, ExamListsAndTemplates)
{
    // The exam list returns only a text. The usual-exams list returns nothing. The template lookup
    // returns only the code 0009.
    registralookup(user, QStringLiteral("TFrmconsultaexamemedico"), QString(), QStringLiteral("GLICEMIA DE JEJUM"));
    registralookup(user, QStringLiteral("Tfrmexamesusuais"), QString(), QString());
    registralookup(user, QStringLiteral("TFrmconsultareceita"), QStringLiteral("0009"), QString());
    // A request template (rc_tipo 'E') whose text holds the word @nome, so the test can see
    // whether that word is replaced.
    executa(
        QStringLiteral("insert into cdreceita (rc_codigo, rc_nome, rc_titulo, rc_texto, rc_tipo) values "
                       "('0009', 'ROTINA', 'TITULO', 'HEMOGRAMA @nome', 'E')"));
    auto e = abre(3);
    EXPECT_TRUE(controle<QPushButton>(*e, "BitBtn7")->isEnabled());
    controle<QPushButton>(*e, "BitBtn7")->click();
    EXPECT_EQ(controle<QTextEdit>(*e, "ex2")->toPlainText(), QStringLiteral("GLICEMIA DE JEJUM"));
    controle<QPushButton>(*e, "BitBtn48")->click();  // nothing ticked: an empty line
    EXPECT_EQ(controle<QTextEdit>(*e, "ex2")->toPlainText(), QStringLiteral("GLICEMIA DE JEJUM\n"));
    controle<QLineEdit>(*e, "ed_titulo")->setText(QStringLiteral("ANTERIOR"));
    // Replaces ex2's contents with the text of template 0009. The title field keeps "ANTERIOR"
    // rather than taking the template's TITULO.
    controle<QPushButton>(*e, "BitBtn52")->click();
    EXPECT_EQ(controle<QTextEdit>(*e, "ex2")->toPlainText(), QStringLiteral("HEMOGRAMA @nome"))
        << "request templates keep their words";
    EXPECT_EQ(controle<QLineEdit>(*e, "ed_titulo")->text(), QStringLiteral("ANTERIOR"));
    controle<QTextEdit>(*e, "ex1")->setPlainText(QStringLiteral("ANTIGA"));
    // Copies ex1's "ANTIGA" into ex2 in place of the template text.
    controle<QPushButton>(*e, "BitBtn15")->click();
    EXPECT_EQ(controle<QTextEdit>(*e, "ex2")->toPlainText(), QStringLiteral("ANTIGA"));
}

TEST_F(Requisicoes, PrintsOnPrescriptionPaper)
{
    auto e = abre(3);
    // The stamp's second line, CRM-SP 123456, is one of the texts expected on the prescription's
    // PDF.
    controle<QPlainTextEdit>(*e, "ed_carimbo")->setPlainText(QStringLiteral("DRA. ANA SOUZA\nCRM-SP 123456"));
    // Each case gives the print button, the PDF it writes, and the texts that must appear on the
    // first page.
    const struct {
        QPushButton* botao;
        const char* arquivo;
        QStringList textos;
    } casos[] = {
        {controle<QPushButton>(*e, "btrec"),
         "receita.pdf",
         {QStringLiteral("AMOXICILINA 500MG"), controle<QLineEdit>(*e, "lb_nomepac")->text(),
          QStringLiteral("CRM-SP 123456")}},
        {controle<QPushButton>(*e, "BitBtn9"),
         "requisicao.pdf",
         {QStringLiteral("HEMOGRAMA"), QStringLiteral("J00"), controle<QLineEdit>(*e, "lb_nomepac")->text()}},
    };
    controle<QTextEdit>(*e, "rc2")->setPlainText(QStringLiteral("AMOXICILINA 500MG"));
    controle<QTextEdit>(*e, "ex2")->setPlainText(QStringLiteral("HEMOGRAMA"));
    controle<QLineEdit>(*e, "ed_cd")->setText(QStringLiteral("J00"));
    controle<QLineEdit>(*e, "ed_ind")->setText(QStringLiteral("NASOFARINGITE AGUDA"));
    for (const auto& c : casos) {
        const QString arquivo = ws.path(QString::fromLatin1(c.arquivo));
        // Sends the next print job to a PDF at `arquivo`, so the printout can be read back as
        // text.
        testing_support::printToFile(user, arquivo);
        c.botao->click();
        const QString t = pdftest::Pdf(arquivo).text(0);
        for (const QString& esperado : c.textos)
            EXPECT_TRUE(t.contains(esperado)) << c.arquivo << ": " << esperado.toStdString();
        EXPECT_TRUE(sessao().retcodigo.isEmpty()) << "the next print is a prescription again";
    }
    // The prescription PDF lacks "HEMOGRAMA": each printout takes only its own tab's box.
    EXPECT_FALSE(pdftest::Pdf(ws.path(QStringLiteral("receita.pdf"))).text(0).contains(QStringLiteral("HEMOGRAMA")));
}

TEST_F(Requisicoes, PdfOfEachDocumentUnderItsOwnName)
{
    auto e = abre(3);
    controle<QTextEdit>(*e, "rc2")->setPlainText(QStringLiteral("AMOXICILINA 500MG"));
    controle<QTextEdit>(*e, "ex2")->setPlainText(QStringLiteral("HEMOGRAMA"));
    // Without a patient email, BitBtn53 is refused with a message.
    controle<QPushButton>(*e, "BitBtn53")->click();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Falta o email do paciente")})
        << "the PDF is made to be mailed";
    controle<QLineEdit>(*e, "lb_email")->setText(QStringLiteral("paciente@exemplo.com.br"));
    // With an address set, the two clicks write separate files whose names start with receita_ and
    // requisicao_ and end in 000003.
    controle<QPushButton>(*e, "BitBtn53")->click();
    controle<QPushButton>(*e, "BitBtn56")->click();
    const QString receita = ws.path(QStringLiteral("receita_000003.pdf"));
    const QString requisicao = ws.path(QStringLiteral("requisicao_000003.pdf"));
    // If a file is missing, the editor's messages are joined into the failure output to show why.
    ASSERT_TRUE(QFile::exists(receita)) << user.messages.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(QFile::exists(requisicao));
    EXPECT_TRUE(pdftest::Pdf(receita).text(0).contains(QStringLiteral("AMOXICILINA 500MG")));
    EXPECT_TRUE(pdftest::Pdf(requisicao).text(0).contains(QStringLiteral("HEMOGRAMA")));
    EXPECT_FALSE(pdftest::Pdf(requisicao).text(0).contains(QStringLiteral("AMOXICILINA")));

    // A bad address typed for this attendance is not kept.
    auto* email = controle<QLineEdit>(*e, "lb_email");
    // Activating the window and giving the field focus makes a later loss of focus a real exit
    // from it.
    QApplication::setActiveWindow(email->window());
    email->setFocus(Qt::MouseFocusReason);
    email->setText(QStringLiteral("sem-arroba"));
    // Leaving for another program, or minimising, is no exit from the field.
    user.messages.clear();
    testing_support::restauraevolta(*email->window());
    EXPECT_EQ(email->text(), QStringLiteral("sem-arroba"));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    email->setFocus(Qt::MouseFocusReason);
    // Tab moves focus to the next control. That exit runs the address check, and an address
    // without '@' is cleared.
    QTest::keyClick(email, Qt::Key_Tab);
    EXPECT_TRUE(email->text().isEmpty());
}

// The exam list closed without a choice adds nothing, whatever an earlier window left in the pair;
// a choice adds its exam (the demo catalogue's first, ELETROCARDIOGRAMA).
TEST_F(Requisicoes, ExamListClosedWithoutAChoiceAddsNothing)
{
    // Registers the real prescription windows, not registralookup's stubs, so the handler below
    // drives the actual exam list.
    registrajanelasreceitas();
    auto e = abre(3);
    auto* ex2 = controle<QTextEdit>(*e, "ex2");
    ex2->setPlainText(QStringLiteral("HEMOGRAMA"));
    // Both passes start from a stale return pair. A closed list that reused it would append MARIA
    // DAS DORES.
    for (const bool escolhe : {false, true}) {
        SCOPED_TRACE(escolhe);
        sessao().retcodigo = QStringLiteral("0001");
        sessao().rettexto = QStringLiteral("MARIA DAS DORES");
        // Choosing clicks BitBtn1; otherwise the dialog is closed. The handler returns the
        // dialog's own result, so closing gives a rejection.
        user.onDialog[QStringLiteral("Frmconsultaexamemedico")] = [escolhe](QDialog& j) {
            if (escolhe)
                testing_support::child<QPushButton>(j, QStringLiteral("BitBtn1"))->click();
            else
                j.close();
            return j.result();
        };
        controle<QPushButton>(*e, "BitBtn7")->click();
        // The first pass adds nothing, so the second pass still starts from "HEMOGRAMA" and the
        // choice appends one line to it.
        EXPECT_EQ(ex2->toPlainText(),
                  escolhe ? QStringLiteral("HEMOGRAMA\nELETROCARDIOGRAMA") : QStringLiteral("HEMOGRAMA"));
    }
}

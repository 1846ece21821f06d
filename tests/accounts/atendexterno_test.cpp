// The external attendance report on the demo accounts of RAIMUNDO NONATO DA SILVA (000010): 000801
// open with a report, 000802 paid a cent, 000803 sent to the insurer, 000804 older than 380 days,
// 000805 with no insurer row and a group CID stored.
#include "accounts/atendexterno/atendclinicourgencia.h"
#include "support/script.h"
#include "accounts/atendexterno/regras/laudoexterno.h"
#include "accounts/atendexterno/ultimosatend.h"
#include "comum.h"
#include "foundation/princip.h"
#include "platform/db/query.h"
#include "platform/print/document.h"
#include "platform/ui/memo.h"
#include "support/pdf.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using contas_teste::referencia;
using testing_support::child;

namespace {

// Reads the whole account row whose ctpc_cdatend equals the given number, bound as the :c
// parameter. Callers pass the zero-filled six-digit form, such as "000801", because the window
// stores and shows the number that way.
QVariantMap atxconta(const QString& numero)
{
    return testing_support::firstRow(DM().bdqhm(), QStringLiteral("select * from cdcontapc where ctpc_cdatend = :c"),
                                     {{QStringLiteral("c"), numero}});
}

// The bytes of the port file as the golden files keep them (Latin-1 bytes, control codes and CR LF).
QString atxporta(const QByteArray& b) { return QString::fromLatin1(b); }

}  // namespace

// Fixture for the external attendance window. Each test starts from the demo accounts of patient
// 000010 provided by BaseContas, with prm15 set to "01".
class AtendimentoExternoJanela : public BaseContas {
protected:
    void SetUp() override
    {
        BaseContas::SetUp();
        // prm15 picks the guide layout. "01" is layout A, which the print tests send to the port
        // file lpt1.out unless they override it. "02", "08" and "10" give B, C and D, and "03"
        // prints nothing.
        sessao().prm15 = QStringLiteral("01");
    }
    // The window is shown and made active so that focus, mouse clicks and accelerator keys reach
    // its fields as they would for a user. The caller owns the window through the returned
    // pointer.
    std::unique_ptr<Tfrmatendclinicourgencia> abre()
    {
        auto d = std::make_unique<Tfrmatendclinicourgencia>();
        d->show();
        QApplication::setActiveWindow(d.get());
        return d;
    }
    // Types a number and leaves the field, as the user does.
    void carrega(Tfrmatendclinicourgencia& d, const QString& numero)
    {
        // Focus goes to the number first, and the exit handler is then called directly, without
        // key events. That way loading runs exactly once, whatever the focus chain would do after
        // Tab or Return.
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_atend"))->setFocus();
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_atend"))->setText(numero);
        d.ed_atendExit();
    }
    // Bytes the port output wrote to the workspace. An empty result means nothing was printed.
    // Only some tests remove the file beforehand, so a test that checks for emptiness relies on no
    // earlier print in the same workspace.
    QByteArray lpt1() const { return testing_support::readFile(ws.path(QStringLiteral("lpt1.out"))); }
};

// Walks the whole path from the main window: the menu action and the toolbar button are enabled,
// the window opens, account 801 is loaded by typing, the reason, CID and SUS procedure are
// changed, the guide is printed and the report is saved.
TEST_F(AtendimentoExternoJanela, MainRoadFromTheMenuToTheGuideAndTheSavedReport)
{
    Tfrmprincipal principal;
    principal.show();
    QAction* item = principal.acao(QStringLiteral("AtendimentoExterno1"));
    ASSERT_TRUE(item && item->isEnabled());
    QAbstractButton* barra = principal.botao(QStringLiteral("btatendimentoexterno"));
    ASSERT_TRUE(barra);
    EXPECT_TRUE(barra->isEnabled());
    EXPECT_EQ(barra->text(), QStringLiteral("A&tendimento Externo"));
    bool aberta = false;
    // The hook registered under the window's object name runs in place of the modal loop. The
    // whole scenario runs inside it, and its return value stands for the dialog's result.
    user.onDialog[QStringLiteral("frmatendclinicourgencia")] = [&](QDialog& j) {
        aberta = true;
        auto& d = static_cast<Tfrmatendclinicourgencia&>(j);
        j.show();
        QApplication::setActiveWindow(&j);
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Atendimento Clínico Externo"));
        // Enter in the number moves to the reason, and leaving the number loads the account.
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_atend"))->setFocus();
        // Typing "801" and pressing Return both moves focus to the reason and loads the account.
        // The number then reads "000801", zero-filled to six digits.
        QTest::keyClicks(testing_support::child<ui::Edit>(d, QStringLiteral("ed_atend")), QStringLiteral("801"));
        QTest::keyClick(testing_support::child<ui::Edit>(d, QStringLiteral("ed_atend")), Qt::Key_Return);
        EXPECT_EQ(testing_support::child<ui::Edit>(d, QStringLiteral("ed_atend"))->text(), QStringLiteral("000801"));
        EXPECT_EQ(testing_support::child<QLineEdit>(d, QStringLiteral("ed_pac"))->text(), QStringLiteral("RAIMUNDO NONATO DA SILVA"));
        EXPECT_EQ(testing_support::child<QLineEdit>(d, QStringLiteral("ed_conv"))->text(), QStringLiteral("SUS"));
        EXPECT_EQ(testing_support::child<QLineEdit>(d, QStringLiteral("ed_medico"))->text(), QStringLiteral("ANA SOUZA"));
        EXPECT_EQ(testing_support::child<QLineEdit>(d, QStringLiteral("ed_proced"))->text(), QStringLiteral("CONSULTA EM PRONTO SOCORRO"));
        EXPECT_EQ(testing_support::child<QLineEdit>(d, QStringLiteral("ed_guia"))->text(), QStringLiteral("SUS-4455"));
        EXPECT_EQ(testing_support::child<QLineEdit>(d, QStringLiteral("ed_docto"))->text(), QStringLiteral("7001"));
        EXPECT_EQ(testing_support::child<QLineEdit>(d, QStringLiteral("ed_paciente"))->text(), QStringLiteral("000010"));
        EXPECT_EQ(testing_support::child<QLabel>(d, QStringLiteral("lb_diag1"))->text(), QStringLiteral("HIPERTENSAO ESSENCIAL (PRIMARIA)"));
        EXPECT_TRUE(testing_support::child<QPlainTextEdit>(d, QStringLiteral("ed_carimbo"))->toPlainText().startsWith(QStringLiteral("DRA. ANA SOUZA")));
        EXPECT_TRUE(testing_support::child<ui::Memo>(d, QStringLiteral("mm_qp"))->hasFocus());
        // A new reason, another CID typed and a SUS procedure chosen in its lookup.
        testing_support::child<ui::Memo>(d, QStringLiteral("mm_qp"))->selectAll();
        testing_support::typeText(testing_support::child<ui::Memo>(d, QStringLiteral("mm_qp")), QStringLiteral("DOR DE GARGANTA E FEBRE"));
        // The CID and the procedure are set as text and their exit handlers called. This is how
        // the window looks each code up and fills the label beside it.
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_diag1"))->setText(QStringLiteral("J00"));
        d.ed_diag1Exit();
        EXPECT_EQ(testing_support::child<QLabel>(d, QStringLiteral("lb_diag1"))->text(), QStringLiteral("NASOFARINGITE AGUDA (RESFRIADO COMUM)"));
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_procedsus"))->setText(QStringLiteral("0301010072"));
        d.ed_procedsusExit();
        EXPECT_EQ(testing_support::child<QLabel>(d, QStringLiteral("lb_procedsus"))->text(), QStringLiteral("CONSULTA MEDICA EM ATENCAO ESPECIALIZADA"));
        // The guide is printed before the save, because the save empties the window. Once nothing
        // is loaded, printing writes nothing, as ClearingKeepsTheStampAndTheMatrixBox shows.
        QTest::mouseClick(testing_support::child<QPushButton>(d, QStringLiteral("btimprimir")), Qt::LeftButton);
        QTest::mouseClick(testing_support::child<QPushButton>(d, QStringLiteral("btgravar")), Qt::LeftButton);
        EXPECT_TRUE(testing_support::child<ui::Edit>(d, QStringLiteral("ed_atend"))->text().isEmpty());
        EXPECT_TRUE(testing_support::child<QLineEdit>(d, QStringLiteral("ed_pac"))->text().isEmpty());
        EXPECT_TRUE(testing_support::child<ui::Memo>(d, QStringLiteral("mm_qp"))->toPlainText().isEmpty());
        return int(QDialog::Accepted);
    };
    // trigger() runs the menu action synchronously, so the hook has already finished by the next
    // line. That makes checking aberta and the saved row here meaningful.
    item->trigger();
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    const QVariantMap c = atxconta(QStringLiteral("000801"));
    EXPECT_EQ(c.value(QStringLiteral("ctpc_temlaudo")).toString(), QStringLiteral("S"));
    EXPECT_EQ(c.value(QStringLiteral("ctpc_diag")).toString(), QStringLiteral("J00"));
    EXPECT_EQ(c.value(QStringLiteral("ctpc_procedsus")).toString(), QStringLiteral("0301010072"));
    EXPECT_EQ(c.value(QStringLiteral("ctpc_cqp")).toString(), QStringLiteral("DOR DE GARGANTA E FEBRE"));
    // The description memo was not touched, so ctpc_chd must keep the stored text. This shows that
    // a save rewrites the fields with the window's current contents, which still hold the loaded
    // values.
    EXPECT_EQ(c.value(QStringLiteral("ctpc_chd")).toString(), QStringLiteral("PA 180X110, SEM SINAIS FOCAIS"));
    const QString guia = atxporta(lpt1());
    // The first guide line begins with character 15 only for layout A with the dot-matrix box, as
    // GuiaSus.LinesOfEachLayout checks. The line carries the user and the account number.
    EXPECT_TRUE(guia.startsWith(QStringLiteral("\x0f         Usu: REC  Cd.Atd: 000801\r\n")));
    EXPECT_TRUE(guia.contains(QStringLiteral("DOR DE GARGANTA E FEBRE")));
    EXPECT_TRUE(guia.contains(QStringLiteral("NASOFARINGITE AGUDA (RESFRIADO COMUM)")));
}

// Loading refusals. A paid or already-sent account shows its message and empties the number. An
// unknown number shows its message but keeps what was typed. The patient and the reason stay empty
// exactly when a message was shown.
TEST_F(AtendimentoExternoJanela, RefusalsOnLoading)
{
    struct Caso {
        const char* digitado;
        const char* mensagem;  // "" when the account loads
        bool limpa;            // the window is emptied
    };
    const Caso casos[] = {
        {"801", "", false},
        {"802", "Esta Conta já foi paga !", true},
        {"803", "Esta Conta já foi enviada para o convênio !", true},
        {"999999", "Esta Conta não existe !", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        user.messages.clear();
        auto d = abre();
        carrega(*d, QString::fromLatin1(c.digitado));
        if (*c.mensagem)
            EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(c.mensagem)});
        else
            EXPECT_TRUE(user.messages.isEmpty());
        EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_atend"))->text().isEmpty(), c.limpa);
        // *c.mensagem != 0 is true for every refused case. So ed_pac and mm_qp must be empty after
        // any refusal and filled only for 801.
        EXPECT_EQ(testing_support::child<QLineEdit>(*d, QStringLiteral("ed_pac"))->text().isEmpty(), *c.mensagem != 0);
        EXPECT_EQ(testing_support::child<ui::Memo>(*d, QStringLiteral("mm_qp"))->toPlainText().isEmpty(), *c.mensagem != 0);
    }
}

// Account 805 has no insurer row, yet it still loads, leaving the insurer field empty. Its stored
// group CID E11 is shown with its name. Typing the same group code afterwards is refused and
// clears the field.
TEST_F(AtendimentoExternoJanela, AnAccountWithoutItsInsurerRowLoadsAndKeepsItsGroupCid)
{
    auto d = abre();
    carrega(*d, QStringLiteral("805"));
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_EQ(testing_support::child<QLineEdit>(*d, QStringLiteral("ed_pac"))->text(), QStringLiteral("RAIMUNDO NONATO DA SILVA"));
    EXPECT_TRUE(testing_support::child<QLineEdit>(*d, QStringLiteral("ed_conv"))->text().isEmpty());
    // Loaded from the account, the group code stays; typed, it is refused.
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_diag1"))->text(), QStringLiteral("E11"));
    EXPECT_EQ(testing_support::child<QLabel>(*d, QStringLiteral("lb_diag1"))->text(), QStringLiteral("DIABETES MELLITUS NAO-INSULINO-DEPENDENTE"));
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_diag1"))->setText(QStringLiteral("E11"));
    d->ed_diag1Exit();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Código de Grupo, selecione novamente !")});
    EXPECT_TRUE(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_diag1"))->text().isEmpty());
    // Codes that match nothing.
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_diag1"))->setText(QStringLiteral("X99"));
    d->ed_diag1Exit();
    // An unknown code is reported in the label beside the field, not in a message box, and the
    // field is emptied. user.messages still holds only the group-code message from before.
    EXPECT_EQ(testing_support::child<QLabel>(*d, QStringLiteral("lb_diag1"))->text(), QStringLiteral("Diagnóstico não existe"));
    EXPECT_TRUE(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_diag1"))->text().isEmpty());
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_procedsus"))->setText(QStringLiteral("1"));
    d->ed_procedsusExit();
    EXPECT_EQ(testing_support::child<QLabel>(*d, QStringLiteral("lb_procedsus"))->text(), QStringLiteral("Procedimento não existe"));
    EXPECT_TRUE(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_procedsus"))->text().isEmpty());
}

// Saving refuses a missing number with a message. It stores empty CID and procedure fields as
// NULL, not as empty strings, marks ctpc_temlaudo "S", and puts focus back on the number.
TEST_F(AtendimentoExternoJanela, SavingStoresNullCodesAndRefusesWhatItCannotSave)
{
    auto d = abre();
    // No number.
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btgravar")), Qt::LeftButton);
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Informe o Número do Atendimento !")});
    // Empty codes go as NULL, and the report is marked.
    carrega(*d, QStringLiteral("801"));
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_diag1"))->clear();
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_procedsus"))->clear();
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btgravar")), Qt::LeftButton);
    QVariantMap c = atxconta(QStringLiteral("000801"));
    EXPECT_TRUE(c.value(QStringLiteral("ctpc_diag")).isNull());
    EXPECT_TRUE(c.value(QStringLiteral("ctpc_procedsus")).isNull());
    EXPECT_EQ(c.value(QStringLiteral("ctpc_temlaudo")).toString(), QStringLiteral("S"));
    EXPECT_EQ(d->focusWidget(), testing_support::child<ui::Edit>(*d, QStringLiteral("ed_atend")));
    // A number that matches no account says so and clears nothing.
    user.messages.clear();
    // The number 999999 is set with focus in the memo and no exit handler is called, so it is
    // never loaded. The save itself must find that the account does not exist. It must then leave
    // both the typed text and the number in place.
    testing_support::child<ui::Memo>(*d, QStringLiteral("mm_qp"))->setFocus();
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_atend"))->setText(QStringLiteral("999999"));
    testing_support::child<ui::Memo>(*d, QStringLiteral("mm_qp"))->setPlainText(QStringLiteral("texto digitado"));
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btgravar")), Qt::LeftButton);
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Esta Conta não existe !")});
    EXPECT_EQ(testing_support::child<ui::Memo>(*d, QStringLiteral("mm_qp"))->toPlainText(), QStringLiteral("texto digitado"));
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_atend"))->text(), QStringLiteral("999999"));
}

TEST_F(AtendimentoExternoJanela, AFailedSaveLeavesTheAccountAndTheWindowAsTheyWere)
{
    // The trigger raises an exception on any update of cdcontapc, so every save fails inside the
    // database. The test then checks that the row is unchanged as a whole and that the window
    // still shows the account, the patient and the new reason.
    db::execute(DM().bdqhm(), QStringLiteral("create exception e_laudo 'falha'"));
    db::execute(DM().bdqhm(), QStringLiteral("create trigger t_laudo for cdcontapc before update as begin "
                                             "exception e_laudo; end"));
    const QVariantMap antes = atxconta(QStringLiteral("000801"));
    auto d = abre();
    carrega(*d, QStringLiteral("801"));
    testing_support::child<ui::Memo>(*d, QStringLiteral("mm_qp"))->setPlainText(QStringLiteral("NOVO MOTIVO"));
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btgravar")), Qt::LeftButton);
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Laudo não atualizado, tente novamente !")});
    EXPECT_EQ(atxconta(QStringLiteral("000801")), antes);
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_atend"))->text(), QStringLiteral("000801"));
    EXPECT_EQ(testing_support::child<ui::Memo>(*d, QStringLiteral("mm_qp"))->toPlainText(), QStringLiteral("NOVO MOTIVO"));
    EXPECT_EQ(testing_support::child<QLineEdit>(*d, QStringLiteral("ed_pac"))->text(), QStringLiteral("RAIMUNDO NONATO DA SILVA"));
}

// A stored reason and description longer than the boxes take by typing are shown and saved whole;
// typing stops at the limit.
TEST_F(AtendimentoExternoJanela, LongStoredTextsAreKeptWhole)
{
    // Stored texts of 903 and 1003 characters are longer than the 799 that typing allows. The
    // trailing "FIM" shows that neither the display nor the save cut anything off.
    const QString qp = QString(900, QLatin1Char('Q')) + QStringLiteral("FIM");
    const QString hd = QString(1000, QLatin1Char('H')) + QStringLiteral("FIM");
    db::execute(DM().bdqhm(),
                QStringLiteral("update cdcontapc set ctpc_cqp = :qp, ctpc_chd = :hd where ctpc_cdatend = '000801'"),
                {{QStringLiteral("qp"), qp}, {QStringLiteral("hd"), hd}});
    auto d = abre();
    carrega(*d, QStringLiteral("801"));
    EXPECT_EQ(testing_support::child<ui::Memo>(*d, QStringLiteral("mm_qp"))->toPlainText(), qp);
    EXPECT_EQ(testing_support::child<ui::Memo>(*d, QStringLiteral("mm_hd"))->toPlainText(), hd);
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btgravar")), Qt::LeftButton);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    const QVariantMap c = atxconta(QStringLiteral("000801"));
    EXPECT_EQ(c.value(QStringLiteral("ctpc_cqp")).toString(), qp);
    EXPECT_EQ(c.value(QStringLiteral("ctpc_chd")).toString(), hd);

    // Typed text stops at 799.
    carrega(*d, QStringLiteral("801"));
    auto* memo = testing_support::child<ui::Memo>(*d, QStringLiteral("mm_qp"));
    memo->clear();
    memo->setFocus();
    // 810 keystrokes are sent into an emptied memo. Only the first 799 are kept, so the limit
    // applies to typing, while loaded text stays whole.
    QTest::keyClicks(memo, QString(810, QLatin1Char('x')));
    EXPECT_EQ(memo->toPlainText().size(), 799);
}

// One user saves the report, loads the account again and saves it again: neither save is refused.
TEST_F(AtendimentoExternoJanela, ASavedReportIsSavedAgain)
{
    auto d = abre();
    // Two save rounds on the same account. user.messages is not cleared between them, so its
    // emptiness after the second round shows that neither save was refused. Each round's text must
    // be the one stored.
    for (const char* texto : {"PRIMEIRO MOTIVO", "SEGUNDO MOTIVO"}) {
        carrega(*d, QStringLiteral("801"));
        testing_support::child<ui::Memo>(*d, QStringLiteral("mm_qp"))->setPlainText(QString::fromLatin1(texto));
        QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btgravar")), Qt::LeftButton);
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(atxconta(QStringLiteral("000801")).value(QStringLiteral("ctpc_cqp")).toString(),
                  QString::fromLatin1(texto));
    }
}

TEST_F(AtendimentoExternoJanela, ClearingKeepsTheStampAndTheMatrixBox)
{
    auto d = abre();
    carrega(*d, QStringLiteral("801"));
    // The dot-matrix box is unchecked before clearing, so the check can tell whether Limpar keeps
    // the user's choice or resets it.
    testing_support::child<QCheckBox>(*d, QStringLiteral("op_imp"))->setChecked(false);
    const QString carimbo = testing_support::child<QPlainTextEdit>(*d, QStringLiteral("ed_carimbo"))->toPlainText();
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btlimpar")), Qt::LeftButton);
    // Every single-line field must end up empty. The stamp is a plain-text edit, so this loop
    // skips it, and it is compared to its earlier text instead.
    for (QLineEdit* e : d->findChildren<QLineEdit*>())
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    EXPECT_TRUE(testing_support::child<ui::Memo>(*d, QStringLiteral("mm_qp"))->toPlainText().isEmpty());
    EXPECT_TRUE(testing_support::child<ui::Memo>(*d, QStringLiteral("mm_hd"))->toPlainText().isEmpty());
    EXPECT_EQ(testing_support::child<QPlainTextEdit>(*d, QStringLiteral("ed_carimbo"))->toPlainText(), carimbo);
    EXPECT_FALSE(testing_support::child<QCheckBox>(*d, QStringLiteral("op_imp"))->isChecked());
    // Nothing is printed for an account no longer loaded.
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
    EXPECT_TRUE(lpt1().isEmpty());
    EXPECT_TRUE(user.messages.isEmpty());
}

// The memos show the lines that layouts B to D print.
TEST_F(AtendimentoExternoJanela, MemosWrapWhereTheGuideBreaksItsLines)
{
    auto d = abre();
    // The texts are probes: 60 characters fill one line, 61 spill one character onto a second, a
    // 55-character word followed by a blank and a word moves that word down, and a two-paragraph
    // text wraps its long second paragraph.
    const QString sessenta(60, QLatin1Char('a'));
    const QStringList textos = {sessenta, sessenta + QLatin1Char('b'),
                                QString(55, QLatin1Char('x')) + QStringLiteral(" palavra"),
                                QStringLiteral(
                                    "PA 180X110\nSEM SINAIS FOCAIS E SEM QUEIXAS NEUROLOGICAS NO MOMENTO DO EXAME "
                                    "FISICO GERAL")};
    for (ui::Memo* m : {testing_support::child<ui::Memo>(*d, QStringLiteral("mm_qp")), testing_support::child<ui::Memo>(*d, QStringLiteral("mm_hd"))}) {
        for (const QString& t : textos) {
            m->setPlainText(t);
            // Events are processed so the document layout is complete before the visual lines are
            // counted.
            QApplication::processEvents();
            int linhas = 0;
            // The lineCount of each text block is summed, which gives the lines shown on screen.
            // The count must equal what linhasmemo produces for the printed guide.
            for (QTextBlock b = m->document()->begin(); b.isValid(); b = b.next())
                linhas += b.layout()->lineCount();
            EXPECT_EQ(linhas, linhasmemo(t).size()) << m->objectName().toStdString() << " " << t.toStdString();
        }
    }
}

TEST_F(AtendimentoExternoJanela, AClickInTheNumberClearsTheWindow)
{
    auto d = abre();
    carrega(*d, QStringLiteral("801"));
    ASSERT_FALSE(testing_support::child<QLineEdit>(*d, QStringLiteral("ed_pac"))->text().isEmpty());
    // A mouse click in the number field empties the loaded data and closes the account. After
    // that, a save or print has no account to act on.
    QTest::mouseClick(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_atend")), Qt::LeftButton);
    EXPECT_TRUE(testing_support::child<QLineEdit>(*d, QStringLiteral("ed_pac"))->text().isEmpty());
    EXPECT_TRUE(testing_support::child<ui::Memo>(*d, QStringLiteral("mm_hd"))->toPlainText().isEmpty());
    EXPECT_FALSE(d->conta().aberta());
}

TEST_F(AtendimentoExternoJanela, TheAccountSearchHandsNothingBack)
{
    auto d = abre();
    bool aberta = false;
    user.onDialog[QStringLiteral("frmconsultacontaambulatorio")] = [&](QDialog&) {
        aberta = true;
        // The search dialog sets retcodigo to a value that matches no account. The window must
        // neither load it nor copy it: the patient stays empty and focus returns to the number.
        sessao().retcodigo = QStringLiteral("LIXO");
        return int(QDialog::Accepted);
    };
    // The patient field is emptied first, so its emptiness afterwards comes from the search alone.
    testing_support::child<QLineEdit>(*d, QStringLiteral("ed_pac"))->setText(QString());
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btconsultar")), Qt::LeftButton);
    EXPECT_TRUE(aberta) << user.dialogsShown.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(testing_support::child<QLineEdit>(*d, QStringLiteral("ed_pac"))->text().isEmpty());
    EXPECT_EQ(d->focusWidget(), testing_support::child<ui::Edit>(*d, QStringLiteral("ed_atend")));
}

TEST_F(AtendimentoExternoJanela, LookupButtonsCopyCodeAndName)
{
    auto d = abre();
    const auto escolhe = [&](const char* janela, const char* codigo, const char* nome) {
        // Each hook copies the two string-literal pointers. Literals have static storage, so the
        // pointers are still valid when the dialog runs later.
        user.onDialog[QString::fromLatin1(janela)] = [codigo, nome](QDialog&) {
            sessao().retcodigo = QString::fromLatin1(codigo);
            sessao().rettexto = QString::fromLatin1(nome);
            return int(QDialog::Accepted);
        };
    };
    ASSERT_TRUE(testing_support::child<QPushButton>(*d, QStringLiteral("btdiag"))->isEnabled());
    escolhe("Frmconsultadiagnostico", "R51", "CEFALEIA");
    escolhe("Frmconsultaprocedsus", "0301010064", "CONSULTA MEDICA EM ATENCAO BASICA");
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btdiag")), Qt::LeftButton);
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btprocedsus")), Qt::LeftButton);
    // Exactly two dialogs were shown, one per lookup button. Each copies retcodigo into its field
    // and rettexto into its label, and focus is left in the field of the last lookup.
    ASSERT_EQ(user.dialogsShown.size(), 2);
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_diag1"))->text(), QStringLiteral("R51"));
    EXPECT_EQ(testing_support::child<QLabel>(*d, QStringLiteral("lb_diag1"))->text(), QStringLiteral("CEFALEIA"));
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_procedsus"))->text(), QStringLiteral("0301010064"));
    EXPECT_EQ(testing_support::child<QLabel>(*d, QStringLiteral("lb_procedsus"))->text(), QStringLiteral("CONSULTA MEDICA EM ATENCAO BASICA"));
    EXPECT_EQ(d->focusWidget(), testing_support::child<ui::Edit>(*d, QStringLiteral("ed_procedsus")));
}

TEST_F(AtendimentoExternoJanela, LatestAttendancesOfTheLast380Days)
{
    auto d = abre();
    carrega(*d, QStringLiteral("801"));
    bool aberta = false;
    user.onDialog[QStringLiteral("frmultimosatendclinicoexterno")] = [&](QDialog& j) {
        aberta = true;
        auto& u = static_cast<Tfrmultimosatendclinicoexterno&>(j);
        // FormShow is called by hand because the hook replaces the dialog's own showing. It fills
        // the patient, the name, the period and the grid.
        u.FormShow();
        EXPECT_EQ(testing_support::child<QLineEdit>(u, QStringLiteral("ed_pac"))->text(), QStringLiteral("000010"));
        EXPECT_EQ(testing_support::child<QLineEdit>(u, QStringLiteral("ed_nome"))->text(), QStringLiteral("RAIMUNDO NONATO DA SILVA"));
        const QDate hoje = QDate::currentDate();
        // The period runs from 380 days before today to today. Both dates use the dd/MM/yyyy
        // format.
        EXPECT_EQ(testing_support::child<QLineEdit>(u, QStringLiteral("ed_per"))->text(), QStringLiteral("De: ") + hoje.addDays(-380).toString(QStringLiteral("dd/MM/yyyy")) +
                                        QStringLiteral(" a ") + hoje.toString(QStringLiteral("dd/MM/yyyy")));
        QStringList cabecalho;
        for (int c = 0; c < testing_support::child<QTableWidget>(u, QStringLiteral("DBGrid1"))->columnCount(); ++c)
            cabecalho << testing_support::child<QTableWidget>(u, QStringLiteral("DBGrid1"))->horizontalHeaderItem(c)->text();
        EXPECT_EQ(cabecalho, (QStringList{"Data", "Hora", "Cd.Atend.", "Convenio", "Nome do Medico", "Procedimento",
                                          "Guia", "Mat.Conv.", "Usu"}));
        // 000804 is older than 380 days; 000805 has no insurer row.
        QStringList contas;
        for (int r = 0; r < testing_support::child<QTableWidget>(u, QStringLiteral("DBGrid1"))->rowCount(); ++r)
            contas << testing_support::child<QTableWidget>(u, QStringLiteral("DBGrid1"))->item(r, 2)->text();
        // 000804 is older than 380 days and 000805 has no insurer row, so only three accounts are
        // listed, newest first. 000801 is in the third row, and its date is three days ago.
        EXPECT_EQ(contas, (QStringList{"000803", "000802", "000801"}));
        EXPECT_EQ(testing_support::child<QTableWidget>(u, QStringLiteral("DBGrid1"))->item(2, 0)->text(), hoje.addDays(-3).toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(testing_support::child<QTableWidget>(u, QStringLiteral("DBGrid1"))->item(0, 8)->text(), QStringLiteral("MED"));
        testing_support::child<QTableWidget>(u, QStringLiteral("DBGrid1"))->setCurrentCell(2, 0);
        // Double-clicking the selected row shows that attendance's reason and description in
        // read-only memos.
        u.DBGrid1DblClick();
        EXPECT_EQ(testing_support::child<QPlainTextEdit>(u, QStringLiteral("mm_qp"))->toPlainText(), QStringLiteral("PRESSAO ALTA E CEFALEIA HA DOIS DIAS"));
        EXPECT_EQ(testing_support::child<QPlainTextEdit>(u, QStringLiteral("mm_hd"))->toPlainText(), QStringLiteral("PA 180X110, SEM SINAIS FOCAIS"));
        EXPECT_TRUE(testing_support::child<QPlainTextEdit>(u, QStringLiteral("mm_qp"))->isReadOnly());
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btultimos")), Qt::LeftButton);
    EXPECT_TRUE(aberta);
    // An empty list.
    Tfrmultimosatendclinicoexterno vazio;
    // Patient 000011 has no attendances, so the grid is empty. A double click then asks the user
    // to select an attendance. user.messages was never cleared in this test, so this must be the
    // only message shown.
    testing_support::child<QLineEdit>(vazio, QStringLiteral("ed_pac"))->setText(QStringLiteral("000011"));
    vazio.show();
    EXPECT_EQ(testing_support::child<QTableWidget>(vazio, QStringLiteral("DBGrid1"))->rowCount(), 0);
    vazio.DBGrid1DblClick();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Selecione o atendimento !")});
}

// Layout A to the port: with and without the dot-matrix box, and a reason longer than its six pieces.
TEST_F(AtendimentoExternoJanela, GuideLayoutAToThePortByteForByte)
{
    struct Caso {
        const char* golden;
        bool matricial;
        bool longo;
    };
    for (const Caso& c : {Caso{"guia_A_matricial.txt", true, false}, Caso{"guia_A_sem_matricial.txt", false, false},
                          Caso{"guia_A_250.txt", true, true}}) {
        SCOPED_TRACE(c.golden);
        QFile::remove(ws.path(QStringLiteral("lpt1.out")));
        auto d = abre();
        carrega(*d, QStringLiteral("801"));
        testing_support::child<QCheckBox>(*d, QStringLiteral("op_imp"))->setChecked(c.matricial);
        // 210 characters printed (a line break read as one blank), 40 left out.
        const QString motivo = QString(40, QLatin1Char('a')) + QLatin1Char('\n') + QString(169, QLatin1Char('b')) +
                               QString(40, QLatin1Char('Z'));
        if (c.longo) {
            testing_support::child<ui::Memo>(*d, QStringLiteral("mm_qp"))->setPlainText(motivo);
            EXPECT_EQ(testing_support::child<ui::Memo>(*d, QStringLiteral("mm_qp"))->toPlainText().size(), 250);
        }
        QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
        // The account is three days old.
        const QString saida =
            atxporta(lpt1()).replace(QDate::currentDate().addDays(-3).toString(QStringLiteral("dd/MM/yyyy")),
                                     QStringLiteral("DD/MM/AAAA"));
        EXPECT_EQ(saida, referencia(QString::fromLatin1(c.golden), saida));
        const QStringList linhas = saida.split(QStringLiteral("\r\n"));
        // Splitting on CR LF leaves one empty piece after the final line break, hence the minus
        // one. The resulting 53 and 60 lines match layout A with and without the box in
        // GuiaSus.LinesOfEachLayout.
        EXPECT_EQ(linhas.size() - 1, c.matricial ? 53 : 60);
        if (c.longo) {
            EXPECT_TRUE(saida.contains(QStringLiteral("         aaaaa bbbb")));
            EXPECT_TRUE(
                saida.contains(QStringLiteral("         ") + QString(35, QLatin1Char('b')) + QStringLiteral("\r\n")));
            EXPECT_FALSE(saida.contains(QStringLiteral("ZZ")));
        }
    }
}

// Layouts B, C and D on the text device: the same lines, Courier New at 8 points, one page.
TEST_F(AtendimentoExternoJanela, GuideLayoutsBCDToThePrinterLineForLine)
{
    struct Caso {
        const char* prm15;
        LayoutGuia layout;
        int nome, cid, linhas;
    };
    for (const Caso& c : {Caso{"02", LayoutGuia::B, 10, 45, 60}, Caso{"08", LayoutGuia::C, 11, 47, 64},
                          Caso{"10", LayoutGuia::D, 13, 52, 69}}) {
        SCOPED_TRACE(c.prm15);
        sessao().prm15 = QString::fromLatin1(c.prm15);
        auto d = abre();
        carrega(*d, QStringLiteral("801"));
        testing_support::child<ui::Memo>(*d, QStringLiteral("mm_hd"))->setPlainText(QStringLiteral("LINHA UM\nLINHA DOIS"));
        // The window is pointed at a PDF file in the workspace, so the printed page can be opened
        // and searched afterwards.
        d->arquivopdf = ws.path(QStringLiteral("guia%1.pdf").arg(QString::fromLatin1(c.prm15)));
        DadosGuia dados;
        dados.nome = testing_support::child<QLineEdit>(*d, QStringLiteral("ed_pac"))->text();
        dados.nomecid = testing_support::child<QLabel>(*d, QStringLiteral("lb_diag1"))->text();
        dados.matricial = true;
        const QStringList linhas = linhasguia(c.layout, dados);
        ASSERT_EQ(linhas.size(), c.linhas);
        // The name line is 12 blanks, the 24-character name cut to 22 characters, and 3 blanks: 37
        // characters in all.
        EXPECT_EQ(linhas.at(c.nome - 1), QStringLiteral("            RAIMUNDO NONATO DA SIL   "));
        EXPECT_TRUE(linhas.at(c.cid - 1).startsWith(QStringLiteral("            HIPERTENSAO ESSENCIAL (PRIMARIA)")));
        QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
        EXPECT_TRUE(user.messages.isEmpty());
        pdftest::Pdf pdf(d->arquivopdf);
        EXPECT_EQ(pdf.pages(), 1);
        const QString texto = pdf.text(0);
        EXPECT_TRUE(texto.contains(QStringLiteral("RAIMUNDO NONATO DA SIL")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Cd.Atd: 000801 Usu: REC")));
        EXPECT_TRUE(texto.contains(QStringLiteral("CLINICA MEDICA")));
        // The description as the memo shows it: two lines, one below the other.
        const auto um = pdf.find(0, QStringLiteral("LINHA UM"));
        const auto dois = pdf.find(0, QStringLiteral("LINHA DOIS"));
        ASSERT_TRUE(um && dois);
        // The two description lines must start at the same left edge, with the second one lower.
        // This shows the memo's line break is kept as a line break on the page.
        EXPECT_NEAR(um->left(), dois->left(), 0.01);
        EXPECT_GT(dois->top(), um->top());
        // 8 points: about 0.28 cm a line.
        EXPECT_NEAR(dois->top() - um->top(), 8 * 1.2 / pdftest::kPointsPerCm, 0.08);
    }
}

TEST_F(AtendimentoExternoJanela, GuidePrintsNothingForOtherLayoutsAndTellsWhenThePrinterIsAway)
{
    auto d = abre();
    carrega(*d, QStringLiteral("801"));
    // Layout "03" is not one of A to D, so a click on print writes nothing and says nothing.
    sessao().prm15 = QStringLiteral("03");
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
    EXPECT_TRUE(lpt1().isEmpty());
    EXPECT_TRUE(user.messages.isEmpty());
    // The port refuses: a device that is not there.
    ws.writeFile(QStringLiteral("estacao.ini"), "[portas]\nLPT1=dispositivo:/nao/existe/lp0\n");
    sessao().prm15 = QStringLiteral("01");
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
    EXPECT_EQ(user.messages,
              QStringList{QStringLiteral("Não foi possível a Impressão,\nverifique a impressora e tente novamente !")});
    // No default printer on this machine.
    if (!print::hasPrinter()) {
        user.messages.clear();
        sessao().prm15 = QStringLiteral("02");
        QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
        EXPECT_EQ(user.messages, QStringList{QStringLiteral(
                                     "Não foi possível a Impressão,\nverifique a impressora e tente novamente !")});
    }
}

// Where the blocks of each layout stand, with and without the dot-matrix box.
TEST(GuiaSus, LinesOfEachLayout)
{
    struct Caso {
        LayoutGuia layout;
        bool matricial;
        // The numbers are 1-based line positions of each block in the guide, followed by the total
        // line count. Layout C is the same with or without the box.
        int nome, motivo, descricao, cid, carimbo, linhas;
    };
    const Caso casos[] = {
        {LayoutGuia::A, true, 9, 20, 30, 37, 47, 53},   {LayoutGuia::A, false, 12, 23, 35, 42, 54, 60},
        {LayoutGuia::B, true, 10, 21, 36, 45, 55, 60},  {LayoutGuia::B, false, 12, 25, 40, 49, 59, 64},
        {LayoutGuia::C, true, 11, 23, 36, 47, 58, 64},  {LayoutGuia::C, false, 11, 23, 36, 47, 58, 64},
        {LayoutGuia::D, false, 13, 27, 41, 52, 64, 69},
    };
    DadosGuia d;
    d.nome = QStringLiteral("NOME");
    d.motivo = QStringLiteral("MOTIVO");
    d.descricao = QStringLiteral("DESCRICAO");
    d.nomecid = QStringLiteral("CID");
    d.carimbo = QStringLiteral("CARIMBO");
    for (const Caso& c : casos) {
        // The trace encodes the layout and the box as one number, so a failing case can be told
        // apart.
        SCOPED_TRACE(int(c.layout) * 10 + c.matricial);
        d.matricial = c.matricial;
        const QStringList l = linhasguia(c.layout, d);
        ASSERT_EQ(l.size(), c.linhas);
        EXPECT_EQ(l.at(c.nome - 1).trimmed(), QStringLiteral("NOME"));
        EXPECT_TRUE(l.at(c.motivo - 1).endsWith(QStringLiteral("MOTIVO")));
        EXPECT_TRUE(l.at(c.descricao - 1).endsWith(QStringLiteral("DESCRICAO")));
        EXPECT_TRUE(l.at(c.cid - 1).trimmed().startsWith(QStringLiteral("CID")));
        EXPECT_EQ(l.at(c.carimbo - 1).trimmed(), QStringLiteral("CARIMBO"));
        // Character 15 opens the first line only for layout A with the dot-matrix box. No other
        // layout or setting starts with it.
        EXPECT_EQ(l.first().startsWith(QChar(15)), c.layout == LayoutGuia::A && c.matricial);
    }
    // layoutguia gives no layout for "03" or for an empty prm15. These are the values for which
    // nothing is printed.
    EXPECT_FALSE(layoutguia(QStringLiteral("03")));
    EXPECT_FALSE(layoutguia(QString()));
}

TEST(LinhasMemo, WrapAtSixtyColumnsAsTheScreenShowsThem)
{
    struct Caso {
        QString texto;
        QStringList linhas;
    };
    const QString sessenta(60, QLatin1Char('a'));
    // Empty text gives no lines. CR LF splits into two lines and keeps neither character. A
    // 61-character run breaks after 60. A word that would cross column 60 moves whole to the next
    // line, and the blank before it is dropped.
    const Caso casos[] = {
        {QString(), {}},
        {QStringLiteral("curto"), {QStringLiteral("curto")}},
        {QStringLiteral("um\r\ndois"), {QStringLiteral("um"), QStringLiteral("dois")}},
        {sessenta + QStringLiteral("b"), {sessenta, QStringLiteral("b")}},
        {QString(55, QLatin1Char('x')) + QStringLiteral(" palavra"),
         {QString(55, QLatin1Char('x')), QStringLiteral("palavra")}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(linhasmemo(c.texto), c.linhas) << c.texto.toStdString();
}

// The video report desk on the demo databases: requisition 000001 (insurer, video exam 0010 worth 180)
// and, written by the tests, 000351 (private, the video exam worth 215,50 and a laboratory exam), 000352
// (closed remittance) and 000353 (its report published). The doctor 0001 has a share of 30 on insurers
// and 50 on private payers.
#include "foundation/janelas.h"
#include "imaging/registro.h"
#include "imaging/regras/laudovideo.h"
#include "laudofixture.h"
#include "platform/richtext/richtext.h"
#include "platform/text/dates.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

namespace {

using testing_support::child;
using testing_support::typeText;

// Fixture for the video report desk. SetUp adds requisitions 000351 to 000353 to the demo data.
// Each test opens the desk through abre, drives it with digita, clica and the selection helpers,
// then reads the written rows back with linhaexame and cabecalho.
class LaudoDesk : public laudoteste::Base {
protected:
    // Runs before every test: the session belongs to the professional 0001 without administrator
    // rights, and the imaging windows are registered so that executajanela can build the desk by
    // class name. Tests that need another user set usresp or usadm again per case.
    void SetUp() override
    {
        Base::SetUp();
        sessao().usresp = QStringLiteral("0001");
        sessao().usadm = QStringLiteral("N");
        // Must come before any abre: executajanela finds "Tfrmcadlaudovideo" and the print layouts
        // only through this registration.
        registrajanelasimagem();
        // Requisition 000351, private: the video exam and a laboratory one; 000352 of a closed remittance.
        const QString req = QStringLiteral(
            "insert into cdrequisicao (rq_codigo, rq_mat, rq_data, rq_conv, rq_hora, "
            "rq_medico, rq_usuario, rq_remessa) values (%1, '000003', %2, '10:00', "
            "'0001', 'REC', %3)");
        // In req, %2 fills both rq_data and rq_conv, and %3 is rq_remessa. In linha, %2 fills
        // mex_conv, mex_exame, mex_data and mex_valor at once, and %3 is the requisition. Quantity
        // is 1 and share and percentage start at 0, so any share the tests read was written by the
        // desk.
        const QString linha = QStringLiteral(
            "insert into cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, "
            "mex_exame, mex_data, mex_valor, mex_qtde, mex_requisicao, "
            "mex_partemedica, mex_percmedica) values (%1, '000003', '0001', %2, 1, "
            "%3, 0, 0)");
        for (const QString& sql :
             {req.arg(QStringLiteral("'000351'"), QStringLiteral("date '2026-12-01', '01'"), QStringLiteral("''")),
              req.arg(QStringLiteral("'000352'"), QStringLiteral("date '2026-10-10', '02'"), QStringLiteral("'1'")),
              linha.arg(QStringLiteral("9351"), QStringLiteral("'01', '0010', date '2026-12-01', 215.5"),
                        QStringLiteral("'000351'")),
              linha.arg(QStringLiteral("9352"), QStringLiteral("'01', '0003', date '2026-12-01', 12"),
                        QStringLiteral("'000351'")),
              linha.arg(QStringLiteral("9353"), QStringLiteral("'02', '0010', date '2026-10-10', 150"),
                        QStringLiteral("'000352'"))})
            db::execute(DM().bdqhm(), sql);
        // Requisition 000353: its video exam reported and published.
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdrequisicao (rq_codigo, rq_mat, rq_data, rq_conv, rq_hora, rq_medico, "
                                   "rq_usuario) values ('000353', '000003', date '2026-12-05', '03', '08:00', '0001', "
                                   "'REC')"));
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, "
                                   "mex_data, mex_valor, mex_qtde, mex_requisicao, mex_partemedica, mex_percmedica, "
                                   "mex_realizado, mex_impresso, mex_faltamaterial, mex_medicolaudo, mex_datalaudo) "
                                   "values (9354, '000003', '0001', '03', '0010', date '2026-12-05', 180, 1, '000353', "
                                   "54, 30, 'S', 'S', 'S', '0001', date '2026-12-06')"));
        // The cdimagemvideo header is the stored report of 000353. The deletion tests check that
        // this row goes away or stays.
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdimagemvideo (img_requisicao, img_exame, img_mat, img_data, img_hora, "
                                   "img_medico, img_usuario) values ('000353', '0010', '000003', date '2026-12-06', "
                                   "'09:15', '0001', 'MED')"));
    }

    // Opens the desk as the attendance desk does (requisition, date, exam and doctor handed over) and
    // lets `passo` drive it.
    void abre(const QString& req, const std::function<void(QDialog&)>& passo)
    {
        // The scripted user calls this handler when the desk is shown modally. It activates the
        // dialog so that key clicks and focus reach it, runs the test's steps, and closes the desk
        // with Accepted.
        user.onDialog[QStringLiteral("Tfrmcadlaudovideo")] = [&](QDialog& d) {
            d.activateWindow();
            passo(d);
            return int(QDialog::Accepted);
        };
        // These fields are filled before the desk runs, the way the attendance desk hands over its
        // values. The first test expects only ed_req to keep its value, so the date, exam and
        // doctor here check that the desk clears them.
        ASSERT_TRUE(executajanela(QStringLiteral("Tfrmcadlaudovideo"), [&](QDialog& j) {
            definetexto(j, QStringLiteral("ed_req"), req);
            definetexto(j, QStringLiteral("ed_dtlaudo"), QStringLiteral("01/01/2020"));
            definetexto(j, QStringLiteral("ed_exame"), QStringLiteral("0010"));
            definetexto(j, QStringLiteral("ed_medico"), QStringLiteral("0002"));
        }));
    }
    // child<> finds the widget by object name. rotulo returns the label's text, which the desk
    // fills after a field is left.
    static QLineEdit* campo(QDialog& d, const char* nome) { return child<QLineEdit>(d, QString::fromLatin1(nome)); }
    static QString rotulo(QDialog& d, const char* nome) { return child<QLabel>(d, QString::fromLatin1(nome))->text(); }
    // Types into a field and leaves it with Tab, as the user does.
    static void digita(QDialog& d, const char* nome, const QString& texto)
    {
        // A window shown over the desk took the activation: the user comes back to the desk first.
        QApplication::setActiveWindow(&d);
        // Select-all followed by Delete empties the field, so the typed text replaces the old
        // value instead of being appended to it.
        QLineEdit* e = campo(d, nome);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        // Tab after typing moves focus away, which runs the desk's exit checks for the field:
        // padding, lookups and validation messages.
        typeText(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    // click() sends the button's clicked signal directly, so a field that still has focus is not
    // left first; the impossible-date test depends on this.
    static void clica(QDialog& d, const char* nome) { child<QPushButton>(d, QString::fromLatin1(nome))->click(); }
    // Print and delete act on the current row of "lista", so tests select the row before they
    // press impconta or btapaga.
    static void seleciona(QDialog& d, int linha)
    {
        child<QTableWidget>(d, QStringLiteral("lista"))->setCurrentCell(linha, 0);
    }
    // The exam code is matched exactly in any column. If it is missing, the gtest fatal assertion
    // returns only from this helper; the caller goes on without a selection.
    static void selecionaexame(QDialog& d, const QString& exame)
    {
        auto* lista = child<QTableWidget>(d, QStringLiteral("lista"));
        const QList<QTableWidgetItem*> achados = lista->findItems(exame, Qt::MatchExactly);
        ASSERT_FALSE(achados.isEmpty());
        lista->setCurrentCell(achados.first()->row(), 0);
    }
    // Reads the exam line that the desk updates (marks, doctor, share and report date) straight
    // from the database, independent of the window.
    static QVariantMap linhaexame(const QString& req, const QString& exame)
    {
        return testing_support::firstRow(DM().bdqhm(),
                                         QStringLiteral("select * from cdmvmex where mex_requisicao = :r and "
                                                        "mex_exame = :e"),
                                         {{QStringLiteral("r"), req}, {QStringLiteral("e"), exame}});
    }
    // Reads the report header in cdimagemvideo for the requisition and exam. The tests use its
    // presence or absence to tell whether a report is stored.
    static QVariantMap cabecalho(const QString& req, const QString& exame)
    {
        return testing_support::firstRow(DM().bdqhm(),
                                         QStringLiteral("select * from cdimagemvideo where img_requisicao = :r and "
                                                        "img_exame = :e"),
                                         {{QStringLiteral("r"), req}, {QStringLiteral("e"), exame}});
    }
    // Uses the same dd/MM/yyyy form as the desk's date fields and sessao().datasis, so dates can
    // be compared as text.
    static QString dia(const QVariant& v) { return v.toDate().toString(QStringLiteral("dd/MM/yyyy")); }
};

// Walks the whole flow on the demo requisition: load it, pick exam, template and doctor, write the
// report in the editor, save it with its marks and share, then print.
TEST_F(LaudoDesk, ReportIsWrittenOnATemplateRecordedWithTheShareAndPrinted)
{
    // Two days ago: after the demo requisition (made fifteen days before the day the tests run on).
    const QDate dtlaudo = QDate::currentDate().addDays(-2);
    // The editor handler appends " Revisto." after the template text and triggers Save. The stored
    // text must then contain both the template phrase and the typed word.
    user.onDialog[QStringLiteral("Tfrmeditor")] = [](QDialog& e) {
        auto* t = child<QTextEdit>(e, QStringLiteral("Editor"));
        t->moveCursor(QTextCursor::End);
        typeText(t, QStringLiteral(" Revisto."));
        child<QAction>(e, QStringLiteral("SaveButton"))->trigger();
        return int(QDialog::Accepted);
    };
    abre(QStringLiteral("1"), [&](QDialog& d) {
        // Only the requisition survives the hand-over; the report date is today's.
        EXPECT_EQ(campo(d, "ed_req")->text(), QStringLiteral("1"));
        // The exam, doctor and report date handed over at opening have been cleared by the desk:
        // the date shows the session date instead of 01/01/2020.
        EXPECT_EQ(campo(d, "ed_exame")->text(), QString());
        EXPECT_EQ(campo(d, "ed_medico")->text(), QString());
        EXPECT_EQ(campo(d, "ed_dtlaudo")->text(), sessao().datasis);
        // Leaving the requisition field pads "1" to six digits, "000001", and loads the patient
        // and payer labels and the exam list.
        QTest::keyClick(campo(d, "ed_req"), Qt::Key_Tab);
        EXPECT_EQ(campo(d, "ed_req")->text(), QStringLiteral("000001"));
        EXPECT_EQ(rotulo(d, "lb_nome"), QStringLiteral("ANA BEATRIZ OLIVEIRA LIMA"));
        EXPECT_EQ(rotulo(d, "lb_conv"), QStringLiteral("BRADESCO SAUDE"));
        auto* lista = child<QTableWidget>(d, QStringLiteral("lista"));
        // The test pins the 50 rows of the demo requisition, and for exam 0010 the value 180 in
        // column 9 and 20 in column 10. The row index is kept for printing at the end.
        EXPECT_EQ(lista->rowCount(), 50);
        const QList<QTableWidgetItem*> achados = lista->findItems(QStringLiteral("0010"), Qt::MatchExactly);
        ASSERT_FALSE(achados.isEmpty());
        const int linha = achados.first()->row();
        EXPECT_EQ(lista->item(linha, 9)->text(), QStringLiteral("180"));
        EXPECT_EQ(lista->item(linha, 10)->text(), QStringLiteral("20"));

        // "10" is completed to exam code 0010, and the exam label is filled.
        digita(d, "ed_exame", QStringLiteral("10"));
        EXPECT_EQ(rotulo(d, "lb_exame"), QStringLiteral("VIDEOENDOSCOPIA DIGESTIVA ALTA"));
        // "1" picks template EDA NORMAL. Its text is what the editor starts with.
        digita(d, "ed_modelo", QStringLiteral("1"));
        EXPECT_EQ(rotulo(d, "lb_modelo"), QStringLiteral("EDA NORMAL"));
        // The doctor code is padded as well: "1" becomes "0001".
        digita(d, "ed_medico", QStringLiteral("1"));
        EXPECT_EQ(campo(d, "ed_medico")->text(), QStringLiteral("0001"));
        EXPECT_FALSE(rotulo(d, "lb_medico").isEmpty());
        // The date is typed without separators. The field formats it, and the header later holds
        // it as dd/MM/yyyy.
        digita(d, "ed_dtlaudo", dtlaudo.toString(QStringLiteral("ddMMyyyy")));
        // btl opens the editor with the key "L" followed by the six-digit requisition and the
        // four-digit exam: "L" + "000001" + "0010" = "L0000010010".
        clica(d, "btl");
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(u'|').toStdString();
        EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("Tfrmeditor")));
        EXPECT_EQ(sessao().chaveeditor, QStringLiteral("L0000010010"));

        // The header and the exam line before "&Gravar": two dates, the typed one and today.
        const QVariantMap c = cabecalho(QStringLiteral("000001"), QStringLiteral("0010"));
        EXPECT_EQ(dia(c.value(QStringLiteral("img_data"))), dtlaudo.toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(c.value(QStringLiteral("img_mat")).toString(), QStringLiteral("000003"));
        EXPECT_EQ(c.value(QStringLiteral("img_medico")).toString(), QStringLiteral("0001"));
        EXPECT_EQ(c.value(QStringLiteral("img_usuario")).toString(), QStringLiteral("MED"));
        const QString texto = richtext::toPlainText(c.value(QStringLiteral("img_texto")).toByteArray());
        EXPECT_TRUE(texto.contains(QStringLiteral("dentro da normalidade"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Revisto."))) << texto.toStdString();
        QVariantMap m = linhaexame(QStringLiteral("000001"), QStringLiteral("0010"));
        EXPECT_EQ(m.value(QStringLiteral("mex_realizado")).toString(), QStringLiteral("S"));
        // Today: the server's date, which the server time read refreshed.
        EXPECT_EQ(dia(m.value(QStringLiteral("mex_datalaudo"))), sessao().datasis);

        // The exam again: its report is announced, then recorded.
        digita(d, "ed_exame", QStringLiteral("0010"));
        EXPECT_EQ(user.messages.value(0), QStringLiteral("Exame já tem laudo pelo médico 0001 usuário MED"));
        EXPECT_EQ(campo(d, "ed_medico")->text(), QStringLiteral("0001"));
        // Leaving the requisition field read the requisition again, its date with it.
        EXPECT_EQ(campo(d, "ed_dtlaudo")->text(),
                  dia(db::scalar(DM().bdqhm(), QStringLiteral("select rq_data from "
                                                              "cdrequisicao where rq_codigo = '000001'"))));
        digita(d, "ed_dtlaudo", dtlaudo.toString(QStringLiteral("ddMMyyyy")));
        // With op_impresso checked, BitBtn3 records the exam line. No new message is added and the
        // exam field is cleared, ready for the next exam.
        child<QCheckBox>(d, QStringLiteral("op_impresso"))->setChecked(true);
        clica(d, "BitBtn3");
        EXPECT_EQ(user.messages.size(), 1);
        EXPECT_EQ(campo(d, "ed_exame")->text(), QString());
        m = linhaexame(QStringLiteral("000001"), QStringLiteral("0010"));
        EXPECT_EQ(m.value(QStringLiteral("mex_realizado")).toString(), QStringLiteral("S"));
        EXPECT_EQ(m.value(QStringLiteral("mex_impresso")).toString(), QStringLiteral("S"));
        EXPECT_EQ(m.value(QStringLiteral("mex_faltamaterial")).toString(), QStringLiteral("N"));
        EXPECT_EQ(m.value(QStringLiteral("mex_medicolaudo")).toString(), QStringLiteral("0001"));
        // The payer of 000001 is an insurer, so the doctor gets 30: 180 × 30 / 100 = 54.
        EXPECT_DOUBLE_EQ(m.value(QStringLiteral("mex_percmedica")).toDouble(), 30);
        EXPECT_DOUBLE_EQ(m.value(QStringLiteral("mex_partemedica")).toDouble(), 54);
        EXPECT_EQ(dia(m.value(QStringLiteral("mex_datalaudo"))), dtlaudo.toString(QStringLiteral("dd/MM/yyyy")));
        // The save also writes the cdlaudos row, with item 001, the doctor, the user and the typed
        // date.
        const QVariantMap ld = testing_support::firstRow(
            DM().bdqhm(),
            QStringLiteral("select * from cdlaudos where ld_requisicao = '000001' and ld_exame = '0010'"));
        EXPECT_EQ(ld.value(QStringLiteral("ld_itemexame")).toString(), QStringLiteral("001"));
        EXPECT_EQ(ld.value(QStringLiteral("ld_medico")).toString(), QStringLiteral("0001"));
        EXPECT_EQ(ld.value(QStringLiteral("ld_usuario")).toString(), QStringLiteral("MED"));
        EXPECT_EQ(dia(ld.value(QStringLiteral("ld_data"))), dtlaudo.toString(QStringLiteral("dd/MM/yyyy")));

        // The print of the selected row, in the default layout.
        seleciona(d, linha);
        clica(d, "impconta");
        EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("Tfrmimpressaolaudovideo03")));
    });
}

// A report text already stored for the exam takes precedence over the template typed in ed_modelo.
TEST_F(LaudoDesk, AStoredReportIsEditedInsteadOfTheTemplateChosen)
{
    // The fixture stores exam 0010 of the fixture's requisition and a report text for it. That
    // text is what the editor must show.
    gravaexame({1}, {1});
    gravatexto("{\\rtf1\\ansi Texto proprio do laudo\\par}");
    QString editado;
    // The handler copies the editor's plain text before the window closes, so the check can run
    // after abre returns.
    user.onDialog[QStringLiteral("Tfrmeditor")] = [&](QDialog& e) {
        editado = child<QTextEdit>(e, QStringLiteral("Editor"))->toPlainText();
        return int(QDialog::Accepted);
    };
    abre(QStringLiteral("000001"), [&](QDialog& d) {
        QTest::keyClick(campo(d, "ed_req"), Qt::Key_Tab);
        digita(d, "ed_exame", QStringLiteral("0010"));
        digita(d, "ed_modelo", QStringLiteral("002"));
        clica(d, "btl");
        // retcodigo "SIMTEM" and the cleared template field are what the desk leaves when it opens
        // the stored report instead of the template.
        EXPECT_EQ(sessao().retcodigo, QStringLiteral("SIMTEM"));
        EXPECT_EQ(campo(d, "ed_modelo")->text(), QString());
    });
    EXPECT_TRUE(editado.contains(QStringLiteral("Texto proprio do laudo"))) << editado.toStdString();
    // Handed to the editor in memory: no copy of the report stays in the working folder.
    EXPECT_EQ(testing_support::filesContaining(ws.dir(), "Texto proprio"), QStringList());
}

// The share written on save depends on the payer kind and the doctor: 30 for insurers and 50 for
// private payers. A doctor without a matching share row gets 0 and 0.
TEST_F(LaudoDesk, TheShareFollowsThePayerTheClassificationAndTheDoctor)
{
    const struct {
        const char *req, *medico;
        double perc, parte;
    } casos[] = {
        {"000001", "0001", 30, 54},      // insurer: the first row of kind "C" in code order
        {"000351", "0001", 50, 107.75},  // private payer
        {"000001", "0002", 0, 0},        // no row for the doctor and classification
    };
    // Each case runs on the same exam 0010, so the cdlaudos item is written with update-or-insert:
    // the row may already exist from an earlier case.
    for (const auto& c : casos) {
        const QString req = QString::fromLatin1(c.req);
        // An item written by the results module keeps its text.
        db::execute(DM().bdqhm(),
                    QStringLiteral("update or insert into cdlaudos (ld_requisicao, ld_exame, ld_itemexame, ld_texto) "
                                   "values (:r, '0010', '001', 'texto do resultado') matching (ld_requisicao, "
                                   "ld_exame, ld_itemexame)"),
                    {{QStringLiteral("r"), req}});
        abre(req, [&](QDialog& d) {
            QTest::keyClick(campo(d, "ed_req"), Qt::Key_Tab);
            digita(d, "ed_exame", QStringLiteral("0010"));
            digita(d, "ed_medico", QString::fromLatin1(c.medico));
            // BitBtn3 saves without opening the editor. The check after the desk closes confirms
            // that the save left the item's text alone and changed only the percentage and share.
            clica(d, "BitBtn3");
        });
        const QVariantMap m = linhaexame(req, QStringLiteral("0010"));
        EXPECT_DOUBLE_EQ(m.value(QStringLiteral("mex_percmedica")).toDouble(), c.perc) << c.req << c.medico;
        EXPECT_DOUBLE_EQ(m.value(QStringLiteral("mex_partemedica")).toDouble(), c.parte) << c.req << c.medico;
        EXPECT_EQ(db::scalar(DM().bdqhm(),
                             QStringLiteral("select ld_texto from cdlaudos where ld_requisicao = :r and ld_exame = "
                                            "'0010' and ld_itemexame = '001'"),
                             {{QStringLiteral("r"), req}})
                      .toString(),
                  QStringLiteral("texto do resultado"));
    }
}

// Each case types an exam that the desk refuses or warns about, and lists the exact messages in
// order and what stays in ed_exame.
TEST_F(LaudoDesk, ExamChecksTellWhyAnExamCannotBeReported)
{
    const struct {
        const char *req, *exame, *usresp;
        QStringList mensagens;
        const char* fica;  // ed_exame afterwards
    } casos[] = {
        {"000351", "3", "0001", {QStringLiteral("Exame não corresponde ao tipo de laudo, tipo não é textual !")}, ""},
        {"000351", "0099", "0001", {QStringLiteral("Exame não consta na requisição !")}, ""},
        {"000353", "0010", "", {QStringLiteral("Exame já enviado para web ")}, ""},
        {"000353",
         "0010",
         "0001",
         {QStringLiteral("Exame já enviado para web, usuário como médico tem acesso "),
          QStringLiteral("Exame já tem laudo pelo médico 0001 usuário MED")},
         "0010"},
    };
    for (const auto& c : casos) {
        // usresp is set before the desk opens and messages are cleared, so each case compares
        // exactly its own messages.
        sessao().usresp = QString::fromLatin1(c.usresp);
        user.messages.clear();
        abre(QString::fromLatin1(c.req), [&](QDialog& d) {
            QTest::keyClick(campo(d, "ed_req"), Qt::Key_Tab);
            digita(d, "ed_exame", QString::fromLatin1(c.exame));
            EXPECT_EQ(campo(d, "ed_exame")->text(), QString::fromLatin1(c.fica)) << c.req << c.exame;
        });
        EXPECT_EQ(user.messages, c.mensagens) << c.req << c.exame << c.usresp;
    }
}

// Requisition 000352 has remittance '1'. Leaving the field shows the lock message as the second
// message, clears the requisition and loads no list rows.
TEST_F(LaudoDesk, AClosedRemittanceLocksTheRequisition)
{
    abre(QStringLiteral("352"), [&](QDialog& d) {
        QTest::keyClick(campo(d, "ed_req"), Qt::Key_Tab);
        EXPECT_EQ(user.messages.value(1), QStringLiteral("DOCUMENTO NÃO ATUALIZADO, BLOQUEADO PELO ADMINISTRADOR"));
        EXPECT_EQ(campo(d, "ed_req")->text(), QString());
        EXPECT_EQ(child<QTableWidget>(d, QStringLiteral("lista"))->item(0, 0), nullptr);
    });
}

// The dates are checked in order on leaving the field. 30/11/2026 is before the requisition date
// of 01/12/2026; 31/13/2026 has month 13; "0112" leaves the field empty without a message, and btl
// then asks for a date.
TEST_F(LaudoDesk, ReportDateChecks)
{
    abre(QStringLiteral("000351"), [&](QDialog& d) {
        QTest::keyClick(campo(d, "ed_req"), Qt::Key_Tab);
        EXPECT_EQ(campo(d, "ed_dtlaudo")->text(), QStringLiteral("01/12/2026"));
        digita(d, "ed_dtlaudo", QStringLiteral("30112026"));
        digita(d, "ed_dtlaudo", QStringLiteral("31132026"));
        digita(d, "ed_dtlaudo", QStringLiteral("0112"));
        // The three-message list below shows that the incomplete date leaves no message of its
        // own.
        EXPECT_TRUE(text::dateIsEmpty(campo(d, "ed_dtlaudo")->text()));
        clica(d, "btl");
    });
    EXPECT_EQ(user.messages,
              (QStringList{QStringLiteral("Data do laudo inferior a data do cadastro !"),
                           QStringLiteral("Data do laudo Inválida !"), QStringLiteral("Informe a data do laudo")}));
}

// The layout depends on the company name and on reqlaudo. estacao.ini lists LUMENA DIAGNOSTICOS
// LTDA under [clientes]. With that name, code KUJ gives the lumena layout, while the demo name
// with KUJ gives 07.
TEST_F(LaudoDesk, PrintLayoutFollowsTheInstallation)
{
    ws.writeFile(QStringLiteral("estacao.ini"), "[clientes]\nlumena=LUMENA DIAGNOSTICOS LTDA\n");
    const struct {
        const char *razao, *reqlaudo, *classe;
    } casos[] = {
        {"MQRT HOSPITAL SAO JOSE", "", "Tfrmimpressaolaudovideomqrtlaudo"},
        {"CLINICA DEMO", "VEK", "Tfrmimpressaolaudovideo11"},
        {"LUMENA DIAGNOSTICOS LTDA", "KUJ", "Tfrmimpressaolaudovideolumena"},
        {"CLINICA DEMO", "KUJ", "Tfrmimpressaolaudovideo07"},
        {"CLINICA DEMO", "", "Tfrmimpressaolaudovideo03"},
    };
    for (const auto& c : casos) {
        sessao().emprazao = QString::fromLatin1(c.razao);
        sessao().reqlaudo = QString::fromLatin1(c.reqlaudo);
        // A stale return word of the account windows is dropped first.
        sessao().retcodigo = QStringLiteral("CTA");
        // Clearing the list makes index 0 the desk opened by abre, so the layout shown by impconta
        // is at index 1.
        user.dialogsShown.clear();
        abre(QStringLiteral("000001"), [&](QDialog& d) {
            QTest::keyClick(campo(d, "ed_req"), Qt::Key_Tab);
            seleciona(d, 0);
            clica(d, "impconta");
        });
        EXPECT_EQ(user.dialogsShown.value(1), QString::fromLatin1(c.classe)) << c.razao << c.reqlaudo;
        EXPECT_EQ(sessao().retcodigo, QString());
    }
}

// Deleting the published report of 000353 always warns first. Only a professional with the
// administrator flag goes on to the two confirmation questions and deletes the header.
TEST_F(LaudoDesk, DeletingAPublishedReportNeedsAnAdministratorProfessional)
{
    const struct {
        const char *usresp, *usadm;
        // The three cases: no professional; professional without admin; professional with admin.
        // Only the last deletes.
        bool apaga;
    } casos[] = {{"", "S", false}, {"0001", "N", false}, {"0001", "S", true}};
    for (const auto& c : casos) {
        sessao().usresp = QString::fromLatin1(c.usresp);
        sessao().usadm = QString::fromLatin1(c.usadm);
        user.messages.clear();
        user.questions.clear();
        // Both confirmations are queued as Yes, so a case that gets to ask also deletes.
        user.answers = {true, true};
        abre(QStringLiteral("000353"), [&](QDialog& d) {
            QTest::keyClick(campo(d, "ed_req"), Qt::Key_Tab);
            seleciona(d, 0);
            clica(d, "btapaga");
        });
        EXPECT_EQ(user.messages.value(0), QStringLiteral("Exame já enviado para WEB, impossível excluir laudo !"));
        EXPECT_EQ(user.questions.size(), c.apaga ? 2 : 0);
        EXPECT_EQ(cabecalho(QStringLiteral("000353"), QStringLiteral("0010")).isEmpty(), c.apaga)
            << c.usresp << c.usadm;
    }
    // Only the last case deleted, and its deletion cleared the line's faltamaterial and
    // medicolaudo. Its messages are the warning, a second message, then success at index 2.
    const QVariantMap m = linhaexame(QStringLiteral("000353"), QStringLiteral("0010"));
    EXPECT_TRUE(m.value(QStringLiteral("mex_faltamaterial")).isNull());
    EXPECT_TRUE(m.value(QStringLiteral("mex_medicolaudo")).isNull());
    EXPECT_EQ(user.messages.value(2), QStringLiteral("Laudo excluído com sucesso !"));
    // The audit row names the requisition, its date 05/12/2026, the exam, a name for the exam and
    // the patient.
    EXPECT_EQ(db::scalar(DM().bdqhm(),
                         QStringLiteral("select aud_acao from cadaudit where aud_tipo = 'EXC. LAUDO VIDEO'"))
                  .toString(),
              QStringLiteral("req: 000353 Dt: 05/12/2026 exm 0010 VIDEOENDOSCOPIA pac ANA BEATRIZ OLIVEIRA LIMA"));
}

// Answering No to either confirmation keeps the header. A No on the first question stops after one
// question; Yes then No gives two.
TEST_F(LaudoDesk, DeletionAnsweredNoKeepsTheReport)
{
    gravaexame({1}, {1});
    for (bool primeira : {false, true}) {
        user.answers = {primeira, false};
        user.questions.clear();
        abre(QStringLiteral("000001"), [&](QDialog& d) {
            QTest::keyClick(campo(d, "ed_req"), Qt::Key_Tab);
            // Selecting by exam code rather than row index keeps the test independent of the order
            // of the list.
            selecionaexame(d, laudoteste::kExm);
            clica(d, "btapaga");
        });
        EXPECT_EQ(user.questions.size(), primeira ? 2 : 1);
        EXPECT_FALSE(cabecalho(laudoteste::kReq, laudoteste::kExm).isEmpty());
    }
}

}  // namespace

// A date typed but never left with Tab skips the field's exit check. Both btl and BitBtn3 must
// still refuse it, so neither the editor, the header nor the exam line's date may appear.
TEST_F(LaudoDesk, AnImpossibleReportDateTypedAndNeverLeftIsNotStored)
{
    abre(QStringLiteral("000351"), [&](QDialog& d) {
        QTest::keyClick(campo(d, "ed_req"), Qt::Key_Tab);
        digita(d, "ed_exame", QStringLiteral("10"));
        digita(d, "ed_medico", QStringLiteral("1"));
        // Typed, and a button pressed without leaving the field.
        QApplication::setActiveWindow(&d);
        QLineEdit* data = campo(d, "ed_dtlaudo");
        data->setFocus();
        data->selectAll();
        QTest::keyClick(data, Qt::Key_Delete);
        // 31/02/2027 is an impossible date, which the field's own format accepts as typed text.
        typeText(data, QStringLiteral("31022027"));
        // Messages from the exam and doctor entries are dropped, so exactly the two date refusals
        // remain.
        user.messages.clear();
        clica(d, "btl");
        clica(d, "BitBtn3");
    });
    EXPECT_EQ(user.messages, QStringList(2, QStringLiteral("Data do laudo Inválida !")));
    EXPECT_FALSE(user.dialogsShown.contains(QStringLiteral("Tfrmeditor")));
    EXPECT_TRUE(cabecalho(QStringLiteral("000351"), QStringLiteral("0010")).isEmpty());
    EXPECT_TRUE(
        linhaexame(QStringLiteral("000351"), QStringLiteral("0010")).value(QStringLiteral("mex_datalaudo")).isNull());
}

namespace {

// One user on the desk: each action followed by the next one on the same exam is never refused by the
// marks the desk held before its own write, and a deleted report is no longer taken as published.
TEST_F(LaudoDesk, EachActionGoesOnFromTheDesksOwnWrites)
{
    // An administrator professional, so Apaga also goes through on the published 000353.
    sessao().usresp = QStringLiteral("0001");
    sessao().usadm = QStringLiteral("S");
    // Rejecting the editor still leaves Edita's writes: the header and the line's marks are in
    // place before the editor opens, as the end checks for Edita show.
    user.onDialog[QStringLiteral("Tfrmeditor")] = [](QDialog&) { return int(QDialog::Rejected); };
    // Edita opens the editor, Grava saves, Apaga deletes after two Yes answers, and Volta only
    // re-enters the exam and writes nothing.
    enum Acao { Edita, Grava, Apaga, Volta };
    const struct {
        const char* req;
        std::vector<Acao> acoes;
    } casos[] = {
        {"000351", {Edita, Apaga, Edita}},         {"000351", {Edita, Apaga, Grava}},
        {"000351", {Edita, Grava, Apaga, Volta}},  {"000351", {Grava, Apaga, Grava, Edita}},
        {"000351", {Edita, Edita, Grava, Grava}},  {"000353", {Apaga, Volta, Edita, Apaga}},
        {"000353", {Apaga, Grava}},
    };
    // Indexed by Acao, so the order must follow the enum.
    const char* nomes[] = {"edit", "save", "delete", "re-enter"};
    for (const auto& c : casos) {
        const QString req = QString::fromLatin1(c.req);
        std::string passos;
        for (Acao a : c.acoes)
            passos += std::string(nomes[a]) + " ";
        // Every failure inside the case carries the requisition and the step names.
        SCOPED_TRACE(c.req + std::string(" ") + passos);
        // Each case from the requisition as the set-up left it.
        db::execute(DM().bdqhm(), QStringLiteral("delete from cdlaudos"));
        db::execute(DM().bdqhm(), QStringLiteral("delete from cdimagemvideo where img_requisicao = '000351'"));
        db::execute(DM().bdqhm(),
                    QStringLiteral("update cdmvmex set mex_realizado = null, mex_impresso = null, "
                                   "mex_faltamaterial = null, mex_medicolaudo = null, mex_datalaudo = null "
                                   "where mex_requisicao = '000351'"));
        // 000353 gets its published marks and its header back, since an earlier case may have
        // deleted them.
        if (req == QLatin1String("000353")) {
            db::execute(DM().bdqhm(), QStringLiteral("update cdmvmex set mex_realizado = 'S', mex_impresso = 'S', "
                                                     "mex_faltamaterial = 'S', mex_medicolaudo = '0001' "
                                                     "where mex_requisicao = '000353'"));
            db::execute(DM().bdqhm(),
                        QStringLiteral("update or insert into cdimagemvideo (img_requisicao, img_exame, img_mat, "
                                       "img_data, img_hora, img_medico, img_usuario) values ('000353', '0010', "
                                       "'000003', date '2026-12-06', '09:15', '0001', 'MED') "
                                       "matching (img_requisicao, img_exame)"));
        }
        user.messages.clear();
        abre(req, [&](QDialog& d) {
            QTest::keyClick(campo(d, "ed_req"), Qt::Key_Tab);
            for (Acao a : c.acoes) {
                switch (a) {
                case Edita:
                    digita(d, "ed_exame", QStringLiteral("10"));
                    digita(d, "ed_medico", QStringLiteral("1"));
                    // The editor or a question shown over the desk may have taken the activation,
                    // so the desk is activated again before its button is pressed.
                    QApplication::setActiveWindow(&d);
                    clica(d, "btl");
                    break;
                case Grava:
                    digita(d, "ed_exame", QStringLiteral("10"));
                    digita(d, "ed_medico", QStringLiteral("1"));
                    QApplication::setActiveWindow(&d);
                    clica(d, "BitBtn3");
                    break;
                case Apaga:
                    QApplication::setActiveWindow(&d);
                    selecionaexame(d, QStringLiteral("0010"));
                    user.answers = {true, true};
                    clica(d, "btapaga");
                    break;
                case Volta:
                    digita(d, "ed_exame", QStringLiteral("10"));
                    EXPECT_EQ(campo(d, "ed_exame")->text(), QStringLiteral("0010"));
                    break;
                }
            }
        });
        // No step may be refused by state the desk held from before its own write: no
        // changed-report notice, no published warning and no report-not-saved message.
        for (const QString& m : user.messages) {
            EXPECT_NE(m, QString::fromUtf8(MSG_LAUDO_ALTERADO));
            EXPECT_FALSE(m.startsWith(QStringLiteral("Exame já enviado para web"))) << m.toStdString();
            EXPECT_NE(m, QString::fromUtf8(MSG_LAUDO_NAO_GRAVADO));
        }
        // What the last writing action left.
        Acao ultima = c.acoes.back() == Volta ? c.acoes[c.acoes.size() - 2] : c.acoes.back();
        // The only case ending in Volta has Apaga before it, so the expected final state is the
        // deletion one.
        const QVariantMap m = linhaexame(req, QStringLiteral("0010"));
        switch (ultima) {
        case Edita:
            EXPECT_FALSE(cabecalho(req, QStringLiteral("0010")).isEmpty());
            EXPECT_EQ(m.value(QStringLiteral("mex_realizado")).toString(), QStringLiteral("S"));
            EXPECT_EQ(m.value(QStringLiteral("mex_medicolaudo")).toString(), QStringLiteral("0001"));
            break;
        case Grava:
            EXPECT_EQ(m.value(QStringLiteral("mex_faltamaterial")).toString(), QStringLiteral("N"));
            EXPECT_EQ(m.value(QStringLiteral("mex_medicolaudo")).toString(), QStringLiteral("0001"));
            break;
        case Apaga:
            EXPECT_TRUE(cabecalho(req, QStringLiteral("0010")).isEmpty());
            EXPECT_TRUE(m.value(QStringLiteral("mex_medicolaudo")).isNull());
            EXPECT_TRUE(m.value(QStringLiteral("mex_faltamaterial")).isNull());
            break;
        case Volta:
            break;
        }
    }
}

}  // namespace

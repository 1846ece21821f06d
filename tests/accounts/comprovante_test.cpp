// The consultation and exam receipt, opened from the walk-in registration as the desk's staff do.
#include "accounts/regras/comprovante.h"
#include "accounts/emcomprovante.h"
#include "attendance/cadcons.h"
#include "attendance/registro.h"
#include "comum.h"
#include "platform/db/query.h"
#include "platform/ui/codefield.h"
#include "support/pdf.h"
#include "support/script.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using contas_teste::referencia;
using contas_teste::semdata;

namespace {

// Runs one statement on the DM().bdqhm() connection. Every call here writes its values inline in
// the SQL, so the bind list stays at its empty default.
void sqlrecibo(const QString& s, std::initializer_list<std::pair<QString, QVariant>> p = {})
{
    db::execute(DM().bdqhm(), s, p);
}

}  // namespace

// Fixture for the receipt tests. On top of BaseContas it registers the attendance windows and sets
// the session's usresp, ussetor and usccusto, so every window a test opens sees them.
class Comprovante : public BaseContas {
protected:
    void SetUp() override
    {
        BaseContas::SetUp();
        registrajanelasatendimento();
        // These are set after BaseContas::SetUp because that call replaces the whole session with
        // a default Sessao. Set any earlier, they would be wiped.
        sessao().usresp = QStringLiteral("0001");
        sessao().ussetor = QStringLiteral("002");
        sessao().usccusto = QStringLiteral("01");
    }
    // The receipt window as the walk-in registration hands it over, for one day's lines of patient
    // 000009 with physician 0001.
    std::unique_ptr<Tfrmemissaocomprovante> abre(const QDate& data)
    {
        // Patient code, date and name go in before show(). The name is written straight onto
        // lb_nome, so no patient lookup runs for it.
        auto d = std::make_unique<Tfrmemissaocomprovante>();
        testing_support::child<ui::Edit>(*d, QStringLiteral("ED_PAC"))->setText(QStringLiteral("000009"));
        testing_support::child<ui::DateField>(*d, QStringLiteral("ed_data"))->setValue(data);
        testing_support::child<QLabel>(*d, QStringLiteral("lb_nome"))
            ->setText(QStringLiteral("BEATRIZ CARVALHO GOMES"));
        d->show();
        // The physician is typed as the short code "1" and validated through check(). The tests
        // then treat it as physician 0001, and the first test sees "ANA SOUZA" named for it.
        testing_support::child<ui::Edit>(*d, QStringLiteral("ed_medico"))->setText(QStringLiteral("1"));
        testing_support::child<ui::CodeField>(*d, QStringLiteral("ed_medico"))->check();
        // ed_dataExit is called by hand, last, once patient, date and physician are all set. It
        // fills lista with that day's lines; the first test checks this against a count of cdmvmex
        // rows for the same three keys.
        d->ed_dataExit();
        return d;
    }
};

// Saves a walk-in visit, then opens the registration again and presses BitBtn2. That opens the
// receipt window, whose hook checks the prefilled fields and prints to LPT1. The port's file is
// then compared with the golden receipt.
TEST_F(Comprovante, WalkInSavesThenPrintsTheReceiptOnLpt1)
{
    // With grava true the lambda fills insurer, time and description, then saves. With false it
    // only opens the registration and presses BitBtn2, which runs the receipt window through the
    // hook set below.
    const auto registra = [this](bool grava) {
        auto d = std::make_unique<Tfrmcadconsulta>();
        testing_support::child<ui::Edit>(*d, QStringLiteral("ed_codigo"))->setText(QStringLiteral("000002"));
        testing_support::child<ui::Edit>(*d, QStringLiteral("ed_nome"))->setText(QStringLiteral("JOSE CARLOS PEREIRA"));
        testing_support::child<ui::DateField>(*d, QStringLiteral("ed_data"))->setText(sessao().datasis);
        testing_support::child<ui::Edit>(*d, QStringLiteral("ed_consret"))->setText(QStringLiteral("C"));
        testing_support::child<ui::Edit>(*d, QStringLiteral("ed_medico"))->setText(QStringLiteral("0001"));
        d->show();
        if (grava) {
            testing_support::child<ui::Edit>(*d, QStringLiteral("ed_conv"))->setText(QStringLiteral("01"));
            // ed_convExit is called after the insurer code is set so the registration reacts to it
            // before the save, as leaving the field would.
            d->ed_convExit();
            testing_support::child<ui::TimeField>(*d, QStringLiteral("ed_hora"))->setText(QStringLiteral("10:15"));
            testing_support::child<ui::Edit>(*d, QStringLiteral("ed_desc"))->setText(QStringLiteral("DOR LOMBAR"));
            QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btgravar")), Qt::LeftButton);
            EXPECT_EQ(d->result(), QDialog::Accepted);
            return;
        }
        ASSERT_TRUE(testing_support::child<QPushButton>(*d, QStringLiteral("BitBtn2"))->isEnabled());
        QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("BitBtn2")), Qt::LeftButton);
        // The registration closes once the receipt window is done.
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_FALSE(d->isVisible());
    };
    sqlrecibo(QStringLiteral("update cdpac set pc_ultcon = current_date - 31 where pc_mat = '000002'"));
    registra(true);
    // The desk opens the registration again for the saved visit, to print its receipt.
    ASSERT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    bool aberta = false;
    // The hook runs in place of the modal receipt window and returns its result code. It checks
    // what the registration hands over: patient, date, name, consultation mode and op_imp checked.
    // It then sets the physician, loads the lines and prints.
    user.onDialog[QStringLiteral("frmemissaocomprovante")] = [&](QDialog& j) {
        aberta = true;
        auto& d = static_cast<Tfrmemissaocomprovante&>(j);
        EXPECT_EQ(testing_support::child<ui::Edit>(d, QStringLiteral("ED_PAC"))->text(), QStringLiteral("000002"));
        EXPECT_EQ(testing_support::child<ui::DateField>(d, QStringLiteral("ed_data"))->text(), sessao().datasis);
        EXPECT_EQ(testing_support::child<QLabel>(d, QStringLiteral("lb_nome"))->text(),
                  QStringLiteral("JOSE CARLOS PEREIRA"));
        EXPECT_TRUE(testing_support::child<QRadioButton>(d, QStringLiteral("op_cons"))->isChecked());
        EXPECT_TRUE(testing_support::child<QCheckBox>(d, QStringLiteral("op_imp"))->isChecked());
        QTest::keyClicks(testing_support::child<ui::Edit>(d, QStringLiteral("ed_medico")), QStringLiteral("1"));
        testing_support::child<ui::CodeField>(d, QStringLiteral("ed_medico"))->check();
        EXPECT_EQ(testing_support::child<QLabel>(d, QStringLiteral("lb_medico"))->text(), QStringLiteral("ANA SOUZA"));
        d.ed_dataExit();
        // The list must hold exactly the cdmvmex rows of patient 000002 for the server's current
        // date and physician 0001. The saved visit must therefore be among them.
        EXPECT_EQ(testing_support::child<QListWidget>(d, QStringLiteral("lista"))->count(),
                  db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdmvmex where mex_mat = '000002' and "
                                                          "mex_data = current_date and mex_medico = '0001'"))
                      .toInt());
        // The print happens inside the hook, while the window is still open. Returning Accepted
        // then lets the registration go on to close.
        QTest::mouseClick(testing_support::child<QPushButton>(d, QStringLiteral("btimprimir")), Qt::LeftButton);
        return int(QDialog::Accepted);
    };
    registra(false);
    // If the receipt window never opened, the checks inside the hook would not run at all. This
    // assertion makes that case fail.
    ASSERT_TRUE(aberta);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // semdata puts placeholders in for the date, time and ages before comparing. With the
    // golden-writing switch on, referencia returns the text itself, so the comparison holds.
    const QString recibo = semdata(arquivo(QStringLiteral("lpt1.out")));
    EXPECT_EQ(recibo, referencia(QStringLiteral("recibo_consulta.txt"), recibo));
}

// Six cases combine print mode, exams selected to be left out, insurer filter and copy count. Each
// checks which exam lines appear, how often, and the "TOTAL A PAGAR" line.
TEST_F(Comprovante, ExamReceiptLeavesOutChosenExamsAndUnprintedValues)
{
    // The day matches the DATE '2026-11-10' of both rows inserted below, so they join that day's
    // lines.
    const QDate dia(2026, 11, 10);
    // The lines print 1,01 (1,005), 0,34 (0,335) and 250,00, and the total adds what they print.
    // Insurer 02 shows no values; its line neither prints one nor adds to the total.
    sqlrecibo(
        QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_exame, "
                       "mex_data, mex_hora, mex_usuario, mex_qtde) values (20200, '000009', '0001', '02', 40, "
                       "'0007', DATE '2026-11-10', '11:00', 'REC', 1)"));
    sqlrecibo(
        QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_exame, "
                       "mex_data, mex_hora, mex_usuario, mex_qtde) values (20201, '000009', '0001', '01', 250, "
                       "'0001', DATE '2026-11-10', '10:00', 'REC', 1)"));
    // modo names the radio button to click. excluir holds '|'-separated code prefixes of list
    // items to select. convenio goes to ed_conv and copias to ed_qtde. Every text in presentes
    // must occur copias times. total is the figure after "TOTAL A PAGAR: ", right-aligned in 13
    // characters. Worked example: 1,01 + 0,34 + 250,00 gives "       251,35" in op_tudo. op_exame
    // drops the 250,00 consultation, leaving 1,35. Also leaving out 0003 drops its 1,01, leaving
    // 0,34. In the last case the insurer entered does not narrow op_tudo: 0003 and 0001 still
    // print twice each, and the total stays 251,35.
    const struct {
        const char* modo;
        const char* excluir;
        const char* convenio;
        int copias;
        QStringList presentes;
        QStringList ausentes;
        const char* total;
    } casos[] = {
        {"op_tudo",
         "",
         "",
         1,
         {"0003 HEMOGRAMA", "0004 GLICEMIA", "0007 ELETRO", "0001 CONSULTA"},
         {},
         "       251,35"},
        {"op_exame", "", "", 1, {"0003 HEMOGRAMA", "0007 ELETRO"}, {"0001 CONSULTA"}, "         1,35"},
        {"op_exame", "0003", "", 1, {"0004 GLICEMIA"}, {"0003 HEMOGRAMA"}, "         0,34"},
        // The total follows the query's last line (insurer 01): 0,00 when no shown value was printed.
        {"op_exame", "", "02", 1, {"0007 ELETRO"}, {"0003 HEMOGRAMA"}, "         0,00"},
        {"op_exame", "0003|0004", "", 1, {"0007 ELETRO"}, {"0003 HEMOGRAMA", "0004 GLICEMIA"}, "         0,00"},
        {"op_tudo", "", "02", 2, {"0003 HEMOGRAMA", "0001 CONSULTA"}, {}, "       251,35"},
    };
    for (const auto& c : casos) {
        // The output is counted, so any file left from an earlier case would add its lines to this
        // one's counts.
        QFile::remove(ws.path(QStringLiteral("lpt1.out")));
        user.messages.clear();
        auto d = abre(dia);
        testing_support::child<QRadioButton>(*d, QString::fromLatin1(c.modo))->click();
        testing_support::child<ui::Edit>(*d, QStringLiteral("ed_conv"))->setText(QString::fromLatin1(c.convenio));
        // check() runs even when convenio is empty, the same as for the filtered cases.
        testing_support::child<ui::CodeField>(*d, QStringLiteral("ed_conv"))->check();
        testing_support::child<ui::Edit>(*d, QStringLiteral("ed_qtde"))->setText(QString::number(c.copias));
        // An item is selected when its text starts with an excluded code. Split with
        // SkipEmptyParts makes an empty excluir select nothing. Selected items are the ones the
        // receipt leaves out.
        for (int i = 0; i < testing_support::child<QListWidget>(*d, QStringLiteral("lista"))->count(); ++i)
            for (const QString& e : QString::fromLatin1(c.excluir).split(QLatin1Char('|'), Qt::SkipEmptyParts))
                if (testing_support::child<QListWidget>(*d, QStringLiteral("lista"))->item(i)->text().startsWith(e))
                    testing_support::child<QListWidget>(*d, QStringLiteral("lista"))->item(i)->setSelected(true);
        QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
        EXPECT_TRUE(user.messages.isEmpty()) << c.modo;
        const QString t = arquivo(QStringLiteral("lpt1.out"));
        // Each item text must occur exactly once per copy. With two copies, "0001 CONSULTA" has to
        // appear twice.
        for (const QString& p : c.presentes)
            EXPECT_EQ(t.count(p), c.copias) << c.modo << " " << p.toStdString();
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(t.contains(a)) << c.modo << " " << a.toStdString();
        if (c.total)
            EXPECT_EQ(t.count(QStringLiteral("TOTAL A PAGAR: ") + QString::fromLatin1(c.total)), c.copias) << c.modo;
        else
            EXPECT_FALSE(t.contains(QStringLiteral("TOTAL A PAGAR"))) << c.modo;
    }
}

// 2026-11-11 has no lines for the patient. Printing then only shows the message, and no port file
// is created. The label part runs once with each parameter value.
TEST_F(Comprovante, NothingToPrintAndLabels)
{
    auto d = abre(QDate(2026, 11, 11));
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
    EXPECT_EQ(user.messages, QStringList({QStringLiteral("Este Paciente não tem exame/Consulta !")}));
    EXPECT_FALSE(QFile::exists(ws.path(QStringLiteral("lpt1.out"))));

    // The label prints only with parameter 47 "02".
    for (const char* prm : {"01", "02"}) {
        // Removed on each pass, so the check for an empty text with "01" cannot see the label
        // printed by an earlier pass.
        QFile::remove(ws.path(QStringLiteral("lpt1.out")));
        sessao().prm47 = QString::fromLatin1(prm);
        auto e = abre(QDate(2026, 11, 10));
        testing_support::child<QRadioButton>(*e, QStringLiteral("op_etiq"))->click();
        QTest::mouseClick(testing_support::child<QPushButton>(*e, QStringLiteral("btimprimir")), Qt::LeftButton);
        const QString t = arquivo(QStringLiteral("lpt1.out"));
        if (sessao().prm47 == QLatin1String("02")) {
            // The label opens with character 15, then the company name from the session, then the
            // date and time of the day's line. The patient line pads the 22-character name with
            // trailing spaces to 30.
            EXPECT_TRUE(t.startsWith(QChar(15) + QStringLiteral("CLINICA SAO LUCAS\r\nDt: 10/11/2026 Hrs: 10:30\r\n")))
                << t.toStdString();
            EXPECT_TRUE(t.contains(QStringLiteral("000009 BEATRIZ CARVALHO GOMES        \r\n")));
        } else {
            EXPECT_TRUE(t.isEmpty());
        }
    }
}

// The label is written from the query's last line, a consultation line before it or not; an exam
// receipt whose last line shows no values prints no total.
TEST_F(Comprovante, LabelTakesTheLastLine)
{
    // With "02" the label prints, so its fields can be read below.
    sessao().prm47 = QStringLiteral("02");
    // Registro 20201 also appears in the previous test. BaseContas creates fresh databases for
    // every test, so the two never meet.
    sqlrecibo(
        QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_exame, "
                       "mex_data, mex_hora, mex_usuario, mex_qtde, mex_guia) values (20201, '000009', '0001', '01', "
                       "250, '0001', DATE '2026-11-10', '10:00', 'REC', 1, 'G-CONS')"));
    // This row is later in the day and carries its own guide, user and insurer 02. The label's
    // time, guide and user must all come from it, not from the consultation row.
    sqlrecibo(
        QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_valor, mex_exame, "
                       "mex_data, mex_hora, mex_usuario, mex_qtde, mex_guia) values (20202, '000009', '0001', '02', "
                       "40, '0007', DATE '2026-11-10', '11:15', 'ULT', 1, 'G-ULT')"));
    auto d = abre(QDate(2026, 11, 10));
    testing_support::child<QRadioButton>(*d, QStringLiteral("op_etiq"))->click();
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
    const QString t = arquivo(QStringLiteral("lpt1.out"));
    EXPECT_TRUE(t.contains(QStringLiteral("Dt: 10/11/2026 Hrs: 11:15\r\n"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral(" Guia: G-ULT\r\n"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Usuario.: ULT\r\n"))) << t.toStdString();

    QFile::remove(ws.path(QStringLiteral("lpt1.out")));
    // A second window on the same day prints the full receipt. The consultation line still prints,
    // but the last line is the insurer-02 one, so no total appears.
    auto e = abre(QDate(2026, 11, 10));
    testing_support::child<QRadioButton>(*e, QStringLiteral("op_tudo"))->click();
    QTest::mouseClick(testing_support::child<QPushButton>(*e, QStringLiteral("btimprimir")), Qt::LeftButton);
    const QString recibo = arquivo(QStringLiteral("lpt1.out"));
    EXPECT_TRUE(recibo.contains(QStringLiteral("0001 CONSULTA")));
    EXPECT_FALSE(recibo.contains(QStringLiteral("TOTAL A PAGAR"))) << recibo.toStdString();
}

// With op_imp cleared the receipt goes to the default printer instead of the port. The test points
// it at a PDF, reads back the first page, and checks that LPT1 got nothing.
TEST_F(Comprovante, DefaultPrinterGetsTheReceiptInCourier)
{
    auto d = abre(QDate(2026, 11, 10));
    testing_support::child<QRadioButton>(*d, QStringLiteral("op_tudo"))->click();
    testing_support::child<QCheckBox>(*d, QStringLiteral("op_imp"))->setChecked(false);
    // arquivopdf is set before printing so the job lands in the workspace, where pdftest can open
    // it.
    d->arquivopdf = ws.path(QStringLiteral("recibo.pdf"));
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
    pdftest::Pdf lido(d->arquivopdf);
    const QString t = lido.text(0);
    EXPECT_TRUE(t.contains(QStringLiteral("HEMOGRAMA COMPLETO")));
    EXPECT_TRUE(t.contains(QStringLiteral("TOTAL A PAGAR:")));
    EXPECT_FALSE(QFile::exists(ws.path(QStringLiteral("lpt1.out"))));
}

// "Cópias" empty or zero would send a job with nothing in it: the print is refused and says why.
// On a workstation whose settings map no port, the job on "Impressora Matricial" is kept in the
// port's file of the working folder, and the user is told which file that is.
TEST_F(Comprovante, NoCopiesIsRefusedAndAnUnmappedPortSaysWhereTheJobWent)
{
    // An empty field and "0" are each refused with the same message, and no port file is written.
    for (const char* copias : {"", "0"}) {
        user.messages.clear();
        auto d = abre(QDate(2026, 11, 10));
        testing_support::child<QRadioButton>(*d, QStringLiteral("op_tudo"))->click();
        testing_support::child<ui::Edit>(*d, QStringLiteral("ed_qtde"))->setText(QString::fromLatin1(copias));
        QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Informe a quantidade de cópias !")}) << copias;
        EXPECT_FALSE(QFile::exists(ws.path(QStringLiteral("lpt1.out")))) << copias;
    }

    // The settings file is rewritten without a [portas] section, so LPT1 is no longer mapped. This
    // happens after the refused cases and before the window opens.
    ws.writeFile(QStringLiteral("estacao.ini"), "[contas]\nmunicipioplante=TERESINA\n");
    user.messages.clear();
    auto d = abre(QDate(2026, 11, 10));
    testing_support::child<QRadioButton>(*d, QStringLiteral("op_tudo"))->click();
    ASSERT_TRUE(testing_support::child<QCheckBox>(*d, QStringLiteral("op_imp"))->isChecked());
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btimprimir")), Qt::LeftButton);
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages.at(0).startsWith(QStringLiteral("A porta LPT1 "))) << user.messages.at(0).toStdString();
    // The message gives the full path of LPT1.txt under the process's current folder, so the user
    // can find the job.
    EXPECT_TRUE(user.messages.at(0).contains(QDir::current().absoluteFilePath(QStringLiteral("LPT1.txt"))))
        << user.messages.at(0).toStdString();
    EXPECT_TRUE(arquivo(QStringLiteral("LPT1.txt")).contains(QStringLiteral("HEMOGRAMA COMPLETO")));
}

// The patient field as the desk uses it: a short code is zero-filled and named; an unknown one says so
// beside the field, empties it and sends the focus to the lookup button, which fills the code chosen.
TEST_F(Comprovante, PatientFieldNamesTheCodeOrSaysItDoesNotExist)
{
    // Built directly rather than through abre, so the patient field starts empty and is driven by
    // keystrokes alone.
    Tfrmemissaocomprovante d;
    d.show();
    // hasFocus reports true only for a widget of the active window. Without this line the focus
    // check on btpac could not pass.
    QApplication::setActiveWindow(&d);
    auto* pac = testing_support::child<QLineEdit>(d, QStringLiteral("ED_PAC"));
    auto* nome = testing_support::child<QLabel>(d, QStringLiteral("lb_nome"));
    // Tab leaves the field, and leaving it runs the validation. clear() first keeps the previous
    // code from mixing with the new keystrokes.
    const auto digita = [pac](const QString& t) {
        pac->setFocus();
        pac->clear();
        QTest::keyClicks(pac, t);
        QTest::keyClick(pac, Qt::Key_Tab);
    };
    // The expected name is read from cdpac and trimmed, because the label is compared without
    // trailing blanks.
    const QString nome9 = db::scalar(DM().bdqhm(), QStringLiteral("select pc_nome from cdpac where pc_mat = '000009'"))
                              .toString()
                              .trimmed();
    ASSERT_FALSE(nome9.isEmpty());
    // "9" comes back zero-filled to six digits as "000009", and the label shows that patient's
    // name.
    digita(QStringLiteral("9"));
    EXPECT_EQ(pac->text(), QStringLiteral("000009"));
    EXPECT_EQ(nome->text(), nome9);
    // An unknown code empties the field, writes the notice on the label, moves focus to btpac and
    // opens no message box.
    digita(QStringLiteral("987654"));
    EXPECT_TRUE(pac->text().isEmpty());
    EXPECT_EQ(nome->text(), QStringLiteral("Paciente não existe"));
    EXPECT_TRUE(testing_support::child<QPushButton>(d, QStringLiteral("btpac"))->hasFocus());
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();

    // Stands in for the patient search. It puts the chosen code into sessao().retcodigo and
    // accepts. The window then fills ED_PAC and the name from that code.
    user.onDialog[QStringLiteral("Frmconsultapac")] = [](QDialog&) {
        sessao().retcodigo = QStringLiteral("000009");
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(testing_support::child<QPushButton>(d, QStringLiteral("btpac")), Qt::LeftButton);
    EXPECT_EQ(pac->text(), QStringLiteral("000009"));
    EXPECT_EQ(nome->text(), nome9);
}

// Walk-in registration on the demo data: physician 0001 logged in; insurer 01 (PARTICULAR, no guide
// counter, price 250), insurer 02 (counter 1004, return period 30, physician price 150).
#include "attendance/cadcons.h"
#include "attendance/atendpac.h"
#include "attendance/registro.h"
#include "avulsa.h"
#include "comum.h"
#include "foundation/janelas.h"
#include "foundation/regras/configqcf.h"
#include "platform/ui/edit.h"
#include "support/databases.h"
#include "support/script.h"
#include "support/servers.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <atomic>
#include <thread>

using namespace atendimento_teste;
using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

namespace {

// Loads the first row of a query as a column-to-value map through the main database's bdqhm
// connection, always binding the parameter r to the given register number, so each query passed
// here must mention :r even when it filters on something else.
QVariantMap linha(const QString& sql, int registro)
{
    // Queries that select by patient or account rather than by register end in "and 0 = :r" and
    // pass 0, which gives the always-bound parameter a place and filters out nothing.
    return testing_support::firstRow(DM().bdqhm(), sql, {{QStringLiteral("r"), registro}});
}

// The session's working date as the dd/MM/yyyy text the window's date fields take, which can
// differ from the machine's clock.
QString hoje() { return sessao().datasis; }
// The same session date parsed into a QDate, for comparison with date columns read back from the
// database.
QDate dhoje() { return QDate::fromString(sessao().datasis, QStringLiteral("dd/MM/yyyy")); }

}  // namespace

// Each test gets the fresh demo databases and the physician session from BaseAvulsa, plus these
// helpers that open the registration window the way the attendance desk fills it.
class WalkIn : public BaseAvulsa {
protected:
    // The window as a desk opens it, for a patient and kind.
    std::unique_ptr<Tfrmcadconsulta> abre(const QString& pac, const QString& tipo, const QString& data = QString())
    {
        // The window is built empty and its fields are filled from outside before show(), so
        // whatever the window does on showing sees the patient, date, kind and physician already
        // in place.
        auto d = std::make_unique<Tfrmcadconsulta>();
        testing_support::child<ui::Edit>(*d, QStringLiteral("ed_codigo"))->setText(pac);
        // The name comes from the patient table by code, so the window shows the stored name and
        // never one typed by the test.
        testing_support::child<ui::Edit>(*d, QStringLiteral("ed_nome"))
            ->setText(
                coluna(QStringLiteral("select pc_nome from cdpac where pc_mat = :m"), {{QStringLiteral("m"), pac}}));
        // An empty date means the session date; a test that needs a future date passes its own.
        testing_support::child<ui::DateField>(*d, QStringLiteral("ed_data"))->setText(data.isEmpty() ? hoje() : data);
        testing_support::child<ui::Edit>(*d, QStringLiteral("ed_consret"))->setText(tipo);
        testing_support::child<ui::Edit>(*d, QStringLiteral("ed_medico"))->setText(QStringLiteral("0001"));
        // Shown but not run modally, so the test keeps control and calls the window's handlers
        // itself.
        d->show();
        return d;
    }
    // Types an insurer code and runs the field's exit handler directly, without a focus change;
    // the exit is what pads the code, fills the label, sets price, guide and kind.
    void convenio(Tfrmcadconsulta& d, const QString& cv)
    {
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_conv"))->setText(cv);
        // Exit runs synchronously, so any message or kind change it causes is already visible to
        // the test on return.
        d.ed_convExit();
    }
    // Reads the register generator with a step of zero and adds one: the register number the next
    // save is expected to draw, checked later against registromex and used to find the rows
    // written.
    int proximo() { return int(DM().gerador(QStringLiteral("contador_movmex"), 0)) + 1; }
};

// A plain consultation for patient 000002 with insurer 01, checking every column the save writes
// to the visit history, the billing line and the patient row.
TEST_F(WalkIn, ConsultationWritesVisitAndBillableLine)
{
    // Last consultation 31 days back, so nothing turns this visit into a return.
    executa(QStringLiteral("update cdpac set pc_ultcon = current_date - 31 where pc_mat = '000002'"));
    // Opening as kind C alone must check op_c and bring in the session's sector 002 and cost
    // centre 01 from SetUp.
    auto d = abre(QStringLiteral("000002"), QStringLiteral("C"));
    EXPECT_TRUE(testing_support::child<QRadioButton>(*d, QStringLiteral("op_c"))->isChecked());
    EXPECT_EQ(testing_support::child<ui::CodeField>(*d, QStringLiteral("ed_setor"))->text(), QStringLiteral("002"));
    EXPECT_EQ(testing_support::child<ui::CodeField>(*d, QStringLiteral("ed_ccusto"))->text(), QStringLiteral("01"));
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_faturaretorno"))->text(), QStringLiteral("N"));
    // Typing "1" and leaving the field pads the code to "01" and puts the insurer's name in
    // lb_conv.
    convenio(*d, QStringLiteral("1"));
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_conv"))->text(), QStringLiteral("01"));
    EXPECT_EQ(testing_support::child<QLabel>(*d, QStringLiteral("lb_conv"))->text(), QStringLiteral("PARTICULAR"));
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_consret"))->text(), QStringLiteral("C"));
    EXPECT_TRUE(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_guia"))
                    ->text()
                    .isEmpty());  // counter 0 proposes nothing
    // The window's price is the insurer's 250, which the save later writes to hp_valor, mex_valor,
    // mex_vloriginal and mex_valorpago.
    EXPECT_EQ(d->preco, 250.0);
    testing_support::child<ui::TimeField>(*d, QStringLiteral("ed_hora"))->setText(QStringLiteral("10:15"));
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_matconv"))->setText(QStringLiteral("ABC123"));
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_plano"))->setText(QStringLiteral("OURO"));
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_guia"))->setText(QStringLiteral("G77"));
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_senha"))->setText(QStringLiteral("S1"));
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_cns"))->setText(QStringLiteral("123"));
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_desc"))->setText(QStringLiteral("DOR LOMBAR"));
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_tempo"))->setText(QStringLiteral("3"));
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_contato"))->setText(QStringLiteral("1"));
    // A date field holding only its mask counts as empty: mex_validcart is expected null below.
    testing_support::child<ui::DateField>(*d, QStringLiteral("ed_valid"))->setText(QStringLiteral("  /  /    "));
    // These radio choices reappear as the mex_tiss_* columns in the expected billing line.
    testing_support::child<QRadioButton>(*d, QStringLiteral("op_cs2"))->setChecked(true);
    testing_support::child<QRadioButton>(*d, QStringLiteral("op_i1"))->setChecked(true);
    testing_support::child<QRadioButton>(*d, QStringLiteral("op_t"))->setChecked(true);
    testing_support::child<QRadioButton>(*d, QStringLiteral("op_tpc"))->setChecked(true);
    testing_support::child<QRadioButton>(*d, QStringLiteral("op_sd3"))->setChecked(true);
    // Read before the save, since the save itself advances the generator.
    const int reg = proximo();
    d->btgravarClick();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->registromex, reg);
    // The save asks nothing here, so no answer has to be queued in user.answers.
    EXPECT_TRUE(user.questions.isEmpty());  // no guide report yet: no question

    // The visit row is found by the register number the save was expected to draw.
    const QVariantMap hp = linha(QStringLiteral("select * from cdhistp where hp_registro = :r"), reg);
    const std::map<QString, QVariant> esperahp = {{QStringLiteral("hp_mat"), QStringLiteral("000002")},
                                                  {QStringLiteral("hp_conv"), QStringLiteral("01")},
                                                  {QStringLiteral("hp_medico"), QStringLiteral("0001")},
                                                  {QStringLiteral("hp_dtconsulta"), dhoje()},
                                                  {QStringLiteral("hp_data"), dhoje()},
                                                  {QStringLiteral("hp_proced"), QStringLiteral("0001")},
                                                  {QStringLiteral("hp_hora"), QStringLiteral("10:15")},
                                                  {QStringLiteral("hp_valor"), 250.0},
                                                  {QStringLiteral("hp_cr"), QStringLiteral("C")},
                                                  {QStringLiteral("hp_descricao"), QStringLiteral("DOR LOMBAR")},
                                                  {QStringLiteral("hp_usuario"), QStringLiteral("MED")},
                                                  {QStringLiteral("hp_status_atend"), QStringLiteral("2")},
                                                  {QStringLiteral("hp_matconv"), QStringLiteral("ABC123")},
                                                  {QStringLiteral("hp_senha"), QStringLiteral("S1")},
                                                  {QStringLiteral("hp_guia"), QStringLiteral("G77")},
                                                  {QStringLiteral("hp_registro"), reg},
                                                  {QStringLiteral("hp_usuario_agendou"), QStringLiteral("MED")},
                                                  {QStringLiteral("hp_cdatend"), QString()}};
    // Comparing through toString lets a date, number or text read back from the database match the
    // expected QVariant whatever type the driver returned; a missing column yields an empty string
    // and matches only the QString() entries.
    for (const auto& [c, v] : esperahp)
        EXPECT_EQ(hp.value(c).toString(), v.toString()) << c.toStdString();
    // The waiting time isn't fixed by the inputs, so only its five-character length is checked.
    EXPECT_EQ(hp.value(QStringLiteral("hp_tempo_espera")).toString().size(), 5);

    // The billing line shares the visit's register number, which is how the two rows are tied.
    const QVariantMap mx = linha(QStringLiteral("select * from cdmvmex where mex_registro = :r"), reg);
    const std::map<QString, QVariant> esperamx = {{QStringLiteral("mex_mat"), QStringLiteral("000002")},
                                                  {QStringLiteral("mex_medico"), QStringLiteral("0001")},
                                                  {QStringLiteral("mex_conv"), QStringLiteral("01")},
                                                  {QStringLiteral("mex_valor"), 250.0},
                                                  {QStringLiteral("mex_guia"), QStringLiteral("G77")},
                                                  {QStringLiteral("mex_glosado"), QStringLiteral("N")},
                                                  {QStringLiteral("mex_exame"), QStringLiteral("1010")},
                                                  {QStringLiteral("mex_data"), dhoje()},
                                                  {QStringLiteral("mex_vloriginal"), 250.0},
                                                  {QStringLiteral("mex_hora"), QStringLiteral("10:15")},
                                                  {QStringLiteral("mex_cr"), QStringLiteral("C")},
                                                  {QStringLiteral("mex_matconv"), QStringLiteral("ABC123")},
                                                  {QStringLiteral("mex_usuario"), QStringLiteral("MED")},
                                                  {QStringLiteral("mex_registro"), reg},
                                                  {QStringLiteral("mex_consurgencia"), QStringLiteral("N")},
                                                  {QStringLiteral("mex_ccusto"), QStringLiteral("01")},
                                                  {QStringLiteral("mex_setor"), QStringLiteral("002")},
                                                  {QStringLiteral("mex_senha"), QStringLiteral("S1")},
                                                  {QStringLiteral("mex_cns"), QStringLiteral("123")},
                                                  {QStringLiteral("mex_tissreg"), QString()},
                                                  {QStringLiteral("mex_tiss_tpconsulta"), QStringLiteral("2")},
                                                  {QStringLiteral("mex_tiss_indacidente"), QStringLiteral("1")},
                                                  {QStringLiteral("mex_tiss_tempodoenca"), QStringLiteral("3")},
                                                  {QStringLiteral("mex_tiss_tpdoenca"), QStringLiteral("G")},
                                                  {QStringLiteral("mex_contato"), 1},
                                                  {QStringLiteral("mex_tiss_tpsaida"), QStringLiteral("3")},
                                                  {QStringLiteral("mex_tiss_tempodoencaunid"), QStringLiteral("T")},
                                                  {QStringLiteral("mex_medicolaudo"), QStringLiteral("0001")},
                                                  {QStringLiteral("mex_cdatend"), QString()},
                                                  {QStringLiteral("mex_valorpago"), 250.0},
                                                  {QStringLiteral("mex_plconv"), QStringLiteral("OURO")},
                                                  {QStringLiteral("mex_qtde"), 1.0},
                                                  {QStringLiteral("mex_partemedica"), 0.0},
                                                  {QStringLiteral("mex_percmedica"), 0.0}};
    for (const auto& [c, v] : esperamx)
        EXPECT_EQ(mx.value(c).toString(), v.toString()) << c.toStdString();
    // Null rather than empty: the blank validity field stores no date at all.
    EXPECT_TRUE(mx.value(QStringLiteral("mex_validcart")).isNull());

    // The patient row is read by code; "0 = :r" with 0 only gives the bound parameter a place.
    const QVariantMap pc =
        linha(QStringLiteral("select pc_ultcon, pc_horacon, pc_ultmov from cdpac where pc_mat = '000002' "
                             "and 0 = :r"),
              0);
    // A consultation moves the patient's last consultation date and time to this visit; the return
    // test below shows that a return leaves pc_horacon alone.
    EXPECT_EQ(pc.value(QStringLiteral("pc_ultcon")).toDate(), dhoje());
    EXPECT_EQ(pc.value(QStringLiteral("pc_horacon")).toString(), QStringLiteral("10:15"));
    EXPECT_EQ(pc.value(QStringLiteral("pc_ultmov")).toDate(), dhoje());
    // A consultation opens no patient account; the urgency test shows the opposite.
    EXPECT_EQ(conta(QStringLiteral("cdcontapc"), QStringLiteral("ctpc_mat = '000002'")), 0);
}

// Patient 000001 on insurer 02: the days since the last consultation against the insurer's return
// period choose between a consultation and a return, with a message giving the days left.
TEST_F(WalkIn, ReturnPeriodOfTheInsurer)
{
    struct Caso {
        int dias;
        QString periodo;
        QString tipo;
        QString falta;
    };
    // Worked cases: 10 days with period 30 gives a return with 30 − 10 = 20 left, shown as "020";
    // 10 with 10 leaves "000"; 11 with 10 stays a consultation; a last consultation 5 days ahead
    // with period 10 still gives a return with "010"; an empty period never turns the kind.
    const Caso casos[] = {{10, QStringLiteral("30"), QStringLiteral("R"), QStringLiteral("020")},
                          {10, QStringLiteral("10"), QStringLiteral("R"), QStringLiteral("000")},
                          {11, QStringLiteral("10"), QStringLiteral("C"), QString()},
                          {-5, QStringLiteral("10"), QStringLiteral("R"), QStringLiteral("010")},
                          {1, QString(), QStringLiteral("C"), QString()}};
    for (const Caso& c : casos) {
        // Messages accumulate in the scripted user across cases, so each case starts with none.
        user.messages.clear();
        // The last consultation date is set relative to the session date, matching the date the
        // window is opened with.
        executa(QStringLiteral("update cdpac set pc_ultcon = :d where pc_mat = '000001'"),
                {{QStringLiteral("d"), dhoje().addDays(-c.dias)}});
        executa(QStringLiteral("update cdconv set cv_validcons = :v where cv_codigo = '02'"),
                {{QStringLiteral("v"), c.periodo}});
        auto d = abre(QStringLiteral("000001"), QStringLiteral("C"));
        convenio(*d, QStringLiteral("02"));
        EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_consret"))->text(), c.tipo) << c.dias;
        // The kind changes; its radio buttons stay where they were.
        EXPECT_TRUE(testing_support::child<QRadioButton>(*d, QStringLiteral("op_c"))->isChecked()) << c.dias;
        EXPECT_FALSE(testing_support::child<QRadioButton>(*d, QStringLiteral("op_r"))->isChecked()) << c.dias;
        // A consultation that stays C shows nothing; a turned return shows one message with the
        // three-digit count.
        if (c.falta.isEmpty())
            EXPECT_TRUE(user.messages.isEmpty()) << c.dias;
        else
            EXPECT_EQ(user.messages,
                      QStringList{QStringLiteral("Esta consulta deverá ser RETORNO\nFalta(m) ") + c.falta +
                                  QStringLiteral(" dia(s) para terminar a validade da consulta !")});
    }
}

// A return on insurer 02 proposes the next guide number, keeps the physician price as the original
// value but bills zero, and draws the guide again at save time.
TEST_F(WalkIn, ReturnDrawsTheGuideCounterAndBillsNothing)
{
    // Ten days back against period 30 makes the kind R; pc_conv3 matches insurer 02, so its card
    // number TERCEIRO is proposed.
    executa(
        QStringLiteral("update cdpac set pc_ultcon = current_date - 10, pc_horacon = '07:00', pc_conv3 = '02', "
                       "pc_matconv3 = 'TERCEIRO' where pc_mat = '000001'"));
    auto d = abre(QStringLiteral("000001"), QStringLiteral("C"));
    convenio(*d, QStringLiteral("02"));
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_consret"))->text(), QStringLiteral("R"));
    EXPECT_TRUE(testing_support::child<QRadioButton>(*d, QStringLiteral("op_c"))->isChecked());
    // The insurer's counter is 1004, so leaving the field proposes 1004 + 1 = 1005 for both the
    // guide and the TISS register.
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_guia"))->text(), QStringLiteral("1005"));
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_regtiss"))->text(), QStringLiteral("1005"));
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_matconv"))->text(),
              QStringLiteral("TERCEIRO"));  // the last matching pair wins
    // Insurer 02's physician price, 150, not the 250 of insurer 01.
    EXPECT_EQ(d->preco, 150.0);
    // Another workstation draws a guide number meanwhile: this save gets the next one.
    executa(QStringLiteral("update cdconv set cv_seqr = 1009 where cv_codigo = '02'"));
    const int reg = proximo();
    d->btgravarClick();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // The save draws from the counter as it stands then, 1009 + 1 = 1010, rather than keeping the
    // 1005 proposed on exit, and stores that number.
    EXPECT_EQ(coluna(QStringLiteral("select cv_seqr from cdconv where cv_codigo = '02'")), QStringLiteral("1010"));
    const QVariantMap hp = linha(QStringLiteral("select * from cdhistp where hp_registro = :r"), reg);
    EXPECT_EQ(hp.value(QStringLiteral("hp_cr")).toString(), QStringLiteral("R"));
    EXPECT_EQ(hp.value(QStringLiteral("hp_guia")).toString(), QStringLiteral("1010"));
    EXPECT_EQ(hp.value(QStringLiteral("hp_valor")).toDouble(), 150.0);
    const QVariantMap mx = linha(QStringLiteral("select * from cdmvmex where mex_registro = :r"), reg);
    // Billed value zero for a return while the original and paid values keep 150.
    EXPECT_EQ(mx.value(QStringLiteral("mex_valor")).toDouble(), 0.0);
    EXPECT_EQ(mx.value(QStringLiteral("mex_vloriginal")).toDouble(), 150.0);
    EXPECT_EQ(mx.value(QStringLiteral("mex_valorpago")).toDouble(), 150.0);
    EXPECT_EQ(mx.value(QStringLiteral("mex_tissreg")).toString(), QStringLiteral("1010"));
    EXPECT_EQ(mx.value(QStringLiteral("mex_guia")).toString(), QStringLiteral("1010"));
    // Unlike a consultation, a return leaves the last consultation time as it was, but still moves
    // pc_ultmov to the session date.
    EXPECT_EQ(coluna(QStringLiteral("select pc_horacon from cdpac where pc_mat = '000001'")), QStringLiteral("07:00"));
    EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select pc_ultmov from cdpac where pc_mat = '000001'")).toDate(),
              dhoje());
}

// The insurer typed and left turns a consultation into a return without moving the kind buttons; a
// click on one of them sets the kind again, and the save stores the kind last set.
TEST_F(WalkIn, ReturnTurnLeavesTheKindButtons)
{
    // Ten days back: with insurer 02's 30-day period, leaving the insurer field turns the kind
    // into a return.
    executa(QStringLiteral("update cdpac set pc_ultcon = current_date - 10 where pc_mat = '000001'"));
    auto d = abre(QStringLiteral("000001"), QStringLiteral("C"));
    // Focus moves and key events only take effect in the active window, so the dialog is made
    // active first.
    QApplication::setActiveWindow(d.get());
    auto* conv = testing_support::child<ui::Edit>(*d, QStringLiteral("ed_conv"));
    auto* tipo = testing_support::child<ui::Edit>(*d, QStringLiteral("ed_consret"));
    auto* consulta = testing_support::child<QRadioButton>(*d, QStringLiteral("op_c"));
    conv->setFocus();
    // Typed through real key events so the Tab below runs the field's exit the way a user's does.
    QTest::keyClicks(conv, QStringLiteral("2"));
    QTest::keyClick(conv, Qt::Key_Tab);
    // The one message is the return warning from ReturnPeriodOfTheInsurer.
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_EQ(tipo->text(), QStringLiteral("R"));
    EXPECT_TRUE(consulta->isChecked());
    EXPECT_FALSE(testing_support::child<QRadioButton>(*d, QStringLiteral("op_r"))->isChecked());
    // A click on the already checked op_c still sets the kind back to C.
    QTest::mouseClick(consulta, Qt::LeftButton);
    EXPECT_EQ(tipo->text(), QStringLiteral("C"));
    const int reg = proximo();
    // A yes is queued for any question the save asks.
    user.answers.push_back(true);
    // Clicking the real button goes through its connection to the save, not a direct handler call.
    testing_support::child<QPushButton>(*d, QStringLiteral("btgravar"))->click();
    ASSERT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(linha(QStringLiteral("select hp_cr from cdhistp where hp_registro = :r"), reg)
                  .value(QStringLiteral("hp_cr"))
                  .toString(),
              QStringLiteral("C"));
}

// An urgency opens a patient account numbered from contador_atendimento, writes an audit line and
// ties the visit and billing rows to the account.
TEST_F(WalkIn, UrgencyOpensAnAccount)
{
    // Restarting at 455 makes the next number 456, shown zero-filled to six digits as "000456".
    executa(QStringLiteral("alter sequence contador_atendimento restart with 455"));
    auto d = abre(QStringLiteral("000003"), QStringLiteral("U"));
    EXPECT_TRUE(testing_support::child<QRadioButton>(*d, QStringLiteral("op_u"))->isChecked());
    convenio(*d, QStringLiteral("01"));
    testing_support::child<ui::TimeField>(*d, QStringLiteral("ed_hora"))->setText(QStringLiteral("11:20"));
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_plano"))->setText(QStringLiteral("BS"));
    // The validity typed here is stored as the account's ctpc_dtvalidconv and the billing line's
    // mex_validcart.
    testing_support::child<ui::DateField>(*d, QStringLiteral("ed_valid"))
        ->setText(dhoje().addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
    // Counted before the save so that exactly one new audit line can be checked.
    const int auditorias = conta(QStringLiteral("cAdaudit"));
    const int reg = proximo();
    d->btgravarClick();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // The account number is announced as the only message.
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Foi gerado uma conta de Urgência No. 000456")});
    // The account is found by its number; "0 = :r" only gives the bound parameter a place.
    const QVariantMap ct = linha(QStringLiteral("select * from cdcontapc where ctpc_cdatend = '000456' and 0 = :r"), 0);
    const std::map<QString, QVariant> esperact = {{QStringLiteral("ctpc_mat"), QStringLiteral("000003")},
                                                  {QStringLiteral("ctpc_data"), dhoje()},
                                                  {QStringLiteral("ctpc_conv"), QStringLiteral("01")},
                                                  {QStringLiteral("ctpc_plconv"), QStringLiteral("BS")},
                                                  {QStringLiteral("ctpc_usuario"), QStringLiteral("MED")},
                                                  {QStringLiteral("ctpc_proced"), QStringLiteral("0001")},
                                                  {QStringLiteral("ctpc_ccusto"), QStringLiteral("01")},
                                                  {QStringLiteral("ctpc_medico"), QStringLiteral("0001")},
                                                  {QStringLiteral("ctpc_hora"), QStringLiteral("11:20")},
                                                  {QStringLiteral("ctpc_dtcad"), QDate::currentDate()},
                                                  {QStringLiteral("ctpc_temlaudo"), QStringLiteral("N")},
                                                  {QStringLiteral("ctpc_vltxsv"), 0.0},
                                                  {QStringLiteral("ctpc_dtvalidconv"), dhoje().addDays(30)},
                                                  {QStringLiteral("ctpc_setor"), QStringLiteral("002")},
                                                  {QStringLiteral("ctpc_tiss_tpatend"), QStringLiteral("04")},
                                                  {QStringLiteral("ctpc_tiss_indacidente"), QStringLiteral("2")},
                                                  {QStringLiteral("ctpc_tiss_tiposaida"), QStringLiteral("2")},
                                                  {QStringLiteral("ctpc_tiss_tipodoenca"), QStringLiteral("A")},
                                                  {QStringLiteral("ctpc_tiss_carater"), QStringLiteral("U")}};
    for (const auto& [c, v] : esperact)
        EXPECT_EQ(ct.value(c).toString(), v.toString()) << c.toStdString();
    // Columns the urgency leaves unset must be null, not empty strings.
    for (const char* c : {"ctpc_segurado", "ctpc_cid", "ctpc_remessa"})
        EXPECT_TRUE(ct.value(QString::fromLatin1(c)).isNull()) << c;
    EXPECT_EQ(conta(QStringLiteral("cAdaudit")), auditorias + 1);
    const QString nome = coluna(QStringLiteral("select pc_nome from cdpac where pc_mat = '000003'"));
    // The audit text is built from the account number, the first 18 characters of the patient's
    // name, the session date and the typed time, for example "Atd: 000456 pac: " + name + " DT: "
    // + date + " 11:20".
    EXPECT_EQ(coluna(QStringLiteral("select aud_acao from cAdaudit where aud_tipo = 'INC ATEND CS URG' "
                                    "and aud_acao starting with 'Atd: 000456'")),
              QStringLiteral("Atd: 000456 pac: ") + nome.left(18) + QStringLiteral(" DT: ") + hoje() +
                  QStringLiteral(" 11:20"));
    const QVariantMap hp = linha(QStringLiteral("select * from cdhistp where hp_registro = :r"), reg);
    // The visit's description is replaced by the account reference, and hp_cdatend and mex_cdatend
    // link both rows to the account.
    EXPECT_EQ(hp.value(QStringLiteral("hp_descricao")).toString(), QStringLiteral("cd atend 000456"));
    EXPECT_EQ(hp.value(QStringLiteral("hp_cdatend")).toString(), QStringLiteral("000456"));
    EXPECT_EQ(hp.value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("2"));
    const QVariantMap mx = linha(QStringLiteral("select * from cdmvmex where mex_registro = :r"), reg);
    EXPECT_EQ(mx.value(QStringLiteral("mex_cdatend")).toString(), QStringLiteral("000456"));
    EXPECT_EQ(mx.value(QStringLiteral("mex_valor")).toDouble(), 0.0);  // not "C", no "Retorno com Guia"
    EXPECT_EQ(mx.value(QStringLiteral("mex_validcart")).toDate(), dhoje().addDays(30));
}

// A date later than today turns the kind into a booking: kind A, a proposed time of 01:00 and a
// visit status of 1 instead of the 2 that saved visits above get.
TEST_F(WalkIn, FutureDateBecomesABooking)
{
    sessao().emprazao = QStringLiteral("BRENTALA");
    // Three days after the machine's date, in the format the date field takes.
    const QString amanha = QDate::currentDate().addDays(3).toString(QStringLiteral("dd/MM/yyyy"));
    // Opened as a return, yet the future date alone must change the kind to A and check op_a.
    auto d = abre(QStringLiteral("000004"), QStringLiteral("R"), amanha);
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_consret"))->text(), QStringLiteral("A"));
    EXPECT_TRUE(testing_support::child<QRadioButton>(*d, QStringLiteral("op_a"))->isChecked());
    EXPECT_EQ(testing_support::child<ui::TimeField>(*d, QStringLiteral("ed_hora"))->text(), QStringLiteral("01:00"));
    convenio(*d, QStringLiteral("01"));
    const int reg = proximo();
    d->btgravarClick();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    const QVariantMap hp = linha(QStringLiteral("select * from cdhistp where hp_registro = :r"), reg);
    EXPECT_EQ(hp.value(QStringLiteral("hp_cr")).toString(), QStringLiteral("A"));
    EXPECT_EQ(hp.value(QStringLiteral("hp_status_atend")).toString(), QStringLiteral("1"));
    EXPECT_EQ(hp.value(QStringLiteral("hp_hora")).toString(), QStringLiteral("01:00"));
    // The visit is dated on the booked day, not the session date.
    EXPECT_EQ(hp.value(QStringLiteral("hp_data")).toDate(), QDate::currentDate().addDays(3));
}

// Each save stops at its first failing check and shows one message, so three saves with one fault
// fixed in turn give three messages in order.
TEST_F(WalkIn, SaveChecksStopInOrder)
{
    // The same last-consultation date as the desk test below, where the window shows it as "Não
    // Houve".
    executa(QStringLiteral("update cdpac set pc_ultcon = date '1899-12-30' where pc_mat = '000002'"));
    auto d = abre(QStringLiteral("000002"), QStringLiteral("C"));
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_nome"))->clear();
    // No name: stops with the name message before looking at the insurer.
    d->btgravarClick();
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_nome"))->setText(QStringLiteral("X"));
    // A name but no insurer yet: stops with the insurer message.
    d->btgravarClick();
    convenio(*d, QStringLiteral("01"));
    testing_support::child<ui::DateField>(*d, QStringLiteral("ed_valid"))
        ->setText(dhoje().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    // Insurer set, but a validity of yesterday stops the save with the validity message.
    d->btgravarClick();
    EXPECT_EQ(user.messages,
              (QStringList{QStringLiteral("Informe o Nome do Paciente !"), QStringLiteral("Informe o Convênio !"),
                           QStringLiteral("Verifique a data de validade !")}));
    // None of the three saves accepted the window.
    EXPECT_NE(d->result(), QDialog::Accepted);
    // No consultation row for the patient today was written by any of the failed saves.
    EXPECT_EQ(conta(QStringLiteral("cdhistp"),
                    QStringLiteral("hp_mat = '000002' and hp_data = current_date and hp_cr = 'C' "
                                   "and hp_registro > 14")),
              0);
}

// A failure part way through the save must undo everything it had written: visit, account, audit,
// counter and patient row.
TEST_F(WalkIn, FailureWritesNothing)
{
    executa(QStringLiteral("create exception e_teste 'falha'"));
    // The trigger raises on every insert into cdmvmex, so the save fails when it reaches the
    // billing line, after any earlier steps.
    executa(QStringLiteral("create trigger t_teste for cdmvmex before insert as begin exception e_teste; end"));
    auto d = abre(QStringLiteral("000001"), QStringLiteral("U"));
    // An urgency on insurer 02 touches the most tables: the account, the audit, the guide counter
    // and the patient row.
    convenio(*d, QStringLiteral("02"));
    // Counts taken after the insurer exit, so only what the save itself writes is compared.
    const int historias = conta(QStringLiteral("cdhistp"));
    const int linhas = conta(QStringLiteral("cdmvmex"));
    const int contas = conta(QStringLiteral("cdcontapc"));
    const int auditorias = conta(QStringLiteral("cAdaudit"));
    const QString ultmov = coluna(QStringLiteral("select pc_ultmov from cdpac where pc_mat = '000001'"));
    d->btgravarClick();
    // The only message is the failure; the urgency's account announcement never appears.
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Atualização não Realizada !")});
    EXPECT_NE(d->result(), QDialog::Accepted);
    // The window stays open so the desk can correct and save again.
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(conta(QStringLiteral("cdhistp")), historias);
    EXPECT_EQ(conta(QStringLiteral("cdmvmex")), linhas);
    EXPECT_EQ(conta(QStringLiteral("cdcontapc")), contas);
    EXPECT_EQ(conta(QStringLiteral("cAdaudit")), auditorias);
    // The guide counter is back at 1004: the number drawn during the failed save was not kept.
    EXPECT_EQ(coluna(QStringLiteral("select cv_seqr from cdconv where cv_codigo = '02'")), QStringLiteral("1004"));
    EXPECT_EQ(coluna(QStringLiteral("select pc_ultmov from cdpac where pc_mat = '000001'")), ultmov);
}

// After a save the window asks whether to leave without printing the TISS guide; a no opens the
// guide report with the register and "CON" left in the session.
TEST_F(WalkIn, TissGuideQuestionAfterTheSave)
{
    QString impresso;
    // A plain dialog named frmrelguiaconsulta is registered for Tfrmrelguiaconsulta, so the report
    // window the save opens is one the scripted user can intercept by name.
    registrajanela(QStringLiteral("Tfrmrelguiaconsulta"), [] {
        auto j = std::make_unique<QDialog>();
        j->setObjectName(QStringLiteral("frmrelguiaconsulta"));
        return j;
    });
    // The session values are read when the report opens, which is when the window must have set
    // them.
    user.onDialog[QStringLiteral("frmrelguiaconsulta")] = [&](QDialog&) {
        impresso = sessao().retcodigo + QLatin1Char('/') + sessao().rettexto;
        return int(QDialog::Accepted);
    };
    auto d = abre(QStringLiteral("000002"), QStringLiteral("R"));
    convenio(*d, QStringLiteral("01"));
    // "No" to leaving without printing, so the guide report opens.
    user.answers.push_back(false);
    const int reg = proximo();
    d->btgravarClick();
    EXPECT_EQ(user.questions, QStringList{QStringLiteral("Sair Sem imprimir a  Guia TISS ?")});
    // The register drawn by the save and the text "CON" reach the report through the session.
    EXPECT_EQ(impresso, QString::number(reg) + QStringLiteral("/CON"));
}

// The attendance desk opens the registration window modally, and the saved visit then appears in
// the desk's waiting list.
TEST_F(WalkIn, DeskRegistersAndListsTheVisit)
{
    executa(QStringLiteral("update cdpac set pc_ultcon = date '1899-12-30' where pc_mat = '000002'"));
    auto desk = std::make_unique<Tfrmatendpaciente3>();
    desk->show();
    const int reg = proximo();
    // Runs when the desk opens the registration modally; it fills and saves the window itself and
    // returns the window's result as the modal result.
    user.onDialog[QStringLiteral("frmcadconsulta")] = [&](QDialog& j) {
        auto& d = static_cast<Tfrmcadconsulta&>(j);
        // Opened from the desk, the patient search button is shown.
        EXPECT_TRUE(testing_support::child<QPushButton>(d, QStringLiteral("btpac"))->isVisibleTo(&d));
        EXPECT_EQ(testing_support::child<QLabel>(d, QStringLiteral("LB_MEDICO"))->text(),
                  QStringLiteral("Para o Médico: ") + controle<QLineEdit>(*desk, "ed_nome")->text());
        EXPECT_EQ(testing_support::child<ui::Edit>(d, QStringLiteral("ed_consret"))->text(), QStringLiteral("R"));
        EXPECT_TRUE(testing_support::child<QRadioButton>(d, QStringLiteral("op_r"))->isChecked());
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_codigo"))->setText(QStringLiteral("000002"));
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_nome"))->setText(QStringLiteral("JOSE CARLOS PEREIRA"));
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_conv"))->setText(QStringLiteral("01"));
        d.ed_convExit();
        // With the last-consultation date set above, the window shows "Não Houve" instead of a
        // date.
        EXPECT_EQ(testing_support::child<ui::Edit>(d, QStringLiteral("ed_ultcons"))->text(),
                  QStringLiteral("Não Houve"));
        // Saved from inside the modal run, so the desk's btincluirClick returns only after the
        // save.
        d.btgravarClick();
        return d.result();
    };
    desk->btincluirClick();
    // The desk opened the registration exactly once.
    EXPECT_EQ(user.dialogsShown.count(QStringLiteral("frmcadconsulta")), 1);
    bool achou = false;
    // The desk's list is searched for the drawn register, since other rows may share the patient.
    for (int i = 0; i < controle<QTableWidget>(*desk, "pesq_cons")->rowCount(); ++i)
        achou |= desk->linhaespera(i).value(QStringLiteral("hp_registro")).toInt() == reg;
    EXPECT_TRUE(achou);

    // A registration from another window shows at the desk's next timer tick.
    auto d = abre(QStringLiteral("000002"), QStringLiteral("R"));
    convenio(*d, QStringLiteral("01"));
    d->btgravarClick();
    // The timer handler is called directly, so the list refresh happens without waiting for the
    // timer.
    desk->Timer1Timer();
    achou = false;
    for (int i = 0; i < controle<QTableWidget>(*desk, "pesq_cons")->rowCount(); ++i)
        achou |= desk->linhaespera(i).value(QStringLiteral("hp_registro")).toInt() == d->registromex;
    EXPECT_TRUE(achou);
}

// Two workstations on one Firebird server: the other one draws a guide number and a register between
// this window's insurer exit and its save; both keep distinct numbers.
TEST(WalkInDuasEstacoes, DistinctGuideAndRegisterNumbers)
{
    // A second connection to a real server stands for another workstation.
    testing_support::FirebirdServer servidor;
    // Without a reachable server the test is skipped rather than failed.
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    // The configuration points the program at the server and carries the server password in the
    // encoded form the program reads.
    ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(servidor.password(), tabelasenha()));
    ScriptedUser user;
    TDM::cria(ws.dir());
    registrajanelasatendimento();
    entracomomedico();
    {
        // A second named connection on the same database as the window's, with its own
        // transactions.
        QSqlDatabase outra =
            db::open(QStringLiteral("estacao2"), DM().caminhos().bdqhm, QStringLiteral("SYSDBA"), servidor.password());
        Tfrmcadconsulta d;
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_codigo"))->setText(QStringLiteral("000002"));
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_nome"))->setText(QStringLiteral("JOSE CARLOS PEREIRA"));
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_consret"))->setText(QStringLiteral("R"));
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_medico"))->setText(QStringLiteral("0001"));
        d.show();
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_conv"))->setText(QStringLiteral("02"));
        d.ed_convExit();
        // Counter 1004, so the exit proposes 1005.
        EXPECT_EQ(testing_support::child<ui::Edit>(d, QStringLiteral("ed_guia"))->text(), QStringLiteral("1005"));

        int outroregistro = 0;
        QString outraguia;
        {
            // The other workstation's work commits before this save starts, so the two do not
            // overlap in time; OverlappingSavesBothSucceed covers the overlapping case.
            db::Transaction t(outra);
            // Takes 1005, the number this window proposed.
            db::execute(outra, QStringLiteral(
                                   "update cdconv set cv_seqr = cv_seqr + 1 where cv_codigo = '02' and cv_seqr > 1"));
            outraguia =
                db::scalar(outra, QStringLiteral("select cv_seqr from cdconv where cv_codigo = '02'")).toString();
            // Also draws a register from the generator, so the window's register has to come from
            // a later draw.
            outroregistro =
                db::scalar(outra, QStringLiteral("select gen_id(contador_movmex,1) from rdb$database")).toInt();
            t.commit();
        }
        // The save must not reuse the proposed 1005 now that the other connection holds it.
        d.btgravarClick();
        EXPECT_EQ(d.result(), QDialog::Accepted) << user.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(outraguia, QStringLiteral("1005"));
        // The save shows the guide it actually stored, 1005 + 1 = 1006, in the field.
        EXPECT_EQ(testing_support::child<ui::Edit>(d, QStringLiteral("ed_guia"))->text(), QStringLiteral("1006"));
        EXPECT_NE(d.registromex, outroregistro);
        // Read through the other connection to show the visit was committed and visible outside
        // the window's session.
        EXPECT_EQ(db::scalar(outra, QStringLiteral("select hp_guia from cdhistp where hp_registro = :r"),
                             {{QStringLiteral("r"), d.registromex}})
                      .toString(),
                  QStringLiteral("1006"));
        // The connection is closed and the QSqlDatabase copy goes out of scope at the block's end,
        // before removeDatabase, which Qt requires to drop a connection without a warning.
        outra.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("estacao2"));
    TDM::destroi();
}

// Fields filter what is typed into them, and invalid hour, sector and insurer codes are rejected
// in different ways.
TEST_F(WalkIn, TypedCharactersAreFiltered)
{
    auto d = abre(QStringLiteral("000002"), QStringLiteral("R"));
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_tempo"))->setFocus();
    // Only digits stay: "1a2" becomes "12".
    QTest::keyClicks(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_tempo")), QStringLiteral("1a2"));
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_tempo"))->text(), QStringLiteral("12"));
    // The card and the "S"/"N" field take only what their lists hold: a lower-case letter is dropped.
    QTest::keyClicks(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_matconv")), QStringLiteral("ab-1 kZ"));
    // "ab-1 kZ" keeps only "1" and "Z": the lower-case letters, the hyphen and the space are
    // dropped.
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_matconv"))->text(), QStringLiteral("1Z"));
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_faturaretorno"))->clear();
    QTest::keyClicks(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_faturaretorno")), QStringLiteral("xsS"));
    // Cleared first so the result shows what the filter alone let through: of "xsS" only "S".
    EXPECT_EQ(testing_support::child<ui::Edit>(*d, QStringLiteral("ed_faturaretorno"))->text(), QStringLiteral("S"));
    // Hour 25 is out of range; the exit handler clears the field and shows the hour message.
    testing_support::child<ui::TimeField>(*d, QStringLiteral("ed_hora"))->setText(QStringLiteral("25:00"));
    d->ed_horaExit();
    // Cleared means only the mask's colon and spaces remain.
    EXPECT_TRUE(testing_support::child<ui::TimeField>(*d, QStringLiteral("ed_hora"))
                    ->text()
                    .remove(QLatin1Char(':'))
                    .trimmed()
                    .isEmpty());
    // The code field checks itself on check(): an unknown sector empties the field and says so in
    // the label, without a message box.
    testing_support::child<ui::CodeField>(*d, QStringLiteral("ed_setor"))->setText(QStringLiteral("9"));
    testing_support::child<ui::CodeField>(*d, QStringLiteral("ed_setor"))->check();
    EXPECT_EQ(testing_support::child<QLabel>(*d, QStringLiteral("lb_setor"))->text(),
              QStringLiteral("Setor/Localização não existe"));
    EXPECT_TRUE(testing_support::child<ui::CodeField>(*d, QStringLiteral("ed_setor"))->text().isEmpty());
    // An unknown insurer is reported only in lb_conv, not by a message.
    testing_support::child<ui::Edit>(*d, QStringLiteral("ed_conv"))->setText(QStringLiteral("77"));
    d->ed_convExit();
    EXPECT_EQ(testing_support::child<QLabel>(*d, QStringLiteral("lb_conv"))->text(),
              QStringLiteral("Convênio não existe"));
    // Of the three rejections only the hour shows a message.
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Hora Inválida !")});
}

// Only the patient's name is upper case: the plan, guide, authorization and description are stored
// as typed.
TEST_F(WalkIn, TypedTextsKeepTheirCase)
{
    // Restarted at 455 so the urgency account below is "000456" and can be found by that number.
    executa(QStringLiteral("alter sequence contador_atendimento restart with 455"));
    auto d = abre(QStringLiteral("000003"), QStringLiteral("U"));
    convenio(*d, QStringLiteral("01"));
    testing_support::child<ui::TimeField>(*d, QStringLiteral("ed_hora"))->setText(QStringLiteral("11:20"));
    const std::pair<const char*, QString> digitados[] = {{"ed_plano", QStringLiteral("Ouro b")},
                                                         {"ed_guia", QStringLiteral("g77")},
                                                         {"ed_senha", QStringLiteral("Aut9x")},
                                                         {"ed_matconv", QStringLiteral("AB12")}};
    // Each field is cleared, focused and typed into with real key events, so its input filter
    // runs, and must keep the text's mixed case.
    for (const auto& [campo, texto] : digitados) {
        auto* e = testing_support::child<ui::Edit>(*d, QString::fromLatin1(campo));
        e->clear();
        e->setFocus();
        QTest::keyClicks(e, texto);
        EXPECT_EQ(e->text(), texto) << campo;
    }
    const int reg = proximo();
    // Clicked with the mouse so the save runs through the button, as a user's would.
    QTest::mouseClick(testing_support::child<QPushButton>(*d, QStringLiteral("btgravar")), Qt::LeftButton);
    ASSERT_EQ(d->result(), QDialog::Accepted) << user.messages.join(QLatin1Char('|')).toStdString();
    const QVariantMap hp = linha(QStringLiteral("select * from cdhistp where hp_registro = :r"), reg);
    EXPECT_EQ(hp.value(QStringLiteral("hp_guia")).toString(), QStringLiteral("g77"));
    EXPECT_EQ(hp.value(QStringLiteral("hp_senha")).toString(), QStringLiteral("Aut9x"));
    EXPECT_EQ(hp.value(QStringLiteral("hp_matconv")).toString(), QStringLiteral("AB12"));
    // The plan is stored on the urgency's account as typed, "Ouro b".
    const QVariantMap ct = linha(QStringLiteral("select * from cdcontapc where ctpc_cdatend = '000456' and 0 = :r"), 0);
    EXPECT_EQ(ct.value(QStringLiteral("ctpc_plconv")).toString(), QStringLiteral("Ouro b"));

    // The description of a consultation is stored as typed too.
    auto c = abre(QStringLiteral("000002"), QStringLiteral("C"));
    convenio(*c, QStringLiteral("01"));
    testing_support::child<ui::TimeField>(*c, QStringLiteral("ed_hora"))->setText(QStringLiteral("10:15"));
    auto* desc = testing_support::child<ui::Edit>(*c, QStringLiteral("ed_desc"));
    desc->setFocus();
    QTest::keyClicks(desc, QStringLiteral("Dor lombar"));
    // Taken before the second window's save; the first save already advanced the generator.
    const int reg2 = proximo();
    QTest::mouseClick(testing_support::child<QPushButton>(*c, QStringLiteral("btgravar")), Qt::LeftButton);
    ASSERT_EQ(c->result(), QDialog::Accepted) << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linha(QStringLiteral("select hp_descricao from cdhistp where hp_registro = :r"), reg2)
                  .value(QStringLiteral("hp_descricao"))
                  .toString(),
              QStringLiteral("Dor lombar"));
}

// Enter and the Down arrow go to the next field, the Up arrow to the one before; Enter in the
// description goes to "&Gravar", and the description keeps the Down arrow.
TEST_F(WalkIn, EnterAndArrowsMoveBetweenFields)
{
    // Opened as a return so the fields used below are the ones the window enables for that kind.
    auto d = abre(QStringLiteral("000002"), QStringLiteral("R"));
    // Focus checks need the dialog to be the active window.
    QApplication::setActiveWindow(d.get());
    const struct {
        QWidget* campo;
        Qt::Key tecla;
        QWidget* foco;
    } casos[] = {
        {testing_support::child<ui::Edit>(*d, QStringLiteral("ed_matconv")), Qt::Key_Return,
         testing_support::child<ui::Edit>(*d, QStringLiteral("ed_plano"))},
        {testing_support::child<ui::Edit>(*d, QStringLiteral("ed_plano")), Qt::Key_Down,
         testing_support::child<ui::DateField>(*d, QStringLiteral("ed_valid"))},
        {testing_support::child<ui::DateField>(*d, QStringLiteral("ed_valid")), Qt::Key_Up,
         testing_support::child<ui::Edit>(*d, QStringLiteral("ed_plano"))},
        {testing_support::child<ui::Edit>(*d, QStringLiteral("ed_guia")), Qt::Key_Enter,
         testing_support::child<ui::Edit>(*d, QStringLiteral("ed_senha"))},
        {testing_support::child<ui::Edit>(*d, QStringLiteral("ed_senha")), Qt::Key_Return,
         testing_support::child<ui::Edit>(*d, QStringLiteral("ed_desc"))},
        {testing_support::child<ui::Edit>(*d, QStringLiteral("ed_desc")), Qt::Key_Down,
         testing_support::child<ui::Edit>(*d, QStringLiteral("ed_desc"))},
        {testing_support::child<ui::Edit>(*d, QStringLiteral("ed_desc")), Qt::Key_Return,
         testing_support::child<QPushButton>(*d, QStringLiteral("btgravar"))},
    };
    // Each case starts from a set focus, so the cases don't depend on where the previous one left
    // it.
    for (const auto& c : casos) {
        c.campo->setFocus();
        QTest::keyClick(c.campo, c.tecla);
        EXPECT_TRUE(c.foco->hasFocus()) << c.campo->objectName().toStdString() << " key " << int(c.tecla)
                                        << ": focus on "
                                        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                        : QStringLiteral("nothing"))
                                               .toStdString();
    }
    // Zero means neither Enter nor an arrow accepted or rejected the window, even Enter in the
    // description moving to the save button.
    EXPECT_EQ(d->result(), 0) << "no key saved or closed the window";
    EXPECT_TRUE(user.messages.isEmpty());
}

// A time typed short is zero-filled half by half when the field is left, and stored so, so that it
// sorts among the others ("09:00" before "14:00").
TEST_F(WalkIn, TypedTimeIsZeroFilledAndStored)
{
    // Worked cases: "9" becomes "09:00" and "0930" becomes "09:30", each half zero-filled on
    // leaving the field.
    const struct {
        const char* digitado;
        const char* guardado;
    } casos[] = {
        {"9", "09:00"}, {"0930", "09:30"}, {"14", "14:00"}, {"1405", "14:05"}, {"7", "07:00"},
    };
    for (const auto& c : casos) {
        // A fresh window for each case, since a saved window is already accepted.
        auto d = abre(QStringLiteral("000002"), QStringLiteral("R"));
        convenio(*d, QStringLiteral("01"));
        QApplication::setActiveWindow(d.get());
        testing_support::child<ui::TimeField>(*d, QStringLiteral("ed_hora"))->setFocus();
        // The current text is selected and deleted so the typed digits start in an empty mask.
        testing_support::child<ui::TimeField>(*d, QStringLiteral("ed_hora"))->selectAll();
        QTest::keyClick(testing_support::child<ui::TimeField>(*d, QStringLiteral("ed_hora")), Qt::Key_Delete);
        // The cursor goes back to the start so the digits fill the hour from its first position.
        testing_support::child<ui::TimeField>(*d, QStringLiteral("ed_hora"))->home(false);
        QTest::keyClicks(testing_support::child<ui::TimeField>(*d, QStringLiteral("ed_hora")),
                         QString::fromLatin1(c.digitado));
        // Tab leaves the field, which is when the zero-fill happens.
        QTest::keyClick(testing_support::child<ui::TimeField>(*d, QStringLiteral("ed_hora")), Qt::Key_Tab);
        EXPECT_EQ(testing_support::child<ui::TimeField>(*d, QStringLiteral("ed_hora"))->text(),
                  QString::fromLatin1(c.guardado))
            << c.digitado;
        d->btgravarClick();
        ASSERT_EQ(d->result(), QDialog::Accepted) << c.digitado;
        // The stored time must equal the zero-filled text in both the visit row and the billing
        // line.
        EXPECT_EQ(linha(QStringLiteral("select hp_hora from cdhistp where hp_registro = :r"), d->registromex)
                      .value(QStringLiteral("hp_hora"))
                      .toString(),
                  QString::fromLatin1(c.guardado))
            << c.digitado;
        EXPECT_EQ(linha(QStringLiteral("select mex_hora from cdmvmex where mex_registro = :r"), d->registromex)
                      .value(QStringLiteral("mex_hora"))
                      .toString(),
                  QString::fromLatin1(c.guardado))
            << c.digitado;
    }
    // None of the short times was rejected as invalid.
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

// Two workstations save for the same insurer at the same time: the other one's transaction holds the
// guide counter while this window saves, and commits only once this save waits behind it. This save
// starts again in a fresh transaction; both succeed with distinct numbers and nothing is shown.
TEST(WalkInDuasEstacoes, OverlappingSavesBothSucceed)
{
    // Needs a real server, since the overlap depends on one transaction waiting on another's lock.
    testing_support::FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    // Points the program at the server, with the server password encoded as the program reads it.
    ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(servidor.password(), tabelasenha()));
    ScriptedUser user;
    TDM::cria(ws.dir());
    registrajanelasatendimento();
    entracomomedico();
    const QString banco = DM().caminhos().bdqhm;
    const QString senha = servidor.password();
    // The attachment id of the window's connection, used by the monitor below to see when the save
    // is waiting.
    const qlonglong conexao =
        db::scalar(DM().bdqhm(), QStringLiteral("select current_connection from rdb$database")).toLongLong();
    {
        Tfrmcadconsulta d;
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_codigo"))->setText(QStringLiteral("000002"));
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_nome"))->setText(QStringLiteral("JOSE CARLOS PEREIRA"));
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_consret"))->setText(QStringLiteral("R"));
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_medico"))->setText(QStringLiteral("0001"));
        d.show();
        testing_support::child<ui::Edit>(d, QStringLiteral("ed_conv"))->setText(QStringLiteral("02"));
        d.ed_convExit();

        // segurando tells the main thread the other transaction holds the counter row; esperou
        // records that the save was seen waiting behind it.
        std::atomic<bool> segurando{false};
        std::atomic<bool> esperou{false};
        QString outraguia;
        QString falha;
        // The other workstation runs on its own thread because the main thread is blocked inside
        // the save while it waits.
        std::thread outra([&] {
            try {
                // Connections are opened on this thread, since a Qt SQL connection may only be
                // used from the thread that created it.
                QSqlDatabase c = db::open(QStringLiteral("estacao2"), banco, QStringLiteral("SYSDBA"), senha);
                // A separate connection for the monitor query, outside the transaction that holds
                // the row.
                QSqlDatabase m = db::open(QStringLiteral("monitor2"), banco, QStringLiteral("SYSDBA"), senha);
                {
                    db::Transaction t(c);
                    // Takes 1005 and keeps the row locked until the commit below.
                    db::execute(c, QStringLiteral("update cdconv set cv_seqr = cv_seqr + 1 where cv_codigo = '02'"));
                    outraguia =
                        db::scalar(c, QStringLiteral("select cv_seqr from cdconv where cv_codigo = '02'")).toString();
                    // Set only after the update, so the save starts while the row is already held.
                    segurando = true;
                    // Holds the row until this window's save is seen waiting for it (bounded, so that a
                    // save that never comes cannot hang the test).
                    for (int i = 0; i < 1200 && !esperou; ++i) {
                        // Counts statements of the window's connection in state 1 whose text
                        // contains "update cdconv".
                        esperou = db::scalar(m,
                                             QStringLiteral("select count(*) from mon$statements "
                                                            "where mon$attachment_id = :a and mon$state = 1 "
                                                            "and mon$sql_text containing 'update cdconv'"),
                                             {{QStringLiteral("a"), conexao}})
                                      .toInt() > 0;
                        // At most 1200 rounds of 25 ms, about 30 seconds plus query time, before
                        // giving up and committing anyway.
                        if (!esperou)
                            QThread::msleep(25);
                    }
                    // Releases the row; the waiting save then has to start again in a fresh
                    // transaction and takes 1006.
                    t.commit();
                }
                c.close();
                m.close();
            } catch (const db::DbError& e) {
                // On failure the main thread is still released, so it cannot spin forever waiting
                // on segurando.
                falha = e.text();
                segurando = true;
            }
            // c and m have gone out of scope with the try block, so their connections can be
            // removed here.
            QSqlDatabase::removeDatabase(QStringLiteral("estacao2"));
            QSqlDatabase::removeDatabase(QStringLiteral("monitor2"));
        });
        // The save must not start before the other transaction holds the row, or the two would not
        // overlap.
        while (!segurando)
            QThread::msleep(5);
        // Blocks on the held row until the other thread commits.
        d.btgravarClick();
        // Joined before any check, so outraguia, falha and esperou are final.
        outra.join();
        EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
        // Without this the test could pass without the saves having overlapped.
        EXPECT_TRUE(esperou) << "the two saves did not overlap";
        EXPECT_EQ(d.result(), QDialog::Accepted) << user.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
        // The other workstation's number is 1005; this save's retry takes 1006 and the counter
        // ends at 1006.
        EXPECT_EQ(outraguia, QStringLiteral("1005"));
        EXPECT_EQ(testing_support::child<ui::Edit>(d, QStringLiteral("ed_guia"))->text(), QStringLiteral("1006"));
        EXPECT_EQ(coluna(QStringLiteral("select hp_guia from cdhistp where hp_registro = :r"),
                         {{QStringLiteral("r"), d.registromex}}),
                  QStringLiteral("1006"));
        EXPECT_EQ(coluna(QStringLiteral("select cv_seqr from cdconv where cv_codigo = '02'")), QStringLiteral("1006"));
    }
    // Closes the demo databases opened with TDM::cria, as TearDown does for the fixture tests.
    TDM::destroi();
}

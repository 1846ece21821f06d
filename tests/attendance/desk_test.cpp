// The attendance desks on the demo data: physician 0001 has six visits waiting today
// (registers 3 to 8) and two attended (1 and 2); 0002 and 0003 have one visit each.
#include "attendance/atendpac.h"
#include "attendance/registro.h"
#include "comum.h"
#include "foundation/janelas.h"
#include "patients/registro.h"
#include "platform/text/dates.h"
#include "platform/ui/edit.h"
#include "support/databases.h"
#include "support/pdf.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace atendimento_teste;
using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

namespace {

// Reads each row's register through the desk's own row accessor rather than from the cell texts,
// so it does not depend on which columns are shown. The row count comes from t, so t must be the
// table that matches espera: pesq_cons with true, pesq_atend with false.
QList<int> registros(const QTableWidget* t, const Tfrmatendpacientebase& d, bool espera)
{
    QList<int> r;
    for (int i = 0; i < t->rowCount(); ++i)
        r << (espera ? d.linhaespera(i) : d.linhaatendida(i)).value(QStringLiteral("hp_registro")).toInt();
    return r;
}

}  // namespace

// Each test starts from a fresh workspace with the demo databases, the attendance windows
// registered and physician 0001 logged in. ScriptedUser collects the messages, input prompts and
// dialogs the desks raise, and answers them as each test scripts.
class Desk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The databases must exist before entracomomedico runs, because it reads the server date
        // through DM() to set the session day.
        TDM::cria(ws.dir());
        registrajanelasatendimento();
        entracomomedico();
    }
    // Desks opened through abre are locals of the test body, so they are freed before this runs
    // and no window outlives the data module.
    void TearDown() override { TDM::destroi(); }
    template <typename D>
    std::unique_ptr<D> abre()
    {
        // The desk is shown because several tests check visibility, focus and mouse clicks, which
        // need a shown window. The caller owns the window through the returned pointer.
        auto d = std::make_unique<D>();
        d->show();
        return d;
    }
    // The waiting list's registers in displayed order, e.g. {3, 4, 5, 6, 7, 8} on the demo day.
    QList<int> espera(const Tfrmatendpacientebase& d) { return registros(controle<QTableWidget>(d, "pesq_cons"), d, true); }
    QList<int> atendidos(const Tfrmatendpacientebase& d)
    {
        return registros(controle<QTableWidget>(d, "pesq_atend"), d, false);
    }
    // Joins the three counter labels as waiting/attended/total. On the demo day this gives
    // "006/002/008": six waiting plus two attended make eight.
    QString contadores(const Tfrmatendpacientebase& d)
    {
        return controle<QLabel>(d, "lb_aguardando")->text() + QLatin1Char('/') +
               controle<QLabel>(d, "lb_atendidos")->text() + QLatin1Char('/') + controle<QLabel>(d, "lb_total")->text();
    }
    // Both fields are built before SetUp; ws supplies the directory the databases are created in.
    TestWorkspace ws;
    ScriptedUser user;
};

// Checks what opening desk 3 takes from the session: the physician's name and stamp, the editor
// code "4", the day from datasis and a period that starts on 01/01/2010.
TEST_F(Desk, OpensOnTheLoggedPhysiciansDay)
{
    auto d = abre<Tfrmatendpaciente3>();
    EXPECT_EQ(controle<QLineEdit>(*d, "ed_nome")->text(), QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(controle<QLineEdit>(*d, "ed_crm")->text(), QStringLiteral("CRM: 123456-SP"));
    EXPECT_EQ(sessao().carimbocrm, QStringLiteral("CRM: 123456-SP CAMPINAS"));
    EXPECT_EQ(d->editormedico, QStringLiteral("4"));
    EXPECT_EQ(controle<QLineEdit>(*d, "ED_DT")->text(), sessao().datasis);
    EXPECT_EQ(controle<QDateEdit>(*d, "ed_dtinicio")->date(), QDate(2010, 1, 1));
    EXPECT_EQ(sessao().periodo, QStringLiteral("01/01/2010 a ") + sessao().datasis);
    EXPECT_EQ(espera(*d), (QList<int>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(atendidos(*d), (QList<int>{2, 1}));  // latest attendance first
    EXPECT_EQ(contadores(*d), QStringLiteral("006/002/008"));
    EXPECT_EQ(controle<QTableWidget>(*d, "pesq_cons")->item(0, 3)->text(),
              d->linhaespera(0).value(QStringLiteral("pc_nome")).toString());
    EXPECT_TRUE(controle<QTableWidget>(*d, "pesq_cons")->isColumnHidden(0));
    EXPECT_FALSE(controle<QPushButton>(*d, "btmedico")->isEnabled());
    // The timer first runs at 60000 ms even though the stored refresh is "30000";
    // TimerRequeriesAndFunctionKeysRetimeIt shows that a restart with F9 uses the stored value.
    EXPECT_TRUE(controle<QTimer>(*d, "Timer1")->isActive());
    EXPECT_EQ(controle<QTimer>(*d, "Timer1")->interval(), 60000);
    EXPECT_EQ(d->tempoatualizacao, QStringLiteral("30000"));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

// Registers 5, 6 and 7 get the states '3', '5' and empty before any desk opens, so the first
// listing already shows them.
TEST_F(Desk, RowColoursFollowTheQueueState)
{
    executa(QStringLiteral("update cdhistp set hp_status_atend = '3' where hp_registro = 5"));
    executa(QStringLiteral("update cdhistp set hp_status_atend = '5' where hp_registro = 6"));
    executa(QStringLiteral("update cdhistp set hp_status_atend = '' where hp_registro = 7"));
    const QColor amarelo(0xFF, 0xFF, 0), roxo(0x80, 0, 0x80), verde(0, 0x80, 0), marrom(0x80, 0, 0),
        vermelho(0xFF, 0, 0), marinho(0, 0, 0x80), preto(0, 0, 0), branco(0xFF, 0xFF, 0xFF);
    // Runs twice, with the colour-blind flag off and then on. Each pass opens a new desk after the
    // flag is set.
    for (const bool daltonico : {false, true}) {
        sessao().usdaltonico = daltonico ? QStringLiteral("S") : QStringLiteral("N");
        auto d = abre<Tfrmatendpaciente3>();
        // Maps a register to its row in the waiting list at the time of the call; indexOf gives -1
        // when the register is not listed.
        auto linha = [&](int reg) { return espera(*d).indexOf(reg); };
        // Making register 3's row current gives it a yellow background. Its text is green, or
        // black in colour-blind mode. Register 8 is not current, so it has no background colour at
        // all.
        controle<QTableWidget>(*d, "pesq_cons")->setCurrentCell(linha(3), 1);
        const visita::CoresLinha atual = d->coresde(controle<QTableWidget>(*d, "pesq_cons"), linha(3));
        EXPECT_EQ(atual.fundo, amarelo);
        EXPECT_EQ(atual.texto, daltonico ? preto : verde);
        EXPECT_EQ(d->coresde(controle<QTableWidget>(*d, "pesq_cons"), linha(8)).texto, daltonico ? preto : roxo);
        EXPECT_FALSE(d->coresde(controle<QTableWidget>(*d, "pesq_cons"), linha(8)).fundo.isValid());
        // Register 5, in state '3', keeps its maroon background with white text even when it is
        // the current row.
        controle<QTableWidget>(*d, "pesq_cons")->setCurrentCell(linha(5), 1);
        EXPECT_EQ(d->coresde(controle<QTableWidget>(*d, "pesq_cons"), linha(5)).fundo, marrom)
            << "state 3 stays maroon when current";
        EXPECT_EQ(d->coresde(controle<QTableWidget>(*d, "pesq_cons"), linha(5)).texto, branco);
        EXPECT_EQ(d->coresde(controle<QTableWidget>(*d, "pesq_cons"), linha(6)).texto, marinho);
        EXPECT_FALSE(d->coresde(controle<QTableWidget>(*d, "pesq_cons"), linha(7)).texto.isValid())
            << "empty state: default colours";
        // Row 0 of the attended list has red text, or maroon in colour-blind mode.
        EXPECT_EQ(d->coresde(controle<QTableWidget>(*d, "pesq_atend"), 0).texto, daltonico ? marrom : vermelho);
    }
}

// Going back one day empties both lists and resets the counters to zero, and going forward brings
// today's six waiting visits back.
TEST_F(Desk, DayMovesAndDateField)
{
    auto d = abre<Tfrmatendpaciente3>();
    const QDate hoje = d->dia();
    d->btretrocederClick();
    EXPECT_EQ(d->dia(), hoje.addDays(-1));
    EXPECT_EQ(controle<QLineEdit>(*d, "ED_DT")->text(), hoje.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(espera(*d).isEmpty());
    EXPECT_EQ(contadores(*d), QStringLiteral("000/000/000"));
    d->btavancarClick();
    EXPECT_EQ(espera(*d), (QList<int>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(contadores(*d), QStringLiteral("006/002/008"));

    // Typing a date in the field and leaving it with ED_DTExit lists that day. Fifteen days ago
    // only visit 12 is there, and it is attended, so the counters read "000/001/001".
    controle<QLineEdit>(*d, "ED_DT")->setText(hoje.addDays(-15).toString(QStringLiteral("dd/MM/yyyy")));
    d->ED_DTExit();
    EXPECT_EQ(atendidos(*d), QList<int>{12});
    EXPECT_EQ(contadores(*d), QStringLiteral("000/001/001"));

    // The 31st of February is not a date. The desk shows the message and stays on the day it had,
    // fifteen days ago.
    controle<QLineEdit>(*d, "ED_DT")->setText(QStringLiteral("31/02/2026"));
    d->ED_DTExit();
    EXPECT_EQ(user.messages.value(0), QStringLiteral("Data Inválida !"));
    EXPECT_EQ(d->dia(), hoje.addDays(-15));

    // Cancelled visits are left out by day navigation.
    executa(QStringLiteral("update cdhistp set hp_cr = 'X' where hp_registro = 6"));
    controle<QLineEdit>(*d, "ED_DT")->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    d->ED_DTExit();
    EXPECT_EQ(espera(*d), (QList<int>{3, 4, 5, 7, 8}));

    // With the physician's name cleared, moving the day is refused. This is the second message of
    // the test, after the invalid date.
    controle<QLineEdit>(*d, "ed_nome")->clear();
    d->btavancarClick();
    EXPECT_EQ(user.messages.value(1), QStringLiteral("Selecione o Médico "));
}

// Enter in the day field lists the typed day and goes on to "Avançar um dia" without pressing it.
TEST_F(Desk, EnterInTheDayListsItAndGoesOn)
{
    auto d = abre<Tfrmatendpaciente3>();
    // Focus only reaches a widget in the active window, so without this the focus check on
    // btavancar could not pass.
    QApplication::setActiveWindow(d.get());
    const QDate hoje = d->dia();
    auto* dia = controle<QLineEdit>(*d, "ED_DT");
    dia->setFocus();
    dia->setText(hoje.addDays(-15).toString(QStringLiteral("dd/MM/yyyy")));
    QTest::keyClick(dia, Qt::Key_Return);
    EXPECT_TRUE(controle<QPushButton>(*d, "btavancar")->hasFocus());
    EXPECT_EQ(d->dia(), hoje.addDays(-15));
    EXPECT_EQ(atendidos(*d), QList<int>{12});
    EXPECT_TRUE(user.messages.isEmpty());
}

// On desk 7 each key relists only the waiting visits. The attended count stays at 2 and the total
// is waiting plus attended: with F7, two waiting plus two attended give "002/002/004".
TEST_F(Desk, KindFiltersListOnlyWaitingVisitsAndRecount)
{
    auto d = abre<Tfrmatendpaciente7>();
    const struct {
        int tecla;
        QList<int> esperados;
        const char* contadores;
    } casos[] = {
        {Qt::Key_F7, {3, 7}, "002/002/004"},
        {Qt::Key_F8, {8}, "001/002/003"},
        {Qt::Key_F6, {3, 4, 5, 6, 7}, "005/002/007"},
        {Qt::Key_F4, {3, 4, 5, 6, 7, 8}, "006/002/008"},
    };
    for (const auto& c : casos) {
        // The key is stored as an int in the table of cases and cast back for QTest.
        QTest::keyClick(controle<QTableWidget>(*d, "pesq_cons"), static_cast<Qt::Key>(c.tecla));
        EXPECT_EQ(espera(*d), c.esperados) << c.tecla;
        EXPECT_EQ(contadores(*d), QString::fromLatin1(c.contadores)) << c.tecla;
    }
    // A visit attended meanwhile does not come back as waiting through a filter.
    executa(QStringLiteral("update cdhistp set hp_status_atend = '4' where hp_registro = 7"));
    // Pressed in the name field, not in the table. After register 7 moves to state '4', F7 leaves
    // only register 3: one waiting plus two attended give "001/002/003".
    QTest::keyClick(controle<QLineEdit>(*d, "ed_nome"), Qt::Key_F7);
    EXPECT_EQ(espera(*d), QList<int>{3});
    EXPECT_EQ(contadores(*d), QStringLiteral("001/002/003"));

    // F5 on desk 7 opens the calling panel first, then lists the urgencies.
    QTest::keyClick(controle<QTableWidget>(*d, "pesq_cons"), Qt::Key_F5);
    EXPECT_EQ(user.dialogsShown, QStringList{QStringLiteral("frmalteraordematend")});
    // After the panel closes, only the urgency, register 4, is listed.
    EXPECT_EQ(espera(*d), QList<int>{4});
}

// On desk 3, F5 with no visit clicked gives a message and opens no panel, but it still lists the
// urgencies, which leaves only register 4.
TEST_F(Desk, PanelOnDesk3NeedsAClickedVisit)
{
    auto d = abre<Tfrmatendpaciente3>();
    QTest::keyClick(controle<QTableWidget>(*d, "pesq_cons"), Qt::Key_F5);
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Selecione o paciente ")});
    EXPECT_TRUE(user.dialogsShown.isEmpty());
    EXPECT_EQ(espera(*d), QList<int>{4});

    QStringList entregue;  // register, patient, time and description as the panel window received them
    // Records what the panel window was given, then returns Rejected as if the user had closed it.
    user.onDialog[QStringLiteral("frmalteraordematend")] = [&](QDialog& j) {
        entregue = QStringList{j.findChild<QLineEdit*>(QStringLiteral("ed_reg"))->text(),
                               j.findChild<QLabel*>(QStringLiteral("lb_nome"))->text(),
                               j.findChild<QLineEdit*>(QStringLiteral("ed_hora"))->text(),
                               j.findChild<QLineEdit*>(QStringLiteral("ed_desc"))->text()};
        return QDialog::Rejected;
    };
    // The list still holds only the urgency, so row 0 is register 4. The panel receives the
    // selection that the click stored on the desk.
    d->pesq_consCellClick(0);
    d->btpainelClick();
    ASSERT_EQ(entregue.size(), 4);
    EXPECT_EQ(entregue.at(0), QStringLiteral("4"));
    EXPECT_EQ(entregue.mid(1), (QStringList{d->pacselecionado, d->horaselecionada, d->descselecionada}));
    EXPECT_FALSE(d->pacselecionado.isEmpty());
    EXPECT_FALSE(d->horaselecionada.isEmpty());
}

// Register 3 loses its state, register 5 points to insurer '99', and register 900 refers to
// patient '999999', all for physician 0001 today.
TEST_F(Desk, VisitsWithoutStateInsurerPatientOrProfessionalStillShow)
{
    executa(QStringLiteral("update cdhistp set hp_status_atend = null where hp_registro = 3"));
    executa(QStringLiteral("update cdhistp set hp_conv = '99' where hp_registro = 5"));
    executa(
        QStringLiteral("insert into cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_cr, "
                       "hp_descricao, hp_status_atend) values (900, '999999', current_date, '16:00', '0001', '01', "
                       "'C', 'SEM CADASTRO', '2')"));
    auto d = abre<Tfrmatendpaciente3>();
    // All of them are still listed. Register 900 comes last because it is booked at 16:00.
    EXPECT_EQ(espera(*d), (QList<int>{3, 4, 5, 6, 7, 8, 900}));
    // Register 5, with no matching insurer, shows an empty cell in column 5 instead of dropping
    // out of the list.
    EXPECT_EQ(controle<QTableWidget>(*d, "pesq_cons")->item(espera(*d).indexOf(5), 5)->text(), QString());

    // The patient history lists a visit whose professional has no row.
    executa(QStringLiteral("update cdhistp set hp_medico = '9999' where hp_registro = 12"));
    // Row 0 is register 3, of patient 000003. The history has today's visit, by ANA SOUZA,
    // followed by visit 12, whose professional 9999 has no row and so shows an empty name.
    d->pesq_consCellClick(0);
    EXPECT_EQ(d->matselecionada, QStringLiteral("000003"));
    ASSERT_EQ(controle<QTableWidget>(*d, "pesq_hist")->rowCount(), 2);
    EXPECT_EQ(controle<QTableWidget>(*d, "pesq_hist")->item(0, 3)->text(), QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(controle<QTableWidget>(*d, "pesq_hist")->item(1, 3)->text(), QString());
}

TEST_F(Desk, ClicksFillTheSelectionAndTheHistory)
{
    auto d = abre<Tfrmatendpaciente3>();
    d->pesq_consCellClick(0);  // register 3, patient 000003
    EXPECT_EQ(d->regselecionado, QStringLiteral("3"));
    EXPECT_EQ(d->horaselecionada, QStringLiteral("09:00"));
    EXPECT_EQ(d->descselecionada, QStringLiteral("RETORNO COM EXAMES"));
    EXPECT_EQ(d->matselecionada, QStringLiteral("000003"));
    ASSERT_EQ(controle<QTableWidget>(*d, "pesq_hist")->rowCount(), 2);
    // The first history row carries the desk's day, so the history lists the newest visit first.
    EXPECT_EQ(controle<QTableWidget>(*d, "pesq_hist")->item(0, 0)->text(), controle<QLineEdit>(*d, "ED_DT")->text());
    // The attended list is {2, 1}, so row 1 is register 1. The click selects it but leaves
    // cliqueatendido empty.
    d->pesq_atendCellClick(1);  // register 1
    EXPECT_EQ(d->regselecionado, QStringLiteral("1"));
    EXPECT_TRUE(d->cliqueatendido.isEmpty());
    // Row 40 lies past the six waiting rows. The desk shows the message and keeps register 1
    // selected.
    d->pesq_consCellClick(40);
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Não existe consulta !")});
    EXPECT_EQ(d->regselecionado, QStringLiteral("1"));
}

TEST_F(Desk, TimerRequeriesAndFunctionKeysRetimeIt)
{
    auto d = abre<Tfrmatendpaciente3>();
    executa(QStringLiteral("update cdhistp set hp_status_atend = '4' where hp_registro = 5"));
    // The tick is called directly instead of waiting for the timer. Register 5 is now in state
    // '4', so it leaves the waiting list and heads the attended list: "005/003/008".
    d->Timer1Timer();
    EXPECT_EQ(espera(*d), (QList<int>{3, 4, 6, 7, 8}));
    EXPECT_EQ(atendidos(*d), (QList<int>{5, 2, 1}));
    EXPECT_EQ(contadores(*d), QStringLiteral("005/003/008"));

    // F9 stops the timer and a second F9 starts it again, this time with the stored 30000 ms
    // rather than the 60000 it started with.
    QTest::keyClick(controle<QTableWidget>(*d, "pesq_cons"), Qt::Key_F9);
    EXPECT_FALSE(controle<QTimer>(*d, "Timer1")->isActive());
    QTest::keyClick(controle<QTableWidget>(*d, "pesq_cons"), Qt::Key_F9);
    EXPECT_TRUE(controle<QTimer>(*d, "Timer1")->isActive());
    EXPECT_EQ(controle<QTimer>(*d, "Timer1")->interval(), 30000);

    // The queued answer "45" makes the refresh 45 seconds, which is stored as "45000" ms. The
    // prompt is recorded as caption, label and default joined by '|', and the default is the
    // current 30000 ms shown in seconds.
    user.inputAnswers.push_back(QStringLiteral("45"));
    QTest::keyClick(controle<QTableWidget>(*d, "pesq_atend"), Qt::Key_F10);
    EXPECT_EQ(user.inputs.value(0), QStringLiteral("Informe o Tempo para atualizar a tela |Em Segundos:|30"));
    EXPECT_EQ(controle<QTimer>(*d, "Timer1")->interval(), 45000);
    EXPECT_EQ(d->tempoatualizacao, QStringLiteral("45000"));

    // A non-numeric answer gives one message and leaves the interval at 45000.
    user.inputAnswers.push_back(QStringLiteral("abc"));
    QTest::keyClick(controle<QTableWidget>(*d, "pesq_atend"), Qt::Key_F10);
    EXPECT_EQ(controle<QTimer>(*d, "Timer1")->interval(), 45000);
    EXPECT_EQ(user.messages.size(), 1);

    QTest::keyClick(controle<QTableWidget>(*d, "pesq_atend"), Qt::Key_F10);  // cancelled: nothing changes
    EXPECT_EQ(controle<QTimer>(*d, "Timer1")->interval(), 45000);

    // An answer of "0" stops the timer, and F9 then leaves it stopped.
    user.inputAnswers.push_back(QStringLiteral("0"));
    QTest::keyClick(controle<QTableWidget>(*d, "pesq_atend"), Qt::Key_F10);
    EXPECT_FALSE(controle<QTimer>(*d, "Timer1")->isActive());
    QTest::keyClick(controle<QTableWidget>(*d, "pesq_atend"), Qt::Key_F9);
    EXPECT_FALSE(controle<QTimer>(*d, "Timer1")->isActive()) << "F9 cannot restart a refresh set to 0";
}

// The lists are read again on each tick with what other workstations have committed since, and the
// desk holds no transaction open between ticks (an open one would keep showing the old rows and hold
// back the engine's clean-up for every workstation).
TEST_F(Desk, EachTickShowsWhatAnotherWorkstationWroteAndLeavesNoTransactionOpen)
{
    auto d = abre<Tfrmatendpaciente3>();
    EXPECT_EQ(espera(*d), (QList<int>{3, 4, 5, 6, 7, 8}));
    // A second connection to the same main database plays the other workstation. Its writes reach
    // the desk only after they are committed.
    QSqlDatabase outra =
        db::open(QStringLiteral("outraestacao"), ws.mainDatabase(), QStringLiteral("SYSDBA"), QStringLiteral("x"));
    // Counts the transactions of the desk's connection other than the one running this count,
    // using the monitoring table of the database engine. Zero means the desk holds nothing open
    // between reads.
    const auto abertas = [] {
        return db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from mon$transactions where "
                                                       "mon$attachment_id = current_connection and "
                                                       "mon$transaction_id <> current_transaction"))
            .toInt();
    };
    // Each round copies register 3 as visit 9000 + vez at "23:5" followed by vez, e.g. 9002 at
    // 23:52. In round 2, register 3 is also attended, so from then on it must show only in the
    // attended list.
    for (int vez = 1; vez <= 3; ++vez) {
        SCOPED_TRACE(vez);
        // Another workstation registers a waiting visit like register 3, later that day, and commits.
        db::execute(outra,
                    QStringLiteral("insert into cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, "
                                   "hp_conv, hp_cr, hp_status_atend, hp_ordem) select 9000 + :vez, hp_mat, "
                                   "hp_data, '23:5' || :vez, hp_medico, hp_conv, hp_cr, '2', "
                                   "hp_ordem from cdhistp where hp_registro = 3"),
                    {{QStringLiteral("vez"), vez}});
        // The attended list changes too: register 3 is attended on the other workstation.
        if (vez == 2)
            db::execute(outra, QStringLiteral("update cdhistp set hp_status_atend = '4' where hp_registro = 3"));
        // Checked both before and after the tick: a read that leaves a transaction open would fail
        // the second check.
        EXPECT_EQ(abertas(), 0);
        d->Timer1Timer();
        EXPECT_EQ(abertas(), 0);
        const QList<int> e = espera(*d);
        for (int v = 1; v <= vez; ++v)
            EXPECT_TRUE(e.contains(9000 + v)) << "visit " << 9000 + v << " missing";
        EXPECT_EQ(e.contains(3), vez < 2);
        EXPECT_EQ(atendidos(*d).contains(3), vez >= 2);
    }
    // The handle is dropped before removeDatabase, because Qt only removes a connection that no
    // QSqlDatabase still refers to.
    outra.close();
    outra = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("outraestacao"));
}

TEST_F(Desk, F3KeepsTheSelectedRows)
{
    auto d = abre<Tfrmatendpaciente3>();
    // Row 1 is register 4. Row 3, register 6, is added to the selection without clearing it.
    controle<QTableWidget>(*d, "pesq_cons")->selectRow(1);  // register 4
    controle<QTableWidget>(*d, "pesq_cons")
        ->selectionModel()
        ->select(controle<QTableWidget>(*d, "pesq_cons")->model()->index(3, 1),
                 QItemSelectionModel::Select | QItemSelectionModel::Rows);  // 6
    // Register 3 is attended behind the desk's back, so after F3 every row moves up by one.
    // Registers 4 and 6 must still be the ones selected, now at rows 0 and 2.
    executa(QStringLiteral("update cdhistp set hp_status_atend = '4' where hp_registro = 3"));
    QTest::keyClick(controle<QTableWidget>(*d, "pesq_cons"), Qt::Key_F3);
    EXPECT_EQ(espera(*d), (QList<int>{4, 5, 6, 7, 8}));
    QList<int> marcados;
    for (const QModelIndex& i : controle<QTableWidget>(*d, "pesq_cons")->selectionModel()->selectedRows())
        marcados << d->linhaespera(i.row()).value(QStringLiteral("hp_registro")).toInt();
    // Sorted because the order of selectedRows is not fixed.
    std::sort(marcados.begin(), marcados.end());
    EXPECT_EQ(marcados, (QList<int>{4, 6}));
    EXPECT_EQ(d->linhaespera(controle<QTableWidget>(*d, "pesq_cons")->currentRow())
                  .value(QStringLiteral("hp_registro"))
                  .toInt(),
              6);
}

TEST_F(Desk, RequisitionSearchStaysOnThePhysician)
{
    // Register 9 belongs to professional 0002. The typed "123" finds the stored "000123", but only
    // register 3, because the search stays on ed_medico 0001.
    executa(QStringLiteral("update cdhistp set hp_requisicao = '000123' where hp_registro in (3, 9)"));
    executa(QStringLiteral("update cdhistp set hp_requisicao = '000456' where hp_registro = 10"));
    auto d = abre<Tfrmatendpaciente3>();
    controle<QLineEdit>(*d, "ed_requisicao")->setText(QStringLiteral("123"));
    d->ed_requisicaoEnter();
    EXPECT_EQ(espera(*d), QList<int>{3}) << "visit 9 of professional 0002 must not show";
    EXPECT_EQ(controle<QLineEdit>(*d, "ed_medico")->text(), QStringLiteral("0001"));

    // Requisition 456 belongs only to register 10, which is not physician 0001's visit, so nothing
    // is listed. Going forward and back a day then lists the whole day again.
    controle<QLineEdit>(*d, "ed_requisicao")->setText(QStringLiteral("456"));
    d->ed_requisicaoEnter();
    EXPECT_TRUE(espera(*d).isEmpty());
    EXPECT_EQ(controle<QLineEdit>(*d, "ed_medico")->text(), QStringLiteral("0001"));
    d->btavancarClick();
    d->btretrocederClick();
    EXPECT_EQ(espera(*d), (QList<int>{3, 4, 5, 6, 7, 8}));

    // An empty requisition is refused with a message and no search.
    controle<QLineEdit>(*d, "ed_requisicao")->clear();
    d->ed_requisicaoEnter();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Selecione a requisicao !")});
}

TEST_F(Desk, Desk7OrdersAndExamList)
{
    // With prm72 set to "S", desk 7 shows the exam list qrex in place of the patient history.
    sessao().prm72 = QStringLiteral("S");
    auto d = abre<Tfrmatendpaciente7>();
    EXPECT_TRUE(controle<QTableWidget>(*d, "qrex")->isVisibleTo(d.get()));
    EXPECT_FALSE(controle<QTableWidget>(*d, "pesq_hist")->isVisibleTo(d.get()));
    // Ordering by patient sorts the waiting list by the name in column 3. All six visits stay
    // listed.
    controle<QRadioButton>(*d, "rbconspaciente")->setChecked(true);
    d->ordemconsultasClick();
    QStringList nomes;
    for (int i = 0; i < controle<QTableWidget>(*d, "pesq_cons")->rowCount(); ++i)
        nomes << controle<QTableWidget>(*d, "pesq_cons")->item(i, 3)->text();
    QStringList ordenados = nomes;
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(nomes, ordenados);
    EXPECT_EQ(nomes.size(), 6);

    // The day's exams with a written report ("T" and "U"), of every professional, laboratory ones left
    // out; red once done, green before.
    const QColor vermelho(0xFF, 0, 0), verde(0, 0x80, 0);
    // Each exam row becomes its cells joined by '|', followed by the colour of column 3's text:
    // "vermelho", "verde" or, for any other colour, its name.
    const auto exames = [&] {
        QStringList l;
        for (int i = 0; i < controle<QTableWidget>(*d, "qrex")->rowCount(); ++i) {
            QStringList c;
            for (int k = 0; k < controle<QTableWidget>(*d, "qrex")->columnCount(); ++k)
                c << controle<QTableWidget>(*d, "qrex")->item(i, k)->text();
            const QColor cor = controle<QTableWidget>(*d, "qrex")->item(i, 3)->foreground().color();
            c << (cor == vermelho ? QStringLiteral("vermelho") : cor == verde ? QStringLiteral("verde") : cor.name());
            l << c.join(QLatin1Char('|'));
        }
        return l;
    };
    const QString rx = QStringLiteral("S|10:40|BEATRIZ CARVALHO GOMES|RAIO X DE TORAX PA E PERFIL|000501|REC|vermelho");
    const QString us =
        QStringLiteral("N|08:20|CONCEICAO APARECIDA NUNES|ULTRASSONOGRAFIA DE ABDOMEN TOTAL|000502|ADM|verde");
    const QString ecg = QStringLiteral("|09:10|BEATRIZ CARVALHO GOMES|ELETROCARDIOGRAMA|000501|REC|verde");
    // Ordered by time: 08:20, then 09:10, then 10:40.
    EXPECT_EQ(exames(), (QStringList{us, ecg, rx}));
    controle<QRadioButton>(*d, "rbexpaciente")->setChecked(true);
    d->ordemexamesClick();
    // Ordered by patient, BEATRIZ's two exams come before CONCEICAO's. A set is compared because
    // the order between the two BEATRIZ rows is not fixed.
    const QStringList porpaciente = exames();
    ASSERT_EQ(porpaciente.size(), 3);
    EXPECT_EQ(QSet<QString>(porpaciente.begin(), porpaciente.begin() + 2), (QSet<QString>{ecg, rx}));
    EXPECT_EQ(porpaciente[2], us);
    controle<QRadioButton>(*d, "rbexhora")->setChecked(true);
    d->ordemexamesClick();
    EXPECT_EQ(exames(), (QStringList{us, ecg, rx}));
    // Another day has its own exams: none.
    d->btavancarClick();
    EXPECT_EQ(controle<QTableWidget>(*d, "qrex")->rowCount(), 0);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(Desk, ClickOnAnEmptyListSaysThereIsNoVisit)
{
    auto d = abre<Tfrmatendpaciente7>();
    // Desk 7 moves to tomorrow, where both lists are empty. A click at (20, 10) in each list hits
    // no row and gives one message per list.
    d->btavancarClick();  // tomorrow: nothing booked
    ASSERT_EQ(controle<QTableWidget>(*d, "pesq_cons")->rowCount(), 0);
    ASSERT_EQ(controle<QTableWidget>(*d, "pesq_atend")->rowCount(), 0);
    QTest::mouseClick(controle<QTableWidget>(*d, "pesq_cons")->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseClick(controle<QTableWidget>(*d, "pesq_atend")->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(user.messages,
              (QStringList{QStringLiteral("Não existe consulta !"), QStringLiteral("Não existe consulta !")}));
    EXPECT_TRUE(d->regselecionado.isEmpty());
    // A list with visits answers a click on a visit, not on the space under them.
    d->btretrocederClick();
    // Back on today's list, a click at the centre of row 0, column 1 selects register 3 without
    // adding a message.
    QTest::mouseClick(controle<QTableWidget>(*d, "pesq_cons")->viewport(), Qt::LeftButton, {},
                      controle<QTableWidget>(*d, "pesq_cons")
                          ->visualRect(controle<QTableWidget>(*d, "pesq_cons")->model()->index(0, 1))
                          .center());
    EXPECT_EQ(d->regselecionado, QStringLiteral("3"));
    EXPECT_EQ(user.messages.size(), 2);
}

TEST_F(Desk, CounterFiguresAreReadWithTheirCaptions)
{
    auto d = abre<Tfrmatendpaciente3>();
    // Reads the name that assistive tools announce, which joins each label's caption to its
    // figure.
    const auto nome = [](QWidget* w) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        return i ? i->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(nome(controle<QLabel>(*d, "lb_aguardando")), QStringLiteral("Aguardando 006"));
    EXPECT_EQ(nome(controle<QLabel>(*d, "lb_atendidos")), QStringLiteral("Atendidos 002"));
    EXPECT_EQ(nome(controle<QLabel>(*d, "lb_total")), QStringLiteral("Total 008"));
    // Register 5 becomes attended, and a day forward and back relists. The figures follow: 005
    // waiting, 003 attended, total still 008.
    executa(QStringLiteral("update cdhistp set hp_status_atend = '4' where hp_registro = 5"));
    d->btavancarClick();
    d->btretrocederClick();
    EXPECT_EQ(nome(controle<QLabel>(*d, "lb_aguardando")), QStringLiteral("Aguardando 005"));
    EXPECT_EQ(nome(controle<QLabel>(*d, "lb_atendidos")), QStringLiteral("Atendidos 003"));
    EXPECT_EQ(nome(controle<QLabel>(*d, "lb_total")), QStringLiteral("Total 008"));
}

TEST_F(Desk, KeyHelpWindowAndRegistration)
{
    // Both desks are available once the attendance windows are registered.
    EXPECT_TRUE(janeladisponivel(QStringLiteral("Tfrmatendpaciente3")));
    EXPECT_TRUE(janeladisponivel(QStringLiteral("Tfrmatendpaciente7")));
    auto d = abre<Tfrmatendpaciente3>();
    QStringList legendas;
    user.onDialog[QStringLiteral("Frmatendpacientefuncoes")] = [&](QDialog& j) {
        for (QLabel* l : j.findChildren<QLabel*>())
            legendas << l->text();
        return QDialog::Accepted;
    };
    d->btatalhoClick();
    EXPECT_TRUE(legendas.contains(QStringLiteral("Exibir somente Urgências")));
    EXPECT_TRUE(legendas.contains(QStringLiteral("Alterar tempo para atualizar")));
    // The working-hours button is enabled only when the responsible-person window is available.
    // Here only the attendance windows are registered.
    EXPECT_EQ(controle<QPushButton>(*d, "bthorario")->isEnabled(), janeladisponivel(QStringLiteral("Tfrmresponsavel")));
}

TEST_F(Desk, WorkingHoursOpenTheOwnRecordWithFieldsLocked)
{
    // Registering the patient windows makes the working-hours window available, so bthorario is
    // enabled.
    registrajanelaspacientes();
    auto d = abre<Tfrmatendpaciente3>();
    ASSERT_TRUE(controle<QPushButton>(*d, "bthorario")->isEnabled());
    QStringList bloqueados;
    QString codigo, nome;
    bool enderecoeditavel = false;
    user.onDialog[QStringLiteral("frmresponsavel")] = [&](QDialog& j) {
        // Thirteen controls are checked, and 11 of them must be disabled; ed_end is one of the two
        // left enabled.
        for (const char* n : {"btexcluir", "btinf", "ed_nome", "ed_cidade", "ed_bairro", "ed_fone", "ed_crm", "ed_cpf",
                              "ed_status", "ed_espec", "ed_perc", "ed_end", "ed_cep"}) {
            if (!j.findChild<QWidget*>(QString::fromLatin1(n))->isEnabled())
                bloqueados << QString::fromLatin1(n);
        }
        codigo = j.findChild<QLineEdit*>(QStringLiteral("ed_codigo"))->text();
        nome = j.findChild<QLineEdit*>(QStringLiteral("ed_nome"))->text();
        enderecoeditavel = j.findChild<QLineEdit*>(QStringLiteral("ed_end"))->isEnabled();
        return QDialog::Rejected;
    };
    d->bthorarioClick();
    EXPECT_EQ(codigo, QStringLiteral("0001"));
    EXPECT_EQ(nome, QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(bloqueados.size(), 11);
    EXPECT_TRUE(enderecoeditavel);
}

TEST_F(Desk, ClinicalHistoryButtonPrintsTheChosenPatientsNotes)
{
    registrajanelaspacientes();
    auto d = abre<Tfrmatendpaciente3>();
    auto* bt = controle<QPushButton>(*d, "bthistclinica");
    ASSERT_TRUE(bt->isEnabled());
    d->pesq_consCellClick(0);  // register 3, patient 000003
    const QString pdf = ws.path(QStringLiteral("historia.pdf"));
    // Sends the next print to the PDF at this path instead of a printer.
    testing_support::printToFile(user, pdf);
    QString nome;
    // The history window receives the clicked patient's name. Return runs the search and BitBtn2
    // prints.
    user.onDialog[QStringLiteral("frmhistoricoconsultas")] = [&](QDialog& j) {
        auto* editnome = testing_support::child<QLineEdit>(j, QStringLiteral("EditNome"));
        nome = editnome->text();
        QTest::keyClick(editnome, Qt::Key_Return);
        testing_support::child<QPushButton>(j, QStringLiteral("BitBtn2"))->click();
        return 0;
    };
    bt->click();
    EXPECT_EQ(nome, QStringLiteral("ANA BEATRIZ OLIVEIRA LIMA"));
    pdftest::Pdf p(pdf);
    const QString texto = p.text(0);
    EXPECT_TRUE(texto.contains(QStringLiteral("PACIENTE: ANA BEATRIZ OLIVEIRA LIMA")));
    // Visit 12 took place fifteen days before today, at 09:15.
    EXPECT_TRUE(texto.contains(QStringLiteral("Data: ") + text::dateText(QDate::currentDate().addDays(-15)) +
                               QStringLiteral(" 09:15")));
    EXPECT_TRUE(texto.contains(QStringLiteral("QUEIXA DE CANSACO")));
}

// The desk hands its physician to the booking limits with the lookup hidden; the code stays editable,
// so limits of another physician can be typed.
TEST_F(Desk, BookingLimitsOpenOnThePhysicianWithTheCodeEditable)
{
    // Registers the foundation windows, where the booking-limits window comes from.
    registrajanelasfundacao();
    auto d = abre<Tfrmatendpaciente3>();
    auto* bt = controle<QPushButton>(*d, "btlimite");
    ASSERT_TRUE(bt->isEnabled());
    QString codigo, nome;
    bool editavel = false, pesquisa = true;
    user.onDialog[QStringLiteral("frmcadagendalimite")] = [&](QDialog& j) {
        auto* medico = testing_support::child<QLineEdit>(j, QStringLiteral("ed_medico"));
        codigo = medico->text();
        nome = j.findChild<QLineEdit*>(QStringLiteral("lb_medico"))->text();
        // Counts as editable only when the field is both enabled and writable.
        editavel = medico->isEnabled() && !medico->isReadOnly();
        pesquisa = testing_support::child<QWidget>(j, QStringLiteral("pesqmedico"))->isVisible();
        return QDialog::Rejected;
    };
    bt->click();
    EXPECT_EQ(codigo, QStringLiteral("0001"));
    EXPECT_EQ(nome, QStringLiteral("ANA SOUZA"));
    EXPECT_TRUE(editavel);
    EXPECT_FALSE(pesquisa);
}

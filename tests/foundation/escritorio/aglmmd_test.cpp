// Booking limits per physician and date: look-ups, save, delete, the list, the desk's opening, and
// two workstations saving one pair at once.
#include "foundation/escritorio/aglmmd.h"
#include "fixture.h"
#include "foundation/escritorio/consaglm.h"
#include "foundation/regras/configqcf.h"
#include "platform/ui/codefield.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "support/race.h"
#include "support/servers.h"

#include <QPushButton>
#include <QTableView>

namespace {

const QString kAglmSql = QStringLiteral(
    "select aglm_qtde || '/' || aglm_usuario from cdagendamedicolimite where aglm_medico = :m and aglm_data = :d");

// Seeds one limit row straight into the table without the window; the date text is in dd/MM/yyyy
// form and is turned into a QDate so it binds as a date, not as text.
void aglmlinha(const QString& medico, const QString& data, int qtde, const QString& usuario)
{
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdagendamedicolimite (aglm_medico, aglm_data, aglm_qtde, aglm_usuario) "
                               "values (:m, :d, :q, :u)"),
                {{QStringLiteral("m"), medico},
                 {QStringLiteral("d"), QDate::fromString(data, QStringLiteral("dd/MM/yyyy"))},
                 {QStringLiteral("q"), qtde},
                 {QStringLiteral("u"), usuario}});
}

}  // namespace

// Adds two helpers on top of Escritorio: reading back the stored row for a pair, and typing a date
// the way a user does.
class AgendaLimite : public Escritorio {
protected:
    // Returns "quantity/user" for the pair through kAglmSql; tests read an empty string as "no
    // row", so one comparison checks both the stored quantity and who created the row.
    QString limite(const QString& medico, const QString& data)
    {
        return coluna(kAglmSql,
                      {{QStringLiteral("m"), medico}, {QStringLiteral("d"), QDate::fromString(data, "dd/MM/yyyy")}});
    }
    // Clears the date field, types the digits from its first position and tabs out, so whatever
    // the window does on leaving the date runs, such as loading a stored quantity.
    void datadigitada(ui::DateField* f, const QString& texto)
    {
        f->setFocus(Qt::MouseFocusReason);
        // Selecting everything first lets the single Backspace below wipe the whole date, whatever
        // the field held before.
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Backspace);
        // Typed digits must fill the field from its start, so "10032026" lands as day, month and
        // year in that order.
        f->setCursorPosition(0);
        QTest::keyClicks(f, texto);
        // Only leaving the field triggers the window's date handling; without the Tab the quantity
        // would not load.
        QTest::keyClick(f, Qt::Key_Tab);
    }
};

TEST_F(AgendaLimite, NewPairSavedWithItsCreatorThenTheQuantityOnly)
{
    // Logs in as REC with "N" as the second argument; the row saved in this session must record
    // REC as its creator.
    entra(QStringLiteral("REC"), QStringLiteral("N"));
    abre(QStringLiteral("Tfrmcadagendalimite"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmcadagendalimite&>(d);
        EXPECT_TRUE(child<ui::CodeField>(j, QStringLiteral("ed_medico"))->hasFocus());
        // "4x": the letter is not taken and the code is padded to four digits, so the field ends
        // up holding "0004".
        digita(child<ui::CodeField>(j, QStringLiteral("ed_medico")), QStringLiteral("4x"));
        EXPECT_EQ(child<ui::CodeField>(j, QStringLiteral("ed_medico"))->text(), QStringLiteral("0004"));
        EXPECT_TRUE(child<QLineEdit>(j, QStringLiteral("lb_medico"))->text().startsWith(QStringLiteral("JOAO D")));
        datadigitada(child<ui::DateField>(j, QStringLiteral("ed_data")), QStringLiteral("10032026"));
        // A new pair with no quantity: asked, nothing written; then saved with one.
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        // A new pair with an empty quantity gets exactly this one message.
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Informe a qtde !")});
        // The refused save happens before any write, so the table still has no row for the new
        // pair.
        EXPECT_TRUE(limite(QStringLiteral("0004"), QStringLiteral("10/03/2026")).isEmpty());
        digita(child<ui::Edit>(j, QStringLiteral("ed_qtde")), QStringLiteral("12"));
        // After a successful save, code, name and quantity are emptied and focus goes back to the
        // code, ready for the next entry.
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        EXPECT_TRUE(child<ui::CodeField>(j, QStringLiteral("ed_medico"))->text().isEmpty());
        EXPECT_TRUE(child<QLineEdit>(j, QStringLiteral("lb_medico"))->text().isEmpty());
        EXPECT_TRUE(child<ui::Edit>(j, QStringLiteral("ed_qtde"))->text().isEmpty());
        EXPECT_TRUE(child<ui::CodeField>(j, QStringLiteral("ed_medico"))->hasFocus());
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    // This is read after the window closes: quantity 12, creator REC.
    EXPECT_EQ(limite(QStringLiteral("0004"), QStringLiteral("10/03/2026")), QStringLiteral("12/REC"));

    // A second session as ADM, with "S" as the second argument; messages are cleared so that only
    // this session's messages are checked.
    entra(QStringLiteral("ADM"), QStringLiteral("S"));
    user.messages.clear();
    abre(QStringLiteral("Tfrmcadagendalimite"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmcadagendalimite&>(d);
        digita(child<ui::CodeField>(j, QStringLiteral("ed_medico")), QStringLiteral("0004"));
        datadigitada(child<ui::DateField>(j, QStringLiteral("ed_data")), QStringLiteral("10032026"));
        // Typing an existing pair and leaving its date loads the stored quantity into the field.
        EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("ed_qtde"))->text(), QStringLiteral("12"))
            << "the recorded quantity is shown";
        // Backspace edits the digits.
        child<ui::Edit>(j, QStringLiteral("ed_qtde"))->setFocus(Qt::MouseFocusReason);
        // end(false) puts the cursor after the last digit without selecting anything. Backspace
        // turns "12" into "1", then "5a" adds the 5 and the letter is dropped, giving "15".
        child<ui::Edit>(j, QStringLiteral("ed_qtde"))->end(false);
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("ed_qtde")), Qt::Key_Backspace);
        QTest::keyClicks(child<ui::Edit>(j, QStringLiteral("ed_qtde")), QStringLiteral("5a"));
        EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("ed_qtde"))->text(), QStringLiteral("15"));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        // Updating an existing pair shows no message at all.
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(u'|').toStdString();
        // Emptied quantity of an existing pair: its save fails, the fields stay as typed.
        digita(child<ui::CodeField>(j, QStringLiteral("ed_medico")), QStringLiteral("0004"));
        datadigitada(child<ui::DateField>(j, QStringLiteral("ed_data")), QStringLiteral("10032026"));
        auto* qtde = child<ui::Edit>(j, QStringLiteral("ed_qtde"));
        EXPECT_EQ(qtde->text(), QStringLiteral("15"));
        qtde->setFocus(Qt::MouseFocusReason);
        qtde->end(false);
        // Two Backspaces from the end remove both digits of "15".
        QTest::keyClick(qtde, Qt::Key_Backspace);
        QTest::keyClick(qtde, Qt::Key_Backspace);
        EXPECT_TRUE(qtde->text().isEmpty());
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        // The message here differs from the one a new pair gets ("Informe a qtde !"), so an
        // existing pair with no quantity goes through a different path.
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("taxa/Serviço não Gravado, Tente Novamente !")});
        EXPECT_EQ(child<ui::CodeField>(j, QStringLiteral("ed_medico"))->text(), QStringLiteral("0004"));
        EXPECT_TRUE(child<QLineEdit>(j, QStringLiteral("lb_medico"))->text().startsWith(QStringLiteral("JOAO D")));
        EXPECT_EQ(child<ui::DateField>(j, QStringLiteral("ed_data"))->text(), QStringLiteral("10/03/2026"));
        EXPECT_TRUE(qtde->text().isEmpty());
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    // The row holds ADM's quantity but still REC as its creator, because the update changes the
    // quantity and nothing else.
    EXPECT_EQ(limite(QStringLiteral("0004"), QStringLiteral("10/03/2026")), QStringLiteral("15/REC"))
        << "the creator is kept";
    // There is still exactly one row, so updating the pair did not insert a second row.
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from cdagendamedicolimite")), QStringLiteral("1"));
}

TEST_F(AgendaLimite, PhysicianFieldLooksUpPadsAndChecksForASave)
{
    abre(QStringLiteral("Tfrmcadagendalimite"), [&](QDialog& d) {
        auto* medico = child<ui::CodeField>(d, QStringLiteral("ed_medico"));
        auto* nome = child<QLineEdit>(d, QStringLiteral("lb_medico"));
        // The lookup button hands back the chosen physician, named at once.
        user.onDialog[QStringLiteral("Frmconsultaresp")] = [&](QDialog& c) {
            // The code handed back carries a trailing space, yet the field must show "0004"
            // without it.
            sessao().retcodigo = QStringLiteral("0004 ");
            c.accept();
            // The scripted handler returns Accepted, as a user choosing a physician would.
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("pesqmedico")), Qt::LeftButton);
        EXPECT_EQ(medico->text(), QStringLiteral("0004"));
        EXPECT_TRUE(nome->text().startsWith(QStringLiteral("JOAO D"))) << nome->text().toStdString();
        EXPECT_EQ(d.focusWidget(), medico);
        // The window is made active again after the lookup dialog, so focus changes and key
        // presses in it take effect.
        QApplication::setActiveWindow(&d);
        // An unknown code shows the message in the name's place and empties the code.
        digita(medico, QStringLiteral("99"));
        EXPECT_EQ(nome->text(), QStringLiteral("Médico não existe"));
        EXPECT_TRUE(medico->text().isEmpty());
        // A code typed and not left yet is read by the check a save runs.
        medico->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(medico, QStringLiteral("4"));
        // check() pads "4" to "0004" and fills the name even though the field was never left,
        // which means a save started from the code field still sees a full code.
        EXPECT_TRUE(medico->check());
        EXPECT_EQ(medico->text(), QStringLiteral("0004"));
        EXPECT_TRUE(nome->text().startsWith(QStringLiteral("JOAO D")));
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btsair")), Qt::LeftButton);
    });
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    // The lookup dialog was opened exactly once, by the button; typing codes never opens it.
    EXPECT_EQ(user.dialogsShown.count(QStringLiteral("Frmconsultaresp")), 1);
}

namespace {
// One refused action. It gives the code to type, the date digits, the quantity, whether to click
// btexcluir instead of btgravar, and the last message expected. An empty string means that field
// is left untouched.
struct CasoAglm {
    const char* nome;
    const char* medico;
    const char* data;  // typed digits
    const char* qtde;
    bool excluir;
    const char* mensagem;
};
// The cases cover an unknown code, a date with its year left blank, an impossible day, and deletes
// missing the physician or the date. The delete messages have two spaces before "!" and are
// compared exactly.
const CasoAglm kAglmCasos[] = {
    {"UnknownPhysician", "99", "10032026", "3", false, "Informe o medico !"},
    {"YearLeftBlank", "4", "1003", "3", false, "Informe a data !"},
    {"ThirtyFirstOfFebruary", "4", "31022026", "3", false, "Data Inválida !"},
    {"DeleteWithoutPhysician", "", "10032026", "", true, "selecione o médico  !"},
    {"DeleteWithoutDate", "5", "", "", true, "selecione a data  !"},
};
class AgendaLimiteCasos : public AgendaLimite, public ::testing::WithParamInterface<CasoAglm> {};
}  // namespace

TEST_P(AgendaLimiteCasos, RefusedWithItsMessage)
{
    const CasoAglm& c = GetParam();
    abre(QStringLiteral("Tfrmcadagendalimite"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmcadagendalimite&>(d);
        // An empty string means "don't touch the field", not "type nothing into it", so focus and
        // leave handling are skipped as well.
        if (*c.medico)
            digita(child<ui::CodeField>(j, QStringLiteral("ed_medico")), QString::fromUtf8(c.medico));
        if (*c.data)
            datadigitada(child<ui::DateField>(j, QStringLiteral("ed_data")), QString::fromUtf8(c.data));
        if (*c.qtde)
            digita(child<ui::Edit>(j, QStringLiteral("ed_qtde")), QString::fromUtf8(c.qtde));
        QTest::mouseClick(c.excluir ? child<QPushButton>(j, QStringLiteral("btexcluir"))
                                    : child<QPushButton>(j, QStringLiteral("btgravar")),
                          Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    // Stops here when there is no message, before last() is called on an empty list.
    ASSERT_FALSE(user.messages.isEmpty());
    // Only the last message is compared, so messages raised earlier while leaving fields do not
    // fail the case.
    EXPECT_EQ(user.messages.last(), QString::fromUtf8(c.mensagem)) << user.messages.join('|').toStdString();
    // None of the refused actions left any row in the table.
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from cdagendamedicolimite")), QStringLiteral("0"));
}

// Each case runs under its nome, e.g.
// Limite/AgendaLimiteCasos.RefusedWithItsMessage/YearLeftBlank.
INSTANTIATE_TEST_SUITE_P(Limite, AgendaLimiteCasos, ::testing::ValuesIn(kAglmCasos),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(AgendaLimite, DeleteAsksAndNoLeavesTheRow)
{
    // Seeds the pair with quantity 8 and creator ADM, the row the deletes below act on.
    aglmlinha(QStringLiteral("0005"), QStringLiteral("11/03/2026"), 8, QStringLiteral("ADM"));
    // Answers to the confirmation questions, in the order they are asked: the first is No, the
    // second Yes.
    user.answers = {false, true};
    abre(QStringLiteral("Tfrmcadagendalimite"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmcadagendalimite&>(d);
        digita(child<ui::CodeField>(j, QStringLiteral("ed_medico")), QStringLiteral("5"));
        datadigitada(child<ui::DateField>(j, QStringLiteral("ed_data")), QStringLiteral("11032026"));
        EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("ed_qtde"))->text(), QStringLiteral("8"));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btexcluir")), Qt::LeftButton);
        // The first delete was answered No, so the row is still there, unchanged.
        EXPECT_EQ(limite(QStringLiteral("0005"), QStringLiteral("11/03/2026")), QStringLiteral("8/ADM"));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btexcluir")), Qt::LeftButton);
        // The second delete was answered Yes. The row goes, but the fields keep the code, padded
        // from "5".
        EXPECT_EQ(child<ui::CodeField>(j, QStringLiteral("ed_medico"))->text(), QStringLiteral("0005"))
            << "the fields stay";
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    // Both clicks asked the same question, so every delete asks before it acts.
    EXPECT_EQ(user.questions, (QStringList{QStringLiteral("Confirma a Exclusão do Registro ?"),
                                           QStringLiteral("Confirma a Exclusão do Registro ?")}));
    EXPECT_TRUE(limite(QStringLiteral("0005"), QStringLiteral("11/03/2026")).isEmpty());
}

// Opened from a desk: the physician comes filled and the lookup hidden; the code stays editable, and a
// save empties every field, the physician too, so the next date needs him typed again. The window
// keeps the code editable also for an opener that locked it.
TEST_F(AgendaLimite, FromTheDeskThePhysicianComesFilledAndASaveEmptiesAll)
{
    entra(QStringLiteral("MED"), QStringLiteral("N"));
    // Runs twice. The second pass has the opener make the code read-only, to show that the window
    // still leaves the code editable.
    for (const bool trancado : {false, true}) {
        SCOPED_TRACE(trancado ? "opener locks the code" : "opener hands over");
        user.messages.clear();
        // Empties the table so that each pass checks only the rows it saved itself.
        db::execute(DM().bdqhm(), QStringLiteral("delete from cdagendamedicolimite"));
        // The setup callback plays the opener: it fills code and name and hides the lookup. It
        // also registers the handler that drives this window once it is shown.
        const std::optional<int> r = executajanela(QStringLiteral("Tfrmcadagendalimite"), [&](QDialog& d) {
            definetexto(d, QStringLiteral("ed_medico"), QStringLiteral("0006"));
            definetexto(d, QStringLiteral("lb_medico"), QStringLiteral("SILVIO CARDOSO"));
            mostra(d, QStringLiteral("pesqmedico"), false);
            if (trancado)
                somenteleitura(d, QStringLiteral("ed_medico"));
            user.onDialog[d.objectName()] = [&](QDialog& w) {
                // The window must be active for hasFocus to report the focus it gave the code
                // field.
                QApplication::setActiveWindow(&w);
                auto& j = static_cast<Tfrmcadagendalimite&>(w);
                auto* medico = child<ui::CodeField>(j, QStringLiteral("ed_medico"));
                EXPECT_FALSE(child<QPushButton>(j, QStringLiteral("pesqmedico"))->isVisible());
                EXPECT_TRUE(medico->hasFocus());
                // The code is editable in both passes, even after somenteleitura.
                EXPECT_FALSE(medico->isReadOnly());
                EXPECT_EQ(medico->text(), QStringLiteral("0006"));
                datadigitada(child<ui::DateField>(j, QStringLiteral("ed_data")), QStringLiteral("12032026"));
                digita(child<ui::Edit>(j, QStringLiteral("ed_qtde")), QStringLiteral("20"));
                QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
                EXPECT_TRUE(medico->text().isEmpty());
                EXPECT_TRUE(child<QLineEdit>(j, QStringLiteral("lb_medico"))->text().isEmpty());
                // Unlike the plain opening, the date is checked here too: the save empties all
                // four fields.
                EXPECT_TRUE(child<ui::DateField>(j, QStringLiteral("ed_data"))->isEmpty());
                EXPECT_TRUE(child<ui::Edit>(j, QStringLiteral("ed_qtde"))->text().isEmpty());
                EXPECT_TRUE(medico->hasFocus());
                // Another physician, typed, for the next date.
                digita(medico, QStringLiteral("5"));
                EXPECT_EQ(medico->text(), QStringLiteral("0005"));
                datadigitada(child<ui::DateField>(j, QStringLiteral("ed_data")), QStringLiteral("13032026"));
                digita(child<ui::Edit>(j, QStringLiteral("ed_qtde")), QStringLiteral("7"));
                QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
                QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
                // Returns the window's result, which executajanela hands back as r.
                return w.result();
            };
        });
        // r holds a value, so the window was run and returned.
        ASSERT_TRUE(r);
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
        EXPECT_EQ(limite(QStringLiteral("0006"), QStringLiteral("12/03/2026")), QStringLiteral("20/MED"));
        // Both rows carry MED, the logged-in user, whichever way the physician arrived.
        EXPECT_EQ(limite(QStringLiteral("0005"), QStringLiteral("13/03/2026")), QStringLiteral("7/MED"));
    }
}

TEST_F(AgendaLimite, ListByPhysicianThenDate)
{
    // Seeded out of order: 0006 first, then 0005's later day before its earlier one. The expected
    // order can only come from sorting, not from insertion.
    aglmlinha(QStringLiteral("0006"), QStringLiteral("01/03/2026"), 1, QStringLiteral("ADM"));
    aglmlinha(QStringLiteral("0005"), QStringLiteral("02/03/2026"), 2, QStringLiteral("ADM"));
    aglmlinha(QStringLiteral("0005"), QStringLiteral("01/03/2026"), 3, QStringLiteral("ADM"));
    // Opens the list, types the filter into EditNome, reads each row as "code date", then makes
    // row 0 current and leaves so that the choice is handed back.
    auto ver = [&](const QString& nome, const QStringList& esperado) {
        abre(QStringLiteral("TFrmconsultaagendalimite"), [&](QDialog& d) {
            auto& c = static_cast<TFrmconsulta&>(d);
            QTest::keyClicks(child<ui::Edit>(c, QStringLiteral("EditNome")), nome);
            QStringList r;
            for (int i = 0; i < c.linhas(); ++i)
                r << c.valor(i, QStringLiteral("AGLM_MEDICO")) + QLatin1Char(' ') +
                         c.valor(i, QStringLiteral("AGLM_DATA"));
            EXPECT_EQ(r, esperado);
            // Leaving with row 0 current puts its code into retcodigo and its date into rettexto.
            c.defineatual(0);
            c.btsairClick();
        });
    };
    // An empty filter lists all three rows, sorted by physician and then by date.
    ver(QString(),
        {QStringLiteral("0005 01/03/2026"), QStringLiteral("0005 02/03/2026"), QStringLiteral("0006 01/03/2026")});
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("0005"));
    EXPECT_EQ(sessao().rettexto, QStringLiteral("01/03/2026"));
    // Typing part of a physician's name keeps only that physician's row, here 0006.
    ver(QStringLiteral("SILVI"), {QStringLiteral("0006 01/03/2026")});
}

// Two workstations save the same physician and date at once: one row, the later quantity.
TEST(DuasEstacoesLimite, OnePairSavedAtOnceGivesOneRow)
{
    testing_support::FirebirdServer servidor;
    // Needs a running Firebird server; without one the test is skipped.
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    // Writes a workspace configuration that points at this server, with its password passed
    // through codificasenha.
    ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(servidor.password(), tabelasenha()));
    testing_support::ScriptedUser user;
    // Creates the data module before any DM() call; TDM::destroi at the end releases it.
    TDM::cria(ws.dir());
    registrajanelasfundacao();
    sessao() = Sessao();
    // A fresh session as REC. The other workstation's row names ADM, which tells the two rows
    // apart.
    sessao().uscodigo = QStringLiteral("REC");
    {
        // The other workstation's insert stays uncommitted until this one's insert of the pair waits on it.
        testing_support::HeldRows outra(
            DM().caminhos().bdqhm, servidor.password(),
            db::scalar(DM().bdqhm(), QStringLiteral("select current_connection from rdb$database")).toLongLong(),
            {QStringLiteral("insert into cdagendamedicolimite")}, [](QSqlDatabase& b) {
                // Runs on a separate connection and is held uncommitted, like a second workstation
                // inserting the same pair.
                db::execute(b, QStringLiteral("insert into cdagendamedicolimite (aglm_medico, aglm_data, aglm_qtde, "
                                              "aglm_usuario) values ('0004', '2026-03-20', 7, 'ADM')"));
            });
        // Returns once the other insert is held, so the save below is certain to meet it.
        outra.waitHeld();
        auto j = criajanela(QStringLiteral("Tfrmcadagendalimite"));
        auto& w = static_cast<Tfrmcadagendalimite&>(*j);
        w.show();
        // Values are set directly, without typing, because this test checks the concurrent save
        // and not the field handling.
        child<ui::CodeField>(w, QStringLiteral("ed_medico"))->setText(QStringLiteral("0004"));
        child<ui::DateField>(w, QStringLiteral("ed_data"))->setValue(QDate(2026, 3, 20));
        child<ui::Edit>(w, QStringLiteral("ed_qtde"))->setText(QStringLiteral("9"));
        // click() runs the save at once; its insert of the pair waits on the held row.
        child<QPushButton>(w, QStringLiteral("btgravar"))->click();
        // join() reports whether the save actually met the held insert; false would mean no
        // concurrency was tested.
        EXPECT_TRUE(outra.join()) << "the save never met the other workstation's insert";
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // Expects one row with quantity 9 from this save and creator ADM from the other workstation:
    // the clashing save became an update of the quantity only.
    EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select count(*) || '/' || max(aglm_qtde) || '/' || "
                                                      "max(aglm_usuario) from cdagendamedicolimite"))
                  .toString(),
              QStringLiteral("1/9/ADM"));
    // Releases the data module created by TDM::cria.
    TDM::destroi();
}

// Personal appointments: opened from the main menu on today, a new appointment typed and seen after
// the day is picked again, the three deletes, the checks of a new one, and the diary that users who
// are not professionals share.
#include "foundation/escritorio/agcomp.h"
#include "fixture.h"
#include "foundation/escritorio/agcpnv.h"
#include "foundation/princip.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/memo.h"

#include <QAction>
#include <QCalendarWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

namespace {

// Copies the user's cadusu row into the session: code, name, us_resp and us_adm. The ASSERT only
// returns from this helper, so a missing code shows as a failure while the calling test keeps
// running.
void agcpentra(const QString& usuario)
{
    db::Query q(DM().bdqhm(), QStringLiteral("select * from cadusu where us_codigo = :c"));
    q.bind(QStringLiteral("c"), usuario);
    ASSERT_TRUE(q.first());
    sessao().uscodigo = usuario;
    sessao().usnome = q.str(QStringLiteral("us_nome"));
    sessao().usresp = q.str(QStringLiteral("us_resp"));
    sessao().usadm = q.str(QStringLiteral("us_adm"));
}

// Inserts one appointment straight into the table, bypassing the windows; an empty medico code is
// what the tests below treat as the shared diary.
void agcplinha(const QString& medico, const QDate& data, const QString& hora, const QString& texto)
{
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdagendacomp (agcp_medico, agcp_data, agcp_hora, agcp_texto) "
                               "values (:m, :d, :h, :t)"),
                {{QStringLiteral("m"), medico},
                 {QStringLiteral("d"), data},
                 {QStringLiteral("h"), hora},
                 {QStringLiteral("t"), texto}});
}

// Every appointment stored, as "code|dd/MM|hh:mm|text", in one order.
QStringList agcptodos()
{
    // The date is turned into text by the database; the parameterised delete test replaces its
    // yyyy-MM-dd form with D or D1 before comparing.
    QStringList r;
    for (const QVariantMap& m :
         db::rows(DM().bdqhm(), QStringLiteral("select agcp_medico || '|' || agcp_data || '|' || agcp_hora || '|' || "
                                               "agcp_texto as l from cdagendacomp")))
        r << m.value(QStringLiteral("l")).toString();
    // Sorting gives a fixed order whatever order the rows come back in, so two calls can be
    // compared as lists.
    r.sort();
    return r;
}

QStringList agcphoras(Tfrmagendacompromisso& j)
{
    QStringList r;
    // Reads column 1, the time, of each grid row from top to bottom.
    for (int i = 0; i < child<QTableWidget>(j, QStringLiteral("DBGrid1"))->rowCount(); ++i)
        r << child<QTableWidget>(j, QStringLiteral("DBGrid1"))->item(i, 1)->text();
    return r;
}

// Picks another day in the calendar with the keys and comes back: the day is listed again.
void agcprelista(Tfrmagendacompromisso& j)
{
    // The day grid of QCalendarWidget is a QTableView inside it; the arrow keys have to go to that
    // view to move the selected day.
    auto* vista = child<QCalendarWidget>(j, QStringLiteral("CALEND"))->findChild<QTableView*>();
    ASSERT_TRUE(vista);
    // Without focus on the view the key clicks would not move the selection.
    vista->setFocus(Qt::MouseFocusReason);
    // Picking the day already selected would not be a change, so the selection moves to the next
    // day and back again, which lists the original day afresh.
    QTest::keyClick(vista, Qt::Key_Right);
    QTest::keyClick(vista, Qt::Key_Left);
}

// The single click selects the row first, then a double-click at the centre of its column-0 cell
// shows that appointment's text in the text box.
void agcpduplo(QTableWidget* g, int linha)
{
    const QPoint p = g->visualItemRect(g->item(linha, 0)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
}

}  // namespace

TEST_F(Escritorio, AppointmentsFromTheMenuOnTodayANewOneAndItsDelete)
{
    agcpentra(QStringLiteral("MED"));
    Tfrmprincipal p;
    p.show();
    // The menu action is found by its object name; a null pointer means the item does not exist.
    QAction* item = p.acao(QStringLiteral("AgendadeCompromissos1"));
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->isEnabled()) << "lit once the window is registered";
    // hojesistema() is the day the calendar must open on, and the day whose rows the grid lists.
    const QDate hoje = hojesistema();
    const QString hojetexto = hoje.toString(QStringLiteral("dd/MM/yyyy"));
    // Drops messages from earlier steps, so the final check only sees the one from the delete.
    user.messages.clear();
    bool novamostrada = false;
    // Runs when btnovo opens the new-appointment dialog; it types a full appointment and saves it,
    // and returns the dialog's result.
    user.onDialog[QStringLiteral("frmagendacompromissonovo")] = [&](QDialog& d) {
        novamostrada = true;
        // Key clicks are only delivered to the active window, so the dialog is made active first.
        QApplication::setActiveWindow(&d);
        auto& n = static_cast<Tfrmagendacompromissonovo&>(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Novo Compromisso"));
        EXPECT_EQ(child<ui::DateField>(n, QStringLiteral("ed_data"))->text(),
                  QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_TRUE(child<ui::TimeField>(n, QStringLiteral("ed_hora"))->isValid())
            << child<ui::TimeField>(n, QStringLiteral("ed_hora"))->displayText().toStdString();
        EXPECT_TRUE(child<ui::DateField>(n, QStringLiteral("ed_data"))->hasFocus());
        // Clears the date field and types the date digits from position 0, as a user retyping it
        // would.
        child<ui::DateField>(n, QStringLiteral("ed_data"))->selectAll();
        QTest::keyClick(child<ui::DateField>(n, QStringLiteral("ed_data")), Qt::Key_Backspace);
        child<ui::DateField>(n, QStringLiteral("ed_data"))->setCursorPosition(0);
        QTest::keyClicks(child<ui::DateField>(n, QStringLiteral("ed_data")), hoje.toString(QStringLiteral("ddMMyyyy")));
        // Down moves focus from date to time and Up moves it back, so the arrow keys walk the
        // fields.
        QTest::keyClick(child<ui::DateField>(n, QStringLiteral("ed_data")), Qt::Key_Down);
        EXPECT_TRUE(child<ui::TimeField>(n, QStringLiteral("ed_hora"))->hasFocus());
        QTest::keyClick(child<ui::TimeField>(n, QStringLiteral("ed_hora")), Qt::Key_Up);
        EXPECT_TRUE(child<ui::DateField>(n, QStringLiteral("ed_data"))->hasFocus());
        QTest::keyClick(child<ui::DateField>(n, QStringLiteral("ed_data")), Qt::Key_Return);
        // Backspace edits the minutes of the time shown.
        child<ui::TimeField>(n, QStringLiteral("ed_hora"))->setText(QStringLiteral("10:30"));
        // end(false) puts the cursor after the last character without selecting; two backspaces
        // take off "30" and "15" fills the minutes, giving "10:15".
        child<ui::TimeField>(n, QStringLiteral("ed_hora"))->end(false);
        QTest::keyClick(child<ui::TimeField>(n, QStringLiteral("ed_hora")), Qt::Key_Backspace);
        QTest::keyClick(child<ui::TimeField>(n, QStringLiteral("ed_hora")), Qt::Key_Backspace);
        QTest::keyClicks(child<ui::TimeField>(n, QStringLiteral("ed_hora")), QStringLiteral("15"));
        EXPECT_EQ(child<ui::TimeField>(n, QStringLiteral("ed_hora"))->displayText(), QStringLiteral("10:15"));
        // Return in the time field moves focus on to the text memo.
        QTest::keyClick(child<ui::TimeField>(n, QStringLiteral("ed_hora")), Qt::Key_Return);
        EXPECT_TRUE(child<ui::Memo>(n, QStringLiteral("ed_texto"))->hasFocus());
        testing_support::typeText(child<ui::Memo>(n, QStringLiteral("ed_texto")),
                                  QStringLiteral("Revisão do protocolo de sepse"));
        // Return in the memo moves focus to btgravar instead of adding a line, so the text stays
        // on one line.
        QTest::keyClick(child<ui::Memo>(n, QStringLiteral("ed_texto")), Qt::Key_Return);
        EXPECT_TRUE(child<QPushButton>(n, QStringLiteral("btgravar"))->hasFocus());
        EXPECT_EQ(child<ui::Memo>(n, QStringLiteral("ed_texto"))->toPlainText(),
                  QStringLiteral("Revisão do protocolo de sepse"));
        // Space presses the focused button; the dialog saves and closes, so d.result() reflects
        // the save.
        QTest::keyClick(child<QPushButton>(n, QStringLiteral("btgravar")), Qt::Key_Space);
        return d.result();
    };
    bool mostrada = false;
    // Runs when the menu opens the list window: it checks today's rows, adds one through the
    // dialog above and deletes it again.
    user.onDialog[QStringLiteral("frmagendacompromisso")] = [&](QDialog& d) {
        mostrada = true;
        QApplication::setActiveWindow(&d);
        auto& j = static_cast<Tfrmagendacompromisso&>(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Agendamento de Compromissos"));
        EXPECT_EQ(child<QCalendarWidget>(j, QStringLiteral("CALEND"))->selectedDate(), hoje) << "opens on today";
        // Today's demo rows for this user are at 09:00 and 14:30.
        EXPECT_EQ(agcphoras(j), (QStringList{QStringLiteral("09:00"), QStringLiteral("14:30")}));
        EXPECT_EQ(child<QTableWidget>(j, QStringLiteral("DBGrid1"))->item(0, 0)->text(), hojetexto);
        // Row 1 is 14:30; its text appears in the text box.
        agcpduplo(child<QTableWidget>(j, QStringLiteral("DBGrid1")), 1);
        EXPECT_EQ(child<QPlainTextEdit>(j, QStringLiteral("texto"))->toPlainText(),
                  QStringLiteral("Reuniao da comissao de prontuarios."));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btnovo")), Qt::LeftButton);
        EXPECT_TRUE(novamostrada);
        // Saving a new appointment does not refresh the grid: it still shows 2 rows until the day
        // is picked again.
        EXPECT_EQ(child<QTableWidget>(j, QStringLiteral("DBGrid1"))->rowCount(), 2)
            << "not listed until the day is picked again";
        // Moving to another day and back lists today again, and the new 10:15 row now sits between
        // the others.
        agcprelista(j);
        EXPECT_EQ(child<QCalendarWidget>(j, QStringLiteral("CALEND"))->selectedDate(), hoje);
        EXPECT_EQ(agcphoras(j),
                  (QStringList{QStringLiteral("09:00"), QStringLiteral("10:15"), QStringLiteral("14:30")}));
        // Row 1 is now 10:15, the appointment just added; deleting it must not touch the other
        // two.
        agcpduplo(child<QTableWidget>(j, QStringLiteral("DBGrid1")), 1);
        EXPECT_EQ(child<QPlainTextEdit>(j, QStringLiteral("texto"))->toPlainText(),
                  QStringLiteral("Revisão do protocolo de sepse"));
        // btexcluir deletes the row shown without asking; the grid is listed again and the text
        // box cleared.
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btexcluir")), Qt::LeftButton);
        EXPECT_EQ(agcphoras(j), (QStringList{QStringLiteral("09:00"), QStringLiteral("14:30")}));
        EXPECT_TRUE(child<QPlainTextEdit>(j, QStringLiteral("texto"))->toPlainText().isEmpty());
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
        return d.result();
    };
    // Both dialog handlers run before trigger() returns, so the checks below see everything they
    // did.
    item->trigger();
    EXPECT_TRUE(mostrada);
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Compromisso Excluído com Sucesso !")});
    EXPECT_TRUE(user.questions.isEmpty()) << "deleted without a question";
    // The add and the delete cancel out, so this count is the one the demo data starts with.
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from cdagendacomp where agcp_medico = '0001'")),
              QStringLiteral("3"));
}

namespace {
enum class AgcpBotao { Um, Dia, Todos };
struct CasoAgcpExclusao {
    const char* nome;
    const char* usuario;
    int diasapartir;  // the day picked, from today
    AgcpBotao botao;
    const char* escolhido;  // the text of the row chosen; "" for none
    // The one message expected after the delete; "" means none at all.
    const char* mensagem;
    std::vector<const char*> restam;  // what is left, as agcptodos() writes it with today as D and D+1
};
// Today (D) holds for 0001 two appointments at 10:00 and one at 08:00; D+1 one; 0002 and the shared
// diary one each on D.
const CasoAgcpExclusao kAgcpExclusoes[] = {
    {"TheChosenOneOnlyWhenTwoShareTheTime",
     "MED",
     0,
     AgcpBotao::Um,
     "segundo",
     "Compromisso Excluído com Sucesso !",
     {"|D|10:00|comum", "0001|D|08:00|cedo", "0001|D|10:00|primeiro", "0001|D1|09:00|amanha", "0002|D|10:00|outro"}},
    {"TheOtherOfThePair",
     "MED",
     0,
     AgcpBotao::Um,
     "primeiro",
     "Compromisso Excluído com Sucesso !",
     {"|D|10:00|comum", "0001|D|08:00|cedo", "0001|D|10:00|segundo", "0001|D1|09:00|amanha", "0002|D|10:00|outro"}},
    {"TheDay",
     "MED",
     0,
     AgcpBotao::Dia,
     "cedo",
     "Compromisso do dia Excluído com Sucesso !",
     {"|D|10:00|comum", "0001|D1|09:00|amanha", "0002|D|10:00|outro"}},
    {"EveryDayOfTheProfessional",
     "MED",
     1,
     AgcpBotao::Todos,
     "amanha",
     "TODOS os Compromisso Excluído com Sucesso !",
     {"|D|10:00|comum", "0002|D|10:00|outro"}},
    {"SharedDiaryOfUsersWhoAreNotProfessionals",
     "REC",
     0,
     AgcpBotao::Todos,
     "comum",
     "TODOS os Compromisso Excluído com Sucesso !",
     {"0001|D|08:00|cedo", "0001|D|10:00|primeiro", "0001|D|10:00|segundo", "0001|D1|09:00|amanha",
      "0002|D|10:00|outro"}},
    {"ADayWithoutAppointmentsDoesNothing",
     "MED",
     2,
     AgcpBotao::Todos,
     "",
     "",
     {"|D|10:00|comum", "0001|D|08:00|cedo", "0001|D|10:00|primeiro", "0001|D|10:00|segundo", "0001|D1|09:00|amanha",
      "0002|D|10:00|outro"}},
};
// Runs one DeletesWhatItsButtonSays test for each row of kAgcpExclusoes, on the Escritorio
// fixture.
class AgendaCompromissoExclusao : public Escritorio, public ::testing::WithParamInterface<CasoAgcpExclusao> {};
// Gives gtest the case name to print for a failing parameter instead of the raw bytes of the
// struct.
void PrintTo(const CasoAgcpExclusao& c, std::ostream* os) { *os << c.nome; }
}  // namespace

TEST_P(AgendaCompromissoExclusao, DeletesWhatItsButtonSays)
{
    const CasoAgcpExclusao& c = GetParam();
    // The table is emptied first, so the six rows below are all it holds and the expected
    // leftovers are exact.
    db::execute(DM().bdqhm(), QStringLiteral("delete from cdagendacomp"));
    const QDate d = hojesistema();
    agcplinha(QStringLiteral("0001"), d, QStringLiteral("10:00"), QStringLiteral("primeiro"));
    agcplinha(QStringLiteral("0001"), d, QStringLiteral("08:00"), QStringLiteral("cedo"));
    agcplinha(QStringLiteral("0001"), d, QStringLiteral("10:00"), QStringLiteral("segundo"));
    agcplinha(QStringLiteral("0001"), d.addDays(1), QStringLiteral("09:00"), QStringLiteral("amanha"));
    agcplinha(QStringLiteral("0002"), d, QStringLiteral("10:00"), QStringLiteral("outro"));
    // An empty medico code puts this row in the shared diary.
    agcplinha(QStringLiteral(""), d, QStringLiteral("10:00"), QStringLiteral("comum"));
    agcpentra(QString::fromUtf8(c.usuario));
    // The lambda works the list window while it is open and closes it with btsair.
    abre(QStringLiteral("Tfrmagendacompromisso"), [&](QDialog& w) {
        auto& j = static_cast<Tfrmagendacompromisso&>(w);
        child<QCalendarWidget>(j, QStringLiteral("CALEND"))->setFocus(Qt::MouseFocusReason);
        // Each Right press moves the selected day on by one; diasapartir 2 lands on D+2, which has
        // no rows.
        for (int i = 0; i < c.diasapartir; ++i)
            QTest::keyClick(child<QCalendarWidget>(j, QStringLiteral("CALEND"))->findChild<QTableView*>(),
                            Qt::Key_Right);
        // An ASSERT here only leaves the lambda; the checks after abre still run.
        ASSERT_EQ(child<QCalendarWidget>(j, QStringLiteral("CALEND"))->selectedDate(), d.addDays(c.diasapartir));
        // A non-empty text means a row must be chosen before the delete.
        if (*c.escolhido) {
            // Rows of one time come in no fixed order: the one wanted is found by its text.
            for (int i = 0;
                 i < child<QTableWidget>(j, QStringLiteral("DBGrid1"))->rowCount() &&
                 child<QPlainTextEdit>(j, QStringLiteral("texto"))->toPlainText() != QString::fromUtf8(c.escolhido);
                 ++i)
                agcpduplo(child<QTableWidget>(j, QStringLiteral("DBGrid1")), i);
            ASSERT_EQ(child<QPlainTextEdit>(j, QStringLiteral("texto"))->toPlainText(), QString::fromUtf8(c.escolhido));
        } else {
            EXPECT_EQ(child<QTableWidget>(j, QStringLiteral("DBGrid1"))->rowCount(), 0);
            // None of the three acts on an empty day.
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btexcluir")), Qt::LeftButton);
            // Neither button may do anything or say anything here, since the message list checked
            // later must stay empty.
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btexcluirdia")), Qt::LeftButton);
        }
        // E.g. TheDay picks cedo on D and presses btexcluirdia: all three 0001 rows on D go,
        // leaving 0001's D1 row, 0002's row and the shared one.
        QPushButton* b = c.botao == AgcpBotao::Um    ? child<QPushButton>(j, QStringLiteral("btexcluir"))
                         : c.botao == AgcpBotao::Dia ? child<QPushButton>(j, QStringLiteral("btexcluirdia"))
                                                     : child<QPushButton>(j, QStringLiteral("btexcluirtodos"));
        QTest::mouseClick(b, Qt::LeftButton);
        // Whichever delete was pressed, the text box ends up empty.
        EXPECT_TRUE(child<QPlainTextEdit>(j, QStringLiteral("texto"))->toPlainText().isEmpty());
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    // The empty-day case allows no message across all three presses.
    EXPECT_EQ(user.messages, *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
    // None of the three deletes asks a question first.
    EXPECT_TRUE(user.questions.isEmpty());
    QStringList esperado;
    for (const char* r : c.restam)
        esperado << QString::fromUtf8(r);
    esperado.sort();
    QStringList lidos = agcptodos();
    for (QString& l : lidos) {
        // Dates read back as yyyy-MM-dd text become the D and D1 marks of the case table, so the
        // expected lists do not depend on today's date.
        l.replace(d.addDays(1).toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("D1"));
        l.replace(d.toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("D"));
    }
    // Both lists are sorted, so the comparison does not depend on row order.
    lidos.sort();
    EXPECT_EQ(lidos, esperado);
}

// Each test is named after its case's nome field.
INSTANTIATE_TEST_SUITE_P(Compromissos, AgendaCompromissoExclusao, ::testing::ValuesIn(kAgcpExclusoes),
                         [](const auto& i) { return std::string(i.param.nome); });

namespace {
struct CasoAgcpNovo {
    const char* nome;
    const char* data;  // typed digits; "" leaves the field empty
    // The time digits typed; "" leaves the field empty.
    const char* hora;
    const char* texto;
    // The one message expected when saving is refused.
    const char* mensagem;
};
// YearLeftBlank types only day and month, HalfATime only two digits; ThirtyFirstOfFebruary gets
// past the field checks and is refused only when saved.
const CasoAgcpNovo kAgcpNovos[] = {
    {"NoDate", "", "1000", "x", "Informe a data !"},
    {"YearLeftBlank", "1003", "1000", "x", "Informe a data !"},
    {"NoTime", "10032026", "", "x", "Informe a Hora !"},
    {"HourPastTheDay", "10032026", "2500", "x", "Hora Inválida !"},
    {"MinutePastTheHour", "10032026", "1260", "x", "Hora Inválida !"},
    {"AllNines", "10032026", "9999", "x", "Hora Inválida !"},
    {"HalfATime", "10032026", "10", "x", "Hora Inválida !"},
    {"NoText", "10032026", "1000", "", "Informe o Compromisso !"},
    {"ThirtyFirstOfFebruary", "31022026", "1000", "x", "Compromisso não Agendado, tente novamente !"},
};
// Runs one RefusedWithItsMessageAndTheWindowStays test for each row of kAgcpNovos.
class AgendaCompromissoNovo : public Escritorio, public ::testing::WithParamInterface<CasoAgcpNovo> {};
// Prints the case name for a failing parameter.
void PrintTo(const CasoAgcpNovo& c, std::ostream* os) { *os << c.nome; }
}  // namespace

TEST_P(AgendaCompromissoNovo, RefusedWithItsMessageAndTheWindowStays)
{
    const CasoAgcpNovo& c = GetParam();
    agcpentra(QStringLiteral("MED"));
    // Snapshot taken before typing, so the end can check that nothing was written.
    const QStringList antes = agcptodos();
    const int r = abre(QStringLiteral("Tfrmagendacompromissonovo"), [&](QDialog& d) {
        auto& n = static_cast<Tfrmagendacompromissonovo&>(d);
        // Both fields are cleared and retyped the same way: focus, select all, backspace, cursor
        // to 0, then the case's digits.
        for (ui::Edit* f : {static_cast<ui::Edit*>(child<ui::DateField>(n, QStringLiteral("ed_data"))),
                            static_cast<ui::Edit*>(child<ui::TimeField>(n, QStringLiteral("ed_hora")))}) {
            f->setFocus(Qt::MouseFocusReason);
            f->selectAll();
            QTest::keyClick(f, Qt::Key_Backspace);
            f->setCursorPosition(0);
            // The pointer comparison decides whether the field gets the date digits or the time
            // digits.
            QTest::keyClicks(f, QString::fromUtf8(f == child<ui::DateField>(n, QStringLiteral("ed_data")) ? c.data
                                                                                                          : c.hora));
        }
        child<ui::Memo>(n, QStringLiteral("ed_texto"))->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(child<ui::Memo>(n, QStringLiteral("ed_texto")), QString::fromUtf8(c.texto));
        // The save is refused, so the dialog must stay open with the text still in it.
        QTest::mouseClick(child<QPushButton>(n, QStringLiteral("btgravar")), Qt::LeftButton);
        EXPECT_TRUE(n.isVisible()) << "the window stays with what was typed";
        EXPECT_EQ(child<ui::Memo>(n, QStringLiteral("ed_texto"))->toPlainText(), QString::fromUtf8(c.texto));
        // Leaving through btsair makes the result Rejected, since nothing was saved.
        QTest::mouseClick(child<QPushButton>(n, QStringLiteral("btsair")), Qt::LeftButton);
        return d.result();
    });
    EXPECT_EQ(r, int(QDialog::Rejected));
    // Exactly one message, so no check reports twice.
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(c.mensagem)});
    // The table is unchanged, so a refused save writes nothing at all.
    EXPECT_EQ(agcptodos(), antes);
}

INSTANTIATE_TEST_SUITE_P(Compromissos, AgendaCompromissoNovo, ::testing::ValuesIn(kAgcpNovos),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(Escritorio, UsersWhoAreNotProfessionalsShareOneDiary)
{
    const QDate hoje = hojesistema();
    agcpentra(QStringLiteral("REC"));
    user.onDialog[QStringLiteral("frmagendacompromissonovo")] = [&](QDialog& d) {
        auto& n = static_cast<Tfrmagendacompromissonovo&>(d);
        // The fields are filled directly rather than by keys; only the text is typed.
        child<ui::DateField>(n, QStringLiteral("ed_data"))->setValue(hoje);
        child<ui::TimeField>(n, QStringLiteral("ed_hora"))->setText(QStringLiteral("07:45"));
        child<ui::Memo>(n, QStringLiteral("ed_texto"))->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(child<ui::Memo>(n, QStringLiteral("ed_texto")), QStringLiteral("Abrir a recepcao"));
        QTest::mouseClick(child<QPushButton>(n, QStringLiteral("btgravar")), Qt::LeftButton);
        return d.result();
    };
    abre(QStringLiteral("Tfrmagendacompromisso"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmagendacompromisso&>(d);
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btnovo")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    // REC's appointment is stored with an empty medico code and agcp_avisar left null.
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from cdagendacomp where agcp_medico = '' and agcp_hora = "
                                    "'07:45' and agcp_avisar is null")),
              QStringLiteral("1"));

    // ADM sees the row REC just saved next to the demo's 11:00 row, so both users write to and
    // read the same diary.
    agcpentra(QStringLiteral("ADM"));
    abre(QStringLiteral("Tfrmagendacompromisso"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmagendacompromisso&>(d);
        EXPECT_EQ(agcphoras(j), (QStringList{QStringLiteral("07:45"), QStringLiteral("11:00")}));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    // Neither saving nor listing shows a message.
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
}

// The database refuses the write: the window says so and nothing changes.
TEST_F(Escritorio, AppointmentWritesRefusedByTheDatabaseChangeNothing)
{
    // The exception and the two triggers make every delete and every insert on cdagendacomp fail
    // inside the database.
    db::execute(DM().bdqhm(), QStringLiteral("create exception agcp_recusa 'recusado'"));
    db::execute(DM().bdqhm(), QStringLiteral("create trigger agcp_recusa_exc for cdagendacomp before delete as "
                                             "begin exception agcp_recusa; end"));
    db::execute(DM().bdqhm(), QStringLiteral("create trigger agcp_recusa_inc for cdagendacomp before insert as "
                                             "begin exception agcp_recusa; end"));
    agcpentra(QStringLiteral("MED"));
    const QStringList antes = agcptodos();
    bool ficou = false;
    // Only the time and the text are set; the date keeps the dialog's default.
    user.onDialog[QStringLiteral("frmagendacompromissonovo")] = [&](QDialog& d) {
        auto& n = static_cast<Tfrmagendacompromissonovo&>(d);
        child<ui::TimeField>(n, QStringLiteral("ed_hora"))->setText(QStringLiteral("16:00"));
        child<ui::Memo>(n, QStringLiteral("ed_texto"))->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(child<ui::Memo>(n, QStringLiteral("ed_texto")), QStringLiteral("Retorno do paciente"));
        QTest::mouseClick(child<QPushButton>(n, QStringLiteral("btgravar")), Qt::LeftButton);
        // Read before btsair is pressed: the window has to still be open after the refused save.
        ficou = n.isVisible();
        QTest::mouseClick(child<QPushButton>(n, QStringLiteral("btsair")), Qt::LeftButton);
        return d.result();
    };
    abre(QStringLiteral("Tfrmagendacompromisso"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmagendacompromisso&>(d);
        // Row 0 is chosen, so each delete has an appointment to act on.
        agcpduplo(child<QTableWidget>(j, QStringLiteral("DBGrid1")), 0);
        // Each of the three buttons reaches the before-delete trigger and fails, giving one
        // message per press.
        for (QPushButton* b :
             {child<QPushButton>(j, QStringLiteral("btexcluir")), child<QPushButton>(j, QStringLiteral("btexcluirdia")),
              child<QPushButton>(j, QStringLiteral("btexcluirtodos"))})
            QTest::mouseClick(b, Qt::LeftButton);
        // Nothing was deleted, so both rows are still listed.
        EXPECT_EQ(child<QTableWidget>(j, QStringLiteral("DBGrid1"))->rowCount(), 2);
        EXPECT_FALSE(child<QPlainTextEdit>(j, QStringLiteral("texto"))->toPlainText().isEmpty())
            << "the text stays when nothing was deleted";
        // btnovo opens the new-appointment dialog, whose save the before-insert trigger refuses.
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btnovo")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    EXPECT_TRUE(ficou);
    // The messages come in press order: three refused deletes, then the refused insert.
    EXPECT_EQ(user.messages, (QStringList{QStringLiteral("Compromisso não Excluído, tente novamente !"),
                                          QStringLiteral("Compromisso não Excluído, tente novamente !"),
                                          QStringLiteral("Compromisso não Excluído, tente novamente !"),
                                          QStringLiteral("Compromisso não Agendado, tente novamente !")}));
    // Nothing at all changed in the table.
    EXPECT_EQ(agcptodos(), antes);
}

TEST_F(Escritorio, AgendaTextsStopAtTheirColumns)
{
    abre(QStringLiteral("Tfrmagendacompromissonovo"), [&](QDialog& d) {
        auto& n = static_cast<Tfrmagendacompromissonovo&>(d);
        child<ui::Memo>(n, QStringLiteral("ed_texto"))->setFocus(Qt::MouseFocusReason);
        // 800 characters are pasted into the memo, and it keeps only 699 of them.
        testing_support::pasteText(child<ui::Memo>(n, QStringLiteral("ed_texto")), QString(800, QLatin1Char('a')));
        EXPECT_EQ(child<ui::Memo>(n, QStringLiteral("ed_texto"))->toPlainText().size(), 699);
        QTest::mouseClick(child<QPushButton>(n, QStringLiteral("btsair")), Qt::LeftButton);
    });
    abre(QStringLiteral("Tfrmagendamedica"), [&](QDialog& d) {
        auto* texto = child<QPlainTextEdit>(d, QStringLiteral("ed_texto"));
        texto->setFocus(Qt::MouseFocusReason);
        testing_support::pasteText(texto, QString(500, QLatin1Char('b')));
        // Pasting 500 characters into the other window's text field keeps 390.
        EXPECT_EQ(texto->toPlainText().size(), 390);
        QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btsair")), Qt::LeftButton);
    });
}

// An appointment changed elsewhere after it was listed is not deleted by its old form, and the delete
// says so instead of telling a success.
TEST_F(Escritorio, AnAppointmentChangedElsewhereIsNotToldDeleted)
{
    agcpentra(QStringLiteral("MED"));
    abre(QStringLiteral("Tfrmagendacompromisso"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmagendacompromisso&>(d);
        ASSERT_GT(child<QTableWidget>(j, QStringLiteral("DBGrid1"))->rowCount(), 0);
        // Row 0 is chosen and its time read, so the update below targets that same appointment.
        agcpduplo(child<QTableWidget>(j, QStringLiteral("DBGrid1")), 0);
        const QString hora = child<QTableWidget>(j, QStringLiteral("DBGrid1"))->item(0, 1)->text();
        // Another station changes the text after the grid was listed; the window still holds the
        // old text.
        db::execute(DM().bdqhm(),
                    QStringLiteral("update cdagendacomp set agcp_texto = 'MUDADO EM OUTRA ESTACAO' where "
                                   "agcp_medico = '0001' and agcp_hora = :h"),
                    {{QStringLiteral("h"), hora}});
        // The delete runs with the stale text, and it must report failure instead of success.
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btexcluir")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Compromisso não Excluído, tente novamente !")});
    // The changed row is still in the table, so the delete did not remove it.
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from cdagendacomp where agcp_texto = 'MUDADO EM OUTRA ESTACAO'")),
              QStringLiteral("1"));
}

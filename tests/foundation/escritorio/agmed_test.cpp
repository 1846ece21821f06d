// The physicians' agenda notes: opened from the main window's panel, the two list orders, a note
// chosen in the grid, the look-up and date checks, and the changes refused to a read-only opening.
#include "foundation/escritorio/agmed.h"
#include "fixture.h"
#include "foundation/princip.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/memo.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Logs the user in as the login window leaves the session.
void agmdentra(const QString& usuario)
{
    // Reads the user's row from cadusu. The ASSERT ends the helper when there is no such user,
    // leaving the session unchanged.
    db::Query q(DM().bdqhm(), QStringLiteral("select * from cadusu where us_codigo = :c"));
    q.bind(QStringLiteral("c"), usuario);
    ASSERT_TRUE(q.first());
    sessao().uscodigo = usuario;
    // Copies name, us_resp and us_adm into the session, as the tests below need them.
    sessao().usnome = q.str(QStringLiteral("us_nome"));
    sessao().usresp = q.str(QStringLiteral("us_resp"));
    sessao().usadm = q.str(QStringLiteral("us_adm"));
}

// The grid's rows as "physician-code date" from the window's notes: code of the row, date shown.
QStringList agmdlinhas(Tfrmagendamedica& j)
{
    // Joins grid columns 1, 0 and 2 of each row with spaces. The panel test expects each row as
    // name, day and user.
    QStringList r;
    for (int i = 0; i < child<QTableWidget>(j, QStringLiteral("DBGrid1"))->rowCount(); ++i)
        r << child<QTableWidget>(j, QStringLiteral("DBGrid1"))->item(i, 1)->text() + QLatin1Char(' ') +
                 child<QTableWidget>(j, QStringLiteral("DBGrid1"))->item(i, 0)->text() + QLatin1Char(' ') +
                 child<QTableWidget>(j, QStringLiteral("DBGrid1"))->item(i, 2)->text();
    return r;
}

void agmdclicalinha(QTableWidget* g, int linha)
{
    // Clicks the centre of the row's first cell inside the viewport, where the table takes mouse
    // input, so the window reacts as to a user's click.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(linha, 0)).center());
}

// The names the window shows for physicians 0001, 0002 and 0003.
const QString kAgmdAna = QStringLiteral("ANA SOUZA");
const QString kAgmdCarlos = QStringLiteral("CARLOS ALBERTO LIMA");
const QString kAgmdMarcia = QStringLiteral("MARCIA REGINA COSTA");

}  // namespace

TEST_F(Escritorio, AgendaNotesFromThePanelAreShownButNotChanged)
{
    agmdentra(QStringLiteral("MED"));
    // The main window must be shown for its panel button to be found and clicked.
    Tfrmprincipal p;
    p.show();
    QAbstractButton* botao = p.botao(QStringLiteral("btagendamedicapainel"));
    ASSERT_TRUE(botao);
    ASSERT_TRUE(botao->isEnabled()) << "lit once the window is registered";
    user.messages.clear();
    // Set by the handler, so a false value means the button never opened the window.
    bool mostrada = false;
    user.onDialog[QStringLiteral("frmagendamedica")] = [&](QDialog& d) {
        mostrada = true;
        QApplication::setActiveWindow(&d);
        auto& j = static_cast<Tfrmagendamedica&>(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Agenda Médica"));
        EXPECT_FALSE(child<QPushButton>(j, QStringLiteral("btgravar"))->isEnabled()) << "the panel opens it read-only";
        EXPECT_EQ(child<QTableWidget>(j, QStringLiteral("DBGrid1"))->rowCount(), 0)
            << "nothing listed until an order is asked";
        // Ordering by date lists all four notes.
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btorddata")), Qt::LeftButton);
        EXPECT_EQ(agmdlinhas(j), (QStringList{kAgmdAna + " 09/03/2026 ADM", kAgmdCarlos + " 10/03/2026 REC",
                                              kAgmdMarcia + " 11/03/2026 REC", kAgmdAna + " 12/03/2026 REC"}));
        agmdclicalinha(child<QTableWidget>(j, QStringLiteral("DBGrid1")), 1);
        EXPECT_EQ(child<ui::CodeField>(j, QStringLiteral("ed_medico"))->text(), QStringLiteral("0002"));
        EXPECT_EQ(child<ui::DateField>(j, QStringLiteral("ed_data"))->text(), QStringLiteral("10/03/2026"));
        EXPECT_EQ(child<ui::Memo>(j, QStringLiteral("ed_texto"))->toPlainText(),
                  QStringLiteral("Atender somente retornos pela manha."));
        // A grid click fills code, date and text, but not the name.
        EXPECT_TRUE(child<QLineEdit>(j, QStringLiteral("lb_medico"))->text().isEmpty()) << "the name is left as it was";
        child<ui::Memo>(j, QStringLiteral("ed_texto"))->setFocus(Qt::MouseFocusReason);
        child<ui::Memo>(j, QStringLiteral("ed_texto"))->selectAll();
        QTest::keyClicks(child<ui::Memo>(j, QStringLiteral("ed_texto")), QStringLiteral("outro texto"));
        // Alter and delete are both clicked after the text was changed. Each is refused with the
        // same permission message, and the table keeps its four notes and the old text.
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btalterar")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btexcluir")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
        return d.result();
    };
    botao->click();
    EXPECT_TRUE(mostrada);
    EXPECT_EQ(user.messages, QStringList(2, QStringLiteral("Usuário não tem permissão para excluir agendamento")));
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from cdagendamedica")), QStringLiteral("4"));
    EXPECT_EQ(coluna(QStringLiteral("select agmd_texto from cdagendamedica where agmd_medico = '0002'")),
              QStringLiteral("Atender somente retornos pela manha."));
}

namespace {
struct CasoAgmdOrdem {
    const char* nome;
    // The physician typed and left (empty means not typed), which order button to click, the code
    // and name expected after leaving, and the rows as "code dd/MM".
    const char* medico;  // typed, then left
    bool pormedico;
    const char* campo;  // ed_medico after leaving it
    const char* nomemedico;
    std::vector<const char*> linhas;
};
// By date, every note is listed whatever physician is typed. By physician, only the typed one's
// notes are listed, 0004 has none, and an unknown "99" is emptied without a message before
// everything is listed.
const CasoAgmdOrdem kAgmdOrdens[] = {
    {"ByDateEveryPhysician", "", false, "", "", {"0001 09/03", "0002 10/03", "0003 11/03", "0001 12/03"}},
    {"ByDateIgnoresThePhysician",
     "1",
     false,
     "0001",
     "ANA SOUZA",
     {"0001 09/03", "0002 10/03", "0003 11/03", "0001 12/03"}},
    {"ByPhysicianEveryOneThenDate", "", true, "", "", {"0001 09/03", "0001 12/03", "0002 10/03", "0003 11/03"}},
    {"ByPhysicianTheTypedOne", "1", true, "0001", "ANA SOUZA", {"0001 09/03", "0001 12/03"}},
    {"ByPhysicianWithoutNotes", "0004", true, "0004", "JOAO D'AVILA", {}},
    {"UnknownCodeIsEmptiedSilently", "99", true, "", "", {"0001 09/03", "0001 12/03", "0002 10/03", "0003 11/03"}},
};
class AgendaMedicaOrdem : public Escritorio, public ::testing::WithParamInterface<CasoAgmdOrdem> {};
// Gives gtest the case's name for its failure output instead of raw bytes.
void PrintTo(const CasoAgmdOrdem& c, std::ostream* os) { *os << c.nome; }
}  // namespace

TEST_P(AgendaMedicaOrdem, ListsInItsOrder)
{
    const CasoAgmdOrdem& c = GetParam();
    agmdentra(QStringLiteral("REC"));
    abre(QStringLiteral("Tfrmagendamedica"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmagendamedica&>(d);
        if (*c.medico)
            digita(child<ui::CodeField>(j, QStringLiteral("ed_medico")), QString::fromUtf8(c.medico));
        EXPECT_EQ(child<ui::CodeField>(j, QStringLiteral("ed_medico"))->text(), QString::fromUtf8(c.campo));
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("lb_medico"))->text(), QString::fromUtf8(c.nomemedico));
        QTest::mouseClick(c.pormedico ? child<QPushButton>(j, QStringLiteral("btordmedico"))
                                      : child<QPushButton>(j, QStringLiteral("btorddata")),
                          Qt::LeftButton);
        QStringList esperado;
        for (const char* l : c.linhas)
            esperado << QString::fromUtf8(l);
        QStringList lidas;
        // Each row is clicked and read back from the fields, which checks both the order and that
        // a click loads the row. left(5) keeps "dd/MM".
        for (int i = 0; i < child<QTableWidget>(j, QStringLiteral("DBGrid1"))->rowCount(); ++i) {
            agmdclicalinha(child<QTableWidget>(j, QStringLiteral("DBGrid1")), i);
            lidas << child<ui::CodeField>(j, QStringLiteral("ed_medico"))->text() + QLatin1Char(' ') +
                         child<ui::DateField>(j, QStringLiteral("ed_data"))->text().left(5);
        }
        EXPECT_EQ(lidas, esperado);
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Notas, AgendaMedicaOrdem, ::testing::ValuesIn(kAgmdOrdens),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(Escritorio, AgendaNotesFieldsLookUpAndDates)
{
    agmdentra(QStringLiteral("REC"));
    abre(QStringLiteral("Tfrmagendamedica"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmagendamedica&>(d);
        // Letters are not taken; Backspace edits the digits.
        child<ui::CodeField>(j, QStringLiteral("ed_medico"))->setFocus(Qt::MouseFocusReason);
        // "2a3": the letter is refused, then Backspace removes the 3, leaving "2".
        QTest::keyClicks(child<ui::CodeField>(j, QStringLiteral("ed_medico")), QStringLiteral("2a3"));
        QTest::keyClick(child<ui::CodeField>(j, QStringLiteral("ed_medico")), Qt::Key_Backspace);
        EXPECT_EQ(child<ui::CodeField>(j, QStringLiteral("ed_medico"))->text(), QStringLiteral("2"));
        // Leaving pads "2" to "0002" and shows that physician's name.
        QTest::keyClick(child<ui::CodeField>(j, QStringLiteral("ed_medico")), Qt::Key_Tab);
        EXPECT_EQ(child<ui::CodeField>(j, QStringLiteral("ed_medico"))->text(), QStringLiteral("0002"));
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("lb_medico"))->text(), kAgmdCarlos);
        // A click empties the code; leaving it empty empties the name.
        QTest::mouseClick(child<ui::CodeField>(j, QStringLiteral("ed_medico")), Qt::LeftButton);
        EXPECT_TRUE(child<ui::CodeField>(j, QStringLiteral("ed_medico"))->text().isEmpty());
        QTest::keyClick(child<ui::CodeField>(j, QStringLiteral("ed_medico")), Qt::Key_Tab);
        EXPECT_TRUE(child<QLineEdit>(j, QStringLiteral("lb_medico"))->text().isEmpty());
        // Enter goes on to the day, then to the text.
        QTest::mouseClick(child<ui::CodeField>(j, QStringLiteral("ed_medico")), Qt::LeftButton);
        QTest::keyClicks(child<ui::CodeField>(j, QStringLiteral("ed_medico")), QStringLiteral("3"));
        // Return works like leaving the field: the name is filled and focus moves to the date.
        QTest::keyClick(child<ui::CodeField>(j, QStringLiteral("ed_medico")), Qt::Key_Return);
        EXPECT_TRUE(child<ui::DateField>(j, QStringLiteral("ed_data"))->hasFocus());
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("lb_medico"))->text(), kAgmdMarcia);
        QTest::keyClick(child<ui::DateField>(j, QStringLiteral("ed_data")), Qt::Key_Return);
        EXPECT_TRUE(child<ui::Memo>(j, QStringLiteral("ed_texto"))->hasFocus());
        // The lookup hands back its code.
        user.onDialog[QStringLiteral("Frmconsultaresp")] = [&](QDialog& c) {
            // The lookup hands back code 0001 and its name.
            sessao().retcodigo = QStringLiteral("0001");
            sessao().rettexto = kAgmdAna;
            c.accept();
            return int(QDialog::Accepted);
        };
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("pesqmedico")), Qt::LeftButton);
        EXPECT_EQ(child<ui::CodeField>(j, QStringLiteral("ed_medico"))->text(), QStringLiteral("0001"));
        EXPECT_EQ(d.focusWidget(), child<ui::CodeField>(j, QStringLiteral("ed_medico")));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btordmedico")), Qt::LeftButton);
        // Ordering by physician with 0001 in the field lists that physician's two notes.
        EXPECT_EQ(child<QTableWidget>(j, QStringLiteral("DBGrid1"))->rowCount(), 2);
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    // The lookup is the last dialog shown in this test.
    EXPECT_EQ(user.dialogsShown.last(), QStringLiteral("Frmconsultaresp"));
}

namespace {
struct CasoAgmdData {
    const char* nome;
    const char* digitado;
    const char* campo;  // what the field shows after leaving it
    const char* mensagem;
};
// Left empty stays empty; a blank year is emptied with no message; the 31st of February is kept on
// screen with a message; a real day is taken as typed. "  /  /    " is the mask an empty field
// shows.
const CasoAgmdData kAgmdDatas[] = {
    {"LeftEmpty", "", "  /  /    ", ""},
    {"YearBlankIsEmptied", "1003", "  /  /    ", ""},
    {"ThirtyFirstOfFebruaryStays", "31022026", "31/02/2026", "Data Inválida !"},
    {"RealDay", "10032026", "10/03/2026", ""},
};
class AgendaMedicaData : public Escritorio, public ::testing::WithParamInterface<CasoAgmdData> {};
void PrintTo(const CasoAgmdData& c, std::ostream* os) { *os << c.nome; }
}  // namespace

TEST_P(AgendaMedicaData, LeavingTheDay)
{
    const CasoAgmdData& c = GetParam();
    abre(QStringLiteral("Tfrmagendamedica"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmagendamedica&>(d);
        child<ui::DateField>(j, QStringLiteral("ed_data"))->setFocus(Qt::MouseFocusReason);
        // Typed digits start at the first slot of the mask.
        child<ui::DateField>(j, QStringLiteral("ed_data"))->setCursorPosition(0);
        QTest::keyClicks(child<ui::DateField>(j, QStringLiteral("ed_data")), QString::fromUtf8(c.digitado));
        QTest::keyClick(child<ui::DateField>(j, QStringLiteral("ed_data")), Qt::Key_Tab);
        EXPECT_EQ(child<ui::DateField>(j, QStringLiteral("ed_data"))->displayText(), QString::fromUtf8(c.campo));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    // An empty mensagem means no message is expected at all.
    EXPECT_EQ(user.messages, *c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(Notas, AgendaMedicaData, ::testing::ValuesIn(kAgmdDatas),
                         [](const auto& i) { return std::string(i.param.nome); });

// The phone book: the search by name, the entry window's save, change and delete, its keys, and two
// workstations creating entries at once.
#include "foundation/escritorio/agtelef.h"
#include "consultation/janelas/acessivel.h"
#include "fixture.h"
#include "foundation/escritorio/conagtlf.h"
#include "foundation/princip.h"
#include "foundation/regras/configqcf.h"
#include "platform/ui/edit.h"
#include "support/servers.h"

#include <QAction>
#include <QCalendarWidget>
#include <QPushButton>
#include <QTableWidget>
#include <chrono>
#include <future>
#include <thread>

namespace {

// Writes an entry straight into the table, without the window, as another workstation would: the
// creation date is fixed and agtl_medico is empty. Callers pick codes above the two entries the
// fixture starts with (codes 1 and 2 in the tests below), so the added rows never take the codes
// those tests expect.
void agtllinha(int codigo, const QString& nome, const QString& fone)
{
    // Code, name and phone go in as bound values, so a name holding a quote, such as D'AVILA
    // ODONTO, needs no escaping.
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdagendatelef (agtl_codigo, agtl_nome, agtl_fone, agtl_dtcad, agtl_medico) "
                               "values (:c, :n, :f, '2026-01-05', '')"),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), nome}, {QStringLiteral("f"), fone}});
}

// Reads column 0 of each row, top to bottom, so the result keeps the grid's order; the tests
// compare it with names sorted alphabetically.
QStringList agtlnomes(QTableWidget* g)
{
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i)
        r << g->item(i, 0)->text();
    return r;
}

// Does the same for the search window, asking its result rows for the AGTL_NOME column by row
// index.
QStringList agtlconsultados(TFrmconsulta& c)
{
    QStringList r;
    for (int i = 0; i < c.linhas(); ++i)
        r << c.valor(i, QStringLiteral("AGTL_NOME"));
    return r;
}

// Double-clicks the list's row that shows `nome`.
void agtlescolhe(Tfrmagendatelefonica& j, const QString& nome)
{
    // An exact match is required: searching for "SILVA" would not find "SILVA E FILHOS". The
    // assertion fails when the name is absent or appears twice; because this helper returns void,
    // a failed ASSERT only leaves the helper, and the caller carries on.
    const QList<QTableWidgetItem*> achados =
        child<QTableWidget>(j, QStringLiteral("DBGrid1"))->findItems(nome, Qt::MatchExactly);
    ASSERT_EQ(achados.size(), 1) << nome.toStdString();
    // The first click selects the row and the double-click loads it into the fields; both land on
    // the centre of the row's cell, inside the viewport where the grid receives mouse events.
    const QPoint p = child<QTableWidget>(j, QStringLiteral("DBGrid1"))->visualItemRect(achados[0]).center();
    QTest::mouseClick(child<QTableWidget>(j, QStringLiteral("DBGrid1"))->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(child<QTableWidget>(j, QStringLiteral("DBGrid1"))->viewport(), Qt::LeftButton, {}, p);
}

}  // namespace

// Adds direct reads of the phone table to the Escritorio fixture, so tests can check what was
// stored without going through the windows.
class AgendaTelefonica : public Escritorio {
protected:
    // Gives the single row with that exact name, or an empty map when there is none or more than
    // one; an empty result therefore means "absent" in the checks below.
    QVariantMap entrada(const QString& nome)
    {
        const QList<QVariantMap> r =
            db::rows(DM().bdqhm(), QStringLiteral("select * from cdagendatelef where agtl_nome = :n"), {{"n", nome}});
        return r.size() == 1 ? r[0] : QVariantMap();
    }
    // Counts every row, used to prove that a refused save wrote nothing.
    int entradas() { return coluna(QStringLiteral("select count(*) from cdagendatelef")).toInt(); }
};

TEST_F(AgendaTelefonica, FromTheMainWindowANewEntryIsSavedChangedAndFound)
{
    // Runs before the main window is built, so the menu item and toolbar button below are checked
    // as this session sees them.
    entra(QStringLiteral("REC"), QStringLiteral("N"));
    // The calendar's selected day, the creation date shown after loading, and the stored
    // agtl_dtcad are all compared with this one value.
    const QDate hoje = hojesistema();
    bool cadastrou = false;
    // Runs when the search window's btcadastro opens the entry window, nested inside the search
    // handler below; cadastrou proves that this path was taken.
    user.onDialog[QStringLiteral("frmagendatelefonica")] = [&](QDialog& d) {
        cadastrou = true;
        // Makes the dialog the active window so that the simulated keys reach it and the hasFocus
        // checks reflect its focus.
        QApplication::setActiveWindow(&d);
        auto& j = static_cast<Tfrmagendatelefonica&>(d);
        EXPECT_TRUE(child<ui::Edit>(j, QStringLiteral("ed_nome"))->hasFocus());
        // Only the fixture's two entries exist at this point, listed in name order.
        EXPECT_EQ(agtlnomes(child<QTableWidget>(j, QStringLiteral("DBGrid1"))),
                  (QStringList{QStringLiteral("LABORATORIO ANALISE CAMPINAS"),
                               QStringLiteral("MANUTENCAO DE EQUIPAMENTOS")}));
        // F5 shows the calendar on today, and hides it again.
        EXPECT_FALSE(child<QCalendarWidget>(j, QStringLiteral("calendario"))->isVisible());
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("ed_nome")), Qt::Key_F5);
        EXPECT_TRUE(child<QCalendarWidget>(j, QStringLiteral("calendario"))->isVisible());
        EXPECT_EQ(child<QCalendarWidget>(j, QStringLiteral("calendario"))->selectedDate(), hoje);
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("ed_nome")), Qt::Key_F5);
        EXPECT_FALSE(child<QCalendarWidget>(j, QStringLiteral("calendario"))->isVisible());

        // Typed field after field, Enter and Down moving on.
        QTest::keyClicks(child<ui::Edit>(j, QStringLiteral("ed_nome")), QStringLiteral("clinica silveira"));
        // Return moves focus to the next field in the form's order, as the checks that follow
        // confirm at each step.
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("ed_nome")), Qt::Key_Return);
        EXPECT_TRUE(child<ui::Edit>(j, QStringLiteral("ed_end"))->hasFocus());
        QTest::keyClicks(child<ui::Edit>(j, QStringLiteral("ed_end")), QStringLiteral("Rua das Flores, 12"));
        // Down moves forward like Return, and Up moves back one field, from ed_bairro to ed_end.
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("ed_end")), Qt::Key_Down);
        EXPECT_TRUE(child<ui::Edit>(j, QStringLiteral("ed_bairro"))->hasFocus());
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("ed_bairro")), Qt::Key_Up);
        EXPECT_TRUE(child<ui::Edit>(j, QStringLiteral("ed_end"))->hasFocus());
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("ed_end")), Qt::Key_Return);
        QTest::keyClicks(child<ui::Edit>(j, QStringLiteral("ed_bairro")), QStringLiteral("Cambu"));
        // The accented letter is sent as a key event that carries its text, so the neighbourhood
        // is stored as "Cambuí". Its case is kept, while the contact and the state are stored in
        // upper case.
        QTest::sendKeyEvent(QTest::Click, child<ui::Edit>(j, QStringLiteral("ed_bairro")), Qt::Key_Iacute,
                            QStringLiteral("í"), Qt::NoModifier);
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("ed_bairro")), Qt::Key_Return);
        QTest::keyClicks(child<ui::Edit>(j, QStringLiteral("ed_cid")), QStringLiteral("Campinas"));
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("ed_cid")), Qt::Key_Return);
        EXPECT_TRUE(child<ui::Edit>(j, QStringLiteral("ed_cep"))->hasFocus());
        // Only digits enter the postcode, and Backspace corrects it.
        QTest::keyClicks(child<ui::Edit>(j, QStringLiteral("ed_cep")), QStringLiteral("1302a-41x9"));
        // Only the digits of "1302a-41x9" are taken: 1,3,0,2,4,1,9 gives "1302419".
        EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("ed_cep"))->text(), QStringLiteral("1302419"));
        // Backspace drops the 9, leaving "130241", and typing "00" makes "13024100".
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("ed_cep")), Qt::Key_Backspace);
        QTest::keyClicks(child<ui::Edit>(j, QStringLiteral("ed_cep")), QStringLiteral("00"));
        EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("ed_cep"))->text(), QStringLiteral("13024100"));
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("ed_cep")), Qt::Key_Return);
        QTest::keyClicks(child<ui::Edit>(j, QStringLiteral("ed_uf")), QStringLiteral("sp"));
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("ed_uf")), Qt::Key_Return);
        QTest::keyClicks(child<ui::Edit>(j, QStringLiteral("ed_contato")), QStringLiteral("dra. marta"));
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("ed_contato")), Qt::Key_Return);
        QTest::keyClicks(child<ui::Edit>(j, QStringLiteral("ed_trab")), QStringLiteral("Hospital"));
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("ed_trab")), Qt::Key_Return);
        QTest::keyClicks(child<ui::Edit>(j, QStringLiteral("ed_fone1")), QStringLiteral("(19)3251-0000"));
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("ed_fone1")), Qt::Key_Return);
        QTest::keyClicks(child<ui::Edit>(j, QStringLiteral("ed_fone2")), QStringLiteral("(19)99999-0000"));
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("ed_fone2")), Qt::Key_Return);
        // The fax is left empty; Return alone moves on, and agtl_fax is stored empty.
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("ed_fax")), Qt::Key_Return);
        QTest::keyClicks(child<ui::Edit>(j, QStringLiteral("ed_email")), QStringLiteral("marta@silveira.med.br"));
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("ed_email")), Qt::Key_Return);
        EXPECT_TRUE(child<ui::Edit>(j, QStringLiteral("ed_dtnasc"))->hasFocus());
        // ed_dtnasc is a masked "dd/MM" field. Putting the cursor at 0 makes the typed "2902" fill
        // the mask as "29/02", which is accepted and stored as the text "29/02".
        child<ui::Edit>(j, QStringLiteral("ed_dtnasc"))->setCursorPosition(0);
        QTest::keyClicks(child<ui::Edit>(j, QStringLiteral("ed_dtnasc")), QStringLiteral("2902"));
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("ed_dtnasc")), Qt::Key_Return);
        EXPECT_TRUE(child<ui::Edit>(j, QStringLiteral("ed_obs"))->hasFocus());
        QTest::keyClicks(child<ui::Edit>(j, QStringLiteral("ed_obs")), QStringLiteral("Oftalmologia"));
        QTest::keyClick(child<ui::Edit>(j, QStringLiteral("ed_obs")), Qt::Key_Return);
        // Return in ed_obs, the last field, moves focus to btgravar.
        EXPECT_TRUE(child<QPushButton>(j, QStringLiteral("btgravar"))->hasFocus())
            << "Enter in the last field moves to the save";
        // Space presses the focused button, so the save runs from the keyboard alone.
        QTest::keyClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::Key_Space);
        // After a successful save the form is cleared, and the empty birthday mask shows "  /  ".
        EXPECT_TRUE(child<ui::Edit>(j, QStringLiteral("ed_nome"))->text().isEmpty());
        EXPECT_TRUE(child<ui::Edit>(j, QStringLiteral("ed_cep"))->text().isEmpty());
        EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("ed_dtnasc"))->displayText(), QStringLiteral("  /  "));
        // The new entry is listed in name order, so CLINICA SILVEIRA comes first.
        EXPECT_EQ(agtlnomes(child<QTableWidget>(j, QStringLiteral("DBGrid1"))),
                  (QStringList{QStringLiteral("CLINICA SILVEIRA"), QStringLiteral("LABORATORIO ANALISE CAMPINAS"),
                               QStringLiteral("MANUTENCAO DE EQUIPAMENTOS")}));

        // Loaded from the list, changed and saved: the same code and creation date.
        agtlescolhe(j, QStringLiteral("CLINICA SILVEIRA"));
        // The new entry got code 3, the next after the fixture's 1 and 2.
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_codigo"))->text(), QStringLiteral("3"));
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_dtcad"))->text(), hoje.toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("ed_dtnasc"))->displayText(), QStringLiteral("29/02"));
        EXPECT_TRUE(child<ui::Edit>(j, QStringLiteral("ed_nome"))->hasFocus());
        // Only the second phone changes. The expected row below shows that the same code and
        // creation date are kept.
        digita(child<ui::Edit>(j, QStringLiteral("ed_fone2")), QStringLiteral("(19)98888-1111"));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        // An empty code means the change was saved and the form reset.
        EXPECT_TRUE(child<QLineEdit>(j, QStringLiteral("ed_codigo"))->text().isEmpty());
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
        // The dialog's result is returned to the scripted user that opened it.
        return j.result();
    };
    QStringList listados;
    // Handles the search window opened by the menu item. It opens the entry window through
    // btcadastro, then searches and picks a row.
    user.onDialog[QStringLiteral("Frmconsultaagendatelefonica")] = [&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        auto& c = static_cast<TFrmconsultaagendatelefonica&>(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Consultar Agenda Telefônica"));
        // Before the entry window opens, the search lists only the fixture's two entries.
        EXPECT_EQ(c.linhas(), 2);
        QTest::mouseClick(child<QPushButton>(c, QStringLiteral("btcadastro")), Qt::LeftButton);
        // The entry window took activation, so the search window is made active again before it
        // gets keys.
        QApplication::setActiveWindow(&d);
        // The names are captured right after the entry window closes; the assertion after
        // trigger() expects all three there.
        listados = agtlconsultados(c);
        EXPECT_TRUE(child<ui::Edit>(c, QStringLiteral("EditNome"))->hasFocus());
        QTest::keyClicks(child<ui::Edit>(c, QStringLiteral("EditNome")), QStringLiteral("silv"));
        // Typed in lower case, the search text is shown in upper case.
        EXPECT_EQ(child<ui::Edit>(c, QStringLiteral("EditNome"))->text(), QStringLiteral("SILV"));
        EXPECT_EQ(agtlconsultados(c), QStringList{QStringLiteral("CLINICA SILVEIRA")});
        // Selects the first row, CLINICA SILVEIRA, before closing. The checks after trigger()
        // expect sessao() to carry its code "3" and its name.
        c.defineatual(0);
        QTest::mouseClick(child<QPushButton>(c, QStringLiteral("btsair")), Qt::LeftButton);
        return c.result();
    };
    Tfrmprincipal p;
    p.show();
    // The action is looked up by object name; the null and enabled checks stop the test before
    // trigger() when the menu is missing or disabled.
    QAction* item = p.acao(QStringLiteral("AgendaTelefonicas1"));
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->isEnabled());
    // trigger() returns only after both nested dialogs have run and closed, so everything they
    // recorded can be checked right after it.
    item->trigger();
    EXPECT_TRUE(cadastrou);
    EXPECT_EQ(listados, (QStringList{QStringLiteral("CLINICA SILVEIRA"), QStringLiteral("LABORATORIO ANALISE CAMPINAS"),
                                     QStringLiteral("MANUTENCAO DE EQUIPAMENTOS")}))
        << "back from the entry window every entry is listed again";
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("3"));
    EXPECT_EQ(sessao().rettexto, QStringLiteral("CLINICA SILVEIRA"));
    // No message box is expected anywhere on the path; any that appeared are joined into the
    // failure text.
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();

    const QVariantMap r = entrada(QStringLiteral("CLINICA SILVEIRA"));
    ASSERT_FALSE(r.isEmpty());
    // Each item is "column=expected value". The first phone field is stored in agtl_fone and the
    // second in agtl_fone1, so agtl_fone1 holds the changed "(19)98888-1111". Upper-casing applies
    // to the name, contact and state, but not to the address, neighbourhood, work, e-mail or
    // notes.
    const QStringList esperado = {"agtl_codigo=3",
                                  "agtl_end=Rua das Flores, 12",
                                  "agtl_bairro=Cambuí",
                                  "agtl_cidade=Campinas",
                                  "agtl_cep=13024100",
                                  "agtl_uf=SP",
                                  "agtl_contato=DRA. MARTA",
                                  "agtl_trab=Hospital",
                                  "agtl_fone=(19)3251-0000",
                                  "agtl_fone1=(19)98888-1111",
                                  "agtl_fax=",
                                  "agtl_email=marta@silveira.med.br",
                                  "agtl_obs=Oftalmologia",
                                  "agtl_dtnasc=29/02",
                                  "agtl_medico="};
    QStringList lido;
    // Rebuilds the same "column=value" strings from the stored row, so a mismatch names the column
    // that differs.
    for (const QString& e : esperado) {
        const QString c = e.section(QLatin1Char('='), 0, 0);
        lido << c + QLatin1Char('=') + r.value(c).toString();
    }
    EXPECT_EQ(lido, esperado);
    // agtl_dtcad is compared as a date, apart from the text columns.
    EXPECT_EQ(r.value(QStringLiteral("agtl_dtcad")).toDate(), hoje);

    // The toolbar button opens the same search.
    user.onDialog.erase(QStringLiteral("frmagendatelefonica"));
    // The search window now closes unchanged, and dialogsShown is cleared so that only the dialogs
    // opened by the toolbar button are counted.
    user.onDialog[QStringLiteral("Frmconsultaagendatelefonica")] = [](QDialog& d) { return d.result(); };
    user.dialogsShown.clear();
    QAbstractButton* botao = p.botao(QStringLiteral("btagendatelefonica"));
    ASSERT_TRUE(botao);
    EXPECT_TRUE(botao->isEnabled());
    botao->click();
    // The button opens exactly one dialog, the same search window that the menu item opens.
    EXPECT_EQ(user.dialogsShown, QStringList{QStringLiteral("Frmconsultaagendatelefonica")});
}

namespace {
// One search case. nome becomes the test's name; digitado is typed, mostrado is the text expected
// in the box, and listados holds the names expected in the list, in name order.
struct CasoAgtlBusca {
    const char* nome;
    const char* digitado;
    const char* mostrado;
    std::initializer_list<const char*> listados;
};
// "sil" also matches BRASIL TELECOM in the middle of a word. The empty search lists all seven
// entries: the fixture's two plus the five added below. D'AVILA ODONTO is added only for the quote
// case, so it appears in no other case's list.
const CasoAgtlBusca kAgtlBuscas[] = {
    {"ContainsAnywhereInTheName",
     "sil",
     "SIL",
     {"BRASIL TELECOM", "CLINICA SILVEIRA", "JOAO DA SILVA", "SILVA E FILHOS"}},
    {"StartOfTheName", "silva e", "SILVA E", {"SILVA E FILHOS"}},
    {"NothingTypedListsEveryEntry",
     "",
     "",
     {"BRASIL TELECOM", "CLINICA SILVEIRA", "JOAO DA SILVA", "LABORATORIO ANALISE CAMPINAS",
      "MANUTENCAO DE EQUIPAMENTOS", "SALA DE ESPERA", "SILVA E FILHOS"}},
    {"NoEntryContainsIt", "zz", "ZZ", {}},
    {"QuoteIsSearchedAsText", "d'a", "D'A", {"D'AVILA ODONTO"}},
};
class AgendaTelefonicaBusca : public AgendaTelefonica, public ::testing::WithParamInterface<CasoAgtlBusca> {};
}  // namespace

TEST_P(AgendaTelefonicaBusca, ListsTheNamesThatContainTheText)
{
    const CasoAgtlBusca& c = GetParam();
    // Codes 10 to 14 stay clear of the fixture's codes 1 and 2, and their phones are arbitrary.
    agtllinha(10, QStringLiteral("SILVA E FILHOS"), QStringLiteral("1"));
    agtllinha(11, QStringLiteral("JOAO DA SILVA"), QStringLiteral("2"));
    agtllinha(12, QStringLiteral("CLINICA SILVEIRA"), QStringLiteral("3"));
    agtllinha(13, QStringLiteral("BRASIL TELECOM"), QStringLiteral("4"));
    agtllinha(14, QStringLiteral("SALA DE ESPERA"), QStringLiteral("5"));
    if (QByteArray(c.nome) == "QuoteIsSearchedAsText")
        agtllinha(15, QStringLiteral("D'AVILA ODONTO"), QStringLiteral("6"));
    QStringList esperado;
    for (const char* n : c.listados)
        esperado << QString::fromUtf8(n);
    // Collects the parameters of the last search the window ran; it stays empty if no search is
    // emitted.
    QVariantMap ligados;
    abre(QStringLiteral("TFrmconsultaagendatelefonica"), [&](QDialog& d) {
        auto& j = static_cast<TFrmconsultaagendatelefonica&>(d);
        // Connected before typing, so each search overwrites ligados, and the check reads the one
        // made for the full text.
        QObject::connect(&j, &TFrmconsulta::pesquisou, [&](const QVariantMap& p) { ligados = p; });
        QTest::keyClicks(child<ui::Edit>(j, QStringLiteral("EditNome")), QString::fromUtf8(c.digitado));
        // The box shows the typed text in upper case: "silva e" becomes "SILVA E".
        EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("EditNome"))->text(), QString::fromUtf8(c.mostrado));
        EXPECT_EQ(agtlconsultados(j), esperado);
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    // Only checked when something was typed. "sil" must reach the query as the bound value
    // "%SIL%", and "d'a" as "%D'A%", instead of being spliced into the SQL text.
    if (*c.digitado)
        EXPECT_EQ(ligados.value(QStringLiteral("pesquisa")).toString(),
                  QLatin1Char('%') + QString::fromUtf8(c.mostrado) + QLatin1Char('%'))
            << "the text is a bound value";
}

// gtest builds each test's name from nome, so every nome has to be a distinct identifier made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Telefone, AgendaTelefonicaBusca, ::testing::ValuesIn(kAgtlBuscas),
                         [](const auto& i) { return std::string(i.param.nome); });

namespace {
// One refused save: what goes into the name and the first phone, the digits typed into the
// birthday mask, the single message expected, and the objectName of the field that should get
// focus afterwards.
struct CasoAgtlRecusa {
    const char* nome;
    const char* digitonome;
    const char* fone;
    const char* aniversario;  // digits typed into the mask
    const char* mensagem;
    const char* foco;
};
// A name of only spaces counts as missing. With neither name nor phone, the name is asked for
// first. "3102" fills the mask as 31/02, "0113" as 01/13, and "1" leaves the mask half filled; all
// three are refused as birthdays.
const CasoAgtlRecusa kAgtlRecusas[] = {
    {"NoName", "", "1234", "", "Informe o nome !", "ed_nome"},
    {"BlankName", "   ", "1234", "", "Informe o nome !", "ed_nome"},
    {"NoPhone", "FULANO", "", "", "Informe o telefone 01 !", "ed_fone1"},
    {"NothingAsksTheNameFirst", "", "", "", "Informe o nome !", "ed_nome"},
    {"ThirtyFirstOfFebruary", "FULANO", "1234", "3102", "Aniversário Inválido !", "ed_dtnasc"},
    {"MonthThirteen", "FULANO", "1234", "0113", "Aniversário Inválido !", "ed_dtnasc"},
    {"HalfTyped", "FULANO", "1234", "1", "Aniversário Inválido !", "ed_dtnasc"},
};
class AgendaTelefonicaRecusa : public AgendaTelefonica, public ::testing::WithParamInterface<CasoAgtlRecusa> {};
}  // namespace

TEST_P(AgendaTelefonicaRecusa, ToldWhatIsMissingAndNothingWritten)
{
    const CasoAgtlRecusa& c = GetParam();
    // The row count before the attempt, compared at the end to prove that nothing was inserted.
    const int antes = entradas();
    abre(QStringLiteral("Tfrmagendatelefonica"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmagendatelefonica&>(d);
        // Empty fields are not typed into at all, so the window sees them exactly as it opened.
        if (*c.digitonome)
            digita(child<ui::Edit>(j, QStringLiteral("ed_nome")), QString::fromUtf8(c.digitonome));
        if (*c.fone)
            digita(child<ui::Edit>(j, QStringLiteral("ed_fone1")), QString::fromUtf8(c.fone));
        if (*c.aniversario) {
            // The birthday mask needs focus and the cursor at 0, or the typed digits would not
            // start in the day.
            child<ui::Edit>(j, QStringLiteral("ed_dtnasc"))->setFocus(Qt::MouseFocusReason);
            child<ui::Edit>(j, QStringLiteral("ed_dtnasc"))->setCursorPosition(0);
            QTest::keyClicks(child<ui::Edit>(j, QStringLiteral("ed_dtnasc")), QString::fromUtf8(c.aniversario));
        }
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        // focusWidget() can be null; an empty name is then compared, which fails against every
        // expected field.
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                  QString::fromUtf8(c.foco));
        // After a refusal the first phone keeps what was typed, or stays empty in the cases that
        // typed none.
        EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("ed_fone1"))->text(), QString::fromUtf8(c.fone))
            << "what was typed stays";
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    // Exactly one message per refused save, with the exact text of the case.
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_EQ(entradas(), antes);
}

INSTANTIATE_TEST_SUITE_P(Telefone, AgendaTelefonicaRecusa, ::testing::ValuesIn(kAgtlRecusas),
                         [](const auto& i) { return std::string(i.param.nome); });

namespace {
// resposta is the answer given to the delete confirmation, and apagada is whether the entry should
// be gone afterwards.
struct CasoAgtlExclusao {
    const char* nome;
    bool resposta;
    bool apagada;
};
const CasoAgtlExclusao kAgtlExclusoes[] = {{"AnsweredNoKeepsTheEntry", false, false},
                                           {"AnsweredYesDeletesIt", true, true}};
class AgendaTelefonicaExclusao : public AgendaTelefonica, public ::testing::WithParamInterface<CasoAgtlExclusao> {};
}  // namespace

TEST_P(AgendaTelefonicaExclusao, AsksFirst)
{
    const CasoAgtlExclusao& c = GetParam();
    // A single queued answer; the one confirmation asked below consumes it.
    user.answers = {c.resposta};
    abre(QStringLiteral("Tfrmagendatelefonica"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmagendatelefonica&>(d);
        // Nothing loaded: nothing to delete, nothing asked.
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btexcluir")), Qt::LeftButton);
        // With no entry loaded, delete only shows a message and asks nothing; the confirmation
        // count at the end shows that the loaded delete asked only once.
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Selecione o Registro !")});
        EXPECT_TRUE(user.questions.isEmpty());
        agtlescolhe(j, QStringLiteral("MANUTENCAO DE EQUIPAMENTOS"));
        // The fixture's MANUTENCAO DE EQUIPAMENTOS has code 2 and CEP 13015210.
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_codigo"))->text(), QStringLiteral("2"));
        EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("ed_cep"))->text(), QStringLiteral("13015210"));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btexcluir")), Qt::LeftButton);
        // When the answer is no, the loaded fields stay on the screen; when it is yes, they are
        // cleared.
        EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("ed_nome"))->text().isEmpty(), c.apagada)
            << "the fields empty only after the delete";
        EXPECT_EQ(agtlnomes(child<QTableWidget>(j, QStringLiteral("DBGrid1")))
                      .contains(QStringLiteral("MANUTENCAO DE EQUIPAMENTOS")),
                  !c.apagada);
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    // The question is asked once in both cases; only the answer decides the outcome.
    EXPECT_EQ(user.questions, QStringList{QStringLiteral("Confirma Exclusão do Registro?")});
    EXPECT_EQ(entrada(QStringLiteral("MANUTENCAO DE EQUIPAMENTOS")).isEmpty(), c.apagada);
    // The fixture's other entry is never touched by the delete.
    EXPECT_FALSE(entrada(QStringLiteral("LABORATORIO ANALISE CAMPINAS")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Telefone, AgendaTelefonicaExclusao, ::testing::ValuesIn(kAgtlExclusoes),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(AgendaTelefonica, FirstEntryOfAnEmptyBookIsNumberOne)
{
    // Empties the table first, so the code has no previous entry to follow.
    db::execute(DM().bdqhm(), QStringLiteral("delete from cdagendatelef"));
    abre(QStringLiteral("Tfrmagendatelefonica"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmagendatelefonica&>(d);
        // The window opens with an empty list, without any error message, as checked after it
        // closes.
        EXPECT_EQ(child<QTableWidget>(j, QStringLiteral("DBGrid1"))->rowCount(), 0);
        digita(child<ui::Edit>(j, QStringLiteral("ed_nome")), QStringLiteral("PRIMEIRO"));
        digita(child<ui::Edit>(j, QStringLiteral("ed_fone1")), QStringLiteral("1111"));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        EXPECT_EQ(agtlnomes(child<QTableWidget>(j, QStringLiteral("DBGrid1"))),
                  QStringList{QStringLiteral("PRIMEIRO")});
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    // The first code is 1 when the table is empty.
    EXPECT_EQ(entrada(QStringLiteral("PRIMEIRO")).value(QStringLiteral("agtl_codigo")).toInt(), 1);
    // An untouched birthday mask is stored as no value; a null or empty column reads back as an
    // empty string here.
    EXPECT_EQ(entrada(QStringLiteral("PRIMEIRO")).value(QStringLiteral("agtl_dtnasc")).toString(), QString());
}

TEST_F(AgendaTelefonica, SaveThatFailsKeepsTheFieldsAndWritesNothing)
{
    // Makes the database itself refuse any insert or update whose notes are exactly 'FALHA', so
    // the window's error path runs for both a new entry and a change.
    db::execute(DM().bdqhm(), QStringLiteral("create exception agtl_falha 'falha'"));
    db::execute(DM().bdqhm(), QStringLiteral("create trigger agtl_falha_gravacao for cdagendatelef before insert or "
                                             "update as begin if (new.agtl_obs = 'FALHA') then exception agtl_falha; "
                                             "end"));
    abre(QStringLiteral("Tfrmagendatelefonica"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmagendatelefonica&>(d);
        digita(child<ui::Edit>(j, QStringLiteral("ed_nome")), QStringLiteral("NOVO"));
        digita(child<ui::Edit>(j, QStringLiteral("ed_fone1")), QStringLiteral("1111"));
        digita(child<ui::Edit>(j, QStringLiteral("ed_obs")), QStringLiteral("FALHA"));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        // A failed insert keeps the typed fields instead of clearing them.
        EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("ed_nome"))->text(), QStringLiteral("NOVO"));
        // A change that fails leaves the stored entry as it was.
        agtlescolhe(j, QStringLiteral("LABORATORIO ANALISE CAMPINAS"));
        digita(child<ui::Edit>(j, QStringLiteral("ed_fone1")), QStringLiteral("2222"));
        digita(child<ui::Edit>(j, QStringLiteral("ed_obs")), QStringLiteral("FALHA"));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        // A failed change keeps the code loaded and the new phone typed.
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_codigo"))->text(), QStringLiteral("1"));
        EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("ed_fone1"))->text(), QStringLiteral("2222"));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    // Each failed save shows the same message once, so two in all.
    EXPECT_EQ(user.messages, QStringList(2, QStringLiteral("Atualização/Inclusão não Realizada !")));
    EXPECT_TRUE(entrada(QStringLiteral("NOVO")).isEmpty());
    // The stored phone is still the fixture's original value.
    EXPECT_EQ(entrada(QStringLiteral("LABORATORIO ANALISE CAMPINAS")).value(QStringLiteral("agtl_fone")).toString(),
              QStringLiteral("(19)3231-0000"));
}

TEST_F(AgendaTelefonica, ChangeOfAnEntryDeletedMeanwhileIsNotWrittenAnew)
{
    abre(QStringLiteral("Tfrmagendatelefonica"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmagendatelefonica&>(d);
        // Loads code 2; the delete below goes through the same database connection the test uses,
        // while the entry is still on the screen.
        agtlescolhe(j, QStringLiteral("MANUTENCAO DE EQUIPAMENTOS"));
        // Another workstation deletes it while it is on the screen.
        db::execute(DM().bdqhm(), QStringLiteral("delete from cdagendatelef where agtl_codigo = 2"));
        digita(child<ui::Edit>(j, QStringLiteral("ed_fone1")), QStringLiteral("3333"));
        // The window is expected to refuse the change instead of creating the entry again.
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("ed_fone1"))->text(), QStringLiteral("3333"))
            << "what was typed stays";
        // After the refusal the list is read again and no longer shows the deleted entry.
        EXPECT_EQ(agtlnomes(child<QTableWidget>(j, QStringLiteral("DBGrid1"))),
                  QStringList{QStringLiteral("LABORATORIO ANALISE CAMPINAS")});
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Atualização/Inclusão não Realizada !")});
    // Only the fixture's other entry remains; nothing was written back.
    EXPECT_EQ(entradas(), 1);
}

TEST_F(AgendaTelefonica, ScreenReaderSaysEveryFieldWithItsName)
{
    // The search window is checked empty; the entry window is checked with an entry loaded, so its
    // fields hold values.
    abre(QStringLiteral("TFrmconsultaagendatelefonica"), [&](QDialog& d) { acessivel::conferejanela(d); });
    abre(QStringLiteral("Tfrmagendatelefonica"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmagendatelefonica&>(d);
        agtlescolhe(j, QStringLiteral("LABORATORIO ANALISE CAMPINAS"));
        acessivel::conferejanela(d);
    });
}

// Two workstations create an entry at once: the one whose code was taken meanwhile takes the next.
TEST(DuasEstacoesTelefone, NewEntriesAtOnceGetDistinctCodes)
{
    // Runs without the Escritorio fixture: it needs a real database server and builds its own
    // workspace, configuration and session.
    testing_support::FirebirdServer servidor;
    CLINICA_SKIP_WITHOUT_SERVER(servidor);
    testing_support::TestWorkspace ws;
    // The configuration stores the server's password encoded with codificasenha before the data
    // module reads it.
    ws.writeConfig(servidor.prefixFor(ws.prefix()), codificasenha(servidor.password(), tabelasenha()));
    testing_support::ScriptedUser user;
    TDM::cria(ws.dir());
    // Registers the windows so that criajanela can build Tfrmagendatelefonica by name.
    registrajanelasfundacao();
    sessao() = Sessao();
    sessao().uscodigo = QStringLiteral("REC");
    {
        const QString caminho = DM().caminhos().bdqhm;
        const QString senha = servidor.password();
        // Lets the main thread go on only once the other workstation's insert of code 3 is done
        // but not yet committed.
        std::promise<void> inseriu;
        std::future<void> pronto = inseriu.get_future();
        std::thread outra([&] {
            {
                // b holds the uncommitted insert, while olho is a second connection used only to
                // watch the monitoring tables, so the watching never uses b.
                QSqlDatabase b = db::open(QStringLiteral("estacao2"), caminho, QStringLiteral("SYSDBA"), senha);
                QSqlDatabase olho = db::open(QStringLiteral("estacao2olho"), caminho, QStringLiteral("SYSDBA"), senha);
                db::Transaction t(b);
                // This connection's id, left out of the watch together with olho's own, so only
                // the window's statement is counted.
                const int propria =
                    db::scalar(b, QStringLiteral("select current_connection from rdb$database")).toInt();
                db::execute(b, QStringLiteral("insert into cdagendatelef (agtl_codigo, agtl_nome, agtl_fone, "
                                              "agtl_dtcad, agtl_medico) values (3, 'ESTACAO DOIS', '2', current_date, "
                                              "'')"));
                inseriu.set_value();
                // Holds its code until the window's insert of the same code waits on it.
                const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (db::scalar(olho,
                                  QStringLiteral("select count(*) from mon$statements where mon$state = 1 and "
                                                 "mon$attachment_id <> :a and mon$attachment_id <> current_connection "
                                                 "and mon$sql_text starting with 'insert into cdagendatelef'"),
                                  {{QStringLiteral("a"), propria}})
                               .toInt() == 0 &&
                       std::chrono::steady_clock::now() < limite)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                // The commit releases code 3. The final list expects the window's entry to end up
                // with code 4.
                t.commit();
                olho.close();
                // The connections are closed and their handles leave scope before removeDatabase,
                // which Qt expects when a connection is removed by name.
                b.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("estacao2olho"));
            QSqlDatabase::removeDatabase(QStringLiteral("estacao2"));
        });
        // The window must not be created before the other insert exists, or it could take code 3
        // first.
        pronto.wait();
        auto j = criajanela(QStringLiteral("Tfrmagendatelefonica"));
        auto& w = static_cast<Tfrmagendatelefonica&>(*j);
        w.show();
        child<ui::Edit>(w, QStringLiteral("ed_nome"))->setText(QStringLiteral("ESTACAO UM"));
        child<ui::Edit>(w, QStringLiteral("ed_fone1"))->setText(QStringLiteral("1"));
        // click() returns only after the save finishes, which needs the thread's commit; the
        // thread therefore has to be running already.
        child<QPushButton>(w, QStringLiteral("btgravar"))->click();
        outra.join();
        // An empty name after the save means it went through instead of being refused.
        EXPECT_TRUE(child<ui::Edit>(w, QStringLiteral("ed_nome"))->text().isEmpty()) << "saved";
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QLatin1Char('|')).toStdString();
    // Lists the codes above the fixture's, in order; the expected result is "3=ESTACAO
    // DOIS;4=ESTACAO UM".
    EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select list(agtl_codigo || '=' || agtl_nome, ';') from "
                                                      "(select agtl_codigo, agtl_nome from cdagendatelef where "
                                                      "agtl_codigo > 2 order by agtl_codigo)"))
                  .toString(),
              QStringLiteral("3=ESTACAO DOIS;4=ESTACAO UM"));
    TDM::destroi();
}

// An entry written elsewhere, with an address longer than the box and a CEP that is not eight digits,
// loaded and saved with nothing edited: stored as it was read.
TEST_F(AgendaTelefonica, AnEntryWrittenElsewhereIsSavedAsItWasRead)
{
    // Fifty characters, more than the address box takes from typing; the size check keeps the
    // constant honest.
    const QString endereco = QStringLiteral("RUA DOS ENDERECOS MUITO LONGOS DE CAMPINAS, 1234 F");
    ASSERT_EQ(endereco.size(), 50);
    struct Caso {
        const char* nome;
        const char* cep;
    };
    // A CEP with punctuation, one that is too short, and an empty one, none of which could be
    // typed through the digits-only box.
    const Caso casos[] = {{"ENTRADA DE FORA A", "13.015-9"}, {"ENTRADA DE FORA B", "130"}, {"ENTRADA DE FORA C", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Messages are cleared per case, so each case is judged only on its own save.
        user.messages.clear();
        // Code 50 is reused because each case deletes its row at the end of the loop.
        agtllinha(50, QString::fromLatin1(c.nome), QStringLiteral("1111"));
        db::execute(DM().bdqhm(), QStringLiteral("update cdagendatelef set agtl_end = :e, agtl_cep = :c where agtl_codigo = 50"),
                    {{QStringLiteral("e"), endereco}, {QStringLiteral("c"), QString::fromLatin1(c.cep)}});
        abre(QStringLiteral("Tfrmagendatelefonica"), [&](QDialog& d) {
            auto& j = static_cast<Tfrmagendatelefonica&>(d);
            agtlescolhe(j, QString::fromLatin1(c.nome));
            EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("ed_end"))->text(), endereco);
            // Saved with nothing edited: the address must not be cut to the box's typing limit,
            // and the CEP must not be reduced to its digits.
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
            EXPECT_TRUE(child<QLineEdit>(j, QStringLiteral("ed_codigo"))->text().isEmpty()) << "saved and cleared";
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
        });
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
        const QVariantMap e = entrada(QString::fromLatin1(c.nome));
        EXPECT_EQ(e.value(QStringLiteral("agtl_end")).toString(), endereco);
        // An empty CEP stays empty.
        EXPECT_EQ(e.value(QStringLiteral("agtl_cep")).toString(), QString::fromLatin1(c.cep));
        db::execute(DM().bdqhm(), QStringLiteral("delete from cdagendatelef where agtl_codigo = 50"));
    }
}

// The address written elsewhere, longer than the box takes from typing: cut or deleted in part or whole
// and given back by an undo (its keys or the box's own menu), after a redo too, it is saved whole.
TEST_F(AgendaTelefonica, AnAddressCutAndUndoneIsSavedWhole)
{
    using testing_support::TakeOut;
    const QString endereco = QStringLiteral("RUA DOS ENDERECOS MUITO LONGOS DE CAMPINAS, 1234 F");
    struct Caso {
        const char* nome;
        TakeOut edicao;
        bool pelomenu;
    };
    // Removes the whole address, its last ten characters, or its first ten. pelomenu picks the
    // box's own menu over the undo and redo keys.
    const Caso casos[] = {{"CORTADO E DESFEITO PELO MENU", TakeOut::CutAll, true},
                          {"DEZ CORTADOS E DESFEITOS", TakeOut::CutLastTen, false},
                          {"DEZ APAGADOS E DESFEITOS PELO MENU", TakeOut::DeleteFirstTen, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        user.messages.clear();
        agtllinha(50, QString::fromLatin1(c.nome), QStringLiteral("1111"));
        db::execute(DM().bdqhm(), QStringLiteral("update cdagendatelef set agtl_end = :e where agtl_codigo = 50"),
                    {{QStringLiteral("e"), endereco}});
        abre(QStringLiteral("Tfrmagendatelefonica"), [&](QDialog& d) {
            auto& j = static_cast<Tfrmagendatelefonica&>(d);
            agtlescolhe(j, QString::fromLatin1(c.nome));
            auto* end = child<ui::Edit>(j, QStringLiteral("ed_end"));
            // Focus is given so that the key shortcuts for undo and redo reach the box.
            end->setFocus(Qt::MouseFocusReason);
            testing_support::takeOut(end, c.edicao);
            ASSERT_TRUE(testing_support::undo(end, c.pelomenu));
            EXPECT_EQ(end->text(), endereco);
            // A redo followed by another undo must give back the whole 50 characters again.
            ASSERT_TRUE(testing_support::redo(end, c.pelomenu));
            ASSERT_TRUE(testing_support::undo(end, c.pelomenu));
            EXPECT_EQ(end->text(), endereco);
            // The address is saved after being restored by the undo, and must be stored whole.
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
            EXPECT_TRUE(child<QLineEdit>(j, QStringLiteral("ed_codigo"))->text().isEmpty()) << "saved and cleared";
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
        });
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
        EXPECT_EQ(entrada(QString::fromLatin1(c.nome)).value(QStringLiteral("agtl_end")).toString(), endereco);
        db::execute(DM().bdqhm(), QStringLiteral("delete from cdagendatelef where agtl_codigo = 50"));
    }
}

// Typed into the CEP, only digits are taken, up to eight.
TEST_F(AgendaTelefonica, TheCepTakesOnlyDigits)
{
    abre(QStringLiteral("Tfrmagendatelefonica"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmagendatelefonica&>(d);
        auto* cep = child<ui::Edit>(j, QStringLiteral("ed_cep"));
        cep->setFocus(Qt::MouseFocusReason);
        // The digits of "13.015-90A12" are 1,3,0,1,5,9,0,1,2, nine in all; only the first eight
        // are kept, giving "13015901".
        QTest::keyClicks(cep, QStringLiteral("13.015-90A12"));
        EXPECT_EQ(cep->text(), QStringLiteral("13015901"));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
}

// The window's own save is not a change by another workstation: saved, chosen again and deleted in one
// opening, the entry goes without a refusal.
TEST_F(AgendaTelefonica, AnEntrySavedThenDeletedInOneOpening)
{
    // Code 60 stays clear of the fixture's codes.
    agtllinha(60, QStringLiteral("SALVA E EXCLUI"), QStringLiteral("1111"));
    // One "yes" for the single delete confirmation.
    user.answers = {true};
    abre(QStringLiteral("Tfrmagendatelefonica"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmagendatelefonica&>(d);
        agtlescolhe(j, QStringLiteral("SALVA E EXCLUI"));
        digita(child<ui::Edit>(j, QStringLiteral("ed_fone2")), QStringLiteral("2222"));
        // This save must not make the window later treat the entry as changed by another
        // workstation.
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        agtlescolhe(j, QStringLiteral("SALVA E EXCLUI"));
        // Choosing the entry again loads the value just saved.
        EXPECT_EQ(child<ui::Edit>(j, QStringLiteral("ed_fone2"))->text(), QStringLiteral("2222"));
        // The delete must go through with no message, as checked after the window closes.
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btexcluir")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    EXPECT_TRUE(entrada(QStringLiteral("SALVA E EXCLUI")).isEmpty());
}

// The BRISA unit's record viewer of the DUNAR installations: the patient chosen through the unit's
// lookup, the list of visits, a row clicked, the occupational-health tab, the restricted history,
// the printed history read back from PDF, "&Sair", and the road from the desk's "PAC BRISA".
#include "attendance/atendpac.h"
#include "attendance/comum.h"
#include "attendance/registro.h"
#include "consultation/janelas/acessivel.h"
#include "consultation/registro.h"
#include "foundation/janelas.h"
#include "patients/registro.h"
#include "support/databases.h"
#include "support/pdf.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

using namespace atendimento_teste;
using testing_support::child;

namespace {

// Literals with accents, such as the window title "Atendimento Clínico DUNAR BRISA" or "PERÍODO",
// are decoded as UTF-8 so they compare equal to the strings the windows build.
QString u8(const char* s) { return QString::fromUtf8(s); }

// Each test gets a new workspace and scripted user, because gtest builds a new fixture per test.
// The members ws and user are constructed before SetUp runs, so ws.dir() is already usable there.
class Dunar : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The data lives in this test's own workspace directory. TearDown's TDM::destroi pairs
        // with this call, so the executa updates made by one test are never seen by the next.
        TDM::cria(ws.dir());
        // abre builds the record by class name through criajanela, so these window registrations
        // have to run before any test opens a window.
        registrajanelasfundacao();
        registrajanelaspacientes();
        registrajanelasconsulta();
        entracomomedico();
        Sessao& s = sessao();
        // The printed history is expected to contain "DUNAR", and DeskShortcutOpensTheRecord shows
        // that the desk labels its shortcut "PAC BRISA" only when this value is "DUNAR".
        s.emprazao = QStringLiteral("DUNAR");
        // The print test looks for this exact string after "CONSULTAS REFERENTE AO PERÍODO DE: ",
        // so it must stay built from the same "01/01/1980 a " prefix plus datasis.
        s.periodo = QStringLiteral("01/01/1980 a ") + s.datasis;
    }
    void TearDown() override { TDM::destroi(); }

    // The unit's lookup answers with the first patient whose name starts with `nome` (none when
    // `nome` finds nobody).
    void escolhe(const QString& nome)
    {
        // The answer is registered before the lookup opens and stays registered until escolhe is
        // called again. The lambda copies nome because it runs later, during the click that opens
        // "Frmconsultapacdunar", after escolhe has returned.
        user.onDialog[QStringLiteral("Frmconsultapacdunar")] = [nome](QDialog& j) {
            child<QRadioButton>(j, QStringLiteral("op_incremental"))->click();
            testing_support::typeText(child<QLineEdit>(j, QStringLiteral("EditNome")), nome);
            child<QPushButton>(j, QStringLiteral("btsair"))->click();
            // The handler hands back whatever result the dialog holds after btsair, so the record
            // reacts as it would to a real close of the lookup.
            return j.result();
        };
    }
    std::unique_ptr<QDialog> abre()
    {
        // The window is built through the registry, not constructed directly, so these tests
        // exercise the same path as the real program.
        std::unique_ptr<QDialog> j = criajanela(QStringLiteral("Tfrmeditaconsultadunar"));
        j->show();
        // The window is made active so that the mouse and key events that QTest sends reach it as
        // they would reach a focused window.
        QApplication::setActiveWindow(j.get());
        return j;
    }
    void consulta(QDialog& j, const QString& nome)
    {
        // The handler has to exist before BitBtn1 is clicked, because the click opens the lookup
        // synchronously, inside mouseClick.
        escolhe(nome);
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("BitBtn1")), Qt::LeftButton);
    }
    // Each grid row becomes one string of all its columns joined by '|'. For example, a
    // four-column visit row reads as date, "09:10", "C", "ANA SOUZA". An empty grid gives an empty
    // list, which the "NINGUEM" case checks.
    static QStringList linhas(QDialog& j)
    {
        auto* g = child<QTableWidget>(j, QStringLiteral("DBGrid1"));
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList c;
            for (int k = 0; k < g->columnCount(); ++k)
                c << g->item(r, k)->text();
            out << c.join(QLatin1Char('|'));
        }
        return out;
    }
    static QString texto(QDialog& j, const char* nome)
    {
        // The text is read as plain text, so content stored as RTF compares against its visible
        // words, not its markup.
        return child<QTextEdit>(j, QString::fromLatin1(nome))->toPlainText();
    }
    static QString campo(QDialog& j, const QString& nome) { return child<QLineEdit>(j, nome)->text(); }
    // The A.S.O. tab as one line: kind, conclusion, risks, dates and procedures.
    static QString aso(QDialog& j)
    {
        // Each radio button that is checked adds its object name and a space, in the fixed order
        // of this list. Two checked buttons therefore give "op_3 op_b" once trimmed. None checked
        // gives an empty first field, so the line starts with '|'.
        QString marcas;
        for (const char* n : {"op_1", "op_2", "op_3", "op_4", "op_5", "op_a", "op_b"})
            if (child<QRadioButton>(j, QString::fromLatin1(n))->isChecked())
                marcas += QString::fromLatin1(n) + QLatin1Char(' ');
        QStringList v{marcas.trimmed()};
        for (int i = 1; i <= 3; ++i)
            v << campo(j, QStringLiteral("ed_r%1").arg(i));
        for (int i = 1; i <= 5; ++i) {
            const QString d = campo(j, QStringLiteral("ed_pd%1").arg(i));
            // A date box counts as blank when removing its slashes and trimming leaves nothing, so
            // the empty mask "  /  /    " is written as nothing. An untouched date and procedure
            // pair becomes just "=", and five of them end the vazio string.
            v << (QString(d).remove(QLatin1Char('/')).trimmed().isEmpty() ? QString() : d) + QLatin1Char('=') +
                     campo(j, QStringLiteral("ed_p%1").arg(i));
        }
        return v.join(QLatin1Char('|'));
    }
    QString imprime(QDialog& j, const QString& nome)
    {
        // The PDF lands in the test's workspace under the given name. printToFile arms the
        // scripted user before BitBtn2 is clicked, so the print dialog the click opens sends its
        // output to that file.
        const QString arquivo = ws.path(nome);
        testing_support::printToFile(user, arquivo);
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("BitBtn2")), Qt::LeftButton);
        const pdftest::Pdf pdf(arquivo);
        QString t;
        // The text of every page is joined, so a check passes wherever the page breaks fall.
        for (int i = 0; i < pdf.pages(); ++i)
            t += pdf.text(i);
        return t;
    }
    // Expected dates are offsets from today in the grid's form. For example, dia(-2) is two days
    // before the current date as dd/MM/yyyy, and dia(0) is today's issue date on the print.
    static QString dia(int dias) { return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); }

    testing_support::TestWorkspace ws;
    // The scripted user answers dialogs through onDialog and records dialogsShown and messages.
    // The tests assert on both.
    testing_support::ScriptedUser user;
};

}  // namespace

TEST_F(Dunar, ListsThePatientsListedVisitsNewestFirst)
{
    auto j = abre();
    // The title is compared through u8 because it contains "í".
    EXPECT_EQ(j->windowTitle(), u8("Atendimento Clínico DUNAR BRISA"));
    consulta(*j, QStringLiteral("MARIA"));
    // The lookup by the prefix "MARIA" fills the registration field and the name from the first
    // patient found.
    EXPECT_EQ(campo(*j, QStringLiteral("ed_mat")), QStringLiteral("000001"));
    EXPECT_EQ(campo(*j, QStringLiteral("ed_obs")), QStringLiteral("MARIA HELENA BRISA"));
    // The visits of a physician or an insurer missing from the registries are not listed.
    EXPECT_EQ(linhas(*j), (QStringList{dia(-2) + QStringLiteral("|09:10|C|ANA SOUZA"),
                                       dia(-400) + QStringLiteral("|14:30|C|CARLOS ALBERTO LIMA")}));
    // On screen, ev1 joins the newest visit's sections one after another, and that includes the
    // exam text "RX DE COLUNA LOMBAR.". The printed history leaves that text out.
    EXPECT_EQ(texto(*j, "ev1"), QStringLiteral("QUEIXA DE LOMBALGIA. DOR HA TRES SEMANAS. COLUNA SEM DEFORMIDADES. "
                                               "BOM ESTADO GERAL. PAI HIPERTENSO. NEGA ALERGIAS. RX DE COLUNA LOMBAR. "
                                               "LOMBALGIA MECANICA; FISIOTERAPIA."));
    EXPECT_EQ(texto(*j, "ED_RC"), QStringLiteral("DICLOFENACO 50 MG 12/12H POR 5 DIAS"));

    // Another patient replaces the first; one found nowhere empties everything.
    consulta(*j, QStringLiteral("PAULO"));
    EXPECT_EQ(campo(*j, QStringLiteral("ed_obs")), QStringLiteral("PAULO RICARDO BRISA"));
    EXPECT_EQ(linhas(*j), QStringList{dia(-7) + QStringLiteral("|10:00|U|CARLOS ALBERTO LIMA")});
    EXPECT_EQ(texto(*j, "ev1"), QStringLiteral("FEBRE."));
    // A lookup that finds nobody must clear every field and the grid, not keep the previous
    // patient's values.
    consulta(*j, QStringLiteral("NINGUEM"));
    EXPECT_EQ(campo(*j, QStringLiteral("ed_mat")), QString());
    EXPECT_EQ(campo(*j, QStringLiteral("ed_obs")), QString());
    EXPECT_TRUE(linhas(*j).isEmpty());
    EXPECT_EQ(texto(*j, "ev1"), QString());
    EXPECT_EQ(texto(*j, "ED_RC"), QString());
    // None of the three lookups may raise a message box, not even the one that finds no patient.
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
}

TEST_F(Dunar, ClickingAnOlderVisitShowsItsTextsAndKeepsTheNewestOccupationalData)
{
    auto j = abre();
    consulta(*j, QStringLiteral("MARIA"));
    // The occupational tab is captured before the click, so it can be compared after an older row
    // is chosen.
    const QString asonovo = aso(*j);
    auto* g = child<QTableWidget>(*j, QStringLiteral("DBGrid1"));
    // The click goes to the viewport at the centre of row 1, because the item view receives its
    // mouse events there and not on the table widget itself.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 1)).center());
    EXPECT_EQ(texto(*j, "ev1"), QStringLiteral("SEM QUEIXAS.APTO PARA A FUNCAO DE OPERADOR."));
    EXPECT_EQ(texto(*j, "ED_RC"), QStringLiteral("SEM PRESCRICAO"));
    EXPECT_EQ(aso(*j), asonovo);
    // Texts stored with another workstation's line breaks.
    executa(QStringLiteral("update cdhistpbrisa set hp_receita = :r, hp_cqp = :q where hp_registro = 2"),
            {{QStringLiteral("r"), QStringLiteral("SEM\r\nPRESCRICAO")},
             {QStringLiteral("q"), QStringLiteral("A\rB")}});
    consulta(*j, QStringLiteral("MARIA"));
    // Selecting row 1 in code must refresh the texts just as a click does. The test expects that
    // row to show record 2.
    g->setCurrentCell(1, 0);
    EXPECT_EQ(texto(*j, "ED_RC"), QStringLiteral("SEM\nPRESCRICAO"));
    // A lone CR is also shown as a line feed, so "A\rB" reads as "A\nB".
    EXPECT_TRUE(texto(*j, "ev1").startsWith(QStringLiteral("A\nB")));
    // Texts the suite's other programs wrote as RTF show as text.
    executa(QStringLiteral("update cdhistpbrisa set hp_receita = :r, hp_cqp = :q where hp_registro = 1"),
            {{QStringLiteral("r"), QStringLiteral("{\\rtf1\\ansi {\\b DIPIRONA} 500 MG\\par}")},
             {QStringLiteral("q"), QStringLiteral("{\\rtf1\\ansi QUEIXA RTF. }")}});
    consulta(*j, QStringLiteral("MARIA"));
    // The bold group and the \par control word leave only the words. Trimming drops any whitespace
    // the conversion leaves around them.
    EXPECT_EQ(texto(*j, "ED_RC").trimmed(), QStringLiteral("DIPIRONA 500 MG"));
    EXPECT_TRUE(texto(*j, "ev1").startsWith(QStringLiteral("QUEIXA RTF."))) << texto(*j, "ev1").toStdString();
    // The current row is set to the older visit first, so that Key_Up moves back to row 0, whose
    // RTF prescription has to show again.
    g->setCurrentCell(1, 0);
    // The arrow keys walk the list as the clicks do.
    QTest::keyClick(g, Qt::Key_Up);
    EXPECT_EQ(texto(*j, "ED_RC").trimmed(), QStringLiteral("DIPIRONA 500 MG"));
}

TEST_F(Dunar, OccupationalTabShowsOnlyTheChosenPatientsMarks)
{
    auto j = abre();
    // The empty tab reads as: no marks, three empty risks, then five "=" pairs.
    const QString vazio = QStringLiteral("||||=|=|=|=|=");
    // On opening, before any lookup, op_1 and op_a are the checked defaults.
    EXPECT_EQ(aso(*j), QStringLiteral("op_1 op_a") + vazio) << "as the window opens";
    struct Caso {
        const char* paciente;
        QString esperado;
    };
    // The cases alternate patients so that marks are shown not to leak in either direction,
    // including into the empty result of a failed lookup.
    const Caso casos[] = {
        {"MARIA",
         QStringLiteral("op_3 op_b|RUIDO|POEIRA|POSTURA|10/03/2026=AUDIOMETRIA|11/03/2026=ESPIROMETRIA|=|=|=")},
        // A newest visit with no kind and no conclusion marks nothing: the previous patient's
        // marks do not stay.
        {"PAULO", vazio},
        {"MARIA",
         QStringLiteral("op_3 op_b|RUIDO|POEIRA|POSTURA|10/03/2026=AUDIOMETRIA|11/03/2026=ESPIROMETRIA|=|=|=")},
        {"NINGUEM", vazio},
    };
    for (const Caso& c : casos) {
        consulta(*j, QString::fromLatin1(c.paciente));
        EXPECT_EQ(aso(*j), c.esperado) << c.paciente;
    }
    // A kind or conclusion code outside the lists marks nothing either.
    executa(QStringLiteral("update cdhistpbrisa set hp_asotipo = '7', hp_asocl = 'X' where hp_registro = 1"));
    consulta(*j, QStringLiteral("MARIA"));
    EXPECT_TRUE(aso(*j).startsWith(QStringLiteral("|RUIDO|"))) << aso(*j).toStdString();
    // Shown, not changed: the choices take no click.
    QTest::mouseClick(child<QRadioButton>(*j, QStringLiteral("op_4")), Qt::LeftButton);
    EXPECT_FALSE(child<QRadioButton>(*j, QStringLiteral("op_4"))->isChecked());
    EXPECT_TRUE(child<QLineEdit>(*j, QStringLiteral("ed_r1"))->isReadOnly());
}

TEST_F(Dunar, PrintsTheHistoryOfTheChosenPatient)
{
    auto j = abre();
    consulta(*j, QStringLiteral("MARIA"));
    const QString t = imprime(*j, QStringLiteral("historico.pdf"));
    EXPECT_TRUE(t.contains(QStringLiteral("DUNAR")));
    // The printed period must match the session value set in SetUp.
    EXPECT_TRUE(t.contains(u8("CONSULTAS REFERENTE AO PERÍODO DE: ") + sessao().periodo));
    EXPECT_TRUE(t.contains(QStringLiteral("PACIENTE: MARIA HELENA BRISA "))) << t.toStdString();
    EXPECT_TRUE(t.contains(u8("Emissão: ") + dia(0)));
    EXPECT_TRUE(t.contains(QStringLiteral(" por MED")));
    // Newest first, with the texts of the visit but the complementary exams.
    const qsizetype novo = t.indexOf(QStringLiteral("EXAME PERIODICO"));
    const qsizetype antigo = t.indexOf(QStringLiteral("EXAME ADMISSIONAL"));
    ASSERT_TRUE(novo >= 0 && antigo >= 0) << t.toStdString();
    EXPECT_LT(novo, antigo);
    EXPECT_TRUE(t.contains(QStringLiteral("Data: ") + dia(-2) + QStringLiteral(" 09:10 ANA SOUZA")));
    EXPECT_TRUE(t.contains(QStringLiteral("* CONSULTA")));
    EXPECT_TRUE(t.contains(QStringLiteral("LOMBALGIA MECANICA; FISIOTERAPIA.")));
    // This exam line appears in ev1 on screen but must not appear in the printed history.
    EXPECT_FALSE(t.contains(QStringLiteral("RX DE COLUNA LOMBAR.")));
    // Only this patient's visits, of the unit's table.
    EXPECT_FALSE(t.contains(QStringLiteral("URGENCIA")));
    EXPECT_EQ(sessao().orientacao, QStringLiteral("P"));
}

TEST_F(Dunar, PrintingBeforeChoosingAPatientPrintsTheHeaderOnly)
{
    auto j = abre();
    const QString t = imprime(*j, QStringLiteral("vazio.pdf"));
    // The header label is printed, but no patient name follows it and no "Data: " visit lines
    // appear.
    EXPECT_TRUE(t.contains(QStringLiteral("PACIENTE: "))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("PACIENTE: MARIA")));
    EXPECT_FALSE(t.contains(QStringLiteral("Data: ")));
}

TEST_F(Dunar, RestrictedHistoryKeepsOtherPhysiciansVisitsOutOfListAndPrint)
{
    struct Caso {
        const char* restrito;
        const char* resp;
        QStringList lista;
        bool proprio;  // the visit of physician 0001 is printed
        bool outro;    // the visit of physician 0002 is printed
    };
    // With histrestrito "S", only the visits of the physician in usresp are listed and printed. An
    // empty usresp matches none, and "N" shows both physicians.
    const Caso casos[] = {
        {"S", "0001", {dia(-2) + QStringLiteral("|09:10|C|ANA SOUZA")}, true, false},
        // A user with no professional code sees no physician's visits.
        {"S", "", {}, false, false},
        {"N",
         "0001",
         {dia(-2) + QStringLiteral("|09:10|C|ANA SOUZA"), dia(-400) + QStringLiteral("|14:30|C|CARLOS ALBERTO LIMA")},
         true,
         true},
    };
    for (const Caso& c : casos) {
        // The session is changed before abre, so the new window and its lookup work with this
        // case's values.
        sessao().histrestrito = QString::fromLatin1(c.restrito);
        sessao().usresp = QString::fromLatin1(c.resp);
        auto j = abre();
        consulta(*j, QStringLiteral("MARIA"));
        EXPECT_EQ(linhas(*j), c.lista) << c.restrito;
        // Each case writes a differently named PDF, such as "restritoS0001.pdf" or
        // "restritoS.pdf", so a file left by an earlier case can never be read back as this one's
        // output.
        const QString t = imprime(
            *j, QStringLiteral("restrito%1%2.pdf").arg(QString::fromLatin1(c.restrito), QString::fromLatin1(c.resp)));
        EXPECT_EQ(t.contains(QStringLiteral("EXAME PERIODICO")), c.proprio) << c.restrito;
        EXPECT_EQ(t.contains(QStringLiteral("EXAME ADMISSIONAL")), c.outro) << c.restrito;
        EXPECT_EQ(t.contains(QStringLiteral("CARLOS ALBERTO LIMA")), c.outro) << c.restrito;
    }
}

TEST_F(Dunar, SairClearsTheParkedTextsFlag)
{
    auto j = abre();
    // The flag is set just before Sair, so clearing it can be credited to the button.
    sessao().retomar = QStringLiteral("S");
    QTest::mouseClick(child<QPushButton>(*j, QStringLiteral("btsair")), Qt::LeftButton);
    EXPECT_EQ(sessao().retomar, QString());
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(child<QPushButton>(*j, QStringLiteral("btsair"))->toolTip(), QStringLiteral("Sair sem salvar dados"));
}

TEST_F(Dunar, DeskShortcutOpensTheRecord)
{
    // The desk windows are registered only for this test, on top of the fixture's registrations.
    registrajanelasatendimento();
    for (const bool desk7 : {false, true})
        for (const bool dunar : {true, false}) {
            SCOPED_TRACE(testing::Message() << "desk7 " << desk7 << " dunar " << dunar);
            sessao().emprazao = dunar ? QStringLiteral("DUNAR") : QStringLiteral("CLINICA TESTE");
            // The base pointer holds either desk variant, so one body checks both
            // Tfrmatendpaciente3 and Tfrmatendpaciente7.
            std::unique_ptr<Tfrmatendpacientebase> d;
            if (desk7)
                d = std::make_unique<Tfrmatendpaciente7>();
            else
                d = std::make_unique<Tfrmatendpaciente3>();
            d->show();
            auto* atalho = child<QPushButton>(*d, QStringLiteral("btatalho"));
            EXPECT_EQ(atalho->text(), dunar ? QStringLiteral("PAC BRISA") : QStringLiteral("Tecla Atalho"));
            ASSERT_TRUE(atalho->isEnabled());
            QStringList lista;
            QString paciente, ed_mat;
            // The shown dialogs are cleared each round, so the expected list counts only this
            // click's windows.
            user.dialogsShown.clear();
            // The lookup answer is registered ahead of time, because it opens from inside the
            // record handler when BitBtn1 is clicked there.
            escolhe(QStringLiteral("MARIA"));
            // The handler captures the loop's locals by reference. That holds only because it runs
            // synchronously, inside the mouseClick below, before those locals go out of scope.
            user.onDialog[QStringLiteral("frmeditaconsultadunar")] = [&](QDialog& j) {
                // Opened with nothing filled.
                ed_mat = campo(j, QStringLiteral("ed_mat"));
                QTest::mouseClick(child<QPushButton>(j, QStringLiteral("BitBtn1")), Qt::LeftButton);
                lista = linhas(j);
                paciente = campo(j, QStringLiteral("ed_obs"));
                // retomar is set inside the record, so that its Sair is shown to clear it on the
                // desk's path too.
                sessao().retomar = QStringLiteral("S");
                QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
                return j.result();
            };
            QTest::mouseClick(atalho, Qt::LeftButton);
            if (dunar) {
                // The record appears first and the lookup second, because the lookup is opened
                // from within the record.
                EXPECT_EQ(user.dialogsShown, (QStringList{QStringLiteral("frmeditaconsultadunar"),
                                                          QStringLiteral("Frmconsultapacdunar")}));
                EXPECT_EQ(ed_mat, QString());
                EXPECT_EQ(paciente, QStringLiteral("MARIA HELENA BRISA"));
                EXPECT_EQ(lista.size(), 2);
                EXPECT_EQ(sessao().retomar, QString());
            } else {
                EXPECT_FALSE(user.dialogsShown.contains(QStringLiteral("frmeditaconsultadunar")));
                EXPECT_EQ(user.dialogsShown.size(), 1) << "the key-help window";
            }
        }
}

TEST_F(Dunar, ScreenReaderNamesEveryValueOnBothTabs)
{
    auto j = abre();
    consulta(*j, QStringLiteral("MARIA"));
    auto* pg = child<QTabWidget>(*j, QStringLiteral("pg"));
    // The tab count is asserted first, so the loop checks exactly the record's two tabs.
    EXPECT_EQ(pg->count(), 2) << "only the tabs the record fills";
    for (int i = 0; i < pg->count(); ++i) {
        pg->setCurrentIndex(i);
        // The accessibility check runs once with each tab current.
        acessivel::conferejanela(*j);
    }
}

// The patient history windows on the demo databases, driven as the staff drive them: the period
// lists and the notes report, the printed notes, the printed history, the visit lists and the
// attendance history with the external one.
#include "patients/historico/historico.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "foundation/visualiz.h"
#include "patients/historico/emissaohistorico.h"
#include "patients/historico/historicopaciente.h"
#include "patients/historico/procedpaciente.h"
#include "patients/historico/seletor.h"
#include "patients/registro.h"
#include "patients/regras/historico.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "support/databases.h"
#include "support/pdf.h"
#include "support/script.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

namespace {

// Returns the texts of column `c`, one per row in row order. A row with no item in that column
// gives an empty string, so the list always has rowCount() entries and compares row for row with
// an expected list. An empty table gives an empty list.
QStringList coluna(const QTableWidget* g, int c)
{
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i)
        r << (g->item(i, c) ? g->item(i, c)->text() : QString());
    return r;
}

// Today shifted by `dias` days, in the same text form the windows show (text::dateText), so
// expectations follow the day the test runs: hoje(-5) is five days ago, hoje() is today.
QString hoje(int dias = 0) { return text::dateText(QDate::currentDate().addDays(dias)); }

// Presses Return in the widget. In these windows that key runs a name search, and the patient grid
// fills after it.
void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

// Types into a field and leaves it, as the user does with Tab.
void digitaesai(ui::Edit* campo, const QString& texto)
{
    // Focus comes first so that the Tab at the end leaves this field and its exit handling runs.
    // In the code field test, "4" typed and left this way becomes "000004".
    campo->setFocus();
    // Select all and Backspace clear whatever the field held, so the typed text replaces the old
    // text instead of joining it.
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    testing_support::typeText(campo, texto);
    // Leaving with Tab, not setting the text, is what makes a window look up the patient and fill
    // the name label and grid.
    QTest::keyClick(campo, Qt::Key_Tab);
}

}  // namespace

// Each test gets a workspace of its own with the data module's databases created in it, the
// patient windows registered and a fresh session. Tests change rows of those databases freely,
// since TearDown destroys the data module.
class Historicos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The data module comes first: sql() and visita() write through DM().bdqhm(), so it must
        // exist before any test body runs.
        TDM::cria(ws.dir());
        registrajanelaspacientes();
        // Replacing the session with a default one drops anything an earlier test set, such as the
        // restricted history and responsible physician that the restricted-history test sets.
        sessao() = Sessao();
        Sessao& s = sessao();
        s.uscodigo = QStringLiteral("ADM");
        s.emprazao = QStringLiteral("CLINICA DEMONSTRACAO");
        s.nmsistema = QStringLiteral("Tarvelo");
        // The session's system date is today, the same day hoje() counts from.
        s.datasis = hoje();
        // "N" leaves the history unrestricted; a test that needs restriction sets "S" itself.
        s.histrestrito = QStringLiteral("N");
    }
    void TearDown() override
    {
        // The attendance-history test registers its own Tfrmemissaocontaambulatorial window;
        // removing the registration here keeps it from reaching later tests.
        desregistrajanela(QStringLiteral("Tfrmemissaocontaambulatorial"));
        TDM::destroi();
    }

    // Runs one statement with no parameters on the main database, for setup rows whose values are
    // written into the SQL text.
    void sql(const QString& texto) { db::execute(DM().bdqhm(), texto); }

    // A visit of the patient with its notes, `dias` from today.
    void visita(int registro, const QString& mat, int dias, const QString& hora, const QString& medico,
                const QString& cr, const QString& cqp = QString(), const QString& cexl = QString())
    {
        // Inserts one cdhistp row. The date is today plus `dias`, so a positive number books a
        // future visit. Convention '02' and user 'REC' are the same for every such visit. The
        // description "VISITA <registro>" lets a list be searched for this row. An empty cqp or
        // cexl is stored as NULL, not as an empty text.
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, "
                                   "hp_cr, hp_descricao, hp_usuario, hp_cqp, hp_cexl) values (:r, :m, :d, :h, :md, "
                                   "'02', :cr, :ds, 'REC', :q, :l)"),
                    {{QStringLiteral("r"), registro},
                     {QStringLiteral("m"), mat},
                     {QStringLiteral("d"), QDate::currentDate().addDays(dias)},
                     {QStringLiteral("h"), hora},
                     {QStringLiteral("md"), medico},
                     {QStringLiteral("cr"), cr},
                     {QStringLiteral("ds"), QStringLiteral("VISITA ") + QString::number(registro)},
                     {QStringLiteral("q"), cqp.isEmpty() ? QVariant() : QVariant(cqp)},
                     {QStringLiteral("l"), cexl.isEmpty() ? QVariant() : QVariant(cexl)}});
    }

    // Opens a window by class name as its openers do and drives it while shown.
    template <typename T>
    void abre(const QString& classe, const std::function<void(T&)>& usa,
              const std::function<void(QDialog&)>& prepara = {})
    {
        // The window comes from the same class-name registry the program's openers use; without a
        // registration the test stops here.
        std::unique_ptr<QDialog> d = criajanela(classe);
        ASSERT_TRUE(d);
        // `prepara` runs before the window is shown, to fill what an opener fills before showing
        // it, such as the patient's code and name.
        if (prepara)
            prepara(*d);
        // The handler is keyed by the window's object name and runs when ui::executa shows it; a
        // later abre of the same class replaces it. It activates the window so key clicks and
        // focus reach its widgets, casts it to T (a window of another class throws std::bad_cast)
        // and returns the window's own result.
        user.onDialog[d->objectName()] = [&](QDialog& j) {
            QApplication::setActiveWindow(&j);
            usa(dynamic_cast<T&>(j));
            return j.result();
        };
        // Returns once the window is closed; by then `usa` has run inside it.
        ui::executa(*d);
    }

    // The lines of the next text report previewed, and the file they were read from as it stood then.
    QStringList* previa()
    {
        // Clearing first means a test whose window shows no preview sees an empty list and no file
        // name, and relatorioprivado then fails on the empty name.
        m_previa.clear();
        m_arquivo.clear();
        // Runs while the preview is open, so the report file is read there: it is gone once the
        // preview closes. The permissions kept join the file's with its folder's, so a group or
        // other read bit on either shows up in relatorioprivado's check. The preview is accepted,
        // as the user's OK would do.
        user.onDialog[QStringLiteral("frmvisualiza")] = [this](QDialog& d) {
            m_previa = dynamic_cast<Tfrmvisualiza&>(d).linhas;
            m_arquivo = QFileInfo(sessao().arqrelatorio).absoluteFilePath();
            m_bytes = testing_support::readFile(m_arquivo);
            m_permissoes = QFile::permissions(m_arquivo) | QFile::permissions(QFileInfo(m_arquivo).absolutePath());
            return int(QDialog::Accepted);
        };
        // The pointer stays valid for the fixture's life and the list is filled only when a
        // preview opens, so it can be read after the window closes; a later previa() clears it
        // again.
        return &m_previa;
    }

    // The report previewed was read from a file outside the working folder that only its owner reaches,
    // gone once previewed; no file of the working folder holds `texto`.
    void relatorioprivado(const QByteArray& texto)
    {
        // previa's handler must have run: without a preview there is no file to check.
        ASSERT_FALSE(m_arquivo.isEmpty());
        // The report file's folder is compared with the workspace folder itself; only the folder
        // holding the file counts, not its parents.
        EXPECT_NE(QFileInfo(m_arquivo).absolutePath(), QFileInfo(ws.dir()).absoluteFilePath());
        // Neither the file nor its folder may grant read to group or others: masked, the value
        // must be empty.
        EXPECT_EQ(m_permissoes & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        // Checked after the preview closed: the file must be deleted by then.
        EXPECT_FALSE(QFile::exists(m_arquivo));
        // filesContaining lists the workspace files whose bytes hold `texto`; the report's text
        // must be in none of them, so no copy was left there either.
        EXPECT_EQ(testing_support::filesContaining(ws.dir(), texto), QStringList());
    }

    // A temporary folder of its own for each test, holding the databases and printed output such
    // as LPT1.txt and the PDFs.
    TestWorkspace ws;
    // Answers the windows' dialogs through onDialog and gathers the messages shown to the user,
    // which tests compare and clear.
    ScriptedUser user;
    // This field and the three after it are set only by previa's handler, when a preview opens.
    QStringList m_previa;
    QString m_arquivo;
    QByteArray m_bytes;
    QFileDevice::Permissions m_permissoes;
};

// The notes report from the patient history window: the patient is found by name, the lists are
// filled by the period consult, then BitBtn2 previews the notes, whose lines and file are checked
// after the window closes.
TEST_F(Historicos, PatientHistoryListsThePeriodAndReportsTheNotes)
{
    // A stay not yet discharged, under a physician the registry does not know.
    sql(
        QStringLiteral("insert into cdprt (pc_pront, pc_mat, pc_medico, pc_conv, pc_dtadm, pc_hradm, pc_usuario, "
                       "pc_proced, pc_dtalta) values ('0000090', '000012', '0999', '02', current_date - 10, '07:00', "
                       "'REC', '0004', date '1899-12-30')"));
    // previa is set up before the window opens, so its handler is in place when BitBtn2 shows the
    // preview.
    QStringList* linhas = previa();
    abre<Tfrmhistoricopaciente>(QStringLiteral("Tfrmhistoricopaciente"), [&](Tfrmhistoricopaciente& j) {
        // The default period runs from 5000 days back to 30 days ahead, the same range the
        // report's second line repeats below.
        EXPECT_EQ(testing_support::child<ui::DateField>(j, QStringLiteral("ed_dtinicio"))->text(), hoje(-5000));
        EXPECT_EQ(testing_support::child<ui::DateField>(j, QStringLiteral("ed_dtfinal"))->text(), hoje(30));
        testing_support::child<ui::Edit>(j, QStringLiteral("EditNome"))->setFocus();
        // A lowercase fragment finds the uppercase name: the search does not depend on case here.
        testing_support::typeText(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("conc"));
        enter(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")));
        ASSERT_EQ(coluna(testing_support::child<QTableWidget>(j, QStringLiteral("DBGrid2")), 0), QStringList{QStringLiteral("000012")});
        auto* grade = testing_support::child<QTableWidget>(j, QStringLiteral("DBGrid2"));
        // A click on the centre of the first row's name cell picks that patient and writes the
        // full name back into EditNome.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualItemRect(grade->item(0, 1)).center());
        EXPECT_EQ(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome"))->text(), QStringLiteral("CONCEICAO APARECIDA NUNES"));
        testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();

        // The demo's exam lines of today come after.
        EXPECT_EQ(coluna(testing_support::child<QTableWidget>(j, QStringLiteral("listaex")), 0).mid(0, 3), (QStringList{hoje(-400), hoje(-205), hoje(-200)}));
        EXPECT_EQ(coluna(testing_support::child<QTableWidget>(j, QStringLiteral("listaex")), 2).mid(0, 3), (QStringList{"C", "E", "R"}));
        EXPECT_EQ(coluna(testing_support::child<QTableWidget>(j, QStringLiteral("listaex")), 3).mid(0, 3), (QStringList{"N", "S", "N"}));
        EXPECT_EQ(coluna(testing_support::child<QTableWidget>(j, QStringLiteral("listaex")), 4).at(1), QStringLiteral("HEMOGRAMA COMPLETO"));
        // Three visits of this patient, marked C, R and X, all entered by user REC.
        EXPECT_EQ(coluna(testing_support::child<QTableWidget>(j, QStringLiteral("listahp")), 2), (QStringList{"C", "R", "X"}));
        EXPECT_EQ(coluna(testing_support::child<QTableWidget>(j, QStringLiteral("listahp")), 5), (QStringList{"REC", "REC", "REC"}));
        EXPECT_EQ(testing_support::child<QTableWidget>(j, QStringLiteral("listact"))->rowCount(), 0);
        // One stay: the one inserted above, its code column holding "0000090" and two other cells
        // empty.
        ASSERT_EQ(testing_support::child<QTableWidget>(j, QStringLiteral("listaad"))->rowCount(), 1);
        EXPECT_EQ(testing_support::child<QTableWidget>(j, QStringLiteral("listaad"))->item(0, 2)->text(), QString());
        EXPECT_EQ(testing_support::child<QTableWidget>(j, QStringLiteral("listaad"))->item(0, 3)->text(), QStringLiteral("0000090"));
        EXPECT_EQ(testing_support::child<QTableWidget>(j, QStringLiteral("listaad"))->item(0, 4)->text(), QString());

        // BitBtn2 issues the notes report, which opens the preview caught by previa; no message
        // may be shown on the way.
        testing_support::child<QPushButton>(j, QStringLiteral("BitBtn2"))->click();
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    });
    // At least the three header lines and one more: company, period and patient line come first.
    ASSERT_GE(linhas->size(), 4);
    EXPECT_EQ(linhas->at(0), QStringLiteral("CLINICA DEMONSTRACAO"));
    EXPECT_EQ(linhas->at(1),
              QStringLiteral("CONSULTAS REFERENTE AO PERÍODO DE: ") + hoje(-5000) + QStringLiteral(" a ") + hoje(30));
    // startsWith, since the issue date is followed by the issue time, which changes with each run.
    EXPECT_TRUE(linhas->at(2).startsWith(QStringLiteral("PACIENTE: CONCEICAO APARECIDA NUNES    Emissao: ") + hoje()));
    // The report's lines from the fourth on: the first visit's date line and its blank lines, then
    // each note under its heading, and the next visit's date line right after the last note.
    const QStringList esperadas = {
        QString(),
        QStringLiteral("Data: ") + hoje(-400) + QStringLiteral(" 10:00"),
        QString(),
        QString(),
        QStringLiteral("** Queixa Principal **"),
        QStringLiteral("TOSSE SECA HA DUAS SEMANAS."),
        QString(),
        QStringLiteral("** H.D. Atual **"),
        QStringLiteral("SEM FEBRE. NEGA DISPNEIA."),
        QString(),
        QStringLiteral("** Antecedentes Pessoais **"),
        QStringLiteral("HIPERTENSA EM USO DE LOSARTANA."),
        // The local examination follows without a blank line.
        QStringLiteral("Exame Local"),
        QStringLiteral("OROFARINGE HIPEREMIADA."),
        QString(),
        QStringLiteral("** Diagnostico e Tratamento **"),
        QStringLiteral("IVAS. SINTOMATICOS E RETORNO SE PIORA."),
        QStringLiteral("Data: ") + hoje(-200) + QStringLiteral(" 09:30"),
    };
    // mid(3, n) compares exactly as many lines as are expected, starting after the three header
    // lines; later lines are not checked here.
    EXPECT_EQ(linhas->mid(3, esperadas.size()), esperadas);
    // The visit 100 days back is in the report too, wherever it falls.
    EXPECT_TRUE(linhas->contains(QStringLiteral("Data: ") + hoje(-100) + QStringLiteral(" 14:00")));
    // "TOSSE SECA" is one of the report's notes, so no workspace file may hold it.
    relatorioprivado("TOSSE SECA");
}

// The patient code field, the date checks, and lists filled anew on each consult instead of added
// to.
TEST_F(Historicos, CodeFieldPeriodChecksAndAFreshFillEachTime)
{
    // One visit a day: i = 0 gives yesterday, i = 9 gives ten days back, all at 08:00 by physician
    // 0001.
    for (int i = 0; i < 10; ++i)
        visita(8000 + i, QStringLiteral("000004"), -i - 1, QStringLiteral("08:00"), QStringLiteral("0001"),
               QStringLiteral("C"));
    abre<Tfrmhistoricopaciente>(QStringLiteral("Tfrmhistoricopaciente"), [&](Tfrmhistoricopaciente& j) {
        // "4" typed and left with Tab becomes "000004", and the patient grid shows that one
        // patient.
        digitaesai(testing_support::child<ui::Edit>(j, QStringLiteral("ed_mat")), QStringLiteral("4"));
        EXPECT_EQ(testing_support::child<ui::Edit>(j, QStringLiteral("ed_mat"))->text(), QStringLiteral("000004"));
        ASSERT_EQ(coluna(testing_support::child<QTableWidget>(j, QStringLiteral("DBGrid2")), 0), QStringList{QStringLiteral("000004")});
        testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
        // Ten visits and the demo's one of today.
        EXPECT_EQ(testing_support::child<QTableWidget>(j, QStringLiteral("listahp"))->rowCount(), 11);

        // A second patient in the same window: three rows after the consult, not fourteen, so the
        // list was filled anew.
        digitaesai(testing_support::child<ui::Edit>(j, QStringLiteral("ed_mat")), QStringLiteral("12"));
        ASSERT_EQ(coluna(testing_support::child<QTableWidget>(j, QStringLiteral("DBGrid2")), 0), QStringList{QStringLiteral("000012")});
        testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
        EXPECT_EQ(testing_support::child<QTableWidget>(j, QStringLiteral("listahp"))->rowCount(), 3);

        // An unreadable date runs nothing and says so.
        testing_support::child<ui::DateField>(j, QStringLiteral("ed_dtfinal"))->setText(QStringLiteral("31/02/2026"));
        testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Data Inválida !")});
        // The consult ran nothing: the list still holds patient 000012's three rows.
        EXPECT_EQ(testing_support::child<QTableWidget>(j, QStringLiteral("listahp"))->rowCount(), 3);
        testing_support::child<QPushButton>(j, QStringLiteral("BitBtn2"))->click();
        // The report button checks the dates too: one more message, and no preview window opened.
        EXPECT_EQ(user.messages.size(), 2);
        EXPECT_FALSE(user.dialogsShown.contains(QStringLiteral("frmvisualiza")));

        // BitBtn1 clears the form, the name field with it.
        testing_support::child<QPushButton>(j, QStringLiteral("BitBtn1"))->click();
        EXPECT_TRUE(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome"))->text().isEmpty());
    });
}

// relatorionotas called directly on one visit, once for each note index, checking the lines under
// the date line.
TEST_F(Historicos, NotesReportHeadingsFollowTheirRules)
{
    // The visit shared by all cases; each case copies it and fills one note.
    historico::Visita v;
    v.data = QDate(2026, 3, 2);
    v.hora = QStringLiteral("10:15");
    const struct {
        int nota;
        QString texto;
        QStringList linhas;  // after the date line and its blank line
    } casos[] = {
        {0, QStringLiteral("QP"), {QString(), QStringLiteral("** Queixa Principal **"), QStringLiteral("QP")}},
        {4, QStringLiteral("EG"), {QString(), QStringLiteral("** Exame Geral **"), QStringLiteral("EG")}},
        {5, QStringLiteral("EL"), {QStringLiteral("Exame Local"), QStringLiteral("EL")}},
        {6, QStringLiteral("EC"), {QStringLiteral("** Exame Complementar **"), QStringLiteral("EC")}},
        {7,
         QStringLiteral("UM\r\n\r\nDOIS"),
         {QString(), QStringLiteral("** Diagnostico e Tratamento **"), QStringLiteral("UM"), QString(),
          QStringLiteral("DOIS")}},
        {2, QString(), {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nota);
        historico::Visita x = v;
        // notas is indexed by note number. Index 2 with an empty text checks that an empty note
        // prints nothing, not even its heading; notes 5 and 6 print with no blank line before
        // them, notes 0, 4 and 7 with one, and note 7's CR LF splits it into lines, the empty
        // middle one kept.
        x.notas[size_t(c.nota)] = c.texto;
        historico::CabecalhoNotas cab;
        // The issue stamp is fixed so the header line is exact: 2026-03-03 09:05:07 prints as
        // "03/03/2026 ás 09:05:07".
        cab.emissao = QDateTime(QDate(2026, 3, 3), QTime(9, 5, 7));
        const QStringList linhas = historico::relatorionotas(cab, {x}).split(QStringLiteral("\r\n"));
        ASSERT_GE(linhas.size(), 6);
        // No patient is set in the header, so the name is empty and only the spaces around it
        // remain.
        EXPECT_EQ(linhas[2], QStringLiteral("PACIENTE:     Emissao: 03/03/2026 ás 09:05:07"));
        EXPECT_EQ(linhas[4], QStringLiteral("Data: 02/03/2026 10:15"));
        // Elements 0 to 5 are header, date line and its blank line, and the last element is left
        // out. Case 0 expects three lines, so the split must give 10 elements; case 2, with
        // nothing under the date, exactly 7.
        EXPECT_EQ(linhas.mid(6, linhas.size() - 7), c.linhas);
    }
}

TEST_F(Historicos, ConsultationHistoryPrintsEveryNoteOfThePatientsVisits)
{
    // Gives the demo visit 7001 a local examination note, looked for under its heading below.
    sql(QStringLiteral("update cdhistp set hp_cexl = 'LOCAL DA PRIMEIRA' where hp_registro = 7001"));
    // Outside 01/01/1980 .. today: not printed.
    visita(8101, QStringLiteral("000012"), 1, QStringLiteral("08:00"), QStringLiteral("0001"), QStringLiteral("C"),
           QStringLiteral("AMANHA NAO SAI"));
    // Inserted directly, since visita counts days from today: one day before 01/01/1980, where the
    // printed range starts.
    sql(
        QStringLiteral("insert into cdhistp (hp_registro, hp_mat, hp_data, hp_hora, hp_medico, hp_conv, hp_cr, hp_cqp) "
                       "values (8102, '000012', date '1979-12-31', '08:00', '0001', '02', 'C', 'ANTIGA NAO SAI')"));
    // A visit of a physician without a registry row is printed too.
    visita(8103, QStringLiteral("000012"), -50, QStringLiteral("08:00"), QStringLiteral("0999"), QStringLiteral("U"),
           QStringLiteral("URGENCIA SEM CADASTRO"));
    // printToFile makes the next print go to this PDF file in the workspace.
    const QString pdf = ws.path(QStringLiteral("consultas.pdf"));
    testing_support::printToFile(user, pdf);
    abre<Tfrmhistoricoconsultas>(
        QStringLiteral("Tfrmhistoricoconsultas"),
        [&](Tfrmhistoricoconsultas& j) {
            // Return runs the search on the name prepara set before the window showed.
            enter(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")));
            ASSERT_EQ(coluna(testing_support::child<QTableWidget>(j, QStringLiteral("DBGrid2")), 0), QStringList{QStringLiteral("000012")});
            testing_support::child<QPushButton>(j, QStringLiteral("BitBtn2"))->click();
        },
        [](QDialog& j) { definetexto(j, QStringLiteral("EditNome"), QStringLiteral("CONCEICAO")); });
    pdftest::Pdf p(pdf);
    ASSERT_GE(p.pages(), 1);
    const QSizeF pagina = p.size(0);
    // Pages are landscape: wider than tall.
    EXPECT_GT(pagina.width(), pagina.height());
    QString texto;
    for (int i = 0; i < p.pages(); ++i)
        texto += p.text(i);
    // True when both texts occur and the first occurrence of `b` comes after the first occurrence
    // of `a`; a missing `a` or `b` gives false.
    auto antes = [&texto](const QString& a, const QString& b) {
        const auto ia = texto.indexOf(a), ib = texto.indexOf(b);
        return ia >= 0 && ib > ia;
    };
    EXPECT_TRUE(texto.contains(QStringLiteral("CLINICA DEMONSTRACAO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("PACIENTE: CONCEICAO APARECIDA NUNES")));
    EXPECT_TRUE(texto.contains(QStringLiteral("por ADM")));
    EXPECT_TRUE(antes(QStringLiteral("** QUEIXA PRINCIPAL **"), QStringLiteral("TOSSE SECA")));
    EXPECT_TRUE(antes(QStringLiteral("** EXAME LOCAL **"), QStringLiteral("LOCAL DA PRIMEIRA")));
    EXPECT_TRUE(antes(QStringLiteral("** EXAME COMPLEMENTAR **"), QStringLiteral("HEMOGRAMA SEM")));
    // Notes print in visit order: the earlier visits' notes come before the urgency inserted 50
    // days back.
    EXPECT_TRUE(antes(QStringLiteral("TOSSE SECA"), QStringLiteral("HEMOGRAMA SEM")));
    EXPECT_TRUE(antes(QStringLiteral("HEMOGRAMA SEM"), QStringLiteral("URGENCIA SEM CADASTRO")));
    // Each visit kind prints its marker, C as CONSULTA, R as RETORNO and U as URGÊNCIA.
    EXPECT_TRUE(texto.contains(QStringLiteral("* CONSULTA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("* RETORNO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("* URGÊNCIA")));
    // The visits dated tomorrow and 1979-12-31 are left out.
    EXPECT_FALSE(texto.contains(QStringLiteral("AMANHA NAO SAI")));
    EXPECT_FALSE(texto.contains(QStringLiteral("ANTIGA NAO SAI")));
    // The cancelled visit: its date line, no marker after the physician.
    const QString cancelada = QStringLiteral("Data: ") + hoje(-100) + QStringLiteral(" 14:00");
    ASSERT_TRUE(texto.contains(cancelada));
    // The rest of the cancelled visit's line, from its date up to the line break.
    const QString resto = texto.mid(texto.indexOf(cancelada)).section(QLatin1Char('\n'), 0, 0);
    EXPECT_FALSE(resto.contains(QLatin1Char('*'))) << resto.toStdString();
    // Blank paragraphs of a note print no empty line: the two paragraphs stand on consecutive lines.
    const auto um = p.find(p.pages() - 1, QStringLiteral("HIPERTENSAO CONTROLADA."));
    const auto dois = p.find(p.pages() - 1, QStringLiteral("MANTER LOSARTANA 50MG."));
    ASSERT_TRUE(um && dois);
    EXPECT_NEAR(dois->top() - um->top(), um->height(), um->height() * 0.5);
}

// A note holding only blank lines still prints its heading (and no empty lines); a visit without
// notes prints none.
TEST_F(Historicos, ANoteOfBlankLinesPrintsItsHeading)
{
    // Patient 000011 has no visits in the demo, so every heading counted below comes from the two
    // visits inserted here.
    ASSERT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdhistp where hp_mat = '000011'")).toInt(),
              0);
    // A note made only of two CR LF, on a consultation five days back; the next visit, a return,
    // has no notes at all.
    visita(8201, QStringLiteral("000011"), -5, QStringLiteral("09:00"), QStringLiteral("0001"), QStringLiteral("C"),
           QStringLiteral("\r\n\r\n"));
    visita(8202, QStringLiteral("000011"), -4, QStringLiteral("10:00"), QStringLiteral("0001"), QStringLiteral("R"));
    const QString pdf = ws.path(QStringLiteral("brancas.pdf"));
    testing_support::printToFile(user, pdf);
    abre<Tfrmhistoricoconsultas>(
        QStringLiteral("Tfrmhistoricoconsultas"),
        [&](Tfrmhistoricoconsultas& j) {
            enter(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")));
            ASSERT_EQ(coluna(testing_support::child<QTableWidget>(j, QStringLiteral("DBGrid2")), 0),
                      QStringList{QStringLiteral("000011")});
            testing_support::child<QPushButton>(j, QStringLiteral("BitBtn2"))->click();
        },
        [](QDialog& j) { definetexto(j, QStringLiteral("EditNome"), QStringLiteral("JOANA")); });
    pdftest::Pdf p(pdf);
    QString texto;
    for (int i = 0; i < p.pages(); ++i)
        texto += p.text(i);
    EXPECT_EQ(texto.count(QStringLiteral("** QUEIXA PRINCIPAL **")), 1) << texto.toStdString();
    // "** QUEIXA PRINCIPAL **" holds "**" twice, so a count of two leaves room for no other
    // heading; single-star markers such as "* CONSULTA" are not counted.
    EXPECT_EQ(texto.count(QStringLiteral("**")), 2) << "no other heading";
    // The heading falls between the consultation's marker and the return's, so it belongs to the
    // consultation.
    EXPECT_LT(texto.indexOf(QStringLiteral("* CONSULTA")), texto.indexOf(QStringLiteral("** QUEIXA PRINCIPAL **")));
    EXPECT_GT(texto.indexOf(QStringLiteral("* RETORNO")), texto.indexOf(QStringLiteral("** QUEIXA PRINCIPAL **")));
}

// With the history restricted to physician 0001, a note by 0002 is left out of four outputs while
// the demo's own notes stay in.
TEST_F(Historicos, RestrictedHistoryLeavesOutOtherPhysiciansNotes)
{
    visita(8201, QStringLiteral("000012"), -30, QStringLiteral("08:00"), QStringLiteral("0002"), QStringLiteral("C"),
           QStringLiteral("NOTA DE OUTRO MEDICO"));
    // "S" turns restriction on; usresp names the physician whose notes remain.
    sessao().histrestrito = QStringLiteral("S");
    sessao().usresp = QStringLiteral("0001");
    // The printed history.
    abre<Tfrmemissaohistorico>(QStringLiteral("Tfrmemissaohistorico"), [&](Tfrmemissaohistorico& j) {
        // Called inside the window, before printing, so the preview of this print is caught.
        previa();
        digitaesai(testing_support::child<ui::CodeField>(j, QStringLiteral("ed_pac")), QStringLiteral("12"));
        // 1000 days back reaches every demo visit, the oldest being 400 days back.
        testing_support::child<ui::DateField>(j, QStringLiteral("ed_dtinicio"))->setValue(QDate::currentDate().addDays(-1000));
        testing_support::child<QRadioButton>(j, QStringLiteral("op_exame"))->setChecked(true);
        testing_support::child<QPushButton>(j, QStringLiteral("btimprimir"))->click();
    });
    EXPECT_FALSE(m_previa.join('\n').contains(QStringLiteral("NOTA DE OUTRO MEDICO")));
    EXPECT_TRUE(m_previa.join('\n').contains(QStringLiteral("TOSSE SECA")));
    // The notes report.
    abre<Tfrmhistoricopaciente>(QStringLiteral("Tfrmhistoricopaciente"), [&](Tfrmhistoricopaciente& j) {
        previa();
        digitaesai(testing_support::child<ui::Edit>(j, QStringLiteral("ed_mat")), QStringLiteral("12"));
        testing_support::child<QPushButton>(j, QStringLiteral("BitBtn2"))->click();
    });
    EXPECT_FALSE(m_previa.join('\n').contains(QStringLiteral("NOTA DE OUTRO MEDICO")));
    EXPECT_TRUE(m_previa.join('\n').contains(QStringLiteral("TOSSE SECA")));
    // The visits by patient.
    abre<Tfrmprocedpaciente>(
        QStringLiteral("Tfrmprocedpaciente"),
        [&](Tfrmprocedpaciente& j) {
            // Column 5 holds the description visita writes, "VISITA 8201"; it must be absent, and
            // two rows remain.
            EXPECT_FALSE(coluna(testing_support::child<QTableWidget>(j, QStringLiteral("DBGrid1")), 5).contains(QStringLiteral("VISITA 8201")));
            EXPECT_EQ(testing_support::child<QTableWidget>(j, QStringLiteral("DBGrid1"))->rowCount(), 2);
        },
        [](QDialog& j) { definetexto(j, QStringLiteral("ed_mat"), QStringLiteral("000012")); });
    // The printed notes.
    const QString pdf = ws.path(QStringLiteral("restrito.pdf"));
    testing_support::printToFile(user, pdf);
    abre<Tfrmhistoricoconsultas>(QStringLiteral("Tfrmhistoricoconsultas"), [&](Tfrmhistoricoconsultas& j) {
        digitaesai(testing_support::child<ui::Edit>(j, QStringLiteral("ed_mat")), QStringLiteral("12"));
        testing_support::child<QPushButton>(j, QStringLiteral("BitBtn2"))->click();
    });
    pdftest::Pdf p(pdf);
    QString texto;
    for (int i = 0; i < p.pages(); ++i)
        texto += p.text(i);
    EXPECT_TRUE(texto.contains(QStringLiteral("TOSSE SECA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("NOTA DE OUTRO MEDICO")));
}

// The printed history on the port file: 120 visits over three pages, each with its header.
TEST_F(Historicos, PrintedHistoryPagesOnTheDotMatrixPort)
{
    sql(
        QStringLiteral("update cdpac set pc_ultint = date '1899-12-30', pc_ultcon = date '2026-01-05' "
                       "where pc_mat = '000004'"));
    // i = 0 gives 120 days back, i = 119 yesterday: one visit a day, in date order.
    for (int i = 0; i < 120; ++i)
        visita(9000 + i, QStringLiteral("000004"), -120 + i, QStringLiteral("08:00"), QStringLiteral("0001"),
               QStringLiteral("C"));
    abre<Tfrmemissaohistorico>(QStringLiteral("Tfrmemissaohistorico"), [&](Tfrmemissaohistorico& j) {
        EXPECT_TRUE(testing_support::child<QLabel>(j, QStringLiteral("lb_nome"))->text().isEmpty());
        // The start date defaults to 30 days back, so it is widened below to take in all 120
        // visits.
        EXPECT_EQ(testing_support::child<ui::DateField>(j, QStringLiteral("ed_dtinicio"))->text(), hoje(-30));
        digitaesai(testing_support::child<ui::CodeField>(j, QStringLiteral("ed_pac")), QStringLiteral("4"));
        EXPECT_EQ(testing_support::child<ui::CodeField>(j, QStringLiteral("ed_pac"))->text(), QStringLiteral("000004"));
        EXPECT_FALSE(testing_support::child<QLabel>(j, QStringLiteral("lb_nome"))->text().isEmpty());
        // Up to yesterday: the demo has a visit of this patient today.
        testing_support::child<ui::DateField>(j, QStringLiteral("ed_dtinicio"))->setValue(QDate::currentDate().addDays(-200));
        testing_support::child<ui::DateField>(j, QStringLiteral("ed_dtfinal"))->setValue(QDate::currentDate().addDays(-1));
        testing_support::child<QRadioButton>(j, QStringLiteral("op_impr"))->setChecked(true);
        ASSERT_TRUE(testing_support::child<QCheckBox>(j, QStringLiteral("op_imp"))->isChecked());
        testing_support::child<QPushButton>(j, QStringLiteral("btimprimir"))->click();
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    });
    // Printing to the port writes LPT1.txt in the workspace, read here as bytes.
    QFile f(ws.path(QStringLiteral("LPT1.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Pages are split on form feed; 53 + 53 + 14 makes the 120 visits, so a full page holds 53.
    const QList<QByteArray> paginas = bytes.split('\f');
    ASSERT_EQ(paginas.size(), 3);
    const int esperadas[] = {53, 53, 14};
    // The expected date carries over from page to page: each page starts the day after the
    // previous one ended.
    QDate esperado = QDate::currentDate().addDays(-120);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The CR of each line end is removed so lines compare without it.
        QList<QByteArray> linhas = paginas[i].split('\n');
        for (QByteArray& l : linhas)
            l.replace("\r", "");
        // Five header lines, then the visits; the last page ends with the rule, without a line end.
        ASSERT_GE(linhas.size(), 5 + esperadas[i]);
        EXPECT_TRUE(
            linhas[0].startsWith("\x0f"
                                 "CLINICA DEMONSTRACAO"))
            << linhas[0].toStdString();
        // Bytes 36 to 84 of the first line hold the system name from the session, padded with
        // blanks to 49.
        EXPECT_EQ(linhas[0].mid(36, 49), QByteArray("  *** Tarvelo ***").leftJustified(49, ' '));
        EXPECT_TRUE(linhas[0].endsWith(" Emissao: " + hoje().toLatin1()));
        EXPECT_TRUE(linhas[1].startsWith("Paciente: "));
        EXPECT_TRUE(linhas[1].endsWith("\x0f"));
        // Ult.Consulta comes from pc_ultcon set above; with the value given to pc_ultint, no
        // Ult.Inter. field appears.
        EXPECT_TRUE(linhas[1].contains(" Ult.Consulta.: 05/01/2026"));
        EXPECT_FALSE(linhas[1].contains("Ult.Inter."));
        EXPECT_TRUE(linhas[2].startsWith("Endereco: "));
        EXPECT_EQ(linhas[3], QByteArray("D A T A    Hora  Convenio Medico         Descricao da consulta "));
        // A rule of 130 dashes closes the header.
        EXPECT_EQ(linhas[4], QByteArray(130, '-'));
        for (int v = 0; v < esperadas[i]; ++v) {
            EXPECT_TRUE(linhas[5 + v].startsWith(text::dateText(esperado).toLatin1() + " 08:00 "))
                << linhas[5 + v].toStdString();
            esperado = esperado.addDays(1);
        }
        // The last page holds 5 header lines, 14 visits and the closing rule, 20 elements, the
        // rule with no line end after it; the other pages end with a line end, which leaves an
        // empty last element.
        if (i == 2) {
            EXPECT_EQ(linhas.size(), 5 + 14 + 1);
            EXPECT_EQ(linhas.last(), QByteArray(130, '-'));
        } else {
            EXPECT_EQ(linhas.size(), 5 + esperadas[i] + 1);
            EXPECT_TRUE(linhas.last().isEmpty());
        }
    }
}

// The printed history shown on screen, with its refusals: an unknown patient, letters in the code,
// dates in the wrong order and an unavailable printer.
TEST_F(Historicos, PrintedHistoryOnScreenAndItsRefusals)
{
    // Birth, last stay and last consultation all get the same value, with which the patient line
    // below holds only the name.
    sql(
        QStringLiteral("update cdpac set pc_dtnas = date '1899-12-30', pc_ultint = date '1899-12-30', "
                       "pc_ultcon = date '1899-12-30' where pc_mat = '000012'"));
    abre<Tfrmemissaohistorico>(
        QStringLiteral("Tfrmemissaohistorico"),
        [&](Tfrmemissaohistorico& j) {
            // The opener's name stays.
            EXPECT_EQ(testing_support::child<QLabel>(j, QStringLiteral("lb_nome"))->text(), QStringLiteral("NOME DADO"));
            // An unknown code empties the field and the label says the patient does not exist.
            digitaesai(testing_support::child<ui::CodeField>(j, QStringLiteral("ed_pac")), QStringLiteral("999"));
            EXPECT_EQ(testing_support::child<QLabel>(j, QStringLiteral("lb_nome"))->text(), QStringLiteral("Paciente não existe"));
            EXPECT_TRUE(testing_support::child<ui::CodeField>(j, QStringLiteral("ed_pac"))->text().isEmpty());
            // Letters are not taken.
            testing_support::child<ui::CodeField>(j, QStringLiteral("ed_pac"))->setFocus();
            // "1a2" typed leaves "12": the letter is dropped as it is typed.
            testing_support::typeText(testing_support::child<ui::CodeField>(j, QStringLiteral("ed_pac")), QStringLiteral("1a2"));
            EXPECT_EQ(testing_support::child<ui::CodeField>(j, QStringLiteral("ed_pac"))->text(), QStringLiteral("12"));
            QTest::keyClick(testing_support::child<ui::CodeField>(j, QStringLiteral("ed_pac")), Qt::Key_Tab);
            EXPECT_EQ(testing_support::child<QLabel>(j, QStringLiteral("lb_nome"))->text(), QStringLiteral("CONCEICAO APARECIDA NUNES"));

            // Cleared so the next check sees only the date message.
            user.messages.clear();
            testing_support::child<ui::DateField>(j, QStringLiteral("ed_dtinicio"))->setValue(QDate::currentDate());
            testing_support::child<ui::DateField>(j, QStringLiteral("ed_dtfinal"))->setValue(QDate::currentDate().addDays(-1));
            testing_support::child<QPushButton>(j, QStringLiteral("btimprimir"))->click();
            EXPECT_EQ(user.messages, QStringList{QStringLiteral("Data Inicial Superior a data final !")});
            // Refused before anything is written: no hist.txt in the workspace.
            EXPECT_FALSE(QFile::exists(ws.path(QStringLiteral("hist.txt"))));

            // No printer on this machine: the system printer is refused.
            user.messages.clear();
            testing_support::child<ui::DateField>(j, QStringLiteral("ed_dtinicio"))->setValue(QDate::currentDate().addDays(-500));
            testing_support::child<ui::DateField>(j, QStringLiteral("ed_dtfinal"))->setValue(QDate::currentDate());
            testing_support::child<QRadioButton>(j, QStringLiteral("op_impr"))->setChecked(true);
            testing_support::child<QCheckBox>(j, QStringLiteral("op_imp"))->setChecked(false);
            testing_support::child<QPushButton>(j, QStringLiteral("btimprimir"))->click();
            EXPECT_EQ(user.messages, QStringList{QStringLiteral(
                                         "Não foi possível a Impressão,\rverifique a impressora e tente novamente !")});

            // previa set up before the on-screen print, so its preview is caught.
            previa();
            user.messages.clear();
            testing_support::child<QRadioButton>(j, QStringLiteral("op_video"))->setChecked(true);
            testing_support::child<QPushButton>(j, QStringLiteral("btimprimir"))->click();
            EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
        },
        [](QDialog& j) { definetexto(j, QStringLiteral("lb_nome"), QStringLiteral("NOME DADO")); });
    // The screen report was read from a file named hist.txt, and relatorioprivado checks it lay
    // outside the workspace.
    EXPECT_EQ(QFileInfo(m_arquivo).fileName(), QStringLiteral("hist.txt"));
    relatorioprivado("CONCEICAO APARECIDA NUNES");
    const QByteArray& bytes = m_bytes;
    // Unlike the port file, the screen text holds no 0x0F byte, and its rule is 110 dashes, not
    // 130.
    EXPECT_FALSE(bytes.contains('\x0f'));
    EXPECT_TRUE(bytes.endsWith(QByteArray(110, '-')));
    ASSERT_GE(m_previa.size(), 7);
    // The patient line is the name padded to 35 plus one blank, with nothing after it given the
    // dates set above.
    EXPECT_EQ(m_previa[1], QStringLiteral("Paciente: ") +
                               QStringLiteral("CONCEICAO APARECIDA NUNES").leftJustified(35, QLatin1Char(' ')) +
                               QLatin1Char(' '));
    EXPECT_EQ(m_previa[4], QString(110, QLatin1Char('-')));
    // Date and time order: the three demo visits.
    EXPECT_TRUE(m_previa[5].startsWith(hoje(-400)));
    EXPECT_TRUE(m_previa[6].startsWith(hoje(-200)));
    EXPECT_TRUE(m_previa[7].startsWith(hoje(-100)));
}

// The printed history's patient search: a choice shows the patient chosen, code and name; closed
// without a choice it leaves the patient shown, code and name, also the desk's.
TEST_F(Historicos, PrintedHistorySearchKeepsTheCodeAndTheNameTogether)
{
    // Each case: what is typed in the code field, what is searched and chosen, and the code and
    // name expected once the search closes.
    const struct {
        const char* nome;
        const char* digitado;   // typed in the code field before the search (nothing: the desk's patient)
        const char* escolhido;  // typed in the search and chosen (nothing: left without a search)
        const char* codigo;
        const char* rotulo;
    } casos[] = {
        {"closed without a choice", "12", nullptr, "000012", "CONCEICAO APARECIDA NUNES"},
        {"closed without a choice, the desk's patient", nullptr, nullptr, "000004", "PEDRO HENRIQUE ALMEIDA"},
        {"a search that found nothing", "12", "XYZ", "000012", "CONCEICAO APARECIDA NUNES"},
        {"a patient chosen", "12", "PEDRO", "000004", "PEDRO HENRIQUE ALMEIDA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Set anew each time through the loop, so the search handler reads the current case. It
        // types and runs a search only when a name is given, then closes the search with btsair.
        user.onDialog[QStringLiteral("Frmconsultapac")] = [&](QDialog& d) {
            QApplication::setActiveWindow(&d);
            if (c.escolhido) {
                auto* campo = testing_support::child<ui::Edit>(d, QStringLiteral("EditNome"));
                campo->setFocus();
                testing_support::typeText(campo, QString::fromLatin1(c.escolhido));
                enter(campo);
            }
            testing_support::child<QPushButton>(d, QStringLiteral("btsair"))->click();
            return d.result();
        };
        abre<Tfrmemissaohistorico>(
            QStringLiteral("Tfrmemissaohistorico"),
            [&](Tfrmemissaohistorico& j) {
                auto* pac = testing_support::child<ui::CodeField>(j, QStringLiteral("ed_pac"));
                if (c.digitado)
                    digitaesai(pac, QString::fromLatin1(c.digitado));
                // btconsultar opens the patient search, answered by the handler above.
                testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
                EXPECT_EQ(pac->text(), QString::fromLatin1(c.codigo));
                EXPECT_EQ(testing_support::child<QLabel>(j, QStringLiteral("lb_nome"))->text(),
                          QString::fromLatin1(c.rotulo));
                testing_support::child<QPushButton>(j, QStringLiteral("btsair"))->click();
            },
            [](QDialog& j) {
                // As the desk opens it.
                definetexto(j, QStringLiteral("ed_pac"), QStringLiteral("000004"));
                // As the desk opens the window, code and name of one patient.
                definetexto(j, QStringLiteral("lb_nome"), QStringLiteral("PEDRO HENRIQUE ALMEIDA"));
            });
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
}

TEST_F(Historicos, VisitListsByPatientAndByDay)
{
    // Two visits on one day, inserted later time first; the list must show 08:00 before 16:00, so
    // it sorts by time within a day.
    visita(8301, QStringLiteral("000012"), -10, QStringLiteral("16:00"), QStringLiteral("0001"), QStringLiteral("C"));
    visita(8302, QStringLiteral("000012"), -10, QStringLiteral("08:00"), QStringLiteral("0001"), QStringLiteral("R"));
    // Two visits two days ahead, 11:00 then 09:00, one by physician 0999, for the by-day list.
    visita(8303, QStringLiteral("000004"), 2, QStringLiteral("11:00"), QStringLiteral("0002"), QStringLiteral("A"));
    visita(8304, QStringLiteral("000004"), 2, QStringLiteral("09:00"), QStringLiteral("0999"), QStringLiteral("A"));
    abre<Tfrmprocedpaciente>(QStringLiteral("Tfrmprocedpaciente"), [&](Tfrmprocedpaciente& j) {
        // The default period runs from 5500 days back to today, and the grid starts empty.
        EXPECT_EQ(testing_support::child<ui::DateField>(j, QStringLiteral("ed_dtinicio"))->text(), hoje(-5500));
        EXPECT_EQ(testing_support::child<ui::DateField>(j, QStringLiteral("ed_dtfinal"))->text(), hoje());
        EXPECT_EQ(testing_support::child<QTableWidget>(j, QStringLiteral("DBGrid1"))->rowCount(), 0);
        // Nothing found and no code given: nothing listed.
        testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
        // A consult with no patient chosen lists nothing.
        EXPECT_EQ(testing_support::child<QTableWidget>(j, QStringLiteral("DBGrid1"))->rowCount(), 0);
        testing_support::child<ui::Edit>(j, QStringLiteral("EditNome"))->setFocus();
        testing_support::typeText(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")), QStringLiteral("CONCEICAO"));
        enter(testing_support::child<ui::Edit>(j, QStringLiteral("EditNome")));
        ASSERT_EQ(testing_support::child<QTableWidget>(j, QStringLiteral("DBGrid2"))->rowCount(), 1);
        testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
        // Dates newest first: the two new visits, then the demo's three.
        EXPECT_EQ(coluna(testing_support::child<QTableWidget>(j, QStringLiteral("DBGrid1")), 0), (QStringList{hoje(-10), hoje(-10), hoje(-100), hoje(-200), hoje(-400)}));
        EXPECT_EQ(coluna(testing_support::child<QTableWidget>(j, QStringLiteral("DBGrid1")), 1).mid(0, 2), (QStringList{"08:00", "16:00"}));
        // A date left with its empty mask says nothing; a wrong one does.
        testing_support::child<ui::DateField>(j, QStringLiteral("ed_dtinicio"))->setFocus();
        // Cleared and left with Tab, the field keeps its empty mask and no message is shown.
        testing_support::child<ui::DateField>(j, QStringLiteral("ed_dtinicio"))->clear();
        QTest::keyClick(testing_support::child<ui::DateField>(j, QStringLiteral("ed_dtinicio")), Qt::Key_Tab);
        EXPECT_TRUE(user.messages.isEmpty());
        // 32/01/2026 is refused with a message once the field is left.
        testing_support::child<ui::DateField>(j, QStringLiteral("ed_dtinicio"))->setText(QStringLiteral("32/01/2026"));
        testing_support::child<ui::DateField>(j, QStringLiteral("ed_dtinicio"))->setFocus();
        QTest::keyClick(testing_support::child<ui::DateField>(j, QStringLiteral("ed_dtinicio")), Qt::Key_Tab);
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Data Inválida !")});
    });
    abre<Tfrmultimosproced>(QStringLiteral("Tfrmultimosproced"), [&](Tfrmultimosproced& j) {
        // The by-day window opens on today.
        EXPECT_EQ(testing_support::child<QLabel>(j, QStringLiteral("lb_data"))->text(), hoje());
        const int hojevisitas = testing_support::child<QTableWidget>(j, QStringLiteral("DBGrid1"))->rowCount();
        // The demo has more than five visits today; the count is kept to compare after stepping
        // back.
        EXPECT_GT(hojevisitas, 5);
        // Two steps forward reach two days ahead, where the two visits inserted above are listed
        // by time.
        testing_support::child<QPushButton>(j, QStringLiteral("btavanca"))->click();
        testing_support::child<QPushButton>(j, QStringLiteral("btavanca"))->click();
        EXPECT_EQ(testing_support::child<QLabel>(j, QStringLiteral("lb_data"))->text(), hoje(2));
        // Booked visits too, one of a physician the registry does not know.
        EXPECT_EQ(coluna(testing_support::child<QTableWidget>(j, QStringLiteral("DBGrid1")), 1), (QStringList{"09:00", "11:00"}));
        testing_support::child<QPushButton>(j, QStringLiteral("btretrocede"))->click();
        testing_support::child<QPushButton>(j, QStringLiteral("btretrocede"))->click();
        // Two steps back return to today with the same number of rows.
        EXPECT_EQ(testing_support::child<QTableWidget>(j, QStringLiteral("DBGrid1"))->rowCount(), hojevisitas);
    });
}

// The attendance history: rows grouped by kind, and a double click on an urgency opening its
// account window.
TEST_F(Historicos, AttendanceHistoryBlocksAndTheUrgencyDoubleClick)
{
    // Two consultations and a stay, the stay older than both.
    sql(
        QStringLiteral("insert into cdprt (pc_pront, pc_mat, pc_medico, pc_conv, pc_dtadm, pc_hradm, pc_usuario, "
                       "pc_proced) values ('0000091', '000012', '0001', '02', current_date - 900, '07:00', 'REC', "
                       "'0004')"));
    // An urgency in cdcontapc three days back at 22:00, code 000777, by physician 0999.
    sql(
        QStringLiteral("insert into cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_hora, ctpc_conv, ctpc_usuario, "
                       "ctpc_proced, ctpc_medico) values ('000777', '000012', current_date - 3, '22:00', '02', 'REC', "
                       "'0004', '0999')"));
    QString conta;
    bool completo = false;
    // Registers a window under that class with only the two children the history fills,
    // ed_prontpac and op_A; TearDown removes the registration.
    registrajanela(QStringLiteral("Tfrmemissaocontaambulatorial"), [] {
        auto d = std::make_unique<QDialog>();
        d->setObjectName(QStringLiteral("frmemissaocontaambulatorial"));
        auto* e = new QLineEdit(d.get());
        e->setObjectName(QStringLiteral("ed_prontpac"));
        auto* op = new QRadioButton(d.get());
        op->setObjectName(QStringLiteral("op_A"));
        return d;
    });
    // Records what the history wrote into that window before showing it, and closes it with result
    // 0.
    user.onDialog[QStringLiteral("frmemissaocontaambulatorial")] = [&](QDialog& d) {
        conta = d.findChild<QLineEdit*>(QStringLiteral("ed_prontpac"))->text();
        completo = d.findChild<QRadioButton*>(QStringLiteral("op_A"))->isChecked();
        return 0;
    };
    abre<Tfrmhistorico>(
        QStringLiteral("Tfrmhistorico"),
        [&](Tfrmhistorico& j) {
            // Rows by kind: consultations, then the urgency, then the stay, though the stay is the
            // oldest.
            EXPECT_EQ(coluna(testing_support::child<QTableWidget>(j, QStringLiteral("lt")), 0), (QStringList{"Consulta", "Consulta", "Urgência", "Prontuário"}));
            EXPECT_EQ(coluna(testing_support::child<QTableWidget>(j, QStringLiteral("lt")), 1), (QStringList{"C", "R", "", ""}));
            EXPECT_EQ(coluna(testing_support::child<QTableWidget>(j, QStringLiteral("lt")), 8).mid(0, 2), (QStringList{"Eletiva", "Retorno"}));
            // Column 5 holds each row's code: visits 7001 and 7002, the urgency's 000777 and the
            // stay's 0000091.
            EXPECT_EQ(coluna(testing_support::child<QTableWidget>(j, QStringLiteral("lt")), 5), (QStringList{"7001", "7002", "000777", "0000091"}));
            EXPECT_EQ(testing_support::child<QTableWidget>(j, QStringLiteral("lt"))->item(2, 6)->text(), QString());
            const int altura = testing_support::child<QTableWidget>(j, QStringLiteral("lt"))->verticalHeader()->defaultSectionSize();
            EXPECT_EQ(altura, 17);
            // A double click on the stay row, index 3, opens no account window.
            j.ltDblClick(3);
            EXPECT_TRUE(conta.isEmpty());
            // Emitting the grid's signal, as the user's double click would, on the urgency row
            // opens the account window with that urgency's code and op_A checked.
            emit testing_support::child<QTableWidget>(j, QStringLiteral("lt"))->cellDoubleClicked(2, 0);
            EXPECT_EQ(conta, QStringLiteral("000777"));
            EXPECT_TRUE(completo);
        },
        [](QDialog& j) {
            definetexto(j, QStringLiteral("ed_mat"), QStringLiteral("000012"));
            definetexto(j, QStringLiteral("ed_nome"), QStringLiteral("CONCEICAO APARECIDA NUNES"));
        });
    // Without a patient the window closes itself.
    abre<Tfrmhistorico>(QStringLiteral("Tfrmhistorico"), [&](Tfrmhistorico& j) {
        // QTRY_VERIFY retries until the window hides or its timeout passes.
        QTRY_VERIFY(!j.isVisible());
        EXPECT_EQ(testing_support::child<QTableWidget>(j, QStringLiteral("lt"))->rowCount(), 0);
    });
}

TEST_F(Historicos, ExternalHistoryIsShownReadOnly)
{
    const struct {
        QString numero;
        QString contem;    // in the view
        QString mensagem;  // shown
    } casos[] = {
        {QStringLiteral("12345"), QStringLiteral("Alergia a dipirona."), QString()},
        {QStringLiteral("54321"), QString(), QString()},
        {QStringLiteral("12A"), QString(), QStringLiteral("12A")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero.toStdString());
        user.messages.clear();
        abre<Tfrmconsultahistzaltix>(
            QStringLiteral("Tfrmconsultahistzaltix"),
            [&](Tfrmconsultahistzaltix& j) {
                // The external history is shown in a view that cannot be edited.
                EXPECT_TRUE(testing_support::child<QTextEdit>(j, QStringLiteral("wpimp"))->isReadOnly());
                EXPECT_EQ(testing_support::child<QLineEdit>(j, QStringLiteral("nm"))->text(), QStringLiteral("CONCEICAO"));
                const QString texto = testing_support::child<QTextEdit>(j, QStringLiteral("wpimp"))->toPlainText();
                if (c.contem.isEmpty())
                    EXPECT_TRUE(texto.trimmed().isEmpty()) << texto.toStdString();
                else {
                    EXPECT_TRUE(texto.contains(c.contem)) << texto.toStdString();
                    EXPECT_TRUE(texto.contains(QStringLiteral("Histórico clínico")));
                }
                testing_support::child<QPushButton>(j, QStringLiteral("btretornar"))->click();
            },
            [&](QDialog& j) {
                // The barcode number and the name are set as the opener sets them, before the
                // window shows.
                definetexto(j, QStringLiteral("ed_codbarra"), c.numero);
                definetexto(j, QStringLiteral("nm"), QStringLiteral("CONCEICAO"));
            });
        // Only "12A" shows a message, one that names the number given.
        if (c.mensagem.isEmpty())
            EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
        else {
            ASSERT_EQ(user.messages.size(), 1);
            EXPECT_TRUE(user.messages[0].contains(c.mensagem));
        }
        // Shown from memory: no copy of the history stays in the working folder.
        EXPECT_EQ(testing_support::filesContaining(ws.dir(), "dipirona"), QStringList());
    }
}

TEST_F(Historicos, OpenersReachTheHistoryWindows)
{
    // Each window class must be known to the registry its openers use.
    for (const char* classe : {"Tfrmhistoricopaciente", "Tfrmhistoricoconsultas", "Tfrmemissaohistorico",
                               "Tfrmprocedpaciente", "Tfrmultimosproced", "Tfrmhistorico", "Tfrmconsultahistzaltix"})
        EXPECT_TRUE(janeladisponivel(QString::fromLatin1(classe))) << classe;
    // The patient search's double click opens the attendance history of the chosen patient.
    QString aberto;
    // Records the patient code the attendance history window received, then closes it.
    user.onDialog[QStringLiteral("frmhistorico")] = [&](QDialog& d) {
        aberto = testing_support::child<QLineEdit>(d, QStringLiteral("ed_mat"))->text();
        return 0;
    };
    // Created directly rather than through abre, since its handler is set below by its object
    // name.
    std::unique_ptr<QDialog> busca = criajanela(QStringLiteral("TFrmconsultapac"));
    user.onDialog[busca->objectName()] = [&](QDialog& j) {
        auto* nome = testing_support::child<QLineEdit>(j, QStringLiteral("EditNome"));
        nome->setFocus();
        testing_support::typeText(nome, QStringLiteral("CONCEICAO"));
        testing_support::child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
        auto* grade = testing_support::child<QAbstractItemView>(j, QStringLiteral("DBGrid1"));
        // First row, second column: the double click opens the attendance history for that row's
        // patient.
        const QModelIndex i = grade->model()->index(0, 1);
        emit grade->doubleClicked(i);
        return 0;
    };
    ui::executa(*busca);
    // The CONCEICAO found is patient 000012.
    EXPECT_EQ(aberto, QStringLiteral("000012"));
}

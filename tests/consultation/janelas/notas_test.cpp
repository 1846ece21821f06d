// The small windows around the consultation editors: the observation note, the clinical history and the
// display of a past evolution, on a fresh copy of the demo databases.
#include "consultation/editaconsobs.h"
#include "consultation/editaconsultaexibir.h"
#include "consultation/histclinica.h"
#include "consultation/registro.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "support/databases.h"
#include "support/script.h"

#include <QTest>
#include <QClipboard>
#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

namespace {

// Runs one statement on DM().bdqhm() with named parameters; for example, {"m", "000001"} binds :m.
void executa(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {})
{
    db::execute(DM().bdqhm(), sql, p);
}

// The column name is pasted into the statement text and the patient code is bound as :m, so only
// column names written in these tests may be passed. The value comes back as a string.
QString nota(const char* coluna, const QString& pac)
{
    return db::scalar(DM().bdqhm(),
                      QStringLiteral("select ") + QString::fromLatin1(coluna) +
                          QStringLiteral(" from cdpac where pc_mat = :m"),
                      {{QStringLiteral("m"), pac}})
        .toString();
}

// Every update of a patient row fails from now on.
void falhagravacao()
{
    // The exception is created first because the trigger raises it by name. The trigger runs
    // before every update of cdpac.
    executa(QStringLiteral("create exception e_teste 'falha'"));
    executa(QStringLiteral("create trigger t_teste for cdpac before update as begin exception e_teste; end"));
}

}  // namespace

// Each test gets a fresh workspace with its own copy of the databases. The ws and user members
// exist before SetUp runs, so ws.dir() is ready when TDM::cria is called.
class NoteWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        sessao() = Sessao();
        // Registers the consultation windows so that criajanela can build them from their class
        // names.
        registrajanelasconsulta();
    }
    void TearDown() override { TDM::destroi(); }
    TestWorkspace ws;
    ScriptedUser user;
};

// Both patients start with ANTIGA. Only 000001 is placed in ed_reg, so the unchanged row of 000002
// shows that the save touches that one row only.
TEST_F(NoteWindows, ObservationsSaveTheNoteOfThatPatientOnly)
{
    executa(QStringLiteral("update cdpac set pc_obspac = 'ANTIGA' where pc_mat in ('000001', '000002')"));
    auto j = criajanela(QStringLiteral("Tfrmeditaconsultaobs"));
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Observações sobre o Paciente"));
    // The values are handed over through definetexto before the dialog runs. Memo1 gets the note
    // as stored, and ed_reg gets the code of the row to write.
    definetexto(*j, QStringLiteral("Memo1"), QStringLiteral("ANTIGA"));
    definetexto(*j, QStringLiteral("ed_reg"), QStringLiteral("000001"));
    definetexto(*j, QStringLiteral("lb_nome"), QStringLiteral("MARIA APARECIDA DOS SANTOS"));
    // The handler checks that the name is bold and the code field hidden. It then replaces the
    // note with two lines and saves. The save must also close the dialog, and d.result() passes
    // Accepted back to ui::executa.
    user.onDialog[QStringLiteral("frmeditaconsultaobs")] = [](QDialog& d) {
        EXPECT_TRUE(testing_support::child<QLabel>(d, QStringLiteral("lb_nome"))->font().bold());
        EXPECT_FALSE(testing_support::child<QLineEdit>(d, QStringLiteral("ed_reg"))->isVisible());
        testing_support::child<QPlainTextEdit>(d, QStringLiteral("Memo1"))
            ->setPlainText(QStringLiteral("NOVA\nLINHA 2"));
        testing_support::child<QPushButton>(d, QStringLiteral("btgravar"))->click();
        EXPECT_FALSE(d.isVisible());
        return d.result();
    };
    EXPECT_EQ(ui::executa(*j), QDialog::Accepted);
    EXPECT_EQ(nota("pc_obspac", QStringLiteral("000001")), QStringLiteral("NOVA\nLINHA 2"));
    EXPECT_EQ(nota("pc_obspac", QStringLiteral("000002")), QStringLiteral("ANTIGA"));
    // An empty message list means the save went through without any warning.
    EXPECT_TRUE(user.messages.isEmpty());
}

// The first save is clicked with ed_reg empty, so nothing happens and the window stays. Then a
// code is given but the window is left through btsair, so it returns Rejected and the row keeps
// ANTIGA although Memo1 holds EDITADA.
TEST_F(NoteWindows, ObservationsWithoutPatientOrLeftByContinuingWriteNothing)
{
    executa(QStringLiteral("update cdpac set pc_obspac = 'ANTIGA' where pc_mat = '000001'"));
    // The window is built directly and shown without a modal loop, so each click below runs at
    // once without a dialog handler.
    Tfrmeditaconsultaobs j;
    j.show();
    testing_support::child<QPlainTextEdit>(j, QStringLiteral("Memo1"))->setPlainText(QStringLiteral("EDITADA"));
    testing_support::child<QPushButton>(j, QStringLiteral("btgravar"))->click();  // no patient code: nothing happens, the window stays
    EXPECT_TRUE(j.isVisible());

    testing_support::child<QLineEdit>(j, QStringLiteral("ed_reg"))->setText(QStringLiteral("000001"));
    testing_support::child<QPushButton>(j, QStringLiteral("btsair"))->click();
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(j.result(), QDialog::Rejected);
    EXPECT_EQ(nota("pc_obspac", QStringLiteral("000001")), QStringLiteral("ANTIGA"));
    // The '&' marks C as the keyboard accelerator of the exit button.
    EXPECT_EQ(testing_support::child<QPushButton>(j, QStringLiteral("btsair"))->text(), QStringLiteral("&Continuar Atendimento"));
}

// Both windows write into cdpac, so the trigger from falhagravacao makes both saves fail. Each
// window must still close and add one message, in the order of the saves, while the stored notes
// stay as they were.
TEST_F(NoteWindows, FailedSavesLeaveTheNotesAndSaySo)
{
    executa(QStringLiteral("update cdpac set pc_obspac = 'OBS', pc_hfam = 'HF' where pc_mat = '000001'"));
    falhagravacao();

    Tfrmeditaconsultaobs obs;
    obs.show();
    testing_support::child<QLineEdit>(obs, QStringLiteral("ed_reg"))->setText(QStringLiteral("000001"));
    testing_support::child<QPlainTextEdit>(obs, QStringLiteral("Memo1"))->setPlainText(QStringLiteral("OUTRA"));
    testing_support::child<QPushButton>(obs, QStringLiteral("btgravar"))->click();
    EXPECT_FALSE(obs.isVisible());

    Tfrmhistoriaclinica hist;
    testing_support::child<QLineEdit>(hist, QStringLiteral("ed_pac"))->setText(QStringLiteral("000001"));
    hist.show();
    testing_support::child<QPlainTextEdit>(hist, QStringLiteral("ed_hfam"))->setPlainText(QStringLiteral("OUTRA"));
    testing_support::child<QPushButton>(hist, QStringLiteral("btgravar"))->click();
    EXPECT_FALSE(hist.isVisible());

    // The list must hold exactly these two messages, in this order; any extra warning breaks the
    // comparison.
    EXPECT_EQ(user.messages, (QStringList{QStringLiteral("Observações não atualizado !"),
                                          QStringLiteral("Histórico não atualizado !")}));
    EXPECT_EQ(nota("pc_obspac", QStringLiteral("000001")), QStringLiteral("OBS"));
    EXPECT_EQ(nota("pc_hfam", QStringLiteral("000001")), QStringLiteral("HF"));
}

// The four history notes are read back into their boxes. Each box gets "2" appended and is saved,
// so HF becomes HF2 and so on. pc_obspac stays OBS because this window does not write the
// observation note.
TEST_F(NoteWindows, ClinicalHistoryLoadsAndSavesItsFourNotes)
{
    executa(
        QStringLiteral("update cdpac set pc_hfam = 'HF', pc_antecedente = 'AN', pc_aparelho = 'AP', "
                       "pc_cirurgias = 'CI', pc_obspac = 'OBS' where pc_mat = '000002'"));
    auto j = criajanela(QStringLiteral("Tfrmhistoriaclinica"));
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("História Clínica"));
    definetexto(*j, QStringLiteral("ed_pac"), QStringLiteral("000002"));
    definetexto(*j, QStringLiteral("ed_nome"), QStringLiteral("JOSE CARLOS PEREIRA"));
    QStringList lidos;
    user.onDialog[QStringLiteral("frmhistoriaclinica")] = [&](QDialog& d) {
        const std::pair<const char*, const char*> caixas[] = {{"ed_hfam", "História Familiar"},
                                                              {"ed_antecedente", "Antecedente"},
                                                              {"ed_aparelho", "Aparelhos"},
                                                              {"ed_cirurgias", "Cirurgias Realizadas"}};
        for (const auto& [nome, rotulo] : caixas) {
            auto* c = testing_support::child<QPlainTextEdit>(d, QString::fromLatin1(nome));
            // Each box must carry its label text as its accessible name, since no other readable
            // text names the box.
            EXPECT_EQ(c->accessibleName(), QString::fromUtf8(rotulo));
            lidos << c->toPlainText();
            c->setPlainText(c->toPlainText() + QStringLiteral("2"));
        }
        // The patient name is shown for reference only and cannot be edited here.
        EXPECT_TRUE(testing_support::child<QLineEdit>(d, QStringLiteral("ed_nome"))->isReadOnly());
        testing_support::child<QPushButton>(d, QStringLiteral("btgravar"))->click();
        return d.result();
    };
    EXPECT_EQ(ui::executa(*j), QDialog::Accepted);
    EXPECT_EQ(lidos,
              (QStringList{QStringLiteral("HF"), QStringLiteral("AN"), QStringLiteral("AP"), QStringLiteral("CI")}));
    EXPECT_EQ(nota("pc_hfam", QStringLiteral("000002")), QStringLiteral("HF2"));
    EXPECT_EQ(nota("pc_antecedente", QStringLiteral("000002")), QStringLiteral("AN2"));
    EXPECT_EQ(nota("pc_aparelho", QStringLiteral("000002")), QStringLiteral("AP2"));
    EXPECT_EQ(nota("pc_cirurgias", QStringLiteral("000002")), QStringLiteral("CI2"));
    EXPECT_EQ(nota("pc_obspac", QStringLiteral("000002")), QStringLiteral("OBS"));
}

// Same pattern as the observation window: a save without a patient code keeps the window open, and
// leaving through btsair writes nothing, so pc_hfam keeps HF.
TEST_F(NoteWindows, ClinicalHistoryWithoutPatientOrLeftWritesNothing)
{
    executa(QStringLiteral("update cdpac set pc_hfam = 'HF' where pc_mat = '000002'"));
    Tfrmhistoriaclinica j;
    j.show();
    testing_support::child<QPlainTextEdit>(j, QStringLiteral("ed_hfam"))->setPlainText(QStringLiteral("X"));
    testing_support::child<QPushButton>(j, QStringLiteral("btgravar"))->click();
    EXPECT_TRUE(j.isVisible());
    testing_support::child<QLineEdit>(j, QStringLiteral("ed_pac"))->setText(QStringLiteral("000002"));
    testing_support::child<QPushButton>(j, QStringLiteral("btsair"))->click();
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(nota("pc_hfam", QStringLiteral("000002")), QStringLiteral("HF"));
    // A note box takes at most 3999 characters from the user.
    auto* cirurgias = testing_support::child<QPlainTextEdit>(j, QStringLiteral("ed_cirurgias"));
    // btsair hid the window, so it is shown and activated again and the box is focused. This way
    // the Ctrl+V key event goes to that box.
    j.show();
    QApplication::setActiveWindow(&j);
    cirurgias->setFocus();
    // A paste of 4100 characters must be cut to 3999, dropping 101. The limit must hold for pasted
    // text, not only for typed text.
    QApplication::clipboard()->setText(QString(4100, QLatin1Char('a')));
    QTest::keyClick(cirurgias, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cirurgias->toPlainText().size(), 3999);
}

// mostra puts the visit number in retcodigo, opens the evolution display, and captures the
// read-only text as lines before leaving through btsair. The list stays empty if the dialog never
// appears.
class EvolutionDisplay : public NoteWindows {
protected:
    QStringList mostra(const QString& registro)
    {
        sessao().retcodigo = registro;
        auto j = criajanela(QStringLiteral("Tfrmeditacontasultaexibir"));
        EXPECT_EQ(j->windowTitle(), QStringLiteral("Exibição da Evolução Selecionada"));
        QStringList linhas;
        user.onDialog[QStringLiteral("frmeditacontasultaexibir")] = [&](QDialog& d) {
            auto* mm = testing_support::child<QTextEdit>(d, QStringLiteral("mm"));
            EXPECT_TRUE(mm->isReadOnly());
            // Splitting on '\n' gives one entry per line and an empty string for each blank line.
            linhas = mm->toPlainText().split(QLatin1Char('\n'));
            testing_support::child<QPushButton>(d, QStringLiteral("btsair"))->click();
            return d.result();
        };
        ui::executa(*j);
        return linhas;
    }
    // Builds the expected body: each of the nine banners, then the lines of the matching text.
    // textos.value(i) gives an empty string for a missing entry, and splitting it yields one empty
    // line. So banners({}) gives 18 lines: each banner followed by one blank.
    static QStringList banners(const QStringList& textos)
    {
        const char* const b[] = {
            " *************  QUEIXA PRINCIPAL   *************",  "**************     H.D. ATUAL      *************",
            "**************   EXAMES FÍSICOS    *************",  "**************    EXAME GERAL      *************",
            "***********  ANTECEDENTES FAMILIARES   **********", "************** EXAME COMPLEMENTAR    ************",
            "********    ANTECEDENTES PESSOAIS   ************",  "********   DIAGNÓSTICO E TRATAMENTO  *********",
            "**********  PRESCRIÇÃO DA RECEITA  ************"};
        QStringList l;
        for (int i = 0; i < 9; ++i)
            l << QString::fromUtf8(b[i]) << textos.value(i).split(QLatin1Char('\n'));
        return l;
    }
};

TEST_F(EvolutionDisplay, ShowsTheVisitUnderItsBanners)
{
    // hp_chd is stored with CR LF. The expected lines "LINHA 1" and "LINHA 2" carry no '\r', so
    // the display must split the text on the line break itself. hp_cexg is empty and shows as one
    // blank line under its banner.
    executa(QStringLiteral(
                "update cdhistp set hp_cqp = 'CEFALEIA', hp_chd = :chd, hp_cexl = 'PA 140X90', hp_cexg = '', "
                "hp_cantfam = 'MAE HAS', hp_cexc = 'ECG', hp_cantpes = 'HAS', hp_cdt = 'LOSARTANA', "
                "hp_receita = 'LOSARTANA 50MG' where hp_registro = 1"),
            {{QStringLiteral("chd"), QStringLiteral("LINHA 1\r\nLINHA 2")}});
    // The date comes from the server clock, not the local one. The time 08:00 comes from the demo
    // visit.
    const QString dia = DM().dataservidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    // The expected header is the kind line with date and time, the physician and plan line, a
    // blank, one text line of the demo visit, and another blank. The banners follow.
    QStringList esperado{QStringLiteral("Consulta dia: ") + dia + QStringLiteral(" as 08:00"),
                         QStringLiteral("Médico: ANA SOUZA Convênio: UNIMED CAMPINAS"), QString(),
                         QStringLiteral("CONSULTA DE ROTINA"), QString()};
    esperado << banners({QStringLiteral("CEFALEIA"), QStringLiteral("LINHA 1\nLINHA 2"), QStringLiteral("PA 140X90"),
                         QString(), QStringLiteral("MAE HAS"), QStringLiteral("ECG"), QStringLiteral("HAS"),
                         QStringLiteral("LOSARTANA"), QStringLiteral("LOSARTANA 50MG")});
    EXPECT_EQ(mostra(QStringLiteral("1")), esperado);
}

// Visit 2 is rewritten and reopened once for each kind. R and U give their own first line. A, X
// and E give no kind line, so the physician line comes first.
TEST_F(EvolutionDisplay, KindLineFollowsTheKind)
{
    const std::pair<const char*, const char*> casos[] = {
        {"R", "Retorno dia: "}, {"U", "Consulta de Urgência dia: "}, {"A", nullptr}, {"X", nullptr}, {"E", nullptr}};
    for (const auto& [tipo, linha] : casos) {
        executa(QStringLiteral("update cdhistp set hp_cr = :t where hp_registro = 2"),
                {{QStringLiteral("t"), QString::fromLatin1(tipo)}});
        const QStringList l = mostra(QStringLiteral("2"));
        if (linha)
            EXPECT_TRUE(l.value(0).startsWith(QString::fromUtf8(linha))) << tipo;
        else
            EXPECT_EQ(l.value(0), QStringLiteral("Médico: ANA SOUZA Convênio: PARTICULAR")) << tipo;
    }
}

// A visit that does not exist still yields the layout: an empty physician and plan line, three
// blanks, and each banner over one blank line. "1 or 1=1" must give the same lines, so the text
// must match neither visit 1 nor all visits.
TEST_F(EvolutionDisplay, MissingVisitStillShowsTheBanners)
{
    QStringList esperado{QStringLiteral("Médico:  Convênio: "), QString(), QString(), QString()};
    esperado << banners({});
    EXPECT_EQ(mostra(QStringLiteral("999")), esperado);
    EXPECT_EQ(mostra(QStringLiteral("1 or 1=1")), esperado) << "the number is bound, never pasted into the statement";
}

// With emprazao set to ORVALE, the lines after the five header lines are the complaint and hp_chd
// joined into one line. The trailing blank of 'PARTE 1 ' is kept, so the line reads "PARTE 1 PARTE
// 2". A blank follows, then a line taken from the stored demo visit, then a blank. Only the
// prescription keeps its banner, and the null hp_cexl adds no line.
TEST_F(EvolutionDisplay, OneTextInstallations)
{
    sessao().emprazao = QStringLiteral("ORVALE");
    executa(
        QStringLiteral("update cdhistp set hp_cqp = 'PARTE 1 ', hp_chd = 'PARTE 2', hp_cexl = null, "
                       "hp_receita = 'DIPIRONA' where hp_registro = 2"));
    const QStringList l = mostra(QStringLiteral("2"));
    EXPECT_EQ(l.mid(5), (QStringList{QStringLiteral("PARTE 1 PARTE 2"), QString(), QStringLiteral("DOR LOMBAR"),
                                     QString(), QStringLiteral("**********  PRESCRIÇÃO DA RECEITA  ************"),
                                     QStringLiteral("DIPIRONA")}));
}

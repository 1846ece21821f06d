// "Receita de Óculos": the values offered, the stored text and its refusals, the A5 printout read back
// and the road from the attendance editor's "Oftalmo".
#include "attendance/atendpac.h"
#include "attendance/registro.h"
#include "comum.h"
#include "consultation/registro.h"
#include "foundation/janelas.h"
#include "foundation/regras/extenso.h"
#include "prescriptions/receitaoculos.h"
#include "prescriptions/registro.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

using namespace receita_teste;
using atendimento_teste::coluna;
using testing_support::child;
using testing_support::ScriptedUser;

namespace {

// Finds the child of j named nome with the requested control type, taking a Latin-1 name so the
// tests can pass plain literals; every control lookup in this file goes through it.
template <typename T>
T* oculoscampo(QObject& j, const char* nome)
{
    return child<T>(j, QString::fromLatin1(nome));
}

// Counts every row of cdreceitaexame, whatever the patient, type or physician, so the tests can
// compare it before and after a click to tell whether a store wrote anything.
int oculosreceitas() { return db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdreceitaexame")).toInt(); }

// Puts valor as the combo's current text; the tests use it both for listed values and for typed
// ones outside the list, such as a '+1,00' cylinder, and for blanks.
void oculosdefine(QObject& j, const char* nome, const QString& valor)
{
    oculoscampo<QComboBox>(j, nome)->setCurrentText(valor);
}

}  // namespace

// Needs no window or database: each list is checked for its size, its blank first entry, its
// second and last values and one value somewhere inside.
TEST(OculosListas, OfferedValues)
{
    // tamanho is written as 1 plus the values because every list but the lenses opens with a blank
    // entry; 153 spheres matches +19,00 to -19,00 in steps of 0,25 (38 / 0,25 + 1), 32 cylinders
    // matches 0,00 to -7,75 (7,75 / 0,25 + 1), and 36 axes matches 5° to 180° in steps of 5.
    const struct {
        QStringList lista;
        int tamanho;
        const char *segundo, *ultimo;
        const char* tambem;
    } casos[] = {
        {oculos::esfericos(), 1 + 153, "+19,00", "-19,00", "0,00"},
        {oculos::cilindros(), 1 + 32, "0,00", "-7,75", "-0,25"},
        {oculos::eixos(), 1 + 36, "5°", "180°", "90°"},
        {oculos::adicoes(), 1 + 21, "0,00", "+5,00", "+0,25"},
        {oculos::lentes(), 5, "Bifocal", "progressiva foto", "Bifocal foto"},
    };
    for (const auto& c : casos) {
        // segundo is streamed with the failure so a wrong size tells which of the five lists it
        // came from.
        EXPECT_EQ(c.lista.size(), c.tamanho) << c.segundo;
        // value(0) gives an empty string rather than failing when the list itself is empty, so
        // this check stays defined even if the size check above has failed.
        EXPECT_TRUE(c.lista.value(0).isEmpty());
        EXPECT_EQ(c.lista.value(1), QString::fromUtf8(c.segundo));
        EXPECT_EQ(c.lista.last(), QString::fromUtf8(c.ultimo));
        EXPECT_TRUE(c.lista.contains(QString::fromUtf8(c.tambem))) << c.tambem;
    }
    // No "+0,00" nor "-0,00" among the spheres.
    EXPECT_EQ(oculos::esfericos().filter(QStringLiteral("0,00")).size(), 3);  // "+10,00", "0,00", "-10,00"
}

// Fixture for the glasses window: the base setup runs first, then the prescription windows are
// registered so criajanela can build them by class name; user scripts the dialogs and collects the
// messages shown.
class Oculos : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        registrajanelasreceitas();
    }
    // Builds the window as an opener would, filling the patient and the physician's code, name and
    // three stamp lines before showing it; the stores expect rc_mat '000001' and rc_medico '0001',
    // and the printout expects the stamp lines to appear.
    std::unique_ptr<QDialog> abre()
    {
        auto j = criajanela(QStringLiteral("Tfrmreceitaoculos"));
        definetexto(*j, QStringLiteral("ed_pac"), QStringLiteral("000001"));
        definetexto(*j, QStringLiteral("ed_nome"), QStringLiteral("MARIA APARECIDA DOS SANTOS"));
        definetexto(*j, QStringLiteral("ed_medicocod"), QStringLiteral("0001"));
        definetexto(*j, QStringLiteral("ed_medico"), QStringLiteral("DRA. ANA SOUZA"));
        definetexto(*j, QStringLiteral("ed_medico1"), QStringLiteral("CRM-SP 123456"));
        definetexto(*j, QStringLiteral("ed_medico2"), QStringLiteral("OFTALMOLOGIA"));
        definetexto(*j, QStringLiteral("ed_medico3"), QStringLiteral("RUA DAS FLORES 10"));
        // The window is shown before it is handed back: the focus and typing test makes it the
        // active window, which needs it on screen.
        j->show();
        return j;
    }
    // Prints through the preview into a PDF file and returns its first page's text.
    QString imprime(QDialog& j, const QString& nome, QSizeF* tamanho = nullptr)
    {
        // The PDF goes into the test workspace directory, so each test writes its own file.
        const QString pdf = ws.dir() + QLatin1Char('/') + nome;
        // The handler is kept in user.onDialog after imprime returns, so it captures the path by
        // value; it saves the preview to the PDF and rejects the dialog, so nothing reaches a
        // printer and the preview closes.
        user.onDialog[QStringLiteral("printPreview")] = [pdf](QDialog& d) {
            // The dialog shown under the name printPreview is taken to be a print::PreviewDialog;
            // savePdf must succeed or the reading below has no file.
            EXPECT_TRUE(static_cast<print::PreviewDialog&>(d).preview->savePdf(pdf));
            return int(QDialog::Rejected);
        };
        // The PDF is read right after this click, so the preview handler must have run during the
        // click itself.
        oculoscampo<QPushButton>(j, "BitBtn13")->click();
        pdftest::Pdf p(pdf);
        // The page size comes back in centimetres, as the A5 check compares it with 14.8 by 21.0.
        if (tamanho)
            *tamanho = p.size(0);
        return p.text(0);
    }
    ScriptedUser user;
};

// Checks the starting values, each required box refusing alone, then a full store whose text
// layout is compared exactly, and a second store of the same values.
TEST_F(Oculos, StoresAfterBothCylindersAndKeepsTheWindow)
{
    auto j = abre();
    // Both spheres start at '0,00' while the cylinders, axis, addition and lens start blank; so
    // only the two cylinders must be filled before a store is taken.
    EXPECT_EQ(oculoscampo<QComboBox>(*j, "ed_rec_oculos_od")->currentText(), QStringLiteral("0,00"));
    EXPECT_EQ(oculoscampo<QComboBox>(*j, "ed_rec_oculos_oe")->currentText(), QStringLiteral("0,00"));
    for (const char* n :
         {"ed_rec_oculos_odcil", "ed_rec_oculos_oecil", "ed_rec_oculos_odeixo", "ed_rec_oculos_adicao", "ed_lente"})
        EXPECT_TRUE(oculoscampo<QComboBox>(*j, n)->currentText().isEmpty()) << n;
    // The refusal text ends with a space and is compared exactly, so the space belongs to it.
    const QString falta = QString::fromUtf8("falta informação na receita ");
    // Each of the four required boxes refuses alone; blanks count as empty.
    const char* exigidos[] = {"ed_rec_oculos_oe", "ed_rec_oculos_odcil", "ed_rec_oculos_oecil", "ed_rec_oculos_od"};
    // For each required box, all four are first filled with '-1,00' and then only that one is
    // blanked with spaces; the refusal can then come only from that box, and the spaces show that
    // a text of blanks is taken as empty.
    for (const char* vazio : exigidos) {
        for (const char* n : exigidos)
            oculosdefine(*j, n, QStringLiteral("-1,00"));
        oculosdefine(*j, vazio, QStringLiteral("   "));
        // Messages are cleared before each click so the exact comparison sees only the message
        // from this click.
        user.messages.clear();
        oculoscampo<QPushButton>(*j, "btgravar")->click();
        EXPECT_EQ(user.messages, QStringList{falta}) << vazio;
    }
    // None of the four refused clicks wrote a row.
    EXPECT_EQ(oculosreceitas(), 0);

    oculosdefine(*j, "ed_rec_oculos_od", QStringLiteral("+2,25"));
    oculosdefine(*j, "ed_rec_oculos_odcil", QStringLiteral("+1,00"));  // typed, outside the list
    oculosdefine(*j, "ed_rec_oculos_odeixo", QString::fromUtf8("90°"));
    // The pupillary distances are line edits, not combos, so they are set with setText.
    oculoscampo<QLineEdit>(*j, "ed_dp_od")->setText(QStringLiteral("32"));
    oculosdefine(*j, "ed_rec_oculos_oe", QStringLiteral("+2,00"));
    oculosdefine(*j, "ed_rec_oculos_oecil", QStringLiteral("-0,50"));
    oculosdefine(*j, "ed_rec_oculos_adicao", QStringLiteral("+1,50"));
    oculosdefine(*j, "ed_lente", QStringLiteral("Progressiva"));
    oculoscampo<QPlainTextEdit>(*j, "ed_medicacao")->setPlainText(QStringLiteral("Uso constante\nRetorno em 1 ano"));
    user.messages.clear();
    oculoscampo<QPushButton>(*j, "btgravar")->click();
    // After a store the window stays open, so the physician can store another prescription from
    // the same values.
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Receita gravada com sucesso")});
    EXPECT_TRUE(j->isVisible());
    ASSERT_EQ(oculosreceitas(), 1);
    // The new row carries the patient from ed_pac, the physician code from ed_medicocod, type 'R',
    // user 'MED', today's date and a time five characters long, as hh:mm.
    EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdreceitaexame where rc_mat = '000001' and "
                                                      "rc_medico = '0001' and rc_tipo = 'R' and rc_usuario = 'MED' and "
                                                      "rc_data = current_date and char_length(rc_hora) = 5"))
                  .toInt(),
              1);
    // The stored text joins its lines with CRLF, including the remarks' own line break; the left
    // eye's axis and distance were never set, so their labels stay with empty values, as in 'Eixo
    // D.P. '.
    const QString texto = QString::fromUtf8(
        "Óculos \r\nOD Esf. +2,25 Cil. +1,00 Eixo 90° D.P. 32\r\n"
        "OE Esf. +2,00 Cil. -0,50 Eixo  D.P. \r\nAdição para perto: +1,50\r\n"
        "Lente: Progressiva\r\nUso constante\r\nRetorno em 1 ano");
    EXPECT_EQ(coluna(QStringLiteral("select rc_texto from cdreceitaexame")), texto);
    // Each store is a new row.
    oculoscampo<QPushButton>(*j, "btgravar")->click();
    EXPECT_EQ(oculosreceitas(), 2);
}

TEST_F(Oculos, RemarksStopAt150CharactersTypedOrPasted)
{
    auto j = abre();
    // The window is made active and the box given focus so the paste and the key clicks reach it
    // as user input.
    QApplication::setActiveWindow(j.get());
    auto* m = oculoscampo<QPlainTextEdit>(*j, "ed_medicacao");
    m->setFocus();
    // 200 pasted characters are cut to the first 150.
    testing_support::pasteText(m, QString(200, QLatin1Char('a')));
    EXPECT_EQ(m->toPlainText(), QString(150, QLatin1Char('a')));
    // At 150 characters, typed keys add nothing.
    QTest::keyClicks(m, QStringLiteral("bc"));
    EXPECT_EQ(m->toPlainText(), QString(150, QLatin1Char('a')));
    // A text the program puts there is not the user's typing: kept whole.
    m->setPlainText(QString(200, QLatin1Char('b')));
    EXPECT_EQ(m->toPlainText(), QString(200, QLatin1Char('b')));
}

// Prints twice through the preview: first with every value filled, on an A5 portrait page, then
// with the addition and lens emptied after the session's emprazao changes.
TEST_F(Oculos, PrintsTheTemplateWithTheValues)
{
    auto j = abre();
    // A value holding a tag stays text.
    definetexto(*j, QStringLiteral("ed_nome"), QStringLiteral("JOAO {data} {od_cil}"));
    oculosdefine(*j, "ed_rec_oculos_od", QStringLiteral("+3,75"));
    oculosdefine(*j, "ed_rec_oculos_odcil", QStringLiteral("-1,25"));
    oculosdefine(*j, "ed_rec_oculos_odeixo", QString::fromUtf8("175°"));
    oculoscampo<QLineEdit>(*j, "ed_dp_od")->setText(QStringLiteral("31"));
    oculosdefine(*j, "ed_rec_oculos_oe", QStringLiteral("-4,50"));
    oculosdefine(*j, "ed_rec_oculos_oecil", QStringLiteral("-2,00"));
    oculosdefine(*j, "ed_rec_oculos_oeeixo", QString::fromUtf8("10°"));
    oculoscampo<QLineEdit>(*j, "ed_dp_oe")->setText(QStringLiteral("30"));
    // An addition of '0,00' still prints its line, unlike the empty addition of the second
    // printout.
    oculosdefine(*j, "ed_rec_oculos_adicao", QStringLiteral("0,00"));
    oculosdefine(*j, "ed_lente", QStringLiteral("Bifocal"));
    oculoscampo<QPlainTextEdit>(*j, "ed_medicacao")->setPlainText(QStringLiteral("Colirio X"));
    QSizeF pagina;
    // Printing goes through imprime, which fills pagina with the first page's size.
    const QString t = imprime(*j, QStringLiteral("oculos.pdf"), &pagina);
    for (const char* esperado : {"JOAO {data} {od_cil}", "+3,75", "-1,25", "175°", "31", "-4,50", "-2,00", "10°", "30",
                                 "Adição para perto: 0,00", "Lente: Bifocal", "Colirio X", "DRA. ANA SOUZA",
                                 "CRM-SP 123456", "OFTALMOLOGIA", "RUA DAS FLORES 10", "Esf.", "O.D.", "O.E."})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // The date is expected as dataextenso writes 05/03/2024.
    EXPECT_TRUE(t.contains(dataextenso(QStringLiteral("05/03/2024")))) << t.toStdString();
    // No tag starting with '{medico' may be left in any letter case: every physician tag has to be
    // replaced.
    EXPECT_FALSE(t.contains(QLatin1Char('{') + QStringLiteral("medico"), Qt::CaseInsensitive)) << t.toStdString();
    // A5 portrait.
    EXPECT_NEAR(pagina.width(), 14.8, 0.2);
    EXPECT_NEAR(pagina.height(), 21.0, 0.2);
    // Printing writes no prescription row.
    EXPECT_EQ(oculosreceitas(), 0);

    // Empty addition and lens leave their lines empty; each print starts from the unfilled template.
    oculosdefine(*j, "ed_rec_oculos_adicao", QString());
    oculosdefine(*j, "ed_lente", QString());
    // With the session's emprazao changed, the second printout comes out wider than tall.
    sessao().emprazao = QString::fromUtf8("xxClínica de Olhos de Valdorina");
    const QString t2 = imprime(*j, QStringLiteral("oculos2.pdf"), &pagina);
    EXPECT_FALSE(t2.contains(QString::fromUtf8("Adição"))) << t2.toStdString();
    EXPECT_FALSE(t2.contains(QStringLiteral("Lente:"))) << t2.toStdString();
    // The right sphere set for the first print still appears, so only the cleared fields lost
    // their lines.
    EXPECT_TRUE(t2.contains(QStringLiteral("+3,75"))) << t2.toStdString();
    EXPECT_GT(pagina.width(), pagina.height());
}

// Goes from the desk's waiting list to the ophthalmic attendance editor and from its glasses
// button to the glasses window, storing there and checking the editor's list grows by one row.
TEST_F(Oculos, RoadFromTheAttendanceEditor)
{
    // The desk opens attendance and consultation windows by class name, so both modules' windows
    // are registered before it is built.
    registrajanelasatendimento();
    registrajanelasconsulta();
    sessao().usadm = QStringLiteral("N");
    // The waiting list is today's.
    sessao().datasis = DM().dataservidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    int antes = -1, depois = -1;
    QString nome, medico;
    // In the glasses window, only the two cylinders need filling, as the spheres start at '0,00';
    // the window is then stored and closed, and its result is handed back.
    user.onDialog[QStringLiteral("frmreceitaoculos")] = [&](QDialog& o) {
        nome = oculoscampo<QLineEdit>(o, "ed_nome")->text();
        medico = oculoscampo<QLineEdit>(o, "ed_medico")->text();
        oculosdefine(o, "ed_rec_oculos_odcil", QStringLiteral("-0,75"));
        oculosdefine(o, "ed_rec_oculos_oecil", QStringLiteral("-0,50"));
        oculoscampo<QPushButton>(o, "btgravar")->click();
        oculoscampo<QPushButton>(o, "btsair")->click();
        return o.result();
    };
    // The glasses window opens and closes within the BitBtn13 click, so the row count of DBGrid2
    // taken after the click shows the stored prescription.
    user.onDialog[QStringLiteral("frmeditaconsulta4")] = [&](QDialog& e) {
        auto* grade = oculoscampo<QTableWidget>(e, "DBGrid2");
        antes = grade->rowCount();
        auto* b = oculoscampo<QPushButton>(e, "BitBtn13");
        EXPECT_TRUE(b->isEnabled());
        b->click();
        depois = grade->rowCount();
        return int(QDialog::Rejected);
    };
    Tfrmatendpaciente3 d;
    d.show();
    // The row of visit 3 is chosen from the waiting list; if no row has it, none is selected and
    // the check that the glasses window was shown fails.
    auto* grade = oculoscampo<QTableWidget>(d, "pesq_cons");
    for (int i = 0; i < grade->rowCount(); ++i)
        if (d.linhaespera(i).value(QStringLiteral("hp_registro")).toInt() == 3)
            grade->setCurrentCell(i, 1);
    // btatender opens the attendance editor, whose handler drives the rest of the road.
    oculoscampo<QPushButton>(d, "btatender")->click();
    ASSERT_TRUE(user.dialogsShown.contains(QStringLiteral("frmreceitaoculos")))
        << user.dialogsShown.join('|').toStdString();
    EXPECT_EQ(depois, antes + 1);
    EXPECT_EQ(nome, QStringLiteral("ANA BEATRIZ OLIVEIRA LIMA"));
    EXPECT_FALSE(medico.isEmpty());
    EXPECT_TRUE(user.messages.contains(QStringLiteral("Receita gravada com sucesso")))
        << user.messages.join('|').toStdString();
    // Firebird's containing finds the right cylinder inside the stored text, showing the store
    // came from this road's values.
    EXPECT_EQ(db::scalar(DM().bdqhm(),
                         QStringLiteral("select count(*) from cdreceitaexame where rc_texto containing 'Cil. -0,75'"))
                  .toInt(),
              1);
}

// A trigger that raises an exception on every insert into cdreceitaexame makes the store fail, so
// the window's failure branch runs.
TEST_F(Oculos, RefusedInsertKeepsTheValues)
{
    atendimento_teste::executa(QStringLiteral("create exception e_oculos 'falha'"));
    atendimento_teste::executa(
        QStringLiteral("create trigger t_oculos for cdreceitaexame before insert as begin exception e_oculos; end"));
    auto j = abre();
    oculosdefine(*j, "ed_rec_oculos_odcil", QStringLiteral("-0,25"));
    oculosdefine(*j, "ed_rec_oculos_oecil", QStringLiteral("-0,25"));
    oculoscampo<QPushButton>(*j, "btgravar")->click();
    // The failure is reported once, with this exact text.
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8("Receita não cadastrada !")});
    EXPECT_TRUE(j->isVisible());
    // The values the user entered are still in the boxes after the failed insert.
    EXPECT_EQ(oculoscampo<QComboBox>(*j, "ed_rec_oculos_odcil")->currentText(), QStringLiteral("-0,25"));
    // The trigger is dropped before the count; zero rows shows the refused insert left nothing
    // behind.
    atendimento_teste::executa(QStringLiteral("drop trigger t_oculos"));
    EXPECT_EQ(oculosreceitas(), 0);
}

TEST_F(Oculos, PatientDocumentsOpenForThePatient)
{
    // A minimal dialog is registered under the class name Tfrmdocpront with just an ed_prt line
    // edit, enough to see which patient the button hands over.
    registrajanela(QStringLiteral("Tfrmdocpront"), [] {
        auto d = std::make_unique<QDialog>();
        d->setObjectName(QStringLiteral("frmdocpront"));
        auto* e = new QLineEdit(d.get());
        e->setObjectName(QStringLiteral("ed_prt"));
        return d;
    });
    // A value already in retcodigo before the click; the check at the end shows the button clears
    // it.
    sessao().retcodigo = QStringLiteral("6");
    auto j = abre();
    QString prt;
    user.onDialog[QStringLiteral("frmdocpront")] = [&](QDialog& d) {
        prt = oculoscampo<QLineEdit>(d, "ed_prt")->text();
        return int(QDialog::Rejected);
    };
    oculoscampo<QPushButton>(*j, "BitBtn1")->click();
    // The registration is removed right after the click, once the dialog has been seen.
    desregistrajanela(QStringLiteral("Tfrmdocpront"));
    EXPECT_EQ(prt, QStringLiteral("000001"));
    EXPECT_TRUE(sessao().retcodigo.isEmpty());
}

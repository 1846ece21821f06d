// The shared sheets: read by everyone, saved by administrators, carried through the working file.
#include "foundation/escritorio/planilha.h"
#include "fixture.h"
#include "platform/editor/editorwidget.h"
#include "platform/richtext/richtext.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>

namespace {

// Builds a stored sheet from plain text by passing it through a QTextDocument and richtext::write.
// The tests seed cdplanilha in the same encoding the window reads, and they expect the window to
// show exactly the given text, for example "ESCALA ANTIGA".
QByteArray rtfcomtexto(const QString& texto)
{
    QTextDocument d;
    d.setPlainText(texto);
    return richtext::write(d);
}

// The text a stored sheet shows once read back.
QString textodartf(const QByteArray& rtf)
{
    QTextDocument d;
    // Goes through richtext::read, like the window does, so the tests compare the text a user
    // would see rather than the stored bytes, which can differ in formatting.
    richtext::read(rtf, d);
    return d.toPlainText();
}

// Reads one column of cdplanilha as raw bytes. The column name is spliced into the SQL, so callers
// pass only dc_consultorio or dc_particular. Comparing bytes rather than decoded text lets a test
// prove the other sheet was not rewritten at all.
QByteArray planilhagravada(const QString& coluna)
{
    return db::scalar(DM().bdqhm(), QStringLiteral("select %1 from cdplanilha").arg(coluna)).toByteArray();
}

// Sets both sheets in every row of cdplanilha in one update. It is an update, so it only has an
// effect while the row exists. Callers pass QByteArray() for a sheet they want blank.
void defineplanilhas(const QByteArray& cons, const QByteArray& part)
{
    db::execute(DM().bdqhm(), QStringLiteral("update cdplanilha set dc_consultorio = :c, dc_particular = :p"),
                {{QStringLiteral("c"), cons}, {QStringLiteral("p"), part}});
}

// Searches only the root frame's direct children and returns the first table found, or nullptr
// when there is none. A table nested inside another frame is not found.
QTextTable* primeiratabela(QTextDocument* d)
{
    for (QTextFrame* f : d->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            return t;
    return nullptr;
}

// Focuses the editor's text box and moves the caret to the end before typing. The new text is
// therefore appended to whatever the window loaded: a loaded "TABELA" followed by " NOVA" reads
// "TABELA NOVA".
void digitanofim(Tfrmplanilha& j, const QString& texto)
{
    QTextEdit* e = child<richtext::EditorWidget>(j, QStringLiteral("editor"))->textEdit();
    e->setFocus(Qt::MouseFocusReason);
    e->moveCursor(QTextCursor::End);
    testing_support::typeText(e, texto);
}

}  // namespace

TEST_F(Escritorio, AdministratorSavesAPriceTableWithATableAndSeesItAgain)
{
    // The consultorio sheet gets text and the particular sheet starts blank. The first opening of
    // the price table is then empty, and the consultorio bytes can later be compared unchanged.
    defineplanilhas(rtfcomtexto(QStringLiteral("ESCALA DOS CONSULTORIOS")), QByteArray());
    const QByteArray consultorios = planilhagravada(QStringLiteral("dc_consultorio"));
    ASSERT_TRUE(janeladisponivel(QStringLiteral("Tfrmplanilha")));
    int aberturas = 0;
    // Runs on each opening of the window. aberturas tells the first run, which builds and saves
    // the table, from the second, which checks what was read back.
    user.onDialog[QStringLiteral("frmplanilha")] = [&](QDialog& d) {
        auto& j = static_cast<Tfrmplanilha&>(d);
        QApplication::setActiveWindow(&j);
        ++aberturas;
        // The main window's button sets the return code to PART before the window opens. The test
        // below shows that PART selects the dc_particular column.
        EXPECT_EQ(sessao().retcodigo, QStringLiteral("PART"));
        EXPECT_TRUE(child<QPushButton>(j, QStringLiteral("btgravar"))->isVisible());
        EXPECT_TRUE(j.isMaximized());
        const richtext::PageSetup p = child<richtext::EditorWidget>(j, QStringLiteral("editor"))->pageSetup();
        EXPECT_FALSE(p.landscape);
        // Page sizes are in twips, 1440 per inch. 11906 × 16838 twips is 210 × 297 mm.
        EXPECT_EQ(p.paper, QSizeF(11906, 16838)) << "A4";
        EXPECT_EQ(p.margins, QMarginsF(720, 1440, 1701, 1440));
        EXPECT_EQ(child<richtext::EditorWidget>(j, QStringLiteral("editor"))->zoom(), 100);
        EXPECT_EQ(child<richtext::EditorWidget>(j, QStringLiteral("editor"))->textEdit()->lineWrapMode(),
                  QTextEdit::FixedPixelWidth);
        // The text width is 11906 − 720 − 1701 = 9485 twips. 9485 / 1440 × 96 ≈ 632.3 px, which is
        // rounded to 632.
        EXPECT_EQ(child<richtext::EditorWidget>(j, QStringLiteral("editor"))->textEdit()->lineWrapColumnOrWidth(), 632)
            << "16.7 cm of text at 96 dpi";
        QTextDocument* doc = child<richtext::EditorWidget>(j, QStringLiteral("editor"))->textEdit()->document();
        if (aberturas == 1) {
            EXPECT_TRUE(doc->toPlainText().isEmpty());
            // The insert-table action asks for the size through an input box. This queued answer
            // gives 2 rows and 3 columns, which the second opening checks.
            user.inputAnswers.push_back(QStringLiteral("2x3"));
            child<richtext::EditorWidget>(j, QStringLiteral("editor"))->textEdit()->setFocus(Qt::MouseFocusReason);
            child<richtext::EditorWidget>(j, QStringLiteral("editor"))->insertTableAction->trigger();
            // The caret is left in the first cell of the new table, so "CONSULTA" lands in cell
            // (0,0).
            testing_support::typeText(child<richtext::EditorWidget>(j, QStringLiteral("editor"))->textEdit(),
                                      QStringLiteral("CONSULTA"));
            QTest::keyClick(child<richtext::EditorWidget>(j, QStringLiteral("editor"))->textEdit(), Qt::Key_Right);
            child<richtext::EditorWidget>(j, QStringLiteral("editor"))->boldAction->trigger();
            child<QComboBox>(j, QStringLiteral("ColorList"))->setFocus(Qt::MouseFocusReason);
            // Down in the colour list picks the next entry. The expected entry is Vermelho, which
            // the second opening checks as a red foreground on the typed value.
            QTest::keyClick(child<QComboBox>(j, QStringLiteral("ColorList")), Qt::Key_Down);
            EXPECT_EQ(child<QComboBox>(j, QStringLiteral("ColorList"))->currentText(), QStringLiteral("Vermelho"));
            testing_support::typeText(child<richtext::EditorWidget>(j, QStringLiteral("editor"))->textEdit(),
                                      QStringLiteral("250,00"));
            child<richtext::EditorWidget>(j, QStringLiteral("editor"))->zoomInAction->trigger();
            EXPECT_EQ(child<richtext::EditorWidget>(j, QStringLiteral("editor"))->zoom(), 110);
            // At 110% the wrap width scales with the zoom: 632.3 × 1.1 ≈ 695.6, which is rounded
            // to 696.
            EXPECT_EQ(child<richtext::EditorWidget>(j, QStringLiteral("editor"))->textEdit()->lineWrapColumnOrWidth(),
                      696)
                << "the page grows with the zoom";
            // Zooming back out returns the editor to 100 before the save.
            child<richtext::EditorWidget>(j, QStringLiteral("editor"))->zoomOutAction->trigger();
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
            EXPECT_EQ(testing_support::filesContaining(ws.dir(), "CONSULTA"), QStringList())
                << "handed to the database in memory, no copy in the working folder";
        } else {
            QTextTable* t = primeiratabela(doc);
            EXPECT_TRUE(t);
            if (t) {
                EXPECT_EQ(t->rows(), 2);
                EXPECT_EQ(t->columns(), 3);
                QTextCursor c0 = t->cellAt(0, 0).firstCursorPosition();
                // Extends the cursor from the cell's first position to its last, so the selection
                // covers exactly the text of cell (0,0).
                c0.setPosition(t->cellAt(0, 0).lastCursorPosition().position(), QTextCursor::KeepAnchor);
                EXPECT_EQ(c0.selectedText(), QStringLiteral("CONSULTA"));
                const QTextCursor valor = doc->find(QStringLiteral("250,00"));
                // Column 1 proves that the Right key moved exactly one cell before "250,00" was
                // typed.
                EXPECT_EQ(t->cellAt(valor).column(), 1);
                EXPECT_EQ(valor.charFormat().fontWeight(), QFont::Bold);
                EXPECT_EQ(valor.charFormat().foreground().color(), QColor(Qt::red));
                EXPECT_NE(c0.charFormat().fontWeight(), QFont::Bold);
            }
        }
        // Each opening leaves through btsair. The dialog's result is handed back to whatever
        // opened the window.
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
        return j.result();
    };
    // Logs in as an administrator and clicks the price-table button twice, which gives the two
    // openings counted by aberturas.
    loga(QStringLiteral("ADM"), QStringLiteral("ADMIN"), [&](Tfrmprincipal& p) {
        auto* bt = child<QPushButton>(p, QStringLiteral("bttabelaparticular"));
        EXPECT_TRUE(bt->isEnabled());
        QTest::mouseClick(bt, Qt::LeftButton);
        // The return code is cleared after the window closes, so a later window does not inherit
        // PART.
        EXPECT_TRUE(sessao().retcodigo.isEmpty()) << "emptied once the window is gone";
        QTest::mouseClick(bt, Qt::LeftButton);
    });
    EXPECT_EQ(aberturas, 2);
    // This message is the one a failed save shows, as the failed-save test demonstrates. Its
    // absence means the save went through.
    EXPECT_FALSE(user.messages.contains(QStringLiteral("documento não cadastrado !")));
    EXPECT_EQ(planilhagravada(QStringLiteral("dc_consultorio")), consultorios) << "the other sheet is untouched";
    // The particular sheet is now stored as RTF, where before it was blank.
    EXPECT_TRUE(planilhagravada(QStringLiteral("dc_particular")).startsWith("{\\rtf"));
}

TEST_F(Escritorio, EachSheetSavesOnlyItsOwnColumn)
{
    // Each case names the mode set by a button, the column that mode must write, the column it
    // must leave alone, and the button on the main window.
    const struct {
        const char* modo;
        const char* coluna;
        const char* outra;
        const char* botao;
    } casos[] = {
        {"CONS", "dc_consultorio", "dc_particular", "btescalaconsultorios"},
        {"PART", "dc_particular", "dc_consultorio", "bttabelaparticular"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        // Both sheets are reseeded on every pass. Otherwise the second case would start from text
        // the first case had already extended.
        defineplanilhas(rtfcomtexto(QStringLiteral("ESCALA ANTIGA")), rtfcomtexto(QStringLiteral("TABELA ANTIGA")));
        const QString propria = QLatin1String(c.coluna);
        const QString outra = QLatin1String(c.outra);
        const QByteArray antes = planilhagravada(outra);
        QString visto;
        user.onDialog[QStringLiteral("frmplanilha")] = [&](QDialog& d) {
            auto& j = static_cast<Tfrmplanilha&>(d);
            visto = child<richtext::EditorWidget>(j, QStringLiteral("editor"))->textEdit()->toPlainText();
            digitanofim(j, QStringLiteral(" NOVA"));
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
            return j.result();
        };
        loga(QStringLiteral("ADM"), QStringLiteral("ADMIN"), [&](Tfrmprincipal& p) {
            QTest::mouseClick(child<QPushButton>(p, QLatin1String(c.botao)), Qt::LeftButton);
        });
        // The window shows the sheet of its own mode: CONS shows the scale and PART shows the
        // price table.
        EXPECT_EQ(visto, propria == QLatin1String("dc_consultorio") ? QStringLiteral("ESCALA ANTIGA")
                                                                    : QStringLiteral("TABELA ANTIGA"));
        // Only the window's own column gains " NOVA". The other column keeps its bytes, as checked
        // next.
        EXPECT_EQ(textodartf(planilhagravada(propria)), visto + QStringLiteral(" NOVA"));
        EXPECT_EQ(planilhagravada(outra), antes);
        // The save updates the existing row and does not insert a second one.
        EXPECT_EQ(coluna("select count(*) from cdplanilha"), QStringLiteral("1"));
    }
}

TEST_F(Escritorio, OnlyAnAdministratorSavesASheet)
{
    defineplanilhas(rtfcomtexto(QStringLiteral("ESCALA")), rtfcomtexto(QStringLiteral("TABELA")));
    const QByteArray antes = planilhagravada(QStringLiteral("dc_particular"));
    // Each case gives the administrator flag and the mode, whether the save button is visible, and
    // the text the window shows. Only flag "S" shows the button. An unknown or empty mode opens
    // empty even for an administrator.
    const struct {
        const char* adm;
        const char* modo;
        bool grava;
        const char* texto;
    } casos[] = {
        {"S", "PART", true, "TABELA"}, {"N", "PART", false, "TABELA"}, {"", "PART", false, "TABELA"},
        {"", "CONS", false, "ESCALA"}, {"S", "XYZ", false, ""},        {"S", "", false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.adm) + "/" + c.modo);
        entra(QStringLiteral("ADM"), QLatin1String(c.adm));
        // Sets the return code directly, as the main window's buttons would, so that modes the
        // buttons never send can be tried.
        sessao().retcodigo = QLatin1String(c.modo);
        abre(QStringLiteral("Tfrmplanilha"), [&](QDialog& d) {
            auto& j = static_cast<Tfrmplanilha&>(d);
            EXPECT_EQ(child<QPushButton>(j, QStringLiteral("btgravar"))->isVisible(), c.grava);
            EXPECT_EQ(child<richtext::EditorWidget>(j, QStringLiteral("editor"))->textEdit()->toPlainText(),
                      QLatin1String(c.texto));
            // The text can still be changed on the screen; a save behind the button's back is refused.
            digitanofim(j, QStringLiteral(" X"));
            // Where the button is hidden, the save is called directly. dc_particular must still
            // match antes. In the one case with a visible button nothing is clicked, so that case
            // saves nothing either.
            if (!c.grava)
                j.btgravarClick();
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
        });
        EXPECT_EQ(planilhagravada(QStringLiteral("dc_particular")), antes);
    }
    // A refused save is silent: no case may produce any message.
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
}

TEST_F(Escritorio, WithoutTheRowTheSheetOpensEmptyAndTheSaveCreatesIt)
{
    // With the row gone, reading finds nothing to show. The first save then has to create the row.
    db::execute(DM().bdqhm(), QStringLiteral("delete from cdplanilha"));
    entra(QStringLiteral("ADM"), QStringLiteral("S"));
    sessao().retcodigo = QStringLiteral("CONS");
    for (int vez = 0; vez < 2; ++vez)
        abre(QStringLiteral("Tfrmplanilha"), [&](QDialog& d) {
            auto& j = static_cast<Tfrmplanilha&>(d);
            // The first opening types and saves. The second opening must show that text read back
            // from the new row.
            if (vez == 0) {
                EXPECT_TRUE(
                    child<richtext::EditorWidget>(j, QStringLiteral("editor"))->textEdit()->toPlainText().isEmpty());
                digitanofim(j, QStringLiteral("SALA 1: DR. JOSE"));
                QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
            } else {
                EXPECT_EQ(child<richtext::EditorWidget>(j, QStringLiteral("editor"))->textEdit()->toPlainText(),
                          QStringLiteral("SALA 1: DR. JOSE"));
            }
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
        });
    // Exactly one row exists after the save. The second opening did not add another.
    EXPECT_EQ(coluna("select count(*) from cdplanilha"), QStringLiteral("1"));
    // Saving the CONS sheet into a new row leaves the particular sheet empty.
    EXPECT_TRUE(planilhagravada(QStringLiteral("dc_particular")).isEmpty());
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
}

TEST_F(Escritorio, AFailedSheetSaveKeepsTheTextAndTheStoredSheet)
{
    defineplanilhas(QByteArray(), rtfcomtexto(QStringLiteral("TABELA")));
    const QByteArray antes = planilhagravada(QStringLiteral("dc_particular"));
    // The exception and the before-update trigger make every update of cdplanilha fail, which is
    // how a failed save is produced.
    db::execute(DM().bdqhm(), QStringLiteral("create exception e_teste 'falha'"));
    db::execute(DM().bdqhm(),
                QStringLiteral("create trigger t_teste for cdplanilha before update as begin exception e_teste; end"));
    entra(QStringLiteral("ADM"), QStringLiteral("S"));
    sessao().retcodigo = QStringLiteral("PART");
    abre(QStringLiteral("Tfrmplanilha"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmplanilha&>(d);
        digitanofim(j, QStringLiteral(" NOVA"));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btgravar")), Qt::LeftButton);
        // The failure reaches the user as exactly one message.
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("documento não cadastrado !")});
        EXPECT_EQ(child<richtext::EditorWidget>(j, QStringLiteral("editor"))->textEdit()->toPlainText(),
                  QStringLiteral("TABELA NOVA"));
        EXPECT_TRUE(j.isVisible()) << "the window stays open for another try";
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
    EXPECT_EQ(planilhagravada(QStringLiteral("dc_particular")), antes);
    // A failed update is not followed by an insert: the single row stays single.
    EXPECT_EQ(coluna("select count(*) from cdplanilha"), QStringLiteral("1"));
}

TEST_F(Escritorio, ASheetThatCannotBeReadIsNotSavedOver)
{
    // Without the table the initial read fails. The window must then refuse to save, so the empty
    // editor cannot overwrite a sheet it never read.
    db::execute(DM().bdqhm(), QStringLiteral("drop table cdplanilha"));
    entra(QStringLiteral("ADM"), QStringLiteral("S"));
    sessao().retcodigo = QStringLiteral("PART");
    abre(QStringLiteral("Tfrmplanilha"), [&](QDialog& d) {
        auto& j = static_cast<Tfrmplanilha&>(d);
        EXPECT_EQ(user.messages.size(), 1) << "the database's error";
        EXPECT_FALSE(child<QPushButton>(j, QStringLiteral("btgravar"))->isVisible());
        EXPECT_TRUE(child<richtext::EditorWidget>(j, QStringLiteral("editor"))->textEdit()->toPlainText().isEmpty());
        digitanofim(j, QStringLiteral("X"));
        j.btgravarClick();
        // The message count stays at 1, so the direct save added no second database message.
        EXPECT_EQ(user.messages.size(), 1) << "no save was tried";
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
    });
}

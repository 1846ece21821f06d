// The report text editor: what Save stores under each document key, Print by the layout code, the
// ruler, the questions on closing and opening, and the twin that stores nothing.
#include "imaging/editor.h"
#include "foundation/janelas.h"
#include "imaging/editor_receita.h"
#include "imaging/registro.h"
#include "imaging/regras/modelovideo.h"
#include "laudofixture.h"
#include "platform/editor/editorwidget.h"
#include "platform/richtext/richtext.h"

#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace {

using testing_support::child;

// Answers the next Yes/No/Cancel question with `botao` ("Sim", "Nao", "Cancelar"); its text goes to
// user.cancelQuestions, emptied here.
void responde(testing_support::ScriptedUser& user, const char* botao)
{
    // "Sim" answers Yes, "Nao" answers No, and any other text gives nullopt, which stands for
    // Cancel. Clearing cancelQuestions leaves only the question that this answer meets.
    const QString b = QString::fromLatin1(botao);
    user.cancelQuestions.clear();
    user.cancelAnswers.push_back(b == QLatin1String("Sim")   ? std::optional<bool>(true)
                                 : b == QLatin1String("Nao") ? std::optional<bool>(false)
                                                             : std::nullopt);
}

// Fixture with a template table of exactly seven rows and a stored report text "texto antigo". The
// key tests rely on template 007 being the last one created and on that report row being present.
class Editor : public laudoteste::Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        // The demo templates aside: these tests count codes from an empty table.
        db::execute(DM().bdqhm(), QStringLiteral("delete from cdmodelovideo"));
        for (int i = 1; i <= 7; ++i) {
            Modelovideo m;
            m.nome = QStringLiteral("MODELO %1").arg(i);
            // gravamodelo returns an empty string when it succeeds, so any error text stops the
            // set-up.
            ASSERT_EQ(gravamodelo(m), QString());
        }
        gravaexame({1}, {1});
        gravatexto("{\\rtf1\\ansi texto antigo\\par}");
    }
    // The key is put in the session before the window is built. The text is loaded only when one
    // is given, so a print test can open an empty editor.
    std::unique_ptr<Tfrmeditor> abre(const QString& chave, const QByteArray& texto = QByteArray())
    {
        sessao().chaveeditor = chave;
        auto w = std::make_unique<Tfrmeditor>();
        if (!texto.isEmpty())
            w->carrega(texto);
        w->show();
        w->activateWindow();
        // Waits for activation so that Ctrl+O, Ctrl+N and typed keys reach the window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    static QTextEdit* texto(QWidget& w) { return child<QTextEdit>(w, QStringLiteral("Editor")); }
    static void escreve(QWidget& w, const QString& t)
    {
        QTextEdit* e = texto(w);
        e->moveCursor(QTextCursor::End);
        testing_support::typeText(e, t);
    }
    static void grava(QWidget& w) { child<QAction>(w, QStringLiteral("SaveButton"))->trigger(); }
    // Reads md_tem as text, or md_texto converted from RTF to plain text, so the tests can search
    // it with contains().
    QString modelo(const QString& cd, const char* coluna)
    {
        const QVariant v = testing_support::firstRow(DM().bdqhm(),
                                                     QStringLiteral("select md_tem, md_texto from cdmodelovideo "
                                                                    "where md_codigo = :c"),
                                                     {{QStringLiteral("c"), cd}})
                               .value(QString::fromLatin1(coluna));
        return QString::fromLatin1(coluna) == QLatin1String("md_texto") ? richtext::toPlainText(v.toByteArray())
                                                                        : v.toString();
    }
};

// Save stores the screen text according to the key's prefix. M007 goes to template 007 and marks
// md_tem 'S'; L0000010010 goes to the report of 000001/0010; X123 goes to neither, and shows no
// message.
TEST_F(Editor, SaveStoresTheTextOnScreenUnderItsKey)
{
    const struct {
        const char* chave;
        bool modelo;  // template 007 receives the text
        bool laudo;   // the report row receives the text
    } casos[] = {
        {"M007", true, false},
        {"L0000010010", false, true},
        {"X123", false, false},
    };
    for (const auto& c : casos) {
        auto w = abre(QString::fromLatin1(c.chave), "{\\rtf1\\ansi Texto do modelo\\par}");
        escreve(*w, QStringLiteral(" e conclusão"));
        grava(*w);
        EXPECT_TRUE(user.messages.isEmpty()) << c.chave << user.messages.join('|').toStdString();
        const QString esperado = QStringLiteral("Texto do modelo e conclusão");
        EXPECT_EQ(modelo(QStringLiteral("007"), "md_tem") == QLatin1String("S"), c.modelo) << c.chave;
        EXPECT_EQ(modelo(QStringLiteral("007"), "md_texto").contains(esperado), c.modelo) << c.chave;
        EXPECT_EQ(richtext::toPlainText(textogravado()).contains(esperado), c.laudo) << c.chave;
        // No hand-off file is left in the working folder.
        EXPECT_FALSE(QFile::exists(ws.path(QStringLiteral("temp.rtf"))));
        EXPECT_FALSE(child<QLabel>(*w, QStringLiteral("StatusModified"))->text().contains(QLatin1String("Modified")));
        w->close();
        // The saved document is unmodified, so closing asks nothing.
        EXPECT_TRUE(user.questions.isEmpty());
        // Back to the first state for the next key.
        db::execute(DM().bdqhm(), QStringLiteral("update cdmodelovideo set md_tem = null, md_texto = null"));
        gravatexto("{\\rtf1\\ansi texto antigo\\par}");
    }
}

TEST_F(Editor, SaveAfterOpenWritesTheOpenedFileAndLeavesTheReport)
{
    ws.writeFile(QStringLiteral("aberto.rtf"), "{\\rtf1\\ansi Laudo de arquivo\\par}");
    auto w = abre(QStringLiteral("L0000010010"), "{\\rtf1\\ansi texto antigo\\par}");
    // Opening a file replaces the document name and the window title. Saving then writes the file,
    // and the report row never gets the file's text.
    auto abrearquivo = [&] {
        user.fileAnswers.push_back(ws.path(QStringLiteral("aberto.rtf")));
        QTest::keyClick(texto(*w), Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(w->documento(), ws.path(QStringLiteral("aberto.rtf")));
        EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("aberto.rtf - ")));
        escreve(*w, QStringLiteral(" revisto"));
        grava(*w);
        EXPECT_TRUE(richtext::toPlainText(testing_support::readFile(ws.path(QStringLiteral("aberto.rtf"))))
                        .contains(QStringLiteral("Laudo de arquivo revisto")));
        EXPECT_FALSE(texto(*w)->document()->isModified());
        EXPECT_FALSE(richtext::toPlainText(textogravado()).contains(QStringLiteral("Laudo de arquivo")));
    };
    // Before any save the report receives the text handed over, as it was.
    abrearquivo();
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    EXPECT_TRUE(richtext::toPlainText(textogravado()).contains(QStringLiteral("texto antigo")));
    // After a save has stored the report, an opened file's save tells that the report was not updated.
    w.reset();
    w = abre(QStringLiteral("L0000010010"), "{\\rtf1\\ansi texto antigo\\par}");
    escreve(*w, QStringLiteral(" e novo"));
    grava(*w);
    EXPECT_TRUE(richtext::toPlainText(textogravado()).contains(QStringLiteral("texto antigo e novo")));
    abrearquivo();
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(MSG_LAUDO_NAO_ATUALIZADO)});
    EXPECT_TRUE(richtext::toPlainText(textogravado()).contains(QStringLiteral("texto antigo e novo")));
}

// After New the document is "Untitled". Save asks for a file name, and cancelling that dialog
// writes nothing, leaving the report as it was.
TEST_F(Editor, NewThenSaveAsksForAFileBeforeWritingAnything)
{
    auto w = abre(QStringLiteral("L0000010010"));
    QTest::keyClick(texto(*w), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(w->documento(), QStringLiteral("Untitled"));
    escreve(*w, QStringLiteral("novo"));
    user.fileAnswers.push_back(std::nullopt);  // the user cancels the file dialog
    grava(*w);
    EXPECT_EQ(user.filesAsked.size(), 1);
    EXPECT_TRUE(richtext::toPlainText(textogravado()).contains(QStringLiteral("texto antigo")));
    // Saved as an existing file: the overwrite question first.
    ws.writeFile(QStringLiteral("existe.rtf"), "x");
    user.fileAnswers.push_back(ws.path(QStringLiteral("existe.rtf")));
    user.answers.push_back(true);
    grava(*w);
    EXPECT_EQ(user.questions.value(0), QStringLiteral("OK to overwrite %1").arg(ws.path(QStringLiteral("existe.rtf"))));
    EXPECT_TRUE(richtext::toPlainText(testing_support::readFile(ws.path(QStringLiteral("existe.rtf"))))
                    .contains(QStringLiteral("novo")));
    EXPECT_EQ(w->documento(), ws.path(QStringLiteral("existe.rtf")));
    // The text went to the file; nothing was handed over to store in the report.
    EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(MSG_LAUDO_NAO_ATUALIZADO)});
    EXPECT_TRUE(richtext::toPlainText(textogravado()).contains(QStringLiteral("texto antigo")));
}

// The keys name a requisition or a template with no row: 999999 for the report key and 999 for the
// template. Save shows the matching not-updated message and the text stays modified, so it is not
// lost.
TEST_F(Editor, AnUpdateMatchingNoRowSaysSoAndKeepsTheText)
{
    const struct {
        const char* chave;
        const char* mensagem;
    } casos[] = {{"L9999990010", MSG_LAUDO_NAO_ATUALIZADO}, {"M999", MSG_MODELO_NAO_ATUALIZADO}};
    for (const auto& c : casos) {
        user.messages.clear();
        auto w = abre(QString::fromLatin1(c.chave), "{\\rtf1\\ansi Sem linha\\par}");
        escreve(*w, QStringLiteral("!"));
        grava(*w);
        EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(texto(*w)->document()->isModified());
        EXPECT_TRUE(texto(*w)->toPlainText().contains(QStringLiteral("Sem linha!")));
        // Closing now asks before the text is lost; "No" closes.
        user.answers.push_back(false);
        w->close();
        // A key-opened editor names its document temp.rtf, so that name appears in the closing
        // question.
        EXPECT_EQ(user.questions.last(), QStringLiteral("Save changes to temp.rtf?"));
        EXPECT_FALSE(w->isVisible());
    }
}

// Exit with unsaved changes asks once. Yes runs the same save as the Save button, so the report
// receives "Laudo final".
TEST_F(Editor, ClosingWithChangesAsksAndYesStoresTheReport)
{
    auto w = abre(QStringLiteral("L0000010010"), "{\\rtf1\\ansi Laudo\\par}");
    escreve(*w, QStringLiteral(" final"));
    user.answers.push_back(true);
    child<QAction>(*w, QStringLiteral("FileExitCmd"))->trigger();
    EXPECT_EQ(user.questions, QStringList{QStringLiteral("Save changes to temp.rtf?")});
    EXPECT_TRUE(richtext::toPlainText(textogravado()).contains(QStringLiteral("Laudo final")));
}

// A bare dialog with the layout's class as object name and the two fields ed_req and ed_exm. The
// print tests register it under that class name and read back what the editor filled in.
class LayoutStandIn : public QDialog {
public:
    explicit LayoutStandIn(const QString& classe)
    {
        setObjectName(classe);
        auto* r = new QLineEdit(this);
        r->setObjectName(QStringLiteral("ed_req"));
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("ed_exm"));
    }
};

// The print layout follows reqlaudo; codes not in the table, such as "000001" or an empty one,
// give layout 03. The key is split after its L into a six-character requisition and a
// four-character exam: L0012340105 gives 001234 and 0105.
TEST_F(Editor, PrintOpensTheLayoutOfTheInstallationCode)
{
    const struct {
        const char* reqlaudo;
        const char* classe;
    } casos[] = {
        {"TBN", "Tfrmimpressaolaudovideo12"},        {"VEK", "Tfrmimpressaolaudovideo11"},
        {"BRV", "Tfrmimpressaolaudovideo11"},        {"LUM", "Tfrmimpressaolaudovideo10"},
        {"XOV", "Tfrmimpressaolaudovideomqrtlaudo"}, {"KUJ", "Tfrmimpressaolaudovideo07"},
        {"000001", "Tfrmimpressaolaudovideo03"},     {"", "Tfrmimpressaolaudovideo03"},
    };
    for (const auto& c : casos) {
        const QString classe = QString::fromLatin1(c.classe);
        // Any earlier registration under the class is removed first, so the editor builds this
        // dialog for the case.
        desregistrajanela(classe);
        registrajanela(classe, [classe] { return std::make_unique<LayoutStandIn>(classe); });
        QString req, exm;
        user.onDialog[classe] = [&](QDialog& d) {
            req = child<QLineEdit>(d, QStringLiteral("ed_req"))->text();
            exm = child<QLineEdit>(d, QStringLiteral("ed_exm"))->text();
            return int(QDialog::Accepted);
        };
        user.dialogsShown.clear();
        sessao().reqlaudo = QString::fromLatin1(c.reqlaudo);
        // retcodigo is set beforehand and must be empty after printing, which shows that the print
        // clears it.
        sessao().retcodigo = QStringLiteral("CTA");
        auto w = abre(QStringLiteral("L0012340105"));
        child<QAction>(*w, QStringLiteral("PrintButton"))->trigger();
        EXPECT_EQ(user.dialogsShown, QStringList{classe}) << c.reqlaudo;
        EXPECT_EQ(req, QStringLiteral("001234"));
        EXPECT_EQ(exm, QStringLiteral("0105"));
        EXPECT_TRUE(sessao().retcodigo.isEmpty());
        desregistrajanela(classe);
    }
    // A template key prints nothing.
    registrajanela(QStringLiteral("Tfrmimpressaolaudovideo03"),
                   [] { return std::make_unique<LayoutStandIn>(QStringLiteral("Tfrmimpressaolaudovideo03")); });
    user.dialogsShown.clear();
    sessao().reqlaudo.clear();
    auto w = abre(QStringLiteral("M007"));
    child<QAction>(*w, QStringLiteral("PrintButton"))->trigger();
    EXPECT_TRUE(user.dialogsShown.isEmpty());
    desregistrajanela(QStringLiteral("Tfrmimpressaolaudovideo03"));
}

// Markers sit at point values × 4/3 + 2 pixels, with integer division. For {36, 18, 12}: first 36
// × 4/3 + 2 = 50, left (18 + 36) × 4/3 + 2 = 74, right width − 18 × 4/3 − 6 = width − 30.
TEST_F(Editor, RulerMarkersFollowTheParagraphAndSetItWhenDragged)
{
    auto w = abre(QStringLiteral("X"), "{\\rtf1\\ansi Um paragrafo de teste\\par}");
    w->resize(800, 600);
    auto* ed = child<richtext::EditorWidget>(*w, QStringLiteral("RichEditor"));
    auto* regua = ed->ruler();
    const struct {
        richtext::Indents ind;
    } casos[] = {{{0, 0, 0}}, {{36, 18, 12}}, {{72, -36, 0}}, {{10, 5, 40}}};
    for (const auto& c : casos) {
        ed->setIndents(c.ind);
        ed->refresh();
        const richtext::Indents lido = ed->indents();
        EXPECT_EQ(lido.first, c.ind.first);
        EXPECT_EQ(lido.left, c.ind.left);
        EXPECT_EQ(lido.right, c.ind.right);
        // The left marker is placed at left plus first, so for {72, −36, 0} it sits at 36 × 4/3 +
        // 2 = 50, to the left of the first marker at 98.
        EXPECT_EQ(regua->firstMarker()->x(), c.ind.first * 4 / 3 + 2);
        EXPECT_EQ(regua->leftMarker()->x(), (c.ind.left + c.ind.first) * 4 / 3 + 2);
        EXPECT_EQ(regua->rightMarker()->x(), regua->width() - (c.ind.right + 6) * 4 / 3 - 6);
    }
    // Drags: the marker follows the pointer less half its width; the release sets the indents.
    ed->setIndents({0, 0, 0});
    // The move event is built by hand so that it carries LeftButton as held, which the marker's
    // drag handling needs. Its local x of paraX − m->x() puts the pointer at paraX in ruler
    // coordinates.
    auto arrasta = [&](QLabel* m, int paraX) {
        QTest::mousePress(m, Qt::LeftButton, {}, QPoint(5, 5));
        QMouseEvent move(QEvent::MouseMove, QPointF(paraX - m->x(), 5), m->mapToGlobal(QPointF(paraX - m->x(), 5)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m, &move);
        QTest::mouseRelease(m, Qt::LeftButton, {}, QPoint(5, 5));
    };
    arrasta(regua->firstMarker(), 100);  // marker left 95: first = trunc((95 + 5 - 6) * 3/4) = 70
    EXPECT_EQ(ed->indents().first, 70);
    // The left marker stays at x 2, so left = trunc((2 + 5 − 6) × 3/4) − 70 = 0 − 70 = −70:
    // dragging the first marker shifts left by the opposite amount.
    EXPECT_EQ(ed->indents().left, (2 + 5 - 6) * 3 / 4 - 70);
    arrasta(regua->leftMarker(), 60);  // marker left 55: left = trunc((55 + 5 - 6) * 3/4) - 70 = -30
    EXPECT_EQ(ed->indents().left, 40 - 70);
    const int largura = regua->width();
    arrasta(regua->rightMarker(), largura - 100);  // left = width - 105
    // (width + 5 − (width − 105) − 2) = 108, and 108 × 3/4 = 81, so right = 81 − 12 = 69 whatever
    // the ruler's width.
    EXPECT_EQ(ed->indents().right, (largura + 5 - (largura - 105) - 2) * 3 / 4 - 12);
}

TEST_F(Editor, StatusShowsLineColumnAndModified)
{
    auto w = abre(QStringLiteral("X"), "{\\rtf1\\ansi linha um\\par linha dois\\par}");
    EXPECT_TRUE(child<QLabel>(*w, QStringLiteral("StatusModified"))->text().isEmpty());
    QTextEdit* e = texto(*w);
    e->moveCursor(QTextCursor::Start);
    e->moveCursor(QTextCursor::Down);
    e->moveCursor(QTextCursor::Right);
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("StatusPos"))->text(), QStringLiteral("Line:   2   Col:   2"));
    testing_support::typeText(e, QStringLiteral("x"));
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("StatusModified"))->text(), QStringLiteral("Modified"));
    // Copy and cut only with a selection; undo once there is something to undo.
    auto* ed = child<richtext::EditorWidget>(*w, QStringLiteral("RichEditor"));
    // Undo is enabled once something is typed, while copy stays disabled until there is a
    // selection; after selectAll, copy and cut keys and the copy button are all enabled.
    EXPECT_TRUE(ed->undoKey->isEnabled());
    EXPECT_FALSE(ed->copyKey->isEnabled());
    e->selectAll();
    EXPECT_TRUE(ed->copyKey->isEnabled());
    EXPECT_TRUE(ed->cutKey->isEnabled());
    EXPECT_TRUE(ed->copyButton->isEnabled());
}

// The toolbar, the Save caption and the shortcut set are checked on both the editor and its twin.
TEST_F(Editor, TheToolbarAndKeysAreTheWordProcessingOnes)
{
    const QStringList janelas[] = {QStringList{QStringLiteral("Tfrmeditor")},
                                   QStringList{QStringLiteral("Tfrmeditorreceita")}};
    registrajanelasimagem();
    for (const QStringList& classe : janelas) {
        auto w = criajanela(classe.first());
        ASSERT_TRUE(w);
        auto* barra = child<QToolBar>(*w, QStringLiteral("StandardToolBar"));
        QStringList dicas;
        for (QAction* a : barra->actions()) {
            if (a->isSeparator())
                continue;
            QWidget* campo = barra->widgetForAction(a);
            // Plain buttons take their tooltip from the action. Embedded widgets such as the font
            // choosers carry their own tooltip.
            dicas << (qobject_cast<QToolButton*>(campo) ? a->toolTip() : campo->toolTip());
        }
        EXPECT_EQ(dicas,
                  (QStringList{QStringLiteral("Salvar"), QStringLiteral("Impressão"), QStringLiteral("Recortar"),
                               QStringLiteral("Copiar"), QStringLiteral("Colar"), QStringLiteral("Voltar"),
                               QStringLiteral("Selecionar Fonte"), QStringLiteral("Tamanho da Fonte"),
                               QStringLiteral("Negrito"), QStringLiteral("Itálico"), QStringLiteral("Sublinhado"),
                               QStringLiteral("Alinhar a esquerda"), QStringLiteral("Centralizar"),
                               QStringLiteral("Alinhar a Direita"), QStringLiteral("Tópicos")}))
            << classe.first().toStdString();
        EXPECT_EQ(child<QAction>(*w, QStringLiteral("SaveButton"))->iconText(), QStringLiteral("&Gravar"));
        // Every key of the window, and nothing that opens, finds, zooms or edits tables.
        QStringList teclas;
        for (QAction* a : w->findChildren<QAction*>()) {
            if (!a->shortcut().isEmpty())
                teclas << a->shortcut().toString(QKeySequence::PortableText);
            EXPECT_FALSE(QStringList({QStringLiteral("Abrir"), QStringLiteral("Localizar"),
                                      QStringLiteral("Substituir"), QStringLiteral("Inserir tabela")})
                             .contains(a->text()))
                << a->text().toStdString();
        }
        // Sorted, so the list compares independently of the order of the actions.
        teclas.sort();
        EXPECT_EQ(teclas, (QStringList{QStringLiteral("Alt+X"), QStringLiteral("Ctrl+C"), QStringLiteral("Ctrl+N"),
                                       QStringLiteral("Ctrl+O"), QStringLiteral("Ctrl+P"), QStringLiteral("Ctrl+S"),
                                       QStringLiteral("Ctrl+V"), QStringLiteral("Ctrl+X"), QStringLiteral("Ctrl+Z")}))
            << classe.first().toStdString();
    }
}

// Opening with unsaved changes asks Yes/No/Cancel. Yes stores the report and opens; No opens
// without storing; Cancel keeps the text, the document name and the modified state, and shows no
// file dialog.
TEST_F(Editor, OpenAsksYesNoCancelAboutTheChanges)
{
    ws.writeFile(QStringLiteral("outro.rtf"), "{\\rtf1\\ansi Outro laudo\\par}");
    const struct {
        const char* botao;
        bool abre;          // the file dialog comes and the file replaces the text
        const char* laudo;  // the report afterwards
    } casos[] = {
        {"Sim", true, "Laudo final"},
        {"Nao", true, "texto antigo"},
        {"Cancelar", false, "texto antigo"},
    };
    for (const auto& c : casos) {
        // The report goes back to "texto antigo" before each case, so only a Yes changes it.
        gravatexto("{\\rtf1\\ansi texto antigo\\par}");
        user.filesAsked.clear();
        auto w = abre(QStringLiteral("L0000010010"), "{\\rtf1\\ansi Laudo\\par}");
        escreve(*w, QStringLiteral(" final"));
        responde(user, c.botao);
        user.fileAnswers.push_back(ws.path(QStringLiteral("outro.rtf")));
        QTest::keyClick(texto(*w), Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(user.cancelQuestions, QStringList{QStringLiteral("Save changes to temp.rtf?")}) << c.botao;
        EXPECT_EQ(user.filesAsked.size(), c.abre ? 1 : 0) << c.botao;
        EXPECT_EQ(texto(*w)->toPlainText().trimmed(),
                  c.abre ? QStringLiteral("Outro laudo") : QStringLiteral("Laudo final"))
            << c.botao;
        EXPECT_EQ(w->documento(), c.abre ? ws.path(QStringLiteral("outro.rtf")) : QStringLiteral("temp.rtf"));
        EXPECT_EQ(texto(*w)->document()->isModified(), !c.abre) << c.botao;
        EXPECT_EQ(richtext::toPlainText(textogravado()).trimmed(), QString::fromLatin1(c.laudo)) << c.botao;
        // The file answer the Cancel case never used is dropped, and a No is queued in case
        // closing asks about changes.
        user.fileAnswers.clear();
        user.answers.push_back(false);  // closing with changes: not saved
        w->close();
    }
}

// The twin Tfrmeditorreceita saves without asking for a file and stores nothing: the signature in
// cdresp and the report text must come out unchanged.
TEST_F(Editor, TheTwinStoresNoSignatureAndPrintsTheKeyLeftInTheSession)
{
    // A signature image is stored first, so any write by the twin to cdresp would show as a
    // changed value.
    const QByteArray assinatura = laudoteste::jpegcor(Qt::blue);
    db::execute(DM().bdqhm(), QStringLiteral("update cdresp set rp_assinatura = :a where rp_codigo = '0001'"),
                {{QStringLiteral("a"), assinatura}});
    // The key and layout code an earlier editor left.
    sessao().chaveeditor = QStringLiteral("L0000010010");
    sessao().reqlaudo = QStringLiteral("000001");
    registrajanelasimagem();
    // Layout 03 matches reqlaudo "000001", so print shows this dialog with the session's key split
    // into 000001 and 0010.
    registrajanela(QStringLiteral("Tfrmimpressaolaudovideo03"),
                   [] { return std::make_unique<LayoutStandIn>(QStringLiteral("Tfrmimpressaolaudovideo03")); });
    auto w = criajanela(QStringLiteral("Tfrmeditorreceita"));
    ASSERT_TRUE(w);
    w->show();
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Untitled - ")));
    QString req, exm;
    user.onDialog[QStringLiteral("Tfrmimpressaolaudovideo03")] = [&](QDialog& d) {
        req = child<QLineEdit>(d, QStringLiteral("ed_req"))->text();
        exm = child<QLineEdit>(d, QStringLiteral("ed_exm"))->text();
        return int(QDialog::Accepted);
    };
    escreve(*w, QStringLiteral("texto"));
    grava(*w);
    EXPECT_TRUE(user.filesAsked.isEmpty());
    // Print previews the report of the key an earlier editor left, in the installation's layout.
    child<QAction>(*w, QStringLiteral("PrintButton"))->trigger();
    EXPECT_EQ(user.dialogsShown, QStringList{QStringLiteral("Tfrmimpressaolaudovideo03")});
    EXPECT_EQ(req, QStringLiteral("000001"));
    EXPECT_EQ(exm, QStringLiteral("0010"));
    // Open asks about its changes under its own name; Yes runs its save, which stores nothing.
    responde(user, "Sim");
    ws.writeFile(QStringLiteral("receita.rtf"), "{\\rtf1\\ansi Receita\\par}");
    user.fileAnswers.push_back(ws.path(QStringLiteral("receita.rtf")));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(texto(*w), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(user.cancelQuestions, QStringList{QStringLiteral("Save changes to Untitled?")});
    EXPECT_EQ(texto(*w)->toPlainText().trimmed(), QStringLiteral("Receita"));
    EXPECT_EQ(testing_support::firstRow(DM().bdqhm(),
                                        QStringLiteral("select rp_assinatura from cdresp where rp_codigo = '0001'"))
                  .value(QStringLiteral("rp_assinatura"))
                  .toByteArray(),
              assinatura);
    EXPECT_TRUE(richtext::toPlainText(textogravado()).contains(QStringLiteral("texto antigo")));
    desregistrajanela(QStringLiteral("Tfrmimpressaolaudovideo03"));
}

}  // namespace

namespace {

using testing_support::child;

// Fixture with an editor already shown on the report key with the text "Laudo", focused and with
// the cursor at the end, so typed text is appended.
class EditorTeclas : public laudoteste::Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        gravaexame({1}, {1});
        gravatexto("{\\rtf1\\ansi texto antigo\\par}");
        sessao().chaveeditor = QStringLiteral("L0000010010");
        w = std::make_unique<Tfrmeditor>();
        w->carrega("{\\rtf1\\ansi Laudo\\par}");
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        texto = child<QTextEdit>(*w, QStringLiteral("Editor"));
        texto->setFocus();
        texto->moveCursor(QTextCursor::End);
    }
    std::unique_ptr<Tfrmeditor> w;
    QTextEdit* texto = nullptr;
};

// " final" is typed, then the first word of the block is selected, made bold and centred. Ctrl+S
// stores the text, and reading the stored RTF back gives a bold first fragment, a centred first
// block and an unmodified document.
TEST_F(EditorTeclas, CtrlSStoresAndStyleButtonsActOnTheSelection)
{
    testing_support::typeText(texto, QStringLiteral(" final"));
    texto->moveCursor(QTextCursor::StartOfBlock);
    texto->moveCursor(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    auto* ed = child<richtext::EditorWidget>(*w, QStringLiteral("RichEditor"));
    ed->boldAction->trigger();
    ed->alignCenterAction->trigger();
    EXPECT_TRUE(texto->textCursor().charFormat().font().bold());
    EXPECT_EQ(texto->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    QTest::keyClick(texto, Qt::Key_S, Qt::ControlModifier);
    auto doc = richtext::read(textogravado());
    EXPECT_TRUE(doc->toPlainText().contains(QStringLiteral("Laudo final")));
    EXPECT_TRUE(doc->begin().begin().fragment().charFormat().font().bold());
    EXPECT_EQ(doc->begin().blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_FALSE(texto->document()->isModified());
}

// A dropped list of files asks about the unsaved changes and, after No, opens the first URL. The
// report keeps "texto antigo".
TEST_F(EditorTeclas, DroppedFileOpensAfterTheQuestion)
{
    testing_support::typeText(texto, QStringLiteral(" editado"));
    ws.writeFile(QStringLiteral("solto.rtf"), "{\\rtf1\\ansi Arquivo solto\\par}");
    QMimeData dados;
    dados.setUrls({QUrl::fromLocalFile(ws.path(QStringLiteral("solto.rtf"))),
                   QUrl::fromLocalFile(ws.path(QStringLiteral("outro.rtf")))});
    responde(user, "Nao");  // the changes are not saved
    QDragEnterEvent entra(QPoint(10, 10), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.get(), &entra);
    // The drag-enter must be accepted, or the drop event would not be delivered in normal use.
    EXPECT_TRUE(entra.isAccepted());
    QDropEvent solta(QPointF(10, 10), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.get(), &solta);
    EXPECT_EQ(user.cancelQuestions, QStringList{QStringLiteral("Save changes to temp.rtf?")});
    EXPECT_EQ(texto->toPlainText().trimmed(), QStringLiteral("Arquivo solto"));
    EXPECT_EQ(w->documento(), ws.path(QStringLiteral("solto.rtf")));
    EXPECT_TRUE(richtext::toPlainText(textogravado()).contains(QStringLiteral("texto antigo")));
}

}  // namespace

// A box's limit binds what the user brings in, never what the program puts there: every kind of box,
// every road in.
#include "platform/ui/limite.h"
#include "platform/ui/keyfilter.h"
#include "platform/ui/memo.h"
#include "platform/ui/texto.h"

#include "support/script.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <vector>

namespace {

struct Caixa {
    const char* tipo;
    std::function<QWidget*(QWidget*)> cria;
};

QString textode(QWidget* w)
{
    if (auto* le = qobject_cast<QLineEdit*>(w))
        return le->text();
    if (auto* pt = qobject_cast<QPlainTextEdit*>(w))
        return pt->toPlainText();
    return static_cast<QTextEdit*>(w)->toPlainText();
}

void poe(QWidget* w, const QString& t)
{
    if (auto* le = qobject_cast<QLineEdit*>(w))
        le->setText(t);
    else if (auto* pt = qobject_cast<QPlainTextEdit*>(w))
        pt->setPlainText(t);
    else
        static_cast<QTextEdit*>(w)->setPlainText(t);
}

void cola(QWidget* w)
{
    if (auto* le = qobject_cast<QLineEdit*>(w))
        le->paste();
    else if (auto* pt = qobject_cast<QPlainTextEdit*>(w))
        pt->paste();
    else
        static_cast<QTextEdit*>(w)->paste();
}

void fim(QWidget* w) { QTest::keyClick(w, Qt::Key_End, Qt::ControlModifier); }

const Caixa kCaixas[] = {
    {"line", [](QWidget* p) { auto* b = new QLineEdit(p); ui::limitLength(b, 5); return static_cast<QWidget*>(b); }},
    {"plain", [](QWidget* p) { auto* b = new QPlainTextEdit(p); ui::limitLength(b, 5); return static_cast<QWidget*>(b); }},
    {"rich", [](QWidget* p) { auto* b = new QTextEdit(p); b->setAcceptRichText(false); ui::limitLength(b, 5); return static_cast<QWidget*>(b); }},
    {"memo", [](QWidget* p) { auto* b = new ui::Memo(p); b->setMaxLength(5); return static_cast<QWidget*>(b); }},
};

}  // namespace

TEST(Limite, BindsWhatTheUserEntersNeverWhatTheProgramPutsThere)
{
    for (const Caixa& c : kCaixas) {
        SCOPED_TRACE(c.tipo);
        QWidget janela;
        auto* l = new QVBoxLayout(&janela);
        QWidget* b = c.cria(&janela);
        l->addWidget(b);
        janela.show();
        QApplication::setActiveWindow(&janela);
        b->setFocus();

        // Typed and pasted (key and slot) into an empty box: up to the limit.
        QTest::keyClicks(b, QStringLiteral("abcdefg"));
        EXPECT_EQ(textode(b), QStringLiteral("abcde"));
        poe(b, QString());
        QApplication::clipboard()->setText(QStringLiteral("1234567"));
        QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(textode(b), QStringLiteral("12345"));
        poe(b, QStringLiteral("ab"));
        fim(b);
        cola(b);
        EXPECT_EQ(textode(b), QStringLiteral("ab123"));

        // A longer text the program loads stays whole; the user may shorten it, never lengthen it.
        poe(b, QStringLiteral("0123456789"));
        EXPECT_EQ(textode(b), QStringLiteral("0123456789"));
        fim(b);
        QTest::keyClicks(b, QStringLiteral("x"));
        EXPECT_EQ(textode(b), QStringLiteral("0123456789"));
        cola(b);
        EXPECT_EQ(textode(b), QStringLiteral("0123456789"));
        QTest::keyClick(b, Qt::Key_Backspace);
        EXPECT_EQ(textode(b), QStringLiteral("012345678"));
        QTest::keyClicks(b, QStringLiteral("yz"));
        EXPECT_EQ(textode(b), QStringLiteral("012345678"));
        // An undo gives back what the user took away.
        QTest::keyClick(b, Qt::Key_Backspace);
        QTest::keyClick(b, Qt::Key_Backspace);
        QTest::keyClick(b, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_GE(textode(b).size(), 9);
    }
}

TEST(Limite, NoLimitTakesEverything)
{
    QWidget janela;
    auto* l = new QVBoxLayout(&janela);
    auto* linha = new QLineEdit(&janela);
    auto* texto = new QPlainTextEdit(&janela);
    ui::limitLength(linha, 0);
    ui::limitLength(texto, 0);
    l->addWidget(linha);
    l->addWidget(texto);
    janela.show();
    QApplication::setActiveWindow(&janela);
    for (QWidget* b : {static_cast<QWidget*>(linha), static_cast<QWidget*>(texto)}) {
        b->setFocus();
        QTest::keyClicks(b, QStringLiteral("abcdefghij"));
        QApplication::clipboard()->setText(QStringLiteral("0123456789"));
        cola(b);
        EXPECT_EQ(textode(b), QStringLiteral("abcdefghij0123456789"));
    }
}

namespace {

struct JanelaLimitada {
    QWidget janela;
    QWidget* caixa;
    JanelaLimitada(QWidget* (*cria)(QWidget*, int), int limite)
    {
        auto* l = new QVBoxLayout(&janela);
        caixa = cria(&janela, limite);
        l->addWidget(caixa);
        janela.show();
        QApplication::setActiveWindow(&janela);
        caixa->setFocus();
    }
};

QWidget* linha(QWidget* p, int n)
{
    auto* b = new QLineEdit(p);
    ui::limitLength(b, n);
    return b;
}
QWidget* simples(QWidget* p, int n)
{
    auto* b = new ui::Memo(p);
    b->setMaxLength(n);
    return b;
}
QWidget* rico(QWidget* p, int n)
{
    auto* b = new QTextEdit(p);
    ui::limitLength(b, n);
    return b;
}

struct Tipo {
    const char* nome;
    QWidget* (*cria)(QWidget*, int);
};
const Tipo kTipos[] = {{"line", linha}, {"plain", simples}, {"rich", rico}};

void selecionatudo(QWidget* b) { QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier); }

}  // namespace

// The box's own context menu pastes within the limit too, whatever the pasted text turns into on its
// way in: signs brought into the stored set, a formatted list.
TEST(Limite, TheMenusPasteIsBoundLikeEveryRoad)
{
    for (const Tipo& t : kTipos) {
        SCOPED_TRACE(t.nome);
        JanelaLimitada j(t.cria, 6);
        QApplication::clipboard()->setText(QString::fromUtf8("a→b→c→d→e"));
        ASSERT_TRUE(testing_support::pasteFromMenu(j.caixa));
        EXPECT_EQ(textode(j.caixa), QStringLiteral("a->b->"));
        // The menu pastes nothing more into a full box.
        ASSERT_TRUE(testing_support::pasteFromMenu(j.caixa));
        EXPECT_EQ(textode(j.caixa), QStringLiteral("a->b->"));
    }
    // A formatted list pasted into a rich box.
    JanelaLimitada j(rico, 10);
    auto* dados = new QMimeData;
    dados->setHtml(QStringLiteral("<ul><li>primeiro</li><li>segundo</li><li>terceiro</li></ul>"));
    dados->setText(QStringLiteral("primeiro\nsegundo\nterceiro"));
    QApplication::clipboard()->setMimeData(dados);
    ASSERT_TRUE(testing_support::pasteFromMenu(j.caixa));
    auto* rt = static_cast<QTextEdit*>(j.caixa);
    EXPECT_LE(rt->document()->characterCount() - 1, 10);
    EXPECT_TRUE(QStringLiteral("primeiro\nsegundo").startsWith(rt->toPlainText())) << rt->toPlainText().toStdString();
}

// What the user inserts over a selection never leaves the box over its limit; a longer loaded text
// takes deletions freely and no insertion until it is under its limit.
TEST(Limite, AnEntryOverASelectionStaysWithinTheLimit)
{
    const QString carregado = QString(50, QLatin1Char('e'));
    const QString colado = QString(45, QLatin1Char('c'));
    for (const Tipo& t : kTipos) {
        for (const bool pelomenu : {false, true}) {
            SCOPED_TRACE(std::string(t.nome) + (pelomenu ? " menu" : " key"));
            JanelaLimitada j(t.cria, 40);
            poe(j.caixa, carregado);
            QApplication::clipboard()->setText(colado);
            selecionatudo(j.caixa);
            if (pelomenu)
                ASSERT_TRUE(testing_support::pasteFromMenu(j.caixa));
            else
                QTest::keyClick(j.caixa, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(textode(j.caixa), QString(40, QLatin1Char('c')));

            // Five of a longer text selected: what replaces them cannot go in while it is over.
            poe(j.caixa, carregado);
            fim(j.caixa);
            for (int i = 0; i < 5; ++i)
                QTest::keyClick(j.caixa, Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClick(j.caixa, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(textode(j.caixa), QString(45, QLatin1Char('e')));
            QTest::keyClicks(j.caixa, QStringLiteral("x"));
            EXPECT_EQ(textode(j.caixa), QString(45, QLatin1Char('e')));
            // Under the limit, typing over a selection goes in.
            poe(j.caixa, QString(40, QLatin1Char('e')));
            fim(j.caixa);
            QTest::keyClick(j.caixa, Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClicks(j.caixa, QStringLiteral("xy"));
            EXPECT_EQ(textode(j.caixa), QString(39, QLatin1Char('e')) + QLatin1Char('x'));
        }
    }
}

// In a line box one undo takes back a paste cut at the limit whole, and the typing before it stays
// undoable.
TEST(Limite, AnUndoTakesBackACutPasteWhole)
{
    JanelaLimitada j(linha, 5);
    auto* le = static_cast<QLineEdit*>(j.caixa);
    QTest::keyClicks(le, QStringLiteral("ab"));
    for (const bool pelomenu : {false, true}) {
        SCOPED_TRACE(pelomenu ? "menu" : "key");
        QApplication::clipboard()->setText(QStringLiteral("1234567"));
        if (pelomenu)
            ASSERT_TRUE(testing_support::pasteFromMenu(le));
        else
            QTest::keyClick(le, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(le->text(), QStringLiteral("ab123"));
        QTest::keyClick(le, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(le->text(), QStringLiteral("ab"));
    }
    // A paste refused whole leaves the history as it was: the undo takes back the typing.
    QTest::keyClicks(le, QStringLiteral("cde"));
    QTest::keyClick(le, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(le->text(), QStringLiteral("abcde"));
    QTest::keyClick(le, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(le->text(), QStringLiteral("ab"));
    QTest::keyClick(le, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(le->text(), QStringLiteral("abcde"));
}

// A line break of a text stored with CR LF takes two of the limit, as it is stored.
TEST(Limite, ABreakStoredAsCrLfCountsTwo)
{
    for (const Tipo& t : {kTipos[1], kTipos[2]}) {
        SCOPED_TRACE(t.nome);
        JanelaLimitada j(t.cria, 8);
        auto* pt = qobject_cast<QPlainTextEdit*>(j.caixa);
        auto* rt = qobject_cast<QTextEdit*>(j.caixa);
        pt ? ui::setPlainText(pt, QStringLiteral("ab\r\ncd")) : ui::setPlainText(rt, QStringLiteral("ab\r\ncd"));
        fim(j.caixa);
        QTest::keyClicks(j.caixa, QStringLiteral("wxyz"));
        const QString guardado = pt ? ui::plainText(pt) : ui::plainText(rt);
        EXPECT_EQ(guardado, QStringLiteral("ab\r\ncdwx"));
    }
}

namespace {

// A stored text put in the box as the windows put it.
void carrega(QWidget* b, const QString& t)
{
    if (auto* pt = qobject_cast<QPlainTextEdit*>(b))
        ui::setPlainText(pt, t);
    else if (auto* rt = qobject_cast<QTextEdit*>(b))
        ui::setPlainText(rt, t);
    else
        static_cast<QLineEdit*>(b)->setText(t);
}

QString guardado(QWidget* b)
{
    if (auto* pt = qobject_cast<QPlainTextEdit*>(b))
        return ui::plainText(pt);
    if (auto* rt = qobject_cast<QTextEdit*>(b))
        return ui::plainText(rt);
    return static_cast<QLineEdit*>(b)->text();
}

}  // namespace

// A stored text longer than the limit, cut or deleted in part or whole: an undo gives it back whole, a
// redo gives back the edit, and the next undo the whole text again, by the keys or the box's own menu.
TEST(Limite, AnUndoOrRedoGivesBackWhatWasThere)
{
    using testing_support::TakeOut;
    const QString longo = QStringLiteral("0123456789").repeated(5);
    const std::pair<TakeOut, const char*> edicoes[] = {{TakeOut::CutAll, "cut all"},
                                                       {TakeOut::CutLastTen, "cut 10"},
                                                       {TakeOut::DeleteFirstTen, "delete 10"}};
    for (const Tipo& t : kTipos) {
        for (const auto& [edicao, nome] : edicoes) {
            for (const bool pelomenu : {false, true}) {
                SCOPED_TRACE(std::string(t.nome) + ", " + nome + (pelomenu ? ", menu" : ", keys"));
                JanelaLimitada j(t.cria, 40);
                carrega(j.caixa, longo);
                testing_support::takeOut(j.caixa, edicao);
                const QString editado = textode(j.caixa);
                ASSERT_EQ(editado.size(), edicao == TakeOut::CutAll ? 0 : 40);
                ASSERT_TRUE(testing_support::undo(j.caixa, pelomenu));
                EXPECT_EQ(textode(j.caixa), longo);
                EXPECT_EQ(guardado(j.caixa), longo);
                ASSERT_TRUE(testing_support::redo(j.caixa, pelomenu));
                EXPECT_EQ(textode(j.caixa), editado);
                ASSERT_TRUE(testing_support::undo(j.caixa, pelomenu));
                EXPECT_EQ(guardado(j.caixa), longo);
            }
        }
    }
}

// A text the program loads stays whole, also when the clipboard holds that very text.
TEST(Limite, ALoadedTextStaysWholeWhateverTheClipboardHolds)
{
    const QString longo = QStringLiteral("0123456789").repeated(5);
    for (const Tipo& t : kTipos) {
        SCOPED_TRACE(t.nome);
        JanelaLimitada j(t.cria, 40);
        QApplication::clipboard()->setText(longo);
        carrega(j.caixa, longo);
        EXPECT_EQ(textode(j.caixa), longo);
        EXPECT_EQ(guardado(j.caixa), longo);
    }
}

namespace {

// A text dragged over the box and dropped at its end, as the application delivers a drag.
void solta(QWidget* b, const QString& t)
{
    QMimeData dados;
    dados.setText(t);
    const QPoint p(b->width() - 2, b->height() / 2);
    QDragEnterEvent entra(p, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &entra);
    QDropEvent e(p, Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &e);
}

}  // namespace

// In a line box a drop cut at the limit is one undo step; one refused whole leaves the undo history as
// it was. A middle-button paste likewise, where the system has a selection to paste.
TEST(Limite, ADropCutAtTheLimitIsUndoneAndOneRefusedKeepsTheHistory)
{
    using Entrada = void (*)(QWidget*, const QString&);
    std::vector<std::pair<const char*, Entrada>> vias = {{"drop", solta}};
    if (QApplication::clipboard()->supportsSelection())
        vias.emplace_back("middle button", [](QWidget* b, const QString& t) {
            QApplication::clipboard()->setText(t, QClipboard::Selection);
            QTest::mouseClick(b, Qt::MiddleButton, {}, QPoint(b->width() - 2, b->height() / 2));
        });
    for (const auto& [nome, entra] : vias) {
        SCOPED_TRACE(nome);
        JanelaLimitada j(linha, 5);
        auto* le = static_cast<QLineEdit*>(j.caixa);
        QTest::keyClicks(le, QStringLiteral("ab"));
        entra(le, QStringLiteral("1234567"));
        EXPECT_EQ(le->text(), QStringLiteral("ab123"));
        QTest::keyClick(le, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(le->text(), QStringLiteral("ab"));
        fim(le);
        QTest::keyClicks(le, QStringLiteral("cde"));
        entra(le, QStringLiteral("xyz"));
        EXPECT_EQ(le->text(), QStringLiteral("abcde"));
        QTest::keyClick(le, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(le->text(), QStringLiteral("ab"));
        QTest::keyClick(le, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(le->text(), QStringLiteral("abcde"));
    }
}

// An input method's text that replaces characters of a full box (a composed letter replacing the one
// typed before it) takes their room, in a loaded box still over its limit too; it adds no more.
TEST(Limite, AComposedLetterTakesTheRoomOfWhatItReplaces)
{
    struct Caso {
        const char* carregado;
        const char* composto;
        const char* esperado;
    };
    const Caso casos[] = {{"abcda", "á", "abcdá"}, {"abcdea", "á", "abcdeá"}, {"abcda", "áé", "abcdá"}};
    for (const Tipo& t : kTipos) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(t.nome) + ", " + c.carregado);
            JanelaLimitada j(t.cria, 5);
            carrega(j.caixa, QString::fromUtf8(c.carregado));
            fim(j.caixa);
            QInputMethodEvent composto;
            composto.setCommitString(QString::fromUtf8(c.composto), -1, 1);
            QApplication::sendEvent(j.caixa, &composto);
            EXPECT_EQ(guardado(j.caixa), QString::fromUtf8(c.esperado));
        }
    }
}

namespace {

// A window's own filter that lets only digits through.
class SoDigitos : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        return !(k->modifiers() & Qt::ControlModifier) && !t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit();
    }
};

}  // namespace

// A key the field's own rule refuses (its validator, the platform's key filter or the window's own)
// changes nothing, also over a selection of a loaded code longer than the limit; a key the rule takes
// there replaces the selection by nothing, for the code is still over.
TEST(Limite, AKeyTheFieldsRuleRefusesChangesNothing)
{
    struct Regra {
        const char* nome;
        void (*poe)(QLineEdit*);
    };
    const Regra regras[] = {
        {"digits filter", [](QLineEdit* e) { new ui::KeyFilter(e, ui::KeyFilter::Digits); }},
        {"key list", [](QLineEdit* e) { new ui::KeyFilter(e, QStringLiteral("0123456789")); }},
        {"validator",
         [](QLineEdit* e) {
             e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
         }},
        {"window's filter", [](QLineEdit* e) { e->installEventFilter(new SoDigitos(e)); }},
    };
    for (const Regra& r : regras) {
        SCOPED_TRACE(r.nome);
        QWidget janela;
        auto* l = new QVBoxLayout(&janela);
        auto* e = new ui::Edit(&janela);
        ui::limitLength(e, 5);
        r.poe(e);
        l->addWidget(e);
        janela.show();
        QApplication::setActiveWindow(&janela);
        e->setFocus();
        e->setText(QStringLiteral("123456"));
        fim(e);
        QTest::keyClick(e, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClicks(e, QStringLiteral("x"));
        EXPECT_EQ(e->text(), QStringLiteral("123456"));
        EXPECT_EQ(e->selectedText(), QStringLiteral("6"));
        QTest::keyClicks(e, QStringLiteral("7"));
        EXPECT_EQ(e->text(), QStringLiteral("12345"));
        // The removal is undone like any edit.
        QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(e->text(), QStringLiteral("123456"));
    }
}

#pragma once
// A script that stands in for the user at every message, question, input box and modal window.
#include "platform/ui/dialogs.h"
#include "qtprint.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <deque>
#include <functional>
#include <map>

namespace testing_support {

class ScriptedUser : public ui::Script {
public:
    ScriptedUser() { ui::setScript(this); }
    ~ScriptedUser() override { ui::setScript(nullptr); }

    // Everything shown, in order.
    QStringList messages;
    QStringList questions;
    QStringList inputs;
    QStringList dialogsShown;  // objectName of every window shown modally

    // Answers given in order; when empty, questions answer `defaultAnswer` and inputs are cancelled.
    std::deque<bool> answers;
    bool defaultAnswer = false;
    std::deque<std::optional<QString>> inputAnswers;

    std::deque<std::optional<QString>> fileAnswers;
    QStringList filesAsked;

    // Drives a window shown modally, by its objectName; returns its result code.
    // A window with no handler is rejected at once.
    std::map<QString, std::function<int(QDialog&)>> onDialog;

    void message(const QString& text, ui::MessageKind) override { messages << text; }
    bool question(const QString& text) override
    {
        questions << text;
        if (answers.empty())
            return defaultAnswer;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    // Answers to the questions that may be cancelled, in order (empty optional: "Cancelar"); when
    // empty, they are answered like the yes/no ones.
    std::deque<std::optional<bool>> cancelAnswers;
    QStringList cancelQuestions;  // the texts of those questions, in order (also in `questions`)
    std::optional<bool> questionOrCancel(const QString& text) override
    {
        cancelQuestions << text;
        if (cancelAnswers.empty())
            return question(text);
        questions << text;
        const std::optional<bool> a = cancelAnswers.front();
        cancelAnswers.pop_front();
        return a;
    }
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& preset) override
    {
        inputs << caption + QLatin1Char('|') + prompt + QLatin1Char('|') + preset;
        if (inputAnswers.empty())
            return std::nullopt;
        // Not a copy of the optional itself: GCC takes an empty one's text for uninitialised.
        const bool resposta = inputAnswers.front().has_value();
        const QString a = resposta ? *inputAnswers.front() : QString();
        inputAnswers.pop_front();
        return resposta ? std::optional<QString>(a) : std::nullopt;
    }
    std::optional<QString> file(const QString& caption, const QString& filter) override
    {
        filesAsked << caption + QLatin1Char('|') + filter;
        if (fileAnswers.empty())
            return std::nullopt;
        // Not a copy of the optional itself: GCC takes an empty one's text for uninitialised.
        const bool resposta = fileAnswers.front().has_value();
        const QString a = resposta ? *fileAnswers.front() : QString();
        fileAnswers.pop_front();
        return resposta ? std::optional<QString>(a) : std::nullopt;
    }
    int dialog(QDialog& d) override
    {
        dialogsShown << d.objectName();
        auto it = onDialog.find(d.objectName());
        if (it == onDialog.end())
            return QDialog::Rejected;
        return it->second(d);
    }
};

// Finds a child by its objectName; fails the test when absent.
template <typename T>
T* child(QObject& parent, const QString& name)
{
    T* w = parent.findChild<T*>(name);
    if (!w)
        throw std::runtime_error(("no child named " + name).toStdString());
    return w;
}

// Types a text into a widget key by key, as a keyboard (or an input method, for characters no key
// carries) delivers it; QTest::keyClicks only takes Latin-1.
inline void typeText(QWidget* w, const QString& text)
{
    for (char32_t c : text.toUcs4()) {
        if (c == '\n')
            QTest::keyClick(w, Qt::Key_Return);
        else if (c < 0x80 && c >= 0x20)
            QTest::keyClick(w, char(c));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
    }
}

// Puts a text on the clipboard and pastes it into a widget with Ctrl+V.
inline void pasteText(QWidget* w, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
}

// Chooses an entry of the box's own context menu ("&Paste", "&Undo", "&Redo"), clicked with the mouse as
// a user chooses it. Returns false when the box opened no menu or the menu has no such entry.
inline bool chooseFromMenu(QWidget* box, const QString& entry)
{
    QWidget* alvo = box;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(box))
        alvo = area->viewport();
    const QPoint p(alvo->width() / 2, alvo->height() / 2);
    QContextMenuEvent pede(QContextMenuEvent::Mouse, p, alvo->mapToGlobal(p));
    QApplication::sendEvent(alvo, &pede);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    for (QAction* a : menu->actions()) {
        if (a->text().section(QLatin1Char('\t'), 0, 0) != entry)
            continue;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    }
    menu->close();
    return false;
}

// Pastes what the clipboard holds through the box's own context menu: its "Paste", clicked with the
// mouse as a user chooses it. Returns false when the box opened no menu or the menu has no Paste.
inline bool pasteFromMenu(QWidget* box) { return chooseFromMenu(box, QStringLiteral("&Paste")); }

// How a user takes text out of a box: all of it cut (Ctrl+A, Ctrl+X), the last ten characters cut, or
// the first ten deleted with the Delete key.
enum class TakeOut { CutAll, CutLastTen, DeleteFirstTen };

inline void takeOut(QWidget* box, TakeOut how)
{
    // Home and End take a text box to its line's ends, Ctrl with them to the text's; a line box has one.
    const Qt::KeyboardModifiers ate = qobject_cast<QLineEdit*>(box) ? Qt::NoModifier : Qt::ControlModifier;
    switch (how) {
    case TakeOut::CutAll:
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        break;
    case TakeOut::CutLastTen:
        QTest::keyClick(box, Qt::Key_End, ate);
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
        break;
    case TakeOut::DeleteFirstTen:
        QTest::keyClick(box, Qt::Key_Home, ate);
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(box, Qt::Key_Delete);
        return;
    }
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
}

// Undoes or redoes the box's last edit by its keys (Ctrl+Z, Ctrl+Y) or its own context menu. Returns
// false when the menu has no such entry.
inline bool undo(QWidget* box, bool byMenu)
{
    if (byMenu)
        return chooseFromMenu(box, QStringLiteral("&Undo"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    return true;
}
inline bool redo(QWidget* box, bool byMenu)
{
    if (byMenu)
        return chooseFromMenu(box, QStringLiteral("&Redo"));
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    return true;
}

// Replaces a field's text by typing while the field keeps the focus (its exit does not run); a
// masked field is typed from its first place.
inline void typeInPlace(QLineEdit* field, const QString& text)
{
    QApplication::setActiveWindow(field->window());
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    field->setCursorPosition(0);
    typeText(field, text);
}

// Presses Alt+`key` where the focus is, as a user who saves with a button's accelerator ("Alt+G"): the
// focus moves to the button as a click moves it, so the focused field's exit runs first, and an exit
// that refuses leaves the button unpressed. Returns once the click is done or dropped; false when no
// button of the window answers the key.
inline bool pressAccelerator(QWidget* focused, Qt::Key key)
{
    QWidget* window = focused->window();
    QApplication::setActiveWindow(window);
    const QKeySequence accelerator(QKeyCombination(Qt::AltModifier, key));
    QList<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->shortcut() == accelerator && b->isVisible() && b->isEnabled())
            buttons << b;
    QTest::keyClick(focused, key, Qt::AltModifier);
    if (buttons.isEmpty())
        return false;
    // The button shows itself pressed for a moment and clicks from a timer.
    return QTest::qWaitFor([&buttons] {
        for (const QPointer<QAbstractButton>& b : buttons)
            if (b && b->isDown())
                return false;
        return true;
    });
}

// Answers the print options dialog: the print goes into the PDF file `path`.
inline void printToFile(ScriptedUser& user, const QString& path)
{
    user.onDialog[QStringLiteral("printOptions")] = [path](QDialog& d) {
        child<QRadioButton>(d, QStringLiteral("destFile"))->setChecked(true);
        child<QLineEdit>(d, QStringLiteral("fileName"))->setText(path);
        return int(QDialog::Accepted);
    };
}

}  // namespace testing_support

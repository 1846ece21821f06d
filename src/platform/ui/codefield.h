#pragma once
// A typed code with its name beside it (a patient, a physician, an insurer, a sector...). When the user
// leaves it, the field pads the code with zeros, reads the name through the reader it was given and
// shows it; a code that does not exist shows the window's own message (beside the field or in a box),
// empties the field and sends the focus where the window wants it. A save calls check() to run the same
// reading on what it is about to write, since a key that saves does not leave the field first.
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"

#include <QPointer>
#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace ui {

class CodeField : public Edit {
    Q_OBJECT
public:
    // Returns the name of the code, or nothing when the code does not exist; may throw db::DbError,
    // which the field shows as the engine's message.
    using Reader = std::function<std::optional<QString>(const QString& code)>;
    // Opens the lookup window; returns the code chosen, or nothing when the user chose none.
    using Opener = std::function<std::optional<QString>()>;
    // Where the message for a code that does not exist goes: in the name's place, or in a message box.
    enum class Missing { InName, InBox };

    explicit CodeField(QWidget* parent = nullptr);

    // Zero-pads the code to `width` digits on exit; zero leaves it as typed (trimmed).
    CodeField& setCodeWidth(int width);
    CodeField& setReader(Reader reader);
    // The message is shown exactly as given; an empty message in the name's place empties the name.
    // `clears`: the field is emptied after the message.
    CodeField& setMissing(const QString& message, Missing where = Missing::InName, bool clears = true,
                          MessageKind kind = MessageKind::Warning);
    // Where the focus goes after the message (nowhere chosen: it stays where the user sent it).
    CodeField& setMissingFocus(QWidget* target);
    // Where the name goes: a label, a read-only line, or a callback.
    CodeField& setNameTarget(QLabel* label);
    CodeField& setNameTarget(QLineEdit* line);
    CodeField& setNameTarget(std::function<void(const QString&)> sink);
    // Leaving the field empty empties the name too (by default the name stays as it was).
    CodeField& setClearsNameWhenEmpty(bool on);
    // Leaving the field empty fills it with zeros to the code's width, which is then read as typed.
    // Only leaving it does: check() called by a save leaves an empty field empty.
    CodeField& setFillsEmptyOnExit(bool on);
    // The code is read when the user clicks the field, not when the field is left (a save's check()
    // still reads it).
    CodeField& setReadsOnClick(bool on);
    // The lookup window, opened by `button` when given and by F2 in the field when `f2`; the code
    // chosen is read as if typed, and the focus comes back to the field.
    CodeField& setLookup(Opener opener, QAbstractButton* button = nullptr, bool f2 = false);

    int codeWidth() const { return m_width; }
    // The name last read (empty when the code is empty or does not exist).
    QString name() const { return m_name; }

public slots:
    // What leaving the field does: pads, reads, shows the name or the message. False when the code
    // does not exist or could not be read (after the message); true when it exists or is empty.
    bool check();
    // Opens the lookup window (nothing when none was given).
    void lookup();

signals:
    // After a code was read and exists.
    void found(const QString& name);
    // After the message for a code that does not exist.
    void missing();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void showName(const QString& text);

    int m_width = 0;
    Reader m_reader;
    Opener m_opener;
    QString m_message;
    Missing m_where = Missing::InName;
    bool m_clears = true;
    MessageKind m_kind = MessageKind::Warning;
    QPointer<QWidget> m_focus;
    std::function<void(const QString&)> m_sink;
    bool m_clearsName = false;
    bool m_fillsEmpty = false;
    bool m_onClick = false;
    bool m_f2 = false;
    QString m_name;
};

}  // namespace ui

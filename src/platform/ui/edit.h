#pragma once
// A line edit with the program's habits: optional upper case (whatever road the text comes by:
// typing, pasting, dropping, an input method or the program), text kept in the stored character set
// (unless exempt, see allowAnyText), a password shown as "*", a signal when the user leaves it (not
// when the window loses focus), a signal when clicked, and Enter reported apart.
#include "platform/ui/limite.h"

#include <QLineEdit>

namespace ui {

class Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr);
    void setUpperCase(bool on);
    bool upperCase() const { return m_upper; }
    // When set, Enter is swallowed (no beep) and only `enterPressed` is emitted.
    void setSwallowEnter(bool on) { m_swallowEnter = on; }

signals:
    void exited();
    void clicked();
    void enterPressed();

protected:
    bool event(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool m_upper = false;
    bool m_swallowEnter = false;
};

// Sets a label's buddy and the control's accessible name from the label's text.
void rotula(class QLabel* label, QWidget* control);
// The text shown by the control named `name` in `window` (a line edit, a label or a plain-text box);
// empty when there is none of those.
QString controlText(const QWidget& window, const char* name);

}  // namespace ui

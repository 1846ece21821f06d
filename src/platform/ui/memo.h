#pragma once
// A multi-line plain text box with a limit on what the user enters (the rule of ui::limitLength: text
// set by code is taken whole, and what an undo or redo gives back, never cut).
#include "platform/ui/limite.h"

#include <QPlainTextEdit>

namespace ui {

class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}
    // 0: no limit.
    void setMaxLength(int length) { limitLength(this, length); }
    int maxLength() const { return lengthLimit(this); }
};

}  // namespace ui

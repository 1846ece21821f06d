#pragma once
// A multi-line plain text box whose user entry (typing, pasting) stops at a maximum length, as the
// stored columns behind such boxes have one; text set by code is taken whole, never cut.
#include <QPlainTextEdit>

namespace ui {

class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr);
    // 0: no limit.
    void setMaxLength(int length) { m_max = length; }
    int maxLength() const { return m_max; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    // Characters that may still be entered in place of the selection.
    int room() const;
    int m_max = 0;
};

}  // namespace ui

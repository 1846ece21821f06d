#pragma once
// The text of a plain or rich text box as the program stores it. A box shows a stored text and gives it
// back byte for byte while the user has not changed it (Qt's own plain text turns a no-break space into
// a space and CR LF into LF); once edited, a no-break space stays one, every line break the user left
// alone keeps its own form (CR LF, LF alone or CR alone) and a break the user types takes the text's
// form (CR LF where it had CR LF, as the suite's other programs write them; LF otherwise).
#include <QString>

class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace ui {

void setPlainText(QPlainTextEdit* box, const QString& stored);
void setPlainText(QTextEdit* box, const QString& stored);
QString plainText(const QPlainTextEdit* box);
QString plainText(const QTextEdit* box);

// The form a typed line break takes while the box holds no text with breaks of its own: LF unless
// set; a box whose texts the suite's other programs read takes "\r\n".
void setLineBreak(QWidget* box, const QString& quebra);

namespace detalhe {
// Whether a line break typed in the box is stored as CR LF (it then counts two characters).
bool quebraDupla(const QWidget* box);
}  // namespace detalhe

}  // namespace ui

#pragma once
// Text typed, pasted, dropped or composed into any editor of the program is brought into the stored
// character set (text::toWindows1252) as it enters, so the user sees what will be stored.
#include <QString>

class QLineEdit;
class QWidget;

namespace ui {

// Installs the application-wide filter that hooks every line edit, plain-text and rich-text box
// when it is first polished, shown, focused or typed into. Call once after the QApplication exists.
void installStoredTextFilter();
// Hooks one line edit now (ui::Edit does this itself); its own validator, if any, still has the last word.
void hookStoredText(QLineEdit* edit);
// Exempts an editor whose text is never stored (a file name, for instance) or is checked rather than
// converted (a password, typed unseen). A ui::Edit still upper-cases when asked to.
void allowAnyText(QWidget* editor);
// What a line edit makes of a text that enters it: upper case where it upper-cases (a letter whose
// capital the set lacks stays itself), the stored character set unless exempt.
QString storedForm(const QLineEdit* edit, const QString& text);

}  // namespace ui

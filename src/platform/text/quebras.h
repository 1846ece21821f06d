#pragma once
// Line breaks of stored texts. A text box shows CR LF, LF alone and CR alone each as one line break;
// the rules that store a text in CR LF or read it line by line see the same breaks, so a text that
// already holds CR LF passes through them unchanged.
#include <QString>
#include <QStringList>

namespace text {

// Every line break as CR LF, as the suite's other programs write them.
QString withCrLf(const QString& text);
// The lines of a text between its line breaks, none of them ending in a CR.
QStringList splitLines(const QString& text);
// The lines a text box shows: a final line break ends the last line and opens none; an empty text has
// none.
QStringList boxLines(const QString& text);

}  // namespace text

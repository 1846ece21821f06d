#pragma once
// The databases hold single-byte Windows-1252 text. Text bound for them is brought into that
// character set first, so that what the user sees is what is stored and no write fails on a character.
#include <QString>

namespace text {

// True when `c` (a code point) has a Windows-1252 byte.
bool isWindows1252(char32_t c);
// True when every character of `text` has one (toWindows1252 would give it back unchanged).
bool isWindows1252(QStringView text);
// The text in Windows-1252 characters: common signs to their plain forms ("≥" ">=", "−" "-",
// "→" "->"), Greek letters by name ("β" "beta"), letters missing from the set without their accents,
// compatibility forms to their plain ones ("₂" "2", "ﬁ" "fi"), invisible format marks dropped and
// anything else "?". Text already in the set comes back unchanged.
QString toWindows1252(const QString& text);
// The replacement of one code point that is not in the set.
QString windows1252Form(char32_t c);
// The text in capitals, as the set can hold them: a letter of the set whose capital is not one
// character of the set ("µ", "ß", "ƒ") stays as it is. Other characters take their plain capitals.
QString toUpperWindows1252(const QString& text);

}  // namespace text

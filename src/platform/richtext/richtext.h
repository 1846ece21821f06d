#pragma once
// Rich text: RTF read into and written from QTextDocument, a plain-text view and placeholder filling.
// The stored texts are RTF shared with other programs, so reading is lenient (anything readable is kept,
// malformed input never fails) and writing sticks to RTF that common word processors understand.
#include <QByteArray>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPair>
#include <QSizeF>
#include <QString>

#include <memory>

class QTextDocument;

namespace richtext {

// One pixel of the document's 96 dpi layout is 15 twips (1/1440 inch).
inline constexpr double kTwipsPerPixel = 15.0;

// True when the bytes (after blanks and a UTF-8 mark) begin with an RTF header.
bool looksLikeRtf(const QByteArray& data);

// Replaces the content of `doc` with the RTF in `data`; text that is not RTF is read as plain text
// (UTF-8 when valid, else Windows-1252). Never fails: malformed RTF yields what could be read.
void read(const QByteArray& data, QTextDocument& doc);
std::unique_ptr<QTextDocument> read(const QByteArray& data);

// The document as RTF (ANSI code page 1252, \uN for other characters).
QByteArray write(const QTextDocument& doc);

// The document as it is to be stored: the very RTF bytes `read` was given while nothing of it (text,
// format or page) has changed since, else `write`. A stored template saved unedited stays as it was.
QByteArray writeStored(const QTextDocument& doc);

// The same through a file, as the windows hand texts over ("temp.rtf" in the working folder).
// readFile empties the document and returns false when the file cannot be read; writeFile replaces
// the file whole and returns false when it cannot.
bool readFile(const QString& path, QTextDocument& doc);
bool writeFile(const QString& path, const QTextDocument& doc);

// Plain-text view: one line per paragraph, a table row per line with its cells separated by tabs,
// line breaks inside a paragraph as new lines, pictures left out.
QString plainText(const QTextDocument& doc);
// Plain text of RTF (or plain) bytes.
QString toPlainText(const QByteArray& data);
// A text column as stored: RTF written by other programs becomes plain text; any other text is
// returned as it is.
QString storedPlainText(const QString& stored);

// Placeholder filling, done once over the document: every occurrence is found in the text as it
// stands before any replacement, so inserted values are never searched again. A value takes the
// character format of the first character of its placeholder; new lines in a value become line
// breaks inside the paragraph. Placeholders do not match across paragraphs.
enum class Occurrences {
    First,  // only the first occurrence of each placeholder, from the start of the document
    All,
};
struct ReplaceOptions {
    Qt::CaseSensitivity caseSensitivity = Qt::CaseSensitive;
    Occurrences occurrences = Occurrences::All;
};
// Pairs of (placeholder, value), taken in order; returns the number of replacements made.
int replacePlaceholders(QTextDocument& doc, const QList<QPair<QString, QString>>& values,
                        const ReplaceOptions& options = {});

// Page size and margins carried by a document, in twips. The defaults are those RTF assumes when
// a file does not say (US Letter, 1.25 inch left and right, 1 inch top and bottom).
struct PageSetup {
    QSizeF paper{12240, 15840};
    QMarginsF margins{1800, 1440, 1800, 1440};  // left, top, right, bottom
    bool landscape = false;
    bool operator==(const PageSetup&) const = default;
};
bool hasPageSetup(const QTextDocument& doc);
PageSetup pageSetup(const QTextDocument& doc);  // the defaults when the document carries none
void setPageSetup(QTextDocument& doc, const PageSetup& page);
void clearPageSetup(QTextDocument& doc);
// The same page for QPrinter / QPdfWriter.
QPageLayout pageLayout(const PageSetup& page);

}  // namespace richtext

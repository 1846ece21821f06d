// Plain-text view, placeholder filling and the page setup carried by a document.
#include "platform/richtext/richtext.h"
#include "platform/richtext/rtfcommon.h"

#include <QFile>
#include <QPageSize>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <map>
#include <vector>

namespace richtext {
namespace {

QString blockText(const QTextBlock& block)
{
    QString text = block.text();
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == QChar::ObjectReplacementCharacter || c == 0x00AD)
            continue;
        text[n++] = c == 0x2028 ? QChar(u'\n') : c == 0x00A0 ? QChar(u' ') : QChar(c);
    }
    text.truncate(n);
    return text;
}

// Declared ahead because appendTable and appendFrame call each other for tables nested in cells.
void appendFrame(QStringList& lines, QTextFrame* frame, bool inCell, int depth);

// A table row per line, cells separated by tabs; what a cell holds is flattened onto that line.
void appendTable(QStringList& lines, QTextTable* table, int depth)
{
    for (int r = 0; r < table->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columns();) {
            const QTextTableCell cell = table->cellAt(r, c);
            // cellAt returns the same spanning cell for every column it covers, so stepping by its
            // column span visits each cell once; the max with 1 keeps the loop moving on a zero
            // span.
            c += std::max(1, cell.columnSpan());
            // A cell that starts in an earlier row is covered by a vertical span; an empty entry
            // stands in its place so the tabs still line up. A cell spanning rows 0 and 1 in the
            // first column makes row 1 start with a tab.
            if (cell.row() != r) {
                cells.append(QString());
                continue;
            }
            QStringList inner;
            // Only the cell's first position can hold the structural empty block that
            // QTextDocument puts before a nested table, so only there is it left out.
            for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                if (QTextFrame* child = it.currentFrame())
                    appendFrame(inner, child, true, depth + 1);
                else if (!(it == cell.begin() && detail::leadsIntoTable(it)))
                    inner.append(blockText(it.currentBlock()));
            }
            // Empty paragraphs are removed before joining so they add no double spaces; line
            // breaks are turned into spaces so a table row always stays on one output line.
            inner.removeAll(QString());
            cells.append(inner.join(QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        }
        lines.append(cells.join(QLatin1Char('\t')));
    }
}

void appendFrame(QStringList& lines, QTextFrame* frame, bool inCell, int depth)
{
    // Recursion stops past 64 nested frames; anything deeper is left out of the view.
    if (depth > 64)
        return;
    if (auto* table = qobject_cast<QTextTable*>(frame)) {
        // A table inside a cell is flattened into one string with its rows and cells separated by
        // spaces, so it adds no lines or tab columns to the outer row.
        if (inCell) {
            QStringList rows;
            appendTable(rows, table, depth);
            lines.append(rows.join(QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' ')));
        } else {
            appendTable(lines, table, depth);
        }
        return;
    }
    // The structural empty block is only possible as the frame's first child, so the check is
    // limited to the first position.
    bool first = true;
    for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            appendFrame(lines, child, inCell, depth + 1);
        } else if (!(first && detail::leadsIntoTable(it))) {
            lines.append(blockText(it.currentBlock()));
        }
        first = false;
    }
}

// A value as text of one paragraph: line ends become line breaks, other control characters go.
QString insertable(const QString& value)
{
    QString text = value;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text.at(i).unicode();
        if (c == u'\n' || c == u'\r' || c == 0x2029)
            c = 0x2028;
        if ((c < 0x20 && c != u'\t') || c == QChar::ObjectReplacementCharacter)
            continue;
        text[n++] = QChar(c);
    }
    text.truncate(n);
    return text;
}

// The page setup changed: the bytes read no longer describe the document.
void forgetRead(QTextDocument& doc)
{
    // With the read bytes gone, writeStored sees no valid read property and always writes the
    // document anew.
    doc.setProperty(detail::kReadProperty, QVariant());
    doc.setProperty(detail::kReadTextProperty, QVariant());
    doc.setProperty(detail::kReadRevisionProperty, QVariant());
}

// One found placeholder: its document position, its length and the index of its pair in the values
// list.
struct Match {
    int position;
    int length;
    int value;
};

}  // namespace

// When the file cannot be opened, empty bytes are read, which are not RTF and leave the document
// empty as plain text.
bool readFile(const QString& path, QTextDocument& doc)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read(QByteArray(), doc);
        return false;
    }
    read(file.readAll(), doc);
    return true;
}

QByteArray writeStored(const QTextDocument& doc)
{
    // The read property exists only for documents read from RTF and is cleared by any page setup
    // change, so plain-text sources and documents with a new page always go through write().
    const QVariant read = doc.property(detail::kReadProperty);
    // Typed and taken back again by Undo, the document is back where it was read.
    const bool unedited = read.isValid() && doc.toRawText() == doc.property(detail::kReadTextProperty).toString() &&
                          (!doc.isModified() || doc.revision() == doc.property(detail::kReadRevisionProperty).toInt());
    return unedited ? read.toByteArray() : write(doc);
}

bool writeFile(const QString& path, const QTextDocument& doc)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the earlier file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(write(doc));
    return file.commit();
}

QString plainText(const QTextDocument& doc)
{
    QStringList lines;
    appendFrame(lines, doc.rootFrame(), false, 0);
    return lines.join(QLatin1Char('\n'));
}

QString toPlainText(const QByteArray& data)
{
    QTextDocument doc;
    read(data, doc);
    return plainText(doc);
}

QString storedPlainText(const QString& stored)
{
    // The text is turned into UTF-8 bytes only to test for the RTF header; text that is not RTF
    // comes back unchanged.
    const QByteArray bytes = stored.toUtf8();
    return looksLikeRtf(bytes) ? toPlainText(bytes) : stored;
}

int replacePlaceholders(QTextDocument& doc, const QList<QPair<QString, QString>>& values, const ReplaceOptions& options)
{
    // Every match is taken from the text as it stands; the pairs are served in order and a later
    // placeholder cannot take characters an earlier one already took.
    std::vector<Match> matches;
    std::map<int, int> taken;  // start -> end of the characters already matched
    // The taken ranges never overlap, so only one can collide: the last one that starts before the
    // candidate ends. lower_bound finds the first range starting at or after that end; the one
    // before it overlaps when it ends after the candidate starts. With {10→15} taken, a candidate
    // at 12 of length 3 overlaps (15 > 12); one at 15 does not.
    auto overlaps = [&](int from, int length) {
        auto it = taken.lower_bound(from + length);
        return it != taken.begin() && std::prev(it)->second > from;
    };
    for (int v = 0; v < values.size(); ++v) {
        const QString& key = values[v].first;
        // An empty key would match at every position, so it is skipped.
        if (key.isEmpty())
            continue;
        bool done = false;
        // done is set only in First mode, after the first accepted match, and stops both the block
        // loop and the search within the block.
        for (QTextBlock block = doc.begin(); block.isValid() && !done; block = block.next()) {
            const QString text = block.text();
            qsizetype from = 0;
            while (!done) {
                // The search runs over one block's text at a time, which is why a placeholder
                // never matches across paragraphs.
                const qsizetype at = text.indexOf(key, from, options.caseSensitivity);
                if (at < 0)
                    break;
                const int position = block.position() + int(at);
                if (overlaps(position, int(key.size()))) {
                    // Moving on by one character, not by the key's length, lets a later occurrence
                    // that only partly overlaps the taken range still be found.
                    from = at + 1;
                    continue;
                }
                matches.push_back(Match{position, int(key.size()), v});
                taken.emplace(position, position + int(key.size()));
                // The search resumes after the match, so occurrences of the same key never overlap
                // one another.
                from = at + key.size();
                done = options.occurrences == Occurrences::First;
            }
        }
    }
    // Without a match the document is left untouched and no edit block is opened.
    if (matches.empty())
        return 0;
    // From the end backwards, so that the positions still to be replaced do not move.
    std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) { return a.position > b.position; });
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    for (const Match& m : matches) {
        // QTextCursor::charFormat gives the format of the character before the cursor, so placing
        // it one past the start reads the placeholder's first character.
        cursor.setPosition(m.position + 1);
        const QTextCharFormat format = cursor.charFormat();
        cursor.setPosition(m.position);
        cursor.setPosition(m.position + m.length, QTextCursor::KeepAnchor);
        const QString value = insertable(values[m.value].second);
        // An empty value removes the placeholder; the removed range leaves nothing to carry the
        // format.
        if (value.isEmpty())
            cursor.removeSelectedText();
        else
            cursor.insertText(value, format);
    }
    // All replacements form one edit block, so a single Undo takes back the whole filling.
    cursor.endEditBlock();
    return int(matches.size());
}

bool hasPageSetup(const QTextDocument& doc) { return doc.property(detail::kPaperProperty).isValid(); }

PageSetup pageSetup(const QTextDocument& doc)
{
    PageSetup page;
    if (!hasPageSetup(doc))
        return page;
    page.paper = doc.property(detail::kPaperProperty).toSizeF();
    page.margins = doc.property(detail::kMarginsProperty).value<QMarginsF>();
    page.landscape = doc.property(detail::kLandscapeProperty).toBool();
    return page;
}

void setPageSetup(QTextDocument& doc, const PageSetup& page)
{
    // The read bytes describe the old page, so they are dropped first; writeStored then writes the
    // new setup out.
    forgetRead(doc);
    doc.setProperty(detail::kPaperProperty, page.paper);
    doc.setProperty(detail::kMarginsProperty, QVariant::fromValue(page.margins));
    doc.setProperty(detail::kLandscapeProperty, page.landscape);
}

void clearPageSetup(QTextDocument& doc)
{
    forgetRead(doc);
    doc.setProperty(detail::kPaperProperty, QVariant());
    doc.setProperty(detail::kMarginsProperty, QVariant());
    doc.setProperty(detail::kLandscapeProperty, QVariant());
}

QPageLayout pageLayout(const PageSetup& page)
{
    // RTF states the paper as it lies; QPageLayout wants the portrait size and an orientation.
    QSizeF size = page.paper / 20.0;  // points
    // Paper wider than tall counts as landscape even without the flag. For example 15840 × 12240
    // twips becomes 792 × 612 points, is transposed to the portrait 612 × 792 and laid out in
    // landscape.
    const bool landscape = page.landscape || size.width() > size.height();
    if (size.width() > size.height())
        size.transpose();
    // FuzzyMatch lets a size close to a standard paper be taken as that standard size.
    const QPageSize pageSize(size, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    // Margins are converted the same way: 1800 twips are 90 points.
    const QMarginsF margins = page.margins / 20.0;
    return QPageLayout(pageSize, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                       QPageLayout::Point);
}

}  // namespace richtext

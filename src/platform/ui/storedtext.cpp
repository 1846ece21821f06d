/*
 * Brings what the user enters into text boxes to its Windows-1252 stored form, in upper case for
 * an Edit whose upperCase() is set. An application-wide filter hooks a box when it is polished,
 * shown, focused or gets input. Line edits get a validator wrapping their own, and plain or rich
 * text documents get a contentsChange handler that rewrites the inserted range. Boxes marked by
 * allowAnyText, or placed inside a file dialog or a spin box, are exempt. Read-only boxes keep
 * whatever the program put in them.
 */
#include "platform/ui/storedtext.h"

#include "platform/text/windows1252.h"
#include "platform/ui/caixas.h"
#include "platform/ui/edit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QValidator>

#include <vector>

namespace ui {

namespace {

const char* const kAnyText = "clinicaAnyText";
const char* const kHooked = "clinicaStoredText";

// Exempt when marked by allowAnyText or when any ancestor is a file dialog or a spin box.
bool exempt(const QWidget* w)
{
    if (w->property(kAnyText).toBool())
        return true;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QFileDialog*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            return true;
    return false;
}

// Rewrites what enters a line edit (every road into a QLineEdit passes its validator), then lets
// the edit's own validator, if it had one, judge the result.
class StoredTextValidator : public QValidator {
public:
    StoredTextValidator(QLineEdit* edit, const QValidator* inner) : QValidator(edit), m_edit(edit), m_inner(inner) {}

    State validate(QString& input, int& pos) const override
    {
        const QString changed = storedForm(m_edit, input);
        if (changed != input) {
            // The prefix up to the cursor is converted on its own, so the cursor keeps its place
            // after the text before it even when conversion changes lengths.
            pos = int(storedForm(m_edit, input.left(pos)).size());
            input = changed;
            pos = qMin(pos, int(input.size()));
        }
        return m_inner ? m_inner->validate(input, pos) : Acceptable;
    }
    void fixup(QString& input) const override
    {
        if (m_inner)
            m_inner->fixup(input);
    }
    // Lets allowAnyText give the edit its own validator back.
    const QValidator* inner() const { return m_inner; }

private:
    QLineEdit* m_edit;
    // If the inner validator is destroyed elsewhere, validate treats every input as Acceptable.
    QPointer<const QValidator> m_inner;
};

bool isMark(char32_t c)
{
    const auto cat = QChar::category(c);
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing;
}

// Characters a document uses for its own structure: block and line breaks, objects, frames.
bool structural(char32_t c)
{
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar::ObjectReplacementCharacter ||
           c == 0xFDD0 || c == 0xFDD1;
}

// One replacement: len characters at pos become texto.
struct Troca {
    int pos;
    int len;
    QString texto;
};

// Replaces the characters of [pos, pos + added) that have no stored form, each keeping its format;
// every cursor of the document (the user's included) follows the change.
void convertRange(QTextDocument* doc, int pos, int added)
{
    const int total = doc->characterCount();
    int inicio = qMax(0, pos - 1);  // a typed accent composes with the letter before it
    const int fim = qMin(total, pos + added);
    std::vector<Troca> trocas;
    for (int i = inicio; i < fim;) {
        const QChar ch = doc->characterAt(i);
        char32_t c = ch.unicode();
        int len = 1;
        // A surrogate pair is read as one code point and skipped as two characters.
        if (ch.isHighSurrogate() && i + 1 < total && doc->characterAt(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(ch, doc->characterAt(i + 1));
            len = 2;
        }
        if (!structural(c) && !text::isWindows1252(c)) {
            Troca t{i, len, text::windows1252Form(c)};
            // A combining mark merges with the character before it only when that character is not
            // already being replaced; for example, e followed by a combining acute composes to the
            // single character é and replaces both.
            if (isMark(c) && i > 0 && (trocas.empty() || trocas.back().pos + trocas.back().len <= i - 1)) {
                const QChar antes = doc->characterAt(i - 1);
                const QString junto =
                    (QString(antes) + QString::fromUcs4(&c, 1)).normalized(QString::NormalizationForm_C);
                if (junto.size() == 1 && text::isWindows1252(junto.at(0).unicode()))
                    t = Troca{i - 1, 1 + len, junto};
            }
            trocas.push_back(t);
        }
        i += len;
    }
    // Nothing to change: no edit block is opened.
    if (trocas.empty())
        return;
    QTextCursor c(doc);
    // The replacements join the user's last edit block, so one undo takes back both the entry and
    // its conversion.
    c.joinPreviousEditBlock();
    // Working from the end backwards keeps the earlier positions valid.
    for (auto it = trocas.rbegin(); it != trocas.rend(); ++it) {
        c.setPosition(it->pos);
        c.setPosition(it->pos + it->len, QTextCursor::KeepAnchor);
        const QTextCharFormat formato = c.charFormat();
        c.insertText(it->texto, formato);
    }
    c.endEditBlock();
}

void hookDocument(QWidget* editor, QTextDocument* doc)
{
    // A document shared by several editors is connected only once.
    if (!doc || doc->property(kHooked).toBool())
        return;
    doc->setProperty(kHooked, true);
    QPointer<QWidget> dono(editor);
    // convertRange's own edits emit contentsChange again; the flag stops that from recursing.
    auto emCurso = std::make_shared<bool>(false);
    QObject::connect(doc, &QTextDocument::contentsChange, doc, [doc, dono, emCurso](int pos, int, int added) {
        // Deletions and edits to a destroyed editor are ignored.
        if (*emCurso || added <= 0 || !dono)
            return;
        // A read-only box shows what the program put there; only what the user enters is brought in.
        if (detalhe::somenteLeitura(dono.data()))
            return;
        *emCurso = true;
        convertRange(doc, pos, added);
        *emCurso = false;
    });
}

void hook(QWidget* editor)
{
    if (exempt(editor))
        return;
    if (auto* le = qobject_cast<QLineEdit*>(editor))
        hookStoredText(le);
    else if (auto* pt = qobject_cast<QPlainTextEdit*>(editor))
        hookDocument(pt, pt->document());
    else if (auto* rt = qobject_cast<QTextEdit*>(editor))
        hookDocument(rt, rt->document());
}

class StoredTextFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Polish:
        case QEvent::Show:
        case QEvent::FocusIn:
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::Drop:
            if (QWidget* ed = detalhe::caixaDe(o))
                hook(ed);
            break;
        default:
            break;
        }
        // The filter only hooks boxes; it never consumes an event.
        return false;
    }
};

}  // namespace

QString storedForm(const QLineEdit* edit, const QString& text)
{
    const auto* e = qobject_cast<const Edit*>(edit);
    // Upper case is applied first; an exempt box gets only the upper case.
    const QString t = e && e->upperCase() ? text::toUpperWindows1252(text) : text;
    return exempt(edit) ? t : text::toWindows1252(t);
}

void hookStoredText(QLineEdit* edit)
{
    const QValidator* atual = edit->validator();
    // A box already wrapped is left alone, so hooking again does not stack validators.
    if (dynamic_cast<const StoredTextValidator*>(atual))
        return;
    // An exempt ui::Edit keeps its upper case: the validator asks at each entry whether to convert.
    if (exempt(edit) && !qobject_cast<Edit*>(edit))
        return;
    edit->setValidator(new StoredTextValidator(edit, atual));
}

void allowAnyText(QWidget* editor)
{
    editor->setProperty(kAnyText, true);
    // An Edit keeps the wrapper, because storedForm still applies its upper case and checks
    // exemption at each entry.
    if (auto* le = qobject_cast<QLineEdit*>(editor); le && !qobject_cast<Edit*>(le))
        if (auto* v = dynamic_cast<const StoredTextValidator*>(le->validator()))
            le->setValidator(v->inner());
}

void installStoredTextFilter()
{
    // Repeated calls install the filter at most once; it lives as a child of the application.
    static StoredTextFilter* filtro = nullptr;
    if (filtro)
        return;
    filtro = new StoredTextFilter(qApp);
    qApp->installEventFilter(filtro);
}

}  // namespace ui

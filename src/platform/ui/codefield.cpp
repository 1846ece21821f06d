/*
 * Turns a typed code into a name. Leaving the field, or clicking it when reads-on-click is set,
 * runs check(), which pads the code, reads it through the reader and shows either the name or the
 * missing-code message. The lookup window and F2 feed the chosen code into the same check().
 * Setters return the field so calls can be chained.
 */
#include "platform/ui/codefield.h"

#include "platform/db/query.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace ui {

CodeField::CodeField(QWidget* parent) : Edit(parent)
{
    connect(this, &Edit::exited, this, [this] {
        // With reads-on-click set, leaving the field does nothing and the click connection does
        // the reading.
        if (m_onClick)
            return;
        // With width 6, an empty field becomes "000000" on exit and is then read like a typed
        // code.
        if (m_fillsEmpty && m_width > 0 && text().trimmed().isEmpty())
            setText(QString(m_width, QLatin1Char('0')));
        check();
    });
}

CodeField& CodeField::setCodeWidth(int width)
{
    m_width = width;
    return *this;
}

CodeField& CodeField::setReadsOnClick(bool on)
{
    // Connects or disconnects only when the state changes, so repeated calls never connect check
    // twice.
    if (on && !m_onClick)
        connect(this, &Edit::clicked, this, &CodeField::check);
    else if (!on && m_onClick)
        disconnect(this, &Edit::clicked, this, &CodeField::check);
    m_onClick = on;
    return *this;
}

CodeField& CodeField::setReader(Reader reader)
{
    m_reader = std::move(reader);
    return *this;
}

CodeField& CodeField::setMissing(const QString& message, Missing where, bool clears, MessageKind kind)
{
    m_message = message;
    m_where = where;
    m_clears = clears;
    m_kind = kind;
    return *this;
}

CodeField& CodeField::setMissingFocus(QWidget* target)
{
    m_focus = target;
    return *this;
}

CodeField& CodeField::setNameTarget(QLabel* label)
{
    return setNameTarget([label = QPointer<QLabel>(label)](const QString& t) {
        if (label)
            label->setText(t);
    });
}

CodeField& CodeField::setNameTarget(QLineEdit* line)
{
    return setNameTarget([line = QPointer<QLineEdit>(line)](const QString& t) {
        if (line)
            line->setText(t);
    });
}

CodeField& CodeField::setNameTarget(std::function<void(const QString&)> sink)
{
    m_sink = std::move(sink);
    return *this;
}

CodeField& CodeField::setClearsNameWhenEmpty(bool on)
{
    m_clearsName = on;
    return *this;
}

CodeField& CodeField::setFillsEmptyOnExit(bool on)
{
    m_fillsEmpty = on;
    return *this;
}

CodeField& CodeField::setLookup(Opener opener, QAbstractButton* button, bool f2)
{
    m_opener = std::move(opener);
    m_f2 = f2;
    if (button)
        connect(button, &QAbstractButton::clicked, this, &CodeField::lookup);
    return *this;
}

void CodeField::showName(const QString& text)
{
    if (m_sink)
        m_sink(text);
}

bool CodeField::check()
{
    const QString typed = text().trimmed();
    // The name is cleared first, so an empty, failed or missing read leaves name() empty.
    m_name.clear();
    if (typed.isEmpty()) {
        if (m_clearsName)
            showName(QString());
        return true;
    }
    if (m_width > 0) {
        // With width 6, "42" becomes "000042"; a code already 6 or more characters long stays as
        // typed.
        const QString code = typed.size() >= m_width ? typed : QString(m_width - typed.size(), QLatin1Char('0')) + typed;
        if (code != text())
            setText(code);
    }
    std::optional<QString> name;
    try {
        if (m_reader)
            name = m_reader(text());
    } catch (const db::DbError& e) {
        mensagem(e.text(), MessageKind::Error, window());
        return false;
    }
    if (name) {
        m_name = *name;
        showName(m_name);
        emit found(m_name);
        return true;
    }
    if (m_where == Missing::InName)
        showName(m_message);
    else
        mensagem(m_message, m_kind, window());
    // The message comes before the field is emptied and the focus is moved.
    if (m_clears)
        clear();
    if (m_focus)
        m_focus->setFocus();
    emit missing();
    return false;
}

void CodeField::lookup()
{
    if (!m_opener)
        return;
    const std::optional<QString> code = m_opener();
    // A blank or absent choice leaves the text alone, but the focus still comes back to the field.
    if (code && !code->trimmed().isEmpty()) {
        setText(code->trimmed());
        check();
    }
    setFocus();
}

void CodeField::keyPressEvent(QKeyEvent* e)
{
    // Only a bare F2 with an opener is taken here; every other key goes to Edit.
    if (m_f2 && m_opener && e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) {
        e->accept();
        lookup();
        return;
    }
    Edit::keyPressEvent(e);
}

}  // namespace ui

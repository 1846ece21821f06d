#pragma once
// A window brought back from the task bar or from another program keeps what its fields hold: what
// a user typed, and what its opening put there, stay as they were.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTableWidget>
#include <QTextEdit>
#include <QWidget>

namespace retorno {

// What the window's controls show, one entry a control.
inline QStringList estado(const QWidget& w)
{
    QStringList s;
    for (const QWidget* c : w.findChildren<QWidget*>()) {
        const QString n = c->objectName();
        if (auto* e = qobject_cast<const QLineEdit*>(c))
            s << n + QLatin1Char('=') + e->text();
        else if (auto* p = qobject_cast<const QPlainTextEdit*>(c))
            s << n + QLatin1Char('=') + p->toPlainText();
        else if (auto* t = qobject_cast<const QTextEdit*>(c))
            s << n + QLatin1Char('=') + t->toPlainText();
        else if (auto* b = qobject_cast<const QAbstractButton*>(c))
            s << n + QLatin1Char('=') + (b->isChecked() ? QLatin1Char('1') : QLatin1Char('0')) +
                     (b->isEnabled() ? QLatin1Char('e') : QLatin1Char('d'));
        else if (auto* cb = qobject_cast<const QComboBox*>(c))
            s << n + QLatin1Char('=') + cb->currentText();
        else if (auto* tw = qobject_cast<const QTableWidget*>(c))
            s << n + QLatin1Char('#') + QString::number(tw->rowCount());
        else if (auto* lw = qobject_cast<const QListWidget*>(c))
            s << n + QLatin1Char('#') + QString::number(lw->count());
        else if (auto* l = qobject_cast<const QLabel*>(c))
            s << n + QLatin1Char('=') + l->text();
    }
    return s;
}

// The user types into every free box of the window.
inline void digita(QWidget& w)
{
    for (QLineEdit* e : w.findChildren<QLineEdit*>())
        if (!e->isReadOnly() && e->isEnabled() && e->inputMask().isEmpty() && e->isVisible())
            e->setText(e->text() + QLatin1Char('7'));
    for (QPlainTextEdit* p : w.findChildren<QPlainTextEdit*>())
        if (!p->isReadOnly() && p->isEnabled() && p->isVisible())
            p->setPlainText(p->toPlainText() + QStringLiteral("digitado"));
    QApplication::processEvents();
}

// Minimised and restored from the task bar, then left for another program and come back to.
inline void volta(QWidget& w)
{
    w.setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    w.setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
}

}  // namespace retorno

#pragma once
// A window's life seen from the task bar: what it shows, and the user minimising and restoring it,
// leaving for another program and coming back. A window whose opening ran again shows something else.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

namespace testing_support {

// What the user sees in the window's boxes, lists and choices, one line each, by name and place.
inline QStringList retrato(const QWidget& j)
{
    QStringList r;
    const auto nome = [](const QObject* o, int i) { return o->objectName() + QLatin1Char('#') + QString::number(i); };
    // A combo box's list is made when first asked for: it is the box's, not the window's.
    const auto delista = [](const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<const QComboBox*>(p))
                return true;
        return false;
    };
    int i = 0;
    for (const QLineEdit* e : j.findChildren<QLineEdit*>())
        r << nome(e, i++) + QLatin1Char('=') + e->text();
    for (const QPlainTextEdit* e : j.findChildren<QPlainTextEdit*>())
        r << nome(e, i++) + QLatin1Char('=') + e->toPlainText();
    for (const QTextEdit* e : j.findChildren<QTextEdit*>())
        r << nome(e, i++) + QLatin1Char('=') + e->toPlainText();
    for (const QComboBox* c : j.findChildren<QComboBox*>())
        r << nome(c, i++) + QLatin1Char('=') + c->currentText();
    for (const QAbstractButton* b : j.findChildren<QAbstractButton*>())
        if (b->isCheckable())
            r << nome(b, i++) + QLatin1Char('=') + (b->isChecked() ? QLatin1Char('1') : QLatin1Char('0'));
    for (const QAbstractItemView* v : j.findChildren<QAbstractItemView*>())
        if (v->model() && !delista(v))
            r << nome(v, i++) + QStringLiteral("=rows:") + QString::number(v->model()->rowCount());
    return r;
}

// Minimised and restored from the task bar, then left for another program and come back to.
inline void restauraevolta(QWidget& j)
{
    j.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    j.setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(nullptr);
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(&j);
    QCoreApplication::processEvents();
}

}  // namespace testing_support

#pragma once
// What comes back to a window: the window itself, from the task bar or another program, keeps what its
// fields hold; a lookup closed without a choice changes nothing.
#include "foundation/regras/sessao.h"
#include "support/ciclo.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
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

// Shows the window, types into it, brings it back from the task bar and from another program: what
// it shows stays as the user left it.
inline void conferevolta(QDialog& j)
{
    j.show();
    QApplication::setActiveWindow(&j);
    QApplication::processEvents();
    digita(j);
    const QStringList antes = estado(j);
    testing_support::restauraevolta(j);
    EXPECT_EQ(estado(j), antes);
}

// Opens the lookup behind `botao` with a code an earlier lookup left in the return pair, and closes it
// without a choice: with Escape, then by a return that writes nothing. Gives what `campo` showed
// after each, the first entry being what it held before.
template <class User>
QStringList semescolha(QAbstractButton* botao, QLineEdit* campo, User& user, const QString& antigo)
{
    QStringList r{campo->text()};
    for (const bool aceita : {false, true}) {
        sessao().retcodigo = antigo;
        sessao().rettexto = QStringLiteral("ANTIGO");
        if (aceita && !user.dialogsShown.isEmpty())
            user.onDialog[user.dialogsShown.last()] = [](QDialog&) { return int(QDialog::Accepted); };
        botao->click();
        QApplication::processEvents();
        r << campo->text();
    }
    return r;
}

}  // namespace retorno

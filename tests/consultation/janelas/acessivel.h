#pragma once
// What a screen reader says for the controls of a window: every shown value is said with its name.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace acessivel {

inline QString semacelerador(QString t) { return t.remove(QLatin1Char('&')); }

// Each visible label is read with its text; each visible field has a name of its own, and the
// reader gets its value as the field's value.
inline void conferejanela(QWidget& janela)
{
    for (QWidget* w : janela.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&janela))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr) << w->objectName().toStdString();
        const QString nome = a->text(QAccessible::Name);
        const QString onde = janela.objectName() + QLatin1Char('.') + w->objectName() + QLatin1Char(' ') +
                             QString::fromLatin1(w->metaObject()->className());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            const QString t = semacelerador(l->text()).trimmed();
            if (!t.isEmpty())
                EXPECT_TRUE(nome.contains(t))
                    << onde.toStdString() << ": '" << nome.toStdString() << "' hides '" << t.toStdString() << "'";
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            EXPECT_FALSE(nome.trimmed().isEmpty()) << onde.toStdString();
            EXPECT_EQ(a->text(QAccessible::Value), e->text()) << onde.toStdString();
        } else if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
            EXPECT_FALSE(nome.trimmed().isEmpty()) << onde.toStdString();
        } else if (qobject_cast<QAbstractButton*>(w)) {
            // A button shows no value: its caption, or a name in place of a sign such as "...".
            EXPECT_FALSE(nome.trimmed().isEmpty()) << onde.toStdString();
        }
    }
}

}  // namespace acessivel

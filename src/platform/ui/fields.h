#pragma once
// The program's field widgets: masked date and time fields, and the keys that move between fields.
#include "platform/ui/edit.h"

#include <QDate>
#include <QHash>
#include <QTime>

namespace ui {

// A date typed as "dd/MM/yyyy" into the mask "  /  /    ". Empty when nothing is typed or the year
// is blank (text::dateIsEmpty); valid when it is a real date.
class DateField : public Edit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);
    bool isEmpty() const;
    bool isValid() const;
    // The date; a null date when empty or not a real date.
    QDate value() const;
    // A null date empties the field.
    void setValue(const QDate& date);
};

// A time typed as "hh:mm" into the mask "  :  ". Each half is read on its own ("9" is 09:00).
class TimeField : public Edit {
    Q_OBJECT
public:
    explicit TimeField(QWidget* parent = nullptr);
    bool isEmpty() const;
    bool isValid() const;
    QTime value() const;
    // "hh:mm" with both halves zero-filled; empty when the field is empty or the time impossible.
    QString valueText() const;
    void setValue(const QTime& time);
};

// Moves between a window's fields: Enter (and, when asked, the Down arrow) to the next field in the
// tab order, the Up arrow to the previous one. The key is taken; the field never sees it.
class Navigator : public QObject {
    Q_OBJECT
public:
    explicit Navigator(QObject* parent);
    enum Keys { EnterOnly, EnterAndArrows };
    Navigator& add(QWidget* field, Keys keys = EnterAndArrows);
    Navigator& add(std::initializer_list<QWidget*> fields, Keys keys = EnterAndArrows);
    // Enter (and Down) in `field` go to `target` instead of the next field.
    Navigator& jump(QWidget* field, QWidget* target);
    // Gives the focus to the field after (or before) `from` in its window's tab order.
    static void move(QWidget* from, bool forward);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QHash<QObject*, Keys> m_keys;
    QHash<QObject*, QWidget*> m_jumps;
};

}  // namespace ui

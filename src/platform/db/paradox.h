#pragma once
// Paradox tables (".DB") shared with older programs: append a row, read the rows back.
#include <QList>
#include <QString>
#include <QVariant>

namespace db {

struct ParadoxField {
    QString name;
    char type;   // 'A' text, 'I' whole number
    int length;  // characters of a text field
};

// Appends one row, creating the table with `fields` when the file does not exist. Text is written
// in Windows-1252 and cut to the table's width. The table is locked against the other workstations
// that share its folder while it is written ("<file>.lck" beside it); when another holds it longer
// than `waitMs` nothing is written. An existing table must have the fields of `fields`, in order,
// by name and kind (text widths may differ); one of another layout is left untouched. Throws
// DbError with the reason for the user.
void appendParadox(const QString& path, const QList<ParadoxField>& fields, const QList<QVariant>& values,
                   int waitMs = 10000);
// Every row of a table, fields in order (text as QString, whole numbers as qlonglong, other
// kinds as null).
QList<QList<QVariant>> readParadox(const QString& path);

}  // namespace db

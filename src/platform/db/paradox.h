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
// in Windows-1252. Throws DbError.
void appendParadox(const QString& path, const QList<ParadoxField>& fields, const QList<QVariant>& values);
// Every row of a table, fields in order (text as QString, whole numbers as qlonglong).
QList<QList<QVariant>> readParadox(const QString& path);

}  // namespace db

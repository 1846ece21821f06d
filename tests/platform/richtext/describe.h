#pragma once
// A readable dump of what a document looks like (text, character and paragraph formats, lists, tables,
// pictures, page), so that two documents can be compared and a failure shows where they differ.
#include <QByteArray>
#include <QString>
#include <QTextDocument>
#include <QTextFragment>

QString describe(const QTextDocument& doc);

// The first fragment of the document whose text contains `text`; an invalid one when none does.
QTextFragment fragmentWith(const QTextDocument& doc, const QString& text);

// A small PNG or JPEG of a colour pattern.
QByteArray pictureBytes(const char* format, int width, int height);

// The bytes of a file under tests/platform/richtext/data.
QByteArray dataFile(const QString& name);

// Runs a program with arguments and standard input; its standard output, or an empty array on failure.
QByteArray runTool(const QString& program, const QStringList& arguments, const QByteArray& input = {});
bool haveTool(const QString& program);

#pragma once
// A fresh copy of the test databases (created from db/ once per day the tests run on) in a temporary
// working folder holding its own config.qcf; the test's current folder is that working folder.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <initializer_list>
#include <optional>
#include <utility>
#include "qtprint.h"

namespace testing_support {

// The bytes of a file; empty when it cannot be read.
QByteArray readFile(const QString& path);
// The golden file `name` in `folder` of the source tree ("tests/accounts/golden"): its bytes, empty when
// it cannot be read. With the environment variable `writeVariable` set, writes `contents` there instead
// and returns nothing, so that a reviewed change of a printout becomes the new reference.
std::optional<QByteArray> golden(const QString& folder, const QString& name, const QByteArray& contents,
                                 const char* writeVariable = "CLINICA_GRAVA_REFERENCIA");
// The names of the files right in `dir` (not below it) whose bytes contain `text`.
QStringList filesContaining(const QString& dir, const QByteArray& text);

class TestWorkspace {
public:
    // With `databases`, copies the demo databases and writes config.qcf pointing at the copy.
    explicit TestWorkspace(bool databases = true);
    ~TestWorkspace();
    TestWorkspace(const TestWorkspace&) = delete;
    TestWorkspace& operator=(const TestWorkspace&) = delete;

    QString dir() const { return m_dir.path(); }
    QString prefix() const { return m_dir.path() + QStringLiteral("/base"); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // The main database file of company 1.
    QString mainDatabase() const { return prefix() + QStringLiteral("/sistema/qhm/1/bdqhm.gdb"); }
    // Rewrites config.qcf: line 1 as given, lines 2 and 3 from the template's file unless given.
    void writeConfig(const QString& line1, const QString& line2 = QString(), const QString& line3 = QString());
    void writeFile(const QString& name, const QByteArray& content);
    // The encoded password line of the template's config.qcf.
    static QString templatePasswordLine();

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// The first row of a statement: lower-case column names to the values as stored (nulls stay null);
// empty when there is no row.
QVariantMap firstRow(const QSqlDatabase& db, const QString& sql,
                     std::initializer_list<std::pair<QString, QVariant>> params = {});

// The folder of today's set of test databases (base/ and config.qcf), made on first use.
QString templateDir();

// Copies a folder tree.
bool copyTree(const QString& from, const QString& to);

}  // namespace testing_support

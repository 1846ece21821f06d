/*
 * Each test runs with a new temporary directory as the process's current directory. SetUp saves
 * the previous directory before switching, TearDown switches back, and path, read, write and
 * settings all address files inside that directory.
 */
#pragma once
// A fresh working folder for each test, left again afterwards.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class WorkingFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }
    void TearDown() override { QDir::setCurrent(m_previous); }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        // A file that cannot be opened reads as an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void settings(const QByteArray& ini) { write(path(QStringLiteral("estacao.ini")), ini); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

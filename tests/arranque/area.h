#pragma once
#include "support/databases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

// A copy of the demo databases for the program started on it: its files with a password readable by
// their owner only (the start warns of others), and a temporary folder of its own, where copies of the
// program started on it find each other's single-instance guard, and no other.
class Area : public testing_support::TestWorkspace {
public:
    Area()
    {
        for (const QFileInfo& f : QDir(dir()).entryInfoList(QDir::Files))
            QFile::setPermissions(f.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner);
        QDir().mkpath(temp());
    }
    QString temp() const { return path(QStringLiteral("tmp")); }
    // The environment of a copy of the program started on it.
    QProcessEnvironment ambiente() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), temp());
        return env;
    }
};

#pragma once
#include "support/databases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The start warns of password files that others can read: these are the test's own.
inline void soDoDono(const testing_support::TestWorkspace& ws)
{
    for (const QFileInfo& f : QDir(ws.dir()).entryInfoList(QDir::Files))
        QFile::setPermissions(f.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner);
}

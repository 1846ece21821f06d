// The private hand-off file: only its owner reaches it, it holds what was written, and it goes
// with its object.
#include "platform/os/privatefile.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// These are all six group and other bits. Masking permissions with them must leave nothing for a
// file or folder to count as its owner's alone.
constexpr QFileDevice::Permissions kGroupOrOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                    QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                    QFileDevice::WriteOther | QFileDevice::ExeOther;

QByteArray le(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file reads as empty, so the comparison fails instead of the test
    // stopping.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(PrivateFile, OnlyItsOwnerReadsItAndItGoesWithTheObject)
{
    QString caminho, pasta;
    {
        os::PrivateFile a(QStringLiteral("hist.txt"));
        ASSERT_TRUE(a.isValid());
        caminho = a.path();
        pasta = QFileInfo(caminho).absolutePath();
        EXPECT_EQ(QFileInfo(caminho).fileName(), QStringLiteral("hist.txt"));
        EXPECT_NE(QDir(pasta), QDir::current()) << "never the working folder";
        EXPECT_TRUE(QFile::exists(caminho)) << "made empty at once";
        // The second write is shorter than the first, so any tail left from the first would show
        // in the read-back.
        EXPECT_TRUE(a.write("PACIENTE 1\r\nNOTA LONGA"));
        EXPECT_TRUE(a.write("NOTA"));
        EXPECT_EQ(le(caminho), QByteArray("NOTA")) << "replaced whole";
        EXPECT_EQ(QFile::permissions(caminho) & kGroupOrOthers, QFileDevice::Permissions());
        EXPECT_EQ(QFile::permissions(pasta) & kGroupOrOthers, QFileDevice::Permissions());
        // A second object with the same name must get its own path, not share the first one's
        // file.
        os::PrivateFile b(QStringLiteral("hist.txt"));
        EXPECT_NE(b.path(), caminho) << "two at once do not meet";
    }
    // Leaving the scope destroys both objects, and both the file and its folder must then be gone.
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_FALSE(QFileInfo::exists(pasta));
}

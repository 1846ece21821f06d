/*
 * Creates a file inside a fresh folder under the temporary folder and rewrites it with owner-only
 * rights. The constructor's empty first write decides validity.
 */
#include "platform/os/privatefile.h"

#include <QDir>
#include <QFile>

namespace os {

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

// QTemporaryDir makes its folder with owner-only rights (mkdtemp).
PrivateFile::PrivateFile(const QString& name)
    : m_dir(QDir::temp().filePath(QStringLiteral("clinica-XXXXXX"))), m_path(m_dir.filePath(name))
{
    m_valid = m_dir.isValid() && write(QByteArray());
}

bool PrivateFile::write(const QByteArray& data)
{
    if (!m_dir.isValid())
        return false;
    QFile f(m_path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwnerOnly))
        return false;
    // A short write or a failed flush counts as failure even though the file has already been
    // truncated.
    const bool whole = f.write(data) == data.size() && f.flush();
    f.close();
    return whole && f.setPermissions(kOwnerOnly);
}

}  // namespace os

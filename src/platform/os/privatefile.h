#pragma once
// A file that hands a text from one window to another without leaving it where others can read it:
// it lives in a folder of its own under the system's temporary folder, readable by this user only,
// and the folder goes with the object.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace os {

class PrivateFile {
public:
    // `name` is the file's name inside the private folder; the file is made empty, owner-only.
    explicit PrivateFile(const QString& name);
    PrivateFile(const PrivateFile&) = delete;
    PrivateFile& operator=(const PrivateFile&) = delete;

    // False when the folder or the file could not be made.
    bool isValid() const { return m_valid; }
    // The file's absolute path.
    QString path() const { return m_path; }
    // Replaces the file's content whole; false when it cannot.
    bool write(const QByteArray& data);

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_valid = false;
};

}  // namespace os

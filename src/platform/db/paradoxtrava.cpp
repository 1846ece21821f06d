#include "platform/db/paradoxtrava.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db::paradoxfmt {

Trava::Trava(const QString& nome, const QString& tabela) : m_nome(QFile::encodeName(nome)), m_tabela(QFile::encodeName(tabela)) {}

Trava::~Trava()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool Trava::toma(int esperaMs)
{
    QElapsedTimer t;
    t.start();
    int trocas = 0;
    for (int espera = 1;; espera = qMin(espera * 2, 20)) {
        if (m_fd < 0 && !abre())
            return false;
        struct flock l {};
        l.l_type = F_WRLCK;
        l.l_whence = SEEK_SET;
        int r = ::fcntl(m_fd, F_OFD_SETLK, &l);
        // A system without open description locks: the process's own lock, released as well when it ends.
        if (r != 0 && errno == EINVAL)
            r = ::fcntl(m_fd, F_SETLK, &l);
        if (r == 0) {
            // The file locked must be the one its name leads to now, not one removed meanwhile.
            struct stat a {}, b {};
            if (::fstat(m_fd, &a) == 0 && ::stat(m_nome.constData(), &b) == 0 && a.st_dev == b.st_dev &&
                a.st_ino == b.st_ino)
                return true;
            ::close(m_fd);
            m_fd = -1;
            if (++trocas < 10)
                continue;
        } else if (errno == EAGAIN || errno == EACCES || errno == EINTR) {
            ocupada = true;
        } else {
            return false;
        }
        if (t.elapsed() >= esperaMs)
            return false;
        QThread::msleep(qMin<qint64>(espera, qMax<qint64>(1, esperaMs - t.elapsed())));
    }
}

bool Trava::abre()
{
    for (int tentativa = 0; tentativa < 10; ++tentativa) {
        m_fd = ::open(m_nome.constData(), O_RDWR | O_CLOEXEC);
        if (m_fd >= 0 || errno != ENOENT)
            break;
        m_fd = ::open(m_nome.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            // Whoever writes the table takes the lock too: the file gets the table's access.
            struct stat st {};
            if (::stat(m_tabela.constData(), &st) == 0 && ::fchmod(m_fd, st.st_mode & 0666) != 0) {
                // The lock works with the access it was made with.
            }
            break;
        }
        if (errno != EEXIST)
            break;
    }
    return m_fd >= 0;
}

}  // namespace db::paradoxfmt

#pragma once
// Workstations released together: each one, a process of this program or a thread, says it has come to
// the barrier with a file of its own in a folder they all see, and goes on only once every other one has
// come too. Met before every save, two workstations' saves always meet, however loaded the machine:
// what one started and the other would finish before the first was scheduled again runs side by side.
#include "support/vezes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>

namespace testing_support {

class Barreira {
public:
    // `partes` workstations meet in `pasta`; this one is `parte` (0 .. partes - 1).
    Barreira(QString pasta, int partes, int parte) : m_pasta(std::move(pasta)), m_partes(partes), m_parte(parte) {}

    // Comes to the next meeting and waits until every part has come to it. False, and no meeting kept,
    // when another part left (sai) before it came, or did not come within `limiteMs` (a workstation that
    // died): the caller fails and goes on alone.
    bool espera(int limiteMs = 300000)
    {
        if (m_sozinha)
            return false;
        ++m_vez;
        vezEscreve(arquivo(m_vez, m_parte));
        QElapsedTimer t;
        t.start();
        for (int p = 0; p < m_partes; ++p)
            while (!QFile::exists(arquivo(m_vez, p))) {
                if (QFile::exists(saida(p)) || t.elapsed() > limiteMs) {
                    m_sozinha = true;
                    return false;
                }
                QThread::msleep(1);
            }
        return true;
    }

    // This part comes to no more meetings: whoever waits for it stops waiting.
    void sai() { vezEscreve(saida(m_parte)); }

private:
    QString arquivo(int vez, int parte) const
    {
        return QDir(m_pasta).filePath(QStringLiteral("barreira-%1-%2").arg(vez).arg(parte));
    }
    QString saida(int parte) const { return QDir(m_pasta).filePath(QStringLiteral("barreira-saiu-%1").arg(parte)); }

    QString m_pasta;
    int m_partes, m_parte;
    int m_vez = 0;
    bool m_sozinha = false;
};

}  // namespace testing_support

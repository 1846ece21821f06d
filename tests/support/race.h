#pragma once
// Workstations racing on one database: each a thread with a connection of its own, all starting their
// saves at once, as several copies of the program on one server.
#include "platform/db/query.h"

#include <QElapsedTimer>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace testing_support {

// One save as a workstation ran it, on the clock of the race.
struct RaceSave {
    int workstation = 0;
    qint64 start = 0, end = 0;
};

// True when saves of two different workstations ran at the same time.
inline bool overlapped(const QList<RaceSave>& saves)
{
    for (const RaceSave& a : saves)
        for (const RaceSave& b : saves)
            if (a.workstation != b.workstation && a.start < b.end && b.start < a.end)
                return true;
    return false;
}

// Runs `save(connection, workstation, iteration)` `times` times on each of `workstations` threads, each
// connected to `database` as SYSDBA with `password`. Calls of `record` are serialized. Returns the saves
// as they ran and the texts of the connections that failed to open.
class Race {
public:
    using Save = std::function<void(QSqlDatabase&, int workstation, int iteration)>;

    Race(int workstations, int times) : m_workstations(workstations), m_times(times) {}

    QStringList run(const QString& database, const QString& password, const Save& save)
    {
        QStringList failures;
        std::atomic<int> ready{0};
        QElapsedTimer clock;
        clock.start();
        std::vector<std::thread> threads;
        for (int w = 0; w < m_workstations; ++w)
            threads.emplace_back([&, w] {
                const QString name = QStringLiteral("corrida%1").arg(w);
                {
                    QSqlDatabase db;
                    try {
                        db = db::open(name, database, QStringLiteral("SYSDBA"), password);
                    } catch (const db::DbError& e) {
                        record([&] { failures << e.text(); });
                    }
                    ++ready;
                    while (ready < m_workstations)
                        std::this_thread::yield();
                    for (int i = 0; db.isOpen() && i < m_times; ++i) {
                        const qint64 start = clock.nsecsElapsed();
                        save(db, w, i);
                        const qint64 end = clock.nsecsElapsed();
                        record([&] { m_saves << RaceSave{w, start, end}; });
                    }
                    db.close();
                }
                QSqlDatabase::removeDatabase(name);
            });
        for (std::thread& t : threads)
            t.join();
        return failures;
    }

    // Runs `f` while no other workstation records.
    template <class F>
    void record(F&& f)
    {
        std::lock_guard<std::mutex> l(m_mutex);
        f();
    }

    const QList<RaceSave>& saves() const { return m_saves; }

private:
    int m_workstations, m_times;
    std::mutex m_mutex;
    QList<RaceSave> m_saves;
};

}  // namespace testing_support

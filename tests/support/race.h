#pragma once
// Workstations racing on one database: each a thread with a connection of its own, all starting their
// saves at once, as several copies of the program on one server.
#include "platform/db/query.h"

#include <QElapsedTimer>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QThread>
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

// A second workstation that holds rows: it runs `writes` in a transaction of its own and keeps it
// uncommitted until the connection `waiter` (current_connection of the workstation under test) runs a
// statement whose text contains one of `texts` and waits, or about 30 s pass; then it commits.
class HeldRows {
public:
    using Writes = std::function<void(QSqlDatabase&)>;

    HeldRows(const QString& database, const QString& password, qlonglong waiter, const QStringList& texts,
             const Writes& writes)
        : m_thread([this, database, password, waiter, texts, writes] {
              {
                  QSqlDatabase d = db::open(QStringLiteral("segura"), database, QStringLiteral("SYSDBA"), password);
                  QSqlDatabase m = db::open(QStringLiteral("monitor"), database, QStringLiteral("SYSDBA"), password);
                  d.transaction();
                  writes(d);
                  m_held = true;
                  QStringList containing;
                  for (qsizetype i = 0; i < texts.size(); ++i)
                      containing << QStringLiteral("mon$sql_text containing :t%1").arg(i);
                  const QString sql = QStringLiteral(
                                          "select count(*) from mon$statements where mon$attachment_id = "
                                          ":a and mon$state = 1 and (") +
                                      containing.join(QStringLiteral(" or ")) + QLatin1Char(')');
                  for (int i = 0; i < 3000 && !m_sawWait; ++i) {
                      // A statement of its own each time: the monitoring tables are read anew by each.
                      db::Query q(m, sql);
                      q.bind(QStringLiteral("a"), waiter);
                      for (qsizetype t = 0; t < texts.size(); ++t)
                          q.bind(QStringLiteral("t%1").arg(t), texts.at(t));
                      m_sawWait = q.first() && q.value(0).toInt() > 0;
                      if (!m_sawWait)
                          QThread::msleep(10);
                  }
                  d.commit();
                  d.close();
                  m.close();
              }
              QSqlDatabase::removeDatabase(QStringLiteral("segura"));
              QSqlDatabase::removeDatabase(QStringLiteral("monitor"));
          })
    {
    }
    ~HeldRows() { join(); }
    HeldRows(const HeldRows&) = delete;
    HeldRows& operator=(const HeldRows&) = delete;

    // Returns once the writes are done and held.
    void waitHeld() const
    {
        while (!m_held)
            QThread::msleep(5);
    }
    // Waits for the commit; true when the waiter was seen waiting on the held rows.
    bool join()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_sawWait;
    }

private:
    std::atomic<bool> m_held{false}, m_sawWait{false};
    std::thread m_thread;
};

}  // namespace testing_support

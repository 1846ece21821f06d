#pragma once
// One transaction over several open Firebird connections. Qt's driver keeps a transaction on one
// attachment only, so this one runs its statements through the Firebird client on the connections'
// own attachments, and commits with two phases: every database is prepared before any commits, so
// either all of them keep the writes or none does.
#include "platform/db/query.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>
#include <utility>

namespace db {

class DistributedTransaction {
public:
    using Params = QList<std::pair<QString, QVariant>>;

    // Starts the transaction over the given open QIBASE connections, each a different attachment.
    // Throws DbError.
    explicit DistributedTransaction(const QList<QSqlDatabase>& databases);
    // Rolls back unless committed.
    ~DistributedTransaction();
    DistributedTransaction(const DistributedTransaction&) = delete;
    DistributedTransaction& operator=(const DistributedTransaction&) = delete;

    // Runs one statement with named parameters (":name") on `database`, one of the transaction's, and
    // returns the number of rows it changed. Values bind as Query::bind binds them; a blob takes the
    // bytes as given. Throws DbError; the transaction stays open for a rollback.
    int execute(const QSqlDatabase& database, const QString& sql, const Params& params = {});
    // Prepares every database, then commits them all. A database that refuses the prepare (a commit
    // trigger, a lost connection) rolls everything back, the databases already prepared too, and
    // DbError is thrown.
    void commit();
    void rollback();
    bool active() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace db

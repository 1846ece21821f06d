#pragma once
// Thin layer over Qt SQL: statements with named parameters that throw on failure,
// and a transaction guard that rolls back unless committed.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <chrono>
#include <optional>
#include <stdexcept>

namespace db {

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& text);
    // The driver's error, its text as errorText() gives it.
    explicit DbError(const QSqlError& error);
    // A failure of `statement`: the text is what a user reads; the statement is logged (category
    // "clinica.db") and kept apart, never shown.
    DbError(const QString& text, const QString& statement);
    QString text() const { return m_text; }
    QString statement() const { return m_statement; }
    // Another transaction changed or holds the rows this one tried to change or lock (an update
    // conflict, a lock conflict, a deadlock): the same work may succeed in a new transaction.
    virtual bool conflict() const;

private:
    QString m_text;
    QString m_code;
    QString m_statement;
};

// The driver's text of an error, as DbError carries it.
QString errorText(const QSqlError& error);

// Opens a connection under `name` to `database` (a path, or "host[/port]:path"). Throws DbError.
QSqlDatabase open(const QString& name, const QString& database, const QString& user, const QString& password,
                  const QString& charset = QStringLiteral("UTF8"));

class Query {
public:
    explicit Query(const QSqlDatabase& db);
    Query(const QSqlDatabase& db, const QString& sql);

    // Rows may be visited back and forth (a grid's model keeps them); takes effect at the next sql().
    Query& scrollable(bool on = true);
    // Replaces the statement; an open result is closed first.
    Query& sql(const QString& text);
    // Text is bound in the databases' character set (text::toWindows1252). A text that fits its
    // parameter's width but grows past it in that set ("≥" becomes ">=") is cut to the width again,
    // as the caller cut it before it grew.
    Query& bind(const QString& name, const QVariant& value);
    // Runs the statement; throws DbError carrying the driver's text.
    Query& exec();
    // Moves to the next row; false at the end. A row that cannot be fetched (another transaction's
    // update of a row read "with lock", a lost connection) throws DbError: it is never read as the end.
    bool next();
    // Runs and moves to the first row; false when there is none. Throws as exec() and next() do.
    bool first();

    // The position of a column of the result (any case), found once per statement: a loop over many
    // rows reads by it. Throws DbError when the result has no such column.
    int column(const QString& name) const;
    QVariant value(const QString& column) const;
    QVariant value(int index) const;
    // A column as text: null reads as empty.
    QString str(const QString& column) const;
    QString str(int index) const;
    int integer(const QString& column) const;
    qlonglong bigint(const QString& column) const;
    double number(const QString& column) const;
    QDate date(const QString& column) const;
    QDateTime timestamp(const QString& column) const;
    bool isNull(const QString& column) const;
    bool hasColumn(const QString& column) const;
    // The current row: lower-case column names to their values as stored (nulls stay null).
    QVariantMap row() const;
    // Runs the statement and returns every row, as row() gives each.
    QList<QVariantMap> rows();

    int rowsAffected() const;
    void close();
    QSqlQuery& raw() { return m_query; }

private:
    // The result's columns, read once per statement: the driver builds its record anew on every call.
    struct Colunas {
        QSqlRecord record;
        // Lower-case names with their positions, in name order (a repeated name: the last one last).
        QList<std::pair<QString, int>> nomes;
        // Names as callers spell them, to their positions (-1: no such column).
        QHash<QString, int> posicoes;
    };
    Colunas& colunas() const;
    // The position of a column, -1 when there is none.
    int posicao(const QString& name) const;
    // The width in characters of a text parameter of the prepared statement; 0 when unknown.
    int parameterWidth(const QString& name);
    QSqlDatabase m_db;
    QSqlQuery m_query;
    QString m_text;
    bool m_scrollable = false;
    mutable std::optional<Colunas> m_colunas;
    std::optional<QHash<QString, int>> m_widths;
};

// Runs one statement with the given parameters and returns the number of rows affected.
int execute(const QSqlDatabase& db, const QString& sql,
            std::initializer_list<std::pair<QString, QVariant>> params = {});
// The first column of the first row, or an invalid variant when there is no row.
QVariant scalar(const QSqlDatabase& db, const QString& sql,
                std::initializer_list<std::pair<QString, QVariant>> params = {});

// Every row of one statement with the given parameters, as Query::row() gives each.
QList<QVariantMap> rows(const QSqlDatabase& db, const QString& sql,
                        std::initializer_list<std::pair<QString, QVariant>> params = {});

// Pauses a random while, longer as `attempt` grows, so that workstations that met on the same rows
// do not meet again at once.
void pauseAfterConflict(int attempt);

// Runs `work`, which opens and commits a transaction of its own, again while it fails on a conflict
// with another workstation's transaction (DbError::conflict()), after a pause, for at most `limit`;
// any other error, and the conflict once the limit has passed, is thrown.
template <class Work>
auto retryOnConflict(Work&& work, std::chrono::milliseconds limit = std::chrono::seconds(10)) -> decltype(work())
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (int attempt = 0;; ++attempt) {
        try {
            return work();
        } catch (const DbError& e) {
            if (!e.conflict() || std::chrono::steady_clock::now() >= end)
                throw;
        }
        pauseAfterConflict(attempt);
    }
}

// Starts a transaction on construction; rolls back on destruction unless commit() was called.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();
    bool active() const { return m_active; }

private:
    QSqlDatabase m_db;
    bool m_active = false;
};

}  // namespace db

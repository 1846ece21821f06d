#pragma once
// A query prepared once and run again and again (a list read every few seconds), through Firebird's
// own client on the attachment of a connection. Each run is a short read-only transaction of its
// own, reading what is committed: what other workstations wrote since the last run shows, and no
// transaction stays open between runs.
#include "platform/db/linhas.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <map>
#include <memory>

namespace db {

class Preparada {
public:
    // Prepares `sql` (named parameters as Query takes them). Throws DbError.
    Preparada(const QSqlDatabase& db, const QString& sql);
    ~Preparada();
    Preparada(const Preparada&) = delete;
    Preparada& operator=(const Preparada&) = delete;

    const QString& sql() const;
    // Whether the statement still belongs to the connection's current attachment.
    bool valida() const;
    // Runs with the values bound by name (text in the databases' character set, as Query binds it)
    // and returns every row as Query::row() gives it. Throws DbError.
    QList<QVariantMap> rows(const QVariantMap& valores);
    // The columns' names as the engine gives them, by position.
    QStringList columns() const;
    // Runs as rows() does and appends each row's values by position (columns().size() a row) to
    // `linhas`, which is left as it was on a failure. Returns the rows read. Throws DbError.
    int appendRows(const QVariantMap& valores, QList<QVariant>& linhas);
    // Runs as rows() does and returns the rows by position, the columns' names given once. Throws DbError.
    Linhas linhas(const QVariantMap& valores);

    // A list read as it is shown: runs with the values bound by name in a read-only transaction of its
    // own, reading what is committed, and leaves the rows to fetch(). The transaction ends with the
    // last row, close(), a new open() or run, or the statement's end. Throws DbError.
    void open(const QVariantMap& valores);
    // Appends up to `n` rows by position to `linhas` (left as it was on a failure, which closes the
    // statement) and returns the rows read; after the last row the statement is closed. Throws DbError.
    int fetch(int n, QList<QVariant>& linhas);
    bool isOpen() const;
    void close();

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

// Statements prepared once for their owner (a window, a list) and kept by their text; one whose
// attachment has gone (the connection was opened again) is prepared anew.
class Preparadas {
public:
    // The statement `sql` on `db`, prepared on its first use. Throws DbError.
    Preparada& operator()(const QSqlDatabase& db, const QString& sql);
    void clear() { m_preparadas.clear(); }

private:
    std::map<std::pair<QString, QString>, std::unique_ptr<Preparada>> m_preparadas;  // by connection and text
};

}  // namespace db

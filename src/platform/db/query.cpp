/*
 * Wraps Qt's SQL module for the QIBASE driver: opening a connection, a Query that prepares, binds,
 * runs and reads statements, one-call helpers built on it, and a Transaction held by scope. Query
 * makes a fresh QSqlQuery on each sql(), caches the column positions once the statement has run
 * and the parameter widths only when a bound text needs them, and turns each failure of prepare,
 * exec or fetch into a DbError. Text is bound in Windows-1252, cut to the parameter's width as
 * Firebird describes it when the mapping alone made it overrun. DbError::conflict and
 * pauseAfterConflict serve retrying a transaction that collided with another.
 */
#include "platform/db/query.h"
#include "platform/db/textof.h"

#include "platform/db/marcadores.h"

#include "platform/text/dates.h"
#include "platform/text/windows1252.h"

#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QThread>

#include <ibase.h>

#include <algorithm>
#include <vector>

namespace db {

Q_LOGGING_CATEGORY(logBanco, "clinica.db")

DbError::DbError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}

DbError::DbError(const QString& text, const QString& statement) : DbError(text)
{
    m_statement = statement;
    // Failures that carry their statement are logged with it, the statement on a line of its own.
    qCWarning(logBanco).noquote() << text << "\n" << statement;
}

// The native code holds Firebird's SQLCODE as text, which conflict() compares.
DbError::DbError(const QSqlError& error) : DbError(errorText(error)) { m_code = error.nativeErrorCode(); }

bool DbError::conflict() const
{
    // Firebird's SQLCODE -913 is a deadlock or an update conflict; -901 also covers a lock conflict
    // of a transaction that does not wait, told apart by its text.
    if (m_code == QLatin1String("-913"))
        return true;
    const QString t = m_text.toLower();
    return t.contains(QLatin1String("update conflicts with concurrent update")) ||
           t.contains(QLatin1String("deadlock")) || t.contains(QLatin1String("lock conflict"));
}

QString errorText(const QSqlError& e)
{
    QString t = e.databaseText().trimmed();
    const QString d = e.driverText().trimmed();
    if (t.isEmpty())
        return d;
    // The driver's text leads unless the database's already contains it, e.g. "Unable to execute
    // query: lock conflict".
    if (!d.isEmpty() && !t.contains(d))
        t = d + QStringLiteral(": ") + t;
    return t;
}

QSqlDatabase open(const QString& name, const QString& database, const QString& user, const QString& password,
                  const QString& charset)
{
    // An existing connection of that name is taken unopened and closed below, so it opens again
    // with the new settings.
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
    if (!db.isValid())
        throw DbError(QStringLiteral("Driver QIBASE indisponível"));
    if (db.isOpen())
        db.close();
    db.setDatabaseName(database);
    db.setUserName(user);
    db.setPassword(password);
    // The character set goes to the attachment as its LC_CTYPE.
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=") + charset);
    if (!db.open())
        throw DbError(errorText(db.lastError()));
    return db;
}

namespace {

// The width in characters of each text parameter of a statement that Firebird has prepared, by name
// (a name used twice keeps the narrower); empty when the statement cannot be described.
QHash<QString, int> describeWidths(const QSqlQuery& q, const QString& sql)
{
    QHash<QString, int> r;
    const QSqlResult* res = q.result();
    const QVariant h = res ? res->handle() : QVariant();
    // Only a handle the size of a statement handle is read; anything else gives no widths, so
    // bound text is never cut.
    if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_stmt_handle)))
        return r;
    isc_stmt_handle stmt = *static_cast<const isc_stmt_handle*>(h.constData());
    const QStringList names = placeholders(sql);
    if (!stmt || names.isEmpty())
        return r;
    std::vector<char> buffer(XSQLDA_LENGTH(names.size()));
    auto* da = reinterpret_cast<XSQLDA*>(buffer.data());
    da->version = SQLDA_VERSION1;
    da->sqln = ISC_SHORT(names.size());
    ISC_STATUS_ARRAY status;
    // A failed describe, or a count other than the names', gives no widths rather than pairing
    // names with the wrong parameters.
    if (isc_dsql_describe_bind(status, &stmt, SQL_DIALECT_V6, da) || da->sqld != names.size())
        return r;
    for (int i = 0; i < names.size(); ++i) {
        const XSQLVAR& v = da->sqlvar[i];
        const int type = v.sqltype & ~1;
        int width = 0;
        if (type == SQL_TEXT || type == SQL_VARYING) {
            // Lengths come in bytes of the connection's character set: 4 per character in UTF8.
            const int charset = v.sqlsubtype & 0xFF;
            // E.g. a VARCHAR(10) in UTF8 arrives with sqllen 40, giving a width of 10; a non-text
            // parameter gets 0.
            width = v.sqllen / (charset == 4 ? 4 : charset == 3 ? 3 : 1);
        }
        const auto it = r.constFind(names.at(i));
        // The first width of a name is kept unless a later non-zero one is narrower or the kept
        // one is 0.
        if (it == r.constEnd() || (width > 0 && (*it == 0 || width < *it)))
            r.insert(names.at(i), width);
    }
    return r;
}

}  // namespace

Query::Query(const QSqlDatabase& db) : m_db(db), m_query(db) { m_query.setForwardOnly(true); }

Query::Query(const QSqlDatabase& db, const QString& sql) : Query(db) { this->sql(sql); }

Query& Query::scrollable(bool on)
{
    m_scrollable = on;
    return *this;
}

Query& Query::sql(const QString& text)
{
    // A fresh QSqlQuery drops the previous text's bindings and results, and both caches are
    // cleared since they belong to the old text; scrollable() must come before sql() to apply.
    m_query.finish();
    m_query.clear();
    m_query = QSqlQuery(m_db);
    m_query.setForwardOnly(!m_scrollable);
    m_text = text;
    m_colunas.reset();
    m_widths.reset();
    if (!m_query.prepare(text)) {
        // A connection closed or lost under the statement leaves the driver without words of its own.
        QString erro = errorText(m_query.lastError());
        if (erro.isEmpty())
            erro = m_db.isOpen() ? QStringLiteral("Comando não preparado") : QStringLiteral("Conexão fechada");
        throw DbError(erro, text);
    }
    return *this;
}

Query& Query::bind(const QString& name, const QVariant& value)
{
    // Names are accepted with or without the colon.
    const QString marca = name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
    if (value.typeId() != QMetaType::QString) {
        m_query.bindValue(marca, value);
        return *this;
    }
    // The databases are Windows-1252: a character outside it would fail the whole statement.
    const QString original = value.toString();
    QString stored = text::toWindows1252(original);
    // Only text the mapping lengthened is cut, and only when the original fit the width and the
    // mapped one does not; text already too long goes as it is.
    if (stored.size() > original.size()) {
        const int width = parameterWidth(marca);
        if (width > 0 && original.size() <= width && stored.size() > width)
            stored.truncate(width);
    }
    m_query.bindValue(marca, stored);
    return *this;
}

int Query::parameterWidth(const QString& name)
{
    // Described once per text; other drivers get an empty map, so every width is 0 and nothing is
    // cut.
    if (!m_widths)
        m_widths =
            m_db.driverName() == QLatin1String("QIBASE") ? describeWidths(m_query, m_text) : QHash<QString, int>();
    return m_widths->value(name);
}

Query& Query::exec()
{
    if (!m_query.exec())
        throw DbError(m_query.lastError());
    return *this;
}

bool Query::next()
{
    if (m_query.next())
        return true;
    // The driver ends the rows on a failed fetch too; only its error tells the two apart.
    if (m_query.lastError().type() != QSqlError::NoError)
        throw DbError(m_query.lastError());
    return false;
}

bool Query::first()
{
    // Runs and reads the first row; false when there is none.
    exec();
    return next();
}

int Query::posicao(const QString& name) const
{
    Colunas& c = colunas();
    auto it = c.posicoes.constFind(name);
    if (it == c.posicoes.constEnd())
        it = c.posicoes.insert(name, c.record.indexOf(name));
    return *it;
}

int Query::column(const QString& name) const
{
    const int i = posicao(name);
    if (i < 0)
        throw DbError(QStringLiteral("Coluna inexistente: ") + name);
    return i;
}

QVariant Query::value(const QString& column) const { return m_query.value(this->column(column)); }
QVariant Query::value(int index) const { return m_query.value(index); }

Query::Colunas& Query::colunas() const
{
    // Each run of a statement has the same columns; the driver tells them once the statement ran.
    if (!m_colunas || (m_colunas->record.isEmpty() && m_query.isActive())) {
        Colunas c;
        c.record = m_query.record();
        c.nomes.reserve(c.record.count());
        for (int i = 0; i < c.record.count(); ++i)
            c.nomes.append({c.record.fieldName(i).toLower(), i});
        std::stable_sort(c.nomes.begin(), c.nomes.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        m_colunas = std::move(c);
    }
    return *m_colunas;
}

QVariantMap Query::row() const
{
    // Names come in order: each goes in at the end of the map, with no search.
    QVariantMap m;
    for (const auto& [nome, i] : colunas().nomes)
        m.insert(m.cend(), nome, m_query.value(i));
    return m;
}

QList<QVariantMap> Query::rows()
{
    exec();
    QList<QVariantMap> r;
    while (next())
        r << row();
    return r;
}

QString Query::str(const QString& column) const { return str(this->column(column)); }

QString Query::str(int index) const { return textOf(value(index)); }

QString textOf(const QVariant& v)
{
    if (v.isNull())
        return QString();
    // Byte arrays, as blobs arrive, are read as UTF-8.
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    if (v.typeId() == QMetaType::QDate)
        return text::dateText(v.toDate());
    return v.toString();
}

int Query::integer(const QString& column) const { return value(column).toInt(); }
qlonglong Query::bigint(const QString& column) const { return value(column).toLongLong(); }
double Query::number(const QString& column) const { return value(column).toDouble(); }
QDate Query::date(const QString& column) const
{
    const QVariant v = value(column);
    // A timestamp column gives its date part.
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}
QDateTime Query::timestamp(const QString& column) const { return value(column).toDateTime(); }
bool Query::isNull(const QString& column) const { return value(column).isNull(); }
bool Query::hasColumn(const QString& column) const { return posicao(column) >= 0; }

int Query::rowsAffected() const { return m_query.numRowsAffected(); }

void Query::close() { m_query.finish(); }

static void bindAll(Query& q, std::initializer_list<std::pair<QString, QVariant>> params)
{
    for (const auto& [k, v] : params)
        q.bind(k, v);
}

int execute(const QSqlDatabase& db, const QString& sql, std::initializer_list<std::pair<QString, QVariant>> params)
{
    Query q(db, sql);
    bindAll(q, params);
    q.exec();
    return q.rowsAffected();
}

QVariant scalar(const QSqlDatabase& db, const QString& sql, std::initializer_list<std::pair<QString, QVariant>> params)
{
    Query q(db, sql);
    bindAll(q, params);
    if (!q.first())
        return QVariant();
    return q.value(0);
}

QList<QVariantMap> rows(const QSqlDatabase& db, const QString& sql,
                        std::initializer_list<std::pair<QString, QVariant>> params)
{
    Query q(db, sql);
    bindAll(q, params);
    return q.rows();
}

void pauseAfterConflict(int attempt)
{
    // The top of the pause doubles per attempt up to the fifth: attempt 0 gives up to 10 ms, 3 up
    // to 80, 5 and beyond up to 320.
    const int most = 10 << qMin(attempt, 5);
    // bounded(most) is 0 to most - 1, so the pause is 1 to most ms, random so that colliding
    // workstations retry apart.
    QThread::msleep(1 + QRandomGenerator::global()->bounded(most));
}

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db))
{
    if (!m_db.transaction())
        throw DbError(m_db.lastError());
    m_active = true;
}

Transaction::~Transaction()
{
    // A transaction neither committed nor rolled back is rolled back when it goes out of scope.
    if (m_active)
        m_db.rollback();
}

void Transaction::commit()
{
    if (!m_active)
        return;
    if (!m_db.commit()) {
        // The error is taken before the rollback, which would replace lastError(); m_active is
        // cleared so the destructor does not roll back again.
        const DbError e(m_db.lastError());
        m_db.rollback();
        m_active = false;
        throw e;
    }
    m_active = false;
}

void Transaction::rollback()
{
    if (m_active)
        m_db.rollback();
    m_active = false;
}

}  // namespace db

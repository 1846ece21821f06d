/*
 * Runs one Firebird transaction over several Qt connections. It takes each QIBASE driver's native
 * attachment handle and calls the client library directly. A statement's named parameters are
 * rewritten to "?" and described by the engine. Each is then bound as null, as UTF-8 text, or as
 * the id of a blob written first. The rows changed are read from the statement's info. The
 * transaction handle is shared by every statement until commit or rollback sets it to zero, which
 * is what active() reads.
 */
#include "platform/db/distributed.h"

#include "platform/db/sinais.h"
#include "platform/text/windows1252.h"

#include <ibase.h>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSqlDriver>
#include <QTime>
#include <algorithm>
#include <climits>
#include <vector>

namespace db {

namespace {

// Text is sent as UTF-8 whatever the attachment's character set; the engine converts it.
constexpr short kUtf8 = 4;
// The longest piece of a blob written at once.
constexpr int kSegment = 32767;

// One database of a multi-database start, as the client library reads it.
struct StartEntry {
    // Laid out as the client library's per-database start entry: the attachment handle's address,
    // then the parameter buffer's length and the buffer.
    isc_db_handle* database;
    int tpbLength;
    const char* tpb;
};

// The status vector holds an error when its first cell is 1 and the error code after it is
// non-zero.
bool failed(const ISC_STATUS* status) { return status[0] == 1 && status[1] != 0; }

QString statusText(const ISC_STATUS* status)
{
    QString text;
    char line[512];
    const ISC_STATUS* p = status;
    // fb_interpret moves p through the vector and returns each message line's length, and 0 after
    // the last line. Lines are joined with " - ".
    while (fb_interpret(line, sizeof line, &p) > 0) {
        if (!text.isEmpty())
            text += QStringLiteral(" - ");
        text += QString::fromUtf8(line);
    }
    return text;
}

void check(const ISC_STATUS* status, const QString& context = QString())
{
    // The callers in this file pass the statement text as the context.
    if (failed(status))
        throw context.isEmpty() ? DbError(statusText(status)) : DbError(statusText(status), context);
}

isc_db_handle attachmentOf(const QSqlDatabase& database)
{
    // Only an open QIBASE connection is asked for its handle. Any other connection leaves h
    // invalid, so the check below throws.
    const QVariant h = database.isOpen() && database.driverName() == QLatin1String("QIBASE")
                           ? database.driver()->handle()
                           : QVariant();
    // It also throws when the handle is not an isc_db_handle or is zero.
    if (h.metaType() != QMetaType::fromType<isc_db_handle>() || !*static_cast<const isc_db_handle*>(h.constData()))
        throw DbError(QStringLiteral("Conexão Firebird não aberta: ") + database.connectionName());
    return *static_cast<const isc_db_handle*>(h.constData());
}

// The statement with each ":name" outside quotes and comments replaced by "?"; `names` receives the
// names in order.
QString positional(const QString& sql, QStringList& names)
{
    QString out;
    out.reserve(sql.size());
    const auto nameChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        qsizetype end = i + 1;
        // Quoted text and comments are copied whole, up to their close or the end of the text when
        // unclosed. So a ':' inside a literal is never taken as a parameter.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            end = sql.indexOf(c, i + 1);
            end = end < 0 ? sql.size() : end + 1;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            end = sql.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? sql.size() : end;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            end = sql.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? sql.size() : end + 2;
        } else if (c == QLatin1Char(':') && i + 1 < sql.size() && nameChar(sql[i + 1])) {
            while (end < sql.size() && nameChar(sql[end]))
                ++end;
            names << sql.mid(i + 1, end - i - 1);
            out += QLatin1Char('?');
            i = end;
            continue;
        }
        out += sql.mid(i, end - i);
        i = end;
    }
    return out;
}

// Null as Qt's drivers take it: a null string or byte array too.
bool isNull(const QVariant& value)
{
    // A null QString counts as SQL null, but an empty one does not.
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isNull()) ||
           (value.typeId() == QMetaType::QByteArray && value.toByteArray().isNull());
}

// A value as the text the engine converts to the parameter's type.
QByteArray asText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return text::toWindows1252(value.toString()).toUtf8();
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toUtf8();
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    case QMetaType::Bool:
        // The engine converts this literal text to a boolean.
        return value.toBool() ? "TRUE" : "FALSE";
    case QMetaType::Double:
    case QMetaType::Float:
        // This is the shortest form that reads back as the same number: 0.1 goes as "0.1", not
        // with 17 digits.
        return QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return value.toString().toUtf8();
    }
}

class Statement {
public:
    explicit Statement(isc_db_handle database) : m_database(database) {}
    ~Statement()
    {
        ISC_STATUS_ARRAY status;
        if (m_handle)
            isc_dsql_free_statement(status, &m_handle, DSQL_drop);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int run(isc_tr_handle& transaction, const QString& sql, const DistributedTransaction::Params& params)
    {
        QStringList names;
        // Once allocated, the handle is freed by the destructor, even when a later check throws.
        const QByteArray text = positional(sql, names).toUtf8();
        ISC_STATUS_ARRAY status;
        isc_dsql_allocate_statement(status, &m_database, &m_handle);
        check(status);
        isc_dsql_prepare(status, &transaction, &m_handle, 0, text.constData(), SQL_DIALECT_V6, nullptr);
        check(status, sql);

        const int n = int(names.size());
        // XSQLDA_LENGTH needs at least one slot, so a statement without parameters still gets a
        // one-variable area. Execute then passes no descriptor for it.
        std::vector<char> area(XSQLDA_LENGTH(std::max(n, 1)));
        auto* in = reinterpret_cast<XSQLDA*>(area.data());
        in->version = SQLDA_VERSION1;
        in->sqln = short(std::max(n, 1));
        isc_dsql_describe_bind(status, &m_handle, SQLDA_VERSION1, in);
        check(status, sql);
        // The engine's count of "?" must equal the names the scan found.
        if (in->sqld != n)
            throw DbError(QStringLiteral("Parâmetros não correspondem ao comando"), sql);

        // sqldata points into these buffers, so they must outlive isc_dsql_execute; that is why
        // each parameter keeps its own buffer in this scope.
        std::vector<QByteArray> texts(n);
        std::vector<ISC_QUAD> blobs(n);
        std::vector<short> nulls(n, 0);
        for (int k = 0; k < n; ++k) {
            // A name matches with or without its leading colon, and the first matching pair is
            // used. A name that appears twice binds the same value both times.
            const auto found = std::find_if(params.begin(), params.end(), [&](const auto& p) {
                return p.first == names[k] || p.first == QLatin1Char(':') + names[k];
            });
            if (found == params.end())
                throw DbError(QStringLiteral("Parâmetro sem valor: ") + names[k], sql);
            XSQLVAR& var = in->sqlvar[k];
            var.sqlind = &nulls[k];
            const QVariant& value = found->second;
            if (isNull(value)) {
                // For null, the indicator is -1 and the type is set to nullable text with no data,
                // whatever type the engine described.
                nulls[k] = -1;
                var.sqltype = short(SQL_TEXT | 1);
                var.sqllen = 0;
                var.sqldata = texts[k].data();
            } else if ((var.sqltype & ~1) == SQL_BLOB) {
                writeBlob(transaction, blobs[k],
                          value.typeId() == QMetaType::QString ? asText(value) : value.toByteArray());
                var.sqltype = short(SQL_BLOB | 1);
                var.sqldata = reinterpret_cast<ISC_SCHAR*>(&blobs[k]);
            } else {
                texts[k] = asText(value);
                // sqllen is a short, so text longer than 32767 bytes cannot be described.
                if (texts[k].size() > SHRT_MAX)
                    throw DbError(QStringLiteral("Texto longo demais para o parâmetro ") + names[k]);
                // Every non-blob value goes as UTF-8 text and the engine converts it to the
                // parameter's type. The "| 1" marks it nullable, so sqlind is read.
                var.sqltype = short(SQL_TEXT | 1);
                var.sqlsubtype = kUtf8;
                var.sqlscale = 0;
                var.sqllen = short(texts[k].size());
                var.sqldata = texts[k].data();
            }
        }
        isc_dsql_execute(status, &transaction, &m_handle, SQLDA_VERSION1, n ? in : nullptr);
        check(status, sql);
        return rowsChanged();
    }

private:
    void writeBlob(isc_tr_handle& transaction, ISC_QUAD& id, const QByteArray& bytes)
    {
        ISC_STATUS_ARRAY status;
        isc_blob_handle blob = 0;
        // The new blob's id is written into `id`, which the caller binds as the parameter's data.
        isc_create_blob2(status, &m_database, &transaction, &blob, &id, 0, nullptr);
        check(status);
        // The bytes go in pieces of at most kSegment: 70000 bytes go as 32767, 32767 and 4466. The
        // loop stops at the first put that fails.
        for (qsizetype at = 0; at < bytes.size() && !failed(status); at += kSegment)
            isc_put_segment(status, &blob, ISC_USHORT(std::min<qsizetype>(kSegment, bytes.size() - at)),
                            bytes.constData() + at);
        if (failed(status)) {
            const QString text = statusText(status);
            // The message is read before the cancel reuses the status vector.
            isc_cancel_blob(status, &blob);
            throw DbError(text);
        }
        isc_close_blob(status, &blob);
        check(status);
    }

    int rowsChanged()
    {
        ISC_STATUS_ARRAY status;
        // The reply starts with this item and a two-byte length, so counts are parsed from info +
        // 3. Each count is stored as a kind, a two-byte little-endian length and the value.
        const char item = isc_info_sql_records;
        char info[64] = {};
        isc_dsql_sql_info(status, &m_handle, 1, &item, sizeof info, info);
        check(status);
        if (info[0] != isc_info_sql_records)
            return 0;
        int rows = 0;
        for (const char* p = info + 3; p < info + sizeof info && *p != isc_info_end;) {
            const char kind = *p++;
            const short length = short(isc_vax_integer(p, 2));
            p += 2;
            // Only the insert, update and delete counts are added up; other kinds are passed over
            // by their length.
            if (kind == isc_info_req_insert_count || kind == isc_info_req_update_count ||
                kind == isc_info_req_delete_count)
                rows += int(isc_vax_integer(p, length));
            p += length;
        }
        return rows;
    }

    isc_db_handle m_database;
    isc_stmt_handle m_handle = 0;
};

}  // namespace

struct DistributedTransaction::Private {
    QStringList names;  // the connections' names
    // attachments[i] belongs to names[i], and execute finds a connection by its name's position.
    std::vector<isc_db_handle> attachments;
    // Zero while no transaction is open.
    isc_tr_handle transaction = 0;
};

DistributedTransaction::DistributedTransaction(const QList<QSqlDatabase>& databases) : d(std::make_unique<Private>())
{
    for (const QSqlDatabase& database : databases) {
        d->names << database.connectionName();
        d->attachments.push_back(attachmentOf(database));
    }
    std::vector<StartEntry> entries;
    // The entries point into d->attachments, which is not resized after this loop, so those
    // addresses do not move.
    for (isc_db_handle& attachment : d->attachments)
        entries.push_back({&attachment, 0, nullptr});
    ISC_STATUS_ARRAY status;
    isc_start_multiple(status, &d->transaction, short(entries.size()), entries.data());
    check(status);
}

DistributedTransaction::~DistributedTransaction()
{
    if (active())
        rollback();
}

bool DistributedTransaction::active() const { return d->transaction != 0; }

int DistributedTransaction::execute(const QSqlDatabase& database, const QString& sql, const Params& params)
{
    // A connection is matched by its name alone, so another QSqlDatabase object with the same
    // connection name is accepted.
    const qsizetype k = d->names.indexOf(database.connectionName());
    if (k < 0 || !active())
        throw DbError(QStringLiteral("Conexão fora da transação: ") + database.connectionName());
    // Each call prepares, runs and drops its own statement.
    Statement statement(d->attachments[size_t(k)]);
    return statement.run(d->transaction, sql, params);
}

void DistributedTransaction::commit()
{
    // A stop signal between the two phases would leave the databases in limbo.
    const StopDeferral whole;
    ISC_STATUS_ARRAY status;
    isc_prepare_transaction(status, &d->transaction);
    if (failed(status)) {
        const QString text = statusText(status);
        // The databases prepared before the one that refused are in limbo until rolled back.
        rollback();
        throw DbError(text);
    }
    isc_commit_transaction(status, &d->transaction);
    if (failed(status)) {
        // Past the prepare every database has promised to commit: what did not finish stays in limbo
        // for the engine's two-phase recovery (gfix -two_phase), which completes it.
        const QString text = statusText(status);
        ISC_STATUS_ARRAY other;
        // The handle is let go with neither commit nor rollback, so the transaction is left for
        // recovery. This call's status is not checked.
        fb_disconnect_transaction(other, &d->transaction);
        d->transaction = 0;
        throw DbError(text);
    }
    d->transaction = 0;
}

void DistributedTransaction::rollback()
{
    ISC_STATUS_ARRAY status;
    isc_rollback_transaction(status, &d->transaction);
    // The handle is zeroed whatever the rollback reports, so active() turns false and the
    // destructor does not roll back again.
    d->transaction = 0;
}

}  // namespace db

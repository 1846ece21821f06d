/*
 * Runs a prepared Firebird statement through the client library directly, on the attachment handle
 * the Qt driver exposes. The constructor prepares in a throwaway transaction and gives each output
 * column its own buffer and null indicator in one descriptor. Each run binds every parameter as
 * text in executa, starts its own read-only transaction and fetches with proxima, which commits
 * once the rows end. rows, appendRows and linhas drain a run through roda, while open keeps the
 * transaction in `cursor` for fetch to drain in slices until the end, fecha, a new run or the
 * destructor. Preparadas keeps one statement per connection name and text, preparing it again once
 * its attachment changed.
 */
#include "platform/db/preparada.h"

#include "platform/db/marcadores.h"
#include "platform/db/query.h"
#include "platform/text/windows1252.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QTime>

#include <ibase.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace db {

namespace {

using Descritor = std::unique_ptr<XSQLDA, decltype(&std::free)>;

// Zeroed room for `n` columns, never fewer than one, so a statement with no columns or parameters
// still has a descriptor to describe into; it came from calloc, so std::free releases it.
Descritor descritor(int n)
{
    n = std::max(n, 1);
    auto* d = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
    d->version = SQLDA_VERSION1;
    d->sqln = ISC_SHORT(n);
    return Descritor(d, &std::free);
}

// The client's text of a failure, as the driver words it.
QString textodoerro(const ISC_STATUS* status)
{
    QString r;
    char texto[1024];
    const ISC_STATUS* v = status;
    // fb_interpret moves `v` past one message per call and returns 0 once none remain; the
    // messages are joined one per line.
    while (fb_interpret(texto, sizeof texto, &v)) {
        if (!r.isEmpty())
            r += QLatin1Char('\n');
        r += QString::fromUtf8(texto);
    }
    return r;
}

// A status vector holds an error when its first word is 1 and the error code after it is not zero.
bool falhou(const ISC_STATUS* status) { return status[0] == 1 && status[1] != 0; }

// Read-only, reading what is committed, never waiting on another transaction's locks.
const char kLeitura[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                         isc_tpb_nowait};

// A value of the row buffer, which may sit at any address.
template <typename T>
T le(const char* b)
{
    // Copied out rather than read through a cast, since the value may not be aligned for T.
    T v;
    std::memcpy(&v, b, sizeof v);
    return v;
}

// Firebird counts dates in days from 17 November 1858, so 0 is that day and 1 the next.
QDate datafirebird(ISC_DATE d) { return QDate(1858, 11, 17).addDays(d); }
// Firebird time is in ten-thousandths of a second since midnight; dividing by 10 gives
// milliseconds, e.g. 36000000 becomes 3600000 ms, 01:00:00, with the last digit dropped.
QTime horafirebird(ISC_TIME t) { return QTime(0, 0).addMSecs(int(t / 10)); }

}  // namespace

struct Preparada::Dados {
    QSqlDatabase banco;
    QString sql;
    isc_db_handle conexao = 0;
    isc_stmt_handle comando = 0;
    QStringList nomes;
    std::vector<std::pair<QString, int>> ordem;  // lower-case names with their positions, in name order
    Descritor saida = descritor(1);
    Descritor entrada = descritor(1);
    // nulossaida and buffers are the storage the output descriptor's sqlind and sqldata point
    // into, so they are sized once in the constructor and never resized afterwards.
    std::vector<short> nulossaida;
    std::vector<std::vector<char>> buffers;
    // The status vector of most calls; erro reads it, so it must be called before another call
    // overwrites it.
    ISC_STATUS_ARRAY status{};

    // Zero when the connection is closed or its handle is not the size of an isc_db_handle;
    // comparing the result with `conexao` tells whether the statement still belongs to the
    // attachment it was prepared on.
    isc_db_handle atual() const
    {
        const QVariant h = banco.isOpen() && banco.driver() ? banco.driver()->handle() : QVariant();
        if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_db_handle)))
            return 0;
        return *static_cast<const isc_db_handle*>(h.constData());
    }
    [[noreturn]] void erro(const QString& comando = QString())
    {
        const QString t = textodoerro(status);
        throw comando.isEmpty() ? DbError(t) : DbError(t, comando);
    }
    void inicia(isc_tr_handle& tr)
    {
        // `tr` must be 0 on entry; the transaction is read-only, committed reads, no waiting.
        isc_start_transaction(status, &tr, 1, &conexao, ISC_USHORT(sizeof kLeitura), kLeitura);
        if (falhou(status))
            erro();
    }
    void termina(isc_tr_handle& tr)
    {
        // A status of its own, so `status` keeps the failure that led to the rollback for the
        // caller to report.
        ISC_STATUS_ARRAY s{};
        if (tr)
            isc_rollback_transaction(s, &tr);
    }
    QVariant valor(const XSQLVAR& x, isc_tr_handle& tr);
    // Executes with the values bound by name in the transaction `tr` it starts (a list left open
    // is closed first).
    void executa(const QVariantMap& valores, isc_tr_handle& tr);
    // Fetches the next row into `saida`; after the last, closes the statement and commits `tr`.
    bool proxima(isc_tr_handle& tr);
    // Executes with the values bound by name in a transaction of its own and calls `porlinha` for
    // each row fetched into `saida`.
    void roda(const QVariantMap& valores, const std::function<void(isc_tr_handle&)>& porlinha);
    // Closes a list left open by open() and ends its transaction.
    void fecha();
    isc_tr_handle cursor = 0;  // the transaction of a list being read
};

QVariant Preparada::Dados::valor(const XSQLVAR& x, isc_tr_handle& tr)
{
    // The low bit of sqltype only marks a column that can be null; masking it gives the type.
    const int tipo = x.sqltype & ~1;
    const char* b = x.sqldata;
    const bool escala = x.sqlscale < 0;
    // A negative scale is fixed point: the stored integer times 10^scale, e.g. 12345 with scale -2
    // gives 123.45 as a double.
    const double fator = escala ? std::pow(10.0, x.sqlscale) : 1.0;
    if ((x.sqltype & 1) && *x.sqlind) {
        // A null of the column's type, as the driver gives it.
        switch (tipo) {
        case SQL_VARYING:
        case SQL_TEXT:
            return QVariant(QMetaType::fromType<QString>());
        case SQL_TYPE_DATE:
            return QVariant(QMetaType::fromType<QDate>());
        case SQL_TYPE_TIME:
            return QVariant(QMetaType::fromType<QTime>());
        case SQL_TIMESTAMP:
            return QVariant(QMetaType::fromType<QDateTime>());
        case SQL_FLOAT:
        case SQL_DOUBLE:
            return QVariant(QMetaType::fromType<double>());
        case SQL_BLOB:
            return QVariant(QMetaType::fromType<QByteArray>());
        case SQL_INT64:
            return escala ? QVariant(QMetaType::fromType<double>()) : QVariant(QMetaType::fromType<qlonglong>());
        default:
            return escala ? QVariant(QMetaType::fromType<double>()) : QVariant(QMetaType::fromType<int>());
        }
    }
    switch (tipo) {
    case SQL_VARYING:
        // A VARYING value is a two-byte length followed by that many bytes.
        return QString::fromUtf8(b + sizeof(ISC_SHORT), le<ISC_SHORT>(b));
    case SQL_TEXT:
        // A TEXT value fills its whole width, so its padding stays in the string.
        return QString::fromUtf8(b, x.sqllen);
    case SQL_SHORT:
        return escala ? QVariant(le<ISC_SHORT>(b) * fator) : QVariant(int(le<ISC_SHORT>(b)));
    case SQL_LONG:
        return escala ? QVariant(le<ISC_LONG>(b) * fator) : QVariant(int(le<ISC_LONG>(b)));
    case SQL_INT64:
        return escala ? QVariant(double(le<ISC_INT64>(b)) * fator) : QVariant(qlonglong(le<ISC_INT64>(b)));
    case SQL_FLOAT:
        return double(le<float>(b));
    case SQL_DOUBLE:
        return le<double>(b);
    case SQL_TYPE_DATE:
        return datafirebird(le<ISC_DATE>(b));
    case SQL_TYPE_TIME:
        return horafirebird(le<ISC_TIME>(b));
    case SQL_TIMESTAMP: {
        const auto v = le<ISC_TIMESTAMP>(b);
        return QDateTime(datafirebird(v.timestamp_date), horafirebird(v.timestamp_time));
    }
    case SQL_BOOLEAN:
        return bool(*b);
    case SQL_BLOB: {
        // The column holds only the blob's id; its contents are read in the transaction `tr` that
        // fetched the row.
        ISC_QUAD id = le<ISC_QUAD>(b);
        isc_blob_handle blob = 0;
        isc_open_blob2(status, &conexao, &tr, &blob, &id, 0, nullptr);
        if (falhou(status))
            erro();
        QByteArray r;
        char pedaco[16384];
        for (;;) {
            unsigned short lido = 0;
            const ISC_STATUS s = isc_get_segment(status, &blob, &lido, sizeof pedaco, pedaco);
            // isc_segment means a segment filled the buffer and more follows; both it and 0 carry
            // bytes, and any other status ends the loop with what was gathered.
            if (s != 0 && s != isc_segment)
                break;
            r.append(pedaco, lido);
        }
        ISC_STATUS_ARRAY fecha{};
        // Closed with a status of its own so `status` is left as the read left it.
        isc_close_blob(fecha, &blob);
        return r;
    }
    default:
        // A type not handled above comes back as an invalid QVariant.
        return QVariant();
    }
}

Preparada::Preparada(const QSqlDatabase& banco, const QString& sql) : d(std::make_unique<Dados>())
{
    d->banco = banco;
    d->sql = sql;
    // The attachment at preparation; every later use compares atual() with it.
    d->conexao = d->atual();
    if (!d->conexao)
        throw DbError(QStringLiteral("Conexão fechada"));
    QString posicional;
    // `nomes` gives the name bound to input parameter i in executa; the statement is prepared from
    // the positional text.
    d->nomes = placeholders(sql, &posicional);
    const QByteArray texto = posicional.toUtf8();
    isc_tr_handle tr = 0;
    // Preparing needs a transaction; this one only serves the preparation and is rolled back
    // below.
    d->inicia(tr);
    isc_dsql_allocate_statement(d->status, &d->conexao, &d->comando);
    if (falhou(d->status)) {
        d->termina(tr);
        d->erro(sql);
    }
    isc_dsql_prepare(d->status, &tr, &d->comando, 0, texto.constData(), SQL_DIALECT_V6, d->saida.get());
    // The first describe fills at most one column; with more, sqld tells how many, e.g. 5 with
    // sqln 1, and a five-slot descriptor is allocated and described again.
    if (!falhou(d->status) && d->saida->sqld > d->saida->sqln) {
        d->saida = descritor(d->saida->sqld);
        isc_dsql_describe(d->status, &d->comando, SQL_DIALECT_V6, d->saida.get());
    }
    if (!falhou(d->status)) {
        d->entrada = descritor(int(d->nomes.size()));
        isc_dsql_describe_bind(d->status, &d->comando, SQL_DIALECT_V6, d->entrada.get());
    }
    // The text is taken before the rollback and drop, and the statement is dropped so a failed
    // preparation keeps no handle.
    if (falhou(d->status)) {
        const QString t = textodoerro(d->status);
        d->termina(tr);
        ISC_STATUS_ARRAY s{};
        isc_dsql_free_statement(s, &d->comando, DSQL_drop);
        throw DbError(t, sql);
    }
    d->termina(tr);
    XSQLDA* out = d->saida.get();
    d->nulossaida.resize(std::max<int>(1, out->sqld));
    d->buffers.resize(out->sqld);
    for (int i = 0; i < out->sqld; ++i) {
        XSQLVAR& x = out->sqlvar[i];
        // Room for the value, the two-byte length of a VARYING and eight spare bytes, zeroed.
        d->buffers[i].assign(size_t(x.sqllen) + sizeof(ISC_SHORT) + 8, 0);
        x.sqldata = d->buffers[i].data();
        x.sqlind = &d->nulossaida[i];
        d->ordem.emplace_back(QString::fromUtf8(x.aliasname, x.aliasname_length).trimmed().toLower(), i);
    }
    // Names in order, so each row's map is built from its end; a repeated name keeps the last.
    std::stable_sort(d->ordem.begin(), d->ordem.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

Preparada::~Preparada()
{
    d->fecha();
    // A statement of an attachment already closed went with it.
    if (d->comando && d->atual() == d->conexao) {
        ISC_STATUS_ARRAY s{};
        isc_dsql_free_statement(s, &d->comando, DSQL_drop);
    }
}

const QString& Preparada::sql() const { return d->sql; }

bool Preparada::valida() const { return d->conexao && d->atual() == d->conexao; }

void Preparada::Dados::executa(const QVariantMap& valores, isc_tr_handle& tr)
{
    if (!(conexao && atual() == conexao))
        throw DbError(QStringLiteral("Conexão fechada"));
    // An open list's cursor must be closed before the statement runs again.
    fecha();
    // Every value goes as text in the connection's character set; the engine converts it to the
    // parameter's type.
    XSQLDA* in = entrada.get();
    // textos and nulos are local, so every run points each parameter's sqldata and sqlind at them
    // anew before executing.
    std::vector<QByteArray> textos(size_t(std::max<int>(1, in->sqld)));
    std::vector<short> nulos(textos.size());
    for (int i = 0; i < in->sqld && i < nomes.size(); ++i) {
        XSQLVAR& x = in->sqlvar[i];
        const QString nome = nomes.at(i);
        // Looked up by the name as it stands, then without its first character, so ":id" also
        // finds "id".
        const QVariant v = valores.contains(nome) ? valores.value(nome) : valores.value(nome.mid(1));
        const int tipo = x.sqltype & ~1;
        const bool texto = tipo == SQL_TEXT || tipo == SQL_VARYING;
        if (v.isNull()) {
            // -1 marks the parameter null; its text stays empty.
            nulos[i] = -1;
        } else if (v.typeId() == QMetaType::QDate) {
            textos[i] = v.toDate().toString(Qt::ISODate).toLatin1();
        } else if (v.typeId() == QMetaType::QDateTime) {
            textos[i] = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toLatin1();
        } else if (v.typeId() == QMetaType::QString) {
            // Strings are mapped to Windows-1252 first, then sent as UTF-8 bytes.
            textos[i] = text::toWindows1252(v.toString()).toUtf8();
        } else {
            textos[i] = v.toString().toUtf8();
        }
        // Nullable text, so the engine reads the indicator; a non-text parameter's subtype is
        // reset to 0, while a text one keeps its described character set.
        x.sqltype = SQL_TEXT + 1;
        if (!texto)
            x.sqlsubtype = 0;
        x.sqlscale = 0;
        // A byte length, the size of the UTF-8 text.
        x.sqllen = ISC_SHORT(textos[i].size());
        x.sqldata = textos[i].data();
        x.sqlind = &nulos[i];
    }
    inicia(tr);
    // A statement with no parameters is executed without an input descriptor.
    isc_dsql_execute(status, &tr, &comando, SQL_DIALECT_V6, in->sqld ? in : nullptr);
    if (falhou(status)) {
        const QString t = textodoerro(status);
        termina(tr);
        throw DbError(t);
    }
}

bool Preparada::Dados::proxima(isc_tr_handle& tr)
{
    // 0 is a row, 100 the end of the rows, anything else a failure, which closes the cursor and
    // rolls back before throwing.
    const ISC_STATUS s = isc_dsql_fetch(status, &comando, SQL_DIALECT_V6, saida.get());
    if (s == 0)
        return true;
    if (s != 100) {
        const QString t = textodoerro(status);
        ISC_STATUS_ARRAY f{};
        isc_dsql_free_statement(f, &comando, DSQL_close);
        termina(tr);
        throw DbError(t);
    }
    // At the end the cursor is closed and the read-only transaction committed, which zeroes `tr`.
    isc_dsql_free_statement(status, &comando, DSQL_close);
    isc_commit_transaction(status, &tr);
    if (falhou(status)) {
        const QString t = textodoerro(status);
        termina(tr);
        throw DbError(t);
    }
    return false;
}

void Preparada::Dados::fecha()
{
    // Nothing to do when no list is open.
    if (!cursor)
        return;
    // A transaction of an attachment already closed went with it.
    if (atual() == conexao) {
        ISC_STATUS_ARRAY f{};
        isc_dsql_free_statement(f, &comando, DSQL_close);
        termina(cursor);
    }
    cursor = 0;
}

void Preparada::Dados::roda(const QVariantMap& valores, const std::function<void(isc_tr_handle&)>& porlinha)
{
    isc_tr_handle tr = 0;
    executa(valores, tr);
    // porlinha can throw too (a blob that cannot be opened), so the cursor and transaction are
    // ended before rethrowing.
    try {
        while (proxima(tr))
            porlinha(tr);
    } catch (...) {
        // A failed fetch has closed both already.
        ISC_STATUS_ARRAY f{};
        isc_dsql_free_statement(f, &comando, DSQL_close);
        termina(tr);
        throw;
    }
}

QList<QVariantMap> Preparada::rows(const QVariantMap& valores)
{
    QList<QVariantMap> r;
    const XSQLDA* out = d->saida.get();
    d->roda(valores, [&](isc_tr_handle& tr) {
        QVariantMap m;
        for (const auto& [nome, i] : d->ordem)
            m.insert(m.cend(), nome, d->valor(out->sqlvar[i], tr));
        r << m;
    });
    return r;
}

QStringList Preparada::columns() const
{
    QStringList r;
    const XSQLDA* out = d->saida.get();
    for (int i = 0; i < out->sqld; ++i)
        r << QString::fromUtf8(out->sqlvar[i].aliasname, out->sqlvar[i].aliasname_length).trimmed();
    return r;
}

int Preparada::appendRows(const QVariantMap& valores, QList<QVariant>& linhas)
{
    const XSQLDA* out = d->saida.get();
    // On any failure `linhas` is cut back to its size on entry, dropping the partial rows.
    const qsizetype antes = linhas.size();
    int n = 0;
    try {
        d->roda(valores, [&](isc_tr_handle& tr) {
            for (int i = 0; i < out->sqld; ++i)
                linhas.append(d->valor(out->sqlvar[i], tr));
            ++n;
        });
    } catch (...) {
        linhas.resize(antes);
        throw;
    }
    return n;
}

Linhas Preparada::linhas(const QVariantMap& valores)
{
    Linhas r(columns());
    appendRows(valores, r.valores());
    return r;
}

void Preparada::open(const QVariantMap& valores)
{
    isc_tr_handle tr = 0;
    // executa ends a list still open before starting this one's transaction, kept in `cursor` for
    // fetch.
    d->executa(valores, tr);
    d->cursor = tr;
}

int Preparada::fetch(int n, QList<QVariant>& linhas)
{
    const XSQLDA* out = d->saida.get();
    const qsizetype antes = linhas.size();
    int lidas = 0;
    try {
        while (d->cursor && lidas < n) {
            // After the last row proxima has closed the statement and committed, so `cursor` is
            // cleared and isOpen() turns false.
            if (!d->proxima(d->cursor)) {
                d->cursor = 0;
                break;
            }
            for (int i = 0; i < out->sqld; ++i)
                linhas.append(d->valor(out->sqlvar[i], d->cursor));
            ++lidas;
        }
    } catch (...) {
        linhas.resize(antes);
        // Whatever remains of the list is ended and `cursor` cleared either way, so the next
        // open() starts clean.
        d->fecha();
        d->cursor = 0;
        throw;
    }
    return lidas;
}

bool Preparada::isOpen() const { return d->cursor != 0; }

void Preparada::close() { d->fecha(); }

Preparada& Preparadas::operator()(const QSqlDatabase& db, const QString& sql)
{
    // The slot is created empty on first use.
    std::unique_ptr<Preparada>& p = m_preparadas[{db.connectionName(), sql}];
    if (!p || !p->valida()) {
        // Reset before preparing anew: if the new preparation throws, the slot stays empty and the
        // next call tries again.
        p.reset();
        p = std::make_unique<Preparada>(db, sql);
    }
    return *p;
}

}  // namespace db

/*
 * Every statement passed to roda goes through prepara, which keeps each prepared statement in
 * m_cache keyed by its exact SQL text, so only the first call with a given text pays for a
 * prepare. roda then binds the named values as text, fetches rows through the buffers that prepara
 * pointed the output descriptor at, and turns them into strings with texto. Every API call shares
 * the status vector m_st, and confere must follow each call so that an error becomes a
 * std::runtime_error before the next call overwrites the vector.
 */
#pragma once
// Firebird's own C API as the floor of a figure: a statement prepared once, then for each run a
// read-only read-committed transaction started, the statement executed with its values, up to N rows
// fetched and the transaction committed. Every value is sent as text and converted by the engine.
#include <ibase.h>

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <cmath>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace benchsupport {

class FbApi {
public:
    FbApi(const QString& banco, const QString& usuario, const QString& senha)
    {
        // The parameter buffer is a version byte followed by tag, one-byte length and value
        // triples, so each value must stay under 256 bytes.
        std::vector<char> dpb{isc_dpb_version1};
        auto poe = [&dpb](char tag, const QByteArray& v) {
            dpb.push_back(tag);
            dpb.push_back(char(v.size()));
            dpb.insert(dpb.end(), v.begin(), v.end());
        };
        poe(isc_dpb_user_name, usuario.toUtf8());
        poe(isc_dpb_password, senha.toUtf8());
        // UTF8 as the connection charset matches the toUtf8 on the way in and the fromUtf8 in
        // texto on the way out.
        poe(isc_dpb_lc_ctype, QByteArray("UTF8"));
        const QByteArray b = banco.toUtf8();
        // If the attach fails, confere throws out of the constructor, so the destructor never runs
        // for a half-built object.
        isc_attach_database(m_st, 0, b.constData(), &m_db, short(dpb.size()), dpb.data());
        confere("attach");
    }
    ~FbApi()
    {
        // Statements are dropped before the detach because they belong to the attachment.
        for (auto& c : m_cache)
            isc_dsql_free_statement(m_st, &c->stmt, DSQL_drop);
        if (m_db)
            isc_detach_database(m_st, &m_db);
    }

    // Runs `sql` (named parameters ":name") with `valores`, fetches at most `maximo` rows, commits.
    // Returns the rows fetched; with `linhas`, each row's columns as text.
    int roda(const QString& sql, const QVariantMap& valores, int maximo, QList<QStringList>* linhas = nullptr)
    {
        Preparado& p = prepara(sql);
        // The cheapest transaction that reads what is committed: read-only, read committed.
        static const char leitura[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                       isc_tpb_nowait};
        // The handle must be zero before the start call fills it.
        isc_tr_handle tr = 0;
        isc_start_transaction(m_st, &tr, 1, &m_db, short(sizeof leitura), leitura);
        confere("start");
        // Values as text.
        std::vector<QByteArray> textos;
        // Values follow the order of p.nomes, so a name used twice in the SQL is bound twice; a
        // name missing from valores yields an invalid QVariant and is sent as an empty string, not
        // NULL.
        for (int i = 0; i < p.nomes.size(); ++i) {
            const QVariant v = valores.value(p.nomes.at(i));
            // A QDate goes as ISO text, e.g. 1 March 2024 becomes "2024-03-01", which the engine
            // converts to the column's type.
            textos.push_back(v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate).toUtf8()
                                                            : v.toString().toUtf8());
        }
        XSQLDA* in = p.entrada.get();
        for (int i = 0; i < in->sqld; ++i) {
            XSQLVAR& x = in->sqlvar[i];
            // The odd type bit marks the parameter as nullable, so the engine reads sqlind;
            // setting it to 0 says "not null". sqldata points into textos, which lives until roda
            // returns, after execute.
            x.sqltype = SQL_TEXT + 1;
            x.sqlsubtype = 0;
            x.sqlscale = 0;
            x.sqllen = short(textos[i].size());
            x.sqldata = textos[i].data();
            p.nulos[i] = 0;
            x.sqlind = &p.nulos[i];
        }
        // A statement without parameters gets a null descriptor instead of an empty one.
        isc_dsql_execute(m_st, &tr, &p.stmt, SQL_DIALECT_V6, in->sqld ? in : nullptr);
        confere("execute");
        int n = 0;
        // Fetching stops at `maximo` rows or when fetch returns nonzero (100 at the end of the
        // cursor); with maximo 0 nothing is fetched.
        while (n < maximo && isc_dsql_fetch(m_st, &p.stmt, SQL_DIALECT_V6, p.saida.get()) == 0) {
            ++n;
            if (linhas) {
                QStringList linha;
                for (int i = 0; i < p.saida->sqld; ++i)
                    linha << texto(p.saida->sqlvar[i]);
                *linhas << linha;
            }
        }
        // DSQL_close only closes the cursor, keeping the statement prepared in the cache for the
        // next call.
        isc_dsql_free_statement(m_st, &p.stmt, DSQL_close);
        isc_commit_transaction(m_st, &tr);
        confere("commit");
        return n;
    }

private:
    // The descriptors point into nulos, nulossaida and buffers, so those vectors must not be
    // resized after prepara. Each entry sits behind a unique_ptr so the reference roda holds stays
    // valid when m_cache grows.
    struct Preparado {
        QString sql;
        isc_stmt_handle stmt = 0;
        QStringList nomes;
        std::unique_ptr<XSQLDA, decltype(&std::free)> entrada{nullptr, &std::free};
        std::unique_ptr<XSQLDA, decltype(&std::free)> saida{nullptr, &std::free};
        std::vector<short> nulos;
        std::vector<short> nulossaida;
        std::vector<std::vector<char>> buffers;
    };

    // calloc zeroes every XSQLVAR, and at least one slot is allocated so a zero count still gives
    // a usable descriptor; std::free in Preparado matches this calloc.
    static XSQLDA* aloca(int n)
    {
        auto* d = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(std::max(n, 1))));
        d->version = SQLDA_VERSION1;
        d->sqln = short(std::max(n, 1));
        return d;
    }

    // Linear search by exact text: the same query with different spacing is prepared again.
    Preparado& prepara(const QString& sql)
    {
        for (auto& c : m_cache)
            if (c->sql == sql)
                return *c;
        auto p = std::make_unique<Preparado>();
        p->sql = sql;
        // ":name" placeholders become "?" in their order.
        static const QRegularExpression re(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
        QString texto = sql;
        for (auto it = re.globalMatch(sql); it.hasNext();)
            p->nomes << it.next().captured(1);
        texto.replace(re, QStringLiteral("?"));
        const QByteArray t = texto.toUtf8();
        isc_tr_handle tr = 0;
        // The prepare runs in its own default transaction, committed at the end; the statement
        // handle outlives that commit.
        isc_start_transaction(m_st, &tr, 1, &m_db, 0, nullptr);
        confere("start");
        isc_dsql_allocate_statement(m_st, &m_db, &p->stmt);
        confere("allocate");
        // One slot first; if the statement has more columns, prepare reports the true count in
        // sqld. For example, 11 columns give sqld 11 > sqln 1, so an 11-slot descriptor is
        // allocated and describe fills it.
        p->saida.reset(aloca(1));
        isc_dsql_prepare(m_st, &tr, &p->stmt, 0, t.constData(), SQL_DIALECT_V6, p->saida.get());
        confere("prepare");
        if (p->saida->sqld > p->saida->sqln) {
            p->saida.reset(aloca(p->saida->sqld));
            isc_dsql_describe(m_st, &p->stmt, SQL_DIALECT_V6, p->saida.get());
            confere("describe");
        }
        XSQLDA* out = p->saida.get();
        p->nulossaida.resize(out->sqld);
        p->buffers.resize(out->sqld);
        for (int i = 0; i < out->sqld; ++i) {
            XSQLVAR& x = out->sqlvar[i];
            // The 8 extra bytes cover the 2-byte length prefix of VARYING columns, which sqllen
            // does not include.
            p->buffers[i].resize(x.sqllen + 8);
            x.sqldata = p->buffers[i].data();
            x.sqlind = &p->nulossaida[i];
        }
        p->entrada.reset(aloca(int(p->nomes.size())));
        isc_dsql_describe_bind(m_st, &p->stmt, SQL_DIALECT_V6, p->entrada.get());
        confere("describe_bind");
        // At least one element, so an index into nulos stays valid even when the statement takes
        // no parameters.
        p->nulos.resize(std::max<int>(1, p->entrada->sqld));
        isc_commit_transaction(m_st, &tr);
        confere("commit");
        // Entries stay cached until the destructor.
        m_cache.push_back(std::move(p));
        return *m_cache.back();
    }

    // A column's value as text, the way a plain program would show it.
    static QString texto(const XSQLVAR& x)
    {
        // A null in a nullable column comes back as an empty QString, which cannot be told apart
        // from empty text.
        if ((x.sqltype & 1) && *x.sqlind)
            return QString();
        const char* b = x.sqldata;
        // A negative scale divides the stored integer, e.g. 12345 with scale -2 gives 123.45.
        const double fator = x.sqlscale < 0 ? std::pow(10.0, x.sqlscale) : 1.0;
        switch (x.sqltype & ~1) {
        case SQL_VARYING:
            // The first two bytes hold the length in bytes.
            return QString::fromUtf8(b + 2, *reinterpret_cast<const short*>(b));
        case SQL_TEXT:
            // CHAR values fill the whole sqllen, trailing blanks included.
            return QString::fromUtf8(b, x.sqllen);
        case SQL_SHORT:
            return QString::number(*reinterpret_cast<const short*>(b) * fator);
        case SQL_LONG:
            return QString::number(*reinterpret_cast<const ISC_LONG*>(b) * fator);
        case SQL_INT64:
            return QString::number(double(*reinterpret_cast<const ISC_INT64*>(b)) * fator);
        case SQL_DOUBLE:
            return QString::number(*reinterpret_cast<const double*>(b));
        case SQL_FLOAT:
            return QString::number(*reinterpret_cast<const float*>(b));
        case SQL_TYPE_DATE:
            // ISC_DATE counts days from 17 November 1858, so 0 prints as 17/11/1858.
            return QDate(1858, 11, 17).addDays(*reinterpret_cast<const ISC_DATE*>(b)).toString(QStringLiteral("dd/MM/yyyy"));
        // Times, timestamps, blobs and other types come back empty.
        default:
            return QString();
        }
    }

    void confere(const char* onde)
    {
        // An error vector starts with 1 followed by a nonzero code. fb_interpret walks it one
        // message at a time, giving text such as "execute: message: message".
        if (m_st[0] == 1 && m_st[1]) {
            char texto[1024];
            const ISC_STATUS* v = m_st;
            QByteArray msg = onde;
            while (fb_interpret(texto, sizeof texto, &v))
                msg += QByteArray(": ") + texto;
            throw std::runtime_error(msg.toStdString());
        }
    }

    ISC_STATUS_ARRAY m_st{};
    isc_db_handle m_db = 0;
    std::vector<std::unique_ptr<Preparado>> m_cache;
};

}  // namespace benchsupport

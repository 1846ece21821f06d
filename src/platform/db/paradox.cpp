#include "platform/db/paradox.h"

#include "platform/db/query.h"

#include <QFile>
#include <QStringEncoder>
#include <QStringDecoder>
#include <cstring>
#include <memory>
extern "C" {
#include <paradox.h>
}

namespace db {
namespace {

struct Boot {
    Boot() { PX_boot(); }
};

struct Doc {
    pxdoc_t* d;
    Doc() : d(PX_new()) {}
    ~Doc()
    {
        if (d) {
            PX_close(d);
            PX_delete(d);
        }
    }
};

}  // namespace

void appendParadox(const QString& path, const QList<ParadoxField>& fields, const QList<QVariant>& values)
{
    static Boot boot;
    if (fields.size() != values.size())
        throw DbError(QStringLiteral("Paradox: number of values"));
    Doc doc;
    if (!doc.d)
        throw DbError(QStringLiteral("Paradox indisponível"));
    const QByteArray nome = QFile::encodeName(path);
    if (QFile::exists(path)) {
        if (PX_open_file(doc.d, nome.constData()) < 0)
            throw DbError(QStringLiteral("Não foi possível abrir ") + path);
    } else {
        // pxlib frees the field list with the document.
        auto* lista = static_cast<pxfield_t*>(doc.d->malloc(doc.d, sizeof(pxfield_t) * fields.size(), "fields"));
        for (int i = 0; i < fields.size(); ++i) {
            const QByteArray n = fields[i].name.toLatin1();
            lista[i].px_fname = static_cast<char*>(doc.d->malloc(doc.d, n.size() + 1, "name"));
            std::memcpy(lista[i].px_fname, n.constData(), n.size() + 1);
            lista[i].px_ftype = fields[i].type == 'I' ? pxfLong : pxfAlpha;
            lista[i].px_flen = fields[i].type == 'I' ? 4 : fields[i].length;
            lista[i].px_fdc = 0;
        }
        if (PX_create_file(doc.d, lista, int(fields.size()), nome.constData(), pxfFileTypNonIndexDB) < 0)
            throw DbError(QStringLiteral("Não foi possível criar ") + path);
    }
    QStringEncoder w1252("windows-1252");
    std::vector<QByteArray> textos(fields.size());
    std::vector<pxval_t> vals(fields.size());
    std::vector<pxval_t*> ptrs(fields.size());
    for (int i = 0; i < fields.size(); ++i) {
        pxval_t& v = vals[i];
        std::memset(&v, 0, sizeof v);
        v.isnull = values[i].isNull() ? 1 : 0;
        if (fields[i].type == 'I') {
            v.type = pxfLong;
            v.value.lval = long(values[i].toLongLong());
        } else {
            v.type = pxfAlpha;
            textos[i] = QByteArray(w1252.encode(values[i].toString())).left(fields[i].length);
            v.value.str.val = textos[i].data();
            v.value.str.len = int(textos[i].size());
            if (textos[i].isEmpty())
                v.isnull = 1;
        }
        ptrs[i] = &v;
    }
    if (PX_insert_record(doc.d, ptrs.data()) < 0)
        throw DbError(QStringLiteral("Não foi possível gravar em ") + path);
}

QList<QList<QVariant>> readParadox(const QString& path)
{
    static Boot boot;
    Doc doc;
    QList<QList<QVariant>> r;
    if (!doc.d || PX_open_file(doc.d, QFile::encodeName(path).constData()) < 0)
        throw DbError(QStringLiteral("Não foi possível abrir ") + path);
    const int n = PX_get_num_fields(doc.d);
    pxfield_t* campos = PX_get_fields(doc.d);
    const int tamanho = PX_get_recordsize(doc.d);
    QByteArray dados(tamanho, '\0');
    QStringDecoder w1252("windows-1252");
    for (int rec = 0; rec < PX_get_num_records(doc.d); ++rec) {
        if (!PX_get_record(doc.d, rec, dados.data()))
            break;
        QList<QVariant> linha;
        int offset = 0;
        for (int i = 0; i < n; ++i) {
            if (campos[i].px_ftype == pxfLong) {
                long v = 0;
                const int ok = PX_get_data_long(doc.d, dados.data() + offset, campos[i].px_flen, &v);
                linha << (ok > 0 ? QVariant(qlonglong(v)) : QVariant());
            } else {
                char* v = nullptr;
                const int ok = PX_get_data_alpha(doc.d, dados.data() + offset, campos[i].px_flen, &v);
                linha << (ok > 0 && v ? QVariant(QString(w1252.decode(QByteArray(v)))) : QVariant(QString()));
                if (v)
                    doc.d->free(doc.d, v);
            }
            offset += campos[i].px_flen;
        }
        r << linha;
    }
    return r;
}

}  // namespace db

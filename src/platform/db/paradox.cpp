#include "platform/db/paradox.h"

#include "platform/db/query.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstring>
extern "C" {
#include <paradox.h>
}

namespace db {
namespace {

struct Boot {
    Boot() { PX_boot(); }
};

// pxlib reports its errors through a handler; the last one is kept for the message.
void guardaerro(pxdoc_t*, int, const char* msg, void* data)
{
    if (data && msg)
        *static_cast<QString*>(data) = QString::fromLocal8Bit(msg).trimmed();
}

struct Doc {
    pxdoc_t* d;
    QString erro;
    Doc()
    {
        static Boot boot;
        d = PX_new3(guardaerro, nullptr, nullptr, nullptr, &erro);
    }
    ~Doc()
    {
        if (d) {
            PX_close(d);
            PX_delete(d);
        }
    }
    Doc(const Doc&) = delete;
    Doc& operator=(const Doc&) = delete;
};

bool inteiro(char tipo) { return tipo == pxfShort || tipo == pxfLong || tipo == pxfNumber; }

QString nometabela(const QString& path) { return QFileInfo(path).fileName(); }

// What keeps an existing table from taking our rows, or "" when it can.
QString diferenca(pxdoc_t* d, const QList<ParadoxField>& fields)
{
    const int n = PX_get_num_fields(d);
    if (n != fields.size())
        return QStringLiteral("tem %1 campos e esta estação grava %2").arg(n).arg(fields.size());
    for (int i = 0; i < n; ++i) {
        pxfield_t* f = PX_get_field(d, i);
        const QString nome = f && f->px_fname ? QString::fromLatin1(f->px_fname) : QString();
        if (nome.compare(fields[i].name, Qt::CaseInsensitive) != 0)
            return QStringLiteral("o campo %1 é \"%2\", esperado \"%3\"").arg(i + 1).arg(nome, fields[i].name);
        const bool ok = fields[i].type == 'I' ? inteiro(f->px_ftype) : f->px_ftype == pxfAlpha;
        if (!ok)
            return QStringLiteral("o campo \"%1\" é de outro tipo").arg(nome);
    }
    return QString();
}

}  // namespace

void appendParadox(const QString& path, const QList<ParadoxField>& fields, const QList<QVariant>& values, int waitMs)
{
    if (fields.size() != values.size())
        throw DbError(QStringLiteral("Paradox: number of values"));
    // The older program's own lock files ("*.LCK") have a format of their own: ours has another name.
    QLockFile trava(path + QStringLiteral(".lck"));
    trava.setStaleLockTime(60000);
    if (!trava.tryLock(waitMs)) {
        if (trava.error() == QLockFile::LockFailedError)
            throw DbError(QStringLiteral("A tabela %1 está em uso por outra estação.").arg(nometabela(path)));
        throw DbError(QStringLiteral("Não foi possível bloquear a tabela %1.").arg(nometabela(path)));
    }
    Doc doc;
    if (!doc.d)
        throw DbError(QStringLiteral("Paradox indisponível"));
    const QByteArray nome = QFile::encodeName(path);
    if (QFile::exists(path)) {
        if (PX_open_file(doc.d, nome.constData()) < 0)
            throw DbError(QStringLiteral("A tabela %1 não pôde ser aberta como tabela Paradox.").arg(nometabela(path)));
        const QString d = diferenca(doc.d, fields);
        if (!d.isEmpty())
            throw DbError(QStringLiteral("A tabela %1 tem outra estrutura: %2.").arg(nometabela(path), d));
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
    // Values follow the table's own kinds and widths.
    QStringEncoder w1252("windows-1252");
    std::vector<QByteArray> textos(fields.size());
    std::vector<pxval_t> vals(fields.size());
    std::vector<pxval_t*> ptrs(fields.size());
    for (int i = 0; i < fields.size(); ++i) {
        pxfield_t* f = PX_get_field(doc.d, i);
        pxval_t& v = vals[i];
        std::memset(&v, 0, sizeof v);
        v.isnull = values[i].isNull() ? 1 : 0;
        v.type = f->px_ftype;
        if (inteiro(f->px_ftype)) {
            if (f->px_ftype == pxfNumber)
                v.value.dval = double(values[i].toLongLong());
            else
                v.value.lval = long(values[i].toLongLong());
        } else {
            textos[i] = QByteArray(w1252.encode(values[i].toString())).left(f->px_flen);
            v.value.str.val = textos[i].data();
            v.value.str.len = int(textos[i].size());
            if (textos[i].isEmpty())
                v.isnull = 1;
        }
        ptrs[i] = &v;
    }
    if (PX_insert_record(doc.d, ptrs.data()) < 0)
        throw DbError(QStringLiteral("Não foi possível gravar em %1%2")
                          .arg(nometabela(path), doc.erro.isEmpty() ? QString() : QStringLiteral(": ") + doc.erro));
}

QList<QList<QVariant>> readParadox(const QString& path)
{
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
            char* dado = dados.data() + offset;
            const int largura = campos[i].px_flen;
            if (campos[i].px_ftype == pxfLong) {
                long v = 0;
                const int ok = PX_get_data_long(doc.d, dado, largura, &v);
                linha << (ok > 0 ? QVariant(qlonglong(v)) : QVariant());
            } else if (campos[i].px_ftype == pxfShort) {
                short v = 0;
                const int ok = PX_get_data_short(doc.d, dado, largura, &v);
                linha << (ok > 0 ? QVariant(qlonglong(v)) : QVariant());
            } else if (campos[i].px_ftype == pxfNumber) {
                double v = 0;
                const int ok = PX_get_data_double(doc.d, dado, largura, &v);
                linha << (ok > 0 ? QVariant(qlonglong(v)) : QVariant());
            } else if (campos[i].px_ftype == pxfAlpha) {
                char* v = nullptr;
                const int ok = PX_get_data_alpha(doc.d, dado, largura, &v);
                linha << (ok > 0 && v ? QVariant(QString(w1252.decode(QByteArray(v)))) : QVariant(QString()));
                if (v)
                    doc.d->free(doc.d, v);
            } else {
                linha << QVariant();
            }
            offset += largura;
        }
        r << linha;
    }
    return r;
}

}  // namespace db

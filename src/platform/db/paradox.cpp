#include "platform/db/paradox.h"

#include "platform/db/query.h"
#include "platform/os/biblioteca.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QThread>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
extern "C" {
#include <paradox.h>
}

namespace db {
namespace {

// pxlib (with libgsf and libxml2) is opened at the first table, not linked: the program starts
// without it.
struct Px {
    decltype(&::PX_boot) boot;
    decltype(&::PX_new3) new3;
    decltype(&::PX_close) close;
    decltype(&::PX_delete) delete_;
    decltype(&::PX_create_fp) create_fp;
    decltype(&::PX_open_file) open_file;
    decltype(&::PX_open_fp) open_fp;
    decltype(&::PX_set_tablename) set_tablename;
    decltype(&::PX_get_data_alpha) get_data_alpha;
    decltype(&::PX_get_data_double) get_data_double;
    decltype(&::PX_get_data_long) get_data_long;
    decltype(&::PX_get_data_short) get_data_short;
    decltype(&::PX_get_field) get_field;
    decltype(&::PX_get_fields) get_fields;
    decltype(&::PX_get_num_fields) get_num_fields;
    decltype(&::PX_get_num_records) get_num_records;
    decltype(&::PX_get_record) get_record;
    decltype(&::PX_get_recordsize) get_recordsize;
    decltype(&::PX_insert_record) insert_record;
    decltype(&::PX_put_data_alpha) put_data_alpha;
    decltype(&::PX_put_data_double) put_data_double;
    decltype(&::PX_put_data_long) put_data_long;
    decltype(&::PX_put_data_short) put_data_short;
};

void resolvePx(os::Biblioteca& lib, Px& f)
{
    lib.resolve(f.boot, "PX_boot");
    lib.resolve(f.new3, "PX_new3");
    lib.resolve(f.close, "PX_close");
    lib.resolve(f.delete_, "PX_delete");
    lib.resolve(f.create_fp, "PX_create_fp");
    lib.resolve(f.open_file, "PX_open_file");
    lib.resolve(f.open_fp, "PX_open_fp");
    lib.resolve(f.set_tablename, "PX_set_tablename");
    lib.resolve(f.get_data_alpha, "PX_get_data_alpha");
    lib.resolve(f.get_data_double, "PX_get_data_double");
    lib.resolve(f.get_data_long, "PX_get_data_long");
    lib.resolve(f.get_data_short, "PX_get_data_short");
    lib.resolve(f.get_field, "PX_get_field");
    lib.resolve(f.get_fields, "PX_get_fields");
    lib.resolve(f.get_num_fields, "PX_get_num_fields");
    lib.resolve(f.get_num_records, "PX_get_num_records");
    lib.resolve(f.get_record, "PX_get_record");
    lib.resolve(f.get_recordsize, "PX_get_recordsize");
    lib.resolve(f.insert_record, "PX_insert_record");
    lib.resolve(f.put_data_alpha, "PX_put_data_alpha");
    lib.resolve(f.put_data_double, "PX_put_data_double");
    lib.resolve(f.put_data_long, "PX_put_data_long");
    lib.resolve(f.put_data_short, "PX_put_data_short");
}

// Throws DbError saying why when pxlib cannot be loaded.
const Px& px()
{
    static const os::Carga<Px> c = [] {
        os::Carga<Px> r = os::carrega<Px>(QStringLiteral(CLINICA_LIBPX), QStringLiteral("tabelas Paradox"), resolvePx);
        if (r.erro.isEmpty())
            r.f.boot();
        return r;
    }();
    if (!c.erro.isEmpty())
        throw DbError(c.erro);
    return c.f;
}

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
        d = px().new3(guardaerro, nullptr, nullptr, nullptr, &erro);
    }
    ~Doc()
    {
        if (d) {
            px().close(d);
            px().delete_(d);
        }
    }
    Doc(const Doc&) = delete;
    Doc& operator=(const Doc&) = delete;
};

bool inteiro(char tipo) { return tipo == pxfShort || tipo == pxfLong || tipo == pxfNumber; }

QString nometabela(const QString& path) { return QFileInfo(path).fileName(); }

quint16 le16(const QByteArray& b, qsizetype at) { return quint16(uchar(b[at]) | uchar(b[at + 1]) << 8); }
quint32 le32(const QByteArray& b, qsizetype at) { return quint32(le16(b, at)) | quint32(le16(b, at + 2)) << 16; }

// The fixed width of a kind, 0 for a kind whose width is its size byte, -1 for a kind pxlib does not know.
int fixa(uchar tipo)
{
    switch (tipo) {
    case pxfShort: return 2;
    case pxfLong: case pxfDate: case pxfTime: case pxfAutoInc: return 4;
    case pxfNumber: case pxfCurrency: case pxfTimestamp: return 8;
    case pxfLogical: return 1;
    case pxfBCD: return 17;
    case pxfAlpha: case pxfMemoBLOb: case pxfBLOb: case pxfFmtMemoBLOb: case pxfOLE: case pxfGraphic: case pxfBytes:
        return 0;
    default: return -1;
    }
}

// pxlib trusts the header and the block links of a table: a truncated or damaged file makes it read
// and write out of bounds or follow a link cycle for ever. Everything it will follow is checked here
// first.
constexpr int kCabecalho = 0x58;      // the common header; the data header follows in newer versions
constexpr int kCabecalhoBloco = 6;    // next, previous, bytes used after the first record

// The header of a table whole (its size is in its first bytes), or as much of it as the file has.
QByteArray lecabecalho(QIODevice& f)
{
    QByteArray h = f.read(kCabecalho);
    if (h.size() == kCabecalho && le16(h, 0x02) > kCabecalho && le16(h, 0x02) <= f.size())
        h += f.read(le16(h, 0x02) - kCabecalho);
    return h;
}

// Why the header `todo` of a file of `tamanho` bytes cannot be used, or "" when it can.
QString defeitocabecalho(const QByteArray& todo, qint64 tamanho)
{
    if (todo.size() < kCabecalho)
        return QStringLiteral("o arquivo termina no cabeçalho");
    const QByteArray& h = todo;
    const int registro = le16(h, 0x00);
    const int cabecalho = le16(h, 0x02);
    const int tipo = uchar(h[0x04]);
    const int kb = uchar(h[0x05]);
    const int campos = qint16(le16(h, 0x21));
    const quint32 cifra = le32(h, 0x25);
    const int versao = uchar(h[0x39]);
    // Data tables only: with a primary key (0) or without (2).
    if (tipo != pxfFileTypIndexDB && tipo != pxfFileTypNonIndexDB)
        return QStringLiteral("não é uma tabela de dados (tipo %1)").arg(tipo);
    if (versao < 3 || versao > 12)
        return QStringLiteral("versão %1 desconhecida").arg(versao);
    if (kb < 1 || kb > 32)
        return QStringLiteral("tamanho de bloco %1 inválido").arg(kb);
    const int bloco = kb * 0x400;
    if (registro < 1 || registro > bloco - kCabecalhoBloco)
        return QStringLiteral("tamanho de registro %1 inválido").arg(registro);
    if (campos < 1 || campos > 255)
        return QStringLiteral("número de campos %1 inválido").arg(campos);
    if (cabecalho < kCabecalho || cabecalho > tamanho)
        return QStringLiteral("tamanho de cabeçalho %1 inválido").arg(cabecalho);
    // The field descriptions, the table name and the field names lie inside the header.
    if (todo.size() < cabecalho)
        return QStringLiteral("o cabeçalho não pôde ser lido");
    const bool dados = versao >= 5;  // versions 4.0 and later carry the data header
    if (cifra != 0 && !(dados && cifra == 0xFF00FF00 && cabecalho >= 0x78 && le32(todo, 0x5C) == 0))
        return QStringLiteral("é protegida por senha");
    qsizetype at = dados ? 0x78 : kCabecalho;
    const qsizetype nomes = at + campos * 2 + 4 + campos * 4 + (versao == 12 ? 261 : 79);
    if (nomes > cabecalho)
        return QStringLiteral("o cabeçalho é curto para %1 campos").arg(campos);
    int soma = 0;
    for (int i = 0; i < campos; ++i, at += 2) {
        const uchar tipo = uchar(todo[at]);
        const int tamanho = uchar(todo[at + 1]);
        const int w = fixa(tipo);
        if (w < 0)
            return QStringLiteral("o campo %1 é de tipo desconhecido").arg(i + 1);
        // pxlib reads every kind but BCD (always 17 bytes) as wide as its size byte says.
        if ((w == 0 && tamanho == 0) || (w > 0 && tipo != pxfBCD && tamanho != w))
            return QStringLiteral("o campo %1 tem tamanho %2 inválido").arg(i + 1).arg(tamanho);
        soma += w > 0 ? w : tamanho;
    }
    if (soma != registro)
        return QStringLiteral("os campos somam %1 bytes e o registro tem %2").arg(soma).arg(registro);
    at = nomes;
    for (int i = 0; i < campos; ++i) {
        const qsizetype fim = todo.indexOf('\0', at);
        if (fim < 0 || fim - at > 255)
            return QStringLiteral("o nome do campo %1 não termina no cabeçalho").arg(i + 1);
        at = fim + 1;
    }
    return QString();
}

// The layout and the counts of a header `defeitocabecalho` found sound.
struct Forma {
    int registro;
    int cabecalho;
    int bloco;
    int porbloco;
    qint64 registros;
    int blocos;
    int primeiro;
    int ultimo;
    explicit Forma(const QByteArray& h)
        : registro(le16(h, 0x00)), cabecalho(le16(h, 0x02)), bloco(uchar(h[0x05]) * 0x400),
          porbloco((bloco - kCabecalhoBloco) / registro), registros(qint32(le32(h, 0x06))), blocos(le16(h, 0x0C)),
          primeiro(le16(h, 0x0E)), ultimo(le16(h, 0x10))
    {
    }
    // Where block `n` (counted from 1) starts; block blocos + 1 starts where the blocks end.
    qint64 onde(int n) const { return cabecalho + qint64(n - 1) * bloco; }
};

// The head of a block.
struct Cabeca {
    bool lida = false;
    int seguinte = 0;
    int anterior = 0;
    int registros = -1;  // -1: a size no block can have
    QByteArray bytes;
};

Cabeca cabeca(const QByteArray& bytes, const Forma& x)
{
    Cabeca c;
    if (bytes.size() != kCabecalhoBloco)
        return c;
    c.bytes = bytes;
    c.lida = true;
    c.seguinte = le16(bytes, 0);
    c.anterior = le16(bytes, 2);
    const int usados = qint16(le16(bytes, 4)) + x.registro;
    if (usados >= 0 && usados % x.registro == 0 && usados / x.registro <= x.porbloco)
        c.registros = usados / x.registro;
    return c;
}

Cabeca cabeca(QIODevice& f, const Forma& x, int n)
{
    return f.seek(x.onde(n)) ? cabeca(f.read(kCabecalhoBloco), x) : Cabeca();
}

// The block chain as a walk from the first block found it: "" in `erro` when it is sound, its numbers
// within the file, each block once, linked both ways, ending at the header's last and holding the
// header's rows. What the walk saw is kept, so that an append cut short can be told from a damage.
struct Cadeia {
    enum Tipo { Sa, Contagem, OutroFim, Alem, Outro };
    Tipo tipo = Sa;
    QString erro;
    int fim = 0;          // the last block the walk reached
    qint64 contados = 0;  // the rows of the blocks it walked
    int alem = 0;         // with Alem: the block past the header's count that `fim` links to
};

Cadeia percorre(QIODevice& f, const QByteArray& h)
{
    const Forma x(h);
    Cadeia c;
    auto defeito = [&c](Cadeia::Tipo tipo, const QString& erro) {
        c.tipo = tipo;
        c.erro = erro;
        return c;
    };
    if (x.onde(x.blocos + 1) > f.size())
        return defeito(Cadeia::Outro, QStringLiteral("o arquivo tem menos que os %1 blocos do cabeçalho").arg(x.blocos));
    if (x.registros < 0)
        return defeito(Cadeia::Outro, QStringLiteral("número de registros %1 inválido").arg(x.registros));
    if (x.blocos == 0) {
        if (x.primeiro != 0 || x.ultimo != 0 || x.registros != 0)
            return defeito(Cadeia::Outro, QStringLiteral("sem blocos, mas com registros"));
        return c;
    }
    if (x.primeiro < 1 || x.primeiro > x.blocos || x.ultimo < 1 || x.ultimo > x.blocos)
        return defeito(Cadeia::Outro, QStringLiteral("primeiro ou último bloco fora do arquivo"));
    std::vector<bool> visto(size_t(x.blocos) + 1, false);
    for (int n = x.primeiro; n != 0;) {
        if (n < 1 || n > x.blocos) {
            if (n == x.blocos + 1)
                c.alem = n;
            return defeito(c.alem ? Cadeia::Alem : Cadeia::Outro,
                           QStringLiteral("o bloco %1 aponta para o bloco %2, fora do arquivo").arg(c.fim).arg(n));
        }
        if (visto[size_t(n)])
            return defeito(Cadeia::Outro, QStringLiteral("a cadeia de blocos volta ao bloco %1").arg(n));
        visto[size_t(n)] = true;
        const Cabeca b = cabeca(f, x, n);
        if (!b.lida)
            return defeito(Cadeia::Outro, QStringLiteral("o bloco %1 não pôde ser lido").arg(n));
        if (b.anterior != c.fim)
            return defeito(Cadeia::Outro, QStringLiteral("o bloco %1 não aponta de volta para o bloco %2").arg(n).arg(c.fim));
        if (b.registros < 0)
            return defeito(Cadeia::Outro, QStringLiteral("o bloco %1 tem um tamanho inválido").arg(n));
        c.contados += b.registros;
        c.fim = n;
        n = b.seguinte;
    }
    if (c.fim != x.ultimo)
        return defeito(Cadeia::OutroFim,
                       QStringLiteral("a cadeia de blocos termina no bloco %1 e não no %2").arg(c.fim).arg(x.ultimo));
    if (c.contados != x.registros)
        return defeito(Cadeia::Contagem,
                       QStringLiteral("os blocos têm %1 registros e o cabeçalho %2").arg(c.contados).arg(x.registros));
    return c;
}

// The reason the table cannot be used, or "" when it can.
QString defeito(QIODevice& f)
{
    const QByteArray h = lecabecalho(f);
    const QString d = defeitocabecalho(h, f.size());
    return d.isEmpty() ? percorre(f, h).erro : d;
}

QString defeito(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("não pôde ser lida");
    return defeito(f);
}

QString defeito(const QByteArray& tabela)
{
    QBuffer b;
    b.setData(tabela);
    b.open(QIODevice::ReadOnly);
    return defeito(b);
}

// A field of a table as its header describes it.
struct Campo {
    uchar tipo;
    int tamanho;
    QByteArray nome;
};

// The fields of a header `defeito` found sound.
std::vector<Campo> campos(const QByteArray& cabecalho)
{
    const int n = qint16(le16(cabecalho, 0x21));
    const int versao = uchar(cabecalho[0x39]);
    const qsizetype tipos = versao >= 5 ? 0x78 : 0x58;
    qsizetype at = tipos + n * 2 + 4 + n * 4 + (versao == 12 ? 261 : 79);
    std::vector<Campo> r;
    for (int i = 0; i < n; ++i) {
        const uchar tipo = uchar(cabecalho[tipos + 2 * i]);
        const int w = fixa(tipo);
        const qsizetype fim = cabecalho.indexOf('\0', at);
        r.push_back({tipo, w > 0 ? w : uchar(cabecalho[tipos + 2 * i + 1]), cabecalho.mid(at, fim - at)});
        at = fim + 1;
    }
    return r;
}

// What keeps an existing table from taking our rows, or "" when it can.
QString diferenca(const std::vector<Campo>& tabela, const QList<ParadoxField>& fields)
{
    if (qsizetype(tabela.size()) != fields.size())
        return QStringLiteral("tem %1 campos e esta estação grava %2").arg(tabela.size()).arg(fields.size());
    for (int i = 0; i < fields.size(); ++i) {
        const QString nome = QString::fromLatin1(tabela[size_t(i)].nome);
        if (nome.compare(fields[i].name, Qt::CaseInsensitive) != 0)
            return QStringLiteral("o campo %1 é \"%2\", esperado \"%3\"").arg(i + 1).arg(nome, fields[i].name);
        const char tipo = char(tabela[size_t(i)].tipo);
        const bool ok = fields[i].type == 'I' ? inteiro(tipo) : tipo == pxfAlpha;
        if (!ok)
            return QStringLiteral("o campo \"%1\" é de outro tipo").arg(nome);
    }
    return QString();
}

// Opens an existing table after its check; throws the reason it cannot be used.
void abre(Doc& doc, const QString& path)
{
    const QString d = defeito(path);
    if (!d.isEmpty())
        throw DbError(QStringLiteral("A tabela %1 não pôde ser aberta como tabela Paradox: %2.").arg(nometabela(path), d));
    if (px().open_file(doc.d, QFile::encodeName(path).constData()) < 0)
        throw DbError(QStringLiteral("A tabela %1 não pôde ser aberta como tabela Paradox.").arg(nometabela(path)));
}

// A table's bytes in memory as a stdio stream for pxlib: it reads and writes there, and the disk sees
// only the finished table (pxlib does not check most of its own writes).
struct Memoria {
    QByteArray dados;
    qint64 pos = 0;
};

ssize_t memorialer(void* c, char* buf, size_t n)
{
    auto* m = static_cast<Memoria*>(c);
    const qint64 k = qBound<qint64>(0, m->dados.size() - m->pos, qint64(n));
    if (k == 0)
        return 0;
    std::memcpy(buf, m->dados.constData() + m->pos, size_t(k));
    m->pos += k;
    return ssize_t(k);
}

ssize_t memoriaescrever(void* c, const char* buf, size_t n)
{
    auto* m = static_cast<Memoria*>(c);
    // No Paradox table reaches 2 GB (65535 blocks of at most 32 kB); the stream reports the failure.
    if (m->pos + qint64(n) > (qint64(1) << 31))
        return -1;
    try {
        if (m->pos + qint64(n) > m->dados.size())
            m->dados.resize(m->pos + qint64(n), '\0');
    } catch (const std::bad_alloc&) {
        return -1;
    }
    std::memcpy(m->dados.data() + m->pos, buf, n);
    m->pos += qint64(n);
    return ssize_t(n);
}

int memoriaposicionar(void* c, off64_t* at, int whence)
{
    auto* m = static_cast<Memoria*>(c);
    const qint64 base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->pos : m->dados.size();
    if (base + *at < 0)
        return -1;
    m->pos = base + *at;
    *at = m->pos;
    return 0;
}

struct Fluxo {
    FILE* f = nullptr;
    explicit Fluxo(Memoria& m)
    {
        f = fopencookie(&m, "r+", {memorialer, memoriaescrever, memoriaposicionar, nullptr});
    }
    ~Fluxo()
    {
        if (f)
            std::fclose(f);
    }
    Fluxo(const Fluxo&) = delete;
    Fluxo& operator=(const Fluxo&) = delete;
};

QString falha(int erro)
{
    switch (erro) {
    case ENOSPC: case EDQUOT: return QStringLiteral("o disco está cheio");
    case EFBIG: return QStringLiteral("o arquivo passaria do tamanho permitido");
    case EIO: return QStringLiteral("erro de entrada/saída no disco");
    case EACCES: case EPERM: return QStringLiteral("sem permissão de gravação na pasta");
    case EROFS: return QStringLiteral("a pasta é somente leitura");
    default: return QString::fromLocal8Bit(std::strerror(erro));
    }
}

// Puts `dados` in place of the table at `alvo` at once: a file of its own beside it, every write
// checked, flushed to the disk, then renamed over the table. Any failure removes that file and leaves
// the table exactly as it was; throws the reason.
void substitui(const QString& alvo, const QByteArray& dados)
{
    const QByteArray destino = QFile::encodeName(alvo);
    QByteArray nome;
    int fd = -1;
    for (int tentativa = 0; fd < 0 && tentativa < 100; ++tentativa) {
        nome = destino + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    auto recusa = [&](int erro) {
        if (fd >= 0)
            ::close(fd);
        if (!nome.isEmpty())
            ::unlink(nome.constData());
        throw DbError(QStringLiteral("Não foi possível gravar a tabela %1: %2. A tabela ficou como estava.")
                          .arg(nometabela(alvo), falha(erro)));
    };
    if (fd < 0) {
        const int e = errno;
        nome.clear();
        recusa(e);
    }
    // The older program's users keep reading and writing it: the new file gets the table's access.
    struct stat st {};
    if (::stat(destino.constData(), &st) == 0) {
        if (::fchown(fd, st.st_uid, st.st_gid) != 0 && ::fchown(fd, uid_t(-1), st.st_gid) != 0) {
            // Another owner's group: the mode below still applies.
        }
        if (::fchmod(fd, st.st_mode & 07777) != 0)
            recusa(errno);
    }
    for (qsizetype feito = 0; feito < dados.size();) {
        const ssize_t n = ::write(fd, dados.constData() + feito, size_t(dados.size() - feito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            recusa(n < 0 ? errno : EIO);
        feito += n;
    }
    if (::fsync(fd) != 0)
        recusa(errno);
    const int fechado = ::close(fd);
    fd = -1;
    if (fechado != 0)
        recusa(errno);
    if (::rename(nome.constData(), destino.constData()) != 0)
        recusa(errno);
    // The rename itself reaches the disk with the folder; the table is already whole either way.
    const int pasta = ::open(QFile::encodeName(QFileInfo(alvo).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (pasta >= 0) {
        ::fsync(pasta);
        ::close(pasta);
    }
}

}  // namespace

namespace {

QString naogravou(const QString& path, const QString& motivo)
{
    return QStringLiteral("Não foi possível gravar a tabela %1: %2. A tabela ficou como estava.").arg(nometabela(path), motivo);
}

// A new table with its first row: made in memory by pxlib and put in place whole.
void criatabela(const QString& path, const QList<ParadoxField>& fields, const QList<QVariant>& values)
{
    Memoria m;
    Fluxo fluxo(m);
    if (!fluxo.f)
        throw DbError(QStringLiteral("Paradox: %1").arg(falha(errno)));
    Doc doc;
    if (!doc.d)
        throw DbError(QStringLiteral("Paradox indisponível"));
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
    if (px().create_fp(doc.d, lista, int(fields.size()), fluxo.f, pxfFileTypNonIndexDB) < 0 ||
        px().set_tablename(doc.d, QFile::encodeName(nometabela(path)).constData()) < 0)
        throw DbError(QStringLiteral("Não foi possível criar ") + path);
    QStringEncoder w1252("windows-1252");
    std::vector<QByteArray> textos(fields.size());
    std::vector<pxval_t> vals(fields.size());
    std::vector<pxval_t*> ptrs(fields.size());
    for (int i = 0; i < fields.size(); ++i) {
        pxval_t& v = vals[i];
        std::memset(&v, 0, sizeof v);
        v.isnull = values[i].isNull() ? 1 : 0;
        v.type = lista[i].px_ftype;
        if (fields[i].type == 'I') {
            v.value.lval = long(values[i].toLongLong());
        } else {
            textos[i] = QByteArray(w1252.encode(values[i].toString())).left(lista[i].px_flen);
            v.value.str.val = textos[i].data();
            v.value.str.len = int(textos[i].size());
            if (textos[i].isEmpty())
                v.isnull = 1;
        }
        ptrs[i] = &v;
    }
    // pxlib keeps the row's block until the table is closed; the stream stays open (it is ours).
    const bool inserido = px().insert_record(doc.d, ptrs.data()) >= 0;
    px().close(doc.d);
    if (!inserido || std::fflush(fluxo.f) != 0)
        throw DbError(QStringLiteral("Não foi possível gravar em %1%2")
                          .arg(nometabela(path), doc.erro.isEmpty() ? QString() : QStringLiteral(": ") + doc.erro));
    const QString d = defeito(m.dados);
    if (!d.isEmpty() || qint32(le32(m.dados, 0x06)) != 1)
        throw DbError(QStringLiteral("Não foi possível gravar em %1: a tabela montada %2.")
                          .arg(nometabela(path), d.isEmpty() ? QStringLiteral("não tem a linha nova") : d));
    substitui(path, m.dados);
}

// The row as the table stores it: each value in the table's own kind and width, text in
// Windows-1252 cut to the width, empty text and null values as zeros.
QByteArray registro(const std::vector<Campo>& tabela, int tamanho, const QList<QVariant>& values)
{
    Doc doc;
    if (!doc.d)
        throw DbError(QStringLiteral("Paradox indisponível"));
    QByteArray r(tamanho, '\0');
    QStringEncoder w1252("windows-1252");
    int at = 0;
    for (size_t i = 0; i < tabela.size(); ++i) {
        const Campo& c = tabela[i];
        char* dado = r.data() + at;
        at += c.tamanho;
        const QVariant& v = values[qsizetype(i)];
        if (v.isNull())
            continue;
        if (c.tipo == pxfLong)
            px().put_data_long(doc.d, dado, 4, int(v.toLongLong()));
        else if (c.tipo == pxfShort)
            px().put_data_short(doc.d, dado, 2, short(v.toLongLong()));
        else if (c.tipo == pxfNumber)
            px().put_data_double(doc.d, dado, 8, double(v.toLongLong()));
        else {
            QByteArray texto = QByteArray(w1252.encode(v.toString())).left(c.tamanho);
            // pxlib copies up to the first zero byte.
            texto.truncate(texto.indexOf('\0') < 0 ? texto.size() : texto.indexOf('\0'));
            if (!texto.isEmpty())
                px().put_data_alpha(doc.d, dado, c.tamanho, texto.data());
        }
    }
    return r;
}

// The table's lock among the workstations: a lock on the whole of "<table>.lck" beside it, held through
// the file's open description (over a share the system hands it to the server as a byte-range lock).
// It ends with its holder however the holder ends (the program killed, the machine switched off, the
// share lost: the server drops the locks of a client gone), so it is never taken from a holder alive
// and no clock is asked whether it is old. The file stays beside the table: removed by name, one
// process could lock the removed file while another made and locked a new one.
class Trava {
public:
    Trava(const QString& nome, const QString& tabela) : m_nome(QFile::encodeName(nome)), m_tabela(QFile::encodeName(tabela)) {}
    ~Trava()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Trava(const Trava&) = delete;
    Trava& operator=(const Trava&) = delete;

    bool ocupada = false;

    bool toma(int esperaMs)
    {
        QElapsedTimer t;
        t.start();
        int trocas = 0;
        for (int espera = 1;; espera = qMin(espera * 2, 20)) {
            if (m_fd < 0 && !abre())
                return false;
            struct flock l {};
            l.l_type = F_WRLCK;
            l.l_whence = SEEK_SET;
            int r = ::fcntl(m_fd, F_OFD_SETLK, &l);
            // A system without open description locks: the process's own lock, released as well when it ends.
            if (r != 0 && errno == EINVAL)
                r = ::fcntl(m_fd, F_SETLK, &l);
            if (r == 0) {
                // The file locked must be the one its name leads to now, not one removed meanwhile.
                struct stat a {}, b {};
                if (::fstat(m_fd, &a) == 0 && ::stat(m_nome.constData(), &b) == 0 && a.st_dev == b.st_dev &&
                    a.st_ino == b.st_ino)
                    return true;
                ::close(m_fd);
                m_fd = -1;
                if (++trocas < 10)
                    continue;
            } else if (errno == EAGAIN || errno == EACCES || errno == EINTR) {
                ocupada = true;
            } else {
                return false;
            }
            if (t.elapsed() >= esperaMs)
                return false;
            QThread::msleep(qMin<qint64>(espera, qMax<qint64>(1, esperaMs - t.elapsed())));
        }
    }

private:
    bool abre()
    {
        for (int tentativa = 0; tentativa < 10; ++tentativa) {
            m_fd = ::open(m_nome.constData(), O_RDWR | O_CLOEXEC);
            if (m_fd >= 0 || errno != ENOENT)
                break;
            m_fd = ::open(m_nome.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd >= 0) {
                // Whoever writes the table takes the lock too: the file gets the table's access.
                struct stat st {};
                if (::stat(m_tabela.constData(), &st) == 0 && ::fchmod(m_fd, st.st_mode & 0666) != 0) {
                    // The lock works with the access it was made with.
                }
                break;
            }
            if (errno != EEXIST)
                break;
        }
        return m_fd >= 0;
    }

    QByteArray m_nome;
    QByteArray m_tabela;
    int m_fd = -1;
};

void poe16(QByteArray& b, qsizetype at, int v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}

void poe32(QByteArray& b, qsizetype at, qint64 v)
{
    poe16(b, at, int(v & 0xFFFF));
    poe16(b, at + 2, int((v >> 16) & 0xFFFF));
}

// The header's counts an append changes: the rows, the blocks in use and in the file, the first and the
// last block (0x06 to 0x11) and, in pxlib's tables, the blocks once more (0x3A).
constexpr int kContagem = 0x06;
constexpr int kFimContagem = 0x3C;

// The header once a new block `n` linked after the last one holds rows, the table then having `registros`.
QByteArray comnovobloco(const QByteArray& h, int n, qint64 registros)
{
    QByteArray r = h;
    poe32(r, 0x06, registros);
    poe16(r, 0x0A, le16(h, 0x0A) + 1);
    poe16(r, 0x0C, n);
    if (le16(h, 0x0E) == 0)
        poe16(r, 0x0E, n);
    poe16(r, 0x10, n);
    if (le16(h, 0x3A) == le16(h, 0x0C))
        poe16(r, 0x3A, n);
    return r;
}

// A table as this process last checked or wrote it: its file, its header and its last block's head.
// The appends of other workstations since change only the header's counts, the size and the link of
// the block that was last, and add blocks linked after it: the next append reads those again (a few
// reads, whatever the size of the table) and takes the blocks before as they were checked. Any other
// change (another file, another header, another head of the block that was last, a count that does
// not add up) has the chain walked whole again.
struct Vista {
    dev_t dev;
    ino_t ino;
    QByteArray cabecalho;
    Cabeca ultimo;
};

std::mutex g_vistasmutex;
std::map<QString, Vista> g_vistas;

void lembra(const QString& alvo, int fd, const QByteArray& cabecalho, const Cabeca& ultimo)
{
    struct stat st {};
    std::lock_guard<std::mutex> g(g_vistasmutex);
    if (fd < 0 || ::fstat(fd, &st) != 0)
        g_vistas.erase(alvo);
    else
        g_vistas[alvo] = {st.st_dev, st.st_ino, cabecalho, ultimo};
}

void esquece(const QString& alvo) { lembra(alvo, -1, {}, {}); }

// True when the table is the one this process saw grown only by appends since; `ultimo` is then the
// head of its last block.
bool segue(const QString& alvo, const struct stat& st, QIODevice& f, const QByteArray& h, Cabeca& ultimo)
{
    Vista v;
    {
        std::lock_guard<std::mutex> g(g_vistasmutex);
        const auto it = g_vistas.find(alvo);
        if (it == g_vistas.end())
            return false;
        v = it->second;
    }
    if (v.dev != st.st_dev || v.ino != st.st_ino || v.cabecalho.size() != h.size())
        return false;
    auto semcontagem = [](QByteArray b) {
        std::memset(b.data() + kContagem, 0, 0x12 - kContagem);
        std::memset(b.data() + 0x3A, 0, kFimContagem - 0x3A);
        return b;
    };
    if (semcontagem(v.cabecalho) != semcontagem(h))
        return false;
    const Forma antes(v.cabecalho), agora(h);
    if (antes.blocos < 1 || agora.blocos < antes.blocos || agora.primeiro != antes.primeiro ||
        agora.onde(agora.blocos + 1) > st.st_size)
        return false;
    // The block that was last, with at least its rows then, and the blocks added after it in turn.
    Cabeca fim = cabeca(f, agora, antes.ultimo);
    if (fim.registros < v.ultimo.registros || fim.anterior != v.ultimo.anterior)
        return false;
    qint64 contados = antes.registros - v.ultimo.registros + fim.registros;
    int n = antes.ultimo;
    for (int m = antes.blocos + 1; m <= agora.blocos; ++m) {
        if (fim.seguinte != m)
            return false;
        fim = cabeca(f, agora, m);
        if (fim.registros < 0 || fim.anterior != n)
            return false;
        contados += fim.registros;
        n = m;
    }
    if (fim.seguinte != 0 || n != agora.ultimo || contados != agora.registros)
        return false;
    ultimo = fim;
    return true;
}

int lebytes(int fd, QByteArray& b, off_t at)
{
    for (qsizetype feito = 0; feito < b.size();) {
        const ssize_t n = ::pread(fd, b.data() + feito, size_t(b.size() - feito), at + feito);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0) {
            b.truncate(feito);
            return 0;
        }
        feito += n;
    }
    return 0;
}

// The writes of one append, each with the bytes it covered, so a failure puts them back.
class Escrita {
public:
    Escrita(int fd, off_t tamanho) : m_fd(fd), m_tamanho(tamanho) {}

    // 0, or the error of a write that did not go whole.
    int escreve(off_t at, const QByteArray& dados)
    {
        Trecho t{at, QByteArray(qBound<qint64>(0, qint64(m_tamanho) - at, dados.size()), '\0'), 0};
        if (!t.antes.isEmpty()) {
            const int e = lebytes(m_fd, t.antes, at);
            if (e != 0)
                return e;
            if (t.antes.size() < qint64(qMin<qint64>(dados.size(), qint64(m_tamanho) - at)))
                return EIO;
        }
        m_trechos.push_back(t);
        Trecho& feito = m_trechos.back();
        while (feito.escritos < dados.size()) {
            const ssize_t n = ::pwrite(m_fd, dados.constData() + feito.escritos, size_t(dados.size() - feito.escritos),
                                       at + feito.escritos);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return n < 0 ? errno : EIO;
            feito.escritos += n;
        }
        return 0;
    }

    // Puts back every byte written, in the reverse order, and the table's length; false when the
    // disk refused that too.
    bool desfaz()
    {
        bool ok = true;
        for (auto t = m_trechos.rbegin(); t != m_trechos.rend(); ++t) {
            const qsizetype n = qMin(t->escritos, t->antes.size());
            for (qsizetype feito = 0; feito < n;) {
                const ssize_t k = ::pwrite(m_fd, t->antes.constData() + feito, size_t(n - feito), t->at + feito);
                if (k < 0 && errno == EINTR)
                    continue;
                if (k <= 0) {
                    ok = false;
                    break;
                }
                feito += k;
            }
        }
        struct stat st {};
        if (::fstat(m_fd, &st) != 0 || (st.st_size != m_tamanho && ::ftruncate(m_fd, m_tamanho) != 0))
            ok = false;
        if (::fsync(m_fd) != 0)
            ok = false;
        return ok;
    }

private:
    struct Trecho {
        off_t at;
        QByteArray antes;  // the bytes there before, within the table's old length
        qsizetype escritos;
    };
    int m_fd;
    off_t m_tamanho;
    std::vector<Trecho> m_trechos;
};

struct TabelaAberta {
    int fd = -1;
    ~TabelaAberta()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Gives back every byte the writes of `e` changed and throws why the table did not take them.
[[noreturn]] void recusaedesfaz(const QString& path, Escrita& e, int erro)
{
    if (!e.desfaz())
        throw DbError(QStringLiteral("Não foi possível gravar a tabela %1: %2. A tabela não pôde ser restaurada e "
                                     "pode ter ficado danificada.")
                          .arg(nometabela(path), falha(erro)));
    throw DbError(naogravou(path, falha(erro)));
}

// A change of a table's bytes.
struct Remendo {
    qint64 at;
    QByteArray bytes;
};

// What puts right a table an append of this program left cut between its writes (the program killed,
// the share lost, the power cut), or nothing when the chain `c` is not one of those. An append writes
// the record (or the new block holding it) and flushes it to the disk before any count or link covers
// it, then the counts: so a row some count covers is whole, and a row nothing counts may not be.
// - The record past the last block's rows, or a block past the header's count that no block links:
//   nothing counts it, and whether it is whole cannot be told. It is left out: the chain is sound
//   without it, and the next append writes its record, or its block, in the same place.
// - The last block counting the record and the header not: the header is made to count it (the row
//   was saved in the database before the table was written).
// - The header counting it and the last block not (a power cut kept only the later write): the block
//   is made to count it.
// - The last block linked to a new block past the header's count: the header is made to count it.
// - The header counting a new block the block before does not link yet: the link is written.
// A row made to count is never blank: a blank one did not reach the disk, and the table is refused
// with its reason as any other damage.
std::optional<Remendo> remendo(QIODevice& f, const QByteArray& h, const Cadeia& c)
{
    const Forma x(h);
    // The last of the first `registros` records of block `n` holds something.
    auto escrito = [&](int n, int registros) {
        if (registros < 1 || !f.seek(x.onde(n) + kCabecalhoBloco + qint64(registros - 1) * x.registro))
            return false;
        const QByteArray r = f.read(x.registro);
        return r.size() == x.registro && r.count('\0') != r.size();
    };
    if (c.tipo == Cadeia::Contagem) {
        const Cabeca u = cabeca(f, x, x.ultimo);
        if (c.contados == x.registros + 1 && escrito(x.ultimo, u.registros)) {
            QByteArray n(4, '\0');
            poe32(n, 0, c.contados);
            return Remendo{0x06, n};
        }
        if (c.contados + 1 == x.registros && u.registros >= 0 && u.registros < x.porbloco &&
            escrito(x.ultimo, u.registros + 1)) {
            QByteArray tam(2, '\0');
            poe16(tam, 0, u.registros * x.registro);
            return Remendo{x.onde(x.ultimo) + 4, tam};
        }
    } else if (c.tipo == Cadeia::Alem && c.fim == x.ultimo && c.contados == x.registros &&
               x.onde(c.alem + 1) <= f.size()) {
        const Cabeca b = cabeca(f, x, c.alem);
        if (b.seguinte == 0 && b.anterior == c.fim && b.registros >= 1 && escrito(c.alem, b.registros))
            return Remendo{kContagem, comnovobloco(h, c.alem, x.registros + b.registros).mid(kContagem, kFimContagem - kContagem)};
    } else if (c.tipo == Cadeia::OutroFim && x.ultimo == x.blocos) {
        // The walk ended at a block linking none; the header's last is none of those it walked.
        const Cabeca b = cabeca(f, x, x.ultimo);
        if (b.seguinte == 0 && b.anterior == c.fim && b.registros >= 1 && c.contados + b.registros == x.registros &&
            escrito(x.ultimo, b.registros)) {
            QByteArray elo(2, '\0');
            poe16(elo, 0, x.ultimo);
            return Remendo{x.onde(c.fim), elo};
        }
    }
    return std::nullopt;
}

// The table with the cut append put right (see `remendo`) and flushed to the disk, walked again; `c`
// when it is not one of those, or when the table walks no better after (the change is then undone).
// Throws when the disk refuses the change.
Cadeia conserta(const QString& path, int fd, QIODevice& f, QByteArray& cabecalho, const Cadeia& c, off_t tamanho)
{
    const std::optional<Remendo> r = remendo(f, cabecalho, c);
    if (!r)
        return c;
    Escrita e(fd, tamanho);
    int erro = e.escreve(off_t(r->at), r->bytes);
    if (erro == 0 && ::fsync(fd) != 0)
        erro = errno;
    if (erro != 0)
        recusaedesfaz(path, e, erro);
    f.seek(0);
    const QByteArray h = lecabecalho(f);
    const Cadeia depois = defeitocabecalho(h, f.size()).isEmpty() ? percorre(f, h) : c;
    if (!depois.erro.isEmpty()) {
        e.desfaz();
        return c;
    }
    cabecalho = h;
    return depois;
}

// Appends the row to an existing table where it lies, as the older program does: the record into
// the last block when it has room, else into a new block at the end linked after it; then the
// header's counts. The record reaches the disk before the counts that cover it. Each write is checked
// and the whole flushed to the disk; a failure puts back every byte written (and cuts a block added),
// so the table is left as it was. An append cut before (`remendo`) is put right first.
void anexa(const QString& path, const QString& alvo, const QList<ParadoxField>& fields, const QList<QVariant>& values)
{
    const QByteArray nome = QFile::encodeName(alvo);
    TabelaAberta d;
    int semescrita = 0;
    d.fd = ::open(nome.constData(), O_RDWR | O_CLOEXEC);
    if (d.fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        // Still read and checked: a damaged table is told as such before the folder's refusal.
        semescrita = errno;
        d.fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
    }
    QFile f;
    struct stat st {};
    if (d.fd < 0 || ::fstat(d.fd, &st) != 0 ||
        !f.open(d.fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        throw DbError(QStringLiteral("A tabela %1 não pôde ser lida.").arg(nometabela(path)));
    auto recusada = [&](const QString& motivo) {
        esquece(alvo);
        return DbError(QStringLiteral("A tabela %1 não pôde ser aberta como tabela Paradox: %2.").arg(nometabela(path), motivo));
    };
    QByteArray cabecalho = lecabecalho(f);
    const QString motivo = defeitocabecalho(cabecalho, st.st_size);
    if (!motivo.isEmpty())
        throw recusada(motivo);
    // A keyed table keeps its rows in key order with an index (".PX") beside it: a row at its end
    // would break both for the older program.
    const bool chave = uchar(cabecalho[0x04]) == pxfFileTypIndexDB;
    const std::vector<Campo> tabela = campos(cabecalho);
    const QString outra = diferenca(tabela, fields);
    Cabeca ultimo;
    if (!segue(alvo, st, f, cabecalho, ultimo)) {
        Cadeia c = percorre(f, cabecalho);
        // Only a table this program writes to can hold an append of its own cut short.
        if (!c.erro.isEmpty() && !chave && outra.isEmpty() && semescrita == 0)
            c = conserta(path, d.fd, f, cabecalho, c, st.st_size);
        if (!c.erro.isEmpty())
            throw recusada(c.erro);
        if (c.fim > 0)
            ultimo = cabeca(f, Forma(cabecalho), c.fim);
    }
    if (chave)
        throw DbError(QStringLiteral("A tabela %1 tem chave primária, e esta estação só grava em tabelas sem chave.")
                          .arg(nometabela(path)));
    if (!outra.isEmpty())
        throw DbError(QStringLiteral("A tabela %1 tem outra estrutura: %2.").arg(nometabela(path), outra));
    if (semescrita != 0)
        throw DbError(naogravou(path, falha(semescrita)));

    const Forma x(cabecalho);
    const int tamanho = x.registro;
    const int noultimo = x.ultimo > 0 ? ultimo.registros : x.porbloco;
    if (x.registros >= std::numeric_limits<qint32>::max())
        throw DbError(naogravou(path, QStringLiteral("a tabela chegou ao número máximo de linhas")));
    const bool novo = noultimo >= x.porbloco;
    if (novo && x.blocos >= 0xFFFF)
        throw DbError(naogravou(path, QStringLiteral("a tabela chegou ao número máximo de blocos")));
    const QByteArray linha = registro(tabela, tamanho, values);

    Escrita e(d.fd, st.st_size);
    int erro = 0;
    // The record first, flushed to the disk before any count covers it: a power cut leaves no count
    // of a blank row. fdatasync is enough (a new block's length goes with it).
    auto assenta = [&] {
        if (erro == 0 && ::fdatasync(d.fd) != 0)
            erro = errno;
    };
    QByteArray depois;  // the header with the row
    QByteArray novoultimo(kCabecalhoBloco, '\0');
    if (!novo) {
        // The record after the block's last, then the block's size that takes it in, then the header's rows.
        const qint64 at = x.onde(x.ultimo);
        erro = e.escreve(off_t(at + kCabecalhoBloco + qint64(noultimo) * tamanho), linha);
        assenta();
        novoultimo = ultimo.bytes;
        poe16(novoultimo, 4, noultimo * tamanho);
        if (erro == 0)
            erro = e.escreve(off_t(at + 4), novoultimo.mid(4, 2));
        depois = cabecalho;
        poe32(depois, 0x06, x.registros + 1);
        if (erro == 0)
            erro = e.escreve(0x06, depois.mid(0x06, 4));
    } else {
        // A block at the end holding the record, then the link to it from the last one, then the
        // header's counts in one write.
        const int n = x.blocos + 1;
        QByteArray b(x.bloco, '\0');
        poe16(b, 2, x.ultimo);
        std::memcpy(b.data() + kCabecalhoBloco, linha.constData(), size_t(tamanho));
        erro = e.escreve(off_t(x.onde(n)), b);
        assenta();
        if (erro == 0 && x.ultimo > 0) {
            QByteArray seguinte(2, '\0');
            poe16(seguinte, 0, n);
            erro = e.escreve(off_t(x.onde(x.ultimo)), seguinte);
        }
        depois = comnovobloco(cabecalho, n, x.registros + 1);
        if (erro == 0)
            erro = e.escreve(kContagem, depois.mid(kContagem, kFimContagem - kContagem));
        novoultimo = b.left(kCabecalhoBloco);
    }
    if (erro == 0 && ::fsync(d.fd) != 0)
        erro = errno;
    if (erro != 0) {
        esquece(alvo);
        recusaedesfaz(path, e, erro);
    }
    // What this process knows of the table now, for its next append.
    lembra(alvo, d.fd, depois, cabeca(novoultimo, Forma(depois)));
}

}  // namespace

void appendParadox(const QString& path, const QList<ParadoxField>& fields, const QList<QVariant>& values, int waitMs)
{
    if (fields.size() != values.size())
        throw DbError(QStringLiteral("Paradox: number of values"));
    // The older program's own lock files ("*.LCK") have a format of their own: ours has another name.
    Trava trava(path + QStringLiteral(".lck"), path);
    if (!trava.toma(waitMs)) {
        if (trava.ocupada)
            throw DbError(QStringLiteral("A tabela %1 está em uso por outra estação.").arg(nometabela(path)));
        throw DbError(QStringLiteral("Não foi possível bloquear a tabela %1.").arg(nometabela(path)));
    }
    if (!QFile::exists(path))
        criatabela(path, fields, values);
    else
        anexa(path, QFileInfo(path).canonicalFilePath(), fields, values);
}

QList<QList<QVariant>> readParadox(const QString& path)
{
    Doc doc;
    QList<QList<QVariant>> r;
    if (!doc.d)
        throw DbError(QStringLiteral("Paradox indisponível"));
    abre(doc, path);
    const int n = px().get_num_fields(doc.d);
    pxfield_t* campos = px().get_fields(doc.d);
    const int tamanho = px().get_recordsize(doc.d);
    QByteArray dados(tamanho, '\0');
    QStringDecoder w1252("windows-1252");
    for (int rec = 0; rec < px().get_num_records(doc.d); ++rec) {
        if (!px().get_record(doc.d, rec, dados.data()))
            break;
        QList<QVariant> linha;
        int offset = 0;
        for (int i = 0; i < n; ++i) {
            char* dado = dados.data() + offset;
            const int largura = campos[i].px_flen;
            if (largura <= 0 || offset + largura > tamanho)
                throw DbError(QStringLiteral("A tabela %1 tem campos maiores que o registro.").arg(nometabela(path)));
            if (campos[i].px_ftype == pxfLong) {
                long v = 0;
                const int ok = px().get_data_long(doc.d, dado, largura, &v);
                linha << (ok > 0 ? QVariant(qlonglong(v)) : QVariant());
            } else if (campos[i].px_ftype == pxfShort) {
                short v = 0;
                const int ok = px().get_data_short(doc.d, dado, largura, &v);
                linha << (ok > 0 ? QVariant(qlonglong(v)) : QVariant());
            } else if (campos[i].px_ftype == pxfNumber) {
                double v = 0;
                const int ok = px().get_data_double(doc.d, dado, largura, &v);
                linha << (ok > 0 ? QVariant(qlonglong(v)) : QVariant());
            } else if (campos[i].px_ftype == pxfAlpha) {
                char* v = nullptr;
                const int ok = px().get_data_alpha(doc.d, dado, largura, &v);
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

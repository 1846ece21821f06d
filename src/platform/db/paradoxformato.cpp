/*
 * Reads and creates Paradox data tables through pxlib, which is loaded at run time on the first
 * call that needs it. Before pxlib sees a file, the header and the block chain are checked with
 * direct reads (lecabecalho, defeitocabecalho, percorre), so a damaged table is refused with a
 * reason instead of being handed over. readParadox opens a checked table and turns each row into
 * QVariants. criatabela builds a new table with its first row entirely in a memory buffer exposed
 * as a stdio stream, runs the same checks on the result, then writes it beside the target and
 * renames it over. campos, diferenca, registro and comnovobloco work on raw header and row bytes
 * for other code, and errors reach the caller as DbError with a message for the user.
 */
#include "platform/db/paradoxformato.h"

#include "platform/db/query.h"
#include "platform/os/biblioteca.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
extern "C" {
#include <paradox.h>
}

namespace db {
namespace paradoxfmt {
namespace {

// pxlib (with libgsf and libxml2) is opened at the first table, not linked: the program starts
// without it.
struct Px {
    // Each member has the exact type of the pxlib function it stands for, so calls through it are
    // checked against the declarations in paradox.h even though the symbol is found at run time.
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

// Binds each member to the library symbol of the same name; what happens to a symbol the library
// lacks is decided by os::Biblioteca::resolve and os::carrega.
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
    // A function-local static: the load and PX_boot run on the first call only, and later calls
    // reuse the result, including a failure, whose message is thrown again each time.
    static const os::Carga<Px> c = [] {
        os::Carga<Px> r = os::carrega<Px>(QStringLiteral(CLINICA_LIBPX), QStringLiteral("tabelas Paradox"), resolvePx);
        // PX_boot runs only after a load without error, before any document is created.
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
    // Only the text is kept, and a later error overwrites an earlier one. data is the pointer
    // given to PX_new3, which is a Doc's erro.
    if (data && msg)
        *static_cast<QString*>(data) = QString::fromLocal8Bit(msg).trimmed();
}

// Owns one pxlib document for a scope: it is created with guardaerro writing into its own erro,
// then closed and deleted on destruction. Copies are refused because the handler holds the address
// of erro and two owners would free the document twice.
struct Doc {
    // Null when PX_new3 fails; each function that creates a Doc checks it before use.
    pxdoc_t* d;
    QString erro;
    Doc()
    {
        // px() throws here when the library cannot be loaded, so a Doc is never built without
        // pxlib.
        d = px().new3(guardaerro, nullptr, nullptr, nullptr, &erro);
    }
    ~Doc()
    {
        // A null document from a failed PX_new3 needs no cleanup.
        if (d) {
            px().close(d);
            px().delete_(d);
        }
    }
    Doc(const Doc&) = delete;
    Doc& operator=(const Doc&) = delete;
};

// The kinds accepted for a field of type 'I' in diferenca; pxfNumber counts because readParadox
// reads it as a double and turns it into an integer.
bool inteiro(char tipo) { return tipo == pxfShort || tipo == pxfLong || tipo == pxfNumber; }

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

}  // namespace

// Only the file name part, used in the messages below.
QString nometabela(const QString& path) { return QFileInfo(path).fileName(); }

// Little-endian reads with no bounds check: callers must have 2 (or 4) bytes from at. le32 joins
// two 16-bit halves, so bytes 01 00 02 00 give 0x00020001.
quint16 le16(const QByteArray& b, qsizetype at) { return quint16(uchar(b[at]) | uchar(b[at + 1]) << 8); }
quint32 le32(const QByteArray& b, qsizetype at) { return quint32(le16(b, at)) | quint32(le16(b, at + 2)) << 16; }

// Little-endian writes of the low 16 or 32 bits; higher bits are dropped, so poe32 with
// 0x100000001 stores 1.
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

// Turns a write errno into a Portuguese reason for naogravou; codes not listed fall back to
// strerror in the local encoding.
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

// The same for read failures, used when the checks in abre hit an error.
QString falhaleitura(int erro)
{
    switch (erro) {
    case EIO: return QStringLiteral("erro de leitura no disco");
    case EACCES: case EPERM: return QStringLiteral("sem permissão de leitura na pasta");
    default: return QStringLiteral("a tabela não pôde ser lida (%1)").arg(QString::fromLocal8Bit(std::strerror(erro)));
    }
}

// The message for any failure in substitui; it can say the table was left as it was because
// substitui renames only at the very end.
QString naogravou(const QString& path, const QString& motivo)
{
    return QStringLiteral("Não foi possível gravar a tabela %1: %2. A tabela ficou como estava.").arg(nometabela(path), motivo);
}

// Reads up to n bytes at at, from the in-memory copy when there is one, otherwise from the
// descriptor. The size is clamped to tamanho - at: at 100 and n 50 on a 120-byte file give 20
// bytes, and past the end gives an empty array.
QByteArray Leitor::le(qint64 at, qint64 n) const
{
    if (m_dados)
        return m_dados->mid(at, n);
    QByteArray b(qBound<qint64>(0, n, qMax<qint64>(0, m_tamanho - at)), '\0');
    // pread may return less than asked, so the loop goes on at the next offset, retries on EINTR,
    // throws FalhaLeitura with errno on error, and stops short at end of file if the file shrank
    // since tamanho was taken.
    for (qsizetype feito = 0; feito < b.size();) {
        const ssize_t k = ::pread(m_fd, b.data() + feito, size_t(b.size() - feito), off_t(at + feito));
        if (k < 0 && errno == EINTR)
            continue;
        if (k < 0)
            throw FalhaLeitura{errno};
        if (k == 0) {
            b.truncate(feito);
            break;
        }
        feito += k;
    }
    return b;
}

// Closes the descriptor it owns; a negative fd means nothing was opened.
Descritor::~Descritor()
{
    if (fd >= 0)
        ::close(fd);
}

// pxlib trusts the header and the block links of a table: a truncated or damaged file makes it read
// and write out of bounds or follow a link cycle for ever. Everything it will follow is checked here
// first.
QByteArray lecabecalho(const Leitor& f)
{
    QByteArray h = f.le(0, kCabecalho);
    // The first kCabecalho bytes hold the full header size at 0x02; the rest is read only when
    // that size is larger than kCabecalho and within the file, otherwise the short header is
    // returned and defeitocabecalho says why.
    if (h.size() == kCabecalho && le16(h, 0x02) > kCabecalho && le16(h, 0x02) <= f.tamanho())
        h += f.le(kCabecalho, le16(h, 0x02) - kCabecalho);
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
    // Read as signed, so a stored count above 0x7FFF becomes negative and fails the range test
    // below.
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
    // kb counts kilobytes: kb 2 gives 2048-byte blocks, of which kCabecalhoBloco go to the block
    // header, and a record must fit in the rest.
    const int bloco = kb * 0x400;
    if (registro < 1 || registro > bloco - kCabecalhoBloco)
        return QStringLiteral("tamanho de registro %1 inválido").arg(registro);
    if (campos < 1 || campos > 255)
        return QStringLiteral("número de campos %1 inválido").arg(campos);
    // The header may not claim more bytes than the file has.
    if (cabecalho < kCabecalho || cabecalho > tamanho)
        return QStringLiteral("tamanho de cabeçalho %1 inválido").arg(cabecalho);
    // The field descriptions, the table name and the field names lie inside the header.
    if (todo.size() < cabecalho)
        return QStringLiteral("o cabeçalho não pôde ser lido");
    const bool dados = versao >= 5;  // versions 4.0 and later carry the data header
    // Any nonzero value at 0x25 means a password, with one exception for versions with the data
    // header: exactly 0xFF00FF00, together with zero at 0x5C and a header reaching 0x78.
    if (cifra != 0 && !(dados && cifra == 0xFF00FF00 && cabecalho >= 0x78 && le32(todo, 0x5C) == 0))
        return QStringLiteral("é protegida por senha");
    // Field descriptions, two bytes each (kind, then size byte), start at 0x78 with the data
    // header and at kCabecalho without it.
    qsizetype at = dados ? 0x78 : kCabecalho;
    // nomes, where the field names begin, adds 2 bytes per field, 4 bytes, 4 bytes per field and
    // 261 bytes for version 12 or 79 otherwise: version 5 with 3 fields gives 120 + 6 + 4 + 12 +
    // 79 = 221.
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
        // A fixed kind counts its width and the others their size byte, and the total must equal
        // the record size at 0x00: a Long and an Alpha of 30 give 34.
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

// The file kind at 0x04: true only for a table with a primary key.
bool comchave(const QByteArray& cabecalho) { return uchar(cabecalho[0x04]) == pxfFileTypIndexDB; }

// Decodes the geometry percorre needs from a header defeitocabecalho accepted; registro is at
// least 1 there, so porbloco, the whole records that fit in a block after its header, cannot
// divide by zero.
Forma::Forma(const QByteArray& h)
    : registro(le16(h, 0x00)), cabecalho(le16(h, 0x02)), bloco(uchar(h[0x05]) * 0x400),
      porbloco((bloco - kCabecalhoBloco) / registro), registros(qint32(le32(h, 0x06))), blocos(le16(h, 0x0C)),
      primeiro(le16(h, 0x0E)), ultimo(le16(h, 0x10))
{
}

// Decodes one block header; a short read leaves lida false. The signed value at offset 4 plus one
// record size must be a whole number of records no more than porbloco: with 34-byte records, 68
// gives 3 and -34 gives 0. Any other value leaves registros unset.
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

// Reads the kCabecalhoBloco bytes at the position Forma::onde gives for block n.
Cabeca cabeca(const Leitor& f, const Forma& x, int n) { return cabeca(f.le(x.onde(n), kCabecalhoBloco), x); }

// Walks the chain from primeiro through the seguinte links, as pxlib would, but checks each step:
// links stay within the declared blocks, no block is visited twice, each anterior names the block
// before (0 for the first), and the walk ends at ultimo with counts summing to the header's. Tipo
// sets apart a link just past the last block (Alem), a wrong end (OutroFim) and a wrong total
// (Contagem) from other damage.
Cadeia percorre(const Leitor& f, const QByteArray& h)
{
    const Forma x(h);
    Cadeia c;
    auto defeito = [&c](Cadeia::Tipo tipo, const QString& erro) {
        c.tipo = tipo;
        c.erro = erro;
        return c;
    };
    // The file must hold every declared block: onde(blocos + 1) is where a block after the last
    // would start.
    if (x.onde(x.blocos + 1) > f.tamanho())
        return defeito(Cadeia::Outro, QStringLiteral("o arquivo tem menos que os %1 blocos do cabeçalho").arg(x.blocos));
    if (x.registros < 0)
        return defeito(Cadeia::Outro, QStringLiteral("número de registros %1 inválido").arg(x.registros));
    // An empty table has no blocks and then must have no first block, last block or records.
    if (x.blocos == 0) {
        if (x.primeiro != 0 || x.ultimo != 0 || x.registros != 0)
            return defeito(Cadeia::Outro, QStringLiteral("sem blocos, mas com registros"));
        return c;
    }
    if (x.primeiro < 1 || x.primeiro > x.blocos || x.ultimo < 1 || x.ultimo > x.blocos)
        return defeito(Cadeia::Outro, QStringLiteral("primeiro ou último bloco fora do arquivo"));
    // Indexed by block number 1 to blocos; index 0 stays unused.
    std::vector<bool> visto(size_t(x.blocos) + 1, false);
    for (int n = x.primeiro; n != 0;) {
        if (n < 1 || n > x.blocos) {
            // A link to exactly blocos + 1 is kept in alem and reported as Alem; c.fim names the
            // block holding the bad link.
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
        // c.fim starts at 0, so the first block must point back to 0.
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

// The header once a new block `n` linked after the last one holds rows, the table then having `registros`.
QByteArray comnovobloco(const QByteArray& h, int n, qint64 registros)
{
    // Sets the record count at 0x06 to registros, raises the 16-bit value at 0x0A by one, makes n
    // the block count at 0x0C and the last block at 0x10, and makes n the first block at 0x0E only
    // for a table that had none; 0x3A moves to n only when it equalled the old block count.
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


namespace {

// The reason the table cannot be used, or "" when it can.
QString defeito(const Leitor& f)
{
    // The header checks come first because Forma and percorre trust its sizes; FalhaLeitura from
    // the reads passes through to the caller.
    const QByteArray h = lecabecalho(f);
    const QString d = defeitocabecalho(h, f.tamanho());
    return d.isEmpty() ? percorre(f, h).erro : d;
}

// Opens an existing table for reading after its check; throws the reason it cannot be used.
void abre(Doc& doc, const QString& path)
{
    // Descritor closes the descriptor on every exit, including the throws below.
    Descritor a;
    a.fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (a.fd < 0 || ::fstat(a.fd, &st) != 0)
        throw DbError(QStringLiteral("A tabela %1 não pôde ser lida.").arg(nometabela(path)));
    QString d;
    try {
        // The checks read through this descriptor with the size fstat gave; pxlib opens the file
        // by path only after they pass.
        d = defeito(Leitor(a.fd, st.st_size));
    } catch (const FalhaLeitura& f) {
        throw DbError(QStringLiteral("A tabela %1 não pôde ser lida: %2.").arg(nometabela(path), falhaleitura(f.erro)));
    }
    if (!d.isEmpty())
        throw DbError(QStringLiteral("A tabela %1 não pôde ser aberta como tabela Paradox: %2.").arg(nometabela(path), d));
    if (px().open_file(doc.d, QFile::encodeName(path).constData()) < 0)
        throw DbError(QStringLiteral("A tabela %1 não pôde ser aberta como tabela Paradox.").arg(nometabela(path)));
}

}  // namespace

// The fields of a header `defeito` found sound.
std::vector<Campo> campos(const QByteArray& cabecalho)
{
    const int n = qint16(le16(cabecalho, 0x21));
    const int versao = uchar(cabecalho[0x39]);
    // Descriptions start at 0x78 for versions with the data header and at 0x58 otherwise; names
    // start at the same offset defeitocabecalho computes.
    const qsizetype tipos = versao >= 5 ? 0x78 : 0x58;
    qsizetype at = tipos + n * 2 + 4 + n * 4 + (versao == 12 ? 261 : 79);
    std::vector<Campo> r;
    for (int i = 0; i < n; ++i) {
        const uchar tipo = uchar(cabecalho[tipos + 2 * i]);
        const int w = fixa(tipo);
        const qsizetype fim = cabecalho.indexOf('\0', at);
        // A fixed kind takes its width from fixa, so a BCD field is 17 wide whatever its size
        // byte; other kinds take the size byte. The name is kept as raw bytes without its zero.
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
    // Names compare without case; a field of type 'I' accepts any kind inteiro allows, and every
    // other field needs an Alpha column. Widths are not compared: registro cuts text to the
    // column's width.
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
// The row as the table stores it: each value in the table's own kind and width, text in
// Windows-1252 cut to the width, empty text and null values as zeros.
QByteArray registro(const std::vector<Campo>& tabela, int tamanho, const QList<QVariant>& values)
{
    // The document is only the first argument of pxlib's put functions; no table is opened. values
    // must hold one entry per column and tamanho must cover the widths' sum.
    Doc doc;
    if (!doc.d)
        throw DbError(QStringLiteral("Paradox indisponível"));
    QByteArray r(tamanho, '\0');
    QStringEncoder w1252("windows-1252");
    int at = 0;
    for (size_t i = 0; i < tabela.size(); ++i) {
        const Campo& c = tabela[i];
        // Each column starts where the previous ended, so a null value leaves that column all
        // zeros.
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
            // Any other column is written as text, encoded and then cut to the width in bytes: a
            // 12-byte encoding in a 10-byte column keeps 10.
            QByteArray texto = QByteArray(w1252.encode(v.toString())).left(c.tamanho);
            // pxlib copies up to the first zero byte.
            texto.truncate(texto.indexOf('\0') < 0 ? texto.size() : texto.indexOf('\0'));
            if (!texto.isEmpty())
                px().put_data_alpha(doc.d, dado, c.tamanho, texto.data());
        }
    }
    return r;
}

namespace {

// A table's bytes in memory as a stdio stream for pxlib: it reads and writes there, and the disk sees
// only the finished table (pxlib does not check most of its own writes).
struct Memoria {
    QByteArray dados;
    // pos may lie past the end of dados after a seek; a write there fills the gap with zeros.
    qint64 pos = 0;
};

// Copies from pos up to the end; at or past the end it returns 0, which stdio takes as end of
// file.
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
    // The buffer grows to pos + n with zeros; a failed allocation becomes -1 instead of an
    // exception crossing the C stream code.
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

// Positions relative to the start, the current position or the end, as lseek does; a position
// before 0 is refused, one past the end is allowed, and the new position is written back through
// at.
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

// Wraps the Memoria in a read-write FILE through fopencookie and closes it on destruction; f is
// null when that fails. The Memoria must outlive the Fluxo, since the stream keeps its address.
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
// Puts `dados` in place of the table at `alvo` at once: a file of its own beside it, every write
// checked, flushed to the disk, then renamed over the table. Any failure removes that file and leaves
// the table exactly as it was; throws the reason.
void substitui(const QString& alvo, const QByteArray& dados)
{
    const QByteArray destino = QFile::encodeName(alvo);
    QByteArray nome;
    int fd = -1;
    // Up to 100 random names beside the table, created with O_EXCL so an existing file is never
    // reused; any error other than EEXIST stops at once.
    for (int tentativa = 0; fd < 0 && tentativa < 100; ++tentativa) {
        nome = destino + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    // Every failure from here on goes through recusa, which closes and removes the temporary file
    // before throwing, so the target is untouched.
    auto recusa = [&](int erro) {
        if (fd >= 0)
            ::close(fd);
        if (!nome.isEmpty())
            ::unlink(nome.constData());
        throw DbError(naogravou(alvo, falha(erro)));
    };
    // nome is cleared so recusa does not remove a file this call did not create.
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
        // The mode bits, setuid, setgid and sticky included, are copied; a failure here gives up.
        if (::fchmod(fd, st.st_mode & 07777) != 0)
            recusa(errno);
    }
    // Partial writes go on where they stopped; a write of zero bytes counts as EIO so the loop
    // cannot spin.
    for (qsizetype feito = 0; feito < dados.size();) {
        const ssize_t n = ::write(fd, dados.constData() + feito, size_t(dados.size() - feito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            recusa(n < 0 ? errno : EIO);
        feito += n;
    }
    // The contents reach the disk before the rename makes them the table; close can also report a
    // delayed write error, so its result is checked too.
    if (::fsync(fd) != 0)
        recusa(errno);
    const int fechado = ::close(fd);
    // Cleared so recusa does not close the descriptor again.
    fd = -1;
    if (fechado != 0)
        recusa(errno);
    // Being in the same folder, the temporary file is on the same file system, where rename
    // replaces the target in one step.
    if (::rename(nome.constData(), destino.constData()) != 0)
        recusa(errno);
    // The rename itself reaches the disk with the folder; the table is already whole either way.
    const int pasta = ::open(QFile::encodeName(QFileInfo(alvo).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (pasta >= 0) {
        ::fsync(pasta);
        ::close(pasta);
    }
}

// The files `substitui` left beside the table when its process was killed before the rename: only the
// holder of the table's lock makes them, so under that lock any there is an orphan.
void limpasobras(const QString& alvo)
{
    const QFileInfo t(alvo);
    // The glob only narrows the list; the expression then needs exactly the table name, a dot,
    // base-36 characters and .tmp, the shape substitui gives its names, so other files starting
    // with the table name stay.
    const QRegularExpression sobra(QStringLiteral("^%1\\.[0-9a-z]+\\.tmp$").arg(QRegularExpression::escape(t.fileName())));
    const QDir pasta = t.absoluteDir();
    for (const QString& nome : pasta.entryList({t.fileName() + QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::System))
        if (sobra.match(nome).hasMatch())
            QFile::remove(pasta.filePath(nome));
}

}  // namespace

// A new table with its first row: made in memory by pxlib and put in place whole.
void criatabela(const QString& path, const QList<ParadoxField>& fields, const QList<QVariant>& values)
{
    // m is declared before fluxo, so it outlives the stream that points to it.
    Memoria m;
    Fluxo fluxo(m);
    if (!fluxo.f)
        throw DbError(QStringLiteral("Paradox: %1").arg(falha(errno)));
    Doc doc;
    if (!doc.d)
        throw DbError(QStringLiteral("Paradox indisponível"));
    // pxlib frees the field list with the document.
    auto* lista = static_cast<pxfield_t*>(doc.d->malloc(doc.d, sizeof(pxfield_t) * fields.size(), "fields"));
    // Names are copied as Latin-1 into the document's allocator; 'I' fields become 4-byte Long
    // columns and the others Alpha of the given length.
    for (int i = 0; i < fields.size(); ++i) {
        const QByteArray n = fields[i].name.toLatin1();
        lista[i].px_fname = static_cast<char*>(doc.d->malloc(doc.d, n.size() + 1, "name"));
        std::memcpy(lista[i].px_fname, n.constData(), n.size() + 1);
        lista[i].px_ftype = fields[i].type == 'I' ? pxfLong : pxfAlpha;
        lista[i].px_flen = fields[i].type == 'I' ? 4 : fields[i].length;
        lista[i].px_fdc = 0;
    }
    // The table is created without a key on the memory stream; set_tablename stores the file name
    // part of path.
    if (px().create_fp(doc.d, lista, int(fields.size()), fluxo.f, pxfFileTypNonIndexDB) < 0 ||
        px().set_tablename(doc.d, QFile::encodeName(nometabela(path)).constData()) < 0)
        throw DbError(QStringLiteral("Não foi possível criar ") + path);
    QStringEncoder w1252("windows-1252");
    std::vector<QByteArray> textos(fields.size());
    std::vector<pxval_t> vals(fields.size());
    std::vector<pxval_t*> ptrs(fields.size());
    // textos keeps the encoded bytes alive until insert_record, since each value only points into
    // them.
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
            // Empty text is stored as null, as registro also leaves it zero.
            if (textos[i].isEmpty())
                v.isnull = 1;
        }
        ptrs[i] = &v;
    }
    // pxlib keeps the row's block until the table is closed; the stream stays open (it is ours).
    const bool inserido = px().insert_record(doc.d, ptrs.data()) >= 0;
    // Closing the document writes the block pxlib kept back to the stream; fflush then pushes
    // stdio's buffer into m.dados.
    px().close(doc.d);
    if (!inserido || std::fflush(fluxo.f) != 0)
        throw DbError(QStringLiteral("Não foi possível gravar em %1%2")
                          .arg(nometabela(path), doc.erro.isEmpty() ? QString() : QStringLiteral(": ") + doc.erro));
    // The finished bytes must pass the same checks as a table read from disk and hold exactly one
    // record before anything touches the disk.
    const QString d = defeito(Leitor(m.dados));
    if (!d.isEmpty() || qint32(le32(m.dados, 0x06)) != 1)
        throw DbError(QStringLiteral("Não foi possível gravar em %1: a tabela montada %2.")
                          .arg(nometabela(path), d.isEmpty() ? QStringLiteral("não tem a linha nova") : d));
    // Files left by an interrupted earlier write are removed before a new one is made.
    limpasobras(path);
    substitui(path, m.dados);
}

}  // namespace paradoxfmt

using namespace paradoxfmt;

// Opens the table after the checks in abre, then reads each record through pxlib: Long, Short and
// Number columns become qlonglong (a Number truncated toward zero), Alpha becomes text decoded
// from Windows-1252, and any other kind a null QVariant. A numeric value pxlib reports as absent
// is null; an absent Alpha gives an empty string.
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
    // A record pxlib cannot read ends the loop, and the rows read so far are returned.
    for (int rec = 0; rec < px().get_num_records(doc.d); ++rec) {
        if (!px().get_record(doc.d, rec, dados.data()))
            break;
        QList<QVariant> linha;
        int offset = 0;
        for (int i = 0; i < n; ++i) {
            char* dado = dados.data() + offset;
            const int largura = campos[i].px_flen;
            // Columns lie end to end in the record buffer; a width running past the record stops
            // with an error instead of reading beyond dados.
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
                // The text pxlib returns was allocated by the document and is given back through
                // its free function.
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

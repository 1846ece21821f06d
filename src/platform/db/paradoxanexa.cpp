#include "platform/db/paradox.h"
#include "platform/db/paradoxformato.h"
#include "platform/db/paradoxtrava.h"
#include "platform/db/query.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Appending a row to a table where it lies, as the older program does, with the check of the table
// before, the repair of an append cut short and the undo of a failed one.
namespace db {
namespace {

using namespace paradoxfmt;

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
bool segue(const QString& alvo, const struct stat& st, const Leitor& f, const QByteArray& h, Cabeca& ultimo)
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

// Writes `dados` at `at` whole, counting in `feitos` the bytes that went; 0 or the error that stopped it.
int gravaem(int fd, const QByteArray& dados, qint64 at, qsizetype& feitos)
{
    while (feitos < dados.size()) {
        const ssize_t n = ::pwrite(fd, dados.constData() + feitos, size_t(dados.size() - feitos), off_t(at + feitos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        feitos += n;
    }
    return 0;
}

// The writes of one append, each with the bytes it covered, so a failure puts them back.
class Escrita {
public:
    Escrita(int fd, const Leitor& f) : m_fd(fd), m_leitor(f) {}

    // 0, or the error of a write that did not go whole. Throws FalhaLeitura, having written nothing,
    // when the bytes it covers cannot be read first.
    int escreve(qint64 at, const QByteArray& dados)
    {
        Trecho t{at, m_leitor.le(at, dados.size()), 0};
        if (t.antes.size() < qBound<qint64>(0, m_leitor.tamanho() - at, dados.size()))
            return EIO;
        m_trechos.push_back(t);
        return gravaem(m_fd, dados, at, m_trechos.back().escritos);
    }

    // Puts back the bytes written, the last write first, each on the disk before the one before it
    // is put back, then the table's length. It stops at the first step the disk refuses, and returns
    // false: the writes before that step stay, each of them on the disk before any later one was
    // made, so the table is one an append cut short leaves, which the next append completes or
    // leaves out (see `remendo`). Going on would put back a record under a count still covering it,
    // or cut a block a link still leads to.
    bool desfaz()
    {
        for (auto t = m_trechos.rbegin(); t != m_trechos.rend(); ++t) {
            const QByteArray antes = t->antes.left(qMin(t->escritos, t->antes.size()));
            qsizetype feitos = 0;
            if (!antes.isEmpty() && (gravaem(m_fd, antes, t->at, feitos) != 0 || ::fdatasync(m_fd) != 0))
                return false;
        }
        struct stat st {};
        if (::fstat(m_fd, &st) != 0 || (st.st_size != m_leitor.tamanho() && ::ftruncate(m_fd, off_t(m_leitor.tamanho())) != 0))
            return false;
        return ::fsync(m_fd) == 0;
    }

private:
    struct Trecho {
        qint64 at;
        QByteArray antes;  // the bytes there before, within the table's old length
        qsizetype escritos;
    };
    int m_fd;
    const Leitor& m_leitor;
    std::vector<Trecho> m_trechos;
};

// Throws why the table did not take the row, having put back what `e` (if any) wrote. `consertada`:
// an append cut short was completed before, and stays.
[[noreturn]] void recusa(const QString& path, Escrita* e, const QString& motivo, bool consertada)
{
    if (e && !e->desfaz())
        throw DbError(QStringLiteral("Não foi possível gravar a tabela %1: %2. A tabela não pôde ser restaurada; a próxima "
                                     "gravação nela a põe em ordem, com esta linha ou sem ela.")
                          .arg(nometabela(path), motivo));
    if (consertada)
        throw DbError(QStringLiteral("Não foi possível gravar a tabela %1: %2. A tabela só recebeu a linha que uma gravação "
                                     "interrompida antes deixou por completar.")
                          .arg(nometabela(path), motivo));
    throw DbError(naogravou(path, motivo));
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
std::optional<Remendo> remendo(const Leitor& f, const QByteArray& h, const Cadeia& c)
{
    const Forma x(h);
    // The last of the first `registros` records of block `n` holds something.
    auto escrito = [&](int n, int registros) {
        if (registros < 1)
            return false;
        const QByteArray r = f.le(x.onde(n) + kCabecalhoBloco + qint64(registros - 1) * x.registro, x.registro);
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
               x.onde(c.alem + 1) <= f.tamanho()) {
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
// `consertada` tells that the change stays. Throws when the disk refuses the change or a read after it
// (the change then undone), or a read before it (FalhaLeitura, nothing written).
Cadeia conserta(const QString& path, int fd, const Leitor& f, QByteArray& cabecalho, const Cadeia& c, bool& consertada)
{
    const std::optional<Remendo> r = remendo(f, cabecalho, c);
    if (!r)
        return c;
    Escrita e(fd, f);
    QString motivo;
    QByteArray h;
    Cadeia depois = c;
    try {
        int erro = e.escreve(r->at, r->bytes);
        if (erro == 0 && ::fsync(fd) != 0)
            erro = errno;
        if (erro != 0) {
            motivo = falha(erro);
        } else {
            h = lecabecalho(f);
            if (defeitocabecalho(h, f.tamanho()).isEmpty())
                depois = percorre(f, h);
        }
    } catch (const FalhaLeitura& l) {
        motivo = falhaleitura(l.erro);
    }
    if (!motivo.isEmpty())
        recusa(path, &e, motivo, false);
    if (!depois.erro.isEmpty()) {
        e.desfaz();
        return c;
    }
    consertada = true;
    cabecalho = h;
    return depois;
}

// Appends the row to an existing table where it lies, as the older program does: the record into
// the last block when it has room, else into a new block at the end linked after it; then the
// header's counts. The record reaches the disk before the counts that cover it. Every read is
// checked, each write too, and the whole flushed to the disk; a failure puts back every byte written
// (and cuts a block added), so the table is left as it was. An append cut before (`remendo`) is put
// right first.
void anexa(const QString& path, const QString& alvo, const QList<ParadoxField>& fields, const QList<QVariant>& values)
{
    const QByteArray nome = QFile::encodeName(alvo);
    Descritor d;
    int semescrita = 0;
    d.fd = ::open(nome.constData(), O_RDWR | O_CLOEXEC);
    if (d.fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        // Still read and checked: a damaged table is told as such before the folder's refusal.
        semescrita = errno;
        d.fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
    }
    struct stat st {};
    if (d.fd < 0 || ::fstat(d.fd, &st) != 0)
        throw DbError(QStringLiteral("A tabela %1 não pôde ser lida.").arg(nometabela(path)));
    // What this process knew of the table is forgotten unless the row goes in.
    struct Lembranca {
        const QString& alvo;
        bool nova = false;
        ~Lembranca()
        {
            if (!nova)
                esquece(alvo);
        }
    } lembranca{alvo};
    auto recusada = [&](const QString& motivo) {
        return DbError(QStringLiteral("A tabela %1 não pôde ser aberta como tabela Paradox: %2.").arg(nometabela(path), motivo));
    };
    const Leitor f(d.fd, st.st_size);
    bool consertada = false;
    QByteArray cabecalho;
    bool chave = false;
    std::vector<Campo> tabela;
    QString outra;
    Cabeca ultimo;
    try {
        cabecalho = lecabecalho(f);
        const QString motivo = defeitocabecalho(cabecalho, st.st_size);
        if (!motivo.isEmpty())
            throw recusada(motivo);
        // A keyed table keeps its rows in key order with an index (".PX") beside it: a row at its end
        // would break both for the older program.
        chave = comchave(cabecalho);
        tabela = campos(cabecalho);
        outra = diferenca(tabela, fields);
        if (!segue(alvo, st, f, cabecalho, ultimo)) {
            Cadeia c = percorre(f, cabecalho);
            // Only a table this program writes to can hold an append of its own cut short.
            if (!c.erro.isEmpty() && !chave && outra.isEmpty() && semescrita == 0)
                c = conserta(path, d.fd, f, cabecalho, c, consertada);
            if (!c.erro.isEmpty())
                throw recusada(c.erro);
            if (c.fim > 0)
                ultimo = cabeca(f, Forma(cabecalho), c.fim);
        }
    } catch (const FalhaLeitura& l) {
        recusa(path, nullptr, falhaleitura(l.erro), consertada);
    }
    if (chave)
        throw DbError(QStringLiteral("A tabela %1 tem chave primária, e esta estação só grava em tabelas sem chave.")
                          .arg(nometabela(path)));
    if (!outra.isEmpty())
        throw DbError(QStringLiteral("A tabela %1 tem outra estrutura: %2.").arg(nometabela(path), outra));
    if (semescrita != 0)
        throw DbError(naogravou(path, falha(semescrita)));

    const Forma x(cabecalho);
    // The last block as the check saw it: a head read otherwise since is no place to write after.
    if (x.ultimo > 0 && ultimo.registros < 0)
        throw recusada(QStringLiteral("o bloco %1 tem um tamanho inválido").arg(x.ultimo));
    const int tamanho = x.registro;
    const int noultimo = x.ultimo > 0 ? ultimo.registros : x.porbloco;
    if (x.registros >= std::numeric_limits<qint32>::max())
        throw DbError(naogravou(path, QStringLiteral("a tabela chegou ao número máximo de linhas")));
    const bool novo = noultimo >= x.porbloco;
    if (novo && x.blocos >= 0xFFFF)
        throw DbError(naogravou(path, QStringLiteral("a tabela chegou ao número máximo de blocos")));
    const QByteArray linha = registro(tabela, tamanho, values);

    Escrita e(d.fd, f);
    int erro = 0;
    QString motivo;
    // The record first, flushed to the disk before any count covers it: a power cut leaves no count
    // of a blank row. fdatasync is enough (a new block's length goes with it).
    auto assenta = [&] {
        if (erro == 0 && ::fdatasync(d.fd) != 0)
            erro = errno;
    };
    QByteArray depois;  // the header with the row
    QByteArray novoultimo(kCabecalhoBloco, '\0');
    try {
        if (!novo) {
            // The record after the block's last, then the block's size that takes it in, then the header's rows.
            const qint64 at = x.onde(x.ultimo);
            erro = e.escreve(at + kCabecalhoBloco + qint64(noultimo) * tamanho, linha);
            assenta();
            novoultimo = ultimo.bytes;
            poe16(novoultimo, 4, noultimo * tamanho);
            if (erro == 0)
                erro = e.escreve(at + 4, novoultimo.mid(4, 2));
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
            erro = e.escreve(x.onde(n), b);
            assenta();
            if (erro == 0 && x.ultimo > 0) {
                QByteArray seguinte(2, '\0');
                poe16(seguinte, 0, n);
                erro = e.escreve(x.onde(x.ultimo), seguinte);
            }
            depois = comnovobloco(cabecalho, n, x.registros + 1);
            if (erro == 0)
                erro = e.escreve(kContagem, depois.mid(kContagem, kFimContagem - kContagem));
            novoultimo = b.left(kCabecalhoBloco);
        }
        if (erro == 0 && ::fsync(d.fd) != 0)
            erro = errno;
        if (erro != 0)
            motivo = falha(erro);
    } catch (const FalhaLeitura& l) {
        motivo = falhaleitura(l.erro);
    }
    if (!motivo.isEmpty())
        recusa(path, &e, motivo, consertada);
    // What this process knows of the table now, for its next append.
    lembra(alvo, d.fd, depois, cabeca(novoultimo, Forma(depois)));
    lembranca.nova = true;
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

}  // namespace db

#pragma once
// The file of a Paradox table as this program reads, checks and makes it: the header, the chain of
// blocks and the records. Shared by the read and the append (paradox.h is the interface for others).
#include "platform/db/paradox.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace db::paradoxfmt {

QString nometabela(const QString& path);
// The reason a failed read or write of the disk gives the user.
QString falha(int erro);
QString falhaleitura(int erro);
// "Não foi possível gravar a tabela …: <motivo>. A tabela ficou como estava."
QString naogravou(const QString& path, const QString& motivo);

quint16 le16(const QByteArray& b, qsizetype at);
quint32 le32(const QByteArray& b, qsizetype at);
void poe16(QByteArray& b, qsizetype at, int v);
void poe32(QByteArray& b, qsizetype at, qint64 v);

constexpr int kCabecalho = 0x58;    // the common header; the data header follows in newer versions
constexpr int kCabecalhoBloco = 6;  // next, previous, bytes used after the first record
// The header's counts an append changes: the rows, the blocks in use and in the file, the first and the
// last block (0x06 to 0x11) and, in pxlib's tables, the blocks once more (0x3A).
constexpr int kContagem = 0x06;
constexpr int kFimContagem = 0x3C;

// A read the disk refused (not one past the file's end, which gives what there is).
struct FalhaLeitura {
    int erro;
};

// The bytes of a table, in its file or in memory. Every read is checked: a failed one throws
// FalhaLeitura, so no check ever takes a read it did not get for a short file.
class Leitor {
public:
    Leitor(int fd, qint64 tamanho) : m_fd(fd), m_tamanho(tamanho) {}
    explicit Leitor(const QByteArray& dados) : m_dados(&dados), m_tamanho(dados.size()) {}
    qint64 tamanho() const { return m_tamanho; }
    // Up to `n` bytes from `at`: fewer only where the file ends.
    QByteArray le(qint64 at, qint64 n) const;

private:
    int m_fd = -1;
    const QByteArray* m_dados = nullptr;
    qint64 m_tamanho;
};

// A file descriptor closed with its holder.
struct Descritor {
    int fd = -1;
    Descritor() = default;
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;
    ~Descritor();
};

// The header of a table whole (its size is in its first bytes), or as much of it as the file has.
QByteArray lecabecalho(const Leitor& f);
// Why the header `todo` of a file of `tamanho` bytes cannot be used, or "" when it can.
QString defeitocabecalho(const QByteArray& todo, qint64 tamanho);
// A table with a primary key (an index ".PX" beside it).
bool comchave(const QByteArray& cabecalho);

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
    explicit Forma(const QByteArray& h);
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

Cabeca cabeca(const QByteArray& bytes, const Forma& x);
Cabeca cabeca(const Leitor& f, const Forma& x, int n);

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

Cadeia percorre(const Leitor& f, const QByteArray& h);

// The header once a new block `n` linked after the last one holds rows, the table then having `registros`.
QByteArray comnovobloco(const QByteArray& h, int n, qint64 registros);

// A field of a table as its header describes it.
struct Campo {
    uchar tipo;
    int tamanho;
    QByteArray nome;
};

// The fields of a header `defeitocabecalho` found sound.
std::vector<Campo> campos(const QByteArray& cabecalho);
// What keeps an existing table from taking our rows, or "" when it can.
QString diferenca(const std::vector<Campo>& tabela, const QList<ParadoxField>& fields);
// The row as the table stores it: each value in the table's own kind and width, text in
// Windows-1252 cut to the width, empty text and null values as zeros.
QByteArray registro(const std::vector<Campo>& tabela, int tamanho, const QList<QVariant>& values);

// A new table with its first row, put in place whole; throws why it was not.
void criatabela(const QString& path, const QList<ParadoxField>& fields, const QList<QVariant>& values);

}  // namespace db::paradoxfmt

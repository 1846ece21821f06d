// Paradox tables damaged on disk: appending to one is refused with its reason and leaves it as it was,
// never crashes nor loops; an append cut short is put right by the next; the workstations appending
// at once keep every row. Appends run in child processes with a time limit (the other workstations,
// and a regression fails the case instead of taking the test program down).
#include "platform/db/paradox.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <vector>
#include <sys/resource.h>

namespace {

const QList<db::ParadoxField> kCampos = {
    {QStringLiteral("codigo"), 'I', 4},    {QStringLiteral("nome"), 'A', 30}, {QStringLiteral("controle"), 'A', 2},
    {QStringLiteral("datanasc"), 'A', 10}, {QStringLiteral("idade"), 'A', 3}, {QStringLiteral("sexo"), 'A', 1},
    {QStringLiteral("convenio"), 'A', 3},  {QStringLiteral("ddd"), 'A', 4},   {QStringLiteral("telefone"), 'A', 30},
};

QList<QVariant> linha(int codigo)
{
    return {qlonglong(codigo), QStringLiteral("PACIENTE %1").arg(codigo), QStringLiteral("01"),
            QStringLiteral("01/02/1990"), QString(), QStringLiteral("M"), QStringLiteral("01"), QString(),
            QStringLiteral("(19)3232-1111")};
}

// "Paciente.DB" in `pasta` with the rows 1 to `linhas` the program appended (none: no table yet).
QString tabelacom(const QTemporaryDir& pasta, int linhas)
{
    const QString caminho = pasta.filePath(QStringLiteral("Paciente.DB"));
    for (int i = 1; i <= linhas; ++i)
        db::appendParadox(caminho, kCampos, linha(i));
    return caminho;
}

QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void grava(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Layout of the table written by the program: the header, then blocks of three kilobytes whose first
// six bytes are the next block, the previous block and the bytes used after the first record.
constexpr int kCabecalho = 0x800;
constexpr int kBloco = 3 * 0x400;
int bloco(int n) { return kCabecalho + (n - 1) * kBloco; }
constexpr int kRegistro = 87;
constexpr int kPorBloco = (kBloco - 6) / kRegistro;  // 35
// Where the row appended to a table of `linhas` rows goes.
qint64 novoregistro(int linhas) { return bloco(linhas / kPorBloco + 1) + 6 + (linhas % kPorBloco) * kRegistro; }

void poe16(QByteArray& b, int at, int valor) { qToLittleEndian<quint16>(quint16(valor), b.data() + at); }

struct Saida {
    bool terminou = false;
    int codigo = -1;
    QString texto;
};

using Ambiente = QList<QPair<QString, QString>>;

// Starts the child below (ParadoxChild.Append) on `caminho`, with `extra` in its environment.
void inicia(QProcess& p, const QString& caminho, const Ambiente& extra)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CLINICA_PARADOX_TABELA"), caminho);
    for (const auto& [nome, valor] : extra)
        env.insert(nome, valor);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ParadoxChild.Append")});
}

// Gives a child `segundos` to finish, and what it said.
Saida termina(QProcess& p, int segundos)
{
    Saida s;
    if (!p.waitForStarted())
        return s;
    s.terminou = p.waitForFinished(segundos * 1000);
    if (!s.terminou) {
        p.kill();
        p.waitForFinished();
    }
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.texto = QString::fromUtf8(p.readAll());
    return s;
}

// Appends one row to `caminho` in a child process that gets `segundos` to finish; with `limite` the
// child may write no file beyond that many bytes (its writes there fail as on a full disk).
Saida anexaemoutroprocesso(const QString& caminho, int segundos = 20, qint64 limite = -1, const Ambiente& extra = {})
{
    QProcess p;
    Ambiente e = extra;
    if (limite >= 0)
        e.append({QStringLiteral("CLINICA_PARADOX_LIMITE"), QString::number(limite)});
    inicia(p, caminho, e);
    return termina(p, segundos);
}

// Another workstation appending the row 999 that stops inside its append before the step `passo`
// names (see falha/falhaescrita.cpp), holding the table, until it is killed.
struct Parada {
    QProcess p;
    bool parou = false;
    Parada(const QString& caminho, const Ambiente& passo)
    {
        Ambiente e = {{QStringLiteral("LD_PRELOAD"), QStringLiteral(CLINICA_FALHAESCRITA)},
                      {QStringLiteral("CLINICA_FALHA_NOME"), QStringLiteral("Paciente.DB")}};
        inicia(p, caminho, e + passo);
        QByteArray visto;
        while (!visto.contains("PARADO") && p.waitForReadyRead(20000))
            visto += p.readAll();
        parou = visto.contains("PARADO");
    }
    // Ended at once, as a workstation switched off, with no chance to clean up.
    void mata()
    {
        p.kill();
        p.waitForFinished();
    }
    ~Parada()
    {
        if (p.state() != QProcess::NotRunning)
            mata();
    }
    Parada(const Parada&) = delete;
    Parada& operator=(const Parada&) = delete;
};

// The codes of a table's rows, in order.
QList<qlonglong> codigos(const QString& caminho)
{
    QList<qlonglong> r;
    for (const QList<QVariant>& l : db::readParadox(caminho))
        r << l[0].toLongLong();
    return r;
}

// The codes a child printed of the table it read (see imprimelidos), or nothing with what it said in
// `erro` when it could not.
QList<qlonglong> lidos(const Saida& s, QString* erro)
{
    QList<qlonglong> r;
    const qsizetype at = s.texto.indexOf(QStringLiteral("LIDOS:"));
    if (s.codigo != 0 || at < 0) {
        if (erro)
            *erro = s.texto;
        return r;
    }
    for (const QString& c : s.texto.mid(at + 6).section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(','), Qt::SkipEmptyParts))
        r << c.toLongLong();
    return r;
}

// The codes of a table's rows as pxlib reads it whole in a process of its own (ParadoxChild.Read).
QList<qlonglong> lidosemoutroprocesso(const QString& caminho, QString* erro = nullptr)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CLINICA_PARADOX_LER"), caminho);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ParadoxChild.Read")});
    return lidos(termina(p, 20), erro);
}

QList<qlonglong> sequencia(int de, int ate)
{
    QList<qlonglong> r;
    for (int i = de; i <= ate; ++i)
        r << i;
    return r;
}

// The size of a table of `linhas` rows written by the program: its blocks and no more.
qint64 tamanho(int linhas) { return kCabecalho + qint64((linhas + kPorBloco - 1) / kPorBloco) * kBloco; }

}  // namespace

namespace {

// The codes of a table's rows as pxlib reads it whole ("LIDOS:1,2,3"), or why it cannot.
void imprimelidos(const QString& caminho)
{
    try {
        QStringList c;
        for (const QList<QVariant>& l : db::readParadox(caminho))
            c << QString::number(l[0].toLongLong());
        std::printf("\nLIDOS:%s\n", c.join(QLatin1Char(',')).toUtf8().constData());
    } catch (const db::DbError& e) {
        std::printf("\nRECUSADO: %s\n", e.text().toUtf8().constData());
    }
    std::fflush(stdout);
}

}  // namespace

// Run only as the child of the tests below (excluded from the listed tests by its name).
TEST(ParadoxChild, Append)
{
    const QString caminho = qEnvironmentVariable("CLINICA_PARADOX_TABELA");
    if (caminho.isEmpty())
        GTEST_SKIP();
    bool ok = false;
    const qint64 limite = qEnvironmentVariable("CLINICA_PARADOX_LIMITE").toLongLong(&ok);
    if (ok) {
        // A write past the limit fails with EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit r{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &r), 0);
        r.rlim_cur = rlim_t(limite);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &r), 0);
    }
    // The rows CLINICA_PARADOX_CODIGO (999 by default) and after, CLINICA_PARADOX_VEZES of them (one by
    // default), each waiting for the table CLINICA_PARADOX_ESPERA milliseconds (none by default).
    const int codigo = qEnvironmentVariableIsSet("CLINICA_PARADOX_CODIGO") ? qEnvironmentVariableIntValue("CLINICA_PARADOX_CODIGO") : 999;
    const int vezes = qEnvironmentVariableIsSet("CLINICA_PARADOX_VEZES") ? qEnvironmentVariableIntValue("CLINICA_PARADOX_VEZES") : 1;
    const int espera = qEnvironmentVariableIntValue("CLINICA_PARADOX_ESPERA");
    for (int i = 0; i < vezes; ++i) {
        try {
            db::appendParadox(caminho, kCampos, linha(codigo + i), espera);
            std::printf("\nGRAVADO\n");
        } catch (const db::DbError& e) {
            std::printf("\nRECUSADO: %s\n", e.text().toUtf8().constData());
        }
        std::fflush(stdout);
    }
    // With CLINICA_PARADOX_LER, the table is then read whole.
    if (qEnvironmentVariableIsSet("CLINICA_PARADOX_LER"))
        imprimelidos(caminho);
}

TEST(ParadoxChild, Read)
{
    const QString caminho = qEnvironmentVariable("CLINICA_PARADOX_LER");
    if (caminho.isEmpty())
        GTEST_SKIP();
    imprimelidos(caminho);
}

TEST(Paradox, DamagedTableIsRefusedWithItsReasonAndLeftAsItWas)
{
    QTemporaryDir pasta;
    // 80 rows of 87 bytes: three blocks of 35, 35 and 10 rows.
    const QString caminho = tabelacom(pasta, 80);
    const QByteArray sao = conteudo(caminho);
    ASSERT_EQ(sao.size(), kCabecalho + 3 * kBloco);

    struct Caso {
        const char* nome;
        std::function<void(QByteArray&)> estraga;
        const char* motivo;
    };
    const Caso casos[] = {
        {"cut inside the header", [](QByteArray& b) { b.truncate(0x40); }, "termina no cabeçalho"},
        {"cut after the field names", [](QByteArray& b) { b.truncate(0x400); }, "cabeçalho"},
        {"cut inside the last block", [](QByteArray& b) { b.truncate(bloco(3) + 100); }, "menos que os 3 blocos"},
        {"record size zero", [](QByteArray& b) { poe16(b, 0x00, 0); }, "tamanho de registro 0"},
        {"record size unlike the fields", [](QByteArray& b) { poe16(b, 0x00, 60); }, "os campos somam 87"},
        {"header size beyond the file", [](QByteArray& b) { poe16(b, 0x02, 0xF000); }, "cabeçalho"},
        {"header size too small", [](QByteArray& b) { poe16(b, 0x02, 0x10); }, "cabeçalho"},
        {"an index file", [](QByteArray& b) { b[0x04] = 1; }, "não é uma tabela de dados"},
        {"block size zero", [](QByteArray& b) { b[0x05] = 0; }, "tamanho de bloco 0"},
        {"block size larger than the file's", [](QByteArray& b) { b[0x05] = 16; }, "blocos"},
        {"more blocks than the file holds", [](QByteArray& b) { poe16(b, 0x0C, 40); }, "menos que os 40 blocos"},
        {"first block beyond the last", [](QByteArray& b) { poe16(b, 0x0E, 9); }, "fora do arquivo"},
        {"last block not at the chain's end", [](QByteArray& b) { poe16(b, 0x10, 2); }, "termina no bloco 3"},
        {"no fields", [](QByteArray& b) { poe16(b, 0x21, 0); }, "número de campos 0"},
        // What follows the nine fields' kinds is written by the library that made the file and may change
        // from one run to the next: the tenth field reads as two zero bytes here.
        {"many more fields",
         [](QByteArray& b) {
             poe16(b, 0x21, 200);
             poe16(b, 0x78 + 2 * 9, 0);
         },
         "o campo 10 é de tipo desconhecido"},
        {"a field of unknown kind", [](QByteArray& b) { b[0x78] = char(0x7F); }, "tipo desconhecido"},
        // The record keeps its width: a wider integer and a narrower name.
        {"an integer field wider than an integer",
         [](QByteArray& b) {
             b[0x79] = 7;
             b[0x7B] = 27;
         },
         "o campo 1 tem tamanho 7 inválido"},
        {"a text field of no width", [](QByteArray& b) { b[0x7D] = 0; }, "o campo 3 tem tamanho 0 inválido"},
        {"a password", [](QByteArray& b) { b[0x25] = 3; }, "senha"},
        {"version unknown", [](QByteArray& b) { b[0x39] = char(0x40); }, "versão"},
        {"a link cycle", [](QByteArray& b) { poe16(b, bloco(3), 2); }, "volta ao bloco 2"},
        {"a block linked to itself", [](QByteArray& b) { poe16(b, bloco(1), 1); }, "volta ao bloco 1"},
        {"a link beyond the file", [](QByteArray& b) { poe16(b, bloco(2), 700); }, "fora do arquivo"},
        {"a wrong link back", [](QByteArray& b) { poe16(b, bloco(2) + 2, 3); }, "não aponta de volta"},
        {"a block fuller than it can be", [](QByteArray& b) { poe16(b, bloco(1) + 4, 0x7000); }, "tamanho inválido"},
        // Counts covering a blank row: no append leaves one, its record reaching the disk before them.
        {"rows unlike the header's count", [](QByteArray& b) { poe16(b, 0x06, 81); }, "81"},
        {"the last block counting a blank row", [](QByteArray& b) { poe16(b, bloco(3) + 4, 10 * kRegistro); },
         "os blocos têm 81 registros e o cabeçalho 80"},
        {"the last block linked to a block the file has not",
         [](QByteArray& b) { poe16(b, bloco(3), 4); }, "o bloco 3 aponta para o bloco 4, fora do arquivo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QByteArray estragado = sao;
        c.estraga(estragado);
        grava(caminho, estragado);
        const Saida s = anexaemoutroprocesso(caminho);
        ASSERT_TRUE(s.terminou) << "the append did not end";
        EXPECT_EQ(s.codigo, 0) << "the append crashed: " << s.texto.toStdString();
        EXPECT_TRUE(s.texto.contains(QStringLiteral("RECUSADO: A tabela Paciente.DB não pôde ser aberta como tabela Paradox: ")))
            << s.texto.toStdString();
        EXPECT_TRUE(s.texto.contains(QString::fromUtf8(c.motivo))) << s.texto.toStdString();
        EXPECT_EQ(conteudo(caminho), estragado) << "the table is left as it was";
        EXPECT_THROW(db::readParadox(caminho), db::DbError);
    }

    // The sound table still takes the row and gives every row back.
    grava(caminho, sao);
    const Saida s = anexaemoutroprocesso(caminho);
    EXPECT_TRUE(s.texto.contains(QStringLiteral("GRAVADO"))) << s.texto.toStdString();
    const auto linhas = db::readParadox(caminho);
    ASSERT_EQ(linhas.size(), 81);
    EXPECT_EQ(linhas.last()[0].toLongLong(), 999);
}

// A write to the disk that fails, wherever it falls, leaves the table exactly as it was (or absent),
// says so, and leaves nothing beside it: the next append works.
TEST(Paradox, FailedWriteLeavesTheTableAsItWasAndIsTold)
{
    struct Tabela {
        const char* nome;
        int linhas;  // rows before the append; -1: no table yet
    };
    // 35 rows fill a block: 80 leave room in the last one, 70 make the append start a new block.
    const Tabela tabelas[] = {{"a new table", -1}, {"room in the last block", 80}, {"a new block", 70}};
    for (const Tabela& t : tabelas) {
        SCOPED_TRACE(t.nome);
        QTemporaryDir pasta;
        const QString caminho = tabelacom(pasta, t.linhas);
        const QByteArray antes = conteudo(caminho);
        // The size of the table with the row, from an append to a copy.
        QTemporaryDir outra;
        const QString copia = outra.filePath(QStringLiteral("Paciente.DB"));
        if (t.linhas >= 0)
            grava(copia, antes);
        db::appendParadox(copia, kCampos, linha(999));
        const qint64 depois = QFileInfo(copia).size();

        // Where the failure falls: early in the header (the lock file beside the table takes the first
        // bytes the child may write), at the first block; for a new table inside its block and at its
        // last byte; for a table that has rows at the new row's place and inside it, and for a new
        // block inside it and at its last byte.
        QList<qint64> limites = {0x100, 0x400, kCabecalho};
        if (t.linhas < 0)
            limites << depois - kBloco + 10 << depois - 1;
        else
            limites << novoregistro(t.linhas) << novoregistro(t.linhas) + 10;
        if (t.linhas >= 0 && t.linhas % kPorBloco == 0)
            limites << depois - kBloco + 10 << depois - 1;
        for (const qint64 limite : limites) {
            SCOPED_TRACE(limite);
            const Saida s = anexaemoutroprocesso(caminho, 20, limite);
            ASSERT_TRUE(s.terminou);
            EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
            EXPECT_TRUE(s.texto.contains(QStringLiteral(
                "RECUSADO: Não foi possível gravar a tabela Paciente.DB: o arquivo passaria do tamanho permitido. "
                "A tabela ficou como estava.")))
                << s.texto.toStdString();
            EXPECT_EQ(QFile::exists(caminho), t.linhas >= 0);
            EXPECT_EQ(conteudo(caminho), antes) << "the table is left byte for byte as it was";
            EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
                      (t.linhas >= 0 ? QStringList{QStringLiteral("Paciente.DB"), QStringLiteral("Paciente.DB.lck")}
                                     : QStringList{QStringLiteral("Paciente.DB.lck")}))
                << "nothing but the lock file is left beside the table";
        }
        // A limit the new table fits in: the same child appends.
        const Saida s = anexaemoutroprocesso(caminho, 20, depois);
        EXPECT_TRUE(s.texto.contains(QStringLiteral("GRAVADO"))) << s.texto.toStdString();
        EXPECT_EQ(QFileInfo(caminho).size(), depois);
        // And the next append goes on from there.
        db::appendParadox(caminho, kCampos, linha(1000));
        const auto linhas = db::readParadox(caminho);
        ASSERT_EQ(linhas.size(), std::max(t.linhas, 0) + 2);
        for (int i = 0; i < t.linhas; ++i)
            EXPECT_EQ(linhas[i][0].toLongLong(), i + 1);
        EXPECT_EQ(linhas[linhas.size() - 2][0].toLongLong(), 999);
        EXPECT_EQ(linhas.last()[0].toLongLong(), 1000);
    }
}

// A keyed table keeps its rows in key order with an index beside it: a row at its end would break
// both for the older program, so it is refused and left as it was (and still reads).
TEST(Paradox, KeyedTableIsNotWritten)
{
    QTemporaryDir pasta;
    const QString caminho = tabelacom(pasta, 3);
    QByteArray chave = conteudo(caminho);
    chave[0x04] = 0;  // a data table with a primary key
    grava(caminho, chave);
    try {
        db::appendParadox(caminho, kCampos, linha(4));
        ADD_FAILURE() << "written";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("chave primária"))) << e.text().toStdString();
    }
    EXPECT_EQ(conteudo(caminho), chave);
    EXPECT_EQ(db::readParadox(caminho).size(), 3);
}

// Each write of an append in place (the record, the block's size or link, the header's counts) and
// each flush to the disk (the record's, the counts') can fail: wherever it does, whole or halfway, the bytes it changed are put
// back, a block it added is cut, the user reads why, and the appends after it keep every row.
TEST(Paradox, FailureAtEachStepOfTheAppendPutsBackWhatItChanged)
{
    const QString falha = QStringLiteral(CLINICA_FALHAESCRITA);
    ASSERT_TRUE(QFileInfo::exists(falha));
    struct Tabela {
        const char* nome;
        int linhas;
    };
    // 80 rows leave room in the last of three blocks; 70 fill two, so the row starts a third.
    const Tabela tabelas[] = {{"room in the last block", 80}, {"a new block", 70}};
    for (const Tabela& t : tabelas) {
        SCOPED_TRACE(t.nome);
        QTemporaryDir pasta;
        const QString caminho = tabelacom(pasta, t.linhas);
        const QByteArray antes = conteudo(caminho);
        struct Caso {
            QString escrita;  // the write that fails, counted from 1
            QString metade;   // "1": it takes half its bytes first
            QString fsync;    // the flush that fails, counted from 1
            QString motivo;
        };
        QList<Caso> casos;
        for (int k = 1; k <= 4; ++k) {
            casos << Caso{QString::number(k), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("o disco está cheio")};
            casos << Caso{QString::number(k), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("o disco está cheio")};
        }
        for (int k = 1; k <= 2; ++k)
            casos << Caso{QStringLiteral("0"), QStringLiteral("0"), QString::number(k),
                          QStringLiteral("erro de entrada/saída no disco")};
        int falharam = 0;
        for (const Caso& c : casos) {
            SCOPED_TRACE(QStringLiteral("write %1 half %2 flush %3").arg(c.escrita, c.metade, c.fsync).toStdString());
            const Saida s = anexaemoutroprocesso(caminho, 20, -1,
                                                 {{QStringLiteral("LD_PRELOAD"), falha},
                                                  {QStringLiteral("CLINICA_FALHA_NOME"), QStringLiteral("Paciente.DB")},
                                                  {QStringLiteral("CLINICA_FALHA_ESCRITA"), c.escrita},
                                                  {QStringLiteral("CLINICA_FALHA_METADE"), c.metade},
                                                  {QStringLiteral("CLINICA_FALHA_FSYNC"), c.fsync}});
            ASSERT_TRUE(s.terminou);
            EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
            if (s.texto.contains(QStringLiteral("GRAVADO"))) {
                // An append of fewer writes than this one: it went through; start again from the table.
                EXPECT_GE(c.escrita.toInt(), 3) << "an append writes the record, its block and the header";
                grava(caminho, antes);
                continue;
            }
            ++falharam;
            EXPECT_TRUE(s.texto.contains(QStringLiteral("RECUSADO: Não foi possível gravar a tabela Paciente.DB: %1. "
                                                        "A tabela ficou como estava.")
                                             .arg(c.motivo)))
                << s.texto.toStdString();
            EXPECT_EQ(conteudo(caminho), antes) << "the table is left byte for byte as it was";
            EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
                      (QStringList{QStringLiteral("Paciente.DB"), QStringLiteral("Paciente.DB.lck")}));
        }
        EXPECT_GE(falharam, 8) << "every write and both flushes were made to fail";
        // The appends after the failures go on from the table as it was.
        for (int i = 1; i <= 40; ++i)
            db::appendParadox(caminho, kCampos, linha(1000 + i));
        const auto linhas = db::readParadox(caminho);
        ASSERT_EQ(linhas.size(), t.linhas + 40);
        for (int i = 0; i < t.linhas + 40; ++i)
            EXPECT_EQ(linhas[i][0].toLongLong(), i < t.linhas ? i + 1 : 1000 + i - t.linhas + 1);
    }
}

// Rows appended one by one across many blocks: each goes into the table's own file where the format
// puts it (the blocks filled in turn, one added only when the last is full), so a program that holds
// the table open sees them, and all read back, in order and whole, with the table sound for pxlib.
TEST(Paradox, ManyAppendsAcrossBlocksReadBackInOrder)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("Paciente.DB"));
    db::appendParadox(caminho, kCampos, linha(1));
    // The older program keeps the table open while it runs.
    QFile aberta(caminho);
    ASSERT_TRUE(aberta.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    constexpr int kLinhas = 8 * kPorBloco + 3;
    for (int i = 2; i <= kLinhas; ++i) {
        QList<QVariant> v = linha(i);
        v[1] = QStringLiteral("ÇÃO %1 ").arg(i) + QString(40, QLatin1Char('x'));  // cut to the 30 of the field
        v[4] = i % 3 == 0 ? QVariant() : QVariant(QString::number(i % 1000));
        db::appendParadox(caminho, kCampos, v);
        if (i % kPorBloco == 1) {
            const QByteArray b = conteudo(caminho);
            const int blocos = i / kPorBloco + 1;
            ASSERT_EQ(b.size(), kCabecalho + blocos * kBloco) << i;
            EXPECT_EQ(qFromLittleEndian<quint32>(b.constData() + 0x06), quint32(i));
            EXPECT_EQ(qFromLittleEndian<quint16>(b.constData() + 0x0C), blocos);
            EXPECT_EQ(qFromLittleEndian<quint16>(b.constData() + 0x10), blocos);
        }
    }
    ASSERT_TRUE(aberta.seek(0));
    const QByteArray visto = aberta.readAll();
    EXPECT_EQ(visto, conteudo(caminho)) << "the open table is the one written";
    const auto linhas = db::readParadox(caminho);
    ASSERT_EQ(linhas.size(), kLinhas);
    for (int i = 1; i <= kLinhas; ++i) {
        const auto& l = linhas[i - 1];
        EXPECT_EQ(l[0].toLongLong(), i);
        if (i == 1)
            continue;
        EXPECT_EQ(l[1].toString(), (QStringLiteral("ÇÃO %1 ").arg(i) + QString(40, QLatin1Char('x'))).left(30));
        EXPECT_EQ(l[4].toString(), i % 3 == 0 ? QString() : QString::number(i % 1000));
        EXPECT_EQ(l[8].toString(), QStringLiteral("(19)3232-1111"));
    }
    // Another process, which has not seen the table, checks it whole and goes on.
    const Saida s = anexaemoutroprocesso(caminho);
    EXPECT_TRUE(s.texto.contains(QStringLiteral("GRAVADO"))) << s.texto.toStdString();
    EXPECT_EQ(db::readParadox(caminho).last()[0].toLongLong(), 999);
}

// An append cut between its steps (the workstation switched off: killed here while it holds the table)
// never blocks the table. The next append, of another process and without waiting, completes the row
// when a count of the table already covers it (its record, or the block holding it, reached the disk
// before), leaves it out when none does (it may not be whole: the next record takes its place, a block
// it added is cut off), and goes on. Every other row reads back once.
TEST(Paradox, AppendCutAtEachStepIsPutRightByTheNextOne)
{
    struct Corte {
        const char* nome;
        Ambiente passo;
        bool fica;  // the cut row is in the table after
    };
    // An append writes the record (or the new block holding it), flushes it, writes the last block's size
    // (or its link to the new block), then the header's counts, and flushes them.
    const QString para = QStringLiteral("CLINICA_FALHA_PARA");
    const QString parafsync = QStringLiteral("CLINICA_FALHA_PARA_FSYNC");
    const Corte cortes[] = {
        {"before the record", {{para, QStringLiteral("1")}}, false},
        {"halfway through the record", {{para, QStringLiteral("1")}, {QStringLiteral("CLINICA_FALHA_PARA_METADE"), QStringLiteral("1")}}, false},
        {"the record written, before its flush", {{parafsync, QStringLiteral("1")}}, false},
        {"the record on the disk, nothing counting it", {{para, QStringLiteral("2")}}, false},
        {"the block counting or linking it, the header not", {{para, QStringLiteral("3")}}, true},
        {"every count written, before their flush", {{parafsync, QStringLiteral("2")}}, true},
    };
    // 80 rows leave room in the last of three blocks; 70 fill two, so the row starts a third.
    for (const int linhas : {80, 70}) {
        SCOPED_TRACE(linhas);
        QTemporaryDir modelo;
        const QString original = tabelacom(modelo, linhas);
        const QByteArray antes = conteudo(original);
        for (const Corte& c : cortes) {
            SCOPED_TRACE(c.nome);
            QTemporaryDir pasta;
            const QString caminho = pasta.filePath(QStringLiteral("Paciente.DB"));
            grava(caminho, antes);
            {
                Parada cortada(caminho, c.passo);
                ASSERT_TRUE(cortada.parou) << "the append did not reach the step";
                cortada.mata();
            }
            const Saida s = anexaemoutroprocesso(caminho, 20, -1, {{QStringLiteral("CLINICA_PARADOX_CODIGO"), QStringLiteral("1000")}});
            EXPECT_TRUE(s.texto.contains(QStringLiteral("GRAVADO"))) << s.texto.toStdString();
            QList<qlonglong> esperados = sequencia(1, linhas);
            if (c.fica)
                esperados << 999;
            esperados << 1000;
            EXPECT_EQ(codigos(caminho), esperados);
            EXPECT_EQ(QFileInfo(caminho).size(), tamanho(int(esperados.size()))) << "nothing is left past the blocks";
            db::appendParadox(caminho, kCampos, linha(1001));
            EXPECT_EQ(codigos(caminho), esperados << 1001);
        }
    }
}

// A power cut keeps some writes of an append and loses others, whatever their order; but the record (or
// the block holding it) was on the disk before any count was written. A header counting the row that
// the last block does not, or counting a new block the block before does not link yet, is completed.
// (Counts covering a blank row come from no append: such a table is refused, see above.)
TEST(Paradox, AppendCutByAPowerCutBetweenItsCountsIsCompleted)
{
    struct Caso {
        int linhas;
        std::function<void(QByteArray&)> perde;
    };
    const Caso casos[] = {
        // The row went to the last block's eleventh place: the block's size back to ten rows.
        {80, [](QByteArray& b) { poe16(b, bloco(3) + 4, 9 * kRegistro); }},
        // The row started a third block: the second linking none.
        {70, [](QByteArray& b) { poe16(b, bloco(2), 0); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linhas);
        QTemporaryDir pasta;
        const QString caminho = tabelacom(pasta, c.linhas);
        db::appendParadox(caminho, kCampos, linha(999));
        QByteArray cortada = conteudo(caminho);
        c.perde(cortada);
        grava(caminho, cortada);
        EXPECT_THROW(db::readParadox(caminho), db::DbError);
        const Saida s = anexaemoutroprocesso(caminho, 20, -1, {{QStringLiteral("CLINICA_PARADOX_CODIGO"), QStringLiteral("1000")}});
        EXPECT_TRUE(s.texto.contains(QStringLiteral("GRAVADO"))) << s.texto.toStdString();
        EXPECT_EQ(codigos(caminho), sequencia(1, c.linhas) << 999 << 1000);
    }
}

// The table's lock lasts as long as its holder lives: a holder alive is waited for and never overtaken,
// however old its lock file looks (a workstation's clock may run hours off the share's); one ended
// leaves the table free at once, as does a lock file left beside the table by an earlier run.
TEST(Paradox, LockLastsAsLongAsItsHolder)
{
    QTemporaryDir pasta;
    const QString caminho = tabelacom(pasta, 3);
    const QString trava = caminho + QStringLiteral(".lck");
    const QString codigo = QStringLiteral("CLINICA_PARADOX_CODIGO");
    // A lock file an earlier run of the program left on another workstation, just now.
    grava(trava, "4242\nclinica\noutra-estacao\n\n\n");
    Saida s = anexaemoutroprocesso(caminho, 20, -1, {{codigo, QStringLiteral("4")}});
    EXPECT_TRUE(s.texto.contains(QStringLiteral("GRAVADO"))) << s.texto.toStdString();

    const QByteArray antes = conteudo(caminho);
    {
        Parada dona(caminho, {{QStringLiteral("CLINICA_FALHA_PARA"), QStringLiteral("1")}});
        ASSERT_TRUE(dona.parou);
        {
            QFile f(trava);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-2 * 3600), QFileDevice::FileModificationTime));
        }
        s = anexaemoutroprocesso(caminho, 20, -1, {{codigo, QStringLiteral("5")}, {QStringLiteral("CLINICA_PARADOX_ESPERA"), QStringLiteral("1500")}});
        EXPECT_TRUE(s.texto.contains(QStringLiteral("RECUSADO: A tabela Paciente.DB está em uso por outra estação.")))
            << s.texto.toStdString();
        try {
            db::appendParadox(caminho, kCampos, linha(6), 100);
            ADD_FAILURE() << "written beside a holder alive";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("A tabela Paciente.DB está em uso por outra estação."));
        }
        EXPECT_EQ(conteudo(caminho), antes);
        dona.mata();
    }
    s = anexaemoutroprocesso(caminho, 20, -1, {{codigo, QStringLiteral("7")}});
    EXPECT_TRUE(s.texto.contains(QStringLiteral("GRAVADO"))) << s.texto.toStdString();
    EXPECT_EQ(codigos(caminho), (QList<qlonglong>{1, 2, 3, 4, 7}));
    EXPECT_TRUE(QFileInfo::exists(trava));
}

// Several workstations appending at once, each its rows one after another: every row is in the table
// once, each workstation's in its order, and the table is sound.
TEST(Paradox, SeveralWorkstationsAppendingAtOnceKeepEveryRow)
{
    QTemporaryDir pasta;
    const QString caminho = tabelacom(pasta, 30);
    constexpr int kEstacoes = 4;
    constexpr int kVezes = 50;
    std::vector<std::unique_ptr<QProcess>> estacoes;
    for (int e = 1; e <= kEstacoes; ++e) {
        estacoes.push_back(std::make_unique<QProcess>());
        inicia(*estacoes.back(), caminho,
               {{QStringLiteral("CLINICA_PARADOX_CODIGO"), QString::number(1000 * e)},
                {QStringLiteral("CLINICA_PARADOX_VEZES"), QString::number(kVezes)},
                {QStringLiteral("CLINICA_PARADOX_ESPERA"), QStringLiteral("60000")}});
    }
    for (auto& p : estacoes) {
        const Saida s = termina(*p, 120);
        ASSERT_TRUE(s.terminou);
        EXPECT_EQ(s.texto.count(QStringLiteral("GRAVADO")), kVezes) << s.texto.toStdString();
    }
    const QList<qlonglong> todos = codigos(caminho);
    ASSERT_EQ(todos.size(), 30 + kEstacoes * kVezes);
    EXPECT_EQ(todos.mid(0, 30), sequencia(1, 30));
    for (int e = 1; e <= kEstacoes; ++e) {
        QList<qlonglong> dela;
        for (const qlonglong c : todos)
            if (c / 1000 == e)
                dela << c;
        EXPECT_EQ(dela, sequencia(1000 * e, 1000 * e + kVezes - 1)) << e;
    }
    EXPECT_EQ(QFileInfo(caminho).size(), tamanho(int(todos.size())));
}

namespace {

// A table the failure tests below start from: `linhas` rows appended, and with `cortada` an append
// of the row 999 cut after the block counted it (its record in the last block, or its new block
// linked after the last) and before the header did.
struct Tabela {
    const char* nome;
    int linhas;
    bool cortada;
};

void PrintTo(const Tabela& t, std::ostream* os) { *os << t.nome; }

QByteArray montada(const Tabela& t)
{
    QTemporaryDir pasta;
    const QString caminho = tabelacom(pasta, t.linhas);
    const QByteArray antes = conteudo(caminho);
    if (!t.cortada)
        return antes;
    db::appendParadox(caminho, kCampos, linha(999));
    QByteArray b = conteudo(caminho);
    b.replace(0x06, 0x3C - 0x06, antes.mid(0x06, 0x3C - 0x06));
    return b;
}

// How an append that met a failure ended, by what it told.
enum class Desfecho { Gravou, ComoEstava, SoOCorte, NaoRestaurada, Outro };

Desfecho desfecho(const Saida& s, const QString& motivo)
{
    if (s.texto.contains(QStringLiteral("GRAVADO")))
        return Desfecho::Gravou;
    const QString r = QStringLiteral("RECUSADO: Não foi possível gravar a tabela Paciente.DB: %1. ").arg(motivo);
    if (s.texto.contains(r + QStringLiteral("A tabela ficou como estava.")))
        return Desfecho::ComoEstava;
    if (s.texto.contains(r + QStringLiteral("A tabela só recebeu a linha que uma gravação interrompida antes deixou por completar.")))
        return Desfecho::SoOCorte;
    if (s.texto.contains(r + QStringLiteral("A tabela não pôde ser restaurada; a próxima gravação nela a põe em ordem, com "
                                            "esta linha ou sem ela.")))
        return Desfecho::NaoRestaurada;
    return Desfecho::Outro;
}

// The failed appends below write the row 500; the next append the row 1000.
const Ambiente kFalhada = {{QStringLiteral("CLINICA_PARADOX_CODIGO"), QStringLiteral("500")}};

// What an append that failed (`d`) left of the table `t` (`antes` before it). With `seguinte`, the next
// append too, of another process: it goes in, and pxlib, in a process of its own, reads every row once
// (the cut row completed, the failed row only where its undo stopped and at most once) with nothing
// past the blocks.
void confere(const Saida& s, Desfecho d, const Tabela& t, const QString& caminho, const QByteArray& antes, bool seguinte = true)
{
    EXPECT_EQ(s.codigo, 0) << "the append crashed: " << s.texto.toStdString();
    QList<qlonglong> tinha = sequencia(1, t.linhas);
    if (t.cortada)
        tinha << 999;
    if (d == Desfecho::ComoEstava) {
        EXPECT_EQ(conteudo(caminho), antes) << "the table is left byte for byte as it was";
        EXPECT_EQ(QDir(QFileInfo(caminho).path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("Paciente.DB"), QStringLiteral("Paciente.DB.lck")}));
    }
    if (d == Desfecho::SoOCorte)
        EXPECT_EQ(lidosemoutroprocesso(caminho), tinha) << "the cut row, completed, and no other";
    if (!seguinte)
        return;
    const Saida p = anexaemoutroprocesso(caminho, 20, -1,
                                         {{QStringLiteral("CLINICA_PARADOX_CODIGO"), QStringLiteral("1000")},
                                          {QStringLiteral("CLINICA_PARADOX_LER"), caminho}});
    EXPECT_TRUE(p.texto.contains(QStringLiteral("GRAVADO"))) << p.texto.toStdString();
    QString erro;
    const QList<qlonglong> r = lidos(p, &erro);
    const QList<qlonglong> sem = QList<qlonglong>(tinha) << 1000;
    const QList<qlonglong> com = QList<qlonglong>(tinha) << 500 << 1000;
    if (d == Desfecho::NaoRestaurada)
        EXPECT_TRUE(r == sem || r == com) << erro.toStdString() << QDebug::toString(r.mid(t.linhas - 2)).toStdString();
    else
        EXPECT_EQ(r, sem) << erro.toStdString();
    EXPECT_EQ(QFileInfo(caminho).size(), tamanho(int(r.size()))) << "nothing is left past the blocks";
}

Ambiente falhas(const Ambiente& quais)
{
    return Ambiente{{QStringLiteral("LD_PRELOAD"), QStringLiteral(CLINICA_FALHAESCRITA)},
                    {QStringLiteral("CLINICA_FALHA_NOME"), QStringLiteral("Paciente.DB")}} +
           quais;
}

}  // namespace

// Each test below runs on each of these tables.
class ParadoxFalha : public testing::TestWithParam<Tabela> {};

INSTANTIATE_TEST_SUITE_P(Tabelas, ParadoxFalha,
                         testing::Values(Tabela{"RoomInTheLastBlock", 80, false}, Tabela{"ANewBlock", 70, false},
                                         Tabela{"AnAppendCutInTheLastBlock", 80, true},
                                         Tabela{"AnAppendCutAtANewBlock", 70, true}),
                         [](const testing::TestParamInfo<Tabela>& i) { return std::string(i.param.nome); });

// Every read of the check before an append (the header, each block's head, the last block's again,
// the rows an append cut short left, the table again after their repair, the bytes each write covers)
// can fail: wherever it does, nothing more is written, the user reads why (and that the cut row was
// completed, when it was), and the next append goes on with every row.
TEST_P(ParadoxFalha, FailedReadIsToldAndNothingIsWritten)
{
    const Tabela& t = GetParam();
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("Paciente.DB"));
        const QByteArray antes = montada(t);
        int falharam = 0;
        for (int k = 1; k <= 40; ++k) {
            SCOPED_TRACE(k);
            grava(caminho, antes);
            const Saida s = anexaemoutroprocesso(caminho, 20, -1,
                                                 falhas(kFalhada + Ambiente{{QStringLiteral("CLINICA_FALHA_LEITURA"), QString::number(k)}}));
            ASSERT_TRUE(s.terminou);
            const Desfecho d = desfecho(s, QStringLiteral("erro de leitura no disco"));
            if (d == Desfecho::Gravou)
                break;
            ++falharam;
            EXPECT_TRUE(d == Desfecho::ComoEstava || (t.cortada && d == Desfecho::SoOCorte)) << s.texto.toStdString();
            confere(s, d, t, caminho, antes);
        }
        EXPECT_GE(falharam, 7) << "the header, the blocks' heads and what the writes cover were read";
    }
}

// A failed append puts back what it wrote, the last write first; when the disk refuses a step of that
// too (a write put back, its flush, the cut of the block added, the last flush), it stops there. The
// writes before stay, so the next append completes the row or leaves it out, and every row reads once.
TEST_P(ParadoxFalha, FailedUndoStopsWhereTheNextAppendPutsTheTableRight)
{
    const QString escrita = QStringLiteral("CLINICA_FALHA_ESCRITA");
    const QString metade = QStringLiteral("CLINICA_FALHA_METADE");
    const QString descarga = QStringLiteral("CLINICA_FALHA_FSYNC");
    struct Primeira {
        QString nome;
        Ambiente falha;
        int escritas;   // the writes made by then, the failed one too
        int descargas;  // the flushes made by then, the failed one too
        QString motivo;
    };
    // The append's writes: the record (or its block), the block's size (or link), the header's counts,
    // whole or halfway; its flushes: the record's, the counts'. `o`: the writes and flushes before
    // them (the repair of a cut append).
    auto primeiras = [&](int o, bool todas) {
        QList<Primeira> r;
        for (int k = 1; k <= 3; ++k) {
            const QString w = QString::number(k + o);
            const int antes = o + (k >= 2 ? 1 : 0);
            if (todas || k == 1)
                r << Primeira{QStringLiteral("write %1").arg(k), {{escrita, w}}, k + o, antes, QStringLiteral("o disco está cheio")};
            if (todas && k >= 2)
                r << Primeira{QStringLiteral("half of write %1").arg(k), {{escrita, w}, {metade, QStringLiteral("1")}},
                              k + o + 1, antes, QStringLiteral("o disco está cheio")};
        }
        for (int f = 1; f <= 2; ++f)
            if (todas || f == 2)
                r << Primeira{QStringLiteral("flush %1").arg(f), {{descarga, QString::number(f + o)}}, 3 + o, f + o,
                              QStringLiteral("erro de entrada/saída no disco")};
        return r;
    };
    const Tabela& t = GetParam();
    int pararam = 0;
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("Paciente.DB"));
        const QByteArray antes = montada(t);
        for (const Primeira& p : primeiras(t.cortada ? 1 : 0, !t.cortada)) {
            SCOPED_TRACE(p.nome.toStdString());
            // Then the j-th write, flush or cut after it: a step of the undo, until the undo has no more.
            struct Segunda {
                QString variavel;
                int depois;
            };
            const Segunda segundas[] = {{escrita, p.escritas}, {descarga, p.descargas}, {QStringLiteral("CLINICA_FALHA_TRUNCA"), 0}};
            bool conferida = false;
            for (const Segunda& sg : segundas) {
                for (int j = 1; j <= 4; ++j) {
                    SCOPED_TRACE(QStringLiteral("then %1 %2").arg(sg.variavel).arg(j).toStdString());
                    Ambiente a = kFalhada + p.falha;
                    auto ja = std::find_if(a.begin(), a.end(), [&](const auto& v) { return v.first == sg.variavel; });
                    if (ja != a.end())
                        ja->second += QStringLiteral(",%1").arg(sg.depois + j);
                    else
                        a.append({sg.variavel, QString::number(sg.depois + j)});
                    grava(caminho, antes);
                    const Saida s = anexaemoutroprocesso(caminho, 20, -1, falhas(a));
                    ASSERT_TRUE(s.terminou);
                    const Desfecho d = desfecho(s, p.motivo);
                    const bool parou = d == Desfecho::NaoRestaurada;
                    EXPECT_TRUE(parou || d == (t.cortada ? Desfecho::SoOCorte : Desfecho::ComoEstava)) << s.texto.toStdString();
                    // An undo that had no such step ends as the first failure alone: that is seen once.
                    confere(s, d, t, caminho, antes, parou || !conferida);
                    conferida = conferida || !parou;
                    if (!parou)
                        break;
                    ++pararam;
                }
            }
        }
    }
    EXPECT_GE(pararam, t.cortada ? 2 : 8) << "the undo met a failure at each of its steps";
}

// A new table is made whole beside it and renamed over it: a creation killed before the rename leaves
// that file, and the next creation, holding the table's lock, removes it.
TEST(Paradox, CreationKilledLeavesNothingBehindTheNext)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("Paciente.DB"));
    // Another table's file of the same kind: that table's lock is not held.
    grava(pasta.filePath(QStringLiteral("Fatura.DB.1a2b.tmp")), "not ours");
    {
        Parada cortada(caminho, {{QStringLiteral("CLINICA_FALHA_NOME"), QStringLiteral("Paciente.DB.*.tmp")},
                                 {QStringLiteral("CLINICA_FALHA_PARA_FSYNC"), QStringLiteral("1")}});
        ASSERT_TRUE(cortada.parou);
        cortada.mata();
    }
    QStringList antes = QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(antes.size(), 3) << antes.join(' ').toStdString();
    const Saida s = anexaemoutroprocesso(caminho, 20, -1, {{QStringLiteral("CLINICA_PARADOX_CODIGO"), QStringLiteral("1000")}});
    EXPECT_TRUE(s.texto.contains(QStringLiteral("GRAVADO"))) << s.texto.toStdString();
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("Fatura.DB.1a2b.tmp"), QStringLiteral("Paciente.DB"), QStringLiteral("Paciente.DB.lck")}));
    EXPECT_EQ(lidosemoutroprocesso(caminho), QList<qlonglong>{1000});
}

// Paradox tables damaged on disk: appending to one is refused with its reason and leaves it as it was,
// never crashes nor loops. Each append runs in a child process with a time limit, so a regression
// fails the case instead of taking the test program down.
#include "platform/db/paradox.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>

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

void poe16(QByteArray& b, int at, int valor) { qToLittleEndian<quint16>(quint16(valor), b.data() + at); }

struct Saida {
    bool terminou = false;
    int codigo = -1;
    QString texto;
};

// Appends one row to `caminho` in a child process that gets `segundos` to finish.
Saida anexaemoutroprocesso(const QString& caminho, int segundos = 20)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CLINICA_PARADOX_TABELA"), caminho);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ParadoxChild.Append")});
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

}  // namespace

// Run only as the child of the tests below (excluded from the listed tests by its name).
TEST(ParadoxChild, Append)
{
    const QString caminho = qEnvironmentVariable("CLINICA_PARADOX_TABELA");
    if (caminho.isEmpty())
        GTEST_SKIP();
    try {
        db::appendParadox(caminho, kCampos, linha(999), 0);
        std::printf("\nGRAVADO\n");
    } catch (const db::DbError& e) {
        std::printf("\nRECUSADO: %s\n", e.text().toUtf8().constData());
    }
    std::fflush(stdout);
}

TEST(Paradox, DamagedTableIsRefusedWithItsReasonAndLeftAsItWas)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("Paciente.DB"));
    // 80 rows of 87 bytes: three blocks of 35, 35 and 10 rows.
    for (int i = 1; i <= 80; ++i)
        db::appendParadox(caminho, kCampos, linha(i));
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
        {"rows unlike the header's count", [](QByteArray& b) { poe16(b, 0x06, 81); }, "81"},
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

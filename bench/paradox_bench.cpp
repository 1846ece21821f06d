// One row appended to Fatura.DB (the exams' invoice table shared with the older program) of 10,000 and
// of 1,000,000 rows, beside its floor: one record and the header's row count written in place into a
// twin of the table with an fsync. The tables are made once, block by block, from a table of one row the
// program wrote; the program's first append to each checks it whole.
// Then two workstations append in turn: this process and another run of this program (started with
// "--escritor", appending where its standard input says), so each append follows one by the other
// writer, whose change it must check. Both writers' appends are timed, each in its own process.
#include "platform/db/paradox.h"
#include "platform/db/query.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <fcntl.h>
#include <unistd.h>
#include "isql.h"

namespace {

const QList<db::ParadoxField> kCampos = {
    {QStringLiteral("paciente"), 'I', 4},   {QStringLiteral("fatura"), 'I', 4}, {QStringLiteral("medsol"), 'A', 4},
    {QStringLiteral("mnemonico"), 'A', 20}, {QStringLiteral("guia"), 'A', 15},  {QStringLiteral("data"), 'A', 10},
    {QStringLiteral("convenio"), 'A', 3},
};

int g_fatura = 0;

QList<QVariant> linha()
{
    ++g_fatura;
    return {qlonglong(123456), qlonglong(240000000 + g_fatura), QStringLiteral("0042"), QStringLiteral("HEMOGRAMA COMPLETO"),
            QStringLiteral("GUIA 998877"), QStringLiteral("16/12/2024"), QStringLiteral("012")};
}

// A table of `linhas` rows: the header and the record of a table of one row the program wrote, the
// record repeated through full blocks linked in order, the header's counts set to match.
bool criatabela(const QString& caminho, int linhas)
{
    const QString semente = caminho + QStringLiteral(".semente");
    QFile::remove(semente);
    db::appendParadox(semente, kCampos, linha());
    QFile s(semente);
    if (!s.open(QIODevice::ReadOnly))
        return false;
    const QByteArray um = s.readAll();
    s.close();
    QFile::remove(semente);
    const int registro = qFromLittleEndian<quint16>(um.constData());
    const int cabecalho = qFromLittleEndian<quint16>(um.constData() + 2);
    const int bloco = uchar(um[5]) * 0x400;
    const int porbloco = (bloco - 6) / registro;
    const int blocos = (linhas + porbloco - 1) / porbloco;
    QByteArray h = um.left(cabecalho);
    qToLittleEndian<quint32>(quint32(linhas), h.data() + 0x06);
    qToLittleEndian<quint16>(quint16(blocos), h.data() + 0x0A);
    qToLittleEndian<quint16>(quint16(blocos), h.data() + 0x0C);
    qToLittleEndian<quint16>(quint16(1), h.data() + 0x0E);
    qToLittleEndian<quint16>(quint16(blocos), h.data() + 0x10);
    qToLittleEndian<quint16>(quint16(blocos), h.data() + 0x3A);
    const QByteArray rec = um.mid(cabecalho + 6, registro);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(h) != h.size())
        return false;
    QByteArray b(bloco, '\0');
    for (int n = 1, resta = linhas; n <= blocos; ++n) {
        const int aqui = qMin(resta, porbloco);
        resta -= aqui;
        b.fill('\0');
        qToLittleEndian<quint16>(quint16(n == blocos ? 0 : n + 1), b.data());
        qToLittleEndian<quint16>(quint16(n - 1), b.data() + 2);
        qToLittleEndian<quint16>(quint16((aqui - 1) * registro), b.data() + 4);
        for (int r = 0; r < aqui; ++r)
            std::memcpy(b.data() + 6 + r * registro, rec.constData(), size_t(registro));
        if (f.write(b) != b.size())
            return false;
    }
    return f.flush() && ::fsync(f.handle()) == 0;
}

// The floor: a record of the last block and the table's row count written again where they are (the
// count as it is now: the program's appends run in turn with the floor), then an fsync.
struct Piso {
    int fd = -1;
    QByteArray registro;
    qint64 onde = 0;
    explicit Piso(const QString& caminho)
    {
        fd = ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_CLOEXEC);
        QByteArray h(0x12, '\0');
        if (fd < 0 || ::pread(fd, h.data(), size_t(h.size()), 0) != h.size())
            return;
        const int tamanho = qFromLittleEndian<quint16>(h.constData());
        const int cabecalho = qFromLittleEndian<quint16>(h.constData() + 2);
        const int bloco = uchar(h[5]) * 0x400;
        const int ultimo = qFromLittleEndian<quint16>(h.constData() + 0x10);
        onde = cabecalho + qint64(ultimo - 1) * bloco + 6;
        registro.resize(tamanho);
        if (::pread(fd, registro.data(), size_t(tamanho), onde) != tamanho)
            registro.clear();
    }
    ~Piso()
    {
        if (fd >= 0)
            ::close(fd);
    }
    bool operator()() const
    {
        char contagem[4];
        return ::pread(fd, contagem, 4, 0x06) == 4 &&
               ::pwrite(fd, registro.constData(), size_t(registro.size()), onde) == registro.size() &&
               ::pwrite(fd, contagem, 4, 0x06) == 4 && ::fsync(fd) == 0;
    }
};

QString g_tabelas[2];
// The floor writes a twin of each table: a write by another process is a change the program's next
// append must check the table whole for.
QString g_gemeas[2];

void BM_Anexa(benchmark::State& state)
{
    const QString& caminho = g_tabelas[state.range(0) == 10000 ? 0 : 1];
    for (auto _ : state) {
        try {
            db::appendParadox(caminho, kCampos, linha());
        } catch (const db::DbError& e) {
            const std::string motivo = e.text().toStdString();
            state.SkipWithError(motivo.c_str());
            break;
        }
    }
}

void BM_Piso(benchmark::State& state)
{
    const Piso piso(g_gemeas[state.range(0) == 10000 ? 0 : 1]);
    for (auto _ : state) {
        if (!piso()) {
            state.SkipWithError("the floor's write failed");
            break;
        }
    }
}

// The other workstation: appends a row to the table each line of its input names and answers with the
// append's seconds, or with why it failed.
int escritor()
{
    g_fatura = 50000000;  // its invoices apart from this process's
    std::string linhaentrada;
    while (std::getline(std::cin, linhaentrada)) {
        QElapsedTimer t;
        t.start();
        try {
            db::appendParadox(QString::fromStdString(linhaentrada), kCampos, linha());
            std::printf("%.9f\n", t.nsecsElapsed() / 1e9);
        } catch (const db::DbError& e) {
            std::printf("erro %s\n", e.text().toUtf8().constData());
        }
        std::fflush(stdout);
    }
    return 0;
}

// The other workstation's append to `caminho`, its seconds; negative when it failed.
double outroanexa(QProcess& outro, const QString& caminho)
{
    outro.write(caminho.toUtf8() + '\n');
    while (!outro.canReadLine())
        if (!outro.waitForReadyRead(60000))
            return -1;
    const QByteArray r = outro.readLine().trimmed();
    bool ok = false;
    const double s = r.toDouble(&ok);
    if (!ok)
        std::fprintf(stderr, "the other writer: %s\n", r.constData());
    return ok ? s : -1;
}

struct Alternados {
    double programa = 0;  // median of this process's appends, in seconds
    double outro = 0;     // median of the other writer's appends
    double piso = 0;      // median of the floor
    double razao = 0;     // median of each of this process's appends over the floor beside it
    bool ok = true;
};

// The two writers in turn on `caminho`, each append of this process followed by the floor, after one
// round of warm-up (each writer's first append checks the table whole).
Alternados alternados(QProcess& outro, const QString& caminho, const Piso& piso, int vezes)
{
    Alternados r;
    std::vector<double> a, o, b, q;
    for (int i = -1; i < vezes && r.ok; ++i) {
        const double s = outroanexa(outro, caminho);
        QElapsedTimer t;
        t.start();
        try {
            db::appendParadox(caminho, kCampos, linha());
        } catch (const db::DbError& e) {
            std::fprintf(stderr, "%s\n", e.text().toUtf8().constData());
            r.ok = false;
        }
        const double p = t.nsecsElapsed() / 1e9;
        t.restart();
        r.ok = r.ok && s >= 0 && piso();
        const double f = t.nsecsElapsed() / 1e9;
        if (i < 0)
            continue;
        o.push_back(s);
        a.push_back(p);
        b.push_back(f);
        q.push_back(p / f);
    }
    if (r.ok) {
        r.programa = benchsupport::mediana(a);
        r.outro = benchsupport::mediana(o);
        r.piso = benchsupport::mediana(b);
        r.razao = benchsupport::mediana(q);
    }
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--escritor") == 0)
        return escritor();
    benchmark::Initialize(&argc, argv);
    QTemporaryDir pasta(QDir(qEnvironmentVariable("CLINICA_BENCH_PASTA", QDir::tempPath())).filePath(QStringLiteral("paradox-XXXXXX")));
    const int tamanhos[] = {10000, 1000000};
    for (int i = 0; i < 2; ++i) {
        g_tabelas[i] = QDir(pasta.path()).filePath(QStringLiteral("%1/Fatura.DB").arg(tamanhos[i]));
        QDir().mkpath(QFileInfo(g_tabelas[i]).path());
        if (!criatabela(g_tabelas[i], tamanhos[i])) {
            std::fprintf(stderr, "the table of %d rows could not be made\n", tamanhos[i]);
            return 1;
        }
        // The first append checks the table whole (and must take it as sound); the later ones are
        // measured.
        try {
            db::appendParadox(g_tabelas[i], kCampos, linha());
        } catch (const db::DbError& e) {
            std::fprintf(stderr, "%s\n", e.text().toUtf8().constData());
            return 1;
        }
        g_gemeas[i] = QDir(pasta.path()).filePath(QStringLiteral("%1/piso/Fatura.DB").arg(tamanhos[i]));
        QDir().mkpath(QFileInfo(g_gemeas[i]).path());
        if (!QFile::copy(g_tabelas[i], g_gemeas[i]))
            return 1;
        std::fprintf(stderr, "Fatura.DB of %d rows: %lld bytes\n", tamanhos[i],
                     static_cast<long long>(QFileInfo(g_tabelas[i]).size()));
    }
    // Program and floor in turn on each table, so the disk's moods fall on both alike.
    double medio[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Piso piso(g_gemeas[i]);
        const benchsupport::Pares p = benchsupport::pares(
            301, [&] { db::appendParadox(g_tabelas[i], kCampos, linha()); }, [&] { piso(); });
        medio[i] = p.programa;
        std::printf("append to Fatura.DB of %d rows: program %.3f ms, floor %.3f ms, median pair ratio %.2f\n",
                    tamanhos[i], p.programa * 1000, p.piso * 1000, p.razao);
    }
    std::printf("append at 1,000,000 rows / at 10,000 rows: %.2f\n", medio[1] / medio[0]);
    std::fflush(stdout);
    QProcess outro;
    outro.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    outro.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--escritor")});
    if (!outro.waitForStarted()) {
        std::fprintf(stderr, "the other writer did not start\n");
        return 1;
    }
    double alternado[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Piso piso(g_gemeas[i]);
        const Alternados a = alternados(outro, g_tabelas[i], piso, 301);
        if (!a.ok)
            return 1;
        alternado[i] = a.programa;
        std::printf("two writers in turn on Fatura.DB of %d rows: this one %.3f ms, the other %.3f ms, floor %.3f ms, "
                    "median pair ratio %.2f\n",
                    tamanhos[i], a.programa * 1000, a.outro * 1000, a.piso * 1000, a.razao);
    }
    std::printf("two writers, append at 1,000,000 rows / at 10,000 rows: %.2f\n", alternado[1] / alternado[0]);
    std::fflush(stdout);
    outro.closeWriteChannel();
    outro.waitForFinished();
    benchmark::RegisterBenchmark("AnexaFatura", BM_Anexa)->Arg(10000)->Arg(1000000)->UseRealTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PisoRegistroEContagem", BM_Piso)->Arg(10000)->Arg(1000000)->UseRealTime()->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "databases.h"

#include "platform/db/query.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSqlRecord>
#include <QStringEncoder>
#include <stdexcept>

namespace testing_support {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::optional<QByteArray> golden(const QString& folder, const QString& name, const QByteArray& contents,
                                 const char* writeVariable)
{
    const QString path = QStringLiteral(CLINICA_SOURCE_DIR "/") + folder + QLatin1Char('/') + name;
    if (qEnvironmentVariableIsSet(writeVariable)) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(contents);
        return std::nullopt;
    }
    return readFile(path);
}

QStringList filesContaining(const QString& dir, const QByteArray& text)
{
    QStringList nomes;
    const QDir pasta(dir);
    for (const QString& nome : pasta.entryList(QDir::Files | QDir::Hidden))
        if (readFile(pasta.filePath(nome)).contains(text))
            nomes << nome;
    return nomes;
}

QVariantMap firstRow(const QSqlDatabase& db, const QString& sql,
                     std::initializer_list<std::pair<QString, QVariant>> params)
{
    ::db::Query q(db, sql);
    for (const auto& [nome, valor] : params)
        q.bind(nome, valor);
    return q.first() ? q.row() : QVariantMap();
}

bool copyTree(const QString& from, const QString& to)
{
    QDir src(from);
    if (!src.exists())
        return false;
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QString rel = src.relativeFilePath(p);
        if (it.fileInfo().isDir())
            QDir().mkpath(to + QLatin1Char('/') + rel);
        else if (!QFile::copy(p, to + QLatin1Char('/') + rel))
            return false;
    }
    return true;
}

// Runs one command of the set's creation; throws with its output when it fails.
static void roda(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(("cannot create the test databases: " + programa + " " + args.join(' ') + "\n" +
                                  QString::fromLocal8Bit(p.readAll()))
                                     .toStdString());
}

QString templateDir()
{
    // The demo rows are dated from the day their databases are made, so each day the tests run on
    // gets a set of its own, made by the first test process that needs it; a new build of the program
    // that makes them (the schema and demo rows are inside it) makes a new set.
    const QString raiz = QStringLiteral(CLINICA_TESTDB_DIR);
    const qint64 programa = QFileInfo(QStringLiteral(CLINICA_BANCO)).lastModified().toMSecsSinceEpoch();
    const QString pasta = raiz + QStringLiteral("/") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                          QStringLiteral("-") + QString::number(programa);
    const QString pronto = pasta + QStringLiteral("/pronto");
    if (QFile::exists(pronto))
        return pasta;
    QDir().mkpath(raiz);
    QLockFile trava(raiz + QStringLiteral("/criacao.lock"));
    // A set takes longer than the default stale time, and a shifted clock makes every age look
    // stale: only a holder that is no longer running leaves the lock behind.
    trava.setStaleLockTime(0);
    if (!trava.lock())
        throw std::runtime_error("cannot lock the test databases' folder");
    if (QFile::exists(pronto))
        return pasta;
    QDir(pasta).removeRecursively();
    roda(QStringLiteral(CLINICA_BANCO), {QStringLiteral("--prefixo"), pasta + QStringLiteral("/base"),
                                         QStringLiteral("--empresa"), QStringLiteral("1"), QStringLiteral("--demo"),
                                         QStringLiteral("--config"), pasta});
    // The copies are thrown away after each test: they need not wait for the disk at each commit.
    const QString gfix = QStandardPaths::findExecutable(QStringLiteral("gfix"));
    if (!gfix.isEmpty()) {
        QDirIterator it(pasta + QStringLiteral("/base"), {QStringLiteral("*.gdb")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            roda(gfix, {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-write"),
                        QStringLiteral("async"), it.next()});
    }
    QFile marca(pronto);
    if (!marca.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot mark the test databases ready");
    return pasta;
}

static QStringList templateLines()
{
    QFile f(templateDir() + QStringLiteral("/config.qcf"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("test databases missing");
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
}

QString TestWorkspace::templatePasswordLine() { return templateLines().value(1); }

TestWorkspace::TestWorkspace(bool databases)
{
    m_previous = QDir::currentPath();
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    if (databases) {
        if (!copyTree(templateDir() + QStringLiteral("/base"), prefix()))
            throw std::runtime_error("cannot copy the test databases");
        writeConfig(prefix());
    }
    QDir::setCurrent(m_dir.path());
}

TestWorkspace::~TestWorkspace() { QDir::setCurrent(m_previous); }

void TestWorkspace::writeConfig(const QString& line1, const QString& line2, const QString& line3)
{
    const QStringList t = templateLines();
    const QString l2 = line2.isNull() ? t.value(1) : line2;
    const QString l3 = line3.isNull() ? t.value(2) : line3;
    // As an installation writes it: Windows-1252 text that only its owner reads.
    QStringEncoder cp1252("windows-1252");
    writeFile(QStringLiteral("config.qcf"), cp1252.encode(line1 + "\r\n" + l2 + "\r\n" + l3 + "\r\n"));
    QFile::setPermissions(m_dir.filePath(QStringLiteral("config.qcf")), QFile::ReadOwner | QFile::WriteOwner);
}

void TestWorkspace::writeFile(const QString& name, const QByteArray& content)
{
    QFile f(m_dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write test file");
    f.write(content);
}

}  // namespace testing_support

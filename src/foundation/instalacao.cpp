#include "foundation/instalacao.h"

#include "foundation/regras/configqcf.h"
#include "platform/db/sinais.h"
#include "platform/os/settings.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <stdexcept>

namespace {

QString isql() { return os::workstationSetting(QStringLiteral("banco/isql"), QStringLiteral("isql-fb")).toString(); }

QByteArray recurso(const QString& nome)
{
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("missing resource " + nome).toStdString());
    return f.readAll();
}

QString literal(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

void roda(const QByteArray& script, const QString& senha)
{
    QTemporaryFile f(QDir::tempPath() + QStringLiteral("/clinica-ddl-XXXXXX.sql"));
    if (!f.open())
        throw std::runtime_error("cannot write a temporary file");
    f.write(script);
    f.flush();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The password goes through the environment, which only the owner of the process can read;
    // a command line is visible to every user of the machine.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    env.insert(QStringLiteral("ISC_PASSWORD"), senha);
    p.setProcessEnvironment(env);
    // The tool ends with this process, however it ends: no orphan goes on writing a database.
    const pid_t pai = getpid();
    p.setChildProcessModifier([pai] {
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != pai)
            _exit(127);
    });
    p.start(isql(), {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                     QStringLiteral("-i"), f.fileName()});
    if (!p.waitForStarted(30000))
        throw std::runtime_error("isql-fb could not be started");
    p.waitForFinished(600000);
    const QByteArray out = p.readAll();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(("isql-fb failed:\n" + out).toStdString());
}

// The name a database is made under until the whole installation is put in place.
QString emconstrucao(const QString& caminho) { return caminho + QStringLiteral(".tmp"); }

}  // namespace

void executascript(const QString& banco, const QString& nome, const QString& senha)
{
    QByteArray s = "SET AUTODDL ON;\nCONNECT " + literal(banco).toUtf8() + ";\n";
    s += recurso(nome);
    s += "\nCOMMIT;\n";
    roda(s, senha);
}

void criabancos(const QString& prefixo, const QString& empresa, bool demo, const QString& senha,
                const std::function<void()>& conclui)
{
    if (!empresavalida(empresa))
        throw std::runtime_error("invalid company folder");
    const CaminhosBanco c = caminhosbanco(QDir(prefixo).absolutePath(), empresa);
    const std::pair<QString, QString> bancos[] = {
        {c.bdqhm, QStringLiteral("bdqhm")},
        {c.bdqhmimg, QStringLiteral("bdqhmimg")},
        {c.bdqrv, QStringLiteral("bdqrv")},
        {c.bdqrvalmx, QStringLiteral("bdqrvalmx")},
    };
    for (const auto& [caminho, nome] : bancos)
        if (QFileInfo::exists(caminho))
            throw std::runtime_error(("database exists: " + caminho).toStdString());
    for (const auto& [caminho, nome] : bancos) {
        const QString novo = emconstrucao(caminho);
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        // What a creation cut short left under this name is made again.
        if (QFileInfo::exists(novo) && !QFile::remove(novo))
            throw std::runtime_error(("cannot remove " + novo).toStdString());
        QByteArray s = "SET AUTODDL ON;\nCREATE DATABASE " + literal(novo).toUtf8() +
                       " PAGE_SIZE 16384 DEFAULT CHARACTER SET WIN1252;\n";
        s += recurso(QStringLiteral(":/db/") + nome + QStringLiteral(".sql"));
        s += "\nCOMMIT;\n";
        const QString demoSql = QStringLiteral(":/db/demo/") + nome + QStringLiteral(".sql");
        if (demo && QFile::exists(demoSql)) {
            s += recurso(demoSql);
            s += "\nCOMMIT;\n";
            // Further demo rows by subject ("bdqhm-contas.sql"), in name order.
            const QStringList extras =
                QDir(QStringLiteral(":/db/demo")).entryList({nome + QStringLiteral("-*.sql")}, QDir::Files, QDir::Name);
            for (const QString& extra : extras) {
                s += recurso(QStringLiteral(":/db/demo/") + extra);
                s += "\nCOMMIT;\n";
            }
        }
        roda(s, senha);
    }
    const db::StopDeferral inteira;
    QStringList postos;
    try {
        for (const auto& [caminho, nome] : bancos) {
            // A rename never replaces a file: a database made meanwhile by someone else is kept.
            if (!QFile::rename(emconstrucao(caminho), caminho))
                throw std::runtime_error(
                    (QFileInfo::exists(caminho) ? "database exists: " + caminho : "cannot put in place " + caminho)
                        .toStdString());
            postos << caminho;
        }
        if (conclui)
            conclui();
    } catch (...) {
        for (const QString& caminho : postos)
            QFile::remove(caminho);
        throw;
    }
}

bool criaestacaoini(const QString& pasta)
{
    QFile f(QDir(pasta).absoluteFilePath(QStringLiteral("estacao.ini")));
    if (f.exists())
        return false;
    // Created readable by its owner only: the workstation's passwords are kept here.
    const QFile::Permissions dono = QFile::ReadOwner | QFile::WriteOwner;
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, dono) || !f.setPermissions(dono))
        throw std::runtime_error(("cannot write " + f.fileName()).toStdString());
    // A new installation transfers files and publishes to the web databases only over TLS.
    const QByteArray texto = "[ftp]\nexigetls=true\n[laudoweb]\nexigetls=true\n[anexosweb]\nexigetls=true\n";
    if (f.write(texto) != texto.size() || !f.flush())
        throw std::runtime_error(("cannot write " + f.fileName()).toStdString());
    return true;
}

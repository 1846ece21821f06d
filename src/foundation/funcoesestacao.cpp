/*
 * Desktop helpers: a single-instance guard, file opening and an image-server download. The guard
 * pairs a lock file in the temp folder with a local server, both named by chaveinstancia. The
 * first copy to take the lock listens; a later copy finding it held may write one byte to that
 * server, which makes the first copy raise its visible windows. The guard's state lives in three
 * file-level globals, so definenomeinstancia must run before the first jaexecutando to change the
 * name.
 */
#include "foundation/funcoesestacao.h"

#include "platform/net/ftp.h"
#include "platform/os/settings.h"

#include <unistd.h>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QUrl>
#include <QWidget>

// ---- single-instance guard ----
namespace {
QString g_nomeinstancia;
QLockFile* g_trava = nullptr;
QLocalServer* g_servidor = nullptr;

// Turns the name into a key usable as a file and socket name: every character that is not an ASCII
// letter or digit becomes '_', and the user id is appended so each user has a guard of their own.
// Example: "QUENOR (Atend. Clínico)" for uid 1000 gives "QUENOR__Atend__Cl_nico_-1000".
QString chaveinstancia()
{
    QString n = g_nomeinstancia.isEmpty() ? QApplication::applicationDisplayName() : g_nomeinstancia;
    QString r;
    for (QChar c : n)
        r += c.isLetterOrNumber() && c.unicode() < 128 ? c : QLatin1Char('_');
    return r + QLatin1Char('-') + QString::number(qulonglong(getuid()));
}

void trazparafrente()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        if (w->isMinimized())
            w->showNormal();
        w->raise();
        w->activateWindow();
    }
}
}  // namespace

void definenomeinstancia(const QString& nome) { g_nomeinstancia = nome; }

bool jaexecutando(bool encerra)
{
    if (g_trava)
        return false;  // this copy holds the guard
    const QString chave = chaveinstancia();
    auto* trava = new QLockFile(QDir::temp().absoluteFilePath(chave + QStringLiteral(".lock")));
    trava->setStaleLockTime(0);
    if (trava->tryLock(0)) {
        g_trava = trava;
        // A socket left by a copy that ended without closing would make listen fail; it is removed
        // first, and only once this copy holds the lock.
        QLocalServer::removeServer(chave);
        g_servidor = new QLocalServer(qApp);
        QObject::connect(g_servidor, &QLocalServer::newConnection, [] {
            while (QLocalSocket* s = g_servidor->nextPendingConnection()) {
                s->deleteLater();
                trazparafrente();
            }
        });
        g_servidor->listen(chave);
        return false;
    }
    // LockFailedError means another process holds the lock; any other failure (permissions,
    // unknown) is treated as no other copy running.
    const bool outra = trava->error() == QLockFile::LockFailedError;
    delete trava;
    if (!outra)
        return false;  // the guard cannot be created: go on
    if (encerra) {
        QLocalSocket s;
        s.connectToServer(chave);
        if (s.waitForConnected(2000)) {
            s.write("1");
            s.waitForBytesWritten(1000);
            s.disconnectFromServer();
        }
        // Queued, so the exit takes effect once an event loop processes it; an exit called before
        // any loop runs would have no effect.
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
    return true;
}

bool impressorapronta()
{
    // Callers go on to print: a port that cannot take the job says so when the text is sent.
    return true;
}

void abredocumento(const QString& caminho) { QDesktopServices::openUrl(QUrl::fromLocalFile(caminho)); }

void baixaarquivoftp(const QString& arquivo)
{
    net::FtpServer s;
    s.host = os::workstationSetting(QStringLiteral("ftpimagem/servidor")).toString();
    s.port = os::workstationSetting(QStringLiteral("ftpimagem/porta"), 21).toInt();
    s.user = os::workstationSetting(QStringLiteral("ftpimagem/usuario"), QStringLiteral("quenor_imagem")).toString();
    s.password = os::workstationSetting(QStringLiteral("ftpimagem/senha")).toString();
    s.requireTls = os::workstationSetting(QStringLiteral("ftp/exigetls"), false).toBool();
    const QString destino = QDir::current().absoluteFilePath(QStringLiteral("temp.pdf"));
    // An older document never survives a call.
    if (QFile::exists(destino) && !QFile::remove(destino))
        throw net::NetError(QStringLiteral("Não foi possível substituir temp.pdf"));
    // The old temp.pdf is already removed at this point, even when no server is configured and the
    // call throws.
    if (s.host.isEmpty())
        throw net::NetError(QStringLiteral("Servidor de imagens não configurado"));
    net::ftpDownload(s, arquivo, destino);
    // A document is opened only if it is what its name says.
    if (arquivo.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        QFile f(destino);
        const bool pdf = f.open(QIODevice::ReadOnly) && f.read(4) == "%PDF";
        f.close();
        if (!pdf) {
            QFile::remove(destino);
            throw net::NetError(QStringLiteral("O arquivo recebido não é um PDF"));
        }
    }
}

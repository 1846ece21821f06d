/*
 * Converts text to Windows-1252 bytes, holds them in memory and delivers them on close() to the
 * target that a port name maps to in the workstation's [portas] settings. A target is a device
 * node written directly, a print queue fed through an lp program, or a file. portTarget() parses
 * the setting, targetReady() tests a target, and open() reports a failed test to the user. When
 * delivery fails, close() appends the bytes to a spool file named after the port and tells the
 * user where they went.
 */
#include "platform/print/textport.h"

#include "platform/os/settings.h"
#include "platform/ui/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace print {

QByteArray toWindows1252(const QString& text)
{
    // NFC composes a letter plus a combining accent into the single character Windows-1252 has;
    // the whole string is encoded at once unless some character is missing.
    const QString nfc = text.normalized(QString::NormalizationForm_C);
    QStringEncoder enc("windows-1252");
    QByteArray out = enc(nfc);
    if (!enc.hasError())
        return out;
    // The encoder marks a missing character with the control code SUB, which a printer would act on.
    out.clear();
    out.reserve(nfc.size());
    for (qsizetype i = 0; i < nfc.size(); ++i) {
        // A surrogate pair is encoded as one unit, so a character outside the BMP becomes one "?"
        // instead of two.
        const qsizetype n = nfc.at(i).isHighSurrogate() && i + 1 < nfc.size() ? 2 : 1;
        QStringEncoder one("windows-1252");
        const QByteArray b = one(QStringView(nfc).mid(i, n));
        out += one.hasError() || b.size() != 1 ? QByteArray("?") : b;
        i += n - 1;
    }
    return out;
}

QString fromTextFile(const QByteArray& bytes)
{
    // Strict UTF-8 first; any invalid sequence makes the whole input be read as Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8(bytes);
    if (!utf8.hasError())
        return s;
    QStringDecoder cp("windows-1252");
    return cp(bytes);
}

QString portKey(const QString& port)
{
    // For example " \\srv\lpt1: " becomes "SRV/LPT1": trimmed, trailing colons cut, backslashes
    // turned into slashes, leading slashes removed, upper-cased.
    QString k = port.trimmed();
    while (k.endsWith(QLatin1Char(':')))
        k.chop(1);
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (k.startsWith(QLatin1Char('/')))
        k.remove(0, 1);
    return k.toUpper();
}

QString spoolFile(const QString& port)
{
    QString name = portKey(port);
    // Characters other than letters, digits, '-' and '.' become '_', so "SRV/LPT1" gives
    // "SRV_LPT1.txt" in the current directory.
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('.')))
            c = QLatin1Char('_');
    if (name.isEmpty())
        name = QStringLiteral("IMPRESSORA");
    return QDir::current().absoluteFilePath(name + QStringLiteral(".txt"));
}

namespace {

// The [portas] entry of a port, empty when there is none.
QString portSetting(const QString& port)
{
    QVariant v;
    // Tries the normalized key, then the name as written, then lower case; the first valid setting
    // wins.
    for (const QString& k : {portKey(port), port.trimmed(), port.trimmed().toLower()}) {
        if (k.isEmpty())
            continue;
        v = os::workstationSetting(QStringLiteral("portas/") + k);
        if (v.isValid())
            break;
    }
    // An ini value holding a comma is read back as a list.
    return (v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(',')) : v.toString()).trimmed();
}

}  // namespace

bool portMapped(const QString& port) { return !portSetting(port).isEmpty(); }

PortTarget portTarget(const QString& port)
{
    const QString value = portSetting(port);
    // A port with no setting is appended to its spool file.
    if (value.isEmpty())
        return {PortKind::File, spoolFile(port), true};

    // "dispositivo:/dev/usb/lp0" gives a device and "fila:x" a queue. Any other value, or one
    // without a colon after its first character, is a file path relative to the current directory,
    // with an "arquivo:" prefix removed.
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    const QString kind = colon > 0 ? value.left(colon).trimmed().toLower() : QString();
    const QString rest = colon > 0 ? value.mid(colon + 1).trimmed() : value;
    if (kind == QLatin1String("dispositivo"))
        return {PortKind::Device, rest, false};
    if (kind == QLatin1String("fila"))
        return {PortKind::Queue, rest, false};
    const QString path = kind == QLatin1String("arquivo") ? rest : value;
    return {PortKind::File, QDir::current().absoluteFilePath(path), true};
}

namespace {

QString lpProgram() { return os::workstationSetting(QStringLiteral("impressao/lp"), QStringLiteral("lp")).toString(); }

QString findProgram(const QString& program)
{
    // A name with a slash must be an existing executable file; otherwise it is searched for on
    // PATH.
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo fi(program);
        return fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

QString describe(const PortTarget& t)
{
    switch (t.kind) {
    case PortKind::Device:
        return QStringLiteral("dispositivo %1").arg(t.path);
    case PortKind::Queue:
        return QStringLiteral("fila %1").arg(t.path);
    case PortKind::File:
        break;
    }
    return QStringLiteral("arquivo %1").arg(t.path);
}

}  // namespace

bool targetReady(const PortTarget& target, QString* why)
{
    auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    switch (target.kind) {
    case PortKind::Device: {
        if (target.path.isEmpty())
            return fail(QStringLiteral("nenhum dispositivo informado"));
        // Non-blocking, so an offline parallel printer answers instead of hanging the window.
        const QByteArray p = QFile::encodeName(target.path);
        // The descriptor is closed at once, since this only tests whether the device accepts a
        // writer now.
        const int fd = ::open(p.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return fail(QString::fromLocal8Bit(std::strerror(errno)));
        ::close(fd);
        return true;
    }
    case PortKind::Queue: {
        if (findProgram(lpProgram()).isEmpty())
            return fail(QStringLiteral("o programa %1 não está instalado").arg(lpProgram()));
        const QPrinterInfo info = QPrinterInfo::printerInfo(target.path);
        if (info.isNull())
            return fail(QStringLiteral("a fila %1 não existe").arg(target.path));
        // Only the Error and Aborted states are refused; idle or busy queues pass.
        if (info.state() == QPrinter::Error || info.state() == QPrinter::Aborted)
            return fail(QStringLiteral("a fila %1 está parada").arg(target.path));
        return true;
    }
    case PortKind::File: {
        const QFileInfo fi(target.path);
        // An existing path must be a writable regular file; otherwise its folder must exist and be
        // writable so the file can be created.
        if (fi.exists())
            return fi.isFile() && fi.isWritable() ? true : fail(QStringLiteral("sem permissão de escrita"));
        const QFileInfo dir(fi.absolutePath());
        if (!dir.isDir())
            return fail(QStringLiteral("a pasta %1 não existe").arg(fi.absolutePath()));
        return dir.isWritable() ? true : fail(QStringLiteral("sem permissão de escrita na pasta"));
    }
    }
    return fail(QString());
}

bool portReady(const QString& port, QString* why)
{
    // A name that reduces to an empty key is refused before lookup, which would otherwise map it
    // to the spool file.
    if (portKey(port).isEmpty()) {
        if (why)
            *why = QStringLiteral("nenhuma porta informada");
        return false;
    }
    return targetReady(portTarget(port), why);
}

// m_unmapped remembers that the name had no setting, so close() can tell the user which file got
// the text.
TextPort::TextPort(const QString& port) : m_port(port), m_target(portTarget(port)), m_unmapped(!portMapped(port)) {}

TextPort::TextPort(const PortTarget& target, const QString& port)
    : m_port(port.isEmpty() ? target.path : port), m_target(target)
{
}

TextPort TextPort::file(const QString& path)
{
    // Not appending, so the file is replaced; the path is made absolute now, so a later change of
    // the current directory does not move it.
    return TextPort(PortTarget{PortKind::File, QDir::current().absoluteFilePath(path), false}, path);
}

TextPort::~TextPort()
{
    // A job that was never closed is sent here; an empty one creates or replaces no file.
    if (!m_closed && !m_bytes.isEmpty())
        close();
}

bool TextPort::open()
{
    QString why;
    if (targetReady(m_target, &why))
        return true;
    m_error =
        QStringLiteral("Não foi possível abrir a porta de impressão %1 (%2): %3.").arg(m_port, describe(m_target), why);
    ui::mensagem(m_error, ui::MessageKind::Warning);
    return false;
}

// Bytes only accumulate, and nothing reaches the target before close().
void TextPort::write(const QString& text) { m_bytes += toWindows1252(text); }

void TextPort::writeLine(const QString& text)
{
    write(text);
    // Line ends are always CR LF, whatever the platform.
    m_bytes += "\r\n";
}

void TextPort::formFeed() { m_bytes += kFormFeed; }

void TextPort::condensed(bool on) { m_bytes += on ? kCondensedOn : kCondensedOff; }

bool TextPort::deliver(const PortTarget& target, QString* error) const
{
    switch (target.kind) {
    case PortKind::File: {
        QFile f(target.path);
        if (!f.open(target.append ? QIODevice::WriteOnly | QIODevice::Append
                                  : QIODevice::WriteOnly | QIODevice::Truncate)) {
            *error = f.errorString();
            return false;
        }
        if (f.write(m_bytes) != m_bytes.size() || !f.flush()) {
            *error = f.errorString();
            return false;
        }
        return true;
    }
    case PortKind::Device: {
        QFile f(target.path);
        // ExistingOnly keeps a missing device node from being created as a plain file.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered | QIODevice::ExistingOnly)) {
            *error = f.errorString();
            return false;
        }
        if (f.write(m_bytes) != m_bytes.size()) {
            *error = f.errorString();
            return false;
        }
        return true;
    }
    case PortKind::Queue: {
        // An empty job does not start lp at all.
        if (m_bytes.isEmpty())
            return true;
        const QString program = findProgram(lpProgram());
        if (program.isEmpty()) {
            *error = QStringLiteral("o programa %1 não está instalado").arg(lpProgram());
            return false;
        }
        // Arguments go as a list: the queue name never passes through a shell.
        QProcess lp;
        // The raw option asks lp to pass the bytes, control codes included, without filtering.
        lp.start(program, {QStringLiteral("-d"), target.path, QStringLiteral("-o"), QStringLiteral("raw")});
        if (!lp.waitForStarted(10000)) {
            *error = lp.errorString();
            return false;
        }
        lp.write(m_bytes);
        lp.closeWriteChannel();
        // After the 60-second limit the process is killed and given a moment to exit before the
        // failure is reported.
        if (!lp.waitForFinished(60000)) {
            lp.kill();
            lp.waitForFinished(1000);
            *error = QStringLiteral("o programa %1 não respondeu").arg(program);
            return false;
        }
        // lp's own error text is preferred; without it the exit code is shown.
        if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
            const QString err = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
            *error =
                err.isEmpty() ? QStringLiteral("%1 terminou com o código %2").arg(program).arg(lp.exitCode()) : err;
            return false;
        }
        return true;
    }
    }
    return false;
}

bool TextPort::close()
{
    // A repeated close() reports how the first delivery went without delivering again.
    if (m_closed)
        return m_error.isEmpty();
    m_closed = true;
    m_error.clear();
    m_keptIn.clear();
    QString why;
    if (deliver(m_target, &why)) {
        if (m_tellUnmapped && m_unmapped && !m_bytes.isEmpty())
            ui::mensagem(QStringLiteral("A porta %1 não está configurada nesta estação (estacao.ini, grupo [portas]): "
                                        "a impressão foi gravada no arquivo %2.")
                             .arg(m_port.trimmed(), m_target.path),
                         ui::MessageKind::Information);
        return true;
    }

    m_error = QStringLiteral("Não foi possível imprimir na porta %1 (%2): %3.").arg(m_port, describe(m_target), why);
    // A failed delivery falls back to appending to the port's spool file, unless the target was
    // that same file, which has just failed.
    const PortTarget spool{PortKind::File, spoolFile(m_port.isEmpty() ? QStringLiteral("IMPRESSORA") : m_port), true};
    QString spoolWhy;
    const bool sameFile = m_target.kind == PortKind::File &&
                          QFileInfo(m_target.path).absoluteFilePath() == QFileInfo(spool.path).absoluteFilePath();
    // With no bytes there is nothing to keep, and the message only reports the failure.
    if (!m_bytes.isEmpty() && !sameFile && deliver(spool, &spoolWhy)) {
        m_keptIn = spool.path;
        m_error += QStringLiteral(" O texto foi guardado em %1.").arg(spool.path);
    } else if (!m_bytes.isEmpty()) {
        m_error += QStringLiteral(" O texto não pôde ser guardado.");
    }
    ui::mensagem(m_error, ui::MessageKind::Warning);
    return false;
}

}  // namespace print

#pragma once
// Fixed-column text for dot-matrix printers: bytes in Windows-1252 with the printer's control codes,
// sent to a port name ("LPT1", "lpt1:", "COM4", "\\SERVIDOR\EPSON").
//
// The workstation settings ("estacao.ini" in the working folder) say where each port leads, in the
// group [portas], the port name in upper case as key (a share name without its leading backslashes):
//     LPT1=dispositivo:/dev/usb/lp0       a device file
//     LPT2=fila:epson                     a raw print queue, through "lp -d epson -o raw"
//     COM4=arquivo:/srv/spool/com4.txt    a file (relative paths start at the working folder)
// A port without an entry goes to the spool file "<PORT>.txt" in the working folder (a job can ask to
// tell the user so). Files are appended to, so no earlier job is lost. [impressao] lp= names another
// program in place of "lp".
#include <QByteArray>
#include <QString>

namespace print {

// Control codes of the text printouts.
inline constexpr char kFormFeed = 12;
inline constexpr char kCondensedOn = 15;
inline constexpr char kCondensedOff = 18;

// Text as the printers and the text files of the printouts take it. A character without a
// Windows-1252 byte becomes "?".
QByteArray toWindows1252(const QString& text);
// A text file of a printout: UTF-8 when it reads as such, Windows-1252 otherwise.
QString fromTextFile(const QByteArray& bytes);

enum class PortKind { File, Device, Queue };

struct PortTarget {
    PortKind kind = PortKind::File;
    QString path;        // file or device path, or queue name
    bool append = true;  // files: add to the end rather than replace
};

// The settings key of a port name: upper case, no trailing ":", a share name's backslashes as "/".
QString portKey(const QString& port);
// Where a port name leads on this workstation.
PortTarget portTarget(const QString& port);
// True when the workstation settings say where the port leads.
bool portMapped(const QString& port);
// True when text sent to the port now would be taken: the device opens for writing, the queue is
// known to the print system and not stopped, the file can be written. `why` gets the reason otherwise.
bool portReady(const QString& port, QString* why = nullptr);
bool targetReady(const PortTarget& target, QString* why = nullptr);

// One print job to a port. The text is kept in memory and sent on close(), so a port that fails
// loses nothing: the text then goes to the spool file of the port in the working folder and the
// user is told where it is.
class TextPort {
public:
    explicit TextPort(const QString& port);
    explicit TextPort(const PortTarget& target, const QString& port = QString());
    // A text file replaced by this job (the files that the report viewers show).
    static TextPort file(const QString& path);
    // Sends what is still unsent.
    ~TextPort();
    TextPort(TextPort&&) = default;

    const QString& port() const { return m_port; }
    const PortTarget& target() const { return m_target; }

    // Checks that the port takes text now; on failure tells the user and returns false.
    bool open();
    void write(const QString& text);
    // The text and a line end (CR LF).
    void writeLine(const QString& text = QString());
    void formFeed();
    void condensed(bool on);
    const QByteArray& bytes() const { return m_bytes; }

    // When on, a job with text sent to a port that the settings do not map tells the user which spool
    // file it went to (off by default).
    void setTellUnmapped(bool on) { m_tellUnmapped = on; }

    // Sends the job. On failure the user is told what failed and where the text was kept.
    bool close();
    bool isClosed() const { return m_closed; }
    QString errorString() const { return m_error; }
    // The file that holds the text of a job that could not be sent (empty when nothing was kept).
    QString keptIn() const { return m_keptIn; }

private:
    bool deliver(const PortTarget& target, QString* error) const;

    QString m_port;
    PortTarget m_target;
    QByteArray m_bytes;
    QString m_error;
    QString m_keptIn;
    bool m_closed = false;
    bool m_unmapped = false;
    bool m_tellUnmapped = false;
};

// Spool file of a port in the working folder ("LPT1.txt").
QString spoolFile(const QString& port);

}  // namespace print

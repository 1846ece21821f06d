// The text port: exact bytes, where each port leads, readiness and what happens when a port fails.
#include "platform/print/textport.h"
#include "support/script.h"
#include "workdir.h"

#include <QFileInfo>
#include <functional>

using print::TextPort;

namespace {

// Each row of the byte table holds a name for the test label, what to write, and the exact bytes
// expected in the spool file.
struct BytesCase {
    const char* name;
    std::function<void(TextPort&)> write;
    QByteArray expected;
};

// This lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const BytesCase& c, std::ostream* os) { *os << c.name; }

// Each row runs in the working folder, where an unmapped port's spool file lands.
class printTextPortBytes : public WorkingFolder, public ::testing::WithParamInterface<BytesCase> {};

TEST_P(printTextPortBytes, SpoolFileHoldsExactBytes)
{
    testing_support::ScriptedUser user;
    {
        // LPT1 has no settings here, so its bytes go to LPT1.txt in the working folder.
        TextPort port(QStringLiteral("LPT1"));
        ASSERT_TRUE(port.open());
        GetParam().write(port);
        // The port is closed and destroyed before the file is read.
        ASSERT_TRUE(port.close());
    }
    EXPECT_EQ(read(path(QStringLiteral("LPT1.txt"))), GetParam().expected);
    // A plain spool job tells the user nothing.
    EXPECT_TRUE(user.messages.isEmpty());
}

// Text becomes Windows-1252 bytes with lines ending in CR LF. A character outside that set becomes
// one '?', even when it takes a surrogate pair, and a decomposed accent is composed first. An
// empty job leaves an empty file.
INSTANTIATE_TEST_SUITE_P(
    Table, printTextPortBytes,
    ::testing::Values(
        BytesCase{"plain_line", [](TextPort& p) { p.writeLine(QStringLiteral("ABC 123")); }, "ABC 123\r\n"},
        BytesCase{"accents_windows1252", [](TextPort& p) { p.writeLine(QStringLiteral("Página ção É")); },
                  QByteArray("P\xE1gina \xE7\xE3o \xC9\r\n")},
        BytesCase{"euro_and_unmapped", [](TextPort& p) { p.write(QStringLiteral("€ \u4E2D \U0001F600")); },
                  QByteArray("\x80 ? ?")},
        BytesCase{"decomposed_accent", [](TextPort& p) { p.write(QStringLiteral("e\u0301")); }, QByteArray("\xE9")},
        BytesCase{"condensed_codes",
                  [](TextPort& p) {
                      // condensed(true) writes its code byte before the text and condensed(false)
                      // writes its own after the line, so the bytes follow the order of the calls.
                      p.condensed(true);
                      p.writeLine(QStringLiteral("x"));
                      p.condensed(false);
                  },
                  QByteArray("\x0Fx\r\n\x12")},
        BytesCase{"form_feeds_and_codes_in_text",
                  [](TextPort& p) {
                      p.writeLine(QStringLiteral("A"));
                      p.formFeed();
                      // Control characters inside the text go out unchanged as single bytes, the
                      // same byte formFeed() writes.
                      p.write(QString(QChar(15)) + QStringLiteral("B") + QChar(12));
                  },
                  QByteArray("A\r\n\x0C\x0F"
                             "B\x0C")},
        BytesCase{"empty_job", [](TextPort&) {}, QByteArray()}),
    [](const auto& info) { return std::string(info.param.name); });

class printTextPort : public WorkingFolder {};

TEST_F(printTextPort, PortNamesAndDefaultSpool)
{
    // portKey trims and upper-cases the name and drops a trailing colon. For a network path it
    // drops the leading backslashes and turns the rest into slashes.
    EXPECT_EQ(print::portKey(QStringLiteral(" lpt1: ")), QStringLiteral("LPT1"));
    EXPECT_EQ(print::portKey(QStringLiteral("\\\\servidor\\epson")), QStringLiteral("SERVIDOR/EPSON"));

    // Without settings, every port goes to its spool file here, jobs one after the other.
    testing_support::ScriptedUser user;
    // Both spellings give the same key, so both jobs go into one LPT1.txt, one after the other.
    for (const char* name : {"LPT1", "lpt1:"}) {
        TextPort port(QString::fromLatin1(name));
        EXPECT_EQ(port.target().kind, print::PortKind::File);
        port.writeLine(QString::fromLatin1(name));
        ASSERT_TRUE(port.close());
    }
    EXPECT_EQ(read(path(QStringLiteral("LPT1.txt"))), QByteArray("LPT1\r\nlpt1:\r\n"));
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_FALSE(print::portMapped(QStringLiteral("LPT1")));
    // An unmapped network port spools to a file named from its key, with the slash made an
    // underscore.
    EXPECT_EQ(print::portTarget(QStringLiteral("\\\\servidor\\epson")).path,
              path(QStringLiteral("SERVIDOR_EPSON.txt")));
}

TEST_F(printTextPort, SettingsMapPortsToDevicesQueuesAndFiles)
{
    QDir().mkpath(path(QStringLiteral("saida")));
    // Each entry gives a kind and a target after the colon. A key with a backslash matches the
    // network path form.
    settings(
        "[portas]\n"
        "LPT1=dispositivo:/dev/null\n"
        "LPT2=fila:etiquetas\n"
        "COM4=arquivo:saida/com4.txt\n"
        "SERVIDOR\\EPSON=fila:epson\n");
    struct Case {
        QString port;
        print::PortKind kind;
        QString path;
    };
    // Port names are matched through their key, so case, a colon and leading backslashes make no
    // difference. A relative file target is taken from the working folder, and LPT3, with no
    // entry, falls back to its spool file.
    const Case cases[] = {
        {QStringLiteral("lpt1"), print::PortKind::Device, QStringLiteral("/dev/null")},
        {QStringLiteral("LPT2:"), print::PortKind::Queue, QStringLiteral("etiquetas")},
        {QStringLiteral("com4"), print::PortKind::File, path(QStringLiteral("saida/com4.txt"))},
        {QStringLiteral("\\\\SERVIDOR\\EPSON"), print::PortKind::Queue, QStringLiteral("epson")},
        {QStringLiteral("LPT3"), print::PortKind::File, path(QStringLiteral("LPT3.txt"))},
    };
    for (const Case& c : cases) {
        const print::PortTarget t = print::portTarget(c.port);
        EXPECT_EQ(int(t.kind), int(c.kind)) << c.port.toStdString();
        EXPECT_EQ(t.path, c.path) << c.port.toStdString();
    }

    testing_support::ScriptedUser user;
    TextPort port(QStringLiteral("COM4"));
    port.writeLine(QStringLiteral("etiqueta"));
    ASSERT_TRUE(port.close());
    // A file target gets the same CR LF bytes as a spool file.
    EXPECT_EQ(read(path(QStringLiteral("saida/com4.txt"))), QByteArray("etiqueta\r\n"));
}

// A job that asks for it tells the user where it went when the settings do not map its port; a
// mapped port, or an empty job, says nothing.
TEST_F(printTextPort, UnmappedPortTellsTheSpoolFileWhenAsked)
{
    settings("[portas]\nLPT2=arquivo:lpt2.out\n");
    testing_support::ScriptedUser user;
    const struct {
        const char* port;
        const char* text;
        bool told;
    } cases[] = {{"LPT1", "conta", true}, {"lpt1:", "", false}, {"LPT2", "conta", false}};
    for (const auto& c : cases) {
        // Messages are cleared for each case so each is counted alone.
        user.messages.clear();
        TextPort port(QString::fromLatin1(c.port));
        port.setTellUnmapped(true);
        port.write(QString::fromLatin1(c.text));
        ASSERT_TRUE(port.close());
        EXPECT_EQ(print::portMapped(QString::fromLatin1(c.port)), QLatin1String(c.port) == QLatin1String("LPT2"));
        if (!c.told) {
            EXPECT_TRUE(user.messages.isEmpty()) << c.port;
            continue;
        }
        ASSERT_EQ(user.messages.size(), 1) << c.port;
        EXPECT_EQ(user.messages.at(0), QStringLiteral("A porta LPT1 não está configurada nesta estação (estacao.ini, "
                                                      "grupo [portas]): a impressão foi gravada no arquivo ") +
                                           path(QStringLiteral("LPT1.txt")) + QLatin1Char('.'));
    }
    // The empty lpt1: job added nothing, so LPT1.txt holds only the first job's text.
    EXPECT_EQ(read(path(QStringLiteral("LPT1.txt"))), QByteArray("conta"));
    EXPECT_EQ(read(path(QStringLiteral("lpt2.out"))), QByteArray("conta"));
}

TEST_F(printTextPort, ReadinessTellsTheTruth)
{
    settings(
        "[portas]\n"
        "LPT1=dispositivo:/dev/null\n"
        "LPT2=dispositivo:/nao/existe/lp0\n"
        "LPT3=arquivo:/nao/existe/lpt3.txt\n"
        "LPT4=fila:fila-que-nao-existe\n");
    // An existing device path is ready. A missing one is not, and a reason comes back through the
    // optional second argument.
    EXPECT_TRUE(print::portReady(QStringLiteral("LPT1")));
    QString why;
    EXPECT_FALSE(print::portReady(QStringLiteral("LPT2"), &why));
    EXPECT_FALSE(why.isEmpty());
    // A file in a missing folder, an unknown queue and an empty port name are all not ready.
    EXPECT_FALSE(print::portReady(QStringLiteral("LPT3")));
    EXPECT_FALSE(print::portReady(QStringLiteral("LPT4")));
    EXPECT_FALSE(print::portReady(QString()));
    // COM1 has no entry, and its fallback file makes it ready.
    EXPECT_TRUE(print::portReady(QStringLiteral("COM1")));  // the spool file here
}

TEST_F(printTextPort, DeviceFileGetsTheBytes)
{
    const QString device = path(QStringLiteral("device"));
    // An empty regular file serves as the device, so its bytes can be read back.
    write(device, QByteArray());
    settings("[portas]\nLPT1=dispositivo:" + device.toUtf8() + "\n");
    testing_support::ScriptedUser user;
    TextPort port(QStringLiteral("LPT1"));
    ASSERT_TRUE(port.open());
    port.writeLine(QStringLiteral("Ação"));
    ASSERT_TRUE(port.close());
    EXPECT_EQ(read(device), QByteArray("A\xE7\xE3o\r\n"));
    // A mapped device gets the bytes in place of the spool file, not as well as it.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("LPT1.txt"))));
}

TEST_F(printTextPort, PortThatCannotBeOpenedLosesNothing)
{
    settings("[portas]\nLPT1=dispositivo:/nao/existe/lp0\n");
    testing_support::ScriptedUser user;
    TextPort port(QStringLiteral("lpt1"));
    // open() fails on a device that does not exist and tells the user, naming the port as given
    // and the device path.
    EXPECT_FALSE(port.open());
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages.at(0).contains(QStringLiteral("lpt1")));
    EXPECT_TRUE(user.messages.at(0).contains(QStringLiteral("/nao/existe/lp0")));

    port.writeLine(QStringLiteral("Guia 1"));
    // Text written after a failed open is still kept. close() returns false, a second message
    // names the file, and the bytes are in the spool file.
    EXPECT_FALSE(port.close());
    ASSERT_EQ(user.messages.size(), 2);
    EXPECT_EQ(port.keptIn(), path(QStringLiteral("LPT1.txt")));
    EXPECT_TRUE(user.messages.at(1).contains(port.keptIn()));
    EXPECT_EQ(read(port.keptIn()), QByteArray("Guia 1\r\n"));
}

// A stand-in for "lp" that records its arguments and what it was sent.
QString fakeLp(const QString& folder, int exitCode)
{
    // The script saves its arguments, one per line, to lp.args and its standard input to lp.stdin,
    // both beside itself. With a non-zero code it also writes an error to stderr and exits with
    // that code.
    const QString script = folder + QStringLiteral("/lp");
    QFile f(script);
    f.open(QIODevice::WriteOnly);
    f.write(
        "#!/bin/sh\n"
        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/lp.args\"\n"
        "cat > \"$(dirname \"$0\")/lp.stdin\"\n");
    if (exitCode != 0)
        f.write("echo 'lp: a fila esta parada' >&2\nexit " + QByteArray::number(exitCode) + "\n");
    f.close();
    // The owner-execute bit lets the port run the script as its lp program.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return script;
}

TEST_F(printTextPort, RawQueueGetsArgumentListAndBytes)
{
    // The fake lp is written into the working folder, where its output files are read back.
    const QString lp = fakeLp(path(QString()), 0);
    // A queue name that a shell would run as two commands.
    settings("[impressao]\nlp=" + lp.toUtf8() + "\n[portas]\nLPT1=fila:epson && touch pwned\n");
    testing_support::ScriptedUser user;
    TextPort port(QStringLiteral("LPT1"));
    port.condensed(true);
    port.writeLine(QStringLiteral("Código"));
    ASSERT_TRUE(port.close()) << port.errorString().toStdString();
    // The queue name reaches lp whole as one argument after -d, followed by -o raw. No shell
    // splits it, so no pwned file appears.
    EXPECT_EQ(read(path(QStringLiteral("lp.args"))), QByteArray("-d\nepson && touch pwned\n-o\nraw\n"));
    // lp gets the job on standard input, with the condensed code byte before the Windows-1252
    // text.
    EXPECT_EQ(read(path(QStringLiteral("lp.stdin"))), QByteArray("\x0F"
                                                                 "C\xF3"
                                                                 "digo\r\n"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("pwned"))));
    EXPECT_TRUE(user.messages.isEmpty());
}

TEST_F(printTextPort, RefusedQueueJobIsKeptAndReported)
{
    // Any non-zero code makes lp fail with its message on stderr.
    const QString lp = fakeLp(path(QString()), 3);
    settings("[impressao]\nlp=" + lp.toUtf8() + "\n[portas]\nLPT1=fila:epson\n");
    testing_support::ScriptedUser user;
    {
        TextPort port(QStringLiteral("LPT1"));
        port.writeLine(QStringLiteral("Etiqueta"));
        EXPECT_FALSE(port.close());
        // errorString() carries the text lp wrote to stderr.
        EXPECT_TRUE(port.errorString().contains(QStringLiteral("a fila esta parada")));
    }
    // The refused job is reported once and kept in the spool file.
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_EQ(read(path(QStringLiteral("LPT1.txt"))), QByteArray("Etiqueta\r\n"));
}

TEST_F(printTextPort, UnclosedJobIsStillSent)
{
    testing_support::ScriptedUser user;
    {
        TextPort port(QStringLiteral("LPT1"));
        // The job is never closed, and destroying the port still sends it to its spool file.
        port.write(QStringLiteral("sem fechar"));
    }
    EXPECT_EQ(read(path(QStringLiteral("LPT1.txt"))), QByteArray("sem fechar"));
}

TEST_F(printTextPort, ReportFileIsReplacedAndReadBack)
{
    testing_support::ScriptedUser user;
    // The longer text comes first. If the second job appended or left a tail, the file would not
    // equal the second text alone.
    for (const char* text : {"primeiro relatório, mais longo", "Relatório"}) {
        // TextPort::file writes a named file in the working folder and replaces it on each job. A
        // port's spool file, by contrast, takes jobs one after another.
        TextPort file = TextPort::file(QStringLiteral("hist.txt"));
        file.write(QString::fromUtf8(text));
        ASSERT_TRUE(file.close());
    }
    const QByteArray bytes = read(path(QStringLiteral("hist.txt")));
    EXPECT_EQ(bytes, QByteArray("Relat\xF3rio"));
    // fromTextFile reads Windows-1252 bytes back, and it also accepts UTF-8, as the next check
    // shows.
    EXPECT_EQ(print::fromTextFile(bytes), QStringLiteral("Relatório"));
    EXPECT_EQ(print::fromTextFile(QStringLiteral("Relatório").toUtf8()), QStringLiteral("Relatório"));
}

}  // namespace

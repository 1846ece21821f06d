// libFuzzer target for the RTF reader: any bytes must read without crashing, and what was read must
// write and read again.
#include "platform/richtext/richtext.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts and image readers need the application object.
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument doc;
    richtext::read(bytes, doc);
    (void)richtext::plainText(doc);
    QTextDocument again;
    richtext::read(richtext::write(doc), again);
    return 0;
}

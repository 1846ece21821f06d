#pragma once
// One stream of fixed-column text for either road of text printing: a port (or a text file) through
// TextPort, or the system printer used as a text device. The printouts write pieces, line ends, pitch
// changes and page ends once; the output turns them into the bytes of a dot-matrix printer or the
// font sizes of the text device:
//  - with control codes (dot-matrix printers, and the files that show their jobs), the normal pitch is
//    character 18 and the condensed pitch character 15, written into the text;
//  - without them, the pitches only set the text device's font size (12 and 8 points by default).
// A page end is always character 12.
#include "platform/print/textdevice.h"
#include "platform/print/textport.h"

#include <QString>
#include <memory>
#include <optional>

namespace print {

class TextOutput {
public:
    // A job to a port name (estacao.ini [portas]).
    static TextOutput toPort(const QString& port);
    // A text file replaced by the job.
    static TextOutput toFile(const QString& path);
    // The text device (the default printer unless the device says otherwise).
    static TextOutput toDevice(std::unique_ptr<TextDevice> device = nullptr);

    TextOutput(TextOutput&&) = default;
    TextOutput& operator=(TextOutput&&) = default;
    ~TextOutput();

    bool isPort() const { return m_port.has_value(); }
    TextPort* port() { return m_port ? &*m_port : nullptr; }
    TextDevice* device() { return m_device.get(); }

    void setControlCodes(bool on) { m_codes = on; }
    bool controlCodes() const { return m_codes; }
    // Font sizes of the two pitches on the text device.
    void setPitchSizes(double normal, double condensed);
    // Font of the text device for the whole job.
    void setFamily(const QString& family);

    // Checks that a port takes text now (tells the user when not); a device or file is always ready.
    bool open();
    void write(const QString& text);
    void endLine();
    void writeLine(const QString& text = QString());
    void normalPitch();
    void condensedPitch();
    // A font size on the text device from here on; a port or file has no sizes and takes nothing.
    void setSize(double points);
    void pageEnd();
    // Sends the job; false when it failed (the user has been told, and where the text was kept).
    bool close();

private:
    TextOutput() = default;
    std::optional<TextPort> m_port;
    std::unique_ptr<TextDevice> m_device;
    bool m_codes = true;
    bool m_closed = false;
    double m_normal = 12;
    double m_condensed = 8;
};

}  // namespace print

/*
 * Sends one stream of printout calls to a TextPort, for a port or a file, or to a TextDevice. The
 * factories fill one of the two, and each call forwards to whichever is present, the port first.
 * While control codes are on, pitch changes travel as characters inside the text; with them off,
 * they set the device's font size. close() delivers the job at most once.
 */
#include "platform/print/textoutput.h"

namespace print {

TextOutput TextOutput::toPort(const QString& port)
{
    TextOutput o;
    o.m_port.emplace(port);
    return o;
}

TextOutput TextOutput::toFile(const QString& path)
{
    TextOutput o;
    o.m_port.emplace(TextPort::file(path));
    return o;
}

TextOutput TextOutput::toDevice(std::unique_ptr<TextDevice> device)
{
    TextOutput o;
    // A null device is replaced by a default one, and the device road starts with control codes
    // off.
    o.m_device = device ? std::move(device) : std::make_unique<TextDevice>();
    o.m_codes = false;
    return o;
}

TextOutput::~TextOutput()
{
    // A port sends what it holds on destruction; a device job not closed is dropped.
}

void TextOutput::setPitchSizes(double normal, double condensed)
{
    m_normal = normal;
    m_condensed = condensed;
}

void TextOutput::setFamily(const QString& family)
{
    if (m_device)
        m_device->setFamily(family);
}

bool TextOutput::open()
{
    if (m_port)
        return m_port->open();
    return true;
}

void TextOutput::write(const QString& text)
{
    if (m_port)
        m_port->write(text);
    else if (m_device)
        m_device->write(text);
}

void TextOutput::endLine()
{
    if (m_port)
        m_port->writeLine();
    else if (m_device)
        m_device->endLine();
}

void TextOutput::writeLine(const QString& text)
{
    write(text);
    endLine();
}

void TextOutput::normalPitch()
{
    // With codes on and a device behind, the character goes through write(), where TextDevice
    // drops it as a control code.
    if (m_codes)
        write(QString(QChar(kCondensedOff)));
    else if (m_device)
        m_device->setSize(m_normal);
}

void TextOutput::condensedPitch()
{
    if (m_codes)
        write(QString(QChar(kCondensedOn)));
    else if (m_device)
        m_device->setSize(m_condensed);
}

void TextOutput::setSize(double points)
{
    if (m_device)
        m_device->setSize(points);
}

void TextOutput::pageEnd() { write(QString(QChar(kFormFeed))); }

bool TextOutput::close()
{
    // A second close() returns true without delivering again, whatever the first one returned.
    if (m_closed)
        return true;
    m_closed = true;
    if (m_port)
        return m_port->close();
    if (m_device)
        return m_device->end();
    return true;
}

}  // namespace print

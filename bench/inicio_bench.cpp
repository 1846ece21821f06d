// Start-up to the login window, timed as a whole process from outside (for example with
// /usr/bin/time -v), beside bench_qtnu: a bare Qt program that attaches the same two databases and
// shows a window. Run both in a folder whose config.qcf names the databases (bench_consultas leaves
// one in bench-dados/pacientes-N/).
//   bench_inicio            the program up to its login window, then out
//   bench_inicio --memoria  the same, then the main window shown; prints its resident memory
// The libraries each loads before the login window: LD_DEBUG=libs PROGRAM 2>&1 | grep -c 'calling init'
// (libcurl, GStreamer and pxlib are loaded by the windows that use them, not here).
#include "app/janelas.h"
#include "foundation/inicio.h"
#include "platform/ui/application.h"
#include "platform/ui/storedtext.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

// Resident memory of this process, in KiB.
long residente()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

class Vigia : public QObject {
public:
    explicit Vigia(bool memoria) : m_memoria(memoria) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && !m_visto && o->isWidgetType() &&
            QByteArray(o->metaObject()->className()) == "Tfrmabertura") {
            m_visto = true;
            // Once the message loop runs: the login window is up.
            QTimer::singleShot(0, qApp, [this] { fim(); });
        }
        return false;
    }

private:
    void fim()
    {
        if (m_memoria) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (QByteArray(w->metaObject()->className()) == "Tfrmprincipal") {
                    w->show();
                    QApplication::processEvents();
                }
            QApplication::processEvents();
            std::printf("resident memory with the main window open: %ld KiB\n", residente());
        }
        QApplication::exit(0);
    }
    bool m_memoria;
    bool m_visto = false;
};

}  // namespace

int main(int argc, char** argv)
{
    // The program's own start (src/app/main.cpp), watched.
    ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("clinica"));
    Vigia vigia(app.arguments().contains(QStringLiteral("--memoria")));
    app.installEventFilter(&vigia);
    ui::installStoredTextFilter();
    registrajanelasprograma();
    return iniciaprograma(QDir::currentPath());
}

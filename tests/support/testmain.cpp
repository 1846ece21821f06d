// Test programs run headless with one application object and the program's number formats.
#include "platform/ui/application.h"
#include "platform/ui/storedtext.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // The program's own application object, whose guard meets a failed event handler as in use.
    ui::Application app(argc, argv);
    // Each test process is its own copy of the program for the single-instance guard.
    QApplication::setApplicationDisplayName(QStringLiteral("clinica-test-%1").arg(QCoreApplication::applicationPid()));
    ui::installStoredTextFilter();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

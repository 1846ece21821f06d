/*
 * Reads and writes single values in the INI file of whatever folder is current at call time. Each
 * call opens its own QSettings, so changing the working folder moves the file.
 */
#include "platform/os/settings.h"

#include <QDir>

namespace os {

QString workstationSettingsPath() { return QDir::current().absoluteFilePath(QStringLiteral("estacao.ini")); }

QVariant workstationSetting(const QString& key, const QVariant& fallback)
{
    QSettings s(workstationSettingsPath(), QSettings::IniFormat);
    return s.value(key, fallback);
}

void setWorkstationSetting(const QString& key, const QVariant& value)
{
    QSettings s(workstationSettingsPath(), QSettings::IniFormat);
    s.setValue(key, value);
}

}  // namespace os

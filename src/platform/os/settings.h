#pragma once
// Workstation settings: "estacao.ini" in the working folder.
#include <QSettings>
#include <QString>
#include <QVariant>

namespace os {

// Path of the workstation's settings file (in the current working folder).
QString workstationSettingsPath();
// A value of the workstation's settings, or `fallback` when it has none.
QVariant workstationSetting(const QString& key, const QVariant& fallback = QVariant());
void setWorkstationSetting(const QString& key, const QVariant& value);

}  // namespace os

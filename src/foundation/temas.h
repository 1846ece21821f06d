#pragma once
// Named themes: style sheets applied to every window; no theme gives the plain system look.
#include <QString>
#include <QStringList>

namespace temas {

// The ten built-in themes, then the ".qss" files of the folder "skin" in the working folder.
QStringList nomes();
// Applies a theme by name; an empty or unknown name switches themes off.
void aplica(const QString& nome);
// The theme in force ("" when switched off).
QString atual();
// The theme of start-up.
inline QString inicial() { return QStringLiteral("AlterMetro (internal)"); }
// The style sheet of a theme ("" when unknown).
QString folha(const QString& nome);

}  // namespace temas

#pragma once
// The named parameters of a statement's text.
#include <QString>
#include <QStringList>

namespace db {

// The named parameters of a statement in the order of their places, as Qt's driver numbers them:
// a name is a colon followed by letters, digits and underscores, outside quotes. `posicional`, when
// given, receives the text with each name replaced by "?", as Firebird's own client takes it.
QStringList placeholders(const QString& sql, QString* posicional = nullptr);

}  // namespace db

#pragma once
// The lookup window of a code field (ui::CodeField::setLookup).
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// Opens the window `classe` over `pai` and gives the code chosen there (sessao().retcodigo, trimmed),
// or nothing when no such window is registered or no code came back.
std::function<std::optional<QString>()> pesquisacodigo(const QString& classe, QWidget* pai);

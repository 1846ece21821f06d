#pragma once
// The lookup window of a code field (ui::CodeField::setLookup).
#include <QString>
#include <functional>
#include <optional>

class QWidget;

class QDialog;

// Opens the lookup window `classe` over `pai` (`prepara` fills it first) and gives the code chosen
// there (sessao().retcodigo, trimmed; its name stays in rettexto), or nothing when the window is not
// registered or was closed without a choice. The return pair is emptied before the window opens, so
// what an earlier lookup or a mode word left there never comes back as a choice.
std::optional<QString> escolhenajanela(const QString& classe, const std::function<void(QDialog&)>& prepara = {},
                                       QWidget* pai = nullptr);

// The same, taking the code only when the window was left by its confirm: a lookup that writes the pair
// as a row is clicked gives nothing when it is closed another way.
std::optional<QString> escolhaconfirmada(const QString& classe, const std::function<void(QDialog&)>& prepara = {},
                                         QWidget* pai = nullptr);

// The same, as the lookup of a code field: opens the window `classe` over `pai` and gives the code chosen there (sessao().retcodigo, trimmed),
// or nothing when no such window is registered or no code came back.
std::function<std::optional<QString>()> pesquisacodigo(const QString& classe, QWidget* pai);

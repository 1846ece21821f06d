#pragma once
// The calling panel's column of a visit (`cdhistp.hp_senha`): what each workstation puts on it and
// takes off it.
#include <QString>
#include <optional>

namespace painel {

// Shows `senha` for the visit `registro` and clears the visit `anterior` that this workstation had on
// the panel before (when it is another), in one transaction. Throws db::DbError; nothing is written then.
void mostra(int registro, const QString& senha, std::optional<int> anterior);

// Takes the visit off the panel so it can be called again: back to `aguardando`, whatever its state,
// with its panel column cleared, in one transaction. Throws db::DbError.
void retira(int registro, const QString& aguardando);

}  // namespace painel

#pragma once
// The name of a code of the main registers, as a code field shows it beside the code: nothing when no
// row has that code. Each reads the main database; throws db::DbError.
#include <QString>
#include <optional>

namespace cadastros {

std::optional<QString> nomepaciente(const QString& matricula);    // cdpac
std::optional<QString> nomemedico(const QString& codigo);         // cdresp
std::optional<QString> nomeconvenio(const QString& codigo);       // cdconv
std::optional<QString> nomesetor(const QString& codigo);          // cdsetor
std::optional<QString> nomeccusto(const QString& codigo);         // cdccusto
std::optional<QString> nomeespecialidade(const QString& codigo);  // cdespec

}  // namespace cadastros

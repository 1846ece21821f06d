#pragma once
// The counts that let the patient lookup choose how to read a search: how many rows a condition finds
// up to a limit, and how many of the first patients in name order it finds. The condition and column
// are the lookup's own fixed text; every typed value is bound. A typed search counts on every key:
// the statements are prepared once, in the caller's `preparadas`, and each count is a short read-only
// transaction reading what is committed.
#include <QString>
#include <QVariantMap>

namespace db {
class Preparadas;
}

namespace pesquisapaciente {

// Rows of the table meeting the condition, counted up to `limite` along the column's index.
// Throws db::DbError.
int contaate(db::Preparadas& preparadas, const QString& tabela, const QString& coluna, const QString& condicao,
             const QVariantMap& parametros, int limite);
// Of the first `amostra` patients in name order, how many meet the condition. Throws db::DbError.
int contaprimeiros(db::Preparadas& preparadas, const QString& coluna, const QString& condicao,
                   const QVariantMap& parametros, int amostra);

}  // namespace pesquisapaciente

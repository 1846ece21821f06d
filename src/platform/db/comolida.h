#pragma once
// A row as a window loaded it: the columns an update's decision rests on, with the values read then.
// An update or delete of that row adds `condicao()` to its own where clause and binds `liga()`, so it
// writes only while the row still holds what was loaded; a row another workstation changed meanwhile
// is left alone (no row affected) and the caller tells the user.
#include "platform/db/query.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace db {

class ComoLida {
public:
    ComoLida() = default;
    // The values of `colunas` (lower case) as read; a column missing from `valores` counts as null.
    ComoLida(QStringList colunas, const QVariantMap& valores);

    // Reads `colunas` of the row of `tabela` whose `chave` is `valor` (names fixed in the code).
    // Empty (`vazia()`) when there is no such row.
    static ComoLida le(const QSqlDatabase& bd, const QString& tabela, const QString& chave, const QVariant& valor,
                       const QStringList& colunas);

    bool vazia() const { return m_colunas.isEmpty(); }
    const QStringList& colunas() const { return m_colunas; }
    QVariant valor(const QString& coluna) const { return m_valores.value(coluna.toLower()); }

    // " and <alias.>col is not distinct from :<prefixo>col ..." for each column.
    QString condicao(const QString& alias = QString(), const QString& prefixo = QStringLiteral("l_")) const;
    // Binds the loaded values to the parameters `condicao()` names.
    void liga(Query& q, const QString& prefixo = QStringLiteral("l_")) const;
    // Whether the row of `tabela` keyed `chave` = `valor` still holds what was loaded.
    bool ainda(const QSqlDatabase& bd, const QString& tabela, const QString& chave, const QVariant& valor) const;

private:
    QStringList m_colunas;
    QVariantMap m_valores;
};

}  // namespace db

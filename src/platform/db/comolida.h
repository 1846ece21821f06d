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
#include <functional>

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
    // Every column as read (lower case) with its value: what `ComoLida(colunas, valores)` takes back.
    const QVariantMap& valores() const { return m_valores; }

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

// A guarded write refused: the rows it names as they were loaded are no longer so (another
// workstation changed, removed or holds them). Nothing was written by the statement; the caller's
// transaction rolls back. text() is the message the user reads.
class LinhaAlterada : public DbError {
public:
    // `porconflito`: the rows were held or changed by a transaction this one could not wait out; the
    // same save in a new transaction (retryOnConflict) sees them as they are now, and its guard tells
    // whether they still hold what was loaded.
    explicit LinhaAlterada(const QString& mensagem, bool porconflito = false)
        : DbError(mensagem), m_porconflito(porconflito)
    {
    }
    explicit LinhaAlterada(const char* mensagem) : LinhaAlterada(QString::fromUtf8(mensagem)) {}
    bool conflict() const override { return m_porconflito; }

private:
    bool m_porconflito = false;
};

// Any count of rows written is accepted: only the wait ending in a conflict is refused.
inline constexpr int QUALQUER_LINHA = -1;
// One row or more written is accepted (a key that is not unique in older data, the lines of one document).
inline constexpr int ALGUMA_LINHA = -2;

// The one way to run an update or delete that names, in its own where clause, rows as they were
// loaded. A wait on another workstation's save of those rows that ends in a conflict (update or lock
// conflict, deadlock) and a count of rows written other than `linhas` (unless QUALQUER_LINHA) both
// mean the same: throws LinhaAlterada(mensagem). Any other error is thrown as it came. Where a
// caller tells a row that is gone from one changed, it catches LinhaAlterada and reads the row.
// Returns the rows written.
int gravacomolida(Query& q, const QString& mensagem, int linhas = 1);
// The same rule for a statement run some other way (a transaction over several databases): `escreve`
// runs it and returns the rows it wrote, which this returns.
int gravacomolida(const std::function<int()>& escreve, const QString& mensagem, int linhas = 1);
inline int gravacomolida(Query& q, const char* mensagem, int linhas = 1)
{
    return gravacomolida(q, QString::fromUtf8(mensagem), linhas);
}

}  // namespace db

/*
 * Builds a "starts with" condition on a column and stores its bound value, taking LIKE with an
 * added "%" only when the typed text already holds a wildcard.
 */
#include "platform/db/comeco.h"

namespace db {

QString comecacom(const QString& coluna, const QString& parametro, const QString& texto, QVariantMap& parametros)
{
    if (texto.contains(QLatin1Char('%')) || texto.contains(QLatin1Char('_'))) {
        // For example, "a_b" binds "a_b%", so the "_" still matches any one character.
        parametros.insert(parametro, texto + QLatin1Char('%'));
        return coluna + QStringLiteral(" like :") + parametro;
    }
    parametros.insert(parametro, texto);
    return coluna + QStringLiteral(" starting with :") + parametro;
}

}  // namespace db

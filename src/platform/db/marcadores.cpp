/*
 * Finds the ":name" placeholders of a statement, passing over those inside quoted text. When
 * asked, it also returns the statement with each placeholder replaced by "?".
 */
#include "platform/db/marcadores.h"

namespace db {

QStringList placeholders(const QString& sql, QString* posicional)
{
    const auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    QStringList r;
    QString texto;
    QChar quote;
    qsizetype copiado = 0;
    for (qsizetype i = 0, n = sql.size(); i < n;) {
        const QChar c = sql.at(i);
        // Inside quotes ('', "", `` or []), characters are passed over until the closing one.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            ++i;
        } else if (c == QLatin1Char(':') && (i == 0 || sql.at(i - 1) != QLatin1Char(':')) && i + 1 < n &&
                   isNameChar(sql.at(i + 1))) {
            // The name kept includes its colon: "where a = :id" gives ":id" and "where a = ?". A
            // colon right after another colon, as in "::", starts no placeholder.
            qsizetype end = i + 2;
            while (end < n && isNameChar(sql.at(end)))
                ++end;
            r << sql.mid(i, end - i);
            // Text is copied in spans from `copiado`, where the last copied placeholder ended.
            texto.append(QStringView(sql).mid(copiado, i - copiado));
            texto.append(QLatin1Char('?'));
            copiado = end;
            i = end;
        } else {
            if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'))
                quote = c;
            else if (c == QLatin1Char('['))
                quote = QLatin1Char(']');
            ++i;
        }
    }
    if (posicional)
        *posicional = texto.append(QStringView(sql).mid(copiado));
    return r;
}

}  // namespace db

#pragma once
// The system parameters' row (`cadprm`) as the parameters window reads and writes it, column by column.
// The column names are the window's own, fixed in the code; any other name is refused.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace cadprm {

// The named columns of the last row (lower-case names), or nothing when the table has no row. Throws
// db::DbError.
std::optional<QVariantMap> le(const QStringList& colunas);

inline constexpr const char* MSG_PARAMETROS_ALTERADOS =
    "Parâmetros alterados por outro usuário, saia e abra-os novamente !";

// Writes the values (column, value) as the parameter row, with its audit row, in one transaction:
// over the last row when `lida` (that row as `le` read it) and only while its columns written here
// still hold what was read; a new row when there was none (`lida` empty) and there is still none.
// Otherwise throws LinhaAlterada (MSG_PARAMETROS_ALTERADOS). Throws db::DbError; nothing is written then.
void grava(const QList<QPair<QString, QVariant>>& valores, const std::optional<QVariantMap>& lida);

// The logo picture of the first parameter row that has one; empty when none. Throws db::DbError.
QByteArray logomarca();
// The logo of each parameter row (null when it has none), as a logo save compares them.
QList<QVariant> logomarcaslidas();
// Stores the logo picture in every parameter row, in one transaction, only while the rows still hold
// the logos `lidas` (logomarcaslidas) read: otherwise (a row changed, added or removed meanwhile)
// throws LinhaAlterada (MSG_PARAMETROS_ALTERADOS) and writes nothing. Throws db::DbError.
void gravalogomarca(const QByteArray& figura, const QList<QVariant>& lidas);
// The logo of a window that found no row and was told it would go in with the row it inserts, when
// another workstation inserted the row first: written into the picture of the row there now, no
// other column touched. Throws db::DbError.
void gravalogomarcapendente(const QByteArray& figura);

}  // namespace cadprm

#pragma once
// A cash movement read for correction, and its correction or deletion: checks returning the message
// to show, then one transaction that re-reads the movement and its till, writes and logs.
#include "platform/db/comolida.h"
#include "platform/text/decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace movtocaixa {

// The movement with its till, type, patient and professional (names empty when missing).
struct Movimento {
    QString codigo, caixa, tpmov, nometpmov, mat, nomepac, medico, nomemedico, docto, tpdoc, hist, usuario, hora;
    QDate data;
    text::Decimal valor, partemedica;
    QDate datacaixa;
    QString caixafechadopor;  // CDCX_USUARIOFECHA: not empty once the till is closed
    bool caixafechado() const { return !caixafechadopor.trimmed().isEmpty(); }
    // The row as read: a correction or a deletion writes only while it still holds it.
    db::ComoLida lida;
};

// The movement `codigo` (already zero-filled), or nothing. Throws db::DbError.
std::optional<Movimento> lemovimento(const QSqlDatabase& bd, const QString& codigo);

inline constexpr const char* MSG_NAO_EXISTE = "Registro não existe !";
inline constexpr const char* MSG_CAIXA_FECHADO = "Caixa já Fechado, impossível alteração !";
inline constexpr const char* MSG_OUTRO_USUARIO = "Lançamento de outro usuário, impossível alteração !";
inline constexpr const char* MSG_NAO_GRAVADO = "Caixa não gerado, tente novamente ou  contate suporte !";
inline constexpr const char* MSG_NAO_EXCLUIDO = "Caixa não excluido, tente novamente ou contate suporte !";
inline constexpr const char* MSG_ALTERADO = "Lançamento alterado por outro usuário, tente novamente !";
inline constexpr const char* MSG_VALOR_INVALIDO = "Valor Inválido !";
inline constexpr const char* MSG_HORA_INVALIDA = "Hora Inválida !";

// Whether the user may change the movement: its till open, his own row unless an administrator.
std::optional<QString> verificaacesso(const Movimento& m, const QString& usuario, const QString& usadm);

// A correction as typed.
struct Acerto {
    QString codigo, tpmov, mat, medico, docto, tpdoc, hist, hora;
    QDate data;  // null when blank
    text::Decimal valor;
    text::Decimal partemedica;  // the share loaded with the row, kept when no professional is given
    db::ComoLida lida;          // the movement as it was loaded (Movimento::lida)
};

// The checks of "&Gravar" before anything is written, in their order.
std::optional<QString> verificaacerto(const Acerto& a);
// The physician's share: the amount times the professional's rp_perc / 100, in cents; the loaded
// share without a professional. Throws db::DbError.
text::Decimal partemedica(const QSqlDatabase& bd, const Acerto& a);

// One transaction: the movement and its till re-read (gone, closed till, another user's row, a date
// before the till's, a row changed since it was loaded: the message, nothing written), every value
// checked again (an impossible time, an amount of more than two decimals or negative, a code that does
// not exist), the row updated with the debit/credit flag of its type, the audit row "ACERTO CAIXA".
// Nothing on success. Throws db::DbError (rolled back).
std::optional<QString> gravaacerto(const QSqlDatabase& bd, const Acerto& a, const QString& usuario,
                                   const QString& usadm);
// The same for a deletion of the movement as loaded (`lida`), logged as "EXCLUI CAIXA".
std::optional<QString> excluimovimento(const QSqlDatabase& bd, const QString& codigo, const db::ComoLida& lida,
                                       const QString& usuario, const QString& usadm);

}  // namespace movtocaixa

#pragma once
// The phone book shared by every user of the installation: one row of cdagendatelef per entry.
#include "platform/db/comolida.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace agendatelefonica {

// An entry as typed in the entry window; an empty code is a new entry.
struct Telefone {
    QString codigo;
    QString nome, end, bairro, cidade, cep, uf, contato, trab, fone, fone1, fax, email, obs;
    QString dtnasc;  // "dd/mm" as typed; empty when nothing was typed
    QString medico;  // always written empty
    // A change: the entry as listed when it was chosen (lida); it is written only while it still is.
    db::ComoLida lida;
};

inline constexpr const char* MSG_TELEFONE_ALTERADO = "Registro alterado por outro usuário, tente novamente !";

// The columns a change writes, from a row of lista(), as the change requires them unchanged.
db::ComoLida lida(const QVariantMap& linha);

// What keeps an entry from being saved: the message and the objectName of the field to fix.
struct Falta {
    QString mensagem;
    QString campo;
};

// The checks of a save, in the window's order; nothing when the entry can be saved.
std::optional<Falta> confere(const Telefone& t);

// A birthday typed as day and month ("dd/mm"); blank counts as none.
bool aniversariovazio(const QString& dtnasc);
bool aniversariovalido(const QString& dtnasc);

// Saves the entry in one transaction and returns its code. A new entry takes the highest code + 1 and
// `hoje` as its creation date; when another workstation took that code meanwhile, the save starts again
// with the next one. Changing an entry keeps its code and creation date; an entry that is gone is an
// error. Throws db::DbError, leaving nothing written.
int grava(const QSqlDatabase& db, const Telefone& t, const QDate& hoje);

// Every entry (every column), by name. Throws db::DbError.
QList<QVariantMap> lista(const QSqlDatabase& db);

// Removes the entry in one transaction, only while it is still as chosen (`lida`): an entry another
// workstation changed or removed since throws LinhaAlterada (MSG_TELEFONE_ALTERADO) and nothing is
// removed. Throws db::DbError otherwise.
void exclui(const QSqlDatabase& db, int codigo, const db::ComoLida& lida);

}  // namespace agendatelefonica

#pragma once
// Support tickets opened by the users; answering and closing them happens outside the program.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace chamados {

struct Chamado {
    QString usuario;
    int tipo = 0;
    QString titulo;
    QString prioridade;  // "Normal", "Urgente" or "Reclamação"
    QString descricao;   // plain text
    QString setor;
};

// The user's own tickets, newest first; only the open ones ("P") when `soabertos`.
QList<QVariantMap> lista(const QSqlDatabase& db, const QString& usuario, bool soabertos);
// The kinds of call (`cdchamadotipo`), by name. Throws db::DbError.
QList<QVariantMap> tipos(const QSqlDatabase& db);
// The sector of the user (`us_setor`), empty when none. Throws db::DbError.
QString setorusuario(const QSqlDatabase& db, const QString& usuario);

// The first missing datum's message, or an empty text.
QString falta(const Chamado& c);

// Inserts the ticket and, when the sector differs from the user's registered one, moves the user to
// it, in one transaction. Throws db::DbError on failure (nothing written).
void grava(const QSqlDatabase& db, const Chamado& c, const QString& setorusuario);

}  // namespace chamados

#pragma once
// Physicians' dated notes (cdanotacoes), patient documents (cdprontdoc) and their templates
// (CDPRONTDOCMODELO) with the placeholders a template may hold.
#include "platform/db/comolida.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace documentos {

// The note of a physician on a date; nothing when there is none.
std::optional<QString> anotacao(const QSqlDatabase& db, const QDate& data, const QString& medico);
// A physician's note of a date as a window read it: `texto` empty when there was none.
struct AnotacaoLida {
    QDate data;
    QString medico;
    std::optional<QString> texto;
};
inline constexpr const char* MSG_ANOTACAO_ALTERADA = "Anotação alterada por outro usuário, tente novamente !";

// Writes the note in one transaction: a new row, or the text of the existing one. Throws db::DbError.
// Given the note as read (`lida`, of the same date and physician), it writes only while the note is
// still so, and else throws LinhaAlterada (MSG_ANOTACAO_ALTERADA) and writes nothing.
void gravaanotacao(const QSqlDatabase& db, const QDate& data, const QString& medico, const QString& texto,
                   const std::optional<AnotacaoLida>& lida = std::nullopt);
// Deletes that physician's note of that date in one transaction, as read when `lida` is given. Throws
// db::DbError.
void excluianotacao(const QSqlDatabase& db, const QDate& data, const QString& medico,
                    const std::optional<AnotacaoLida>& lida = std::nullopt);

// A stored document, without its text.
struct Documento {
    int registro = 0;
    QDate data;
    QString hora, medico, nomemedico;
};
// The patient's documents, newest first (date, then hour); a document keeps its row when its author
// or the patient's insurer has no row.
QList<Documento> lista(const QSqlDatabase& db, const QString& mat);
QByteArray texto(const QSqlDatabase& db, int registro);

struct Novo {
    QString pront, hora, medico, usuario;
    QDate data;
    QByteArray texto;  // RTF
};
// Stores the document in one transaction. Throws db::DbError.
void grava(const QSqlDatabase& db, const Novo& novo);

struct Modelo {
    int registro = 0;
    QString medico, titulo;
    QByteArray texto;
    // Author, title and text as read (modelo): its update and delete write only while they still hold.
    db::ComoLida lida;
};

inline constexpr const char* MSG_MODELO_DOCUMENTO_ALTERADO = "Modelo alterado por outro usuário, tente novamente !";
// Templates by title, all of them or those of one professional; without their texts.
QList<Modelo> modelos(const QSqlDatabase& db, const QString& medico = QString());
std::optional<Modelo> modelo(const QSqlDatabase& db, int registro);
// Inserts (registro 0, a new number from contador_CDPRONTDOCMODELO) or updates; returns the number.
// Given what was read (`lida`), the update and the delete throw LinhaAlterada
// (MSG_MODELO_DOCUMENTO_ALTERADO) and write nothing when another workstation changed the template since.
int gravamodelo(const QSqlDatabase& db, const Modelo& m, const db::ComoLida& lida = {});
void excluimodelo(const QSqlDatabase& db, int registro, const db::ComoLida& lida = {});

// The values of the placeholders, in the order they are replaced, from the patient row, the
// professional row and today's date ("dd/MM/yyyy").
QList<QPair<QString, QString>> campos(const QVariantMap& pac, const QVariantMap& medico, const QString& hoje);
// The lines of the box "Campos a serem usados no docto".
QStringList listacampos();

}  // namespace documentos

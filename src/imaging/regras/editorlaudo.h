#pragma once
// What the report text editor stores and prints: the document key names a template ("M" + code of 3)
// or the report of a requisition and exam ("L" + requisition of 6 + exam of 4), cut at fixed places.
#include "platform/db/comolida.h"

#include <QByteArray>
#include <QString>
#include <optional>

inline constexpr const char* MSG_MODELO_NAO_ATUALIZADO = "Modelo não atualizado !";
inline constexpr const char* MSG_LAUDO_NAO_ATUALIZADO = "Laudo não atualizado !";
inline constexpr const char* MSG_MODELO_ALTERADO = "Modelo alterado por outro usuário, saia e abra-o novamente !";
inline constexpr const char* MSG_LAUDO_ALTERADO = "Laudo alterado por outro usuário, saia e abra-o novamente !";

struct Chavedocumento {
    enum class Tipo { Nenhum, Modelo, Laudo };
    Tipo tipo = Tipo::Nenhum;
    QString modelo;      // characters 2 to 4
    QString requisicao;  // characters 2 to 7
    QString exame;       // characters 8 to 11
};
Chavedocumento lechave(const QString& chaveeditor);

// Stores the RTF of a document under its key in one transaction: the template's text and its flag, or
// the report's text. Returns the message to show: empty when stored or when the key names no row kind;
// the key's message when the update failed or matched no row (nothing is lost: the editor keeps the text).
// `lido` (ledocumento when the editor opened) names the text the editor may write over: the row is
// written only while it still holds that text, else nothing is and the key's "alterado" message is
// returned; after a store it holds the text as stored. Without it the row is written as it is.
QString gravadocumento(const QString& chaveeditor, const QByteArray& rtf, db::ComoLida* lido = nullptr);
// The stored text under a key as it is now; empty when the key names no row. Throws db::DbError.
db::ComoLida ledocumento(const QString& chaveeditor);
// The stored text under a key and its snapshot, read at once, for an editor opened on it; nothing
// when the key names no row. Throws db::DbError.
struct Documentolido {
    QByteArray texto;
    db::ComoLida lido;
};
std::optional<Documentolido> ledocumentocomtexto(const QString& chaveeditor);

// The text-only report layout that prints for an installation's layout code (compared whole); the
// default layout for any other value, such as a requisition number.
QString classeimpressaolaudo(const QString& reqlaudo);

#pragma once
// Report templates (`cdmodelovideo`): a code of three digits, a description, the exam it belongs to
// and its rich text; and the stored text of a report, as the template windows read them.
#include "platform/db/comolida.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

inline constexpr const char* MSG_INFORME_NOME = "Informe o Nome ";
inline constexpr const char* MSG_MODELO_NAO_EXISTE = "Modelo não existe !";
inline constexpr const char* MSG_REGISTRO_NAO_CADASTRADO = "Registro não cadastrado !";
inline constexpr const char* MSG_MODELO_NAO_GRAVADO = "Atualização não Realizada !";

struct Modelovideo {
    QString codigo;
    QString nome;
    QString exame;
    QString tem;
    QByteArray texto;
    db::ComoLida lido;  // name, exam and text as read; an edit or deletion writes only over these
};

// The highest template code; empty when there is none.
QString ultimomodelo();
// Every model (`md_nome`, `md_codigo`, `md_tem`) by name. Throws db::DbError.
QList<QVariantMap> modelos();
std::optional<Modelovideo> lemodelo(const QString& codigo);
// Saves description and exam: the row of an existing code is updated; otherwise a new row takes the
// highest code + 1 ("001" in an empty table), another workstation taking that code first making it try
// the next. Returns the message to show (empty when saved); `m.codigo` holds the code saved. An
// existing row is updated only while it holds `m.lido` (when given): otherwise nothing is written and
// the message is MSG_MODELO_ALTERADO.
QString gravamodelo(Modelovideo& m);
// Deletes the template while it holds `lido` (when given); false when no row was deleted (none, or
// another workstation changed it meanwhile). Throws db::DbError.
bool excluimodelo(const QString& codigo, const db::ComoLida& lido = db::ComoLida());

// The name of an active exam (not marked "I"); nothing when there is none.
std::optional<QString> nomeexameativo(const QString& codigo);

// The stored report text of a requisition and exam; nothing when there is no report row. Throws
// db::DbError.
std::optional<QByteArray> textolaudo(const QString& requisicao, const QString& exame);

#pragma once
// Patient pictures (cdimagem): the photo rows of kind "F" and the dated, titled pictures, the patient
// header lines of the picture and scan windows, and the scan files of a stay or a patient. Lists read
// no picture bytes: a picture is read when its row is opened.
#include "platform/db/comolida.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace imagens {

// A listed picture, without its bytes.
struct Imagem {
    int codigo = 0;
    QDate data;
    QString hora, titulo, obs;
    db::ComoLida lida;  // its patient, kind, date, hour, title and note as listed
};

inline constexpr const char* MSG_IMAGEM_ALTERADA = "Imagem alterada por outro usuário, tente novamente !";

// The patient's photos (kind "F"), as the database returns them.
QList<Imagem> fotos(const QSqlDatabase& db, const QString& mat);
// Every picture of the patient, photos included, by date and hour.
QList<Imagem> lista(const QSqlDatabase& db, const QString& mat);
// The bytes of one picture; empty when the row has none or is gone.
QByteArray bytes(const QSqlDatabase& db, int codigo);

// A picture to store. Empty hidden fields are written null.
struct Nova {
    QString mat;
    QDate data;
    QString hora, titulo, obs;
    QByteArray imagem;  // JPEG bytes
    QString pront, exame, consulta, tipo;
};

// Messages of the pictures window's save, checked in this order; empty when it may save.
QString checagravar(const QString& mat, bool databranca, bool horabranca, const QString& titulo);

// Inserts the picture in one transaction with a key drawn from contador_imagem inside it; a picture
// without bytes is refused like a failed insert. Returns the key; throws db::DbError.
int grava(const QSqlDatabase& db, const Nova& nova);
// Deletes one picture in one transaction, only while it is as listed (`Imagem::lida`): one deleted or
// changed at another workstation since throws LinhaAlterada (MSG_IMAGEM_ALTERADA), nothing deleted.
// Throws db::DbError.
void exclui(const QSqlDatabase& db, const Imagem& imagem);

// The patient with the insurer's name (empty when the insurer row is missing); empty without a row.
QVariantMap paciente(const QSqlDatabase& db, const QString& mat);

// "Última Consulta: ..." / "Última Internação: ..." with "Não Houve" for no date.
QString ultimaconsulta(const QVariant& data);
QString ultimainternacao(const QVariant& data);
// The eight header lines of the pictures window, ages against `hoje` ("dd/MM/yyyy").
QStringList linhasimagens(const QVariantMap& pac, const QString& hoje);
// The six header lines of the scanned-records viewer.
QStringList linhasprontuario(const QVariantMap& pac, const QString& hoje);

// The patient's hospital stays, newest admission first; a stay keeps its row when its insurer,
// procedure or physician row is missing.
QList<QVariantMap> internacoes(const QSqlDatabase& db, const QString& mat);

// The scan files in `pasta` of a stay or patient number: names that begin with the number without
// leading zeros followed by anything but a digit, ordered by name. A number that is not one lists
// nothing.
QStringList digitalizados(const QString& pasta, const QString& numero);
// The scans folder: the workstation's setting "[prontuarios] pasta", by default "prontuarios" in
// the working folder.
QString pastadigitalizados();

}  // namespace imagens

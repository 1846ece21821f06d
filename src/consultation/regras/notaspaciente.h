#pragma once
// The patient's note texts kept in the patient row (`cdpac`): the clinical history and the
// observations, as the small windows of the consultation edit them, and the texts issued to a patient.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace notas {

struct HistoriaClinica {
    QString aparelho, hfam, antecedente, cirurgias;
};
// The patient's clinical history; blank when there is no such patient. Throws db::DbError.
HistoriaClinica lehistoria(const QString& pc_mat);
// Writes the clinical history in one transaction. Throws db::DbError; nothing is written then.
void gravahistoria(const QString& pc_mat, const HistoriaClinica& h);
// Writes the observations on the patient (`pc_obspac`) in one transaction. Throws db::DbError.
void gravaobservacoes(const QString& pc_mat, const QString& texto);

// The prescription written at a visit (`hp_receita`); empty when none. Throws db::DbError.
QString receitadavisita(int hp_registro);

// A template of an issued text (`cdreceita`): its RTF text and its title; nothing when there is no
// such template. Throws db::DbError.
struct ModeloTexto {
    QString texto, titulo;
};
std::optional<ModeloTexto> modelotexto(const QString& rc_codigo);

// The pre-consultation note left for the physician on the patient's day; nothing when none. Throws
// db::DbError.
std::optional<QString> preconsulta(const QString& medico, const QString& mat, const QDate& dia);

// Stores a text issued to the patient (`rc_tipo` "R" prescription, "E" request ...) at the server's
// date and time, which it gives back, in one transaction; lines end in CR LF as the suite reads them.
// Throws db::DbError.
QDateTime gravatextoemitido(const QString& mat, const QString& medico, const QString& tipo, const QString& texto,
                            const QString& usuario);

}  // namespace notas

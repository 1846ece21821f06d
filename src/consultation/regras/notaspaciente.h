#pragma once
// The patient's note texts kept in the patient row (`cdpac`): the clinical history and the
// observations, as the small windows of the consultation edit them, and the texts issued to a patient.
#include "platform/db/comolida.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace notas {

struct HistoriaClinica {
    QString aparelho, hfam, antecedente, cirurgias;
};
// The patient's clinical history; blank when there is no such patient. Throws db::DbError.
HistoriaClinica lehistoria(const QString& pc_mat);
inline constexpr const char* MSG_HISTORICO_ALTERADO = "Histórico alterado por outro usuário, tente novamente !";
inline constexpr const char* MSG_OBSERVACOES_ALTERADAS = "Observações alteradas por outro usuário, tente novamente !";
// Writes the clinical history in one transaction. Throws db::DbError; nothing is written then. With
// `lidas` (lenotas when the window showed them) only the notes changed are written, each only while
// it still holds what was shown, else LinhaAlterada (MSG_HISTORICO_ALTERADO).
void gravahistoria(const QString& pc_mat, const HistoriaClinica& h, const db::ComoLida& lidas = {});
// Writes the observations on the patient (`pc_obspac`) in one transaction. Throws db::DbError; with
// `lidas`, LinhaAlterada (MSG_OBSERVACOES_ALTERADAS) when they changed since.
void gravaobservacoes(const QString& pc_mat, const QString& texto, const db::ComoLida& lidas = {});

// The five notes the consultation editors write with a visit, in this order: pc_aparelho, pc_hfam,
// pc_antecedente, pc_cirurgias, pc_obspac.
const QStringList& colunasnotas();
// The five notes as they are now, for a later escrevenotas. Throws db::DbError.
db::ComoLida lenotas(const QString& pc_mat);
// Inside the caller's transaction: writes those of the five `textos` that differ from `lidas` (the
// notes as the editor loaded them; line ends aside), each only while it still holds what was loaded,
// for the notes are the patient's, shared by every visit. With `lidas` empty all five are written.
// Throws LinhaAlterada(`alterada`) when one was changed meanwhile, db::DbError when there is no such
// patient; the caller's transaction then writes nothing.
void escrevenotas(const QString& pc_mat, const QStringList& textos, const db::ComoLida& lidas, const char* alterada);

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

#pragma once
// The ophthalmic consultation: the examination columns of the visit, each shown in one control of
// the editor, and the save that writes them with the patient's five history notes.
#include "platform/db/comolida.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace consultaof {

// How a column is typed in on screen.
enum class Tipo {
    Linha,  // a one-line field
    Texto,  // a multi-line box
    Hora,   // "hh:mm" in a masked field
    Marca,  // a tick box: "X" ticked, empty not
};

struct Coluna {
    const char* controle;  // the editor's control
    const char* coluna;    // cdhistp column
    int tamanho;           // most characters the column takes
    Tipo tipo;
};

// Every examination column in the order of the screen.
const std::vector<Coluna>& colunas();

// The referral codes of the printout, in the printed order, each with its tick box.
struct Encaminhamento {
    const char* controle;
    const char* codigo;  // as printed: the code padded to five characters
};
const std::vector<Encaminhamento>& encaminhamentos();
// The referral line: the printed codes of the ticked boxes joined, in the printed order.
QString linhaencaminhamento(const QStringList& marcados);

// The visit's cdhistp row (keys in lower case, text blobs as text); nothing when there is no visit.
std::optional<QVariantMap> levisita(int registro);

// The physician's stamp (rp_carimbo); empty when the code has no registry row.
QString carimbomedico(const QString& codigo);
// The physician's CRM line as the attendance desks show it: "CRM: " + rp_crm + "-" + rp_uf; empty
// when the code has no registry row.
QString linhacrm(const QString& codigo);

// The patient's photo: the image bytes of the first cdimagem row of kind 'F'. Nothing when the
// patient has no photo row; an empty array when the row holds no picture.
std::optional<QByteArray> fotopaciente(const QString& mat);

// The patient's registry row (keys in lower case); empty when none.
QVariantMap lepaciente(const QString& mat);

// Exam lines of kind 'E' of the patient that have a reporting physician, with the patient, exam and
// physician names, newest first, as Examesfeitos lists them.
QList<QVariantMap> examesfeitos(const QString& mat);

// Exam lines of kind 'E' of the patient dated within the period, with the insurer, physician and
// exam names, newest first. Columns as Examesfeitos lists them, plus cv_nome.
QList<QVariantMap> examesperiodo(const QString& mat, const QDate& inicio, const QDate& fim);

struct Gravacao {
    int registro = 0;
    QString mat;
    QString usuario;  // hp_usuario
    QString hora;     // hp_tempo_atend, "hh:mm" of the server
    // Column name (as in colunas()) to the text of its control; referral columns "X" or empty.
    QVariantMap valores;
    QString aparelho, hfam, antecedente, cirurgias, obspac;
    // The examination columns and the patient's notes as the editor loaded them (lidavisita,
    // notas::lenotas): the visit is written only while it still holds them, the notes as
    // notas::escrevenotas says. Empty: not checked.
    db::ComoLida visita, paciente;
};

// The examination columns of a visit read by levisita, as the save requires them unchanged.
db::ComoLida lidavisita(const QVariantMap& visita);

inline constexpr const char* MSG_CONSULTAOF_NAO_GRAVADA = "atendimento não cadastrado !";
inline constexpr const char* MSG_CONSULTAOF_ALTERADA = "Consulta alterada por outro usuário, saia e abra-a novamente !";

// Writes the visit as attended and the patient's notes in one transaction. Throws db::DbError (also
// when the visit or the patient is gone), LinhaAlterada (MSG_CONSULTAOF_ALTERADA) when either was
// changed since it was loaded; nothing is written then.
void grava(const Gravacao& g);

}  // namespace consultaof

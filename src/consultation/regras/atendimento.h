#pragma once
// The attendance editor's save: the visit as attended with its evolution and ambulatory sheet, the
// patient's history notes, the prescription and exam request issued with it and the audit line.
#include "platform/db/comolida.h"

#include <QDateTime>
#include <QString>

struct Atendimento {
    QString registro;   // the visit's hp_registro as handed over (decimal text)
    QString mat;        // the patient
    QString medico;     // the attending physician (rc_medico)
    QString usuario;    // the logged user (rc_usuario)
    QString cabecalho;  // the patient strip's line: its first 20 characters name the audit line
    QString descricao;  // hp_descricao
    QString evolucao;   // hp_chd, the whole evolution (the other seven sections are emptied)
    QString amb1, amb2, amb3, amb4;
    QString aparelho, hfam, antecedente, cirurgias, obspac;  // the patient's history notes
    QString receita, requisicao;                             // issued (rc_tipo "R" and "E") when not empty
    // The visit's and the patient's edited columns as the editor loaded them (lebase): the save writes
    // the visit only while it still holds them, and of the patient's notes only those the editor
    // changed, each only while it still holds what was loaded. Empty: not checked.
    db::ComoLida visita, paciente;
};

// The columns the save writes and requires unchanged.
const QStringList& colunasvisitaatendimento();

// The two rows as they are now, for `a.visita` and `a.paciente`. Throws db::DbError.
void lebase(Atendimento& a);

inline constexpr const char* MSG_ATENDIMENTO_NAO_CADASTRADO = "Atendimento clínico não cadastrado !";
inline constexpr const char* MSG_CONSULTA_ALTERADA = "Consulta alterada por outro usuário, saia e abra-a novamente !";

// The checks of a save, in order: the message to show, or "" when it may be written.
QString verificaatendimento(const Atendimento& a);

// Writes the attendance at the server's `agora` in one transaction. Throws db::DbError (also when
// the visit or the patient is gone meanwhile), LinhaAlterada (MSG_CONSULTA_ALTERADA) when either row
// is no longer as `a.visita` / `a.paciente` hold; nothing is written then. Gives back both rows as
// written, for the next save of an editor that stays open.
Atendimento gravaatendimento(const Atendimento& a, const QDateTime& agora);

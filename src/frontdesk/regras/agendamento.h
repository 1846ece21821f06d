#pragma once
// The quick booking of a future consultation: a booked-only visit (kind "A", waiting state) and its
// billable line, under one register number.
#include <QSqlDatabase>
#include <QString>
#include <optional>

struct Agendamento {
    QString codigo, nome;
    QString data;  // dd/MM/yyyy
    QString hora, medico, conv, matconv, plconv, desc, setor;
    // Written by the save.
    int registro = 0;
};

struct FalhaAgendamento {
    QString mensagem;
    QString campo;  // the control that takes the focus; empty for none
};

// The save's checks in their order: no patient chosen counts as no name; an impossible date or time
// is refused as its field refuses it.
std::optional<FalhaAgendamento> verificaagendamento(const Agendamento& a);
// Those checks, then the values put as their fields leave them (time, insurer, physician and sector
// zero-filled) and the patient and catalogues asked: the first refusal. Throws db::DbError.
std::optional<FalhaAgendamento> recusaagendamento(const QSqlDatabase& bd, Agendamento& a);
// Draws one register number and writes the visit and its line of the consultation code `exame` with
// it, in one transaction. Throws agenda::Recusa with the field's message for a value its field refuses
// (recusaagendamento), nothing drawn; db::DbError, nothing written (the number is lost).
void gravaagendamento(const QSqlDatabase& bd, Agendamento& a, const QString& exame);
inline constexpr const char* MSG_AGENDAMENTO_NAO_REALIZADO = "Agendamento não Realizado !";

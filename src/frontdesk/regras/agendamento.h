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

// The save's checks in their order.
std::optional<FalhaAgendamento> verificaagendamento(const Agendamento& a);
// Draws one register number and writes the visit and its line of the consultation code `exame` with
// it, in one transaction. Throws db::DbError; nothing is written then (the number is lost).
void gravaagendamento(const QSqlDatabase& bd, Agendamento& a, const QString& exame);
inline constexpr const char* MSG_AGENDAMENTO_NAO_REALIZADO = "Agendamento não Realizado !";

#pragma once
// The cashier's day view: the day's stays, urgency accounts, requisitions and elective consultations,
// pending, received or all, each list read with left joins so that a missing professional, insurer,
// patient or collection post hides no item.
#include <QString>

namespace agendacaixa {

enum class Lista { Prontuarios, Contas, Requisicoes, Consultas };
enum class Modo { Pendentes, Baixados, Todos };  // "PD", "BX", "TD"

// The statement of one list for the day bound as :dia; `particulares` keeps private insurers only.
QString comando(Lista lista, Modo modo, bool particulares);
// The mode of a button caption ("PD", "BX", "TD").
Modo modo(const QString& sigla);

}  // namespace agendacaixa

#pragma once
// A walk-in registration: one visit of a patient to the desk's physician (a consultation, a return, a
// booked-only visit or an urgency). The checks of its save in their order, each giving the message to
// show, and the one transaction that writes the visit, its billable line, the patient's last-visit
// dates and, for an urgency, the ambulatory account and its audit row, after the insurer's guide
// counter has given its number.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

struct ConsultaAvulsa {
    QString pc_mat, pc_nome;
    QString data;  // visit date, dd/MM/yyyy
    QString hora;  // hh:mm
    QString tipo;  // "C", "R", "A" or "U"
    QString conv, setor, ccusto, medico;
    QString contato;  // contact code as typed; empty for none
    QString matconv, plano;
    QString validade;  // card validity dd/MM/yyyy; a blank year means none
    QString guia, senha, regtiss, cns, descricao;
    QString faturaretorno = QStringLiteral("N");  // "S" bills a kind other than "C" at the price
    QString urgencia = QStringLiteral("N");
    // TISS codes.
    QString tpconsulta = QStringLiteral("1"), indacidente = QStringLiteral("2"), tempodoenca,
            tempodoencaunid = QStringLiteral("D"), tpdoenca = QStringLiteral("A"), tpsaida = QStringLiteral("5");
    // Read by the insurer exit: the proposed next guide number ("" when the insurer keeps no counter)
    // and the consultation price.
    QString numero;
    double preco = 0;
    // Written by the save: the registration number and, for an urgency, the account number.
    int registro = 0;
    QString conta;
};

// A failed check: the message (empty when the check showed its own), the field to go back to, and
// whether that field is emptied.
struct FalhaConsulta {
    QString mensagem;
    QString campo;
    bool limpa = false;
};

// The checks of a save in their order; an empty sector becomes "001". `hoje` is the day of the main
// window; `faltadadostiss` is the insurer completeness check of kinds "C" and "U" (true: data missing,
// it said so itself).
std::optional<FalhaConsulta> verificaconsulta(ConsultaAvulsa& c, const QDate& hoje,
                                              const std::function<bool(const ConsultaAvulsa&)>& faltadadostiss = {});

// Writes the registration in one transaction on the main database, after drawing the guide number
// (proximaguia), so that the save never holds the insurer's row. When another workstation's save of
// the same rows (the patient's) gets in the way, the save starts again in a fresh transaction after a
// random pause, for a bounded time, with the numbers already drawn (guide, register, account). Throws
// db::DbError; nothing is written then: the guide number is given back unless another was drawn
// since, the generators' numbers are not. `hoje` is the day of the main window.
void gravaconsulta(ConsultaAvulsa& c, const QDate& hoje);

// Draws the insurer's next guide number (`cv_seqr` + 1, stored back in `cv_seqr`) in a short
// transaction of its own, so that the insurer's row is held only for that moment; a workstation that
// meets another's draw tries again after a random pause, for a bounded time. "" when the insurer keeps
// no counter (`cv_seqr` 0 or 1). Throws db::DbError.
QString proximaguia(const QSqlDatabase& bd, const QString& conv);
inline constexpr const char* MSG_CONSULTA_NAO_GRAVADA = "Atualização não Realizada !";

// The time of a "99:99" field as shown (blanks kept), each half zero-filled to two digits: "9 :  " is
// "09:00", so that times sort as text.
QString horacompleta(const QString& mostrado);

// The contact's name (`cdcontatos`), or nothing. Throws db::DbError.
std::optional<QString> nomecontato(int ct_registro);

// A failure caused by another transaction holding or having changed the same rows.
bool conflitoconcorrente(const QString& textoerro);

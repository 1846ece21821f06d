#pragma once
// The confirmation of a booked-only visit at the patient's arrival: the checks of its save in their
// order and the one transaction that updates the patient's last-visit dates, the visit and its
// billable line.
#include "platform/text/decimal.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

struct Confirmacao {
    QString registro;  // hp_registro of the visit, as text
    QString codigo, nome;
    QString data;  // dd/MM/yyyy
    QString hora;
    QString tipo;  // "C", "R" or "A"
    QString conv, desc, setor, ccusto, validade, senha, matconv, guia, cns, plano, regtiss, contato;
    QString faturaretorno = QStringLiteral("N");
    QString medicovisita;  // the visit's physician (mex_medicolaudo)
    QString tpconsulta = QStringLiteral("1"), indacidente = QStringLiteral("2"), tempodoenca,
            tempodoencaunid = QStringLiteral("D"), tpsaida = QStringLiteral("5"), tpdoenca = QStringLiteral("A");
    text::Decimal preco;
    double partemedica = 0, percmedica = 0;
};

struct FalhaConfirmacao {
    QString mensagem;
    QString campo;  // the control that takes the focus
};

// The checks of the save: an empty cost centre becomes "01", an empty return switch "N"; then the
// fields that must be filled. `faltadadostiss` (kind "C" only) reports missing insurer data itself.
std::optional<FalhaConfirmacao> verificaconfirmacao(Confirmacao& c, bool faltadadostiss = false);

// The amount billed on the line: the price for a consultation, or for another kind billed as a return
// with guide; 0 otherwise.
text::Decimal valorfaturado(const Confirmacao& c);

// One transaction: the patient's last visit (last consultation and its time only for kind "C"), the
// visit by its register (kind, time, insurer, card, description, waiting state, user) and its
// billable line of the consultation code `exame`. A visit that is gone (cancelled meanwhile) or a
// register that is not a number fails: nothing is written. Throws db::DbError or std::invalid_argument.
void gravaconfirmacao(const QSqlDatabase& bd, const Confirmacao& c, const QString& exame, const QString& usuario);
inline constexpr const char* MSG_CONFIRMACAO_NAO_GRAVADA = "Atualização não Realizada !";

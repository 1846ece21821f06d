#pragma once
// The confirmation of a booked-only visit at the patient's arrival: the checks of its save in their
// order and the one transaction that updates the patient's last-visit dates, the visit and its
// billable line.
#include "frontdesk/regras/acoes.h"
#include "platform/db/comolida.h"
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
    // The visit as the desk chose it (agenda::visitacomolida) and its billable line as the window
    // found it (agenda::linhacomolida): the save writes only while both still hold that.
    db::ComoLida visita, linha;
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

// The values the save writes, checked and put as their fields leave them (time and codes zero-filled);
// the message of the field that refuses one, if any. Reads the catalogues. Throws db::DbError.
std::optional<QString> recusaconfirmacao(const QSqlDatabase& bd, Confirmacao& c);

// One transaction: the visit by its register (kind, time, insurer, card, description, waiting state,
// user), while it is the patient's booked-only visit as loaded, the patient's last visit (last
// consultation and its time only for kind "C") and its billable line of the consultation code
// `exame`, while it is as loaded. A register that is not a number fails: nothing is written. Throws
// db::DbError or std::invalid_argument; agenda::Recusa with the field's message for a value its field
// refuses (recusaconfirmacao); db::LinhaAlterada (MSG_CONSULTA_ALTERADA), nothing written, when the
// visit or its line is gone or no longer as loaded (another workstation saved, cancelled or holds it).
void gravaconfirmacao(const QSqlDatabase& bd, const Confirmacao& c, const QString& exame, const QString& usuario);
inline constexpr const char* MSG_CONFIRMACAO_NAO_GRAVADA = "Atualização não Realizada !";

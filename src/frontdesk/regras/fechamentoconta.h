#pragma once
// Pricing and closing an urgency (ambulatory) account: its consultation and exam lines, fee lines and
// stock exits summed into the account's figures, written with the payment in one transaction with its
// audit row; the silent closing the cashier runs on an account nobody closed, and the administrators'
// re-close of many accounts at once.
#include "platform/db/comolida.h"
#include "platform/text/decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace fechamento {

// The account row with its patient, insurer and procedure names (a missing one reads empty).
struct ContaLida {
    QString cdatend, mat, paciente, conv, nomeconv, proced, nomeproced, medico, docto, guia, remessa, caixa;
    QDate data, dtpago;
    text::Decimal vlpago;
    // The figures stored by the last closing.
    text::Decimal vltxsv, vlmedico, vlmedicacao, vlexame, vlconsulta;
    bool fechada() const { return !vlpago.isZero(); }
    bool recebida() const { return !caixa.trimmed().isEmpty(); }
    // Year 1899 (the suite's empty date) or null.
    bool sempagamento() const;
    // The row's figures, payment and marks as read: a closing writes only while they still hold.
    db::ComoLida lida;
};

// Whether `remessa` names a closed insurer batch (read without telling anyone). Throws db::DbError.
bool remessafechada(const QSqlDatabase& bd, const QString& remessa);

// The account `numero` (already zero-filled), or nothing. Throws db::DbError.
std::optional<ContaLida> leconta(const QSqlDatabase& bd, const QString& numero);
// The patient's account of day `data`, or nothing. Throws db::DbError.
std::optional<ContaLida> lecontapaciente(const QSqlDatabase& bd, const QString& mat, const QDate& data);

// The figures of a pricing, each rounded to cents once; the total and the production are sums of
// those rounded figures, so what is stored adds up to what is shown.
struct Valores {
    text::Decimal perc;  // physician's production percentage (a percentage, not an amount)
    text::Decimal vlmedico, vltaxa, med, consulta, exame;
    text::Decimal total() const { return med + exame + consulta + vltaxa + vlmedico; }
    text::Decimal producao() const { return consulta + vlmedico; }
};

// Prices account `numero` of physician `medico` from its lines on `bd` and stock exits on `estoque`;
// `consultas` is the parameter text of the consultation codes (prm03). Throws db::DbError.
Valores precifica(const QSqlDatabase& bd, const QSqlDatabase& estoque, const QString& numero, const QString& medico,
                  const QString& consultas);
// The figures a previous closing stored.
Valores armazenados(const ContaLida& c);

// A closing as the window asks for it.
struct Fechamento {
    QString conta;
    QDate dtpago;
    text::Decimal vlpago;
    Valores valores;
    QString paciente;   // the patient's name, for the audit row
    db::ComoLida lida;  // the account as it was read when it was priced (ContaLida::lida)
};

inline constexpr const char* MSG_CONTA_BAIXADA = "Conta já Baixada";
inline constexpr const char* MSG_CONTA_NAO_EXISTE = "Esta Conta não existe !";
inline constexpr const char* MSG_CONTA_NAO_FECHADA = "Conta NÃO Fechada, Tente novamente !";
inline constexpr const char* TIPO_AUDITORIA = "FECHA CT.URG";
inline constexpr const char* MSG_ALTERADA = "Conta alterada por outro usuário, tente novamente !";
inline constexpr const char* MSG_BLOQUEADA = "CONTA BLOQUEADA, CONTATE ADMINISTRADOR";
inline constexpr const char* MSG_DATA_INVALIDA = "Data do pagamento Inválida !";

// One transaction: the account's figures and payment, and the audit row, written only while the
// account holds what was read when it was priced. An account the cashier has received is never
// changed: "Conta já Baixada", nothing written; a missing one gives "Esta Conta não existe !", one
// changed since it was read MSG_ALTERADA, one of a closed insurer batch MSG_BLOQUEADA, an impossible
// payment date MSG_DATA_INVALIDA. Nothing on success. Throws db::DbError (rolled back).
std::optional<QString> fechaconta(const QSqlDatabase& bd, const Fechamento& f, const QString& usuario);

// The cashier's closing of an account nobody closed: priced as the window prices it and closed with
// its total paid on its own date, in one transaction with the audit row. A closed or received
// account, or one of a closed insurer batch, is left as it is. Failures are silent; true when the account was closed.
bool recalculacontaatend(const QSqlDatabase& bd, const QSqlDatabase& estoque, const QString& numero,
                         const QString& consultas, const QString& usuario);

// The day `ed_dtpago` must hold for the re-close button to act (estacao.ini [caixa] refechamento=).
QString datarefechamento();
inline constexpr const char* PERGUNTA_REFECHAMENTO = "Refechar as contas ?";
inline constexpr const char* MSG_REFECHAMENTO_FALHOU = "processo não concluído, Tente novamente !";

struct Refechamento {
    int refechadas = 0;
    int ignoradas = 0;  // received, or in a closed insurer batch
    QString mensagem() const;
};
// Re-closes every account (or those of batch `remessa` when not empty) in one transaction, each with
// its own date as payment date and its total paid, one audit row each. Throws db::DbError (rolled back).
Refechamento refechacontas(const QSqlDatabase& bd, const QSqlDatabase& estoque, const QString& remessa,
                           const QString& consultas, const QString& usuario);

}  // namespace fechamento

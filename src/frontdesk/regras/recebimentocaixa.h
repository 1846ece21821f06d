#pragma once
// The cashier's receipt of one billable item at a till: the till and movement-type checks, the loading
// of a requisition, an elective consultation, a stay or an urgency account with its summary and its
// commissions, the checks of a confirmation in their order and its one transaction (cash rows,
// commission rows, the item's received mark), and the instalment amounts of the payment coupons.
#include "platform/db/comolida.h"
#include "platform/text/decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace caixa {

// A till (`cdcaixa`), read only: other modules of the suite open and close it.
struct Caixa {
    QString codigo, usuario, hora, usuariofecha, obs;
    QDate data;
    bool fechado() const { return !usuariofecha.trimmed().isEmpty(); }
};
// The till by its code (zero-filled to 6); nothing when there is none. Throws db::DbError.
std::optional<Caixa> lecaixa(const QSqlDatabase& bd, const QString& codigo);
// The description of a found till: "Usu: ... Dt.: ... Hr: ...".
QString descricaocaixa(const Caixa& c);
// Whether `usuario` works at a till whose allowed users are `obs` (3-character codes one after
// another; empty allows everyone). Whole codes only: "ADMREC" allows "ADM" and "REC", not "DMR".
bool usuariopermitido(const QString& obs, const QString& usuario);
// Why `usuario` may not take the till ("Caixa já Fechado !", the allowed users), or nothing. An
// administrator (`usadm` "S") is never refused by the allowed users.
std::optional<QString> recusacaixa(const Caixa& c, const QString& usuario, const QString& usadm);

// A movement type (`cdtpmvcx`).
struct TipoMovimento {
    QString codigo, nome, dc;
};
std::optional<TipoMovimento> letipomovimento(const QSqlDatabase& bd, const QString& codigo);

// The kinds of item, in the order of the window's options.
enum class Tipo { Requisicao, Consulta, Prontuario, Conta };
// The prefix of the document reference of a kind ("RQ", "CS", "PT", "CT").
QString prefixo(Tipo t);

// An item loaded for receipt: what the window shows and what the confirmation writes.
struct Item {
    Tipo tipo = Tipo::Requisicao;
    QString numero;  // as the item is keyed: requisition 6, stay 7, account 6 digits; the register
    QString docto, hist, mat, medico;
    QStringList resumo;  // the summary's lines
    int contato = 0, parceria = 0;
    text::Decimal vlcontato, vlparceria;  // commissions, rounded to cents
    text::Decimal total;                  // total due, shown in the first amount
    bool valorbloqueado = false;          // the amount may not be changed (a requisition with a referral)
    // The item's row as loaded: its figures and received mark. The confirmation writes only while the
    // row still holds them.
    db::ComoLida lida;
};

// The outcome of a load: the item, or the messages of a refusal; warnings come before either.
struct Carga {
    Tipo tipo = Tipo::Requisicao;  // the kind after the number's length chose it
    std::optional<Item> item;
    QStringList avisos;       // warnings shown, the load goes on
    QString recusa;           // the refusal's message; empty when the item loaded
    QStringList resumo;       // the summary of a refused item (what it shows before the refusal)
    bool limpa = false;       // the refusal clears the window as "&Limpar" does
    bool esvaziareq = false;  // the refusal empties the number field
    // An urgency account not closed yet: it was priced and closed now; the cashier receives it by
    // typing its number again.
    bool contafechada = false;
};

// Prices and closes an account that the cashier asked to receive before it was closed (the account
// closing's routine). Set by whoever builds the closing; without it the account is only refused.
using FechamentoConta = std::function<void(const QSqlDatabase&, const QString& conta)>;
void definefechamentoconta(FechamentoConta f);

// Loads `numero` of kind `tipo` as the window's "Registro" does. `usuario` and `usadm` decide whether
// the amount may be changed. Reads only, except an unclosed account (see FechamentoConta). A stored
// amount that cannot be read refuses the item with a message naming it. Throws db::DbError.
Carga carrega(const QSqlDatabase& bd, Tipo tipo, const QString& numero, const QString& usadm);

// What the window holds when "&Confirmar recebimento " is pressed, as typed.
struct Digitado {
    QString req, caixa, tpmov, tpdoc, tpdoc2, valor, valor2, data, hora, hist, pc;
    QString dc;  // the movement type's D/C, empty while no type was looked up
    Item item;   // the item loaded (its kind, number, referral and total)
};

// A receipt ready to be written: every value read once from what was typed.
struct Recebimento {
    QString caixa;                // zero-filled to 6
    QString tpmov;                // zero-filled to 3
    QString tpdoc, tpdoc2;        // "1" to "5"; the second only with a second amount
    text::Decimal valor, valor2;  // whole cents, never negative
    QDate data;
    QTime hora;
    QString hist;
    Item item;
};

struct Falha {
    QString mensagem;
    QString campo;  // the control that takes the focus; empty for none
};

inline constexpr const char* MSG_DATA_INVALIDA = "Data Inválida !";
inline constexpr const char* MSG_DATA_CAIXA = "Data inferior ao do caixa !";
inline constexpr const char* MSG_HORA_INVALIDA = "Hora Inválida !";
inline constexpr const char* MSG_VALOR_INVALIDO = "Valor Inválido !";
inline constexpr const char* MSG_TIPO_NAO_EXISTE = "Tipo do Movimento não existe";
inline constexpr const char* MSG_TPDOC = "Informe o tipo de documento !";
// The item changed on another workstation since it was loaded: the window loads it again.
inline constexpr const char* MSG_ALTERADA = "Item alterado por outro usuário, confira e tente novamente !";

// An amount as the fields take it: empty is 0; more than two decimals, a sign or anything else is
// refused.
std::optional<text::Decimal> levalor(const QString& texto);
// Whether an amount may be written: whole cents, not negative, at most 12 integer digits.
bool valorvalido(const text::Decimal& v);

// The checks of the confirmation, in their order, and the typed values read into `r`. `ultcaixa`
// takes the till as soon as the earlier checks pass; empty amounts become "0". With `prm36` "S" a sum
// below the total due is refused.
std::optional<Falha> verificarecebimento(Digitado& d, QString& ultcaixa, const QString& prm36, Recebimento& r);
std::optional<Falha> verificarecebimento(Digitado& d, QString& ultcaixa, const QString& prm36);

// A refusal found inside the confirmation's transaction: the item was received meanwhile, or the
// till closed or taken from the user. Nothing is written.
class Recusa : public std::runtime_error {
public:
    explicit Recusa(const QString& mensagem, const QString& campo = QString());
    QString mensagem() const { return m_mensagem; }
    QString campo() const { return m_campo; }  // the control that takes the focus, if any
    bool alterada() const { return m_mensagem == QString::fromUtf8(MSG_ALTERADA); }

private:
    QString m_mensagem, m_campo;
};

// The confirmation's transaction: one cash row per payment part, a commission row for the contact
// and for the partner, and the item's received mark, which must still be unset, on the item's row as
// it was loaded. The till and the movement type are read again inside it, and every value is checked
// again (date, time, amounts, codes) whoever built the receipt. `hoje` is the server's date (registration of the first
// part), `hojeestacao` the workstation's (registration of a second part). Returns the codes of the cash rows written. A
// conflict with another workstation's transaction is retried, and then usually refused as received.
// Throws Recusa, db::DbError.
QStringList gravarecebimento(const QSqlDatabase& bd, const Recebimento& r, const QString& usuario, const QString& usadm,
                             const QDate& hoje, const QDate& hojeestacao);
inline constexpr const char* MSG_CAIXA_NAO_GERADO = "Caixa não gerado, tente novamente ou  contate suporte !";

// An amount split in `n` instalments of whole cents; the last takes the remainder. Empty for n < 1.
std::vector<text::Decimal> parcelas(const text::Decimal& total, int n);

// A commission: `base` × `percentual` / 100, rounded to cents.
text::Decimal comissao(const text::Decimal& base, const text::Decimal& percentual);

// Amounts as the window and the printouts show them.
QString formatavalor(const text::Decimal& v, int largura);   // "#######0.00", right-aligned
QString formatanumero(const text::Decimal& v, int largura);  // thousands grouped, right-aligned

}  // namespace caixa

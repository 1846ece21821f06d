#pragma once
// The exam budget of the reception: its items as the grid holds them (an exam, a fee or a procedure,
// each with its price), the checks of a save in their order, the save itself (one row per item, all
// under one number) in one transaction, the search and the lines of the printout.
#include "platform/text/decimal.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>

namespace orcamento {

// The grid's columns: exam code, description, price, fee code, procedure code, and one left empty.
enum Coluna { COD = 0, DESCRICAO, VALOR, TAXA, PROCED, NCOLUNAS = 6 };
inline constexpr int kMaxItens = 499;

struct Item {
    std::array<QString, NCOLUNAS> celulas;
    text::Decimal valor;  // the price as typed; the cell shows it rounded
};

// A row holds an item when its exam, fee or procedure cell holds a code.
bool ocupada(const Item& i);

// What the entry fields hold when an item is added.
struct Entrada {
    QString exame, nomeexame, taxa, nometaxa, proced, nomeproced, valor;
};

inline constexpr const char* MSG_SEM_CODIGO = "Informe o exame, a taxa ou o procedimento !";
inline constexpr const char* MSG_CHEIO = "O orçamento já tem 499 itens !";
inline constexpr const char* MSG_SELECIONE_EXAME = "Selecione o exame !";
inline constexpr const char* MSG_SELECIONE_ITEM = "Selecione o item !";
inline constexpr const char* MSG_CONVENIO = "informe o convenio";
inline constexpr const char* MSG_POSTO = "informe o posto de coleta";
inline constexpr const char* MSG_NAO_GRAVADO = "Itens não incluido !";
inline constexpr const char* MSG_PERIODO = "Data Inicial Superior a data final !";
inline constexpr const char* MSG_SEM_NUMERO = "Selecione o orçamento";
inline constexpr const char* MSG_NAO_EXISTE = "Orçamento não encontrado !";
inline constexpr const char* MSG_VALOR_INVALIDO = "Valor Inválido !";

// A save refused before anything is written: a value no field would take.
class Recusa : public std::runtime_error {
public:
    explicit Recusa(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// The price typed in "Valor " ("," and "." are both the decimal sign, at most two decimals); empty is
// 0; nothing when it is no price.
std::optional<text::Decimal> leprecodigitado(const QString& texto);
// Whether a price may be stored: whole cents, not negative, at most 12 integer digits.
bool precovalido(const text::Decimal& v);
// A price as the grid and the total show it: "#######0.00" with a decimal comma, right-aligned in 11.
QString formatavalor(const text::Decimal& v, int largura = 11);

class Itens {
public:
    // The items in grid order (grid row 1 is item 0), as many as are taken.
    const QList<Item>& itens() const { return m_itens; }
    int quantidade() const { return int(m_itens.size()); }
    // The row `linha` (0-based, below the heading) is taken.
    bool ocupada(int linha) const { return linha >= 0 && linha < quantidade(); }
    // The exact sum of the prices.
    text::Decimal total() const;
    // Adds an item after the last; the refusal's message when it has no code, its price is no price or
    // the grid is full. A name is taken only beside a code: a field emptied as unknown names nothing.
    std::optional<QString> adiciona(const Entrada& e);
    // Removes the item of row `linha`; the rows below move up. The refusal's message when the row is free.
    std::optional<QString> remove(int linha);
    void limpa() { m_itens.clear(); }

private:
    QList<Item> m_itens;
};

// The whole budget as the window holds it.
struct Orcamento {
    QString posto, conv, requisitante, forma, obs;
    Itens itens;
};

// The checks of "&Gravar" in their order; `selecionada` is the grid row selected (0-based below the
// heading, -1 for none).
std::optional<QString> verifica(const Orcamento& o, int selecionada);

// Checks every code and price again (Recusa with the field's message: an insurer, post, exam, fee or
// procedure that does not exist, a price no field takes), draws the budget number (a statement of its
// own: a number drawn is never reused), then writes one row per item in one transaction, dated
// `data`, for `usuario`. `antesdoitem` runs before each insert
// (tests inject faults there). Returns the number. Throws db::DbError; no row is written then.
int grava(const QSqlDatabase& bd, const Orcamento& o, const QDate& data, const QString& usuario,
          const std::function<void(int)>& antesdoitem = {});
// The last number drawn, zero-filled to 6 ("Último Orçamento"), without drawing one.
QString ultimoorcamento(const QSqlDatabase& bd);

// The search: the requester's name starting with `nome` when one is typed, otherwise the budgets
// dated in the period; one row per item with the grid's columns. Throws db::DbError.
std::optional<QString> verificaperiodo(const QDate& inicio, const QDate& fim);
QString sqlpesquisa(bool pornome);
QList<QVariantMap> pesquisa(const QSqlDatabase& bd, const QString& nome, const QDate& inicio, const QDate& fim);

// A stored budget with the names of its insurer and post.
struct Impressao {
    QString numero;  // zero-filled to 6
    QString requisitante, data, nomeconv, nomeposto;
    QList<std::pair<QString, text::Decimal>> itens;  // description, price
    // The sum of the prices as printed (each rounded to cents first), so the total adds up on paper.
    text::Decimal total() const;
};
std::optional<Impressao> leorcamento(const QSqlDatabase& bd, const QString& numero);

// The printout's lines in order, each with its font size and weight.
struct LinhaImpressao {
    QString texto;
    double pontos = 12;
    bool negrito = false;
};
QList<LinhaImpressao> linhasimpressao(const Impressao& o, const QString& emissao);

}  // namespace orcamento

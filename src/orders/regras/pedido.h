#pragma once
// Material orders and returns of a ward to the stock room: the rows of cdpedido in the stock-room
// database, their checks and their writes. The stock product closes and delivers the rows and keeps
// the balances; nothing here changes a balance.
#include "platform/text/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace pedidos {

// Item lines an order holds at most.
inline constexpr int kMaximoLinhas = 499;

// The workstation's sector: the first line of quenor.txt in `pasta`, zero-filled to 3; nothing when
// the file is missing.
std::optional<QString> setorestacao(const QString& pasta);
// What the entry tells a workstation without quenor.txt.
QString mensagemsemsetor();
// The cost centre that the entry forces on its orders (estacao.ini "pedidos/ccusto", "42" unless set).
QString ccustopedido();

// Names in the stock room's own tables; nothing when the code is not there.
std::optional<QString> nomeccusto(const QSqlDatabase& almox, const QString& codigo);
std::optional<QString> nomesetor(const QSqlDatabase& almox, const QString& codigo);

struct ItemAlmox {
    QString codigo, referencia, nome, unidade;
    bool inativo = false;
};
// The stock room's item whose reference users type.
std::optional<ItemAlmox> itemporreferencia(const QSqlDatabase& almox, const QString& referencia);

// The last order number drawn (the generator read without drawing).
qlonglong ultimopedido(const QSqlDatabase& almox);

// A quantity as typed, "," or "." as the decimal separator, exactly; nothing when it is no number
// or is negative.
std::optional<text::Decimal> lequantidade(const QString& texto);

// An item line of the entry grid.
struct LinhaPedido {
    QString item;  // it_codigo
    QString nome;
    QString qtde;  // as typed
    QString preco;
    QString laborat;
    QString tiposip = QStringLiteral("1");
};

// Why an added line is refused, in the order the entry checks.
enum class FalhaLinha { Nenhuma, ItemVazio, QtdeVazia, QtdeInvalida, QtdeZero, Inativo, Limite, SemSaldo };

struct ChecagemLinha {
    FalhaLinha falha = FalhaLinha::Nenhuma;
    QString mensagem;
};

// A new order or return being typed at the entry.
struct NovoPedido {
    QString tipo = QStringLiteral("P");  // "P" order, "D" return
    QString ccusto, setor, obs;
    QList<LinhaPedido> linhas;

    // What the lines already hold of an item.
    text::Decimal quantidadeitem(const QString& item) const;
    // The checks of the add button. `item` is the item last looked up (none when the reference was
    // not found), `saldo` its balance in the stock room. With `prm17` 99 an order may take at most the
    // balance, counting what the lines already hold of the item; a return is never refused for it.
    ChecagemLinha verificalinha(const QString& referencia, const std::optional<ItemAlmox>& item, const QString& qtde,
                                const text::Decimal& saldo, double prm17) const;
    // The checks of the save, in order (a line's quantity as the add button checks it); empty when it
    // may go on.
    QString verifica() const;
};

struct ResultadoGravacao {
    bool gravado = false;
    bool falhou = false;   // the transaction failed (not a refusal): nothing of the order is stored
    qlonglong numero = 0;  // drawn in the order's transaction; lost when the save fails
    QString mensagem;      // the refusal or failure to show
};

// Writes the order in one transaction on the stock room: the sector and cost centre must be in its
// tables, an order (with `prm17` 99) must find the balance of each item in `ccestoque` as read in the
// transaction, then the number is drawn and every line written, all or none. `momento` is the
// server's clock, one date and time for every row.
ResultadoGravacao gravapedido(const QSqlDatabase& almox, const NovoPedido& p, const QString& usuario,
                              const QString& ccestoque, double prm17, const QDateTime& momento);

// The user's cost centre in cadusu, in a transaction of its own; false when it failed.
bool gravaccustousuario(const QSqlDatabase& principal, const QString& usuario, const QString& ccusto);

// ---------------------------------------------------------------------------------------------
// A stored order, as the adjustment, the search and the printout read it.

struct LinhaGravada {
    qlonglong registro = 0;
    QString item, referencia, nome, unidade, usuario, fechado;
    double qtde = 0;
    QDate dataentrega;
    QString horaentrega, usuarioentrega;
    double qtdeentrega = 0;
};

// One header (kColunasCabecalho) as the order's open rows hold it, with the keys of the rows that hold
// it. The rows of one order may hold several: a row added by an adjustment takes the window's own
// observation and sector and the stock room's cost centre.
struct CabecalhoLinhas {
    QVariantMap colunas;
    QList<qlonglong> registros;
};

struct PedidoGravado {
    qlonglong numero = 0;
    QString tipo, ccusto, nomeccusto, setor, nomesetor, obs, usuario, hora, pront, fechado;
    QDate data;
    QList<LinhaGravada> linhas;
    QList<CabecalhoLinhas> gravado;  // the headers an adjustment rests on: every open row's, as stored
};

// The rows of an order whose item, sector and cost centre are in the stock room's tables, by row key
// (the first row speaks for the order); nothing when there is none.
std::optional<PedidoGravado> lepedido(const QSqlDatabase& almox, qlonglong numero);

// A hospital stay, as the order windows show it.
struct Estadia {
    QString pront, nome, hradm, leito, convenio;
    QDate dtadm;
};
std::optional<Estadia> leestadia(const QSqlDatabase& principal, const QString& pront);
// "name Dt.adm: dd/MM/yyyy hh:mm"
QString linhaestadia(const Estadia& e);

// The adjustment's refusal of a loaded order; empty when the user may adjust it.
QString recusaacerto(const PedidoGravado& p, const QString& usuario, const QString& usadm);

enum class Acerto {
    Feito,
    Fechado,   // no open row to touch as read in the transaction: "Pedido já fechado!"
    Alterado,  // its header changed at another workstation since it was loaded: MSG_PEDIDO_ALTERADO
    Falha,
};
inline constexpr const char* MSG_PEDIDO_ALTERADO =
    "Pedido alterado por outro usuário, carregado novamente, tente novamente !";

// The columns of an order's header that every row repeats and an adjustment writes or copies.
inline const QStringList kColunasCabecalho = {QStringLiteral("pd_obs"), QStringLiteral("pd_setor"),
                                              QStringLiteral("pd_ccusto")};

// The header of an order being adjusted, as loaded.
struct CabecalhoAcerto {
    qlonglong numero = 0;
    QDate data;
    QString hora, pront;
    // PedidoGravado::gravado, with the rows this adjustment added since as it wrote them.
    QList<CabecalhoLinhas> gravado;
};
CabecalhoAcerto cabecalhoacerto(const PedidoGravado& p);

// What an added row carries besides the order's number, date, time and stay.
struct LinhaAcerto {
    QString tipo, usuario, obs, setor, ccusto, item;
    text::Decimal qtde;
};

// Adds a row to an open order, as the entry writes its rows; its key comes back in `registro`, and
// `c` learns the row as written, so this adjustment's next write rests on it. The order's open rows
// are locked first, so a close by the stock room either comes before (Fechado, nothing written) or
// waits for the new row and closes it too. A header rewritten meanwhile at another workstation
// refuses it (Alterado).
Acerto incluilinha(const QSqlDatabase& almox, CabecalhoAcerto& c, const LinhaAcerto& l, qlonglong* registro);
// Deletes an open row of the order.
Acerto excluilinha(const QSqlDatabase& almox, qlonglong numero, qlonglong registro);
// Rewrites observation, sector and cost centre of the order's open rows, only while every open row
// that `lido` knows still holds the header it knows (else Alterado, nothing written).
Acerto gravacabecalho(const QSqlDatabase& almox, const CabecalhoAcerto& lido, const QString& obs, const QString& setor,
                      const QString& ccusto);

// ---------------------------------------------------------------------------------------------
// Search and printout.

enum class Situacao { Todos, Pendentes, Fechados };
enum class OrdemBusca { Data, Pedido, Usuario };

// The search statement of a period; the values go into `parametros`.
QString sqlbusca(const QDate& inicio, const QDate& fim, Situacao situacao, OrdemBusca ordem, QVariantMap& parametros);

// The lines of the detail memo of an order.
QStringList detalhe(const QSqlDatabase& almox, const QSqlDatabase& principal, qlonglong numero, const QString& pront);

// The body lines of the printout of a loaded order (item lines, the stay line, the observation).
QStringList linhasimpressao(const PedidoGravado& p, const std::optional<Estadia>& estadia);
// The printout's subtitle line, with the order number as the printout's field holds it.
QString subtituloimpressao(const PedidoGravado& p, const QString& numero);

}  // namespace pedidos

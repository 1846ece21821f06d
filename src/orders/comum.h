#pragma once
// What the order windows share: key rules of their fields, buttons and labelled fields, the top bar,
// the item look-up and the item grid.
#include "orders/barra.h"
#include "orders/regras/pedido.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QBoxLayout;
class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;
namespace ui {
class CodeField;
class Edit;
}  // namespace ui

namespace pedidos {

// A field with its label added to `linha`.
ui::Edit* campo(QWidget* pai, QBoxLayout* linha, const QString& nome, const QString& rotulo, int maximo,
                ui::Edit* e = nullptr);
// A read-only display beside a field.
QLineEdit* mostrador(QWidget* pai, QBoxLayout* linha, const QString& nome, const QString& acessivel);
// The item grid of the order windows.
QTableWidget* gradeitens(QWidget* pai, int colunas);
// The item lines of the grid: rows up to the first one whose column 0 is empty.
int linhasgrade(const QTableWidget* g);
QString celula(const QTableWidget* g, int linha, int coluna);
void defineceula(QTableWidget* g, int linha, int coluna, const QString& texto);
// Puts `colunas` into the first empty line of the grid.
void acrescentalinha(QTableWidget* g, const QStringList& colunas);
// The selected item line; -1 after "Selecione o item !" when none is selected.
int linhaselecionada(const QTableWidget* g, QWidget* janela);

// Builds the top bar of an order window.
BarraPedido barrapedido(QDialog* pai, QBoxLayout* lay);
// Builds the item detail of an order window at the end of `lay`, its grid with `colunas` columns.
void detalhepedido(QWidget* pai, QBoxLayout* lay, int colunas, const DetalhePedido& d);
// Opens the order printout on the order `numero`.
void emitepedido(const QString& numero, QWidget* janela);
// `botao` opens the lookup window `classe`; the code chosen (retcodigo) goes into `campo`, then `depois`
// runs (a check, a look-up, the focus: each window its own).
void ligapesquisa(QPushButton* botao, const QString& classe, QLineEdit* campo, QWidget* janela,
                  std::function<void()> depois);
// The stock room's sector of `campo`: padded to 3, its name in `nome`, or "Setor não existe".
void camposetor(ui::CodeField* campo, QLineEdit* nome);

// Shows the last order number drawn, zero-filled to 7; a failed read shows its message.
void mostraultimo(QLineEdit* lb_ultped, QWidget* janela);

// The mode the opener put in the hidden label: "D" a return, anything else an order ("P").
QString modo(const QLabel* lb_tipo);
// The big status text of a mode.
QString situacao(const QString& modo);

// What the item look-up found: the item (nothing when the reference does not exist) and its balance.
struct ItemLido {
    std::optional<ItemAlmox> item;
    double saldo = 0;
};
// Looks the reference of `ed_item` up: shows the item's name in `lb_item` and its balance in the cost
// centre `ccusto` in `lb_saldo`; a reference that does not exist shows "Item não existe", empties the
// field and shows a zero balance (`saldozero`) or none. A failed read shows its message.
ItemLido pesquisaitem(QLineEdit* ed_item, QLineEdit* lb_item, QLineEdit* lb_saldo, const QString& ccusto,
                      bool saldozero, QWidget* janela);
// Whether the typed reference has not been looked up yet (the field not left before a button).
bool referencianova(const QLineEdit* ed_item, const std::optional<ItemAlmox>& item);

}  // namespace pedidos

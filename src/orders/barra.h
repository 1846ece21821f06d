#pragma once
// The top bar and the item detail the order windows share.

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ui {
class Edit;
}

namespace pedidos {

// The top bar of the order windows: "&Gravar", "&Consultar Pedidos", "Imprimir", "&Limpar", "&Sair"
// and the number of the last order, added to `pai`'s layout `lay`. "&Consultar Pedidos" opens the order
// search and "&Sair" closes the window; the other buttons are the window's own.
struct BarraPedido {
    QHBoxLayout* linha = nullptr;
    QPushButton *btgravar = nullptr, *btconsultar = nullptr, *btimprimir = nullptr, *btlimpar = nullptr,
                *btsair = nullptr;
    QLineEdit* lb_ultped = nullptr;
};

// The "Detalhamento do Pedido" group: the item's reference, its lookup button "&4" and description; the
// quantity, the stock balance with its caption and the buttons that add and remove an item line; the grid
// of the order's items. The window's own pointers, which the builder fills.
struct DetalhePedido {
    ui::Edit*& ed_item;
    QPushButton*& btpesqitem;
    QLineEdit*& lb_item;
    ui::Edit*& ed_qtde;
    QLineEdit*& lb_saldo;
    QPushButton*& btincluir;
    QPushButton*& btexcuir;
    QTableWidget*& lista;
};

}  // namespace pedidos

#pragma once
// The top bar the order windows share.

class QHBoxLayout;
class QLineEdit;
class QPushButton;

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

}  // namespace pedidos

#pragma once
// The printout of one order: loaded by its number, printed on A4 with the standard page header.
#include "platform/ui/janela.h"
#include "orders/regras/pedido.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Edit;
}

class Tfrmpedidoemissao : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmpedidoemissao(QWidget* parent = nullptr);

private:
    ui::Edit* ed_pedido;
    QLineEdit* ed_ccusto;
    QLabel* lb_cc;
    QLineEdit* ed_setor;
    QLabel* lb_st;
    QLabel* lb_dt;
    QLabel* lb_hora;
    QLabel* lb_usu;
    QPushButton* btconfirmar;
    QPushButton* btconsultar;
    QPushButton* btsair;

public:
    void btconfirmarClick();
    void btconsultarClick();
    // Loads the order of the field; false when there is none.
    bool carrega();
    const std::optional<pedidos::PedidoGravado>& pedido() const { return m_pedido; }

protected:
    void abertura() override;

private:
    void limpa();
    std::optional<pedidos::PedidoGravado> m_pedido;
};

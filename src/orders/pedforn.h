#pragma once
// Order and return entry: a ward asks the stock room for items, or gives them back, under one new
// order number.
#include "platform/ui/janela.h"
#include "orders/barra.h"
#include "orders/regras/pedido.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace ui {
class CodeField;
class Edit;
}  // namespace ui

class Tfrmpedidousuario : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmpedidousuario(QWidget* parent = nullptr);

private:
    pedidos::BarraPedido m_barra;
    QLabel* lb_tipo;  // hidden: "P" order, "D" return, set by the opener
    ui::Edit* ed_ccusto;
    QPushButton* btpesqcc;
    QLineEdit* lb_ccusto;
    ui::CodeField* ed_setor;
    QPushButton* btpesqsetor;
    QLineEdit* lb_setor;
    ui::Edit* ed_obs;
    QLabel* lb_status;
    ui::Edit* ed_item;
    QPushButton* btpesqitem;
    QLineEdit* lb_item;
    ui::Edit* ed_qtde;
    QLineEdit* lb_saldo;
    QPushButton* btincluir;
    QPushButton* btexcuir;
    QTableWidget* lista;

public:
    void btgravarClick();
    void btlimparClick();
    void btincluirClick();
    void btexcuirClick();
    void btimprimirClick();
    // The number the last save in this window drew, its order stored or not (0 before any save).
    qlonglong pedidosalvo() const { return m_salvo; }

protected:
    void abertura() override;

private:
    QString modo() const;
    void ed_ccustoExit();
    void ed_itemExit();
    void pesquisaitem();
    pedidos::NovoPedido pedidoatual() const;

    std::optional<pedidos::ItemAlmox> m_item;  // the item last looked up
    double m_saldo = 0;
    qlonglong m_salvo = 0;
    bool m_aberta = false;
};

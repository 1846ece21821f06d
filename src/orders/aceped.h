#pragma once
// Adjustment of an open order or return: its author or an administrator adds and deletes item rows
// and rewrites its observation, sector and cost centre, each change written at once.
#include "platform/ui/janela.h"
#include "orders/barra.h"
#include "orders/regras/pedido.h"
#include "platform/ui/codefield.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class Tfrmpedidousuarioacerto : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmpedidousuarioacerto(QWidget* parent = nullptr);

private:
    pedidos::BarraPedido m_barra;
    QLabel* lb_tipo;  // hidden: "P" order, "D" return, set by the opener
    QLabel* lb_status;
    ui::Edit* ed_pedido;
    ui::CodeField* ed_ccusto;
    QPushButton* btpesqcc;
    QLineEdit* lb_ccusto;
    ui::CodeField* ed_setor;
    QPushButton* btpesqsetor;
    QLineEdit* lb_setor;
    ui::Edit* ed_pront;
    QPushButton* btpesqpront;
    QLineEdit* lb_nome;
    ui::Edit* ed_obs;
    QLineEdit* ed_usuario;
    QLineEdit* ed_data;
    QLineEdit* ed_hora;
    ui::Edit* ed_item;
    QPushButton* btpesqitem;
    QLineEdit* lb_item;
    ui::Edit* ed_qtde;
    QLineEdit* lb_saldo;
    QPushButton* btincluir;
    QPushButton* btexcuir;
    QTableWidget* lista;

public:
    void carrega();
    void btgravarClick();
    void btlimparClick();
    void btincluirClick();
    void btexcuirClick();

protected:
    void abertura() override;

private:
    QString modo() const;
    void ed_itemExit();
    // Reads the stay of ed_pront; false when it does not exist.
    bool leestadia();
    void recarrega();
    // Shows why a write was not done: a closed order ("Pedido já fechado!", then loaded again) or the
    // failure `falha`. True when it was done.
    bool feito(pedidos::Acerto a, const QString& falha);

    std::optional<pedidos::ItemAlmox> m_item;
    pedidos::CabecalhoAcerto m_cabecalho;
    bool m_aberta = false;
};

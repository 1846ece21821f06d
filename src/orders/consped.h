#pragma once
// The order search: orders and returns of a period with their state and delivery, one order's
// detail, and the printout of the chosen order.
#include "platform/ui/janela.h"
#include <QDialog>

class ModeloConsulta;
class QButtonGroup;
class QPlainTextEdit;
class QPushButton;
class QTableView;
namespace ui {
class DateField;
}

class TFrmconsultapedido : public ui::Janela {
    Q_OBJECT
public:
    explicit TFrmconsultapedido(QWidget* parent = nullptr);
    ~TFrmconsultapedido() override;

private:
    ui::DateField* ed_dtinicio;
    ui::DateField* ed_dtfinal;
    QButtonGroup* rgsituacao;  // 0 all, 1 pending (default), 2 closed
    QButtonGroup* rgordem;     // 0 date (default), 1 order, 2 user
    QPushButton* btconsultar;
    QPushButton* btimprimir;
    QPushButton* btsair;
    QTableView* dbf;
    QPlainTextEdit* MM;

public:
    void btconsultarClick();
    void btimprimirClick();
    void btsairClick();
    // The detail of the current line in the memo.
    void mostradetalhe();
    ModeloConsulta& modelo() { return *m_modelo; }
    // The order number of the current line; empty when none.
    QString pedidoatual() const;

protected:
    void ativacao() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* m_meio = nullptr;
    void dataExit(ui::DateField* campo);
    ModeloConsulta* m_modelo;
};

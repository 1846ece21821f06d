#pragma once
// "Anotações por Médico": one free-text note per physician and day.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class DateField;
}

class Tfrmanotacoes : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmanotacoes(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void lemedicos();
    void iniciais();
    void btconsultarClick();
    void btgravarClick();
    void btexcluirClick();
    void btlimparClick();

    ui::DateField* ed_data;
    QComboBox* pesqmedico;
    QLineEdit* ed_medico;
    QPlainTextEdit* lista;
    QPushButton* btconsultar;
    QPushButton* btgravar;
    QPushButton* btexcluir;
    QPushButton* btlimpar;
    QPushButton* btsair;
};

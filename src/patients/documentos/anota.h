#pragma once
// "Anotações por Médico": one free-text note per physician and day.
#include "platform/ui/janela.h"
#include "patients/documentos/regras/documentos.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class DateField;
}

class Tfrmanotacoes : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmanotacoes(QWidget* parent = nullptr);

protected:
    void abertura() override;

private:
    void lemedicos();
    void iniciais();
    void btconsultarClick();
    void btgravarClick();
    void btexcluirClick();
    void btlimparClick();
    // The note shown, as read by "Consultar": a save or delete writes only while it is still so.
    std::optional<documentos::AnotacaoLida> m_lida;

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

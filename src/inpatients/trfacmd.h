/*
 * Declares the transfer window. Its public handlers serve the buttons, its private handlers check
 * each typed field as it is left, and its members are the widgets those handlers read and fill.
 */
#pragma once
// Moves an open stay from its accommodation to another one, logging where the patient was.
#include "platform/ui/janela.h"
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
namespace ui {
class DateField;
class Edit;
class TimeField;
}  // namespace ui

class Tfrmtransfacomodacaopront : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmtransfacomodacaopront(QWidget* parent = nullptr);

    void btconsultarClick();
    void pesqacomdClick();
    void SpeedButton2Click();
    void btgravarClick();
    void btlimparClick();

protected:
    void abertura() override;

private:
    void ed_prontExit();
    void ed_acomodExit();
    void ed_setorExit();
    void ed_dataExit();
    void ed_horaExit();

    ui::Edit *ed_pront, *ed_acomd, *ed_leito, *ed_acomod, *ed_novo, *ed_setor;
    ui::DateField* ed_data;
    ui::TimeField* ed_hora;
    QLabel *lb_nome, *lb_dtadm, *lb_hradm, *lb_conv, *lb_acomod, *lb_setor;
    QCheckBox* op_pac;
    QPushButton *btconsultar, *pesqacomd, *SpeedButton2, *btgravar, *btlimpar, *btsair;
    // Set by the first abertura call, after which abertura returns at once.
    bool m_aberta = false;
};

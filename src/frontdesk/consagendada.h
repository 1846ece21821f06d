#pragma once
// Quick booking of a future consultation: a booked-only visit and its billable line for a patient
// registered here, on the day the booking desk hands over.
#include "platform/ui/janela.h"
#include <QDialog>
#include <QString>

struct Agendamento;
class QLabel;
class QPushButton;
namespace ui {
class CodeField;
class DateField;
class Edit;
class TimeField;
}  // namespace ui

class Tfrmcadconsultaagendada : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmcadconsultaagendada(QWidget* parent = nullptr);

private:
    ui::Edit* ed_codigo;
    ui::Edit* ed_nome;
    ui::DateField* ed_data;
    ui::TimeField* ed_hora;
    ui::CodeField* ed_medico;
    QLabel* lb_medico;
    ui::Edit* ed_conv;
    QLabel* lb_conv;
    ui::Edit* ed_matconv;
    ui::Edit* ed_plconv;
    ui::Edit* ed_guia;
    ui::Edit* ed_desc;
    ui::CodeField* ed_setor;
    QLabel* lb_setor;

    QPushButton* btgravar;
    QPushButton* BitBtn1;
    QPushButton* btsair;
    QPushButton* pesqmedico;
    QPushButton* pesqconv;
    QPushButton* pesqsetor;

public:
    // The register of the last booking saved; 0 before.
    int registro = 0;

    void BitBtn1Click();
    void ed_convExit();
    void btgravarClick();

protected:
    void abertura() override;

private:
    QString m_calcdigito;
    bool m_mostrada = false;
};

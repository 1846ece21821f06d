#pragma once
// Rescheduling or cancelling a listed visit: new date, time, physician, insurer or kind for the visit
// and its billable line (an urgency's account follows its physician), or the visit deleted with its
// audit and occurrence rows. The booking desk fills the old values and says whether it was attended.
#include "platform/ui/janela.h"
#include "platform/db/comolida.h"

#include <QDialog>
#include <QString>

struct Remarcacao;
class QLabel;
class QPushButton;
namespace ui {
class CodeField;
class DateField;
class Edit;
class TimeField;
}  // namespace ui

class Tfrmremarcarconsulta : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmremarcarconsulta(QWidget* parent = nullptr);

    // Handed over by the desk: the visit was already attended (state "4"); the visit as the desk chose
    // it and its billable line as the desk read it, which a save or cancel must still find.
    bool atendida = false;
    db::ComoLida visita, linha;

private:
    ui::Edit* ed_codigo;
    ui::Edit* ed_nome;
    ui::Edit* ed_conv;
    ui::Edit* ed_data;
    ui::Edit* ed_hora;
    ui::Edit* ed_medicoconsulta;
    ui::DateField* ed_novadata;
    ui::TimeField* ed_novahora;
    ui::CodeField* ed_novomedico;
    QLabel* lb_medico;
    ui::CodeField* ed_novoconv;
    QLabel* lb_novoconv;
    ui::Edit* ed_crnovo;
    ui::Edit* ed_novaguia;
    ui::Edit* ed_novamatconv;
    ui::Edit* ed_plano;
    ui::Edit* ed_remessa;
    ui::CodeField* ed_contato;
    ui::Edit* ed_nmcontato;
    ui::Edit* ed_obs;
    // The old values that identify the visit.
    ui::Edit* ed_cdconv;
    ui::Edit* ed_cdmedico;
    ui::Edit* ed_cr;
    ui::Edit* ed_registro;
    ui::Edit* ed_atend;
    ui::Edit* ed_usuario;

    QPushButton* btgravar;
    QPushButton* btcancelar;
    QPushButton* btsair;
    QPushButton* pesqmedico;
    QPushButton* pesqconv;
    QPushButton* pesqcontato;

public:
    void FormShow();
    void ed_novadataExit();
    void ed_novahoraExit();
    void btgravarClick();
    void btcancelarClick();

protected:
    void abertura() override;

private:
    Remarcacao coleta() const;
    bool m_mostrada = false;
};

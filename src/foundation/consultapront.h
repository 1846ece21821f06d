#pragma once
// Hospital stays: by admission period, or by patient name at every keystroke.
#include "foundation/consulta.h"

class QToolButton;

class TFrmconsultapront : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultapront(QWidget* parent = nullptr);

private:
    ui::DateField* ed_dt1;
    ui::DateField* ed_dt2;
    QToolButton* btconsultar;

public:
    // "&Consultar": the stays admitted in the period, the latest current.
    void btconsultarClick();

protected:
    void mostrou() override;
    void ativa() override;

private:
    void saidadata(ui::DateField* campo);
};

#pragma once
// "Atendimento Clínico DUNAR BRISA": a read-only record of the visits that the BRISA unit of a DUNAR
// installation keeps in its own table. The user picks a patient; the window lists the visits, shows
// the evolution and prescription of the chosen one and the occupational-health particulars of the
// newest, and prints the history. It writes nothing.
#include "consultation/regras/editaconsultadunar.h"

#include <QDialog>

class QPushButton;
class QTabWidget;
namespace dunarabas {
class Abaevolucao;
class Abaaso;
}  // namespace dunarabas
namespace ui {
class Edit;
}  // namespace ui

class Tfrmeditaconsultadunar : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmeditaconsultadunar(QWidget* parent = nullptr);

private:
    void BitBtn1Click();
    void BitBtn2Click();
    void btsairClick();
    void carrega();

    ui::Edit* ed_mat;
    ui::Edit* ed_obs;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* btsair;
    QTabWidget* pg;
    dunarabas::Abaevolucao* m_evolucao;
    dunarabas::Abaaso* m_aso;
};

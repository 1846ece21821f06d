#pragma once
// "Atendimento Clínico DUNAR BRISA": a read-only record of the visits that the BRISA unit of a DUNAR
// installation keeps in its own table. The user picks a patient; the window lists the visits, shows
// the evolution and prescription of the chosen one and the occupational-health particulars of the
// newest, and prints the history. It writes nothing.
#include "consultation/regras/editaconsdunar.h"

#include <QDialog>
#include <QList>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTextEdit;
namespace ui {
class Edit;
class DateField;
}  // namespace ui

class Tfrmeditaconsultadunar : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmeditaconsultadunar(QWidget* parent = nullptr);

private:
    void BitBtn1Click();
    void BitBtn2Click();
    void btsairClick();
    void DBGrid1Click(int linha);
    void carrega();
    void mostraaso(const Asovisita& a);
    void limpaaso();

    QList<Visitabrisa> m_visitas;

    ui::Edit* ed_mat;
    ui::Edit* ed_obs;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* btsair;
    QTabWidget* pg;
    QTableWidget* DBGrid1;
    QTextEdit* ev1;
    QTextEdit* ED_RC;
    QGroupBox* op_g1;
    QButtonGroup* tipos;
    ui::Edit* ed_r[3];
    ui::DateField* ed_pd[5];
    ui::Edit* ed_p[5];
    QGroupBox* op_g2;
    QButtonGroup* conclusoes;
};

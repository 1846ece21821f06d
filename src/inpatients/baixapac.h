/*
 * Tfrminformarsaidapaciente is a QDialog that ends with accept only after gravasaida succeeds, and
 * with reject from Sair. Its four click handlers are public while the field-exit handlers are
 * private; ed_codigo, ed_pront and ed_adm are hidden fields carried into the save.
 */
#pragma once
// Records that a patient left the hospital, discharged or dead, and frees the
// accommodation.
#include <QDialog>

class QLabel;
class QPushButton;
namespace ui {
class DateField;
class Edit;
class TimeField;
}  // namespace ui

class Tfrminformarsaidapaciente : public QDialog {
    Q_OBJECT
public:
    explicit Tfrminformarsaidapaciente(QWidget* parent = nullptr);

    void SpeedButton2Click();
    void SpeedButton1Click();
    void SpeedButton9Click();
    void btgravarClick();

private:
    void ed_setorExit();
    void ed_tpaltaExit();
    void dataExit(ui::DateField* campo);
    void horaExit(ui::TimeField* campo);
    void ed_cidobitoExit();
    QString hoje() const;

    ui::Edit *ed_nome, *ed_codigo, *ed_pront, *ed_adm, *ed_setor, *ed_tpalta, *ed_doc, *ed_cidobito;
    ui::DateField *ed_dtsaida, *ed_dtob;
    ui::TimeField *ed_hora, *ed_hrob;
    QLabel *lb_setor, *lb_tpalta, *lb_cidobito;
    QPushButton *SpeedButton2, *SpeedButton1, *SpeedButton9, *btgravar, *btsair;
};

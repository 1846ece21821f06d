#pragma once
// The surgical map: the bookings of a period printed as a list with totals per room, insurer,
// surgeon or day, in A4 landscape.
#include "platform/ui/janela.h"
#include <QDialog>

struct CodigoCatalogo;
class QLabel;
class QPushButton;
class QRadioButton;
namespace ui {
class DateField;
class Edit;
}  // namespace ui

class Tfrmrelmapacirurgico : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmrelmapacirurgico(QWidget* parent = nullptr);
    void btimprimirClick();

protected:
    void abertura() override;

private:
    void buscacodigo(ui::Edit* campo, const CodigoCatalogo& codigo, QLabel* rotulo);
    void dataExit(ui::DateField* campo);
    void pesquisa(const QString& classe, ui::Edit* campo);

    ui::DateField *ed_dtinicio, *ed_dtfinal;
    ui::Edit *ed_medico, *ed_anest, *ed_conv, *ed_proced;
    ui::Edit *ed_sala, *ed_carater, *ed_sangue, *ed_anestesia, *ed_porte, *ed_pot, *ed_opme, *ed_video, *ed_uti;
    QLabel *lb_medico, *lb_anest, *lb_conv, *lb_proced;
    QRadioButton *op_S, *op_m, *op_d, *op_pc, *op_cv, *op_ab, *op_re, *op_cc, *op_am, *op_cp, *op_lista, *op_res;
    QPushButton *pesqmedico, *SpeedButton3, *SpeedButton1, *SpeedButton2, *btimprimir, *btcancelar;
    bool m_aberta = false;
};

#pragma once
// The visitors and companions of one open stay: who is present now, each new entry, the stay's
// entries and the printout of a period's entries.
#include "platform/ui/janela.h"
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;
class ModeloConsulta;
namespace ui {
class DateField;
class Edit;
}  // namespace ui

class Tfrmvisitante : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmvisitante(QWidget* parent = nullptr);
    ~Tfrmvisitante() override;

    void btgravarClick();
    void BitBtn3Click();  // "Pesquisar"
    void BitBtn1Click();  // "Consultar visitantes"
    void BitBtn2Click();  // "Imprimir"

protected:
    void abertura() override;

private:
    void ed_nomeExit();

    QLineEdit *ed_prt, *ed_acomod, *ed_pac2, *ed_pront, *ed_ac;
    ui::Edit *ed_nome, *ed_docto, *ed_fone;
    QLineEdit* ed_v[5];
    QCheckBox* op_v[5];
    ui::DateField *ed_dtinicio, *ed_dtfinal;
    QTableView* DBGrid1;
    ModeloConsulta* qrvisitante;
    QPushButton *btgravar, *BitBtn3, *BitBtn1, *BitBtn2, *btsair;
    bool m_aberta = false;
};

#pragma once
// The printed record of a hospital stay: one sheet or a bundle of sheets chosen by the user, filled
// with the stay typed (or, for the anamnesis sheet, a patient), printed on the system printer; the
// labels go to the printer port.
#include "platform/ui/janela.h"
#include "patients/prontuario/regras/fichaprontuario.h"
#include "platform/ui/edit.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QRadioButton;
namespace print {
class TextOutput;
}

class Tfrmemissaopront : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmemissaopront(QWidget* parent = nullptr);

private:
    QRadioButton* op_a;
    QRadioButton* op_b;
    QRadioButton* op_H;
    QRadioButton* op_c;
    QRadioButton* op_d;
    QRadioButton* op_e;
    QRadioButton* op_f;
    QRadioButton* op_g;
    QRadioButton* op_i;
    QRadioButton* op_j;
    QRadioButton* op_l;
    QRadioButton* op_m;
    QRadioButton* op_n;
    QRadioButton* op_o;
    QRadioButton* op_p;
    ui::Edit* ed_prontpac;
    QLabel* lb_nome;
    ui::Edit* ed_qtetiq;
    QPushButton* btconprt;
    QPushButton* btimprimir;
    QPushButton* btsair;

public:
    // When set, the sheets go into this PDF file in place of the default printer.
    QString arquivopdf;
    // When set, the sheets are written into this text file as a dot-matrix printer takes them
    // (control codes kept, no font sizes), in place of the default printer.
    QString arquivotexto;

    void FormShow();
    void ed_prontpacExit();
    void btconprtClick();
    void btimprimirClick();

    const FichaProntuario& ficha() const { return m_ficha; }

protected:
    void abertura() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Writes the sheets of the chosen option.
    void folhas(print::TextOutput& saida);
    // The labels, to the printer port; false when nothing could be sent.
    bool pront_i();
    FichaProntuario m_ficha;
};

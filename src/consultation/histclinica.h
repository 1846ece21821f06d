#pragma once
// Four clinical-history notes of a patient (family history, antecedents, systems, surgeries).
#include "platform/ui/janela.h"
#include "platform/db/comolida.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Tfrmhistoriaclinica : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmhistoriaclinica(QWidget* parent = nullptr);

private:
    QLineEdit* ed_pac;  // hidden: the patient code
    QLineEdit* ed_nome;
    QPlainTextEdit* ed_hfam;
    QPlainTextEdit* ed_antecedente;
    QPlainTextEdit* ed_aparelho;
    QPlainTextEdit* ed_cirurgias;
    QPushButton* btgravar;
    QPushButton* btsair;
    db::ComoLida m_lidas;  // the notes as shown: the save writes only over those

public:
    void FormShow();
    void btgravarClick();

protected:
    void abertura() override;
};

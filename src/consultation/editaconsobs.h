#pragma once
// The patient's observation note, shown (and editable) before a consultation editor opens.
#include "platform/ui/janela.h"
#include "platform/db/comolida.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Tfrmeditaconsultaobs : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmeditaconsultaobs(QWidget* parent = nullptr);

private:
    QLabel* lb_nome;
    QPlainTextEdit* Memo1;
    QLineEdit* ed_reg;  // hidden: the patient code
    QPushButton* btgravar;
    QPushButton* btsair;
    db::ComoLida m_lidas;  // the notes when the window opened: the save writes only over those

public:
    void btgravarClick();

protected:
    void abertura() override;
};

#pragma once
// A professional's reminder text.
#include "platform/ui/janela.h"
#include "platform/db/comolida.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Tfrmlembrete : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmlembrete(QWidget* parent = nullptr);

private:
    QPlainTextEdit* texto;
    QLineEdit* ed_medico;
    QPushButton* btsair;

public:
    void FormShow();
    void btgravarClick();

protected:
    void abertura() override;

private:
    QPushButton* btgravar;
    QPushButton* btlimpar;
    db::ComoLida m_lido;  // the reminder as shown; a save over another's change is refused
};

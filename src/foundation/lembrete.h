#pragma once
// A professional's reminder text.
#include "platform/db/comolida.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Tfrmlembrete : public QDialog {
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
    void showEvent(QShowEvent* e) override;

private:
    QPushButton* btgravar;
    QPushButton* btlimpar;
    db::ComoLida m_lido;  // the reminder as shown; a save over another's change is refused
};

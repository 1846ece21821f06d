#pragma once
// The patient's observation note, shown (and editable) before a consultation editor opens.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Tfrmeditaconsultaobs : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmeditaconsultaobs(QWidget* parent = nullptr);

private:
    QLabel* lb_nome;
    QPlainTextEdit* Memo1;
    QLineEdit* ed_reg;  // hidden: the patient code
    QPushButton* btgravar;
    QPushButton* btsair;

public:
    void btgravarClick();
};

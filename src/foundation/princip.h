#pragma once
// The workstation's desktop, shown modally by the login window.
#include <QDialog>

class QPushButton;

class Tfrmprincipal : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmprincipal(QWidget* parent = nullptr);
    QPushButton* btsair;
    void btsairClick();

protected:
    void closeEvent(QCloseEvent* e) override;
};

Tfrmprincipal* frmprincipal();

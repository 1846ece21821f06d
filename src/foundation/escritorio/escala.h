#pragma once
// The hospital's duty scale as free lines of text. The main window shows today's line from it.
// Everyone reads it; only administrators save it.
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

class Tfrmescala : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmescala(QWidget* parent = nullptr);
    QPushButton* btsair;
    QPushButton* btgravar;
    QPlainTextEdit* memo;

    static constexpr int kMaximo = 9000;

    void FormShow();
    void btgravarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void limita();
    QString modo;
    bool lido = false;  // the stored text was read: only then may it be saved over
};

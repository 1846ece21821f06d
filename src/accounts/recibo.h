#pragma once
// A free-text receipt for a payment, headed with the company's name and address, printed on the
// default printer. Nothing is read from or written to the databases.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class Tfrmrecibo : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmrecibo(QWidget* parent = nullptr);

private:
    QPlainTextEdit* memo;
    QPushButton* btgravar;
    QPushButton* btlimpar;
    QPushButton* btsair;

public:
    // When set, the receipt goes into this PDF file instead of the default printer.
    QString arquivopdf;

    void btgravarClick();
    void btlimparClick();

    // The memo's text when the window opens.
    static QString modelo();
};

// The place written before the date: estacao.ini [contas] local, else the company's city and state;
// always ending in a comma and two blanks.
QString localrecibo();

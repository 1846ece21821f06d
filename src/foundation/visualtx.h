#pragma once
// A text report in a read-only box, with the company, system and report names above it; it can be
// sent to the printer. The caller fills the three labels and the text, then shows it.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace print {
class TextDevice;
}

class Tfrmvisualizatexto : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmvisualizatexto(QWidget* parent = nullptr);

private:
    QLabel* lb_empresa;
    QLabel* lb_relatorio;
    QLabel* lb_sistema;
    QPushButton* btimprimir;
    QPlainTextEdit* Memo1;

public:
    // Loads the text of a report file into Memo1; false, with a message, when it cannot be read.
    bool carregaarquivo(const QString& arquivo);
    // Writes every line of Memo1 to a text device in "courier new" 9, on as many pages as needed.
    void preparaimpressao(print::TextDevice& impressora) const;

    void btimprimirClick();
    void btsairClick();

private:
    QPushButton* btsair;
};

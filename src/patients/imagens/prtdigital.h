#pragma once
// "Visualização de Prontuário Digitalizados": the scanned pages of a patient's paper records, by stay
// or by patient, from the scans folder shared by the workstations.
#include <QDialog>
#include <QList>
#include <QVariantMap>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QuadroImagem;
class SeletorArquivo;

class Tfrmprontdigitalizado : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmprontdigitalizado(QWidget* parent = nullptr);

private:
    void mostradigitalizados(const QString& numero);
    void carregaarquivo(const QString& arquivo);
    void ampliar();
    void btconsultarClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void btlimparClick();

    QPlainTextEdit* ed_dadospac;
    QTableWidget* DBGrid1;
    SeletorArquivo* seletor;
    QLabel* lblocal;
    QuadroImagem* Image1;
    QLineEdit* ed_mat;
    QLineEdit* ed_pront;
    QPushButton* btsair;
    QPushButton* btconsultar;
    QPushButton* btlimpar;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QList<QVariantMap> m_internacoes;
    QString m_pasta;
};

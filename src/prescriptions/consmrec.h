#pragma once
// "Consulta da Medicação para uso no Receituário": one medication of the registry, read-only.
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Tfrmconsultamedreceituariomed : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmconsultamedreceituariomed(QWidget* parent = nullptr);
    // Fills the fields from the medication of the code. Throws db::DbError.
    void carrega(const QString& codigo);

private:
    QLineEdit *ed_codigo, *ed_nome, *ed_grupo, *ed_quimico, *ed_contra, *ed_efeitos, *ed_viauso, *ed_laborat;
    QPlainTextEdit *ed_bulario, *ed_posologia;
    QPushButton* btsair;
};

#pragma once
// "&Dados Pessoais": the patient's registration as the desk hands it over, for reading only.
#include "consultation/editacons4/comum.h"

#include <QWidget>

class QGroupBox;

namespace consulta4 {

class Abadados : public Aba {
    Q_OBJECT
public:
    explicit Abadados(QWidget* parent);
    Dadospessoais dados() const;
    // Some installations do not show the patient's data to the physician.
    void escondedados();

private:
    QGroupBox* grupodados;
    QLineEdit* ed_end1;
    QLineEdit* ed_bairro;
    QLineEdit* ed_cdd;
    QLineEdit* ed_uf;
    QLineEdit* ed_cep;
    QLineEdit* ed_sexo;
    QLineEdit* ed_dtnas;
    QLineEdit* ed_cpf;
    QLineEdit* ed_ident;
    QLineEdit* ed_celular;
    QLineEdit* ed_mae;
};

}  // namespace consulta4

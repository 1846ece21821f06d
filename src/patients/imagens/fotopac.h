#pragma once
// "Edição da Foto do Paciente": the patient's photo, a row of kind "F" of the patient's pictures.
#include "platform/ui/janela.h"
#include "patients/imagens/regras/imagens.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QuadroImagem;
class SeletorArquivo;

class Tfrmfotopaciente : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmfotopaciente(QWidget* parent = nullptr);

protected:
    void abertura() override;

private:
    void mostrafoto(bool tomadatahora);
    void carregaarquivo(const QString& arquivo);
    void btconsultarClick();
    void btgravarClick();
    void btexcluirClick();
    void btlimparClick();

    SeletorArquivo* seletor;
    QuadroImagem* Image1;
    QPlainTextEdit* ed_dadospac;
    QLineEdit* ed_mat;
    QLineEdit* ed_reg;
    QLineEdit* ed_data;
    QLineEdit* ed_hora;
    QLineEdit* ed_nome;
    QLineEdit* ed_end;
    QPushButton* btgravar;
    QPushButton* btsair;
    QPushButton* btconsultar;
    QPushButton* btexcluir;
    QPushButton* btlimpar;
    imagens::Imagem m_mostrada;  // the photo on screen, as listed
};

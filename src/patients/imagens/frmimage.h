/*
 * Declares the picture-editing dialog: its visible fields, hidden line edits holding the patient,
 * the row on screen and linking numbers, and the listed rows.
 */
#pragma once
// "Edição de Imagens": any number of dated and titled pictures of a patient.
#include "platform/ui/janela.h"
#include "patients/imagens/regras/imagens.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QuadroImagem;
class SeletorArquivo;
namespace ui {
class DateField;
class Edit;
class TimeField;
}  // namespace ui

class Tfrmimagens : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmimagens(QWidget* parent = nullptr);

protected:
    void abertura() override;

private:
    void lista();
    void fechalista();
    void carregaarquivo(const QString& arquivo);
    void abrelinha(int linha);
    void btconsultarClick();
    void btgravarClick();
    void btexcluirClick();
    void btlimparClick();

    SeletorArquivo* seletor;
    QuadroImagem* Image1;
    QPlainTextEdit* ed_dadospac;
    ui::DateField* ed_data;
    ui::TimeField* ed_hora;
    ui::Edit* ed_titulo;
    ui::Edit* ed_obs;
    QTableWidget* DBGrid1;
    QLineEdit* ed_mat;
    QLineEdit* ed_reg;
    QLineEdit* ed_pront;
    QLineEdit* ed_exame;
    QLineEdit* ed_consulta;
    QPushButton* btgravar;
    QPushButton* btsair;
    QPushButton* btconsultar;
    QPushButton* btexcluir;
    QPushButton* btlimpar;
    // Rows behind the history grid, in grid order: row r of DBGrid1 is m_linhas[r].
    QList<imagens::Imagem> m_linhas;
    imagens::Imagem m_mostrada;  // the picture on screen, as listed
};

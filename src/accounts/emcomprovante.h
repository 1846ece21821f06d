#pragma once
// Receipt of a patient's consultation or exams of one day with one physician, on the matrix printer
// port "LPT1" or the default printer, in copies; or the visit's label.
#include "platform/ui/janela.h"
#include "accounts/regras/comprovante.h"
#include "platform/ui/codefield.h"
#include "platform/ui/fields.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class Tfrmemissaocomprovante : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmemissaocomprovante(QWidget* parent = nullptr);

private:
    ui::CodeField* ED_PAC;
    ui::CodeField* ed_medico;
    ui::DateField* ed_data;
    ui::Edit* ed_qtde;
    ui::CodeField* ed_conv;
    QLabel* lb_nome;
    QLabel* lb_medico;
    QLabel* lb_conv;
    QRadioButton* op_cons;
    QRadioButton* op_exame;
    QRadioButton* op_tudo;
    QRadioButton* op_etiq;
    QCheckBox* op_imp;
    QListWidget* lista;
    QPushButton* btpac;
    QPushButton* btmedico;
    QPushButton* btconv;
    QPushButton* btimprimir;
    QPushButton* btsair;
    QLabel* lbetiqueta;

public:
    // When set, the default printer's job goes into this PDF file instead.
    QString arquivopdf;

    void FormShow();
    void ed_dataExit();
    void btpacClick();
    void btmedicoClick();
    void btconvClick();
    void btimprimirClick();

protected:
    void abertura() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void preenchelista();
    ComprovanteConsulta::Modo modo() const;
    ComprovanteConsulta m_comprovante;
};

#pragma once
// Exam requisitions of a period by patient name, and the view of a requisition's exams.
#include "platform/ui/janela.h"
#include "foundation/consulta.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

class TFrmconsultarequisicao : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultarequisicao(QWidget* parent = nullptr);

private:
    ui::DateField* ed_dt1;
    ui::DateField* ed_dt2;

public:
    // Enter in the name field.
    void EditNomeEnter();

protected:
    void textoalterado() override {}
    void mostrou() override;
    void ativa() override;
    void duploclique() override;

private:
    void saidadata(ui::DateField* campo);
};

class Tfrmconsultarequisicaoexame : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmconsultarequisicaoexame(QWidget* parent = nullptr);

private:
    QLineEdit* ed_titulo;
    QTableWidget* StringGrid1;
    QPushButton* btsair;

public:
    // Lists the requisition's exams (on show).
    void FormShow();

protected:
    void abertura() override;

private:
    QLineEdit* ed_requisicao;
    QLineEdit* ed_pac;
};

#pragma once
// The exam lookup and the exam detail view it opens on a double click.
#include "platform/ui/janela.h"
#include "foundation/consulta.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFrmconsultaexame : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultaexame(QWidget* parent = nullptr);

protected:
    void duploclique() override;
};

class Tfrmconsultaexamedetalhe : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmconsultaexamedetalhe(QWidget* parent = nullptr);
    // Fills the fields from the exam's row. Throws db::DbError.
    void carrega(const QString& codigo);

private:
    QLineEdit* ed_codigo;
    QLineEdit* ed_descricao;
    QLineEdit* ed_classif;
    QLineEdit* ed_matcoleta;
    QLineEdit* ed_previsao;
    QLineEdit* ed_tipo;
    QLineEdit* ed_metodo;
    QPlainTextEdit* mm_obs;
    QPushButton* btsair;

protected:
    void abertura() override;

private:
    QLineEdit* ed_classifexame;
    QLineEdit* ed_tsa;
    QLineEdit* ed_planilha;
};

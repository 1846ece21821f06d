#pragma once
// The insurer lookup and the insurer detail view it opens on a double click.
#include "platform/ui/janela.h"
#include "foundation/consulta.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFrmconsultaconv : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultaconv(QWidget* parent = nullptr);

protected:
    void duploclique() override;
};

class Tfrmconsultaconvdetalhe : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmconsultaconvdetalhe(QWidget* parent = nullptr);
    // Fills the fields from the insurer's row. Throws db::DbError.
    void carrega(const QString& codigo);

private:
    QLineEdit* ed_codigo;
    QLineEdit* ed_descricao;
    QLineEdit* ed_validade;
    QLineEdit* ed_valor;
    QLineEdit* ed_urgencia;
    QPlainTextEdit* mm_obs;
    QPushButton* btsair;

protected:
    void abertura() override;
};

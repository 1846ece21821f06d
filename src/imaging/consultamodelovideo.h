#pragma once
// The template lookup: templates by the start of their description, optionally only those of one
// exam (the hidden field `exame`), in rows striped sky blue.
#include "foundation/consulta.h"

class QLineEdit;

class TFrmconsultamodelovideo : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultamodelovideo(QWidget* parent = nullptr);

private:
    QLineEdit* exame;

protected:
    void complementa(QStringList& condicoes, QVariantMap& parametros) const override;
};

#pragma once
// "Consultar Receitas Pré-Definidas/exames solicitados": the template lookup. The caller sets the
// hidden `tipo` ("R", "E" or empty for both) and reads the chosen code and name from retcodigo and
// rettexto; with the session's rpinss "S" only the user's own templates are listed.
#include "foundation/consulta.h"

class QTextEdit;

class TFrmconsultareceita : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultareceita(QWidget* parent = nullptr);

private:
    QLineEdit* tipo;
    QTextEdit* DBMemo1;
    QPushButton* btincluir;

protected:
    void complementa(QStringList& condicoes, QVariantMap& parametros) const override;
    void mostrou() override;
    void cliquelinha() override;

private:
    void btincluirClick();
};

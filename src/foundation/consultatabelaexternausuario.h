#pragma once
// Rows of an external price table that the user chooses first, by code or through the directory.
#include "foundation/consulta.h"
#include "platform/ui/codefield.h"

class QLineEdit;
class QToolButton;

class TFrmconsultatabelaexternausuario : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultatabelaexternausuario(QWidget* parent = nullptr);

private:
    ui::CodeField* ed_tabela;
    QLineEdit* ed_externo;
    QToolButton* bttabela;  // "&3": the directory of reference tables

public:
    void bttabelaClick();

protected:
    void ativa() override;
    bool podepesquisar(const QString& texto) override;
    void complementa(QStringList& condicoes, QVariantMap& parametros) const override;
};

#pragma once
// The lookups over the stock room's tables (items, cost centres, sectors) and the stock product's
// item catalogue, used by the order windows.
#include "foundation/consulta.h"

class QCheckBox;

// The stock room's items offered to orders, by name, generic name or laboratory, with their balances.
class TFrmconsultaitemalmox : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultaitemalmox(QWidget* parent = nullptr);

private:
    QCheckBox* cbsaldo;  // "Somente com saldo ?"

protected:
    void complementa(QStringList& condicoes, QVariantMap& parametros) const override;
    QString ordem() const override;
};

// The stock product's item catalogue, by any part of the name.
class TFrmconsultaitem : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultaitem(QWidget* parent = nullptr);
};

// The stock room's cost centres; a click on a row searches again by that row's name.
class TFrmconsultaccalmox : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultaccalmox(QWidget* parent = nullptr);

protected:
    void cliquelinha() override;
};

// The stock room's sectors, all of them listed on opening.
class TFrmconsultasetoralmox : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultasetoralmox(QWidget* parent = nullptr);

protected:
    void mostrou() override;
};

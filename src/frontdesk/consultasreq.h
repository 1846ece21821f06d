#pragma once
// The requisition side's lookups: exam groups, collection posts and services.
#include "foundation/consulta.h"

class QLineEdit;

// Exam groups by name prefix; hands back `gex_codigo`.
class TFrmconsultagrupoexames : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultagrupoexames(QWidget* parent = nullptr);
};

// Every collection post, by name.
class TFrmconsultapostocoleta : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultapostocoleta(QWidget* parent = nullptr);

protected:
    void ativa() override;
};

// Active services by name prefix; the hidden kind `ed_tp` ("T": all but "P", "P": only "P") narrows them.
class TFrmconsultaserv : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultaserv(QWidget* parent = nullptr);

protected:
    void complementa(QStringList& condicoes, QVariantMap& parametros) const override;

private:
    // The kind of service the opener asks for, handed over by name.
    QLineEdit* ed_tp;
};

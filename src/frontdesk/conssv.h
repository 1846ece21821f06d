#pragma once
#include "foundation/consulta.h"

class QLineEdit;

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

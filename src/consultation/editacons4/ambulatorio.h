#pragma once
// "Ambulatório": the ambulatory sheet of the visit (reason, clinical data, diagnosis, procedure),
// saved with the visit and printed on its form.
#include "consultation/editacons4/comum.h"

#include <QVariantMap>
#include <QWidget>

struct Atendimento;

namespace consulta4 {

class Abadados;

class Abaambulatorio : public Aba {
    Q_OBJECT
public:
    Abaambulatorio(const Entregues& entregues, const Abadados& dados, QWidget* parent);
    // The sheet of a visit read from cdhistp.
    void load(const QVariantMap& visita) override;
    void store(Atendimento& a) const override;

private:
    void BitBtn50Click();

    const Entregues& m_ent;
    const Abadados& m_dados;
    QPlainTextEdit* ed_amb1;
    QPlainTextEdit* ed_amb2;
    QPlainTextEdit* ed_amb3;
    QPlainTextEdit* ed_amb4;
};

}  // namespace consulta4

#pragma once
// "História Clínica": the patient's history texts, stored with the patient on every save.
#include "consultation/editacons3/aba.h"

#include <QWidget>

namespace ui {
class Memo;
}

class Abahistoria : public evolucao3::Aba {
    Q_OBJECT
public:
    explicit Abahistoria(QWidget* parent = nullptr);
    QString familiar() const;     // ed_hfam, pc_hfam
    QString cirurgias() const;    // ed_cirurgias, pc_cirurgias
    QString antecedente() const;  // ed_antecedente, pc_antecedente
    QString aparelho() const;     // ed_aparelho, pc_aparelho
    void somenteleitura(bool sim);
    void store(Evolucao3& e) const override;

private:
    ui::Memo* ed_hfam;
    ui::Memo* ed_cirurgias;
    ui::Memo* ed_antecedente;
    ui::Memo* ed_aparelho;
};

#pragma once
// The procedure editor's "A.S.O." tab: the occupational-health certificate's particulars kept with
// the visit (type of examination, risks, procedures with their dates and the conclusion). The
// company box is shown only.
#include "consultation/editacons3/aba.h"

#include <QWidget>

struct Asovisita;
class QButtonGroup;
class QGroupBox;
namespace ui {
class Edit;
class DateField;
}  // namespace ui

class Abaasovisita : public evolucao3::Aba {
    Q_OBJECT
public:
    explicit Abaasovisita(QWidget* parent = nullptr);
    void mostra(const Asovisita& a);
    Asovisita valores() const;
    void load(const Visitaevolucao3& v) override;
    void store(Evolucao3& e) const override;
    // A locked visit: texts read-only, choices off.
    void bloqueia();

private:
    ui::Edit* ed_empr;
    QGroupBox* op_g1;
    QButtonGroup* tipos;
    ui::Edit* ed_r[3];
    ui::DateField* ed_pd[5];
    ui::Edit* ed_p[5];
    QGroupBox* op_g2;
    QButtonGroup* conclusoes;
};

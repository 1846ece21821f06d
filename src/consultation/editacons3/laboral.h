#pragma once
// "Hist. Laboral": the labour history of the visit, started from a template of eighteen lines.
#include "consultation/editacons3/aba.h"

#include <QWidget>

namespace ui {
class Memo;
}

class Abalaboral : public evolucao3::Aba {
    Q_OBJECT
public:
    explicit Abalaboral(QWidget* parent = nullptr);
    // The eighteen lines the labour history starts with.
    static QString modelo();
    QString texto() const;
    // A stored history replaces the template; an empty one leaves it.
    void mostra(const QString& texto);
    void somenteleitura(bool sim);
    void load(const Visitaevolucao3& v) override;
    void store(Evolucao3& e) const override;

private:
    ui::Memo* mm_laboral;
};

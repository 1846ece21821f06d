#pragma once
// "Evolução Modelo II": the whole evolution as one text, at the installations that write it so.
#include "consultation/editacons3/aba.h"

#include <QWidget>

namespace ui {
class Memo;
}

class Abamodelo2 : public evolucao3::Aba {
    Q_OBJECT
public:
    explicit Abamodelo2(QWidget* parent = nullptr);
    QString texto() const;
    void mostra(const QString& texto);
    void somenteleitura(bool sim);
    // The sections joined as one text.
    void load(const Visitaevolucao3& v) override;
    void store(Evolucao3& e) const override;

private:
    ui::Memo* ed_tudo;
};

#pragma once
// "Dados Pessoais": the patient's data as the desk hands it over, shown and passed on to the windows
// the editor opens, never stored here; and the observations, which are stored with the history texts.
#include "consultation/editacons3/aba.h"

#include <QWidget>

namespace ui {
class Memo;
}

class Abadados : public evolucao3::Aba {
    Q_OBJECT
public:
    explicit Abadados(QWidget* parent = nullptr);
    // The text of a data field by its name (ed_end, ed_bairro, ed_cpf, ...).
    QString valor(const QString& campo) const;
    QString observacoes() const;  // ed_obspac, pc_obspac
    void somenteleitura(bool sim);
    void store(Evolucao3& e) const override;

private:
    ui::Memo* ed_obspac;
};

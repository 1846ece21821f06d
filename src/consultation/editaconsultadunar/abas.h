#pragma once
// The two tabs of the DUNAR BRISA record: the visits with the texts of the chosen one, and the
// occupational-health particulars of a visit. Both only show.
#include "consultation/regras/editaconsultadunar.h"
#include "platform/ui/tab.h"

#include <QList>

class QButtonGroup;
class QGroupBox;
class QTableWidget;
class QTextEdit;
namespace ui {
class Edit;
class DateField;
}  // namespace ui

namespace dunarabas {

// "Evolução": the visits, and the evolution and prescription of the chosen one.
class Abaevolucao : public ui::Tab<QList<Visitabrisa>> {
    Q_OBJECT
public:
    explicit Abaevolucao(QWidget* parent);
    // Lists the visits and shows the first.
    void load(const QList<Visitabrisa>& visitas) override;
    void clear() override;

private:
    void DBGrid1Click(int linha);

    QList<Visitabrisa> m_visitas;
    QTableWidget* DBGrid1;
    QTextEdit* ev1;
    QTextEdit* ED_RC;
};

// "A.S.O.": the occupational-health particulars of a visit.
class Abaaso : public ui::Tab<Asovisita> {
    Q_OBJECT
public:
    explicit Abaaso(QWidget* parent);
    void load(const Asovisita& a) override;
    void clear() override;

private:
    QGroupBox* op_g1;
    QButtonGroup* tipos;
    ui::Edit* ed_r[3];
    ui::DateField* ed_pd[5];
    ui::Edit* ed_p[5];
    QGroupBox* op_g2;
    QButtonGroup* conclusoes;
};

}  // namespace dunarabas

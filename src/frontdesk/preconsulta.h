#pragma once
// "Pré-Consulta": the measurements and history taken before a consultation, stored as one text for the
// patient, physician and day that the booking desk hands over.
#include "platform/ui/janela.h"
#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;
class QTextEdit;
namespace ui {
class Edit;
}

class Tfrmpreconsulta : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmpreconsulta(QWidget* parent = nullptr);

    void btClick();

protected:
    void abertura() override;

private:
    std::array<ui::Edit*, 12> a{};
    std::array<QCheckBox*, 6> b{};
    ui::Edit* ed_pac;
    ui::Edit* ed_mat;
    ui::Edit* ed_data;
    ui::Edit* ed_medico;
    QTextEdit* tx;
    QPushButton* bt;
    QPushButton* btnSai;
};

#pragma once
// "Novo Compromisso": one appointment of the logged professional typed and stored.
#include "platform/ui/janela.h"
#include <QDialog>

class QPushButton;
namespace ui {
class DateField;
class Memo;
class TimeField;
}  // namespace ui

class Tfrmagendacompromissonovo : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmagendacompromissonovo(QWidget* parent = nullptr);

private:
    ui::DateField* ed_data;
    ui::TimeField* ed_hora;
    ui::Memo* ed_texto;
    QPushButton* btgravar;
    QPushButton* btsair;

public:
    void FormShow();
    void btgravarClick();

protected:
    void abertura() override;
};

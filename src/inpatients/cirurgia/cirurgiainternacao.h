#pragma once
// Two small windows around one surgery booking: the link of the booking to its hospital stay, and
// the booking shown read-only.
#include "platform/ui/janela.h"
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class DateField;
class Edit;
class TimeField;
}  // namespace ui

class Tfrmagendacirurgiainformainternacao : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmagendacirurgiainformainternacao(QWidget* parent = nullptr);
    void btgravarClick();
    void SpeedButton4Click();

protected:
    void abertura() override;

private:
    void ed_prontExit();

    ui::Edit *ed_reg, *ed_nome, *ed_pront, *lb_pront;
    ui::DateField* ed_data;
    ui::TimeField* ed_hora;
    QPlainTextEdit* Memo1;
    QPushButton *SpeedButton4, *btgravar, *btsair;
    bool m_aberta = false;
};

class Tfrmcadcirurgiavisualiz : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmcadcirurgiavisualiz(QWidget* parent = nullptr);
};

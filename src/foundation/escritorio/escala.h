#pragma once
// The hospital's duty scale as free lines of text. The main window shows today's line from it.
// Everyone reads it; only administrators save it.
#include "platform/ui/janela.h"
#include "platform/db/comolida.h"
#include "platform/ui/memo.h"

#include <QDialog>
#include <QString>

class QPushButton;

class Tfrmescala : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmescala(QWidget* parent = nullptr);

private:
    QPushButton* btsair;
    QPushButton* btgravar;
    ui::Memo* memo;

public:
    static constexpr int kMaximo = 9000;

    void FormShow();
    void btgravarClick();

protected:
    void abertura() override;

private:
    QString modo;
    bool lido = false;    // the stored text was read: only then may it be saved over
    db::ComoLida m_lida;  // the stored scale as read or last written here
};

#pragma once
// The physicians' agenda notes per day: listed by physician or by day, one note's text shown.
#include "platform/ui/codefield.h"

#include <QDialog>
#include <QList>
#include <QVariantMap>

class QLineEdit;
class QPushButton;
class QTableWidget;
namespace ui {
class DateField;
class Edit;
class Memo;
}  // namespace ui

class Tfrmagendamedica : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmagendamedica(QWidget* parent = nullptr);

private:
    ui::CodeField* ed_medico;
    QPushButton* pesqmedico;
    QLineEdit* lb_medico;
    ui::DateField* ed_data;
    ui::Memo* ed_texto;
    QTableWidget* DBGrid1;
    QPushButton* btgravar;
    QPushButton* btsair;
    QPushButton* btordmedico;
    QPushButton* btorddata;
    QPushButton* btexcluir;
    QPushButton* btalterar;

public:
    void ed_dataExit();
    void pesqmedicoClick();
    void btordmedicoClick();
    void btorddataClick();
    void DBGrid1CellClick(int linha);
    void btalterarClick();
    void btexcluirClick();

private:
    void lista(bool pormedico);
    // Notes change only where the opener left "&incluir" enabled.
    bool permitido();
    QList<QVariantMap> linhas;
};

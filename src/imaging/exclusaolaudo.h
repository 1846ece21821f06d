#pragma once
// "Exclusão de Pedidos": deletes the stored image report of one exam of a requisition from both
// databases and resets the exam's billable line, after a question and the rule on published reports.
#include "imaging/regras/laudovideo.h"

#include <QDialog>
#include <QList>

class QLineEdit;
class QTableWidget;
namespace ui {
class Edit;
}

class Tfrmexclaudovideo : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmexclaudovideo(QWidget* parent = nullptr);

    void btgravarClick();
    void btlimparClick();

private:
    void ed_doctoExit();

    ui::Edit* ed_docto;
    QLineEdit* ed_nome;
    QLineEdit* ex;
    QTableWidget* grade;
    QList<ExameExclusao> m_exames;
};

#pragma once
// "Laudar Exames já Realizados": the exams whose images are stored, found by period or requisition;
// a physician opens the report of one of them, and anyone previews it in four arrangements.
#include "platform/ui/janela.h"
#include "imaging/regras/realizados.h"

#include <QDialog>
#include <QList>

class QPushButton;
class QRadioButton;
class QTableWidget;
namespace ui {
class DateField;
class Edit;
}  // namespace ui

class Tfrmlaudarexamesrealizados : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmlaudarexamesrealizados(QWidget* parent = nullptr);

    void btgravarClick();
    void DBGrid1DblClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();

protected:
    void abertura() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void consulta();
    // The row under the cursor; null when there is none.
    const ExameRealizado* atual() const;
    void visualiza(const QString& classe, const QStringList& paginas = {});

    ui::DateField* ed_di;
    ui::DateField* ed_df;
    ui::Edit* ed_req;
    QRadioButton* rbnome;
    QRadioButton* rbdata;
    QRadioButton* rbmedico;
    QRadioButton* rbtodos;
    QRadioButton* rbmedicoatual;
    QTableWidget* DBGrid1;
    QList<ExameRealizado> m_linhas;
};

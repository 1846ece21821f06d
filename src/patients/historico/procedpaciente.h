#pragma once
// Two read-only lists of visits: one patient's in a period, newest first, and every visit of one day,
// stepping from day to day.
#include "platform/ui/janela.h"
#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class SeletorPaciente;
namespace ui {
class DateField;
class Edit;
}  // namespace ui

class Tfrmprocedpaciente : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmprocedpaciente(QWidget* parent = nullptr);

private:
    SeletorPaciente* seletor;
    ui::Edit* EditNome;
    QTableWidget* DBGrid2;
    ui::Edit* ed_mat;  // hidden: a patient an opener names
    ui::DateField* ed_dtinicio;
    ui::DateField* ed_dtfinal;
    QPushButton* btconsultar;
    QTableWidget* DBGrid1;
    QPushButton* btsair;

public:
    void btconsultarClick();

protected:
    void abertura() override;

private:
    void lista(const QString& mat);
    void dataExit(ui::DateField* campo);
};

class Tfrmultimosproced : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmultimosproced(QWidget* parent = nullptr);

private:
    QLabel* lb_data;
    QTableWidget* DBGrid1;
    QPushButton* btretrocede;
    QPushButton* btavanca;
    QPushButton* btsair;

public:
    QDate dia() const { return m_dia; }
    void mostradia(const QDate& dia);

private:
    QDate m_dia;
};

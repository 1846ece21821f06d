#pragma once
// Desk 7's own panel: the day's exams (done in red, to do in green) and the order of the waiting list
// and of the exams, by time or by patient.
#include "attendance/regras/visitas.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

class QGroupBox;
class QRadioButton;
class QTableWidget;

class ExamesAtend : public QWidget {
    Q_OBJECT
public:
    // Desk 3 keeps the list hidden and has no order choices.
    // `domedico`: the earlier desk 2's list (grid_ex), the exams that name its doctor.
    ExamesAtend(bool ordens, QWidget* parent, bool domedico = false);

    // Reads the exams of `dia` in the chosen order.
    void abre(const QDate& dia);
    // Reads the exams of `dia` that name professional `medico` (none for an empty code).
    void abremedico(const QString& medico, const QDate& dia);
    QVariantMap linha(int linha) const;
    visita::Ordem ordemconsultas() const;

signals:
    void ordemconsultasClick();
    void ordemexamesClick();
    void duplo(int linha);

private:
    QTableWidget* qrex;
    QGroupBox* rgordemconsultas = nullptr;
    QRadioButton* rbconshora = nullptr;
    QRadioButton* rbconspaciente = nullptr;
    QGroupBox* rgordemexames = nullptr;
    QRadioButton* rbexhora = nullptr;
    QRadioButton* rbexpaciente = nullptr;
    QList<QVariantMap> m_exames;
    bool m_domedico = false;
    void mostra();
};

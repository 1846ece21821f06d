#pragma once
// "Exames realizados": the patient's reported exams, their report's preview and PDF, and their image
// documents on the image server.
#include "consultation/editacons3/aba.h"

#include "consultation/examesfeitos.h"

#include <QWidget>

class QTableWidget;

class Abaexamesrealizados : public evolucao3::Aba {
    Q_OBJECT
public:
    explicit Abaexamesrealizados(QWidget* parent = nullptr);
    // Lists the patient's exams (a database error goes up).
    void abre(const QString& mat);

    void BitBtn10Click();
    void DBGrid2DblClick(int linha);
    // The six image buttons, 1 to 6.
    void imagensClick(int botao);

private:
    QTableWidget* DBGrid2;
    Examesfeitos m_feitos;
};

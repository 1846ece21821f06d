#pragma once
// "Exames realizados": the patient's reported exams and their pictures. Their reading and printouts
// come with the reports' work, so the list and its buttons stay off until then.
#include <QWidget>

class Abaexamesrealizados : public QWidget {
    Q_OBJECT
public:
    explicit Abaexamesrealizados(QWidget* parent = nullptr);
};

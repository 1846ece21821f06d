#pragma once
// "A.S.O.": the occupational-health certificate form, box by box as it is printed. Its printout comes
// with the form's window, so its button stays off until then.
#include <QWidget>

class Abaaso : public QWidget {
    Q_OBJECT
public:
    explicit Abaaso(QWidget* parent = nullptr);
};

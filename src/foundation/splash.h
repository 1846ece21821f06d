#pragma once
#include <QDialog>

// Shown while the databases are reached at start-up.
class Tfrmsplash : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmsplash(QWidget* parent = nullptr);
};

#pragma once
// The observations of a stay, edited from the census.
#include <QDialog>
#include <QString>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class Memo;
}

class Tfmatualizaobservacoespront : public QDialog {
    Q_OBJECT
public:
    explicit Tfmatualizaobservacoespront(QWidget* parent = nullptr);

private:
    QPlainTextEdit* mm;  // who and where, read only
    ui::Memo* tx;        // the observations
    QLineEdit* ed_pront;
    QPushButton* btgravar;
    QPushButton* btsair;

    std::optional<QString> m_lido;  // the observations as shown; a save over another's change is refused

public:
    void btgravarClick();
};

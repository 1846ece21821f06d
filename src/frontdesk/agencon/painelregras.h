#pragma once
// The panel "Regras da Agenda do Médico" that lies over the day list: the physician's agenda rules as
// text, his booking limits by day, and the way back to the list.
#include <QFrame>
#include <QVariantMap>

class QPushButton;
class QTableWidget;
class QTextEdit;

class PainelRegras : public QFrame {
    Q_OBJECT
public:
    explicit PainelRegras(QWidget* parent);
    // Fills the panel from the physician's cdresp row and shows it. Throws db::DbError.
    void preenche(const QVariantMap& rp);
    QString texto() const;
    int quantoslimites() const;

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    QTextEdit* mm;
    QTableWidget* DBGrid3;
    QTableWidget* DBGrid4;
    QPushButton* BitBtn18;
};

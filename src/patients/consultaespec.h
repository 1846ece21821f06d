#pragma once
// The specialty lookup: typing lists the specialties whose name starts with the text; "&Sair" hands
// the current row back through retcodigo (code) and rettexto (name).
#include <QDialog>
#include <QList>
#include <QPair>

class QPushButton;
class QTableWidget;
namespace ui {
class Edit;
}

class TFrmconsultaespec : public QDialog {
    Q_OBJECT
public:
    explicit TFrmconsultaespec(QWidget* parent = nullptr);

    ui::Edit* EditNome;
    QTableWidget* DBGrid1;
    QPushButton* btnovapesquisa;
    QPushButton* btsair;

    void pesquisa();
    void btnovapesquisaClick();
    void btsairClick();

private:
    QList<QPair<QString, QString>> m_linhas;
};

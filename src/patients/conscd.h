#pragma once
// The city lookup of the patient registry.
#include <QDialog>

class QPushButton;
class QTableWidget;
namespace ui {
class Edit;
}

class TFrmconsultacidade : public QDialog {
    Q_OBJECT
public:
    explicit TFrmconsultacidade(QWidget* parent = nullptr);
    ui::Edit* EditNome;
    QTableWidget* grade;
    QPushButton* btnova;
    QPushButton* btsair;
    void pesquisa(const QString& texto);
    void btsairClick();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override {}
};

#pragma once
// Records the main window's menu entries in the suite's table of forms, for the other modules.
#include <QDialog>

class QCheckBox;
class QPushButton;
class QTableWidget;
class QWidget;

class Tfrmcadformulario : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmcadformulario(QWidget* parent = nullptr);

private:
    QTableWidget* grade;
    QWidget* DBNavigator1;
    QPushButton* btprimeiro;
    QPushButton* btanterior;
    QPushButton* btproximo;
    QPushButton* btultimo;
    QCheckBox* cblimpar;
    QPushButton* btrefazer;
    QPushButton* btsair;

public:
    void FormShow();
    void btrefazerClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void lecadastro();
    void vaipara(int linha);
};

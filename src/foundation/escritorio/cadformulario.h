#pragma once
// Records the main window's menu entries in the suite's table of forms, for the other modules.
#include "platform/ui/janela.h"
#include <QDialog>

class QCheckBox;
class QPushButton;
class QTableWidget;
class QWidget;

class Tfrmcadformulario : public ui::Janela {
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
    void abertura() override;

private:
    void lecadastro();
    void vaipara(int linha);
};

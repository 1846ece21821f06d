#pragma once
// One patient's attendances in one list (consultations, urgencies, requisitions, stays), and the
// history kept for the patient by the external clinical system, read only.
#include "platform/ui/janela.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;

class Tfrmhistorico : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmhistorico(QWidget* parent = nullptr);

private:
    QLineEdit* ed_mat;  // hidden: the patient's code, set by the opener
    QLineEdit* ed_nome;
    QTableWidget* lt;
    QPushButton* btsair;

public:
    void ltDblClick(int linha);

protected:
    void abertura() override;

private:
    bool m_preenchido = false;
};

class Tfrmconsultahistzaltix : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmconsultahistzaltix(QWidget* parent = nullptr);

private:
    QLineEdit* ed_codbarra;  // hidden: the patient's number in the external system
    QLineEdit* nm;
    QTextEdit* wpimp;
    QPushButton* btretornar;

protected:
    void abertura() override;

private:
    void carrega();
};

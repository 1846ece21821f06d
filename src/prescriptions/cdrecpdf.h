#pragma once
// "Cadastro de Receitas padrões PDF": one PDF model per professional and kind of document, "0000" for
// the default model of a kind. Only an administrator or the model's own professional changes a model.
#include <QDialog>

namespace ui {
class Edit;
}

class QLineEdit;
class QPushButton;
class QToolButton;

class Tfrmcadrecpdf : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmcadrecpdf(QWidget* parent = nullptr);

    void btgravarClick();
    void BitBtn2Click();
    void BitBtn1Click();
    void b1Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The two checks shared by storing and deleting, then the permission; false when refused (told).
    bool podeseguir();

    ui::Edit *ed_medico, *ed_nome;
    QLineEdit* ed_arqimp;
    QToolButton* b1;
    QPushButton *BitBtn1, *btgravar, *BitBtn2, *btsair;
};

#pragma once
// The login window: company identity, user lookup, password check, theme, then the main window.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Edit;
}

class Tfrmabertura : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmabertura(QWidget* parent = nullptr);
    ~Tfrmabertura() override;

private:
    ui::Edit* edusuario;
    ui::Edit* edsenha;
    QPushButton* btentrar;
    QPushButton* btcancelar;
    QLineEdit* lb_empresa;
    QLineEdit* lb_usuario;

public:
    // The main window shown after a successful login (created at start-up).
    QDialog* frmprincipal = nullptr;

    void FormShow();
    void FormActivate();
    void edusuarioExit();
    void edsenhaExit();
    void btentrarClick();
    void btcancelarClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    void reject() override;

private:
    static void formatos();
};

Tfrmabertura* frmabertura();

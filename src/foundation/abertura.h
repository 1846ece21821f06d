#pragma once
// The login window: company identity, user lookup, password check, theme, then the main window.
#include "platform/ui/janela.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Edit;
}

class Tfrmabertura : public ui::Janela {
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
    void abertura() override;
    void ativacao() override;
    void reject() override;

private:
    static void formatos();
};

Tfrmabertura* frmabertura();

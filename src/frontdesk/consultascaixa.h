#pragma once
// The cashier's lookups: movement types by name, the tills of a period, a user's cash movements.
#include "foundation/consulta.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Movement types by name prefix; hands back `tpmvcx_codigo` and `tpmvcx_nome`.
class TFrmconsultatipomovtocaixa : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultatipomovtocaixa(QWidget* parent = nullptr);
};

// The tills opened in a period (an administrator's: every user's; anybody else's: his own).
class TFrmconsultacaixas : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultacaixas(QWidget* parent = nullptr);
    void btconsultarClick();

protected:
    void textoalterado() override {}
    void ativa() override {}
    void mostrou() override;
    void duploclique() override;

private:
    ui::DateField* ed_dtinicio;
    ui::DateField* ed_dtfinal;
    QPushButton* btconsultar;
};

// A user's cash movements of a period; a double click opens the row's correction.
class TFrmconsultamovtocaixa : public TFrmconsulta {
    Q_OBJECT
public:
    explicit TFrmconsultamovtocaixa(QWidget* parent = nullptr);
    void btconsultarClick();
    void ed_usuarioExit();

protected:
    void textoalterado() override {}
    void ativa() override {}
    void mostrou() override;
    void duploclique() override;

private:
    ui::Edit* ed_usuario;
    QPushButton* btcons;
    QLabel* lb_usuario;
    ui::DateField* ed_dtinicio;
    ui::DateField* ed_dtfinal;
    QPushButton* btconsultar;
    // The till the opener names; it does not narrow the list.
    QLineEdit* ed_caixa;
};

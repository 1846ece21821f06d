#pragma once
// Further personal data of a professional: family, documents, other work places and courses, and
// the stamp printed under the signature.
#include "platform/ui/janela.h"
#include "platform/db/comolida.h"
#include "platform/ui/fields.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Tfrminfadicinaisresponsavel : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrminfadicinaisresponsavel(QWidget* parent = nullptr);

private:
    QLineEdit* ed_codigo;
    QLineEdit* ed_nome;
    ui::Edit* ed_pai;
    ui::DateField* ed_dtnascto;
    QPlainTextEdit* ed_carimbo;
    QPushButton* btgravar;

public:
    // Reads the professional's row; false (after the message) when there is none.
    bool carrega();
    void btgravarClick();

protected:
    void abertura() override;

private:
    ui::Edit* ed_mae;
    ui::Edit* ed_ident;
    ui::Edit* ed_conjuge;
    ui::Edit* ed_outespec;
    ui::Edit* ed_ecivil;
    ui::Edit* ed_natural;
    ui::Edit* ed_celular;
    db::ComoLida m_lida;  // the further data as read; a save over another's change is refused
    QPlainTextEdit* ed_texto1;
    QPlainTextEdit* ed_texto2;
    QPlainTextEdit* ed_texto3;
    QPlainTextEdit* ed_texto4;
    QPushButton* btvoltar;
};

/*
 * Declares the password window on the suite's ui::Janela base: a code field with a read-only name
 * beside it, three password fields and save, clear and leave buttons, each with a public handler.
 * An optional map and two flags carry state between the handlers.
 */
#pragma once
// Changing a user's password: the own one, or as an administrator another's with its current password.
#include "platform/ui/janela.h"
#include <QDialog>
#include <QVariantMap>
#include <optional>

class QLineEdit;
class QPushButton;
namespace ui {
class Edit;
}

class Tfrmalterasenhausuario : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmalterasenhausuario(QWidget* parent = nullptr);

private:
    ui::Edit* edcodigo;
    QLineEdit* ednome;
    ui::Edit* edsenhaatual;
    ui::Edit* ednovasenha;
    ui::Edit* edredigita;
    QPushButton* btgravar;
    QPushButton* btlimpar;
    QPushButton* btsair;

public:
    void FormShow();
    void btgravarClick();
    void btlimparClick();
    void edcodigoExit();
    void edsenhaatualExit();
    void edredigitaExit();

protected:
    void abertura() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void reconfirma();
    void lecodigo(const QString& codigo);
    std::optional<QVariantMap> usuario;
    bool ocupado = false;
    bool avisou = false;
};

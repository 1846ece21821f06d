#pragma once
// The calling-panel dialog: puts the chosen visit on the waiting room's calling panel, takes it off or
// calls the patient again. It writes only the panel code (hp_senha) and, for a second call, the queue
// state. Each workstation keeps one visit on the panel: calling another clears the previous one.
#include "platform/ui/janela.h"
#include "platform/ui/fields.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Tfrmalteraordematend : public ui::Janela {
    Q_OBJECT
public:
    explicit Tfrmalteraordematend(QWidget* parent = nullptr);

private:
    QLineEdit* ed_reg;  // hidden
    QLabel* lb_nome;
    ui::TimeField* ed_hora;  // hidden
    QLineEdit* ed_desc;      // hidden
    QGroupBox* rgstatus;
    QRadioButton* rbchamar;
    QRadioButton* rbematendimento;
    QRadioButton* rbaguardar;
    QRadioButton* rbtirar;
    QRadioButton* rbchamarnovamente;
    QPushButton* btconfirmar;
    QPushButton* btsair;

public:
    void btconfirmarClick();

    // Pause between taking a visit off the panel and calling it again, in milliseconds. The pause
    // runs on the event loop, so the program stays usable meanwhile.
    static int pausachamada;

protected:
    void abertura() override;
};

// Writes panel code `codigo` on visit `registro` (kept in the session as `status`), clearing the code
// of the visit this workstation called before; when that visit is this one with the same status, says
// so. False when the write failed (the message was shown).
bool gravapainel(const QString& registro, const QString& codigo, const QString& status);
// The same, with `anterior` (a register as text, empty for none) in place of the session's.
bool gravapainel(const QString& registro, const QString& codigo, const QString& status, const QString& anterior);
// Whether a second call of "Chamar novamente" is still waiting for its pause.
bool chamadapendenteativa();

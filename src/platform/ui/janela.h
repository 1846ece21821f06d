#pragma once
// A window's lifecycle in one place. Its opening runs when the program shows it, never when the user
// restores it from the task bar (Qt then sends a new, spontaneous show event) or comes back to it from
// another program (a new activation). A window derives from Janela and puts its opening in `abertura`;
// what must happen when the user returns to it from another window of the program (one it opened
// closing, say) goes in `ativacao`.
#include <QDialog>

namespace ui {

// A namespace of its own, as for ui::Tab: a window's calls such as botao(this, ...) find the builders
// of its own file, not every ui:: function brought in by argument-dependent lookup.
namespace quadro {

class Janela : public QDialog {
    Q_OBJECT
public:
    explicit Janela(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());

protected:
    // The window is being opened: shown by the program, hidden before.
    virtual void abertura() {}
    // The window became the active one coming from another window of the program, or on its first
    // activation; not when the user returns to it from another program or the task bar (no other
    // window of the program was active in between).
    virtual void ativacao() {}

    void showEvent(QShowEvent* e) final;
    bool event(QEvent* e) override;

private:
    bool m_jaAtiva = false;
    bool m_aberta = false;  // opened, and not hidden by the program since
};

}  // namespace quadro

using quadro::Janela;

}  // namespace ui

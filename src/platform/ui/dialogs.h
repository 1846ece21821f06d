#pragma once
// Every message box, question, input box and modal show of the program passes through here,
// so that tests can install a script that answers them without a modal loop.
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

namespace ui {

enum class MessageKind { Information, Warning, Error };

// A message box with one "OK" button.
void mensagem(const QString& text, MessageKind kind = MessageKind::Information, QWidget* parent = nullptr);
// A yes/no question ("Sim"/"Não"); true for yes.
bool confirma(const QString& text, QWidget* parent = nullptr);
// A question with "&Sim", "&Não" and "Cancelar": true for yes, false for no, empty for cancel.
std::optional<bool> confirmaoucancela(const QString& text, QWidget* parent = nullptr);
// An input box; empty optional when cancelled.
std::optional<QString> entrada(const QString& caption, const QString& prompt, const QString& preset,
                               QWidget* parent = nullptr);
// Asks for an existing file to open; empty optional when cancelled.
std::optional<QString> escolhearquivo(const QString& caption, const QString& filter, QWidget* parent = nullptr);
// Asks for the name of a file to write; empty optional when cancelled.
std::optional<QString> arquivogravar(const QString& caption, const QString& filter, QWidget* parent = nullptr);
// Shows a dialog modally and returns its result code.
int executa(QDialog& dialog);

// A script answers everything above instead of the user (installed by tests).
class Script {
public:
    virtual ~Script() = default;
    virtual void message(const QString& text, MessageKind kind) = 0;
    virtual bool question(const QString& text) = 0;
    // A question that may also be cancelled; a script that knows no cancel answers it as a yes/no one.
    virtual std::optional<bool> questionOrCancel(const QString& text) { return question(text); }
    virtual std::optional<QString> input(const QString& caption, const QString& prompt, const QString& preset) = 0;
    virtual std::optional<QString> file(const QString& caption, const QString& filter) = 0;
    // The dialog has been shown (not modally); the script drives it and returns its result code.
    virtual int dialog(QDialog& dialog) = 0;
};

// Installs a script (nullptr restores the real boxes). The caller keeps ownership.
void setScript(Script* script);
Script* script();

}  // namespace ui

/*
 * Sends every message, question, input, file choice and dialog show through one place. When a
 * Script is installed, each function hands the request to it and returns its answer. Otherwise it
 * builds the matching Qt box, runs it modally and turns the clicked button or the entered text
 * into the return value. The script is one file-wide pointer, so whatever setScript set last
 * answers every later call.
 */
#include "platform/ui/dialogs.h"

#include "platform/ui/atalho.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace ui {
namespace {
// Not owned here; null means the real boxes are shown.
Script* g_script = nullptr;
int g_mensagens = 0;

// A question's box with its "&Sim" and "&Não" buttons.
void preparapergunta(QMessageBox& box, const QString& text, QPushButton*& sim, QPushButton*& nao)
{
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(text);
    box.setIcon(QMessageBox::Question);
    sim = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
    nao = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
}
}  // namespace

void setScript(Script* s) { g_script = s; }
Script* script() { return g_script; }

int mensagensexibidas() { return g_mensagens; }

void mensagem(const QString& text, MessageKind kind, QWidget* parent)
{
    // Counted before the script check, so scripted messages count in mensagensexibidas too.
    ++g_mensagens;
    if (g_script) {
        g_script->message(text, kind);
        return;
    }
    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(text);
    box.setIcon(kind == MessageKind::Error     ? QMessageBox::Critical
                : kind == MessageKind::Warning ? QMessageBox::Warning
                                               : QMessageBox::Information);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

bool confirma(const QString& text, QWidget* parent)
{
    if (g_script)
        return g_script->question(text);
    QMessageBox box(parent ? parent : QApplication::activeWindow());
    QPushButton* sim = nullptr;
    QPushButton* nao = nullptr;
    preparapergunta(box, text, sim, nao);
    // Enter answers no.
    box.setDefaultButton(nao);
    box.exec();
    // Any ending other than a click on sim, such as closing the box, reads as no.
    return box.clickedButton() == sim;
}

std::optional<bool> confirmaoucancela(const QString& text, QWidget* parent)
{
    if (g_script)
        return g_script->questionOrCancel(text);
    QMessageBox box(parent ? parent : QApplication::activeWindow());
    QPushButton* sim = nullptr;
    QPushButton* nao = nullptr;
    preparapergunta(box, text, sim, nao);
    QPushButton* cancela = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    // Unlike confirma, Enter here answers yes; Escape picks Cancelar, which becomes the empty
    // optional.
    box.setDefaultButton(sim);
    box.setEscapeButton(cancela);
    box.exec();
    if (box.clickedButton() == sim)
        return true;
    if (box.clickedButton() == nao)
        return false;
    return std::nullopt;
}

std::optional<QString> entrada(const QString& caption, const QString& prompt, const QString& preset, QWidget* parent)
{
    if (g_script)
        return g_script->input(caption, prompt, preset);
    QInputDialog box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextValue(preset);
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Cancelar"));
    // Cancel and closing the window both give an empty optional. An accepted empty text comes back
    // as an empty string, not as nullopt.
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

std::optional<QString> escolhearquivo(const QString& caption, const QString& filter, QWidget* parent)
{
    if (g_script)
        return g_script->file(caption, filter);
    const QString f =
        QFileDialog::getOpenFileName(parent ? parent : QApplication::activeWindow(), caption, QString(), filter);
    if (f.isEmpty())
        return std::nullopt;
    return f;
}

std::optional<QString> arquivogravar(const QString& caption, const QString& filter, QWidget* parent)
{
    if (g_script)
        return g_script->file(caption, filter);
    const QString f = QFileDialog::getSaveFileName(parent ? parent : QApplication::activeWindow(), caption, QString(),
                                                   filter, nullptr, QFileDialog::DontConfirmOverwrite);
    if (f.isEmpty())
        return std::nullopt;
    return f;
}

int executa(QDialog& dialog)
{
    if (g_script) {
        // The dialog is shown without modality, and one pass of the event loop lets it handle its
        // show before the script works its controls.
        dialog.setModal(false);
        dialog.show();
        QCoreApplication::processEvents();
        const int r = g_script->dialog(dialog);
        // The script may already have closed it; otherwise it is hidden here, so no window stays
        // open after the call.
        if (dialog.isVisible())
            dialog.hide();
        return r;
    }
    return dialog.exec();
}

}  // namespace ui

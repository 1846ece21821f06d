/*
 * Asks a Yes, No or Cancel question in a modal message box and maps the button pressed to a
 * Resposta.
 */
#include "platform/editor/pergunta.h"

#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace richtext {

Resposta perguntasimnaocancela(const QString& text, QWidget* parent)
{
    // Without a parent the box centres on the active window.
    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setObjectName(QStringLiteral("PerguntaSimNaoCancela"));
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(text);
    box.setIcon(QMessageBox::Question);
    QPushButton* sim = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
    sim->setObjectName(QStringLiteral("Sim"));
    QPushButton* nao = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
    nao->setObjectName(QStringLiteral("Nao"));
    QPushButton* cancela = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    cancela->setObjectName(QStringLiteral("Cancelar"));
    // Enter answers Sim and Escape answers Cancelar.
    box.setDefaultButton(sim);
    box.setEscapeButton(cancela);
    ui::executa(box);
    if (box.clickedButton() == sim)
        return Resposta::Sim;
    if (box.clickedButton() == nao)
        return Resposta::Nao;
    // Anything other than Sim or Não, including a box closed with no button clicked, gives
    // Cancela.
    return Resposta::Cancela;
}

}  // namespace richtext

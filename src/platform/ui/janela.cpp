#include "platform/ui/janela.h"

#include <QApplication>
#include <QShowEvent>

namespace ui::quadro {

void Janela::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        abertura();
}

bool Janela::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowDeactivate:
        // By the time a window hears it lost the activation, the application knows who took it: no
        // window of ours means the user went to another program.
        m_saiuDoPrograma = QApplication::activeWindow() == nullptr;
        break;
    case QEvent::WindowActivate: {
        const bool r = QDialog::event(e);
        const bool voltouDeFora = m_saiuDoPrograma;
        m_saiuDoPrograma = false;
        if (!voltouDeFora)
            ativacao();
        return r;
    }
    default:
        break;
    }
    return QDialog::event(e);
}

}  // namespace ui::quadro

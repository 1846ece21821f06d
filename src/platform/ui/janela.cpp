#include "platform/ui/janela.h"

#include <QApplication>
#include <QPointer>
#include <QShowEvent>

namespace ui::quadro {

namespace {

// Follows which window of the program was activated last, and which before it: a window activated
// after itself (no other window of ours in between) is one the user came back to from another
// program, or from the task bar.
class Ativacoes : public QObject {
public:
    using QObject::QObject;
    QPointer<QWidget> anterior, atual;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
            anterior = atual;
            atual = static_cast<QWidget*>(o);
        }
        return false;
    }
};

Ativacoes* ativacoes()
{
    static QPointer<Ativacoes> a;
    if (!a && qApp) {
        a = new Ativacoes(qApp);
        qApp->installEventFilter(a);
    }
    return a;
}

}  // namespace

Janela::Janela(QWidget* parent, Qt::WindowFlags f) : QDialog(parent, f) { ativacoes(); }

void Janela::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Once per time the program shows it: a show the system sends on a restore, or any other while the
    // window has not been hidden by the program since it opened, is no opening.
    if (e->spontaneous() || m_aberta)
        return;
    m_aberta = true;
    abertura();
}

bool Janela::event(QEvent* e)
{
    if (e->type() == QEvent::Hide && !e->spontaneous())
        m_aberta = false;
    if (e->type() != QEvent::WindowActivate)
        return QDialog::event(e);
    const bool r = QDialog::event(e);
    // The application's filter has already counted this activation.
    const Ativacoes* a = ativacoes();
    const bool voltou = a && a->anterior == this && m_jaAtiva;
    m_jaAtiva = true;
    if (!voltou)
        ativacao();
    return r;
}

}  // namespace ui::quadro

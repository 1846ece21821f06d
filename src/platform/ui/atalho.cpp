#include "platform/ui/atalho.h"

#include "platform/ui/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcutEvent>

namespace ui {
namespace {

// A field holds something when it has a letter or a digit: a masked field emptied keeps its separators.
bool preenchido(const QLineEdit* campo)
{
    for (const QChar c : campo->text())
        if (c.isLetterOrNumber())
            return true;
    return false;
}

// A caption that is the letter alone: the speed button beside a field or a list.
bool soletra(const QAbstractButton* b)
{
    QString t = b->text();
    t.remove(QLatin1Char('&'));
    return t.trimmed().size() <= 1;
}

}  // namespace

bool saiparabotao(QAbstractButton* botao, int motivo)
{
    if (botao->focusPolicy() == Qt::NoFocus)
        return true;
    QPointer<QWidget> campo = QApplication::focusWidget();
    if (!campo || campo == botao || campo->window() != botao->window())
        return true;
    auto* linha = qobject_cast<QLineEdit*>(campo.data());
    const bool tinha = linha && preenchido(linha);
    const int mensagens = mensagensexibidas();
    QPointer<QAbstractButton> b = botao;
    // The field's exit runs here, inside the focus change, as for a click.
    botao->setFocus(Qt::FocusReason(motivo));
    if (!b || mensagensexibidas() != mensagens)
        return false;
    if (tinha && campo && !preenchido(linha))
        return false;
    return b->window()->focusWidget() == b && b->isVisible() && b->isEnabled();
}

QAbstractButton* escolhebotao(const QList<QAbstractButton*>& botoes)
{
    if (botoes.isEmpty())
        return nullptr;
    QWidget* janela = botoes.first()->window();
    QHash<const QWidget*, int> ordem;
    int i = 0;
    for (QWidget* w = janela->nextInFocusChain(); w && w != janela && !ordem.contains(w); w = w->nextInFocusChain())
        ordem.insert(w, i++);
    QAbstractButton* melhor = nullptr;
    for (QAbstractButton* b : botoes) {
        if (!melhor) {
            melhor = b;
            continue;
        }
        if (soletra(b) != soletra(melhor)) {
            if (!soletra(b))
                melhor = b;
            continue;
        }
        if (ordem.value(b, i) < ordem.value(melhor, i))
            melhor = b;
    }
    return melhor;
}

QAbstractButton* botaodoatalho(QObject* receptor, const QShortcutEvent& atalho)
{
    auto* w = qobject_cast<QWidget*>(receptor);
    if (!w)
        return nullptr;
    if (!atalho.isAmbiguous())
        return qobject_cast<QAbstractButton*>(w);
    QWidget* janela = w->window();
    QList<QAbstractButton*> iguais;
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>())
        if (b->window() == janela && b->shortcut() == atalho.key() && b->isVisible() && b->isEnabled())
            iguais << b;
    return escolhebotao(iguais);
}

namespace detalhe {

bool trataatalho(QObject* receptor, QShortcutEvent* atalho)
{
    QAbstractButton* b = botaodoatalho(receptor, *atalho);
    if (!b)
        return false;
    QPointer<QAbstractButton> botao = b;
    if (!saiparabotao(b, Qt::ShortcutFocusReason))
        return true;
    if (!botao)
        return true;
    // Qt presses a button whose accelerator is its own alone; a shared one only moves the focus.
    if (botao == receptor && !atalho->isAmbiguous())
        return false;
    botao->animateClick();
    return true;
}

bool tratapressao(QObject* receptor, QMouseEvent* pressao)
{
    // Qt gives the focus on a press from the window system only, not on one a program sends.
    if (pressao->button() != Qt::LeftButton || !pressao->spontaneous())
        return false;
    auto* b = qobject_cast<QAbstractButton*>(receptor);
    if (!b || !b->isEnabled() || !(b->focusPolicy() & Qt::ClickFocus) || b->focusProxy() ||
        !b->rect().contains(pressao->position().toPoint()))
        return false;
    // Qt would give the focus in the same way just before the button sees the press.
    return !saiparabotao(b, Qt::MouseFocusReason);
}

}  // namespace detalhe
}  // namespace ui

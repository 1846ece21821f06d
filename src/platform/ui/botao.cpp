/*
 * Makes a named push button; the short overload passes no bar, so the button ignores Enter by
 * default.
 */
#include "platform/ui/botao.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QString>

namespace ui {

QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda)
{
    return botao(pai, nome, legenda, nullptr);
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda, QBoxLayout* barra, EnterNoBotao enter)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // With autoDefault off, a focused button never becomes the dialog's default that Enter
    // presses.
    if (enter == EnterNoBotao::Ignora)
        b->setAutoDefault(false);
    if (barra)
        barra->addWidget(b);
    return b;
}

}  // namespace ui

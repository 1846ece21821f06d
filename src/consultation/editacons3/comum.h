#pragma once
// Small builders shared by the evolution editor's pieces: every control gets its name in the system.
#include "platform/ui/botao.h"
#include "platform/ui/edit.h"
#include "platform/ui/memo.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace evolucao3 {

inline ui::Edit* campo(QWidget* pai, const char* nome, int largura = 0)
{
    auto* e = new ui::Edit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (largura > 0)
        e->setMaxLength(largura);
    return e;
}

// A text box of the visit or the patient: its limit in characters, Tab leaves it.
inline ui::Memo* caixa(QWidget* pai, const char* nome, int largura)
{
    auto* m = new ui::Memo(pai);
    m->setObjectName(QString::fromLatin1(nome));
    m->setMaxLength(largura);
    m->setTabChangesFocus(true);
    return m;
}

using ui::botao;

// The limit of each section and history text.
inline constexpr int kSecao = 3999;

}  // namespace evolucao3

#pragma once
// Small builders shared by the evolution editor's pieces: every control gets its name in the system.
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/edit.h"
#include "platform/ui/memo.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace evolucao3 {

// A text box of the visit or the patient: its limit in characters, Tab leaves it.
inline ui::Memo* caixa(QWidget* pai, const char* nome, int largura)
{
    return ui::texto(new ui::Memo(pai), nome, {.tabMudaFoco = true, .maximo = largura});
}

using ui::botao;

// The limit of each section and history text.
inline constexpr int kSecao = 3999;

}  // namespace evolucao3

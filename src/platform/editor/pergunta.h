#pragma once
// A question with Yes, No and Cancel, shown through ui::executa so that a test script drives it as a
// window (objectName "PerguntaSimNaoCancela", buttons "Sim", "Nao" and "Cancelar"). A box closed
// without an answer counts as Cancel.
#include <QString>

class QWidget;

namespace richtext {

enum class Resposta { Sim, Nao, Cancela };

Resposta perguntasimnaocancela(const QString& text, QWidget* parent = nullptr);

}  // namespace richtext

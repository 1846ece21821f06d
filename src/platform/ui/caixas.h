#pragma once
// The text boxes of the program as its filters meet them (inside platform/ui only).
class QObject;
class QWidget;

namespace ui::detalhe {

// The box an event belongs to: a line, plain or rich text box itself, or the box whose viewport
// received it; nullptr for any other widget or object.
QWidget* caixaDe(QObject* o);
// Whether the box takes no typing (true for anything that is not a text box).
bool somenteLeitura(const QWidget* caixa);

}  // namespace ui::detalhe

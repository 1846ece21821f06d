#pragma once
// A window's push button under its component name. It never becomes a default button, so Enter in a
// field moves on or does the field's own work instead of pressing a button of the window.
class QPushButton;
class QString;
class QWidget;

namespace ui {

QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda);

}  // namespace ui

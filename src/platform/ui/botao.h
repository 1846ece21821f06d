#pragma once
// A window's push button under its component name. By default it never becomes a default button, so
// Enter in a field moves on or does the field's own work instead of pressing a button of the window.
class QBoxLayout;
class QPushButton;
class QString;
class QWidget;

namespace ui {

// What Enter does to the button when it has the focus.
enum class EnterNoBotao {
    Ignora,    // nothing: the button is never a default button (autoDefault off)
    Pressiona  // as Qt makes it: in a dialog the focused button is the default one and Enter presses it
};

QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda);
// The same, put at the end of `barra` (when given), with Enter as asked.
QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda, QBoxLayout* barra,
                   EnterNoBotao enter = EnterNoBotao::Ignora);

}  // namespace ui

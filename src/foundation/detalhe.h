#pragma once
// The read-only detail view a lookup opens for its current row: the fields of `form`, the observations
// under their caption, and "&Sair".
class QDialog;
class QFormLayout;
class QPlainTextEdit;
class QPushButton;
class QString;

namespace detalhe {

// Lays out `janela` with `form` on top, then `observacoes` over the read-only box mm_obs, and "&Sair"
// (btsair, the default button, which closes the window) at the right; fills the window's pointers.
void monta(QDialog* janela, QFormLayout* form, const QString& observacoes, QPlainTextEdit*& mm_obs,
           QPushButton*& btsair);

}  // namespace detalhe

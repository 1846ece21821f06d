#pragma once
// The patient's note texts (observations and clinical history in cdpac), shared by the small windows
// that edit them.
#include "platform/db/comolida.h"

#include <QString>
#include <functional>

class QPlainTextEdit;
class QWidget;

namespace notas {

// Longest text a note column takes.
inline constexpr int kMaximo = 3999;

// Keeps a note box within the column's width.
void limita(QPlainTextEdit* caixa);
// Runs a save of a note (its own transaction); on a database failure shows `falha` and gives false.
bool grava(const std::function<void()>& salva, const QString& falha, QWidget* pai);
// The five note boxes of an editor (ed_aparelho, ed_hfam, ed_antecedente, ed_cirurgias, ed_obspac)
// show the notes as `lidas` holds them where the text handed over differs (line ends aside): what is
// shown is what a save may write over.
void mostranotas(QWidget& janela, const db::ComoLida& lidas);

}  // namespace notas

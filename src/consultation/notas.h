#pragma once
// The patient's note texts (observations and clinical history in cdpac), shared by the small windows
// that edit them.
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

}  // namespace notas

#pragma once
// The patient's note texts (observations and clinical history in cdpac), shared by the small windows
// that edit them.
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

class QPlainTextEdit;
class QWidget;

namespace notas {

// Longest text a note column takes.
inline constexpr int kMaximo = 3999;

// Keeps a note box within the column's width.
void limita(QPlainTextEdit* caixa);
// Runs one update of the patient row in its own transaction; on failure rolls back, shows `falha`
// and gives false.
bool grava(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> parametros, const QString& falha,
           QWidget* pai);

}  // namespace notas

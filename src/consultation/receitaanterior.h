#pragma once
// Keys the consultation editors share: F8 brings one of the patient's earlier prescriptions for F2
// to print, F9 opens the patient's pictures.
#include <QString>

class QPlainTextEdit;
class QWidget;

// Clears `destino`, lets the physician choose an earlier prescription of patient `mat` and puts its
// text in `destino`, then tells how to see it. Nothing is put when the viewer closes without a choice.
void trazreceitaanterior(QWidget* janela, const QString& mat, QPlainTextEdit* destino);

// The pictures window for patient `mat`, with the line of patient data it shows.
void abreimagenspaciente(QWidget* janela, const QString& mat, const QString& nome, const QString& endereco,
                         const QString& bairro, const QString& fone);

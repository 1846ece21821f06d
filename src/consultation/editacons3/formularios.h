#pragma once
// The evolution editor's buttons that hand the visit over to the occupational-health forms and the
// patient documents: "Impressão do A.S.O.", "ASO 2" and "Docs.". Each lights up when the program has
// its window.
class QDialog;

namespace evolucao3 {

// Lights and connects BitBtn14, BitBtn18 and BitBtn7 of the editor.
void ligaformularios(QDialog& editor);

// The A.S.O. tab on the certificate form, previewed.
void BitBtn14Click(QDialog& editor);
// The certificate of model 2 for the visit's patient and employer.
void BitBtn18Click(QDialog& editor);
// The patient's documents, never with a template chosen beforehand.
void BitBtn7Click(QDialog& editor);

}  // namespace evolucao3

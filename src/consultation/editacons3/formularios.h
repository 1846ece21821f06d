#pragma once
// The evolution editor's buttons that hand the visit over to the occupational-health forms and the
// patient documents: "Impressão do A.S.O.", "ASO 2" and "Docs.", and its exam request on the A4 prescription layout,
// "F4 (A4)". Each lights up when the program has its window.
class QDialog;

namespace evolucao3 {

// Lights and connects BitBtn14, BitBtn18 and BitBtn7 of the editor: the A.S.O. tab on the
// certificate form, the certificate of model 2 for the visit's patient and employer, and the
// patient's documents, never with a template chosen beforehand.
void ligaformularios(QDialog& editor);

}  // namespace evolucao3

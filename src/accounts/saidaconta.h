#pragma once
// Where the accounts' text printouts go: the steps of a printout sent to any text output, and the
// page output (printer, or a PDF file when one is named) in the typeface of the sheets.
#include "platform/print/textoutput.h"

#include <QString>

class TextoConta;

void enviaconta(const TextoConta& texto, print::TextOutput& saida);

// A job to the port `porta` ("Impressora Matricial"); on a workstation whose settings do not map the
// port, the user is told which file of the working folder holds the job.
print::TextOutput saidaportaconta(const QString& porta);

// The page printer, or the PDF `arquivopdf` when not empty, in "courier new" at the two sizes.
print::TextOutput saidapaginaconta(const QString& arquivopdf, int normal, int condensado);

#pragma once
// The older program of the "xxx" installations reads patients and invoices from Paradox tables kept in
// a folder of the workstation's settings. Rows are appended only after the database save committed.
#include <QString>

struct Paciente;

// The folder of the Paradox tables and how long to wait for another workstation writing one.
QString pastaparadox();
int esperaparadox();
// Appends the patient's row to Paciente.DB; gives the reason when it was not written, else "".
QString exportaparadox(const Paciente& p);

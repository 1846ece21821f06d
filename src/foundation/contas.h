#pragma once
// Checks that windows run before a document is changed or a line is written: the insurer-remittance
// lock, the insurer-guide completeness check, the stock balance of an item, the physician's share.
#include <QString>

// Tells the user about the remittance batch `remessa` (a whole number as text; anything else throws
// std::invalid_argument). A closed batch sets sessao().bloqueado to "S" and rettexto to its closing
// line; an open or unknown batch leaves both empty.
void verificaremessa(const QString& remessa);

// Whether an insurer guide lacks data it needs. The check is switched off in this system.
bool faltadadostiss(const QString& guiaconvenio, const QString& cartao, const QString& plano, const QString& validade,
                    const QString& carater, const QString& cid, const QString& tipointernacao, const QString& regime,
                    const QString& indacidente);

// The current balance of an item in a cost centre of the stock room (0 without a balance row); the
// three unit prices go to sldvlpm, sldvlpv and sldvlpc. Throws db::DbError.
double saldoestoque(const QString& item, const QString& ccusto);

// The physician's share of an exam line: none in this system (partemedica and percmedica := 0).
void valoresexame(const QString& convenio, const QString& medico, const QString& exame, double preco);

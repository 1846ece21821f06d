#pragma once
// Lines 01 to 11 of the physicians' sheets of the ambulatory and the stay accounts: who was treated
// and the physician who is paid, each physician's block ending in condensed pitch and two blank lines.
#include <QString>
#include <QVariantMap>

class TextoConta;

struct Pacienteconta {
    QString segurado;  // the patient's name is printed when empty
    QString nome, endereco, bairro;
    QString rotulomatricula;  // the caption of line 04, dots and colon included
    QString matricula;
};

// `medico`: the physician's row (rp_nome, rp_espec, rp_crm, rp_cpf, rp_cidade, rp_end, rp_fone).
// Throws db::DbError when the specialty cannot be read.
void identificamedico(TextoConta& s, const Pacienteconta& p, const QVariantMap& medico);

// The signature block that ends a PLAMTA physicians' sheet, and the sheet's page. `local`: the caption
// under the physician's line ("Local e data", or "Loca e data" as the ambulatory sheet prints it).
void assinaturamedico(TextoConta& s, const QString& local);

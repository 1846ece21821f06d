#pragma once
// Prescription and exam-request templates: the placeholders a template may hold and their filling.
#include "foundation/regras/cpfmodelo.h"

#include <QDate>
#include <QString>

class QTextDocument;

namespace receita {

struct DadosModelo {
    QString nome;     // "@nome"
    QString cpf;      // "@cpf", formatted ddd.ddd.ddd-dd
    QString rg;       // "@RG"
    QString celular;  // "@celular"
    QDate hoje;       // "@dataextenso"
};

using ::cpfmodelo;

// Replaces every placeholder of the document, in the order "@nome", "@cpf", "@RG", "@celular",
// "@dataextenso"; inserted values are never searched again. Returns the number of replacements.
int preenchemodelo(QTextDocument& doc, const DadosModelo& dados);

}  // namespace receita

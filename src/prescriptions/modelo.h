#pragma once
// Prescription and exam-request templates: the placeholders a template may hold and their filling.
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

// The CPF as ddd.ddd.ddd-dd (shorter groups for a shorter text); one blank when empty.
QString cpfmodelo(const QString& cpf);

// Replaces every placeholder of the document, in the order "@nome", "@cpf", "@RG", "@celular",
// "@dataextenso"; inserted values are never searched again. Returns the number of replacements.
int preenchemodelo(QTextDocument& doc, const DadosModelo& dados);

}  // namespace receita

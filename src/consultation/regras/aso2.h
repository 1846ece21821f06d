#pragma once
// The occupational-health certificate of model 2: the fixed lists the physician picks risks and exams
// from, the text stored among the patient's prescriptions and the fields of its printout. Plain text
// work; the store itself is one more issued prescription row (receita::Emissao).
#include <QString>
#include <QStringList>

namespace aso2 {

// The list of a kind: "F", "Q", "B", "E", "A", "O" (risks) or "EX" (exams); empty for another word.
QStringList itens(const QString& tipo);
// The checked items of a risk kind as its field shows them: " | " before each one.
QString riscos(const QStringList& marcados);
// The checked exams, one per line, as the list gives them (trailing blanks kept).
QString exames(const QStringList& marcados);

// "Motivo da avaliação médica": none, then aso71 to aso75.
enum class Motivo { Nenhum, Admissional, Periodico, Retorno, Mudanca, Demissional };
// "Validade do exame médico": none (or "Desmarcar"), op_a1, op_a2, op_a3.
enum class Validade { Nenhuma, UmAno, DoisAnos, SeisMeses };

struct Certificado {
    QString ed_conv, ed_cnpj, ed_nome, ed_funcao, ed_cpf, ed_rg;
    QString ed_f, ED_Q, ED_B, ED_E, ED_A, ED_O;
    Motivo motivo = Motivo::Nenhum;
    QString ed_dt;  // as shown: an untouched field is its mask "  /  /    "
    // op_c1 to op_c6: "irá exercer", "Exerce", "Exerceu", "Apto para trabalhar em altura", "Inapto",
    // "Apto para trabalho em espaço confinado".
    bool op_c[6] = {false, false, false, false, false, false};
    QString ed_cc = QStringLiteral("Apto para a função que:");
    Validade validade = Validade::Nenhuma;
    QString ed_aa;
    QString ed_ex;  // one exam per line
    QString ed_obs;
    QString T1, T2;
};

// The text stored in rc_texto, lines separated by "\n"; lines of unset marks are left out.
QString textoarmazenado(const Certificado& c);
// What refuses storing the certificate, empty when nothing does: a date of the clinical evaluation
// typed that is no date ("Data Inválida !"). An untouched date field is stored as it shows.
QString recusa(const Certificado& c);

// Printed fields of the layout.
QString motivoimpresso(Motivo m);                 // x6
QString conclusaoimpressa(const Certificado& c);  // x17
QString validadeimpressa(const Certificado& c);   // x18

// NN.NNN.NNN/NNNN-NN from the digits of a text longer than 11 characters (left-padded with zeros,
// further digits dropped); a shorter text gives the empty text.
QString FormataCNPJ(const QString& texto);
// NNN.NNN.NNN-NN from the digits of a text longer than 9 characters (left-padded with zeros, further
// digits dropped); a shorter text gives the empty text.
QString FormataCpf(const QString& texto);
// The "CPF/CNPJ" field as printed: more than 11 digits are an employer's CNPJ and print whole as
// one; the rest print as a CPF.
QString documentoimpresso(const QString& texto);

}  // namespace aso2

#pragma once
// The texts of the predefined medical certificates ("Atestados Pré-Definidos"). A stored certificate is
// one more "R" row of cdreceitaexame (receita::Emissao).
#include <QString>
#include <QStringList>

namespace atestado {

// The model radio buttons: op_1, op_2, op_3, op_4 and op_9.
enum class Modelo { Nenhum = 0, Medico = 1, Acompanhamento = 2, Aptidao = 3, Atendimento = 4, Avulso = 9 };

// What the window's tabs hold when a certificate is composed.
struct Campos {
    QString dias;               // ed_dias, digits only; empty reads as "1"
    QString paciente, docto;    // ed_pc, ed_doc ("Médico")
    QString cid;                // ed_cid
    QString paciente1, docto1;  // ed_pc1, ed_dc1 ("Acompanhamento")
    QString nome, parentesco;   // ed_nm, ed_pr: the companion
    QString doctoacomp;         // ed_dc
    QString paciente3, docto3;  // ed_pc3, ed_dc3 ("Aptidão")
    QString avulso;             // ed_tt
    QString atendimento;        // ed_ta
};

// The day count as it is printed: empty becomes "1".
QString diasefetivos(const QString& dias);
// The lines of the certificate of a model; no model gives no lines.
QStringList texto(Modelo modelo, const Campos& c);
// The "Atendimento" declaration composed when the window opens.
QString textoatendimento(const QString& paciente);

// Stamp lines of the DUNAR A4 layout: lines 1, 2, 3 and then 5 (the fourth is not printed there).
QStringList carimbodunar(const QString& carimbo);

}  // namespace atestado

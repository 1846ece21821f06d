#pragma once
// The values of a hospital stay (or, for the anamnesis sheet, of a patient) that the printed record
// forms fill in, copied as text when the record is loaded.
#include <QDate>
#include <QString>

struct FichaProntuario {
    QString codigo;  // the zero-filled number typed
    QString nome;
    QString dtadm, hradm;
    QString matconv, plconv, convenio, medico;
    QString endereco, bairro, cidade, uf, cep;
    QString natural;
    QString dtnas;
    QDate nascimento;  // invalid when unknown
    QString responsavel, fone, leito, pai, mae;
    QString usuario;   // who registered the stay
    QString validade;  // of the insurer's card
    QString procedimento;
    QString complemento;  // always empty: no column holds it
    QString escolaridade, profissao, ecivil, identidade, cpf;

    // Read straight from the stay row by the internment sheet; empty after a patient was loaded.
    bool estadia = false;
    QString pc_mat, pc_segurad, pc_nome, pd_nome;
};

// Reads a stay (number zero-filled to 7). A stay whose insurer, physician or procedure has no row
// still loads, with those names blank. False when there is no such stay. Throws db::DbError.
bool carregaestadia(const QString& numero, FichaProntuario& f);
// Reads a patient (code zero-filled to 6) for the anamnesis sheet; the values a patient lacks (the
// stay's dates, bed, user, card validity, procedure) are emptied. Throws db::DbError.
bool carregapaciente(const QString& codigo, FichaProntuario& f);

// Whole years lived on `hoje`; -1 when the birth date is unknown.
int idadeanos(const QDate& nascimento, const QDate& hoje);

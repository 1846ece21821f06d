#pragma once
// The patient's receipt of a visit: the consultation, or the exams, billed for one patient on one
// date with one physician (cdmvmex with its exam, insurer and physician), in one or more copies, or a
// small label.
#include "accounts/regras/textoconta.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class ComprovanteConsulta {
public:
    enum class Modo { Consulta, Exames, Tudo, Etiqueta };

    QString paciente;  // pc_mat, 6 digits
    QString medico;    // rp_codigo, 4 digits
    QDate data;
    QString convenio;  // only exams of this insurer, in the exams mode; empty: all
    Modo modo = Modo::Consulta;
    bool matricial = true;
    int copias = 1;
    // The name shown by the window (the label prints it).
    QString nome;
    // Entries of the list chosen to be left out.
    QStringList excluidos;
    // The workstation's date and the server's time printed as the emission.
    QDate hoje = QDate::currentDate();
    QString hora;

    // Reads the lines and the patient. Throws db::DbError.
    void carrega();
    const QList<QVariantMap>& linhas() const { return m_linhas; }
    // One list entry per line: code, name in 28 columns, insurer code and name; in the exams mode the
    // consultation codes (prm03) are not listed.
    QStringList entradas() const;

    // Every copy of the receipt.
    void recibo(TextoConta& s) const;
    // The label (only with parameter prm47 "02"): of the consultation's line when there is one.
    void etiqueta(TextoConta& s) const;

    // Whether an exam code is one of the consultation codes (prm03).
    static bool consulta(const QString& codigo);

private:
    void copia(TextoConta& s) const;
    bool excluido(const QString& codigo) const;
    QList<QVariantMap> m_linhas;
    QVariantMap m_paciente;
    QString m_especialidade;
    QVariantMap m_visita;
};

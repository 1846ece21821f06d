#pragma once
// The papers of one ambulatory or urgency account (a cdcontapc row with its physician, patient,
// procedure and insurer): the full statement with its header, the account receipt, the attendance
// record, the two PLAMTA sheets, the labels, the SUS guide and the back of an insurer's guide.
// Each sheet reads the databases when it runs and writes its text into a TextoConta; the window sends
// that text to the preview file, the port or the printer.
#include "accounts/regras/textoconta.h"
#include "platform/text/decimal.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

class ContaAmbulatorial {
public:
    // Reads the account (code zero-filled to 6). False when there is none, or when its physician,
    // patient, procedure or insurer has no catalogue row. Throws db::DbError.
    bool abre(const QString& codigo);
    bool aberta() const { return !m_conta.isEmpty(); }
    void fecha() { m_conta.clear(); }
    const QVariantMap& conta() const { return m_conta; }
    QString codigo() const;
    // A column of the account row as printed: text trimmed, dates dd/MM/yyyy (blank for no date).
    QString campo(const QString& coluna) const;
    // The PLAMTA sheets print only for the PLAMTA insurer (the session's prm01).
    bool plamta() const;

    // The workstation's date printed as the emission date.
    QDate hoje = QDate::currentDate();
    // Pitches and page ends as control characters ("Impressora Matricial") or as font sizes.
    bool matricial = true;
    // The patient's name as the window shows it (labels and SUS guide).
    QString nome;
    // The establishment's city printed on the PLAMTA invoice.
    QString cidadefatura;

    // Papers written through the window's output.
    void cabec(TextoConta& s) const;
    void conta_C(TextoConta& s) const;
    void conta_M(TextoConta& s) const;
    void conta_R(TextoConta& s) const;
    void conta_E(TextoConta& s) const;
    void conta_F(TextoConta& s) const;
    // Papers written to the port of their own.
    void conta_G(TextoConta& s, int quantidade) const;
    void conta_H(TextoConta& s) const;
    void conta_J(TextoConta& s) const;

    // Totals of the last full statement, for the tests of its sums.
    struct Totais {
        text::Decimal exames, servicos, medicos, estoque;
    };
    mutable Totais totais;

private:
    QString data(const QVariant& v) const;
    QString classificacao(const QString& tabela, const QString& servico, const QString& procedimento) const;
    QString classificacaoexame(const QString& tabela, const QString& exame) const;
    QVariantMap m_conta;
};

// Whole years from the birth date to the reference date (0 when the birth date is unknown).
int anoscompletos(const QDate& nascimento, const QDate& referencia);

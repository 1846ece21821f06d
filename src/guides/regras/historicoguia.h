#pragma once
// The guide history: one text copy of every insurer guide printed, kept per patient, and the text
// each guide form stores. The guide printing desk and the attendance editor's guide tab share it.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// One printed guide as the history keeps it.
struct Copiaguia {
    QString mat;     // patient register
    QString tipo;    // guide type word ("SADT", "SOLIC. INT.", ...)
    QString texto;   // the text copy, lines joined with "\n"
    QString medico;  // attending professional
};

// Stores the copy in one transaction: the date and time are read from the server's clock together,
// so a session whose date went stale still stores today's date. Throws db::DbError (nothing stored).
void gravarguia(const Copiaguia& copia);
// The patient's stored copies, newest first, with the professional's name (rp_nome). A copy whose
// professional code has no cdresp row stays stored but is not listed: the history reads through the
// professionals' table.
QList<QVariantMap> historicoguias(const QString& mat);

// A procedure line of a guide form: code, description, quantity.
struct Linhaguia {
    QString codigo, descricao, quantidade;
    // A line the copy lists: code and description not both blank.
    bool preenchida() const;
    // The line as the copy writes it.
    QString texto() const;
};

// The PLAMTA form ("Guia do PLAMTA").
struct Formplamta {
    QString estab, titular, matricula, condicao, procedimento, descricao;
    QString carater;  // "Eletivo", "Emergência", "Urgência"
    QString tipo;     // "Médica", "Cirúrgica", "Pediátrica", "Gineco Obstetrícia"
    QString justificativa;
};
// `comjustificativa`: the attendance editor adds the justification's lines to the copy.
QStringList textoplamta(const Formplamta& f, bool comjustificativa);

// The TISS internment request form ("Solicitação de Internação").
struct Forminternacao {
    QString carteira, nome, codoper, contratado, profissional, qtde, indicacao, cid, ans;
    bool eletivo = true;
    int tipo = 1;  // 1 Clínica .. 5 Psiquiátrica
    QList<Linhaguia> procedimentos, opm;
};
// Empty quantities of coded lines, and an empty daily-rate quantity, become "1".
void padroesinternacao(Forminternacao& f);
QStringList textointernacao(const Forminternacao& f);

// The TISS SP/SADT form ("Guia SADT/SP").
struct Formsadt {
    QList<Linhaguia> procedimentos;
    QString observacoes, cid, indicacao;
};
QStringList textosadt(const Formsadt& f);

// The PLANTE form ("Guia PLANTE").
struct Formplante {
    QString estab, carater, tipo, titular, matricula, diagnostico, procedimento, descricao;
};
QStringList textoplante(const Formplante& f);

// The code list of the PLAMTA and PLANTE forms after one more lookup: codes joined by ",".
QString acrescentacodigo(const QString& lista, const QString& codigo);

#pragma once
// What windows read before a document is changed or a line is written: the insurer-remittance batch
// that holds a document, the insurer-guide completeness check, the stock balance of an item, the
// physician's share.
#include <QDate>
#include <QString>
#include <optional>

// A remittance batch (`cdremessa`) with its insurer's name.
struct Remessa {
    QDate data, dtinicio, dtfinal;
    QDate dtfecham;  // null or the system's empty date while the batch is open
    QString convenio, usuario, usuariofecham;
    QString op_pt, op_cs, op_rq, op_ct, op_ex;  // what the batch holds, by kind of document
    bool fechada() const;
};
// The batch, or nothing when there is none; a batch whose insurer has no row is read too. Throws
// db::DbError.
std::optional<Remessa> leremessa(int numero);

// Whether an insurer guide lacks data it needs. The check is switched off in this system.
bool faltadadostiss(const QString& guiaconvenio, const QString& cartao, const QString& plano, const QString& validade,
                    const QString& carater, const QString& cid, const QString& tipointernacao, const QString& regime,
                    const QString& indacidente);

// The current balance of an item in a cost centre of the stock room (0 without a balance row); the
// three unit prices go to sldvlpm, sldvlpv and sldvlpc. Throws db::DbError.
double saldoestoque(const QString& item, const QString& ccusto);

// The physician's share of an exam line: none in this system (partemedica and percmedica := 0).
void valoresexame(const QString& convenio, const QString& medico, const QString& exame, double preco);

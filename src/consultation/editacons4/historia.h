#pragma once
// "&História Clínica": the patient's history texts (saved with the visit) and the exams done, with
// their reports and their images on the image server.
#include "consultation/editacons4/comum.h"
#include "consultation/examesfeitos.h"

#include <QWidget>

class QTableWidget;
struct Atendimento;

namespace consulta4 {

class Abahistoria : public Aba {
    Q_OBJECT
public:
    Abahistoria(const Entregues& entregues, QWidget* parent);

    // Lists the exams done with a report (a database error goes up).
    void abreexamesfeitos();
    // The history texts into the visit to save.
    void store(Atendimento& a) const override;
    // The report key of an exam done (the account wins over the requisition); with `marca`, also
    // leaves "CTA" or nothing in retcodigo for the report layout.
    QString chavelaudo(int linha, bool marca) const;

private:
    void BitBtn22Click();
    void DBGrid6DblClick(int linha);
    void BitBtn62Click();
    void imagensClick(int botao);

    const Entregues& m_ent;
    QPlainTextEdit* ed_hfam;
    QPlainTextEdit* ed_antecedente;
    QPlainTextEdit* ed_aparelho;
    QPlainTextEdit* ed_cirurgias;
    QPlainTextEdit* ed_obspac;
    QTableWidget* DBGrid6;
    Examesfeitos m_feitos;
};

}  // namespace consulta4

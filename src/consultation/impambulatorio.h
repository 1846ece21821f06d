#pragma once
// The printed sheet of an ambulatory attendance: the patient's identification and the four texts of
// the visit's ambulatory sheet, under the company's heading, on one A4 page.
#include <QString>

class QWidget;
namespace print {
class Report;
}

class Tfrmimpambulatorio {
public:
    QString nome, sx, dtnas, mae, rg, cpf, ende, cid, uf, cep;
    QString amb1, amb2, amb3, amb4;
    QString dt;
    // The heading, filled from the session when the report is prepared.
    QString lb1, lb2, lb3, lb4;

    // Fills the heading from the session's company.
    void qrpBeforePrint();
    // Draws the page into the report (after qrpBeforePrint).
    void monta(print::Report& relatorio) const;
    // Prepares the report and shows it in the preview, from which the user prints.
    void visualiza(QWidget* parent = nullptr);
};

// 14 digits as NN.NNN.NNN/NNNN-NN; a shorter text gives shorter pieces.
QString formatacnpj(const QString& cnpj);

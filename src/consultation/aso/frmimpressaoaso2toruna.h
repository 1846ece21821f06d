#pragma once
// The A4 printout of the occupational-health certificate of model 2: the firm's header, then the
// framed sections 1 to 8, the signature boxes and the receipt lines. The firm's header (logo, name,
// physician, address, phones, e-mail, tax number) is installation data: workstation settings under
// [aso2], empty by default.
#include <QString>

class QWidget;
namespace print {
class Report;
}

class Tfrmimpressaoreceitatorunaaso2 {
public:
    QString x1, x2;                     // company: name, CNPJ
    QString x3, x20, x4, x5;            // employee: name, RG, job, CPF
    QString x6;                         // motive
    QString x7, x8, x9, x10, x11, x12;  // risks
    QString x14;                        // date of the clinical evaluation
    QString x15;                        // complementary exams
    QString x16, x16a;                  // observations, 80 characters each
    QString x17, x18;                   // conclusion, validity
    QString T1, T2;                     // under the left signature line

    // The numbers as printed: x2 as a CNPJ, x5 as a CPF (or as a CNPJ when it has more digits).
    void qrpBeforePrint();
    // Draws the page into the report (after qrpBeforePrint).
    void monta(print::Report& qrp) const;
    // qrpBeforePrint, then the preview, from which the user prints.
    void visualiza(QWidget* parent);
};

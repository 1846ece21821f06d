#pragma once
// "Formulário do A.S.O.": the occupational-health certificate form on one A4 page. The caller fills
// its labels by name (marks "X" or empty, texts as typed); showing it modally previews the page.
// Both consultation editors fill it from their A.S.O. tab through imprimeaso().
#include <QDialog>
#include <QString>

class QLabel;
namespace print {
class Report;
}

class Tfrmaso : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmaso(QWidget* parent = nullptr);

    // The text of a label of the form (empty for a name it does not have).
    QString rotulo(const QString& nome) const;
    // Draws the page into the report.
    void monta(print::Report& qrp) const;
    // Preview, from which the user prints.
    int exec() override;
};

// The form filled from an A.S.O. tab (its controls named asofuncao, asoRG, asonasc, aso21 to aso75,
// aso91 and aso10), the patient's and the physician's names, then previewed.
void imprimeaso(const QWidget& aba, const QString& nomepac, const QString& nomemedico, QWidget* pai);
// The same fill into a form already created.
void preencheaso(QDialog& formulario, const QWidget& aba, const QString& nomepac, const QString& nomemedico);

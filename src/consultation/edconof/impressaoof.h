#pragma once
// The ophthalmic consultation's one-page printout on US Letter paper, 6.35 mm margins: the clinic's
// header, the patient, the examination and the referral line, as the editor shows them.
#include <QHash>
#include <QString>

class QWidget;
namespace print {
class Canvas;
class Report;
}  // namespace print

struct Fichaconsultaof {
    // Control name to its text: the examination controls (referral boxes "X" or empty) and the
    // personal-data fields ed_end, ed_cidade, ed_mae, ed_dtnas, ed_bairro, ed_fone, ed_ecivil,
    // ed_cep, ed_uf, ed_cor, with lb_conv and ed_nomemedico.
    QHash<QString, QString> valores;
    QString nome;            // the registry name of the visit's patient
    QString mat;             // hp_mat
    QString data, hora;      // hp_data (dd/MM/yyyy) and hp_hora
    QString requisicao;      // hp_requisicao
    QString usuario;         // hp_usuario
    QString encaminhamento;  // the referral line
};

// Draws the page.
void desenhaconsultaof(print::Canvas& c, const Fichaconsultaof& f);
// Sets up the page (Letter, margins) and draws it through the report's events.
void preparaconsultaof(print::Report& r, const Fichaconsultaof& f);
// Shows the page in the preview, from which the user prints.
void imprimeconsultaof(const Fichaconsultaof& f, QWidget* pai);

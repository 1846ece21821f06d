/*
 * Shows the patient's registration as read-only lines in two form columns inside one group box.
 * Nothing here fills them. Eleven of the twenty-two fields are kept as members, and dados() copies
 * their current text into a Dadospessoais for the printouts. The others exist only as named
 * children. escondedados hides the whole group, but dados() still reads the hidden fields.
 */
#include "consultation/editacons4/dados.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace consulta4 {

Abadados::Abadados(QWidget* parent) : Aba(parent)
{
    auto* l = new QVBoxLayout(this);
    grupodados = new QGroupBox(QStringLiteral("Dados Pessoais"), this);
    grupodados->setObjectName(QStringLiteral("grupodados"));
    auto* cols = new QHBoxLayout(grupodados);
    auto* f1 = new QFormLayout;
    auto* f2 = new QFormLayout;
    cols->addLayout(f1, 1);
    cols->addLayout(f2, 1);
    QWidget* g = grupodados;
    ed_end1 = campo(f1, g, "ed_end1", QStringLiteral("Endereço"));
    ed_bairro = campo(f1, g, "ed_bairro", QStringLiteral("Bairro"));
    ed_cdd = campo(f1, g, "ed_cdd", QStringLiteral("Cidade"));
    ed_uf = campo(f1, g, "ed_uf", QStringLiteral("UF"));
    ed_cep = campo(f1, g, "ed_cep", QStringLiteral("CEP"));
    ed_sexo = campo(f1, g, "ed_sexo", QStringLiteral("Sexo"));
    // Fields without a member are created only for their name and label.
    campo(f1, g, "ed_ecivil", QStringLiteral("Estado civil"));
    campo(f1, g, "ed_nat", QStringLiteral("Naturalidade"));
    campo(f1, g, "ed_cor", QStringLiteral("Cor"));
    campo(f1, g, "ed_prof1", QStringLiteral("Profissão"));
    campo(f1, g, "ed_fone1", QStringLiteral("Fone"));
    ed_celular = campo(f2, g, "ed_celular", QStringLiteral("Celular"));
    campo(f2, g, "ed_loctrab", QStringLiteral("Local de trabalho"));
    ed_ident = campo(f2, g, "ed_ident", QStringLiteral("Identidade"));
    ed_cpf = campo(f2, g, "ed_cpf", QStringLiteral("CPF"));
    campo(f2, g, "ed_email", QStringLiteral("E-mail"));
    campo(f2, g, "ed_resp", QStringLiteral("Responsável"));
    campo(f2, g, "ed_pai", QStringLiteral("Pai"));
    ed_mae = campo(f2, g, "ed_mae", QStringLiteral("Mãe"));
    ed_dtnas = campo(f2, g, "ed_dtnas", QStringLiteral("Nascimento"));
    campo(f2, g, "ed_matconv", QStringLiteral("Carteira do convênio"));
    campo(f2, g, "ed_conjuge", QStringLiteral("Cônjuge"));
    // This runs after every field exists, so all of them, kept or not, become read-only.
    for (QLineEdit* e : grupodados->findChildren<QLineEdit*>())
        e->setReadOnly(true);
    l->addWidget(grupodados);
    // The stretch keeps the group at the top of the tab.
    l->addStretch();
}

// The text is read at call time, hidden or not, so it is whatever was last put into the fields.
Dadospessoais Abadados::dados() const
{
    Dadospessoais d;
    d.end1 = ed_end1->text();
    d.bairro = ed_bairro->text();
    d.cdd = ed_cdd->text();
    d.uf = ed_uf->text();
    d.cep = ed_cep->text();
    d.sexo = ed_sexo->text();
    d.dtnas = ed_dtnas->text();
    d.cpf = ed_cpf->text();
    d.ident = ed_ident->text();
    d.celular = ed_celular->text();
    d.mae = ed_mae->text();
    return d;
}

void Abadados::escondedados() { grupodados->hide(); }

}  // namespace consulta4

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
    grupodados = new QGroupBox(s("Dados Pessoais"), this);
    grupodados->setObjectName(QStringLiteral("grupodados"));
    auto* cols = new QHBoxLayout(grupodados);
    auto* f1 = new QFormLayout;
    auto* f2 = new QFormLayout;
    cols->addLayout(f1, 1);
    cols->addLayout(f2, 1);
    QWidget* g = grupodados;
    ed_end1 = campo(f1, g, "ed_end1", s("Endereço"));
    ed_bairro = campo(f1, g, "ed_bairro", s("Bairro"));
    ed_cdd = campo(f1, g, "ed_cdd", s("Cidade"));
    ed_uf = campo(f1, g, "ed_uf", s("UF"));
    ed_cep = campo(f1, g, "ed_cep", s("CEP"));
    ed_sexo = campo(f1, g, "ed_sexo", s("Sexo"));
    campo(f1, g, "ed_ecivil", s("Estado civil"));
    campo(f1, g, "ed_nat", s("Naturalidade"));
    campo(f1, g, "ed_cor", s("Cor"));
    campo(f1, g, "ed_prof1", s("Profissão"));
    campo(f1, g, "ed_fone1", s("Fone"));
    ed_celular = campo(f2, g, "ed_celular", s("Celular"));
    campo(f2, g, "ed_loctrab", s("Local de trabalho"));
    ed_ident = campo(f2, g, "ed_ident", s("Identidade"));
    ed_cpf = campo(f2, g, "ed_cpf", s("CPF"));
    campo(f2, g, "ed_email", s("E-mail"));
    campo(f2, g, "ed_resp", s("Responsável"));
    campo(f2, g, "ed_pai", s("Pai"));
    ed_mae = campo(f2, g, "ed_mae", s("Mãe"));
    ed_dtnas = campo(f2, g, "ed_dtnas", s("Nascimento"));
    campo(f2, g, "ed_matconv", s("Carteira do convênio"));
    campo(f2, g, "ed_conjuge", s("Cônjuge"));
    for (QLineEdit* e : grupodados->findChildren<QLineEdit*>())
        e->setReadOnly(true);
    l->addWidget(grupodados);
    l->addStretch();
}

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

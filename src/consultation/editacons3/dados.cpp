#include "consultation/editacons3/dados.h"

#include "consultation/editacons3/comum.h"
#include "consultation/regras/evolucao3.h"

#include <QGridLayout>

using namespace evolucao3;

Abadados::Abadados(QWidget* parent) : evolucao3::Aba(parent)
{
    auto* g = new QGridLayout(this);
    const std::pair<const char*, const char*> campos[] = {
        {"ed_end", "Endereço"},
        {"ed_bairro", "Bairro"},
        {"ed_cidade", "Cidade"},
        {"ed_uf", "UF"},
        {"ed_cep", "CEP"},
        {"ed_sexo", "Sexo"},
        {"ed_ecivil", "Est.Civil"},
        {"ed_nat", "Naturalidade"},
        {"ed_cor", "Cor"},
        {"ed_prof", "Profissão"},
        {"ed_fone", "Fone"},
        {"ed_celular", "Celular"},
        {"ed_loctrab", "Local de Trabalho"},
        {"ed_ident", "Identidade"},
        {"ed_cpf", "CPF"},
        {"ed_email", "E-mail"},
        {"ed_resp", "Responsável"},
        {"ed_pai", "Pai"},
        {"ed_mae", "Mãe"},
        {"ed_conjuge", "Cônjuge"},
        {"ed_matconv", "Matrícula Conv."},
        {"ed_dtnas", "Dt.Nascimento"},
        {"ed_ultcon", "Últ.Consulta"},
        {"ed_ultint", "Últ.Internação"},
    };
    int n = 0;
    for (const auto& [nome, legenda] : campos) {
        auto* e = campo(this, nome);
        auto* l = new QLabel(QString::fromUtf8(legenda), this);
        ui::rotula(l, e);
        g->addWidget(l, n / 2, (n % 2) * 2);
        g->addWidget(e, n / 2, (n % 2) * 2 + 1);
        ++n;
    }
    const int fim = (n + 1) / 2;
    ed_obspac = caixa(this, "ed_obspac", kSecao);
    auto* lobs = new QLabel(QStringLiteral("Informações adicionais sobre o paciente"), this);
    ui::rotula(lobs, ed_obspac);
    g->addWidget(lobs, fim, 0, 1, 4);
    g->addWidget(ed_obspac, fim + 1, 0, 1, 4);
}

QString Abadados::valor(const QString& campo) const
{
    const auto* e = findChild<ui::Edit*>(campo);
    return e ? e->text() : QString();
}

QString Abadados::observacoes() const { return ed_obspac->toPlainText(); }

void Abadados::somenteleitura(bool sim) { ed_obspac->setReadOnly(sim); }

void Abadados::store(Evolucao3& e) const { e.pc_obspac = observacoes(); }

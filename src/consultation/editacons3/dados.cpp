/*
 * Lays out the patient's data as labelled single-line fields, two to a row, with the observations
 * box spanning the full width below them. Only the observations go into an Evolucao3 on store. The
 * other fields are read back one at a time by object name through valor.
 */
#include "consultation/editacons3/dados.h"

#include "consultation/editacons3/comum.h"
#include "consultation/regras/evolucao3.h"
#include "platform/ui/grupos.h"
#include "platform/ui/texto.h"

#include <QGridLayout>

#include <iterator>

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
    ui::LinhasEmGrade linhas(g, 2);
    for (const auto& [nome, legenda] : campos)
        linhas.poe(QString::fromUtf8(legenda), ui::edit(this, nome), {}, ui::FimDaLinha::SoCampo);
    // The rows the fields take, rounded up: the 24 fields give (24 + 1) / 2 = 12, so the
    // observations caption goes in row 12 and its box in row 13, across four columns.
    const int fim = (int(std::size(campos)) + 1) / 2;
    ed_obspac = caixa(this, "ed_obspac", kSecao);
    g->addWidget(ui::legenda(this, QStringLiteral("Informações adicionais sobre o paciente"), ed_obspac), fim, 0, 1, 4);
    g->addWidget(ed_obspac, fim + 1, 0, 1, 4);
}

QString Abadados::valor(const QString& campo) const
{
    // An unknown name, or a child that is not a ui::Edit, gives an empty string rather than an
    // error.
    const auto* e = findChild<ui::Edit*>(campo);
    return e ? e->text() : QString();
}

QString Abadados::observacoes() const { return ui::plainText(ed_obspac); }

// Only the observations change; the data fields stay as they are.
void Abadados::somenteleitura(bool sim) { ed_obspac->setReadOnly(sim); }

void Abadados::store(Evolucao3& e) const { e.pc_obspac = observacoes(); }

#include "consultation/editacons3/historia.h"

#include "consultation/editacons3/comum.h"
#include "consultation/regras/evolucao3.h"

#include <QGridLayout>

using namespace evolucao3;

Abahistoria::Abahistoria(QWidget* parent) : evolucao3::Aba(parent)
{
    auto* g = new QGridLayout(this);
    auto historia = [&](const char* nome, const char* legenda, int linha, int coluna) {
        auto* m = caixa(this, nome, kSecao);
        auto* l = new QLabel(QString::fromUtf8(legenda), this);
        ui::rotula(l, m);
        g->addWidget(l, linha * 2, coluna);
        g->addWidget(m, linha * 2 + 1, coluna);
        return m;
    };
    ed_hfam = historia("ed_hfam", "História Familiar", 0, 0);
    ed_cirurgias = historia("ed_cirurgias", "Cirurgias Realizadas", 0, 1);
    ed_antecedente = historia("ed_antecedente", "Antecedente", 1, 0);
    ed_aparelho = historia("ed_aparelho", "Aparelhos", 1, 1);
}

QString Abahistoria::familiar() const { return ed_hfam->toPlainText(); }
QString Abahistoria::cirurgias() const { return ed_cirurgias->toPlainText(); }
QString Abahistoria::antecedente() const { return ed_antecedente->toPlainText(); }
QString Abahistoria::aparelho() const { return ed_aparelho->toPlainText(); }

void Abahistoria::somenteleitura(bool sim)
{
    for (ui::Memo* m : {ed_hfam, ed_cirurgias, ed_antecedente, ed_aparelho})
        m->setReadOnly(sim);
}

void Abahistoria::store(Evolucao3& e) const
{
    e.pc_aparelho = aparelho();
    e.pc_hfam = familiar();
    e.pc_antecedente = antecedente();
    e.pc_cirurgias = cirurgias();
}

/*
 * Four history boxes in a two-by-two grid, each limited to kSecao characters. Their plain text is
 * copied into the patient's pc_ fields of an Evolucao3 on store, and all four become read-only or
 * editable together.
 */
#include "consultation/editacons3/historia.h"
#include "platform/ui/texto.h"

#include "consultation/editacons3/comum.h"
#include "consultation/regras/evolucao3.h"

#include <QGridLayout>

using namespace evolucao3;

Abahistoria::Abahistoria(QWidget* parent) : evolucao3::Aba(parent)
{
    auto* g = new QGridLayout(this);
    // ui::acima places each box at the given row and column under its caption and hands the box
    // back, so the field keeps the box itself.
    ed_hfam = ui::acima(g, 0, 0, QStringLiteral("História Familiar"), caixa(this, "ed_hfam", kSecao));
    ed_cirurgias = ui::acima(g, 0, 1, QStringLiteral("Cirurgias Realizadas"), caixa(this, "ed_cirurgias", kSecao));
    ed_antecedente = ui::acima(g, 1, 0, QStringLiteral("Antecedente"), caixa(this, "ed_antecedente", kSecao));
    ed_aparelho = ui::acima(g, 1, 1, QStringLiteral("Aparelhos"), caixa(this, "ed_aparelho", kSecao));
}

QString Abahistoria::familiar() const { return ui::plainText(ed_hfam); }
QString Abahistoria::cirurgias() const { return ui::plainText(ed_cirurgias); }
QString Abahistoria::antecedente() const { return ui::plainText(ed_antecedente); }
QString Abahistoria::aparelho() const { return ui::plainText(ed_aparelho); }

void Abahistoria::somenteleitura(bool sim)
{
    for (ui::Memo* m : {ed_hfam, ed_cirurgias, ed_antecedente, ed_aparelho})
        m->setReadOnly(sim);
}

void Abahistoria::store(Evolucao3& e) const
{
    // Each assignment is independent, so their order has no effect on what is stored.
    e.pc_aparelho = aparelho();
    e.pc_hfam = familiar();
    e.pc_antecedente = antecedente();
    e.pc_cirurgias = cirurgias();
}

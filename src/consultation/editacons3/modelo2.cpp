/*
 * One large box holding the whole evolution as a single text. load shows the visit's sections
 * joined by juntamodelo2, and store puts the edited text into e.tudo without splitting it back
 * into sections.
 */
#include "consultation/editacons3/modelo2.h"
#include "platform/ui/texto.h"

#include "consultation/editacons3/comum.h"
#include "consultation/regras/evolucao3.h"

#include <QVBoxLayout>

using namespace evolucao3;

namespace {
// The four section columns hold it: 3,999 characters and three times 4,000, with room to spare.
constexpr int kModelo2 = 20000;
}  // namespace

Abamodelo2::Abamodelo2(QWidget* parent) : evolucao3::Aba(parent)
{
    auto* l = new QVBoxLayout(this);
    // The box allows up to kModelo2 characters, far more than a single section.
    ed_tudo = caixa(this, "ed_tudo", kModelo2);
    ed_tudo->setAccessibleName(QStringLiteral("Evolução Modelo II"));
    l->addWidget(ed_tudo);
}

QString Abamodelo2::texto() const { return ui::plainText(ed_tudo); }
void Abamodelo2::mostra(const QString& texto) { ui::setPlainText(ed_tudo, texto); }
void Abamodelo2::somenteleitura(bool sim) { ed_tudo->setReadOnly(sim); }

void Abamodelo2::load(const Visitaevolucao3& v) { mostra(juntamodelo2(v.secoes)); }

void Abamodelo2::store(Evolucao3& e) const { e.tudo = texto(); }

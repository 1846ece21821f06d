/*
 * One box for the visit's labour history, limited to kLaboral characters and filled with an
 * eighteen-line template when built. load replaces the template only with a non-empty stored
 * history, and store copies the text back into hp_laboral.
 */
#include "consultation/editacons3/laboral.h"
#include "platform/ui/texto.h"

#include "consultation/editacons3/comum.h"
#include "consultation/regras/evolucao3.h"

#include <QVBoxLayout>

using namespace evolucao3;

namespace {
// One character more than kSecao, the limit of the other sections.
constexpr int kLaboral = 4000;
}  // namespace

Abalaboral::Abalaboral(QWidget* parent) : evolucao3::Aba(parent)
{
    auto* l = new QVBoxLayout(this);
    mm_laboral = caixa(this, "mm_laboral", kLaboral);
    mm_laboral->setAccessibleName(QStringLiteral("Hist. Laboral"));
    // The template is set at construction, so a new visit starts from it without any load.
    ui::setPlainText(mm_laboral, modelo());
    l->addWidget(mm_laboral);
}

QString Abalaboral::modelo()
{
    // The eighteen entries are joined with seventeen newlines. The empty entries leave one or two
    // blank lines after each heading to write in, and the last heading ends without a newline.
    return QStringList{QStringLiteral("Descrição das atividades:"),
                       QString(),
                       QStringLiteral("Riscos ocupacionais:"),
                       QString(),
                       QString(),
                       QStringLiteral("EPI:"),
                       QString(),
                       QString(),
                       QStringLiteral("Acidente do trabalho:"),
                       QString(),
                       QString(),
                       QStringLiteral("Auxílio doença:"),
                       QString(),
                       QString(),
                       QStringLiteral("Auxílio acidente:"),
                       QString(),
                       QString(),
                       QStringLiteral("Imunização:")}
        .join(QLatin1Char('\n'));
}

QString Abalaboral::texto() const { return ui::plainText(mm_laboral); }

void Abalaboral::mostra(const QString& texto)
{
    // An empty stored text leaves the box as it is: the template on a fresh tab, but on a tab
    // already in use, whatever was shown before.
    if (!texto.isEmpty())
        ui::setPlainText(mm_laboral, texto);
}

void Abalaboral::somenteleitura(bool sim) { mm_laboral->setReadOnly(sim); }

void Abalaboral::load(const Visitaevolucao3& v) { mostra(v.hp_laboral); }

void Abalaboral::store(Evolucao3& e) const { e.hp_laboral = texto(); }

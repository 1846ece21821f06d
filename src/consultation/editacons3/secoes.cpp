/*
 * Eight section boxes in a four-by-two grid, each limited to kSecao characters. They are stored
 * and loaded as one list in a fixed order, and listed for printing under upper-case titles in a
 * different order. The tab watches each box's key presses so that Tab moves down the columns, and
 * it lets the exam-request list be read or extended from outside.
 */
#include "consultation/editacons3/secoes.h"
#include "platform/ui/texto.h"

#include "consultation/editacons3/comum.h"
#include "consultation/regras/evolucao3.h"

#include <QGridLayout>
#include <QKeyEvent>

using namespace evolucao3;

Abasecoes::Abasecoes(QWidget* parent) : evolucao3::Aba(parent)
{
    auto* g = new QGridLayout(this);
    mm_qp = ui::acima(g, 0, 0, QStringLiteral("Queixa Principal"), caixa(this, "mm_qp", kSecao));
    mm_hd = ui::acima(g, 0, 1, QStringLiteral("H. D. Atual"), caixa(this, "mm_hd", kSecao));
    mm_exl = ui::acima(g, 1, 0, QStringLiteral("Exame Físico"), caixa(this, "mm_exl", kSecao));
    mm_exg = ui::acima(g, 1, 1, QStringLiteral("Exame Geral"), caixa(this, "mm_exg", kSecao));
    mm_antfam = ui::acima(g, 2, 0, QStringLiteral("Antecedentes Familiares"), caixa(this, "mm_antfam", kSecao));
    mm_antpes = ui::acima(g, 2, 1, QStringLiteral("Antecedentes Pessoais"), caixa(this, "mm_antpes", kSecao));
    mm_exc = ui::acima(g, 3, 0, QStringLiteral("Exame Complementar"), caixa(this, "mm_exc", kSecao));
    mm_dt = ui::acima(g, 3, 1, QStringLiteral("Diagnóstico e Tratamento"), caixa(this, "mm_dt", kSecao));
    // The filter sends each box's key presses to eventFilter below, where the Tab order is
    // applied.
    for (ui::Memo* m : {mm_qp, mm_hd, mm_exl, mm_exg, mm_antfam, mm_antpes, mm_exc, mm_dt})
        m->installEventFilter(this);
}

QStringList Abasecoes::textos() const
{
    QStringList t;
    // This order is the one mostra reads, so a list stored from here and loaded back puts each
    // text in its own box.
    for (const ui::Memo* m : {mm_qp, mm_hd, mm_exl, mm_exg, mm_antfam, mm_antpes, mm_exc, mm_dt})
        t << ui::plainText(m);
    return t;
}

void Abasecoes::mostra(const QStringList& textos)
{
    // value(i) gives an empty string past the end of the list, so a short list clears the
    // remaining boxes: with three texts, the last five are emptied. Texts beyond eight are
    // ignored.
    ui::Memo* const caixas[] = {mm_qp, mm_hd, mm_exl, mm_exg, mm_antfam, mm_antpes, mm_exc, mm_dt};
    for (int i = 0; i < 8; ++i)
        ui::setPlainText(caixas[i], textos.value(i));
}

void Abasecoes::somenteleitura(bool sim)
{
    for (ui::Memo* m : {mm_qp, mm_hd, mm_exl, mm_exg, mm_antfam, mm_antpes, mm_exc, mm_dt})
        m->setReadOnly(sim);
}

QString Abasecoes::exames() const { return ui::plainText(mm_exc); }

void Abasecoes::acrescentaexame(const QString& exame) { mm_exc->appendPlainText(exame); }

// The print order differs from the stored order: H. D. Atual, for example, is fifth here but
// second in textos().
QList<std::pair<QString, QString>> Abasecoes::impressas() const
{
    const std::pair<ui::Memo*, const char*> ordem[] = {{mm_qp, "QUEIXA PRINCIPAL"},
                                                       {mm_exl, "EXAME FÍSICO"},
                                                       {mm_antfam, "ANTECEDENTES FAMILIARES"},
                                                       {mm_antpes, "ANTECEDENTES PESSOAIS"},
                                                       {mm_hd, "H. D. ATUAL"},
                                                       {mm_exg, "EXAME GERAL"},
                                                       {mm_exc, "EXAME COMPLEMENTAR"},
                                                       {mm_dt, "DIAGNÓSTICO E TRATAMENTO"}};
    QList<std::pair<QString, QString>> r;
    for (const auto& [caixa, titulo] : ordem)
        r.append({QString::fromUtf8(titulo), ui::plainText(caixa)});
    return r;
}

bool Abasecoes::eventFilter(QObject* o, QEvent* e)
{
    // Tab walks the sections down the paper's columns rather than across.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Only a bare Tab is redirected; Shift+Tab and Ctrl+Tab go through. The chain runs qp,
        // exl, antfam, antpes, hd, exg, exc, dt. mm_dt has no entry, so Tab from it follows the
        // widget's normal focus chain.
        if (k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier) {
            const std::pair<QObject*, QWidget*> ordem[] = {{mm_qp, mm_exl},        {mm_hd, mm_exg},
                                                           {mm_exl, mm_antfam},    {mm_exg, mm_exc},
                                                           {mm_antfam, mm_antpes}, {mm_antpes, mm_hd},
                                                           {mm_exc, mm_dt}};
            for (const auto& [de, para] : ordem)
                if (o == de) {
                    para->setFocus(Qt::TabFocusReason);
                    return true;
                }
        }
    }
    // Any other event, and a Tab from a box without an entry, gets the default handling.
    return QWidget::eventFilter(o, e);
}

void Abasecoes::load(const Visitaevolucao3& v) { mostra(v.secoes); }

void Abasecoes::store(Evolucao3& e) const { e.secoes = textos(); }

/*
 * Provides the editable A.S.O. tab of the procedure editor through the evolucao3::Aba interface.
 * load shows a visit's particulars through mostra, and store writes the tab back into an Evolucao3
 * through valores. The type is an exclusive group of five buttons with ids 1 to 5, and the
 * conclusion a group of two with ids 1 and 2. Both codes travel as one-digit strings. bloqueia
 * makes the tab read-only for a locked visit. The company box is built here, but mostra, valores
 * and bloqueia never touch it.
 */
#include "consultation/editcons/asovisita.h"
#include "platform/ui/limite.h"

#include "consultation/regras/evolucao3.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

ui::Edit* av_campo(QWidget* pai, const QString& nome, int largura)
{
    auto* e = new ui::Edit(pai);
    e->setObjectName(nome);
    // A width of 0 means no length limit; the company box is built that way.
    if (largura > 0)
        ui::limitLength(e, largura);
    return e;
}

}  // namespace

Abaasovisita::Abaasovisita(QWidget* parent) : evolucao3::Aba(parent)
{
    auto* l = new QGridLayout(this);
    auto* lempr = new QLabel(QStringLiteral("Empresa"), this);
    ed_empr = av_campo(this, QStringLiteral("ed_empr"), 0);
    ui::rotula(lempr, ed_empr);
    l->addWidget(lempr, 0, 0);
    l->addWidget(ed_empr, 0, 1, 1, 2);

    op_g1 = new QGroupBox(this);
    op_g1->setObjectName(QStringLiteral("op_g1"));
    auto* lg1 = new QVBoxLayout(op_g1);
    tipos = new QButtonGroup(this);
    const char* legendas[] = {"Admissional", "Mudança de função", "Periódico", "Demissional", "Retorno ao Trabalho"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(legendas[i]), op_g1);
        b->setObjectName(QStringLiteral("op_%1").arg(i + 1));
        tipos->addButton(b, i + 1);
        lg1->addWidget(b);
    }
    // Admissional starts checked, so the type group begins with one button on.
    tipos->button(1)->setChecked(true);
    l->addWidget(op_g1, 1, 0, 1, 3);

    auto* riscos = new QGroupBox(QStringLiteral("Riscos Ocupacionais"), this);
    auto* lr = new QVBoxLayout(riscos);
    for (int i = 0; i < 3; ++i) {
        ed_r[i] = av_campo(riscos, QStringLiteral("ed_r%1").arg(i + 1), 90);
        ed_r[i]->setAccessibleName(riscos->title() + QStringLiteral(" %1").arg(i + 1));
        lr->addWidget(ed_r[i]);
    }
    l->addWidget(riscos, 2, 0, 1, 3);

    auto* procs = new QGroupBox(QStringLiteral("Procedimentos Médicos"), this);
    auto* lp = new QGridLayout(procs);
    for (int i = 0; i < 5; ++i) {
        ed_pd[i] = new ui::DateField(procs);
        ed_pd[i]->setObjectName(QStringLiteral("ed_pd%1").arg(i + 1));
        ed_pd[i]->setAccessibleName(QStringLiteral("Data %1").arg(i + 1));
        ed_p[i] = av_campo(procs, QStringLiteral("ed_p%1").arg(i + 1), 200);
        ed_p[i]->setAccessibleName(procs->title() + QStringLiteral(" %1").arg(i + 1));
        lp->addWidget(ed_pd[i], i, 0);
        lp->addWidget(ed_p[i], i, 1);
    }
    l->addWidget(procs, 3, 0, 1, 3);

    op_g2 = new QGroupBox(QStringLiteral("Conclusão"), this);
    op_g2->setObjectName(QStringLiteral("op_g2"));
    auto* lg2 = new QVBoxLayout(op_g2);
    conclusoes = new QButtonGroup(this);
    auto* op_a = new QRadioButton(QStringLiteral("Apto(a) para a função"), op_g2);
    op_a->setObjectName(QStringLiteral("op_a"));
    auto* op_b = new QRadioButton(QStringLiteral("Inapto(a) para a função"), op_g2);
    op_b->setObjectName(QStringLiteral("op_b"));
    conclusoes->addButton(op_a, 1);
    conclusoes->addButton(op_b, 2);
    lg2->addWidget(op_a);
    lg2->addWidget(op_b);
    l->addWidget(op_g2, 4, 0, 1, 3);
    l->setRowStretch(5, 1);
}

void Abaasovisita::mostra(const Asovisita& a)
{
    const int tipo = a.tipo.toInt();
    // The type falls back to Admissional unless the code is a single digit 1 to 5. "3" marks
    // Periódico, while "7", "12", "01" or "" all mark button 1.
    tipos->button(tipo >= 1 && tipo <= 5 && a.tipo.size() == 1 ? tipo : 1)->setChecked(true);
    for (int i = 0; i < 3; ++i)
        ed_r[i]->setText(a.riscos.value(i));
    for (int i = 0; i < 5; ++i) {
        ed_pd[i]->setText(a.datas.value(i));
        ed_p[i]->setText(a.procedimentos.value(i));
    }
    // Any other conclusion leaves both unselected.
    conclusoes->setExclusive(false);
    for (QAbstractButton* b : conclusoes->buttons())
        b->setChecked(false);
    if (a.conclusao == QLatin1String("1") || a.conclusao == QLatin1String("2"))
        conclusoes->button(a.conclusao.toInt())->setChecked(true);
    conclusoes->setExclusive(true);
}

Asovisita Abaasovisita::valores() const
{
    Asovisita a;
    // checkedId is -1 when no type is checked; qMax turns that into "1", matching mostra's
    // fallback.
    a.tipo = QString::number(qMax(1, tipos->checkedId()));
    for (int i = 0; i < 3; ++i)
        a.riscos << ed_r[i]->text();
    // The dates as the boxes show them: an untouched one is its empty mask.
    for (int i = 0; i < 5; ++i) {
        a.datas << ed_pd[i]->displayText();
        a.procedimentos << ed_p[i]->text();
    }
    const int c = conclusoes->checkedId();
    // No conclusion is stored as an empty string, which mostra reads back as both buttons
    // unchecked.
    a.conclusao = c > 0 ? QString::number(c) : QString();
    return a;
}

void Abaasovisita::bloqueia()
{
    // Text boxes become read-only, while the two choice groups are disabled. The company box keeps
    // its state.
    for (auto* e : ed_r)
        e->setReadOnly(true);
    for (int i = 0; i < 5; ++i) {
        ed_pd[i]->setReadOnly(true);
        ed_p[i]->setReadOnly(true);
    }
    op_g1->setEnabled(false);
    op_g2->setEnabled(false);
}

void Abaasovisita::load(const Visitaevolucao3& v) { mostra(v.aso); }

// store writes only the A.S.O. part of the record.
void Abaasovisita::store(Evolucao3& e) const { e.aso = valores(); }

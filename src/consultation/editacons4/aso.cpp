/*
 * Lays out the occupational-health certificate as one grid. Header fields sit at the top; risk
 * checkboxes and procedure checkboxes with their dates fill the middle; the left column holds the
 * complementary exams, and the right holds radio groups for conclusion, validity and reason. Every
 * control gets an object name in the aso… scheme, for example aso23 or aso4d2. Only five line
 * edits are kept as members; the rest live only in the widget tree. The print button hands that
 * tree, together with the patient's and physician's names, to imprimeaso. Nothing here loads from
 * or stores into the visit.
 */
#include "consultation/editacons4/aso.h"

#include "consultation/aso/formaso.h"
#include "foundation/janelas.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/grupos.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace consulta4 {

namespace {

// Builds a date field named for lookup and described for screen readers; it adds no label, so
// callers that want one create it, as the birth date row does.
ui::DateField* campodata(QWidget* pai, const QString& nome, const QString& legenda)
{
    auto* e = new ui::DateField(pai);
    e->setObjectName(nome);
    e->setAccessibleName(legenda);
    return e;
}

}  // namespace

Abaaso::Abaaso(const Entregues& entregues, QWidget* parent) : Aba(parent), m_ent(entregues)
{
    auto* l = new QGridLayout(this);
    auto* topo = new QFormLayout;
    asofuncao = campo(topo, this, "asofuncao", QStringLiteral("Função"));
    asoRG = campo(topo, this, "asoRG", QStringLiteral("R.G."));
    asonasc = campodata(this, QStringLiteral("asonasc"), QStringLiteral("Dt.nascto"));
    auto* lbnasc = new QLabel(QStringLiteral("Dt.nascto"), this);
    ui::rotula(lbnasc, asonasc);
    topo->addRow(lbnasc, asonasc);
    aso10 = campo(topo, this, "aso10", QStringLiteral("Nome da Empresa"));
    aso91 = campo(topo, this, "aso91", QStringLiteral("08 Coordenador do PCMSO da empresa"));
    l->addLayout(topo, 0, 0, 1, 2);

    auto* riscos = new QGroupBox(QStringLiteral("02 Riscos existentes na atividade do emprego"), this);
    auto* rl = new QGridLayout(riscos);
    const char* nomesrisco[] = {"FÍSICO", "QUÍMICO ", "BIOLÓGICO ", "ERGONÔMICO ", "ACIDENTES ", "S.R.O.E. "};
    // Names run aso21 to aso26; i/3 and i%3 give two rows of three. For example, i=4 ("ACIDENTES
    // ") lands in row 1, column 1.
    for (int i = 0; i < 6; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(nomesrisco[i]), riscos);
        c->setObjectName(QStringLiteral("aso2%1").arg(i + 1));
        rl->addWidget(c, i / 3, i % 3);
    }
    l->addWidget(riscos, 1, 0);

    auto* proc = new QGroupBox(QStringLiteral("03 Processamento médico a que foi submetido"), this);
    auto* pl = new QGridLayout(proc);
    auto* aso31 = new QCheckBox(QStringLiteral("Avaliação clínicae anamnese Ocupacional"), proc);
    aso31->setObjectName(QStringLiteral("aso31"));
    auto* aso32 = new QCheckBox(QStringLiteral("Exames de aptidão física e mental"), proc);
    aso32->setObjectName(QStringLiteral("aso32"));
    // Each date field takes its checkbox's text as its accessible name, so it is described by the
    // step it dates.
    auto* aso3d1 = campodata(proc, QStringLiteral("aso3d1"), aso31->text());
    auto* aso3d2 = campodata(proc, QStringLiteral("aso3d2"), aso32->text());
    pl->addWidget(aso31, 0, 0);
    pl->addWidget(aso3d1, 0, 1);
    pl->addWidget(aso32, 1, 0);
    pl->addWidget(aso3d2, 1, 1);
    l->addWidget(proc, 1, 1);

    auto* compl_ = new QGroupBox(QStringLiteral("04 Exames complementares"), this);
    auto* cl = new QGridLayout(compl_);
    // Rows 0 to 3 pair exam name aso41…aso44 with date aso4d1…aso4d4; the observations label and
    // aso45 then take rows 4 and 5 across both columns.
    for (int i = 0; i < 4; ++i) {
        auto* exame = new QLineEdit(compl_);
        exame->setObjectName(QStringLiteral("aso4%1").arg(i + 1));
        exame->setAccessibleName(QStringLiteral("Exame complementar ") + QString::number(i + 1));
        auto* dia = campodata(compl_, QStringLiteral("aso4d%1").arg(i + 1),
                              QStringLiteral("Data do exame complementar ") + QString::number(i + 1));
        cl->addWidget(exame, i, 0);
        cl->addWidget(dia, i, 1);
    }
    auto* aso45 = new QLineEdit(compl_);
    aso45->setObjectName(QStringLiteral("aso45"));
    auto* lb45 = new QLabel(QStringLiteral("Observações"), compl_);
    ui::rotula(lb45, aso45);
    cl->addWidget(lb45, 4, 0, 1, 2);
    cl->addWidget(aso45, 5, 0, 1, 2);
    l->addWidget(compl_, 2, 0);

    auto* conclusao =
        ui::grupoDeRadios(this, QStringLiteral("05 Conclusão sobre a capacidade laborativa - Apto para função que:"),
                          Qt::Vertical,
                          {{"aso51", QStringLiteral("Irá exercer")},
                           {"aso52", QStringLiteral("Exerce")},
                           {"aso53", QStringLiteral("Exerceu")},
                           {"aso54", QStringLiteral("Inapto")}});
    auto* validade = ui::grupoDeRadios(this, QStringLiteral("06 Validade do Exame médico"), Qt::Vertical,
                                       {{"aso61", QStringLiteral("Seis meses")},
                                        {"aso62", QStringLiteral("Um ano")},
                                        {"aso63", QStringLiteral("Dois anos")}});
    // aso64 is appended to the validity group's own layout, below its three radios; this needs
    // grupoDeRadios to have given the group a layout.
    auto* aso64 = new QLineEdit(validade);
    aso64->setObjectName(QStringLiteral("aso64"));
    aso64->setAccessibleName(QStringLiteral("Validade do exame"));
    validade->layout()->addWidget(aso64);
    auto* motivo = ui::grupoDeRadios(this, QStringLiteral("07 Motivo da avaliação médica"), Qt::Vertical,
                                     {{"aso71", QStringLiteral("Admissional")},
                                      {"aso72", QStringLiteral("Periódico")},
                                      {"aso73", QStringLiteral("Retorno ao trabalho")},
                                      {"aso74", QStringLiteral("Mudança de função")},
                                      {"aso75", QStringLiteral("Demissional")}});
    auto* dir = new QHBoxLayout;
    dir->addWidget(conclusao);
    dir->addWidget(validade);
    dir->addWidget(motivo);
    // The three radio groups stand side by side in the right column, next to the exams box.
    l->addLayout(dir, 2, 1);
    auto* BitBtn6 = botao(this, "BitBtn6", QStringLiteral("Impressão do A.S.O."));
    // The certificate form comes with the occupational-health windows.
    BitBtn6->setEnabled(janeladisponivel(QStringLiteral("Tfrmaso")));
    l->addWidget(BitBtn6, 3, 1, Qt::AlignRight);
    // The empty row 4 takes the spare height, which keeps the form at the top of the tab.
    l->setRowStretch(4, 1);
    connect(BitBtn6, &QPushButton::clicked, this, &Abaaso::BitBtn6Click);
}

// Names are read at click time, so they match what the desk has filled in by then.
void Abaaso::BitBtn6Click() { imprimeaso(*this, m_ent.nomepac(), m_ent.ed_nomemedico->text(), window()); }

}  // namespace consulta4

/*
 * Shows the four notes of a visit's ambulatory sheet in two columns, each with its label above it,
 * and keeps no state of its own beyond pointers to those boxes. load fills the boxes from the
 * visit row's hp_amb_1 to hp_amb_4 columns, and store copies them into amb1 to amb4 of the visit
 * being saved. The print button builds a Tfrmimpambulatorio form from three sources, read at click
 * time: the boxes, the personal-data tab and the fields the desk handed over. The tab holds
 * references to both of those, so they must outlive it.
 */
#include "consultation/editacons4/ambulatorio.h"

#include "consultation/editacons4/dados.h"
#include "consultation/impambulatorio.h"
#include "consultation/regras/atendimento.h"
#include "foundation/extenso.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/ui/edit.h"
#include "platform/ui/texto.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <stdexcept>
#include <tuple>

namespace consulta4 {

Abaambulatorio::Abaambulatorio(const Entregues& entregues, const Abadados& dados, QWidget* parent)
    : Aba(parent), m_ent(entregues), m_dados(dados)
{
    auto* l = new QGridLayout(this);
    int n = 0;
    // Each pass places one label and its box: n/2 picks the pair of rows and n%2 the column. For
    // example, n=3 ("Procedimento") puts its label in row 2 and its box in row 3 of column 1.
    for (auto [t, nome, legenda] :
         {std::tuple{&ed_amb1, "ed_amb1", "Motivo do atendimento"}, std::tuple{&ed_amb2, "ed_amb2", "Dados Clínico"},
          std::tuple{&ed_amb3, "ed_amb3", "Diagnóstico"}, std::tuple{&ed_amb4, "ed_amb4", "Procedimento"}}) {
        auto* lb = new QLabel(QString::fromUtf8(legenda), this);
        *t = nota(this, nome, QString::fromUtf8(legenda), 3900);
        ui::rotula(lb, *t);
        l->addWidget(lb, (n / 2) * 2, n % 2);
        l->addWidget(*t, (n / 2) * 2 + 1, n % 2);
        ++n;
    }
    auto* BitBtn50 = botao(this, "BitBtn50", QStringLiteral("Imprimir "));
    // Row 4 lies below both pairs; the stretch on rows 1 and 3 makes the boxes, not the labels,
    // take the spare height.
    l->addWidget(BitBtn50, 4, 1, Qt::AlignRight);
    l->setRowStretch(1, 1);
    l->setRowStretch(3, 1);
    connect(BitBtn50, &QPushButton::clicked, this, &Abaambulatorio::BitBtn50Click);
}

void Abaambulatorio::load(const QVariantMap& m)
{
    ui::setPlainText(ed_amb1, texto(m, "hp_amb_1"));
    ui::setPlainText(ed_amb2, texto(m, "hp_amb_2"));
    ui::setPlainText(ed_amb3, texto(m, "hp_amb_3"));
    ui::setPlainText(ed_amb4, texto(m, "hp_amb_4"));
}

void Abaambulatorio::store(Atendimento& a) const
{
    a.amb1 = ui::plainText(ed_amb1);
    a.amb2 = ui::plainText(ed_amb2);
    a.amb3 = ui::plainText(ed_amb3);
    a.amb4 = ui::plainText(ed_amb4);
}

void Abaambulatorio::BitBtn50Click()
{
    const Dadospessoais d = m_dados.dados();
    Tfrmimpambulatorio f;
    f.nome = m_ent.nomepac();
    f.uf = d.uf;
    f.cid = d.cdd;
    f.cep = d.cep;
    f.ende = d.end1;
    f.dtnas = d.dtnas;
    f.cpf = d.cpf;
    f.mae = d.mae;
    f.rg = d.ident;
    f.amb1 = ui::plainText(ed_amb1);
    f.amb2 = ui::plainText(ed_amb2);
    f.amb3 = ui::plainText(ed_amb3);
    f.amb4 = ui::plainText(ed_amb4);
    f.sx = sexoimpresso(d.sexo);
    QString data;
    try {
        // dataextenso throws invalid_argument for a date text it cannot read, which leaves data
        // empty.
        data = dataextenso(m_ent.ed_dt->text());
    } catch (const std::invalid_argument&) {
        // A view opened without a visit day prints no date words.
    }
    // With an empty data the line reads as the company's city followed by ", " and no date.
    f.dt = sessao().empcidade + QStringLiteral(", ") + data;
    f.visualiza(window());
}

}  // namespace consulta4

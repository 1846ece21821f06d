/*
 * Builds a read-only dialog whose header shows a patient's registration and name, with three
 * buttons and two tabs below. The patient-search window reports its choice through the session's
 * retcodigo and rettexto. carrega then fetches that patient's visits, hands the whole list to the
 * evolution tab and the first visit's particulars to the A.S.O. tab. Printing passes the header's
 * two texts to the printed-evolution routine, and leaving clears the session's retomar before
 * rejecting.
 */
#include "consultation/editaconsultadunar.h"
#include "platform/ui/limite.h"

#include "consultation/editaconsultadunar/abas.h"
#include "consultation/requisicoes/evolucaoimpressa.h"
#include "foundation/janelas.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/richtext/richtext.h"
#include "platform/text/dates.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The header boxes are filled only by code, so each is read-only and limited to `largura`
// characters.
ui::Edit* dn_campo(QWidget* pai, const QString& nome, int largura)
{
    auto* e = new ui::Edit(pai);
    e->setObjectName(nome);
    ui::limitLength(e, largura);
    e->setReadOnly(true);
    return e;
}

}  // namespace

Tfrmeditaconsultadunar::Tfrmeditaconsultadunar(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmeditaconsultadunar"));
    setWindowTitle(QStringLiteral("Atendimento Clínico DUNAR BRISA"));

    ed_mat = dn_campo(this, QStringLiteral("ed_mat"), 6);
    auto* lmat = new QLabel(QStringLiteral("Registro"), this);
    ui::rotula(lmat, ed_mat);
    ed_obs = dn_campo(this, QStringLiteral("ed_obs"), 90);
    ed_obs->setUpperCase(true);
    auto* lobs = new QLabel(QStringLiteral("Paciente"), this);
    ui::rotula(lobs, ed_obs);

    BitBtn1 = new QPushButton(QStringLiteral("Consultar Paciente"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Imprimir"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    btsair->setToolTip(QStringLiteral("Sair sem salvar dados"));
    // With autoDefault off, pressing Enter in the dialog does not fire one of these buttons as the
    // default.
    for (QPushButton* b : {BitBtn1, BitBtn2, btsair})
        b->setAutoDefault(false);
    // The search button is the only way this dialog picks a patient, so when janeladisponivel
    // turns it off the dialog stays empty.
    BitBtn1->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultapacdunar")));

    auto* topo = new QHBoxLayout;
    topo->addWidget(lmat);
    topo->addWidget(ed_mat);
    topo->addWidget(lobs);
    topo->addWidget(ed_obs, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    botoes->addStretch();
    botoes->addWidget(btsair);

    pg = new QTabWidget(this);
    pg->setObjectName(QStringLiteral("pg"));

    m_evolucao = new dunarabas::Abaevolucao(pg);
    pg->addTab(m_evolucao, QStringLiteral("Evolução"));
    m_aso = new dunarabas::Abaaso(pg);
    pg->addTab(m_aso, QStringLiteral("A.S.O."));

    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addLayout(botoes);
    l->addWidget(pg, 1);
    resize(900, 600);

    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmeditaconsultadunar::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmeditaconsultadunar::BitBtn2Click);
    connect(btsair, &QPushButton::clicked, this, &Tfrmeditaconsultadunar::btsairClick);
}

void Tfrmeditaconsultadunar::BitBtn1Click()
{
    Sessao& s = sessao();
    // Both return fields are cleared before the search runs. A search closed without a choice then
    // yields an empty code, not an answer left by an earlier window.
    s.retcodigo.clear();
    s.rettexto.clear();
    executajanela(QStringLiteral("TFrmconsultapacdunar"), {}, this);
    ed_mat->setText(s.retcodigo.trimmed());
    // The header carries the chosen patient's name; with no patient chosen there is none.
    ed_obs->setText(ed_mat->text().isEmpty() ? QString() : s.rettexto.trimmed());
    // carrega runs even when the registration is empty, so the tabs always match what the header
    // shows.
    carrega();
}

void Tfrmeditaconsultadunar::carrega()
{
    QList<Visitabrisa> visitas;
    try {
        const Sessao& s = sessao();
        // The query gets the registration, whether the session restricts history (flag "S") and
        // the session's usresp.
        visitas = visitasbrisa(ed_mat->text(), s.histrestrito == QLatin1String("S"), s.usresp);
    } catch (const db::DbError& e) {
        // After a database error the message is shown and the empty list is still loaded. The tabs
        // therefore clear rather than keep the previous patient's visits.
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    m_evolucao->load(visitas);
    // With no visits the A.S.O. tab is cleared; otherwise it shows the first visit of the list.
    if (visitas.isEmpty())
        m_aso->clear();
    else
        m_aso->load(visitas.first().aso);
}

// Prints with whatever the header holds; when no patient was picked both texts are empty.
void Tfrmeditaconsultadunar::BitBtn2Click() { evolucaoimpressa::imprimebrisa(*this, ed_mat->text(), ed_obs->text()); }

void Tfrmeditaconsultadunar::btsairClick()
{
    sessao().retomar.clear();
    reject();
}

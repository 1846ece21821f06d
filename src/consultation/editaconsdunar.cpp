/*
 * A dialog that only shows a patient's visits. "Consultar Paciente" picks a patient in another
 * window and carrega loads that patient's visits into m_visitas and DBGrid1, which share row
 * indexes. Moving the grid's current row shows that visit's evolution sections and prescription.
 * The A.S.O. tab shows the particulars of the first visit loaded, whatever row is current.
 * "Imprimir" prints from the registration and name in the header, and "Sair" clears the session's
 * retomar and rejects.
 */
#include "consultation/editaconsdunar.h"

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

QTextEdit* dn_texto(QWidget* pai, const QString& nome, const QString& acessivel)
{
    auto* t = new QTextEdit(pai);
    t->setObjectName(nome);
    t->setReadOnly(true);
    t->setAccessibleName(acessivel);
    return t;
}

// The maximum length caps what the field holds, and the field is read-only because the dialog
// never writes back.
ui::Edit* dn_campo(QWidget* pai, const QString& nome, int largura)
{
    auto* e = new ui::Edit(pai);
    e->setObjectName(nome);
    e->setMaxLength(largura);
    e->setReadOnly(true);
    return e;
}

// Stored texts keep the line breaks of the workstation that wrote them.
QString dn_linhas(QString t)
{
    // CRLF must be replaced before a lone CR, or each "\r\n" would become two breaks. For example,
    // "a\r\nb\rc" becomes "a\nb\nc".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// Unchecks every button of an exclusive group (Qt keeps one checked otherwise).
void dn_desmarca(QButtonGroup* g)
{
    // Exclusivity is turned off only for the loop and then restored.
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons())
        b->setChecked(false);
    g->setExclusive(true);
}

// Checks the button whose code is `codigo`; any other code leaves none checked.
void dn_marca(QButtonGroup* g, const QString& codigo)
{
    dn_desmarca(g);
    // Only a one-character number is accepted. For example, "2" checks button 2, while "12", "",
    // "x" or "0" (no such id) leave every button unchecked.
    bool numero = false;
    const int id = codigo.toInt(&numero);
    if (numero && codigo.size() == 1)
        if (QAbstractButton* b = g->button(id))
            b->setChecked(true);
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
    // With autoDefault off, pressing Enter in the dialog does not press these buttons.
    for (QPushButton* b : {BitBtn1, BitBtn2, btsair})
        b->setAutoDefault(false);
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

    // "Evolução": the visits, and the texts of the chosen one.
    auto* evolucao = new QWidget(pg);
    DBGrid1 =
        ui::rowGrid(evolucao, QStringLiteral("DBGrid1"),
                    {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("ST"), QStringLiteral("Médico")},
                    QStringLiteral("Atendimentos"));
    ev1 = dn_texto(evolucao, QStringLiteral("ev1"), QStringLiteral("Evolução"));
    ED_RC = dn_texto(evolucao, QStringLiteral("ED_RC"), QStringLiteral("Prescrição"));
    auto* le = new QGridLayout(evolucao);
    le->addWidget(DBGrid1, 0, 0, 2, 1);
    le->addWidget(ev1, 0, 1);
    le->addWidget(ED_RC, 1, 1);
    le->setColumnStretch(0, 2);
    le->setColumnStretch(1, 3);
    pg->addTab(evolucao, QStringLiteral("Evolução"));

    // "A.S.O.": the occupational-health particulars of the newest visit, shown only.
    auto* aso = new QWidget(pg);
    auto* la = new QGridLayout(aso);
    op_g1 = new QGroupBox(aso);
    op_g1->setObjectName(QStringLiteral("op_g1"));
    auto* lg1 = new QVBoxLayout(op_g1);
    tipos = new QButtonGroup(this);
    const char* legendas[] = {"Admissional", "Mudança de função", "Periódico", "Demissional", "Retorno ao Trabalho"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(legendas[i]), op_g1);
        b->setObjectName(QStringLiteral("op_%1").arg(i + 1));
        // The ids 1 to 5 are the codes dn_marca looks for in a visit's tipo.
        tipos->addButton(b, i + 1);
        lg1->addWidget(b);
    }
    la->addWidget(op_g1, 0, 0);

    auto* riscos = new QGroupBox(QStringLiteral("Riscos Ocupacionais"), aso);
    auto* lr = new QVBoxLayout(riscos);
    for (int i = 0; i < 3; ++i) {
        ed_r[i] = dn_campo(riscos, QStringLiteral("ed_r%1").arg(i + 1), 90);
        ed_r[i]->setAccessibleName(riscos->title() + QStringLiteral(" %1").arg(i + 1));
        lr->addWidget(ed_r[i]);
    }
    la->addWidget(riscos, 0, 1);

    auto* procs = new QGroupBox(QStringLiteral("Procedimentos Médicos"), aso);
    auto* lp = new QGridLayout(procs);
    for (int i = 0; i < 5; ++i) {
        ed_pd[i] = new ui::DateField(procs);
        ed_pd[i]->setObjectName(QStringLiteral("ed_pd%1").arg(i + 1));
        ed_pd[i]->setReadOnly(true);
        ed_pd[i]->setAccessibleName(QStringLiteral("Data %1").arg(i + 1));
        ed_p[i] = dn_campo(procs, QStringLiteral("ed_p%1").arg(i + 1), 200);
        ed_p[i]->setAccessibleName(procs->title() + QStringLiteral(" %1").arg(i + 1));
        lp->addWidget(ed_pd[i], i, 0);
        lp->addWidget(ed_p[i], i, 1);
    }
    la->addWidget(procs, 1, 0, 1, 2);

    op_g2 = new QGroupBox(QStringLiteral("Conclusão"), aso);
    op_g2->setObjectName(QStringLiteral("op_g2"));
    auto* lg2 = new QVBoxLayout(op_g2);
    conclusoes = new QButtonGroup(this);
    const char* conclusao[] = {"Apto(a) para a função", "Inapto(a) para a função"};
    const char* nomes[] = {"op_a", "op_b"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(conclusao[i]), op_g2);
        b->setObjectName(QString::fromLatin1(nomes[i]));
        // The conclusion ids 1 and 2 are the codes dn_marca matches in a visit's conclusao.
        conclusoes->addButton(b, i + 1);
        lg2->addWidget(b);
    }
    la->addWidget(op_g2, 2, 0, 1, 2);
    la->setRowStretch(3, 1);
    // The record is shown, never changed: the choices show their mark and take no click.
    op_g1->setEnabled(false);
    op_g2->setEnabled(false);
    // These first marks show only until carrega marks a visit's codes or clears them.
    tipos->button(1)->setChecked(true);
    conclusoes->button(1)->setChecked(true);
    pg->addTab(aso, QStringLiteral("A.S.O."));

    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addLayout(botoes);
    l->addWidget(pg, 1);
    resize(900, 600);

    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmeditaconsultadunar::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmeditaconsultadunar::BitBtn2Click);
    connect(btsair, &QPushButton::clicked, this, &Tfrmeditaconsultadunar::btsairClick);
    // A click or the arrow keys: the current row is the visit shown.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { DBGrid1Click(atual.row()); });
}

// Both replies are cleared so that closing the search without a choice leaves an empty
// registration and no stale name. carrega runs in every case, so an empty registration also
// empties the grid and the panes.
void Tfrmeditaconsultadunar::BitBtn1Click()
{
    Sessao& s = sessao();
    s.retcodigo.clear();
    s.rettexto.clear();
    executajanela(QStringLiteral("TFrmconsultapacdunar"), {}, this);
    ed_mat->setText(s.retcodigo.trimmed());
    // The header carries the chosen patient's name; with no patient chosen there is none.
    ed_obs->setText(ed_mat->text().isEmpty() ? QString() : s.rettexto.trimmed());
    carrega();
}

void Tfrmeditaconsultadunar::carrega()
{
    // m_visitas is cleared before the read, so after a database error the grid and the panes are
    // emptied as if there were no visits.
    m_visitas.clear();
    try {
        const Sessao& s = sessao();
        m_visitas = visitasbrisa(ed_mat->text(), s.histrestrito == QLatin1String("S"), s.usresp);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    // The blocker lasts to the end of the method, so neither the refill nor setCurrentCell below
    // emits currentRowChanged; that is why row 0 is shown through an explicit call.
    const QSignalBlocker bloqueio(DBGrid1->selectionModel());
    DBGrid1->clearContents();
    DBGrid1->setRowCount(int(m_visitas.size()));
    for (int i = 0; i < m_visitas.size(); ++i) {
        const Visitabrisa& v = m_visitas.at(i);
        const QString celulas[] = {text::dateText(v.hp_data), v.hp_hora, v.hp_cr, v.rp_nome};
        for (int c = 0; c < 4; ++c)
            DBGrid1->setItem(i, c, new QTableWidgetItem(celulas[c]));
    }
    if (m_visitas.isEmpty()) {
        ev1->clear();
        ED_RC->clear();
        limpaaso();
        return;
    }
    DBGrid1->setCurrentCell(0, 0);
    DBGrid1Click(0);
    // The A.S.O. tab always takes the first visit and does not follow later row changes.
    mostraaso(m_visitas.first().aso);
}

void Tfrmeditaconsultadunar::DBGrid1Click(int linha)
{
    // The bounds check also covers -1, which the grid reports when it has no current row.
    if (linha < 0 || linha >= m_visitas.size())
        return;
    const Visitabrisa& v = m_visitas.at(linha);
    QString evolucao;
    // The sections are joined in their stored order, each converted to plain text, and then their
    // line breaks are normalised together.
    for (const QString& t : v.secoes)
        evolucao += richtext::storedPlainText(t);
    ev1->setPlainText(dn_linhas(evolucao));
    // A prescription written as RTF by the suite's other programs keeps its look.
    if (richtext::looksLikeRtf(v.hp_receita.toUtf8()))
        richtext::read(v.hp_receita.toUtf8(), *ED_RC->document());
    else
        ED_RC->setPlainText(dn_linhas(v.hp_receita));
}

void Tfrmeditaconsultadunar::mostraaso(const Asovisita& a)
{
    // value(i) gives an empty string past the end of each list, so a shorter list also clears the
    // fields left over from the last visit shown.
    for (int i = 0; i < 3; ++i)
        ed_r[i]->setText(a.riscos.value(i));
    for (int i = 0; i < 5; ++i) {
        ed_pd[i]->setText(a.datas.value(i));
        ed_p[i]->setText(a.procedimentos.value(i));
    }
    // Only this visit's own codes are marked: another patient's marks never stay.
    dn_marca(tipos, a.tipo);
    dn_marca(conclusoes, a.conclusao);
}

void Tfrmeditaconsultadunar::limpaaso()
{
    Asovisita vazio;
    // tipo is cleared explicitly so dn_marca leaves every type unchecked, whatever an Asovisita
    // holds by default.
    vazio.tipo.clear();
    mostraaso(vazio);
}

void Tfrmeditaconsultadunar::BitBtn2Click() { evolucaoimpressa::imprimebrisa(*this, ed_mat->text(), ed_obs->text()); }

void Tfrmeditaconsultadunar::btsairClick()
{
    // retomar is cleared before reject, so leaving this way sends no value back through the
    // session.
    sessao().retomar.clear();
    reject();
}

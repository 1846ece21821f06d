/*
 * Provides two display-only tabs fed by the record dialog. Abaevolucao keeps its own copy of the
 * visit list and fills a four-column grid from it. Whenever the current row changes, it rebuilds
 * the evolution text from that visit's sections and shows the prescription as RTF or as plain
 * text. Abaaso fills three risk boxes and five date/procedure pairs, and marks the radio buttons
 * that match the visit's type and conclusion codes. Both of its button groups are disabled, so
 * they only show their marks. Local helpers build read-only widgets, turn stored line breaks into
 * "\n" and set an exclusive group to none or one checked button.
 */
#include "consultation/editaconsultadunar/abas.h"
#include "platform/ui/limite.h"

#include "platform/richtext/richtext.h"
#include "platform/text/dates.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"
#include "platform/ui/texto.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace dunarabas {

namespace {

// Converts a UTF-8 literal, so accented captions keep their characters.
QString u(const char* s) { return QString::fromUtf8(s); }

QTextEdit* texto(QWidget* pai, const QString& nome, const QString& acessivel)
{
    auto* t = new QTextEdit(pai);
    t->setObjectName(nome);
    t->setReadOnly(true);
    t->setAccessibleName(acessivel);
    return t;
}

ui::Edit* campo(QWidget* pai, const QString& nome, int largura)
{
    auto* e = new ui::Edit(pai);
    e->setObjectName(nome);
    ui::limitLength(e, largura);
    e->setReadOnly(true);
    return e;
}

// Stored texts keep the line breaks of the workstation that wrote them.
QString linhas(QString t)
{
    // "\r\n" must be replaced before lone "\r". In the other order "a\r\nb" would become "a\n\nb"
    // instead of "a\nb".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// Unchecks every button of an exclusive group (Qt keeps one checked otherwise).
void desmarca(QButtonGroup* g)
{
    // An exclusive group will not let its last checked button go off. Dropping exclusivity for the
    // loop lets every button clear.
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons())
        b->setChecked(false);
    g->setExclusive(true);
}

// Checks the button whose code is `codigo`; any other code leaves none checked.
void marca(QButtonGroup* g, const QString& codigo)
{
    desmarca(g);
    bool numero = false;
    const int id = codigo.toInt(&numero);
    // Only a one-character number naming an existing button is marked. "3" marks Periódico, while
    // "03" (size 2), "9" (no such button) or "" (not a number) leave the group with nothing
    // checked.
    if (numero && codigo.size() == 1)
        if (QAbstractButton* b = g->button(id))
            b->setChecked(true);
}

}  // namespace

Abaevolucao::Abaevolucao(QWidget* parent) : ui::Tab<QList<Visitabrisa>>(parent)
{
    DBGrid1 = ui::rowGrid(this, QStringLiteral("DBGrid1"),
                          {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("ST"), u("Médico")},
                          u("Atendimentos"));
    ev1 = texto(this, QStringLiteral("ev1"), u("Evolução"));
    ED_RC = texto(this, QStringLiteral("ED_RC"), u("Prescrição"));
    auto* le = new QGridLayout(this);
    // The grid spans both rows on the left, and the two texts are stacked on the right at a 2:3
    // width ratio.
    le->addWidget(DBGrid1, 0, 0, 2, 1);
    le->addWidget(ev1, 0, 1);
    le->addWidget(ED_RC, 1, 1);
    le->setColumnStretch(0, 2);
    le->setColumnStretch(1, 3);
    // A click or the arrow keys: the current row is the visit shown.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { DBGrid1Click(atual.row()); });
}

void Abaevolucao::load(const QList<Visitabrisa>& visitas)
{
    // The copy is kept because DBGrid1Click later looks visits up by grid row.
    m_visitas = visitas;
    // With signals blocked, clearing and resizing the grid cannot trigger DBGrid1Click while the
    // rows are half built. Showing the first visit is done explicitly at the end.
    const QSignalBlocker bloqueio(DBGrid1->selectionModel());
    DBGrid1->clearContents();
    DBGrid1->setRowCount(int(m_visitas.size()));
    for (int i = 0; i < m_visitas.size(); ++i) {
        const Visitabrisa& v = m_visitas.at(i);
        // The cell order must match the four headers: formatted date, hour, the hp_cr code and the
        // doctor's name.
        const QString celulas[] = {text::dateText(v.hp_data), v.hp_hora, v.hp_cr, v.rp_nome};
        for (int c = 0; c < 4; ++c)
            DBGrid1->setItem(i, c, new QTableWidgetItem(celulas[c]));
    }
    // An empty list leaves no current row, so the texts are cleared here rather than through
    // DBGrid1Click.
    if (m_visitas.isEmpty()) {
        ev1->clear();
        ED_RC->clear();
        return;
    }
    // setCurrentCell emits nothing while the blocker is alive, hence the explicit call that
    // follows.
    DBGrid1->setCurrentCell(0, 0);
    DBGrid1Click(0);
}

// Clearing is loading an empty list, which empties the grid and both texts.
void Abaevolucao::clear() { load({}); }

void Abaevolucao::DBGrid1Click(int linha)
{
    // This guards against row -1, which currentRowChanged reports when the current index goes
    // away, and against rows past the stored list.
    if (linha < 0 || linha >= m_visitas.size())
        return;
    const Visitabrisa& v = m_visitas.at(linha);
    QString evolucao;
    // Each stored section is turned into plain text, and the pieces are joined with no separator
    // between them.
    for (const QString& t : v.secoes)
        evolucao += richtext::storedPlainText(t);
    ui::setPlainText(ev1, linhas(evolucao));
    // A prescription written as RTF by the suite's other programs keeps its look.
    if (richtext::looksLikeRtf(v.hp_receita.toUtf8()))
        richtext::read(v.hp_receita.toUtf8(), *ED_RC->document());
    else
        ui::setPlainText(ED_RC, linhas(v.hp_receita));
}

// Type buttons get ids 1 to 5 and conclusion buttons ids 1 and 2. These ids are what marca matches
// against the stored one-digit codes.
Abaaso::Abaaso(QWidget* parent) : ui::Tab<Asovisita>(parent)
{
    auto* la = new QGridLayout(this);
    op_g1 = new QGroupBox(this);
    op_g1->setObjectName(QStringLiteral("op_g1"));
    auto* lg1 = new QVBoxLayout(op_g1);
    tipos = new QButtonGroup(this);
    const char* legendas[] = {"Admissional", "Mudança de função", "Periódico", "Demissional", "Retorno ao Trabalho"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QRadioButton(u(legendas[i]), op_g1);
        b->setObjectName(QStringLiteral("op_%1").arg(i + 1));
        tipos->addButton(b, i + 1);
        lg1->addWidget(b);
    }
    la->addWidget(op_g1, 0, 0);

    auto* riscos = new QGroupBox(QStringLiteral("Riscos Ocupacionais"), this);
    auto* lr = new QVBoxLayout(riscos);
    for (int i = 0; i < 3; ++i) {
        ed_r[i] = campo(riscos, QStringLiteral("ed_r%1").arg(i + 1), 90);
        ed_r[i]->setAccessibleName(riscos->title() + QStringLiteral(" %1").arg(i + 1));
        lr->addWidget(ed_r[i]);
    }
    la->addWidget(riscos, 0, 1);

    auto* procs = new QGroupBox(u("Procedimentos Médicos"), this);
    auto* lp = new QGridLayout(procs);
    for (int i = 0; i < 5; ++i) {
        ed_pd[i] = new ui::DateField(procs);
        ed_pd[i]->setObjectName(QStringLiteral("ed_pd%1").arg(i + 1));
        ed_pd[i]->setReadOnly(true);
        ed_pd[i]->setAccessibleName(QStringLiteral("Data %1").arg(i + 1));
        ed_p[i] = campo(procs, QStringLiteral("ed_p%1").arg(i + 1), 200);
        ed_p[i]->setAccessibleName(procs->title() + QStringLiteral(" %1").arg(i + 1));
        lp->addWidget(ed_pd[i], i, 0);
        lp->addWidget(ed_p[i], i, 1);
    }
    la->addWidget(procs, 1, 0, 1, 2);

    op_g2 = new QGroupBox(u("Conclusão"), this);
    op_g2->setObjectName(QStringLiteral("op_g2"));
    auto* lg2 = new QVBoxLayout(op_g2);
    conclusoes = new QButtonGroup(this);
    const char* conclusao[] = {"Apto(a) para a função", "Inapto(a) para a função"};
    const char* nomes[] = {"op_a", "op_b"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(u(conclusao[i]), op_g2);
        b->setObjectName(QString::fromLatin1(nomes[i]));
        conclusoes->addButton(b, i + 1);
        lg2->addWidget(b);
    }
    la->addWidget(op_g2, 2, 0, 1, 2);
    la->setRowStretch(3, 1);
    // The record is shown, never changed: the choices show their mark and take no click.
    op_g1->setEnabled(false);
    op_g2->setEnabled(false);
    // These first marks hold only until load or clear, which both reset the groups through marca.
    tipos->button(1)->setChecked(true);
    conclusoes->button(1)->setChecked(true);
}

void Abaaso::load(const Asovisita& a)
{
    for (int i = 0; i < 3; ++i)
        ed_r[i]->setText(a.riscos.value(i));
    for (int i = 0; i < 5; ++i) {
        ed_pd[i]->setText(a.datas.value(i));
        ed_p[i]->setText(a.procedimentos.value(i));
    }
    // Only this visit's own codes are marked: another patient's marks never stay.
    marca(tipos, a.tipo);
    // A conclusion code other than "1" or "2" leaves both conclusion buttons unmarked.
    marca(conclusoes, a.conclusao);
}

void Abaaso::clear()
{
    Asovisita vazio;
    // The type is emptied so that marca leaves no type marked. The rest of the empty record blanks
    // every box.
    vazio.tipo.clear();
    load(vazio);
}

}  // namespace dunarabas

/*
 * Shows the earlier visits in a grid, the selected one's evolution read-only in ev1, and the
 * evolution being written in ev2. abrehistorico refills m_historico and the grid in the same
 * order, so grid row r is m_historico[r]; the click handler, visitaatual and ed_snClick all rely
 * on that. A click shows that visit's evolution and emits visitaescolhida with its row.
 * abreimpressao opens a hidden print panel. ed_snClick checks the chosen option or period before
 * calling imprimeevolucao, and closes the panel only after a print that raised nothing.
 */
#include "consultation/editacons4/evolucao.h"

#include "consultation/impevolucao.h"
#include "consultation/regras/evolucoes.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"
#include "platform/ui/texto.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace consulta4 {

// The eight columns are joined with no separator. A visit with text only in hp_cqp and hp_cdt
// gives those two texts back to back, and one with none gives an empty string.
QString evolucaode(const QVariantMap& m)
{
    QString t;
    for (const char* c : {"hp_cqp", "hp_chd", "hp_cexl", "hp_cexg", "hp_cantfam", "hp_cantpes", "hp_cexc", "hp_cdt"})
        t += texto(m, c);
    return t;
}

namespace {

ui::DateField* campodata(QWidget* pai, const char* nome, const QString& legenda)
{
    auto* e = new ui::DateField(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setAccessibleName(legenda);
    return e;
}

// A period field that is not a date is refused at once, before anything is printed.
bool conferedata(ui::DateField* campo, QWidget* janela)
{
    // An invalid field shows a warning and takes focus back, so the user corrects it at once.
    if (campo->isValid())
        return true;
    ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, janela);
    campo->setFocus();
    return false;
}

}  // namespace

Abaevolucao::Abaevolucao(const Entregues& entregues, QWidget* parent) : Aba(parent), m_ent(entregues)
{
    auto* l = new QHBoxLayout(this);
    auto* esq = new QVBoxLayout;
    DBGrid1 =
        ui::rowGrid(this, QStringLiteral("DBGrid1"),
                    {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("ST"), QStringLiteral("Médico")},
                    QStringLiteral("Atendimentos anteriores"));
    DBGrid1->setColumnWidth(0, 80);
    DBGrid1->setColumnWidth(1, 50);
    DBGrid1->setColumnWidth(2, 30);
    ev1 = caixatexto(this, "ev1", QStringLiteral("Evolução do atendimento selecionado"), true);
    ev1->setLineWrapMode(QTextEdit::WidgetWidth);
    esq->addWidget(DBGrid1, 1);
    esq->addWidget(ev1, 1);
    auto* dir = new QVBoxLayout;
    auto* lbev = new QLabel(QStringLiteral("Evolução"), this);
    ev2 = caixatexto(this, "ev2", QStringLiteral("Evolução"), false);
    ev2->setLineWrapMode(QTextEdit::WidgetWidth);
    ui::rotula(lbev, ev2);
    // At most 19,000 characters, as the visit's column is read by other programs of the suite.
    ui::limitLength(ev2, 19000);
    dir->addWidget(lbev);
    dir->addWidget(ev2, 1);
    l->addLayout(esq, 2);
    l->addLayout(dir, 3);

    grp = new QGroupBox(QStringLiteral("Imprimir somente a evolução atual ?"), this);
    grp->setObjectName(QStringLiteral("grp"));
    auto* gl = new QVBoxLayout(grp);
    auto* opcoes = new QHBoxLayout;
    op_sim = new QRadioButton(QStringLiteral("SIM"), grp);
    op_sim->setObjectName(QStringLiteral("op_sim"));
    op_nao = new QRadioButton(QStringLiteral("NÃO"), grp);
    op_nao->setObjectName(QStringLiteral("op_nao"));
    // NÃO starts checked, so printing a period is the default.
    op_nao->setChecked(true);
    opcoes->addWidget(op_sim);
    opcoes->addWidget(op_nao);
    opcoes->addStretch(1);
    auto* periodo = new QGroupBox(QStringLiteral("Informe o Período, se opção for NÃO"), grp);
    auto* pl = new QHBoxLayout(periodo);
    ed_dtinicio = campodata(periodo, "ed_dtinicio", QStringLiteral("Data inicial"));
    ed_dtfinal = campodata(periodo, "ed_dtfinal", QStringLiteral("Data final"));
    auto* la = new QLabel(QStringLiteral("a"), periodo);
    pl->addWidget(ed_dtinicio);
    pl->addWidget(la);
    pl->addWidget(ed_dtfinal);
    pl->addStretch(1);
    ed_sn = botao(grp, "ed_sn", QStringLiteral("Confirmar"));
    ed_receita = new QTextEdit(grp);
    ed_receita->setObjectName(QStringLiteral("ed_receita"));
    // The box stays hidden; only its fixed width and its font are used, as the layout values
    // ed_snClick passes to the print.
    ed_receita->setFixedWidth(849);
    QFont fonte(QStringLiteral("sans-serif"));
    fonte.setPixelSize(13);
    ed_receita->setFont(fonte);
    ed_receita->hide();
    gl->addLayout(opcoes);
    gl->addWidget(periodo);
    gl->addWidget(ed_sn, 0, Qt::AlignRight);
    dir->addWidget(grp);
    grp->hide();

    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int r, int) { DBGrid1CellClick(r); });
    // Leaving either date field checks it immediately, not only at confirmation.
    connect(ed_dtinicio, &ui::Edit::exited, this, [this] { conferedata(ed_dtinicio, window()); });
    connect(ed_dtfinal, &ui::Edit::exited, this, [this] { conferedata(ed_dtfinal, window()); });
    connect(ed_sn, &QPushButton::clicked, this, &Abaevolucao::ed_snClick);
}

void Abaevolucao::abrehistorico()
{
    // Both are emptied and refilled from the same rows, which keeps grid rows and list indexes
    // aligned.
    m_historico.clear();
    DBGrid1->setRowCount(0);
    m_historico = evolucoes::historicoeditor(m_ent.mat(), evolucoes::medicorestrito());
    ui::fillGrid(DBGrid1, m_historico,
                 {QStringLiteral("hp_data"), QStringLiteral("hp_hora"), QStringLiteral("hp_cr"),
                  QStringLiteral("rp_nome")});
}

void Abaevolucao::mostravisita(const QString& evolucao, bool retomado)
{
    // ev1 is cleared first, so an empty evolution leaves it blank rather than showing the previous
    // one.
    ev1->clear();
    if (!evolucao.isEmpty())
        mostratexto(ev1, evolucao);
    // A new visit starts ev2 from a copy of the shown evolution; a resumed one keeps ev2 as it is.
    if (!retomado)
        ui::setPlainText(ev2, ui::plainText(ev1));
}

QVariantMap Abaevolucao::visitaatual() const
{
    const int r = DBGrid1->currentRow();
    // With no current row (-1), or one out of range, row 0 is used; an empty history gives an
    // empty map from value.
    return m_historico.value(r >= 0 && r < m_historico.size() ? r : 0);
}

void Abaevolucao::bloqueia() { ev2->setReadOnly(true); }

void Abaevolucao::DBGrid1CellClick(int linha)
{
    // A row outside the list is ignored, and the signal is emitted only after ev1 shows that row.
    if (linha < 0 || linha >= m_historico.size())
        return;
    const QVariantMap& m = m_historico[linha];
    ev1->clear();
    const QString evolucao = evolucaode(m);
    if (!evolucao.isEmpty())
        mostratexto(ev1, evolucao);
    emit visitaescolhida(m);
}

void Abaevolucao::abreimpressao()
{
    grp->hide();
    grp->show();
    // The period defaults to the 365 days before today up to today.
    const QDate hoje = QDate::currentDate();
    ed_dtinicio->setValue(hoje.addDays(-365));
    ed_dtfinal->setValue(hoje);
    ed_sn->setFocus();
}

void Abaevolucao::ed_snClick()
{
    QWidget* janela = window();
    OpcoesEvolucao o;
    // NÃO means a period; SIM means only one visit's evolution.
    o.periodo = op_nao->isChecked();
    if (o.periodo) {
        if (!conferedata(ed_dtinicio, janela) || !conferedata(ed_dtfinal, janela))
            return;
        o.inicio = ed_dtinicio->value();
        o.fim = ed_dtfinal->value();
        // Equal dates are accepted; only an end date before the start is refused.
        if (o.fim < o.inicio) {
            ui::mensagem(QStringLiteral("Data Inicial Superior a data final !"), ui::MessageKind::Warning, janela);
            ed_dtinicio->setFocus();
            return;
        }
    } else {
        // The day of the visit selected in the history, the newest until another is clicked.
        const int linha = qMax(0, DBGrid1->currentRow());
        if (linha < m_historico.size())
            o.inicio = m_historico[linha].value(QStringLiteral("hp_data")).toDate();
    }
    o.mat = m_ent.mat();
    o.nomepac = m_ent.nomepac();
    o.endereco = m_ent.ed_end->text();
    o.fone = m_ent.ed_fone->text();
    o.ident = m_ent.lb_rg->text();
    o.fonte = ed_receita->font();
    o.largura = ed_receita->width();
    ed_receita->clear();
    try {
        imprimeevolucao(o, janela);
    } catch (const std::exception& e) {
        ui::mensagem(QString::fromUtf8(e.what()), ui::MessageKind::Error, janela);
        return;
    }
    grp->hide();
}

}  // namespace consulta4

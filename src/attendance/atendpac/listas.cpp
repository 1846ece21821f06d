/*
 * Shows the waiting list (Espera) and the attended list (Atendidos) in two grids, with counters
 * for waiting, attended and total. abre reads a list through its reader, keeps the rows per list
 * so a grid row index maps to its data, and fills the grid. reabremantendo does the same but
 * restores the selection by visit register. The PintaEstado delegate colours each row by asking
 * coresde, which reads hp_status_atend from the kept rows. In fila mode the age column is dropped,
 * and the attended grid and every label are hidden. gradeatend and executaprotegido are shared
 * helpers that the other desk panels also use.
 */
#include "attendance/atendpac/listas.h"

#include "foundation/extenso.h"
#include "foundation/funcoesestacao.h"
#include "foundation/princip.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Paints a row from its queue state (first, hidden column) and whether it is the current row.
class PintaEstado : public QStyledItemDelegate {
public:
    PintaEstado(const ListasAtend* listas, QTableWidget* grade, visita::Lista tipo)
        : QStyledItemDelegate(grade), m_listas(listas), m_grade(grade), m_tipo(tipo)
    {
    }
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        // State colours, when valid, take precedence over the selection highlight.
        const visita::CoresLinha c = m_listas->coresde(m_grade, idx.row());
        // The selection highlight is drawn only in fila mode. Otherwise coreslinha handles the
        // current row itself.
        const bool realce = m_listas->fila() && (opt.state & QStyle::State_Selected);
        // Precedence example: with no state colour and a selected row in fila mode, the palette
        // highlight is used; with neither, the list's own background is used.
        const QColor fundo = c.fundo.isValid() ? c.fundo
                             : realce         ? opt.palette.color(QPalette::Highlight)
                                              : visita::fundolista(m_tipo);
        const QColor texto = c.texto.isValid() ? c.texto
                             : realce         ? opt.palette.color(QPalette::HighlightedText)
                                              : QColor(Qt::black);
        p->save();
        p->fillRect(opt.rect.adjusted(-1, -1, 1, 1), fundo);
        p->setPen(texto);
        // Only the display text is drawn, top-left, so the delegate shows no icons or check
        // states.
        p->drawText(opt.rect.adjusted(2, 1, -1, -1), Qt::AlignLeft | Qt::AlignTop, idx.data().toString());
        p->restore();
    }

private:
    const ListasAtend* m_listas;
    QTableWidget* m_grade;
    visita::Lista m_tipo;
};

// An invalid birth date, or one before 1900 (for example 1899), gives an empty age.
QString idade(const QVariant& nascimento, const QDate& hoje)
{
    const QDate d = nascimento.toDate();
    if (!d.isValid() || d.year() < 1900)
        return QString();
    return idadeanosmeses(d, hoje);
}

const QString kRegistro = QStringLiteral("hp_registro");

}  // namespace

// Runs passo and returns true when it finishes. A DbError or std::exception shows its text over
// janela and returns false; any other exception type propagates.
bool executaprotegido(QWidget* janela, const std::function<void()>& passo)
{
    try {
        passo();
        return true;
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, janela);
    } catch (const std::exception& e) {
        ui::mensagem(QString::fromStdString(e.what()), ui::MessageKind::Error, janela);
    }
    return false;
}

QTableWidget* gradeatend(QWidget* pai, const QString& nome, const QStringList& titulos)
{
    QTableWidget* t = ui::rowGrid(pai, nome, titulos, QString());
    t->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Each row is the font height plus 6 pixels.
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    // Widths from the titles: short codes narrow, names and insurers wide.
    for (int c = 0; c < titulos.size(); ++c) {
        const QString& h = titulos[c];
        // The checks run in order. "Nome do Paciente" contains "Nome" and gets 280, "Médico que
        // atendeu" gets 280, and "Descrição da Consulta" keeps the default 90.
        int w = 90;
        if (h == QStringLiteral("ST") || h == QStringLiteral("LD"))
            w = 40;
        else if (h == QStringLiteral("Hora") || h == QStringLiteral("idade"))
            w = 60;
        else if (h.contains(QStringLiteral("Nome")) || h == QStringLiteral("Paciente") ||
                 h.startsWith(QStringLiteral("Médico")))
            w = 280;
        else if (h == QStringLiteral("Convênio") || h == QStringLiteral("Exame"))
            w = 180;
        t->setColumnWidth(c, w);
    }
    return t;
}

ListasAtend::ListasAtend(QWidget* parent, bool fila) : QWidget(parent), m_fila(fila)
{
    auto* listas = new QGridLayout(this);
    listas->setContentsMargins(0, 0, 0, 0);
    auto* lbcons = new QLabel(QStringLiteral("Consultas Marcadas   ( Para atualizar a genda tecle  F3 )"), this);
    QStringList titulos{QStringLiteral("status"), QStringLiteral("Hora"), QStringLiteral("ST"),
                        QStringLiteral("Nome do Paciente"), QStringLiteral("idade"), QStringLiteral("Convênio"),
                        QStringLiteral("Descrição da Consulta")};
    // Removes "idade" in fila mode; abre adds the age field only when not in fila mode, so titles
    // and fields stay aligned.
    if (fila)
        titulos.removeAt(4);
    pesq_cons = gradeatend(this, fila ? QStringLiteral("grid_cons") : QStringLiteral("pesq_cons"), titulos);
    ui::rotula(lbcons, pesq_cons);
    auto* lbatend = new QLabel(QStringLiteral("Pacientes atendidos"), this);
    pesq_atend = gradeatend(this, QStringLiteral("pesq_atend"),
                            {QStringLiteral("status"), QStringLiteral("Hora"), QStringLiteral("ST"),
                             QStringLiteral("Nome do Paciente"), QStringLiteral("Convênio"),
                             QStringLiteral("Descrição da Consulta")});
    ui::rotula(lbatend, pesq_atend);
    // The status column is hidden; the delegate reads the state from the kept rows, not from that
    // cell.
    for (QTableWidget* t : {pesq_cons, pesq_atend})
        t->setColumnHidden(0, true);
    pesq_cons->setItemDelegate(new PintaEstado(this, pesq_cons, visita::Lista::Espera));
    pesq_atend->setItemDelegate(new PintaEstado(this, pesq_atend, visita::Lista::Atendidos));

    auto* cont = new QVBoxLayout;
    // A count under its caption; screen readers say the caption with the count.
    auto contador = [&](const char* nome, const QString& legenda) {
        QLabel* l = ui::linha(cont, legenda, ui::rotulo(this, nome));
        l->setText(QStringLiteral("000"));
        // contadores reads the "legenda" property back to rebuild the accessible name.
        l->setProperty("legenda", legenda);
        l->setAccessibleName(legenda + QLatin1Char(' ') + l->text());
        return l;
    };
    lb_aguardando = contador("lb_aguardando", QStringLiteral("Aguardando"));
    lb_atendidos = contador("lb_atendidos", QStringLiteral("Atendidos"));
    lb_total = contador("lb_total", QStringLiteral("Total"));
    cont->addStretch();

    listas->addWidget(lbcons, 0, 0);
    listas->addWidget(pesq_cons, 1, 0);
    listas->addLayout(cont, 1, 1);
    listas->addWidget(lbatend, 2, 0);
    listas->addWidget(pesq_atend, 3, 0);
    if (fila) {
        pesq_atend->hide();
        // Every QLabel child is hidden, the counters and captions included.
        for (QLabel* l : findChildren<QLabel*>())
            l->hide();
    }

    for (const visita::Lista l : {visita::Lista::Espera, visita::Lista::Atendidos}) {
        QTableWidget* t = grade(l);
        connect(t, &QTableWidget::cellClicked, this, [this, l](int r, int) { emit clique(l, r); });
        connect(t, &QTableWidget::cellDoubleClicked, this, [this, l](int, int) { emit duplo(l); });
        // Colours from coreslinha depend on the current row, so a change of current row repaints
        // the whole viewport.
        connect(t->selectionModel(), &QItemSelectionModel::currentRowChanged, t->viewport(),
                qOverload<>(&QWidget::update));
        // The filter catches clicks on an empty list (see eventFilter).
        t->viewport()->installEventFilter(this);
    }
}

QTableWidget* ListasAtend::grade(visita::Lista lista) const
{
    // Any list other than Espera maps to the attended grid.
    return lista == visita::Lista::Espera ? pesq_cons : pesq_atend;
}

QList<QVariantMap>& ListasAtend::linhas(visita::Lista lista)
{
    return lista == visita::Lista::Espera ? m_espera : m_atendidos;
}

const QList<QVariantMap>& ListasAtend::linhas(visita::Lista lista) const
{
    return lista == visita::Lista::Espera ? m_espera : m_atendidos;
}

void ListasAtend::abre(visita::Lista lista, const visita::Consulta& c)
{
    QTableWidget* t = grade(lista);
    QList<QVariantMap>& rows = linhas(lista);
    rows.clear();
    t->setRowCount(0);
    // The age routine leaves its years in the lookup-return pair; the lists must not disturb it.
    const QString rettexto = sessao().rettexto;
    try {
        rows = (lista == visita::Lista::Espera ? m_leitorespera : m_leitoratendidos).le(c);
    } catch (const db::DbError& e) {
        rows.clear();
        ui::mensagem(e.text(), ui::MessageKind::Error, window());
    }
    QStringList colunas{QStringLiteral("hp_status_atend"), QStringLiteral("hp_hora"), QStringLiteral("hp_cr"),
                        QStringLiteral("pc_nome")};
    // The shown rows are a copy, so the computed age goes only to the grid; the kept rows hold
    // exactly what the reader returned.
    QList<QVariantMap> vistas = rows;
    if (lista == visita::Lista::Espera && !m_fila) {
        colunas << QStringLiteral("idade");
        const QDate hoje = hojesistema();
        for (QVariantMap& m : vistas)
            m.insert(QStringLiteral("idade"), idade(m.value(QStringLiteral("pc_dtnas")), hoje));
    }
    colunas << QStringLiteral("cv_nome") << QStringLiteral("hp_descricao");
    // Painting stays off while the grid is filled.
    t->setUpdatesEnabled(false);
    ui::fillGrid(t, vistas, colunas);
    // A list read again stands on its first row, which "&Atender" takes when nothing is clicked.
    if (!rows.isEmpty())
        t->selectionModel()->setCurrentIndex(t->model()->index(0, 1), QItemSelectionModel::NoUpdate);
    t->setUpdatesEnabled(true);
    // The return value is restored even after a failed read, because the catch does not leave the
    // method.
    sessao().rettexto = rettexto;
}

void ListasAtend::reabremantendo(visita::Lista lista, const visita::Consulta& c)
{
    QTableWidget* t = grade(lista);
    const QList<QVariantMap>& rows = linhas(lista);
    QSet<qlonglong> marcados;
    // The selection is remembered by hp_registro, so it follows each visit to its new row. For
    // example, a visit with register 42 at row 3 that comes back at row 1 is reselected at row 1.
    for (const QModelIndex& i : t->selectionModel()->selectedRows())
        marcados << rows.value(i.row()).value(kRegistro).toLongLong();
    t->setUpdatesEnabled(false);
    abre(lista, c);
    int ultimo = -1;
    // rows refers to the list's own storage, which abre has just refilled, so this loop sees the
    // new rows.
    for (int r = 0; r < rows.size(); ++r) {
        if (marcados.contains(rows[r].value(kRegistro).toLongLong())) {
            t->selectionModel()->select(t->model()->index(r, 1),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
            ultimo = r;
        }
    }
    // The last reselected row becomes current. When nothing is reselected, the list keeps the
    // first row that abre set.
    if (ultimo >= 0)
        t->selectionModel()->setCurrentIndex(t->model()->index(ultimo, 1), QItemSelectionModel::NoUpdate);
    t->setUpdatesEnabled(true);
}

void ListasAtend::contadores()
{
    const int a = int(m_espera.size());
    const int b = int(m_atendidos.size());
    // A screen reader says the caption and the figure, so the name follows the figure.
    const auto mostra = [](QLabel* l, int n) {
        l->setText(zerosesquerda(QString::number(n), 3));
        l->setAccessibleName(l->property("legenda").toString() + QLatin1Char(' ') + l->text());
    };
    // For example, 7 waiting and 12 attended give a total of 19.
    mostra(lb_aguardando, a);
    mostra(lb_atendidos, b);
    mostra(lb_total, a + b);
}

QVariantMap ListasAtend::linha(visita::Lista lista, int linha) const { return linhas(lista).value(linha); }

QVariantMap ListasAtend::atual(visita::Lista lista) const { return linhas(lista).value(grade(lista)->currentRow()); }

int ListasAtend::quantas(visita::Lista lista) const { return int(linhas(lista).size()); }

visita::CoresLinha ListasAtend::coresde(const QTableWidget* t, int linha) const
{
    // Any grid other than pesq_atend reads the waiting rows.
    const QList<QVariantMap>& rows = t == pesq_atend ? m_atendidos : m_espera;
    const QString estado = rows.value(linha).value(QStringLiteral("hp_status_atend")).toString();
    // In fila mode the colours do not depend on the current row; otherwise coreslinha also
    // receives whether this is the current row.
    if (m_fila)
        return visita::coresfila(estado, sessao().usdaltonico == QStringLiteral("S"));
    return visita::coreslinha(estado, t->currentRow() == linha, sessao().usdaltonico == QStringLiteral("S"));
}

bool ListasAtend::eventFilter(QObject* o, QEvent* e)
{
    // A click on an empty list is a click on no visit, which the lists answer like one on a blank row.
    if (e->type() == QEvent::MouseButtonRelease) {
        // Row -1 is reported only when the grid has no rows at all.
        if (o == pesq_cons->viewport() && pesq_cons->rowCount() == 0)
            emit clique(visita::Lista::Espera, -1);
        else if (o == pesq_atend->viewport() && pesq_atend->rowCount() == 0)
            emit clique(visita::Lista::Atendidos, -1);
    }
    // The event is always passed on, never consumed.
    return QWidget::eventFilter(o, e);
}

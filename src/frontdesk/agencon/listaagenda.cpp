/*
 * Shows one physician's booked visits for a day in an upper grid and that day's exams in a lower
 * grid, which stays hidden until asked for. The day's statement is read into one flat list of
 * values, row after row, and its column names are learnt on the first read only. A refresh
 * compares the new values with the rows shown and writes only the rows and cells that changed,
 * keeping selection and scroll. A delegate reads the per-row maps by reference and paints each row
 * from its state and kind, so the maps must be replaced before the grid repaints. Selections are
 * saved and restored by visit register rather than by row position.
 */
#include "frontdesk/agencon/listaagenda.h"

#include "foundation/regras/sessao.h"
#include "frontdesk/regras/agenda.h"
#include "platform/ui/grid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPalette>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The visit register: it keys rows across refreshes and the selections saved by selecionados.
const QString kRegistro = QStringLiteral("hp_registro");

// Maps a text colour from the rules to a Qt colour; Padrao, and any value not listed, paints
// black.
QColor cordotexto(agenda::CorTexto c)
{
    switch (c) {
    case agenda::CorTexto::Verde:
        return QColor(0, 128, 0);
    case agenda::CorTexto::Teal:
        return QColor(0, 128, 128);
    case agenda::CorTexto::Vermelho:
        return QColor(255, 0, 0);
    case agenda::CorTexto::Marinho:
        return QColor(0, 0, 128);
    case agenda::CorTexto::Roxo:
        return QColor(128, 0, 128);
    case agenda::CorTexto::Padrao:
        break;
    }
    return QColor(Qt::black);
}

// Paints a cell: a selected row on yellow, the text in the colour of the row's state and kind.
class PintaAgenda : public QStyledItemDelegate {
public:
    // Holds the owner's row list by reference, so each list that atualiza moves in is seen without
    // telling the delegate; the list must outlive the delegate.
    PintaAgenda(QTableWidget* grade, const QList<QVariantMap>& linhas)
        : QStyledItemDelegate(grade), m_grade(grade), m_linhas(linhas)
    {
    }
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        // A grid row with no map yet, as while rows are inserted, paints the default way.
        if (idx.row() >= m_linhas.size())
            return QStyledItemDelegate::paint(p, opt, idx);
        const QVariantMap& v = m_linhas.at(idx.row());
        // The test is row-wide, so every cell of a selected row gets the same background.
        const bool selecionada = m_grade->selectionModel()->isRowSelected(idx.row(), QModelIndex());
        const agenda::CorLinha c =
            agenda::cordalinha(v.value(QStringLiteral("hp_status_atend")).toString(),
                               v.value(QStringLiteral("hp_cr")).toString(), selecionada, sessao().usmonitor);
        // A row the rules leave uncoloured keeps the style's own look, selection highlight
        // included.
        if (c.padrao)
            return QStyledItemDelegate::paint(p, opt, idx);
        const QColor fundo = c.fundoamarelo ? QColor(Qt::yellow) : QColor(Qt::white);
        p->save();
        // The fill reaches one pixel past the cell on each side so the grid lines take the row
        // colour; the text is inset one pixel.
        p->fillRect(opt.rect.adjusted(-1, -1, 1, 1), fundo);
        p->setPen(cordotexto(c.texto));
        p->drawText(opt.rect.adjusted(1, 1, -1, -1), Qt::AlignLeft | Qt::AlignTop, idx.data().toString());
        p->restore();
    }

private:
    QTableWidget* m_grade;
    const QList<QVariantMap>& m_linhas;
};

// A grid column: the statement field it shows, its header title, and its width.
struct ColunaAgenda {
    const char* campo;
    const char* titulo;
    int largura;  // 0: the grid's default
};

// The columns a row's colours follow.
constexpr int kColunaEstado = 0;
// Index 0 holds hp_status_atend and index 2 holds hp_cr, the two values cordalinha colours a row
// by; a change in either repaints the whole row.
constexpr int kColunaTipo = 2;

// The order here is the grid's column order: an entry's index is its column. idade is not a
// statement field; escreve computes it.
const ColunaAgenda kColunas[] = {
    {"hp_status_atend", "", 0},
    {"hp_hora", "Hora", 38},
    {"hp_cr", "ST", 25},
    {"pc_nome", "Nome do Paciente", 177},
    {"cv_nome", "Convênio", 97},
    {"idade", "", 38},
    {"pc_celular", "Celular", 93},
    {"pc_fone", "Fone", 104},
    {"hp_tempo_espera", "Hora", 0},
    {"hp_descricao", "Descrição da Consulta", 396},
    {"hp_usuario", "Usuario", 69},
    {"hp_registro", "Registro", 0},
    {"hp_mat", "Mat.Paciente", 0},
    {"hp_usuario_agendou", "Usu.Agd", 81},
    {"hp_dtconsulta", "Dt.cadastro", 0},
};

}  // namespace

// Builds both grids. The day grid's titles and widths come from kColunas, and its column 0 is
// hidden; its values are still read for the row colours.
ListaAgenda::ListaAgenda(QWidget* parent) : QWidget(parent)
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    QStringList titulos;
    for (const ColunaAgenda& c : kColunas)
        titulos << QString::fromUtf8(c.titulo);
    DBGrid1 = ui::rowGrid(this, QStringLiteral("DBGrid1"), titulos, QStringLiteral("Consultas Marcadas"));
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setColumnHidden(0, true);
    // A width of 0 leaves the width that ui::rowGrid gave the column.
    for (int i = 0; i < int(std::size(kColunas)); ++i)
        if (kColunas[i].largura > 0)
            DBGrid1->setColumnWidth(i, kColunas[i].largura);
    // The delegate gets the m_linhas member itself; atualiza replaces that list wholesale, so the
    // delegate sees the new rows.
    DBGrid1->setItemDelegate(new PintaAgenda(DBGrid1, m_linhas));
    lay->addWidget(DBGrid1, 1);
    DBGrid2 = ui::rowGrid(this, QStringLiteral("DBGrid2"),
                          {QStringLiteral("Hora"), QStringLiteral("Paciente"), QStringLiteral("Nome do Exame"),
                           QStringLiteral("Req."), QStringLiteral("Usuário")},
                          QStringLiteral("Exames do dia"));
    // The exams grid uses the tooltip background and stays hidden until mostraexames.
    QPalette dica = DBGrid2->palette();
    dica.setColor(QPalette::Base, dica.color(QPalette::ToolTipBase));
    DBGrid2->setPalette(dica);
    DBGrid2->setVisible(false);
    lay->addWidget(DBGrid2, 1);
    // Any double-click on a cell is passed on as duplo; the owner reads the current row.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { emit duplo(); });
}

// Only the first read asks for the column names. Later reads pass null and are assumed to return
// the same columns in the same order.
void ListaAgenda::le(const QString& medico, const QDate& dia, const QString& prm09, QList<QVariant>& valores)
{
    const bool primeira = m_colunas.isEmpty();
    agenda::leiadia(m_preparadas, medico, dia, prm09, valores, primeira ? &m_colunas : nullptr);
    if (!primeira)
        return;
    // Names resolved once: every later row is read by position.
    m_posicoes.clear();
    for (const ColunaAgenda& c : kColunas)
        m_posicoes << int(m_colunas.indexOf(QString::fromLatin1(c.campo)));
    m_posregistro = int(m_colunas.indexOf(kRegistro));
    m_posnascimento = int(m_colunas.indexOf(QStringLiteral("pc_dtnas")));
}

// Selection is cleared before the rows go, so no selection refers to a removed row.
void ListaAgenda::esvazia()
{
    DBGrid1->clearSelection();
    m_linhas.clear();
    m_valores.clear();
    DBGrid1->setRowCount(0);
}

// Empties first, so a read that throws leaves an empty grid. Updates are switched back on before
// the error is rethrown. Returns the number of rows read.
int ListaAgenda::abre(const QString& medico, const QDate& dia, const QString& prm09, const QDate& hoje)
{
    DBGrid1->setUpdatesEnabled(false);
    esvazia();
    QList<QVariant> valores;
    try {
        le(medico, dia, prm09, valores);
    } catch (...) {
        DBGrid1->setUpdatesEnabled(true);
        throw;
    }
    atualiza(std::move(valores), hoje);
    DBGrid1->setUpdatesEnabled(true);
    return int(m_linhas.size());
}

// Keeps the rows on screen while reading, so atualiza can diff against them; only a failed read
// empties the list.
int ListaAgenda::reabremantendo(const QString& medico, const QDate& dia, const QString& prm09, const QDate& hoje)
{
    const QList<int> antes = selecionados();
    QList<QVariant> valores;
    try {
        le(medico, dia, prm09, valores);
    } catch (...) {
        // As a new list: a failed read leaves it empty.
        esvazia();
        throw;
    }
    atualiza(std::move(valores), hoje);
    reseleciona(antes);
    return int(m_linhas.size());
}

// The values are flat and row-major: with 20 columns, row 2's fifth value is at 2*20+4 = 44.
// Returns the row's map, holding every statement column plus idade.
QVariantMap ListaAgenda::escreve(int r, const QList<QVariant>& valores, const QDate& hoje, bool existia)
{
    const int largura = int(m_colunas.size());
    QVariantMap m;
    for (int i = 0; i < largura; ++i)
        m.insert(m_colunas.at(i), valores.at(qsizetype(r) * largura + i));
    // With no birth column an invalid QVariant goes in, and idadenodia decides the text.
    const QString idade =
        agenda::idadenodia(m_posnascimento >= 0 ? valores.at(qsizetype(r) * largura + m_posnascimento) : QVariant(),
                           hoje);
    m.insert(QStringLiteral("idade"), idade);
    bool cor = false;
    for (int c = 0; c < m_posicoes.size(); ++c) {
        const int p = m_posicoes.at(c);
        // The age column takes the computed age; any other column missing from the statement is
        // written empty.
        const QString texto = p >= 0 ? ui::cellText(valores.at(qsizetype(r) * largura + p))
                                     : (qstrcmp(kColunas[c].campo, "idade") == 0 ? idade : QString());
        // An unchanged cell is skipped, so a refresh sets text only where something changed.
        if (QTableWidgetItem* it = DBGrid1->item(r, c)) {
            if (it->text() == texto)
                continue;
            cor = cor || c == kColunaEstado || c == kColunaTipo;
            it->setText(texto);
        } else {
            // A new cell is read-only: the grid only shows values.
            auto* novo = new QTableWidgetItem(texto);
            novo->setFlags(novo->flags() & ~Qt::ItemIsEditable);
            DBGrid1->setItem(r, c, novo);
        }
    }
    // A row's colours follow its state (a hidden column) and kind: the whole row is painted again.
    if (existia && cor)
        DBGrid1->viewport()->update(
            QRect(0, DBGrid1->rowViewportPosition(r), DBGrid1->viewport()->width(), DBGrid1->rowHeight(r)));
    return m;
}

// Makes the grid show `valores` while reusing the maps and cells of rows that did not change. Rows
// are matched by register where possible, otherwise by position.
void ListaAgenda::atualiza(QList<QVariant>&& valores, const QDate& hoje)
{
    // The floor of 1 keeps the division defined before any columns are known.
    const int largura = std::max(1, int(m_colunas.size()));
    const int antigas = int(m_linhas.size());
    const int novas = int(valores.size() / largura);
    // The ages depend on the day they are reckoned on: another day rewrites every row.
    const bool mesmodia = hoje == m_hoje;
    m_hoje = hoje;
    // Rows match when every value in the two slices is equal; on another day nothing matches, so
    // every age is recomputed.
    const auto igual = [&](int a, int b) {
        return mesmodia &&
               std::equal(m_valores.cbegin() + qsizetype(a) * largura, m_valores.cbegin() + qsizetype(a + 1) * largura,
                          valores.cbegin() + qsizetype(b) * largura);
    };
    // Without a register column a row's key is its position.
    const auto chave = [&](const QList<QVariant>& l, int i) {
        return m_posregistro >= 0 ? l.at(qsizetype(i) * largura + m_posregistro).toLongLong() : qlonglong(i);
    };
    QList<QVariantMap> linhas(novas);
    // Rows come and go by their register; the rows both lists hold keep their order unless a visit
    // moved, when the rows are compared place by place.
    QSet<qlonglong> velhas, novasp;
    for (int a = 0; a < antigas; ++a)
        velhas.insert(chave(m_valores, a));
    for (int b = 0; b < novas; ++b)
        novasp.insert(chave(valores, b));
    // A repeated register would make the rows ambiguous.
    bool porchave = m_posregistro >= 0 && antigas > 0 && velhas.size() == antigas && novasp.size() == novas;
    if (porchave) {
        // The kept keys must appear in the same order in both lists. With old 5,7,9 and new 7,5,9,
        // the lists differ, so the rows are compared by position instead.
        QList<qlonglong> comunsa, comunsb;
        for (int a = 0; a < antigas; ++a)
            if (novasp.contains(chave(m_valores, a)))
                comunsa << chave(m_valores, a);
        for (int b = 0; b < novas; ++b)
            if (velhas.contains(chave(valores, b)))
                comunsb << chave(valores, b);
        porchave = comunsa == comunsb;
    }
    // Merge walk, where b is both the new index and the grid row. With old 5,7,9 and new 5,9,11: 5
    // is kept; 7 is gone, so grid row 1 is removed; 9 now sits at row 1 and is kept; 11 is
    // inserted at row 2.
    if (porchave) {
        int a = 0, b = 0;
        while (a < antigas || b < novas) {
            if (a < antigas && !novasp.contains(chave(m_valores, a))) {
                // Rows before b already match the new list, so old row a is currently at grid row
                // b.
                DBGrid1->removeRow(b);
                ++a;
            } else if (b < novas && !velhas.contains(chave(valores, b))) {
                DBGrid1->insertRow(b);
                linhas[b] = escreve(b, valores, hoje, false);
                ++b;
            } else {
                // An identical row keeps its map and its cells untouched.
                linhas[b] = igual(a, b) ? std::move(m_linhas[a]) : escreve(b, valores, hoje, true);
                ++a;
                ++b;
            }
        }
    } else {
        // Extends or cuts the grid to the new count. Rows are compared by position, and rows past
        // the old count are written as new.
        DBGrid1->setRowCount(novas);
        for (int b = 0; b < novas; ++b)
            linhas[b] = b < antigas && igual(b, b) ? std::move(m_linhas[b]) : escreve(b, valores, hoje, b < antigas);
    }
    m_linhas = std::move(linhas);
    m_valores = std::move(valores);
}

// Each register is mapped to the first row holding it; registers no longer in the list are
// dropped.
void ListaAgenda::reseleciona(const QList<int>& registros)
{
    // Where the rows come back, and the last of them current, as a new list would select them.
    QList<int> linhas;
    for (int reg : registros)
        for (int i = 0; i < m_linhas.size(); ++i)
            if (m_linhas.at(i).value(kRegistro).toInt() == reg) {
                linhas << i;
                break;
            }
    QItemSelectionModel* s = DBGrid1->selectionModel();
    // Column 1, because column 0 is hidden.
    const QModelIndex atual = linhas.isEmpty() ? QModelIndex() : DBGrid1->model()->index(linhas.last(), 1);
    QList<int> selecionadas;
    for (const QModelIndex& i : s->selectedRows())
        selecionadas << i.row();
    std::sort(selecionadas.begin(), selecionadas.end());
    QList<int> queridas = linhas;
    std::sort(queridas.begin(), queridas.end());
    queridas.erase(std::unique(queridas.begin(), queridas.end()), queridas.end());
    // Skips the work when the grid already has these rows selected and this current cell, so a
    // refresh with no changes emits no selection changes.
    if (s->currentIndex() == atual && selecionadas == queridas)
        return;
    DBGrid1->clearSelection();
    // The current index is reset without touching the selection before the rows are selected
    // again.
    s->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    // Each call adds its row to the selection and makes it current, so the last register ends
    // current.
    for (int i : linhas)
        DBGrid1->setCurrentCell(i, 1, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Keeps the exam maps so quantosexames can count them; the grid shows five of their fields.
void ListaAgenda::abreexames(const QString& medico, const QDate& dia)
{
    m_exames = agenda::examesdodia(medico, dia);
    ui::fillGrid(DBGrid2, m_exames,
                 {QStringLiteral("mex_hora"), QStringLiteral("pc_nome"), QStringLiteral("ex_nome"),
                  QStringLiteral("mex_requisicao"), QStringLiteral("mex_usuario")});
}

// The day grid is fixed at 300 pixels so the exams grid gets the rest.
void ListaAgenda::mostraexames()
{
    DBGrid1->setFixedHeight(300);
    DBGrid2->setVisible(true);
}

// An index out of range, including -1 when there is no current row, gives an empty map.
QVariantMap ListaAgenda::linha(int i) const { return i >= 0 && i < m_linhas.size() ? m_linhas.at(i) : QVariantMap(); }

int ListaAgenda::linhaatual() const { return DBGrid1->currentRow(); }

QVariantMap ListaAgenda::atual() const { return linha(DBGrid1->currentRow()); }

void ListaAgenda::selecionalinha(int i)
{
    DBGrid1->setCurrentCell(i, 1, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Registers in the order the selection model lists the rows; a row without a register gives 0.
QList<int> ListaAgenda::selecionados() const
{
    QList<int> r;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        r << linha(i.row()).value(kRegistro).toInt();
    // The current row last, so that it stays the current one.
    const int atual = linha(DBGrid1->currentRow()).value(kRegistro).toInt();
    // The current register is moved to the end only when its row is selected; removeAll also drops
    // any duplicate of it.
    if (r.removeAll(atual) > 0)
        r << atual;
    return r;
}

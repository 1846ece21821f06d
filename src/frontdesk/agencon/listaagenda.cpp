#include "frontdesk/agencon/listaagenda.h"

#include "foundation/regras/sessao.h"
#include "frontdesk/regras/agenda.h"
#include "platform/ui/grid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kRegistro = QStringLiteral("hp_registro");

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
    PintaAgenda(QTableWidget* grade, const QList<QVariantMap>& linhas)
        : QStyledItemDelegate(grade), m_grade(grade), m_linhas(linhas)
    {
    }
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        if (idx.row() >= m_linhas.size())
            return QStyledItemDelegate::paint(p, opt, idx);
        const QVariantMap& v = m_linhas.at(idx.row());
        const bool selecionada = m_grade->selectionModel()->isRowSelected(idx.row(), QModelIndex());
        const agenda::CorLinha c =
            agenda::cordalinha(v.value(QStringLiteral("hp_status_atend")).toString(),
                               v.value(QStringLiteral("hp_cr")).toString(), selecionada, sessao().usmonitor);
        if (c.padrao)
            return QStyledItemDelegate::paint(p, opt, idx);
        const QColor fundo = c.fundoamarelo ? QColor(Qt::yellow) : QColor(Qt::white);
        p->save();
        p->fillRect(opt.rect.adjusted(-1, -1, 1, 1), fundo);
        p->setPen(cordotexto(c.texto));
        p->drawText(opt.rect.adjusted(1, 1, -1, -1), Qt::AlignLeft | Qt::AlignTop, idx.data().toString());
        p->restore();
    }

private:
    QTableWidget* m_grade;
    const QList<QVariantMap>& m_linhas;
};

struct ColunaAgenda {
    const char* campo;
    const char* titulo;
    int largura;  // 0: the grid's default
};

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
    for (int i = 0; i < int(std::size(kColunas)); ++i)
        if (kColunas[i].largura > 0)
            DBGrid1->setColumnWidth(i, kColunas[i].largura);
    DBGrid1->setItemDelegate(new PintaAgenda(DBGrid1, m_linhas));
    lay->addWidget(DBGrid1, 1);
    DBGrid2 = ui::rowGrid(this, QStringLiteral("DBGrid2"),
                          {QStringLiteral("Hora"), QStringLiteral("Paciente"), QStringLiteral("Nome do Exame"),
                           QStringLiteral("Req."), QStringLiteral("Usuário")},
                          QStringLiteral("Exames do dia"));
    QPalette dica = DBGrid2->palette();
    dica.setColor(QPalette::Base, dica.color(QPalette::ToolTipBase));
    DBGrid2->setPalette(dica);
    DBGrid2->setVisible(false);
    lay->addWidget(DBGrid2, 1);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { emit duplo(); });
}

int ListaAgenda::abre(const QString& medico, const QDate& dia, const QString& prm09, const QDate& hoje)
{
    DBGrid1->setUpdatesEnabled(false);
    DBGrid1->clearSelection();
    m_linhas.clear();
    DBGrid1->setRowCount(0);
    try {
        m_linhas = agenda::visitasdodia(medico, dia, prm09, hoje);
    } catch (...) {
        DBGrid1->setUpdatesEnabled(true);
        throw;
    }
    QStringList campos;
    for (const ColunaAgenda& c : kColunas)
        campos << QString::fromLatin1(c.campo);
    ui::fillGrid(DBGrid1, m_linhas, campos);
    DBGrid1->setUpdatesEnabled(true);
    return m_linhas.size();
}

int ListaAgenda::reabremantendo(const QString& medico, const QDate& dia, const QString& prm09, const QDate& hoje)
{
    const QList<int> antes = selecionados();
    const int n = abre(medico, dia, prm09, hoje);
    for (int reg : antes)
        for (int i = 0; i < m_linhas.size(); ++i)
            if (m_linhas.at(i).value(kRegistro).toInt() == reg) {
                DBGrid1->setCurrentCell(i, 1, QItemSelectionModel::Select | QItemSelectionModel::Rows);
                break;
            }
    return n;
}

void ListaAgenda::abreexames(const QString& medico, const QDate& dia)
{
    m_exames = agenda::examesdodia(medico, dia);
    ui::fillGrid(DBGrid2, m_exames,
                 {QStringLiteral("mex_hora"), QStringLiteral("pc_nome"), QStringLiteral("ex_nome"),
                  QStringLiteral("mex_requisicao"), QStringLiteral("mex_usuario")});
}

void ListaAgenda::mostraexames()
{
    DBGrid1->setFixedHeight(300);
    DBGrid2->setVisible(true);
}

QVariantMap ListaAgenda::linha(int i) const { return i >= 0 && i < m_linhas.size() ? m_linhas.at(i) : QVariantMap(); }

int ListaAgenda::linhaatual() const { return DBGrid1->currentRow(); }

QVariantMap ListaAgenda::atual() const { return linha(DBGrid1->currentRow()); }

void ListaAgenda::selecionalinha(int i)
{
    DBGrid1->setCurrentCell(i, 1, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QList<int> ListaAgenda::selecionados() const
{
    QList<int> r;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        r << linha(i.row()).value(kRegistro).toInt();
    // The current row last, so that it stays the current one.
    const int atual = linha(DBGrid1->currentRow()).value(kRegistro).toInt();
    if (r.removeAll(atual) > 0)
        r << atual;
    return r;
}

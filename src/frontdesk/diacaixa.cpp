/*
 * Shows one day's consultations, urgency accounts, requisitions and stays in four read-only grids.
 * abertura sets the server's date and the pending mode once, then consulta fills every grid. Each
 * grid is filled from agendacaixa::comando for its list, the mode and the private-plan checkbox,
 * with statements kept in m_preparadas. The arrow buttons move the day by one and the PD, BX and
 * TD buttons pick the mode, each followed by a full requery. A click on a row writes a prefixed
 * code into the session's return fields.
 */
#include "frontdesk/diacaixa.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Describes one grid: object name, caption, column titles and result column names, in matching
// order.
struct GradeDia {
    const char* nome;
    const char* rotulo;
    QStringList titulos;
    QStringList colunas;
};

// Takes a copy and lowercases every name, so escolhe can find its lowercase column names such as
// "mex_registro" with indexOf.
QStringList minusculas(QStringList l)
{
    for (QString& s : l)
        s = s.toLower();
    return l;
}

}  // namespace

Tfrmagendaexameconsulta::Tfrmagendaexameconsulta(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmagendaexameconsulta"));
    setWindowTitle(QStringLiteral("Consultar Agenda do Atendimento"));
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    raiz->addLayout(barra);
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"), barra);
    btanterior = new QToolButton(this);
    btanterior->setObjectName(QStringLiteral("btanterior"));
    btanterior->setArrowType(Qt::LeftArrow);
    btanterior->setAccessibleName(QStringLiteral("Dia anterior"));
    lb_dataatual = new QLabel(this);
    lb_dataatual->setObjectName(QStringLiteral("lb_dataatual"));
    btproximo = new QToolButton(this);
    btproximo->setObjectName(QStringLiteral("btproximo"));
    btproximo->setArrowType(Qt::RightArrow);
    btproximo->setAccessibleName(QStringLiteral("Dia seguinte"));
    barra->addWidget(btanterior);
    barra->addWidget(lb_dataatual);
    barra->addWidget(btproximo);
    btpd = ui::botao(this, "btpd", QStringLiteral("PD"), barra);
    btbx = ui::botao(this, "btbx", QStringLiteral("BX"), barra);
    bttd = ui::botao(this, "bttd", QStringLiteral("TD"), barra);
    op_pt = new QCheckBox(QStringLiteral("Somente convênios particulares"), this);
    op_pt->setObjectName(QStringLiteral("op_pt"));
    // Starts checked, so the first query passes true for private plans only.
    op_pt->setChecked(true);
    barra->addWidget(op_pt);
    barra->addStretch();

    const GradeDia grades[] = {
        {"DBGrid1",
         "Consultas Eletivas",
         {"Hora", "Nome do Paciente", "Médico", "Convênio", "Usuario", "ST", "Registro"},
         {"MEX_HORA", "PC_NOME", "RP_NOME", "CV_NOME", "MEX_USUARIO", "MEX_CR", "MEX_REGISTRO"}},
        {"DBGrid2",
         "Urgência",
         {"Hora", "Nome do Paciente", "Médico", "Convênio", "Usuario", "Registro"},
         {"CTPC_HORA", "PC_NOME", "RP_NOME", "CV_NOME", "CTPC_USUARIO", "CTPC_CDATEND"}},
        {"DBGrid3",
         "Requisições",
         {"Hora", "Nome do Paciente", "Convênio", "Prev.entrega", "Prev.Hora", "Usuário", "Dt.entrega", "hr.Entrega",
          "Usuario ent.", "No. Guia", "Registro"},
         {"RQ_HORA", "PC_NOME", "CV_NOME", "RQ_DTENTREGA", "RQ_HRENTREGA", "RQ_USUARIO", "RQ_DTENVIO", "RQ_HRENVIO",
          "RQ_USUARIOENVIO", "RQ_GUIA", "RQ_CODIGO"}},
        {"DBGrid4",
         "Prontuários",
         {"Hora", "Nome do Paciente", "Médico", "Convênio", "Usuario"},
         {"PC_HRADM", "PC_NOME", "RP_NOME", "CV_NOME", "PC_USUARIO"}},
    };
    // Pointers to the four members, in the same order as grades, so the loop stores each new grid
    // in its field.
    QTableWidget** destinos[] = {&DBGrid1, &DBGrid2, &DBGrid3, &DBGrid4};
    for (int i = 0; i < 4; ++i) {
        const GradeDia& d = grades[i];
        auto* rotulo = new QLabel(QString::fromUtf8(d.rotulo), this);
        QTableWidget* g = ui::rowGrid(this, QString::fromLatin1(d.nome), d.titulos, QString::fromUtf8(d.rotulo));
        // The column names are kept as a dynamic property on the grid; consulta and escolhe read
        // them back from it.
        g->setProperty("colunas", minusculas(d.colunas));
        rotulo->setBuddy(g);
        raiz->addWidget(rotulo);
        raiz->addWidget(g, 1);
        *destinos[i] = g;
    }

    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    connect(btanterior, &QToolButton::clicked, this, &Tfrmagendaexameconsulta::anteriorClick);
    connect(btproximo, &QToolButton::clicked, this, &Tfrmagendaexameconsulta::proximoClick);
    for (QPushButton* b : {btpd, btbx, bttd})
        connect(b, &QPushButton::clicked, this, [this, b] { modoClick(b->text()); });
    // Each grid hands back with its own prefix: C, URG, R or PT.
    connect(DBGrid1, &QTableWidget::cellClicked, this,
            [this](int l) { escolhe(DBGrid1, l, QStringLiteral("C"), QStringLiteral("mex_registro")); });
    connect(DBGrid2, &QTableWidget::cellClicked, this,
            [this](int l) { escolhe(DBGrid2, l, QStringLiteral("URG"), QStringLiteral("ctpc_cdatend")); });
    connect(DBGrid3, &QTableWidget::cellClicked, this,
            [this](int l) { escolhe(DBGrid3, l, QStringLiteral("R"), QStringLiteral("rq_codigo")); });
    connect(DBGrid4, &QTableWidget::cellClicked, this,
            [this](int l) { escolhe(DBGrid4, l, QStringLiteral("PT"), QStringLiteral("pc_pront")); });
}

void Tfrmagendaexameconsulta::abertura()
{
    // Later calls return here, so showing the window again keeps the chosen day and mode.
    if (m_mostrada)
        return;
    m_mostrada = true;
    Sessao& s = sessao();
    // Cleared so a window closed without a click hands nothing back.
    s.retcodigo.clear();
    s.rettexto.clear();
    // The day comes from the database server's clock, not the local one.
    m_dia = DM().dataservidor().date();
    m_modo = agendacaixa::Modo::Pendentes;
    consulta();
}

void Tfrmagendaexameconsulta::consulta()
{
    lb_dataatual->setText(text::dateText(m_dia));
    const bool particulares = op_pt->isChecked();
    const std::pair<agendacaixa::Lista, QTableWidget*> listas[] = {
        {agendacaixa::Lista::Prontuarios, DBGrid4},
        {agendacaixa::Lista::Contas, DBGrid2},
        {agendacaixa::Lista::Requisicoes, DBGrid3},
        {agendacaixa::Lista::Consultas, DBGrid1},
    };
    for (const auto& [lista, grade] : listas) {
        const QString sql = agendacaixa::comando(lista, m_modo, particulares);
        // Each list's statement takes the shown day as :dia.
        const db::Linhas linhas = m_preparadas(DM().bdqhm(), sql).linhas({{QStringLiteral("dia"), m_dia}});
        // Names resolved once for all the rows; the rows are read by position.
        QList<int> posicoes;
        for (const QString& c : grade->property("colunas").toStringList())
            posicoes << linhas.posicao(c);
        // The stay's number is handed back, not shown.
        const int pront = lista == agendacaixa::Lista::Prontuarios ? linhas.posicao(u"pc_pront") : -1;
        const int n = int(linhas.size());
        // The row count follows the result, so a day with no rows leaves the grid empty.
        grade->clearContents();
        grade->setRowCount(n);
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < posicoes.size(); ++c) {
                const int i = posicoes.at(c);
                // A column missing from the result gives an empty cell instead of failing.
                auto* item = new QTableWidgetItem(i >= 0 ? ui::cellText(linhas.valor(r, i)) : QString());
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                // The hidden stay number goes on the first cell only, which is where escolhe reads
                // it.
                if (c == 0 && pront >= 0)
                    item->setData(Qt::UserRole, linhas.valor(r, pront));
                grade->setItem(r, c, item);
            }
        }
    }
}

void Tfrmagendaexameconsulta::modoClick(const QString& sigla)
{
    m_modo = agendacaixa::modo(sigla);
    consulta();
}

void Tfrmagendaexameconsulta::anteriorClick()
{
    m_dia = m_dia.addDays(-1);
    consulta();
}

void Tfrmagendaexameconsulta::proximoClick()
{
    m_dia = m_dia.addDays(1);
    consulta();
}

void Tfrmagendaexameconsulta::escolhe(QTableWidget* grade, int linha, const QString& prefixo, const QString& coluna)
{
    QString codigo;
    // Stays read the hidden value from column 0. The other grids look up their column's index in
    // the stored names.
    if (coluna == QLatin1String("pc_pront")) {
        if (QTableWidgetItem* it = grade->item(linha, 0))
            codigo = it->data(Qt::UserRole).toString().trimmed();
    } else {
        const int c = grade->property("colunas").toStringList().indexOf(coluna);
        // If the name is not found, indexOf gives -1, QTableWidget::item returns null, and nothing
        // is handed back.
        if (QTableWidgetItem* it = grade->item(linha, c))
            codigo = it->text().trimmed();
    }
    // An empty code leaves the session's return fields untouched.
    if (codigo.isEmpty())
        return;
    Sessao& s = sessao();
    // E.g. a requisition coded "123" sets retcodigo to "R123" and rettexto to "123".
    s.retcodigo = prefixo + codigo;
    s.rettexto = codigo;
}

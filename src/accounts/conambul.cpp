/*
 * Runs a two-step, read-only lookup of ambulatory accounts. Pressing Enter in the name field fills
 * the patient model through contasamb::pacientesnome. Consultar Contas then takes pc_mat from the
 * current patient row and fills the account model through contasamb::contaspaciente. Both grids
 * view ModeloConsulta models owned by the window and opened on DM().bdqhm(). Column titles are set
 * by position after each successful open, and Nova Pesquisa and the destructor close both models.
 */
#include "accounts/conambul.h"

#include "accounts/regras/consultacontas.h"

#include "foundation/consulta.h"
#include "foundation/regras/dmbase.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Shared setup for both grids: read-only, whole-row single selection, no row numbers, last column
// stretched to the width.
QTableView* gradeconta(QWidget* pai, const char* nome, const QString& acessivel)
{
    auto* g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setAccessibleName(acessivel);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The i-th title labels the i-th column, so the list order must follow the column order of the
// query the model was opened with.
void titulos(ModeloConsulta* m, const QStringList& t)
{
    for (int i = 0; i < t.size(); ++i)
        m->setHeaderData(i, Qt::Horizontal, t[i]);
}

}  // namespace

// Both models are parented to the window and attached to their views here, before any query is
// opened.
Tfrmconsultacontaambulatorio::Tfrmconsultacontaambulatorio(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmconsultacontaambulatorio"));
    setWindowTitle(QStringLiteral("Consultar Contas Ambulatoriais"));
    auto* raiz = new QVBoxLayout(this);
    auto* rotulo = new QLabel(QStringLiteral("Nome para Pesquisa"), this);
    EditNome = new ui::Edit(this);
    EditNome->setObjectName(QStringLiteral("EditNome"));
    EditNome->setUpperCase(true);
    EditNome->setSwallowEnter(true);
    ui::rotula(rotulo, EditNome);
    raiz->addWidget(rotulo);
    raiz->addWidget(EditNome);
    DBGrid1 = gradeconta(this, "DBGrid1", QStringLiteral("Pacientes"));
    DBGrid2 = gradeconta(this, "DBGrid2", QStringLiteral("Contas do paciente"));
    m_pacientes = new ModeloConsulta(this);
    m_contas = new ModeloConsulta(this);
    DBGrid1->setModel(m_pacientes);
    DBGrid2->setModel(m_contas);
    raiz->addWidget(DBGrid1, 1);
    raiz->addWidget(DBGrid2, 1);
    auto* botoes = new QHBoxLayout;
    btconsultar = ui::botao(this, "btconsultar", QStringLiteral("&Consultar Contas"), botoes);
    btnova = ui::botao(this, "btnova", QStringLiteral("&Nova Pesquisa"), botoes);
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"), botoes);
    raiz->addLayout(botoes);
    resize(900, 600);
    // Enter in the name field is the only trigger for the patient search; no button starts it.
    connect(EditNome, &ui::Edit::enterPressed, this, &Tfrmconsultacontaambulatorio::EditNomeEnter);
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmconsultacontaambulatorio::btconsultarClick);
    connect(btnova, &QPushButton::clicked, this, &Tfrmconsultacontaambulatorio::btnovaClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrmconsultacontaambulatorio::~Tfrmconsultacontaambulatorio()
{
    // Closes the accounts model before the patients model, the same order btnovaClick uses.
    m_contas->fecha();
    m_pacientes->fecha();
}

void Tfrmconsultacontaambulatorio::abertura()
{
    // Each opening clears the name but leaves both grids as they were.
    EditNome->clear();
    EditNome->setFocus();
}

void Tfrmconsultacontaambulatorio::EditNomeEnter()
{
    try {
        // The name is passed as typed; pacientesnome returns the SQL and its parameters together,
        // and abre runs them.
        const contasamb::Consulta c = contasamb::pacientesnome(EditNome->text());
        m_pacientes->abre(DM().bdqhm(), c.sql, c.parametros);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        // On error the titles are not applied and no row is selected, so the grid keeps whatever
        // state abre left.
        return;
    }
    titulos(m_pacientes, {QStringLiteral("Matr."), QStringLiteral("Nome do Paciente"), QStringLiteral("Últ.Consulta"),
                          QStringLiteral("Últ. Internação"), QStringLiteral("Endereço"), QStringLiteral("C.P.F."),
                          QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("Telefone")});
    // Selecting row 0 gives btconsultarClick a valid current index right after a search.
    if (m_pacientes->rowCount() > 0)
        DBGrid1->selectRow(0);
}

void Tfrmconsultacontaambulatorio::btconsultarClick()
{
    // With no current patient, mat is empty and contaspaciente is still called with it.
    const QModelIndex atual = DBGrid1->currentIndex();
    const QString mat = atual.isValid() ? m_pacientes->texto(atual.row(), QStringLiteral("pc_mat")) : QString();
    try {
        const contasamb::Consulta c = contasamb::contaspaciente(mat);
        m_contas->abre(DM().bdqhm(), c.sql, c.parametros);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    titulos(m_contas,
            {QStringLiteral("No.Atend."), QStringLiteral("Data"), QStringLiteral("Docto."), QStringLiteral("Guia"),
             QStringLiteral("Vl.Medicação"), QStringLiteral("Vl.Taxas"), QStringLiteral("Dt.Pagto."),
             QStringLiteral("Valor Pago"), QStringLiteral("Convênio"), QStringLiteral("procedimento  Realizado")});
}

void Tfrmconsultacontaambulatorio::btnovaClick()
{
    // Closes accounts, then patients, and resets the name field for a fresh search.
    m_contas->fecha();
    m_pacientes->fecha();
    EditNome->clear();
    EditNome->setFocus();
}

/*
 * Builds and runs the requisitions-by-patient window: an upper grid of patients found by name and
 * a lower grid of one patient's requisitions in a period. Enter in the name field fills the
 * patient grid and selects its first row, and clicking a patient copies its name back into the
 * field. "Consultar" checks the period, loads the current patient's requisitions and remembers
 * that patient's name. A double click on a requisition opens the requisition window with its
 * number and that remembered name. "Nova Consulta" clears the requisitions and the name, but keeps
 * the patient list.
 */
#include "frontdesk/ultreq.h"

#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "frontdesk/formulario.h"
#include "frontdesk/regras/requisicao.h"
#include "platform/text/dates.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTableWidget>
#include <QVBoxLayout>
#include <iterator>

namespace {

// Makes an empty read-only grid with one column per title that selects one whole row at a time;
// the preenche overloads add the rows later.
QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setAccessibleName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

// Dates go through text::dateText. Every other value uses toString, so a missing field, an invalid
// QVariant, shows as an empty cell.
QString textodacelula(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate ? text::dateText(v.toDate()) : v.toString();
}

// Sets the row count first, so every setItem falls inside the table; items already in place are
// replaced. Columns follow the order of campos, and a key missing from a row's map gives an empty
// cell.
void preenche(QTableWidget* g, const QList<QVariantMap>& linhas, const QStringList& campos)
{
    g->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i)
        for (int c = 0; c < campos.size(); ++c)
            g->setItem(i, c, new QTableWidgetItem(textodacelula(linhas.at(i).value(campos.at(c)))));
}

void preenche(QTableWidget* g, const requisicao::RequisicoesDoPaciente& r)
{
    using C = requisicao::RequisicoesDoPaciente;
    // Six fields, in the order of DBGrid1's six headers.
    static constexpr C::Campo kCampos[] = {C::CODIGO, C::DATA, C::HORA, C::CONVENIO, C::MEDICO, C::USUARIO};
    g->setRowCount(r.quantas());
    for (int i = 0; i < r.quantas(); ++i)
        for (int c = 0; c < int(std::size(kCampos)); ++c)
            g->setItem(i, c, new QTableWidgetItem(textodacelula(r.valor(i, kCampos[c]))));
}

// Seven keys, in the order of DBGrid2's seven headers.
const QStringList kCamposPac = {"pc_mat", "pc_nome", "pc_end", "pc_bairro", "pc_fone", "pc_ultcon", "pc_ultint"};

}  // namespace

Tfrmultrequisicoes::Tfrmultrequisicoes(QWidget* parent) : QDialog(parent)
{
    QVBoxLayout* raiz = Formulario::prepara(this, "frmultrequisicoes", QString::fromUtf8("Requisições por Paciente"));
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    Formulario f(this, g);
    EditNome = f.edit("EditNome", 50, true);
    f.linha(QStringLiteral("Nome do Paciente"), {EditNome});
    ed_dtinicio = f.data("ed_dtinicio");
    ed_dtfinal = f.data("ed_dtfinal");
    f.linha(QString::fromUtf8("Período da Movimentação"), {ed_dtinicio, ed_dtfinal});
    DBGrid2 = grade(this, "DBGrid2",
                    {QString::fromUtf8("Matrícula"), QStringLiteral("Nome do Paciente"), QString::fromUtf8("Endereço"),
                     QStringLiteral("Bairro"), QStringLiteral("Telefone"), QString::fromUtf8("Última Consulta"),
                     QString::fromUtf8("Última Internação")});
    raiz->addWidget(DBGrid2);
    DBGrid1 =
        grade(this, "DBGrid1",
              {QString::fromUtf8("Requisição"), QStringLiteral("Data"), QStringLiteral("Hora"),
               QString::fromUtf8("Convênio"), QString::fromUtf8("Médico Solicitante"), QString::fromUtf8("Usuário")});
    raiz->addWidget(DBGrid1);
    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btconsultar = f.botao("btconsultar", QStringLiteral("&Consultar"));
    btnova = f.botao("btnova", QStringLiteral("&Nova Consulta"));
    btsair = f.botao("btsair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btconsultar, btnova, btsair})
        botoes->addWidget(b);
    const QDate hoje = QDate::currentDate();
    // The start date is 366 days before today, so the default period covers a full year whatever
    // its length.
    ed_dtinicio->setValue(hoje.addDays(-366));
    ed_dtfinal->setValue(hoje);
    EditNome->setSwallowEnter(true);
    connect(EditNome, &ui::Edit::enterPressed, this, &Tfrmultrequisicoes::EditNomeEnter);
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmultrequisicoes::btconsultarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    // Only the requisition side is reset. m_pacientes and the patient grid stay, so a new
    // Consultar can reuse the current patient row.
    connect(btnova, &QPushButton::clicked, this, [this] {
        m_requisicoes.limpa();
        m_nomelistado.clear();
        DBGrid1->setRowCount(0);
        EditNome->clear();
        EditNome->setFocus();
    });
    // The bounds check ignores clicks outside the rows loaded into m_pacientes.
    connect(DBGrid2, &QTableWidget::cellClicked, this, [this](int linha) {
        if (linha >= 0 && linha < m_pacientes.size())
            EditNome->setText(m_pacientes.at(linha).value(QStringLiteral("pc_nome")).toString());
    });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &Tfrmultrequisicoes::DBGrid1DblClick);
    for (ui::DateField* d : {ed_dtinicio, ed_dtfinal})
        connect(d, &ui::Edit::exited, this, [this, d] {
            // An empty date is accepted when the field is left; only text that is present and does
            // not read as a date is refused.
            if (!text::dateIsEmpty(d->text()) && !text::readDate(d->text()).isValid()) {
                ui::mensagem(QString::fromUtf8("Data Inválida !"), ui::MessageKind::Warning, this);
                d->setFocus();
            }
        });
    EditNome->setFocus();
}

void Tfrmultrequisicoes::EditNomeEnter()
{
    // Each Enter replaces the list. With no match the grid has no rows and no current cell, and
    // Consultar then clears the requisitions.
    m_pacientes = requisicao::pacientespornome(DM().bdqhm(), EditNome->text());
    preenche(DBGrid2, m_pacientes, kCamposPac);
    if (!m_pacientes.isEmpty())
        DBGrid2->setCurrentCell(0, 0);
}

void Tfrmultrequisicoes::btconsultarClick()
{
    // A date typed and never left is read as leaving it would read it.
    for (ui::DateField* d : {ed_dtinicio, ed_dtfinal})
        if (!text::dateIsEmpty(d->text()) && !text::readDate(d->text()).isValid()) {
            ui::mensagem(QString::fromUtf8("Data Inválida !"), ui::MessageKind::Warning, this);
            d->setFocus();
            return;
        }
    const QDate inicio = text::readDate(ed_dtinicio->text()), fim = text::readDate(ed_dtfinal->text());
    if (fim < inicio) {
        ui::mensagem(QStringLiteral("Data Inicial Superior a data final !"), ui::MessageKind::Warning, this);
        ed_dtinicio->setFocus();
        return;
    }
    // With no patient listed there is nothing to look for.
    const int linha = DBGrid2->currentRow();
    if (linha < 0 || linha >= m_pacientes.size()) {
        m_requisicoes.limpa();
        m_nomelistado.clear();
        DBGrid1->setRowCount(0);
        return;
    }
    // The patient is looked up by pc_mat, not by name, so two patients with the same name stay
    // apart.
    m_requisicoes.le(DM().bdqhm(), m_pacientes.at(linha).value(QStringLiteral("pc_mat")).toString(), inicio, fim);
    // The name is saved together with the loaded requisitions. A later double click then names
    // this patient even if the patient grid's cursor has moved.
    m_nomelistado = m_pacientes.at(linha).value(QStringLiteral("pc_nome")).toString();
    preenche(DBGrid1, m_requisicoes);
}

void Tfrmultrequisicoes::DBGrid1DblClick()
{
    const int r = DBGrid1->currentRow();
    // The guard covers a double click when no requisition is loaded or no row is current.
    if (r < 0 || r >= m_requisicoes.quantas())
        return;
    const QString numero = m_requisicoes.valor(r, requisicao::RequisicoesDoPaciente::CODIGO).toString();
    // The requisition's own patient, not the row the cursor moved to in the patient list.
    const QString nome = m_nomelistado;
    // The lambda fills ed_requisicao and ed_pac in the window opened as
    // Tfrmconsultarequisicaoexame.
    executajanela(
        QStringLiteral("Tfrmconsultarequisicaoexame"),
        [&](QDialog& j) {
            definetexto(j, QStringLiteral("ed_requisicao"), numero);
            definetexto(j, QStringLiteral("ed_pac"), nome);
        },
        this);
}

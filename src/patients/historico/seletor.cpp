/*
 * Builds the period group used by the history windows, and the patient picker. The picker searches
 * by the start of a name on Enter and by code on leaving the code field; both hand a reader to
 * mostra, which runs it, reports a database error, fills DBGrid2 and selects its first row. codigo
 * and nome then read columns 0 and 1 of whatever row is current.
 */
#include "patients/historico/seletor.h"
#include "platform/ui/limite.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "patients/regras/historico.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// The fields come back through the reference parameters, so the caller's members are set by the
// call; both fields and the "A" label are children of the group.
QGroupBox* grupoperiodo(QWidget* pai, ui::DateField*& inicio, ui::DateField*& fim)
{
    auto* grupo = new QGroupBox(QStringLiteral("Período da Movimentação"), pai);
    auto* lay = new QHBoxLayout(grupo);
    inicio = new ui::DateField(grupo);
    inicio->setObjectName(QStringLiteral("ed_dtinicio"));
    inicio->setAccessibleName(QStringLiteral("Início do período"));
    fim = new ui::DateField(grupo);
    fim->setObjectName(QStringLiteral("ed_dtfinal"));
    fim->setAccessibleName(QStringLiteral("Fim do período"));
    lay->addWidget(inicio);
    lay->addWidget(new QLabel(QStringLiteral("A"), grupo));
    lay->addWidget(fim);
    return grupo;
}

SeletorPaciente::SeletorPaciente(QWidget* parent, int copianome) : QWidget(parent), m_copianome(copianome)
{
    setObjectName(QStringLiteral("seletorpaciente"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* linha = new QHBoxLayout;
    lay->addLayout(linha);
    ed_mat = new ui::Edit(this);
    ed_mat->setObjectName(QStringLiteral("ed_mat"));
    ed_mat->setUpperCase(true);
    // Six characters, the width pesquisacodigo pads a code to.
    ui::limitLength(ed_mat, 6);
    ed_mat->setSwallowEnter(true);
    auto* lbmat = new QLabel(QStringLiteral("Codigo"), this);
    ui::rotula(lbmat, ed_mat);
    EditNome = new ui::Edit(this);
    EditNome->setObjectName(QStringLiteral("EditNome"));
    EditNome->setUpperCase(true);
    EditNome->setSwallowEnter(true);
    auto* lbnome = new QLabel(QStringLiteral("Nome do Paciente"), this);
    ui::rotula(lbnome, EditNome);
    linha->addWidget(lbmat);
    linha->addWidget(ed_mat);
    linha->addWidget(lbnome);
    linha->addWidget(EditNome, 1);
    DBGrid2 = ui::rowGrid(this, QStringLiteral("DBGrid2"),
                          {QStringLiteral("Matrícula"), QStringLiteral("Nome do Paciente"), QStringLiteral("Endereço"),
                           QStringLiteral("Bairro"), QStringLiteral("Telefone"), QStringLiteral("Última Consulta"),
                           QStringLiteral("Última Internação")},
                          QStringLiteral("Pacientes"));
    lay->addWidget(DBGrid2);

    connect(EditNome, &ui::Edit::enterPressed, this, &SeletorPaciente::pesquisanome);
    connect(DBGrid2, &QTableWidget::cellClicked, this, [this](int linha, int) {
        // Only column 1, the name, is copied, cut to m_copianome characters: with 30, a
        // 40-character name comes back as its first 30. nomeescolhido is emitted even when that
        // cell has no item.
        if (QTableWidgetItem* item = DBGrid2->item(linha, 1))
            EditNome->setText(item->text().left(m_copianome));
        emit nomeescolhido();
    });
    // Clicking the code field empties it, ready for a new code.
    connect(ed_mat, &ui::Edit::clicked, ed_mat, &QLineEdit::clear);
    connect(ed_mat, &ui::Edit::enterPressed, this, &SeletorPaciente::codigoconfirmado);
    connect(ed_mat, &ui::Edit::exited, this, [this] {
        // A blank code leaves the grid as it was; any other text starts the code search.
        if (!ed_mat->text().trimmed().isEmpty())
            pesquisacodigo(ed_mat->text());
    });
}

void SeletorPaciente::mostra(const std::function<QList<QVariantMap>()>& le)
{
    QList<QVariantMap> r;
    try {
        // On a database error r stays empty, so after the message the grid is filled from no rows.
        r = le();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    ui::fillGrid(DBGrid2, r, historico::colunaspaciente());
    if (!r.isEmpty())
        DBGrid2->selectRow(0);
}

void SeletorPaciente::pesquisanome()
{
    const QString inicio = EditNome->text();
    mostra([&] { return historico::pacientesnome(DM().bdqhm(), inicio); });
}

void SeletorPaciente::pesquisacodigo(const QString& codigo)
{
    // The code is zero-filled to six digits, e.g. "42" to "000042", and written back so the field
    // shows what was searched.
    const QString mat = zerosesquerda(codigo.trimmed(), 6);
    ed_mat->setText(mat);
    mostra([&] { return historico::pacientecodigo(DM().bdqhm(), mat); });
}

QString SeletorPaciente::codigo() const
{
    // currentRow is -1 with no current row, which gives an empty string; Tfrmprocedpaciente tests
    // that to decide whether a patient was picked.
    const int l = DBGrid2->currentRow();
    QTableWidgetItem* item = l >= 0 ? DBGrid2->item(l, 0) : nullptr;
    return item ? item->text() : QString();
}

QString SeletorPaciente::nome() const
{
    const int l = DBGrid2->currentRow();
    QTableWidgetItem* item = l >= 0 ? DBGrid2->item(l, 1) : nullptr;
    return item ? item->text() : QString();
}

int SeletorPaciente::linhas() const { return DBGrid2->rowCount(); }

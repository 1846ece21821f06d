/*
 * A window for the agenda notes kept per physician and date. A four-digit physician code resolves
 * to a name in lb_medico, and a date and a note text complete the fields. The two ordering buttons
 * call lista, which reads agendamedica::lista with the typed code into `linhas` and the grid. A
 * click, or Enter, on a row copies that note back into the fields. Alterar and Excluir call
 * permitido, which reads the permission from whether btgravar is enabled and otherwise warns.
 */
#include "foundation/escritorio/agmed.h"
#include "foundation/pesquisacodigo.h"
#include "platform/ui/limite.h"

#include "foundation/janelas.h"
#include "foundation/regras/agendamedica.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"
#include "platform/ui/memo.h"
#include "platform/ui/texto.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The most characters the note text may hold.
constexpr int kAgmdMaxTexto = 390;
}

Tfrmagendamedica::Tfrmagendamedica(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmagendamedica"));
    setWindowTitle(QStringLiteral("Agenda Médica"));

    btgravar = new QPushButton(QStringLiteral("&incluir"), this);
    btgravar->setObjectName(QStringLiteral("btgravar"));
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    btordmedico = new QPushButton(QStringLiteral("Ordernar por Medico"), this);
    btordmedico->setObjectName(QStringLiteral("btordmedico"));
    btorddata = new QPushButton(QStringLiteral("Ordernar por Data"), this);
    btorddata->setObjectName(QStringLiteral("btorddata"));
    btexcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    btexcluir->setObjectName(QStringLiteral("btexcluir"));
    btalterar = new QPushButton(QStringLiteral("&Alterar"), this);
    btalterar->setObjectName(QStringLiteral("btalterar"));
    auto* barra = new QHBoxLayout;
    // Auto-default is off, so Enter in a field presses none of these buttons.
    for (QPushButton* b : {btgravar, btsair, btordmedico, btorddata, btexcluir, btalterar}) {
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    barra->addStretch();

    ed_medico = new ui::CodeField(this);
    ed_medico->setObjectName(QStringLiteral("ed_medico"));
    ui::limitLength(ed_medico, 4);
    ed_medico->setMaximumWidth(60);
    // Codes are digits; Backspace and Delete still edit.
    ed_medico->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), ed_medico));
    pesqmedico = new QPushButton(QStringLiteral("&1"), this);
    pesqmedico->setObjectName(QStringLiteral("pesqmedico"));
    pesqmedico->setAutoDefault(false);
    pesqmedico->setAccessibleName(QStringLiteral("Consultar médicos"));
    pesqmedico->setMaximumWidth(40);
    lb_medico = new QLineEdit(this);
    lb_medico->setObjectName(QStringLiteral("lb_medico"));
    lb_medico->setReadOnly(true);
    lb_medico->setFocusPolicy(Qt::NoFocus);
    lb_medico->setAccessibleName(QStringLiteral("Nome do médico"));
    // The name comes from agendamedica::nomemedico. The missing-code message is empty here,
    // whereas the limit window uses "Médico não existe".
    ed_medico->setCodeWidth(4)
        .setReader([](const QString& c) { return agendamedica::nomemedico(DM().bdqhm(), c); })
        .setMissing(QString())
        .setNameTarget(lb_medico)
        .setClearsNameWhenEmpty(true);
    ed_data = new ui::DateField(this);
    ed_data->setObjectName(QStringLiteral("ed_data"));
    ed_texto = new ui::Memo(this);
    ed_texto->setObjectName(QStringLiteral("ed_texto"));
    ui::limitLength(ed_texto, kAgmdMaxTexto);
    ed_texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* form = new QFormLayout;
    auto* linhamedico = new QHBoxLayout;
    linhamedico->addWidget(ed_medico);
    linhamedico->addWidget(pesqmedico);
    linhamedico->addWidget(lb_medico, 1);
    auto* lm = new QLabel(QStringLiteral("Médico"), this);
    ui::rotula(lm, ed_medico);
    form->addRow(lm, linhamedico);
    auto* ld = new QLabel(QStringLiteral("Data"), this);
    ui::rotula(ld, ed_data);
    form->addRow(ld, ed_data);
    auto* lt = new QLabel(QStringLiteral("Agenda"), this);
    ui::rotula(lt, ed_texto);
    form->addRow(lt, ed_texto);

    auto* grupo = new QGroupBox(QStringLiteral("Para acessar a agenda clique no dia selecionado "), this);
    auto* gl = new QVBoxLayout(grupo);
    DBGrid1 = ui::rowGrid(grupo, QStringLiteral("DBGrid1"),
                          {QStringLiteral("Data"), QStringLiteral("Médico"), QStringLiteral("USU")},
                          QStringLiteral("Agenda dos médicos"));
    // Fixed widths for the date column and the physician's name column.
    DBGrid1->setColumnWidth(0, 100);
    DBGrid1->setColumnWidth(1, 320);
    gl->addWidget(DBGrid1);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(barra);
    lay->addLayout(form);
    lay->addWidget(grupo, 1);
    resize(640, 560);

    ed_medico->setSwallowEnter(true);
    ed_data->setSwallowEnter(true);
    // A click in the code field empties it, so a new code can be typed straight away.
    connect(ed_medico, &ui::Edit::clicked, ed_medico, &QLineEdit::clear);
    connect(ed_medico, &ui::Edit::enterPressed, this, [this] { ed_data->setFocus(Qt::TabFocusReason); });
    connect(ed_data, &ui::Edit::enterPressed, this, [this] { ed_texto->setFocus(Qt::TabFocusReason); });
    connect(ed_data, &ui::Edit::exited, this, &Tfrmagendamedica::ed_dataExit);
    connect(pesqmedico, &QPushButton::clicked, this, &Tfrmagendamedica::pesqmedicoClick);
    connect(btordmedico, &QPushButton::clicked, this, &Tfrmagendamedica::btordmedicoClick);
    connect(btorddata, &QPushButton::clicked, this, &Tfrmagendamedica::btorddataClick);
    connect(btalterar, &QPushButton::clicked, this, &Tfrmagendamedica::btalterarClick);
    connect(btexcluir, &QPushButton::clicked, this, &Tfrmagendamedica::btexcluirClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    // A click chooses a note; Enter on a row does the same from the keyboard.
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int linha, int) { DBGrid1CellClick(linha); });
    connect(DBGrid1, &QTableWidget::cellActivated, this, [this](int linha, int) { DBGrid1CellClick(linha); });
    pesqmedico->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultaresp")));
}

void Tfrmagendamedica::ed_dataExit()
{
    // A date still showing the empty mask text kEmptyDate counts as untouched, and nothing is
    // checked.
    if (ed_data->displayText() == text::kEmptyDate)
        return;
    if (ed_data->isEmpty()) {
        ed_data->clear();
        return;
    }
    // An invalid date only triggers a warning; the field keeps what was typed.
    if (!ed_data->isValid())
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
}

void Tfrmagendamedica::pesqmedicoClick()
{
    // Only a code chosen in this lookup, never one an earlier window left behind.
    if (const std::optional<QString> codigo = escolhenajanela(QStringLiteral("TFrmconsultaresp"), {}, this))
        ed_medico->setText(*codigo);
    // Focus returns to the code whether or not a physician was chosen.
    ed_medico->setFocus(Qt::OtherFocusReason);
}

void Tfrmagendamedica::lista(bool pormedico)
{
    try {
        // The typed physician code is passed in even when it is empty. The flag picks between
        // ordering by physician and ordering by date.
        linhas = agendamedica::lista(DM().bdqhm(), pormedico ? agendamedica::Ordem::Medico : agendamedica::Ordem::Data,
                                     ed_medico->text());
    } catch (const db::DbError& e) {
        // On a database error, both linhas and the grid end up empty.
        linhas.clear();
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    ui::fillGrid(DBGrid1, linhas,
                 {QStringLiteral("agmd_data"), QStringLiteral("rp_nome"), QStringLiteral("agmd_usuario")});
}

void Tfrmagendamedica::btordmedicoClick() { lista(true); }

void Tfrmagendamedica::btorddataClick() { lista(false); }

void Tfrmagendamedica::DBGrid1CellClick(int linha)
{
    // A row index outside linhas leaves the fields as they are.
    if (linha < 0 || linha >= linhas.size())
        return;
    const QVariantMap& l = linhas.at(linha);
    ed_medico->setText(l.value(QStringLiteral("agmd_medico")).toString());
    // agmd_data is converted with toDate before it goes into the date field.
    ed_data->setValue(l.value(QStringLiteral("agmd_data")).toDate());
    ui::setPlainText(ed_texto, l.value(QStringLiteral("agmd_texto")).toString());
}

bool Tfrmagendamedica::permitido()
{
    // The state of btgravar stands for permission: when it is enabled the user may go on;
    // otherwise the warning is shown and false is returned.
    if (btgravar->isEnabled())
        return true;
    ui::mensagem(QStringLiteral("Usuário não tem permissão para excluir agendamento"), ui::MessageKind::Warning, this);
    return false;
}

// Only the permission check runs, and a permitted user sees no message.
void Tfrmagendamedica::btalterarClick() { permitido(); }

// Like Alterar, this button warns only when btgravar is disabled.
void Tfrmagendamedica::btexcluirClick() { permitido(); }

/*
 * Two windows for the logged professional's own appointments. Tfrmagendacompromisso lists the
 * appointments that compromissos::dia returns for sessao().usresp on the calendar's selected date.
 * It keeps those rows in `linhas`, so the grid's row index picks the map whose text is shown
 * below. Its three delete buttons all go through exclui, which passes the selected row and a mode
 * to compromissos::exclui and then lists the day again. Tfrmagendacompromissonovo takes a date, a
 * time and a text, checks them with compromissos::falta and stores them with compromissos::grava.
 * Each window runs FormShow from abertura to set its starting state.
 */
#include "foundation/escritorio/agcomp.h"
#include "platform/ui/limite.h"
#include "foundation/escritorio/agcpnv.h"

#include "foundation/janelas.h"
#include "foundation/princip.h"
#include "foundation/regras/compromissos.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"
#include "platform/ui/memo.h"
#include "platform/ui/texto.h"

#include <QCalendarWidget>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The most characters a new appointment's text may hold; it is applied to ed_texto in
// Tfrmagendacompromissonovo.
constexpr int kAgcpMaxTexto = 699;
}

Tfrmagendacompromisso::Tfrmagendacompromisso(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmagendacompromisso"));
    setWindowTitle(QStringLiteral("Agendamento de Compromissos"));

    btnovo = new QPushButton(QStringLiteral("&Novo Compromisso"), this);
    btnovo->setObjectName(QStringLiteral("btnovo"));
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    btexcluir = new QPushButton(QStringLiteral("&Excluir Compromisso"), this);
    btexcluir->setObjectName(QStringLiteral("btexcluir"));
    btexcluirdia = new QPushButton(QStringLiteral("&Apagar Todos Comp. do Dia"), this);
    btexcluirdia->setObjectName(QStringLiteral("btexcluirdia"));
    btexcluirtodos = new QPushButton(QStringLiteral("Apagar todos os Compromissos"), this);
    btexcluirtodos->setObjectName(QStringLiteral("btexcluirtodos"));
    auto* barra = new QHBoxLayout;
    // Auto-default is turned off, so Enter in the window presses none of these buttons.
    for (QPushButton* b : {btnovo, btsair, btexcluir, btexcluirdia, btexcluirtodos}) {
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    barra->addStretch();

    auto* grupo = new QGroupBox(QStringLiteral("Visualização da Agenda"), this);
    auto* gl = new QVBoxLayout(grupo);
    gl->addWidget(new QLabel(QStringLiteral("Para Visualizar/Atualizar Compromisso Clique Duplo."), grupo));
    gl->addWidget(new QLabel(QStringLiteral("Para Excluir Compromisso Selecione e clique no botão Excluir"), grupo));
    CALEND = new QCalendarWidget(grupo);
    CALEND->setObjectName(QStringLiteral("CALEND"));
    CALEND->setAccessibleName(QStringLiteral("Calendário"));
    CALEND->setGridVisible(true);
    // The grid has two columns, which listadia fills from agcp_data and agcp_hora.
    DBGrid1 = ui::rowGrid(grupo, QStringLiteral("DBGrid1"), {QStringLiteral("DATA"), QStringLiteral("HORA")},
                          QStringLiteral("Compromissos do dia"));
    texto = new QPlainTextEdit(grupo);
    texto->setObjectName(QStringLiteral("texto"));
    texto->setReadOnly(true);
    texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    texto->setAccessibleName(QStringLiteral("Compromisso"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(CALEND);
    linha->addWidget(DBGrid1, 1);
    gl->addLayout(linha);
    gl->addWidget(texto, 1);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(barra);
    lay->addWidget(grupo, 1);
    resize(720, 560);

    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnovo, &QPushButton::clicked, this, &Tfrmagendacompromisso::btnovoClick);
    connect(btexcluir, &QPushButton::clicked, this, &Tfrmagendacompromisso::btexcluirClick);
    connect(btexcluirdia, &QPushButton::clicked, this, &Tfrmagendacompromisso::btexcluirdiaClick);
    connect(btexcluirtodos, &QPushButton::clicked, this, &Tfrmagendacompromisso::btexcluirtodosClick);
    // A click lists the day again even when it is the day already shown; the keys move the day too.
    connect(CALEND, &QCalendarWidget::clicked, this, &Tfrmagendacompromisso::listadia);
    connect(CALEND, &QCalendarWidget::selectionChanged, this, &Tfrmagendacompromisso::listadia);
    // Both a double-click and activation from the keyboard show the row's text.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &Tfrmagendacompromisso::DBGrid1DblClick);
    connect(DBGrid1, &QTableWidget::cellActivated, this, &Tfrmagendacompromisso::DBGrid1DblClick);
    // Novo is enabled only when janeladisponivel reports the new-appointment window.
    btnovo->setEnabled(janeladisponivel(QStringLiteral("Tfrmagendacompromissonovo")));
}

void Tfrmagendacompromisso::abertura()
{
    FormShow();
}

void Tfrmagendacompromisso::FormShow()
{
    // Opens on the program's today; picking that day lists it.
    const QDate hoje = hojesistema();
    // Selecting a different date emits selectionChanged, and that signal lists the day. When today
    // is already selected, no signal is emitted, so listadia is called directly.
    if (CALEND->selectedDate() != hoje)
        CALEND->setSelectedDate(hoje);
    else
        listadia();
}

void Tfrmagendacompromisso::listadia()
{
    try {
        // On a database error, linhas is emptied before the grid is filled, so the grid and linhas
        // stay in step and the grid ends up empty.
        linhas = compromissos::dia(DM().bdqhm(), sessao().usresp, CALEND->selectedDate());
    } catch (const db::DbError& e) {
        linhas.clear();
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    ui::fillGrid(DBGrid1, linhas, {QStringLiteral("agcp_data"), QStringLiteral("agcp_hora")});
    // The first row is selected, so there is a row to delete without a click.
    if (!linhas.isEmpty())
        DBGrid1->selectRow(0);
}

void Tfrmagendacompromisso::DBGrid1DblClick()
{
    const int l = DBGrid1->currentRow();
    // currentRow is -1 when there is no current cell, and the bounds check also guards against a
    // grid that is out of step with linhas.
    if (l >= 0 && l < linhas.size())
        ui::setPlainText(texto, linhas.at(l).value(QStringLiteral("agcp_texto")).toString());
}

// The list is not read again here. An appointment saved in the new window shows up the next time
// the day is listed, for example on a click in the calendar.
void Tfrmagendacompromisso::btnovoClick() { executajanela(QStringLiteral("Tfrmagendacompromissonovo"), {}, this); }

void Tfrmagendacompromisso::exclui(compromissos::Exclusao e, const QString& sucesso)
{
    const int l = DBGrid1->currentRow();
    if (l < 0 || l >= linhas.size() || linhas.at(l).value(QStringLiteral("agcp_hora")).toString().isEmpty())
        return;
    int excluidos = 0;
    try {
        // compromissos::exclui receives the whole listed row and returns how many rows it deleted.
        // A database error keeps the list as it is.
        excluidos = compromissos::exclui(DM().bdqhm(), e, sessao().usresp, linhas.at(l));
    } catch (const db::DbError&) {
        ui::mensagem(QStringLiteral("Compromisso não Excluído, tente novamente !"), ui::MessageKind::Error, this);
        return;
    }
    if (excluidos == 0) {
        // The appointment as listed is no longer there (changed or removed elsewhere): nothing was
        // deleted, and the list shows what is stored now.
        ui::mensagem(QStringLiteral("Compromisso não Excluído, tente novamente !"), ui::MessageKind::Error, this);
        listadia();
        texto->clear();
        return;
    }
    // After a delete, the day is listed again and the text box is emptied, since the text shown
    // may belong to a row that is gone.
    ui::mensagem(sucesso, ui::MessageKind::Information, this);
    listadia();
    texto->clear();
}

void Tfrmagendacompromisso::btexcluirClick()
{
    exclui(compromissos::Exclusao::Compromisso, QStringLiteral("Compromisso Excluído com Sucesso !"));
}

void Tfrmagendacompromisso::btexcluirdiaClick()
{
    exclui(compromissos::Exclusao::Dia, QStringLiteral("Compromisso do dia Excluído com Sucesso !"));
}

void Tfrmagendacompromisso::btexcluirtodosClick()
{
    // Deleting every appointment also goes through exclui, so it needs a selected row just like
    // the single delete.
    exclui(compromissos::Exclusao::Todos, QStringLiteral("TODOS os Compromisso Excluído com Sucesso !"));
}

Tfrmagendacompromissonovo::Tfrmagendacompromissonovo(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmagendacompromissonovo"));
    setWindowTitle(QStringLiteral("Novo Compromisso"));

    ed_data = new ui::DateField(this);
    ed_data->setObjectName(QStringLiteral("ed_data"));
    ed_hora = new ui::TimeField(this);
    ed_hora->setObjectName(QStringLiteral("ed_hora"));
    ed_texto = new ui::Memo(this);
    ed_texto->setObjectName(QStringLiteral("ed_texto"));
    ui::limitLength(ed_texto, kAgcpMaxTexto);
    btgravar = new QPushButton(QStringLiteral("&Gravar"), this);
    btgravar->setObjectName(QStringLiteral("btgravar"));
    // Auto-default is off for both buttons, so Enter does not save by accident.
    btgravar->setAutoDefault(false);
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    btsair->setAutoDefault(false);

    auto* form = new QFormLayout;
    auto* ld = new QLabel(QStringLiteral("Data"), this);
    ui::rotula(ld, ed_data);
    form->addRow(ld, ed_data);
    auto* lh = new QLabel(QStringLiteral("Hora"), this);
    ui::rotula(lh, ed_hora);
    form->addRow(lh, ed_hora);
    auto* lt = new QLabel(QStringLiteral("Compromisso"), this);
    ui::rotula(lt, ed_texto);
    form->addRow(lt, ed_texto);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btgravar);
    botoes->addWidget(btsair);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form, 1);
    lay->addLayout(botoes);
    resize(480, 320);

    auto* nav = new ui::Navigator(this);
    nav->add({ed_data, ed_hora});
    nav->add(ed_texto, ui::Navigator::EnterOnly).jump(ed_texto, btgravar);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmagendacompromissonovo::btgravarClick);
    // Sair rejects the window; only a successful save, in btgravarClick, accepts it.
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmagendacompromissonovo::abertura()
{
    FormShow();
}

void Tfrmagendacompromissonovo::FormShow()
{
    // The workstation's day; the server's time.
    ed_data->setValue(QDate::currentDate());
    // The date comes from the workstation's clock, while the time comes from horaservidor.
    ed_hora->setText(horaservidor());
    ed_data->setFocus(Qt::OtherFocusReason);
}

void Tfrmagendacompromissonovo::btgravarClick()
{
    compromissos::Novo c;
    c.medico = sessao().usresp;
    // The date and time are passed as displayed text. compromissos::falta judges them and returns
    // the message to show, or an empty string when nothing is wrong.
    c.data = ed_data->displayText();
    c.hora = ed_hora->displayText();
    c.texto = ui::plainText(ed_texto);
    const QString falta = compromissos::falta(c);
    if (!falta.isEmpty()) {
        ui::mensagem(falta, ui::MessageKind::Warning, this);
        return;
    }
    try {
        // When saving fails, the window stays open with what was typed, so the user can try again.
        compromissos::grava(DM().bdqhm(), c);
    } catch (const db::DbError&) {
        ui::mensagem(QStringLiteral("Compromisso não Agendado, tente novamente !"), ui::MessageKind::Error, this);
        return;
    }
    // The window is accepted only after grava returns without an error.
    accept();
}

/*
 * Two read-only visit lists. The patient window stacks a SeletorPaciente, a period group and a
 * visit grid; a query starts from Consultar, or from abertura when an opener has set the hidden
 * code, and both reach lista, which reads the period fields and fills DBGrid1. Consultar checks
 * both dates and their order first. The day window keeps the shown date in m_dia and steps from
 * it.
 */
#include "patients/historico/procedpaciente.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "patients/historico/seletor.h"
#include "patients/regras/historico.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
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

Tfrmprocedpaciente::Tfrmprocedpaciente(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmprocedpaciente"));
    setWindowTitle(QStringLiteral("Consultas por Paciente"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    // 30 is how many characters of a clicked name the selector copies back into its name field.
    seletor = new SeletorPaciente(this, 30);
    // These widgets belong to the selector and are found by the object names its constructor gives
    // them, so renaming one there leaves a null pointer here.
    EditNome = seletor->findChild<ui::Edit*>(QStringLiteral("EditNome"));
    DBGrid2 = seletor->findChild<QTableWidget*>(QStringLiteral("DBGrid2"));
    // The code here is only an opener's: the field is not shown.
    ed_mat = seletor->findChild<ui::Edit*>(QStringLiteral("ed_mat"));
    ed_mat->hide();
    // findChild with no name returns a single label, which is hidden only when its buddy is the
    // code field, so the name field's label stays visible.
    if (auto* rotulo = seletor->findChild<QLabel*>(); rotulo && rotulo->buddy() == ed_mat)
        rotulo->hide();
    lay->addWidget(seletor);

    auto* linha = new QHBoxLayout;
    lay->addLayout(linha);
    linha->addWidget(grupoperiodo(this, ed_dtinicio, ed_dtfinal));
    btconsultar = ui::botao(this, "btconsultar", QStringLiteral("&Consultar"));
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    linha->addWidget(btconsultar);
    linha->addStretch(1);
    linha->addWidget(btsair);
    DBGrid1 = ui::rowGrid(this, QStringLiteral("DBGrid1"),
                          {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("C/R"),
                           QStringLiteral("Médico que atendeu"), QStringLiteral("Convênio"),
                           QStringLiteral("Descrição da Consulta")},
                          QStringLiteral("Consultas do paciente"));
    lay->addWidget(DBGrid1, 1);

    const QDate hoje = QDate::currentDate();
    // The default period starts 5500 days before today, a little over fifteen years, and ends
    // today.
    ed_dtinicio->setValue(hoje.addDays(-5500));
    ed_dtfinal->setValue(hoje);
    auto* navegador = new ui::Navigator(this);
    navegador->add({ed_dtinicio, ed_dtfinal}, ui::Navigator::EnterOnly);
    connect(ed_dtinicio, &ui::Edit::exited, this, [this] { dataExit(ed_dtinicio); });
    connect(ed_dtfinal, &ui::Edit::exited, this, [this] { dataExit(ed_dtfinal); });
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmprocedpaciente::btconsultarClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::close);
    resize(900, 600);
}

void Tfrmprocedpaciente::abertura()
{
    // When an opener has put a code into the hidden field, that patient's visits are listed at
    // once over the default period; focus then goes to the name field either way.
    if (!ed_mat->text().isEmpty())
        lista(ed_mat->text());
    EditNome->setFocus();
}

void Tfrmprocedpaciente::dataExit(ui::DateField* campo)
{
    // An empty field passes here; only a filled but invalid date warns and takes the focus back,
    // and Consultar rejects empty dates later.
    if (campo->isEmpty() || campo->isValid())
        return;
    ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
    campo->setFocus();
}

void Tfrmprocedpaciente::lista(const QString& mat)
{
    const Sessao& s = sessao();
    // With histrestrito set to "S" the query gets the session's usresp as the doctor; otherwise an
    // empty string is passed.
    const QString medico = s.histrestrito == QLatin1String("S") ? s.usresp : QString();
    QList<QVariantMap> r;
    try {
        r = historico::consultaspaciente(DM().bdqhm(), mat, ed_dtinicio->value(), ed_dtfinal->value(), medico);
    } catch (const db::DbError& e) {
        // After the message the grid is still filled, from the empty list.
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    ui::fillGrid(DBGrid1, r,
                 {QStringLiteral("hp_data"), QStringLiteral("hp_hora"), QStringLiteral("hp_cr"),
                  QStringLiteral("rp_nome"), QStringLiteral("cv_nome"), QStringLiteral("hp_descricao")});
}

void Tfrmprocedpaciente::btconsultarClick()
{
    const QDate inicio = ed_dtinicio->value();
    const QDate fim = ed_dtfinal->value();
    // Focus goes to the first bad field: with a valid start the bad one must be the end, otherwise
    // it is the start, even when both are bad.
    if (!inicio.isValid() || !fim.isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
        (inicio.isValid() ? ed_dtfinal : ed_dtinicio)->setFocus();
        return;
    }
    // Equal dates pass, so a one-day period is allowed.
    if (fim < inicio) {
        ui::mensagem(QStringLiteral("Data Inicial Superior a data final !"), ui::MessageKind::Warning, this);
        ed_dtinicio->setFocus();
        return;
    }
    // The selector's current row wins; the hidden code an opener set is used only when no row is
    // current.
    const QString escolhido = seletor->codigo();
    lista(escolhido.isEmpty() ? ed_mat->text() : escolhido);
}

// ---------------------------------------------------------------------------------------------------

Tfrmultimosproced::Tfrmultimosproced(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmultimosproced"));
    setWindowTitle(QStringLiteral("Últimas Consultas Registradas"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    lay->addLayout(linha);
    lb_data = new QLabel(this);
    lb_data->setObjectName(QStringLiteral("lb_data"));
    btretrocede = ui::botao(this, "btretrocede", QStringLiteral("&Retrocede"));
    btavanca = ui::botao(this, "btavanca", QStringLiteral("&Avança"));
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    linha->addWidget(btretrocede);
    linha->addWidget(lb_data);
    linha->addWidget(btavanca);
    linha->addStretch(1);
    linha->addWidget(btsair);
    DBGrid1 = ui::rowGrid(this, QStringLiteral("DBGrid1"),
                          {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Nome do Paciente"),
                           QStringLiteral("Endereço"), QStringLiteral("Nome do Médico"), QStringLiteral("Convênio")},
                          QStringLiteral("Consultas do dia"));
    lay->addWidget(DBGrid1, 1);
    // Each click moves one day from m_dia, the day last shown, not from today.
    connect(btretrocede, &QPushButton::clicked, this, [this] { mostradia(m_dia.addDays(-1)); });
    connect(btavanca, &QPushButton::clicked, this, [this] { mostradia(m_dia.addDays(1)); });
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    mostradia(QDate::currentDate());
    resize(900, 600);
}

void Tfrmultimosproced::mostradia(const QDate& dia)
{
    // m_dia is set before the query, so after a failed query the buttons still step from the day
    // in the label.
    m_dia = dia;
    lb_data->setText(text::dateText(dia));
    QList<QVariantMap> r;
    try {
        r = historico::consultasdodia(DM().bdqhm(), dia);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    ui::fillGrid(DBGrid1, r,
                 {QStringLiteral("hp_data"), QStringLiteral("hp_hora"), QStringLiteral("pc_nome"),
                  QStringLiteral("pc_end"), QStringLiteral("rp_nome"), QStringLiteral("cv_nome")});
    if (!r.isEmpty())
        DBGrid1->selectRow(0);
}

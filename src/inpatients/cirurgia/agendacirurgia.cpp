/*
 * Shows the surgery bookings of the day picked on a calendar, filtered by physician and status and
 * ordered by room, physician, date or patient. Each calendar or radio click goes through atualiza,
 * which builds a FiltroAgenda, reads rows with leagendacirurgia and repaints the fixed-size grid,
 * colouring rows by status. Action buttons read the selected row through celula and check the
 * status refusals. They then open other windows by class name with executajanela, preloading their
 * fields through definetexto, and most re-read the grid afterwards. A hidden observation box laid
 * over the grid appears on a row double click and hides again on its own double click, which
 * eventFilter catches.
 */
#include "inpatients/cirurgia/agendacirurgia.h"

#include "foundation/janelas.h"
#include "foundation/princip.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/texto.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The legend colours of the status filter and of the rows.
const QColor kCirVerde(0, 128, 0);
// Only colours the Realizada filter label; atualiza paints no row with it.
const QColor kCirMarrom(128, 0, 0);
const QColor kCirVermelho(255, 0, 0);
// Shared by the Confirmado label and the background of rows whose status is CC.
const QColor kCirDesktop(58, 110, 165);
// Background given to the locked fields of the physician window opened by BitBtn5Click.
const QColor kCirMenu(0xF0, 0xF0, 0xF0);

}  // namespace

Tfrmagendacirurgia::Tfrmagendacirurgia(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmagendacirurgia"));
    setWindowTitle(QStringLiteral("Agendamento de Cirurgias"));
    // With CustomizeWindowHint and only WindowTitleHint, the title bar shows no close, minimise or
    // maximise buttons, so the window is left through Sair.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* raiz = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    calend = new QCalendarWidget(this);
    calend->setObjectName(QStringLiteral("calend"));
    calend->setAccessibleName(QStringLiteral("Data da cirurgia"));
    calend->setGridVisible(true);
    topo->addWidget(calend);

    auto* direita = new QVBoxLayout;
    auto* gm = new QGroupBox(QStringLiteral("Médico"), this);
    auto* gmh = new QHBoxLayout(gm);
    ed_medico = new ui::Edit(this);
    ed_medico->setObjectName(QStringLiteral("ed_medico"));
    // Holds the physician code that atualiza uses as the filter; ed_nome only shows the name.
    ed_medico->setVisible(false);
    ed_nome = new ui::Edit(this);
    ed_nome->setObjectName(QStringLiteral("ed_nome"));
    ed_nome->setReadOnly(true);
    ed_nome->setAccessibleName(QStringLiteral("Médico"));
    ed_nome->setMinimumWidth(250);
    BitBtn4 = ui::botao(this, "BitBtn4", QStringLiteral("&1"));
    BitBtn4->setAccessibleName(QStringLiteral("Pesquisar médico"));
    gmh->addWidget(ed_medico);
    gmh->addWidget(ed_nome, 1);
    gmh->addWidget(BitBtn4);
    direita->addWidget(gm);

    auto* go = new QGroupBox(QStringLiteral("Ordem"), this);
    auto* goh = new QHBoxLayout(go);
    op_s = ui::radio(this, "op_s", QStringLiteral("Por Sala"));
    op_m = ui::radio(this, "op_m", QStringLiteral("Por Médico"));
    op_d = ui::radio(this, "op_d", QStringLiteral("Por Data"));
    op_p = ui::radio(this, "op_p", QStringLiteral("Paciente"));
    // Order by date is the default; atualiza also falls back to it when no other order is checked.
    op_d->setChecked(true);
    for (QRadioButton* r : {op_s, op_m, op_d, op_p})
        goh->addWidget(r);
    direita->addWidget(go);

    auto* gf = new QGroupBox(QStringLiteral("Filtro (cor = legenda)"), this);
    auto* gfh = new QHBoxLayout(gf);
    op_ag = ui::radio(this, "op_ag", QStringLiteral("Agendada"));
    op_re = ui::radio(this, "op_re", QStringLiteral("Realizada"));
    op_cf = ui::radio(this, "op_cf", QStringLiteral("Confirmado"));
    RadioButton4 = ui::radio(this, "RadioButton4", QStringLiteral("Ver todos"));
    // Each state in the colour of its appointments on the grid.
    for (auto [r, cor] : {std::pair{op_ag, kCirVerde}, std::pair{op_re, kCirMarrom}, std::pair{op_cf, kCirDesktop}}) {
        QPalette p = r->palette();
        p.setColor(QPalette::WindowText, cor);
        r->setPalette(p);
    }
    RadioButton4->setChecked(true);
    for (QRadioButton* r : {op_ag, op_re, op_cf, RadioButton4})
        gfh->addWidget(r);
    direita->addWidget(gf);

    auto* acoes = new QGridLayout;
    BitBtn3 = ui::botao(this, "BitBtn3", QStringLiteral("&Incluir Paciente"));
    BitBtn2 = ui::botao(this, "BitBtn2", QStringLiteral("&Agendar Cirurgia"));
    BitBtn9 = ui::botao(this, "BitBtn9", QStringLiteral("Alterar cirurgia agendada"));
    BitBtn12 = ui::botao(this, "BitBtn12", QStringLiteral("Confirmar Cirurgia"));
    BitBtn11 = ui::botao(this, "BitBtn11", QStringLiteral("&Fechar Cirurgia"));
    btexc = ui::botao(this, "btexc", QStringLiteral("&Excluir Cirurgia Agendada "));
    BitBtn10 = ui::botao(this, "BitBtn10", QStringLiteral("Informar internação"));
    BitBtn8 = ui::botao(this, "BitBtn8", QStringLiteral("Internação do &Paciente"));
    BitBtn6 = ui::botao(this, "BitBtn6", QStringLiteral("Impressão do &Mapa"));
    btgravar = ui::botao(this, "btgravar", QStringLiteral("&Consultar Convênios"));
    BitBtn5 = ui::botao(this, "BitBtn5", QStringLiteral("Atualizar Atend. do &Médico"));
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    // Fills a three-column grid in list order: i / 3 is the row and i % 3 the column, so the
    // twelfth button, btsair at i = 11, lands at row 3, column 2.
    int i = 0;
    for (QPushButton* b : {BitBtn3, BitBtn2, BitBtn9, BitBtn12, BitBtn11, btexc, BitBtn10, BitBtn8, BitBtn6, btgravar,
                           BitBtn5, btsair}) {
        acoes->addWidget(b, i / 3, i % 3);
        ++i;
    }
    direita->addLayout(acoes);
    direita->addStretch();
    topo->addLayout(direita, 1);
    raiz->addLayout(topo);

    auto* gl = new QGroupBox(QStringLiteral(
                                 "Cirurgias Agendadas (Clique duplo para visualizar a observação) e para selecionar"),
                             this);
    auto* glg = new QGridLayout(gl);
    // The row count is fixed here; atualiza only empties and refills cells, so rows beyond the
    // data stay blank, with no items.
    lista = new QTableWidget(LINHAS_AGENDA, COLUNAS_AGENDA, this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setAccessibleName(QStringLiteral("Cirurgias Agendadas"));
    lista->setHorizontalHeaderLabels(cabecalhosagenda());
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->verticalHeader()->setVisible(false);
    lista->verticalHeader()->setDefaultSectionSize(20);
    lista->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Pixel widths, one per column in header order; the array length is tied to COLUNAS_AGENDA.
    const int larguras[COLUNAS_AGENDA] = {27, 70, 39, 124, 58, 80, 99, 103, 119, 42, 46, 64, 60, 49, 64};
    for (int c = 0; c < COLUNAS_AGENDA; ++c)
        lista->setColumnWidth(c, larguras[c]);
    lista->setMinimumHeight(260);
    glg->addWidget(lista, 0, 0);
    ED_OBS = new QPlainTextEdit(this);
    ED_OBS->setObjectName(QStringLiteral("ED_OBS"));
    ED_OBS->setReadOnly(true);
    ED_OBS->setAccessibleName(QStringLiteral("Observação"));
    ED_OBS->setVisible(false);
    // Mouse double clicks on a plain text edit reach its viewport, so the filter watches the
    // viewport rather than the box.
    ED_OBS->viewport()->installEventFilter(this);
    // Laid over the grid.
    glg->addWidget(ED_OBS, 0, 0);
    raiz->addWidget(gl, 1);
    resize(1100, 700);

    // Each button that opens another window is enabled only when that window class is available,
    // using the same name that executajanela receives.
    BitBtn4->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultaresp")));
    BitBtn3->setEnabled(janeladisponivel(QStringLiteral("Tfrmcadpaciente")));
    BitBtn8->setEnabled(janeladisponivel(QStringLiteral("Tfrmcadinternacao")));
    btgravar->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultaconv")));
    BitBtn5->setEnabled(janeladisponivel(QStringLiteral("Tfrmresponsavel")));

    connect(BitBtn4, &QPushButton::clicked, this, &Tfrmagendacirurgia::BitBtn4Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tfrmagendacirurgia::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmagendacirurgia::BitBtn2Click);
    connect(BitBtn11, &QPushButton::clicked, this, &Tfrmagendacirurgia::BitBtn11Click);
    connect(BitBtn9, &QPushButton::clicked, this, &Tfrmagendacirurgia::BitBtn9Click);
    connect(BitBtn12, &QPushButton::clicked, this, &Tfrmagendacirurgia::BitBtn12Click);
    connect(BitBtn8, &QPushButton::clicked, this, &Tfrmagendacirurgia::BitBtn8Click);
    connect(BitBtn6, &QPushButton::clicked, this, &Tfrmagendacirurgia::BitBtn6Click);
    connect(BitBtn10, &QPushButton::clicked, this, &Tfrmagendacirurgia::BitBtn10Click);
    connect(btexc, &QPushButton::clicked, this, &Tfrmagendacirurgia::btexcClick);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmagendacirurgia::btgravarClick);
    connect(BitBtn5, &QPushButton::clicked, this, &Tfrmagendacirurgia::BitBtn5Click);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    // Both a click and an activation (double click or Enter) re-read the grid for the selected
    // date.
    connect(calend, &QCalendarWidget::clicked, this, [this] { atualiza(); });
    connect(calend, &QCalendarWidget::activated, this, [this] { atualiza(); });
    for (QRadioButton* r : {op_s, op_m, op_d, op_p, op_ag, op_re, op_cf, RadioButton4})
        connect(r, &QRadioButton::clicked, this, [this] { atualiza(); });
    connect(lista, &QTableWidget::cellDoubleClicked, this, [this](int, int) { listaDblClick(); });
}

// Runs only on the first opening, so a later show keeps the date and filters the user chose.
void Tfrmagendacirurgia::abertura()
{
    if (m_aberta)
        return;
    m_aberta = true;
    try {
        // The server date becomes the selected day; on a database error the calendar keeps its own
        // date and the grid is still read.
        calend->setSelectedDate(DM().dataservidor().date());
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
    }
    atualiza();
}

bool Tfrmagendacirurgia::eventFilter(QObject* o, QEvent* e)
{
    // Returning true consumes the double click, so the text box never acts on it and only the
    // hide-and-refresh runs.
    if (o == ED_OBS->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        ED_OBSDblClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Today's date as text, taken from the first non-empty source: the main window's system date, then
// the session date, then the server date.
QString Tfrmagendacirurgia::hojetexto() const
{
    QString t;
    if (Tfrmprincipal* pr = frmprincipal())
        t = pr->datasistema();
    if (text::dateIsEmpty(t))
        t = sessao().datasis;
    if (text::dateIsEmpty(t))
        t = text::dateText(DM().dataservidor().date());
    return t;
}

// Rebuilds the filter from the widgets every time, so the grid always reflects the current
// calendar, physician and radio choices.
void Tfrmagendacirurgia::atualiza()
{
    FiltroAgenda f;
    f.data = calend->selectedDate();
    f.medico = ed_medico->text().trimmed();
    f.ordem = op_s->isChecked()   ? OrdemAgenda::Sala
              : op_m->isChecked() ? OrdemAgenda::Medico
              : op_p->isChecked() ? OrdemAgenda::Paciente
                                  : OrdemAgenda::Data;
    f.status = op_ag->isChecked()   ? StatusAgenda::Agendada
               : op_re->isChecked() ? StatusAgenda::Realizada
               : op_cf->isChecked() ? StatusAgenda::Confirmado
                                    : StatusAgenda::Todos;
    QList<QStringList> linhas;
    try {
        // Inside the try, so a failed server-date read in hojetexto is reported like a failed
        // agenda read.
        f.hoje = hojetexto();
        linhas = leagendacirurgia(f);
    } catch (const db::DbError& erro) {
        // The grid keeps its rows.
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    // Cells are cleared only after a successful read.
    lista->clearContents();
    for (int r = 0; r < linhas.size(); ++r) {
        const QStringList& l = linhas.at(r);
        const QString st = l.value(AG_STATUS).trimmed();
        QColor fundo;
        // AG paints green, FC red and CC blue, each with white text; any other status, say a blank
        // one, leaves fundo invalid and the cells keep the default colours.
        if (st == QLatin1String("AG"))
            fundo = kCirVerde;
        else if (st == QLatin1String("FC"))
            fundo = kCirVermelho;
        else if (st == QLatin1String("CC"))
            fundo = kCirDesktop;
        for (int c = 0; c < COLUNAS_AGENDA; ++c) {
            auto* item = new QTableWidgetItem(l.value(c));
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (fundo.isValid()) {
                item->setBackground(fundo);
                item->setForeground(QColor(Qt::white));
            }
            lista->setItem(r, c, item);
        }
    }
}

// Returns an empty string when no row is current or the cell has no item. Blank rows past the data
// count as no selection for every action that tests AG_DATA.
QString Tfrmagendacirurgia::celula(int coluna) const
{
    const int r = lista->currentRow();
    if (r < 0)
        return QString();
    const QTableWidgetItem* i = lista->item(r, coluna);
    return i ? i->text() : QString();
}

// A non-numeric or empty register cell gives 0.
int Tfrmagendacirurgia::registro() const { return celula(AG_REGISTRO).toInt(); }

void Tfrmagendacirurgia::BitBtn4Click()
{
    Sessao& s = sessao();
    // Cleared first so that a search closed without a choice reads as empty and clears the
    // physician filter.
    s.retcodigo.clear();
    executajanela(QStringLiteral("TFrmconsultaresp"), {}, this);
    if (s.retcodigo.trimmed().isEmpty()) {
        ed_medico->clear();
        ed_nome->clear();
        return;
    }
    // The grid is not re-read here; the new physician takes effect on the next atualiza.
    ed_medico->setText(s.retcodigo.trimmed());
    try {
        // An unknown code empties the hidden code, so the filter ignores it.
        if (const std::optional<QString> nome = cadastro::nomemedico(ed_medico->text()))
            ed_nome->setText(*nome);
        else
            ed_medico->clear();
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
    }
}

void Tfrmagendacirurgia::BitBtn3Click() { executajanela(QStringLiteral("Tfrmcadpaciente"), {}, this); }

void Tfrmagendacirurgia::BitBtn2Click()
{
    // The new booking opens with the selected calendar day already in its date field.
    const QString data = text::dateText(calend->selectedDate());
    executajanela(
        QStringLiteral("Tfrmcadcirurgia"), [&](QDialog& d) { definetexto(d, QStringLiteral("ed_data"), data); }, this);
    atualiza();
}

// Opens the booking editor on the selected register in the mode fazer, which the callers set to F
// for closing, A for altering and C for confirming.
void Tfrmagendacirurgia::abreeditor(const QString& fazer)
{
    // Read before the window opens, while the current row still points at the booking.
    const QString reg = celula(AG_REGISTRO);
    executajanela(
        QStringLiteral("Tfrmcadcirurgia"),
        [&](QDialog& d) {
            definetexto(d, QStringLiteral("ed_fazer"), fazer);
            definetexto(d, QStringLiteral("ed_reg"), reg);
        },
        this);
    // Re-read in every mode: the booking changed, or another workstation changed it.
    atualiza();
}

void Tfrmagendacirurgia::BitBtn11Click()
{
    if (celula(AG_DATA).isEmpty()) {
        ui::mensagem(QStringLiteral("selecione a cirurgia"), ui::MessageKind::Warning, this);
        return;
    }
    // A non-empty message means the status forbids closing; an empty one lets it go on.
    if (const QString m = recusafechamento(celula(AG_STATUS).trimmed()); !m.isEmpty()) {
        ui::mensagem(m, ui::MessageKind::Warning, this);
        return;
    }
    abreeditor(QStringLiteral("F"));
}

void Tfrmagendacirurgia::BitBtn9Click()
{
    if (celula(AG_DATA).isEmpty()) {
        ui::mensagem(QStringLiteral("selecione a cirurgia"), ui::MessageKind::Warning, this);
        return;
    }
    if (const QString m = recusaalteracao(celula(AG_STATUS).trimmed()); !m.isEmpty()) {
        ui::mensagem(m, ui::MessageKind::Warning, this);
        return;
    }
    abreeditor(QStringLiteral("A"));
}

void Tfrmagendacirurgia::BitBtn12Click()
{
    if (celula(AG_DATA).isEmpty()) {
        ui::mensagem(QStringLiteral("selecione a cirurgia"), ui::MessageKind::Warning, this);
        return;
    }
    // Confirming is refused under the same status rules as altering.
    if (const QString m = recusaalteracao(celula(AG_STATUS).trimmed()); !m.isEmpty()) {
        ui::mensagem(m, ui::MessageKind::Warning, this);
        return;
    }
    abreeditor(QStringLiteral("C"));
}

void Tfrmagendacirurgia::BitBtn8Click()
{
    if (celula(AG_DATA).isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o Paciente !"), ui::MessageKind::Warning, this);
        return;
    }
    // Opens the admission with the booking's AG_MAT value as its code; the agenda is not re-read
    // afterwards.
    const QString mat = celula(AG_MAT);
    executajanela(
        QStringLiteral("Tfrmcadinternacao"), [&](QDialog& d) { definetexto(d, QStringLiteral("ed_codigo"), mat); },
        this);
}

void Tfrmagendacirurgia::BitBtn6Click() { executajanela(QStringLiteral("Tfrmrelmapacirurgico"), {}, this); }

void Tfrmagendacirurgia::BitBtn10Click()
{
    if (celula(AG_DATA).isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione a Cirurgia !"), ui::MessageKind::Warning, this);
        return;
    }
    // All four cells are read before the window opens, so the values passed in match the row that
    // was selected.
    const QString reg = celula(AG_REGISTRO), nome = celula(AG_PACIENTE), data = celula(AG_DATA), hora = celula(AG_HORA);
    executajanela(
        QStringLiteral("Tfrmagendacirurgiainformainternacao"),
        [&](QDialog& d) {
            definetexto(d, QStringLiteral("ed_reg"), reg);
            definetexto(d, QStringLiteral("ed_nome"), nome);
            definetexto(d, QStringLiteral("ed_data"), data);
            definetexto(d, QStringLiteral("ed_hora"), hora);
        },
        this);
    atualiza();
}

void Tfrmagendacirurgia::btexcClick()
{
    if (celula(AG_DATA).isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione a Cirurgia !"), ui::MessageKind::Warning, this);
        return;
    }
    // The status rules are checked before the user is asked to confirm.
    if (const QString m = recusaexclusao(celula(AG_STATUS).trimmed()); !m.isEmpty()) {
        ui::mensagem(m, ui::MessageKind::Warning, this);
        return;
    }
    // Declining still refreshes the list.
    if (!ui::confirma(QStringLiteral("Confirma a Exclusão da Cirurgia Agendada ?"), this)) {
        atualiza();
        return;
    }
    // An empty result means the booking was deleted; otherwise it is the message to show.
    const QString m = excluicirurgia(registro(), celula(AG_MAT), celula(AG_PACIENTE), celula(AG_DATA), celula(AG_HORA));
    if (m.isEmpty()) {
        atualiza();
        return;
    }
    ui::mensagem(m, ui::MessageKind::Error, this);
    // Closed or deleted meanwhile: the list shows it as it is now. A plain failure keeps the list.
    if (m != QString::fromUtf8(MSG_NAO_EXCLUIDA))
        atualiza();
}

void Tfrmagendacirurgia::btgravarClick() { executajanela(QStringLiteral("TFrmconsultaconv"), {}, this); }

// Opens the physician record for the current filter code with deletion off, so only the attendance
// settings can be edited.
void Tfrmagendacirurgia::BitBtn5Click()
{
    const QString medico = ed_medico->text();
    executajanela(
        QStringLiteral("Tfrmresponsavel"),
        [&](QDialog& j) {
            definetexto(j, QStringLiteral("ed_codigo"), medico);
            habilita(j, QStringLiteral("btexcluir"), false);
            // Only the physician's attendance settings stay open to change.
            for (const char* n : {"ed_nome", "ed_end", "ed_cidade", "ed_bairro", "ed_fone", "ed_crm", "ed_cpf",
                                  "ed_status", "ed_espec", "ed_perc"}) {
                habilita(j, QString::fromLatin1(n), false);
                // Widgets are found by object name; a name with no match in that window is skipped
                // without error.
                if (auto* w = j.findChild<QWidget*>(QString::fromLatin1(n))) {
                    QPalette p = w->palette();
                    p.setColor(QPalette::Base, kCirMenu);
                    w->setPalette(p);
                }
            }
        },
        this);
}

// A double click on a blank row hides any open observation instead of showing one.
void Tfrmagendacirurgia::listaDblClick()
{
    if (celula(AG_DATA).isEmpty()) {
        ED_OBS->setVisible(false);
        return;
    }
    std::optional<QString> obs;
    try {
        obs = observacaocirurgia(registro());
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    // No observation for the register also hides the box.
    if (!obs) {
        ED_OBS->setVisible(false);
        return;
    }
    // The exit hint is appended below the text; the box is raised so it covers the grid it shares
    // a cell with.
    ui::setPlainText(ED_OBS, *obs + QStringLiteral("\n\n\n\nPARA SAIR CLIQUE DUPLO NA OBSERVAÇÃO"));
    ED_OBS->setVisible(true);
    ED_OBS->raise();
}

// Hiding the box is followed by a re-read, so the grid shows current rows again.
void Tfrmagendacirurgia::ED_OBSDblClick()
{
    ED_OBS->setVisible(false);
    atualiza();
}

// Reads the selected booking and its accommodation, then opens a read-only viewer filled from it.
void Tfrmagendacirurgia::DBGrid1DblClick()
{
    if (celula(AG_DATA).isEmpty())
        return;
    std::optional<CirurgiaLida> l;
    QString acomod;
    try {
        l = lecirurgia(registro());
        if (l && !l->c.ed_acomod.trimmed().isEmpty()) {
            // The accommodation appears as its name and bed joined by " Lt: ", so a name "APTO 2"
            // with bed "B" reads "APTO 2 Lt: B".
            if (const std::optional<cadastro::Registro> q = cadastro::acomodacao(l->c.ed_acomod.trimmed()))
                acomod = q->texto(QStringLiteral("lt_nome")) + QStringLiteral(" Lt: ") +
                         q->texto(QStringLiteral("lt_leito"));
        }
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    executajanela(
        QStringLiteral("Tfrmcadcirurgiavisualiz"),
        [&](QDialog& d) {
            // The viewer still opens when the booking is missing or has no patient code, only with
            // its fields left empty.
            if (!l || l->c.ed_codigo.trimmed().isEmpty())
                return;
            const Cirurgia& c = l->c;
            definetexto(d, QStringLiteral("ed_codigo"), c.ed_codigo);
            definetexto(d, QStringLiteral("ed_nome"), c.ed_nome);
            definetexto(d, QStringLiteral("ed_data"), c.ed_data);
            definetexto(d, QStringLiteral("ed_hora"), c.ed_hora);
            definetexto(d, QStringLiteral("ed_conv"), l->lb_conv);
            definetexto(d, QStringLiteral("ed_proced"), l->lb_proced);
            definetexto(d, QStringLiteral("ed_medico"), l->lb_medico);
            definetexto(d, QStringLiteral("ed_anest"), c.ed_anest);
            definetexto(d, QStringLiteral("ed_duracao"), c.ed_duracao);
            definetexto(d, QStringLiteral("ed_sangue"), c.sangue);
            definetexto(d, QStringLiteral("ed_video"), c.video);
            definetexto(d, QStringLiteral("ed_protese"), c.opme);
            definetexto(d, QStringLiteral("ed_dtnasc"), c.ed_dtnasc);
            definetexto(d, QStringLiteral("Memo1"), c.Memo1);
            definetexto(d, QStringLiteral("ed_acomod"), acomod);
        },
        this);
}

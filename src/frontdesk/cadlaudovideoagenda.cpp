/*
 * Lists one day's scheduled exams and lets the user pick the reporting professional and the
 * report's date and time. It hands the selected exam either to a video capture window or to report
 * printing windows, each opened by class name through executajanela. inicia runs on the first
 * showing: it fills the professional combo, reads the server clock and reads the grid. m_linhas
 * holds the row data behind DBGrid1 by row index, and both the painting delegate and selecionada
 * rely on that index. The hidden ed_medico carries the chosen professional's code into the capture
 * window. Closing is possible only through "&Sair", which sets m_saindo.
 */
#include "frontdesk/cadlaudovideoagenda.h"

#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "frontdesk/regras/laudoagenda.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kSelecioneExame = QStringLiteral("Selecione o exame");

// A missing key gives an invalid QVariant, so the result is an empty string rather than an error.
QString valorde(const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c)).toString(); }

// Frames each cell and writes its text at the top left, in red for a line already reported.
class PintaLaudo : public QStyledItemDelegate {
public:
    // Keeps the window so each cell can ask vermelha for its row. The delegate's parent is
    // DBGrid1, which is itself a child of the window.
    explicit PintaLaudo(Tfrmcadlaudovideoagenda* janela, QObject* pai) : QStyledItemDelegate(pai), m_janela(janela) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        const bool selecionada = opt.state & QStyle::State_Selected;
        p->save();
        // The whole cell is painted here instead of by the base delegate, so background, frame and
        // text all come from this method.
        p->fillRect(opt.rect, opt.palette.color(selecionada ? QPalette::Highlight : QPalette::Base));
        p->setPen(opt.palette.color(QPalette::Mid));
        // The rectangle is shifted up and left by one pixel so neighbouring cells share a single
        // grid line.
        p->drawRect(opt.rect.adjusted(-1, -1, 0, 0));
        // Red is tested before selection, so a reported row stays red even while it is
        // highlighted.
        p->setPen(m_janela->vermelha(idx.row())     ? QColor(0xFF, 0x00, 0x00)
                  : selecionada ? opt.palette.color(QPalette::HighlightedText)
                                : opt.palette.color(QPalette::Text));
        p->drawText(opt.rect.adjusted(2, 1, -1, -1), Qt::AlignLeft | Qt::AlignTop, idx.data().toString());
        p->restore();
    }

private:
    Tfrmcadlaudovideoagenda* m_janela;
};

}  // namespace

Tfrmcadlaudovideoagenda::Tfrmcadlaudovideoagenda(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmcadlaudovideoagenda"));
    setWindowTitle(QStringLiteral("Laudo via Captura de Vídeo via exames agendados"));
    // No close box: "&Sair" is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* lay = new QVBoxLayout(this);
    // The window takes its layout's size hint and cannot be resized.
    lay->setSizeConstraint(QLayout::SetFixedSize);

    auto* topo = new QHBoxLayout;
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("<"));
    SpeedButton1->setAccessibleName(QStringLiteral("Dia anterior"));
    ed_dtinicio = new ui::DateField(this);
    ed_dtinicio->setObjectName(QStringLiteral("ed_dtinicio"));
    // The day field gets a grey base; the report date field keeps the default palette.
    QPalette cinza = ed_dtinicio->palette();
    cinza.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    ed_dtinicio->setPalette(cinza);
    auto* lbdia = new QLabel(QStringLiteral("Data"), this);
    ui::rotula(lbdia, ed_dtinicio);
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral(">"));
    SpeedButton2->setAccessibleName(QStringLiteral("Dia seguinte"));
    op_ver = new QCheckBox(QStringLiteral("Ver todos os Exames"), this);
    op_ver->setObjectName(QStringLiteral("op_ver"));
    auto* lbpadrao = new QLabel(QStringLiteral("Padrão cad exames tipo 'V'"), this);
    topo->addWidget(lbdia);
    topo->addWidget(SpeedButton1);
    topo->addWidget(ed_dtinicio);
    topo->addWidget(SpeedButton2);
    topo->addWidget(op_ver);
    topo->addWidget(lbpadrao);
    topo->addStretch();
    lay->addLayout(topo);

    DBGrid1 = ui::rowGrid(this, QStringLiteral("DBGrid1"),
                          {QStringLiteral("Requisição"), QStringLiteral("Hora"), QStringLiteral("Nome do Requisitante"),
                           QStringLiteral("Exame"), QStringLiteral("Convênio"), QStringLiteral("Médico Solicitante"),
                           QStringLiteral("Usu"), QStringLiteral("Med.laudo")},
                          QStringLiteral("Exames agendados"));
    DBGrid1->setItemDelegate(new PintaLaudo(this, DBGrid1));
    DBGrid1->setMinimumSize(760, 300);
    lay->addWidget(DBGrid1);
    lay->addWidget(new QLabel(QStringLiteral("Quando na cor vermelha já foi realizado"), this));

    auto* laudo = new QGridLayout;
    auto* lbmed = new QLabel(QStringLiteral("Selecione o Médico do Laudo"), this);
    pesqmedico = new QComboBox(this);
    pesqmedico->setObjectName(QStringLiteral("pesqmedico"));
    ui::rotula(lbmed, pesqmedico);
    ed_medico = new QLineEdit(this);
    ed_medico->setObjectName(QStringLiteral("ed_medico"));
    ed_medico->hide();
    auto* lbdata = new QLabel(QStringLiteral("Data e Hora do Laudo"), this);
    ed_data = new ui::DateField(this);
    ed_data->setObjectName(QStringLiteral("ed_data"));
    ui::rotula(lbdata, ed_data);
    ed_hora = new ui::TimeField(this);
    ed_hora->setObjectName(QStringLiteral("ed_hora"));
    ed_hora->setAccessibleName(QStringLiteral("Hora do Laudo"));
    laudo->addWidget(lbmed, 0, 0);
    laudo->addWidget(pesqmedico, 1, 0);
    laudo->addWidget(lbdata, 0, 1, 1, 2);
    laudo->addWidget(ed_data, 1, 1);
    laudo->addWidget(ed_hora, 1, 2);
    lay->addLayout(laudo);

    auto* botoes = new QHBoxLayout;
    btgravar = ui::botao(this, "btgravar", QStringLiteral("&Capturar Imagens"), botoes);
    btimprimir = ui::botao(this, "btimprimir", QStringLiteral("Impressão do laudo 01"), botoes);
    BitBtn1 = ui::botao(this, "BitBtn1", QStringLiteral("Impressão do laudo 02"), botoes);
    BitBtn2 = ui::botao(this, "BitBtn2", QStringLiteral("Impressão do laudo 03"), botoes);
    BitBtn3 = ui::botao(this, "BitBtn3", QStringLiteral("Somente as imagens"), botoes);
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"), botoes);
    lay->addLayout(botoes);

    connect(SpeedButton1, &QToolButton::clicked, this, &Tfrmcadlaudovideoagenda::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &Tfrmcadlaudovideoagenda::SpeedButton2Click);
    connect(ed_dtinicio, &ui::Edit::clicked, this, &Tfrmcadlaudovideoagenda::ed_dtinicioClick);
    for (ui::Edit* e : std::initializer_list<ui::Edit*>{ed_dtinicio, ed_data, ed_hora})
        connect(e, &ui::Edit::exited, this, &Tfrmcadlaudovideoagenda::ed_dtinicioExit);
    // activated fires only on a user choice, not on setCurrentIndex, so the selection made in
    // inicia leaves ed_medico untouched.
    connect(pesqmedico, &QComboBox::activated, this, &Tfrmcadlaudovideoagenda::pesqmedicoExit);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmcadlaudovideoagenda::btgravarClick);
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmcadlaudovideoagenda::btimprimirClick);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmcadlaudovideoagenda::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmcadlaudovideoagenda::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tfrmcadlaudovideoagenda::BitBtn3Click);
    connect(btsair, &QPushButton::clicked, this, &Tfrmcadlaudovideoagenda::btsairClick);
    // The window filters its own events so that Escape can be swallowed in eventFilter.
    installEventFilter(this);
}

void Tfrmcadlaudovideoagenda::abertura()
{
    // abertura may run on every showing; m_iniciado makes the setup and first read happen once.
    if (!m_iniciado)
        inicia();
}

void Tfrmcadlaudovideoagenda::closeEvent(QCloseEvent* e)
{
    // Only btsairClick sets m_saindo, so any other close request is ignored.
    if (m_saindo)
        QDialog::closeEvent(e);
    else
        e->ignore();
}

bool Tfrmcadlaudovideoagenda::eventFilter(QObject* o, QEvent* e)
{
    // Escape would otherwise reach QDialog and reject the dialog, bypassing "&Sair".
    if (o == this && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
        return true;
    return QDialog::eventFilter(o, e);
}

void Tfrmcadlaudovideoagenda::inicia()
{
    // The flag is set before any step that may fail, so a failed setup is not retried on the next
    // showing.
    m_iniciado = true;
    leprofissionais();
    QDateTime agora;
    try {
        // The server clock is preferred, so the report date, report time and listed day follow the
        // database. On a DbError the message is shown and the local clock is used.
        agora = DM().dataservidor();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        agora = QDateTime::currentDateTime();
    }
    ed_data->setValue(agora.date());
    ed_hora->setValue(agora.time());
    ed_dtinicio->setValue(agora.date());
    le(true);
    const Sessao& s = sessao();
    ed_medico->setText(s.usresp);
    // findData searches Qt::UserRole, where leprofissionais stores rp_codigo. If the session's
    // code is not listed, the index is -1 and the session's name shows as placeholder, while
    // ed_medico still holds usresp.
    const int i = pesqmedico->findData(s.usresp);
    pesqmedico->setCurrentIndex(i);
    if (i < 0)
        pesqmedico->setPlaceholderText(s.usnome);
}

void Tfrmcadlaudovideoagenda::leprofissionais()
{
    QList<QVariantMap> rp;
    try {
        // On a DbError the message is shown and rp stays empty, leaving a combo with no entries.
        rp = laudoagenda::profissionais();
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    // A new model and view are built on each call, so the list is re-read from the database every
    // time.
    auto* modelo = new QStandardItemModel(int(rp.size()), 5, pesqmedico);
    modelo->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("CRM"), QStringLiteral("CPF"),
                                       QStringLiteral("Telefone"), QStringLiteral("Codigo")});
    for (int r = 0; r < rp.size(); ++r) {
        const char* colunas[] = {"rp_nome", "rp_crm", "rp_cpf", "rp_fone", "rp_codigo"};
        for (int c = 0; c < 5; ++c)
            modelo->setItem(r, c, new QStandardItem(valorde(rp[r], colunas[c])));
        // The code is stored on column 0, the column the combo shows and the one findData and
        // currentData read.
        modelo->item(r, 0)->setData(valorde(rp[r], "rp_codigo"), Qt::UserRole);
    }
    auto* vista = new QTableView(pesqmedico);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->verticalHeader()->hide();
    pesqmedico->setModel(modelo);
    // The popup shows all five columns as a row-selecting table, while the closed combo shows only
    // the name.
    pesqmedico->setView(vista);
    // No professional is selected until inicia looks up the session's code.
    pesqmedico->setCurrentIndex(-1);
}

void Tfrmcadlaudovideoagenda::le(bool abrindo)
{
    m_linhas.clear();
    // The grid is emptied first, so an invalid day leaves it blank with no message.
    DBGrid1->setRowCount(0);
    const QDate dia = ed_dtinicio->value();
    if (!dia.isValid())
        return;
    try {
        // The checkbox takes precedence and gives an empty type list. Otherwise the opening read
        // uses kAbertura and later reads use only kVideo.
        const QStringList tipos = op_ver->isChecked() ? QStringList()
                                  : abrindo           ? laudoagenda::kAbertura
                                                      : QStringList{laudoagenda::kVideo};
        m_linhas = laudoagenda::exames(dia, tipos);
    } catch (const db::DbError& e) {
        // The rows are cleared after a failed read so the grid and m_linhas stay the same length.
        m_linhas.clear();
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    // The keys are in the same order as the headers. Row n of the grid is m_linhas[n], which
    // vermelha and selecionada depend on.
    ui::fillGrid(DBGrid1, m_linhas,
                 {QStringLiteral("mex_requisicao"), QStringLiteral("mex_hora"), QStringLiteral("pc_nome"),
                  QStringLiteral("ex_nome"), QStringLiteral("cv_nome"), QStringLiteral("rp_nome"),
                  QStringLiteral("mex_usuario"), QStringLiteral("mex_medicolaudo")});
}

bool Tfrmcadlaudovideoagenda::vermelha(int linha) const
{
    // A row counts as reported when mex_medicolaudo has non-blank text. An out-of-range row yields
    // an empty map and is not red.
    return !valorde(m_linhas.value(linha), "mex_medicolaudo").trimmed().isEmpty();
}

void Tfrmcadlaudovideoagenda::mudadia(int dias)
{
    const QDate d = ed_dtinicio->value();
    // An unreadable day shows a message and leaves both the field and the grid as they were.
    if (!d.isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Information, this);
        return;
    }
    // addDays crosses month and year boundaries, so one day forward from 31/12 gives 01/01 of the
    // next year.
    ed_dtinicio->setValue(d.addDays(dias));
    le();
}

void Tfrmcadlaudovideoagenda::SpeedButton1Click() { mudadia(-1); }
void Tfrmcadlaudovideoagenda::SpeedButton2Click() { mudadia(1); }
void Tfrmcadlaudovideoagenda::ed_dtinicioClick() { le(); }

void Tfrmcadlaudovideoagenda::ed_dtinicioExit()
{
    // Only the day field is checked. The grid is not re-read on exit; the arrows and a click on
    // the field re-read it.
    if (!ed_dtinicio->value().isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Information, this);
        ed_dtinicio->setFocus();
    }
}

void Tfrmcadlaudovideoagenda::pesqmedicoExit()
{
    // Copies the code stored under Qt::UserRole, not the shown name, into the hidden field passed
    // to the capture window.
    ed_medico->setText(pesqmedico->currentData(Qt::UserRole).toString());
}

bool Tfrmcadlaudovideoagenda::selecionada(QVariantMap& l)
{
    // With no current row, currentRow is -1 and value returns an empty map, so the "Selecione o
    // exame" message appears.
    l = m_linhas.value(DBGrid1->currentRow());
    // A row needs both a requisition and an exam code, since the windows opened later receive
    // both.
    if (valorde(l, "mex_requisicao").isEmpty() || valorde(l, "mex_exame").isEmpty()) {
        ui::mensagem(kSelecioneExame, ui::MessageKind::Information, this);
        return false;
    }
    return true;
}

void Tfrmcadlaudovideoagenda::btgravarClick()
{
    // When no professional was chosen, the logged user's usresp is used.
    if (ed_medico->text().isEmpty())
        ed_medico->setText(sessao().usresp);
    QVariantMap l;
    if (!selecionada(l))
        return;
    if (ed_data->isEmpty()) {
        ui::mensagem(QStringLiteral("Informe a data"), ui::MessageKind::Information, this);
        return;
    }
    if (ed_hora->isEmpty()) {
        ui::mensagem(QStringLiteral("Informe a hora"), ui::MessageKind::Information, this);
        return;
    }
    const QString req = valorde(l, "mex_requisicao");
    const QString exame = valorde(l, "mex_exame");
    bool tem = false;
    try {
        // The database is asked again rather than trusting the red colour, since the grid may be
        // stale.
        tem = laudoagenda::temlaudo(req, exame);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    if (tem) {
        ui::mensagem(QStringLiteral("Este exame já possui laudo"), ui::MessageKind::Information, this);
        // Leaves "temlaudo" in the session's retcodigo after refusing an exam that already has a
        // report.
        sessao().retcodigo = QStringLiteral("temlaudo");
        return;
    }
    // The lambda captures l and the fields by reference and fills the capture window's fields by
    // object name.
    executajanela(
        QStringLiteral("Tcapturavideograbber"),
        [&](QDialog& j) {
            definetexto(j, QStringLiteral("ed_mat"), valorde(l, "mex_mat"));
            definetexto(j, QStringLiteral("ed_ex"), exame);
            definetexto(j, QStringLiteral("ed_exame"), valorde(l, "ex_nome"));
            definetexto(j, QStringLiteral("ed_pac"), QStringLiteral("Rq: ") + req + QLatin1Char(' ') + valorde(l, "pc_nome"));
            definetexto(j, QStringLiteral("ed_medico"), ed_medico->text());
            definetexto(j, QStringLiteral("ed_data"), ed_data->text());
            definetexto(j, QStringLiteral("ed_hora"), ed_hora->text());
            definetexto(j, QStringLiteral("ed_req"), req);
        },
        this);
    // The next capture falls back to the logged professional unless another is chosen again.
    leprofissionais();
    ed_medico->clear();
}

void Tfrmcadlaudovideoagenda::visualiza(const QStringList& classes)
{
    QVariantMap l;
    if (!selecionada(l))
        return;
    // Each class is opened in order with the same requisition and exam, so "Impressão do laudo 03"
    // opens two windows one after the other.
    for (const QString& classe : classes)
        executajanela(
            classe,
            [&](QDialog& j) {
                definetexto(j, QStringLiteral("ed_req"), valorde(l, "mex_requisicao"));
                definetexto(j, QStringLiteral("ed_exm"), valorde(l, "mex_exame"));
            },
            this);
}

void Tfrmcadlaudovideoagenda::btimprimirClick() { visualiza({QStringLiteral("Tfrmimpressaolaudovideo01")}); }
void Tfrmcadlaudovideoagenda::BitBtn1Click() { visualiza({QStringLiteral("Tfrmimpressaolaudovideolado")}); }
void Tfrmcadlaudovideoagenda::BitBtn2Click()
{
    visualiza({QStringLiteral("Tfrmimpressaolaudovideoladous"), QStringLiteral("Tfrmimpressaolaudovideous")});
}
void Tfrmcadlaudovideoagenda::BitBtn3Click() { visualiza({QStringLiteral("Tfrmimpressaolaudovideous")}); }

void Tfrmcadlaudovideoagenda::btsairClick()
{
    // Set before accept, so that closeEvent lets a close through from this point on.
    m_saindo = true;
    accept();
}

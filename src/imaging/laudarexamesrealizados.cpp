/*
 * Lists exams whose images are stored, found by a period with an order and a physician filter or
 * by one requisition, and fills a read-only table from the rows that `listarealizados` returns,
 * kept in `m_linhas`. The table's current row indexes `m_linhas` through `atual()`, which every
 * action starts from. A double click passes the row's requisition and exam to the report window
 * through the session, then reruns the same query. The preview buttons open layouts by class name
 * and write the requisition and exam into their `ed_req` and `ed_exm` fields; the image preview
 * opens once per page, with the page in the session's return code.
 */
#include "imaging/laudarexamesrealizados.h"
#include "platform/ui/limite.h"

#include "foundation/janelas.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order must match both the header list given to `rowGrid` and the `celulas` list in
// `consulta`; `cColunas` is the count, 9.
enum Coluna { cData, cHora, cReq, cExame, cLista, cMedico, cPaciente, cNasc, cUsuario, cColunas };

// Every cell carries its row's stored user under this role, so the delegate can colour a row
// without reaching `m_linhas`.
constexpr int kPapelUsuario = Qt::UserRole + 1;

// The list's own painting: the selected row on yellow, the rows stored by another user than "000" in
// red, each cell framed one pixel beyond its edges and its text from the top-left corner.
class PinturaRealizados : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        // Saving and restoring keeps the pen and font changes from leaking into the painting of
        // the next cell.
        p->save();
        const QRect r = opcao.rect;
        const bool selecionada = opcao.state & QStyle::State_Selected;
        p->fillRect(r, selecionada ? QColor(Qt::yellow) : opcao.palette.base().color());
        // The test is a plain text comparison, so an empty user is painted red as well.
        const bool outro = indice.data(kPapelUsuario).toString() != QLatin1String("000");
        p->setPen(opcao.palette.mid().color());
        p->drawRect(r.adjusted(-1, -1, 0, 0));
        p->setPen(outro ? QColor(Qt::red) : opcao.palette.text().color());
        p->setFont(opcao.font);
        p->drawText(r.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, indice.data().toString());
        p->restore();
    }
};

// Each button is parented to its group box, so the buttons inside one group exclude each other and
// the two groups stay independent.
QRadioButton* opcaorealizados(QWidget* pai, const char* nome, const QString& legenda)
{
    auto* b = new QRadioButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

}  // namespace

Tfrmlaudarexamesrealizados::Tfrmlaudarexamesrealizados(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("Tfrmlaudarexamesrealizados"));
    setWindowTitle(QStringLiteral("Laudar Exames já Realizados"));

    ed_di = new ui::DateField(this);
    ed_di->setObjectName(QStringLiteral("ed_di"));
    ed_df = new ui::DateField(this);
    ed_df->setObjectName(QStringLiteral("ed_df"));
    ed_req = new ui::Edit(this);
    ed_req->setObjectName(QStringLiteral("ed_req"));
    // A requisition has at most 6 characters.
    ui::limitLength(ed_req, 6);
    ed_req->installEventFilter(this);
    auto* ldi = new QLabel(QStringLiteral("Período"), this);
    ui::rotula(ldi, ed_di);
    auto* ldf = new QLabel(QStringLiteral("a"), this);
    ui::rotula(ldf, ed_df);
    auto* lreq = new QLabel(QStringLiteral("Requisição"), this);
    ui::rotula(lreq, ed_req);

    auto* gordem = new QGroupBox(QStringLiteral("Ordem"), this);
    gordem->setObjectName(QStringLiteral("rgordem"));
    rbnome = opcaorealizados(gordem, "rbnome", QStringLiteral("Nome"));
    rbdata = opcaorealizados(gordem, "rbdata", QStringLiteral("Data"));
    rbmedico = opcaorealizados(gordem, "rbmedico", QStringLiteral("Médico"));
    // The defaults are order by name and only the current physician; `abertura` switches to all
    // rows when the session has no responsible physician.
    rbnome->setChecked(true);
    auto* lordem = new QHBoxLayout(gordem);
    for (QRadioButton* b : {rbnome, rbdata, rbmedico})
        lordem->addWidget(b);
    auto* gfiltro = new QGroupBox(QStringLiteral("Filtro"), this);
    gfiltro->setObjectName(QStringLiteral("rgfiltro"));
    rbtodos = opcaorealizados(gfiltro, "rbtodos", QStringLiteral("Todos"));
    rbmedicoatual = opcaorealizados(gfiltro, "rbmedicoatual", QStringLiteral("Médico atual"));
    rbmedicoatual->setChecked(true);
    auto* lfiltro = new QHBoxLayout(gfiltro);
    lfiltro->addWidget(rbtodos);
    lfiltro->addWidget(rbmedicoatual);

    auto* btgravar = ui::botao(this, "btgravar", QStringLiteral("&Consultar"));
    auto* lgrade = new QLabel(QStringLiteral("Clique duplo para laudar/refazer"), this);
    DBGrid1 = ui::rowGrid(this, QStringLiteral("DBGrid1"),
                          {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Req."),
                           QStringLiteral("Exame"), QStringLiteral("qtde imagens"), QStringLiteral("Médico do laudo"),
                           QStringLiteral("Paciente"), QStringLiteral("Dt.nasc"), QStringLiteral("img_usuario")},
                          QStringLiteral("Clique duplo para laudar/refazer"));
    // The delegate is parented to the grid and is deleted with it.
    DBGrid1->setItemDelegate(new PinturaRealizados(DBGrid1));
    lgrade->setBuddy(DBGrid1);
    // The double click counts anywhere in the list, also when it is empty.
    DBGrid1->viewport()->installEventFilter(this);

    auto* BitBtn1 = ui::botao(this, "BitBtn1", QStringLiteral("Ver &Laudo"));
    auto* BitBtn2 = ui::botao(this, "BitBtn2", QStringLiteral("Ver &Imagens"));
    auto* BitBtn3 = ui::botao(this, "BitBtn3", QStringLiteral("&Acima"));
    auto* BitBtn4 = ui::botao(this, "BitBtn4", QStringLiteral("No &lado"));
    auto* btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));

    auto* topo = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{ldi, ed_di, ldf, ed_df, lreq, ed_req, gordem, gfiltro, btgravar})
        topo->addWidget(w);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, btsair})
        botoes->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(lgrade);
    lay->addWidget(DBGrid1, 1);
    lay->addLayout(botoes);
    resize(980, 560);

    auto* nav = new ui::Navigator(this);
    // The navigator covers only the two date fields.
    nav->add({ed_di, ed_df});
    connect(btgravar, &QPushButton::clicked, this, &Tfrmlaudarexamesrealizados::btgravarClick);
    // Pressing Enter in the requisition runs the query, just like the button.
    connect(ed_req, &QLineEdit::returnPressed, this, &Tfrmlaudarexamesrealizados::btgravarClick);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmlaudarexamesrealizados::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmlaudarexamesrealizados::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tfrmlaudarexamesrealizados::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tfrmlaudarexamesrealizados::BitBtn4Click);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
}

void Tfrmlaudarexamesrealizados::abertura()
{
    // If the session's system date cannot be read, today's date is used.
    QDate hoje = text::readDate(sessao().datasis);
    if (!hoje.isValid())
        hoje = QDate::currentDate();
    ed_di->setValue(hoje);
    ed_df->setValue(hoje);
    // Without a physician, the "Médico atual" filter would compare against an empty value, so all
    // rows are shown instead.
    if (sessao().usresp.isEmpty())
        rbtodos->setChecked(true);
    ed_di->setFocus();
}

bool Tfrmlaudarexamesrealizados::eventFilter(QObject* o, QEvent* e)
{
    // A click in the requisition empties it, so that a period search is one click away.
    if (o == ed_req && e->type() == QEvent::MouseButtonPress)
        ed_req->clear();
    if (o == DBGrid1->viewport() && e->type() == QEvent::MouseButtonDblClick)
        DBGrid1DblClick();
    // No event is consumed: the clicked field still places its cursor, and the grid still receives
    // its double click.
    return QDialog::eventFilter(o, e);
}

void Tfrmlaudarexamesrealizados::consulta()
{
    // Clearing first means that an invalid date or a failed query leaves an empty list, so
    // `atual()` finds no row.
    m_linhas.clear();
    DBGrid1->setRowCount(0);
    FiltroRealizados f;
    f.requisicao = ed_req->text().trimmed();
    // When a requisition is given, the dates, order and physician filter are all ignored; the
    // filter carries only the requisition.
    if (f.requisicao.isEmpty()) {
        if (!ed_di->isValid() || !ed_df->isValid()) {
            ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
            (ed_di->isValid() ? ed_df : ed_di)->setFocus();
            return;
        }
        f.de = ed_di->value();
        f.ate = ed_df->value();
        f.domedico = rbmedicoatual->isChecked();
        f.medico = sessao().usresp;
        f.ordem = rbdata->isChecked()     ? FiltroRealizados::Ordem::Data
                  : rbmedico->isChecked() ? FiltroRealizados::Ordem::Medico
                                          : FiltroRealizados::Ordem::Nome;
    }
    try {
        m_linhas = listarealizados(f);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    // For example, 3 rows produce 3 × 9 items, each holding the row's user for the delegate.
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < m_linhas.size(); ++r) {
        const ExameRealizado& l = m_linhas[r];
        // The position in this list is the column: cell `c` takes `celulas[c]`.
        const QStringList celulas{
            text::dateText(l.data),     l.hora,   l.requisicao, l.ex_nome, l.lista, l.rp_nome, l.pc_nome,
            text::dateText(l.pc_dtnas), l.usuario};
        for (int c = 0; c < cColunas; ++c) {
            auto* it = new QTableWidgetItem(celulas[c]);
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            it->setData(kPapelUsuario, l.usuario);
            DBGrid1->setItem(r, c, it);
        }
    }
    // The first row is selected so the buttons act without a click.
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

void Tfrmlaudarexamesrealizados::btgravarClick() { consulta(); }

const ExameRealizado* Tfrmlaudarexamesrealizados::atual() const
{
    const int r = DBGrid1->currentRow();
    // A current row of -1, or an index past the stored rows, yields null.
    if (r < 0 || r >= m_linhas.size())
        return nullptr;
    return &m_linhas[r];
}

void Tfrmlaudarexamesrealizados::DBGrid1DblClick()
{
    const ExameRealizado* l = atual();
    // A row with an empty requisition is treated as if nothing were selected.
    if (!l || l->requisicao.isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione a requisição"), ui::MessageKind::Warning, this);
        return;
    }
    if (sessao().usresp.isEmpty()) {
        ui::mensagem(QStringLiteral("Para laudar somente o médico"), ui::MessageKind::Warning, this);
        return;
    }
    // The report window reads the requisition and exam from the session, not from parameters.
    sessao().reqlaudo = l->requisicao;
    sessao().exlaudo = l->exame;
    // The row is saved before the report opens, because `consulta` rebuilds the table and moves
    // the cursor to row 0.
    const int linha = DBGrid1->currentRow();
    executajanela(QStringLiteral("Tfrmlaudoexamevideo"), {}, this);
    // The list shows the stored state again, with the same criteria, on the same row when it remains.
    consulta();
    // For example, if row 5 of 6 was open and the refreshed list has 5 rows, the cursor stays on
    // row 0.
    if (linha < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(linha, 0);
}

void Tfrmlaudarexamesrealizados::visualiza(const QString& classe, const QStringList& paginas)
{
    const ExameRealizado* l = atual();
    if (!l)
        return;
    // These are local copies, and the lambda captures them by reference, so every window it
    // prepares receives the same requisition and exam.
    const QString req = l->requisicao;
    const QString exm = l->exame;
    auto prepara = [&](QDialog& j) {
        definetexto(j, QStringLiteral("ed_req"), req);
        definetexto(j, QStringLiteral("ed_exm"), exm);
    };
    // Without pages the layout opens once, and any page it reads comes from whatever the session
    // already holds.
    if (paginas.isEmpty()) {
        executajanela(classe, prepara, this);
        return;
    }
    // Each page is a separate modal preview; the next one opens only after the previous one
    // closes.
    for (const QString& p : paginas) {
        // The layout reads its page from the session's return code.
        sessao().retcodigo = p;
        executajanela(classe, prepara, this);
    }
}

// "Ver Laudo" previews through the `ladous` layout, opened once.
void Tfrmlaudarexamesrealizados::BitBtn1Click() { visualiza(QStringLiteral("Tfrmimpressaolaudovideoladous")); }

void Tfrmlaudarexamesrealizados::BitBtn2Click()
{
    const ExameRealizado* l = atual();
    if (!l)
        return;
    QStringList paginas{QStringLiteral("01")};
    try {
        // The stored images of this requisition and exam, together with the row's `lista`,
        // determine the page codes to preview.
        const ImagensGravadas g = leimagens({l->requisicao, l->exame});
        paginas = paginasimagens(g.imagens, l->lista);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    visualiza(QStringLiteral("Tfrmimpressaolaudovideous"), paginas);
}

// "Acima" uses the `01` layout, opened once.
void Tfrmlaudarexamesrealizados::BitBtn3Click() { visualiza(QStringLiteral("Tfrmimpressaolaudovideo01")); }

// "No lado" uses the `lado` layout, opened once.
void Tfrmlaudarexamesrealizados::BitBtn4Click() { visualiza(QStringLiteral("Tfrmimpressaolaudovideolado")); }

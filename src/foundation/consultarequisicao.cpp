/*
 * Builds two dialogs: a lookup of exam requisitions and a read-only view of one requisition's
 * exams. The lookup reads the requisition table joined to patient, insurer and physician. It fills
 * the period with the last 500 days on show and searches when Enter is pressed in the name field.
 * A double-click on a row opens the exam view and copies the row's code and patient name into that
 * view's hidden fields, found by object name. The view builds its title from those fields, fetches
 * the exams with cadastro::examesrequisicao, blanks the stored empty dates and fills an 11-column
 * grid.
 */
#include "foundation/consultarequisicao.h"

#include "foundation/janelas.h"
#include "foundation/regras/cadastros.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Fixed configuration handed to the base constructor. RQ_CODIGO and PC_NOME are column keys here,
// and duploclique reads them back through atual, so renaming a column key breaks the exam view.
ConfigConsulta requisicao()
{
    ConfigConsulta c;
    c.classe = QStringLiteral("TFrmconsultarequisicao");
    c.titulo = QStringLiteral("Consultar Requisições de Exames");
    // A requisition whose patient, insurer or physician has no row is still found.
    c.tabelas = QStringLiteral(
        "cdrequisicao left join cdpac on pc_mat = rq_mat left join cdconv on cv_codigo = rq_conv "
        "left join cdresp on rp_codigo = rq_medico");
    c.colunas = {{"RQ_CODIGO", "Requisição"},         {"RQ_DATA", "Data"},
                 {"PC_NOME", "Nome do Requisitante"}, {"CV_NOME", "Convênio"},
                 {"RP_NOME", "Médico Solicitante"},   {"RQ_DTENVIO", "Dt.entrega"},
                 {"RQ_HRENVIO", "Hr.Entrega"},        {"RQ_USUARIOENVIO", "Usuário"}};
    c.rotulobusca = QStringLiteral("Nome para Pesquisa:");
    c.campocodigo = QStringLiteral("RQ_CODIGO");
    // Enter belongs to the name field here.
    c.sairpadrao = false;
    c.novapesquisa = NovaPesquisa::Fecha;
    c.aviso = QStringLiteral("Clique Duplo para visualizar os exames da requisição selecionada");
    return c;
}

}  // namespace

TFrmconsultarequisicao::TFrmconsultarequisicao(QWidget* parent) : TFrmconsulta(requisicao(), parent)
{
    EditNome->setSwallowEnter(true);
    ed_dt1 = criacampodata(this, QStringLiteral("ed_dt1"));
    ed_dt2 = criacampodata(this, QStringLiteral("ed_dt2"));
    auto* lp = new QLabel(QStringLiteral("Período"), this);
    ui::rotula(lp, ed_dt1);
    auto* la = new QLabel(QStringLiteral("a"), this);
    ui::rotula(la, ed_dt2);
    auto* linha = new QHBoxLayout;
    linha->addWidget(lp);
    linha->addWidget(ed_dt1);
    linha->addWidget(la);
    linha->addWidget(ed_dt2);
    linha->addStretch();
    areaextra()->addLayout(linha);
    // Enter in the name field is the only thing that runs this query, since textoalterado is
    // emptied in the header.
    connect(EditNome, &ui::Edit::enterPressed, this, &TFrmconsultarequisicao::EditNomeEnter);
    // Leaving either date field checks only that field. An invalid date warns and pulls the focus
    // back, so the user cannot tab past it.
    connect(ed_dt1, &ui::Edit::exited, this, [this] { saidadata(ed_dt1); });
    connect(ed_dt2, &ui::Edit::exited, this, [this] { saidadata(ed_dt2); });
}

void TFrmconsultarequisicao::saidadata(ui::DateField* campo)
{
    if (!campo->isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
        campo->setFocus();
    }
}

void TFrmconsultarequisicao::mostrou()
{
    // Default period: today and the 500 days before it, about 16 months, set each time the dialog
    // is shown.
    const QDate hoje = QDate::currentDate();
    ed_dt1->setValue(hoje.addDays(-500));
    ed_dt2->setValue(hoje);
}

void TFrmconsultarequisicao::ativa() { EditNome->setFocus(); }

void TFrmconsultarequisicao::EditNomeEnter()
{
    // An empty start date ends the search without a message. Only ed_dt1 is tested this way;
    // ed_dt2 reaches the validity check below.
    if (campodatavazio(ed_dt1))
        return;
    const QDate d1 = ed_dt1->value();
    const QDate d2 = ed_dt2->value();
    if (!d1.isValid() || !d2.isValid()) {
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
        return;
    }
    // SQL between includes both ends, so requisitions dated exactly d1 or d2 are listed. With d1
    // later than d2 nothing matches and the grid comes out empty.
    QString sql = selecao() + QStringLiteral(" where rq_data between :dt and :dt1");
    QVariantMap p{{QStringLiteral("dt"), d1}, {QStringLiteral("dt1"), d2}};
    // The name as typed. An empty one lists every requisition of the period, also one whose patient
    // has no row.
    if (const QString nome = EditNome->text(); !nome.isEmpty()) {
        // A prefix match: typing "MAR" keeps names that begin with MAR.
        sql += QStringLiteral(" and pc_nome starting with :pesquisa");
        p.insert(QStringLiteral("pesquisa"), nome);
    }
    // Sorting by name, then code, keeps one patient's requisitions together in code order.
    abre(sql + QStringLiteral(" order by pc_nome, rq_codigo"), p);
}

void TFrmconsultarequisicao::duploclique()
{
    // A negative row means there is no current row, for example in an empty grid, so no view
    // opens.
    if (linhaatual() < 0)
        return;
    // The object names given here must match the ones set in Tfrmconsultarequisicaoexame's
    // constructor, or the texts land nowhere.
    abrejanela(QStringLiteral("Tfrmconsultarequisicaoexame"), [this](QDialog& view) {
        definetexto(view, QStringLiteral("ed_requisicao"), atual(QStringLiteral("RQ_CODIGO")));
        definetexto(view, QStringLiteral("ed_pac"), atual(QStringLiteral("PC_NOME")));
    });
}

// ---------------------------------------------------------------------------------------------

Tfrmconsultarequisicaoexame::Tfrmconsultarequisicaoexame(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmconsultarequisicaoexame"));
    setWindowTitle(QStringLiteral("Visualização dos Exames da Requisição"));
    // Without close, minimize or maximize hints the title bar has no close button, so Sair is the
    // way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ed_requisicao = new QLineEdit(this);
    ed_requisicao->setObjectName(QStringLiteral("ed_requisicao"));
    // Hidden carriers for the requisition code and patient name, written by the caller before
    // FormShow reads them.
    ed_requisicao->hide();
    ed_pac = new QLineEdit(this);
    ed_pac->setObjectName(QStringLiteral("ed_pac"));
    ed_pac->hide();
    ed_titulo = new QLineEdit(this);
    ed_titulo->setObjectName(QStringLiteral("ed_titulo"));
    ed_titulo->setReadOnly(true);
    ed_titulo->setAccessibleName(QStringLiteral("Requisição"));
    StringGrid1 = new QTableWidget(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setAccessibleName(windowTitle());
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    // The 11 columns must match the 11 header labels and the 11 keys passed to ui::fillGrid in
    // FormShow.
    StringGrid1->setColumnCount(11);
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Cód."), QStringLiteral("Nome do Exame"),
                                            QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Convênio"),
                                            QStringLiteral("Médico Solicitante"), QStringLiteral("Mat.Convênio"),
                                            QStringLiteral("No. Guia"), QStringLiteral("Prev.Entrega"),
                                            QStringLiteral("Hora"), QStringLiteral("Usuário")});
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    btsair->setObjectName(QStringLiteral("btsair"));
    btsair->setDefault(true);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(ed_titulo);
    lay->addWidget(StringGrid1, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btsair);
    lay->addLayout(b);
    // Sair accepts the dialog, and it is also the default button for Enter.
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 420);
}

void Tfrmconsultarequisicaoexame::abertura()
{
    FormShow();
}

void Tfrmconsultarequisicaoexame::FormShow()
{
    // The title reads "Requisição: 123 MARIA" for code 123 and patient MARIA.
    ed_titulo->setText(QStringLiteral("Requisição: ") + ed_requisicao->text() + QLatin1Char(' ') + ed_pac->text());
    // The grid is emptied first, so a failed query leaves no rows from an earlier requisition.
    StringGrid1->setRowCount(0);
    try {
        // Every exam of the requisition is listed, also one whose insurer, physician or exam has no row.
        QList<QVariantMap> linhas = cadastro::examesrequisicao(ed_requisicao->text());
        for (QVariantMap& l : linhas) {
            // The empty date of the stored rows shows blank.
            const cadastro::Registro r(l);
            // The loop variable l is a reference, so the nulls written here change linhas itself.
            // A date equal to text::kNoDate becomes a null QVariant, which shows as an empty cell.
            for (const QString& c : {QStringLiteral("mex_data"), QStringLiteral("mex_dtentrega")})
                if (r.data(c) == text::kNoDate)
                    l.insert(c, QVariant());
        }
        ui::fillGrid(StringGrid1, linhas,
                     {QStringLiteral("mex_exame"), QStringLiteral("ex_nome"), QStringLiteral("mex_data"),
                      QStringLiteral("mex_hora"), QStringLiteral("cv_nome"), QStringLiteral("rp_nome"),
                      QStringLiteral("mex_matconv"), QStringLiteral("mex_guia"), QStringLiteral("mex_dtentrega"),
                      QStringLiteral("mex_hrentrega"), QStringLiteral("mex_usuario")});
    } catch (const db::DbError& e) {
        // A database error is only reported; the grid stays empty from the clear above.
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
    // Column widths are fitted after the fill, and also after an error.
    StringGrid1->resizeColumnsToContents();
}

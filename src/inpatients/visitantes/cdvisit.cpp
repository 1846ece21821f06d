/*
 * Registers the visitors and companions of one stay. The stay and accommodation sit in hidden
 * fields. A name, document and phone, typed or picked from the visitor lookup, are saved by
 * gravavisitantes together with the five visitors shown and the check marks of those who left. The
 * grid shows either the stay's entries or a period's entries. Printing checks the period, builds
 * the report, refills the grid with that period and prints the lines.
 */
#include "inpatients/visitantes/cdvisit.h"

#include "foundation/consulta.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/relatorio.h"
#include "inpatients/regras/visitantes.h"
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The grid's columns: field and header.
const std::pair<const char*, const char*> kVstColunas[] = {
    {"VS_NOME", "Nome"}, {"VS_DOCTO", "Docto"}, {"vs_fone", "Fone"}, {"VS_DATA", "Data"}, {"VS_USUARIO", "Usu"}};

}  // namespace

Tfrmvisitante::Tfrmvisitante(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmvisitante"));
    setWindowTitle(QStringLiteral("Gerenciamento dos Visitantes"));
    auto* raiz = new QVBoxLayout(this);

    auto* gp = new QGroupBox(QStringLiteral("Dados do Paciente"), this);
    auto* gpl = new QVBoxLayout(gp);
    // Read-only and reachable only by click, so the Tab and Enter chains pass over the patient
    // data.
    ed_prt = ui::leitura(this, "ed_prt", QStringLiteral("Paciente"), Qt::ClickFocus);
    ed_acomod = ui::leitura(this, "ed_acomod", QStringLiteral("Acomodação"), Qt::ClickFocus);
    ed_pac2 = ui::leitura(this, "ed_pac2", QStringLiteral("Nascimento"), Qt::ClickFocus);
    for (QLineEdit* e : {ed_prt, ed_acomod, ed_pac2})
        gpl->addWidget(e);
    raiz->addWidget(gp);
    // The stay and its accommodation, filled by the census.
    ed_pront = ui::leitura(this, "ed_pront", QStringLiteral("Prontuário"), Qt::ClickFocus);
    ed_ac = ui::leitura(this, "ed_ac", QStringLiteral("Acomodação"), Qt::ClickFocus);
    ed_pront->setVisible(false);
    ed_ac->setVisible(false);

    auto* g = new QGridLayout;
    ed_nome = ui::linha(g, 0, 0, QStringLiteral("Nome do Visitante/Acompanhante"),
                        ui::edit(this, "ed_nome", {.maximo = 30}), {}, ui::FimDaLinha::SoCampo);
    // Names are kept in upper case, and ed_nomeExit also strips accents, so stored names match in
    // one form.
    ed_nome->setUpperCase(true);
    BitBtn3 = ui::botao(this, "BitBtn3", QStringLiteral("Pesquisar"));
    g->addWidget(BitBtn3, 0, 2);
    ed_docto = ui::linha(g, 1, 0, QStringLiteral("Documento (CPF/Identidade)"),
                         ui::edit(this, "ed_docto", {.maximo = 15}), {}, ui::FimDaLinha::SoCampo);
    ed_fone = ui::linha(g, 2, 0, QStringLiteral("Telefone"), ui::edit(this, "ed_fone", {.maximo = 15}), {},
                        ui::FimDaLinha::SoCampo);
    raiz->addLayout(g);

    auto* lb_sairam = new QLabel(QStringLiteral("Marque os visitantes que já sairam"), this);
    raiz->addWidget(lb_sairam);
    auto* gv = new QGridLayout;
    // Five fixed slots, one display and one "already left" box each, matching the five-element
    // arrays and the five pairs btgravarClick sends.
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        ed_v[i] = new QLineEdit(this);
        ed_v[i]->setObjectName(QStringLiteral("ed_v") + n);
        ed_v[i]->setReadOnly(true);
        ed_v[i]->setFocusPolicy(Qt::ClickFocus);
        ed_v[i]->setAccessibleName(QStringLiteral("Visitante ") + n);
        op_v[i] = new QCheckBox(this);
        op_v[i]->setObjectName(QStringLiteral("op_v") + n);
        op_v[i]->setAccessibleName(QStringLiteral("Visitante ") + n + QStringLiteral(" já saiu"));
        gv->addWidget(op_v[i], i, 0);
        gv->addWidget(ed_v[i], i, 1);
    }
    raiz->addLayout(gv);

    auto* gper = new QGroupBox(QStringLiteral("Informe o Período"), this);
    auto* gperl = new QHBoxLayout(gper);
    ed_dtinicio = new ui::DateField(this);
    ed_dtinicio->setObjectName(QStringLiteral("ed_dtinicio"));
    ed_dtinicio->setAccessibleName(QStringLiteral("Data inicial"));
    ed_dtfinal = new ui::DateField(this);
    ed_dtfinal->setObjectName(QStringLiteral("ed_dtfinal"));
    auto* lb_a = new QLabel(QStringLiteral("a"), this);
    ui::rotula(lb_a, ed_dtfinal);
    gperl->addWidget(ed_dtinicio);
    gperl->addWidget(lb_a);
    gperl->addWidget(ed_dtfinal);
    gperl->addStretch();
    raiz->addWidget(gper);

    // The model stays empty until Consultar or Imprimir opens a query on it.
    qrvisitante = new ModeloConsulta(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Visitantes"));
    DBGrid1->setModel(qrvisitante);
    // The grid only shows: no editing, and a click selects the whole row.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the grid for the next widget instead of moving from cell to cell.
    DBGrid1->setTabKeyNavigation(false);
    DBGrid1->verticalHeader()->hide();
    raiz->addWidget(DBGrid1, 1);

    auto* botoes = new QHBoxLayout;
    btgravar = ui::botao(this, "btgravar", QStringLiteral("&Gravar"));
    BitBtn1 = ui::botao(this, "BitBtn1", QStringLiteral("Consultar visitantes"));
    BitBtn2 = ui::botao(this, "BitBtn2", QStringLiteral("Imprimir"));
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    botoes->addWidget(btgravar);
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    botoes->addStretch();
    botoes->addWidget(btsair);
    raiz->addLayout(botoes);
    resize(640, 620);

    // Opening: the period is today at this workstation.
    ed_dtinicio->setValue(QDate::currentDate());
    ed_dtfinal->setValue(QDate::currentDate());

    BitBtn3->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultavisitante")));
    connect(btgravar, &QPushButton::clicked, this, &Tfrmvisitante::btgravarClick);
    connect(BitBtn3, &QPushButton::clicked, this, &Tfrmvisitante::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmvisitante::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmvisitante::BitBtn2Click);
    // Sair rejects, while a successful Gravar accepts, so the caller can tell a saved entry from a
    // closed window.
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(ed_nome, &ui::Edit::exited, this, &Tfrmvisitante::ed_nomeExit);

    auto* navegador = new ui::Navigator(this);
    // Enter moves through the typed fields and the period dates. The check boxes and buttons are
    // reached by Tab.
    navegador->add({ed_nome, ed_docto, ed_fone, ed_dtinicio, ed_dtfinal}, ui::Navigator::EnterOnly);
    QWidget* anterior = ed_nome;
    for (QWidget* w :
         std::initializer_list<QWidget*>{BitBtn3, ed_docto, ed_fone, op_v[0], op_v[1], op_v[2], op_v[3], op_v[4],
                                         ed_dtinicio, ed_dtfinal, DBGrid1, btgravar, BitBtn1, BitBtn2, btsair}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
}

Tfrmvisitante::~Tfrmvisitante() = default;

// Runs once: m_aberta stops a later call from moving the focus back to the name.
void Tfrmvisitante::abertura()
{
    if (m_aberta)
        return;
    m_aberta = true;
    ed_nome->setFocus();
}

// Leaving the name field rewrites it without accents, so the text saved and searched is the
// unaccented form.
void Tfrmvisitante::ed_nomeExit() { ed_nome->setText(tiraacentos(ed_nome->text())); }

// Position i of mostradas and sairam describe the same visitor slot, and all five slots are sent
// even when empty. On an error the window stays open with what was typed; on success it closes
// with accept.
void Tfrmvisitante::btgravarClick()
{
    GravacaoVisitantes g;
    g.ed_pront = ed_pront->text().trimmed();
    g.ed_ac = ed_ac->text().trimmed();
    for (int i = 0; i < 5; ++i) {
        g.mostradas << ed_v[i]->text();
        g.sairam << op_v[i]->isChecked();
    }
    g.ed_nome = ed_nome->text();
    g.ed_docto = ed_docto->text();
    g.ed_fone = ed_fone->text();
    const QString erro = gravavisitantes(g);
    if (!erro.isEmpty()) {
        ui::mensagem(erro, ui::MessageKind::Error, this);
        return;
    }
    accept();
}

// The visitor lookup returns the name in retcodigo and, in rettexto, the document in the first 15
// characters and the phone in the next 15. Both are cleared first so an old choice cannot be
// reused.
void Tfrmvisitante::BitBtn3Click()
{
    Sessao& s = sessao();
    s.retcodigo.clear();
    s.rettexto.clear();
    executajanela(QStringLiteral("TFrmconsultavisitante"), {}, this);
    // A lookup closed without a choice leaves what was typed.
    if (!s.retcodigo.trimmed().isEmpty()) {
        ed_nome->setText(s.retcodigo.trimmed());
        // For example, a rettexto of "123456789" padded to 15, then "5551234" padded to 15, gives
        // the document "123456789" and the phone "5551234" once trimmed.
        ed_docto->setText(s.rettexto.mid(0, 15).trimmed());
        ed_fone->setText(s.rettexto.mid(15, 15).trimmed());
    }
    ed_nome->setFocus();
}

// Fills the grid with the hidden stay's entries. A database error shows its text and leaves the
// headers unchanged.
void Tfrmvisitante::BitBtn1Click()
{
    try {
        const ConsultaVisitas c = consultavisitasprontuario(ed_pront->text().trimmed());
        qrvisitante->abre(DM().bdqhm(), c.sql, c.parametros);
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    // Headers are set by position after the query opens, so the query's column order must follow
    // kVstColunas.
    for (int i = 0; i < int(std::size(kVstColunas)); ++i)
        qrvisitante->setHeaderData(i, Qt::Horizontal, QString::fromLatin1(kVstColunas[i].second));
}

// The period is checked before anything is read. A refusal from verificaperiodovisitas is a
// warning and stops the print.
void Tfrmvisitante::BitBtn2Click()
{
    const QDate inicio = ed_dtinicio->value(), fim = ed_dtfinal->value();
    const QString recusa = verificaperiodovisitas(inicio, fim);
    if (!recusa.isEmpty()) {
        ui::mensagem(recusa, ui::MessageKind::Warning, this);
        return;
    }
    RelatorioVisitas r;
    try {
        // The report and the grid query share one try, so a failure in either one stops the print
        // even if the report data was already read.
        r = relatoriovisitas(inicio, fim);
        // The grid shows the period's entries too.
        const ConsultaVisitas c = consultavisitasperiodo(inicio, fim);
        qrvisitante->abre(DM().bdqhm(), c.sql, c.parametros);
        for (int i = 0; i < int(std::size(kVstColunas)); ++i)
            qrvisitante->setHeaderData(i, Qt::Horizontal, QString::fromLatin1(kVstColunas[i].second));
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    sessao().orientacao = QStringLiteral("R");
    relatoriolinhas(r.titulo, r.colunas, r.subtitulo, r.linhas, this);
}

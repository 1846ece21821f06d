/*
 * A window for writing video exam reports. Typing a requisition loads its header into m_req and
 * its exam lines into m_linhas, and the grid shows those lines row by row in the same order. The
 * exam and template fields are checked against those lines. The edit, save and delete actions each
 * send the lines' marks (from marcasexame) to the write routines, then copy the marks returned
 * into m_linhas through marcaescrita. When a write returns MSG_LAUDO_ALTERADO, the lines are read
 * again. Several steps share state through sessao(): retcodigo, reqlaudo and chaveeditor.
 */
#include "imaging/cdldvideo.h"
#include "platform/ui/limite.h"

#include "foundation/contas.h"
#include "foundation/janelas.h"
#include "foundation/pesquisacodigo.h"
#include "foundation/princip.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "imaging/consultamodelovideo.h"
#include "imaging/impressaolaudo.h"
#include "imaging/laudosweb.h"
#include "imaging/modeloslaudo.h"
#include "imaging/regras/editorlaudo.h"
#include "imaging/regras/modelovideo.h"
#include "imaging/regras/publicacao.h"
#include "platform/db/query.h"
#include "platform/net/ftp.h"
#include "platform/os/settings.h"
#include "platform/print/document.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/grid.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <stdexcept>
#include <utility>

namespace {

// The grid always has this many rows, whatever the requisition holds. mostralinhas fills at most
// kLdvLinhas - 1 of them with exam lines.
constexpr int kLdvLinhas = 50;

// Creates a widget of type T owned by pai and gives it an object name. The text length is capped
// only when maximo is positive, so a call without maximo leaves the field unlimited.
template <typename T>
T* ldvcampo(QWidget* pai, const char* nome, int maximo = 0)
{
    auto* e = new T(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (maximo > 0)
        ui::limitLength(e, maximo);
    return e;
}

// Every value label gets a minimum width of 120, so a blank label still takes its place in the
// grid layouts.
QLabel* ldvrotulo(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(120);
    return l;
}

// An installation known by its full company name (a workstation setting; none without it).
bool ldvcliente(const char* chave)
{
    // Only the setting is trimmed. sessao().emprazao must equal it exactly, so a difference in
    // case or a trailing space on the company name gives false.
    const QString nome =
        os::workstationSetting(QStringLiteral("clientes/") + QLatin1String(chave)).toString().trimmed();
    return !nome.isEmpty() && sessao().emprazao == nome;
}

}  // namespace

// Builds the widgets and layouts and wires the Enter chain. Enter moves focus from requisition to
// exam, then to a template field, then to the doctor, and then to the edit-report button.
Tfrmcadlaudovideo::Tfrmcadlaudovideo(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("Tfrmcadlaudovideo"));
    setWindowTitle(QStringLiteral("Laudos "));

    ed_req = ldvcampo<ui::Edit>(this, "ed_req", 6);
    ed_req->setSwallowEnter(true);
    lb_nome = ldvrotulo(this, "lb_nome");
    lb_data = ldvrotulo(this, "lb_data");
    lb_conv = ldvrotulo(this, "lb_conv");
    lb_usu = ldvrotulo(this, "lb_usu");
    ed_dtlaudo = ldvcampo<ui::DateField>(this, "ed_dtlaudo");
    ed_exame = ldvcampo<ui::Edit>(this, "ed_exame", 4);
    ed_exame->setUpperCase(true);
    ed_exame->setSwallowEnter(true);
    lb_exame = ldvrotulo(this, "lb_exame");
    ed_modelo = ldvcampo<ui::Edit>(this, "ed_modelo", 3);
    ed_modelo->setSwallowEnter(true);
    lb_modelo = ldvrotulo(this, "lb_modelo");
    ed_modelo1 = ldvcampo<ui::Edit>(this, "ed_modelo1", 3);
    ed_modelo1->setSwallowEnter(true);
    lb_modelo1 = ldvrotulo(this, "lb_modelo1");
    op_realizado = new QCheckBox(QStringLiteral("Realizado"), this);
    op_realizado->setObjectName(QStringLiteral("op_realizado"));
    op_realizado->setChecked(true);
    op_impresso = new QCheckBox(QStringLiteral("Impresso"), this);
    op_impresso->setObjectName(QStringLiteral("op_impresso"));
    ed_medico = ldvcampo<ui::CodeField>(this, "ed_medico", 4);
    ed_medico->setSwallowEnter(true);
    lb_medico = ldvrotulo(this, "lb_medico");
    // The doctor field takes a 4-character code and looks the name up through nomeprofissional.
    // The name is shown in lb_medico, and the given text appears when no doctor matches.
    ed_medico->setCodeWidth(4)
        .setReader(nomeprofissional)
        .setMissing(QStringLiteral("Médico não existe"))
        .setNameTarget(lb_medico);

    const QString tlista = QStringLiteral("Exames da Req.(para excluir exm. clique duplo)");
    lista = ui::rowGrid(this, QStringLiteral("lista"),
                        {QStringLiteral("Cód."), QStringLiteral("Nome do Exame"), QStringLiteral("Cv"),
                         QStringLiteral("Nome do Convênio"), QStringLiteral("Tp.Exm."), QStringLiteral("Realiz."),
                         QStringLiteral("Impresso"), QStringLiteral("WEB"), QStringLiteral("Classif."),
                         QStringLiteral("Valor"), QStringLiteral("Reg"), QStringLiteral("md.laudo")},
                        tlista);
    lista->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Only the first four columns have their own widths. For example, column 1 (exam name) is 136
    // wide, and column 5 ("Realiz.") and every later column get 64.
    const int larguras[] = {37, 136, 21, 87};
    for (int c = 0; c < lista->columnCount(); ++c)
        lista->setColumnWidth(c, c < 4 ? larguras[c] : 64);

    auto* pesqmedico = ui::botao(this, "pesqmedico", QStringLiteral("&1"));
    auto* SpeedButton1 = ui::botao(this, "SpeedButton1", QStringLiteral("&2"));
    auto* SpeedButton4 = ui::botao(this, "SpeedButton4", QStringLiteral("&3"));
    auto* SpeedButton2 = ui::botao(this, "SpeedButton2", QStringLiteral("&4"));
    auto* SpeedButton3 = ui::botao(this, "SpeedButton3", QStringLiteral("&5"));
    auto* btlimpar = ui::botao(this, "btlimpar", QStringLiteral("&Limpar"));
    auto* btl = ui::botao(this, "btl", QStringLiteral("&Editar Laudo"));
    auto* BitBtn3 = ui::botao(this, "BitBtn3", QStringLiteral("&Gravar"));
    auto* impconta = ui::botao(this, "impconta", QStringLiteral("&Imprimir"));
    auto* btapaga = ui::botao(this, "btapaga", QStringLiteral("Apagar Laudo do Exame Selecionado"));
    auto* BitBtn1 = ui::botao(this, "BitBtn1", QStringLiteral("Enviar p/Internet"));
    auto* BitBtn2 = ui::botao(this, "BitBtn2", QStringLiteral("Enviar Doctos."));
    auto* btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));

    auto* greq = new QGroupBox(QStringLiteral("Dados da Requisição"), this);
    auto* lreq = new QGridLayout(greq);
    ui::linha(lreq, 0, 0, QStringLiteral("Requisição"), ed_req, {}, ui::FimDaLinha::SoCampo);
    lreq->addWidget(pesqmedico, 0, 2);
    lreq->addWidget(lb_nome, 0, 3, 1, 3);
    ui::linha(lreq, 1, 0, QStringLiteral("Data"), lb_data, {}, ui::FimDaLinha::SoCampo);
    ui::linha(lreq, 1, 2, QStringLiteral("Convênio"), lb_conv, {}, ui::FimDaLinha::SoCampo);
    ui::linha(lreq, 1, 4, QStringLiteral("Usuário"), lb_usu, {}, ui::FimDaLinha::SoCampo);
    ui::linha(lreq, 2, 0, QStringLiteral("Data do Laudo"), ed_dtlaudo, {}, ui::FimDaLinha::SoCampo);
    auto* gex = new QGroupBox(QStringLiteral("Dados do Exame e Modelo a Ser utilizado"), this);
    auto* lex = new QGridLayout(gex);
    ui::linha(lex, 0, 0, QStringLiteral("Exame"), ed_exame, {}, ui::FimDaLinha::SoCampo);
    lex->addWidget(SpeedButton1, 0, 2);
    lex->addWidget(lb_exame, 0, 3);
    ui::linha(lex, 1, 0, QStringLiteral("Todos os modelos"), ed_modelo, {}, ui::FimDaLinha::SoCampo);
    lex->addWidget(SpeedButton2, 1, 2);
    lex->addWidget(lb_modelo, 1, 3);
    ui::linha(lex, 2, 0, QStringLiteral("Modelos"), ed_modelo1, {}, ui::FimDaLinha::SoCampo);
    lex->addWidget(SpeedButton4, 2, 2);
    lex->addWidget(lb_modelo1, 2, 3);
    auto* gsit = new QGroupBox(QStringLiteral("Situação do Laudo"), this);
    auto* lsit = new QHBoxLayout(gsit);
    lsit->addWidget(op_realizado);
    lsit->addWidget(op_impresso);
    auto* gmed = new QGroupBox(QStringLiteral("Médico Responsável Pelo Laudo "), this);
    auto* lmed = new QHBoxLayout(gmed);
    auto* rmed = new QLabel(QStringLiteral("Médico"), this);
    ui::rotula(rmed, ed_medico);
    lmed->addWidget(rmed);
    lmed->addWidget(ed_medico);
    lmed->addWidget(SpeedButton3);
    lmed->addWidget(lb_medico, 1);
    auto* glista = new QGroupBox(tlista, this);
    auto* llista = new QVBoxLayout(glista);
    llista->addWidget(lista);
    auto* botoes = new QHBoxLayout;
    // The action buttons are laid out left to right in this list's order.
    for (QPushButton* b : {btlimpar, btl, BitBtn3, impconta, btapaga, BitBtn1, BitBtn2, btsair})
        botoes->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(greq);
    lay->addWidget(gex);
    auto* meio = new QHBoxLayout;
    meio->addWidget(gsit);
    meio->addWidget(gmed, 1);
    lay->addLayout(meio);
    lay->addWidget(glista, 1);
    lay->addLayout(botoes);
    resize(900, 640);

    connect(ed_req, &ui::Edit::enterPressed, this, [this] { ed_exame->setFocus(); });
    // Clicking the requisition field empties it and then clears the whole desk, so no exam or
    // template from the previous requisition stays behind.
    connect(ed_req, &ui::Edit::clicked, this, [this] {
        ed_req->clear();
        btlimparClick();
    });
    connect(ed_req, &ui::Edit::exited, this, &Tfrmcadlaudovideo::ed_reqExit);
    connect(ed_exame, &ui::Edit::enterPressed, this, [this] { ed_modelo->setFocus(); });
    connect(ed_exame, &ui::Edit::clicked, this, [this] { ed_exame->clear(); });
    connect(ed_exame, &ui::Edit::exited, this, &Tfrmcadlaudovideo::ed_exameExit);
    connect(ed_modelo, &ui::Edit::enterPressed, this, [this] { ed_medico->setFocus(); });
    connect(ed_modelo, &ui::Edit::exited, this, [this] { modeloExit(ed_modelo, lb_modelo); });
    connect(ed_modelo1, &ui::Edit::enterPressed, this, [this] { ed_medico->setFocus(); });
    connect(ed_modelo1, &ui::Edit::exited, this, [this] { modeloExit(ed_modelo1, lb_modelo1); });
    connect(ed_medico, &ui::Edit::enterPressed, this, [btl] { btl->setFocus(); });
    connect(ed_dtlaudo, &ui::Edit::exited, this, &Tfrmcadlaudovideo::ed_dtlaudoExit);
    connect(lista, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { listaDblClick(l); });
    // This button opens the requisition lookup, whatever its name. The desk is cleared only when a
    // code comes back, and the new code is written after the clear because btlimparClick also
    // empties ed_req.
    connect(pesqmedico, &QPushButton::clicked, this, [this] {
        // A lookup closed without a choice leaves the desk as it was.
        if (const std::optional<QString> c = escolhenajanela(QStringLiteral("TFrmconsultarequisicao"), {}, this)) {
            btlimparClick();
            ed_req->setText(*c);
        }
        ed_req->setFocus();
    });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        if (const std::optional<QString> c = escolhenajanela(QStringLiteral("TFrmconsultaexame"), {}, this))
            ed_exame->setText(*c);
        ed_exame->setFocus();
    });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] {
        if (const std::optional<QString> c = escolhenajanela(QStringLiteral("TFrmconsultamodelovideo"), {}, this))
            ed_modelo->setText(*c);
    });
    // This lookup gets the exam typed so far, copied before the window opens, so the template list
    // it shows can depend on that exam.
    connect(SpeedButton4, &QPushButton::clicked, this, [this] {
        const QString exame = ed_exame->text();
        if (const std::optional<QString> c = escolhenajanela(
                QStringLiteral("TFrmconsultamodelovideo"),
                [&](QDialog& j) { definetexto(j, QStringLiteral("exame"), exame); }, this))
            ed_modelo1->setText(*c);
    });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] {
        if (const std::optional<QString> c = escolhenajanela(QStringLiteral("TFrmconsultaresp"), {}, this))
            ed_medico->setText(*c);
    });
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmcadlaudovideo::btlimparClick);
    connect(btl, &QPushButton::clicked, this, &Tfrmcadlaudovideo::btlClick);
    connect(BitBtn3, &QPushButton::clicked, this, &Tfrmcadlaudovideo::BitBtn3Click);
    connect(impconta, &QPushButton::clicked, this, &Tfrmcadlaudovideo::impcontaClick);
    connect(btapaga, &QPushButton::clicked, this, &Tfrmcadlaudovideo::btapagaClick);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmcadlaudovideo::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        // The attachment window takes its document kind from the session.
        sessao().retcodigo = QStringLiteral("RQ");
        const QString req = ed_req->text();
        executajanela(
            QStringLiteral("Tfrmanexardoctorequisicao"),
            [&](QDialog& j) { definetexto(j, QStringLiteral("ed_req"), req); }, this);
    });
    // Leaving closes the dialog through accept. No data is checked or saved on the way out.
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
}

// Closing drops the web host's connection with the window.
Tfrmcadlaudovideo::~Tfrmcadlaudovideo() = default;

// Today's date from hojesistema, as text in the same form the date fields use.
QString Tfrmcadlaudovideo::hoje() const { return text::dateText(hojesistema()); }

// std::exchange returns the old flag and sets it to true, so only the first showing runs the rest
// of this method. Later showings keep what the user typed.
void Tfrmcadlaudovideo::abertura()
{
    if (std::exchange(m_mostrada, true))
        return;
    // Only the first 10 characters of the company name are compared. When they match, reqlaudo is
    // set, and impcontaClick later uses it to choose the print window.
    if (sessao().emprazao.left(10) == QLatin1String("MQRT HOSPI"))
        sessao().reqlaudo = QStringLiteral("XOV");
    // Only the requisition handed over survives: the opener's date, exam and doctor are cleared.
    const QString req = ed_req->text();
    btlimparClick();
    ed_req->setText(req);
    ed_req->setFocus();
}

// Clears m_linhas together with the grid so row indexes and line indexes stay in step. Then it
// restores the fixed row count and the 20-pixel rows that clearContents leaves alone.
void Tfrmcadlaudovideo::limpagrade()
{
    m_linhas.clear();
    lista->clearContents();
    lista->setRowCount(kLdvLinhas);
    for (int l = 0; l < kLdvLinhas; ++l)
        lista->setRowHeight(l, 20);
}

// ed_medico is cast to ui::Edit* only so that every element of the braced list has the same type.
// The report date is reset to today rather than left blank.
void Tfrmcadlaudovideo::btlimparClick()
{
    for (ui::Edit* e : {ed_req, ed_exame, ed_modelo, ed_modelo1, static_cast<ui::Edit*>(ed_medico)})
        e->clear();
    for (QLabel* l : {lb_nome, lb_data, lb_conv, lb_usu, lb_exame, lb_modelo, lb_modelo1, lb_medico})
        l->clear();
    m_req.reset();
    m_modelo.clear();
    limpagrade();
    // The date is set last, after limpagrade, so a cleared desk always offers today as the report
    // date.
    ed_dtlaudo->setText(hoje());
}

void Tfrmcadlaudovideo::mostralinhas()
{
    const auto item = [](const QString& t) {
        auto* it = new QTableWidgetItem(t);
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        return it;
    };
    // One title row and 49 rows of exams.
    for (int l = 0; l < m_linhas.size() && l < kLdvLinhas - 1; ++l) {
        const LinhaLaudo& x = m_linhas[l];
        const QStringList c{x.exame,
                            x.ex_nome,
                            x.cv_codigo,
                            x.cv_nome,
                            x.labtexto,
                            x.realizado,
                            x.impresso,
                            x.web,
                            x.classif,
                            x.valor.toString(),
                            QString::number(x.registro),
                            x.medicolaudo};
        for (int k = 0; k < c.size(); ++k)
            lista->setItem(l, k, item(c[k]));
    }
    // The first row is selected only when there are lines. exameselecionado then returns the first
    // exam until the user picks another.
    if (!m_linhas.isEmpty())
        lista->setCurrentCell(0, 0);
}

// Runs when the requisition field is left. It normalizes the number, reads the header and the exam
// lines, and shows them. A requisition tied to a shipment (remessa) may then be refused as
// blocked.
void Tfrmcadlaudovideo::ed_reqExit()
{
    if (ed_req->text().trimmed().isEmpty())
        return;
    limpagrade();
    // The typed number goes through zerosesquerda with width 6 and is written back, so the reads
    // below and every later use of ed_req see the same form.
    const QString numero = zerosesquerda(ed_req->text().trimmed(), 6);
    ed_req->setText(numero);
    try {
        m_req = lerequisicaolaudo(numero);
        // On an unknown requisition the message goes into the patient-name label. The field is
        // cleared, so leaving it again does nothing until a new number is typed.
        if (!m_req) {
            lb_nome->setText(QStringLiteral("Requisição não existe"));
            ed_req->clear();
            lb_data->clear();
            lb_conv->clear();
            return;
        }
        lb_nome->setText(m_req->pc_nome);
        lb_data->setText(text::dateText(m_req->data));
        ed_dtlaudo->setText(text::dateText(m_req->data));
        lb_conv->setText(m_req->cv_nome);
        lb_usu->setText(m_req->usuario);
        m_linhas = linhaslaudo(numero);
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    mostralinhas();
    // The shipment check runs only after the grid is shown. Any exception from verificaremessa
    // ends the method quietly with the lines still displayed.
    if (!m_req->remessa.isEmpty()) {
        try {
            verificaremessa(m_req->remessa);
        } catch (const std::exception&) {
            return;
        }
        // verificaremessa is expected to set sessao().bloqueado. "S" means the requisition may not
        // be changed, and the whole desk is then cleared, including the grid just filled.
        if (sessao().bloqueado == QLatin1String("S")) {
            ui::mensagem(QStringLiteral("DOCUMENTO NÃO ATUALIZADO, BLOQUEADO PELO ADMINISTRADOR"),
                         ui::MessageKind::Warning, this);
            btlimparClick();
        }
    }
}

// Returns the index of the first line with that exam code, or -1. The search stops at the first
// line with a blank exam code, so lines after a blank one are never found.
int Tfrmcadlaudovideo::linhaexame(const QString& exame) const
{
    for (int l = 0; l < m_linhas.size(); ++l) {
        if (m_linhas[l].exame.isEmpty())
            break;
        if (m_linhas[l].exame == exame)
            return l;
    }
    return -1;
}

// Unlike linhaexame, this scans every line and does not stop at a blank code. The exam counts as
// published if any of its lines has web equal to "S".
bool Tfrmcadlaudovideo::publicado(const QString& exame) const
{
    for (const LinhaLaudo& l : m_linhas)
        if (l.exame == exame && l.web == QLatin1String("S"))
            return true;
    return false;
}

// Maps the grid's current row to its line. A row past the loaded lines, or no selection, gives an
// empty string.
QString Tfrmcadlaudovideo::exameselecionado() const
{
    const int l = lista->currentRow();
    if (l < 0 || l >= m_linhas.size())
        return QString();
    return m_linhas[l].exame.trimmed();
}

// Runs when the exam field is left. The exam must be on the requisition, must not be of kind "L"
// or "C", and must not be published unless the user has a doctor code (usresp). If a report header
// already exists, its doctor and the line's flags are loaded.
void Tfrmcadlaudovideo::ed_exameExit()
{
    if (ed_exame->text().trimmed().isEmpty())
        return;
    const QString exame = zerosesquerda(ed_exame->text().trimmed(), 4);
    ed_exame->setText(exame);
    const int l = linhaexame(exame);
    if (l < 0) {
        ui::mensagem(QStringLiteral("Exame não consta na requisição !"), ui::MessageKind::Warning, this);
        ed_exame->clear();
        lb_exame->clear();
        ed_exame->setFocus();
        return;
    }
    const LinhaLaudo& x = m_linhas[l];
    // Only labtexto values "L" and "C" are refused. Every other value, blank included, counts as a
    // text report.
    if (x.labtexto == QLatin1String("L") || x.labtexto == QLatin1String("C")) {
        ui::mensagem(QStringLiteral("Exame não corresponde ao tipo de laudo, tipo não é textual !"),
                     ui::MessageKind::Warning, this);
        ed_exame->clear();
        lb_exame->clear();
        return;
    }
    if (publicado(x.exame)) {
        // A published exam stays open only to a user with a non-blank usresp. That user sees an
        // information notice and the checks go on.
        if (sessao().usresp.trimmed().isEmpty()) {
            ui::mensagem(QStringLiteral("Exame já enviado para web "), ui::MessageKind::Warning, this);
            ed_exame->clear();
            return;
        }
        ui::mensagem(QStringLiteral("Exame já enviado para web, usuário como médico tem acesso "),
                     ui::MessageKind::Information, this);
    }
    lb_exame->setText(x.ex_nome);
    std::optional<CabecalhoLaudo> c;
    try {
        // The stored header is read with the loaded requisition's code when there is one.
        // Otherwise the field's text is used.
        c = lecabecalholaudo(m_req ? m_req->codigo : ed_req->text(), exame);
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    // No header means no report yet. The doctor and the checkboxes then keep their current values.
    if (!c)
        return;
    ed_medico->setText(c->medico);
    op_realizado->setChecked(x.realizado == QLatin1String("S"));
    op_impresso->setChecked(x.impresso == QLatin1String("S"));
    ui::mensagem(QStringLiteral("Exame já tem laudo pelo médico ") + c->medico + QStringLiteral(" usuário ") +
                     c->usuario,
                 ui::MessageKind::Information, this);
}

// Shared by both template fields. The code goes through zerosesquerda with width 3 and is checked
// with lemodelo, and the template's name goes into the label next to the field.
void Tfrmcadlaudovideo::modeloExit(ui::Edit* campo, QLabel* nome)
{
    if (campo->text().trimmed().isEmpty())
        return;
    const QString codigo = zerosesquerda(campo->text().trimmed(), 3);
    campo->setText(codigo);
    std::optional<Modelovideo> m;
    try {
        m = lemodelo(codigo);
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    if (!m) {
        nome->setText(QStringLiteral("Modelo não existe"));
        campo->clear();
        return;
    }
    // m_modelo holds the code of whichever template field was accepted last. btlClick reads it as
    // the template to apply.
    m_modelo = m->codigo;
    nome->setText(m->nome);
    ed_medico->setFocus();
}

// When characters 8–9 of the date text are blank, the field is treated as empty and cleared
// without a warning.
void Tfrmcadlaudovideo::ed_dtlaudoExit()
{
    const QString t = ed_dtlaudo->text();
    if (t.mid(8, 2).trimmed().isEmpty()) {
        ed_dtlaudo->clear();
        return;
    }
    const QDate d = text::readDate(t);
    if (!d.isValid()) {
        ui::mensagem(QStringLiteral("Data do laudo Inválida !"), ui::MessageKind::Warning, this);
        ed_dtlaudo->setFocus();
        return;
    }
    // The report date is compared with the requisition date only when the label holds a date that
    // can be read. Before a requisition is loaded, any valid date passes.
    const QDate cadastro = text::readDate(lb_data->text());
    if (cadastro.isValid() && d < cadastro) {
        ui::mensagem(QStringLiteral("Data do laudo inferior a data do cadastro !"), ui::MessageKind::Warning, this);
        ed_dtlaudo->setFocus();
    }
}

// A double click only copies the line's exam code into the field and focuses it. The checks in
// ed_exameExit run when the field is later left.
void Tfrmcadlaudovideo::listaDblClick(int linha)
{
    if (linha < 0 || linha >= m_linhas.size())
        return;
    ed_exame->setText(m_linhas[linha].exame);
    ed_exame->setFocus();
}

// Checks the date, exam and requisition, writes or updates the report header through
// gravacabecalholaudo, and opens the editor on the report text. Validation stops at the first
// failure, and each failure shows its own message.
void Tfrmcadlaudovideo::btlClick()
{
    if (text::dateIsEmpty(ed_dtlaudo->text())) {
        ui::mensagem(QStringLiteral("Informe a data do laudo"), ui::MessageKind::Warning, this);
        return;
    }
    // A date typed and never left is refused as its field refuses it, never stored as no date.
    if (!text::readDate(ed_dtlaudo->text()).isValid()) {
        ui::mensagem(QStringLiteral("Data do laudo Inválida !"), ui::MessageKind::Warning, this);
        ed_dtlaudo->setFocus();
        return;
    }
    if (ed_exame->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Informe o exame"), ui::MessageKind::Warning, this);
        return;
    }
    if (ed_req->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Informe a requisição"), ui::MessageKind::Warning, this);
        return;
    }
    const QString req = ed_req->text().trimmed(), exame = ed_exame->text().trimmed();
    // The exam's lines as this desk read them: the edit marks each only while it still holds that.
    const int l = linhaexame(zerosesquerda(exame, 4));
    if (l < 0) {
        ui::mensagem(QStringLiteral("Exame não consta na requisição !"), ui::MessageKind::Warning, this);
        return;
    }
    // The marks are captured before any read or write. gravacabecalholaudo compares them with the
    // stored lines to detect a change made in the meantime.
    const MarcasExame linhas = marcasexame(m_linhas, m_linhas[l].exame);
    std::optional<CabecalhoLaudo> c;
    std::optional<RequisicaoLaudo> r;
    QByteArray texto;
    QString hora;
    try {
        c = lecabecalholaudo(req, exame);
        r = lerequisicaolaudo(req);
        // A doctor is required only when no header exists yet. An existing report keeps the doctor
        // it already has.
        if (!c && ed_medico->text().trimmed().isEmpty()) {
            ui::mensagem(QStringLiteral("Informe o médico"), ui::MessageKind::Warning, this);
            return;
        }
        // retcodigo tells the editor step whether a stored report existed: "SIMTEM" when it did,
        // "NAOTEM" when it did not.
        sessao().retcodigo = c ? QStringLiteral("SIMTEM") : QStringLiteral("NAOTEM");
        // A stored report is never replaced by a template.
        if (c) {
            ed_modelo->clear();
            ed_modelo1->clear();
            lb_modelo->clear();
            lb_modelo1->clear();
        }
        // The template text is used only when a template field is filled and m_modelo is set. For
        // an existing report both fields were just cleared, so the stored text is used. With no
        // header and no template, the editor opens empty.
        if (!(ed_modelo->text() + ed_modelo1->text()).trimmed().isEmpty() && !m_modelo.isEmpty()) {
            if (const std::optional<Modelovideo> m = lemodelo(m_modelo))
                texto = m->texto;
        } else if (c) {
            texto = c->texto;
        }
        // The time comes from the server inside the same try block, so a failure here also stops
        // the method before anything is written.
        hora = horaservidor();
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    // The text goes to the editor in memory: none of it is written to the working folder.
    sessao().chaveeditor = QStringLiteral("L") + req + exame;

    EdicaoLaudo e;
    e.requisicao = req;
    e.exame = exame;
    e.mat = r ? r->mat : QString();
    e.medico = ed_medico->text().trimmed();
    e.usuario = sessao().uscodigo;
    e.hora = hora;
    e.datalaudo = text::readDate(ed_dtlaudo->text());
    e.hoje = text::readDate(hoje());
    e.existe = c.has_value();
    if (c)
        e.lido = c->cabecalho;
    e.linhas = linhas;
    MarcasExame escrita;
    // An empty string means success, and any other text is the error to show. escrita receives the
    // lines as the write left them.
    const QString falha = gravacabecalholaudo(e, &escrita);
    if (!falha.isEmpty()) {
        ui::mensagem(falha, ui::MessageKind::Error, this);
        // Only the "changed elsewhere" failure reloads the lines. The next attempt is then made
        // over current marks.
        if (falha == QString::fromUtf8(MSG_LAUDO_ALTERADO))
            recarregalinhas();
        return;
    }
    // Updates the exam's lines in memory. A second edit or save therefore sends the marks just
    // written rather than the older ones, which would look like someone else's change.
    marcaescrita(m_linhas[l].exame, escrita);
    // The report text as read with the header; a header written just now holds none.
    abreeditor(sessao().chaveeditor, texto, this,
               c ? c->lido : db::ComoLida({QStringLiteral("img_texto")}, {{QStringLiteral("img_texto"), QVariant()}}));
    ed_req->setFocus();
}

// Copies the written marks into the lines of this exam whose registro is among the keys of marcas.
// Other lines keep their values.
void Tfrmcadlaudovideo::marcaescrita(const QString& exame, const MarcasExame& marcas)
{
    for (LinhaLaudo& l : m_linhas) {
        if (l.exame != exame || !marcas.contains(l.registro))
            continue;
        const db::ComoLida& m = marcas[l.registro];
        l.lido = m;
        l.realizado = m.valor(QStringLiteral("mex_realizado")).toString().trimmed();
        l.impresso = m.valor(QStringLiteral("mex_impresso")).toString().trimmed();
        // The WEB column is read from mex_faltamaterial, the same value publicado tests against
        // "S".
        l.web = m.valor(QStringLiteral("mex_faltamaterial")).toString().trimmed();
        l.medicolaudo = m.valor(QStringLiteral("mex_medicolaudo")).toString().trimmed();
    }
    // mostralinhas moves the selection to row 0, so the row selected before is saved here and put
    // back afterwards.
    const int atual = lista->currentRow();
    mostralinhas();
    if (atual >= 0)
        lista->setCurrentCell(atual, 0);
}

// Reads the requisition's lines again after a conflict. The read happens before the grid is
// cleared, so a failed read leaves the old lines on screen.
void Tfrmcadlaudovideo::recarregalinhas()
{
    const QString req = m_req ? m_req->codigo : ed_req->text().trimmed();
    try {
        QList<LinhaLaudo> novas = linhaslaudo(req);
        limpagrade();
        m_linhas = novas;
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    mostralinhas();
}

void Tfrmcadlaudovideo::BitBtn3Click()
{
    // Fields are checked in this order, and the first empty one ends the save with its message.
    const std::pair<ui::Edit*, const char*> checagens[] = {{ed_exame, "Informe o Exame !"},
                                                           {ed_medico, "Informe o Médico !"},
                                                           {ed_req, "Informe a Requisição !"},
                                                           {ed_exame, "Informe o Exame !"}};
    for (const auto& [campo, texto] : checagens) {
        if (campo->text().trimmed().isEmpty()) {
            ui::mensagem(QString::fromUtf8(texto), ui::MessageKind::Warning, this);
            return;
        }
    }
    // A date typed and never left is refused as its field refuses it, never stored as no date.
    if (!ed_dtlaudo->text().mid(8, 2).trimmed().isEmpty() && !text::readDate(ed_dtlaudo->text()).isValid()) {
        ui::mensagem(QStringLiteral("Data do laudo Inválida !"), ui::MessageKind::Warning, this);
        ed_dtlaudo->setFocus();
        return;
    }
    GravacaoLaudo g;
    g.requisicao = ed_req->text().trimmed();
    g.exame = ed_exame->text().trimmed();
    g.medico = ed_medico->text().trimmed();
    g.usuario = sessao().uscodigo;
    g.datalaudo = text::readDate(ed_dtlaudo->text());
    g.realizado = op_realizado->isChecked();
    g.impresso = op_impresso->isChecked();
    QString falha;
    try {
        g.hora = horaservidor();
        const std::optional<RequisicaoLaudo> r = lerequisicaolaudo(g.requisicao);
        // The percentage type depends on the requisition's insurer (convenio). When the
        // requisition cannot be read, an empty code is passed.
        g.tipo = tipopercentual(r ? r->convenio : QString());
        const int l = linhaexame(g.exame);
        // An exam that is not on the loaded lines is turned into a DbError, so it ends in the same
        // "not saved" message as a database failure.
        if (l < 0)
            throw db::DbError(QStringLiteral("exam line not found"));
        g.classif = m_linhas[l].classif;
        g.valor = m_linhas[l].valor;
        g.linhas = marcasexame(m_linhas, m_linhas[l].exame);
        MarcasExame escrita;
        // As in btlClick, an empty result is success. The returned marks update the lines only
        // then.
        falha = gravalaudo(g, &escrita);
        if (falha.isEmpty())
            marcaescrita(m_linhas[l].exame, escrita);
    } catch (const db::DbError&) {
        // Any database error, including the one thrown above, is shown as MSG_LAUDO_NAO_GRAVADO
        // rather than the error's own text.
        falha = QString::fromUtf8(MSG_LAUDO_NAO_GRAVADO);
    }
    if (!falha.isEmpty()) {
        ui::mensagem(falha, ui::MessageKind::Error, this);
        if (falha == QString::fromUtf8(MSG_LAUDO_ALTERADO))
            recarregalinhas();
        return;
    }
    // After a save the requisition and its grid stay, so the next exam of the same requisition can
    // be reported at once.
    for (ui::Edit* e : {ed_exame, static_cast<ui::Edit*>(ed_medico)})
        e->clear();
    for (QLabel* l : {lb_exame, lb_modelo, lb_medico})
        l->clear();
    ed_exame->setFocus();
}

// Prints the report of the exam selected in the grid. The print window class depends on
// sessao().reqlaudo and the workstation setting.
void Tfrmcadlaudovideo::impcontaClick()
{
    // A leftover retcodigo of "CTA" is cleared so that it does not reach the print window. Any
    // other value is passed on unchanged.
    if (sessao().retcodigo == QLatin1String("CTA"))
        sessao().retcodigo.clear();
    const QString exame = exameselecionado();
    if (exame.isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o Exame "), ui::MessageKind::Warning, this);
        return;
    }
    const QString codigo = sessao().reqlaudo;
    // The tests run in order and the first match wins. For example, reqlaudo "KUJ" on a
    // workstation whose setting test passes opens the setting-based class, and "VEK" wins over
    // everything.
    QString classe = QStringLiteral("Tfrmimpressaolaudovideo03");
    if (codigo == QLatin1String("VEK"))
        classe = QStringLiteral("Tfrmimpressaolaudovideo11");
    else if (ldvcliente("lumena"))
        classe = QStringLiteral("Tfrmimpressaolaudovideolumena");
    else if (codigo == QLatin1String("KUJ"))
        classe = QStringLiteral("Tfrmimpressaolaudovideo07");
    else if (codigo == QLatin1String("XOV"))
        classe = QStringLiteral("Tfrmimpressaolaudovideomqrtlaudo");
    const QString req = ed_req->text().trimmed();
    // The print window receives the requisition and the exam code in its ed_req and ed_exm fields.
    executajanela(
        classe,
        [&](QDialog& j) {
            definetexto(j, QStringLiteral("ed_req"), req);
            definetexto(j, QStringLiteral("ed_exm"), exame);
        },
        this);
}

// Deletes the selected exam's report after two confirmations. The lines are read again first, and
// published exams are refused except for an administrator with a doctor code.
void Tfrmcadlaudovideo::btapagaClick()
{
    if (ed_req->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Informe a requisição !"), ui::MessageKind::Warning, this);
        return;
    }
    const QString exame = exameselecionado();
    if (exame.isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione o Exame !"), ui::MessageKind::Warning, this);
        return;
    }
    const QString req = ed_req->text().trimmed();
    // The grid may be stale (another workstation may have published): the line is read again.
    QList<LinhaLaudo> novas;
    try {
        novas = linhaslaudo(req);
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    // The fresh lines replace the grid before the exam is looked up again. If the exam is gone
    // from them, deletion stops.
    limpagrade();
    m_linhas = novas;
    mostralinhas();
    const int l = linhaexame(exame);
    if (l < 0) {
        ui::mensagem(QStringLiteral("Selecione o Exame !"), ui::MessageKind::Warning, this);
        return;
    }
    lista->setCurrentCell(l, 0);
    const LinhaLaudo linha = m_linhas[l];
    // A published report can be deleted only when usresp is not blank and usadm is "S". Every
    // other user is stopped after the warning.
    if (publicado(linha.exame)) {
        ui::mensagem(QStringLiteral("Exame já enviado para WEB, impossível excluir laudo !"), ui::MessageKind::Warning,
                     this);
        if (sessao().usresp.trimmed().isEmpty() || sessao().usadm != QLatin1String("S"))
            return;
        ui::mensagem(QStringLiteral("Usuário como médico e sendo administrador tem acesso"),
                     ui::MessageKind::Information, this);
    }
    if (!ui::confirma(QStringLiteral("Confirma a Exclusão do laudo ?"), this))
        return;
    if (!ui::confirma(QStringLiteral("Após exclusão, não poderá recuperar este laudo, continua ?"), this))
        return;
    // The audit text keeps the first 15 characters of the exam name and the first 25 of the
    // patient name. "ULTRASSONOGRAFIA ABDOMINAL" becomes "ULTRASSONOGRAFI".
    const QString auditoria = QStringLiteral("req: ") + req + QStringLiteral(" Dt: ") + lb_data->text() +
                              QStringLiteral(" exm ") + exame + QLatin1Char(' ') + linha.ex_nome.left(15) +
                              QStringLiteral(" pac ") + lb_nome->text().left(25);
    MarcasExame escrita;
    // The marks are taken from the lines just reloaded, so only a change made after that read is
    // reported as MSG_LAUDO_ALTERADO.
    const QString falha = apagalaudo(req, exame, auditoria, marcasexame(m_linhas, linha.exame), &escrita);
    if (!falha.isEmpty()) {
        ui::mensagem(falha, ui::MessageKind::Error, this);
        if (falha == QString::fromUtf8(MSG_LAUDO_ALTERADO))
            recarregalinhas();
        return;
    }
    // The lines as the deletion left them: the next edit or save on the exam is made over them.
    marcaescrita(linha.exame, escrita);
    ui::mensagem(QStringLiteral("Laudo excluído com sucesso !"), ui::MessageKind::Information, this);
    for (ui::Edit* e : {ed_modelo, static_cast<ui::Edit*>(ed_medico), ed_exame})
        e->clear();
}

// Opens or reuses the transfer session kept in m_ftp for the report host given by
// servidorlaudosweb. The upload in BitBtn1Click goes ahead only when this returns true.
bool Tfrmcadlaudovideo::conectaweb()
{
    return conectalaudosweb(m_ftp, servidorlaudosweb(), QStringLiteral("/public_html/kelta/grid_cdlaudo/files"),
                            QStringLiteral("no web host"), this);
}

// Publishes the selected exam's report. It renders the PDF locally, uploads it, and records it
// with registraweb.
void Tfrmcadlaudovideo::BitBtn1Click()
{
    if (sessao().retcodigo == QLatin1String("CTA"))
        sessao().retcodigo.clear();
    if (ed_req->text().trimmed().isEmpty()) {
        ui::mensagem(QStringLiteral("Selecione a requisição "), ui::MessageKind::Warning, this);
        return;
    }
    const int l = lista->currentRow();
    if (exameselecionado().isEmpty() || l < 0 || l >= m_linhas.size()) {
        ui::mensagem(QStringLiteral("Selecione o Exame "), ui::MessageKind::Warning, this);
        return;
    }
    const LinhaLaudo linha = m_linhas[l];
    // A line with no reporting doctor has no report, so there is nothing to publish.
    if (linha.medicolaudo.isEmpty()) {
        ui::mensagem(QStringLiteral("Exame sem laudo "), ui::MessageKind::Warning, this);
        return;
    }
    // The report is the exam's: a mark on any of its lines, here or as stored now, means it was sent.
    bool enviado = publicado(linha.exame);
    try {
        enviado = enviado || laudopublicado(ed_req->text().trimmed(), linha.exame);
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    if (enviado) {
        ui::mensagem(QStringLiteral("Exame já enviado para web "), ui::MessageKind::Warning, this);
        return;
    }
    if (!ui::confirma(QStringLiteral("Confirma o envio do exame para web ?\n") + linha.ex_nome, this))
        return;
    // The results folder is created in the working directory before the installation check. A
    // workstation that fails ldvcliente stops here without a message, after the confirmation.
    QDir().mkpath(QDir::current().absoluteFilePath(QStringLiteral("resultados")));
    if (!ldvcliente("kelta"))
        return;
    const QString req = ed_req->text().trimmed();
    const QDate data = text::readDate(lb_data->text());
    // The same requisition, date and exam give the same local name, so a later send overwrites
    // that exam's earlier file.
    const QString local = arquivolocalweb(req, data, linha.exame);
    const QString pdf = QDir::current().absoluteFilePath(local + QStringLiteral(".PDF"));
    std::unique_ptr<QDialog> janela = criajanela(QStringLiteral("Tfrmimpressaolaudokeltaweb"));
    // The PDF is rendered only when the created window is a Tfrmimpressaolaudovideo. Otherwise no
    // file is made, and the existence check below turns that into the upload error.
    if (auto* layout = dynamic_cast<Tfrmimpressaolaudovideo*>(janela.get())) {
        definetexto(*layout, QStringLiteral("ed_req"), req);
        definetexto(*layout, QStringLiteral("ed_exm"), linha.exame);
        // The export tells its own failure; the upload then fails on the missing file.
        QFile::remove(pdf);
        if (std::unique_ptr<print::BandReport> paginas = layout->gera()) {
            QString erro;
            if (!print::toPdf(*paginas, pdf, &erro))
                ui::mensagem(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(pdf, erro),
                             ui::MessageKind::Error, this);
        }
    }
    // The print window is destroyed before connecting, so it is not held open during the transfer.
    janela.reset();
    if (!conectaweb())
        return;
    const QString remoto = arquivoremotoweb(req, data, linha.exame);
    try {
        // A missing file is thrown as a NetError, so it gets the same "erro ao enviar exame"
        // warning as a failed transfer.
        if (!QFile::exists(pdf))
            throw net::NetError(QStringLiteral("no report file"));
        m_ftp->upload(pdf, remoto);
    } catch (const net::NetError&) {
        ui::mensagem(QStringLiteral("erro ao enviar exame"), ui::MessageKind::Warning, this);
        return;
    }
    // The record keeps both the exam's name and its code, with the requisition used as the account
    // and as the base of the protocol.
    LaudoWeb w;
    w.arquivo = remoto;
    w.usuario = sessao().uscodigo;
    w.exame = linha.ex_nome;
    w.protocolo = protocoloweb(req, data);
    w.conta = req;
    w.cdexame = linha.exame;
    w.data = data;
    try {
        const std::optional<RequisicaoLaudo> r = lerequisicaolaudo(req);
        w.mat = r ? r->mat : QString();
        w.nome = r ? r->pc_nome : lb_nome->text();
        const QString hora = horaservidor();
        // The registration stamp joins the session date with hours and minutes from the server. A
        // server time of "14:37:52" gives "yyyy-MM-dd 14:37:00".
        w.dtcad = text::readDate(sessao().datasis).toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
                  hora.left(5) + QStringLiteral(":00");
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
        return;
    }
    // The line's registro goes with the record. Any result other than Publicado is shown through
    // mensagemweb and keeps the desk as it was.
    const ResultadoWeb r = registraweb(contawebsessao(), w, linha.registro);
    if (r != ResultadoWeb::Publicado) {
        ui::mensagem(mensagemweb(r), ui::MessageKind::Warning, this);
        return;
    }
    // Only the requisition field and the patient name are cleared. The grid keeps showing the
    // lines until another requisition is loaded.
    ed_req->clear();
    lb_nome->clear();
    ui::mensagem(QStringLiteral("resultado ") + local + QStringLiteral(".pdf gerado e enviado para WEB com sucesso"),
                 ui::MessageKind::Information, this);
}

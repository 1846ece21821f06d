/*
 * Edits the clinical report of an external attendance account and prints its SUS guide. Leaving
 * the number field opens the account in m_conta and fills the read-only fields, the hidden code
 * fields, the stamp and the two memos; leaving the CID or SUS fields checks those codes. Saving
 * sends laudo() to gravalaudo. Printing checks the same report with conferelaudo and then sends
 * linhasguia's lines to the LPT1 port for layout A, or to a printer or PDF for the other layouts.
 * btlimparClick closes m_conta, so any print after it is refused until another account is loaded.
 */
#include "accounts/atendexterno/atendclinicourgencia.h"
#include "platform/ui/limite.h"

#include "foundation/janelas.h"
#include "foundation/pesquisacodigo.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "platform/db/query.h"
#include "platform/print/document.h"
#include "platform/print/textoutput.h"
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/memo.h"
#include "platform/ui/texto.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The warning shown when the port is not ready, or when there is neither a PDF file nor a printer.
const char* const kAtxAviso = "Não foi possível a Impressão,\nverifique a impressora e tente novamente !";

// A memo that wraps where the printed guide breaks its lines: room for exactly kLarguraLaudo
// characters of a fixed-pitch font, broken at blanks or inside a word longer than the line.
void atxLarguraFixa(QPlainTextEdit* m)
{
    const QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m->setFont(f);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QFontMetricsF fm(f);
    const double texto = fm.horizontalAdvance(QString(kLarguraLaudo, QLatin1Char('M')));
    // The extra pixels are the two document margins (rounded up), the two frame widths, the scroll
    // bar, the cursor width and 2 more.
    const int margens = int(std::ceil(2 * m->document()->documentMargin())) + 2 * m->frameWidth() +
                        m->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + m->cursorWidth() + 2;
    m->setFixedWidth(int(std::ceil(texto)) + margens);
}

}  // namespace

Tfrmatendclinicourgencia::Tfrmatendclinicourgencia(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmatendclinicourgencia"));
    setWindowTitle(QStringLiteral("Atendimento Clínico Externo"));

    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int linha = 0;
    ed_atend = new ui::Edit(this);
    ed_atend->setObjectName(QStringLiteral("ed_atend"));
    // Six characters, the same width that ed_atendExit pads the number to.
    ui::limitLength(ed_atend, 6);
    // Enter is consumed by the field; the enterPressed connection below moves the focus to the
    // reason memo instead.
    ed_atend->setSwallowEnter(true);
    ui::linha(g, linha, 0, QStringLiteral("No. Atendimento"), ed_atend, {}, ui::FimDaLinha::SoCampo);
    ed_pac =
        ui::linha(g, linha, 2, QStringLiteral("Paciente"), ui::leitura(this, "ed_pac"), {}, ui::FimDaLinha::SoCampo);
    ++linha;
    ed_conv =
        ui::linha(g, linha, 0, QStringLiteral("Convênio"), ui::leitura(this, "ed_conv"), {}, ui::FimDaLinha::SoCampo);
    ed_proced = ui::linha(g, linha, 2, QStringLiteral("Procedimento"), ui::leitura(this, "ed_proced"), {},
                          ui::FimDaLinha::SoCampo);
    ++linha;
    ed_medico =
        ui::linha(g, linha, 0, QStringLiteral("Médico"), ui::leitura(this, "ed_medico"), {}, ui::FimDaLinha::SoCampo);
    ed_data =
        ui::linha(g, linha, 2, QStringLiteral("D A T A"), ui::leitura(this, "ed_data"), {}, ui::FimDaLinha::SoCampo);
    ++linha;
    ed_hora = ui::linha(g, linha, 0, QStringLiteral("Hora"), ui::leitura(this, "ed_hora"), {}, ui::FimDaLinha::SoCampo);
    ed_guia = ui::leitura(this, "ed_guia");
    ui::limitLength(ed_guia, 15);
    ui::linha(g, linha, 2, QStringLiteral("Guia"), ed_guia, {}, ui::FimDaLinha::SoCampo);
    ++linha;
    ed_docto = ui::leitura(this, "ed_docto");
    ui::limitLength(ed_docto, 7);
    ui::linha(g, linha, 0, QStringLiteral("Documento"), ed_docto, {}, ui::FimDaLinha::SoCampo);
    raiz->addLayout(g);

    // The codes of the account, kept for the latest attendances and never shown.
    ed_paciente = ui::leitura(this, "ed_paciente");
    ed_convenio = ui::leitura(this, "ed_convenio");
    ed_procedimento = ui::leitura(this, "ed_procedimento");
    ed_cdmedico = ui::leitura(this, "ed_cdmedico");
    // Hidden like the code fields, but sized like the memos; it holds the physician's stamp that
    // dadosguia passes to the guide.
    ed_carimbo = new QPlainTextEdit(this);
    ed_carimbo->setObjectName(QStringLiteral("ed_carimbo"));
    atxLarguraFixa(ed_carimbo);
    for (QWidget* w :
         std::initializer_list<QWidget*>{ed_paciente, ed_convenio, ed_procedimento, ed_cdmedico, ed_carimbo})
        w->hide();

    // Both memos take at most 799 characters and use Tab to move the focus.
    mm_qp = ui::texto(new ui::Memo(this), "mm_qp", {.tabMudaFoco = true, .maximo = 799});
    atxLarguraFixa(mm_qp);
    ui::linha(raiz, QStringLiteral("Motivo do Atendimento"), mm_qp);
    mm_hd = ui::texto(new ui::Memo(this), "mm_hd", {.tabMudaFoco = true, .maximo = 799});
    atxLarguraFixa(mm_hd);
    ui::linha(raiz, QStringLiteral("Descrição do Exame"), mm_hd);

    {
        auto* h = new QHBoxLayout;
        raiz->addLayout(h);
        ed_diag1 =
            ui::linha(h, QStringLiteral("Diag.(CID):"), ui::edit(this, "ed_diag1", {.maximo = 4, .maiusculas = true}));
        btdiag = ui::botao(this, "btdiag", QStringLiteral("&1"), h);
        lb_diag1 = ui::rotulo(this, "lb_diag1");
        h->addWidget(lb_diag1, 1);
    }
    {
        auto* h = new QHBoxLayout;
        raiz->addLayout(h);
        ed_procedsus = ui::linha(h, QStringLiteral("Proced.(S.U.S) "),
                                 ui::edit(this, "ed_procedsus", {.maximo = 12, .maiusculas = true}));
        btprocedsus = ui::botao(this, "btprocedsus", QStringLiteral("&2"), h);
        lb_procedsus = ui::rotulo(this, "lb_procedsus");
        h->addWidget(lb_procedsus, 1);
    }

    // Checked by default; its state becomes the guide's matricial flag.
    op_imp = new QCheckBox(QStringLiteral("Matricial "), this);
    op_imp->setObjectName(QStringLiteral("op_imp"));
    op_imp->setChecked(true);
    raiz->addWidget(op_imp);

    auto* botoes = new QHBoxLayout;
    btgravar = ui::botao(this, "btgravar", QStringLiteral("&Gravar"), botoes);
    btlimpar = ui::botao(this, "btlimpar", QStringLiteral("&Limpar"), botoes);
    btconsultar = ui::botao(this, "btconsultar", QStringLiteral("&Consultar"), botoes);
    btimprimir = ui::botao(this, "btimprimir", QStringLiteral("&Imprimir Guia do SUS"), botoes);
    btultimos = ui::botao(this, "btultimos", QStringLiteral("&Últimos Atendimentos"), botoes);
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"), botoes);
    raiz->addLayout(botoes);
    // These buttons are enabled only when their target window is available.
    btconsultar->setEnabled(janeladisponivel(QStringLiteral("Tfrmconsultacontaambulatorio")));
    btdiag->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultadiagnostico")));
    btprocedsus->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultaprocedsus")));

    connect(ed_atend, &ui::Edit::exited, this, &Tfrmatendclinicourgencia::ed_atendExit);
    connect(ed_atend, &ui::Edit::enterPressed, this, [this] { mm_qp->setFocus(); });
    // Clicking the number field clears the whole form and closes the account, so a new number
    // starts from nothing.
    connect(ed_atend, &ui::Edit::clicked, this, &Tfrmatendclinicourgencia::btlimparClick);
    connect(ed_diag1, &ui::Edit::clicked, ed_diag1, &QLineEdit::clear);
    connect(ed_procedsus, &ui::Edit::clicked, ed_procedsus, &QLineEdit::clear);
    connect(ed_diag1, &ui::Edit::exited, this, &Tfrmatendclinicourgencia::ed_diag1Exit);
    connect(ed_procedsus, &ui::Edit::exited, this, &Tfrmatendclinicourgencia::ed_procedsusExit);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmatendclinicourgencia::btgravarClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmatendclinicourgencia::btlimparClick);
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmatendclinicourgencia::btconsultarClick);
    connect(btimprimir, &QPushButton::clicked, this, &Tfrmatendclinicourgencia::btimprimirClick);
    connect(btultimos, &QPushButton::clicked, this, &Tfrmatendclinicourgencia::btultimosClick);
    connect(btdiag, &QPushButton::clicked, this, &Tfrmatendclinicourgencia::btdiagClick);
    connect(btprocedsus, &QPushButton::clicked, this, &Tfrmatendclinicourgencia::btprocedsusClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    ed_atend->setFocus();
}

// An empty field does nothing. Otherwise the number is padded to six digits ("42" becomes
// "000042") and opened. A database error shows its message; a missing account clears only the
// patient name. A paid account, or one already sent to the insurer, is filled in, warned about and
// then cleared; any other account moves the focus to the reason memo.
void Tfrmatendclinicourgencia::ed_atendExit()
{
    if (ed_atend->text().trimmed().isEmpty())
        return;
    const QString numero = zerosesquerda(ed_atend->text().trimmed(), 6);
    ed_atend->setText(numero);
    bool achou = false;
    try {
        achou = m_conta.abre(numero);
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    if (!achou) {
        ui::mensagem(QStringLiteral("Esta Conta não existe !"), ui::MessageKind::Warning, this);
        ed_pac->clear();
        return;
    }
    const AtendimentoExterno& c = m_conta;
    ed_pac->setText(c.campo(QStringLiteral("pc_nome")));
    ed_conv->setText(c.campo(QStringLiteral("cv_nome")));
    ed_proced->setText(c.campo(QStringLiteral("pd_nome")));
    ed_medico->setText(c.campo(QStringLiteral("rp_nome")));
    ed_data->setText(c.campo(QStringLiteral("ctpc_data")));
    ed_hora->setText(c.campo(QStringLiteral("ctpc_hora")));
    ed_guia->setText(c.campo(QStringLiteral("ctpc_guia")));
    ed_docto->setText(c.campo(QStringLiteral("ctpc_docto")));
    ed_paciente->setText(c.campo(QStringLiteral("ctpc_mat")));
    ed_convenio->setText(c.campo(QStringLiteral("ctpc_conv")));
    ed_procedimento->setText(c.campo(QStringLiteral("ctpc_proced")));
    ed_cdmedico->setText(c.campo(QStringLiteral("ctpc_medico")));
    ui::setPlainText(ed_carimbo, c.campo(QStringLiteral("rp_carimbo")));
    ui::setPlainText(mm_qp, c.campo(QStringLiteral("ctpc_cqp")));
    ui::setPlainText(mm_hd, c.campo(QStringLiteral("ctpc_chd")));
    ed_diag1->setText(c.campo(QStringLiteral("ctpc_diag")).trimmed());
    ed_procedsus->setText(c.campo(QStringLiteral("ctpc_procedsus")).trimmed());
    lb_diag1->clear();
    lb_procedsus->clear();
    // A group code stored on the account stays: only a typed one is refused.
    if (!ed_diag1->text().isEmpty())
        buscadiag(false);
    if (!ed_procedsus->text().isEmpty())
        buscaproc();
    if (m_conta.paga()) {
        ui::mensagem(QStringLiteral("Esta Conta já foi paga !"), ui::MessageKind::Warning, this);
        btlimparClick();
    } else if (m_conta.enviada()) {
        ui::mensagem(QStringLiteral("Esta Conta já foi enviada para o convênio !"), ui::MessageKind::Warning, this);
        btlimparClick();
    } else {
        mm_qp->setFocus();
    }
}

// Looks up the typed CID. On a database error it reports and returns false without touching the
// field; an unknown code sets the label and clears the field. A group code is refused and cleared
// only when digitado is true; it returns true otherwise.
bool Tfrmatendclinicourgencia::buscadiag(bool digitado)
{
    std::optional<ItemCodigo> i;
    try {
        i = buscadiagnostico(ed_diag1->text().trimmed());
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return false;
    }
    if (!i) {
        lb_diag1->setText(QStringLiteral("Diagnóstico não existe"));
        ed_diag1->clear();
        return false;
    }
    lb_diag1->setText(i->nome);
    if (digitado && i->grupo) {
        ui::mensagem(QStringLiteral("Código de Grupo, selecione novamente !"), ui::MessageKind::Warning, this);
        ed_diag1->clear();
        return false;
    }
    return true;
}

// The SUS code has no group check: it is only looked up, and the field is cleared when the code
// does not exist.
void Tfrmatendclinicourgencia::buscaproc()
{
    std::optional<ItemCodigo> i;
    try {
        i = buscaprocedsus(ed_procedsus->text().trimmed());
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    if (!i) {
        lb_procedsus->setText(QStringLiteral("Procedimento não existe"));
        ed_procedsus->clear();
        return;
    }
    lb_procedsus->setText(i->nome);
}

void Tfrmatendclinicourgencia::ed_diag1Exit()
{
    if (!ed_diag1->text().trimmed().isEmpty())
        buscadiag(true);
}

void Tfrmatendclinicourgencia::ed_procedsusExit()
{
    if (!ed_procedsus->text().trimmed().isEmpty())
        buscaproc();
}

// Carries both the number of the account opened in m_conta and the number now typed, together with
// the memos, the two codes and the account's laudolido flag.
LaudoExterno Tfrmatendclinicourgencia::laudo() const
{
    LaudoExterno l;
    l.carregada = m_conta.numero();
    l.cdatend = ed_atend->text().trimmed();
    l.cqp = ui::plainText(mm_qp);
    l.chd = ui::plainText(mm_hd);
    l.diag = ed_diag1->text();
    l.procedsus = ed_procedsus->text();
    l.lida = m_conta.laudolido();
    return l;
}

// Returns true when the result stops the caller. When outraconta is set, the typed account is
// reloaded; otherwise a non-empty message is shown and the focus goes to the child whose
// objectName equals r.campo, which works because every field was given an object name. An empty
// message returns false.
bool Tfrmatendclinicourgencia::recusado(const ResultadoLaudo& r)
{
    if (r.outraconta) {
        ed_atendExit();
        return true;
    }
    if (r.mensagem.isEmpty())
        return false;
    ui::mensagem(r.mensagem, ui::MessageKind::Warning, this);
    if (auto* campo = findChild<QWidget*>(r.campo))
        campo->setFocus();
    return true;
}

// After a successful save the form is cleared and the account closed, ready for the next number.
void Tfrmatendclinicourgencia::btgravarClick()
{
    const ResultadoLaudo r = gravalaudo(laudo());
    if (!r.gravado) {
        recusado(r);
        return;
    }
    btlimparClick();
    ed_atend->setFocus();
}

void Tfrmatendclinicourgencia::btlimparClick()
{
    // Every QLineEdit child is cleared, the hidden code fields included.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->clear();
    lb_diag1->clear();
    lb_procedsus->clear();
    mm_qp->clear();
    mm_hd->clear();
    // Nothing is left for the guide to print.
    m_conta.fecha();
}

void Tfrmatendclinicourgencia::btconsultarClick()
{
    // The search only shows accounts; it hands nothing back.
    executajanela(QStringLiteral("Tfrmconsultacontaambulatorio"), {}, this);
    ed_atend->setFocus();
}

// The patient code and name are read before the window opens and placed into its ed_pac and
// ed_nome fields by object name.
void Tfrmatendclinicourgencia::btultimosClick()
{
    const QString paciente = ed_paciente->text();
    const QString nome = ed_pac->text();
    executajanela(
        QStringLiteral("Tfrmultimosatendclinicoexterno"),
        [&](QDialog& d) {
            definetexto(d, QStringLiteral("ed_pac"), paciente);
            definetexto(d, QStringLiteral("ed_nome"), nome);
        },
        this);
}

void Tfrmatendclinicourgencia::btdiagClick()
{
    // A lookup closed without a choice leaves the fields as they were.
    const std::optional<QString> c = escolhenajanela(QStringLiteral("TFrmconsultadiagnostico"), {}, this);
    if (!c)
        return;
    // The chosen code goes into the field, and its name is read from the session's rettexto.
    ed_diag1->setText(*c);
    lb_diag1->setText(sessao().rettexto);
    ed_diag1->setFocus();
}

void Tfrmatendclinicourgencia::btprocedsusClick()
{
    const std::optional<QString> c = escolhenajanela(QStringLiteral("TFrmconsultaprocedsus"), {}, this);
    if (!c)
        return;
    ed_procedsus->setText(*c);
    lb_procedsus->setText(sessao().rettexto);
    ed_procedsus->setFocus();
}

// The address comes from the open account's fields; everything else, including the stamp and the
// matricial flag, is read from the screen.
DadosGuia Tfrmatendclinicourgencia::dadosguia() const
{
    DadosGuia d;
    d.usuario = sessao().uscodigo;
    d.conta = m_conta.numero();
    d.nome = ed_pac->text();
    d.endereco = m_conta.campo(QStringLiteral("pc_end"));
    d.bairro = m_conta.campo(QStringLiteral("pc_bairro"));
    d.cidade = m_conta.campo(QStringLiteral("pc_cidade"));
    d.uf = m_conta.campo(QStringLiteral("pc_uf"));
    d.cep = m_conta.campo(QStringLiteral("pc_cep"));
    d.data = ed_data->text();
    d.hora = ed_hora->text();
    d.motivo = ui::plainText(mm_qp);
    d.descricao = ui::plainText(mm_hd);
    d.nomecid = lb_diag1->text();
    d.cid = ed_diag1->text();
    d.nomesus = lb_procedsus->text();
    d.procedsus = ed_procedsus->text();
    d.carimbo = ui::plainText(ed_carimbo);
    d.matricial = op_imp->isChecked();
    return d;
}

// With no layout for prm15 it returns silently. Layout A writes the lines to LPT1 and returns; the
// other layouts go to the default printer, or to arquivopdf when it is set, in Courier New 8.
void Tfrmatendclinicourgencia::btimprimirClick()
{
    const std::optional<LayoutGuia> layout = layoutguia(sessao().prm15);
    if (!layout)
        return;
    // Without a loaded account there is no guide (never the address of an account cleared before).
    if (!m_conta.aberta() && ed_atend->text().trimmed().isEmpty())
        return;
    // Only the account loaded, under its own number, with codes that exist.
    try {
        // A refused check, including a reload of another account, stops the print before any line
        // is built.
        if (recusado(conferelaudo(laudo())))
            return;
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
        return;
    }
    const QStringList linhas = linhasguia(*layout, dadosguia());
    if (*layout == LayoutGuia::A) {
        const QString porta = QStringLiteral("LPT1");
        // The port is checked before it is opened, so a busy or absent printer gives the warning
        // and writes nothing.
        if (!print::portReady(porta)) {
            ui::mensagem(QString::fromUtf8(kAtxAviso), ui::MessageKind::Warning, this);
            return;
        }
        print::TextOutput saida = print::TextOutput::toPort(porta);
        for (const QString& l : linhas)
            saida.writeLine(l);
        saida.close();
        return;
    }
    // A PDF file does not need a printer; only the printer path is refused when none exists.
    if (arquivopdf.isEmpty() && !print::hasPrinter()) {
        ui::mensagem(QString::fromUtf8(kAtxAviso), ui::MessageKind::Warning, this);
        return;
    }
    auto dispositivo = arquivopdf.isEmpty() ? std::make_unique<print::TextDevice>()
                                            : std::make_unique<print::TextDevice>(print::TextDevice::pdf(arquivopdf));
    print::TextOutput saida = print::TextOutput::toDevice(std::move(dispositivo));
    saida.setFamily(QStringLiteral("Courier New"));
    saida.setSize(8);
    for (const QString& l : linhas)
        saida.writeLine(l);
    saida.close();
}

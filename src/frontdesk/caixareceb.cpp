/*
 * The cashier's receipt window takes a till, a movement type, one billable item, and how it was
 * paid in up to two parts, then saves the receipt. The constructor builds the form and wires the
 * field exits and the lookup buttons. Each lookup clears the session's return fields, opens a
 * window and reads them back. The exits cache the till, the movement type and the loaded item
 * (with its number and total) in members. Confirming first re-reads any cache the fields no longer
 * match, then checks the typed values, saves them, shows the last code and clears the form.
 */
#include "frontdesk/caixareceb.h"

#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/regras/validadores.h"
#include "foundation/relatorio.h"
#include "frontdesk/formulario.h"
#include "frontdesk/regras/requisicao.h"
#include "platform/db/query.h"
#include "platform/print/report.h"
#include "platform/text/dates.h"
#include "platform/text/quebras.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/keyfilter.h"
#include "platform/ui/texto.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Every warning in this window goes through here as a warning box parented to the window.
void avisa(const QString& texto, QWidget* janela) { ui::mensagem(texto, ui::MessageKind::Warning, janela); }

}  // namespace

Tfrmcadmovtocaixareceb::Tfrmcadmovtocaixareceb(QWidget* parent) : ui::Janela(parent)
{
    QVBoxLayout* raiz =
        Formulario::prepara(this, "frmcadmovtocaixareceb", QStringLiteral("Cadastro de Recebimento do Caixa"));
    auto* topo = new QHBoxLayout;
    raiz->addLayout(topo);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    Formulario f(this, g);
    btlimpar = f.botao("btlimpar", QStringLiteral("&Limpar"));
    btimprimir = f.botao("btimprimir", QStringLiteral("&Imprimir"), QStringLiteral("Tfrmemissaorecibocaixa"));
    btconsultar = f.botao("btconsultar", QStringLiteral("&Consultar"), QStringLiteral("TFrmconsultamovtocaixa"));
    btfechaconta =
        f.botao("btfechaconta", QStringLiteral("Fechar Cta Urg."), QStringLiteral("Tfrmfechacontaambulatorio"));
    btsair = f.botao("btsair", QStringLiteral("&Sair"));
    // The action buttons sit in one row above the grid of fields, in this order.
    for (QPushButton* b : {btlimpar, btimprimir, btconsultar, btfechaconta, btsair})
        topo->addWidget(b);

    ed_caixa = f.edit("ed_caixa", 6);
    btconsultacliente = f.botao("btconsultacliente", QStringLiteral("&1"), QStringLiteral("TFrmconsultacaixas"));
    lb_caixa = f.rotulo("lb_caixa");
    f.linha(QStringLiteral("Número do Caixa"), {ed_caixa, btconsultacliente, lb_caixa});
    ED_TPMOV = f.edit("ED_TPMOV", 3);
    BitBtn1 = f.botao("BitBtn1", QStringLiteral("&2"), QStringLiteral("TFrmconsultatipomovtocaixa"));
    lb_tpmov = f.rotulo("lb_tpmov");
    f.linha(QStringLiteral("Movimento do Caixa"), {ED_TPMOV, BitBtn1, lb_tpmov});
    ed_reg = f.edit("ed_reg", 7);
    ed_reg->setReadOnly(true);
    f.linha(QStringLiteral("Último Registro"), {ed_reg});
    ed_data = f.data("ed_data");
    ed_hora = f.hora("ed_hora");
    f.linha(QStringLiteral("Data"), {ed_data, ed_hora});
    // opcoes hands back the buttons in the listed order, so indices 0 to 3 are requisition,
    // elective consultation, record and urgency account; reordering the list changes which member
    // each index becomes.
    const std::vector<QRadioButton*> tipos =
        f.opcoes(QStringLiteral("Tipo do Recebimento"), {{"op_r", "Requisição"},
                                                         {"op_c", "Consulta eletiva "},
                                                         {"op_pt", "Prontuário"},
                                                         {"op_ct", "Conta de Urgência"}});
    op_r = tipos[0];
    op_c = tipos[1];
    op_pt = tipos[2];
    op_ct = tipos[3];
    ed_req = f.edit("ed_req", 10);
    BitBtn2 = f.botao("BitBtn2", QStringLiteral("&R"), QStringLiteral("TFrmconsultarequisicao"));
    BitBtn4 = f.botao("BitBtn4", QStringLiteral("Prontuários"), QStringLiteral("TFrmconsultapront"));
    BitBtn3 = f.botao("BitBtn3", QStringLiteral("Agenda do dia"), QStringLiteral("Tfrmagendaexameconsulta"));
    f.linha(QStringLiteral("Registro"), {ed_req, BitBtn2, BitBtn4, BitBtn3});
    ed_doc = f.edit("ed_doc", 10);
    ed_doc->setReadOnly(true);
    f.linha(QStringLiteral("Documento"), {ed_doc});
    // Both amount fields take at most 13 characters, the width the amount exits format to.
    const auto valor = [this](const char* nome) {
        auto* v = ui::edit(new ui::AmountField(this), nome, {.maximo = 13});
        return v;
    };
    ed_tpdoc = f.edit("ed_tpdoc", 1);
    ed_valor = valor("ed_valor");
    f.linha(QStringLiteral("Tp.Docto. 1"), {ed_tpdoc, new QLabel(QStringLiteral("Valor 1"), this), ed_valor});
    ed_tpdoc2 = f.edit("ed_tpdoc2", 1);
    ed_valor2 = valor("ed_valor2");
    f.linha(QStringLiteral("Tp.Docto. 2"), {ed_tpdoc2, new QLabel(QStringLiteral("Valor 2"), this), ed_valor2});
    ed_valor->setAccessibleName(QStringLiteral("Valor 1"));
    ed_valor2->setAccessibleName(QStringLiteral("Valor 2"));
    // Each document type is one digit from 1 to 5, or empty.
    for (ui::Edit* e : {ed_tpdoc, ed_tpdoc2})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-5]?")), e));
    ed_pc = f.edit("ed_pc", 2);
    // Any run of digits 1 to 5 is accepted, so "15" gives fifteen instalments while "0" or "6"
    // cannot be typed.
    ed_pc->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-5]*")), ed_pc));
    BitBtn7 = f.botao("BitBtn7", QStringLiteral("Imprimir parcelas"));
    f.linha(QStringLiteral("Qtde parcelas"), {ed_pc, BitBtn7});
    ed_hist = f.edit("ed_hist", 170, true);
    f.linha(QStringLiteral("Histórico"), {ed_hist});
    mm = ui::texto(this, "mm", {.leitura = true, .tabMudaFoco = true});
    mm->setAccessibleName(QStringLiteral("Resumo"));
    raiz->addWidget(mm, 1);
    ed_mat = f.oculto("ed_mat", 6);
    ed_medico = f.oculto("ed_medico", 4);
    btgravar = f.botao("btgravar", QStringLiteral("&Confirmar recebimento "));
    raiz->addWidget(btgravar);

    auto* nav = new ui::Navigator(this);
    nav->add({ed_caixa, ED_TPMOV, ed_req, ed_doc, ed_tpdoc, ed_valor, ed_tpdoc2, ed_valor2, ed_pc, ed_data});
    // Enter in the history jumps to the confirm button, and Enter in the time jumps back to the
    // number, closing the loop of fields.
    nav->add(ed_hist, ui::Navigator::EnterOnly).jump(ed_hist, btgravar);
    nav->add(ed_hora, ui::Navigator::EnterOnly).jump(ed_hora, ed_req);

    connect(ed_caixa, &ui::Edit::exited, this, &Tfrmcadmovtocaixareceb::ed_caixaExit);
    connect(ED_TPMOV, &ui::Edit::exited, this, &Tfrmcadmovtocaixareceb::ED_TPMOVExit);
    connect(ed_data, &ui::Edit::exited, this, &Tfrmcadmovtocaixareceb::ed_dataExit);
    connect(ed_hora, &ui::Edit::exited, this, &Tfrmcadmovtocaixareceb::ed_horaExit);
    connect(ed_valor, &ui::Edit::exited, this, &Tfrmcadmovtocaixareceb::ed_valorExit);
    connect(ed_valor2, &ui::Edit::exited, this, &Tfrmcadmovtocaixareceb::ed_valor2Exit);
    connect(ed_req, &ui::Edit::exited, this, &Tfrmcadmovtocaixareceb::ed_reqExit);
    // Leaving the hidden field reloads the item the same way as leaving the number.
    connect(ed_mat, &ui::Edit::exited, this, &Tfrmcadmovtocaixareceb::ed_reqExit);
    // A click empties the number and the summary for a new entry; the cached item stays, but
    // confirming compares it with the field and reloads it.
    connect(ed_req, &ui::Edit::clicked, this, [this] {
        ed_req->clear();
        mm->clear();
    });
    // After a kind is chosen, focus goes to the number, so leaving it reloads the item under that
    // kind.
    for (QRadioButton* r : tipos)
        connect(r, &QRadioButton::clicked, this, [this] { ed_req->setFocus(); });
    connect(btgravar, &QPushButton::clicked, this, &Tfrmcadmovtocaixareceb::btgravarClick);
    connect(BitBtn7, &QPushButton::clicked, this, &Tfrmcadmovtocaixareceb::BitBtn7Click);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmcadmovtocaixareceb::btlimparClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::close);
    // The return code is cleared before the lookup opens, so a lookup closed without a choice
    // leaves the till field as it was.
    connect(btconsultacliente, &QPushButton::clicked, this, [this] {
        sessao().retcodigo.clear();
        abre(QStringLiteral("TFrmconsultacaixas"));
        if (!sessao().retcodigo.isEmpty())
            ed_caixa->setText(sessao().retcodigo);
        ed_caixa->setFocus();
    });
    // The exit is run here because filling the field by code never makes focus leave it.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        sessao().retcodigo.clear();
        sessao().rettexto.clear();
        abre(QStringLiteral("TFrmconsultatipomovtocaixa"));
        if (sessao().retcodigo.isEmpty())
            return;
        ED_TPMOV->setText(sessao().retcodigo);
        lb_tpmov->setText(sessao().rettexto);
        ED_TPMOVExit();
    });
    const auto pesquisa = [this](QPushButton* b, const QString& classe) {
        connect(b, &QPushButton::clicked, this, [this, classe] {
            sessao().retcodigo.clear();
            abre(classe);
            if (!sessao().retcodigo.isEmpty())
                ed_req->setText(sessao().retcodigo);
            ed_req->setFocus();
        });
    };
    pesquisa(BitBtn2, QStringLiteral("TFrmconsultarequisicao"));
    pesquisa(BitBtn4, QStringLiteral("TFrmconsultapront"));
    // The first letter of the returned code picks the kind: "C" consultation, "R" requisition, "U"
    // urgency account, "P" record; any other letter keeps the current kind. The number itself
    // comes back in the text, e.g. a code starting "r" selects the requisition button.
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        Sessao& s = sessao();
        s.retcodigo.clear();
        s.rettexto.clear();
        abre(QStringLiteral("Tfrmagendaexameconsulta"));
        if (s.retcodigo.isEmpty())
            return;
        switch (s.retcodigo.at(0).toUpper().unicode()) {
        case 'C':
            defineTipo(caixa::Tipo::Consulta);
            break;
        case 'R':
            defineTipo(caixa::Tipo::Requisicao);
            break;
        case 'U':
            defineTipo(caixa::Tipo::Conta);
            break;
        case 'P':
            defineTipo(caixa::Tipo::Prontuario);
            break;
        default:
            break;
        }
        ed_req->setText(s.rettexto);
        ed_req->setFocus();
    });
    connect(btimprimir, &QPushButton::clicked, this, [this] {
        abre(QStringLiteral("Tfrmemissaorecibocaixa"),
             [this](QDialog& j) { definetexto(j, QStringLiteral("ed_reg"), ed_reg->text()); });
    });
    connect(btconsultar, &QPushButton::clicked, this, [this] {
        abre(QStringLiteral("TFrmconsultamovtocaixa"),
             [this](QDialog& j) { definetexto(j, QStringLiteral("ed_caixa"), ed_caixa->text()); });
    });
    connect(btfechaconta, &QPushButton::clicked, this, [this] {
        // Only an account picked in the day view ("URG" and its number) names an account.
        const QString& ret = sessao().retcodigo;
        // For a return code "URG" followed by "000123", the account is "000123", the six
        // characters after the prefix; any other code passes an empty account.
        const QString conta = ret.startsWith(QLatin1String("URG")) ? ret.mid(3, 6) : QString();
        abre(QStringLiteral("Tfrmfechacontaambulatorio"),
             [conta](QDialog& j) { definetexto(j, QStringLiteral("ed_atend"), conta); });
    });
}

// Opens the named window with this one as parent, passing along the optional callback that fills
// the opened window's fields.
void Tfrmcadmovtocaixareceb::abre(const QString& classe, const std::function<void(QDialog&)>& prepara)
{
    executajanela(classe, prepara, this);
}

// Runs its body only on the first show. The server's time is cut to minutes, e.g. 14:37:52 becomes
// 14:37. A session return code of "FECHA" preselects the urgency account kind.
void Tfrmcadmovtocaixareceb::abertura()
{
    if (m_mostrada)
        return;
    m_mostrada = true;
    ed_caixa->setText(sessao().ultcaixa);
    const QDateTime agora = DM().dataservidor();
    ed_data->setValue(agora.date());
    ed_hora->setValue(QTime(agora.time().hour(), agora.time().minute()));
    if (sessao().retcodigo == QLatin1String("FECHA"))
        defineTipo(caixa::Tipo::Conta);
    ed_caixa->setFocus();
}

// Requisition is the fallback whenever none of the other three buttons is checked.
caixa::Tipo Tfrmcadmovtocaixareceb::tipo() const
{
    if (op_c->isChecked())
        return caixa::Tipo::Consulta;
    if (op_pt->isChecked())
        return caixa::Tipo::Prontuario;
    if (op_ct->isChecked())
        return caixa::Tipo::Conta;
    return caixa::Tipo::Requisicao;
}

void Tfrmcadmovtocaixareceb::defineTipo(caixa::Tipo t)
{
    switch (t) {
    case caixa::Tipo::Requisicao:
        op_r->setChecked(true);
        break;
    case caixa::Tipo::Consulta:
        op_c->setChecked(true);
        break;
    case caixa::Tipo::Prontuario:
        op_pt->setChecked(true);
        break;
    case caixa::Tipo::Conta:
        op_ct->setChecked(true);
        break;
    }
}

// An empty field is left alone. The typed code is padded to six characters before the lookup. A
// missing till still overwrites m_caixa with the empty result, so no earlier till stays cached. A
// till refused for the session's user (recusacaixa returns a message) is dropped and the field
// emptied.
void Tfrmcadmovtocaixareceb::ed_caixaExit()
{
    if (ed_caixa->text().trimmed().isEmpty())
        return;
    ed_caixa->setText(zerosesquerda(ed_caixa->text(), 6));
    m_caixa = caixa::lecaixa(DM().bdqhm(), ed_caixa->text());
    if (!m_caixa) {
        lb_caixa->setText(QStringLiteral("Caixa não existe"));
        ed_caixa->clear();
        return;
    }
    lb_caixa->setText(caixa::descricaocaixa(*m_caixa));
    const Sessao& s = sessao();
    if (const auto recusa = caixa::recusacaixa(*m_caixa, s.uscodigo, s.usadm)) {
        avisa(*recusa, this);
        m_caixa.reset();
        ed_caixa->clear();
        ed_caixa->setFocus();
    }
}

// m_tipo takes the lookup's result even when empty. A debit type ("D") presets the first document
// type to 1.
void Tfrmcadmovtocaixareceb::ED_TPMOVExit()
{
    if (ED_TPMOV->text().trimmed().isEmpty())
        return;
    ED_TPMOV->setText(zerosesquerda(ED_TPMOV->text(), 3));
    m_tipo = caixa::letipomovimento(DM().bdqhm(), ED_TPMOV->text());
    if (!m_tipo) {
        lb_tpmov->setText(QStringLiteral("Tipo do Movimento não existe"));
        ED_TPMOV->clear();
        return;
    }
    lb_tpmov->setText(m_tipo->nome);
    if (m_tipo->dc == QLatin1String("D"))
        ed_tpdoc->setText(QStringLiteral("1"));
}

// An empty date passes. An invalid one keeps focus. A date before the till's own date is cleared,
// but only when a till is loaded and its date is valid.
void Tfrmcadmovtocaixareceb::ed_dataExit()
{
    if (ed_data->isEmpty())
        return;
    if (!ed_data->isValid()) {
        avisa(QStringLiteral("Data Inválida !"), this);
        ed_data->setFocus();
        return;
    }
    if (m_caixa && m_caixa->data.isValid() && ed_data->value() < m_caixa->data) {
        avisa(QStringLiteral("Data inferior ao do caixa !"), this);
        ed_data->clear();
    }
}

void Tfrmcadmovtocaixareceb::ed_horaExit()
{
    // An invalid time is cleared instead of keeping focus.
    if (!validahora(ed_hora->text())) {
        avisa(QStringLiteral("Hora Inválida !"), this);
        ed_hora->clear();
    }
}

// An unreadable amount keeps focus and stays as typed. When the amount is below the loaded total,
// the rest goes to the second amount: with a total of 100.00 and 60.00 typed, the second becomes
// 40.00.
void Tfrmcadmovtocaixareceb::ed_valorExit()
{
    const std::optional<text::Decimal> v = caixa::levalor(ed_valor->text());
    if (!v) {
        avisa(QString::fromUtf8(caixa::MSG_VALOR_INVALIDO), this);
        ed_valor->setFocus();
        return;
    }
    // The field takes 13 characters: the amount right-aligned in them.
    ed_valor->setText(caixa::formatavalor(*v, 13));
    if (*v < m_total)
        ed_valor2->setText(caixa::formatavalor(m_total - *v, 13));
}

void Tfrmcadmovtocaixareceb::ed_valor2Exit()
{
    const std::optional<text::Decimal> v = caixa::levalor(ed_valor2->text());
    if (!v) {
        avisa(QString::fromUtf8(caixa::MSG_VALOR_INVALIDO), this);
        ed_valor2->setFocus();
        return;
    }
    ed_valor2->setText(caixa::formatavalor(*v, 13));
}

// The summary, the cached item and the loaded number are cleared before loading, so a failed load
// leaves nothing from the previous item. The load may return a different kind than the buttons
// showed, and the buttons follow it.
void Tfrmcadmovtocaixareceb::ed_reqExit()
{
    mm->clear();
    m_item.reset();
    m_carregado.clear();
    const QString numero = ed_req->text().trimmed();
    if (numero.isEmpty())
        return;
    const caixa::Carga c = caixa::carrega(DM().bdqhm(), tipo(), numero, sessao().usadm);
    defineTipo(c.tipo);
    ed_doc->setText(caixa::prefixo(c.tipo) + numero);
    for (const QString& l : c.resumo)
        mm->appendPlainText(l);
    for (const QString& a : c.avisos)
        avisa(a, this);
    // Without an item: a closed account leaves its number, padded to six, in the session's return
    // code; the flags in the result decide whether the number is emptied, a refusal shown or the
    // whole form cleared.
    if (!c.item) {
        if (c.contafechada)
            sessao().retcodigo = zerosesquerda(numero, 6);
        if (c.esvaziareq)
            ed_req->clear();
        if (!c.recusa.isEmpty())
            avisa(c.recusa, this);
        if (c.limpa) {
            limpa();
        }
        return;
    }
    const caixa::Item& it = *c.item;
    ui::setPlainText(mm, it.resumo.join(QLatin1Char('\n')));
    ed_doc->setText(it.docto);
    ed_hist->setText(it.hist);
    ed_mat->setText(it.mat);
    ed_medico->setText(it.medico);
    // The loaded total is written at width 11, while the amount exits write at 13.
    ed_valor->setText(caixa::formatavalor(it.total, 11));
    ed_valor->setReadOnly(it.valorbloqueado);
    // The total feeds the split in the first amount's exit; m_item and m_carregado are what
    // confirming compares against the fields.
    m_total = it.total;
    m_item = it;
    m_carregado = numero;
}

// The till, the movement type, the kind and the last record survive, so consecutive receipts at
// one till only need the item. The date comes from the local clock here, the time from the server.
void Tfrmcadmovtocaixareceb::limpa()
{
    m_item.reset();
    m_carregado.clear();
    m_total = text::Decimal(0);
    ed_valor->setReadOnly(false);
    mm->clear();
    for (ui::Edit* e : {ed_req, ed_doc, ed_tpdoc, ed_tpdoc2, static_cast<ui::Edit*>(ed_valor),
                        static_cast<ui::Edit*>(ed_valor2), ed_pc, ed_hist, ed_mat, ed_medico})
        e->clear();
    ed_data->setValue(QDate::currentDate());
    const QString hora = horaservidor();
    ed_hora->setText(hora);
    ed_req->setFocus();
}

void Tfrmcadmovtocaixareceb::btlimparClick() { limpa(); }

void Tfrmcadmovtocaixareceb::btgravarClick()
{
    // An accelerator confirms without the number's field being left: load what it holds first. The item
    // loaded is the one the number and the kind now name, or it is loaded again.
    if (!ed_req->text().trimmed().isEmpty() &&
        (!m_item || m_carregado != ed_req->text().trimmed() || m_item->tipo != tipo())) {
        ed_reqExit();
        if (!m_item)
            return;
    }
    // A cached till is dropped when the field now names another; it is then read again, and
    // confirming stops if that read fails.
    if (m_caixa && m_caixa->codigo != zerosesquerda(ed_caixa->text(), 6))
        m_caixa.reset();
    if (!ed_caixa->text().trimmed().isEmpty() && !m_caixa) {
        ed_caixaExit();
        if (!m_caixa)
            return;
    }
    // A changed movement type is read again, but confirming goes on even if that fails, with an
    // empty debit/credit mark.
    if (!ED_TPMOV->text().trimmed().isEmpty() && (!m_tipo || m_tipo->codigo != zerosesquerda(ED_TPMOV->text(), 3)))
        ED_TPMOVExit();
    Sessao& s = sessao();
    caixa::Digitado d;
    d.req = ed_req->text();
    d.caixa = ed_caixa->text();
    d.tpmov = ED_TPMOV->text();
    d.tpdoc = ed_tpdoc->text();
    d.tpdoc2 = ed_tpdoc2->text();
    d.valor = ed_valor->text();
    d.valor2 = ed_valor2->text();
    d.data = ed_data->text();
    d.hora = ed_hora->text();
    d.hist = ed_hist->text();
    d.pc = ed_pc->text();
    d.dc = m_tipo ? m_tipo->dc : QString();
    if (m_item)
        d.item = *m_item;
    caixa::Recebimento r;
    // The check can rewrite both amounts, which are copied back to the fields even when it fails.
    // A failure names the object name of the widget to focus.
    const std::optional<caixa::Falha> falha = caixa::verificarecebimento(d, s.ultcaixa, s.prm36, r);
    ed_valor->setText(d.valor);
    ed_valor2->setText(d.valor2);
    if (falha) {
        avisa(falha->mensagem, this);
        if (auto* w = findChild<QWidget*>(falha->campo))
            w->setFocus();
        return;
    }
    // The session's system date is used when readable, otherwise the server's date.
    const QDate hoje = text::readDate(s.datasis).isValid() ? text::readDate(s.datasis) : DM().dataservidor().date();
    QStringList codigos;
    try {
        codigos = caixa::gravarecebimento(DM().bdqhm(), r, s.uscodigo, s.usadm, hoje, QDate::currentDate());
    } catch (const caixa::Recusa& e) {
        avisa(e.mensagem(), this);
        // Changed on another workstation since it was loaded: shown again as it is now.
        if (e.alterada())
            ed_reqExit();
        else if (auto* w = findChild<QWidget*>(e.campo()))
            w->setFocus();
        return;
    } catch (const db::DbError&) {
        ui::mensagem(QString::fromUtf8(caixa::MSG_CAIXA_NAO_GERADO), ui::MessageKind::Error, this);
        return;
    }
    // The last of the returned codes becomes the last record shown, then the form is cleared for
    // the next receipt.
    ed_reg->setText(codigos.last());
    limpa();
}

// Prints one coupon per instalment of the first amount. Nothing prints without a count and an
// amount, or with a count below 1.
void Tfrmcadmovtocaixareceb::BitBtn7Click()
{
    if (ed_pc->text().trimmed().isEmpty() || ed_valor->text().trimmed().isEmpty())
        return;
    const int n = ed_pc->text().trimmed().toInt();
    if (n < 1)
        return;
    // parcelas splits the first amount into n values; coupon k prints value k-1.
    const std::vector<text::Decimal> valores = caixa::parcelas(ed_valor->value(), n);
    const QStringList resumo = text::splitLines(ui::plainText(mm));
    const QDate data = ed_data->value();
    Sessao& s = sessao();
    // Portrait orientation is set in the session before the report is configured.
    s.orientacao = QStringLiteral("R");
    print::Report rel;
    rel.onPageHeader = [](print::Canvas& c) { cabecalhorelatorio(c, QString(), QString(), QString()); };
    rel.onPrint = [&](print::Canvas& c) {
        for (int k = 1; k <= n; ++k) {
            // The first three coupons share a page, and each one from the fourth starts a new
            // page.
            if (k >= 4)
                c.newPage();
            c.setFont(QStringLiteral("Tahoma"), 14);
            c.setBold(true);
            c.print(s.emprazao + QStringLiteral("     Controle de parcelas"));
            c.newLine();
            c.setFont(QStringLiteral("Tahoma"), 12);
            c.newLine();
            // Only the first two lines of the summary are printed; missing lines print empty.
            c.print(resumo.value(0));
            c.newLine();
            c.print(resumo.value(1));
            c.newLine();
            c.newLine();
            c.setBold(true);
            c.print(QStringLiteral("Qtde de parcelas: ") + zerosesquerda(QString::number(n), 2) +
                    QStringLiteral(" Número da Parcela: ") + zerosesquerda(QString::number(k), 2));
            c.newLine();
            c.newLine();
            // Coupon k falls due 30·k days after the receipt date, e.g. the second coupon 60 days
            // later; without a valid date the due date is blank.
            const QString vencimento = data.isValid() ? text::dateText(data.addDays(30 * k)) : QString();
            c.print(QStringLiteral("Data de Vencimento: ") + vencimento + QStringLiteral("  Valor da parcela: ") +
                    caixa::formatanumero(valores[size_t(k - 1)], 14));
            c.setBold(false);
            c.newLines(3);
            c.print(QStringLiteral("Data Pagto: ______/______/_______ Valor Pago: _____________________"));
            c.newLines(4);
        }
    };
    configurarelatorioa4(rel, this);
}

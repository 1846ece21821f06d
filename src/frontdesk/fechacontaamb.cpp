/*
 * Closes an ambulatory account by first pricing it and then recording the closing with the figures
 * shown. ed_atendExit reads the account through fechamento::leconta, refuses accounts that were
 * received or blocked, prices them with precifica and keeps the result in m_conta. A second path,
 * btconsultarClick, sets m_pesquisapaciente so that the next ed_pacExit loads the account by
 * patient and date with its stored values. btexcClick closes only when m_conta belongs to the
 * typed number; otherwise it prices again. m_ultimaconta keeps the last number pressed for the
 * Imprimir and Caixa windows.
 */
#include "frontdesk/fechacontaamb.h"

#include "attendance/camposconsulta.h"
#include "foundation/contas.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "frontdesk/formulario.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

using text::Decimal;

namespace {

// An amount as the figure fields show it: two decimals, no grouping, right-aligned in 12.
QString figurafechamento(const Decimal& d) { return d.format(2, false).rightJustified(12); }

// Empty or unreadable text gives a default Decimal instead of an error. For example, "abc" reads
// as Decimal().
Decimal lefigurafechamento(const ui::Edit* e)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return Decimal();
    return Decimal::parse(t).value_or(Decimal());
}

}  // namespace

// The fields that the closing computes are read-only. Document, guide, insurer and procedure are
// disabled and only shown.
Tfrmfechacontaambulatorio::Tfrmfechacontaambulatorio(QWidget* parent) : ui::Janela(parent)
{
    QVBoxLayout* raiz =
        Formulario::prepara(this, "frmfechacontaambulatorio", QStringLiteral("Fechamento de Conta Ambulatorial"));
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    Formulario f(this, g);
    auto leitura = [&f](const char* nome, int largura = 0) {
        ui::Edit* e = f.edit(nome, largura);
        e->setReadOnly(true);
        return e;
    };
    ed_atend = f.edit("ed_atend", 6);
    f.linha(QStringLiteral("No. Atend."), {ed_atend});
    ed_data = leitura("ed_data");
    f.linha(QStringLiteral("D A T A"), {ed_data});
    ed_pac = leitura("ed_pac");
    f.linha(QStringLiteral("Paciente"), {ed_pac});
    ed_docto = f.edit("ed_docto");
    ed_guia = f.edit("ed_guia");
    ed_conv = f.edit("ed_conv");
    ed_proced = f.edit("ed_proced");
    for (ui::Edit* e : {ed_docto, ed_guia, ed_conv, ed_proced})
        e->setEnabled(false);
    f.linha(QStringLiteral("Documento"), {ed_docto});
    f.linha(QStringLiteral("Guia"), {ed_guia});
    f.linha(QStringLiteral("Convênio"), {ed_conv});
    f.linha(QStringLiteral("Procedimento"), {ed_proced});
    ed_dtpago = f.data("ed_dtpago");
    f.linha(QStringLiteral("Dt. Pagto."), {ed_dtpago});
    ed_vlpago = leitura("ed_vlpago");
    f.linha(QStringLiteral("Valor Pago"), {ed_vlpago});
    ed_vltaxa = leitura("ed_vltaxa");
    f.linha(QStringLiteral("Valor das Taxas/Serviços:"), {ed_vltaxa});
    ed_vlmedico = leitura("ed_vlmedico");
    f.linha(QStringLiteral("Valor Parte Médica:"), {ed_vlmedico});
    ed_med = leitura("ed_med");
    f.linha(QStringLiteral("Valor da Medicação:"), {ed_med});
    ed_consulta = leitura("ed_consulta");
    f.linha(QStringLiteral("Valor da Consulta:"), {ed_consulta});
    ed_exame = leitura("ed_exame");
    f.linha(QStringLiteral("Valor dos Exames:"), {ed_exame});
    ed_total = leitura("ed_total");
    f.linha(QStringLiteral("Total:"), {ed_total});
    ed_perc = leitura("ed_perc");
    f.linha(QStringLiteral("Percentual Médico"), {ed_perc, new QLabel(QStringLiteral("%"), this)});
    ed_prod = leitura("ed_prod");
    f.linha(QStringLiteral("Produção Médica"), {ed_prod});
    ED_REM = f.edit("ED_REM", 7);
    BitBtn1 = f.botao("BitBtn1", QString());
    BitBtn1->setAccessibleName(QStringLiteral("remessa ou branco"));
    f.linha(QStringLiteral("remessa ou branco"), {ED_REM, BitBtn1});

    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btexc = f.botao("btexc", QStringLiteral("&Fechar Conta"));
    btconsultar =
        f.botao("btconsultar", QStringLiteral("&Consultar Contas"), QStringLiteral("Tfrmconsultacontaambulatorio"));
    btconfirma = f.botao("btconfirma", QStringLiteral("&Imprimir"), QStringLiteral("Tfrmemissaocontaambulatorial"));
    btgravar = f.botao("btgravar", QStringLiteral("Caixa"), QStringLiteral("Tfrmcadmovtocaixareceb"));
    btlimpar = f.botao("btlimpar", QStringLiteral("&Limpar"));
    btsair = f.botao("btsair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btexc, btconsultar, btconfirma, btgravar, btlimpar, btsair})
        botoes->addWidget(b);

    connect(btexc, &QPushButton::clicked, this, &Tfrmfechacontaambulatorio::btexcClick);
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmfechacontaambulatorio::btconsultarClick);
    connect(btconfirma, &QPushButton::clicked, this, &Tfrmfechacontaambulatorio::btconfirmaClick);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmfechacontaambulatorio::btgravarClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmfechacontaambulatorio::btlimparClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmfechacontaambulatorio::BitBtn1Click);
    connect(ed_atend, &ui::Edit::exited, this, &Tfrmfechacontaambulatorio::ed_atendExit);
    connect(ed_pac, &ui::Edit::exited, this, &Tfrmfechacontaambulatorio::ed_pacExit);
    connect(ed_dtpago, &ui::Edit::exited, this, &Tfrmfechacontaambulatorio::ed_dtpagoExit);
    auto* navegador = new ui::Navigator(this);
    // Enter moves between these fields.
    navegador->add({ed_atend, ed_pac, ed_data, ed_dtpago}, ui::Navigator::EnterOnly);
    navegador->add(ed_vlpago, ui::Navigator::EnterOnly).jump(ed_vlpago, btexc);
    // Only digits can be typed into the account and batch numbers.
    campos::aceitasomente(ed_atend, campos::digito);
    campos::aceitasomente(ED_REM, campos::digito);
}

// Runs only on the first show. The opener may have filled the number, patient and date, so these
// are saved across limpa and put back.
void Tfrmfechacontaambulatorio::abertura()
{
    if (m_mostrada)
        return;
    m_mostrada = true;
    // The opener's account number, patient and date stay.
    const QString atend = ed_atend->text(), pac = ed_pac->text(), data = ed_data->text();
    limpa();
    ed_atend->setText(atend);
    ed_pac->setText(pac);
    ed_data->setText(data);
    ed_atend->setFocus();
}

// ed_perc, ed_prod and ED_REM are not cleared. Resetting m_conta means the next Fechar Conta
// prices the account again before it can close.
void Tfrmfechacontaambulatorio::limpa()
{
    for (ui::Edit* e : {ed_atend, ed_pac, ed_data, ed_docto, ed_guia, ed_conv, ed_proced, ed_vlpago, ed_vltaxa,
                        ed_vlmedico, ed_med, ed_consulta, ed_exame, ed_total})
        e->clear();
    ed_dtpago->setValue(QDate());
    m_conta.reset();
    m_pesquisapaciente = false;
    ed_atend->setFocus();
}

void Tfrmfechacontaambulatorio::btlimparClick() { limpa(); }

void Tfrmfechacontaambulatorio::mostracabecalho(const fechamento::ContaLida& c)
{
    ed_data->setText(text::dateText(c.data));
    ed_pac->setText(c.paciente);
    ed_conv->setText(c.nomeconv);
    ed_proced->setText(c.nomeproced);
    ed_docto->setText(c.docto);
    ed_guia->setText(c.guia);
}

// The paid value starts out equal to the total.
void Tfrmfechacontaambulatorio::mostravalores(const fechamento::Valores& v)
{
    ed_vlmedico->setText(figurafechamento(v.vlmedico));
    ed_vltaxa->setText(figurafechamento(v.vltaxa));
    ed_med->setText(figurafechamento(v.med));
    ed_consulta->setText(figurafechamento(v.consulta));
    ed_exame->setText(figurafechamento(v.exame));
    ed_total->setText(figurafechamento(v.total()));
    ed_vlpago->setText(figurafechamento(v.total()));
}

// Rebuilt from the fields, so what is recorded is what is on screen. An unreadable field counts as
// a default Decimal.
fechamento::Valores Tfrmfechacontaambulatorio::valoresmostrados() const
{
    fechamento::Valores v;
    v.perc = lefigurafechamento(ed_perc);
    v.vlmedico = lefigurafechamento(ed_vlmedico);
    v.vltaxa = lefigurafechamento(ed_vltaxa);
    v.med = lefigurafechamento(ed_med);
    v.consulta = lefigurafechamento(ed_consulta);
    v.exame = lefigurafechamento(ed_exame);
    return v;
}

// The number is normalized by zerosesquerda to width 6. m_conta is reset before the read, so any
// refusal leaves nothing that btexcClick can close.
void Tfrmfechacontaambulatorio::ed_atendExit()
{
    if (ed_atend->text().trimmed().isEmpty())
        return;
    const QString numero = zerosesquerda(ed_atend->text().trimmed(), 6);
    ed_atend->setText(numero);
    m_conta.reset();
    Sessao& s = sessao();
    const std::optional<fechamento::ContaLida> c = fechamento::leconta(DM().bdqhm(), numero);
    if (!c) {
        ui::mensagem(QString::fromUtf8(fechamento::MSG_CONTA_NAO_EXISTE), ui::MessageKind::Warning, this);
        ed_pac->clear();
        ed_pac->setFocus();
        return;
    }
    mostracabecalho(*c);
    // What the cashier received is never closed again.
    if (c->recebida()) {
        ui::mensagem(QString::fromUtf8(fechamento::MSG_CONTA_BAIXADA), ui::MessageKind::Warning, this);
        limpa();
        return;
    }
    // An account already closed only gets a warning and is priced again.
    if (c->fechada())
        ui::mensagem(QStringLiteral("Esta Conta já foi fechada !"), ui::MessageKind::Warning, this);
    if (!c->remessa.isEmpty()) {
        // verificaremessa leaves its verdict in sessao().bloqueado. A batch value it cannot read
        // is treated as "not blocked".
        try {
            verificaremessa(c->remessa);
        } catch (const std::invalid_argument&) {
            s.bloqueado.clear();  // not a batch number: no batch holds the account
        }
        if (s.bloqueado == QLatin1String("S")) {
            ui::mensagem(QStringLiteral("CONTA BLOQUEADA, CONTATE ADMINISTRADOR"), ui::MessageKind::Warning, this);
            limpa();
            return;
        }
    }
    if (!c->sempagamento() && !c->fechada())
        ui::mensagem(QStringLiteral("Esta Conta já foi fechada com valor zerado !"), ui::MessageKind::Warning, this);
    // The account's doctor and the session's prm03 take part in the pricing.
    const fechamento::Valores v = fechamento::precifica(DM().bdqhm(), DM().bdqrv(), numero, c->medico, s.prm03);
    ed_perc->setText(v.perc.format(2, false));
    mostravalores(v);
    ed_prod->setText(figurafechamento(v.producao()));
    // The payment date starts out as the account's date. m_conta is stored last, only after every
    // refusal has passed.
    ed_dtpago->setValue(c->data);
    ed_dtpago->setFocus();
    m_conta = c;
}

// A payment date earlier than the account's date only warns, and focus goes to the account date.
// Nothing is blocked, and there is no check when the account date cannot be read.
void Tfrmfechacontaambulatorio::ed_dtpagoExit()
{
    if (ed_dtpago->isEmpty())
        return;
    if (!ed_dtpago->isValid()) {
        ui::mensagem(QStringLiteral("Data do pagamento Inválida !"), ui::MessageKind::Warning, this);
        ed_dtpago->setFocus();
        return;
    }
    const QDate conta = text::readDate(ed_data->text());
    if (conta.isValid() && ed_dtpago->value() < conta) {
        ui::mensagem(QStringLiteral("Data de Pagamento inferior a data de hoje !"), ui::MessageKind::Warning, this);
        ed_data->setFocus();
    }
}

// m_ultimaconta is recorded before any check, so Imprimir and Caixa use this number even when the
// closing stops early. Missing date, number or paid value return without a message.
void Tfrmfechacontaambulatorio::btexcClick()
{
    const QString numero = ed_atend->text().trimmed();
    m_ultimaconta = numero.isEmpty() ? QString() : zerosesquerda(numero, 6);
    if (ed_dtpago->isEmpty() || numero.isEmpty() || ed_vlpago->text().trimmed().isEmpty())
        return;
    if (!ed_dtpago->isValid()) {
        ui::mensagem(QStringLiteral("Data do pagamento Inválida !"), ui::MessageKind::Warning, this);
        ed_dtpago->setFocus();
        return;
    }
    // The figures shown belong to the account priced: a number typed since, and never left, is priced
    // first (with its own refusals), and closed only by another press.
    if (!m_conta || m_conta->cdatend != m_ultimaconta) {
        ed_atendExit();
        return;
    }
    fechamento::Fechamento f;
    f.conta = m_ultimaconta;
    f.dtpago = ed_dtpago->value();
    f.vlpago = lefigurafechamento(ed_vlpago);
    f.valores = valoresmostrados();
    // The account's own patient: the field may hold a message such as "Paciente não existe".
    f.paciente = m_conta->paciente;
    f.lida = m_conta->lida;
    std::optional<QString> recusa;
    try {
        // fechaconta returns a refusal text, or nothing on success. A database error shows the
        // fixed failure message.
        recusa = fechamento::fechaconta(DM().bdqhm(), f, sessao().uscodigo);
    } catch (const db::DbError&) {
        ui::mensagem(QString::fromUtf8(fechamento::MSG_CONTA_NAO_FECHADA), ui::MessageKind::Error, this);
        return;
    }
    if (recusa) {
        ui::mensagem(*recusa, ui::MessageKind::Warning, this);
        // Changed on another workstation: priced again from what it holds now.
        if (*recusa == QString::fromUtf8(fechamento::MSG_ALTERADA))
            ed_atendExit();
        return;
    }
    ui::mensagem(QStringLiteral("Conta Fechada com Sucesso !"), ui::MessageKind::Information, this);
    // After success the form is cleared, but m_ultimaconta keeps the closed number for Imprimir
    // and Caixa.
    limpa();
}

// Whatever code the search leaves goes into the patient field, and the flag lets the next exit of
// that field act on it once.
void Tfrmfechacontaambulatorio::btconsultarClick()
{
    Sessao& s = sessao();
    s.retcodigo.clear();
    executajanela(QStringLiteral("Tfrmconsultacontaambulatorio"), {}, this);
    // The search leaves a code only when a caller's search put one there.
    if (s.retcodigo.trimmed().isEmpty())
        return;
    ed_pac->setText(s.retcodigo.trimmed());
    m_pesquisapaciente = true;
    ed_pac->setFocus();
}

// The flag is cleared first, so only the first exit after a search loads anything, whatever the
// outcome.
void Tfrmfechacontaambulatorio::ed_pacExit()
{
    if (!m_pesquisapaciente)
        return;
    m_pesquisapaciente = false;
    if (ed_pac->text().trimmed().isEmpty())
        return;
    const QString mat = zerosesquerda(ed_pac->text().trimmed(), 6);
    // A patient number that is not found gives an invalid QVariant, and the field then shows a
    // message instead of a name.
    const QVariant nome = db::scalar(DM().bdqhm(), QStringLiteral("select pc_nome from cdpac where pc_mat = :cd"),
                                     {{QStringLiteral("cd"), mat}});
    if (!nome.isValid()) {
        ed_pac->setText(QStringLiteral("Paciente não existe"));
        return;
    }
    ed_pac->setText(nome.toString().trimmed());
    // The account is looked up by the patient and the date shown in ed_data.
    const std::optional<fechamento::ContaLida> c =
        fechamento::lecontapaciente(DM().bdqhm(), mat, text::readDate(ed_data->text()));
    if (!c) {
        ui::mensagem(QString::fromUtf8(fechamento::MSG_CONTA_NAO_EXISTE), ui::MessageKind::Warning, this);
        ed_pac->clear();
        ed_pac->setFocus();
        return;
    }
    if (c->fechada()) {
        ui::mensagem(QStringLiteral("Esta Conta já foi paga !"), ui::MessageKind::Warning, this);
        limpa();
        return;
    }
    // An account already sent in a batch is refused here, unlike the number path, which only
    // checks whether the batch is blocked.
    if (!c->remessa.isEmpty()) {
        ui::mensagem(QStringLiteral("Esta Conta já foi enviada para o convênio !"), ui::MessageKind::Warning, this);
        limpa();
        return;
    }
    ed_conv->setText(c->nomeconv);
    ed_proced->setText(c->nomeproced);
    ed_docto->setText(c->docto);
    ed_guia->setText(c->guia);
    m_conta = c;
    // These are the stored figures, not a new pricing, shown with grouping. The paid value starts
    // out equal to their total.
    const fechamento::Valores v = fechamento::armazenados(*c);
    const auto numero = [](const Decimal& d) { return d.format(2, true).rightJustified(12); };
    ed_vltaxa->setText(numero(v.vltaxa));
    ed_vlmedico->setText(numero(v.vlmedico));
    ed_med->setText(numero(v.med));
    ed_exame->setText(numero(v.exame));
    ed_consulta->setText(numero(v.consulta));
    ed_total->setText(numero(v.total()));
    ed_vlpago->setText(numero(v.total()));
}

// The emission window's ed_prontpac gets the last number pressed on Fechar Conta, which may be
// empty.
void Tfrmfechacontaambulatorio::btconfirmaClick()
{
    const QString conta = m_ultimaconta;
    executajanela(
        QStringLiteral("Tfrmemissaocontaambulatorial"),
        [&conta](QDialog& j) { definetexto(j, QStringLiteral("ed_prontpac"), conta); }, this);
}

// retcodigo "FECHA" and the number placed in ed_req tell the cash window which account it is for.
void Tfrmfechacontaambulatorio::btgravarClick()
{
    const QString conta = m_ultimaconta;
    sessao().retcodigo = QStringLiteral("FECHA");
    executajanela(
        QStringLiteral("Tfrmcadmovtocaixareceb"),
        [&conta](QDialog& j) { definetexto(j, QStringLiteral("ed_req"), conta); }, this);
}

// Acts only when the payment date text equals datarefechamento() and the user is an administrator,
// and only after confirmation. The batch in ED_REM is passed trimmed and may be empty.
void Tfrmfechacontaambulatorio::BitBtn1Click()
{
    // A hidden tool of the administrators, armed by a payment date no account carries.
    if (ed_dtpago->text() != fechamento::datarefechamento() || sessao().usadm != QLatin1String("S"))
        return;
    if (!ui::confirma(QString::fromUtf8(fechamento::PERGUNTA_REFECHAMENTO), this))
        return;
    fechamento::Refechamento r;
    try {
        r = fechamento::refechacontas(DM().bdqhm(), DM().bdqrv(), ED_REM->text().trimmed(), sessao().prm03,
                                      sessao().uscodigo);
    } catch (const db::DbError&) {
        ui::mensagem(QString::fromUtf8(fechamento::MSG_REFECHAMENTO_FALHOU), ui::MessageKind::Error, this);
        return;
    }
    ui::mensagem(r.mensagem(), ui::MessageKind::Information, this);
}

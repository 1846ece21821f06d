/*
 * Dialog that reschedules or cancels one consultation. The constructor builds read-only fields for
 * the current visit, editable fields for the new date, hour, physician, insurer and other values,
 * and hidden fields for the stored codes. Saving reads every field through coleta into a
 * Remarcacao, checks and prices it, then writes it. Cancelling reads the same data, checks it and
 * cancels. Both paths close the window with accept on success and with reject when the write
 * throws.
 */
#include "frontdesk/remarcons.h"

#include "attendance/camposconsulta.h"
#include "foundation/contas.h"
#include "foundation/funcoesestacao.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "frontdesk/campocodigo.h"
#include "frontdesk/formulario.h"
#include "frontdesk/regras/remarcacao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/keyfilter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmremarcarconsulta::Tfrmremarcarconsulta(QWidget* parent) : ui::Janela(parent)
{
    QVBoxLayout* raiz =
        Formulario::prepara(this, "frmremarcarconsulta", QStringLiteral("Remarcação/Cancelamento de Consulta"));
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    Formulario f(this, g);
    // Helper for the fields that only show the current visit: each comes back read-only.
    auto leitura = [&f](const char* nome) {
        ui::Edit* e = f.edit(nome);
        e->setReadOnly(true);
        return e;
    };
    ed_codigo = leitura("ed_codigo");
    f.linha(QStringLiteral("Código"), {ed_codigo});
    ed_nome = leitura("ed_nome");
    f.linha(QStringLiteral("Nome do Paciente"), {ed_nome});
    ed_conv = leitura("ed_conv");
    f.linha(QStringLiteral("Convênio"), {ed_conv});
    ed_data = leitura("ed_data");
    ed_hora = leitura("ed_hora");
    f.linha(QStringLiteral("Data da Consulta"), {ed_data, ed_hora});
    ed_medicoconsulta = leitura("ed_medicoconsulta");
    f.linha(QStringLiteral("Médico"), {ed_medicoconsulta});
    ed_novadata = f.data("ed_novadata");
    f.linha(QStringLiteral("Nova Data"), {ed_novadata});
    ed_novahora = f.hora("ed_novahora");
    f.linha(QStringLiteral("Hora"), {ed_novahora});
    ed_novomedico = f.codigo("ed_novomedico", 4);
    lb_medico = f.rotulo("lb_medico");
    pesqmedico = f.botao("pesqmedico", QStringLiteral("&1"), QStringLiteral("TFrmconsultaresp"));
    f.linha(QStringLiteral("Médico"), {ed_novomedico, pesqmedico, lb_medico});
    ed_novoconv = f.codigo("ed_novoconv", 2);
    lb_novoconv = f.rotulo("lb_novoconv");
    pesqconv = f.botao("pesqconv", QStringLiteral("&2"), QStringLiteral("TFrmconsultaconv"));
    f.linha(QStringLiteral("Convênio"), {ed_novoconv, pesqconv, lb_novoconv});
    ed_crnovo = f.edit("ed_crnovo", 1, true);
    f.linha(QStringLiteral("Status"), {ed_crnovo, new QLabel(QStringLiteral("C consulta   R retorno"), this)});
    ed_novaguia = f.edit("ed_novaguia", 15);
    f.linha(QStringLiteral("Guia do Conv."), {ed_novaguia});
    ed_novamatconv = f.edit("ed_novamatconv", 30);
    f.linha(QStringLiteral("Matr. do Convênio"), {ed_novamatconv});
    ed_plano = f.edit("ed_plano", 12);
    f.linha(QStringLiteral("Plano"), {ed_plano});
    ed_remessa = f.edit("ed_remessa", 12);
    f.linha(QStringLiteral("Remessa"), {ed_remessa});
    ed_contato = f.codigo("ed_contato", 4);
    ed_nmcontato = f.edit("ed_nmcontato");
    ed_nmcontato->setReadOnly(true);
    pesqcontato = f.botao("pesqcontato", QStringLiteral("&3"), QStringLiteral("TFrmconsultacontatos"));
    f.linha(QStringLiteral("Contato"), {ed_contato, pesqcontato, ed_nmcontato});
    ed_obs = f.edit("ed_obs", 90, true);
    f.linha(QStringLiteral("Descrição da Consulta"), {ed_obs});
    ed_cdconv = f.oculto("ed_cdconv");
    ed_cdmedico = f.oculto("ed_cdmedico");
    ed_cr = f.oculto("ed_cr");
    ed_registro = f.oculto("ed_registro");
    ed_atend = f.oculto("ed_atend");
    ed_usuario = f.oculto("ed_usuario");

    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btgravar = f.botao("btgravar", QStringLiteral("&Gravar"));
    btcancelar = f.botao("btcancelar", QStringLiteral("&Cancelar a consulta"));
    btsair = f.botao("btsair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btgravar, btcancelar, btsair})
        botoes->addWidget(b);

    connect(btgravar, &QPushButton::clicked, this, &Tfrmremarcarconsulta::btgravarClick);
    connect(btcancelar, &QPushButton::clicked, this, &Tfrmremarcarconsulta::btcancelarClick);
    // Leaving the window by this button rejects it, like a refused write.
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    recepcao::campomedico(ed_novomedico, lb_medico, pesqmedico);
    recepcao::campoconvenio(ed_novoconv, lb_novoconv, pesqconv);
    ed_novoconv->setFillsEmptyOnExit(true);
    recepcao::campocontato(ed_contato, ed_nmcontato, pesqcontato, QStringLiteral("C"));
    connect(ed_novadata, &ui::Edit::exited, this, &Tfrmremarcarconsulta::ed_novadataExit);
    // Leaving either the hour or the status runs the hour check.
    for (ui::Edit* e : std::initializer_list<ui::Edit*>{ed_novahora, ed_crnovo})
        connect(e, &ui::Edit::exited, this, &Tfrmremarcarconsulta::ed_novahoraExit);
    // A click on the new physician or insurer code empties it, so a new code is typed from
    // scratch.
    connect(ed_novomedico, &ui::Edit::clicked, ed_novomedico, &QLineEdit::clear);
    connect(ed_novoconv, &ui::Edit::clicked, ed_novoconv, &QLineEdit::clear);
    auto* navegador = new ui::Navigator(this);
    // Enter walks through date, hour and status; on the physician code, Enter jumps to the save
    // button.
    navegador->add({ed_novadata, ed_novahora, ed_crnovo});
    navegador->add(ed_novomedico, ui::Navigator::EnterOnly).jump(ed_novomedico, btgravar);
    // The status takes both cases and shows capitals.
    new ui::KeyFilter(ed_crnovo, QStringLiteral("CRcr"));
    // The remittance field accepts digits only.
    campos::aceitasomente(ed_remessa, campos::digito);
}

void Tfrmremarcarconsulta::abertura()
{
    // FormShow runs only on the first opening, so later openings keep the focus and the enabled
    // fields as they are.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void Tfrmremarcarconsulta::FormShow()
{
    ed_novadata->setFocus();
    // The enabled fields depend on the stored kind: an urgency locks most new values, and kind "A"
    // locks only the status.
    const QString cr = ed_cr->text();
    if (cr == QLatin1String("U")) {
        // An urgency changes only physician, plan, contact, remittance and description.
        for (QWidget* w : std::initializer_list<QWidget*>{ed_crnovo, ed_novadata, ed_novahora, ed_novoconv, ed_novaguia,
                                                          pesqconv, ed_novamatconv})
            w->setEnabled(false);
    } else if (cr == QLatin1String("A"))
        ed_crnovo->setEnabled(false);
}

void Tfrmremarcarconsulta::ed_novadataExit()
{
    // When the date field's text is blank at positions 8 and 9, the field is emptied instead of
    // being reported as an invalid date.
    if (ed_novadata->text().mid(8, 2).trimmed().isEmpty())
        ed_novadata->clear();
    else if (!ed_novadata->isValid())
        ui::mensagem(QStringLiteral("Data Inválida !"), ui::MessageKind::Warning, this);
}

void Tfrmremarcarconsulta::ed_novahoraExit() { campos::saihora(ed_novahora, this); }

// Copies every field and the window's state into one Remarcacao, the form that both the save and
// the cancel check.
Remarcacao Tfrmremarcarconsulta::coleta() const
{
    Remarcacao r;
    r.registro = ed_registro->text().toInt();
    r.codigo = ed_codigo->text();
    r.nome = ed_nome->text();
    r.data = text::readDate(ed_data->text());
    r.hora = ed_hora->text();
    r.cdconv = ed_cdconv->text();
    r.cdmedico = ed_cdmedico->text();
    r.cr = ed_cr->text();
    r.atend = ed_atend->text();
    r.medicoconsulta = ed_medicoconsulta->text();
    r.atendida = atendida;
    r.novadata = ed_novadata->text();
    r.novahora = ed_novahora->text();
    r.novomedico = ed_novomedico->text();
    r.novoconv = ed_novoconv->text();
    r.crnovo = ed_crnovo->text();
    r.novaguia = ed_novaguia->text();
    r.novamatconv = ed_novamatconv->text();
    r.plano = ed_plano->text();
    r.remessa = ed_remessa->text();
    r.contato = ed_contato->text();
    r.obs = ed_obs->text();
    r.visita = visita;
    r.linha = linha;
    return r;
}

void Tfrmremarcarconsulta::btgravarClick()
{
    // The kind of an urgency cannot be typed: it stays an urgency.
    if (ed_cr->text() == QLatin1String("U"))
        ed_crnovo->setText(QStringLiteral("U"));
    // A save by its accelerator leaves no field: the codes are read as leaving them would.
    for (ui::CodeField* f : {ed_novomedico, ed_novoconv, ed_contato})
        f->check();
    Remarcacao r = coleta();
    // What the save writes is checked as the fields would, whatever key pressed it.
    if (const auto falha = recusaremarcacao(DM().bdqhm(), r))
        return ui::mensagem(*falha, ui::MessageKind::Warning, this);
    if (mudamedicodaconta(r) &&
        !ui::confirma(QStringLiteral("Esta conta Ambulatorial será do médico informado, Deseja Continuar ?"), this))
        return ui::mensagem(QStringLiteral("Consulta não atualizada !"), ui::MessageKind::Warning, this);
    // A blank contact is stored as "0", and only after the check has accepted the data.
    if (r.contato.trimmed().isEmpty())
        r.contato = QStringLiteral("0");
    // The exam code is the first four characters of the session's parameter. The price is computed
    // before the write, so a refused price writes nothing.
    const QString exame = sessao().prm03.left(4);
    try {
        const text::Decimal preco = precoremarcacao(DM().bdqhm(), r, exame);
        gravaremarcacao(DM().bdqhm(), r, preco, exame, sessao().uscodigo);
    } catch (const agenda::Recusa& x) {
        ui::mensagem(x.mensagem, ui::MessageKind::Warning, this);
        reject();
        return;
    } catch (const db::LinhaAlterada& x) {
        ui::mensagem(x.text(), ui::MessageKind::Warning, this);
        reject();
        return;
    } catch (const db::DbError&) {
        ui::mensagem(QString::fromUtf8(MSG_REMARCACAO_NAO_GRAVADA), ui::MessageKind::Error, this);
        reject();
        return;
    }
    ui::mensagem(QStringLiteral("Atualização realizada com sucesso !"), ui::MessageKind::Information, this);
    accept();
}

void Tfrmremarcarconsulta::btcancelarClick()
{
    // The cancel check uses the session's admin flag.
    const Remarcacao r = coleta();
    if (const auto falha = verificacancelamento(r, sessao().usadm))
        return ui::mensagem(*falha, ui::MessageKind::Warning, this);
    if (!r.remessa.trimmed().isEmpty()) {
        // A visit of a remittance batch is not cancelled here: the batch is shown, a closed one blocks,
        // and the window stays open.
        verificaremessa(r.remessa.trimmed());
        if (sessao().bloqueado == QLatin1String("S"))
            ui::mensagem(QStringLiteral("CONSULTA BLOQUEADA, CONTATE ADMINISTRADOR"), ui::MessageKind::Warning, this);
        return;
    }
    // Declining the confirmation closes the window without cancelling anything.
    if (!ui::confirma(QStringLiteral("Esta consulta será cancelada, \nTem certeza do cancelamento ?"), this)) {
        reject();
        return;
    }
    try {
        // The cancel uses the same exam code and user as the save, and its failures are handled in
        // the same three ways.
        cancelaconsulta(DM().bdqhm(), r, sessao().prm03.left(4), sessao().uscodigo);
    } catch (const agenda::Recusa& x) {
        ui::mensagem(x.mensagem, ui::MessageKind::Warning, this);
        reject();
        return;
    } catch (const db::LinhaAlterada& x) {
        ui::mensagem(x.text(), ui::MessageKind::Warning, this);
        reject();
        return;
    } catch (const db::DbError&) {
        ui::mensagem(QString::fromUtf8(MSG_CANCELAMENTO_NAO_REALIZADO), ui::MessageKind::Error, this);
        reject();
        return;
    }
    ui::mensagem(QStringLiteral("Cancelamento da consulta realizada com sucesso !"), ui::MessageKind::Information,
                 this);
    accept();
}

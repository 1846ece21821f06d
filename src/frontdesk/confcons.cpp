/*
 * Confirms a booked visit when the patient arrives. The constructor builds the form and wires each
 * field's leave handler; daagenda stores the desk's row, physician, server date and visit row;
 * abertura runs FormShow once to fill defaults from that row and the session. Leaving the insurer
 * (ed_convExit) reads the insurer and the patient, then sets the card, the last consultation,
 * preco and the saved kind in the hidden ed_consret. btgravarClick re-reads what may be stale,
 * gathers everything through coleta, checks it with verificaconfirmacao and writes it with
 * gravaconfirmacao. The session's return code carries lookup choices in and the registro out to
 * the guide report.
 */
#include "frontdesk/confcons.h"

#include "attendance/camposconsulta.h"
#include "attendance/regras/consultaavulsa.h"
#include "attendance/regras/precoconsulta.h"
#include "foundation/contas.h"
#include "foundation/funcoesestacao.h"
#include "foundation/janelas.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "frontdesk/campocodigo.h"
#include "frontdesk/formulario.h"
#include "frontdesk/regras/confirmacao.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Gives the value paired with the first checked button in list order, or padrao when none is
// checked. For example, with op_sd3 checked the exit type is "3", and with no exit type checked it
// is "5".
QString marcado(std::initializer_list<std::pair<QRadioButton*, const char*>> l, const char* padrao)
{
    for (const auto& [r, v] : l)
        if (r->isChecked())
            return QString::fromLatin1(v);
    return QString::fromLatin1(padrao);
}

// Opens a lookup; true when a row was confirmed.
bool pesquisa(const QString& classe, QWidget* pai, const std::function<void(QDialog&)>& prepara = {})
{
    // What an earlier lookup left in the return pair never comes back as this one's choice.
    sessao().retcodigo.clear();
    sessao().rettexto.clear();
    // The choice itself is left in sessao().retcodigo, which the caller reads only when this
    // returns true.
    return executajanela(classe, prepara, pai) == QDialog::Accepted;
}

}  // namespace

Tfrmconfirmaconsulta::Tfrmconfirmaconsulta(QWidget* parent) : ui::Janela(parent)
{
    QVBoxLayout* raiz =
        Formulario::prepara(this, "frmconfirmaconsulta", QStringLiteral("Confirmar a Consulta Agendada"),
                            QStringLiteral("CONSULTA AGENDADA "));
    LB_MEDICO = new QLabel(this);
    LB_MEDICO->setObjectName(QStringLiteral("LB_MEDICO"));
    raiz->addWidget(LB_MEDICO);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    Formulario f(this, g);

    f.paciente(ed_codigo, ed_nome, ed_data, ed_hora);
    ed_ultcons = f.edit("ed_ultcons");
    ed_ultcons->setReadOnly(true);
    f.linha(QStringLiteral("Últ.Consulta do Paciente"), {ed_ultcons});
    // Hidden one-letter field holding the visit kind that coleta saves as tipo. The three radio
    // buttons below only write into it, so the save reads this field and not the buttons.
    ed_consret = f.oculto("ed_consret", 1);
    const auto tipos = f.opcoes(QStringLiteral("Status da Consulta"),
                                {{"op_c", "Consulta"}, {"op_r", "Retorno"}, {"op_a", "Agedada"}}, -1);
    op_c = tipos[0];
    op_r = tipos[1];
    op_a = tipos[2];
    // Connected to clicked, which setChecked does not emit, so FormShow checking a button leaves
    // ed_consret as it is; only a user's click rewrites it.
    for (const auto& [r, letra] : {std::pair{op_c, "C"}, std::pair{op_r, "R"}, std::pair{op_a, "A"}})
        connect(r, &QRadioButton::clicked, this, [this, l = letra] { ed_consret->setText(QString::fromLatin1(l)); });
    ed_conv = f.edit("ed_conv", 2);
    lb_conv = f.rotulo("lb_conv");
    pesqconv = f.botao("pesqconv", QStringLiteral("&1"), QStringLiteral("TFrmconsultaconv"));
    f.linha(QStringLiteral("Convênio"), {ed_conv, pesqconv, lb_conv});
    ed_desc = f.edit("ed_desc", 90);
    f.linha(QStringLiteral("Descrição da Consulta"), {ed_desc});
    ed_faturaretorno = f.edit("ed_faturaretorno", 1, true);
    f.linha(QStringLiteral("Retorno com Guia"),
            {ed_faturaretorno, new QLabel(QStringLiteral("S - sim  N - Não"), this)});
    ed_setor = f.codigo("ed_setor", 3);
    lb_setor = f.rotulo("lb_setor");
    pesqsetor = f.botao("pesqsetor", QStringLiteral("&2"), QStringLiteral("TFrmconsultasetor"));
    f.linha(QStringLiteral("Setor/Localização"), {ed_setor, pesqsetor, lb_setor});
    ed_ccusto = f.codigo("ed_ccusto", 2);
    lb_ccusto = f.rotulo("lb_ccusto");
    pesqccusto = f.botao("pesqccusto", QStringLiteral("&3"), QStringLiteral("TFrmconsultacc"));
    f.linha(QStringLiteral("Centro de custo"), {ed_ccusto, pesqccusto, lb_ccusto});
    ed_valid = f.data("ed_valid");
    f.linha(QStringLiteral("Validade"), {ed_valid});
    ed_senha = f.edit("ed_senha", 10);
    f.linha(QStringLiteral("Senha Autorização"), {ed_senha});
    ed_matconv = f.edit("ed_matconv", 30);
    f.linha(QStringLiteral("Matrícula"), {ed_matconv});
    ed_guia = f.edit("ed_guia", 15);
    f.linha(QStringLiteral("No. da GUIA"), {ed_guia});
    ed_cns = f.edit("ed_cns", 15);
    f.linha(QStringLiteral("C.N.S.(SUS)"), {ed_cns});
    ed_plano = f.edit("ed_plano", 30);
    f.linha(QStringLiteral("Plano"), {ed_plano});
    ed_regtiss = f.oculto("ed_regtiss", 20);
    ed_contato = f.codigo("ed_contato", 4);
    ed_nmcontato = f.edit("ed_nmcontato");
    ed_nmcontato->setReadOnly(true);
    pesqcontato = f.botao("pesqcontato", QStringLiteral("&4"), QStringLiteral("TFrmconsultacontatos"));
    f.linha(QStringLiteral("Contato"), {ed_contato, pesqcontato, ed_nmcontato});
    const auto cs = f.opcoes(QStringLiteral("Tipo de Consulta"),
                             {{"op_cs1", "1 primeira"}, {"op_cs2", "2 Seguimento"}, {"op_cs3", "3 Pré-natal"}});
    op_cs1 = cs[0];
    op_cs2 = cs[1];
    op_cs3 = cs[2];
    const auto ind =
        f.opcoes(QStringLiteral("Indicação de acidente"),
                 {{"op_i0", "0 Acidente relacionado ao trabalho"}, {"op_i1", "1 Trânsito"}, {"op_i2", "2 Outros"}}, 2);
    op_i0 = ind[0];
    op_i1 = ind[1];
    op_i2 = ind[2];
    ed_tempo = f.edit("ed_tempo", 2);
    f.linha(QStringLiteral("Tempo da Doença"), {ed_tempo});
    const auto tempo =
        f.opcoes(QStringLiteral("Unidade do tempo"), {{"op_t", "A anos"}, {"op_m", "M meses"}, {"op_d", "D dias"}}, 2);
    op_t = tempo[0];
    op_m = tempo[1];
    op_d = tempo[2];
    const auto saida = f.opcoes(QStringLiteral("Tipo de Saída"),
                                {{"op_sd1", "1 Retorno"},
                                 {"op_sd2", "2 Ret. c/SADT"},
                                 {"op_sd3", "3 Referência"},
                                 {"op_sd4", "4 Internação"},
                                 {"op_sd5", "5 Alta"}},
                                4);
    op_sd1 = saida[0];
    op_sd2 = saida[1];
    op_sd3 = saida[2];
    op_sd4 = saida[3];
    op_sd5 = saida[4];
    const auto doenca = f.opcoes(QStringLiteral("Tipo de Doença"), {{"op_tpa", "Aguda"}, {"op_tpc", "Crônica"}});
    op_tpa = doenca[0];
    op_tpc = doenca[1];
    // Hidden fields carrying the desk's row: its registro, booked time and physician, and who
    // booked it. coleta sends registro, and the physician as medicovisita, to the save.
    ed_registro = f.oculto("ed_registro");
    ed_horacon = f.oculto("ed_horacon");
    ed_medicocon = f.oculto("ed_medicocon");
    ed_usuario_agendou = f.oculto("ed_usuario_agendou");

    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btgravar = f.botao("btgravar", QStringLiteral("&Gravar"));
    BitBtn2 = f.botao("BitBtn2", QStringLiteral("&Imprimir"), QStringLiteral("Tfrmemissaocomprovante"));
    BitBtn1 = f.botao("BitBtn1", QStringLiteral("&Guia TISS"), QStringLiteral("Tfrmrelguiaconsulta"));
    btsair = f.botao("btsair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btgravar, BitBtn2, BitBtn1, btsair})
        botoes->addWidget(b);

    connect(btgravar, &QPushButton::clicked, this, &Tfrmconfirmaconsulta::btgravarClick);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmconfirmaconsulta::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmconfirmaconsulta::BitBtn1Click);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    // A confirmed lookup replaces the code. Focus returns to ed_conv either way, so ed_convExit
    // reads the insurer when the field is next left.
    connect(pesqconv, &QPushButton::clicked, this, [this] {
        if (pesquisa(QStringLiteral("TFrmconsultaconv"), this))
            ed_conv->setText(sessao().retcodigo);
        ed_conv->setFocus();
    });
    recepcao::camposetor(ed_setor, lb_setor, pesqsetor);
    recepcao::campoccusto(ed_ccusto, lb_ccusto, pesqccusto);
    // The cost centre is read when clicked, as the desk's receptionists are used to, and not when left:
    // a code only typed and left is refused by the save's own check.
    ed_ccusto->setReadsOnClick(true);
    recepcao::campocontato(ed_contato, ed_nmcontato, pesqcontato);
    connect(ed_conv, &ui::Edit::exited, this, &Tfrmconfirmaconsulta::ed_convExit);
    connect(ed_hora, &ui::Edit::exited, this, [this] { campos::saihora(ed_hora, this); });
    connect(ed_valid, &ui::Edit::exited, this, [this] { campos::saivalidade(ed_valid, this); });
    // Leaving either the card or the illness time checks the card against the insurer's
    // m_calcdigito, so the card is checked again at a field that comes later in the tab order.
    for (ui::Edit* e : {ed_matconv, ed_tempo})
        connect(e, &ui::Edit::exited, this, [this] { campos::saicartao(ed_matconv, m_calcdigito, this); });
    connect(ed_cns, &ui::Edit::exited, this, [this] { campos::saicns(ed_cns, this); });
    // Guide, plan and password lose their accents when left; the guide is also trimmed.
    connect(ed_guia, &ui::Edit::exited, this, [this] { ed_guia->setText(tiraacentos(ed_guia->text()).trimmed()); });
    connect(ed_plano, &ui::Edit::exited, this, [this] { ed_plano->setText(tiraacentos(ed_plano->text())); });
    connect(ed_senha, &ui::Edit::exited, this, [this] { ed_senha->setText(tiraacentos(ed_senha->text())); });

    // Tab order of the entry fields. The description is added on its own with EnterOnly and jumps
    // to btgravar.
    auto* navegador = new ui::Navigator(this);
    navegador->add({ed_hora, ed_conv, ed_faturaretorno, ed_setor, ed_ccusto, ed_valid, ed_senha, ed_matconv, ed_guia,
                    ed_cns, ed_plano, ed_contato, ed_tempo});
    navegador->add(ed_desc, ui::Navigator::EnterOnly).jump(ed_desc, btgravar);
    // Codes and the illness time take digits only; the card takes card characters and the
    // return-with-guide flag takes only yes or no.
    for (ui::Edit* e : {ed_codigo, ed_conv, ed_tempo})
        campos::aceitasomente(e, campos::digito);
    campos::aceitasomente(ed_matconv, campos::caracterecartao);
    campos::aceitasomente(ed_faturaretorno, campos::simnao);
}

// Only stores. FormShow, run once at opening, reads m_linha; ed_convExit reads the physician and
// server date for the price; coleta hands m_visita to the save.
void Tfrmconfirmaconsulta::daagenda(const agenda::LinhaAgenda& linha, const QString& medico, const QDate& dataservidor,
                                    const db::ComoLida& visita)
{
    m_linha = linha;
    m_visita = visita;
    m_medicoagenda = medico;
    m_dataservidor = dataservidor;
}

void Tfrmconfirmaconsulta::abertura()
{
    // The guard keeps FormShow to the first call, so a later call does not refill the fields over
    // what was typed.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void Tfrmconfirmaconsulta::FormShow()
{
    // An urgency row only gets a warning: the fields stay unfilled and the window stays open.
    if (m_linha.cr == QLatin1String("U")) {
        ui::mensagem(QStringLiteral("Consulta de Urgência, impossível Alterar !"), ui::MessageKind::Warning, this);
        return;
    }
    lb_conv->clear();
    // A zero registro shows as an empty field rather than "0". No billable line is read for it, so
    // m_linhafaturavel stays empty.
    ed_registro->setText(m_linha.registro ? QString::number(m_linha.registro) : QString());
    // The billable line as it is now: the save writes it only while it stays so.
    if (m_linha.registro)
        m_linhafaturavel = agenda::linhacomolida(DM().bdqhm(), m_linha.registro, sessao().prm03.left(4));
    // The arrival time is the server's. The booked time goes to the hidden ed_horacon.
    ed_hora->setText(horaservidor());
    ed_horacon->setText(m_linha.hora);
    ed_medicocon->setText(m_linha.medico);
    ed_usuario_agendou->setText(m_linha.usuario_agendou);
    // Return-with-guide starts as N, and the sector and cost centre start as the user's own.
    ed_faturaretorno->setText(QStringLiteral("N"));
    ed_setor->setText(sessao().ussetor);
    ed_ccusto->setText(sessao().usccusto);
    ed_conv->setFocus();
    // An empty kind, or any letter other than R or A, checks Consulta.
    const QString k = ed_consret->text().trimmed();
    if (k == QLatin1String("R"))
        op_r->setChecked(true);
    else if (k == QLatin1String("A"))
        op_a->setChecked(true);
    else
        op_c->setChecked(true);
}

void Tfrmconfirmaconsulta::ed_convExit()
{
    // An empty insurer changes nothing, so the earlier m_conv, check digit and price are kept.
    if (ed_conv->text().trimmed().isEmpty())
        return;
    // The code is rewritten through zerosesquerda with width 2 before the lookup. This is the same
    // form that btgravarClick compares with m_conv.
    ed_conv->setText(zerosesquerda(ed_conv->text().trimmed(), 2));
    const std::optional<cadastro::Registro> cv = cadastro::convenio(ed_conv->text());
    const bool achou = cv.has_value();
    const std::optional<cadastro::Registro> pc = cadastro::paciente(ed_codigo->text());
    // The last consultation is shown only for a valid date other than text::kNoDate. No patient or
    // no date shows "Não Houve". The same date goes to the price lookup.
    const QDate ultcon = pc ? pc->data(QStringLiteral("pc_ultcon")) : QDate();
    const bool houve = ultcon.isValid() && ultcon != text::kNoDate;
    ed_ultcons->setText(houve ? text::dateText(ultcon) : QStringLiteral("Não Houve"));
    // An unknown insurer empties all three, so nothing from an earlier insurer is kept. It then
    // returns before the price is set, leaving preco as it was.
    m_conv = achou ? ed_conv->text() : QString();
    m_calcdigito = achou ? cv->texto(QStringLiteral("CV_CALCDIGITO")) : QString();
    m_convenio = achou ? cv->texto(QStringLiteral("CV_CONVENIO")) : QString();
    if (!achou) {
        lb_conv->setText(QStringLiteral("Convênio não existe"));
        ed_conv->clear();
        ed_conv->setFocus();
        return;
    }
    lb_conv->setText(cv->texto(QStringLiteral("cv_nome")));
    // Each of the patient's three insurer slots that holds this code sets the card, so a later
    // matching slot overrides an earlier one.
    if (pc)
        for (const auto& [c, m] : {std::pair{"pc_conv", "pc_matconv"}, std::pair{"pc_conv2", "pc_matconv2"},
                                   std::pair{"pc_conv3", "pc_matconv3"}})
            if (pc->texto(QString::fromLatin1(c)) == ed_conv->text())
                ed_matconv->setText(pc->texto(QString::fromLatin1(m)));
    // The price depends on the insurer, the booking's physician, the last consultation and the
    // server date. When no price is found, preco becomes 0.
    const std::optional<PrecoConsulta> valor = precoconsulta(ed_conv->text(), m_medicoagenda, ultcon, m_dataservidor);
    preco = valor ? valor->preco : text::Decimal(0);
    // Any kind inside the insurer's return period becomes a return; past it, a consultation. Only the
    // kind saved changes: the radio buttons keep what the user chose.
    if (valor && valor->diasretorno) {
        ui::mensagem(mensagemretorno(*valor->diasretorno), ui::MessageKind::Information, this);
        ed_consret->setText(QStringLiteral("R"));
    } else if (valor && valor->contouperiodo) {
        ed_consret->setText(QStringLiteral("C"));
    }
}

Confirmacao Tfrmconfirmaconsulta::coleta() const
{
    // Copies the fields as they are. Each radio group falls back to a fixed value when nothing is
    // checked: consultation type 1, accident 2, time unit D, exit 5, illness A.
    Confirmacao c;
    c.registro = ed_registro->text();
    c.codigo = ed_codigo->text();
    c.nome = ed_nome->text();
    c.data = ed_data->text();
    c.hora = ed_hora->text();
    c.tipo = ed_consret->text().trimmed();
    c.conv = ed_conv->text();
    c.desc = ed_desc->text();
    c.setor = ed_setor->text();
    c.ccusto = ed_ccusto->text();
    c.validade = ed_valid->text();
    c.senha = ed_senha->text();
    c.matconv = ed_matconv->text();
    c.guia = ed_guia->text();
    c.cns = ed_cns->text();
    c.plano = ed_plano->text();
    c.regtiss = ed_regtiss->text();
    c.contato = ed_contato->text();
    c.faturaretorno = ed_faturaretorno->text();
    c.medicovisita = ed_medicocon->text();
    c.tpconsulta = marcado({{op_cs1, "1"}, {op_cs2, "2"}, {op_cs3, "3"}}, "1");
    c.indacidente = marcado({{op_i0, "0"}, {op_i1, "1"}, {op_i2, "2"}}, "2");
    c.tempodoenca = ed_tempo->text();
    c.tempodoencaunid = marcado({{op_t, "T"}, {op_m, "M"}, {op_d, "D"}}, "D");
    c.tpsaida = marcado({{op_sd1, "1"}, {op_sd2, "2"}, {op_sd3, "3"}, {op_sd4, "4"}, {op_sd5, "5"}}, "5");
    c.tpdoenca = marcado({{op_tpa, "A"}, {op_tpc, "G"}}, "A");
    c.preco = preco;
    // These are the rows as read at opening, so the save can compare them with what it now finds.
    c.visita = m_visita;
    c.linha = m_linhafaturavel;
    return c;
}

void Tfrmconfirmaconsulta::btgravarClick()
{
    // An insurer typed and never left is read now, so the price saved is its own.
    if (!ed_conv->text().trimmed().isEmpty() && zerosesquerda(ed_conv->text().trimmed(), 2) != m_conv)
        ed_convExit();
    // A time with any digit is completed by horacompleta; a mask holding only its colon is left as
    // it is.
    if (!ed_hora->displayText().remove(QLatin1Char(':')).trimmed().isEmpty())
        ed_hora->setText(horacompleta(ed_hora->displayText()));
    // A save by its accelerator leaves no field: the codes are read as leaving them would (the cost
    // centre is not read on leaving; the save's check refuses one that does not exist).
    for (ui::CodeField* f : {ed_setor, ed_contato})
        f->check();
    Confirmacao c = coleta();
    // The TISS completeness check applies only to a plain consultation (kind C); returns and other
    // kinds skip it.
    const bool tiss = c.tipo == QLatin1String("C") &&
                      faltadadostiss(c.guia, c.matconv, c.plano, c.validade, QStringLiteral("E"), QStringLiteral("CID"),
                                     QStringLiteral("tpint"), QStringLiteral("regime"), QStringLiteral("2"));
    const std::optional<FalhaConfirmacao> falha = verificaconfirmacao(c, tiss);
    // Whatever c.ccusto holds after the check goes back into the field, also when the check fails.
    ed_ccusto->setText(c.ccusto);
    if (falha) {
        // A failure may carry no message or no field name. Focus moves only to a named child that
        // exists.
        if (!falha->mensagem.isEmpty())
            ui::mensagem(falha->mensagem, ui::MessageKind::Warning, this);
        if (auto* w = findChild<QWidget*>(falha->campo); w && !falha->campo.isEmpty())
            w->setFocus();
        return;
    }
    // The flag is written back as the confirmation holds it, before the save.
    ed_faturaretorno->setText(c.faturaretorno);
    Sessao& s = sessao();
    // valoresexame runs with the insurer, the visit's physician and the price before the session's
    // partemedica and percmedica are copied into the confirmation.
    valoresexame(m_convenio, c.medicovisita, s.prm03.left(4), preco.toDouble());
    c.partemedica = s.partemedica;
    c.percmedica = s.percmedica;
    // A refusal keeps the window open for correction. Any exception other than the two named ones
    // shows the generic message and keeps everything typed.
    try {
        gravaconfirmacao(DM().bdqhm(), c, s.prm03.left(4), s.uscodigo);
    } catch (const agenda::Recusa& r) {
        ui::mensagem(r.mensagem, ui::MessageKind::Warning, this);
        return;
    } catch (const db::LinhaAlterada& r) {
        ui::mensagem(r.text(), ui::MessageKind::Warning, this);
        // Changed by another workstation: the desk lists it again once this window closes.
        reject();
        return;
    } catch (const std::exception&) {
        ui::mensagem(QString::fromUtf8(MSG_CONFIRMACAO_NAO_GRAVADA), ui::MessageKind::Error, this);
        return;
    }
    // Only a completed save resets the flag to N and closes the window as accepted.
    ed_faturaretorno->setText(QStringLiteral("N"));
    accept();
}

void Tfrmconfirmaconsulta::BitBtn2Click()
{
    // Opens the receipt window with the patient code, date and name filled in. When executajanela
    // returns a true result, this window closes as rejected and nothing is saved.
    const auto aberta = executajanela(
        QStringLiteral("Tfrmemissaocomprovante"),
        [this](QDialog& j) {
            definetexto(j, QStringLiteral("ED_PAC"), ed_codigo->text());
            definetexto(j, QStringLiteral("ed_data"), ed_data->text());
            definetexto(j, QStringLiteral("lb_nome"), ed_nome->text());
        },
        this);
    if (aberta)
        reject();
}

void Tfrmconfirmaconsulta::BitBtn1Click()
{
    // The registro reaches the guide report through the session's return code, the same slot that
    // pesquisa clears and lookups fill.
    sessao().retcodigo = ed_registro->text();
    executajanela(QStringLiteral("Tfrmrelguiaconsulta"), {}, this);
}

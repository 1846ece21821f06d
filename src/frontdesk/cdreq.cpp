/*
 * Runs the requisition desk: patient data, exam list, TISS details and the save of a requisition.
 * The constructor lays out the fields and wires each field's exit to padding, validation or
 * lookup. It also links the exam list back to this window through entradalista, aposinclusao and
 * dadosajuste. Loading a patient (carregapaciente) fills the fields and stores the row as read in
 * m_pacientelido, and coleta passes that row on only if the code is unchanged. A save runs in a
 * fixed order: the code checks, coleta, verifica, confere, drawing the number, grava, the receipt
 * window, then clearing. m_cartao holds the data that the card printer (cartao) uses.
 */
#include "frontdesk/cdreq.h"

#include "attendance/camposconsulta.h"
#include "attendance/regras/consultaavulsa.h"
#include "foundation/funcoesestacao.h"
#include "foundation/janelas.h"
#include "foundation/regras/contas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/extenso.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "frontdesk/campocodigo.h"
#include "frontdesk/formulario.h"
#include "frontdesk/listaexamesreq.h"
#include "patients/cartao.h"
#include "patients/regras/paciente.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/keyfilter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace requisicao;

namespace {
// Builds a QString from a UTF-8 literal; the texts with accented letters go through it.
QString texr(const char* s) { return QString::fromUtf8(s); }
}  // namespace

Tfrmcadrequisicao::Tfrmcadrequisicao(QWidget* parent) : ui::Janela(parent)
{
    // The root layout takes the columns (the field grid on the left, the exam list and TISS group
    // on the right) and the button grid below them.
    QVBoxLayout* raiz = Formulario::prepara(this, "frmcadrequisicao", texr("Cadastro das Requisições"));
    auto* colunas = new QHBoxLayout;
    raiz->addLayout(colunas);
    auto* g = new QGridLayout;
    colunas->addLayout(g);
    // `f` appends rows to the left grid; each linha call puts a caption followed by the given
    // widgets.
    Formulario f(this, g);
    ed_codbarra = f.edit("ed_codbarra", 20);
    f.linha(QStringLiteral("Cod. Barras"), {ed_codbarra});
    ed_codigo = f.edit("ed_codigo", 6);
    lb_ultpront = f.rotulo("lb_ultpront");
    lb_codprt = f.rotulo("lb_codprt");
    f.linha(texr("Código"),
            {ed_codigo, new QLabel(texr("Últ.Req.")), lb_ultpront, new QLabel(texr("Núm.Req.")), lb_codprt});
    ed_nome = f.edit("ed_nome", 50, true);
    f.linha(QStringLiteral("Nome do Paciente"), {ed_nome});
    ed_data = f.data("ed_data");
    ed_hora = f.hora("ed_hora");
    f.linha(QStringLiteral("Data"), {ed_data, ed_hora});
    ed_end = f.edit("ed_end", 50);
    f.linha(texr("Endereço"), {ed_end});
    ed_bairro = f.edit("ed_bairro", 20);
    ed_cidade = f.edit("ed_cidade", 20);
    ed_uf = f.edit("ed_uf", 2, true);
    ed_cep = f.edit("ed_cep", 8);
    f.linha(QStringLiteral("Bairro"), {ed_bairro, ed_cidade, ed_uf, ed_cep});
    ed_sexo = f.edit("ed_sexo", 1, true);
    ed_ecivil = f.edit("ed_ecivil", 1);
    ed_nat = f.edit("ed_nat", 2);
    ed_cor = f.edit("ed_cor", 6);
    f.linha(QStringLiteral("Sexo"), {ed_sexo, ed_ecivil, ed_nat, ed_cor});
    ed_prof = f.edit("ed_prof", 15);
    ed_fone = f.edit("ed_fone", 25);
    f.linha(texr("Profissão"), {ed_prof, ed_fone});
    ed_ident = f.edit("ed_ident", 20);
    ed_cpf = f.edit("ed_cpf", 11);
    f.linha(QStringLiteral("Identidade"), {ed_ident, ed_cpf});
    ed_medpac = f.edit("ed_medpac", 30);
    f.linha(texr("Médico do Paciente"), {ed_medpac});
    ed_resp = f.edit("ed_resp", 35);
    f.linha(texr("Responsável"), {ed_resp});
    ed_pai = f.edit("ed_pai", 35);
    f.linha(QStringLiteral("Nome do Pai"), {ed_pai});
    ed_mae = f.edit("ed_mae", 35);
    f.linha(texr("Nome da Mãe"), {ed_mae});
    ed_dtnas = f.data("ed_dtnas");
    lb_idadepac = f.rotulo("lb_idadepac");
    ed_escola = f.edit("ed_escola", 1);
    f.linha(QStringLiteral("Dt.Nascto."), {ed_dtnas, lb_idadepac, ed_escola});
    ed_obs = f.edit("ed_obs", 60);
    f.linha(texr("Observações"), {ed_obs});
    ed_cns = f.edit("ed_cns", 15);
    ed_email = f.edit("ed_email", 40);
    f.linha(QStringLiteral("C.N.S.(previdência)"), {ed_cns, ed_email});
    // Created as a code field, so campomedico can attach its reader, name label and lookup below.
    ed_medico = f.codigo("ed_medico", 4);
    lb_medico = f.rotulo("lb_medico");
    pesqmedico = f.botao("pesqmedico", QStringLiteral("&1"), QStringLiteral("TFrmconsultaresp"));
    f.linha(texr("Médico do Atendimento/solicitante"), {ed_medico, pesqmedico, lb_medico});
    // The insurer is a plain edit rather than a code field; its name and guide number come from
    // ed_convExit.
    ed_conv = f.edit("ed_conv", 2);
    lb_conv = f.rotulo("lb_conv");
    pesqconv = f.botao("pesqconv", QStringLiteral("&3"), QStringLiteral("TFrmconsultaconv"));
    f.linha(texr("Convênio"), {ed_conv, pesqconv, lb_conv});
    ed_matconv = f.edit("ed_matconv", 30);
    ed_plconv = f.edit("ed_plconv", 30);
    f.linha(QStringLiteral("Matrícula"), {ed_matconv, ed_plconv});
    ed_ccusto = f.codigo("ed_ccusto", 2);
    lb_ccusto = f.rotulo("lb_ccusto");
    pesqccusto = f.botao("pesqccusto", QStringLiteral("&2"), QStringLiteral("TFrmconsultacc"));
    f.linha(QStringLiteral("Centro de Custo"), {ed_ccusto, pesqccusto, lb_ccusto});
    ed_guia = f.edit("ed_guia", 15);
    ed_senha = f.edit("ed_senha", 10);
    f.linha(QStringLiteral("Numero da GUIA"), {ed_guia, ed_senha});
    ed_postocoleta = f.codigo("ed_postocoleta", 3);
    lb_postocoleta = f.rotulo("lb_postocoleta");
    SpeedButton1 = f.botao("SpeedButton1", QStringLiteral("&4"), QStringLiteral("TFrmconsultapostocoleta"));
    ed_atclinico = f.edit("ed_atclinico", 1, true);
    f.linha(QStringLiteral("Posto de Coleta"), {ed_postocoleta, SpeedButton1, lb_postocoleta, ed_atclinico});
    ed_contato = f.codigo("ed_contato", 4);
    ed_nmcontato = f.edit("ed_nmcontato", 40);
    // Read-only because it is the name display that campocontatodotipo fills from the contact
    // code.
    ed_nmcontato->setReadOnly(true);
    SpeedButton5 = f.botao("SpeedButton5", QStringLiteral("&Y"), QStringLiteral("TFrmconsultacontatos"));
    f.linha(QStringLiteral("Contato"), {ed_contato, SpeedButton5, ed_nmcontato});
    ed_parceria = f.codigo("ed_parceria", 4);
    lb_parceria = f.rotulo("lb_parceria");
    SpeedButton6 = f.botao("SpeedButton6", QStringLiteral("&P"), QStringLiteral("TFrmconsultacontatos"));
    f.linha(QStringLiteral("Parceria"), {ed_parceria, SpeedButton6, lb_parceria});
    ed_regra = f.data("ed_regra");
    ed_colheita = f.data("ed_colheita");
    f.linha(QStringLiteral("Ult. regra"), {ed_regra, ed_colheita});

    auto* direita = new QVBoxLayout;
    colunas->addLayout(direita);
    // The list pulls entradalista whenever it needs it, so it always sees the current field values
    // rather than a copy taken at construction.
    exames = new ListaExamesRequisicao(this, [this] { return entradalista(); });
    direita->addWidget(exames);
    gb_tiss = new QGroupBox(QStringLiteral("Informações Adicionais sobre o Atendimento (TISS)"), this);
    gb_tiss->setObjectName(QStringLiteral("gb_tiss"));
    auto* gt = new QGridLayout(gb_tiss);
    Formulario ft(this, gt);
    // Each TISS code has its lookup of the TISS tables and the chosen entry's text beside it.
    // The one-letter codes show capitals; the attendance type is a number.
    const auto tiss = [&](const char* nome, int largura, const char* rotulo, const QString& legenda,
                          const QString& tabela) {
        ui::Edit* e = ft.edit(nome, largura, largura == 1);
        QLabel* l = ft.rotulo(rotulo);
        // The button name is "pesq" plus the field name without its first three characters, so
        // "ed_tpatend" gives "pesqtpatend".
        QPushButton* b = ft.botao((QStringLiteral("pesq") + QString::fromLatin1(nome).mid(3)).toLatin1().constData(),
                                  QStringLiteral("..."), QStringLiteral("TFrmconsultatabelatiss"));
        b->setAccessibleName(legenda);
        ft.linha(legenda, {e, b, l});
        // Opens the TISS table lookup preset to this field's table. On acceptance the code goes
        // into the field, and the text the lookup left in rettexto goes into the label. Focus
        // returns to the field either way.
        connect(b, &QPushButton::clicked, this, [this, e, l, tabela] {
            const auto cd = recepcao::abridor(QStringLiteral("TFrmconsultatabelatiss"), this, [tabela](QDialog& j) {
                definetexto(j, QStringLiteral("ed_tabela"), tabela);
            })();
            if (cd) {
                e->setText(*cd);
                l->setText(sessao().rettexto);
            }
            e->setFocus();
        });
        return e;
    };
    ed_tpatend = tiss("ed_tpatend", 2, "lb_tpatend", QStringLiteral("Tp Atd."), QStringLiteral("ATENDIMENTO"));
    ed_indacidente = tiss("ed_indacidente", 1, "LB_INDACIDENTE", texr("Indicação"), QStringLiteral("ACIDENTE"));
    ed_tpsaida = tiss("ed_tpsaida", 1, "lb_tpsaida", texr("Tp.saída"), QStringLiteral("TPSAIDASADT"));
    ed_tpdoenca = tiss("ed_tpdoenca", 1, "lb_tpdoenca", texr("Tp.doença"), QStringLiteral("DOENCA"));
    ed_regtiss = ft.edit("ed_regtiss", 20);
    ft.linha(QStringLiteral("Guia TISS"), {ed_regtiss});
    ed_cid = ft.edit("ed_cid", 5, true);
    lb_cid = ft.rotulo("lb_cid");
    SpeedButton11 = ft.botao("SpeedButton11", QStringLiteral("..."), QStringLiteral("TFrmconsultadiagnostico"));
    SpeedButton11->setAccessibleName(QStringLiteral("CID-10"));
    ft.linha(QStringLiteral("CID-10"), {ed_cid, SpeedButton11, lb_cid});
    ed_dtvalidconv = ft.data("ed_dtvalidconv");
    ft.linha(QStringLiteral("Valid.Cart."), {ed_dtvalidconv});
    ed_guiaprincip = ft.edit("ed_guiaprincip", 20);
    ft.linha(QStringLiteral("Guia princip."), {ed_guiaprincip});
    // Read-only, so only its lookup button or padroestiss ("E") changes it.
    ed_carater = tiss("ed_carater", 1, "LB_CARATER", texr("Caráter"), QStringLiteral("CARATER"));
    ed_carater->setReadOnly(true);
    btvoltar = ft.botao("btvoltar", QStringLiteral("&Voltar"));
    // rowCount is the next free row, so the back button lands under the TISS rows in column 1.
    gt->addWidget(btvoltar, gt->rowCount(), 1);
    // The group stays hidden until bttiss shows it; btvoltar hides it again.
    gb_tiss->hide();
    direita->addWidget(gb_tiss);

    auto* botoes = new QGridLayout;
    raiz->addLayout(botoes);
    btconsultar = f.botao("btconsultar", QStringLiteral("&Consultar &Paciente"), QStringLiteral("TFrmconsultapac"));
    btcad = f.botao("btcad", QStringLiteral("&Cadastrar"));
    btgravar = f.botao("btgravar", QStringLiteral("&Gravar"));
    btlimpar = f.botao("btlimpar", QStringLiteral("&Limpar"));
    BitBtn1 = f.botao("BitBtn1", QStringLiteral("&Ult.Consultas"), QStringLiteral("Tfrmprocedpaciente"));
    BitBtn4 = f.botao("BitBtn4", QStringLiteral("Agenda"), QStringLiteral("Tfrmagendaconsulta"));
    BitBtn6 = f.botao("BitBtn6", QStringLiteral("Agenda Exm."));
    btsair = f.botao("btsair", QStringLiteral("&Sair"));
    bt2 = f.botao("bt2", QStringLiteral("Pac. x Req. F2"), QStringLiteral("Tfrmultrequisicoes"));
    bt3 = f.botao("bt3", texr("Emissão Comp. F3"), QStringLiteral("Tfrmemissaocomprovanterequisicao"));
    bt4 = f.botao("bt4", texr("Req. Período F4"), QStringLiteral("TFrmconsultarequisicao"));
    bt5 = f.botao("bt5", texr("Orçamento F5"), QStringLiteral("Tfrmorcamentoexames"));
    // The caption depends on prm39 being "OF", but the button is disabled either way.
    bt6 = f.botao("bt6", sessao().prm39 == QLatin1String("OF") ? texr("Pré-Cons. F6") : QStringLiteral("Guia Enc. F6"));
    bt7 = f.botao("bt7", QStringLiteral("Etiqueta F7"));
    BitBtn5 = f.botao("BitBtn5", texr("Gera Cartão"));
    btpg = f.botao("btpg", QStringLiteral("&PGTO"));
    bttiss = f.botao("bttiss", texr("&Informações adicionais sobre o atendimento (TISS)"));
    // Buttons that do nothing are shown disabled.
    for (QPushButton* b : {BitBtn6, bt6, bt7, btpg})
        b->setEnabled(false);
    // Hidden here; abertura decides each time whether it is visible.
    btpg->hide();
    int c = 0;
    // Nine per row: the first nine buttons, up to bt2 (c = 8), fill row 0. bt3 (c = 9) starts row
    // 1 at column 0, and bttiss (c = 16) ends at row 1, column 7.
    for (QPushButton* b : {btconsultar, btcad, btgravar, btlimpar, BitBtn1, BitBtn4, BitBtn6, btsair, bt2, bt3, bt4,
                           bt5, bt6, bt7, BitBtn5, btpg, bttiss})
        botoes->addWidget(b, c / 9, c % 9), ++c;

    recepcao::campomedico(ed_medico, lb_medico, pesqmedico);
    recepcao::campoccusto(ed_ccusto, lb_ccusto, pesqccusto);
    recepcao::campocontatodotipo(ed_contato, ed_nmcontato, SpeedButton5, QStringLiteral("C"));
    recepcao::campocontatodotipo(ed_parceria, lb_parceria, SpeedButton6, QStringLiteral("P"));
    // Restricted to digits only.
    for (ui::Edit* e : std::initializer_list<ui::Edit*>{ed_codbarra, ed_codigo, ed_cep, ed_cpf, ed_cns, ed_medico,
                                                        ed_conv, ed_ccusto, ed_guia, ed_postocoleta, ed_senha,
                                                        ed_contato, ed_parceria, ed_regtiss, ed_guiaprincip})
        campos::aceitasomente(e, campos::digito);
    // The letters these fields take, as written: "c" is no marital state, nor a clinical attendance.
    new ui::KeyFilter(ed_sexo, QStringLiteral("fmFM"));
    new ui::KeyFilter(ed_ecivil, QStringLiteral("CDSV"));
    new ui::KeyFilter(ed_escola, QStringLiteral("123"));
    new ui::KeyFilter(ed_matconv, QStringLiteral("0123456789X"));
    new ui::KeyFilter(ed_atclinico, QStringLiteral("CR"));
    connect(btgravar, &QPushButton::clicked, this, &Tfrmcadrequisicao::btgravarClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmcadrequisicao::btlimparClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    // btlimparClick keeps the date it found, so the session date only fills a date that was
    // already empty. btlimparClick ends by focusing btconsultar, so the name field is focused
    // afterwards.
    connect(btcad, &QPushButton::clicked, this, [this] {
        btlimparClick();
        if (text::dateIsEmpty(ed_data->text()))
            ed_data->setText(sessao().datasis);
        ed_nome->setFocus();
        ed_ccusto->setText(sessao().prm11);
    });
    connect(bttiss, &QPushButton::clicked, gb_tiss, &QWidget::show);
    connect(btvoltar, &QPushButton::clicked, gb_tiss, &QWidget::hide);
    connect(BitBtn4, &QPushButton::clicked, this,
            [this] { executajanela(QStringLiteral("Tfrmagendaconsulta"), {}, this); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        executajanela(
            QStringLiteral("Tfrmprocedpaciente"),
            [this](QDialog& j) {
                // The procedures window receives only the first 28 characters of the name, plus
                // the patient code.
                definetexto(j, QStringLiteral("EditNome"), ed_nome->text().left(28));
                definetexto(j, QStringLiteral("ed_mat"), ed_codigo->text());
            },
            this);
    });
    // Prints from m_cartao, as last set by loading a patient or by a save.
    connect(BitBtn5, &QPushButton::clicked, this, [this] { imprimecartao(cartao(), this); });
    connect(bt2, &QPushButton::clicked, this,
            [this] { executajanela(QStringLiteral("Tfrmultrequisicoes"), {}, this); });
    connect(bt3, &QPushButton::clicked, this,
            [this] { executajanela(QStringLiteral("Tfrmemissaocomprovanterequisicao"), {}, this); });
    connect(bt4, &QPushButton::clicked, this,
            [this] { executajanela(QStringLiteral("TFrmconsultarequisicao"), {}, this); });
    connect(bt5, &QPushButton::clicked, this,
            [this] { executajanela(QStringLiteral("Tfrmorcamentoexames"), {}, this); });
    // The collection point is wired here rather than through recepcao. Its reader asks
    // nomepostocoleta with the code, and its lookup opens over this window.
    ed_postocoleta->setCodeWidth(3)
        .setReader([](const QString& cd) { return nomepostocoleta(DM().bdqhm(), cd); })
        .setMissing(QStringLiteral("Posto de Coleta não existe"))
        .setNameTarget(lb_postocoleta)
        .setLookup(recepcao::abridor(QStringLiteral("TFrmconsultapostocoleta"), this), SpeedButton1);
    // Leaving the clinical-attendance letter rechecks the collection point code, which sits in the
    // same row.
    connect(ed_atclinico, &ui::Edit::exited, ed_postocoleta, &ui::CodeField::check);
    connect(SpeedButton11, &QPushButton::clicked, this, [this] {
        if (const auto cd = recepcao::abridor(QStringLiteral("TFrmconsultadiagnostico"), this)())
            ed_cid->setText(*cd);
        ed_cid->setFocus();
    });
    // Only the code is written here; the insurer's name and guide number follow from ed_convExit
    // once the field is left.
    connect(pesqconv, &QPushButton::clicked, this, [this] {
        if (const auto cd = recepcao::abridor(QStringLiteral("TFrmconsultaconv"), this)())
            ed_conv->setText(*cd);
        ed_conv->setFocus();
    });
    connect(ed_codigo, &ui::Edit::exited, this, &Tfrmcadrequisicao::ed_codigoExit);
    connect(ed_conv, &ui::Edit::exited, this, &Tfrmcadrequisicao::ed_convExit);
    connect(ed_hora, &ui::Edit::exited, this, [this] { campos::saihora(ed_hora, this); });
    // The card number is checked with the check-digit rule of the insurer last read in m_cv, or an
    // empty rule when none has been read.
    connect(ed_matconv, &ui::Edit::exited, this,
            [this] { campos::saicartao(ed_matconv, m_cv ? m_cv->cv_calcdigito : QString(), this); });
    connect(ed_cns, &ui::Edit::exited, this, [this] { campos::saicns(ed_cns, this, campos::kNaoImpedeCadastro); });
    // The name loses its accents and its surrounding spaces.
    connect(ed_nome, &ui::Edit::exited, this, [this] { ed_nome->setText(tiraacentos(ed_nome->text()).trimmed()); });
    connect(ed_codbarra, &ui::Edit::exited, this, &Tfrmcadrequisicao::ed_codbarraExit);
    connect(btconsultar, &QPushButton::clicked, this, &Tfrmcadrequisicao::btconsultarClick);
    connect(ed_cpf, &ui::Edit::exited, this, [this] {
        QString t = ed_cpf->text().trimmed();
        // The field takes back `t` only when checacpf returns a message; otherwise the typed text
        // stays as it was.
        if (const QString m = checacpf(t); !m.isEmpty()) {
            ui::mensagem(m, ui::MessageKind::Warning, this);
            ed_cpf->setText(t);
        }
    });
    connect(ed_dtnas, &ui::Edit::exited, this, &Tfrmcadrequisicao::ed_dtnasExit);
    connect(ed_data, &ui::Edit::exited, this, &Tfrmcadrequisicao::ed_dataExit);
    for (ui::DateField* d : {ed_regra, ed_colheita})
        connect(d, &ui::Edit::exited, this, [this, d] {
            // A date left blank is cleared to its empty form; a filled but invalid date warns and
            // keeps the focus.
            if (d->isEmpty())
                d->clear();
            else if (!d->isValid()) {
                ui::mensagem(texr("Data Inválida !"), ui::MessageKind::Warning, this);
                d->setFocus();
            }
        });
    connect(ed_dtvalidconv, &ui::Edit::exited, this, [this] {
        const QString t = ed_dtvalidconv->displayText();
        // Only a display holding at least one digit counts as typed. A display of only separators
        // passes without a warning.
        const bool digitado = std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
        if (digitado && !ed_dtvalidconv->isValid()) {
            ui::mensagem(texr("Data Inválida !"), ui::MessageKind::Warning, this);
            ed_dtvalidconv->setFocus();
        }
    });
    connect(ed_cid, &ui::Edit::exited, this, &Tfrmcadrequisicao::ed_cidExit);
    connect(ed_tpatend, &ui::Edit::exited, this, [this] {
        const QString t = ed_tpatend->text().trimmed();
        if (t.isEmpty())
            return;
        // A single digit is padded: "5" becomes "05" and stays. "11", or "0" (which becomes "00"),
        // is not in the list and is cleared.
        ed_tpatend->setText(zerosesquerda(t, 2));
        if (!QStringLiteral("01-02-03-04-05-06-07-08-09-10").split(QLatin1Char('-')).contains(ed_tpatend->text()))
            ed_tpatend->clear();
    });
    for (ui::Edit* e : {ed_plconv, ed_senha})
        connect(e, &ui::Edit::exited, this, [e] { e->setText(tiraacentos(e->text())); });
    connect(ed_guia, &ui::Edit::exited, this, [this] {
        ed_guia->setText(tiraacentos(ed_guia->text()));
        // The guide number is copied into the TISS guide field, after its accents are removed.
        ed_regtiss->setText(ed_guia->text());
    });
    // Enter or Down moves on, Up moves back; some fields send Enter elsewhere.
    auto* navegador = new ui::Navigator(this);
    // The exam and group fields send Enter to "&E" through the list's own keys.
    for (ui::Edit* e : findChildren<ui::Edit*>())
        if (e->objectName() != QLatin1String("ed_exame") && e->objectName() != QLatin1String("ed_grupo"))
            navegador->add(e);
    for (QWidget* e :
         {static_cast<QWidget*>(ed_nome), static_cast<QWidget*>(ed_contato), static_cast<QWidget*>(ed_parceria),
          static_cast<QWidget*>(ed_regra), static_cast<QWidget*>(ed_colheita)})
        navegador->jump(e, ed_end);
    navegador->jump(ed_cns, ed_medico);
    // After the list includes an exam, it reports an insurer name, whether that insurer exists,
    // and a collection point. A missing insurer clears the code but leaves the reported name in
    // the label.
    exames->aposinclusao = [this](const QString& nome, bool existe, const QString& posto) {
        lb_conv->setText(nome);
        if (!existe)
            ed_conv->clear();
        ed_postocoleta->setText(posto);
    };
    // The list fills its four out-parameters from the patient code, date, name and notes as they
    // are now.
    exames->dadosajuste = [this](QString& codigo, QString& data, QString& nome, QString& obs) {
        codigo = ed_codigo->text();
        data = ed_data->text();
        nome = ed_nome->text();
        obs = ed_obs->text();
    };
}

void Tfrmcadrequisicao::abertura()
{
    // The payment button is shown only for one company name held in the session.
    btpg->setVisible(sessao().emprazao.trimmed() == QLatin1String("GRENOVIX"));
    lb_idadepac->clear();
    // The desk's values survive the clearing.
    const QString codigo = ed_codigo->text(), nome = ed_nome->text(), medico = ed_medico->text(),
                  conv = ed_conv->text(), nmconv = lb_conv->text(), nmcontato = ed_nmcontato->text(),
                  fone = ed_fone->text();
    // findChildren searches all descendants, so the TISS fields and the exam list's edits are
    // cleared too. The values saved just above are then put back.
    for (ui::Edit* e : findChildren<ui::Edit*>())
        e->clear();
    ed_atclinico->setText(QStringLiteral("C"));
    ed_postocoleta->setText(QStringLiteral("001"));
    ed_codigo->setText(codigo);
    ed_nome->setText(nome);
    ed_medico->setText(medico);
    ed_conv->setText(conv);
    lb_conv->setText(nmconv);
    ed_nmcontato->setText(nmcontato);
    ed_fone->setText(fone);
    ed_ccusto->setText(sessao().prm11);
    // Date and hour come from the server. Delivery is the next day at the same hour, so a server
    // time of day D at 14:20 gives delivery on D+1 at 14:20.
    const QDateTime agora = DM().dataservidor();
    ed_data->setValue(agora.date());
    ed_hora->setText(text::timeText(agora.time()));
    exames->defineentrega(agora.date().addDays(1), text::timeText(agora.time()));
    ed_cidade->setText(sessao().empcidade);
    ed_uf->setText(sessao().empuf);
    ed_codigo->setFocus();
    // Shows the last requisition number. lb_codprt keeps zeros until a save puts the new number
    // there.
    lb_ultpront->setText(ultimarequisicao(DM().bdqhm()));
    lb_codprt->setText(QStringLiteral("000000"));
    exames->limpa();
    padroestiss();
}

void Tfrmcadrequisicao::padroestiss()
{
    // The TISS fields get their fixed defaults; both abertura and btlimparClick call this after
    // clearing.
    ed_tpatend->setText(QStringLiteral("05"));
    ed_indacidente->setText(QStringLiteral("2"));
    ed_tpsaida->setText(QStringLiteral("5"));
    ed_tpdoenca->setText(QStringLiteral("A"));
    ed_carater->setText(QStringLiteral("E"));
}

void Tfrmcadrequisicao::btlimparClick()
{
    // Only the date, the hour and the clinical letter survive the clearing. m_pacientelido is
    // reset so a later save has no loaded row to compare against.
    const QString data = ed_data->text(), hora = ed_hora->text(), atclinico = ed_atclinico->text();
    m_pacientelido = {};
    for (ui::Edit* e : findChildren<ui::Edit*>())
        e->clear();
    ed_data->setText(data);
    ed_hora->setText(hora);
    ed_atclinico->setText(atclinico);
    lb_idadepac->clear();
    ed_postocoleta->setText(QStringLiteral("001"));
    exames->limpa();
    ed_ccusto->setText(sessao().prm11);
    ed_cidade->setText(sessao().empcidade);
    ed_uf->setText(sessao().empuf);
    padroestiss();
    const QDateTime agora = DM().dataservidor();
    // The hour kept above is replaced by the server's current hour.
    ed_hora->setText(text::timeText(agora.time()));
    const QDate d = text::readDate(ed_data->text());
    // Delivery is the day after the requisition date on screen, or the day after the server date
    // when the screen date does not read.
    exames->defineentrega((d.isValid() ? d : agora.date()).addDays(1), text::timeText(agora.time()));
    btconsultar->setFocus();
}

void Tfrmcadrequisicao::ed_codigoExit()
{
    const QString t = ed_codigo->text().trimmed();
    if (t.isEmpty())
        return;
    // The code is padded to six digits, so "123" becomes "000123", before the patient is read.
    ed_codigo->setText(zerosesquerda(t, 6));
    carregapaciente();
}

bool Tfrmcadrequisicao::carregapaciente()
{
    // lepacientereq reads the patient by the padded code.
    const auto pc = lepacientereq(DM().bdqhm(), ed_codigo->text());
    m_pacientelido = {};
    if (!pc) {
        // An unknown code clears the whole form, the code included, and returns false so callers
        // skip their follow-up.
        btlimparClick();
        ed_nome->setFocus();
        return false;
    }
    // Each edit is paired with the column that fills it; every value is trimmed before it is
    // shown.
    const std::pair<ui::Edit*, const char*> colunas[] = {{ed_codbarra, "pc_codbarra"},
                                                         {ed_nome, "pc_nome"},
                                                         {ed_end, "pc_end"},
                                                         {ed_bairro, "pc_bairro"},
                                                         {ed_cidade, "pc_cidade"},
                                                         {ed_uf, "pc_uf"},
                                                         {ed_cep, "pc_cep"},
                                                         {ed_ecivil, "pc_ecivil"},
                                                         {ed_nat, "pc_nat"},
                                                         {ed_cor, "pc_cor"},
                                                         {ed_prof, "pc_prof"},
                                                         {ed_fone, "pc_fone"},
                                                         {ed_ident, "pc_ident"},
                                                         {ed_cpf, "pc_cpf"},
                                                         {ed_sexo, "pc_sexo"},
                                                         {ed_resp, "pc_resp"},
                                                         {ed_pai, "pc_pai"},
                                                         {ed_mae, "pc_mae"},
                                                         {ed_medpac, "pc_medpac"},
                                                         {ed_medico, "pc_medico"},
                                                         {ed_conv, "pc_conv"},
                                                         {ed_matconv, "pc_matconv"},
                                                         {ed_plconv, "pc_plconv"},
                                                         {ed_email, "pc_email"},
                                                         {ed_cns, "pc_cns"}};
    for (const auto& [e, c] : colunas)
        e->setText(pc->value(QString::fromLatin1(c)).toString().trimmed());
    const QDate nasc = pc->value(QStringLiteral("pc_dtnas")).toDate();
    // The birth date is shown only when it is valid and not the kNoDate marker; otherwise the
    // field is cleared.
    if (nasc.isValid() && nasc != text::kNoDate)
        ed_dtnas->setValue(nasc);
    else
        ed_dtnas->clear();
    // Resolves the loaded doctor code into its name label, as leaving the field would.
    ed_medico->check();
    ed_nome->setFocus();
    // The row as loaded: the save writes the patient only while it still holds these values.
    QVariantMap lidos;
    for (auto it = pc->cbegin(); it != pc->cend(); ++it)
        lidos.insert(it.key().toLower(), it.value());
    // The snapshot is tied to the code it was read under; coleta uses it only while ed_codigo
    // still holds that code.
    m_pacientelido = {ed_codigo->text(), db::ComoLida(colunaspaciente(), lidos)};
    m_cartao = {ed_codbarra->text(), ed_codigo->text(), ed_nome->text(), ed_dtnas->text(),
                text::dateText(pc->value(QStringLiteral("pc_dtcad")).toDate())};
    return true;
}

void Tfrmcadrequisicao::ed_codbarraExit()
{
    if (ed_codbarra->text().trimmed().isEmpty())
        return;
    // An unknown barcode only moves the focus to the name field; nothing is loaded.
    const auto mat = pacienteporcodbarra(DM().bdqhm(), ed_codbarra->text());
    if (!mat) {
        ed_nome->setFocus();
        return;
    }
    // The patient is loaded when the code is left, as if typed there.
    ed_codigo->setText(*mat);
    ed_codigo->setFocus();
}

void Tfrmcadrequisicao::btconsultarClick()
{
    // A cancelled lookup, or one that returns a blank code, leaves the form untouched.
    const auto cd = recepcao::abridor(QStringLiteral("TFrmconsultapac"), this)();
    if (!cd || cd->trimmed().isEmpty())
        return;
    ed_codigo->setText(*cd);
    ed_codigo->setFocus();
    if (!carregapaciente())
        return;
    // After a load, the date comes from the local clock while the hour comes from the server.
    ed_data->setValue(QDate::currentDate());
    ed_hora->setText(horaservidor());
    ed_nome->setFocus();
}

void Tfrmcadrequisicao::ed_dtnasExit()
{
    // A blank birth date is cleared to its empty form and shows no age.
    if (ed_dtnas->isEmpty()) {
        ed_dtnas->clear();
        return;
    }
    const QDate d = ed_dtnas->value();
    if (!d.isValid()) {
        ui::mensagem(texr("Data de nascimento Inválida !"), ui::MessageKind::Warning, this);
        ed_dtnas->setFocus();
        return;
    }
    // The date check is skipped when the requisition date itself is not valid.
    if (ed_data->isValid() && d > ed_data->value()) {
        ui::mensagem(texr("Data de Nascimento inferior a data do cadastro !"), ui::MessageKind::Warning, this);
        ed_dtnas->setFocus();
        return;
    }
    try {
        // The age is counted up to the session date; if idadecompleta throws, the age label is
        // simply cleared.
        lb_idadepac->setText(idadecompleta(sessao().datasis, d));
    } catch (const std::exception&) {
        lb_idadepac->clear();
    }
}

void Tfrmcadrequisicao::ed_dataExit()
{
    if (ed_data->isEmpty()) {
        ed_data->clear();
        return;
    }
    if (!ed_data->isValid()) {
        ui::mensagem(texr("Data Inválida !"), ui::MessageKind::Warning, this);
        ed_data->setFocus();
        return;
    }
    // Dates before the session date are cleared; if the session date does not read, any valid date
    // passes.
    const QDate hoje = text::readDate(sessao().datasis);
    if (hoje.isValid() && ed_data->value() < hoje) {
        ui::mensagem(texr("Data inferior a data atual !"), ui::MessageKind::Warning, this);
        ed_data->clear();
        ed_data->setFocus();
    }
}

void Tfrmcadrequisicao::ed_cidExit()
{
    const QString t = ed_cid->text().trimmed();
    if (t.isEmpty())
        return;
    const auto d = lediagnostico(DM().bdqhm(), t);
    if (!d) {
        lb_cid->setText(texr("Diagnóstico não existe"));
        // An unknown CID is cleared and the label shows the message instead of a name.
        ed_cid->clear();
        return;
    }
    lb_cid->setText(d->nome);
    // A group code keeps its name in the label but is cleared, so a leaf code must be chosen.
    if (d->grupo) {
        ui::mensagem(texr("Código de Grupo, selecione novamente !"), ui::MessageKind::Warning, this);
        ed_cid->clear();
    }
}

void Tfrmcadrequisicao::ed_convExit()
{
    const QString t = ed_conv->text().trimmed();
    if (t.isEmpty())
        return;
    // The insurer code is padded to two digits ("3" becomes "03"). m_cv is replaced on every exit
    // and becomes empty on a miss, which also changes the card check above.
    ed_conv->setText(zerosesquerda(t, 2));
    m_cv = leconvenio(DM().bdqhm(), ed_conv->text());
    if (!m_cv) {
        lb_conv->setText(texr("Convênio não existe"));
        ed_conv->clear();
        return;
    }
    lb_conv->setText(m_cv->cv_nome);
    // Each exit takes the next guide number, drawn in one statement so two workstations never share it.
    try {
        const QString guia = proximaguia(DM().bdqhm(), ed_conv->text());
        // An empty guide from proximaguia leaves the guide fields as they were.
        if (!guia.isEmpty()) {
            ed_guia->setText(guia);
            ed_regtiss->setText(guia);
        }
    } catch (const db::DbError&) {
        ui::mensagem(texr("sequncial da Transação não atualizada !"), ui::MessageKind::Error, this);
    }
}

Entrada Tfrmcadrequisicao::entradalista()
{
    Entrada e;
    // Only the insurer code is trimmed; the other values go to the list exactly as displayed.
    e.conv = ed_conv->text().trimmed();
    e.nomeconv = lb_conv->text();
    e.matconv = ed_matconv->text();
    e.guia = ed_guia->text();
    e.medico = ed_medico->text();
    e.postocoleta = ed_postocoleta->text();
    e.hora = ed_hora->text();
    e.atclinico = ed_atclinico->text();
    e.dtentrega = ed_data->text();  // the delivery check compares with the requisition date
    return e;
}

std::optional<Falha> Tfrmcadrequisicao::coleta(Requisicao& r)
{
    r.codigo = ed_codigo->text().trimmed();
    r.codbarra = ed_codbarra->text();
    r.nome = ed_nome->text();
    r.end = ed_end->text();
    r.bairro = ed_bairro->text();
    r.cidade = ed_cidade->text();
    r.uf = ed_uf->text();
    r.cep = ed_cep->text();
    r.sexo = ed_sexo->text();
    r.ecivil = ed_ecivil->text();
    r.nat = ed_nat->text();
    r.cor = ed_cor->text();
    r.prof = ed_prof->text();
    r.fone = ed_fone->text();
    r.ident = ed_ident->text();
    r.cpf = ed_cpf->text();
    r.medpac = ed_medpac->text();
    r.resp = ed_resp->text();
    r.pai = ed_pai->text();
    r.mae = ed_mae->text();
    r.obs = ed_obs->text();
    r.cns = ed_cns->text();
    r.email = ed_email->text();
    r.medico = ed_medico->text();
    r.conv = ed_conv->text();
    r.nomeconv = lb_conv->text();
    r.matconv = ed_matconv->text();
    r.plconv = ed_plconv->text();
    r.ccusto = ed_ccusto->text();
    r.guia = ed_guia->text();
    r.postocoleta = ed_postocoleta->text();
    r.atclinico = ed_atclinico->text();
    r.senha = ed_senha->text();
    r.contato = ed_contato->text();
    r.parceria = ed_parceria->text();
    r.tpatend = ed_tpatend->text();
    r.indacidente = ed_indacidente->text();
    r.tpsaida = ed_tpsaida->text();
    r.tpdoenca = ed_tpdoenca->text();
    r.regtiss = ed_regtiss->text();
    r.cid = ed_cid->text();
    r.guiaprincip = ed_guiaprincip->text();
    r.carater = ed_carater->text();
    r.lista = exames->exames();
    // The loaded row is passed on only when the code has not changed since the load.
    if (m_pacientelido.first == r.codigo)
        r.pacientelido = m_pacientelido.second;
    // The displayed texts are parsed into `r` in this order: date, hour, birth, delivery date and
    // hour, card validity, regra and colheita. The first one that fails comes back as a Falha.
    return ledatas({ed_data->displayText(), ed_hora->displayText(), ed_dtnas->displayText(), exames->dtentrega(),
                    exames->hrentrega(), ed_dtvalidconv->displayText(), ed_regra->displayText(),
                    ed_colheita->displayText()},
                   r);
}

void Tfrmcadrequisicao::btgravarClick()
{
    // An accelerator saves without the focused field's exit: the codes are read as leaving them would.
    for (ui::CodeField* f : {ed_medico, ed_ccusto, ed_contato, ed_parceria, ed_postocoleta})
        f->check();
    // A failure shows its message, if it has one, and focuses the field it names. findChild with
    // an empty name would match any child, so the focus needs both a found widget and a non-empty
    // name.
    const auto mostra = [this](const Falha& f) {
        if (!f.mensagem.isEmpty())
            ui::mensagem(f.mensagem, ui::MessageKind::Warning, this);
        if (auto* w = findChild<QWidget*>(f.campo); w && !f.campo.isEmpty())
            w->setFocus();
    };
    Requisicao r;
    if (const auto f = coleta(r)) {
        mostra(*f);
        return;
    }
    // The insurer may not be found; grava then receives a default Convenio.
    const auto cv = leconvenio(DM().bdqhm(), r.conv);
    QStringList avisos;
    const auto tiss = [](const Requisicao& x) {
        // A blank card validity is passed as kEmptyDate, not as an invalid date.
        return faltadadostiss(x.guia, x.matconv, x.plconv,
                              x.dtvalidconv.isValid() ? text::dateText(x.dtvalidconv) : text::kEmptyDate, x.carater,
                              QStringLiteral("CID"), QStringLiteral("tpint"), QStringLiteral("regime"), x.indacidente);
    };
    const auto falha = verifica(r, cv, avisos, tiss);
    // Warnings are shown even when verifica fails, and always before its failure.
    for (const QString& a : avisos)
        ui::mensagem(a, ui::MessageKind::Warning, this);
    if (falha) {
        mostra(*falha);
        return;
    }
    const QDate hoje = QDate::currentDate();
    // What the save refuses is refused before a number is drawn.
    if (const auto f = confere(DM().bdqhm(), r, hoje)) {
        mostra(*f);
        return;
    }
    try {
        // If the number cannot be drawn, the save stops before anything is written.
        r.numero = proximarequisicao(DM().bdqhm());
    } catch (const db::DbError&) {
        ui::mensagem(texr(MSG_SEQUENCIAL), ui::MessageKind::Error, this);
        return;
    }
    // The number is shown before grava, so it stays on screen even if the save then fails.
    lb_codprt->setText(r.numero);
    try {
        if (const auto f = grava(DM().bdqhm(), r, cv.value_or(Convenio{}), hoje)) {
            mostra(*f);
            return;
        }
    } catch (const db::DbError&) {
        ui::mensagem(texr(MSG_NAO_GRAVADA), ui::MessageKind::Error, this);
        return;
    }
    // A requisition with recorded visits gets an extra notice.
    if (r.visitas > 0)
        ui::mensagem(texr(MSG_ATENDIMENTO), ui::MessageKind::Information, this);
    // The export runs only when the session's company name starts with "xxx"; each warning it
    // returns is shown.
    if (sessao().emprazao.startsWith(QLatin1String("xxx")))
        for (const QString& aviso : exportaparadox(r))
            ui::mensagem(aviso, ui::MessageKind::Warning, this);
    // The card data comes from what was saved, using codigosave as the patient code.
    m_cartao = {r.codbarra, r.codigosave, r.nome, text::dateText(r.dtnas), text::dateText(r.data)};
    // The receipt window opens with the new number, unless prm39 is "OF" or the window is not
    // available.
    if (sessao().prm39 != QLatin1String("OF") && janeladisponivel(QStringLiteral("Tfrmemissaocomprovanterequisicao")))
        executajanela(
            QStringLiteral("Tfrmemissaocomprovanterequisicao"),
            [&](QDialog& j) { definetexto(j, QStringLiteral("ED_PAC"), r.numero); }, this);
    btconsultar->setFocus();
    // Clearing comes last, so the receipt and the card data above still see the saved values.
    btlimparClick();
}

CartaoPaciente Tfrmcadrequisicao::cartao() const
{
    // The barcode is padded to seven digits: "45" gives "0000 0000 0000 0000045  -  " followed by
    // the patient code.
    return {QStringLiteral("0000 0000 0000 ") + zerosesquerda(m_cartao.codbarra, 7) + QStringLiteral("  -  ") +
                m_cartao.codigo,
            m_cartao.nome, m_cartao.nascimento, m_cartao.data};
}

void Tfrmcadrequisicao::keyPressEvent(QKeyEvent* e)
{
    // F2 is the window's one function key; the other buttons name theirs but answer clicks only.
    if (e->key() == Qt::Key_F2 && bt2->isEnabled()) {
        bt2->click();
        return;
    }
    // Every other key keeps QDialog's handling, such as Escape rejecting the window.
    QDialog::keyPressEvent(e);
}

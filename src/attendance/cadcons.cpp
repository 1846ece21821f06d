/*
 * Registers one walk-in visit of a patient: it builds the form, fills session defaults when first
 * shown, and saves the visit through the consultation rules. The visit kind lives as a letter (C,
 * R, A or U) in the hidden ed_consret, and the kind radios only write that letter. Lookup buttons
 * open other windows and copy back a confirmed code, while field exits check and normalise what
 * was typed. ed_convExit reads the insurer row into m_conv, m_calcdigito, m_convenio, m_seqr and
 * preco, which the card exit and the save then use. grava finishes any pending exits, gathers the
 * fields through coleta, checks them with verificaconsulta and saves with gravaconsulta, keeping
 * the drawn number in registromex and any urgency account in contaurgencia.
 */
#include "attendance/cadcons.h"

#include "attendance/camposconsulta.h"
#include "attendance/regras/consultaavulsa.h"
#include "attendance/regras/precoconsulta.h"

#include "foundation/contas.h"
#include "foundation/funcoesestacao.h"
#include "foundation/janelas.h"
#include "foundation/pesquisacodigo.h"
#include "foundation/princip.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "foundation/regras/validadores.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/codefield.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/grupos.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>
#include <vector>

namespace {


}  // namespace

// Builds every widget and wires it; field values are left empty here and filled by FormShow on
// first opening.
Tfrmcadconsulta::Tfrmcadconsulta(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmcadconsulta"));
    setWindowTitle(QStringLiteral("Cadastrar Consulta"));
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("NOVA CONSULTA"), this);
    titulo->setObjectName(QStringLiteral("lb_titulo"));
    raiz->addWidget(titulo);
    LB_MEDICO = new QLabel(QStringLiteral("PARA O MÉDICO"), this);
    LB_MEDICO->setObjectName(QStringLiteral("LB_MEDICO"));
    raiz->addWidget(LB_MEDICO);

    auto* g = new QGridLayout;
    raiz->addLayout(g);
    int linha = 0;

    ed_codigo = ui::edit(this, "ed_codigo", {.maximo = 6});
    ed_codigo->setReadOnly(true);
    ed_nome = ui::edit(this, "ed_nome", {.maximo = 35, .maiusculas = true});
    ed_nome->setReadOnly(true);
    btpac = ui::botao(this, "btpac", QStringLiteral("Paciente"), nullptr, ui::EnterNoBotao::Pressiona);
    btpac->setVisible(false);
    ui::linha(g, linha++, 0, QStringLiteral("Código"), ed_codigo, {btpac});
    ui::linha(g, linha++, 0, QStringLiteral("Nome do Paciente"), ed_nome);
    ed_data = new ui::DateField(this);
    ed_data->setObjectName(QStringLiteral("ed_data"));
    ed_data->setReadOnly(true);
    ed_hora = new ui::TimeField(this);
    ed_hora->setObjectName(QStringLiteral("ed_hora"));
    ui::linha(g, linha++, 0, QStringLiteral("Data"), ed_data);
    ui::linha(g, linha++, 0, QStringLiteral("Hora"), ed_hora);

    // Holds the kind letter that coleta saves as tipo; it stays hidden, and the four radios below
    // are the way the user changes it.
    ed_consret = ui::edit(this, "ed_consret", {.maximo = 1});
    ed_consret->setVisible(false);
    auto* grupo = new QGroupBox(QStringLiteral("Status da Consulta"), this);
    auto* hg = new QHBoxLayout(grupo);
    op_c = ui::radio(grupo, "op_c", QStringLiteral("Consulta"), hg);
    op_r = ui::radio(grupo, "op_r", QStringLiteral("Retorno"), hg);
    op_a = ui::radio(grupo, "op_a", QStringLiteral("Agedada"), hg);
    op_u = ui::radio(grupo, "op_u", QStringLiteral("Urgência"), hg);
    g->addWidget(grupo, linha++, 0, 1, 2);
    // A click writes the kind letter, but a letter set in code (FormShow, ed_convExit) does not
    // move the radios back.
    connect(op_c, &QRadioButton::clicked, this, [this] { ed_consret->setText(QStringLiteral("C")); });
    connect(op_r, &QRadioButton::clicked, this, [this] { ed_consret->setText(QStringLiteral("R")); });
    connect(op_a, &QRadioButton::clicked, this, [this] { ed_consret->setText(QStringLiteral("A")); });
    connect(op_u, &QRadioButton::clicked, this, [this] { ed_consret->setText(QStringLiteral("U")); });

    ed_ultcons = ui::edit(this, "ed_ultcons");
    ed_ultcons->setReadOnly(true);
    ui::linha(g, linha++, 0, QStringLiteral("Últ.Consulta do Paciente"), ed_ultcons);
    ed_urgencia = ui::edit(this, "ed_urgencia", {.maximo = 1});
    ed_urgencia->setVisible(false);
    ed_faturaretorno = ui::edit(this, "ed_faturaretorno", {.maximo = 1});
    ui::linha(g, linha++, 0, QStringLiteral("Retorno com Guia"), ed_faturaretorno,
              {new QLabel(QStringLiteral("S - sim  N - Não"), this)});

    ed_conv = ui::edit(this, "ed_conv", {.maximo = 2});
    lb_conv = ui::rotulo(this, "lb_conv");
    pesqconv = ui::botao(this, "pesqconv", QStringLiteral("&1"), nullptr, ui::EnterNoBotao::Pressiona);
    ui::linha(g, linha++, 0, QStringLiteral("Convênio"), ed_conv, {pesqconv, lb_conv});
    ed_setor = new ui::CodeField(this);
    // ui::edit is applied to the CodeField itself to give it the object name and the
    // three-character limit.
    ui::edit(ed_setor, "ed_setor", {.maximo = 3});
    lb_setor = ui::rotulo(this, "lb_setor");
    // The sector name is read through cadastro::nomesetor into lb_setor, and the missing-text
    // message is used when no sector matches the code.
    ed_setor->setCodeWidth(3)
        .setReader(cadastro::nomesetor)
        .setMissing(QStringLiteral("Setor/Localização não existe"))
        .setNameTarget(lb_setor);
    SpeedButton7 = ui::botao(this, "SpeedButton7", QStringLiteral("&2"), nullptr, ui::EnterNoBotao::Pressiona);
    ui::linha(g, linha++, 0, QStringLiteral("Setor"), ed_setor, {SpeedButton7, lb_setor});
    ed_ccusto = new ui::CodeField(this);
    ui::edit(ed_ccusto, "ed_ccusto", {.maximo = 2});
    lb_ccusto = ui::rotulo(this, "lb_ccusto");
    ed_ccusto->setCodeWidth(2)
        .setReader(cadastro::nomecentrocusto)
        .setMissing(QStringLiteral("Centro de Custo não existe"))
        .setNameTarget(lb_ccusto);
    SpeedButton1 = ui::botao(this, "SpeedButton1", QStringLiteral("&3"), nullptr, ui::EnterNoBotao::Pressiona);
    ui::linha(g, linha++, 0, QStringLiteral("C. Custo"), ed_ccusto, {SpeedButton1, lb_ccusto});
    ed_contato = ui::edit(this, "ed_contato", {.maximo = 4});
    ed_nmcontato = ui::edit(this, "ed_nmcontato");
    ed_nmcontato->setReadOnly(true);
    SpeedButton2 = ui::botao(this, "SpeedButton2", QStringLiteral("&4"), nullptr, ui::EnterNoBotao::Pressiona);
    ui::linha(g, linha++, 0, QStringLiteral("Contato"), ed_contato, {SpeedButton2, ed_nmcontato});
    ed_regtiss = ui::edit(this, "ed_regtiss", {.maximo = 20});
    ed_regtiss->setVisible(false);
    ed_cns = ui::edit(this, "ed_cns", {.maximo = 15});
    ui::linha(g, linha++, 0, QStringLiteral("C.N.S.(SUS)"), ed_cns);
    ed_matconv = ui::edit(this, "ed_matconv", {.maximo = 30});
    ui::linha(g, linha++, 0, QStringLiteral("Matrícula"), ed_matconv);
    ed_plano = ui::edit(this, "ed_plano", {.maximo = 30});
    ui::linha(g, linha++, 0, QStringLiteral("Plano"), ed_plano);
    ed_valid = new ui::DateField(this);
    ed_valid->setObjectName(QStringLiteral("ed_valid"));
    ui::linha(g, linha++, 0, QStringLiteral("Validade"), ed_valid);
    ed_guia = ui::edit(this, "ed_guia", {.maximo = 15});
    ui::linha(g, linha++, 0, QStringLiteral("No. da GUIA"), ed_guia);
    ed_senha = ui::edit(this, "ed_senha", {.maximo = 10});
    ui::linha(g, linha++, 0, QStringLiteral("Senha autorização"), ed_senha);
    ed_desc = ui::edit(this, "ed_desc", {.maximo = 90});
    ui::linha(g, linha++, 0, QStringLiteral("Descrição da Consulta"), ed_desc);

    g->addWidget(ui::grupoDeRadios(this, QStringLiteral("Tipo de Consulta"), Qt::Horizontal,
                                   {{"op_cs1", QStringLiteral("1 primeira"), &op_cs1},
                                    {"op_cs2", QStringLiteral("2 Seguimento"), &op_cs2},
                                    {"op_cs3", QStringLiteral("3 Pré-natal"), &op_cs3}}),
                 linha++, 0, 1, 2);
    g->addWidget(ui::grupoDeRadios(this, QStringLiteral("Indicação de acidente"), Qt::Horizontal,
                                   {{"op_i0", QStringLiteral("0 Acidente relacionado ao trabalho"), &op_i0},
                                    {"op_i1", QStringLiteral("1 Trânsito"), &op_i1},
                                    {"op_i2", QStringLiteral("2 Outros"), &op_i2}}),
                 linha++, 0, 1, 2);
    auto* tempo = ui::grupoDeRadios(this, QStringLiteral("Tempo da Doença"), Qt::Horizontal,
                                    {{"op_t", QStringLiteral("A anos"), &op_t},
                                     {"op_m", QStringLiteral("M meses"), &op_m},
                                     {"op_d", QStringLiteral("D dias"), &op_d}});
    g->addWidget(tempo, linha++, 0, 1, 2);
    ed_tempo = ui::edit(this, "ed_tempo", {.maximo = 2});
    // ed_tempo goes first inside the "Tempo da Doença" box, ahead of its unit radios; this cast
    // relies on the horizontal group having a QHBoxLayout.
    qobject_cast<QHBoxLayout*>(tempo->layout())->insertWidget(0, ed_tempo);
    g->addWidget(ui::grupoDeRadios(this, QStringLiteral("Tipo de Saída"), Qt::Horizontal,
                                   {{"op_sd1", QStringLiteral("1 Retorno"), &op_sd1},
                                    {"op_sd2", QStringLiteral("2 Ret. c/SADT"), &op_sd2},
                                    {"op_sd3", QStringLiteral("3 Referência"), &op_sd3},
                                    {"op_sd4", QStringLiteral("4 Internação"), &op_sd4},
                                    {"op_sd5", QStringLiteral("5 Alta"), &op_sd5}}),
                 linha++, 0, 1, 2);
    g->addWidget(ui::grupoDeRadios(this, QStringLiteral("Tipo de Doença"), Qt::Horizontal,
                                   {{"op_tpa", QStringLiteral("Aguda"), &op_tpa},
                                    {"op_tpc", QStringLiteral("Crônica"), &op_tpc}}),
                 linha++, 0, 1, 2);
    // These defaults match the fallback codes in coleta: type "1", accident "2", unit "D", exit
    // "5" and disease "A".
    op_cs1->setChecked(true);
    op_i2->setChecked(true);
    op_d->setChecked(true);
    op_sd5->setChecked(true);
    op_tpa->setChecked(true);

    // Hidden fields that carry values between steps: the doctor code used for pricing, the
    // sequence number from the insurer, and the number drawn by the save.
    ed_medico = ui::edit(this, "ed_medico", {.maximo = 4});
    ed_medico->setVisible(false);
    ed_numero = ui::edit(this, "ed_numero");
    ed_numero->setVisible(false);
    ed_registromex = ui::edit(this, "ed_registromex");
    ed_registromex->setVisible(false);

    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btgravar = ui::botao(this, "btgravar", QStringLiteral("&Gravar"), nullptr, ui::EnterNoBotao::Pressiona);
    BitBtn2 = ui::botao(this, "BitBtn2", QStringLiteral("&Imprimir"), nullptr, ui::EnterNoBotao::Pressiona);
    bttiss = ui::botao(this, "bttiss", QStringLiteral("&Guia TISS"), nullptr, ui::EnterNoBotao::Pressiona);
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"), nullptr, ui::EnterNoBotao::Pressiona);
    for (auto* b : {btgravar, BitBtn2, bttiss, btsair})
        botoes->addWidget(b);
    // Windows of later work stay disabled until they exist.
    BitBtn2->setEnabled(janeladisponivel(QStringLiteral("Tfrmemissaocomprovante")));
    bttiss->setEnabled(janeladisponivel(QStringLiteral("Tfrmrelguiaconsulta")));
    pesqconv->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultaconv")));
    SpeedButton7->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultasetor")));
    SpeedButton1->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultacc")));
    SpeedButton2->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultacontatos")));
    btpac->setEnabled(janeladisponivel(QStringLiteral("TFrmconsultapac")));

    connect(btpac, &QPushButton::clicked, this, &Tfrmcadconsulta::btpacClick);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmcadconsulta::btgravarClick);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmcadconsulta::BitBtn2Click);
    connect(bttiss, &QPushButton::clicked, this, &Tfrmcadconsulta::bttissClick);
    // Leaving without saving rejects the dialog, so an opener sees it as not accepted.
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(pesqconv, &QPushButton::clicked, this, &Tfrmcadconsulta::pesqconvClick);
    connect(SpeedButton7, &QPushButton::clicked, this, &Tfrmcadconsulta::SpeedButton7Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tfrmcadconsulta::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &Tfrmcadconsulta::SpeedButton2Click);
    connect(ed_hora, &ui::Edit::exited, this, &Tfrmcadconsulta::ed_horaExit);
    connect(ed_valid, &ui::Edit::exited, this, &Tfrmcadconsulta::ed_validExit);
    connect(ed_contato, &ui::Edit::exited, this, &Tfrmcadconsulta::ed_contatoExit);
    connect(ed_matconv, &ui::Edit::exited, this, &Tfrmcadconsulta::ed_matconvExit);
    connect(ed_tempo, &ui::Edit::exited, this, &Tfrmcadconsulta::ed_matconvExit);
    connect(ed_cns, &ui::Edit::exited, this, &Tfrmcadconsulta::ed_cnsExit);
    connect(ed_guia, &ui::Edit::exited, this, &Tfrmcadconsulta::ed_guiaExit);
    connect(ed_conv, &ui::Edit::exited, this, &Tfrmcadconsulta::ed_convExit);
    // Plan and password are kept without accents once the user leaves the field.
    connect(ed_plano, &ui::Edit::exited, this, [this] { ed_plano->setText(tiraacentos(ed_plano->text())); });
    connect(ed_senha, &ui::Edit::exited, this, [this] { ed_senha->setText(tiraacentos(ed_senha->text())); });

    // Enter and the arrows move between the fields; Enter in the description goes to "&Gravar".
    auto* navegador = new ui::Navigator(this);
    // Enter and the arrows move through these fields in this order; ed_tempo is the last one.
    navegador->add({ed_conv, ed_setor, ed_ccusto, ed_contato, ed_cns, ed_matconv, ed_plano, ed_valid, ed_guia, ed_senha,
                    ed_tempo});
    navegador->add(ed_desc, ui::Navigator::EnterOnly).jump(ed_desc, btgravar);
    // ed_tempo takes only digits, the card field only card characters, and the return-with-guide
    // field only S or N.
    campos::aceitasomente(ed_tempo, campos::digito);
    campos::aceitasomente(ed_matconv, campos::caracterecartao);
    campos::aceitasomente(ed_faturaretorno, campos::simnao);
}

// Picks today in this order: dataservidor when the opener gave a valid one, otherwise the main
// window's system date, otherwise the session's datasis. If the text cannot be read as a date, the
// database server date is used instead. For example, with no dataservidor and an empty main-window
// date, the session datasis text is parsed.
QDate Tfrmcadconsulta::hoje() const
{
    if (dataservidor.isValid())
        return dataservidor;
    QString t;
    if (Tfrmprincipal* pr = frmprincipal())
        t = pr->datasistema();
    if (t.trimmed().isEmpty())
        t = sessao().datasis;
    const QDate d = text::readDate(t);
    return d.isValid() ? d : DM().dataservidor().date();
}

void Tfrmcadconsulta::abertura()
{
    // FormShow runs only on the first opening, so reopening the window keeps what was typed.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void Tfrmcadconsulta::FormShow()
{
    // Each new visit starts with no guide billing and no urgency.
    ed_faturaretorno->setText(QStringLiteral("N"));
    ed_urgencia->setText(QStringLiteral("N"));
    // A date preset by the opener is kept; only an empty date gets today.
    if (ed_data->isEmpty())
        ed_data->setValue(hoje());
    const QDate visita = ed_data->value();
    // A visit dated after today becomes a booked visit ("A") before the kind radios are synced
    // below.
    if (visita.isValid() && visita > hoje())
        ed_consret->setText(QStringLiteral("A"));
    lb_conv->clear();
    ed_setor->setText(QStringLiteral("001"));
    // Only HH:MM is kept from the server time, so "14:32:10" becomes "14:32".
    ed_hora->setText(horaservidor().left(5));
    // The user's sector and cost centre from the session become the defaults.
    ed_setor->setText(sessao().ussetor);
    ed_conv->setFocus();
    ed_ccusto->setText(sessao().usccusto);
    // Syncs the radios to the letter. An empty letter or "C" checks Consulta and writes "C". "R",
    // "A" and "U" each check their own radio, and any other letter leaves every radio unchecked.
    const QString k = ed_consret->text().trimmed();
    if (k.isEmpty() || k == QLatin1String("C")) {
        op_c->setChecked(true);
        ed_consret->setText(QStringLiteral("C"));
    } else if (k == QLatin1String("R"))
        op_r->setChecked(true);
    else if (k == QLatin1String("A"))
        op_a->setChecked(true);
    else if (k == QLatin1String("U"))
        op_u->setChecked(true);
    // For the session company with this exact name, a booked visit gets the fixed time 01:00.
    if (sessao().emprazao == QLatin1String("BRENTALA") && ed_consret->text() == QLatin1String("A"))
        ed_hora->setText(QStringLiteral("01:00"));
    // An insurer code preset by the opener shows its name right away; an unknown code leaves the
    // label empty.
    if (!ed_conv->text().trimmed().isEmpty()) {
        if (const std::optional<cadastro::Registro> q = cadastro::convenio(ed_conv->text().trimmed()))
            lb_conv->setText(q->texto(QStringLiteral("cv_nome")));
    }
}

void Tfrmcadconsulta::btpacClick()
{
    // Only a confirmed choice fills the patient; a cancelled lookup leaves the window as it was.
    const std::optional<QString> codigo = escolhaconfirmada(QStringLiteral("TFrmconsultapac"));
    if (!codigo)
        return;
    const std::optional<cadastro::Registro> q = cadastro::paciente(*codigo);
    if (!q)
        return;
    // Fills the form from the patient row. Sector "001", plan "BS" and cost centre "01" are fixed
    // values, and date and time come from today and the server.
    ed_codigo->setText(q->texto(QStringLiteral("pc_mat")));
    ed_nome->setText(q->texto(QStringLiteral("pc_nome")));
    ed_data->setValue(hoje());
    ed_hora->setText(horaservidor());
    ed_conv->setText(q->texto(QStringLiteral("pc_conv")));
    ed_setor->setText(QStringLiteral("001"));
    ed_matconv->setText(q->texto(QStringLiteral("pc_matconv")));
    ed_plano->setText(QStringLiteral("BS"));
    ed_ccusto->setText(QStringLiteral("01"));
    ed_conv->setFocus();
}

// A lookup closed without a choice leaves its fields as they were.
void Tfrmcadconsulta::pesqconvClick()
{
    // Only the code is set here; grava runs the insurer exit later if this code differs from
    // m_conv.
    if (const std::optional<QString> c = escolhaconfirmada(QStringLiteral("TFrmconsultaconv")))
        ed_conv->setText(*c);
    ed_conv->setFocus();
}

void Tfrmcadconsulta::SpeedButton7Click()
{
    // The lookup returns the sector name through sessao().rettexto, which is shown in the label.
    if (const std::optional<QString> c = escolhaconfirmada(QStringLiteral("TFrmconsultasetor"))) {
        ed_setor->setText(*c);
        lb_setor->setText(sessao().rettexto);
    }
    ed_setor->setFocus();
}

void Tfrmcadconsulta::SpeedButton1Click()
{
    if (const std::optional<QString> c = escolhaconfirmada(QStringLiteral("TFrmconsultacc")))
        ed_ccusto->setText(*c);
    ed_ccusto->setFocus();
}

void Tfrmcadconsulta::SpeedButton2Click()
{
    // Before it shows, the contacts lookup gets its ed_tabela field set to "C"; the chosen
    // contact's name comes back through sessao().rettexto.
    if (const std::optional<QString> c = escolhaconfirmada(
            QStringLiteral("TFrmconsultacontatos"),
            [](QDialog& j) { definetexto(j, QStringLiteral("ed_tabela"), QStringLiteral("C")); })) {
        ed_contato->setText(*c);
        ed_nmcontato->setText(sessao().rettexto);
    }
    ed_contato->setFocus();
}

void Tfrmcadconsulta::BitBtn2Click()
{
    // Gives the receipt window the patient code, the date text and the name. If the window opened,
    // this window is rejected, which closes it without a save.
    const auto aberta = executajanela(QStringLiteral("Tfrmemissaocomprovante"), [this](QDialog& j) {
        definetexto(j, QStringLiteral("ED_PAC"), ed_codigo->text());
        definetexto(j, QStringLiteral("ed_data"), ed_data->text());
        definetexto(j, QStringLiteral("lb_nome"), ed_nome->text());
    });
    if (aberta)
        reject();
}

void Tfrmcadconsulta::bttissClick()
{
    // Hands the guide report the last saved number and the tag "CON" through session fields;
    // before any save, registromex is 0 and "0" is passed.
    sessao().retcodigo = QString::number(registromex);
    sessao().rettexto = QStringLiteral("CON");
    executajanela(QStringLiteral("Tfrmrelguiaconsulta"));
}

void Tfrmcadconsulta::ed_horaExit() { campos::saihora(ed_hora, this); }

void Tfrmcadconsulta::ed_validExit() { campos::saivalidade(ed_valid, this); }

void Tfrmcadconsulta::ed_contatoExit() { campos::saicontato(ed_contato, ed_nmcontato, this); }

// Checks the card against the scheme read by the last insurer exit (m_calcdigito); with no insurer
// read, only accents and spaces are removed.
void Tfrmcadconsulta::ed_matconvExit() { campos::saicartao(ed_matconv, m_calcdigito, this); }

void Tfrmcadconsulta::ed_cnsExit() { campos::saicns(ed_cns, this); }

void Tfrmcadconsulta::ed_guiaExit() { ed_guia->setText(tiraacentos(ed_guia->text()).trimmed()); }

void Tfrmcadconsulta::ed_convExit()
{
    // An empty insurer code changes nothing, including the insurer state from earlier.
    if (ed_conv->text().trimmed().isEmpty())
        return;
    // Pads the code to two digits, so "5" becomes "05", before looking it up.
    ed_conv->setText(zerosesquerda(ed_conv->text().trimmed(), 2));
    const std::optional<cadastro::Registro> cv = cadastro::convenio(ed_conv->text());
    const bool achou = cv.has_value();
    // When no insurer is found, all insurer state is reset, so the card exit and the save see no
    // insurer.
    m_conv = achou ? ed_conv->text() : QString();
    m_calcdigito = achou ? cv->texto(QStringLiteral("CV_CALCDIGITO")) : QString();
    m_convenio = achou ? cv->texto(QStringLiteral("CV_CONVENIO")) : QString();
    m_seqr = achou ? cv->inteiro(QStringLiteral("cv_seqr")) : 0;
    ed_numero->clear();
    // The next number is the insurer's sequence plus one: m_seqr 41 gives "42" in regtiss and
    // numero, and in guia only when guia is empty. For m_seqr 0 or 1, numero stays cleared and
    // regtiss keeps its value.
    if (m_seqr > 1) {
        const QString n = QString::number(m_seqr + 1);
        ed_regtiss->setText(n);
        if (ed_guia->text().trimmed().isEmpty())
            ed_guia->setText(n);
        ed_numero->setText(n);
    }

    const std::optional<cadastro::Registro> pc = cadastro::paciente(ed_codigo->text());
    const bool temPac = pc.has_value();
    const QDate ultcon = temPac ? pc->data(QStringLiteral("pc_ultcon")) : QDate();
    // The kNoDate value counts as no earlier visit, like an invalid date.
    const bool houve = ultcon.isValid() && ultcon != text::kNoDate;
    ed_ultcons->setText(houve ? text::dateText(ultcon) : QStringLiteral("Não Houve"));

    // An unknown insurer code is cleared, so the patient matching and the price below run with an
    // empty code.
    if (!achou) {
        lb_conv->setText(QStringLiteral("Convênio não existe"));
        ed_conv->clear();
    } else
        lb_conv->setText(cv->texto(QStringLiteral("cv_nome")));

    if (temPac) {
        // Copies the card number from the patient's insurer slot matching this code. Three slots
        // are checked in order, so a later matching slot wins.
        for (const auto& [c, m] : {std::pair{"pc_conv", "pc_matconv"}, std::pair{"pc_conv2", "pc_matconv2"},
                                   std::pair{"pc_conv3", "pc_matconv3"}})
            if (pc->texto(QString::fromLatin1(c)) == ed_conv->text() && !ed_conv->text().isEmpty())
                ed_matconv->setText(pc->texto(QString::fromLatin1(m)));
    }

    // The price depends on insurer, doctor, last visit and today; with no price found, preco is 0.
    const std::optional<PrecoConsulta> valor = precoconsulta(ed_conv->text(), ed_medico->text(), ultcon, hoje());
    preco = valor ? valor->preco.toDouble() : 0;
    // A consultation that the pricing rule treats as within its return days is announced and
    // turned into a return.
    if (ed_consret->text() == QLatin1String("C") && valor && valor->diasretorno) {
        ui::mensagem(mensagemretorno(*valor->diasretorno), ui::MessageKind::Information, this);
        // Only the kind turns: the kind buttons stay as they were, and a click on one sets it again.
        ed_consret->setText(QStringLiteral("R"));
    }
}

void Tfrmcadconsulta::btgravarClick()
{
    // The dialog is accepted only after a save that passed the check and was written.
    if (grava())
        accept();
}

bool Tfrmcadconsulta::grava()
{
    // Cleared first, so a failed check leaves no number or account from an earlier save.
    registromex = 0;
    contaurgencia.clear();
    // An insurer typed but never left is read now, so its counter and price are the ones saved.
    if (!ed_conv->text().trimmed().isEmpty() && zerosesquerda(ed_conv->text().trimmed(), 2) != m_conv)
        ed_convExit();
    // A time typed and never left is completed as leaving it would.
    if (!ed_hora->displayText().remove(QLatin1Char(':')).trimmed().isEmpty())
        ed_hora->setText(horacompleta(ed_hora->displayText()));
    // The fields are read only after the pending exits above have updated them.
    ConsultaAvulsa c = coleta();
    // The TISS completeness check handed to verificaconsulta uses the visit's guide, card, plan
    // and validity, with the other arguments fixed.
    const auto tiss = [](const ConsultaAvulsa& v) {
        return faltadadostiss(v.guia, v.matconv, v.plano, v.validade, QStringLiteral("E"), QStringLiteral("CID"),
                              QStringLiteral("tpint"), QStringLiteral("regime"), QStringLiteral("2"));
    };
    const std::optional<FalhaConsulta> falha = verificaconsulta(c, hoje(), tiss);
    // The sector from the gathered values goes back to the field, even when the check fails.
    ed_setor->setText(c.setor);
    if (falha) {
        if (!falha->mensagem.isEmpty())
            ui::mensagem(falha->mensagem, ui::MessageKind::Warning, this);
        // The failure names a widget by object name. A flagged line edit is cleared, otherwise the
        // widget gets focus; an unknown name only shows the message.
        if (auto* w = findChild<QWidget*>(falha->campo)) {
            if (falha->limpa) {
                if (auto* e = qobject_cast<QLineEdit*>(w))
                    e->clear();
            } else
                w->setFocus();
        }
        return false;
    }
    // Values the exams using the insurer's CV_CONVENIO, the doctor, the first four characters of
    // prm03 and the insurer price.
    valoresexame(m_convenio, ed_medico->text(), sessao().prm03.left(4), preco);
    try {
        gravaconsulta(c, hoje());
    } catch (const std::exception&) {
        // On a failed write, the number already drawn in c.registro is still kept and shown before
        // the error.
        registromex = c.registro;
        ed_registromex->setText(QString::number(registromex));
        ui::mensagem(QString::fromUtf8(MSG_CONSULTA_NAO_GRAVADA), ui::MessageKind::Error, this);
        return false;
    }
    // gravaconsulta fills in the number, guide, TISS record and account, and they are copied back
    // into the form.
    registromex = c.registro;
    ed_registromex->setText(QString::number(registromex));
    ed_guia->setText(c.guia);
    ed_regtiss->setText(c.regtiss);
    contaurgencia = c.conta;
    if (c.tipo == QLatin1String("U"))
        ui::mensagem(QStringLiteral("Foi gerado uma conta de Urgência No. ") + c.conta, ui::MessageKind::Information,
                     this);
    // The guide question only makes sense once the guide report exists.
    if (janeladisponivel(QStringLiteral("Tfrmrelguiaconsulta")) &&
        !ui::confirma(QStringLiteral("Sair Sem imprimir a  Guia TISS ?"), this))
        bttissClick();
    return true;
}

ConsultaAvulsa Tfrmcadconsulta::coleta() const
{
    ConsultaAvulsa c;
    c.pc_mat = ed_codigo->text();
    c.pc_nome = ed_nome->text();
    c.data = ed_data->text();
    c.hora = ed_hora->text();
    // The kind letter is saved trimmed, as FormShow and the radios write it.
    c.tipo = ed_consret->text().trimmed();
    c.conv = ed_conv->text();
    c.setor = ed_setor->text();
    c.ccusto = ed_ccusto->text();
    c.medico = ed_medico->text();
    c.contato = ed_contato->text();
    c.matconv = ed_matconv->text();
    c.plano = ed_plano->text();
    c.validade = ed_valid->text();
    c.guia = ed_guia->text();
    c.senha = ed_senha->text();
    c.regtiss = ed_regtiss->text();
    c.cns = ed_cns->text();
    c.descricao = ed_desc->text();
    c.faturaretorno = ed_faturaretorno->text();
    c.urgencia = ed_urgencia->text();
    // Returns the code of the first checked radio in the list, or the default when none is
    // checked; for example op_tpc gives "G" and op_t gives "T".
    const auto codigo = [](std::initializer_list<std::pair<QRadioButton*, const char*>> l, const char* padrao) {
        for (const auto& [r, v] : l)
            if (r->isChecked())
                return QString::fromLatin1(v);
        return QString::fromLatin1(padrao);
    };
    c.tpconsulta = codigo({{op_cs1, "1"}, {op_cs2, "2"}, {op_cs3, "3"}}, "1");
    c.indacidente = codigo({{op_i0, "0"}, {op_i1, "1"}, {op_i2, "2"}}, "2");
    c.tempodoenca = ed_tempo->text();
    c.tempodoencaunid = codigo({{op_t, "T"}, {op_m, "M"}, {op_d, "D"}}, "D");
    c.tpdoenca = codigo({{op_tpa, "A"}, {op_tpc, "G"}}, "A");
    c.tpsaida = codigo({{op_sd1, "1"}, {op_sd2, "2"}, {op_sd3, "3"}, {op_sd4, "4"}, {op_sd5, "5"}}, "5");
    c.numero = ed_numero->text();
    // The price is the one computed by the last insurer exit, not computed again here.
    c.preco = preco;
    return c;
}

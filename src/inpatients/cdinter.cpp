/*
 * Registers a hospital admission: the patient is looked up or entered as new, then their personal
 * data, the admission's doctor, insurer, cost centre, bed and up to four procedures are filled in,
 * along with a free text prefilled with headings. Fields check themselves when left. Lookup
 * buttons open consult windows that return a code through the session's retcodigo, and leaving the
 * code field then puts its name in the label beside it. Saving packs every field into an
 * Internacao and runs verificainternacao, confereinternacao and gravainternacao in turn. On
 * success it opens the record printout with the new record number and name, then clears the form.
 */
#include "inpatients/cdinter.h"
#include "platform/ui/limite.h"

#include "foundation/janelas.h"
#include "foundation/princip.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "foundation/regras/sessao.h"
#include "foundation/regras/validadores.h"
#include "inpatients/regras/ocupacaoleito.h"
#include "inpatients/regras/movimentos.h"
#include "patients/regras/paciente.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/botao.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"
#include "platform/ui/grupos.h"
#include "platform/ui/keyfilter.h"
#include "platform/ui/memo.h"
#include "platform/ui/texto.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The characters the numeric code fields accept.
const QString kDigitos = QStringLiteral("0123456789");
// The characters ed_docto accepts, matched exactly as written here.
const QString kAutorizacao = QStringLiteral("12345678901234567890ABCDEFGHIJLMNOPQRSTUVXZKY");

}  // namespace

Tfrmcadinternacao::Tfrmcadinternacao(QWidget* parent) : ui::Janela(parent)
{
    setObjectName(QStringLiteral("frmcadinternacao"));
    setWindowTitle(QStringLiteral("Cadastro das Internações"));
    auto* raiz = new QVBoxLayout(this);

    // Only the characters of `aceitos`, as written there, may be typed in `e`.
    auto aceita = [](ui::Edit* e, const QString& aceitos) {
        new ui::KeyFilter(e, aceitos);
        // The field is returned so each creation can be wrapped in a single expression.
        return e;
    };
    ui::LinhasEmGrade gi(ui::gradeEmGrupo(this, QStringLiteral("Identificação do Paciente"), raiz), 3);
    ed_codigo = aceita(ui::edit(this, "ed_codigo", {.maximo = 6}), kDigitos);
    // Read-only: the code arrives only from the patient lookup or from carregapaciente, never from
    // typing.
    ed_codigo->setReadOnly(true);
    btconsultar = ui::botao(this, "btconsultar", QStringLiteral("&Consultar &Paciente"));
    btcad = ui::botao(this, "btcad", QStringLiteral("&Cadastrar"));
    gi.poe(QStringLiteral("Código"), ed_codigo, {btconsultar, btcad});
    // The length limit comes from larguracampo for the pc_nome column, as it does for the address,
    // phone and mother's name fields below.
    ed_nome = ui::edit(this, "ed_nome", {.maximo = larguracampo(QStringLiteral("pc_nome")), .maiusculas = true});
    gi.poe(QStringLiteral("Nome do Paciente"), ed_nome);
    ed_data = ui::edit(new ui::DateField(this), "ed_data");
    ed_hora = new ui::TimeField(this);
    ed_hora->setObjectName(QStringLiteral("ed_hora"));
    gi.poe(QStringLiteral("Data"), ed_data);
    gi.poe(QStringLiteral("Hora"), ed_hora);
    lb_ultpront = ui::rotulo(this, "lb_ultpront", 120);
    lb_codprt = ui::rotulo(this, "lb_codprt", 120);
    gi.poe(QStringLiteral("Último Prontuário"), lb_ultpront);
    gi.poe(QStringLiteral("Código do Prontuário"), lb_codprt);

    ui::LinhasEmGrade gp(ui::gradeEmGrupo(this, QStringLiteral("Dados do Paciente"), raiz), 4);
    ed_end = ui::edit(this, "ed_end", {.maximo = larguracampo(QStringLiteral("pc_end"))});
    ed_bairro = ui::edit(this, "ed_bairro", {.maximo = 20});
    ed_cidade = ui::edit(this, "ed_cidade", {.maximo = 20});
    ed_uf = ui::edit(this, "ed_uf", {.maximo = 2, .maiusculas = true});
    ed_cep = aceita(ui::edit(this, "ed_cep", {.maximo = 8}), kDigitos);
    // Sex accepts only F or M, civil status only C, D, S or V, and these letters are forced to
    // upper case.
    ed_sexo = aceita(ui::edit(this, "ed_sexo", {.maximo = 1, .maiusculas = true}), QStringLiteral("FM"));
    ed_ecivil = aceita(ui::edit(this, "ed_ecivil", {.maximo = 1}), QStringLiteral("CDSV"));
    cbecivil = new QComboBox(this);
    cbecivil->setObjectName(QStringLiteral("cbecivil"));
    cbecivil->addItems({QStringLiteral("C - casado"), QStringLiteral("S-  solteiro"),
                        QStringLiteral("D - desquitado/sepado"), QStringLiteral("V -  Viuvo")});
    cbecivil->setAccessibleName(QStringLiteral("E.Civil"));
    ed_nat = ui::edit(this, "ed_nat", {.maximo = 2});
    ed_cor = ui::edit(this, "ed_cor", {.maximo = 6});
    ed_prof = ui::edit(this, "ed_prof", {.maximo = 15});
    ed_fone = ui::edit(this, "ed_fone", {.maximo = larguracampo(QStringLiteral("pc_fone"))});
    ed_loctrab = ui::edit(this, "ed_loctrab", {.maximo = 30});
    ed_ident = ui::edit(this, "ed_ident", {.maximo = 20});
    ed_cpf = aceita(ui::edit(this, "ed_cpf", {.maximo = 11}), kDigitos);
    ed_email = ui::edit(this, "ed_email", {.maximo = 40});
    ed_resp = ui::edit(this, "ed_resp", {.maximo = 35});
    ed_pai = ui::edit(this, "ed_pai", {.maximo = 35});
    ed_mae = ui::edit(this, "ed_mae", {.maximo = larguracampo(QStringLiteral("pc_mae"))});
    ed_medpac = ui::edit(this, "ed_medpac", {.maximo = 35});
    ed_dtnas = ui::edit(new ui::DateField(this), "ed_dtnas");
    ed_segurad = ui::edit(this, "ed_segurad", {.maximo = 35});
    // Only the four condition codes that the legend next to the field explains.
    ed_condpc = aceita(ui::edit(this, "ed_condpc", {.maximo = 1}), QStringLiteral("2468"));
    ed_escola = aceita(ui::edit(this, "ed_escola", {.maximo = 1}), QStringLiteral("123"));
    cbescola = new QComboBox(this);
    cbescola->setObjectName(QStringLiteral("cbescola"));
    cbescola->addItems(
        {QStringLiteral("1 - 1o. Grau"), QStringLiteral("2-  2o. Grau"), QStringLiteral("3 - Superior")});
    cbescola->setAccessibleName(QStringLiteral("Instrução"));
    gp.poe(QStringLiteral("Endereço"), ed_end);
    gp.poe(QStringLiteral("Bairro"), ed_bairro);
    gp.poe(QStringLiteral("Cidade"), ed_cidade);
    gp.poe(QStringLiteral("UF"), ed_uf);
    gp.poe(QStringLiteral("CEP"), ed_cep);
    gp.poe(QStringLiteral("Sexo"), ed_sexo);
    gp.poe(QStringLiteral("E.Civil"), ed_ecivil, {cbecivil});
    gp.poe(QStringLiteral("Natural."), ed_nat);
    gp.poe(QStringLiteral("Cor"), ed_cor);
    gp.poe(QStringLiteral("Profissão"), ed_prof);
    gp.poe(QStringLiteral("Telefone"), ed_fone);
    gp.poe(QStringLiteral("Local de Trabalho"), ed_loctrab);
    gp.poe(QStringLiteral("Identidade"), ed_ident);
    gp.poe(QStringLiteral("C.P.F."), ed_cpf);
    gp.poe(QStringLiteral("E-mail"), ed_email);
    gp.poe(QStringLiteral("Responsável"), ed_resp);
    gp.poe(QStringLiteral("Nome do Pai"), ed_pai);
    gp.poe(QStringLiteral("Nome da Mãe"), ed_mae);
    gp.poe(QStringLiteral("Médico do Paciente"), ed_medpac);
    gp.poe(QStringLiteral("Dt.Nascimento"), ed_dtnas);
    gp.poe(QStringLiteral("Nome do Segurado"), ed_segurad);
    auto* legenda = new QLabel(QStringLiteral("2 - Titular  4 - Conjuge  6 - Filho  8 - Outro Dependente"), this);
    gp.poe(QStringLiteral("Cond."), ed_condpc, {legenda});
    gp.poe(QStringLiteral("Instrução"), ed_escola, {cbescola});

    ui::LinhasEmGrade gd(ui::gradeEmGrupo(this, QStringLiteral("Dados Sobre a Internação"), raiz), 3);
    ed_vlcaucao = ui::edit(this, "ed_vlcaucao", {.maximo = 12});
    // Keys typed into the deposit are filtered by this window's eventFilter.
    ed_vlcaucao->installEventFilter(this);
    ed_medico = aceita(ui::edit(this, "ed_medico", {.maximo = 4}), kDigitos);
    ed_conv = aceita(ui::edit(this, "ed_conv", {.maximo = 2}), kDigitos);
    ed_matconv = aceita(ui::edit(this, "ed_matconv", {.maximo = 30}), kDigitos);
    ed_plconv = ui::edit(this, "ed_plconv", {.maximo = 30});
    ed_validconv = ui::edit(new ui::DateField(this), "ed_validconv");
    ed_docto = aceita(ui::edit(this, "ed_docto", {.maximo = 10, .maiusculas = true}), kAutorizacao);
    ed_guia = aceita(ui::edit(this, "ed_guia", {.maximo = 15}), kDigitos);
    ed_ccusto = aceita(ui::edit(this, "ed_ccusto", {.maximo = 2}), kDigitos);
    ed_acomod = aceita(ui::edit(this, "ed_acomod", {.maximo = 3}), kDigitos);
    ed_proced = aceita(ui::edit(this, "ed_proced", {.maximo = 4}), kDigitos);
    ed_proced2 = aceita(ui::edit(this, "ed_proced2", {.maximo = 4}), kDigitos);
    ed_proced3 = aceita(ui::edit(this, "ed_proced3", {.maximo = 4}), kDigitos);
    ed_proced4 = aceita(ui::edit(this, "ed_proced4", {.maximo = 4}), kDigitos);
    lb_medico = ui::rotulo(this, "lb_medico", 120);
    lb_conv = ui::rotulo(this, "lb_conv", 120);
    lb_ccusto = ui::rotulo(this, "lb_ccusto", 120);
    lb_acomod = ui::rotulo(this, "lb_acomod", 120);
    lb_proced = ui::rotulo(this, "lb_proced", 120);
    LB_PROCED2 = ui::rotulo(this, "LB_PROCED2", 120);
    lb_proced3 = ui::rotulo(this, "lb_proced3", 120);
    lb_proced4 = ui::rotulo(this, "lb_proced4", 120);
    pesqmedico = ui::botao(this, "pesqmedico", QStringLiteral("&1"));
    pesqproced = ui::botao(this, "pesqproced", QStringLiteral("&2"));
    pesqacomd = ui::botao(this, "pesqacomd", QStringLiteral("&3"));
    pesqccusto = ui::botao(this, "pesqccusto", QStringLiteral("&4"));
    pesqconv = ui::botao(this, "pesqconv", QStringLiteral("&5"));
    pesqproced2 = ui::botao(this, "pesqproced2", QStringLiteral("&6"));
    pesqproced3 = ui::botao(this, "pesqproced3", QStringLiteral("&7"));
    pesqproced4 = ui::botao(this, "pesqproced4", QStringLiteral("&8"));
    gd.poe(QStringLiteral("Valor da Caução"), ed_vlcaucao);
    gd.poe(QStringLiteral("Médico da Clínica"), ed_medico, {pesqmedico, lb_medico});
    gd.poe(QStringLiteral("Convênio"), ed_conv, {pesqconv, lb_conv});
    gd.poe(QStringLiteral("Matrícula do Convênio"), ed_matconv);
    gd.poe(QStringLiteral("Plano"), ed_plconv);
    gd.poe(QStringLiteral("Validade Carteira"), ed_validconv);
    gd.poe(QStringLiteral("Autorização"), ed_docto);
    gd.poe(QStringLiteral("Numero da GUIA"), ed_guia);
    gd.poe(QStringLiteral("Centro de Custo"), ed_ccusto, {pesqccusto, lb_ccusto});
    gd.poe(QStringLiteral("Acomodação"), ed_acomod, {pesqacomd, lb_acomod});
    gd.poe(QStringLiteral("Procedimento"), ed_proced, {pesqproced, lb_proced});
    gd.poe(QStringLiteral("Procedimento 02"), ed_proced2, {pesqproced2, LB_PROCED2});
    gd.poe(QStringLiteral("Procedimento 03"), ed_proced3, {pesqproced3, lb_proced3});
    gd.poe(QStringLiteral("Procedimento 04"), ed_proced4, {pesqproced4, lb_proced4});
    auto* rtexto = new QLabel(QStringLiteral("Informações Complementares"), this);
    ed_texto = new ui::Memo(this);
    ed_texto->setObjectName(QStringLiteral("ed_texto"));
    // The free text holds at most 1000 characters.
    ui::limitLength(ed_texto, 1000);
    ed_texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ed_texto->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #ffffe1; }"));
    ed_texto->setMaximumHeight(110);
    ui::rotula(rtexto, ed_texto);
    raiz->addWidget(rtexto);
    raiz->addWidget(ed_texto);

    auto* botoes = new QHBoxLayout;
    btgravar = ui::botao(this, "btgravar", QStringLiteral("&Gravar"));
    btlimpar = ui::botao(this, "btlimpar", QStringLiteral("&Limpar"));
    pacinternados = ui::botao(this, "pacinternados", QStringLiteral("Pacientes Internados"));
    consultapront = ui::botao(this, "consultapront", QStringLiteral("Consultar Prontuários"));
    emissaopront = ui::botao(this, "emissaopront", QStringLiteral("Emissão do Prontuário"));
    BitBtn1 = ui::botao(this, "BitBtn1", QStringLiteral("Situação Acomodação"));
    btsair = ui::botao(this, "btsair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btgravar, btlimpar, pacinternados, consultapront, emissaopront, BitBtn1, btsair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    // Without a close button in the frame, the window is left through Sair, which accepts.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // Openers of windows not built yet stay disabled.
    struct Abre {
        QPushButton* b;
        const char* classe;
    };
    // Each opener button is paired with the window class it opens; pesquisa, abrepapel and
    // executajanela open those same classes.
    for (const Abre& a :
         {Abre{btconsultar, "TFrmconsultapac"}, Abre{pesqmedico, "TFrmconsultaresp"},
          Abre{pesqproced, "TFrmconsultaproced"}, Abre{pesqproced2, "TFrmconsultaproced"},
          Abre{pesqproced3, "TFrmconsultaproced"}, Abre{pesqproced4, "TFrmconsultaproced"},
          Abre{pesqacomd, "TFrmconsultaacomod"}, Abre{pesqccusto, "TFrmconsultacc"}, Abre{pesqconv, "TFrmconsultaconv"},
          Abre{pacinternados, "Tfrmpacinternado"}, Abre{consultapront, "TFrmconsultapront"},
          Abre{emissaopront, "Tfrmemissaopront"}, Abre{BitBtn1, "Tfrmsituacaoacomodacao"}})
        a.b->setEnabled(janeladisponivel(QString::fromLatin1(a.classe)));

    connect(btconsultar, &QPushButton::clicked, this, &Tfrmcadinternacao::btconsultarClick);
    connect(btcad, &QPushButton::clicked, this, &Tfrmcadinternacao::btcadClick);
    connect(btgravar, &QPushButton::clicked, this, &Tfrmcadinternacao::btgravarClick);
    connect(btlimpar, &QPushButton::clicked, this, &Tfrmcadinternacao::btlimparClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::accept);
    connect(pesqmedico, &QPushButton::clicked, this,
            [this] { pesquisa(QStringLiteral("TFrmconsultaresp"), ed_medico); });
    connect(pesqproced, &QPushButton::clicked, this,
            [this] { pesquisa(QStringLiteral("TFrmconsultaproced"), ed_proced); });
    connect(pesqproced2, &QPushButton::clicked, this,
            [this] { pesquisa(QStringLiteral("TFrmconsultaproced"), ed_proced2); });
    connect(pesqproced3, &QPushButton::clicked, this,
            [this] { pesquisa(QStringLiteral("TFrmconsultaproced"), ed_proced3); });
    connect(pesqproced4, &QPushButton::clicked, this,
            [this] { pesquisa(QStringLiteral("TFrmconsultaproced"), ed_proced4); });
    connect(pesqacomd, &QPushButton::clicked, this,
            [this] { pesquisa(QStringLiteral("TFrmconsultaacomod"), ed_acomod); });
    connect(pesqccusto, &QPushButton::clicked, this, [this] { pesquisa(QStringLiteral("TFrmconsultacc"), ed_ccusto); });
    connect(pesqconv, &QPushButton::clicked, this, [this] { pesquisa(QStringLiteral("TFrmconsultaconv"), ed_conv); });
    // These three open their windows through abrepapel, which sets the session's papel first;
    // Situação Acomodação opens its window directly.
    connect(pacinternados, &QPushButton::clicked, this, [this] { abrepapel(QStringLiteral("Tfrmpacinternado")); });
    connect(consultapront, &QPushButton::clicked, this, [this] { abrepapel(QStringLiteral("TFrmconsultapront")); });
    connect(emissaopront, &QPushButton::clicked, this, [this] { abrepapel(QStringLiteral("Tfrmemissaopront")); });
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { executajanela(QStringLiteral("Tfrmsituacaoacomodacao"), {}, this); });

    connect(ed_codigo, &ui::Edit::exited, this, &Tfrmcadinternacao::ed_codigoExit);
    // The name loses its accents and its outer spaces when the field is left.
    connect(ed_nome, &ui::Edit::exited, this, [this] { ed_nome->setText(tiraacentos(ed_nome->text()).trimmed()); });
    connect(ed_data, &ui::Edit::exited, this, &Tfrmcadinternacao::ed_dataExit);
    connect(ed_hora, &ui::Edit::exited, this, &Tfrmcadinternacao::ed_horaExit);
    connect(ed_dtnas, &ui::Edit::exited, this, &Tfrmcadinternacao::ed_dtnasExit);
    connect(ed_validconv, &ui::Edit::exited, this, &Tfrmcadinternacao::ed_validconvExit);
    connect(ed_cpf, &ui::Edit::exited, this, &Tfrmcadinternacao::ed_cpfExit);
    connect(ed_uf, &ui::Edit::exited, this, &Tfrmcadinternacao::ed_ufExit);
    connect(ed_matconv, &ui::Edit::exited, this, &Tfrmcadinternacao::cartaoExit);
    connect(ed_docto, &ui::Edit::exited, this, &Tfrmcadinternacao::cartaoExit);
    connect(ed_acomod, &ui::Edit::exited, this, &Tfrmcadinternacao::ed_acomodExit);
    // A click on the deposit field empties it, so each value is typed afresh.
    connect(ed_vlcaucao, &ui::Edit::clicked, ed_vlcaucao, &QLineEdit::clear);
    // Every code field's exit looks its code up in its catalogue and writes the name into its
    // label; the four procedure fields share kCodigoProcedimento. The catalogue is captured by
    // pointer to its global.
    for (auto [campo, rot, codigo] :
         {std::tuple{ed_medico, lb_medico, &kCodigoMedico}, std::tuple{ed_conv, lb_conv, &kCodigoConvenio},
          std::tuple{ed_ccusto, lb_ccusto, &kCodigoCentroCusto}, std::tuple{ed_proced, lb_proced, &kCodigoProcedimento},
          std::tuple{ed_proced2, LB_PROCED2, &kCodigoProcedimento},
          std::tuple{ed_proced3, lb_proced3, &kCodigoProcedimento},
          std::tuple{ed_proced4, lb_proced4, &kCodigoProcedimento}}) {
        connect(campo, &ui::Edit::exited, this, [this, campo, rot, codigo] { buscacodigo(campo, *codigo, rot); });
    }

    // Enter and the arrows move between the fields; a few fields jump ahead, the dates stay put.
    auto* navegador = new ui::Navigator(this);
    navegador->add({ed_codigo, ed_end,    ed_bairro,  ed_cidade, ed_uf,        ed_cep,     ed_sexo,   ed_ecivil,
                    ed_nat,    ed_cor,    ed_prof,    ed_fone,   ed_loctrab,   ed_ident,   ed_cpf,    ed_email,
                    ed_resp,   ed_pai,    ed_mae,     ed_medpac, ed_dtnas,     ed_segurad, ed_condpc, ed_escola,
                    ed_medico, ed_conv,   ed_matconv, ed_plconv, ed_validconv, ed_docto,   ed_guia,   ed_ccusto,
                    ed_acomod, ed_proced, ed_proced2, ed_proced3});
    // Enter from the name skips the admission date and time and goes to the address; from the
    // deposit it goes to the doctor; from the last procedure it goes to Gravar.
    navegador->add(ed_nome, ui::Navigator::EnterOnly).jump(ed_nome, ed_end);
    navegador->add(ed_vlcaucao, ui::Navigator::EnterOnly).jump(ed_vlcaucao, ed_medico);
    navegador->add(ed_proced4, ui::Navigator::EnterOnly).jump(ed_proced4, btgravar);

    // Tab order runs code, name, admission date and time, then the form top to bottom, ending at
    // Gravar.
    setTabOrder(ed_codigo, ed_nome);
    QWidget* anterior = ed_nome;
    for (QWidget* w : std::initializer_list<QWidget*>{
             ed_data,   ed_hora,     ed_end,    ed_bairro, ed_cidade,  ed_uf,      ed_cep,       ed_sexo,
             ed_ecivil, ed_nat,      ed_cor,    ed_prof,   ed_fone,    ed_loctrab, ed_ident,     ed_cpf,
             ed_email,  ed_resp,     ed_pai,    ed_mae,    ed_medpac,  ed_dtnas,   ed_segurad,   ed_condpc,
             ed_escola, ed_vlcaucao, ed_medico, ed_conv,   ed_matconv, ed_plconv,  ed_validconv, ed_docto,
             ed_guia,   ed_ccusto,   ed_acomod, ed_proced, ed_proced2, ed_proced3, ed_proced4,   btgravar}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
}

// The headings prefilled in the free text. completo adds the deposit line before the complaints,
// so the list has nine lines when completo is true and eight otherwise; FormShow passes true and
// btlimparClick passes false.
QStringList Tfrmcadinternacao::modelotexto(bool completo)
{
    QStringList l = {QStringLiteral("Fator RH:"),
                     QStringLiteral("Em caso de Urgência Ligar para:"),
                     QStringLiteral("Observação da Admissão:"),
                     QStringLiteral("Origem do Paciente:"),
                     QStringLiteral("Documentos entregue na Admissão:"),
                     QStringLiteral("Acidente de Trânsito ?:"),
                     QStringLiteral("Código de Autorização do Convênio:")};
    if (completo)
        l << QStringLiteral("Valor da Caução: ");
    l << QStringLiteral("Principais Queixas:");
    return l;
}

// Only key presses whose text begins with a printable character reach the deposit rule; Backspace,
// arrows and the like pass to the field. A digit passes, and a comma or period inserts one comma
// only while none is present, so typing 12.5 gives 12,5 and a second period is swallowed. Any
// other printable key is swallowed.
bool Tfrmcadinternacao::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const QString t = k->text();
    if (t.isEmpty() || !t.at(0).isPrint())
        return QDialog::eventFilter(o, e);
    const QChar c = t.at(0);
    if (o == ed_vlcaucao) {
        if (c.isDigit())
            return false;
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            // The program's decimal comma, once.
            if (!ed_vlcaucao->text().contains(QLatin1Char(',')))
                ed_vlcaucao->insert(QStringLiteral(","));
            return true;
        }
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// FormShow runs on the first call only; later calls do nothing, so reopening never wipes what was
// typed.
void Tfrmcadinternacao::abertura()
{
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void Tfrmcadinternacao::FormShow()
{
    const QString codigo = ed_codigo->text();
    for (QLabel* l :
         {lb_codprt, lb_medico, lb_conv, lb_ccusto, lb_acomod, lb_proced, LB_PROCED2, lb_proced3, lb_proced4})
        l->clear();
    for (ui::Edit* e : findChildren<ui::Edit*>())
        e->clear();
    ed_codigo->setText(codigo);
    ed_proced->setText(QStringLiteral("0404"));
    try {
        const QDateTime agora = DM().dataservidor();
        ed_data->setValue(agora.date());
        ed_hora->setText(agora.time().toString(QStringLiteral("hh:mm")));
        lb_ultpront->setText(zerosesquerda(QString::number(DM().gerador(QStringLiteral("contador_prontuario"), 0)), 6));
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, this);
    }
    ui::setPlainText(ed_texto, modelotexto(true).join(QLatin1Char('\n')));
}

QString Tfrmcadinternacao::hoje() const { return text::dateText(hojesistema()); }

// Moves the focus to the child with that object name; the verification results name the field to
// return to this way.
void Tfrmcadinternacao::focaliza(const QString& campo)
{
    if (auto* w = findChild<QWidget*>(campo))
        w->setFocus();
}

// Resets the form to a new admission: condition 2, procedure 0404, the cost centre from the
// session's prm11 and the short headings. The date comes from the local clock and the time from
// horaservidor. The code field is emptied too.
void Tfrmcadinternacao::btlimparClick()
{
    for (ui::Edit* e : findChildren<ui::Edit*>())
        e->clear();
    ed_condpc->setText(QStringLiteral("2"));
    ed_proced->setText(QStringLiteral("0404"));
    for (QLabel* l : {lb_conv, lb_medico, lb_proced, lb_acomod, lb_ccusto, LB_PROCED2, lb_proced3, lb_proced4})
        l->clear();
    ui::setPlainText(ed_texto, modelotexto(false).join(QLatin1Char('\n')));
    ed_data->setValue(QDate::currentDate());
    ed_hora->setText(horaservidor());
    ed_ccusto->setText(sessao().prm11);
    btconsultar->setFocus();
}

// Starts a new patient: after the reset, the date is replaced with the session's datasis and the
// focus goes to the name.
void Tfrmcadinternacao::btcadClick()
{
    btlimparClick();
    ed_data->setText(sessao().datasis);
    ed_hora->setText(horaservidor());
    ed_nome->setFocus();
    ed_condpc->setText(QStringLiteral("2"));
    ed_ccusto->setText(sessao().prm11);
}

// An unknown code resets the whole form, the code field included, and focuses the name so a new
// patient can be typed. A birth date is shown only when it reads as valid and differs from
// text::kNoDate. datahora is true from the lookup and resets the admission date and time to the
// session date and the server time.
void Tfrmcadinternacao::carregapaciente(const QString& codigo, bool datahora)
{
    const std::optional<Paciente> p = lepaciente(codigo);
    if (!p) {
        btlimparClick();
        ed_nome->setFocus();
        return;
    }
    ed_codigo->setText(p->pc_mat);
    ed_nome->setText(p->pc_nome);
    ed_end->setText(p->pc_end);
    ed_bairro->setText(p->pc_bairro);
    ed_cidade->setText(p->pc_cidade);
    ed_uf->setText(p->pc_uf);
    ed_cep->setText(p->pc_cep);
    ed_ecivil->setText(p->pc_ecivil);
    ed_nat->setText(p->pc_nat);
    ed_cor->setText(p->pc_cor);
    ed_prof->setText(p->pc_prof);
    ed_fone->setText(p->pc_fone);
    ed_loctrab->setText(p->pc_loctrab);
    ed_ident->setText(p->pc_ident);
    ed_cpf->setText(p->pc_cpf);
    ed_sexo->setText(p->pc_sexo);
    const QDate nasc = text::readDate(p->pc_dtnas);
    if (nasc.isValid() && nasc != text::kNoDate)
        ed_dtnas->setValue(nasc);
    ed_resp->setText(p->pc_resp);
    ed_pai->setText(p->pc_pai);
    ed_mae->setText(p->pc_mae);
    ed_email->setText(p->pc_email);
    ed_medpac->setText(p->pc_medpac);
    ed_medico->setText(p->pc_medico);
    ed_conv->setText(p->pc_conv);
    ed_matconv->setText(p->pc_matconv);
    ed_plconv->setText(p->pc_plconv);
    if (datahora) {
        ed_data->setText(sessao().datasis);
        ed_hora->setText(horaservidor());
    }
}

// A cancelled lookup returns an empty code and leaves the form untouched.
void Tfrmcadinternacao::btconsultarClick()
{
    sessao().retcodigo.clear();
    executajanela(QStringLiteral("TFrmconsultapac"), {}, this);
    const QString codigo = sessao().retcodigo.trimmed();
    if (codigo.isEmpty())
        return;
    ed_codigo->setText(codigo);
    ed_codigo->setFocus();
    carregapaciente(codigo, true);
    ed_nome->setFocus();
}

// A blank code is skipped; otherwise it is padded by zerosesquerda to six places before loading,
// without touching the admission date or time.
void Tfrmcadinternacao::ed_codigoExit()
{
    if (ed_codigo->text().trimmed().isEmpty())
        return;
    ed_codigo->setText(zerosesquerda(ed_codigo->text(), 6));
    carregapaciente(ed_codigo->text(), false);
    ed_nome->setFocus();
}

// A bad admission date keeps its text and takes the focus back so it can be corrected; a blank one
// is simply cleared.
void Tfrmcadinternacao::ed_dataExit()
{
    if (ed_data->isEmpty()) {
        ed_data->clear();
        return;
    }
    if (!ed_data->isValid()) {
        ui::mensagem(QStringLiteral("Data de Admissão Inválida !"), ui::MessageKind::Warning, this);
        ed_data->setFocus();
    }
}

// The parsed value is preferred and the raw text used when that is empty. A valid time is written
// back in that form; an invalid one is warned about and cleared.
void Tfrmcadinternacao::ed_horaExit()
{
    const QString h = ed_hora->valueText().isEmpty() ? ed_hora->text() : ed_hora->valueText();
    if (!validahora(h)) {
        ui::mensagem(QStringLiteral("Hora Inválida !"), ui::MessageKind::Warning, this);
        ed_hora->clear();
        return;
    }
    ed_hora->setText(h);
}

// Birth after admission is only checked when the admission date is valid. Both failures keep the
// text and take the focus back.
void Tfrmcadinternacao::ed_dtnasExit()
{
    if (ed_dtnas->isEmpty()) {
        ed_dtnas->clear();
        return;
    }
    if (!ed_dtnas->isValid()) {
        ui::mensagem(QStringLiteral("Data de nascimento Inválida !"), ui::MessageKind::Warning, this);
        ed_dtnas->setFocus();
        return;
    }
    if (ed_data->isValid() && ed_dtnas->value() > ed_data->value()) {
        ui::mensagem(QStringLiteral("Data de Nascimento inferior a data do cadastro !"), ui::MessageKind::Warning,
                     this);
        ed_dtnas->setFocus();
    }
}

// checavalidade may rewrite the text, which is written back only when it changed; its result
// decides the warning and whether the focus returns.
void Tfrmcadinternacao::ed_validconvExit()
{
    QString t = ed_validconv->text();
    const ChecaValidade r = checavalidade(t, hoje());
    if (t != ed_validconv->text())
        ed_validconv->setText(t);
    if (!r.mensagem.isEmpty())
        ui::mensagem(r.mensagem, ui::MessageKind::Warning, this);
    if (r.voltafoco)
        ed_validconv->setFocus();
}

// checacpf may rewrite the number, but the rewritten text reaches the field only when a message
// comes back with it.
void Tfrmcadinternacao::ed_cpfExit()
{
    QString t = ed_cpf->text();
    const QString m = checacpf(t);
    if (m.isEmpty())
        return;
    ed_cpf->setText(t);
    ui::mensagem(m, ui::MessageKind::Warning, this);
}

// Same pattern for the state code: the text is written back only together with a warning.
void Tfrmcadinternacao::ed_ufExit()
{
    QString t = ed_uf->text();
    const QString m = checauf(t);
    if (m.isEmpty())
        return;
    ed_uf->setText(t);
    ui::mensagem(m, ui::MessageKind::Warning, this);
}

void Tfrmcadinternacao::cartaoExit()
{
    // The scheme of the insurer now in the field, not of the last one looked up.
    const QString conv = ed_conv->text().trimmed();
    // Nothing is checked until both the insurer and the card number are filled in. Both the card
    // and the authorization fields lead here.
    if (conv.isEmpty() || ed_matconv->text().isEmpty())
        return;
    QString numero = ed_matconv->text();
    const QString m = checacartao(numero, esquemaconvenio(conv));
    if (m.isEmpty())
        return;
    ed_matconv->setText(numero);
    ui::mensagem(m, ui::MessageKind::Warning, this);
}

// A blank field returns false and leaves the label alone. lecodigo may rewrite the value, which is
// written back before the result is checked. An unknown code puts the catalogue's naoexiste text
// in the label and empties the field. The return value tells ed_acomodExit whether the code
// exists.
bool Tfrmcadinternacao::buscacodigo(ui::Edit* campo, const CodigoCatalogo& codigo, QLabel* rotulo)
{
    if (campo->text().trimmed().isEmpty())
        return false;
    QString valor = campo->text();
    const std::optional<QString> nome = lecodigo(codigo, valor);
    campo->setText(valor);
    if (!nome) {
        rotulo->setText(QString::fromUtf8(codigo.naoexiste));
        campo->clear();
        return false;
    }
    rotulo->setText(*nome);
    return true;
}

// Only for an existing accommodation is its state read. estadoparaadmissao may refuse it, which
// clears the field, and may warn, independently of each other.
void Tfrmcadinternacao::ed_acomodExit()
{
    if (!buscacodigo(ed_acomod, kCodigoAcomodacao, lb_acomod))
        return;
    const std::optional<Acomodacao> a = leacomodacao(ed_acomod->text());
    if (!a)
        return;
    const EstadoAdmissao e = estadoparaadmissao(a->lt_estado);
    if (e.recusa)
        ed_acomod->clear();
    if (!e.mensagem.isEmpty())
        ui::mensagem(e.mensagem, ui::MessageKind::Warning, this);
}

// A cancelled lookup empties the field. The label gets its name only when the field, now focused,
// is left.
void Tfrmcadinternacao::pesquisa(const QString& classe, ui::Edit* campo)
{
    sessao().retcodigo.clear();
    executajanela(classe, {}, this);
    campo->setText(sessao().retcodigo);
    campo->setFocus();
}

// The session's papel is set to S before the window opens.
void Tfrmcadinternacao::abrepapel(const QString& classe)
{
    sessao().papel = QStringLiteral("S");
    executajanela(classe, {}, this);
}

// Every field is copied as shown, the code and name trimmed, and the free text taken whole.
void Tfrmcadinternacao::btgravarClick()
{
    Internacao i;
    i.pc_mat = ed_codigo->text().trimmed();
    i.pc_nome = ed_nome->text().trimmed();
    i.pc_end = ed_end->text();
    i.pc_bairro = ed_bairro->text();
    i.pc_cidade = ed_cidade->text();
    i.pc_uf = ed_uf->text();
    i.pc_cep = ed_cep->text();
    i.pc_ecivil = ed_ecivil->text();
    i.pc_sexo = ed_sexo->text();
    i.pc_nat = ed_nat->text();
    i.pc_cor = ed_cor->text();
    i.pc_prof = ed_prof->text();
    i.pc_fone = ed_fone->text();
    i.pc_loctrab = ed_loctrab->text();
    i.pc_ident = ed_ident->text();
    i.pc_cpf = ed_cpf->text();
    i.pc_email = ed_email->text();
    i.pc_resp = ed_resp->text();
    i.pc_pai = ed_pai->text();
    i.pc_mae = ed_mae->text();
    i.pc_medpac = ed_medpac->text();
    i.pc_medico = ed_medico->text();
    i.pc_conv = ed_conv->text();
    i.pc_matconv = ed_matconv->text();
    i.pc_plconv = ed_plconv->text();
    i.pc_dtnas = ed_dtnas->text();
    i.pc_validconv = ed_validconv->text();
    i.pc_segurad = ed_segurad->text();
    i.pc_condpc = ed_condpc->text();
    i.pc_guia = ed_guia->text();
    i.pc_autorizacao = ed_docto->text();
    i.pc_escola = ed_escola->text();
    i.pc_ccusto = ed_ccusto->text();
    i.pc_acomod = ed_acomod->text();
    i.pc_dtadm = ed_data->text();
    i.pc_hradm = ed_hora->text();
    i.pc_proced = ed_proced->text();
    i.pc_proced2 = ed_proced2->text();
    i.pc_proced3 = ed_proced3->text();
    i.pc_proced4 = ed_proced4->text();
    i.pc_vlcaucao = ed_vlcaucao->text();
    i.pc_texto = ui::plainText(ed_texto);

    // What leaving each field checks is asked again: a key that saves leaves none.
    std::optional<FalhaInternacao> falha = verificainternacao(i);
    // confereinternacao runs only after the checks without it pass; any database error there
    // becomes MSG_NAO_CADASTRADO with an empty field name.
    if (!falha) {
        try {
            falha = confereinternacao(i, hoje());
        } catch (const db::DbError&) {
            falha = FalhaInternacao{QString::fromUtf8(MSG_NAO_CADASTRADO), QString()};
        }
    }
    if (falha) {
        ui::mensagem(falha->mensagem, ui::MessageKind::Warning, this);
        focaliza(falha->campo);
        return;
    }
    if (ed_vlcaucao->text().trimmed().isEmpty())
        ed_vlcaucao->setText(QStringLiteral("0"));
    const ResultadoInternacao r = gravainternacao(i);
    // A record number that comes back is shown even if the save then reports failure.
    if (!r.pc_pront.isEmpty())
        lb_codprt->setText(r.pc_pront);
    // A failed save keeps the form as typed so it can be tried again.
    if (!r.gravada()) {
        ui::mensagem(r.mensagem, ui::MessageKind::Error, this);
        return;
    }
    // The name is taken before the form is cleared, and the callback fills the printout window's
    // record and name fields before it runs.
    const QString nome = ed_nome->text();
    executajanela(
        QStringLiteral("Tfrmemissaopront"),
        [&](QDialog& d) {
            definetexto(d, QStringLiteral("ed_prontpac"), r.pc_pront);
            definetexto(d, QStringLiteral("lb_nome"), nome);
        },
        this);
    {
        // Saved by its accelerator, the field that had the focus was never left: its exit must not run
        // now on what was just saved (the bed now taken, say).
        const QSignalBlocker semsaida(focusWidget());
        btconsultar->setFocus();
    }
    // The form is reset for the next admission only after the printout window has returned.
    btlimparClick();
}

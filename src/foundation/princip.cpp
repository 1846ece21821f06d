/*
 * Builds the main desktop window: a table of items (place, menu, caption, object name, window
 * class, opener, visibility) drives the menu bar, toolbar and bottom panel. Each action or button
 * holds its own copy of its item and hands it to abre, which runs the item's opener over this
 * window. On first showing, FormShow fills the session defaults, loads the parameter row, shows
 * the shift line from the schedule text, and sets up the logged physician's stamp. One global
 * pointer exposes the window to hojesistema and other callers while it exists.
 */
#include "foundation/princip.h"

#include "foundation/janelas.h"
#include "foundation/parametros.h"
#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "foundation/regras/usuarios.h"
#include "foundation/temas.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"
#include "platform/ui/acessivel.h"
#include "platform/ui/builders.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"
#include "platform/ui/texto.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Set by the constructor. The destructor clears it only while it still points at the dying window.
Tfrmprincipal* g_frmprincipal = nullptr;

const QString kMsgMedico = QStringLiteral("Acesso somente para médico");

// Passes when the session has a professional code (`usresp`). Otherwise it warns and stops the
// caller.
bool somedico()
{
    if (!sessao().usresp.isEmpty())
        return true;
    ui::mensagem(kMsgMedico, ui::MessageKind::Warning);
    return false;
}

// Opener with no preparation. Whether the window opened is not checked.
std::function<void(QWidget*)> simples(const QString& classe)
{
    return [classe](QWidget* pai) { executajanela(classe, {}, pai); };
}

std::function<void(QWidget*)> desco(const QString& classe)
{
    // The desks opened from here stay on the logged professional.
    return [classe](QWidget* pai) {
        if (!somedico())
            return;
        executajanela(
            classe, [](QDialog& d) { habilita(d, QStringLiteral("btmedico"), false); }, pai);
    };
}

std::function<void(QWidget*)> compapel(const QString& classe)
{
    // Sets `papel` to "N" on every click before opening, whatever an earlier window left in it.
    return [classe](QWidget* pai) {
        sessao().papel = QStringLiteral("N");
        executajanela(classe, {}, pai);
    };
}

std::function<void(QWidget*)> pedido(const QString& classe, const QString& tipo)
{
    // One window class serves both kinds: the items below pass "P" or "D", and it is written into
    // "lb_tipo" before the window shows.
    return [classe, tipo](QWidget* pai) {
        executajanela(
            classe, [tipo](QDialog& d) { definetexto(d, QStringLiteral("lb_tipo"), tipo); }, pai);
    };
}

std::function<void(QWidget*)> planilha(const QString& modo)
{
    // The mode word rides in `retcodigo` while the spreadsheet runs. It is cleared afterwards so
    // it is not left there once the spreadsheet closes.
    return [modo](QWidget* pai) {
        sessao().retcodigo = modo;
        executajanela(QStringLiteral("Tfrmplanilha"), {}, pai);
        sessao().retcodigo.clear();
    };
}

// Component names of the top-level menus, as the other modules of the suite know them.
QString nomemenuprincipal(const QString& legenda)
{
    static const QMap<QString, QString> nomes{
        {QStringLiteral("Acom&panhamento"), QStringLiteral("Acompanhamento1")},
        {QStringLiteral("Consultas"), QStringLiteral("Consultas1")},
        {QStringLiteral("Captura"), QStringLiteral("Captura1")},
        {QStringLiteral("Agendas"), QStringLiteral("Agendas1")},
        {QStringLiteral("Funções"), QStringLiteral("Funcoes1")},
        {QStringLiteral("Pedidos"), QStringLiteral("Pedidos1")},
    };
    // A caption not in the map becomes its own object name unchanged.
    return nomes.value(legenda, legenda);
}

}  // namespace

// Null before the main window is built and after it is destroyed.
Tfrmprincipal* frmprincipal() { return g_frmprincipal; }

Tfrmprincipal::Tfrmprincipal(QWidget* parent) : ui::Janela(parent)
{
    g_frmprincipal = this;
    setObjectName(QStringLiteral("frmprincipal"));
    setWindowTitle(QStringLiteral("Tarvelo  QUENOR  (Módulo de Atendimento Clínico)"));
    setWindowState(Qt::WindowMaximized);
    // The item table must exist before montatela, which walks it to create the actions and
    // buttons.
    montaitens();
    montatela();
}

Tfrmprincipal::~Tfrmprincipal()
{
    // Guards against nulling a pointer that already refers to a newer main window.
    if (g_frmprincipal == this)
        g_frmprincipal = nullptr;
}

void Tfrmprincipal::montaitens()
{
    // Items are appended in the order they show: top-level menus appear in the order their first
    // item is met, and buttons keep this order on the toolbar and panel.
    auto item = [this](const QString& lugar, const QString& menu, const QString& legenda, const QString& nome,
                       const QString& janela, std::function<void(QWidget*)> abre, bool visivel = true) {
        m_itens.append({lugar, menu, legenda, nome, janela, std::move(abre), visivel});
    };
    // A separator is a menu item with caption "-", no window and no opener; montatela turns it
    // into a separator action that keeps the given name.
    auto sep = [&](const QString& menu, const QString& nome) {
        item(QStringLiteral("menu"), menu, QStringLiteral("-"), nome, QString(), {});
    };
    const QString m1 = QStringLiteral("Acom&panhamento");
    const QString m = QStringLiteral("menu");
    item(m, m1, QStringLiteral("Atendimento do Paciente"), QStringLiteral("AtendimentodoPaciente1"),
         QStringLiteral("Tfrmatendpaciente3"), desco(QStringLiteral("Tfrmatendpaciente3")));
    item(m, m1, QStringLiteral("Atendimento Externo"), QStringLiteral("AtendimentoExterno1"),
         QStringLiteral("Tfrmatendclinicourgencia"), simples(QStringLiteral("Tfrmatendclinicourgencia")));
    // Selects option "op_h" before showing when the dialog has it; otherwise the window opens
    // unchanged.
    item(m, m1, QStringLiteral("Emissão da Conta Ambulatorial"), QStringLiteral("EmissaodaContaAmbulatorial1"),
         QStringLiteral("Tfrmemissaocontaambulatorial"), [](QWidget* pai) {
             executajanela(
                 QStringLiteral("Tfrmemissaocontaambulatorial"),
                 [](QDialog& d) {
                     if (auto* op = d.findChild<QRadioButton*>(QStringLiteral("op_h")))
                         op->setChecked(true);
                 },
                 pai);
         });
    sep(m1, QStringLiteral("N1"));
    item(m, m1, QStringLiteral("Edição de Imagens"), QStringLiteral("EdicaodeImagens1"), QStringLiteral("Tfrmimagens"),
         simples(QStringLiteral("Tfrmimagens")));
    item(m, m1, QStringLiteral("Últimas Consultas Realizadas"), QStringLiteral("UltimasConsultasRealizadas1"),
         QStringLiteral("Tfrmultimosproced"), compapel(QStringLiteral("Tfrmultimosproced")));
    item(m, m1, QStringLiteral("Pacientes x Procedimentos(consultas)"), QStringLiteral("PacientesxProcedimentos1"),
         QStringLiteral("Tfrmprocedpaciente"), compapel(QStringLiteral("Tfrmprocedpaciente")));
    item(m, m1, QStringLiteral("Emissão do Receituário"), QStringLiteral("EmissaodoReceituario1"),
         QStringLiteral("Tfrmreceita"), simples(QStringLiteral("Tfrmreceita")));
    item(m, m1, QStringLiteral("Histórico de Paciente/Prontuário"), QStringLiteral("HistoricodePacienteProntuario1"),
         QStringLiteral("Tfrmhistoricopaciente"), simples(QStringLiteral("Tfrmhistoricopaciente")));
    sep(m1, QStringLiteral("N2"));
    item(m, m1, QStringLiteral("Cadastro de Medicamentos do Receituário"), QStringLiteral("CadastrodeMedicamentos1"),
         QStringLiteral("Tfrmmedreceituario"), simples(QStringLiteral("Tfrmmedreceituario")));
    item(m, m1, QStringLiteral("Consultar Medicamentos"), QStringLiteral("ConsultarMedicamentos1"),
         QStringLiteral("Tfrmconmedreceituario"), simples(QStringLiteral("Tfrmconmedreceituario")));
    item(m, m1, QStringLiteral("Cadastro das Receitas"), QStringLiteral("CadastrodasReceitas1"),
         QStringLiteral("Tfrmcadreceitas"), simples(QStringLiteral("Tfrmcadreceitas")));
    item(m, m1, QStringLiteral("Cadastro de Modelos PDF"), QStringLiteral("CadastrodeModelosPDF1"),
         QStringLiteral("Tfrmcadrecpdf"), simples(QStringLiteral("Tfrmcadrecpdf")));
    item(m, m1, QStringLiteral("Modelos de Laudo"), QStringLiteral("ModelosdeLaudo1"),
         QStringLiteral("Tfrmcadmodelolaudovideo"), simples(QStringLiteral("Tfrmcadmodelolaudovideo")));
    sep(m1, QStringLiteral("N3"));
    item(m, m1, QStringLiteral("&Situação das Acomodações"), QStringLiteral("SituacaodasAcomodacoes1"),
         QStringLiteral("Tfrmatendpaciente7"), desco(QStringLiteral("Tfrmatendpaciente7")));
    sep(m1, QStringLiteral("N4"));
    // No window and no opener: the entry stays enabled but a click does nothing.
    item(m, m1, QStringLiteral("Prescrição Eletrônica"), QStringLiteral("PrescricaoEletronica1"), QString(), {});
    sep(m1, QStringLiteral("N5"));
    item(m, m1, QStringLiteral("Alterar Senha do Usuário"), QStringLiteral("AlterarSenhadoUsuario1"),
         QStringLiteral("Tfrmalterasenhausuario"), simples(QStringLiteral("Tfrmalterasenhausuario")));
    item(m, m1, QStringLiteral("Limite do Agendamento de consulta"), QStringLiteral("LimitedoAgendamento1"),
         QStringLiteral("Tfrmcadagendalimite"), simples(QStringLiteral("Tfrmcadagendalimite")));

    const QString m2 = QStringLiteral("Consultas");
    item(m, m2, QStringLiteral("Consultar Prontuários"), QStringLiteral("ConsultarProntuarios1"),
         QStringLiteral("Tfrmpacinternado"), simples(QStringLiteral("Tfrmpacinternado")));
    item(m, m2, QStringLiteral("Convênios"), QStringLiteral("Convenios1"), QStringLiteral("TFrmconsultaconv"),
         simples(QStringLiteral("TFrmconsultaconv")));
    item(m, m2, QStringLiteral("Exames"), QStringLiteral("Exames1"), QStringLiteral("TFrmconsultaexame"),
         simples(QStringLiteral("TFrmconsultaexame")));
    item(m, m2, QStringLiteral("Procedimentos"), QStringLiteral("Procedimentos1"), QStringLiteral("TFrmconsultaproced"),
         simples(QStringLiteral("TFrmconsultaproced")));
    item(m, m2, QStringLiteral("Médicos"), QStringLiteral("Medicos1"), QStringLiteral("TFrmconsultaresp"),
         simples(QStringLiteral("TFrmconsultaresp")));
    item(m, m2, QStringLiteral("Situação das Acomodações"), QStringLiteral("SituacaodasAcomodacoes2"),
         QStringLiteral("Tfrmsituacaoacomodacao"), simples(QStringLiteral("Tfrmsituacaoacomodacao")));
    item(m, m2, QStringLiteral("Consultar DIagnósticos (CID)"), QStringLiteral("ConsultarDiagnosticos1"),
         QStringLiteral("TFrmconsultadiagnostico"), simples(QStringLiteral("TFrmconsultadiagnostico")));
    item(m, m2, QStringLiteral("Consultar Tabelas Referenciais"), QStringLiteral("ConsultarTabelasReferenciais1"),
         QStringLiteral("TFrmconsultatabelaexternausuario"),
         simples(QStringLiteral("TFrmconsultatabelaexternausuario")));
    item(m, m2, QStringLiteral("Fluxo do Paciente"), QStringLiteral("FluxodoPaciente1"), QString(), {});
    item(m, m2, QStringLiteral("Prontuários Digitalizados"), QStringLiteral("ProntuariosDigitalizados1"),
         QStringLiteral("Tfrmprontdigitalizado"), simples(QStringLiteral("Tfrmprontdigitalizado")));

    const QString m3 = QStringLiteral("Captura");
    item(m, m3, QStringLiteral("Laudo via Captura por Requisição"), QStringLiteral("LaudoviaCapturaporRequisicao1"),
         QStringLiteral("Tfrmcadlaudovideoimagem"), [](QWidget* pai) {
             // A user without a professional code is warned but still gets the window, with its
             // save button "btgravar" hidden.
             const bool medico = !sessao().usresp.isEmpty();
             if (!medico)
                 ui::mensagem(QStringLiteral("Para capturar imagem, o usuário deverá ser médico"));
             executajanela(
                 QStringLiteral("Tfrmcadlaudovideoimagem"),
                 [medico](QDialog& d) {
                     if (!medico)
                         mostra(d, QStringLiteral("btgravar"), false);
                 },
                 pai);
         });
    // Kept in the table but never shown.
    item(m, m3, QStringLiteral("Laudo via Captura por Agendamento"), QStringLiteral("LaudoviaCapturaporAgendamento1"),
         QString(), {}, false);
    sep(m3, QStringLiteral("N6"));
    item(m, m3, QStringLiteral("Excluir Laudo da Requisição"), QStringLiteral("ExcluirLaudodaRequisicao1"),
         QStringLiteral("Tfrmexclaudovideo"), simples(QStringLiteral("Tfrmexclaudovideo")));
    sep(m3, QStringLiteral("N7"));
    item(m, m3, QStringLiteral("Laudar Exames já Realizados"), QStringLiteral("LaudarExamesjaRealizados1"),
         QStringLiteral("Tfrmlaudarexamesrealizados"), [](QWidget* pai) {
             // The warning does not stop the window from opening unchanged.
             if (sessao().usresp.isEmpty())
                 ui::mensagem(QStringLiteral("Para laudar, somente se o usuário for médico"));
             executajanela(QStringLiteral("Tfrmlaudarexamesrealizados"), {}, pai);
         });
    item(m, m3, QStringLiteral("Cadastro de Modelos de Laudos"), QStringLiteral("CadastrodeModelosdeLaudos1"),
         QStringLiteral("Tfrmcadmodelolaudovideo"), simples(QStringLiteral("Tfrmcadmodelolaudovideo")));

    const QString m4 = QStringLiteral("Agendas");
    item(m, m4, QStringLiteral("Agenda de Cirurgias"), QStringLiteral("AgendadeCirurgias1"),
         QStringLiteral("Tfrmagendacirurgia"), simples(QStringLiteral("Tfrmagendacirurgia")));
    item(m, m4, QStringLiteral("Agenda de Marcação de Consultas"), QStringLiteral("AgendadeMarcacaodeConsultas1"),
         QString(), {});
    sep(m4, QStringLiteral("N8"));
    item(m, m4, QStringLiteral("Agenda de Compromissos"), QStringLiteral("AgendadeCompromissos1"),
         QStringLiteral("Tfrmagendacompromisso"), simples(QStringLiteral("Tfrmagendacompromisso")));
    item(m, m4, QStringLiteral("Agenda Telefônicas"), QStringLiteral("AgendaTelefonicas1"),
         QStringLiteral("TFrmconsultaagendatelefonica"), simples(QStringLiteral("TFrmconsultaagendatelefonica")));
    item(m, m4, QStringLiteral("Agenda Médica"), QStringLiteral("AgendaMedica1"), QString(), {});

    const QString m5 = QStringLiteral("Funções");
    item(m, m5, QStringLiteral("Cadastro de Formulários"), QStringLiteral("CadastrodeFormularios1"),
         QStringLiteral("Tfrmcadformulario"), simples(QStringLiteral("Tfrmcadformulario")));
    item(m, m5, QStringLiteral("Parametros"), QStringLiteral("Parametros1"), QStringLiteral("Tfrmparametros"),
         simples(QStringLiteral("Tfrmparametros")));

    const QString m6 = QStringLiteral("Pedidos");
    item(m, m6, QStringLiteral("Fazer pedido"), QStringLiteral("Fazerpedido1"), QStringLiteral("Tfrmpedidousuario"),
         pedido(QStringLiteral("Tfrmpedidousuario"), QStringLiteral("P")));
    item(m, m6, QStringLiteral("Acerto do Pedido"), QStringLiteral("AcertodoPedido1"),
         QStringLiteral("Tfrmpedidousuarioacerto"),
         pedido(QStringLiteral("Tfrmpedidousuarioacerto"), QStringLiteral("P")));
    item(m, m6, QStringLiteral("Emissão do Pedido"), QStringLiteral("EmissaodoPedido1"),
         QStringLiteral("Tfrmpedidoemissao"), simples(QStringLiteral("Tfrmpedidoemissao")));
    item(m, m6, QStringLiteral("Consultar Pedido"), QStringLiteral("ConsultarPedido1"),
         QStringLiteral("TFrmconsultapedido"), simples(QStringLiteral("TFrmconsultapedido")));
    sep(m6, QStringLiteral("N9"));
    item(m, m6, QStringLiteral("Devoluções"), QStringLiteral("Devolucoes1"), QStringLiteral("Tfrmpedidousuario"),
         pedido(QStringLiteral("Tfrmpedidousuario"), QStringLiteral("D")));
    item(m, m6, QStringLiteral("Acerto das Devoluções"), QStringLiteral("AcertodasDevolucoes1"),
         QStringLiteral("Tfrmpedidousuarioacerto"),
         pedido(QStringLiteral("Tfrmpedidousuarioacerto"), QStringLiteral("D")));

    // An empty menu name makes these actions sit directly on the menu bar.
    item(m, QString(), QStringLiteral("&?"), QStringLiteral("Ajuda1"), QStringLiteral("Tfrmajuda"),
         simples(QStringLiteral("Tfrmajuda")));
    // Both this entry and the toolbar "Sair" go through sairClick.
    item(m, QString(), QStringLiteral("&Sair"), QStringLiteral("Sair1"), QString(), [this](QWidget*) { sairClick(); });
    item(m, QString(), QStringLiteral("Chamado Técnico"), QStringLiteral("ChamadoTecnico1"),
         QStringLiteral("Tfrmchamadotecnico"), simples(QStringLiteral("Tfrmchamadotecnico")));

    const QString t = QStringLiteral("toolbar");
    item(t, QString(), QStringLiteral("&Agenda Médica"), QStringLiteral("btagendamedica"),
         QStringLiteral("Tfrmatendpaciente3"), desco(QStringLiteral("Tfrmatendpaciente3")));
    item(t, QString(), QStringLiteral("A&tendimento Externo"), QStringLiteral("btatendimentoexterno"),
         QStringLiteral("Tfrmatendclinicourgencia"), simples(QStringLiteral("Tfrmatendclinicourgencia")));
    item(t, QString(), QStringLiteral("&Histórico do Paciente"), QStringLiteral("bthistorico"),
         QStringLiteral("Tfrmhistoricopaciente"), simples(QStringLiteral("Tfrmhistoricopaciente")));
    item(t, QString(), QStringLiteral("Agenda consultas e exames"), QStringLiteral("btagendaconsultas"),
         QStringLiteral("Tfrmatendpaciente7"), desco(QStringLiteral("Tfrmatendpaciente7")));
    item(t, QString(), QStringLiteral("Agenda Telef."), QStringLiteral("btagendatelefonica"),
         QStringLiteral("TFrmconsultaagendatelefonica"), simples(QStringLiteral("TFrmconsultaagendatelefonica")));
    item(t, QString(), QStringLiteral("Alterar Senha"), QStringLiteral("btalterasenha"),
         QStringLiteral("Tfrmalterasenhausuario"), simples(QStringLiteral("Tfrmalterasenhausuario")));
    item(t, QString(), QStringLiteral("Sair"), QStringLiteral("btsair"), QString(), [this](QWidget*) { sairClick(); });

    const QString p = QStringLiteral("painel");
    item(p, QString(), QStringLiteral("Escala Hospitalar"), QStringLiteral("btescala"), QStringLiteral("Tfrmescala"),
         [](QWidget* pai) {
             // The text "ESCALA" is written to the session inside the preparation, just before
             // this window shows.
             executajanela(
                 QStringLiteral("Tfrmescala"), [](QDialog&) { sessao().rettexto = QStringLiteral("ESCALA"); }, pai);
         });
    item(p, QString(), QStringLiteral("Escala Consultórios"), QStringLiteral("btescalaconsultorios"),
         QStringLiteral("Tfrmplanilha"), planilha(QStringLiteral("CONS")));
    item(p, QString(), QStringLiteral("Agenda Médica"), QStringLiteral("btagendamedicapainel"),
         QStringLiteral("Tfrmagendamedica"), [](QWidget* pai) {
             // Opened with its save button disabled.
             executajanela(
                 QStringLiteral("Tfrmagendamedica"), [](QDialog& d) { habilita(d, QStringLiteral("btgravar"), false); },
                 pai);
         });
    item(p, QString(), QStringLiteral("Anotações médicas"), QStringLiteral("btanotacoes"),
         QStringLiteral("Tfrmanotacoes"), [this](QWidget* pai) {
             // The date is read from the window at click time, so it follows the date shown rather
             // than a value fixed at build time.
             const QString hoje = nmdatasis->text();
             executajanela(
                 QStringLiteral("Tfrmanotacoes"),
                 [hoje](QDialog& d) {
                     definetexto(d, QStringLiteral("ed_data"), hoje);
                     definetexto(d, QStringLiteral("ed_medico"), sessao().usresp);
                     definetexto(d, QStringLiteral("pesqmedico"), sessao().usresp);
                     // A line edit is made read-only so the physician code stays visible; any
                     // other kind of widget under that name is disabled instead.
                     if (auto* w = d.findChild<QLineEdit*>(QStringLiteral("pesqmedico")))
                         w->setReadOnly(true);
                     else
                         habilita(d, QStringLiteral("pesqmedico"), false);
                 },
                 pai);
         });
    item(p, QString(), QStringLiteral("Tabela particular"), QStringLiteral("bttabelaparticular"),
         QStringLiteral("Tfrmplanilha"), planilha(QStringLiteral("PART")));
    item(p, QString(), QStringLiteral("Button1"), QStringLiteral("Button1"), QStringLiteral("Tfrmeditorreceita"),
         simples(QStringLiteral("Tfrmeditorreceita")));
    // Hidden and inert: listed for componentes but never shown.
    item(p, QString(), QStringLiteral("Gerenciar Mensagens"), QStringLiteral("btmensagens"), QString(), {}, false);
}

void Tfrmprincipal::montatela()
{
    // The menu bar, toolbar and panel are filled from the item table in one pass.
    menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("ToolBar1"));
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* painelInferior = new QHBoxLayout;

    QMap<QString, QMenu*> menus;
    for (const ItemPrincipal& it : m_itens) {
        // An inert item (no window) stands enabled and does nothing; an item whose window is not in
        // this program is greyed.
        const bool disponivel = it.janela.isEmpty() || (it.abre && janeladisponivel(it.janela));
        if (it.lugar == QLatin1String("menu")) {
            QAction* a = nullptr;
            if (it.menu.isEmpty()) {
                a = menu->addAction(it.legenda);
            } else {
                // The reference into the map creates a submenu on the first item of each menu and
                // reuses it for the rest.
                QMenu*& sub = menus[it.menu];
                if (!sub) {
                    sub = menu->addMenu(it.menu);
                    sub->setObjectName(nomemenuprincipal(it.menu));
                }
                a = it.legenda == QLatin1String("-") ? sub->addSeparator() : sub->addAction(it.legenda);
            }
            a->setObjectName(it.nome);
            a->setVisible(it.visivel);
            // Separators keep their default enabled state.
            if (it.legenda != QLatin1String("-"))
                a->setEnabled(disponivel);
            // The lambda holds its own copy, so it does not depend on m_itens staying unchanged.
            const ItemPrincipal copia = it;
            connect(a, &QAction::triggered, this, [this, copia] { abre(copia); });
            // Keyed by object name; a repeated name would keep only the last action.
            m_acoes.insert(it.nome, a);
        } else {
            auto* b = new QPushButton(it.legenda, this);
            b->setObjectName(it.nome);
            b->setAutoDefault(false);
            b->setVisible(it.visivel);
            b->setEnabled(disponivel);
            // The mnemonic marker is dropped from the spoken name: "&Agenda Médica" is read as
            // "Agenda Médica".
            b->setAccessibleName(QString(it.legenda).remove(QLatin1Char('&')));
            const ItemPrincipal copia = it;
            connect(b, &QPushButton::clicked, this, [this, copia] { abre(copia); });
            if (it.lugar == QLatin1String("toolbar")) {
                b->setMinimumSize(140, 36);
                barra->addWidget(b);
            } else {
                // Every item that is not a menu or toolbar item goes to the bottom panel row.
                painelInferior->addWidget(b);
            }
            m_botoes.insert(it.nome, b);
        }
    }

    auto* info = new QFormLayout;
    // Each tuple pairs a member slot with its object name and caption. The read-only edit made for
    // it is stored through the pointer and added as a row of the info form.
    for (auto [e, nome, rotulo] : {std::tuple{&nmdatasis, "nmdatasis", QStringLiteral("Data ")},
                                   std::tuple{&nmempresa, "nmempresa", QStringLiteral("Empresa")},
                                   std::tuple{&nmusuario, "nmusuario", QStringLiteral("Usuário ")},
                                   std::tuple{&vesao, "vesao", QStringLiteral("Versão")}}) {
        *e = ui::linha(info, rotulo, ui::leitura(this, nome));
        ui::announceValue(*e, rotulo);
    }
    vesao->setText(QStringLiteral("10.0"));

    cbtema = new QComboBox(this);
    cbtema->setObjectName(QStringLiteral("cbtema"));
    cbtema->addItems(temas::nomes());
    auto* lt = new QLabel(QStringLiteral("Mudar tema"), this);
    ui::rotula(lt, cbtema);
    btgravartema = new QToolButton(this);
    btgravartema->setObjectName(QStringLiteral("btgravartema"));
    btgravartema->setText(QStringLiteral("Gravar tema"));
    btgravartema->setToolTip(QStringLiteral("Gravar tema"));
    btgravartema->setAccessibleName(QStringLiteral("Gravar tema"));
    btapagartema = new QToolButton(this);
    btapagartema->setObjectName(QStringLiteral("btapagartema"));
    btapagartema->setText(QStringLiteral("Apagar tema"));
    btapagartema->setToolTip(QStringLiteral("Apagar tema"));
    btapagartema->setAccessibleName(QStringLiteral("Apagar tema"));
    auto* linhaTema = new QHBoxLayout;
    linhaTema->addWidget(cbtema, 1);
    linhaTema->addWidget(btgravartema);
    linhaTema->addWidget(btapagartema);
    info->addRow(lt, linhaTema);
    // textActivated fires only on a user's choice, so mostratemaatual's setCurrentIndex does not
    // re-apply the theme.
    connect(cbtema, &QComboBox::textActivated, this, [](const QString& nome) { temas::aplica(nome); });
    // Saves under the logged user's code. A database error is shown here and not passed on; an
    // empty theme name is what "Apagar tema" stores.
    auto gravaTema = [this](const QString& tema) {
        try {
            usuarios::gravatema(sessao().uscodigo, tema);
        } catch (const db::DbError& e) {
            ui::mensagem(e.text(), ui::MessageKind::Error, this);
        }
    };
    connect(btgravartema, &QToolButton::clicked, this, [gravaTema] { gravaTema(temas::atual()); });
    connect(btapagartema, &QToolButton::clicked, this, [gravaTema] { gravaTema(QString()); });

    auto* marca = new QLabel(QStringLiteral("Quenor"), this);
    QFont f = marca->font();
    f.setPointSize(72);
    f.setBold(true);
    marca->setFont(f);
    marca->setStyleSheet(QStringLiteral("color: #c8c8c8;"));
    marca->setAlignment(Qt::AlignCenter);

    ed_plantao = new QLineEdit(this);
    ed_plantao->setObjectName(QStringLiteral("ed_plantao"));
    ed_plantao->setFrame(false);
    ui::announceValue(ed_plantao, QStringLiteral("Plantão"));
    QFont fp = ed_plantao->font();
    fp.setPixelSize(19);
    ed_plantao->setFont(fp);
    ed_plantao->setStyleSheet(QStringLiteral("color: maroon; background: transparent;"));
    // Holds the full schedule text hidden; FormShow fills it and it is still listed by
    // componentes.
    escala = new QPlainTextEdit(this);
    escala->setObjectName(QStringLiteral("escala"));
    escala->hide();

    // Top to bottom: menu bar, toolbar, info form, the brand label taking the spare height, the
    // shift line, then the panel buttons.
    auto* lay = new QVBoxLayout(this);
    lay->setMenuBar(menu);
    lay->addWidget(barra);
    lay->addLayout(info);
    lay->addWidget(marca, 1);
    lay->addWidget(ed_plantao);
    lay->addLayout(painelInferior);
}

QAction* Tfrmprincipal::acao(const QString& nome) const { return m_acoes.value(nome); }
QAbstractButton* Tfrmprincipal::botao(const QString& nome) const { return m_botoes.value(nome); }

QList<ComponentePrincipal> Tfrmprincipal::componentes() const
{
    // The flag is true only for menu bar entries and submenu items; bars, fields and buttons carry
    // false and no text.
    QList<ComponentePrincipal> r;
    // The menus as they stand on the window, so the walk follows the window's own order of items.
    r.append({menu->objectName(), QString(), false});
    for (QAction* a : menu->actions()) {
        QMenu* sub = a->menu();
        if (!sub) {
            r.append({a->objectName(), a->text(), true});
            continue;
        }
        r.append({sub->objectName(), sub->title(), true});
        // A separator is reported with text "-", the same marker the item table uses.
        for (QAction* x : sub->actions())
            r.append({x->objectName(), x->isSeparator() ? QStringLiteral("-") : x->text(), true});
    }
    r.append({barra->objectName(), QString(), false});
    // Toolbar and panel entries come from the item table, so hidden items such as "btmensagens"
    // are listed too.
    for (const ItemPrincipal& it : m_itens)
        if (it.lugar == QLatin1String("toolbar"))
            r.append({it.nome, QString(), false});
    for (const QObject* o : std::initializer_list<const QObject*>{nmdatasis, nmempresa, nmusuario, vesao, cbtema,
                                                                  btgravartema, btapagartema, ed_plantao, escala})
        r.append({o->objectName(), QString(), false});
    for (const ItemPrincipal& it : m_itens)
        if (it.lugar == QLatin1String("painel"))
            r.append({it.nome, QString(), false});
    return r;
}

void Tfrmprincipal::abre(const ItemPrincipal& item)
{
    // Separators and inert items carry no opener and stop here.
    if (!item.abre)
        return;
    item.abre(this);
}

void Tfrmprincipal::abertura()
{
    FormShow();
}

// The last line that matches wins. A line starting with "@" followed by today's date gives its
// text after the 11th character. A line starting with "&" gives its text after the "&". At most
// 100 characters are kept. The dated test compares 11 characters, so it expects a 10-character
// date. For example, a "&" default followed by a dated line for today yields the dated line's
// text, and with the two lines swapped the default wins. Empty text gives "".
QString Tfrmprincipal::linhaplantao(const QString& texto, const QString& hoje)
{
    QString r;
    const QString marca = QLatin1Char('@') + hoje;
    for (QString linha : texto.split(QLatin1Char('\n'))) {
        // Drops the carriage return of text saved with CRLF line ends, so it does not end up in
        // the shown line.
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        if (linha.left(11) == marca)
            r = linha.mid(11, 100);
        else if (linha.startsWith(QLatin1Char('&')))
            r = linha.mid(1, 100);
    }
    return r;
}

void Tfrmprincipal::FormShow()
{
    Sessao& s = sessao();
    try {
        // The system date comes from the database server, not from the local clock.
        s.datasis = text::dateText(DM().dataservidor().date());
        nmdatasis->setText(s.datasis);
        s.aliasbd = QStringLiteral("BDQHM");
        s.aliasqrv = QStringLiteral("BDQRV");
        s.aliasaux = QStringLiteral("REDEV");
        s.aliasfin = QStringLiteral("BDQWB");
        s.pastasistema = QStringLiteral("/sistema/qhm/");
        s.periodo.clear();
        s.nmsistema = QStringLiteral("Tarvelo");
        // The theme selector is synced before the fields that follow are filled.
        mostratemaatual();
        nmempresa->setText(s.emprazao);
        nmusuario->setText(s.usnome);
        nmdatasis->setText(s.datasis);

        QString textoEscala;
        // Loaded without the window flag, so the session fields copied only from the window keep
        // their values and PRM_03 is not trimmed. With no row the user is warned and start-up goes
        // on with the emptied values.
        if (!carregaparametros(false, &textoEscala))
            ui::mensagem(QStringLiteral("Contate suporte para definição de parametros(inclusão) !"),
                         ui::MessageKind::Warning, this);
        ui::setPlainText(escala, textoEscala);
        // The shift line is taken from the same schedule text, using the date just shown.
        ed_plantao->setText(linhaplantao(textoEscala, nmdatasis->text()));

        if (s.prm11.isEmpty())
            ui::mensagem(QStringLiteral("Não foi Definido o centro de custo padrão"), ui::MessageKind::Warning, this);

        // The stamp line of the logged physician, from the professional's own row.
        s.carimbocrm.clear();
        QString lembrete;
        if (!s.usresp.isEmpty()) {
            if (const std::optional<cadastro::Registro> rp = cadastro::medico(s.usresp)) {
                lembrete = rp->texto(QStringLiteral("rp_lembrete"));
                s.carimbocrm = QStringLiteral("CRM: ") + rp->texto(QStringLiteral("rp_crm")) + QLatin1Char('-') +
                               rp->texto(QStringLiteral("rp_uf")) + QLatin1Char(' ') +
                               rp->texto(QStringLiteral("rp_cidade"));
            }
        }
        // The reminder window opens only when the professional's row has a non-empty reminder.
        if (!lembrete.isEmpty()) {
            executajanela(
                QStringLiteral("Tfrmlembrete"),
                [&s](QDialog& d) { definetexto(d, QStringLiteral("ed_medico"), s.usresp); }, this);
        }
        if (!s.usresp.isEmpty()) {
            // Stored as "SIM" or "NAO", and only for a logged professional; otherwise the session
            // value is left as it was.
            s.tempreconsulta = usuarios::tempreconsulta(s.usresp) ? QStringLiteral("SIM") : QStringLiteral("NAO");
        }
    } catch (const db::DbError& e) {
        ui::mensagem(e.text(), ui::MessageKind::Error, this);
    }
}

void Tfrmprincipal::mostratemaatual()
{
    // The selector opens on the theme in force; with themes off it shows none.
    cbtema->setCurrentIndex(cbtema->findText(temas::atual(), Qt::MatchExactly));
}

void Tfrmprincipal::sairClick()
{
    // Disconnects only when the data module exists; a session that never created it still exits.
    // exit only asks the event loop to stop, so done still runs and closes this window.
    if (TDM::existe())
        DM().desconecta();
    QCoreApplication::exit(0);
    done(QDialog::Accepted);
}

void Tfrmprincipal::closeEvent(QCloseEvent* e)
{
    // Same shutdown as "Sair", but the window ends as Rejected.
    if (TDM::existe())
        DM().desconecta();
    QCoreApplication::exit(0);
    e->accept();
    done(QDialog::Rejected);
}

// Left empty, so Escape does not close the dialog.
void Tfrmprincipal::reject()
{
    // Escape does not leave the desktop; its ways out are "Sair" and the title bar.
}

// A fixed list of labels; "Sair" closes the dialog as accepted.
Tfrmajuda::Tfrmajuda(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmajuda"));
    setWindowTitle(QStringLiteral("Informações sobre o Sistema"));
    auto* lay = new QVBoxLayout(this);
    const char* linhas[] = {
        "Tarvelo",
        "Versão: 9.00",
        "Última atualização: 01/03/2003",
        "Plataforma: Cliente/Servidor com Banco de Dados Interbase ou SQL Server",
        "",
        "Automatizar todo o andamento do paciente",
        "Controle de todas as consultas e exames",
        "Prontuário eletrônico do paciente",
        "Emissão de receitas, atestados e pedidos de exames",
        "Laudos de exames por imagem",
        "Contas ambulatoriais e guias de convênios",
        "Controle de internações e acomodações",
    };
    for (const char* l : linhas)
        lay->addWidget(new QLabel(QString::fromUtf8(l), this));
    auto* sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("btsair"));
    connect(sair, &QPushButton::clicked, this, &QDialog::accept);
    lay->addWidget(sair, 0, Qt::AlignRight);
}

// The date text shown on the window, or "" when the field does not exist.
QString Tfrmprincipal::datasistema() const { return nmdatasis ? nmdatasis->text() : QString(); }

// Tries three sources in turn: the main window's date text, then the session's date when the
// window gives none or a blank mask, then the server's date when that text does not read as a
// valid date.
QDate hojesistema()
{
    QString t;
    if (Tfrmprincipal* p = frmprincipal())
        t = p->datasistema();
    // A blank date mask counts as no date.
    if (text::dateIsEmpty(t))
        t = sessao().datasis;
    QDate d = text::readDate(t);
    if (!d.isValid())
        d = DM().dataservidor().date();
    return d;
}

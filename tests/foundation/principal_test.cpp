// The main window, the parameter window and the reminder on the demo databases.
#include "foundation/janelas.h"
#include "foundation/lembrete.h"
#include "foundation/param.h"
#include "foundation/parametros.h"
#include "foundation/princip.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "foundation/temas.h"
#include "platform/db/query.h"
#include "support/databases.h"
#include "support/script.h"

#include <QClipboard>
#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using testing_support::child;
using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

namespace {

// Runs a query with optional named bindings and returns its value as text; every caller selects a
// single value.
QString coluna(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {})
{
    return db::scalar(DM().bdqhm(), sql, p).toString();
}

// Logs the user in by rebuilding the session from the user's cadusu row. The ASSERT only leaves
// this helper when the row is missing; the calling test still goes on. The company name is fixed,
// so the window's company field can be compared.
void entracomo(const QString& usuario)
{
    Sessao& s = sessao();
    s = Sessao();
    db::Query q(DM().bdqhm(), QStringLiteral("select * from cadusu where us_codigo = :c"));
    q.bind(QStringLiteral("c"), usuario);
    ASSERT_TRUE(q.first());
    s.uscodigo = usuario;
    s.usnome = q.str(QStringLiteral("us_nome"));
    s.usresp = q.str(QStringLiteral("us_resp"));
    s.usadm = q.str(QStringLiteral("us_adm"));
    s.emprazao = QStringLiteral("CLINICA TESTE");
}

}  // namespace

// Each test gets fresh databases and the foundation's windows registered. After that,
// Tfrmatendpaciente3 is replaced by a bare dialog, so the gate that opens it can be observed.
class Principal : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        registrajanelasfundacao();
        // Stand-in for the desk, so the gate in front of it can be seen.
        registrajanela(QStringLiteral("Tfrmatendpaciente3"), [] {
            // The button is parented to the dialog, so it belongs to the dialog and goes with it.
            auto d = std::make_unique<QDialog>();
            d->setObjectName(QStringLiteral("frmatendpaciente3"));
            (new QPushButton(d.get()))->setObjectName(QStringLiteral("btmedico"));
            return d;
        });
    }
    void TearDown() override { TDM::destroi(); }
    // Showing the main window is what fills the desktop fields and the session the tests then
    // read.
    std::unique_ptr<Tfrmprincipal> mostra()
    {
        auto p = std::make_unique<Tfrmprincipal>();
        p->show();
        return p;
    }
    TestWorkspace ws;
    ScriptedUser user;
};

// A line starting with "&" applies on any day, and one starting with "@dd/MM/yyyy" applies only on
// that date; the last line that applies wins. Other date spellings, with "-" or a two-digit year,
// never match, and a trailing CR is dropped.
TEST(LinhaPlantao, LastMatchingLineWins)
{
    const QString hoje = QStringLiteral("14/06/2021");
    const struct {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"", ""},
        {"&Plantão geral\n@14/06/2021Dr. Hoje", "Dr. Hoje"},
        {"@14/06/2021Dr. Hoje\n&Plantão geral", "Plantão geral"},
        {"@13/06/2021Dr. Ontem", ""},
        {"@14-06-2021Dr. Separador\n@14/06/21Dr. Curto", ""},
        {"linha comum\r\n@14/06/2021Com CR\r\n", "Com CR"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Tfrmprincipal::linhaplantao(QString::fromUtf8(c.texto), hoje), QString::fromUtf8(c.esperado))
            << c.texto;
    // The result is cut to 100 characters: "&" plus 150 'x' gives 100.
    EXPECT_EQ(Tfrmprincipal::linhaplantao(QLatin1Char('&') + QString(150, QLatin1Char('x')), hoje).size(), 100);
}

TEST_F(Principal, ShowFillsTheDesktopAndTheSession)
{
    entracomo(QStringLiteral("ADM"));
    const QString hoje = DM().dataservidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    // The dated line comes after the general one, so it wins. prm_03 is stored with surrounding
    // spaces to check whether they are kept.
    db::execute(DM().bdqhm(), QStringLiteral("update cadprm set prm_escala = :e, prm_11 = '01', prm_03 = ' 0101 '"),
                {{QStringLiteral("e"),
                  QStringLiteral("&Plantão: DR. GERAL\n@") + hoje + QStringLiteral("PLANTAO DE HOJE")}});
    auto p = mostra();
    const Sessao& s = sessao();
    EXPECT_EQ(child<QLineEdit>(*p, QStringLiteral("nmdatasis"))->text(), hoje);
    EXPECT_EQ(s.datasis, hoje);
    EXPECT_EQ(child<QLineEdit>(*p, QStringLiteral("nmempresa"))->text(), QStringLiteral("CLINICA TESTE"));
    EXPECT_EQ(child<QLineEdit>(*p, QStringLiteral("nmusuario"))->text(), s.usnome);
    EXPECT_EQ(child<QLineEdit>(*p, QStringLiteral("ed_plantao"))->text(), QStringLiteral("PLANTAO DE HOJE"));
    EXPECT_EQ(s.prm11, QStringLiteral("01"));
    // The parameter window, by contrast, trims this value (see
    // ParametersSaveWithAuditAndReachTheSession).
    EXPECT_EQ(s.prm03, QStringLiteral(" 0101 ")) << "the main window copies the codes as read";
    EXPECT_EQ(s.aliasbd, QStringLiteral("BDQHM"));
    EXPECT_TRUE(s.prmhostname.isEmpty()) << "only the parameter window copies the publishing settings";
    EXPECT_TRUE(s.tempreconsulta.isEmpty()) << "no check for a user who is not a professional";
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
}

// With no cadprm row, both messages come in this order and the duty field stays empty.
TEST_F(Principal, MissingParametersAndCostCentreAreReported)
{
    entracomo(QStringLiteral("ADM"));
    db::execute(DM().bdqhm(), QStringLiteral("delete from cadprm"));
    auto p = mostra();
    EXPECT_EQ(user.messages, (QStringList{QStringLiteral("Contate suporte para definição de parametros(inclusão) !"),
                                          QStringLiteral("Não foi Definido o centro de custo padrão")}));
    EXPECT_TRUE(child<QLineEdit>(*p, QStringLiteral("ed_plantao"))->text().isEmpty());
}

// ADM has no professional linked, so the doctor gate refuses it with a message and opens nothing.
TEST_F(Principal, DoctorOnlyItemsAndWindowsNotYetBuilt)
{
    entracomo(QStringLiteral("ADM"));
    auto p = mostra();
    ASSERT_TRUE(p->acao(QStringLiteral("AtendimentodoPaciente1"))->isEnabled());
    p->acao(QStringLiteral("AtendimentodoPaciente1"))->trigger();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Acesso somente para médico")});
    EXPECT_TRUE(user.dialogsShown.isEmpty());
    // Inert items are there, enabled, and do nothing.
    EXPECT_TRUE(p->acao(QStringLiteral("AgendadeMarcacaodeConsultas1"))->isEnabled());
    EXPECT_EQ(p->acao(QStringLiteral("AgendadeMarcacaodeConsultas1"))->text(),
              QStringLiteral("Agenda de Marcação de Consultas"));
    user.messages.clear();
    p->acao(QStringLiteral("AgendadeMarcacaodeConsultas1"))->trigger();
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_TRUE(user.dialogsShown.isEmpty());
    EXPECT_TRUE(p->acao(QStringLiteral("Parametros1"))->isEnabled());
    // An item can be enabled but hidden; this one is hidden for every user.
    EXPECT_FALSE(p->acao(QStringLiteral("LaudoviaCapturaporAgendamento1"))->isVisible());

    // The session is switched under the open window: the gate is expected to read the session at
    // click time, not at show time.
    entracomo(QStringLiteral("MED"));
    user.messages.clear();
    bool medicoDesabilitado = false;
    // The handler for this dialog name reads btmedico while the dialog runs, then accepts it.
    user.onDialog[QStringLiteral("frmatendpaciente3")] = [&](QDialog& d) {
        medicoDesabilitado = !d.findChild<QPushButton*>(QStringLiteral("btmedico"))->isEnabled();
        return QDialog::Accepted;
    };
    p->botao(QStringLiteral("btagendamedica"))->click();
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_TRUE(medicoDesabilitado);
}

// The theme chosen is kept per user in us_tema and erased to empty.
TEST_F(Principal, ThemeIsStoredAndCleared)
{
    entracomo(QStringLiteral("REC"));
    auto p = mostra();
    temas::aplica(QStringLiteral("Topaz (internal)"));
    child<QToolButton>(*p, QStringLiteral("btgravartema"))->click();
    EXPECT_EQ(coluna(QStringLiteral("select us_tema from cadusu where us_codigo = 'REC'")),
              QStringLiteral("Topaz (internal)"));
    child<QToolButton>(*p, QStringLiteral("btapagartema"))->click();
    EXPECT_EQ(coluna(QStringLiteral("select us_tema from cadusu where us_codigo = 'REC'")), QString());
    // The global theme is reset so later tests start with themes off.
    temas::aplica(QString());
}

TEST_F(Principal, ThemeSelectorOpensOnTheThemeInForce)
{
    entracomo(QStringLiteral("REC"));
    // The main window is built anew for each theme, since the selector is set from the theme in
    // force when it is shown.
    for (const char* tema : {"Topaz (internal)", "Moonlight (internal)", ""}) {
        SCOPED_TRACE(tema);
        temas::aplica(QString::fromUtf8(tema));
        auto p = mostra();
        EXPECT_EQ(child<QComboBox>(*p, QStringLiteral("cbtema"))->currentText(), QString::fromUtf8(tema));
        // An empty name means themes are off, and the combo must then select no entry at all.
        if (!*tema)
            EXPECT_EQ(child<QComboBox>(*p, QStringLiteral("cbtema"))->currentIndex(), -1)
                << "themes off: no theme is shown as chosen";
    }
    // Choosing the next one applies it.
    temas::aplica(QStringLiteral("Topaz (internal)"));
    auto p = mostra();
    child<QComboBox>(*p, QStringLiteral("cbtema"))->setFocus();
    // Key_Down moves to the entry after the current one in temas::nomes() order, and the selection
    // change applies that theme at once.
    QTest::keyClick(child<QComboBox>(*p, QStringLiteral("cbtema")), Qt::Key_Down);
    EXPECT_EQ(temas::atual(), temas::nomes().at(temas::nomes().indexOf(QStringLiteral("Topaz (internal)")) + 1));
    temas::aplica(QString());
}

TEST_F(Principal, DisplayFieldsNameTheirCaptionAndValue)
{
    entracomo(QStringLiteral("REC"));
    auto p = mostra();
    const QString hoje = child<QLineEdit>(*p, QStringLiteral("nmdatasis"))->text();
    ASSERT_FALSE(hoje.isEmpty());
    // Each display field's accessible name is "Caption: value", so a screen reader announces both.
    EXPECT_EQ(child<QLineEdit>(*p, QStringLiteral("nmdatasis"))->accessibleName(), QStringLiteral("Data: ") + hoje);
    EXPECT_EQ(child<QLineEdit>(*p, QStringLiteral("nmempresa"))->accessibleName(),
              QStringLiteral("Empresa: CLINICA TESTE"));
    EXPECT_EQ(child<QLineEdit>(*p, QStringLiteral("nmusuario"))->accessibleName(),
              QStringLiteral("Usuário: ") + sessao().usnome);
    EXPECT_EQ(child<QLineEdit>(*p, QStringLiteral("vesao"))->accessibleName(), QStringLiteral("Versão: 10.0"));
    EXPECT_EQ(child<QLineEdit>(*p, QStringLiteral("ed_plantao"))->accessibleName(),
              QStringLiteral("Plantão: ") + child<QLineEdit>(*p, QStringLiteral("ed_plantao"))->text());
    child<QLineEdit>(*p, QStringLiteral("ed_plantao"))->clear();
    // With no value, only the caption is left, without the colon.
    EXPECT_EQ(child<QLineEdit>(*p, QStringLiteral("ed_plantao"))->accessibleName(), QStringLiteral("Plantão"));
    child<QLineEdit>(*p, QStringLiteral("ed_plantao"))->setText(QStringLiteral("DR. PLANTONISTA"));
    EXPECT_EQ(child<QLineEdit>(*p, QStringLiteral("ed_plantao"))->accessibleName(),
              QStringLiteral("Plantão: DR. PLANTONISTA"))
        << "kept current";
}

TEST_F(Principal, PhysicianGetsReminderStampAndPreConsultationFlag)
{
    // The test expects MED to be linked to the professional with code '0001'.
    entracomo(QStringLiteral("MED"));
    db::execute(DM().bdqhm(),
                QStringLiteral("update cdresp set rp_lembrete = 'LIGAR PARA O LABORATORIO' where rp_codigo = '0001'"));
    QString lembreteMostrado;
    user.onDialog[QStringLiteral("frmlembrete")] = [&](QDialog& d) {
        lembreteMostrado = d.findChild<QPlainTextEdit*>(QStringLiteral("texto"))->toPlainText();
        return QDialog::Accepted;
    };
    auto p = mostra();
    EXPECT_EQ(lembreteMostrado, QStringLiteral("LIGAR PARA O LABORATORIO"));
    // The stamp and the pre-consultation flag are filled only for a professional; the ADM test
    // above leaves tempreconsulta empty.
    EXPECT_TRUE(sessao().carimbocrm.startsWith(QStringLiteral("CRM: ")));
    EXPECT_EQ(sessao().tempreconsulta, QStringLiteral("NAO"));

    // An empty reminder opens nothing.
    db::execute(DM().bdqhm(), QStringLiteral("update cdresp set rp_lembrete = '' where rp_codigo = '0001'"));
    // A new main window runs the reminder check again, now against an empty text.
    user.dialogsShown.clear();
    auto q = mostra();
    EXPECT_FALSE(user.dialogsShown.contains(QStringLiteral("frmlembrete")));
}

TEST_F(Principal, ReminderWindowSavesOnlyForAProfessional)
{
    Tfrmlembrete l;
    l.show();
    child<QPlainTextEdit>(l, QStringLiteral("texto"))->setPlainText(QStringLiteral("novo"));
    // Saving with no professional chosen is refused with a message.
    l.btgravarClick();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("lembrete direcionado para medico")});
    child<QLineEdit>(l, QStringLiteral("ed_medico"))->setText(QStringLiteral("0001"));
    auto* texto = child<QPlainTextEdit>(l, QStringLiteral("texto"));
    texto->clear();
    QApplication::setActiveWindow(&l);
    texto->setFocus();
    // 3500 characters pasted through the clipboard come out as 3000, both in the edit and in the
    // saved column.
    QApplication::clipboard()->setText(QString(3500, QLatin1Char('x')));
    QTest::keyClick(texto, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(child<QPlainTextEdit>(l, QStringLiteral("texto"))->toPlainText().size(), 3000);
    l.btgravarClick();
    EXPECT_EQ(coluna(QStringLiteral("select rp_lembrete from cdresp where rp_codigo = '0001'")).size(), 3000);
}

// Every item of the main window as the user finds it: where, caption, order, separators, what it opens
// and what stands in front of it, enabled or not. Every window is registered, so only the inert
// items are disabled.
namespace {
// The check that stands in front of an item. Medico blocks non-professionals. Captura and Laudar
// only warn them. Sai closes the desktop, so it is never clicked.
enum class Porta { Nenhuma, Medico, Captura, Laudar, Sai };
struct ItemEsperado {
    const char* onde;     // menu caption, "" for a top-level menu item, "toolbar" or "painel"
    const char* legenda;  // "-" for a separator
    const char* abre;     // window class, "" when inert
    Porta porta = Porta::Nenhuma;
    bool visivel = true;
};
// The order must match itensdajanela: menu bar menus with their entries, then top-level items,
// then the toolbar, then the panel from left to right. 71 rows, 9 of them separators, leave the 62
// items counted below.
const ItemEsperado kItens[] = {
    {"Acom&panhamento", "Atendimento do Paciente", "Tfrmatendpaciente3", Porta::Medico},
    {"Acom&panhamento", "Atendimento Externo", "Tfrmatendclinicourgencia"},
    {"Acom&panhamento", "Emissão da Conta Ambulatorial", "Tfrmemissaocontaambulatorial"},
    {"Acom&panhamento", "-", ""},
    {"Acom&panhamento", "Edição de Imagens", "Tfrmimagens"},
    {"Acom&panhamento", "Últimas Consultas Realizadas", "Tfrmultimosproced"},
    {"Acom&panhamento", "Pacientes x Procedimentos(consultas)", "Tfrmprocedpaciente"},
    {"Acom&panhamento", "Emissão do Receituário", "Tfrmreceita"},
    {"Acom&panhamento", "Histórico de Paciente/Prontuário", "Tfrmhistoricopaciente"},
    {"Acom&panhamento", "-", ""},
    {"Acom&panhamento", "Cadastro de Medicamentos do Receituário", "Tfrmmedreceituario"},
    {"Acom&panhamento", "Consultar Medicamentos", "Tfrmconmedreceituario"},
    {"Acom&panhamento", "Cadastro das Receitas", "Tfrmcadreceitas"},
    {"Acom&panhamento", "Cadastro de Modelos PDF", "Tfrmcadrecpdf"},
    {"Acom&panhamento", "Modelos de Laudo", "Tfrmcadmodelolaudovideo"},
    {"Acom&panhamento", "-", ""},
    {"Acom&panhamento", "&Situação das Acomodações", "Tfrmatendpaciente7", Porta::Medico},
    {"Acom&panhamento", "-", ""},
    {"Acom&panhamento", "Prescrição Eletrônica", ""},
    {"Acom&panhamento", "-", ""},
    {"Acom&panhamento", "Alterar Senha do Usuário", "Tfrmalterasenhausuario"},
    {"Acom&panhamento", "Limite do Agendamento de consulta", "Tfrmcadagendalimite"},
    {"Consultas", "Consultar Prontuários", "Tfrmpacinternado"},
    {"Consultas", "Convênios", "TFrmconsultaconv"},
    {"Consultas", "Exames", "TFrmconsultaexame"},
    {"Consultas", "Procedimentos", "TFrmconsultaproced"},
    {"Consultas", "Médicos", "TFrmconsultaresp"},
    {"Consultas", "Situação das Acomodações", "Tfrmsituacaoacomodacao"},
    {"Consultas", "Consultar DIagnósticos (CID)", "TFrmconsultadiagnostico"},
    {"Consultas", "Consultar Tabelas Referenciais", "TFrmconsultatabelaexternausuario"},
    {"Consultas", "Fluxo do Paciente", ""},
    {"Consultas", "Prontuários Digitalizados", "Tfrmprontdigitalizado"},
    {"Captura", "Laudo via Captura por Requisição", "Tfrmcadlaudovideoimagem", Porta::Captura},
    {"Captura", "Laudo via Captura por Agendamento", "", Porta::Nenhuma, false},
    {"Captura", "-", ""},
    {"Captura", "Excluir Laudo da Requisição", "Tfrmexclaudovideo"},
    {"Captura", "-", ""},
    {"Captura", "Laudar Exames já Realizados", "Tfrmlaudarexamesrealizados", Porta::Laudar},
    {"Captura", "Cadastro de Modelos de Laudos", "Tfrmcadmodelolaudovideo"},
    {"Agendas", "Agenda de Cirurgias", "Tfrmagendacirurgia"},
    {"Agendas", "Agenda de Marcação de Consultas", ""},
    {"Agendas", "-", ""},
    {"Agendas", "Agenda de Compromissos", "Tfrmagendacompromisso"},
    {"Agendas", "Agenda Telefônicas", "TFrmconsultaagendatelefonica"},
    {"Agendas", "Agenda Médica", ""},
    {"Funções", "Cadastro de Formulários", "Tfrmcadformulario"},
    {"Funções", "Parametros", "Tfrmparametros"},
    {"Pedidos", "Fazer pedido", "Tfrmpedidousuario"},
    {"Pedidos", "Acerto do Pedido", "Tfrmpedidousuarioacerto"},
    {"Pedidos", "Emissão do Pedido", "Tfrmpedidoemissao"},
    {"Pedidos", "Consultar Pedido", "TFrmconsultapedido"},
    {"Pedidos", "-", ""},
    {"Pedidos", "Devoluções", "Tfrmpedidousuario"},
    {"Pedidos", "Acerto das Devoluções", "Tfrmpedidousuarioacerto"},
    {"", "&?", "Tfrmajuda"},
    {"", "&Sair", "", Porta::Sai},
    {"", "Chamado Técnico", "Tfrmchamadotecnico"},
    {"toolbar", "&Agenda Médica", "Tfrmatendpaciente3", Porta::Medico},
    {"toolbar", "A&tendimento Externo", "Tfrmatendclinicourgencia"},
    {"toolbar", "&Histórico do Paciente", "Tfrmhistoricopaciente"},
    {"toolbar", "Agenda consultas e exames", "Tfrmatendpaciente7", Porta::Medico},
    {"toolbar", "Agenda Telef.", "TFrmconsultaagendatelefonica"},
    {"toolbar", "Alterar Senha", "Tfrmalterasenhausuario"},
    {"toolbar", "Sair", "", Porta::Sai},
    {"painel", "Escala Hospitalar", "Tfrmescala"},
    {"painel", "Escala Consultórios", "Tfrmplanilha"},
    {"painel", "Agenda Médica", "Tfrmagendamedica"},
    {"painel", "Anotações médicas", "Tfrmanotacoes"},
    {"painel", "Tabela particular", "Tfrmplanilha"},
    {"painel", "Button1", "Tfrmeditorreceita"},
    {"painel", "Gerenciar Mensagens", "", Porta::Nenhuma, false},
};

// One item found on the window, with what a click does.
struct ItemAchado {
    // "onde" follows the same conventions as ItemEsperado. clica performs the user's click on
    // whatever widget or action the item is.
    QString onde, legenda;
    bool visivel = true, habilitado = true;
    std::function<void()> clica;
};

// Walks the window in the order kItens expects. A bar action with no menu is a top-level item with
// an empty place. Menu separators come out as "-".
QList<ItemAchado> itensdajanela(Tfrmprincipal& p)
{
    QList<ItemAchado> r;
    for (QAction* a : child<QMenuBar>(p, QStringLiteral("MainMenu1"))->actions()) {
        if (!a->menu()) {
            r.append({QString(), a->text(), a->isVisible(), a->isEnabled(), [a] { a->trigger(); }});
            continue;
        }
        for (QAction* sub : a->menu()->actions())
            r.append({a->text(), sub->isSeparator() ? QStringLiteral("-") : sub->text(), sub->isVisible(),
                      sub->isEnabled(), [sub] { sub->trigger(); }});
    }
    auto* barra = p.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    for (QAction* a : barra->actions()) {
        // Toolbar items take their caption and enabled state from the button and their visibility
        // from the action, since the button may sit in the extension menu.
        auto* b = qobject_cast<QAbstractButton*>(barra->widgetForAction(a));
        // A narrow screen moves the last buttons under the toolbar's extension: still there.
        r.append({QStringLiteral("toolbar"), b->text(), a->isVisible(), b->isEnabled(), [b] { b->click(); }});
    }
    // The bottom panel, left to right as laid out.
    QList<QAbstractButton*> painel;
    // Only items the window lists under "painel" are taken, through botao by name.
    for (const ItemPrincipal& it : p.itens())
        if (it.lugar == QLatin1String("painel"))
            painel << p.botao(it.nome);
    // Only two visible buttons are compared by x. Any pair with a hidden button compares as
    // neither before nor after, and stable_sort keeps the order itens() gave for such pairs.
    std::stable_sort(painel.begin(), painel.end(), [&](QAbstractButton* x, QAbstractButton* y) {
        return x->isVisibleTo(&p) && y->isVisibleTo(&p) && x->x() < y->x();
    });
    for (QAbstractButton* b : painel)
        r.append({QStringLiteral("painel"), b->text(), b->isVisibleTo(&p), b->isEnabled(), [b] { b->click(); }});
    return r;
}
}  // namespace

TEST_F(Principal, EveryItemInOrderWithItsGate)
{
    // A stand-in for every window the desktop opens, with the controls its openers set.
    QStringList classes;
    // Each distinct window class opened by an item gets registered once; Tfrmplanilha, for
    // instance, appears twice but is registered once.
    for (const ItemEsperado& e : kItens)
        if (*e.abre && !classes.contains(QString::fromUtf8(e.abre)))
            classes << QString::fromUtf8(e.abre);
    for (const QString& c : classes)
        registrajanela(c, [c] {
            auto d = std::make_unique<QDialog>();
            d->setObjectName(c);
            for (const char* n : {"btmedico", "btgravar"})
                (new QPushButton(d.get()))->setObjectName(QString::fromLatin1(n));
            for (const char* n : {"lb_tipo", "ed_data", "ed_medico", "pesqmedico"})
                (new QLineEdit(d.get()))->setObjectName(QString::fromLatin1(n));
            return d;
        });
    // The destructor undoes the registrations even when an ASSERT below ends the test early, then
    // restores the foundation windows for later tests.
    struct Restaura {
        QStringList classes;
        ~Restaura()
        {
            for (const QString& c : classes)
                desregistrajanela(c);
            registrajanelasfundacao();
        }
    } restaura{classes};

    const int n = int(std::size(kItens));
    for (const char* usuario : {"REC", "MED"}) {
        SCOPED_TRACE(usuario);
        entracomo(QString::fromLatin1(usuario));
        // Being a professional is read from usresp, the same field the gates depend on.
        const bool medico = !sessao().usresp.isEmpty();
        auto p = mostra();
        const QList<ItemAchado> achados = itensdajanela(*p);
        // Fatal on a count mismatch, so the at(i) below stays in range.
        ASSERT_EQ(achados.size(), n);
        int itens = 0;
        for (int i = 0; i < n; ++i) {
            const ItemEsperado& e = kItens[i];
            const ItemAchado& a = achados.at(i);
            const QString legenda = QString::fromUtf8(e.legenda);
            SCOPED_TRACE(std::to_string(i) + " " + e.legenda);
            EXPECT_EQ(a.onde, QString::fromUtf8(e.onde));
            EXPECT_EQ(a.legenda, legenda);
            EXPECT_EQ(a.visivel, e.visivel);
            if (legenda == QLatin1String("-"))
                continue;
            ++itens;
            // Sai has no window either, but it is not inert.
            const bool inerte = !*e.abre && e.porta != Porta::Sai;
            // A hidden action reads as disabled whatever it was set to.
            if (e.visivel)
                EXPECT_TRUE(a.habilitado) << "an inert item is enabled and does nothing";
            if (e.porta == Porta::Sai)
                continue;
            user.messages.clear();
            user.dialogsShown.clear();
            if (inerte) {
                a.clica();
                EXPECT_TRUE(user.messages.isEmpty());
                EXPECT_TRUE(user.dialogsShown.isEmpty());
                continue;
            }
            bool btmedicoLigado = true, btgravarVisivel = true;
            QWidget* sobre = nullptr;
            // The handler records the parent and the state of the two buttons at the moment the
            // dialog runs, then rejects it so nothing is saved.
            user.onDialog[QString::fromUtf8(e.abre)] = [&](QDialog& d) {
                sobre = d.parentWidget();
                btmedicoLigado = d.findChild<QPushButton*>(QStringLiteral("btmedico"))->isEnabled();
                btgravarVisivel = !d.findChild<QPushButton*>(QStringLiteral("btgravar"))->isHidden();
                return int(QDialog::Rejected);
            };
            a.clica();
            // Removed, so a later item opening the same class sets its own handler and no handler
            // is left behind.
            user.onDialog.erase(QString::fromUtf8(e.abre));
            QStringList mensagens;
            if (!medico && e.porta == Porta::Medico)
                mensagens << QStringLiteral("Acesso somente para médico");
            if (!medico && e.porta == Porta::Captura)
                mensagens << QStringLiteral("Para capturar imagem, o usuário deverá ser médico");
            if (!medico && e.porta == Porta::Laudar)
                mensagens << QStringLiteral("Para laudar, somente se o usuário for médico");
            EXPECT_EQ(user.messages, mensagens);
            // Only the Medico gate stops the window. Captura and Laudar show their message and
            // still open it. For example, REC on "Laudo via Captura por Requisição" gets the
            // capture message, then the window with btgravar hidden.
            const bool abre = medico || e.porta != Porta::Medico;
            EXPECT_EQ(user.dialogsShown, abre ? QStringList{QString::fromUtf8(e.abre)} : QStringList());
            if (abre)
                EXPECT_EQ(sobre, p.get()) << "the window opens over the desktop";
            if (abre && e.porta == Porta::Medico)
                EXPECT_FALSE(btmedicoLigado) << "the desk stays on the logged professional";
            if (e.porta == Porta::Captura)
                EXPECT_EQ(btgravarVisivel, medico) << "the capture button only for a physician";
        }
        // 71 rows minus 9 separators.
        EXPECT_EQ(itens, 62);
        temas::aplica(QString());
    }
}

// ---- parameters ----

TEST_F(Principal, ParametersSaveWithAuditAndReachTheSession)
{
    // Audit rows are counted before saving; one save must add exactly one.
    entracomo(QStringLiteral("ADM"));
    const int auditorias =
        coluna(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'ALT PARAMETRO'")).toInt();
    Tfrmparametros w;
    w.show();
    // The window opens on the "receita" page.
    EXPECT_EQ(child<QTabWidget>(w, QStringLiteral("paginas"))
                  ->tabText(child<QTabWidget>(w, QStringLiteral("paginas"))->currentIndex()),
              QStringLiteral("receita"));
    qobject_cast<QLineEdit*>(w.campo(QStringLiteral("PRM_11")))->setText(QStringLiteral("07"));
    // The surrounding spaces go into the session trimmed ("0101,0102"), unlike the main window's
    // copy.
    qobject_cast<QLineEdit*>(w.campo(QStringLiteral("PRM_03")))->setText(QStringLiteral("  0101,0102  "));
    qobject_cast<QLineEdit*>(w.campo(QStringLiteral("PRM_HOSTNAME")))->setText(QStringLiteral("publica.exemplo"));
    qobject_cast<QLineEdit*>(w.campo(QStringLiteral("PRM_17")))->setText(QStringLiteral("99"));
    qobject_cast<QLineEdit*>(w.campo(QStringLiteral("L_INI")))->setText(QStringLiteral("12"));
    // Each of these edits carries a column of its own.
    qobject_cast<QLineEdit*>(w.campo(QStringLiteral("PRM_06")))->setText(QStringLiteral("S"));
    qobject_cast<QLineEdit*>(w.campo(QStringLiteral("PRM_GERACAIXA")))->setText(QStringLiteral("N"));
    child<QPushButton>(w, QStringLiteral("btsair"))->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    // Saving updates the existing row instead of adding a second one.
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from cadprm")), QStringLiteral("1"));
    EXPECT_EQ(coluna(QStringLiteral("select prm_11 from cadprm")), QStringLiteral("07"));
    EXPECT_EQ(coluna(QStringLiteral("select prm_06 || prm_geracaixa from cadprm")), QStringLiteral("SN"));
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'ALT PARAMETRO'")).toInt(),
              auditorias + 1);
    const Sessao& s = sessao();
    EXPECT_EQ(s.prm11, QStringLiteral("07"));
    EXPECT_EQ(s.prm03, QStringLiteral("0101,0102"));
    EXPECT_EQ(s.prmhostname, QStringLiteral("publica.exemplo"));
    // Saving also refreshes the session and the print settings, so the new values are in force
    // without logging in again.
    EXPECT_EQ(s.prm17, 99.0);
    EXPECT_EQ(impressao().lini, 12);
}

TEST_F(Principal, ParametersInsertTheRowWhenThereIsNone)
{
    entracomo(QStringLiteral("ADM"));
    // With the row gone, saving must insert one.
    db::execute(DM().bdqhm(), QStringLiteral("delete from cadprm"));
    Tfrmparametros w;
    w.show();
    qobject_cast<QLineEdit*>(w.campo(QStringLiteral("PRM_11")))->setText(QStringLiteral("03"));
    child<QPushButton>(w, QStringLiteral("btsair"))->click();
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from cadprm")), QStringLiteral("1"));
    EXPECT_EQ(coluna(QStringLiteral("select prm_11 from cadprm")), QStringLiteral("03"));
}

TEST_F(Principal, FailedParameterSaveKeepsTheRowAndLetsTheUserLeave)
{
    entracomo(QStringLiteral("ADM"));
    const QString antes = coluna(QStringLiteral("select prm_11 from cadprm"));
    const int auditorias = coluna(QStringLiteral("select count(*) from cAdaudit")).toInt();
    // The parameter row is written first; the audit row after it fails, so both must roll back.
    db::execute(DM().bdqhm(), QStringLiteral("create exception falha_auditoria 'auditoria recusada'"));
    // A database exception raised before each cadaudit insert makes the audit write fail after the
    // parameter row is written.
    db::execute(DM().bdqhm(), QStringLiteral("create trigger recusa_auditoria for cadaudit before insert as "
                                             "begin exception falha_auditoria; end"));
    Tfrmparametros w;
    w.show();
    qobject_cast<QLineEdit*>(w.campo(QStringLiteral("PRM_11")))->setText(QStringLiteral("99"));
    child<QPushButton>(w, QStringLiteral("btsair"))->click();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("parametro nao atualizado, Tente novamente !")});
    EXPECT_TRUE(w.isVisible()) << "the window stays for another try";
    // After a failed save, reject closes the window without retrying.
    w.reject();
    EXPECT_FALSE(w.isVisible()) << "after a failure the user can leave without saving";
    // Both the parameter change and the audit row are absent afterwards.
    EXPECT_EQ(coluna(QStringLiteral("select prm_11 from cadprm")), antes);
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from cAdaudit")).toInt(), auditorias);
}

TEST_F(Principal, NonAdministratorReadsParametersWithoutSecrets)
{
    entracomo(QStringLiteral("REC"));
    // Secret columns are given values so that hiding them means something.
    db::execute(DM().bdqhm(), QStringLiteral("update cadprm set prm_password = 'segredo', prm_smssenha = 'sms'"));
    const int auditorias = coluna(QStringLiteral("select count(*) from cAdaudit")).toInt();
    Tfrmparametros w;
    w.show();
    // A non-administrator gets every field read-only, the secret fields hidden and btsalvar
    // disabled.
    EXPECT_TRUE(w.somenteleitura());
    EXPECT_TRUE(qobject_cast<QLineEdit*>(w.campo(QStringLiteral("PRM_11")))->isReadOnly());
    for (const char* c : {"PRM_PASSWORD", "PRM_SMSSENHA"})
        EXPECT_FALSE(w.campo(QString::fromLatin1(c))->isVisible()) << c;
    EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("btsalvar"))->isEnabled());
    // Leaving still accepts the window, but writes no audit row.
    child<QPushButton>(w, QStringLiteral("btsair"))->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from cAdaudit")).toInt(), auditorias);
}

TEST_F(Principal, LogoIsStoredFromTheChosenPicture)
{
    entracomo(QStringLiteral("ADM"));
    // A small 8×4 red BMP is written into the workspace to be chosen.
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString arquivo = ws.path(QStringLiteral("logo.bmp"));
    ASSERT_TRUE(img.save(arquivo, "BMP"));
    Tfrmparametros w;
    w.show();
    // Saving before any picture is chosen writes nothing and shows no message.
    w.btsalvarClick();
    EXPECT_TRUE(user.messages.isEmpty()) << "nothing loaded, nothing written";
    // The queued answer is the file the selection dialog returns.
    user.fileAnswers.push_back(arquivo);
    w.btselecioneClick();
    w.btsalvarClick();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Imagem gravada com sucesso ")});
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The stored bytes must equal the file's bytes exactly, not a re-encoded image.
    EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select prm_imagem from cadprm")).toByteArray(), f.readAll());
}

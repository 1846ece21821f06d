// Recording the main window's menu entries in the table of forms: the road from the menu, the
// numbering the other modules keep, and a failed redo that leaves the table as it was.
#include "fixture.h"
#include "foundation/escritorio/cadformulario.h"
#include "foundation/princip.h"
#include "foundation/regras/formularios.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Every row of the table, all modules, in one fixed order.
QStringList tabela()
{
    // Each row becomes "modulo|codigo|form|descricao", ordered by module and then by code. Two
    // snapshots are equal only if both the rows and their order match. The checks against kCli
    // rely on the CLI rows coming back in code order 1, 2, …, 63.
    QStringList r;
    for (const QVariantMap& l :
         db::rows(DM().bdqhm(), QStringLiteral("select * from cadform order by frm_modulo, frm_codigo")))
        r << l.value(QStringLiteral("frm_modulo")).toString() + QLatin1Char('|') +
                 l.value(QStringLiteral("frm_codigo")).toString() + QLatin1Char('|') +
                 l.value(QStringLiteral("frm_form")).toString() + QLatin1Char('|') +
                 l.value(QStringLiteral("frm_descricao")).toString();
    return r;
}

// Keeps the lines whose first field is exactly `modulo`. The appended '|' matters: "CLI" matches
// "CLI|5|N1|-" but would not match a module named "CLIX".
QStringList somente(const QStringList& linhas, const QString& modulo)
{
    QStringList r;
    for (const QString& l : linhas)
        if (l.startsWith(modulo + QLatin1Char('|')))
            r << l;
    return r;
}

// The rows the workstation's menus give, as the other modules keep them.
const char* const kCli[] = {
    "CLI|1|Acompanhamento1|Acom&panhamento",
    "CLI|2|AtendimentodoPaciente1|Atendimento do Paciente",
    "CLI|3|AtendimentoExterno1|Atendimento Externo",
    "CLI|4|EmissaodaContaAmbulatorial1|Emissão da Conta Ambulatorial",
    "CLI|5|N1|-",
    "CLI|6|EdicaodeImagens1|Edição de Imagens",
    "CLI|7|UltimasConsultasRealizadas1|Últimas Consultas Realizadas",
    "CLI|8|PacientesxProcedimentos1|Pacientes x Procedimentos(consultas)",
    "CLI|9|EmissaodoReceituario1|Emissão do Receituário",
    "CLI|10|HistoricodePacienteProntuario1|Histórico de Paciente/Prontuário",
    "CLI|11|N2|-",
    "CLI|12|CadastrodeMedicamentos1|Cadastro de Medicamentos do Receituário",
    "CLI|13|ConsultarMedicamentos1|Consultar Medicamentos",
    "CLI|14|CadastrodasReceitas1|Cadastro das Receitas",
    "CLI|15|CadastrodeModelosPDF1|Cadastro de Modelos PDF",
    "CLI|16|ModelosdeLaudo1|Modelos de Laudo",
    "CLI|17|N3|-",
    "CLI|18|SituacaodasAcomodacoes1|&Situação das Acomodações",
    "CLI|19|N4|-",
    "CLI|20|PrescricaoEletronica1|Prescrição Eletrônica",
    "CLI|21|N5|-",
    "CLI|22|AlterarSenhadoUsuario1|Alterar Senha do Usuário",
    "CLI|23|LimitedoAgendamento1|Limite do Agendamento de consulta",
    "CLI|24|Consultas1|Consultas",
    "CLI|25|ConsultarProntuarios1|Consultar Prontuários",
    "CLI|26|Convenios1|Convênios",
    "CLI|27|Exames1|Exames",
    "CLI|28|Procedimentos1|Procedimentos",
    "CLI|29|Medicos1|Médicos",
    "CLI|30|SituacaodasAcomodacoes2|Situação das Acomodações",
    "CLI|31|ConsultarDiagnosticos1|Consultar DIagnósticos (CID)",
    "CLI|32|ConsultarTabelasReferenciais1|Consultar Tabelas Referenciais",
    "CLI|33|FluxodoPaciente1|Fluxo do Paciente",
    "CLI|34|ProntuariosDigitalizados1|Prontuários Digitalizados",
    "CLI|35|Captura1|Captura",
    "CLI|36|LaudoviaCapturaporRequisicao1|Laudo via Captura por Requisição",
    "CLI|37|LaudoviaCapturaporAgendamento1|Laudo via Captura por Agendamento",
    "CLI|38|N6|-",
    "CLI|39|ExcluirLaudodaRequisicao1|Excluir Laudo da Requisição",
    "CLI|40|N7|-",
    "CLI|41|LaudarExamesjaRealizados1|Laudar Exames já Realizados",
    "CLI|42|CadastrodeModelosdeLaudos1|Cadastro de Modelos de Laudos",
    "CLI|43|Agendas1|Agendas",
    "CLI|44|AgendadeCirurgias1|Agenda de Cirurgias",
    "CLI|45|AgendadeMarcacaodeConsultas1|Agenda de Marcação de Consultas",
    "CLI|46|N8|-",
    "CLI|47|AgendadeCompromissos1|Agenda de Compromissos",
    "CLI|48|AgendaTelefonicas1|Agenda Telefônicas",
    "CLI|49|AgendaMedica1|Agenda Médica",
    "CLI|50|Funcoes1|Funções",
    "CLI|51|CadastrodeFormularios1|Cadastro de Formulários",
    "CLI|52|Parametros1|Parametros",
    "CLI|53|Pedidos1|Pedidos",
    "CLI|54|Fazerpedido1|Fazer pedido",
    "CLI|55|AcertodoPedido1|Acerto do Pedido",
    "CLI|56|EmissaodoPedido1|Emissão do Pedido",
    "CLI|57|ConsultarPedido1|Consultar Pedido",
    "CLI|58|N9|-",
    "CLI|59|Devolucoes1|Devoluções",
    "CLI|60|AcertodasDevolucoes1|Acerto das Devoluções",
    "CLI|61|Ajuda1|&?",
    "CLI|62|Sair1|&Sair",
    "CLI|63|ChamadoTecnico1|Chamado Técnico",
};

// Decodes kCli as UTF-8 so the accented descriptions compare equal to the strings read from the
// table. Order and count stay those of kCli: 63 rows, codes 1 to 63.
QStringList cliesperado()
{
    QStringList r;
    for (const char* l : kCli)
        r << QString::fromUtf8(l);
    return r;
}

// Notes, at each message, the rows the connection sees then: a transaction still open would show
// its half-written rows.
class UsuarioAtento : public testing_support::ScriptedUser {
public:
    // One table snapshot per message, in the order the messages arrive. refaz clears it before
    // each run, so index 0 is the first message of that run.
    QList<QStringList> vistonamensagem;
    void message(const QString& text, ui::MessageKind kind) override
    {
        // The snapshot is taken before the message is passed on. If a rollback happened only after
        // the message, the half-written rows would show up here.
        vistonamensagem << tabela();
        ScriptedUser::message(text, kind);
    }
};

class Formulario : public Escritorio {
protected:
    void SetUp() override
    {
        // Every test in this fixture starts logged in through entra with "ADM" and "S". refaz
        // expects the form-table menu item to be enabled under that login.
        Escritorio::SetUp();
        entra(QStringLiteral("ADM"), QStringLiteral("S"));
    }

    // A main window as the login shows it.
    std::unique_ptr<Tfrmprincipal> principal()
    {
        // Each call builds a new window owned by the returned pointer, and it is destroyed when
        // the caller's scope ends. CodesAreTheSameFromOneMainWindowToTheNext relies on this to get
        // two distinct main windows.
        auto p = std::make_unique<Tfrmprincipal>();
        p->show();
        return p;
    }

    // From the main window's "Cadastro de Formulários": ticks the box as asked, presses "Refazer" the
    // given times and leaves; returns the grid's rows after the last press.
    QStringList refaz(Tfrmprincipal& p, bool limpar, int vezes = 1)
    {
        // The action is looked up by the same name that row 51 of kCli records,
        // "CadastrodeFormularios1".
        QAction* item = p.acao(QStringLiteral("CadastrodeFormularios1"));
        EXPECT_TRUE(item && item->isEnabled()) << "the item is lit";
        QStringList grade;
        // The handler is keyed by the dialog's object name and runs while the dialog is open. It
        // ends by pressing btsair and returns the dialog's own result.
        atento.onDialog[QStringLiteral("frmcadformulario")] = [&](QDialog& d) {
            auto& j = static_cast<Tfrmcadformulario&>(d);
            // Every opening must start with the box unticked, so when limpar is false no click is
            // made and the box stays off.
            EXPECT_FALSE(child<QCheckBox>(j, QStringLiteral("cblimpar"))->isChecked()) << "not ticked at start";
            if (limpar)
                QTest::mouseClick(child<QCheckBox>(j, QStringLiteral("cblimpar")), Qt::LeftButton, {},
                                  QPoint(4, child<QCheckBox>(j, QStringLiteral("cblimpar"))->height() / 2));
            EXPECT_EQ(child<QCheckBox>(j, QStringLiteral("cblimpar"))->isChecked(), limpar);
            // All presses happen within one opening, so a second press works over what the first
            // one wrote. UntickedSecondPressFailsWhole depends on this.
            for (int i = 0; i < vezes; ++i)
                QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btrefazer")), Qt::LeftButton);
            // The grid is read after the last press and rebuilt in tabela's field order: column 2
            // is the code, column 1 the form, column 0 the description. For example, the cells
            // "Consultas", "Consultas1", "24" give "CLI|24|Consultas1|Consultas", which compares
            // directly with somente(tabela(), "CLI").
            for (int r = 0; r < child<QTableWidget>(j, QStringLiteral("grade"))->rowCount(); ++r)
                grade << QStringLiteral("CLI|") + child<QTableWidget>(j, QStringLiteral("grade"))->item(r, 2)->text() +
                             QLatin1Char('|') + child<QTableWidget>(j, QStringLiteral("grade"))->item(r, 1)->text() +
                             QLatin1Char('|') + child<QTableWidget>(j, QStringLiteral("grade"))->item(r, 0)->text();
            QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
            return j.result();
        };
        // Messages and snapshots are cleared so each call's checks see only what this run
        // produced.
        atento.messages.clear();
        atento.vistonamensagem.clear();
        // The handler fills `grade` while the item runs. If the dialog never opens, `grade` stays
        // empty and the check on dialogsShown fails.
        item->trigger();
        EXPECT_TRUE(atento.dialogsShown.contains(QStringLiteral("frmcadformulario")));
        return grade;
    }

    // This user's onDialog, messages, dialogsShown and vistonamensagem are what refaz and every
    // test read.
    UsuarioAtento atento;
};

}  // namespace

TEST_F(Formulario, RefazerFromTheMenuWritesEveryMenuEntry)
{
    // The FAT and INT rows are taken before the redo. They must exist, otherwise the final check
    // could not show that clearing touches only CLI.
    const QStringList outros = somente(tabela(), QStringLiteral("FAT")) + somente(tabela(), QStringLiteral("INT"));
    ASSERT_FALSE(outros.isEmpty());
    auto p = principal();
    const QStringList grade = refaz(*p, true);
    EXPECT_TRUE(atento.messages.isEmpty()) << atento.messages.join('|').toStdString();
    const QStringList cli = somente(tabela(), QStringLiteral("CLI"));
    EXPECT_EQ(cli, cliesperado());
    // This shows the grid is reloaded after the redo rather than kept from the opening, when the
    // CLI rows were different.
    EXPECT_EQ(grade, cli) << "the grid is read again after the redo";
    // Even with the box ticked, the rows of the other modules are identical and in the same order
    // afterwards.
    EXPECT_EQ(somente(tabela(), QStringLiteral("FAT")) + somente(tabela(), QStringLiteral("INT")), outros);
}

TEST_F(Formulario, CodesAreTheSameFromOneMainWindowToTheNext)
{
    QStringList primeira;
    {
        auto p = principal();
        refaz(*p, true);
        primeira = somente(tabela(), QStringLiteral("CLI"));
    }
    // The CLI rows are removed between the two windows, so the second redo writes onto an empty
    // module. Getting equal rows then shows the codes come from the menu, not from what was
    // stored.
    db::execute(DM().bdqhm(), QStringLiteral("delete from cadform where frm_modulo = 'CLI'"));
    {
        auto p = principal();
        refaz(*p, true);
    }
    EXPECT_EQ(somente(tabela(), QStringLiteral("CLI")), primeira);
    EXPECT_EQ(primeira, cliesperado());
}

TEST_F(Formulario, OpenedWithoutTheMainWindowNumbersTheSame)
{
    // No main window exists here. The dialog is opened by its class name with no parent, not from
    // a menu.
    ASSERT_EQ(frmprincipal(), nullptr);
    atento.onDialog[QStringLiteral("frmcadformulario")] = [&](QDialog& d) {
        auto& j = static_cast<Tfrmcadformulario&>(d);
        // The grid starts with no rows, meaning the fixture holds no CLI rows at this point.
        EXPECT_EQ(child<QTableWidget>(j, QStringLiteral("grade"))->rowCount(), 0);
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btrefazer")), Qt::LeftButton);
        // Even without a main window, one press yields as many grid rows as kCli has entries (63).
        EXPECT_EQ(child<QTableWidget>(j, QStringLiteral("grade"))->rowCount(), int(std::size(kCli)));
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
        return j.result();
    };
    executajanela(QStringLiteral("Tfrmcadformulario"), {}, nullptr);
    EXPECT_EQ(atento.dialogsShown, QStringList{QStringLiteral("frmcadformulario")});
    EXPECT_TRUE(atento.messages.isEmpty()) << atento.messages.join('|').toStdString();
    EXPECT_EQ(somente(tabela(), QStringLiteral("CLI")), cliesperado());
    // Whatever main window the redo needed to read the menu no longer exists once the dialog has
    // closed.
    EXPECT_EQ(frmprincipal(), nullptr) << "the walk's own window is gone";
}

TEST_F(Formulario, NavigatorMovesBetweenTheRowsOnly)
{
    // Three rows are written directly, so the grid has exactly three rows to navigate, in the
    // order Um, Dois, Tres.
    formularios::refaz(DM().bdqhm(),
                       {{QStringLiteral("Um"), QStringLiteral("Um1"), 1},
                        {QStringLiteral("Dois"), QStringLiteral("Dois1"), 2},
                        {QStringLiteral("Tres"), QStringLiteral("Tres1"), 3}},
                       true);
    atento.onDialog[QStringLiteral("frmcadformulario")] = [&](QDialog& d) {
        auto& j = static_cast<Tfrmcadformulario&>(d);
        // Each step pairs a button with the row expected to be current after its click. btproximo
        // on the last row stays at 2 and btanterior on the first stays at 0, so moving neither
        // wraps nor runs past either end.
        const struct {
            QPushButton* botao;
            int linha;
        } passos[] = {{child<QPushButton>(j, QStringLiteral("btultimo")), 2},
                      {child<QPushButton>(j, QStringLiteral("btproximo")), 2},
                      {child<QPushButton>(j, QStringLiteral("btanterior")), 1},
                      {child<QPushButton>(j, QStringLiteral("btprimeiro")), 0},
                      {child<QPushButton>(j, QStringLiteral("btanterior")), 0},
                      {child<QPushButton>(j, QStringLiteral("btproximo")), 1}};
        EXPECT_EQ(child<QTableWidget>(j, QStringLiteral("grade"))->currentRow(), 0);
        for (const auto& p : passos) {
            QTest::mouseClick(p.botao, Qt::LeftButton);
            EXPECT_EQ(child<QTableWidget>(j, QStringLiteral("grade"))->currentRow(), p.linha)
                << p.botao->objectName().toStdString();
            // Column 0 holds the first field of each entry, so the current row can be checked by
            // its name.
            EXPECT_EQ(child<QTableWidget>(j, QStringLiteral("grade"))->item(p.linha, 0)->text(),
                      QStringList({QStringLiteral("Um"), QStringLiteral("Dois"), QStringLiteral("Tres")})[p.linha]);
        }
        // The navigator is the only way the grid moves; no cell can be edited.
        EXPECT_EQ(child<QTableWidget>(j, QStringLiteral("grade"))->editTriggers(), QAbstractItemView::NoEditTriggers)
            << "the rows are read-only";
        QTest::mouseClick(child<QPushButton>(j, QStringLiteral("btsair")), Qt::LeftButton);
        return j.result();
    };
    executajanela(QStringLiteral("Tfrmcadformulario"), {}, nullptr);
    EXPECT_EQ(atento.dialogsShown, QStringList{QStringLiteral("frmcadformulario")});
}

// A redo that fails midway: by a trigger that refuses the Nth insert, or by a row already under a code.
struct CasoFalha {
    const char* nome;
    bool limpar;
    int recusa;   // the code whose insert a trigger refuses; 0: no trigger
    bool choque;  // an earlier entry sits under a code the redo writes
};

// This combines the form-table fixture, including its login, with one CasoFalha per instance.
class FormularioFalha : public Formulario, public ::testing::WithParamInterface<CasoFalha> {};

TEST_P(FormularioFalha, LeavesTheTableAsItWas)
{
    const CasoFalha& c = GetParam();
    // Last year's numbering: a stale entry, and one that a redo without clearing runs into.
    if (c.choque)
        db::execute(DM().bdqhm(), QStringLiteral("insert into cadform (frm_descricao, frm_form, frm_codigo, "
                                                 "frm_modulo) values ('Antigo', 'Antigo1', 5, 'CLI')"));
    // The row at code 900 lies outside codes 1 to 63 and is present in every case. A redo that
    // clears would delete it, so finding it in `antes` afterwards shows that the clearing was
    // undone as well.
    db::execute(DM().bdqhm(), QStringLiteral("insert into cadform (frm_descricao, frm_form, frm_codigo, frm_modulo) "
                                             "values ('Velho', 'Velho1', 900, 'CLI')"));
    // The exception and trigger exist only in cases with a nonzero recusa. With recusa 20, the
    // insert of code 20 raises e_cadform_recusa, so every row the redo already wrote or deleted
    // has to be put back.
    if (c.recusa) {
        db::execute(DM().bdqhm(), QStringLiteral("create exception e_cadform_recusa 'recusado'"));
        db::execute(DM().bdqhm(), QStringLiteral("create trigger t_cadform_recusa for cadform before insert as begin "
                                                 "if (new.frm_codigo = %1) then exception e_cadform_recusa; end")
                                      .arg(c.recusa));
    }
    // The snapshot includes the seeded rows and, where present, the trigger case's state, but no
    // rows from the redo.
    const QStringList antes = tabela();
    auto p = principal();
    const QStringList grade = refaz(*p, c.limpar);
    EXPECT_EQ(tabela(), antes);
    // Exactly one message is shown, the failure notice, and no second message reports success.
    EXPECT_EQ(atento.messages, QStringList{QStringLiteral("Atualização não Realizada !")});
    ASSERT_EQ(atento.vistonamensagem.size(), 1);
    // The single snapshot taken at the message equals `antes`, so the rollback had already
    // happened when the user was told.
    EXPECT_EQ(atento.vistonamensagem.first(), antes) << "the message comes after the rollback";
    // After the failure, the grid still shows the CLI rows as they were.
    EXPECT_EQ(grade, somente(antes, QStringLiteral("CLI")));
}

// 63 is the last code in kCli, so that insert fails after all the others. In the last case,
// "Antigo" at code 5 occupies the code that "CLI|5|N1|-" needs.
const CasoFalha kFalhas[] = {
    {"TriggerRefusesTheTwentiethClearing", true, 20, false},
    {"TriggerRefusesTheLastClearing", true, 63, false},
    {"TriggerRefusesTheTwentiethNotClearing", false, 20, false},
    {"RowAlreadyUnderACodeNotClearing", false, 0, true},
};

// Test names come from `nome`, so every entry needs a distinct name made of characters gtest
// accepts.
INSTANTIATE_TEST_SUITE_P(Casos, FormularioFalha, ::testing::ValuesIn(kFalhas),
                         [](const auto& i) { return std::string(i.param.nome); });

// Each press or two: what it leaves, with the box ticked or not, over what was there.
struct CasoRefazer {
    const char* nome;
    bool limpar;
    int vezes;
    const char* previa;  // a CLI row there before ("codigo|form|descricao"), or nullptr
    // The messages joined by '|', or "" when none is expected.
    const char* mensagem;
    bool ficaprevia;  // the earlier row is still there afterwards
    bool ficamitens;  // the menu entries are written
};

class FormularioCasos : public Formulario, public ::testing::WithParamInterface<CasoRefazer> {};

TEST_P(FormularioCasos, TableAfterwards)
{
    const CasoRefazer& c = GetParam();
    QString previa;
    if (c.previa) {
        // For example, "900|Velho1|Velho" splits into code "900" (bound as the integer 900), form
        // "Velho1" and description "Velho".
        const QStringList p = QString::fromUtf8(c.previa).split(QLatin1Char('|'));
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cadform (frm_descricao, frm_form, frm_codigo, frm_modulo) "
                                   "values (:d, :f, :c, 'CLI')"),
                    {{QStringLiteral("d"), p[2]}, {QStringLiteral("f"), p[1]}, {QStringLiteral("c"), p[0].toInt()}});
        // The same row with the "CLI|" prefix, in tabela's format, so it can be added to the
        // expected list.
        previa = QStringLiteral("CLI|") + QString::fromUtf8(c.previa);
    }
    const QStringList outros = somente(tabela(), QStringLiteral("FAT")) + somente(tabela(), QStringLiteral("INT"));
    auto p = principal();
    const QStringList grade = refaz(*p, c.limpar, c.vezes);

    // The expected CLI rows are the menu entries, the earlier row, both or neither, as the two
    // flags say.
    QStringList esperado = c.ficamitens ? cliesperado() : QStringList();
    if (c.ficaprevia)
        esperado << previa;
    // Both lists are sorted as strings because the earlier row's position in code order differs
    // from case to case. The grid is compared before sorting, in the table's own order.
    std::sort(esperado.begin(), esperado.end());
    QStringList cli = somente(tabela(), QStringLiteral("CLI"));
    EXPECT_EQ(grade, cli) << "the grid shows the table as it stands";
    std::sort(cli.begin(), cli.end());
    EXPECT_EQ(cli, esperado);
    EXPECT_EQ(atento.messages.join(QLatin1Char('|')), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(somente(tabela(), QStringLiteral("FAT")) + somente(tabela(), QStringLiteral("INT")), outros);
}

// In UntickedSecondPressFailsWhole, the second press finds every code already taken and fails,
// leaving the first press's 63 rows. In UntickedOverAClashingCodeWritesNothing, the earlier row
// matches menu entry 62 field for field, yet the unticked redo still writes nothing and only that
// row remains.
const CasoRefazer kCasosRefazer[] = {
    {"TickedOnEmpty", true, 1, nullptr, "", false, true},
    {"TickedTwiceStaysOnePerEntry", true, 2, nullptr, "", false, true},
    {"TickedDropsStaleEntries", true, 1, "900|Velho1|Velho", "", false, true},
    {"UntickedOnEmpty", false, 1, nullptr, "", false, true},
    {"UntickedKeepsAnEntryUnderAFreeCode", false, 1, "900|Velho1|Velho", "", true, true},
    {"UntickedSecondPressFailsWhole", false, 2, nullptr, "Atualização não Realizada !", false, true},
    {"UntickedOverAClashingCodeWritesNothing", false, 1, "62|Sair1|&Sair", "Atualização não Realizada !", true, false},
};

INSTANTIATE_TEST_SUITE_P(Casos, FormularioCasos, ::testing::ValuesIn(kCasosRefazer),
                         [](const auto& i) { return std::string(i.param.nome); });

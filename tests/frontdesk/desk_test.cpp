// The booking desk: opened by its class name, the day list of the chosen physician and day, the
// refresh keys and timer, the patient roads, the windows its buttons open and what it hands them.
#include "attendance/cadcons.h"
#include "balcao.h"
#include "frontdesk/agencon/painelregras.h"
#include "frontdesk/consagendada.h"
#include "platform/text/dates.h"
#include "platform/ui/edit.h"
#include "support/pdf.h"

#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace recepcao_teste;

namespace {

// Dates are compared as the desk's fields show them, in the project's day text.
QString texto(const QDate& d) { return text::dateText(d); }

}  // namespace

TEST_F(Balcao, EveryWindowOfTheReceptionOpensByItsClassName)
{
    const struct {
        const char* classe;
        const char* nome;
    } janelas[] = {{"Tfrmagendaconsulta", "frmagendaconsulta"},
                   {"Tfrmconfirmaconsulta", "frmconfirmaconsulta"},
                   {"Tfrmremarcarconsulta", "frmremarcarconsulta"},
                   {"Tfrmcadconsultaagendada", "frmcadconsultaagendada"},
                   {"Tfrmcadrequisicao", "frmcadrequisicao"}};
    for (const auto& j : janelas) {
        bool vista = false;
        user.onDialog[QString::fromLatin1(j.nome)] = [&vista](QDialog&) {
            vista = true;
            return int(QDialog::Rejected);
        };
        // executajanela hands back a value only when the class name is known, and the window must
        // also have been shown.
        EXPECT_TRUE(executajanela(QString::fromLatin1(j.classe)).has_value()) << j.classe;
        EXPECT_TRUE(vista) << j.classe;
    }
}

TEST_F(Balcao, OpensEmptyOnTheServerDateWithTheRefreshStopped)
{
    // No physician is chosen, so the desk opens with no day list.
    auto d = balcao(QString());
    EXPECT_EQ(child<QLabel>(*d, QStringLiteral("lb_dataatual"))->text(), texto(hoje));
    EXPECT_EQ(child<ui::Edit>(*d, QStringLiteral("ed_dataservidor"))->text(), texto(hoje));
    EXPECT_EQ(child<QCalendarWidget>(*d, QStringLiteral("calend"))->selectedDate(), hoje);
    EXPECT_EQ(d->lista()->quantas(), 0);
    EXPECT_FALSE(child<QTimer>(*d, QStringLiteral("Timer1"))->isActive());
    // The refresh timer starts stopped and with no interval until F10 sets one.
    EXPECT_EQ(child<QTimer>(*d, QStringLiteral("Timer1"))->interval(), 0);
    EXPECT_EQ(child<QComboBox>(*d, QStringLiteral("pesqmedico"))->currentIndex(), -1);
    // Physician 0005 is inactive in the demo data, so the combo does not offer it.
    EXPECT_EQ(child<QComboBox>(*d, QStringLiteral("pesqmedico"))->findData(QStringLiteral("0005")), -1)
        << "an inactive physician is not offered";
    // No physician: the calendar only asks for one.
    child<QCalendarWidget>(*d, QStringLiteral("calend"))->setSelectedDate(dia);
    // With no physician, a calendar click only asks for one and leaves the shown day at today.
    d->calendClick();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Escolha o médico !")});
    EXPECT_EQ(child<QLabel>(*d, QStringLiteral("lb_dataatual"))->text(), texto(hoje));
}

TEST_F(Balcao, TheDayListFollowsThePhysicianAndTheDay)
{
    // Two visits of physician 0001 fall on the test's day: 900501 at 10:00 and the urgent 900502
    // at 08:00. A third, 900503, belongs to physician 0002.
    inserevisita(NovaVisita{900501, QStringLiteral("000003"), dia});
    NovaVisita u{900502, QStringLiteral("000004"), dia};
    u.cr = QStringLiteral("U");
    u.hora = QStringLiteral("08:00");
    inserevisita(u);
    NovaVisita outro{900503, QStringLiteral("000004"), dia};
    outro.medico = QStringLiteral("0002");
    inserevisita(outro);
    auto d = balcao(QStringLiteral("0001"), dia);
    EXPECT_EQ(child<QLabel>(*d, QStringLiteral("lb_dataatual"))->text(), texto(dia));
    // The count shows zero-padded to three digits: two visits give "002". The visit of physician
    // 0002 is left out.
    EXPECT_EQ(child<QLabel>(*d, QStringLiteral("lb_qtdeconsulta"))->text(), QStringLiteral("002"));
    // The 08:00 urgent visit is the first row.
    EXPECT_EQ(d->lista()->linha(0).value(QStringLiteral("hp_cr")).toString(), QStringLiteral("U"));
    sessao().prm09 = QStringLiteral("N");
    // With prm09 set to "N", F2 on the calendar re-reads the list, and one of the two visits no
    // longer shows.
    QTest::keyClick(child<QCalendarWidget>(*d, QStringLiteral("calend")), Qt::Key_F2);
    EXPECT_EQ(child<QLabel>(*d, QStringLiteral("lb_qtdeconsulta"))->text(), QStringLiteral("001"));
    // Another physician: his day, the patient fields cleared.
    escolhe(*d, 900501);
    // Choosing a physician in the combo fills ed_medico with his code. The list is read again only
    // when the combo is left.
    child<QComboBox>(*d, QStringLiteral("pesqmedico"))
        ->setCurrentIndex(child<QComboBox>(*d, QStringLiteral("pesqmedico"))->findData(QStringLiteral("0002")));
    EXPECT_EQ(child<ui::Edit>(*d, QStringLiteral("ed_medico"))->text(), QStringLiteral("0002"));
    d->pesqmedicoExit();
    EXPECT_EQ(child<QLabel>(*d, QStringLiteral("lb_qtdeconsulta"))->text(), QStringLiteral("001"));
    // Leaving the combo for another physician clears the patient and visit that escolhe had
    // filled.
    EXPECT_TRUE(child<ui::Edit>(*d, QStringLiteral("ed_mat"))->text().isEmpty());
    EXPECT_TRUE(child<ui::Edit>(*d, QStringLiteral("ed_registro"))->text().isEmpty());
}

TEST_F(Balcao, F9TwiceAfterF10ThirtyLeavesTheRefreshStopped)
{
    inserevisita(NovaVisita{900511, QStringLiteral("000003"), dia});
    auto d = balcao(QStringLiteral("0001"), dia);
    // The answer to F10's prompt, in seconds: 30 becomes an interval of 30000 ms.
    user.inputAnswers.push_back(QStringLiteral("30"));
    d->teclafuncao(Qt::Key_F10);
    EXPECT_EQ(user.inputs, QStringList{QStringLiteral("Informe o Tempo para atualizar a tela |Em Segundos:|0")});
    EXPECT_TRUE(child<QTimer>(*d, QStringLiteral("Timer1"))->isActive());
    EXPECT_EQ(child<QTimer>(*d, QStringLiteral("Timer1"))->interval(), 30000);
    d->teclafuncao(Qt::Key_F9);
    EXPECT_FALSE(child<QTimer>(*d, QStringLiteral("Timer1"))->isActive());
    // A second F9 keeps the timer stopped and resets its interval to 0.
    d->teclafuncao(Qt::Key_F9);
    EXPECT_FALSE(child<QTimer>(*d, QStringLiteral("Timer1"))->isActive());
    EXPECT_EQ(child<QTimer>(*d, QStringLiteral("Timer1"))->interval(), 0);
    // A text that is no whole number leaves everything as it was.
    user.inputAnswers.push_back(QStringLiteral("trinta"));
    d->teclafuncao(Qt::Key_F10);
    EXPECT_FALSE(child<QTimer>(*d, QStringLiteral("Timer1"))->isActive());
    EXPECT_EQ(d->tempoatualizacao, QStringLiteral("0"));
    EXPECT_EQ(user.messages.size(), 1);
    // A tick re-reads the list and keeps the visit under the cursor.
    d->lista()->selecionalinha(0);
    // A 07:00 visit is added after the cursor was put on 900511, so the re-read list has two rows
    // and the new one may come ahead of it.
    NovaVisita cedo{900512, QStringLiteral("000004"), dia};
    cedo.hora = QStringLiteral("07:00");
    inserevisita(cedo);
    d->Timer1Timer();
    EXPECT_EQ(child<QLabel>(*d, QStringLiteral("lb_qtdeconsulta"))->text(), QStringLiteral("002"));
    // The tick re-reads the list and puts the cursor back on the same visit, not on the same row
    // number.
    EXPECT_EQ(d->linhaatual().value(QStringLiteral("hp_registro")).toInt(), 900511);
}

TEST_F(Balcao, ThePatientLookupLeavesNoVisitSelected)
{
    inserevisita(NovaVisita{900521, QStringLiteral("000003"), dia});
    // The patient lookup is replaced by a dialog of the test, which hands back demo patient
    // 000001.
    substitui(QStringLiteral("TFrmconsultapac"), QStringLiteral("pacienteteste"));
    user.onDialog[QStringLiteral("pacienteteste")] = [](QDialog&) {
        sessao().retcodigo = QStringLiteral("000001");
        return int(QDialog::Accepted);
    };
    auto d = balcao(QStringLiteral("0001"), dia);
    escolhe(*d, 900521);
    // Choosing visit 900521 fills its number and its kind C.
    EXPECT_EQ(child<ui::Edit>(*d, QStringLiteral("ed_registro"))->text(), QStringLiteral("900521"));
    EXPECT_EQ(child<ui::Edit>(*d, QStringLiteral("ed_cr"))->text(), QStringLiteral("C"));
    d->BitBtn1Click();
    EXPECT_EQ(child<ui::Edit>(*d, QStringLiteral("ed_mat"))->text(), QStringLiteral("000001"));
    EXPECT_EQ(child<ui::Edit>(*d, QStringLiteral("ed_paciente"))->text(), QStringLiteral("MARIA APARECIDA DOS SANTOS"));
    EXPECT_EQ(child<ui::Edit>(*d, QStringLiteral("ed_conv"))->text(), QStringLiteral("02"));
    EXPECT_EQ(child<ui::Edit>(*d, QStringLiteral("ed_matconv"))->text(), QStringLiteral("00123456789012345"));
    // After the lookup, the patient's data and insurer card are filled, and the chosen visit's
    // number and kind are cleared.
    EXPECT_TRUE(child<ui::Edit>(*d, QStringLiteral("ed_registro"))->text().isEmpty());
    EXPECT_TRUE(child<ui::Edit>(*d, QStringLiteral("ed_cr"))->text().isEmpty());
    d->BitBtn8Click();
    // No visit is selected now, so BitBtn8 refuses.
    EXPECT_EQ(user.messages.last(), QStringLiteral("Selecione a consulta "));
}

TEST_F(Balcao, TheRegistryRoadTakesThePatientsInsurerAndCard)
{
    // The registry window is replaced by a dialog of the test that hands back patient 000001, as
    // if it had just been registered.
    substitui(QStringLiteral("Tfrmcadpaciente"), QStringLiteral("cadastroteste"));
    QString codigo;
    user.onDialog[QStringLiteral("cadastroteste")] = [&codigo](QDialog& j) {
        codigo = j.findChild<QLineEdit*>(QStringLiteral("ed_codigo")) ? QStringLiteral("?") : QString();
        sessao().retcodigo = QStringLiteral("000001");
        return int(QDialog::Accepted);
    };
    auto d = balcao(QStringLiteral("0001"), dia);
    d->btincpacClick();
    // The desk sets sessao().papel to "1" before opening the registry.
    EXPECT_EQ(sessao().papel, QStringLiteral("1"));
    EXPECT_EQ(child<ui::Edit>(*d, QStringLiteral("ed_mat"))->text(), QStringLiteral("000001"));
    EXPECT_EQ(child<ui::Edit>(*d, QStringLiteral("ed_paciente"))->text(), QStringLiteral("MARIA APARECIDA DOS SANTOS"));
    EXPECT_EQ(child<ui::Edit>(*d, QStringLiteral("ed_dtnas"))->text(), QStringLiteral("14/03/1958"));
    EXPECT_EQ(child<ui::Edit>(*d, QStringLiteral("ed_plconv"))->text(), QStringLiteral("ESPECIAL"));
    // The card's validity shows the patient's stored date in the day text.
    EXPECT_EQ(child<ui::Edit>(*d, QStringLiteral("ed_valid"))->text(),
              texto(valor(QStringLiteral("select pc_validconv from cdpac where pc_mat = '000001'")).toDate()));
}

TEST_F(Balcao, RegistrationOpenedFromTheDeskTakesItsServerDateAsToday)
{
    inserevisita(NovaVisita{900531, QStringLiteral("000003"), dia});
    // The last consultation is set 5 days after the visit's day, and the birth date to 1899-12-30.
    // That gives three warnings before the window opens.
    executa(QStringLiteral("update cdpac set pc_ultcon = :d, pc_dtnas = '1899-12-30' where pc_mat = '000003'"),
            {{QStringLiteral("d"), dia.addDays(5)}});
    auto d = balcao(QStringLiteral("0001"), dia);
    escolhe(*d, 900531);
    QDate hojedajanela;
    QStringList campos;
    user.onDialog[QStringLiteral("frmcadconsulta")] = [&](QDialog& j) {
        auto& c = dynamic_cast<Tfrmcadconsulta&>(j);
        hojedajanela = c.dataservidor;
        for (const char* n : {"ed_codigo", "ed_nome", "ed_data", "ed_conv", "ed_medico", "ed_setor", "ed_consret"})
            campos << j.findChild<QLineEdit*>(QString::fromLatin1(n))->text();
        campos << j.findChild<QLabel*>(QStringLiteral("LB_MEDICO"))->text();
        return int(QDialog::Rejected);
    };
    d->btcadconsultaClick();
    // The warnings come in this order: the birth date is taken as missing, the visit's day is
    // before the last consultation, and the visit is already booked. None of them stops the window
    // from opening.
    EXPECT_EQ(user.messages, (QStringList{QStringLiteral("Atualize o cadastro do paciente, falta dt. nascto. "),
                                          QStringLiteral("Data Inferior que a última consulta realizada !"),
                                          QStringLiteral("Consulta  já marcada, para alterar clique em remarcar consulta ")}));
    // The window takes the desk's server date as today.
    EXPECT_EQ(hojedajanela, hoje);
    const QString nome = valor(QStringLiteral("select pc_nome from cdpac where pc_mat = '000003'")).toString();
    // The window puts the user's sector in place of "001" when it shows, and books a day after today
    // (the desk's server date) as booked-only.
    EXPECT_EQ(campos, (QStringList{QStringLiteral("000003"), nome, texto(dia), QStringLiteral("02"),
                                   QStringLiteral("0001"), sessao().ussetor, QStringLiteral("A"),
                                   QStringLiteral("Para o Médico: ANA SOUZA")}));
    // Once the window closes, the desk clears the patient it had chosen.
    EXPECT_TRUE(child<ui::Edit>(*d, QStringLiteral("ed_mat"))->text().isEmpty());
}

TEST_F(Balcao, HandOversNameOnlyControlsTheirWindowsHave)
{
    const struct {
        const char* classe;
        std::vector<const char*> controles;
    } casos[] = {
        {"Tfrmresponsavel", {"ed_codigo", "btexcluir", "btinf", "ed_nome", "ed_end", "ed_cidade", "ed_bairro",
                             "ed_fone", "ed_crm", "ed_cpf", "ed_status", "ed_espec", "ed_perc"}},
        {"Tfrmanotacoes", {"ed_data"}},
        {"Tfrmcadagendalimite", {"ed_medico", "ed_data"}},
        {"TFrmatendpacientefuncoes", {"F4", "D4", "F5", "D5", "F6", "D6", "F7", "D7", "F8", "D8", "F9", "D9", "F10", "D10"}},
        {"Tfrmprocedpaciente", {"EditNome", "ed_mat"}},
        {"Tfrmemissaocomprovante", {"ED_PAC", "lb_nome", "lb_medico", "ed_data", "ed_medico"}},
        {"Tfrmhistorico", {"ed_mat", "ed_nome"}},
        {"Tfrmcadpaciente", {"ed_medico", "ed_codigo"}},
        {"Tfrmcadconsulta", {"LB_MEDICO", "ed_setor", "ed_codigo", "ed_nome", "ed_data", "ed_conv", "ed_medico",
                             "ed_matconv", "ed_plano", "ed_valid", "ed_consret", "ed_ultcons"}},
        {"Tfrmconfirmaconsulta", {"LB_MEDICO", "ed_codigo", "ed_nome", "ed_conv", "ed_setor", "ed_data", "ed_consret"}},
        {"Tfrmcadconsultaagendada", {"ed_data"}},
        {"Tfrmcadrequisicao", {"ed_codigo", "ed_medico", "ed_nome"}},
        {"Tfrmremarcarconsulta", {"ed_nome", "ed_codigo", "ed_contato", "ed_conv", "lb_novoconv", "ed_cr", "ed_crnovo",
                                  "ed_medicoconsulta", "lb_medico", "ed_registro", "ed_data", "ed_novadata", "ed_hora",
                                  "ed_novahora", "ed_cdconv", "ed_novoconv", "ed_cdmedico", "ed_novomedico",
                                  "ed_novaguia", "ed_novamatconv", "ed_obs", "ed_plano", "ed_usuario", "ed_atend",
                                  "btcancelar"}},
    };
    for (const auto& c : casos) {
        // Each window is only built, not shown. Every control the desk writes to when it hands
        // data over must exist by that name.
        std::unique_ptr<QDialog> j = criajanela(QString::fromLatin1(c.classe));
        ASSERT_TRUE(j) << c.classe;
        for (const char* n : c.controles)
            EXPECT_TRUE(j->findChild<QWidget*>(QString::fromLatin1(n))) << c.classe << " lacks " << n;
    }
}

TEST_F(Balcao, EveryButtonOfTheDeskIsLit)
{
    auto d = balcao();
    // Every one of these buttons is enabled on a desk opened with no physician.
    for (const char* n : {"btgravar", "BitBtn5", "BitBtn4", "BitBtn11", "BitBtn3", "BitBtn1", "btincpac", "BitBtn6", "BitBtn8",
                          "BitBtn9", "BitBtn7", "btcadconsulta", "btremarcar", "BitBtn14", "btct", "BitBtn12",
                          "BitBtn17", "btimprimir", "btincexm", "BitBtn2", "BitBtn10", "BitBtn16", "BitBtn13", "BitBtn15"})
        EXPECT_TRUE(d->findChild<QPushButton*>(QString::fromLatin1(n))->isEnabled()) << n;
    // btatendendo and bt_desmarcar stay hidden.
    EXPECT_FALSE(child<QPushButton>(*d, QStringLiteral("btatendendo"))->isVisible());
    EXPECT_FALSE(child<QPushButton>(*d, QStringLiteral("bt_desmarcar"))->isVisible());
}

TEST_F(Balcao, TheRulesPanelShowsTheRulesAndTheLimits)
{
    // One limit of 12 visits for physician 0001 on the test's day. The panel counts it as the one
    // limit listed.
    executa(QStringLiteral("insert into cdagendamedicolimite (aglm_medico, aglm_data, aglm_qtde) values ('0001', :d, 12)"),
            {{QStringLiteral("d"), dia}});
    auto d = balcao();
    d->BitBtn17Click();
    ASSERT_TRUE(d->painel()->isVisible());
    EXPECT_TRUE(d->painel()->texto().startsWith(QStringLiteral("AVISA MAS NÃO BLOQUEIA O AGENDAMENTO")));
    EXPECT_TRUE(d->painel()->texto().contains(QStringLiteral("PARTICULAR,UNIMED CAMPINAS,BRADESCO SAUDE,SUS,")));
    EXPECT_EQ(d->painel()->quantoslimites(), 1);
    // BitBtn18 closes the panel.
    d->painel()->findChild<QPushButton*>(QStringLiteral("BitBtn18"))->click();
    EXPECT_FALSE(d->painel()->isVisible());
}

TEST_F(Balcao, EnterOnAFocusedButtonPressesIt)
{
    // The desk's own button and a button of a dialog built on the desk's forms.
    auto d = balcao();
    auto* regras = child<QPushButton>(*d, QStringLiteral("BitBtn17"));
    regras->setFocus();
    ASSERT_FALSE(d->painel()->isVisible());
    // Return on the focused rules button opens the panel, as a click does.
    QTest::keyClick(regras, Qt::Key_Return);
    EXPECT_TRUE(d->painel()->isVisible());

    // A window built on the desk's forms, shown on its own. Return on its focused "btsair" closes
    // it.
    Tfrmcadconsultaagendada rapida;
    rapida.show();
    QApplication::setActiveWindow(&rapida);
    auto* sair = child<QPushButton>(rapida, QStringLiteral("btsair"));
    sair->setFocus();
    ASSERT_TRUE(rapida.isVisible());
    QTest::keyClick(sair, Qt::Key_Return);
    EXPECT_FALSE(rapida.isVisible());
}

TEST_F(Balcao, TheDayListPrintsWithItsTitleCountWidthsAndAges)
{
    // The birth date is 4 years, 3 months and 3 days before today. The printed age of that patient
    // is expected as "4.3 anos".
    executa(QStringLiteral("update cdpac set pc_dtnas = :d where pc_mat = '000004'"),
            {{QStringLiteral("d"), hoje.addYears(-4).addMonths(-3).addDays(-3)}});
    // Two visits of the day: the urgent one of 000004 at 10:00 and the booked-only one of 000003
    // at 11:00, printed as "Agendada".
    NovaVisita a{900541, QStringLiteral("000004"), dia};
    a.cr = QStringLiteral("U");
    inserevisita(a);
    NovaVisita b{900542, QStringLiteral("000003"), dia};
    b.hora = QStringLiteral("11:00");
    b.cr = QStringLiteral("A");
    inserevisita(b);
    const QString pdf = ws.path(QStringLiteral("agenda.pdf"));
    // The next print of the desk goes to this PDF file.
    testing_support::printToFile(user, pdf);
    auto d = balcao(QStringLiteral("0001"), dia);
    d->btimprimirClick();
    pdftest::Pdf p(pdf);
    const QString t = p.text(0);
    // The text read back shows a run of blanks as one.
    EXPECT_TRUE(t.contains(QStringLiteral("AGENDA MÉDICA DO DIA ") + texto(dia) + QStringLiteral(" Qtde: 002"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Médico: ANA SOUZA")));
    EXPECT_TRUE(t.contains(QStringLiteral("4.3 anos")));
    EXPECT_TRUE(t.contains(QStringLiteral("Agendada")));
    // Fixed widths: the kind starts 7 characters after the time, the patient 11 after the kind.
    const auto hora = p.find(0, QStringLiteral("10:00"));
    const auto tipo = p.find(0, QStringLiteral("Urgência"));
    const auto nome = p.find(0, valor(QStringLiteral("select pc_nome from cdpac where pc_mat = '000004'")).toString());
    ASSERT_TRUE(hora && tipo && nome);
    // The width of one character is the distance from the time to the kind, divided by 7. For
    // example, time at x=100 and kind at x=135 give 5 per character, so the patient's name must
    // start near 135 + 11 × 5 = 190.
    const double letra = (tipo->left() - hora->left()) / 7;
    EXPECT_NEAR((nome->left() - tipo->left()) / 11, letra, 0.01);
    // An empty day.
    const QString vazio = ws.path(QStringLiteral("vazio.pdf"));
    testing_support::printToFile(user, vazio);
    child<QCalendarWidget>(*d, QStringLiteral("calend"))->setSelectedDate(dia.addDays(1));
    // The day after the test's day has no visits, so the print shows a zero count and no age.
    d->calendClick();
    d->btimprimirClick();
    EXPECT_TRUE(pdftest::Pdf(vazio).text(0).contains(QStringLiteral("Qtde: 000")));
    EXPECT_FALSE(pdftest::Pdf(vazio).text(0).contains(QStringLiteral("anos")));
}

TEST_F(Balcao, OpeningButtonsStopWithTheirChecks)
{
    NovaVisita a{900561, QStringLiteral("000003"), dia};
    a.cr = QStringLiteral("A");
    inserevisita(a);
    NovaVisita x{900562, QStringLiteral("000004"), dia};
    x.cr = QStringLiteral("X");
    inserevisita(x);
    // The cases below run in order on this one desk. Each starts from the fields and cursor the
    // previous case left, and each press must give exactly one message.
    auto d = balcao(QStringLiteral("0001"), dia);
    const struct {
        std::function<void(Tfrmagendaconsulta&)> prepara;
        void (Tfrmagendaconsulta::*botao)();
        const char* mensagem;
    } casos[] = {
        {[](Tfrmagendaconsulta&) {}, &Tfrmagendaconsulta::BitBtn8Click, "Selecione o Paciente !"},
        {[](Tfrmagendaconsulta& t) { escolhe(t, 900561); }, &Tfrmagendaconsulta::BitBtn8Click,
         "Consulta somente Agendada, Confirme a consulta  !"},
        {[](Tfrmagendaconsulta& t) { child<ui::Edit>(t, QStringLiteral("ed_paciente"))->clear(); },
         &Tfrmagendaconsulta::BitBtn9Click, "Selecione o Paciente !"},
        {[](Tfrmagendaconsulta& t) { t.lista()->selecionalinha(-1); }, &Tfrmagendaconsulta::BitBtn10Click,
         "Selecione a Consulta !"},
        // A cancelled visit is not listed, but a row may still carry the kind.
        {[](Tfrmagendaconsulta& t) { t.lista()->selecionalinha(-1); }, &Tfrmagendaconsulta::BitBtn12Click,
         "Selecione a Consulta !"},
        {[](Tfrmagendaconsulta& t) { escolhe(t, 900561); }, &Tfrmagendaconsulta::BitBtn12Click,
         "Consulta Somente Agendada, Confirme a Consulta !"},
        {[](Tfrmagendaconsulta& t) { child<ui::Edit>(t, QStringLiteral("ed_mat"))->clear(); },
         &Tfrmagendaconsulta::BitBtn14Click, "Selecione a Consulta !"},
        {[](Tfrmagendaconsulta& t) { escolhe(t, 900561); }, &Tfrmagendaconsulta::BitBtn14Click,
         "Acerto somente como administrador"},
        {[](Tfrmagendaconsulta& t) { child<ui::Edit>(t, QStringLiteral("ed_cr"))->setText(QStringLiteral("U")); },
         &Tfrmagendaconsulta::btctClick, "A consulta já é de urgência"},
        {[](Tfrmagendaconsulta& t) { child<ui::Edit>(t, QStringLiteral("ed_paciente"))->clear(); },
         &Tfrmagendaconsulta::btcadconsultaClick, "Selecione o paciente"},
        {[](Tfrmagendaconsulta& t) {
             escolhe(t, 900561);
             child<ui::Edit>(t, QStringLiteral("ed_cr"))->setText(QStringLiteral("E"));
         },
         &Tfrmagendaconsulta::btcadconsultaClick, "Para acerto de exames usa a opção acerto de requisição"},
    };
    // Each case prepares the desk, presses its button and must see only its own message.
    for (const auto& c : casos) {
        user.messages.clear();
        c.prepara(*d);
        (d.get()->*c.botao)();
        EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(c.mensagem)}) << c.mensagem;
    }
    // Every check stopped its button before any window opened.
    EXPECT_TRUE(user.dialogsShown.isEmpty());
    // Visit 900562 has kind X and is left out of the list, so only 900561 is counted.
    EXPECT_EQ(child<QLabel>(*d, QStringLiteral("lb_qtdeconsulta"))->text(), QStringLiteral("001"))
        << "the cancelled visit is not listed";
    // "Pré-Consulta" acts on a consultation or return only, once a day.
    executa(QStringLiteral("insert into cdpreconsulta (pre_mat, pre_data, pre_medico) values ('000003', :d, '0001')"),
            {{QStringLiteral("d"), dia}});
    user.messages.clear();
    escolhe(*d, 900561);
    // The visit's kind is A, which is neither a consultation nor a return, so BitBtn16 does
    // nothing and says nothing.
    d->BitBtn16Click();
    EXPECT_TRUE(user.messages.isEmpty());
    child<ui::Edit>(*d, QStringLiteral("ed_cr"))->setText(QStringLiteral("C"));
    // As a consultation, the same visit meets the pre-consultation of the day and is refused.
    d->BitBtn16Click();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Pré-consulta já realizada, impossível refazer")});
}

TEST_F(Balcao, TheDaysExamsShowUnderTheListWhenTheParameterSaysSo)
{
    // An exam line on the test's day that carries requisition 000777, with kind E.
    executa(QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_medico, mex_exame, mex_data, mex_hora, "
                           "mex_cr, mex_requisicao, mex_usuario) values (900571, '000003', '0001', '0010', :d, '09:40', "
                           "'E', '000777', 'REC')"),
            {{QStringLiteral("d"), dia}});
    // prm83 set to "S" shows the day's exams in DBGrid2.
    sessao().prm83 = QStringLiteral("S");
    auto d = balcao(QStringLiteral("0001"), dia);
    auto* exames = d->findChild<QTableWidget*>(QStringLiteral("DBGrid2"));
    ASSERT_TRUE(exames);
    EXPECT_TRUE(exames->isVisible());
    EXPECT_EQ(d->lista()->quantosexames(), 1);
    // Column 3 of the exam grid holds the requisition number.
    EXPECT_EQ(exames->item(0, 3)->text(), QStringLiteral("000777"));
    sessao().prm83.clear();
    // A second desk opened with prm83 cleared hides the grid.
    auto semexames = balcao(QStringLiteral("0001"), dia);
    EXPECT_FALSE(semexames->findChild<QTableWidget*>(QStringLiteral("DBGrid2"))->isVisible());
}

TEST_F(Balcao, TheConversionConvertsAndNamesTheSelectedVisitWhereverTheCursorIs)
{
    inserevisita(NovaVisita{900581, QStringLiteral("000003"), dia});
    NovaVisita outra{900582, QStringLiteral("000004"), dia};
    outra.hora = QStringLiteral("11:00");
    inserevisita(outra);
    auto d = balcao(QStringLiteral("0001"), dia);
    // The visit 900581 is chosen, and then the list cursor is moved to 900582 without choosing it.
    escolhe(*d, 900581);
    d->lista()->selecionalinha(linhade(*d, 900582));
    // Answers yes to the conversion's question.
    user.answers = {true};
    d->btctClick();
    // The chosen visit gets an attendance code, while the visit under the cursor keeps its kind C.
    const QString cdatend = visita(900581).value(QStringLiteral("hp_cdatend")).toString();
    ASSERT_FALSE(cdatend.isEmpty());
    EXPECT_EQ(visita(900582).value(QStringLiteral("hp_cr")).toString(), QStringLiteral("C"));
    const QString nome = valor(QStringLiteral("select pc_nome from cdpac where pc_mat = '000003'")).toString();
    // The audit line of the conversion names the chosen visit: its attendance code, its patient's
    // name, its day and its 10:00 time.
    EXPECT_EQ(valor(QStringLiteral("select aud_acao from cAdaudit where aud_tipo = 'INC ATEND URG' and aud_acao "
                                   "starting with :a"),
                    {{QStringLiteral("a"), QStringLiteral("Atd: ") + cdatend}})
                  .toString(),
              QStringLiteral("Atd: ") + cdatend + QStringLiteral(" pac: ") + nome + QStringLiteral(" DT: ") + texto(dia) +
                  QStringLiteral(" 10:00"));
}

// The patient registry window on the demo databases, typed into as a user would.
#include "patients/cadpac.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "patients/conscd.h"
#include "patients/pesqpac.h"
#include "patients/registro.h"
#include "patients/regras/paciente.h"
#include "platform/db/paradox.h"
#include "platform/db/query.h"
#include "platform/os/settings.h"
#include "platform/print/document.h"
#include "platform/print/report.h"
#include "platform/ui/edit.h"
#include "support/barreira.h"
#include "support/databases.h"
#include "support/pdf.h"
#include "support/script.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <thread>

using testing_support::child;
using testing_support::ScriptedUser;
using testing_support::TestWorkspace;

// Each test gets a fresh workspace with the demo databases, a reset session logged in as REC, and
// a new registry window shown and active.
class Cadastro : public ::testing::Test {
protected:
    void SetUp() override
    {
        TDM::cria(ws.dir());
        // The session is a shared global, so it is reset before each test; fields left by a
        // previous test would otherwise leak into this one.
        sessao() = Sessao();
        sessao().uscodigo = QStringLiteral("REC");
        sessao().empcodcid = QStringLiteral("3509502");
        sessao().datasis = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        registrajanelaspacientes();
        registrajanela(QStringLiteral("TFrmconsultacidade"), [] { return std::make_unique<TFrmconsultacidade>(); });
        // The window is built after the session is set, since it reads the session's defaults when
        // it opens.
        w = std::make_unique<Tfrmcadpaciente>();
        w->show();
        QApplication::setActiveWindow(w.get());
    }
    void TearDown() override
    {
        w.reset();
        TDM::destroi();
    }
    // Types into a field and leaves it with Tab.
    void digita(const char* campo, const QString& texto)
    {
        ui::Edit* e = child<ui::Edit>(*w, QString::fromLatin1(campo));
        // The user types into the registry window, active again after any dialog it opened.
        QApplication::setActiveWindow(w.get());
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        bool ascii = true;
        for (QChar c : texto)
            ascii = ascii && c.unicode() < 128;
        if (ascii) {
            QTest::keyClicks(e, texto);
        } else {
            // Accented letters arrive as composed input, as from a keyboard's dead keys.
            QInputMethodEvent ev;
            ev.setCommitString(texto);
            QApplication::sendEvent(e, &ev);
        }
        // Tab leaves the field, which runs its exit checks, lookups and formatting; most
        // assertions in this file depend on that step.
        QTest::keyClick(e, Qt::Key_Tab);
    }
    QLabel* rotulo(const char* nome) { return child<QLabel>(*w, QString::fromLatin1(nome)); }
    void clica(const char* botao) { child<QPushButton>(*w, QString::fromLatin1(botao))->click(); }
    QString t(const char* campo) { return child<ui::Edit>(*w, QString::fromLatin1(campo))->text(); }
    // Rows in the patient table of the demo database, counted before and after a save.
    int pacientes() { return db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdpac")).toInt(); }
    void preenche()
    {
        // The fewest fields a save accepts in these tests. The doctor "1" and insurer "1" come
        // back padded as "0001" and "01".
        digita("ed_nome", QStringLiteral("joão d'ávila"));
        digita("ed_end", QStringLiteral("RUA B, 2"));
        digita("ed_fone", QStringLiteral("(19)3232-1111"));
        digita("ed_sexo", QStringLiteral("M"));
        digita("ed_dtnas", QStringLiteral("05061990"));
        digita("ed_medico", QStringLiteral("1"));
        digita("ed_conv", QStringLiteral("1"));
    }
    TestWorkspace ws;
    ScriptedUser user;
    std::unique_ptr<Tfrmcadpaciente> w;
};

TEST_F(Cadastro, NewPatientIsSavedAndTheCardPrinted)
{
    // The company's city from SetUp is already in the field before anything is typed.
    EXPECT_EQ(t("ed_cdcidade"), QStringLiteral("3509502")) << "the company's city is the default";
    const int antes = pacientes();
    preenche();
    EXPECT_EQ(t("ed_nome"), QStringLiteral("JOAO D'AVILA"));
    EXPECT_EQ(t("ed_medico"), QStringLiteral("0001"));
    EXPECT_FALSE(rotulo("lb_medico")->text().isEmpty());
    EXPECT_EQ(t("ed_conv"), QStringLiteral("01"));
    EXPECT_TRUE(rotulo("lb_idade")->text().startsWith(QStringLiteral("Idade: ")));
    digita("ed_cdcidade", QStringLiteral("3509502"));
    EXPECT_FALSE(t("ed_cidade").isEmpty());
    EXPECT_EQ(t("ed_uf"), QStringLiteral("SP"));
    clica("btgravar");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    EXPECT_EQ(pacientes(), antes + 1);
    // The window leaves the saved patient's code in the session, six characters long.
    const QString codigo = sessao().retcodigo;
    EXPECT_EQ(codigo.size(), 6);
    EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select pc_nome from cdpac where pc_mat = :m"),
                         {{QStringLiteral("m"), codigo}})
                  .toString(),
              QStringLiteral("JOAO D'AVILA"));
    EXPECT_TRUE(t("ed_nome").isEmpty()) << "the fields are cleared after a save";
    EXPECT_EQ(t("ed_cdcidade"), QStringLiteral("3509502"));
    // The card fields are filled from the saved patient while the form itself is cleared.
    EXPECT_TRUE(w->cartaonumero.startsWith(QStringLiteral("0000 0000 0000000  -  ")));
    EXPECT_EQ(w->cartaocadastro, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

    const QString pdf = ws.path(QStringLiteral("cartao.pdf"));
    print::Report r;
    // The card is drawn from the window's card data into a report, which is printed to PDF; the
    // text of page 0 is then searched.
    desenhacartao(r, w->cartao());
    ASSERT_TRUE(print::toPdf(r, pdf));
    const QString texto = pdftest::Pdf(pdf).text(0);
    for (const QString& esperado : {QStringLiteral("JOAO D'AVILA"), QStringLiteral("Data nasc."),
                                    QStringLiteral("05/06/1990"), QStringLiteral("Data Cad.")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString();
}

TEST_F(Cadastro, ChecksOfASaveStopTheSave)
{
    const int antes = pacientes();
    // With only a name typed, the first failing check is the doctor. It stops the save, shows one
    // message and puts focus on the doctor field.
    digita("ed_nome", QStringLiteral("MARIO"));
    clica("btgravar");
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Informe o Médico !")});
    EXPECT_TRUE(child<ui::Edit>(*w, QStringLiteral("ed_medico"))->hasFocus());
    EXPECT_EQ(pacientes(), antes);
}

TEST_F(Cadastro, LoadingByCodeThenUpdateKeepsOneRow)
{
    const int antes = pacientes();
    // "1" is padded to the six-character code "000001" and loads that patient; its name becomes
    // read-only.
    digita("ed_codigo", QStringLiteral("1"));
    EXPECT_EQ(t("ed_codigo"), QStringLiteral("000001"));
    EXPECT_EQ(t("ed_nome"), QStringLiteral("MARIA APARECIDA DOS SANTOS"));
    EXPECT_TRUE(child<ui::Edit>(*w, QStringLiteral("ed_nome"))->isReadOnly());
    EXPECT_TRUE(w->cartaonumero.startsWith(QStringLiteral("0000 0000 0000 ")));
    digita("ed_fone", QStringLiteral("(19)9999-0000"));
    clica("btgravar");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    // An update of a loaded patient writes no new row.
    EXPECT_EQ(pacientes(), antes);
    EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select pc_fone from cdpac where pc_mat = '000001'")).toString(),
              QStringLiteral("(19)9999-0000"));
}

// A plan stored longer than the plan box takes (by the admission or another program) is shown and
// saved back whole; typing stops at the box's 18 characters.
TEST_F(Cadastro, AStoredPlanLongerThanItsBoxIsKeptWhole)
{
    const QString plano = QStringLiteral("PLANO EMPRESARIAL NACIONAL 30");
    // 29 characters, longer than the box's 18, so the test covers a stored value wider than what
    // typing allows.
    ASSERT_EQ(plano.size(), 29);
    db::execute(DM().bdqhm(), QStringLiteral("update cdpac set pc_plconv = :p where pc_mat = '000001'"),
                {{QStringLiteral("p"), plano}});
    digita("ed_codigo", QStringLiteral("1"));
    EXPECT_EQ(t("ed_plconv"), plano);
    clica("btgravar");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    EXPECT_EQ(
        db::scalar(DM().bdqhm(), QStringLiteral("select pc_plconv from cdpac where pc_mat = '000001'")).toString(),
        plano);
    digita("ed_plconv", plano);
    // Typing the same 29 characters keeps only the first 18.
    EXPECT_EQ(t("ed_plconv"), plano.left(18));
}

TEST_F(Cadastro, UnknownCodeKeepsTheNameAndRegistersANewPatient)
{
    const int antes = pacientes();
    digita("ed_nome", QStringLiteral("PACIENTE NOVO"));
    // An unknown code empties the code field, but the name already typed stays and the patient is
    // saved as new.
    digita("ed_codigo", QStringLiteral("999999"));
    EXPECT_TRUE(t("ed_codigo").isEmpty());
    EXPECT_EQ(t("ed_nome"), QStringLiteral("PACIENTE NOVO"));
    digita("ed_end", QStringLiteral("RUA C, 3"));
    digita("ed_cdcidade", QStringLiteral("3550308"));
    digita("ed_fone", QStringLiteral("(11)3030-4040"));
    digita("ed_sexo", QStringLiteral("F"));
    digita("ed_dtnas", QStringLiteral("01021985"));
    digita("ed_medico", QStringLiteral("1"));
    digita("ed_conv", QStringLiteral("1"));
    clica("btgravar");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    EXPECT_EQ(pacientes(), antes + 1);
    const QString codigo = sessao().retcodigo;
    EXPECT_NE(codigo, QStringLiteral("999999"));
    const QVariantMap r = testing_support::firstRow(
        DM().bdqhm(),
        QStringLiteral("select pc_nome, pc_end, pc_cdcidade, pc_uf, pc_sexo, pc_dtnas from cdpac where pc_mat = :m"),
        {{QStringLiteral("m"), codigo}});
    EXPECT_EQ(r.value(QStringLiteral("pc_nome")).toString(), QStringLiteral("PACIENTE NOVO"));
    EXPECT_EQ(r.value(QStringLiteral("pc_end")).toString(), QStringLiteral("RUA C, 3"));
    EXPECT_EQ(r.value(QStringLiteral("pc_cdcidade")).toString(), QStringLiteral("3550308"));
    EXPECT_EQ(r.value(QStringLiteral("pc_uf")).toString(), QStringLiteral("SP"));
    EXPECT_EQ(r.value(QStringLiteral("pc_sexo")).toString(), QStringLiteral("F"));
    EXPECT_EQ(r.value(QStringLiteral("pc_dtnas")).toDate(), QDate(1985, 2, 1));
    EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select count(*) from cdpac where pc_mat = '999999'")).toInt(),
              0);
}

TEST_F(Cadastro, SevenDigitCityCodeIsStoredWhole)
{
    auto cidade = [](const QString& mat) {
        return db::scalar(DM().bdqhm(), QStringLiteral("select pc_cdcidade from cdpac where pc_mat = :m"),
                          {{QStringLiteral("m"), mat}})
            .toString();
    };
    // A new patient.
    preenche();
    digita("ed_cdcidade", QStringLiteral("3552403"));
    // The seven-digit code finds its city name on leaving the field.
    EXPECT_EQ(t("ed_cidade"), QStringLiteral("SUMARE"));
    clica("btgravar");
    ASSERT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    EXPECT_EQ(cidade(sessao().retcodigo), QStringLiteral("3552403"));
    // An update of a stored patient, which loads and saves the code again.
    digita("ed_codigo", QStringLiteral("1"));
    // Loading patient 000001 brings back its stored code whole; it is then changed and saved as an
    // update.
    EXPECT_EQ(t("ed_cdcidade"), QStringLiteral("3509502"));
    digita("ed_cdcidade", QStringLiteral("3556701"));
    clica("btgravar");
    ASSERT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    EXPECT_EQ(cidade(QStringLiteral("000001")), QStringLiteral("3556701"));
    digita("ed_codigo", QStringLiteral("1"));
    EXPECT_EQ(t("ed_cdcidade"), QStringLiteral("3556701"));
}

TEST_F(Cadastro, ClickedAwayCodeOfALoadedPatientIsOfferedTheStoredRowBeforeASave)
{
    struct Caso {
        const char* nome;
        // escolhe chooses which button answers the duplicates list: the stored patient, or none of
        // these.
        bool escolhe;  // picks the stored patient in the duplicates list, else "none of these"
        int novas;
        const char* codigo;
    };
    const Caso casos[] = {
        {"the same person", true, 0, "000001"},
        {"another person", false, 1, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        user.dialogsShown.clear();
        // The scripted answer runs whenever the duplicates window opens; r.linhas() expects the
        // loaded patient as the only candidate.
        user.onDialog[QStringLiteral("Frmconsultapacrepetido")] = [&](QDialog& d) {
            auto& r = static_cast<TFrmconsultapacrepetido&>(d);
            EXPECT_EQ(r.linhas(), 1);
            if (c.escolhe)
                testing_support::child<QPushButton>(r, QStringLiteral("btsair"))->click();
            else
                testing_support::child<QPushButton>(r, QStringLiteral("btnenhum"))->click();
            return d.result();
        };
        const int antes = pacientes();
        digita("ed_codigo", QStringLiteral("1"));
        ASSERT_EQ(t("ed_nome"), QStringLiteral("MARIA APARECIDA DOS SANTOS"));
        ui::Edit* codigo = child<ui::Edit>(*w, QStringLiteral("ed_codigo"));
        // A mouse click in the code field of a loaded patient empties the code. Without this step,
        // the save would be a plain update and no duplicates dialog would open.
        QTest::mouseClick(codigo, Qt::LeftButton);
        EXPECT_TRUE(t("ed_codigo").isEmpty()) << "the click still empties the code";
        clica("btgravar");
        EXPECT_EQ(user.dialogsShown, QStringList{QStringLiteral("Frmconsultapacrepetido")});
        // Choosing the stored patient adds no row and puts 000001 back in the code; choosing none
        // adds a row and leaves the code empty.
        EXPECT_EQ(pacientes(), antes + c.novas);
        EXPECT_EQ(t("ed_codigo"), QString::fromLatin1(c.codigo));
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
        // Clearing between cases gives each case a fresh form.
        clica("btlimpar");
    }
    // A new patient cleared at the birth date is not asked again at the save.
    user.dialogsShown.clear();
    user.onDialog[QStringLiteral("Frmconsultapacrepetido")] = [](QDialog& d) {
        testing_support::child<QPushButton>(d, QStringLiteral("btnenhum"))->click();
        return d.result();
    };
    const int antes = pacientes();
    digita("ed_nome", QStringLiteral("MARCOS ANTONIO DA SILVA"));
    digita("ed_end", QStringLiteral("RUA B, 2"));
    digita("ed_fone", QStringLiteral("(19)3232-1111"));
    digita("ed_sexo", QStringLiteral("M"));
    digita("ed_dtnas", QStringLiteral("14031958"));
    digita("ed_medico", QStringLiteral("1"));
    digita("ed_conv", QStringLiteral("1"));
    digita("ed_uf", QStringLiteral("SP"));
    clica("btgravar");
    // One dialog in all: the one shown while typing the new patient, none at the save.
    EXPECT_EQ(user.dialogsShown.size(), 1);
    EXPECT_EQ(pacientes(), antes + 1);
}

TEST_F(Cadastro, FieldMessagesAndLookupMisses)
{
    // An empty CPF left with Tab still gives its message.
    digita("ed_cpf", QString());
    digita("ed_medico", QStringLiteral("9999"));
    digita("ed_conv", QStringLiteral("77"));
    digita("ed_cdcidade", QStringLiteral("123"));
    EXPECT_EQ(user.messages, (QStringList{QStringLiteral("C.P.F. Inválido ! "), QStringLiteral("Cidade não existe ")}));
    EXPECT_EQ(rotulo("lb_medico")->text(), QStringLiteral("Médico não existe"));
    EXPECT_EQ(rotulo("lb_conv")->text(), QStringLiteral("Convênio não existe"));
    EXPECT_TRUE(t("ed_medico").isEmpty());
    EXPECT_TRUE(t("ed_conv").isEmpty());
    EXPECT_TRUE(t("ed_cdcidade").isEmpty());
    // Edits take no more than their columns, and the sex only M or F.
    digita("ed_sexo", QStringLiteral("x"));
    EXPECT_TRUE(t("ed_sexo").isEmpty());
    // 80 characters typed keep 50, the width of the name column.
    digita("ed_nome", QString(80, QLatin1Char('A')));
    EXPECT_EQ(t("ed_nome").size(), 50);
}

// The insurer card is checked when left, an empty one too: the insurer's scheme says whether an
// empty card is wrong.
TEST_F(Cadastro, AnEmptyCardIsCheckedByTheInsurersScheme)
{
    const struct {
        const char* esquema;
        bool errado;
    } casos[] = {{"", false}, {"01", false}, {"02", true}, {"03", true}, {"04", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esquema);
        // The scheme of insurer 01 is rewritten before each case, so the window reads the scheme
        // each case sets when the card is left.
        db::execute(DM().bdqhm(), QStringLiteral("update cdconv set cv_calcdigito = :e where cv_codigo = '01'"),
                    {{QStringLiteral("e"), QString::fromLatin1(c.esquema)}});
        user.messages.clear();
        digita("ed_conv", QStringLiteral("1"));
        // An empty card left with Tab is checked too; it gives a message only for schemes 02 to
        // 04.
        digita("ed_matconv", QString());
        EXPECT_EQ(user.messages,
                  c.errado ? QStringList{QStringLiteral("Número do Cartão/Matrícula errado")} : QStringList());
        EXPECT_TRUE(t("ed_matconv").isEmpty());
    }
}

// The sex and the insurer card take upper-case letters as typed: a lower-case one is dropped.
TEST_F(Cadastro, LowerCaseLettersAreDroppedFromSexAndCard)
{
    const struct {
        const char* campo;
        const char* digitado;
        const char* fica;
    } casos[] = {
        {"ed_sexo", "m", ""},
        {"ed_sexo", "f", ""},
        {"ed_sexo", "F", "F"},
        {"ed_matconv", "ab12CDk", "12CD"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.digitado);
        ui::Edit* e = child<ui::Edit>(*w, QString::fromLatin1(c.campo));
        e->setFocus(Qt::MouseFocusReason);
        e->clear();
        // Keys are sent without Tab, so only the per-keystroke filter acts. For example, "ab12CDk"
        // keeps "12CD".
        QTest::keyClicks(e, QString::fromLatin1(c.digitado));
        EXPECT_EQ(e->text(), QString::fromLatin1(c.fica));
    }
}

TEST_F(Cadastro, CityLookupFillsCodeAndName)
{
    // The lookup answer types CAMP into the name filter, expects at least one match and confirms
    // with btsair, which returns the current row.
    user.onDialog[QStringLiteral("Frmconsultacidade")] = [](QDialog& d) {
        auto* c = static_cast<TFrmconsultacidade*>(&d);
        QTest::keyClicks(testing_support::child<ui::Edit>(*c, QStringLiteral("EditNome")), QStringLiteral("CAMP"));
        EXPECT_GE(c->linhas(), 1);
        testing_support::child<QPushButton>(*c, QStringLiteral("btsair"))->click();
        return d.result();
    };
    clica("btcidade");
    // The first match for CAMP fills the code and name of Campinas.
    EXPECT_EQ(t("ed_cdcidade"), QStringLiteral("3509502"));
    EXPECT_TRUE(t("ed_cidade").startsWith(QStringLiteral("CAMPINAS")));
}

TEST_F(Cadastro, RememberedEntryComesBack)
{
    preenche();
    // Remembering puts "NAO" in the session's rettexto and keeps the form's values in the session.
    clica("btmemorizar");
    EXPECT_EQ(sessao().rettexto, QStringLiteral("NAO"));
    EXPECT_EQ(sessao().memnome, QStringLiteral("JOAO D'AVILA"));
    Tfrmcadpaciente outra;
    outra.show();
    EXPECT_EQ(child<ui::Edit>(outra, QStringLiteral("ed_nome"))->text(), QStringLiteral("JOAO D'AVILA"));
    EXPECT_EQ(child<ui::Edit>(outra, QStringLiteral("ed_medico"))->text(), QStringLiteral("0001"));
    // A new window takes the remembered entry and empties rettexto, so the entry comes back only
    // once.
    EXPECT_TRUE(sessao().rettexto.isEmpty());
}

// Every road by which the window comes to save a loaded patient again updates it; a save over the
// register another workstation saved meanwhile is refused with nothing written.
TEST_F(Cadastro, LoadedPatientSavesAgainOnEveryRoadOfTheWindow)
{
    const QString mat = QStringLiteral("000001");
    // Columns the remembered entry does not carry; a save through it keeps them.
    db::execute(DM().bdqhm(),
                QStringLiteral("update cdpac set pc_cns = '898001160660001', pc_conjuge = 'ANA MARIA', "
                               "pc_codbarra = '4455', pc_cdcidade = '3552403' where pc_mat = :m"),
                {{QStringLiteral("m"), mat}});
    auto coluna = [&](const char* c) {
        // The column name is formatted into the SQL; only this test's literal names are passed.
        return db::scalar(DM().bdqhm(), QStringLiteral("select %1 from cdpac where pc_mat = :m").arg(QLatin1String(c)),
                          {{QStringLiteral("m"), mat}})
            .toString();
    };
    // The other workstation runs the register's own save over the row it loads.
    QString outrobairro;
    auto outraestacao = [&] {
        std::optional<Paciente> p = lepaciente(mat);
        ASSERT_TRUE(p.has_value());
        // The district flips between two values, so each call changes the stored row whatever an
        // earlier case left in it.
        outrobairro = p->pc_bairro == QLatin1String("OUTRA A") ? QStringLiteral("OUTRA B") : QStringLiteral("OUTRA A");
        p->pc_bairro = outrobairro;
        gravapaciente(*p, false);
    };
    auto reabre = [&] {
        // Replacing the pointer destroys the old window before the new one opens from the session.
        w = std::make_unique<Tfrmcadpaciente>();
        w->show();
    };
    QString fone;  // the telephone the last edit typed
    int edicoes = 0;
    auto edita = [&] {
        // Each edit types a new number, for example "(19)4000-0001" then "(19)4000-0002", so a
        // save that writes an older phone is detected.
        fone = QStringLiteral("(19)4000-%1").arg(++edicoes, 4, 10, QLatin1Char('0'));
        digita("ed_fone", fone);
    };
    auto carregaeedita = [&] {
        digita("ed_codigo", mat);
        edita();
    };
    enum Outra { Nunca, AntesDeReabrir, DepoisDeReabrir };
    struct Caso {
        const char* nome;
        std::function<void()> caminho;  // from the patient loaded and edited to the window that saves it
        Outra outra;
    };
    const Caso casos[] = {
        {"remembered and reopened", [&] { clica("btmemorizar"); reabre(); }, Nunca},
        {"remembered twice", [&] { clica("btmemorizar"); reabre(); clica("btmemorizar"); reabre(); }, Nunca},
        {"remembered, reopened, edited again", [&] { clica("btmemorizar"); reabre(); edita(); }, Nunca},
        // The prescription window's omit-date word is the same "NAO": the entry comes back again, its
        // row read when it does.
        {"remembered entry brought back a second time",
         [&] {
             clica("btmemorizar");
             reabre();
             clica("btsair");
             // "NAO" is put back by hand, so the remembered entry is brought back a second time.
             sessao().rettexto = QStringLiteral("NAO");
             reabre();
         },
         Nunca},
        {"left and reopened, loaded again", [&] { clica("btsair"); reabre(); carregaeedita(); }, Nunca},
        {"saved once already in the same window",
         [&] {
             clica("btgravar");
             ASSERT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
             ASSERT_EQ(coluna("pc_fone"), fone);
             carregaeedita();
         },
         Nunca},
        {"remembered, changed elsewhere, reopened",
         [&] {
             clica("btmemorizar");
             outraestacao();
             reabre();
         },
         AntesDeReabrir},
        {"remembered, reopened, changed elsewhere",
         [&] {
             clica("btmemorizar");
             reabre();
             outraestacao();
         },
         DepoisDeReabrir},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        user.messages.clear();
        // The district before the case, expected to stay unchanged when no other workstation
        // saved.
        const QString bairro = coluna("pc_bairro");
        carregaeedita();
        c.caminho();
        // Whatever road the case took, the window must end with the loaded patient and the last
        // phone typed.
        ASSERT_EQ(t("ed_codigo"), mat);
        EXPECT_EQ(t("ed_fone"), fone);
        clica("btgravar");
        if (c.outra == Nunca) {
            EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
            EXPECT_EQ(coluna("pc_fone"), fone);
            EXPECT_EQ(coluna("pc_bairro"), bairro);
        } else {
            // A save over a register another workstation rewrote is refused. The phone stays
            // unwritten, and the other district is both stored and shown.
            EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(MSG_PACIENTE_ALTERADO)});
            EXPECT_NE(coluna("pc_fone"), fone) << "nothing of the refused save is written";
            EXPECT_EQ(coluna("pc_bairro"), outrobairro);
            EXPECT_EQ(t("ed_bairro"), outrobairro) << "the stored register is shown again";
        }
        EXPECT_EQ(coluna("pc_cns"), QStringLiteral("898001160660001"));
        EXPECT_EQ(coluna("pc_conjuge"), QStringLiteral("ANA MARIA"));
        EXPECT_EQ(coluna("pc_codbarra"), QStringLiteral("4455"));
        EXPECT_EQ(coluna("pc_cdcidade"), QStringLiteral("3552403"));
        clica("btlimpar");
    }
}

TEST_F(Cadastro, EnterAndArrowsMoveBetweenFields)
{
    const struct {
        const char* campo;
        Qt::Key tecla;
        const char* destino;
    } casos[] = {
        {"ed_nome", Qt::Key_Return, "ed_end"},
        {"ed_nome", Qt::Key_Down, "ed_end"},
        {"ed_end", Qt::Key_Up, "ed_nome"},
        {"ed_cor", Qt::Key_Return, "ed_medico"},
        {"ed_cor", Qt::Key_Down, "ed_medico"},
        {"ed_valid", Qt::Key_Return, "btgravar"},
        // Last: a blank birth date cannot be left.
        {"ed_mae", Qt::Key_Enter, "ed_dtnas"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " -> " + c.destino);
        // The window is made active again before each key, as a user would have it.
        QApplication::setActiveWindow(w.get());
        ui::Edit* e = child<ui::Edit>(*w, QString::fromLatin1(c.campo));
        e->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(e, c.tecla);
        ASSERT_TRUE(w->focusWidget());
        EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(c.destino));
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    // The Return and Enter cases move focus only; none of them closes the window or triggers a
    // save.
    EXPECT_TRUE(w->isVisible()) << "Enter never confirms the window";
}

TEST_F(Cadastro, LimparKeepsTheCityCodeOnly)
{
    // A loaded patient brings its city, so the test can check whether clearing keeps it.
    digita("ed_codigo", QStringLiteral("1"));
    const QString cidade = t("ed_cdcidade");
    clica("btlimpar");
    EXPECT_EQ(t("ed_cdcidade"), cidade);
    EXPECT_TRUE(t("ed_cidade").isEmpty());
    EXPECT_TRUE(t("ed_uf").isEmpty());
    // After a clear, the name becomes editable again.
    EXPECT_FALSE(child<ui::Edit>(*w, QStringLiteral("ed_nome"))->isReadOnly());
}

TEST_F(Cadastro, InstallationsOfTheOlderProgramGetEachNewPatientInParadox)
{
    // The company name set here comes before every save in the Paradox export tests.
    sessao().emprazao = QStringLiteral("xxx CLINICA");
    const QString tabela = ws.path(QStringLiteral("Paciente.DB"));
    preenche();
    digita("ed_uf", QStringLiteral("SP"));
    // A save that is refused exports nothing.
    child<ui::Edit>(*w, QStringLiteral("ed_fone"))->clear();
    clica("btgravar");
    EXPECT_FALSE(QFile::exists(tabela));
    digita("ed_fone", QStringLiteral("(19)3232-1111"));
    clica("btgravar");
    ASSERT_TRUE(QFile::exists(tabela));
    // Fields by position in the table: 0 code, 1 name, 2 "01", 3 birth date, 5 sex, 6 insurer
    // "01", 8 phone.
    const auto linhas = db::readParadox(tabela);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0][0].toLongLong(), sessao().retcodigo.toLongLong());
    EXPECT_EQ(linhas[0][1].toString(), QStringLiteral("JOAO D'AVILA"));
    EXPECT_EQ(linhas[0][2].toString(), QStringLiteral("01"));
    EXPECT_EQ(linhas[0][3].toString(), QStringLiteral("05/06/1990"));
    EXPECT_EQ(linhas[0][5].toString(), QStringLiteral("M"));
    EXPECT_EQ(linhas[0][6].toString(), QStringLiteral("01"));
    EXPECT_EQ(linhas[0][8].toString(), QStringLiteral("(19)3232-1111"));
    // An update of an existing patient adds no row.
    digita("ed_codigo", sessao().retcodigo);
    clica("btgravar");
    EXPECT_EQ(db::readParadox(tabela).size(), 1);
}

namespace {

// The nine-field layout of Paciente.DB that the export accepts; the cases below change one part of
// it.
const QList<db::ParadoxField> kPaciente = {
    {QStringLiteral("codigo"), 'I', 4},    {QStringLiteral("nome"), 'A', 30}, {QStringLiteral("controle"), 'A', 2},
    {QStringLiteral("datanasc"), 'A', 10}, {QStringLiteral("idade"), 'A', 3}, {QStringLiteral("sexo"), 'A', 1},
    {QStringLiteral("convenio"), 'A', 3},  {QStringLiteral("ddd"), 'A', 4},   {QStringLiteral("telefone"), 'A', 30},
};

// One row's values for a layout: 7 for each 'I' field and "X" for each other field.
QList<QVariant> linha(const QList<db::ParadoxField>& campos)
{
    QList<QVariant> v;
    for (const db::ParadoxField& c : campos)
        v << (c.type == 'I' ? QVariant(qlonglong(7)) : QVariant(QStringLiteral("X")));
    return v;
}

QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    // Returns an empty array when the file cannot be opened, so a missing file compares as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(Cadastro, ParadoxTableOfAnotherLayoutIsToldAndThePatientStaysSaved)
{
    sessao().emprazao = QStringLiteral("xxx CLINICA");
    const QString tabela = ws.path(QStringLiteral("Paciente.DB"));
    // Takes the list by value and replaces field i, leaving kPaciente untouched.
    auto troca = [](QList<db::ParadoxField> c, int i, db::ParadoxField f) {
        c[i] = f;
        return c;
    };
    struct Caso {
        const char* nome;
        QList<db::ParadoxField> campos;  // empty: a file that is no Paradox table
        const char* motivo;
        bool ciclo = false;  // the table's only block linked to itself
    };
    const Caso casos[] = {
        {"fewer fields", kPaciente.mid(0, 2), "tem 2 campos"},
        {"one field more", kPaciente + QList<db::ParadoxField>{{QStringLiteral("email"), 'A', 40}}, "tem 10 campos"},
        {"a field renamed", troca(kPaciente, 3, {QStringLiteral("nascimento"), 'A', 10}), "\"nascimento\""},
        {"the code as text", troca(kPaciente, 0, {QStringLiteral("codigo"), 'A', 6}), "\"codigo\" é de outro tipo"},
        {"not a Paradox table", {}, "não pôde ser aberta"},
        {"a block link cycle", kPaciente, "a cadeia de blocos volta ao bloco 1", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(tabela);
        // 4096 bytes of 'x' give a file that cannot be opened as a Paradox table.
        if (c.campos.isEmpty())
            ws.writeFile(QStringLiteral("Paciente.DB"), QByteArray(4096, 'x'));
        else
            db::appendParadox(tabela, c.campos, linha(c.campos));
        if (c.ciclo) {
            QFile f(tabela);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.seek(0x800));  // the first block, after the header
            // These two bytes overwrite the link of the first block, so the chain returns to block
            // 1, as the expected reason says.
            f.write(QByteArray("\x01\x00", 2));
        }
        // A snapshot of the table; the refused export must leave it byte for byte the same.
        const QByteArray antes = conteudo(tabela);
        user.messages.clear();
        const int pacientesantes = pacientes();
        preenche();
        digita("ed_uf", QStringLiteral("SP"));
        clica("btgravar");
        EXPECT_EQ(pacientes(), pacientesantes + 1);
        const QString codigo = sessao().retcodigo;
        EXPECT_EQ(db::scalar(DM().bdqhm(), QStringLiteral("select pc_nome from cdpac where pc_mat = :m"),
                             {{QStringLiteral("m"), codigo}})
                      .toString(),
                  QStringLiteral("JOAO D'AVILA"));
        // Exactly one message, naming the saved code and the reason the table was not written.
        ASSERT_EQ(user.messages.size(), 1);
        const QString m = user.messages[0];
        EXPECT_TRUE(m.startsWith(QStringLiteral("O paciente ") + codigo +
                                 QStringLiteral(" foi gravado, mas não foi incluído em Paciente.DB.")))
            << m.toStdString();
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.motivo))) << m.toStdString();
        EXPECT_EQ(conteudo(tabela), antes) << "the other program's table is left as it was";
        EXPECT_TRUE(t("ed_nome").isEmpty()) << "the save went on to its end";
    }

    // Wider text fields of the older program's own table take the row.
    QFile::remove(tabela);
    // Only the name field changes: upper-case and 40 wide. The layout is still accepted and the
    // new row follows the seeded one.
    const QList<db::ParadoxField> largo = troca(kPaciente, 1, {QStringLiteral("NOME"), 'A', 40});
    db::appendParadox(tabela, largo, linha(largo));
    user.messages.clear();
    preenche();
    digita("ed_uf", QStringLiteral("SP"));
    clica("btgravar");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    const auto linhas = db::readParadox(tabela);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[1][0].toLongLong(), sessao().retcodigo.toLongLong());
    EXPECT_EQ(linhas[1][1].toString(), QStringLiteral("JOAO D'AVILA"));
}

TEST_F(Cadastro, ParadoxTableHeldByAnotherWorkstationIsNotWritten)
{
    sessao().emprazao = QStringLiteral("xxx CLINICA");
    // A wait of 0 makes the export give up at once when the table is locked, instead of waiting
    // for it.
    os::setWorkstationSetting(QStringLiteral("paradox/espera"), 0);
    const QString tabela = ws.path(QStringLiteral("Paciente.DB"));
    // Another workstation holds the table's lock: a lock on the lock file of its own.
    const int outra = ::open(QFile::encodeName(tabela + QStringLiteral(".lck")).constData(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(outra, 0);
    struct flock trava {};
    trava.l_type = F_WRLCK;
    trava.l_whence = SEEK_SET;
    // l_start and l_len are zero, so the write lock covers the whole lock file.
    ASSERT_EQ(::fcntl(outra, F_OFD_SETLK, &trava), 0);
    const int antes = pacientes();
    preenche();
    digita("ed_uf", QStringLiteral("SP"));
    clica("btgravar");
    EXPECT_EQ(pacientes(), antes + 1);
    EXPECT_EQ(user.messages,
              QStringList{QStringLiteral("O paciente %1 foi gravado, mas não foi incluído em Paciente.DB. "
                                         "A tabela Paciente.DB está em uso por outra estação.")
                              .arg(sessao().retcodigo)});
    // The locked table is neither created nor written, while the patient is still saved.
    EXPECT_FALSE(QFile::exists(tabela));
    ::close(outra);
    // With the lock released by ::close, the next save exports normally.
    user.messages.clear();
    preenche();
    digita("ed_uf", QStringLiteral("SP"));
    clica("btgravar");
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    EXPECT_EQ(db::readParadox(tabela).size(), 1);
}

TEST(Paradox, TwoWritersAtOnceKeepEveryRow)
{
    QTemporaryDir pasta;
    const QString tabela = pasta.filePath(QStringLiteral("Paciente.DB"));
    constexpr int kLinhas = 40;
    // Both writers start each append together, so that every append meets the other's.
    QTemporaryDir encontro;
    auto escreve = [&](int parte, int base, QStringList* erros) {
        // A barrier over files in the shared directory, for two parties; each writer passes its
        // own part number.
        testing_support::Barreira juntas(encontro.path(), 2, parte);
        for (int i = 0; i < kLinhas; ++i) {
            QList<QVariant> v = linha(kPaciente);
            // Codes 1000+i and 2000+i differ, so 80 distinct codes at the end mean no row was lost
            // or overwritten.
            v[0] = qlonglong(base + i);
            // A barrier that fails is recorded, and the append still goes ahead.
            if (!juntas.espera())
                *erros << QStringLiteral("the other writer stopped");
            try {
                db::appendParadox(tabela, kPaciente, v, 60000);
            } catch (const db::DbError& e) {
                *erros << e.text();
            }
        }
    };
    QStringList erros1, erros2;
    std::thread a(escreve, 0, 1000, &erros1);
    std::thread b(escreve, 1, 2000, &erros2);
    a.join();
    b.join();
    EXPECT_TRUE(erros1.isEmpty() && erros2.isEmpty()) << (erros1 + erros2).join('|').toStdString();
    QSet<qlonglong> codigos;
    for (const auto& l : db::readParadox(tabela))
        codigos.insert(l[0].toLongLong());
    // 40 rows from each writer, every one with its own code.
    EXPECT_EQ(codigos.size(), 2 * kLinhas);
}

// The requisition window driven as the receptionist drives it: a new patient's entry saved, what the
// older program's Paradox tables received after the commit, the patient card, and a save that breaks
// half-way.
#include "balcao.h"
#include "frontdesk/cdreq.h"
#include "platform/db/paradox.h"
#include "platform/print/report.h"
#include "platform/text/dates.h"
#include "support/pdf.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace recepcao_teste;
using testing_support::child;

namespace {

// Fixture for the requisition window, opened on the booking desk fixture. Receipts are off. Two
// "U" exams, 3647 (HMG) and 0903 (GLI), are added. Exam 0001 becomes CONS/"U" and 0003 becomes
// "L". The window is then shown and made active.
class JanelaRequisicao : public Balcao {
protected:
    void SetUp() override
    {
        Balcao::SetUp();
        sessao().prm39 = QStringLiteral("OF");  // no receipt window after the save
        executa(
            QStringLiteral("insert into cdexame (ex_codigo, ex_nome, ex_classif, ex_labtexto) "
                           "values ('3647', 'HEMOGRAMA TESTE', 'HMG', 'U')"));
        executa(
            QStringLiteral("insert into cdexame (ex_codigo, ex_nome, ex_classif, ex_labtexto) "
                           "values ('0903', 'GLICOSE TESTE', 'GLI', 'U')"));
        // Only "U" exams get an invoice: 0001 gets one, while 0003, now "L", gets none in the
        // invoice cases.
        executa(QStringLiteral("update cdexame set ex_classif = 'CONS', ex_labtexto = 'U' where ex_codigo = '0001'"));
        executa(QStringLiteral("update cdexame set ex_labtexto = 'L' where ex_codigo = '0003'"));
        w = std::make_unique<Tfrmcadrequisicao>();
        w->show();
        // The window must be active, or key clicks and focus checks would not reach its fields.
        QApplication::setActiveWindow(w.get());
    }
    void TearDown() override
    {
        // The window is destroyed before the base TearDown registers the real windows again.
        w.reset();
        Balcao::TearDown();
    }
    template <typename T = QLineEdit>
    T* c(const char* nome)
    {
        // Finds a named child of the window; the type defaults to QLineEdit because most fields
        // are line edits.
        return child<T>(*w, QString::fromLatin1(nome));
    }
    // Types into a field and leaves it with Tab, so that its exit runs.
    void sai(const char* campo, const QString& texto)
    {
        // Tab is what triggers the field's exit check; typing alone does not.
        testing_support::typeInPlace(c(campo), texto);
        QTest::keyClick(c(campo), Qt::Key_Tab);
    }
    // A new patient's entry with the exams given, each added with "&E".
    void preenche(const QStringList& exames)
    {
        // btcad starts a new patient. Physician "1" and convênio "3" are typed short; the convênio
        // later appears padded as "03".
        c<QPushButton>("btcad")->click();
        sai("ed_nome", QStringLiteral("JOANA XAVIER"));
        sai("ed_dtnas", QStringLiteral("10051980"));
        sai("ed_sexo", QStringLiteral("F"));
        sai("ed_end", QStringLiteral("RUA B, 20"));
        sai("ed_fone", QStringLiteral("(86)3222-0000"));
        sai("ed_medico", QStringLiteral("1"));
        sai("ed_conv", QStringLiteral("3"));
        for (const QString& e : exames) {
            sai("ed_exame", e);
            // Each exam becomes a list row in the order given, which later tests rely on (row 2 is
            // "0903").
            c<QPushButton>("confexame")->click();
        }
    }
    // The save's messages, without the notes on exams that have no price.
    QStringList mensagens() const
    {
        // Exams in these tests may have no price, and the notes about that would otherwise break
        // exact message comparisons.
        QStringList m;
        for (const QString& x : user.messages)
            if (!x.startsWith(QStringLiteral("Este Exame está sem valor")))
                m << x;
        return m;
    }
    // Owned by the fixture and created again in every SetUp.
    std::unique_ptr<Tfrmcadrequisicao> w;
};

// Each case sets the requisition counter so the save takes exactly `caso.requisicao`. The test
// then saves a new patient and checks Paciente.DB and Fatura.DB. Both files grow across cases, so
// counts are kept running.
TEST_F(JanelaRequisicao, OlderProgramsTablesGetThePatientAndTheInvoicesThatFitAfterTheCommit)
{
    sessao().emprazao = QStringLiteral("xxx CLINICA");
    const QString paciente = ws.path(QStringLiteral("Paciente.DB"));
    const QString fatura = ws.path(QStringLiteral("Fatura.DB"));
    struct Caso {
        int requisicao;
        QStringList exames;
        QStringList faturas;  // the invoice numbers written
        QStringList avisos;   // what the user is told after the save
    };
    // The expected invoice is requisition × 10000 + exam code. For example, 214748 × 10000 + 3647
    // = 2147483647, the largest signed 32-bit value. In the second case, 214749 × 10000 + 1 =
    // 2147490001 is too large.
    const Caso casos[] = {
        // The largest number the older program reads, and one well below it; an exam of another kind
        // than "U" has no invoice.
        {214748,
         {QStringLiteral("3647"), QStringLiteral("3"), QStringLiteral("1")},
         {QStringLiteral("2147483647"), QStringLiteral("2147480001")},
         {}},
        // One past it is not written, and the requisition stays saved.
        {214749,
         {QStringLiteral("1")},
         {},
         {QStringLiteral("A fatura 2147490001 não cabe em Fatura.DB e não foi incluída; a requisição 214749 está "
                         "gravada.")}},
    };
    // Rows already written by earlier cases, used as offsets into the growing Paradox files.
    int pacientes = 0, faturas = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.requisicao);
        user.messages.clear();
        // The generator is set one below the wanted number, so the next requisition gets exactly
        // `caso.requisicao`.
        executa(QStringLiteral("set generator contador_requisicao to %1").arg(caso.requisicao - 1));
        preenche(caso.exames);
        c<QPushButton>("btgravar")->click();
        ASSERT_EQ(c<QLabel>("lb_codprt")->text(), QString::number(caso.requisicao));
        const QVariantMap rq = linha(QStringLiteral("select * from cdrequisicao where rq_codigo = :n"),
                                     {{QStringLiteral("n"), QString::number(caso.requisicao)}});
        const QString mat = rq.value(QStringLiteral("rq_mat")).toString();
        // A six-character rq_mat shows the requisition row exists and is linked to a patient, even
        // when an invoice was skipped.
        ASSERT_EQ(mat.size(), 6) << "the requisition is saved";
        // Exam 0001 is classified CONS, so every save reports a clinical visit; the case's own
        // warnings follow.
        EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Foi gerado um Atendimento Clínico, encaminhe para o "
                                                           "consultório !")}
                                << caso.avisos));

        // Paciente.DB columns checked: 0 patient code, 1 name, 2 "01", 3 birth date, 5 sex, 6
        // convênio, 8 phone.
        const auto pac = db::readParadox(paciente);
        ASSERT_EQ(pac.size(), ++pacientes);
        EXPECT_EQ(pac.last().at(0).toLongLong(), mat.toLongLong());
        EXPECT_EQ(pac.last().at(1).toString(), QStringLiteral("JOANA XAVIER"));
        EXPECT_EQ(pac.last().at(2).toString(), QStringLiteral("01"));
        EXPECT_EQ(pac.last().at(3).toString(), QStringLiteral("10/05/1980"));
        EXPECT_EQ(pac.last().at(5).toString(), QStringLiteral("F"));
        EXPECT_EQ(pac.last().at(6).toString(), QStringLiteral("03"));
        EXPECT_EQ(pac.last().at(8).toString(), QStringLiteral("(86)3222-0000"));

        // Fatura.DB does not exist until an invoice is written, so a missing file is read as no
        // rows.
        const auto fat = QFile::exists(fatura) ? db::readParadox(fatura) : QList<QList<QVariant>>();
        ASSERT_EQ(fat.size(), faturas + caso.faturas.size());
        for (int i = 0; i < caso.faturas.size(); ++i) {
            const auto& f = fat.at(faturas + i);
            EXPECT_EQ(f.at(0).toLongLong(), mat.toLongLong());
            EXPECT_EQ(QString::number(f.at(1).toLongLong()), caso.faturas.at(i));
            EXPECT_EQ(f.at(2).toString(), QStringLiteral("0001"));
            // In the two-invoice case the first invoice is exam 3647 (HMG); every other invoice is
            // exam 0001 (CONS).
            EXPECT_EQ(f.at(3).toString(),
                      i == 0 && caso.faturas.size() == 2 ? QStringLiteral("HMG") : QStringLiteral("CONS"));
            EXPECT_EQ(f.at(4).toString(), rq.value(QStringLiteral("rq_guia")).toString());
            EXPECT_EQ(f.at(5).toString(), text::dateText(rq.value(QStringLiteral("rq_data")).toDate()));
            EXPECT_EQ(f.at(6).toString(), QStringLiteral("03"));
        }
        // Only new rows are checked in the next case, starting past this count.
        faturas = fat.size();
    }
}

// A trigger fails the insert of exam 0903, the third list row. No table changes, no Paradox file
// is created, and the typed entry stays in place for another save.
TEST_F(JanelaRequisicao, AFaultAtTheThirdLineWritesNothingKeepsTheEntryAndLeavesTheOlderTablesAlone)
{
    sessao().emprazao = QStringLiteral("xxx CLINICA");
    executa(QStringLiteral("create exception e_teste 'falha do teste'"));
    // The trigger runs on every cdmvmex insert but fails only for 0903, so the first two lines are
    // attempted before the failure.
    executa(
        QStringLiteral("create trigger t_teste for cdmvmex before insert as begin "
                       "if (new.mex_exame = '0903') then exception e_teste; end"));
    // Counts are taken before the save, so the comparisons work whatever the fixtures already
    // hold.
    const int pacientes = conta(QStringLiteral("select count(*) from cdpac"));
    const int requisicoes = conta(QStringLiteral("select count(*) from cdrequisicao"));
    const int linhas = conta(QStringLiteral("select count(*) from cdmvmex"));
    const int visitas = conta(QStringLiteral("select count(*) from cdhistp"));
    const int auditorias = conta(QStringLiteral("select count(*) from cAdaudit"));
    // "903" is typed short and listed as "0903".
    preenche({QStringLiteral("1"), QStringLiteral("3647"), QStringLiteral("903")});
    ASSERT_EQ(c<QTableWidget>("lista")->rowCount(), 3);
    user.messages.clear();
    c<QPushButton>("btgravar")->click();
    EXPECT_EQ(user.messages,
              QStringList{QStringLiteral("Impossível cadastrar, tente novamente clicando no botão Gravar !")});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdpac")), pacientes);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdrequisicao")), requisicoes);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdmvmex")), linhas);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdhistp")), visitas);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit")), auditorias);
    // Neither Paradox file exists after the failed save.
    EXPECT_FALSE(QFile::exists(ws.path(QStringLiteral("Paciente.DB"))));
    EXPECT_FALSE(QFile::exists(ws.path(QStringLiteral("Fatura.DB"))));
    // The entry stays as typed, ready for another "&Gravar".
    EXPECT_EQ(c("ed_nome")->text(), QStringLiteral("JOANA XAVIER"));
    EXPECT_EQ(c("ed_conv")->text(), QStringLiteral("03"));
    EXPECT_EQ(c<QTableWidget>("lista")->rowCount(), 3);
    EXPECT_EQ(c<QTableWidget>("lista")->item(2, 0)->text(), QStringLiteral("0903"));
}

// Patient 000003 is given bar code 4321, a registration date 40 days ago and a birth date of
// 1971-02-03. The card printed by BitBtn5 shows the patient loaded by code. After a new patient is
// saved, it shows that patient instead.
TEST_F(JanelaRequisicao, GeraCartaoPrintsTheLoadedPatientThenTheSavedOne)
{
    executa(QStringLiteral(
                "update cdpac set pc_codbarra = '4321', pc_dtcad = :d, pc_dtnas = :n where pc_mat = '000003'"),
            {{QStringLiteral("d"), hoje.addDays(-40)}, {QStringLiteral("n"), QDate(1971, 2, 3)}});
    const QString nome =
        valor(QStringLiteral("select pc_nome from cdpac where pc_mat = '000003'")).toString().trimmed();
    const QString pdf = ws.path(QStringLiteral("cartao.pdf"));
    // The old PDF is removed first, so an empty result means nothing was printed, not an earlier
    // card.
    auto imprime = [&] {
        QFile::remove(pdf);
        testing_support::printToFile(user, pdf);
        c<QPushButton>("BitBtn5")->click();
        return QFile::exists(pdf) ? pdftest::Pdf(pdf).text(0) : QString();
    };
    ASSERT_TRUE(c<QPushButton>("BitBtn5")->isEnabled());
    sai("ed_codigo", QStringLiteral("3"));
    QString texto = imprime();
    // Both sides are simplified, so line breaks and runs of spaces in the extracted text do not
    // matter.
    for (const QString& esperado :
         {QStringLiteral("0000 0000 0000 0004321  -  000003"), nome, QStringLiteral("Data nasc."),
          QStringLiteral("03/02/1971"), QStringLiteral("Data Cad."), text::dateText(hoje.addDays(-40))})
        EXPECT_TRUE(texto.simplified().contains(esperado.simplified()))
            << esperado.toStdString() << "\n"
            << texto.toStdString();

    // After a new patient's save the card is the new patient's, dated with the requisition date.
    preenche({QStringLiteral("3647")});
    c<QPushButton>("btgravar")->click();
    const QString mat = valor(QStringLiteral("select rq_mat from cdrequisicao where rq_codigo = :n"),
                              {{QStringLiteral("n"), c<QLabel>("lb_codprt")->text()}})
                            .toString();
    ASSERT_EQ(mat.size(), 6);
    texto = imprime();
    // The new patient has no bar code, so the card shows zeros before the code. The card is dated
    // with the server's date.
    for (const QString& esperado : {QStringLiteral("0000 0000 0000 0000000  -  ") + mat, QStringLiteral("JOANA XAVIER"),
                                    QStringLiteral("10/05/1980"), text::dateText(DM().dataservidor().date())})
        EXPECT_TRUE(texto.simplified().contains(esperado.simplified()))
            << esperado.toStdString() << "\n"
            << texto.toStdString();
}

// Each case types into a field and leaves it with Tab. It then checks the message shown, the text
// left in the field and whether focus stayed. All cases run in order on one window.
TEST_F(JanelaRequisicao, LeavingAFieldChecksItShowsItsMessageAndKeepsOrClearsIt)
{
    executa(
        QStringLiteral("insert into cddiag (cid_codigo, cid_nome, cid_as) values ('Z991', 'DIAGNOSTICO TESTE', 'N')"));
    executa(QStringLiteral("insert into cddiag (cid_codigo, cid_nome, cid_as) values ('Z99', 'GRUPO TESTE', 'S')"));
    executa(QStringLiteral("update cdpac set pc_codbarra = '123' where pc_mat = '000003'"));
    const QString ontem = hoje.addDays(-1).toString(QStringLiteral("ddMMyyyy"));
    const QString amanha = hoje.addDays(1).toString(QStringLiteral("ddMMyyyy"));
    struct Caso {
        const char* campo;
        QString digitado;
        QString mensagem;  // "" for none
        QString depois;    // the field's text after the exit (null: as typed, not checked)
        bool ficafoco;
    };
    // What an emptied date field displays, for example after a date that is too short such as
    // "100519".
    const QString vazia = text::kEmptyDate;
    // QString() is null while QString("") is empty but not null. A null `depois` therefore skips
    // the text check, and "" requires an empty field. A refused date keeps focus, so the next case
    // of that field starts there.
    const Caso casos[] = {
        {"ed_cpf", QString(), QStringLiteral("C.P.F. Inválido ! "), QString(""), false},
        {"ed_cpf", QStringLiteral("12345678900"), QStringLiteral("C.P.F. Inválido ! "), QString(""), false},
        {"ed_cpf", QStringLiteral("52998224725"), QString(), QStringLiteral("52998224725"), false},
        {"ed_dtnas", QStringLiteral("100519"), QString(), vazia, false},
        {"ed_dtnas", QStringLiteral("31022000"), QStringLiteral("Data de nascimento Inválida !"), QString(), true},
        {"ed_dtnas", amanha, QStringLiteral("Data de Nascimento inferior a data do cadastro !"), QString(), true},
        {"ed_dtnas", QStringLiteral("10051980"), QString(), QStringLiteral("10/05/1980"), false},
        {"ed_data", ontem, QStringLiteral("Data inferior a data atual !"), vazia, true},
        {"ed_data", QStringLiteral("31022099"), QStringLiteral("Data Inválida !"), QString(), true},
        {"ed_data", amanha, QString(), text::dateText(hoje.addDays(1)), false},
        // A refused date keeps the focus: the next case of the same field leaves it valid.
        {"ed_regra", QStringLiteral("31132020"), QStringLiteral("Data Inválida !"), QString(), true},
        {"ed_regra", QStringLiteral("1005"), QString(), vazia, false},
        {"ed_colheita", QStringLiteral("31132020"), QStringLiteral("Data Inválida !"), QString(), true},
        {"ed_colheita", QStringLiteral("01022020"), QString(), QStringLiteral("01/02/2020"), false},
        {"ed_dtvalidconv", QStringLiteral("31132020"), QStringLiteral("Data Inválida !"), QString(), true},
        {"ed_dtvalidconv", QString(), QString(), vazia, false},
        {"ed_cid", QStringLiteral("Z99"), QStringLiteral("Código de Grupo, selecione novamente !"), QString(""), false},
        {"ed_cid", QStringLiteral("Z998"), QString(), QString(""), false},
        {"ed_cid", QStringLiteral("Z991"), QString(), QStringLiteral("Z991"), false},
        // A diagnosis code is looked up in capitals, whatever case it was typed in.
        {"ed_cid", QStringLiteral("z991"), QString(), QStringLiteral("Z991"), false},
        {"ed_tpatend", QStringLiteral("7"), QString(), QStringLiteral("07"), false},
        {"ed_tpatend", QStringLiteral("11"), QString(), QString(""), false},
        {"ed_postocoleta", QStringLiteral("99"), QString(), QString(""), false},
        {"ed_postocoleta", QStringLiteral("1"), QString(), QStringLiteral("001"), false},
        {"ed_codbarra", QStringLiteral("000123"), QString(), QStringLiteral("000123"), false},
    };
    // All cases run after the TISS button is clicked, on the same window.
    c<QPushButton>("bttiss")->click();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.campo) + " " + caso.digitado.toStdString());
        user.messages.clear();
        sai(caso.campo, caso.digitado);
        // An exit shows at most one message; an empty `mensagem` expects none.
        EXPECT_EQ(user.messages, caso.mensagem.isEmpty() ? QStringList() : QStringList{caso.mensagem});
        if (!caso.depois.isNull())
            EXPECT_EQ(c(caso.campo)->displayText(), caso.depois);
        EXPECT_EQ(c(caso.campo)->hasFocus(), caso.ficafoco);
    }
    // The label holds the name of the last accepted diagnosis, Z991, typed in lower case.
    EXPECT_EQ(c<QLabel>("lb_cid")->text(), QStringLiteral("DIAGNOSTICO TESTE"));
    EXPECT_FALSE(c<QLabel>("lb_postocoleta")->text().isEmpty());
    EXPECT_FALSE(c<QLabel>("lb_idadepac")->text().isEmpty());
    // The bar code names the patient; leaving the code then loads it.
    EXPECT_EQ(c("ed_codigo")->text(), QStringLiteral("000003"));
    // The bar code case left the focus on the patient code, so a Tab from there loads patient
    // 000003.
    EXPECT_TRUE(c("ed_codigo")->hasFocus());
    QTest::keyClick(c("ed_codigo"), Qt::Key_Tab);
    EXPECT_EQ(c("ed_nome")->text(),
              valor(QStringLiteral("select pc_nome from cdpac where pc_mat = '000003'")).toString().trimmed());
}

// Each lookup dialog is intercepted. Its TISS table (from ed_tabela, if present) is recorded, a
// code and text are set as the session's answer, and the dialog is accepted. The field must then
// hold the code, have focus and, where named, its label must show the text.
TEST_F(JanelaRequisicao, LookupButtonsPutTheChosenCodeInTheirFields)
{
    c<QPushButton>("bttiss")->click();
    struct Caso {
        const char* botao;
        const char* janela;
        const char* campo;
        QString tabela;  // the TISS table the lookup opens on ("" for other lookups)
        QString codigo;
        QString depois;  // the field after the lookup (and its exit when it took the focus away)
        const char* rotulo;
    };
    const Caso casos[] = {
        {"pesqtpatend", "Frmconsultatabelatiss", "ed_tpatend", QStringLiteral("ATENDIMENTO"), QStringLiteral("04"),
         QStringLiteral("04"), "lb_tpatend"},
        {"pesqindacidente", "Frmconsultatabelatiss", "ed_indacidente", QStringLiteral("ACIDENTE"), QStringLiteral("0"),
         QStringLiteral("0"), "LB_INDACIDENTE"},
        {"pesqtpsaida", "Frmconsultatabelatiss", "ed_tpsaida", QStringLiteral("TPSAIDASADT"), QStringLiteral("3"),
         QStringLiteral("3"), "lb_tpsaida"},
        {"pesqtpdoenca", "Frmconsultatabelatiss", "ed_tpdoenca", QStringLiteral("DOENCA"), QStringLiteral("C"),
         QStringLiteral("C"), "lb_tpdoenca"},
        {"pesqcarater", "Frmconsultatabelatiss", "ed_carater", QStringLiteral("CARATER"), QStringLiteral("U"),
         QStringLiteral("U"), "LB_CARATER"},
        {"SpeedButton4", "Frmconsultapront", "ed_pront", QString(), QStringLiteral("0000001"),
         QStringLiteral("0000001"), nullptr},
        {"SpeedButton3", "Frmconsultaresp", "ed_medicoreq", QString(), QStringLiteral("0002"), QStringLiteral("0002"),
         nullptr},
        {"SpeedButton11", "Frmconsultadiagnostico", "ed_cid", QString(), QStringLiteral("A00"), QStringLiteral("A00"),
         nullptr},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.botao);
        // Reset for each case, so a dialog without ed_tabela leaves it empty, matching "".
        QString tabela;
        user.onDialog[QString::fromLatin1(caso.janela)] = [&](QDialog& d) {
            if (auto* t = d.findChild<QLineEdit*>(QStringLiteral("ed_tabela")))
                tabela = t->text();
            sessao().retcodigo = caso.codigo;
            sessao().rettexto = QStringLiteral("TEXTO ") + caso.codigo;
            return int(QDialog::Accepted);
        };
        ASSERT_TRUE(c<QPushButton>(caso.botao)->isEnabled());
        c<QPushButton>(caso.botao)->click();
        EXPECT_EQ(tabela, caso.tabela);
        EXPECT_EQ(c(caso.campo)->text(), caso.depois);
        EXPECT_EQ(w->focusWidget(), c(caso.campo));
        if (caso.rotulo)
            EXPECT_EQ(c<QLabel>(caso.rotulo)->text(), QStringLiteral("TEXTO ") + caso.codigo);
    }
}

// The patient search is accepted twice. With an empty choice nothing is loaded. With 000003 the
// patient's fields are filled, the date is today and focus goes to the name.
TEST_F(JanelaRequisicao, ConsultarPacienteLoadsTheChosenPatientAndAnEmptyChoiceChangesNothing)
{
    const QVariantMap pc = linha(QStringLiteral("select * from cdpac where pc_mat = '000003'"));
    QString escolha;
    user.onDialog[QStringLiteral("Frmconsultapac")] = [&](QDialog&) {
        sessao().retcodigo = escolha;
        return int(QDialog::Accepted);
    };
    c<QPushButton>("btconsultar")->click();
    EXPECT_TRUE(c("ed_nome")->text().isEmpty());
    escolha = QStringLiteral("000003");
    c<QPushButton>("btconsultar")->click();
    EXPECT_EQ(c("ed_codigo")->text(), QStringLiteral("000003"));
    EXPECT_EQ(c("ed_nome")->text(), pc.value(QStringLiteral("pc_nome")).toString().trimmed());
    EXPECT_EQ(c("ed_end")->text(), pc.value(QStringLiteral("pc_end")).toString().trimmed());
    EXPECT_EQ(c("ed_data")->text(), text::dateText(QDate::currentDate()));
    EXPECT_EQ(w->focusWidget(), c("ed_nome"));
}

// Enter leaves each field for the one listed beside it, skipping the fields in between where they
// differ from tab order.
TEST_F(JanelaRequisicao, EnterMovesOnAndSomeFieldsJumpAhead)
{
    const std::pair<const char*, const char*> saltos[] = {
        {"ed_nome", "ed_end"},     {"ed_contato", "ed_end"},  {"ed_parceria", "ed_end"},
        {"ed_regra", "ed_end"},    {"ed_colheita", "ed_end"}, {"ed_cns", "ed_medico"},
        {"ed_exame", "confexame"}, {"ed_grupo", "confexame"}, {"ed_end", "ed_bairro"},
    };
    for (const auto& [de, para] : saltos) {
        SCOPED_TRACE(de);
        c(de)->setFocus();
        QTest::keyClick(c(de), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), c<QWidget>(para));
    }
}

// Each field takes only the keys it names; of the function keys the window answers F2 alone.
TEST_F(JanelaRequisicao, EachFieldTakesOnlyItsKeysAndF2IsTheOneFunctionKey)
{
    const struct {
        const char* campo;
        const char* teclas;   // keys tried, one at a time in the emptied field
        const char* aceitas;  // what those that stayed show
    } casos[] = {
        {"ed_sexo", "fmFMxc1 ", "FMFM"}, {"ed_ecivil", "CDSVcdsvA1 ", "CDSV"}, {"ed_escola", "1230a4 ", "123"},
        {"ed_medico", "09aX- ", "09"},   {"ed_ccusto", "09aX- ", "09"},        {"ed_contato", "09aX- ", "09"},
        {"ed_parceria", "09aX- ", "09"}, {"ed_matconv", "09XxA- ", "09X"},     {"ed_medicoreq", "09aX- ", "09"},
        // Capitals listed alone: the small letters are not typed, though the fields show capitals.
        {"ed_atclinico", "CRcrX1 ", "CR"},   {"ed_urgencia", "SNsnX1 ", "SN"},
    };
    // Each key is typed alone into the emptied field and whatever the field then shows is
    // appended. For example, "fmFMxc1 " in ed_sexo builds "FMFM": small f and m show as capitals,
    // and the rest are dropped.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.campo);
        QString aceitas;
        for (const char* t = caso.teclas; *t; ++t) {
            testing_support::typeInPlace(c(caso.campo), QString(QLatin1Char(*t)));
            aceitas += c(caso.campo)->text();
        }
        EXPECT_EQ(aceitas, QString::fromLatin1(caso.aceitas));
    }
    // Typed as one string, only digits and capital X stay: "12X3a-x4" becomes "12X34".
    testing_support::typeInPlace(c("ed_matconv"), QStringLiteral("12X3a-x4"));
    EXPECT_EQ(c("ed_matconv")->text(), QStringLiteral("12X34"));
    // The letter is refused and the trailing 5 is not kept, leaving "1234".
    testing_support::typeInPlace(c("ed_medicoreq"), QStringLiteral("12a345"));
    EXPECT_EQ(c("ed_medicoreq")->text(), QStringLiteral("1234"));

    // F3 to F7 must open no dialog; F2 alone opens the list of past requisitions.
    user.dialogsShown.clear();
    c("ed_nome")->setFocus();
    for (Qt::Key k : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7})
        QTest::keyClick(c("ed_nome"), k);
    EXPECT_TRUE(user.dialogsShown.isEmpty()) << user.dialogsShown.join('|').toStdString();
    QTest::keyClick(c("ed_nome"), Qt::Key_F2);
    EXPECT_EQ(user.dialogsShown, QStringList{QStringLiteral("frmultrequisicoes")});
}

// Cancel on the adjustment box answers its default: the maximum discount off the value the row had
// when added, or, with no maximum, the value as it stands; either way the adjustment is audited.
TEST_F(JanelaRequisicao, CancelOnTheAdjustmentBoxTakesItsDefaultAndIsAudited)
{
    // Receipts are turned off again after logging in as reception. The convênio value is set to
    // 150 so the single row's column 9 reads 150.
    entracomorecepcao(QStringLiteral("S"));
    sessao().prm39 = QStringLiteral("OF");
    executa(QStringLiteral("update cdconv set cv_valor = 150 where cv_codigo = '03'"));
    preenche({QStringLiteral("1")});
    auto* lista = c<QTableWidget>("lista");
    ASSERT_EQ(lista->rowCount(), 1);
    ASSERT_EQ(lista->item(0, 9)->text(), QStringLiteral("150"));
    c("ed_obs")->setText(QStringLiteral("CORTESIA"));
    const auto auditorias = [] {
        return conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'DESCONTO EXM REQ.'"));
    };
    const int antes = auditorias();
    const struct {
        double maximo;
        std::optional<QString> resposta;
        const char* valor;  // column 8 after
        const char* caixa;  // the box asked
    } casos[] = {
        {10, QStringLiteral("5"), "142,50", "Informe o percentual de desconto|Percentual:|10"},
        // 10 percent off column 9's 150, not off the 142,50 shown.
        {10, std::nullopt, "135,00", "Informe o percentual de desconto|Percentual:|10"},
        {0, std::nullopt, "135,00", "Informe o valor de desconto|Novo valor:|135"},
    };
    int n = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(++n);
        sessao().descontomax = caso.maximo;
        user.inputs.clear();
        // Answers are queued in order; nullopt stands for Cancel on the box.
        user.inputAnswers.push_back(caso.resposta);
        const QPoint celula = lista->visualItemRect(lista->item(0, 0)).center();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, celula);
        // A click selects the first cell; the double-click that follows opens the adjustment box.
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, celula);
        // Each box is recorded as "title|label|default"; exactly one box is asked per
        // double-click.
        EXPECT_EQ(user.inputs, QStringList{QString::fromUtf8(caso.caixa)});
        EXPECT_EQ(lista->item(0, 8)->text().trimmed(), QString::fromLatin1(caso.valor));
        EXPECT_EQ(auditorias(), antes + n);
    }
    // The last two cases both move 150 to 135 and carry the note from ed_obs, so two audit rows
    // match.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'DESCONTO EXM REQ.' and "
                                   "aud_acao containing 'vl orig: 150 vl atual 135 CORTESIA'")),
              2);
}

}  // namespace

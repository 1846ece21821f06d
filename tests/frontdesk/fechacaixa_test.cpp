// The cashier's account closing, movement correction, lookups and day view, opened by class name and
// driven through their controls.
#include "balcao.h"
#include "foundation/consulta.h"
#include "platform/text/dates.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace recepcao_teste;

namespace {

// Fixture for the closing, correction, lookup and day-view windows. Its helpers seed one urgency
// account with known figures and drive the closing window by typing and clicking, as a user would.
class FechaCaixa : public Balcao {
protected:
    // Seeds an account in cdcontapc with ctpc_vlpago 0 and the given remittance, which is empty by
    // default. It adds two cdmvfinc lines of 0.10 and 0.20 and one cdmvitem row of 3 × 0.335. The
    // tests expect these to price as 0,30 in ed_vltaxa and 1,01 in ed_med, for a total of 1,31.
    void contaurgencia(const char* numero, const QDate& data, const char* remessa = "")
    {
        executa(QStringLiteral("insert into cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_hora, ctpc_conv, "
                               "ctpc_proced, ctpc_medico, ctpc_vlpago, ctpc_remessa) values "
                               "(:n, '000003', :d, '08:00', '01', '0003', '0002', 0, :rm)"),
                {{"n", QString::fromLatin1(numero)}, {"d", data}, {"rm", QString::fromLatin1(remessa)}});
        // There are two lines rather than one so that the fee shown is a sum of lines.
        for (double v : {0.10, 0.20})
            executa(QStringLiteral("insert into cdmvfinc (mv_cdatend, mv_mat, mv_qtde, mv_valor) values "
                                   "(:n, '000003', 1, :v)"),
                    {{"n", QString::fromLatin1(numero)}, {"v", v}});
        // The item row goes through db::execute on DM().bdqrv() instead of executa, so it lands on
        // that connection.
        db::execute(DM().bdqrv(),
                    QStringLiteral("insert into cdmvitem (mv_item, mv_qtde, mv_vlpv, mv_clifor, mv_es) values "
                                   "('000001', 3, 0.335, :n, 'S')"),
                    {{"n", QString::fromLatin1(numero)}});
    }
    // Reads back the whole cdcontapc row of an account as a column-to-value map. The tests use it
    // to check what a close stored.
    QVariantMap contapc(const char* numero)
    {
        return linha(QStringLiteral("select * from cdcontapc where ctpc_cdatend = :n"),
                     {{"n", QString::fromLatin1(numero)}});
    }
    // Opens the closing window and lets `age` work in it.
    void fechamento(const std::function<void(QDialog&)>& age, const std::function<void(QDialog&)>& prepara = {})
    {
        // The handler is keyed by the dialog's object name. executajanela below takes the class
        // name, which is the same name with a leading T. age is captured by reference, so the
        // handler is meant to run during the executajanela call.
        user.onDialog[QStringLiteral("frmfechacontaambulatorio")] = [&](QDialog& j) {
            // Activating the dialog first lets focus and key clicks inside age reach its fields.
            QApplication::setActiveWindow(&j);
            age(j);
            return 0;
        };
        // prepara is handed through to executajanela, where it can set fields before the window is
        // shown. ASSERT_TRUE in a void helper returns from this helper only, not from the calling
        // test.
        ASSERT_TRUE(executajanela(QStringLiteral("Tfrmfechacontaambulatorio"), prepara).has_value());
    }
    static void digitaconta(QDialog& j, const char* numero)
    {
        // Typed, then Enter moves on as the user leaves the field.
        auto* e = child<ui::Edit>(j, QStringLiteral("ed_atend"));
        // The window is made active before the field takes focus, so that the Enter below is
        // handled as leaving a focused field.
        QApplication::setActiveWindow(&j);
        e->setFocus();
        // setText puts the whole number in at once. Only the Enter runs the window's leave-field
        // logic, which pads "501" to "000501" in the first test.
        e->setText(QString::fromLatin1(numero));
        QTest::keyClick(e, Qt::Key_Return);
    }
    static QString texto(QDialog& j, const char* nome)
    {
        // Values are trimmed because the shown fields may carry padding around the formatted
        // number.
        return child<QLineEdit>(j, QString::fromLatin1(nome))->text().trimmed();
    }
};

}  // namespace

// Covers the whole closing path of one account: an unknown number is refused, the account is
// priced and closed, then it is refused again, first as already closed and then as received at the
// till.
TEST_F(FechaCaixa, AnAccountIsPricedClosedAndHandedToTheCashier)
{
    contaurgencia("900501", dia);
    QString requisicao, modo;
    // Replaces the receipt window with a bare dialog that has only ed_req. This lets the closing's
    // hand-off to the cashier be observed without the real window.
    registrajanela(QStringLiteral("Tfrmcadmovtocaixareceb"), [] {
        auto d = std::make_unique<QDialog>();
        d->setObjectName(QStringLiteral("frmcadmovtocaixareceb"));
        (new QLineEdit(d.get()))->setObjectName(QStringLiteral("ed_req"));
        return d;
    });
    // Records what the receipt window sees on opening: the number in ed_req and the session's
    // retcodigo at that moment.
    user.onDialog[QStringLiteral("frmcadmovtocaixareceb")] = [&](QDialog& j) {
        requisicao = child<QLineEdit>(j, QStringLiteral("ed_req"))->text();
        modo = sessao().retcodigo;
        return 0;
    };
    fechamento([&](QDialog& j) {
        // A six-digit number is expected, so "501" is shown zero-padded as "000501" and refused
        // because no such account exists.
        digitaconta(j, "501");
        EXPECT_EQ(texto(j, "ed_atend"), QStringLiteral("000501"));
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Esta Conta não existe !")});
        user.messages.clear();
        digitaconta(j, "900501");
        EXPECT_TRUE(user.messages.isEmpty());
        // The total is 0,30 from the two cdmvfinc lines plus 1,01 from 3 × 0.335, giving 1,31. The
        // paid amount defaults to that total, and the paid date to dia.
        EXPECT_EQ(texto(j, "ed_vltaxa"), QStringLiteral("0,30"));
        EXPECT_EQ(texto(j, "ed_med"), QStringLiteral("1,01"));
        EXPECT_EQ(texto(j, "ed_total"), QStringLiteral("1,31"));
        EXPECT_EQ(texto(j, "ed_vlpago"), QStringLiteral("1,31"));
        EXPECT_EQ(texto(j, "ed_dtpago"), text::dateText(dia));
        // A successful close clears ed_atend, which leaves the window ready for the next account.
        child<QPushButton>(j, QStringLiteral("btexc"))->click();
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Conta Fechada com Sucesso !")});
        EXPECT_EQ(texto(j, "ed_atend"), QString());
        child<QPushButton>(j, QStringLiteral("btgravar"))->click();

        // Priced again after the warning; once the cashier received it, never again.
        user.messages.clear();
        digitaconta(j, "900501");
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Esta Conta já foi fechada !")});
        // Filling ctpc_caixa and ctpc_caixausuario marks the account as received at a till. After
        // that, typing it is refused outright and no figures are loaded.
        executa(
            QStringLiteral("update cdcontapc set ctpc_caixa = '000001', ctpc_caixausuario = 'REC' "
                           "where ctpc_cdatend = '900501'"));
        user.messages.clear();
        digitaconta(j, "900501");
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Conta já Baixada")});
        EXPECT_EQ(texto(j, "ed_total"), QString());
    });
    // Removes the stub receipt window registered at the start of this test.
    desregistrajanela(QStringLiteral("Tfrmcadmovtocaixareceb"));
    const QVariantMap c = contapc("900501");
    // The stored original value and paid value both equal the priced total. The medication part,
    // 1.01, is stored separately.
    EXPECT_DOUBLE_EQ(c.value("ctpc_vlpago").toDouble(), 1.31);
    EXPECT_DOUBLE_EQ(c.value("ctpc_vloriginal").toDouble(), 1.31);
    EXPECT_DOUBLE_EQ(c.value("ctpc_vlmedicacao").toDouble(), 1.01);
    EXPECT_EQ(c.value("ctpc_dtpago").toDate(), dia);
    // The account was typed three times but closed once, and the audit table holds exactly one
    // closing row for it.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'FECHA CT.URG'")), 1);
    // The closing handed the account number and the mode "FECHA" to the receipt window, as read by
    // the handler above.
    EXPECT_EQ(requisicao, QStringLiteral("900501"));
    EXPECT_EQ(modo, QStringLiteral("FECHA"));
}

// An account whose remittance is closed cannot be priced. An administrator can reclose the
// accounts of an open remittance in one pass.
TEST_F(FechaCaixa, AnAccountOfAClosedBatchIsRefusedAndTheAdministratorReclosesABatch)
{
    // Remittance 9102 has a closing date and user, so it counts as closed. Remittance 9101,
    // inserted next without them, is open.
    executa(QStringLiteral("insert into cdremessa (rm_registro, rm_conv, RM_DTFECHAM, RM_USUARIO_FECHAM) values "
                           "(9102, '01', :d, 'ADM')"),
            {{"d", dia}});
    executa(QStringLiteral("insert into cdremessa (rm_registro, rm_conv) values (9101, '01')"));
    contaurgencia("900601", dia, "9102");
    contaurgencia("900602", dia, "9101");
    contaurgencia("900603", dia, "9101");
    fechamento([&](QDialog& j) {
        digitaconta(j, "900601");
        // Two messages are expected. Only the banner's start is compared, because the rest of the
        // first message is not fixed here.
        ASSERT_EQ(user.messages.size(), 2);
        EXPECT_TRUE(user.messages.at(0).startsWith(QStringLiteral(">>>>   PERTENCE A REMESSA   <<<<<<")));
        EXPECT_EQ(user.messages.at(1), QStringLiteral("CONTA BLOQUEADA, CONTATE ADMINISTRADOR"));
        EXPECT_EQ(texto(j, "ed_total"), QString());

        // The captionless button acts only for an administrator, with the trigger date.
        user.messages.clear();
        child<QLineEdit>(j, QStringLiteral("ED_REM"))->setText(QStringLiteral("9101"));
        child<ui::DateField>(j, QStringLiteral("ed_dtpago"))->setText(QStringLiteral("29/07/2846"));
        // A click by a non-administrator does nothing, not even ask the confirming question.
        child<QPushButton>(j, QStringLiteral("BitBtn1"))->click();
        EXPECT_TRUE(user.questions.isEmpty());
        // usadm "S" makes the session an administrator. The single true in answers confirms the
        // question that follows.
        sessao().usadm = QStringLiteral("S");
        user.answers = {true};
        child<QPushButton>(j, QStringLiteral("BitBtn1"))->click();
        EXPECT_EQ(user.questions, QStringList{QStringLiteral("Refechar as contas ?")});
        // Both accounts of remittance 9101 are reclosed and none is skipped. Account 900601
        // belongs to 9102, so it is not counted.
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Contas refechadas: 2  ignoradas: 0")});
    });
    // The refused account of the closed remittance stays unpaid, while each reclosed one gets the
    // full 1,31.
    EXPECT_DOUBLE_EQ(contapc("900601").value("ctpc_vlpago").toDouble(), 0);
    EXPECT_DOUBLE_EQ(contapc("900602").value("ctpc_vlpago").toDouble(), 1.31);
    EXPECT_DOUBLE_EQ(contapc("900603").value("ctpc_vlpago").toDouble(), 1.31);
    // The two reclosings write one audit row each. The refused account adds none.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'FECHA CT.URG'")), 2);
}

TEST_F(FechaCaixa, AFailedClosingKeepsTheWindowAndThePatientPathShowsTheStoredFigures)
{
    contaurgencia("900701", dia);
    // Stored fee and exam values that differ from what the lines would price. They let the patient
    // path be told apart from repricing.
    executa(
        QStringLiteral("update cdcontapc set ctpc_vltxsv = 12.5, ctpc_vlexame = 7.25 where ctpc_cdatend = '900701'"));
    // Makes writes to the audit table fail. The close below therefore reports failure and leaves
    // ctpc_vlpago at 0.
    falhaem(QStringLiteral("cAdaudit"));
    user.onDialog[QStringLiteral("frmconsultacontaambulatorio")] = [](QDialog&) {
        // The search hands back nothing; a code left in the pair is the patient's.
        EXPECT_EQ(sessao().retcodigo, QString());
        // The search returns with retcodigo set to "3". The closing window then reads it as a
        // patient code.
        sessao().retcodigo = QStringLiteral("3");
        return 0;
    };
    fechamento(
        [&](QDialog& j) {
            EXPECT_EQ(texto(j, "ed_data"), text::dateText(dia));
            digitaconta(j, "900701");
            child<QPushButton>(j, QStringLiteral("btexc"))->click();
            EXPECT_EQ(user.messages, QStringList{QStringLiteral("Conta NÃO Fechada, Tente novamente !")});
            // After the failed close, the number and total stay in the window so the user can try
            // again.
            EXPECT_EQ(texto(j, "ed_atend"), QStringLiteral("900701"));
            EXPECT_EQ(texto(j, "ed_total"), QStringLiteral("1,31"));

            user.messages.clear();
            // Setting "PARK" before the click checks, in the handler above, that the window
            // empties retcodigo before opening the search.
            sessao().retcodigo = QStringLiteral("PARK");
            child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
            auto* pac = child<ui::Edit>(j, QStringLiteral("ed_pac"));
            EXPECT_EQ(pac->text(), QStringLiteral("3"));
            // Back in the window the focus waits in the patient field; Enter leaves it.
            QApplication::setActiveWindow(&j);
            pac->setFocus();
            // Leaving the patient field loads the account from its stored columns: 12,50 + 7,25 =
            // 19,75, not the 1,31 the lines would give.
            QTest::keyClick(pac, Qt::Key_Return);
            EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QStringLiteral(" / ")).toStdString();
            EXPECT_EQ(texto(j, "ed_vltaxa"), QStringLiteral("12,50"));
            EXPECT_EQ(texto(j, "ed_exame"), QStringLiteral("7,25"));
            EXPECT_EQ(texto(j, "ed_total"), QStringLiteral("19,75"));
        },
        [&](QDialog& j) { definetexto(j, QStringLiteral("ed_data"), text::dateText(dia)); });
    EXPECT_DOUBLE_EQ(contapc("900701").value("ctpc_vlpago").toDouble(), 0);
}

// Correcting a till movement from the movement list. The list shows only the session user's rows,
// and a row of another user is refused when opened directly.
TEST_F(FechaCaixa, AMovementIsCorrectedFromItsListAndAnotherUsersRowIsRefused)
{
    executa(QStringLiteral(
        "insert into cdtpmvcx (tpmvcx_codigo, tpmvcx_nome, tpmvcx_dc) values ('901', 'RECEBIMENTO', 'C')"));
    executa(QStringLiteral("insert into cdcaixa (cdcx_codigo, cdcx_usuario, cdcx_data) values ('900001', 'REC', :d)"),
            {{"d", hoje}});
    // Two movements of 150 in the same till: one by REC and one by MED.
    for (const auto& [codigo, usuario] : {std::pair{"9000011", "REC"}, std::pair{"9000012", "MED"}})
        executa(QStringLiteral("insert into cdmvcaixa (mvcx_codigo, mvcx_caixa, mvcx_tpmov, mvcx_valor, mvcx_data, "
                               "mvcx_hora, mvcx_usuario, mvcx_dc, mvcx_tpdoc) values (:c, '900001', '901', 150, :d, "
                               "'08:00', :us, 'C', '1')"),
                {{"c", QString::fromLatin1(codigo)}, {"d", hoje}, {"us", QString::fromLatin1(usuario)}});
    user.onDialog[QStringLiteral("frmacertomovtocaixa")] = [&](QDialog& j) {
        // Opened from the list, the record field is read-only and its search button is disabled,
        // so only the chosen row can be corrected.
        EXPECT_TRUE(child<QLineEdit>(j, QStringLiteral("ed_reg"))->isReadOnly());
        EXPECT_FALSE(child<QPushButton>(j, QStringLiteral("btconsultar"))->isEnabled());
        EXPECT_EQ(texto(j, "ed_valor"), QStringLiteral("150,00"));
        // Clicking the amount empties it.
        QApplication::setActiveWindow(&j);
        auto* valor = child<ui::Edit>(j, QStringLiteral("ed_valor"));
        // A mouse click on the amount clears it, so that typing replaces the value.
        QTest::mouseClick(valor, Qt::LeftButton);
        EXPECT_EQ(valor->text(), QString());
        // The shared amount rule: "." is written as ",", a second separator refused.
        testing_support::typeText(valor, QStringLiteral("200.5,7"));
        // Traced: "200" is typed, "." becomes ",", then "5" is typed, the second "," is refused,
        // and "7" is typed, giving 200,57.
        EXPECT_EQ(valor->text(), QStringLiteral("200,57"));
        QTest::keyClick(valor, Qt::Key_Return);
        // Enter on the amount moves focus straight to the save button.
        EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(j, QStringLiteral("btgravar")));
        child<QPushButton>(j, QStringLiteral("btgravar"))->click();
        return 0;
    };
    int linhas = -1;
    user.onDialog[QStringLiteral("Frmconsultamovtocaixa")] = [&](QDialog& j) {
        auto& lista = dynamic_cast<TFrmconsulta&>(j);
        QApplication::setActiveWindow(&j);
        // Only the user's own movements, whatever the till.
        EXPECT_FALSE(child<QLineEdit>(j, QStringLiteral("ed_usuario"))->isEnabled());
        child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
        linhas = lista.linhas();
        // Emitting doubleClicked with an empty index is enough to open the correction window for
        // the listed row, as dialogsShown confirms below.
        emit child<QTableView>(j, QStringLiteral("DBGrid1"))->doubleClicked(QModelIndex());
        return 0;
    };
    executajanela(QStringLiteral("TFrmconsultamovtocaixa"));
    // Only one of the two movements is listed: the one of REC, not the one of MED.
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(user.dialogsShown, (QStringList{"Frmconsultamovtocaixa", "frmacertomovtocaixa"}));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select mvcx_valor from cdmvcaixa where mvcx_codigo = '9000011'")).toDouble(),
                     200.57)
        << user.messages.join(QStringLiteral(" / ")).toStdString();
    // The correction writes exactly one audit row.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'ACERTO CAIXA'")), 1);

    user.onDialog[QStringLiteral("frmacertomovtocaixa")] = [&](QDialog& j) {
        auto* reg = child<ui::Edit>(j, QStringLiteral("ed_reg"));
        reg->setText(QStringLiteral("9000012"));
        // Emitting exited runs the leave-field check, which refuses MED's movement and empties the
        // field.
        emit reg->exited();
        EXPECT_EQ(reg->text(), QString());
        return 0;
    };
    executajanela(QStringLiteral("Tfrmacertomovtocaixa"));
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Lançamento de outro usuário, impossível alteração !")});
}

// The till list shows an ordinary user only that user's tills. The movement-type lookup lists its
// rows sorted by name.
TEST_F(FechaCaixa, TillListShowsAnOrdinaryUserHisOwnTillsAndTheTypeLookupListsByName)
{
    executa(
        QStringLiteral("insert into cdtpmvcx (tpmvcx_codigo, tpmvcx_nome, tpmvcx_dc) values ('901', 'SANGRIA', 'D')"));
    executa(
        QStringLiteral("insert into cdtpmvcx (tpmvcx_codigo, tpmvcx_nome, tpmvcx_dc) values ('902', 'ABERTURA', 'C')"));
    // Two tills of today, one of REC and one of MED.
    for (const auto& [codigo, usuario] : {std::pair{"900011", "REC"}, std::pair{"900012", "MED"}})
        executa(QStringLiteral("insert into cdcaixa (cdcx_codigo, cdcx_usuario, cdcx_data) values (:c, :us, :d)"),
                {{"c", QString::fromLatin1(codigo)}, {"us", QString::fromLatin1(usuario)}, {"d", hoje}});
    QList<int> linhas;
    user.onDialog[QStringLiteral("Frmconsultacaixas")] = [&](QDialog& j) {
        auto& lista = dynamic_cast<TFrmconsulta&>(j);
        QApplication::setActiveWindow(&j);
        child<QPushButton>(j, QStringLiteral("btconsultar"))->click();
        linhas << lista.linhas();
        child<QPushButton>(j, QStringLiteral("btsair"))->click();
        return 0;
    };
    // The first run is as an ordinary user. The second runs after usadm is set to "S".
    executajanela(QStringLiteral("TFrmconsultacaixas"));
    sessao().usadm = QStringLiteral("S");
    executajanela(QStringLiteral("TFrmconsultacaixas"));
    // Demo tills of today may be listed too; the test's own are the ones counted apart.
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.at(1) - linhas.at(0),
              conta(QStringLiteral("select count(*) from cdcaixa where cdcx_data = :d and cdcx_usuario <> 'REC'"),
                    {{"d", hoje}}));

    QStringList nomes;
    user.onDialog[QStringLiteral("Frmconsultatipomovtocaixa")] = [&](QDialog& j) {
        auto& lista = dynamic_cast<TFrmconsulta&>(j);
        QApplication::setActiveWindow(&j);
        for (int i = 0; i < lista.linhas(); ++i)
            nomes << lista.valor(i, QStringLiteral("TPMVCX_NOME"));
        child<QPushButton>(j, QStringLiteral("btsair"))->click();
        return 0;
    };
    executajanela(QStringLiteral("TFrmconsultatipomovtocaixa"));
    EXPECT_GE(nomes.size(), 2);
    // ABERTURA has code 902 and SANGRIA has 901, so listing ABERTURA first shows that the order is
    // by name, not by code.
    EXPECT_LT(nomes.indexOf(QStringLiteral("ABERTURA")), nomes.indexOf(QStringLiteral("SANGRIA")));
    QStringList ordenados = nomes;
    // std::sort compares QStrings with operator<, so the whole list must already be in that order.
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(nomes, ordenados);
    // After leaving with btsair, rettexto holds the first listed name.
    EXPECT_EQ(sessao().rettexto, nomes.value(0));
}

// The day view lists today's requisitions and accounts, filtered by check boxes and mode buttons.
// Clicking rows sets the session's return values, and the last click wins.
TEST_F(FechaCaixa, DayViewHandsBackTheLastRowClicked)
{
    // Agreement 91 is marked 'N' and 92 is marked 'S'. The requisition and the account below use
    // one each.
    executa(
        QStringLiteral("insert into cdconv (cv_codigo, cv_nome, cv_convenio) values ('91', 'PARTICULAR TESTE', 'N')"));
    executa(QStringLiteral("insert into cdconv (cv_codigo, cv_nome, cv_convenio) values ('92', 'PLANO TESTE', 'S')"));
    // Today's items of the test: a requisition without a collection post, an account of a real insurer.
    executa(QStringLiteral("insert into cdrequisicao (rq_codigo, rq_mat, rq_data, rq_hora, rq_conv, rq_medico) "
                           "values ('990001', '000003', :d, '10:00', '91', '0001')"),
            {{"d", hoje}});
    executa(QStringLiteral(
                "insert into cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_hora, ctpc_conv, ctpc_medico) "
                "values ('990001', '000003', :d, '10:00', '92', '0001')"),
            {{"d", hoje}});
    // Scans every cell of a grid for a trimmed exact match and returns the first matching row, or
    // -1 when the code is absent.
    const auto linhade = [](QDialog& j, const char* grade, const char* codigo) {
        auto* g = child<QTableWidget>(j, QString::fromLatin1(grade));
        for (int l = 0; l < g->rowCount(); ++l)
            for (int c = 0; c < g->columnCount(); ++c)
                if (g->item(l, c) && g->item(l, c)->text().trimmed() == QString::fromLatin1(codigo))
                    return l;
        return -1;
    };
    // A stale value that the window is expected to clear on opening, which the first check in the
    // handler verifies.
    sessao().retcodigo = QStringLiteral("VELHO");
    user.onDialog[QStringLiteral("frmagendaexameconsulta")] = [&](QDialog& j) {
        EXPECT_EQ(sessao().retcodigo, QString());
        EXPECT_EQ(child<QLabel>(j, QStringLiteral("lb_dataatual"))->text(), text::dateText(hoje));
        const int rq = linhade(j, "DBGrid3", "990001");
        EXPECT_GE(rq, 0);
        // While op_pt is ticked, the account of agreement 92 does not appear in DBGrid2.
        EXPECT_EQ(linhade(j, "DBGrid2", "990001"), -1);
        // Unticking shows the real insurer's account only after a mode button.
        child<QCheckBox>(j, QStringLiteral("op_pt"))->setChecked(false);
        EXPECT_EQ(linhade(j, "DBGrid2", "990001"), -1);
        child<QPushButton>(j, QStringLiteral("btpd"))->click();
        const int ct = linhade(j, "DBGrid2", "990001");
        EXPECT_GE(ct, 0);
        // The requisition row is clicked first and the account row second. The final return values
        // are the account's: "URG990001" and "990001".
        emit child<QTableWidget>(j, QStringLiteral("DBGrid3"))->cellClicked(linhade(j, "DBGrid3", "990001"), 0);
        emit child<QTableWidget>(j, QStringLiteral("DBGrid2"))->cellClicked(ct, 0);
        // btbx takes the clicked requisition off DBGrid3.
        child<QPushButton>(j, QStringLiteral("btbx"))->click();
        EXPECT_EQ(linhade(j, "DBGrid3", "990001"), -1);
        // btproximo moves the view on by exactly one day.
        child<QToolButton>(j, QStringLiteral("btproximo"))->click();
        EXPECT_EQ(child<QLabel>(j, QStringLiteral("lb_dataatual"))->text(), text::dateText(hoje.addDays(1)));
        return 0;
    };
    executajanela(QStringLiteral("Tfrmagendaexameconsulta"));
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("URG990001"));
    EXPECT_EQ(sessao().rettexto, QStringLiteral("990001"));
}

// The receipt window, given an account that was never closed, closes it itself. It stores the same
// figures and audit row as the closing window.
TEST_F(FechaCaixa, TheCashierClosesAnAccountNobodyClosedWithTheClosingsOwnRoutine)
{
    contaurgencia("900801", dia);
    // The till used by the receipt window.
    sessao().ultcaixa = QStringLiteral("000001");
    user.onDialog[QStringLiteral("frmcadmovtocaixareceb")] = [&](QDialog& j) {
        QApplication::setActiveWindow(&j);
        // op_ct puts the receipt window in account mode, so ed_req is read as an account number.
        child<QRadioButton>(j, QStringLiteral("op_ct"))->click();
        auto* e = child<QLineEdit>(j, QStringLiteral("ed_req"));
        e->setFocus();
        testing_support::typeInPlace(e, QStringLiteral("900801"));
        QTest::keyClick(e, Qt::Key_Return);
        return 0;
    };
    ASSERT_TRUE(executajanela(QStringLiteral("Tfrmcadmovtocaixareceb")).has_value());
    // Other messages may appear as well, so only the presence of this one is checked. They are
    // joined into the failure output.
    EXPECT_TRUE(user.messages.contains(QStringLiteral(
        "Conta fechada automaticamente, informe novamente a conta, se não aceitar é devido estar zerada")))
        << user.messages.join(QLatin1Char('|')).toStdString();
    const QVariantMap c = contapc("900801");
    // The automatic close stores 1,31 and dia, just as the closing window did for the same seeded
    // figures.
    EXPECT_DOUBLE_EQ(c.value("ctpc_vlpago").toDouble(), 1.31);
    EXPECT_EQ(c.value("ctpc_dtpago").toDate(), dia);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'FECHA CT.URG'")), 1);
}

// The cashier's windows confirm only what they show: the item of the number and kind the window holds,
// dates, times and amounts its fields would take, the account or movement that was loaded, and never an
// account of a closed insurer batch. Driven through the windows, the buttons pressed while a field keeps
// the focus (as an accelerator presses them).
#include "balcao.h"
#include "frontdesk/regras/fechamentoconta.h"
#include "frontdesk/regras/movtocaixa.h"
#include "frontdesk/regras/orcamento.h"
#include "frontdesk/regras/recebimentocaixa.h"
#include "platform/text/dates.h"
#include "platform/ui/codefield.h"
#include "platform/ui/edit.h"
#include "platform/ui/fields.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace recepcao_teste;

namespace {

class GuardaCaixa : public Balcao {
protected:
    void SetUp() override
    {
        Balcao::SetUp();
        // A requisition and a consultation under the same number.
        executa(QStringLiteral(
                    "insert into cdrequisicao (rq_codigo, rq_mat, rq_data, rq_hora, rq_conv, rq_medico, "
                    "rq_usuario, rq_valor) values ('990010', '000003', :d, '08:00', '02', '0001', 'REC', 300)"),
                {{QStringLiteral("d"), dia}});
        executa(QStringLiteral(
                    "insert into cdmvmex (mex_registro, mex_mat, mex_data, mex_exame, mex_cr, mex_valor, "
                    "mex_qtde, mex_requisicao) values (990011, '000003', :d, '0003', 'E', 300, 1, '990010')"),
                {{QStringLiteral("d"), dia}});
        inserevisita(NovaVisita{990010, QStringLiteral("000003"), dia});
        sessao().ultcaixa = QStringLiteral("000001");
    }
    static void digita(QDialog& j, const char* campo, const QString& texto)
    {
        auto* e = child<QLineEdit>(j, QString::fromLatin1(campo));
        testing_support::typeInPlace(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    static QString texto(QDialog& j, const char* campo) { return ui::controlText(j, campo); }
    static void clica(QDialog& j, const char* botao) { child<QPushButton>(j, QString::fromLatin1(botao))->click(); }
    void janela(const char* objeto, const char* classe, const std::function<void(QDialog&)>& age)
    {
        user.onDialog[QString::fromLatin1(objeto)] = [&](QDialog& j) {
            QApplication::setActiveWindow(&j);
            age(j);
            return 0;
        };
        ASSERT_TRUE(executajanela(QString::fromLatin1(classe)).has_value());
    }
    // The till's type and the first document kind, then the consultation loaded.
    static void preparaconsulta(QDialog& j)
    {
        digita(j, "ED_TPMOV", QStringLiteral("1"));
        digita(j, "ed_tpdoc", QStringLiteral("1"));
        child<QRadioButton>(j, QStringLiteral("op_c"))->click();
        digita(j, "ed_req", QStringLiteral("990010"));
    }
    bool consultarecebida()
    {
        return !valor(QStringLiteral("select mex_baixausuario from cdmvmex where mex_registro = 990010"))
                    .toString()
                    .trimmed()
                    .isEmpty();
    }
    int linhascaixa(const char* docto)
    {
        return conta(QStringLiteral("select count(*) from cdmvcaixa where mvcx_docto = :d"),
                     {{QStringLiteral("d"), QString::fromLatin1(docto)}});
    }
    void contaurgencia(const char* numero, double pago, const char* remessa = "")
    {
        executa(QStringLiteral("insert into cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_hora, ctpc_conv, "
                               "ctpc_proced, ctpc_medico, ctpc_vlpago, ctpc_dtpago, ctpc_vltxsv, ctpc_remessa) values "
                               "(:n, '000003', :d, '08:00', '01', '0003', '0002', :p, :d, :p, :rm)"),
                {{"n", QString::fromLatin1(numero)}, {"d", dia}, {"p", pago}, {"rm", QString::fromLatin1(remessa)}});
        executa(QStringLiteral("insert into cdmvfinc (mv_cdatend, mv_mat, mv_qtde, mv_valor) values (:n, '000003', 1, "
                               "0.30)"),
                {{"n", QString::fromLatin1(numero)}});
    }
    void remessafechada()
    {
        executa(QStringLiteral("insert into cdremessa (rm_registro, rm_conv, RM_DTFECHAM, RM_USUARIO_FECHAM) values "
                               "(9302, '01', :d, 'ADM')"),
                {{"d", dia}});
    }
    double pago(const char* numero)
    {
        return valor(QStringLiteral("select ctpc_vlpago from cdcontapc where ctpc_cdatend = :n"),
                     {{"n", QString::fromLatin1(numero)}})
            .toDouble();
    }
};

}  // namespace

// The number kept and the kind changed: the confirmation receives the consultation the window now
// names, not the requisition loaded before under that number.
TEST_F(GuardaCaixa, AKindChangedUnderAKeptNumberIsLoadedBeforeItIsReceived)
{
    janela("frmcadmovtocaixareceb", "Tfrmcadmovtocaixareceb", [&](QDialog& j) {
        digita(j, "ED_TPMOV", QStringLiteral("1"));
        digita(j, "ed_tpdoc", QStringLiteral("1"));
        digita(j, "ed_req", QStringLiteral("990010"));
        EXPECT_EQ(texto(j, "ed_doc"), QStringLiteral("990010"));
        // Another kind chosen: the focus goes back to the number, which is not left again.
        child<QRadioButton>(j, QStringLiteral("op_c"))->click();
        clica(j, "btgravar");
    });
    EXPECT_TRUE(consultarecebida());
    EXPECT_EQ(linhascaixa("CS990010"), 1);
    EXPECT_TRUE(valor(QStringLiteral("select rq_baixausuario from cdrequisicao where rq_codigo = '990010'"))
                    .toString()
                    .trimmed()
                    .isEmpty());
    EXPECT_EQ(linhascaixa("990010"), 0);
}

// A date emptied by its exit, an impossible date or time typed and never left: the confirmation says
// the field's message and writes nothing.
TEST_F(GuardaCaixa, AnEmptiedOrImpossibleDateOrTimeIsNeverStored)
{
    const QDate datacaixa =
        valor(QStringLiteral("select cdcx_data from cdcaixa where cdcx_codigo = '000001'")).toDate();
    ASSERT_TRUE(datacaixa.isValid());
    struct Caso {
        const char* campo;
        QString texto;
        bool sai;  // the field is left (its exit runs) before the confirmation
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"ed_data",
         text::dateText(datacaixa.addDays(-1)),
         true,
         {QStringLiteral("Data inferior ao do caixa !"), QStringLiteral("Data Inválida !")}},
        {"ed_data", QStringLiteral("31/02/2027"), false, {QStringLiteral("Data Inválida !")}},
        {"ed_hora", QStringLiteral("25:61"), false, {QStringLiteral("Hora Inválida !")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo + (" " + c.texto.toStdString()));
        user.messages.clear();
        janela("frmcadmovtocaixareceb", "Tfrmcadmovtocaixareceb", [&](QDialog& j) {
            preparaconsulta(j);
            user.messages.clear();
            auto* e = child<QLineEdit>(j, QString::fromLatin1(c.campo));
            testing_support::typeInPlace(e, c.texto);
            if (c.sai)
                QTest::keyClick(e, Qt::Key_Return);
            clica(j, "btgravar");
        });
        EXPECT_EQ(user.messages, c.mensagens);
        EXPECT_FALSE(consultarecebida());
        EXPECT_EQ(linhascaixa("CS990010"), 0);
    }
}

// An amount of more than two decimals confirmed without leaving the field is refused, not stored.
TEST_F(GuardaCaixa, AnAmountOfThreeDecimalsIsRefusedAtTheFieldAndAtTheConfirmation)
{
    janela("frmcadmovtocaixareceb", "Tfrmcadmovtocaixareceb", [&](QDialog& j) {
        preparaconsulta(j);
        user.messages.clear();
        auto* v = child<ui::Edit>(j, QStringLiteral("ed_valor"));
        // However it came into the field (typed before the field's own rule, pasted).
        v->setFocus();
        v->setText(QStringLiteral("1234,567"));
        clica(j, "btgravar");
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Valor Inválido !")});
        EXPECT_EQ(QApplication::focusWidget(), v);
        // Left, the field refuses it too and keeps the focus.
        user.messages.clear();
        emit v->exited();
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Valor Inválido !")});
    });
    EXPECT_FALSE(consultarecebida());
    EXPECT_EQ(linhascaixa("CS990010"), 0);
}

// The account re-closed on another workstation after the cashier loaded it: not received at the old
// total; the window shows it again as it is now.
TEST_F(GuardaCaixa, AnAccountReClosedAfterItsLoadIsNotReceivedAtTheOldTotal)
{
    contaurgencia("900901", 100.40);
    janela("frmcadmovtocaixareceb", "Tfrmcadmovtocaixareceb", [&](QDialog& j) {
        digita(j, "ED_TPMOV", QStringLiteral("1"));
        digita(j, "ed_tpdoc", QStringLiteral("1"));
        child<QRadioButton>(j, QStringLiteral("op_ct"))->click();
        digita(j, "ed_req", QStringLiteral("900901"));
        EXPECT_EQ(texto(j, "ed_valor").trimmed(), QStringLiteral("100,40"));
        executa(
            QStringLiteral("update cdcontapc set ctpc_vlpago = 150.40, ctpc_vltxsv = 150.40 "
                           "where ctpc_cdatend = '900901'"));
        user.messages.clear();
        clica(j, "btgravar");
        EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(caixa::MSG_ALTERADA)});
        EXPECT_EQ(texto(j, "ed_valor").trimmed(), QStringLiteral("150,40"));
    });
    EXPECT_EQ(linhascaixa("CT900901"), 0);
    EXPECT_TRUE(valor(QStringLiteral("select ctpc_caixa from cdcontapc where ctpc_cdatend = '900901'"))
                    .toString()
                    .trimmed()
                    .isEmpty());
}

// An account of a closed insurer batch that nobody closed is neither closed nor received by the
// cashier, as the closing window refuses it.
TEST_F(GuardaCaixa, TheCashierRefusesAnAccountOfAClosedBatch)
{
    remessafechada();
    contaurgencia("900902", 0, "9302");
    janela("frmcadmovtocaixareceb", "Tfrmcadmovtocaixareceb", [&](QDialog& j) {
        child<QRadioButton>(j, QStringLiteral("op_ct"))->click();
        digita(j, "ed_req", QStringLiteral("900902"));
    });
    EXPECT_TRUE(user.messages.contains(QStringLiteral("CONTA BLOQUEADA, CONTATE ADMINISTRADOR")))
        << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(pago("900902"), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'FECHA CT.URG'")), 0);
}

// A closed account of a closed insurer batch, not yet received, is loaded and received: only the
// automatic closing is refused by the batch.
TEST_F(GuardaCaixa, TheCashierReceivesAClosedAccountOfAClosedBatch)
{
    remessafechada();
    contaurgencia("900905", 150.40, "9302");
    janela("frmcadmovtocaixareceb", "Tfrmcadmovtocaixareceb", [&](QDialog& j) {
        digita(j, "ED_TPMOV", QStringLiteral("1"));
        digita(j, "ed_tpdoc", QStringLiteral("1"));
        child<QRadioButton>(j, QStringLiteral("op_ct"))->click();
        digita(j, "ed_req", QStringLiteral("900905"));
        EXPECT_EQ(texto(j, "ed_valor").trimmed(), QStringLiteral("150,40"));
        clica(j, "btgravar");
    });
    EXPECT_FALSE(user.messages.contains(QStringLiteral("CONTA BLOQUEADA, CONTATE ADMINISTRADOR")))
        << user.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(linhascaixa("CT900905"), 1);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select mvcx_valor from cdmvcaixa where mvcx_docto = 'CT900905'")).toDouble(),
                     150.40);
    EXPECT_EQ(valor(QStringLiteral("select ctpc_caixa from cdcontapc where ctpc_cdatend = '900905'"))
                  .toString()
                  .trimmed(),
              QStringLiteral("000001"));
    EXPECT_DOUBLE_EQ(pago("900905"), 150.40);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'FECHA CT.URG'")), 0);
}

// The closing window prices account A; B's number typed and never left: "&Fechar Conta" prices B (with
// its batch's refusal) instead of closing B with A's figures.
TEST_F(GuardaCaixa, ANumberTypedAfterThePricingIsPricedBeforeAnyClosing)
{
    remessafechada();
    contaurgencia("900903", 0);
    contaurgencia("900904", 0, "9302");
    janela("frmfechacontaambulatorio", "Tfrmfechacontaambulatorio", [&](QDialog& j) {
        digita(j, "ed_atend", QStringLiteral("900903"));
        EXPECT_EQ(texto(j, "ed_total").trimmed(), QStringLiteral("0,30"));
        user.messages.clear();
        testing_support::typeInPlace(child<QLineEdit>(j, QStringLiteral("ed_atend")), QStringLiteral("900904"));
        clica(j, "btexc");
        EXPECT_TRUE(user.messages.contains(QStringLiteral("CONTA BLOQUEADA, CONTATE ADMINISTRADOR")))
            << user.messages.join(QLatin1Char('|')).toStdString();
    });
    EXPECT_DOUBLE_EQ(pago("900903"), 0);
    EXPECT_DOUBLE_EQ(pago("900904"), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'FECHA CT.URG'")), 0);
}

// The correction window loads movement A; B's code typed and never left: "&Gravar" loads B instead of
// overwriting it with A's fields.
TEST_F(GuardaCaixa, ACodeTypedAfterTheLoadIsLoadedBeforeAnyCorrection)
{
    executa(
        QStringLiteral("insert into cdtpmvcx (tpmvcx_codigo, tpmvcx_nome, tpmvcx_dc) values ('908', 'ACERTO', 'C')"));
    executa(QStringLiteral("insert into cdcaixa (cdcx_codigo, cdcx_usuario, cdcx_data) values ('900008', 'REC', :d)"),
            {{"d", hoje}});
    for (const auto& [codigo, v, hist] :
         {std::tuple{"9000081", 150.0, "PRIMEIRO"}, std::tuple{"9000082", 80.0, "SEGUNDO"}})
        executa(QStringLiteral(
                    "insert into cdmvcaixa (mvcx_codigo, mvcx_caixa, mvcx_tpmov, mvcx_valor, mvcx_data, "
                    "mvcx_hora, mvcx_usuario, mvcx_dc, mvcx_tpdoc, mvcx_hist) values (:c, '900008', '908', :v, "
                    ":d, '08:00', 'REC', 'C', '1', :h)"),
                {{"c", QString::fromLatin1(codigo)}, {"v", v}, {"d", hoje}, {"h", QString::fromLatin1(hist)}});
    janela("frmacertomovtocaixa", "Tfrmacertomovtocaixa", [&](QDialog& j) {
        digita(j, "ed_reg", QStringLiteral("9000081"));
        EXPECT_EQ(texto(j, "ed_hist"), QStringLiteral("PRIMEIRO"));
        testing_support::typeInPlace(child<QLineEdit>(j, QStringLiteral("ed_reg")), QStringLiteral("9000082"));
        clica(j, "btgravar");
        EXPECT_EQ(texto(j, "ed_hist"), QStringLiteral("SEGUNDO"));
    });
    const QVariantMap b = linha(QStringLiteral("select * from cdmvcaixa where mvcx_codigo = '9000082'"));
    EXPECT_DOUBLE_EQ(b.value("mvcx_valor").toDouble(), 80);
    EXPECT_EQ(b.value("mvcx_hist").toString().trimmed(), QStringLiteral("SEGUNDO"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'ACERTO CAIXA'")), 0);
}

// The budget: an unknown exam leaves "Exame não existe" beside an emptied code; the fee added next is
// named by its own name, and a price of three decimals is refused.
TEST_F(GuardaCaixa, ABudgetItemIsNamedOnlyByAFieldHoldingACode)
{
    janela("frmorcamentoexames", "Tfrmorcamentoexames", [&](QDialog& j) {
        auto* exame = child<ui::CodeField>(j, QStringLiteral("ed_exame"));
        exame->setText(QStringLiteral("9876"));
        exame->check();
        EXPECT_EQ(child<QLabel>(j, QStringLiteral("lb_exame"))->text(), QStringLiteral("Exame não existe"));
        EXPECT_EQ(exame->text(), QString());
        auto* tx = child<ui::CodeField>(j, QStringLiteral("ed_tx"));
        tx->setText(QStringLiteral("1"));
        tx->check();
        auto* preco = child<QLineEdit>(j, QStringLiteral("ed_valor"));
        preco->setText(QStringLiteral("12,345"));
        clica(j, "btinc");
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Valor Inválido !")});
        preco->setText(QStringLiteral("12,34"));
        clica(j, "btinc");
        const QTableWidgetItem* nome = child<QTableWidget>(j, QStringLiteral("lista"))->item(0, orcamento::DESCRICAO);
        ASSERT_TRUE(nome);
        EXPECT_EQ(nome->text(), QStringLiteral("TAXA DE SALA DE PROCEDIMENTO"));
        EXPECT_EQ(child<QLineEdit>(j, QStringLiteral("ed_total"))->text().trimmed(), QStringLiteral("12,34"));
    });
}

// "Fechar Cta Urg." hands the closing only an account picked in the day view, never a piece of
// another choice left in the lookup pair.
TEST_F(GuardaCaixa, TheClosingButtonHandsOnOnlyAnAccountPickedInTheDayView)
{
    QStringList contas;
    registrajanela(QStringLiteral("Tfrmfechacontaambulatorio"), [] {
        auto d = std::make_unique<QDialog>();
        d->setObjectName(QStringLiteral("frmfechacontaambulatorio"));
        (new QLineEdit(d.get()))->setObjectName(QStringLiteral("ed_atend"));
        return d;
    });
    user.onDialog[QStringLiteral("frmfechacontaambulatorio")] = [&](QDialog& j) {
        contas << child<QLineEdit>(j, QStringLiteral("ed_atend"))->text();
        return 0;
    };
    janela("frmcadmovtocaixareceb", "Tfrmcadmovtocaixareceb", [&](QDialog& j) {
        for (const char* escolha : {"C990010", "R990010", "URG900905"}) {
            sessao().retcodigo = QString::fromLatin1(escolha);
            clica(j, "btfechaconta");
        }
    });
    desregistrajanela(QStringLiteral("Tfrmfechacontaambulatorio"));
    EXPECT_EQ(contas, (QStringList{QString(), QString(), QStringLiteral("900905")}));
}

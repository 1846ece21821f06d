// The cashier's receipt window and its printout, opened by class name as the desk opens them and
// driven through their controls: till, type, item, two payment parts, the confirmation, the narrow
// receipt on its port, the full page and the instalment coupons read back from PDF.
#include "balcao.h"
#include "frontdesk/caixareceb.h"
#include "frontdesk/recibocaixa.h"
#include "frontdesk/regras/recebimentocaixa.h"
#include "platform/text/dates.h"
#include "platform/ui/keyfilter.h"
#include "support/pdf.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using namespace recepcao_teste;

namespace {

class Caixa : public Balcao {
protected:
    // Runs the base fixture's setup first, so the rows below are added on top of whatever it
    // prepares.
    void SetUp() override
    {
        Balcao::SetUp();
        // Requisition 900001 of patient 000003 on the test's day, worth 300; the receipt tests
        // load it by number in the requisition kind.
        executa(QStringLiteral("insert into cdrequisicao (rq_codigo, rq_mat, rq_data, rq_hora, rq_conv, rq_medico, "
                               "rq_usuario, rq_valor, rq_contato, rq_parceria) values ('900001', '000003', :d, '08:00', "
                               "'02', '0001', 'REC', 300, 1, 2)"),
                {{QStringLiteral("d"), dia}});
        // The post-increment gives the three exam rows registros 990001, 990002 and 990003; at 100
        // each they add up to the requisition's 300.
        int r = 990001;
        for (const char* exame : {"0003", "0004", "0005"})
            executa(QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_data, mex_exame, mex_cr, mex_valor, "
                                   "mex_qtde, mex_requisicao) values (:r, '000003', :d, :ex, 'E', 100, 1, '900001')"),
                    {{QStringLiteral("r"), r++}, {QStringLiteral("d"), dia}, {QStringLiteral("ex"), QString::fromLatin1(exame)}});
        // Consultation 990010 of the same patient, which the tests load with the consultation kind
        // (op_c).
        inserevisita(NovaVisita{990010, QStringLiteral("000003"), dia});
        // The till the window proposes on opening, as TheDesksButtonOpensTheReceiptWindow checks.
        sessao().ultcaixa = QStringLiteral("000001");
    }

    // Types into a field and leaves it with Enter, as the cashier does.
    static void digita(QDialog& j, const char* campo, const QString& texto)
    {
        auto* e = child<QLineEdit>(j, QString::fromLatin1(campo));
        testing_support::typeInPlace(e, texto);
        // Enter is what runs the field's exit. Tests that type with typeInPlace alone leave the
        // field unexited, so the confirmation has to handle the text as typed.
        QTest::keyClick(e, Qt::Key_Return);
    }
    static QString texto(QDialog& j, const char* campo) { return ui::controlText(j, campo); }

    // Opens the receipt window, lets `age` work in it and closes it.
    void caixa(const std::function<void(QDialog&)>& age)
    {
        // The handler is registered before executajanela, so it is already in place when the
        // window is shown under this object name.
        user.onDialog[QStringLiteral("frmcadmovtocaixareceb")] = [&](QDialog& j) {
            // The dialog is made the active window so that setFocus and focusWidget checks inside
            // `age` apply to it.
            QApplication::setActiveWindow(&j);
            age(j);
            return 0;
        };
        // A failing ASSERT here only returns from this helper; the calling test body still goes
        // on.
        ASSERT_TRUE(executajanela(QStringLiteral("Tfrmcadmovtocaixareceb")));
    }
};

// The receipt printouts hold the day and time they were printed and of the test's own day: masked.
QByteArray semdatas(QByteArray b)
{
    // fromLatin1 and toLatin1 map byte to byte, so control bytes such as the leading 15 and
    // accented letters come back unchanged.
    QString t = QString::fromLatin1(b);
    // Any dd/dd/dddd run becomes the same fixed text, so a golden file compares equal on any day.
    t.replace(QRegularExpression(QStringLiteral("\\d\\d/\\d\\d/\\d\\d\\d\\d")), QStringLiteral("dd/mm/aaaa"));
    // Any dd:dd run is masked. It cannot overlap a date, which contains no colon.
    t.replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d")), QStringLiteral("hh:mm"));
    return t.toLatin1();
}

}  // namespace

namespace {

// What the database layer logs while it lives.
class RegistroBanco {
public:
    // The previous handler is saved so the destructor can put it back. Messages are never
    // forwarded to it, so while this object lives, output of other categories is dropped.
    RegistroBanco() { m_anterior = qInstallMessageHandler(&RegistroBanco::guarda); }
    ~RegistroBanco() { qInstallMessageHandler(m_anterior); }
    static QStringList& linhas()
    {
        // A single function-local list shared by every instance; tests clear it themselves before
        // use.
        static QStringList l;
        return l;
    }

private:
    static void guarda(QtMsgType, const QMessageLogContext& c, const QString& m)
    {
        // category may be null for messages without a logging category, hence the check before
        // comparing.
        if (c.category && QLatin1String(c.category) == QLatin1String("clinica.db"))
            linhas() << m;
    }
    QtMessageHandler m_anterior = nullptr;
};

}  // namespace

// The connection lost under the window: the till's read fails with the engine's words; the statement
// goes to the log, not to the cashier.
TEST_F(Caixa, ALostConnectionIsToldWithoutTheStatementWhichIsLogged)
{
    RegistroBanco registro;
    // The list is static and outlives earlier tests, so it is emptied here.
    RegistroBanco::linhas().clear();
    // QSqlDatabase is a handle, so closing this copy closes the connection the window uses.
    QSqlDatabase banco = DM().bdqhm();
    caixa([&](QDialog& j) {
        user.messages.clear();
        // Closed just before the till's exit runs, so the till lookup fails inside the window.
        banco.close();
        digita(j, "ed_caixa", QStringLiteral("1"));
        // Reopened still inside the window, so the window and the checks after it work against a
        // live connection again.
        ASSERT_TRUE(banco.open());
        EXPECT_TRUE(j.isVisible());
    });
    // Exactly one message: the failure is reported once and nothing else is shown.
    ASSERT_EQ(user.messages.size(), 1) << user.messages.join(QLatin1Char('|')).toStdString();
    const QString m = user.messages.first();
    EXPECT_EQ(m, QStringLiteral("Operação não realizada !\n\nConexão fechada"));
    EXPECT_FALSE(m.contains(QStringLiteral("select"), Qt::CaseInsensitive)) << m.toStdString();
    EXPECT_FALSE(m.contains(QStringLiteral("cdcaixa"), Qt::CaseInsensitive)) << m.toStdString();
    // The failed statement must be in the log exactly once, while the message above holds only the
    // engine's words.
    EXPECT_EQ(RegistroBanco::linhas().filter(QStringLiteral("select * from cdcaixa where cdcx_codigo = :cd")).size(), 1)
        << RegistroBanco::linhas().join(QLatin1Char('|')).toStdString();
}

TEST_F(Caixa, TheDesksButtonOpensTheReceiptWindow)
{
    auto d = balcao();
    EXPECT_TRUE(child<QPushButton>(*d, QStringLiteral("btgravar"))->isEnabled());
    bool aberta = false;
    // Set before the click, because the click opens the window synchronously and the handler has
    // to be ready for it.
    user.onDialog[QStringLiteral("frmcadmovtocaixareceb")] = [&](QDialog& j) {
        aberta = true;
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Cadastro de Recebimento do Caixa"));
        EXPECT_EQ(texto(j, "ed_caixa"), QStringLiteral("000001"));
        // The proposed date is the server's date, not the local clock's.
        EXPECT_EQ(texto(j, "ed_data"), text::dateText(DM().dataservidor().date()));
        return 0;
    };
    child<QPushButton>(*d, QStringLiteral("btgravar"))->click();
    // Shows the handler really ran; without this, all of its expectations could be skipped
    // silently.
    EXPECT_TRUE(aberta);
}

TEST_F(Caixa, AnAdministratorReceivesARequisitionInTwoPartsAndPrintsIt)
{
    QString ultimo;
    caixa([&](QDialog& j) {
        // The last till is closed since: refused as soon as it is left.
        executa(QStringLiteral("update cdcaixa set cdcx_usuariofecha = 'ADM' where cdcx_codigo = '000001'"));
        child<QLineEdit>(j, QStringLiteral("ed_caixa"))->setFocus();
        digita(j, "ed_caixa", QStringLiteral("1"));
        EXPECT_EQ(user.messages.value(0), QStringLiteral("Caixa já Fechado !"));
        // The refused till is emptied rather than kept.
        EXPECT_EQ(texto(j, "ed_caixa"), QString());
        executa(QStringLiteral("update cdcaixa set cdcx_usuariofecha = '' where cdcx_codigo = '000001'"));
        digita(j, "ed_caixa", QStringLiteral("1"));
        // The typed "1" comes back zero-padded to the six-digit code.
        EXPECT_EQ(texto(j, "ed_caixa"), QStringLiteral("000001"));
        EXPECT_TRUE(texto(j, "lb_caixa").startsWith(QStringLiteral("Usu: REC Dt.: ")));
        digita(j, "ED_TPMOV", QStringLiteral("1"));
        EXPECT_EQ(texto(j, "lb_tpmov"), QStringLiteral("RECEBIMENTO"));
        digita(j, "ed_data", text::dateText(dia));
        // For a receptionist the amount of a requisition with a referral is locked.
        digita(j, "ed_req", QStringLiteral("900001"));
        EXPECT_EQ(texto(j, "ed_doc"), QStringLiteral("900001"));
        EXPECT_EQ(texto(j, "ed_valor"), QStringLiteral("     300,00"));
        EXPECT_TRUE(child<QLineEdit>(j, QStringLiteral("ed_valor"))->isReadOnly());
        EXPECT_TRUE(texto(j, "mm").contains(QStringLiteral("Vl parceria:        30,00")));
        // An administrator may change it: two parts, the second proposed.
        entracomorecepcao(QStringLiteral("S"));
        // Choosing the kind again and retyping the number reloads the requisition under the new
        // rights.
        child<QRadioButton>(j, QStringLiteral("op_r"))->click();
        digita(j, "ed_req", QStringLiteral("900001"));
        EXPECT_FALSE(child<QLineEdit>(j, QStringLiteral("ed_valor"))->isReadOnly());
        digita(j, "ed_tpdoc", QStringLiteral("1"));
        digita(j, "ed_valor", QStringLiteral("200"));
        EXPECT_EQ(texto(j, "ed_valor"), QStringLiteral("       200,00"));
        // The second part is proposed as the rest: 300 total minus 200 typed gives 100.
        EXPECT_EQ(texto(j, "ed_valor2"), QStringLiteral("       100,00"));
        // The second kind is missing: refused, all kept; then given.
        child<QPushButton>(j, QStringLiteral("btgravar"))->click();
        EXPECT_EQ(user.messages.last(), QStringLiteral("informe o tipo de docto 2 "));
        // Outside 1 to 5, the field is emptied.
        digita(j, "ed_tpdoc2", QStringLiteral("9"));  // only 1 to 5
        EXPECT_EQ(texto(j, "ed_tpdoc2"), QString());
        digita(j, "ed_tpdoc2", QStringLiteral("4"));
        child<QPushButton>(j, QStringLiteral("btgravar"))->click();
        // After a successful save, ed_reg holds the code of the last movement written, the second
        // part's.
        ultimo = texto(j, "ed_reg");
        EXPECT_FALSE(ultimo.isEmpty());
        // Cleared for the next item, keeping the till and the type.
        EXPECT_EQ(texto(j, "ed_req"), QString());
        EXPECT_EQ(texto(j, "ed_caixa"), QStringLiteral("000001"));
        EXPECT_EQ(texto(j, "ED_TPMOV"), QStringLiteral("001"));

        // The narrow receipt of the last part, to the port of the workstation (no impcaixa.txt: COM4).
        user.onDialog[QStringLiteral("frmemissaorecibocaixa")] = [&](QDialog& r) {
            EXPECT_EQ(texto(r, "ed_reg"), ultimo);
            EXPECT_EQ(texto(r, "ed_imps"), QStringLiteral("COM4"));
            EXPECT_EQ(texto(r, "lb_tpdoc"), QStringLiteral("Duplicata/Nt.Promissoria"));
            EXPECT_EQ(texto(r, "ed_valor"), QStringLiteral("        100,00"));
            child<QPushButton>(r, QStringLiteral("BitBtn1"))->click();
            // The full page, into a PDF.
            static_cast<Tfrmemissaorecibocaixa&>(r).arquivopdf = ws.path(QStringLiteral("recibo.pdf"));
            child<QPushButton>(r, QStringLiteral("btgravar"))->click();
            return 0;
        };
        child<QPushButton>(j, QStringLiteral("btimprimir"))->click();
    });
    // Ordered by code, so index 0 is the first part (200) and index 1 the second (tpdoc 4, code
    // ultimo).
    const QList<QVariantMap> partes = db::rows(DM().bdqhm(), QStringLiteral("select * from cdmvcaixa where mvcx_requisicao "
                                                                            "= '900001' order by mvcx_codigo"));
    ASSERT_EQ(partes.size(), 2);
    EXPECT_EQ(partes[1].value(QStringLiteral("mvcx_codigo")).toString(), ultimo);
    EXPECT_EQ(partes[0].value(QStringLiteral("mvcx_valor")).toDouble(), 200.0);
    EXPECT_EQ(partes[1].value(QStringLiteral("mvcx_tpdoc")).toString(), QStringLiteral("4"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdmvcontato where mv_requisicao = '900001'")), 2);
    EXPECT_EQ(valor(QStringLiteral("select rq_baixausuario from cdrequisicao where rq_codigo = '900001'")).toString(),
              QStringLiteral("REC"));
    EXPECT_EQ(sessao().ultcaixa, QStringLiteral("000001"));

    // Output for the port is written to a file named after it in the workspace.
    const QByteArray porta = testing_support::readFile(ws.path(QStringLiteral("COM4.txt")));
    ASSERT_FALSE(porta.isEmpty());
    EXPECT_EQ(porta.at(0), char(15));
    // The printout is compared with masked dates. When no reference exists yet, golden returns
    // nothing and no comparison is made.
    const auto ref = testing_support::golden(QStringLiteral("tests/frontdesk/golden"), QStringLiteral("recibo_caixa.txt"),
                                             semdatas(porta));
    if (ref)
        EXPECT_EQ(semdatas(porta), *ref);

    pdftest::Pdf pdf(ws.path(QStringLiteral("recibo.pdf")));
    const QString pagina = pdf.text(0);
    for (const QString& t : {QStringLiteral("*** RECIBO ***"), QStringLiteral("Registro.: ") + ultimo,
                             QStringLiteral("Tipo Mov.: RECEBIMENTO"), QStringLiteral("CLINICA SAO LUCAS"),
                             QStringLiteral("Histórico")})
        EXPECT_TRUE(pagina.contains(t)) << t.toStdString();
}

TEST_F(Caixa, AFailedConfirmationKeepsEverythingTyped)
{
    // Sets up a failure when writing cdmvcaixa; the checks below expect the not-generated message
    // and no movement code.
    falhaem(QStringLiteral("cdmvcaixa"));
    caixa([&](QDialog& j) {
        child<QRadioButton>(j, QStringLiteral("op_c"))->click();
        digita(j, "ED_TPMOV", QStringLiteral("1"));
        digita(j, "ed_req", QStringLiteral("990010"));
        digita(j, "ed_tpdoc", QStringLiteral("1"));
        // Confirmed with the accelerator while the amount field keeps the focus.
        testing_support::typeInPlace(child<QLineEdit>(j, QStringLiteral("ed_valor")), QStringLiteral("150"));
        child<QPushButton>(j, QStringLiteral("btgravar"))->click();
        EXPECT_EQ(user.messages.last(), QString::fromUtf8(caixa::MSG_CAIXA_NAO_GERADO));
        EXPECT_EQ(texto(j, "ed_req"), QStringLiteral("990010"));
        // Still the raw "150", unformatted, because the field was never left and nothing was
        // cleared.
        EXPECT_EQ(texto(j, "ed_valor"), QStringLiteral("150"));
        EXPECT_EQ(texto(j, "ed_reg"), QString());
    });
    // The consultation stays unreceived after the failure.
    EXPECT_TRUE(valor(QStringLiteral("select mex_baixausuario from cdmvmex where mex_registro = 990010")).toString().isEmpty());
}

TEST_F(Caixa, FiveInstalmentsPrintThreeCouponsOnThePageAndOneOnEachOfTwoMore)
{
    const QString pdf = ws.path(QStringLiteral("parcelas.pdf"));
    // Routes the window's printing into this PDF so the coupons can be read back.
    testing_support::printToFile(user, pdf);
    caixa([&](QDialog& j) {
        child<QRadioButton>(j, QStringLiteral("op_c"))->click();
        digita(j, "ed_data", text::dateText(dia));
        digita(j, "ed_req", QStringLiteral("990010"));
        digita(j, "ed_pc", QStringLiteral("5"));
        child<QPushButton>(j, QStringLiteral("BitBtn7"))->click();
    });
    pdftest::Pdf p(pdf);
    // Five coupons at three per page: page one holds 1 to 3, pages two and three hold 4 and 5.
    ASSERT_EQ(p.pages(), 3);
    // simplified() folds line breaks and runs of spaces, so phrases match across the PDF's text
    // layout.
    const QString primeira = p.text(0).simplified();
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(primeira.contains(QStringLiteral("Número da Parcela: 0%1").arg(k))) << k;
    // The due dates step by 30 days: the third coupon falls at 90 days and the fifth at 150 (page
    // three).
    EXPECT_TRUE(primeira.contains(QStringLiteral("Data de Vencimento: ") + text::dateText(dia.addDays(90))));
    EXPECT_TRUE(primeira.contains(QStringLiteral("Valor da parcela: 30,00")));
    EXPECT_TRUE(primeira.contains(QStringLiteral("CLINICA SAO LUCAS Controle de parcelas")));
    EXPECT_TRUE(p.text(1).simplified().contains(QStringLiteral("Número da Parcela: 04")));
    EXPECT_TRUE(p.text(2).simplified().contains(QStringLiteral("Data de Vencimento: ") + text::dateText(dia.addDays(150))));
}

TEST_F(Caixa, TheFeeReceiptGoesToThePortOfImpcaixaAndNeedsAnAmount)
{
    QFile f(ws.path(QStringLiteral("impcaixa.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first line of impcaixa.txt is the port the window proposes (LPT3).
    f.write("LPT3\r\nCOM9\r\n");
    f.close();
    // A history of 100 A's followed by 70 B's: 170 characters, more than the receipt prints.
    executa(QStringLiteral("insert into cdmvcaixa (mvcx_codigo, mvcx_caixa, mvcx_tpmov, mvcx_valor, mvcx_data, mvcx_hora, "
                           "mvcx_usuario, mvcx_hist, mvcx_docto, mvcx_tpdoc) values ('0000077', '000001', '001', 10, :d, "
                           "'10:00', 'REC', :h, 'CS1', '1')"),
            {{QStringLiteral("d"), dia}, {QStringLiteral("h"), QString(100, QLatin1Char('A')) + QString(70, QLatin1Char('B'))}});
    // A movement whose type is gone is no movement to print.
    executa(QStringLiteral("insert into cdmvcaixa (mvcx_codigo, mvcx_caixa, mvcx_tpmov, mvcx_valor) "
                           "values ('0000078', '000001', '099', 10)"));
    user.onDialog[QStringLiteral("frmemissaorecibocaixa")] = [&](QDialog& r) {
        QApplication::setActiveWindow(&r);
        EXPECT_EQ(texto(r, "ed_imps"), QStringLiteral("LPT3"));
        digita(r, "ed_reg", QStringLiteral("78"));
        // 0000078's type 099 is not among the movement types, so loading it says the record does
        // not exist.
        EXPECT_EQ(user.messages.value(0), QStringLiteral("Registro não existe !"));
        digita(r, "ed_reg", QStringLiteral("77"));
        // Without a patient or professional: empty names.
        EXPECT_EQ(texto(r, "lb_pac"), QString());
        EXPECT_EQ(texto(r, "ed_md"), QString());
        // With no amount typed, printing writes nothing to the port, as the next line checks.
        child<QPushButton>(r, QStringLiteral("BitBtn2"))->click();
        EXPECT_FALSE(QFile::exists(ws.path(QStringLiteral("LPT3.txt"))));
        // "55,5" is printed formatted as 55,50.
        digita(r, "ed_vl", QStringLiteral("55,5"));
        digita(r, "ed_md", QStringLiteral("DR. TESTE"));
        child<QPushButton>(r, QStringLiteral("BitBtn2"))->click();
        child<QPushButton>(r, QStringLiteral("BitBtn1"))->click();
        return 0;
    };
    executajanela(QStringLiteral("Tfrmemissaorecibocaixa"));
    const QString porta = QString::fromLatin1(testing_support::readFile(ws.path(QStringLiteral("LPT3.txt"))));
    EXPECT_TRUE(porta.contains(QStringLiteral("  ** COMPROVANTE DE PAGTO DE HONORARIO MEDICO **\r\n")));
    EXPECT_TRUE(porta.contains(QStringLiteral("Valor:        55,50\r\nPac.: \r\nMedico: DR. TESTE\r\n")));
    // The narrow receipt prints the history's first 150 characters in three lines.
    EXPECT_TRUE(porta.contains(QString(50, QLatin1Char('A')) + QStringLiteral("\r\n") + QString(50, QLatin1Char('A')) +
                               QStringLiteral("\r\n") + QString(50, QLatin1Char('B')) + QStringLiteral("\r\n---")));
    // No run of 51 B's, so nothing past the 150th character reached the port.
    EXPECT_FALSE(porta.contains(QString(51, QLatin1Char('B'))));
}

TEST_F(Caixa, AnAccountPickedInTheDayViewIsReceivedOrClosed)
{
    // The day view and the account closing are other windows: stand-ins that answer as they do.
    registrajanela(QStringLiteral("Tfrmagendaexameconsulta"), [] {
        auto j = std::make_unique<QDialog>();
        // The object name is the key that user.onDialog uses to find the handler below.
        j->setObjectName(QStringLiteral("agendadia"));
        return j;
    });
    registrajanela(QStringLiteral("Tfrmfechacontaambulatorio"), [] {
        auto j = std::make_unique<QDialog>();
        j->setObjectName(QStringLiteral("fechaconta"));
        (new QLineEdit(j.get()))->setObjectName(QStringLiteral("ed_atend"));
        return j;
    });
    user.onDialog[QStringLiteral("agendadia")] = [](QDialog&) {
        // The pick comes back through the session: a code with the URG prefix and the bare number.
        // The window checks op_ct and loads 900001 from it.
        sessao().retcodigo = QStringLiteral("URG900001");
        sessao().rettexto = QStringLiteral("900001");
        return 0;
    };
    QString atend;
    user.onDialog[QStringLiteral("fechaconta")] = [&](QDialog& j) {
        atend = texto(j, "ed_atend");
        return 0;
    };
    caixa([&](QDialog& j) {
        child<QPushButton>(j, QStringLiteral("BitBtn3"))->click();
        EXPECT_TRUE(child<QRadioButton>(j, QStringLiteral("op_ct"))->isChecked());
        EXPECT_EQ(texto(j, "ed_req"), QStringLiteral("900001"));
        child<QPushButton>(j, QStringLiteral("btfechaconta"))->click();
    });
    // The closing window got the bare account number in ed_atend.
    EXPECT_EQ(atend, QStringLiteral("900001"));
    // Unregistered so that later tests build the real windows again.
    desregistrajanela(QStringLiteral("Tfrmagendaexameconsulta"));
    desregistrajanela(QStringLiteral("Tfrmfechacontaambulatorio"));
}

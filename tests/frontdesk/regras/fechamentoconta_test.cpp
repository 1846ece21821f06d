// The account closing's rules: pricing from lines, fees and stock exits in exact cents, the closing's
// one transaction with its audit row, the cashier's silent closing, and the administrators' re-close.
#include "frontdesk/regras/fechamentoconta.h"
#include "frontdesk/comum.h"

using namespace recepcao_teste;
using namespace fechamento;
using text::Decimal;

namespace {

// Dereferences the parse result; it is only called on fixed literals in these tests.
Decimal dec(const char* s) { return *Decimal::parse(QString::fromLatin1(s)); }

// Fixture helpers that write account, exam, fee and stock rows for patient 000003, linked by the
// account number.
class FechamentoConta : public BaseRecepcao {
public:
    // Inserts an account on day dia with vlpago 0; the tests below treat an account with a
    // non-empty caixa as already received, and remessa ties it to a batch.
    void conta(const char* numero, const char* medico = "0002", const char* remessa = "", const char* caixa = "")
    {
        executa(QStringLiteral("insert into cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_hora, ctpc_conv, "
                               "ctpc_proced, ctpc_medico, ctpc_vlpago, ctpc_remessa, ctpc_caixa) values "
                               "(:n, '000003', :d, '08:00', '01', '0003', :md, 0, :rm, :cx)"),
                {{"n", QString::fromLatin1(numero)},
                 {"d", dia},
                 {"md", QString::fromLatin1(medico)},
                 {"rm", QString::fromLatin1(remessa)},
                 {"cx", QString::fromLatin1(caixa)}});
    }
    // Exam line with kind 'U', linked to the account through mex_cdatend.
    void linhamex(int registro, const char* numero, const char* exame, double valor, double qtde)
    {
        executa(QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_exame, mex_cr, mex_valor, mex_qtde, "
                               "mex_cdatend) values (:r, '000003', :ex, 'U', :vl, :q, :n)"),
                {{"r", registro},
                 {"ex", QString::fromLatin1(exame)},
                 {"vl", valor},
                 {"q", qtde},
                 {"n", QString::fromLatin1(numero)}});
    }
    // Fee line; credenciado "S" or "N" decides whether a physician's fee counts as physician
    // value.
    void taxa(const char* numero, const char* medico, const char* credenciado, double qtde, double valor)
    {
        executa(QStringLiteral("insert into cdmvfinc (mv_cdatend, mv_mat, mv_medico, mv_medicocredenciado, mv_qtde, "
                               "mv_valor) values (:n, '000003', :md, :cr, :q, :vl)"),
                {{"n", QString::fromLatin1(numero)},
                 {"md", QString::fromLatin1(medico)},
                 {"cr", QString::fromLatin1(credenciado)},
                 {"q", qtde},
                 {"vl", valor}});
    }
    // Stock movement in the second database, linked through mv_clifor; "S" is an exit, and the "E"
    // entry in the cases below counts toward nothing.
    void saida(const char* numero, double qtde, double preco, const char* es = "S")
    {
        db::execute(DM().bdqrv(),
                    QStringLiteral("insert into cdmvitem (mv_item, mv_qtde, mv_vlpv, mv_clifor, mv_es) values "
                                   "('000001', :q, :p, :n, :es)"),
                    {{"q", qtde}, {"p", preco}, {"n", QString::fromLatin1(numero)}, {"es", QString::fromLatin1(es)}});
    }
    // Prices an account from both databases with the session's prm03.
    Valores preco(const char* numero, const char* medico = "0002")
    {
        return precifica(DM().bdqhm(), DM().bdqrv(), QString::fromLatin1(numero), QString::fromLatin1(medico),
                         sessao().prm03);
    }
    QVariantMap contapc(const char* numero)
    {
        return linha(QStringLiteral("select * from cdcontapc where ctpc_cdatend = :n"),
                     {{"n", QString::fromLatin1(numero)}});
    }
    // Counts closing audit rows whose action starts with "atend: " followed by the account number.
    int auditorias(const char* numero)
    {
        return recepcao_teste::conta(
            QStringLiteral(
                "select count(*) from cAdaudit where aud_tipo = 'FECHA CT.URG' and aud_acao starting with :t"),
            {{"t", QStringLiteral("atend: ") + QString::fromLatin1(numero)}});
    }
};

}  // namespace

// Each figure is summed exactly and rounded to cents once; the total is the sum of the shown figures.
TEST_F(FechamentoConta, PricesEachKindOfLineInExactCents)
{
    struct Caso {
        const char* nome;
        std::function<void(FechamentoConta&)> monta;
        const char *consulta, *exame, *taxa, *medico, *med, *total;
    };
    // Worked numbers: 0.10 + 0.20 gives exactly 0.30; 1.005 × 2 = 2.01; three exits of 0.335 give
    // 1.005, rounded once to 1.01, and the entry of 10 × 0.5 is ignored, so the total is 3.02; 7.5
    // × 2 = 15 for the empty code; 2 × 25 = 50 for the credentialed fee.
    const Caso casos[] = {
        {"no lines", [](FechamentoConta&) {}, "0", "0", "0", "0", "0", "0"},
        {"0,10 + 0,20 in fees",
         [](FechamentoConta& t) {
             t.taxa("900101", "", "", 1, 0.10);
             t.taxa("900101", "", "", 1, 0.20);
         },
         "0", "0", "0.30", "0", "0", "0.30"},
        {"1,005 twice as an exam, three stock exits of 0,335",
         [](FechamentoConta& t) {
             t.linhamex(990001, "900101", "0003", 1.005, 2);
             t.saida("900101", 3, 0.335);
             t.saida("900101", 10, 0.5, "E");
         },
         "0", "2.01", "0", "0", "1.01", "3.02"},
        {"consultation code, an empty code counts as an exam",
         [](FechamentoConta& t) {
             t.linhamex(990002, "900101", "0001", 150, 1);
             t.linhamex(990003, "900101", "", 7.5, 2);
         },
         "150", "15", "0", "0", "0", "165"},
        {"credentialed physician's fee, a non-credentialed one counts nowhere",
         [](FechamentoConta& t) {
             t.taxa("900101", "0001", "S", 2, 25);
             t.taxa("900101", "0001", "N", 1, 99);
         },
         "0", "0", "0", "50", "0", "50"},
    };
    // Each case first clears account 900101's rows in all three tables, so no case sees another's
    // lines; pricing needs no cdcontapc row.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa(QStringLiteral("delete from cdmvmex where mex_cdatend = '900101'"));
        executa(QStringLiteral("delete from cdmvfinc where mv_cdatend = '900101'"));
        db::execute(DM().bdqrv(), QStringLiteral("delete from cdmvitem where mv_clifor = '900101'"));
        c.monta(*this);
        const Valores v = preco("900101");
        EXPECT_EQ(v.consulta, dec(c.consulta));
        EXPECT_EQ(v.exame, dec(c.exame));
        EXPECT_EQ(v.vltaxa, dec(c.taxa));
        EXPECT_EQ(v.vlmedico, dec(c.medico));
        EXPECT_EQ(v.med, dec(c.med));
        EXPECT_EQ(v.total(), dec(c.total));
    }
}

// The first matching row in code order: urgency kind, no classification, the account's physician.
TEST_F(FechamentoConta, PhysiciansPercentageIsTheFirstUrgencyRowWithoutClassification)
{
    // Rows 900003 and 900004 both match (kind U, no classification, physician 0002), and the lower
    // code's 12.5 wins; 900001 has classification RX and 900002 has kind C. Physician 0003 has no
    // row, so the result is zero.
    executa(
        QStringLiteral("insert into cdpercprodmedico (pdmd_codigo, pdmd_medico, pdmd_tcp, pdmd_classif, pdmd_perc) "
                       "values (900003, '0002', 'U', '', 12.5)"));
    executa(
        QStringLiteral("insert into cdpercprodmedico (pdmd_codigo, pdmd_medico, pdmd_tcp, pdmd_classif, pdmd_perc) "
                       "values (900004, '0002', 'U', '', 40)"));
    executa(
        QStringLiteral("insert into cdpercprodmedico (pdmd_codigo, pdmd_medico, pdmd_tcp, pdmd_classif, pdmd_perc) "
                       "values (900001, '0002', 'U', 'RX', 77)"));
    executa(
        QStringLiteral("insert into cdpercprodmedico (pdmd_codigo, pdmd_medico, pdmd_tcp, pdmd_classif, pdmd_perc) "
                       "values (900002, '0002', 'C', '', 66)"));
    EXPECT_EQ(preco("900101").perc, dec("12.5"));
    EXPECT_TRUE(preco("900101", "0003").perc.isZero());
}

TEST_F(FechamentoConta, ClosingWritesTheFiguresAndOneAuditRowAndNeverTouchesAReceivedAccount)
{
    conta("900201");
    // Account 900202 has a cashier, so closing it is refused below.
    conta("900202", "0002", "", "000001");
    taxa("900201", "", "", 1, 0.1);
    taxa("900201", "", "", 1, 0.2);
    Fechamento f;
    f.conta = QStringLiteral("900201");
    f.dtpago = dia.addDays(1);
    f.vlpago = dec("0.30");
    f.valores = preco("900201");
    // The audit text keeps only the name's first 30 characters, "PACIENTE COM UM NOME BEM MAIS "
    // with its trailing space.
    f.paciente = QStringLiteral("PACIENTE COM UM NOME BEM MAIS LONGO QUE TRINTA");
    // The closing takes the account's copy as read by leconta.
    f.lida = leconta(DM().bdqhm(), f.conta)->lida;
    // An empty result means the closing succeeded.
    EXPECT_EQ(fechaconta(DM().bdqhm(), f, QStringLiteral("REC")), std::nullopt);
    const QVariantMap c = contapc("900201");
    EXPECT_EQ(c.value("ctpc_dtpago").toDate(), dia.addDays(1));
    EXPECT_DOUBLE_EQ(c.value("ctpc_vlpago").toDouble(), 0.3);
    EXPECT_DOUBLE_EQ(c.value("ctpc_vloriginal").toDouble(), 0.3);
    EXPECT_DOUBLE_EQ(c.value("ctpc_vltxsv").toDouble(), 0.3);
    EXPECT_EQ(c.value("ctpc_segurado").toString(), QString());
    EXPECT_EQ(valor(QStringLiteral("select aud_acao from cAdaudit where aud_tipo = 'FECHA CT.URG'")).toString(),
              QStringLiteral("atend: 900201 dt.pg: ") + dia.addDays(1).toString(QStringLiteral("dd/MM/yyyy")) +
                  QStringLiteral(" PACIENTE COM UM NOME BEM MAIS "));

    f.conta = QStringLiteral("900202");
    // A received account is refused with a message and gets no audit row.
    EXPECT_EQ(fechaconta(DM().bdqhm(), f, QStringLiteral("REC")), QStringLiteral("Conta já Baixada"));
    EXPECT_DOUBLE_EQ(contapc("900202").value("ctpc_vlpago").toDouble(), 0);
    EXPECT_EQ(auditorias("900202"), 0);
    // An account number with no row is refused with its own message.
    f.conta = QStringLiteral("900299");
    EXPECT_EQ(fechaconta(DM().bdqhm(), f, QStringLiteral("REC")), QStringLiteral("Esta Conta não existe !"));
}

TEST_F(FechamentoConta, AFailingAuditRowLeavesTheAccountAsItWas)
{
    conta("900211");
    taxa("900211", "", "", 1, 5);
    // With the audit insert made to fail, the closing throws and vlpago stays 0, showing that the
    // account update and the audit row share one transaction.
    falhaem(QStringLiteral("cAdaudit"));
    Fechamento f;
    f.conta = QStringLiteral("900211");
    f.dtpago = dia;
    f.vlpago = dec("5");
    f.valores = preco("900211");
    f.lida = leconta(DM().bdqhm(), f.conta)->lida;
    EXPECT_THROW(fechaconta(DM().bdqhm(), f, QStringLiteral("REC")), db::DbError);
    EXPECT_DOUBLE_EQ(contapc("900211").value("ctpc_vlpago").toDouble(), 0);
}

// The cashier's closing of an account nobody closed keeps every figure, not only the medication.
TEST_F(FechamentoConta, CashiersClosingPricesTheWholeAccountOnItsOwnDate)
{
    // Expected figures: consultation 80, fees 2 × 10 = 20, medication 2 × 1.005 = 2.01, so 102.01
    // paid on the account's own date.
    conta("900301");
    linhamex(990011, "900301", "0001", 80, 1);
    taxa("900301", "", "", 2, 10);
    saida("900301", 2, 1.005);
    EXPECT_TRUE(recalculacontaatend(DM().bdqhm(), DM().bdqrv(), QStringLiteral("900301"), sessao().prm03,
                                    QStringLiteral("REC")));
    const QVariantMap c = contapc("900301");
    EXPECT_EQ(c.value("ctpc_dtpago").toDate(), dia);
    EXPECT_DOUBLE_EQ(c.value("ctpc_vlconsulta").toDouble(), 80);
    EXPECT_DOUBLE_EQ(c.value("ctpc_vltxsv").toDouble(), 20);
    EXPECT_DOUBLE_EQ(c.value("ctpc_vlmedicacao").toDouble(), 2.01);
    EXPECT_DOUBLE_EQ(c.value("ctpc_vlpago").toDouble(), 102.01);
    EXPECT_EQ(auditorias("900301"), 1);
    // Closed now: a second call changes nothing.
    executa(QStringLiteral("update cdmvfinc set mv_valor = 1000 where mv_cdatend = '900301'"));
    // The closed account is left alone, so the raised fee does not change vlpago and no second
    // audit row appears.
    EXPECT_FALSE(recalculacontaatend(DM().bdqhm(), DM().bdqrv(), QStringLiteral("900301"), sessao().prm03,
                                     QStringLiteral("REC")));
    EXPECT_DOUBLE_EQ(contapc("900301").value("ctpc_vlpago").toDouble(), 102.01);
    EXPECT_EQ(auditorias("900301"), 1);
}

TEST_F(FechamentoConta, ReCloseSkipsReceivedAndClosedBatchAccountsAndCountsThem)
{
    // Batch 9001 is open (no closing date) and batch 9002 is closed by ADM.
    executa(QStringLiteral("insert into cdremessa (rm_registro, rm_conv, RM_DTFECHAM) values (9001, '01', null)"));
    executa(QStringLiteral("insert into cdremessa (rm_registro, rm_conv, RM_DTFECHAM, RM_USUARIO_FECHAM) values "
                           "(9002, '01', :d, 'ADM')"),
            {{"d", dia}});
    // 900401 is open in the open batch, 900402 is received in it, and 900403 sits in the closed
    // batch.
    conta("900401", "0002", "9001");
    conta("900402", "0002", "9001", "000001");
    conta("900403", "0002", "9002");
    for (const char* n : {"900401", "900402", "900403"})
        taxa(n, "", "", 1, 12.34);
    Refechamento r =
        refechacontas(DM().bdqhm(), DM().bdqrv(), QStringLiteral("9001"), sessao().prm03, QStringLiteral("ADM"));
    // Batch 9001 re-closes 900401 at 12.34 and counts the received 900402 as ignored.
    EXPECT_EQ(r.mensagem(), QStringLiteral("Contas refechadas: 1  ignoradas: 1"));
    EXPECT_DOUBLE_EQ(contapc("900401").value("ctpc_vlpago").toDouble(), 12.34);
    EXPECT_EQ(contapc("900401").value("ctpc_dtpago").toDate(), dia);
    EXPECT_DOUBLE_EQ(contapc("900402").value("ctpc_vlpago").toDouble(), 0);
    EXPECT_EQ(auditorias("900401"), 1);
    EXPECT_EQ(auditorias("900402"), 0);
    r = refechacontas(DM().bdqhm(), DM().bdqrv(), QStringLiteral("9002"), sessao().prm03, QStringLiteral("ADM"));
    // The closed batch 9002 re-closes nothing, counts its one account as ignored, and leaves
    // vlpago at 0.
    EXPECT_EQ(r.mensagem(), QStringLiteral("Contas refechadas: 0  ignoradas: 1"));
    EXPECT_DOUBLE_EQ(contapc("900403").value("ctpc_vlpago").toDouble(), 0);
}

// The remittance lock, the guide check, the stock balance and the physician's share.
#include "fixture.h"

#include "foundation/contas.h"

TEST_F(Consultas, RemittanceBatchLock)
{
    // mensagem null means exactly one message of any text. An empty string means no message, and
    // any other text means exactly that one message.
    const struct {
        const char* remessa;
        const char* bloqueado;
        const char* rettexto;
        const char* mensagem;
    } casos[] = {
        {"1", "S", "Dt. Fechamento: 10/11/2026 Por: REC",
         ">>>>   PERTENCE A REMESSA   <<<<<<\nRemessa: 1     gerado em Data: 05/11/2026\nPeríodo: 01/10/2026 a "
         "31/10/2026\n"
         "Convênio: UNIMED CAMPINAS\nusuário que gerou: ADM\nDt. Fechamento: 10/11/2026 Por: REC\nConteúdo da remessa "
         "\n"
         "Prontuário.: 1\nConsutas...: 12\nRequisiçõe: 3\nCt.Ambulat.: 2\nEx.eletivos: 0\n"},
        {"2", "", "",
         ">>>>   PERTENCE A REMESSA   <<<<<<\nRemessa: 2 Data: 01/12/2026\nPeríodo: 01/11/2026 a 30/11/2026\n"
         "Convênio: BRADESCO SAUDE\nusuário: ADM\nDt. Fechamento: NÃO FECHADO\nConteúdo da remessa \n"
         "Prontuário.: 0\nConsutas...: 4\nRequisição: 1\nCt.Ambulat.: 0\nEx.eletivos: 2\n"},
        // A closed batch of an insurer with no row still locks.
        {" 3", "S", "Dt. Fechamento: 03/09/2026 Por: ADM", nullptr},
        {"99", "", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.remessa);
        user.messages.clear();
        // Both fields are set to X first, so the expectations prove verificaremessa overwrote
        // them, including clearing them to empty.
        sessao().bloqueado = QStringLiteral("X");
        sessao().rettexto = QStringLiteral("X");
        verificaremessa(QString::fromLatin1(c.remessa));
        EXPECT_EQ(sessao().bloqueado, QString::fromUtf8(c.bloqueado));
        EXPECT_EQ(sessao().rettexto, QString::fromUtf8(c.rettexto));
        if (!c.mensagem)
            EXPECT_EQ(user.messages.size(), 1);
        else if (!*c.mensagem)
            EXPECT_TRUE(user.messages.isEmpty());
        else
            EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(c.mensagem)});
    }
    // A batch number that is not numeric throws instead of being searched.
    EXPECT_THROW(verificaremessa(QStringLiteral("1A")), std::invalid_argument);
}

TEST_F(Consultas, StockBalanceAndPrices)
{
    // Each case is an item and cost centre, the balance expected back, and the three prices
    // expected in the session.
    const struct {
        const char* item;
        const char* ccusto;
        double saldo, vlpm, vlpv, vlpc;
    } casos[] = {
        {"000004", "05", 500, 3.20, 7.50, 3.20},
        {"000004", "01", 40, 3.20, 7.50, 3.20},
        {"000004", "03", 0, 0, 0, 0},
        {"999999", "05", 0, 0, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.item) + "/" + c.ccusto);
        // Set to -1 so that an expected zero proves the function wrote it, as for the empty cost
        // centre 03 and the unknown item.
        sessao().sldvlpm = sessao().sldvlpv = sessao().sldvlpc = -1;
        EXPECT_DOUBLE_EQ(saldoestoque(QString::fromLatin1(c.item), QString::fromLatin1(c.ccusto)), c.saldo);
        EXPECT_DOUBLE_EQ(sessao().sldvlpm, c.vlpm);
        EXPECT_DOUBLE_EQ(sessao().sldvlpv, c.vlpv);
        EXPECT_DOUBLE_EQ(sessao().sldvlpc, c.vlpc);
    }
}

// The guide check holds back no save in this system, however incomplete the guide and with the check
// switched on; and a line carries no physician's share, also for a physician whose catalogue rows
// hold production percentages, and also after an earlier line left a share in the session.
TEST_F(Consultas, GuideCheckAndPhysicianShare)
{
    // The TISS check is switched on, so the guide checks below run with it active.
    sessao().tiss = QStringLiteral("S");
    const struct {
        const char* guia;
        const char* cartao;
        const char* validade;
        const char* cid;
    } guias[] = {
        {"S", "", "", ""},
        {"S", "0012345678", "", ""},
        {"S", "0012345678", "31/12/2026", "J06"},
        {"N", "", "", ""},
    };
    // Every guide returns false: incomplete ones, a complete one and one marked N.
    for (const auto& g : guias)
        EXPECT_FALSE(faltadadostiss(QString::fromLatin1(g.guia), QString::fromLatin1(g.cartao), QStringLiteral("1"),
                                    QString::fromLatin1(g.validade), QStringLiteral("E"), QString::fromLatin1(g.cid),
                                    QString(), QString(), QStringLiteral("9")))
            << g.guia << "/" << g.cartao << "/" << g.cid;

    // Physician 0001 gets catalogue percentages plus an active 25% production row for
    // classification 0003 on E, so a share could be found if valoresexame looked for one.
    db::execute(DM().bdqhm(), QStringLiteral("update cdresp set rp_perc = 30, rp_percexm = 40, rp_percconsconv = 50 "
                                             "where rp_codigo = '0001'"));
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdpercprodmedico (pdmd_codigo, pdmd_medico, pdmd_tcp, "
                               "pdmd_classif, pdmd_perc, pdmd_status) values (1, '0001', 'E', '0003', 25, 'A')"));
    for (const char* convenio : {"02", "01"}) {
        // Nonzero values are left in the session before each call, so a zero afterwards shows
        // valoresexame cleared them for both insurers.
        sessao().partemedica = 12;
        sessao().percmedica = 30;
        valoresexame(QString::fromLatin1(convenio), QStringLiteral("0001"), QStringLiteral("0003"), 150);
        EXPECT_EQ(sessao().partemedica, 0) << convenio;
        EXPECT_EQ(sessao().percmedica, 0) << convenio;
    }
}

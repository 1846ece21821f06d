// What the cashier's, the closing's, the correction's and the budget's saves take, whoever calls them:
// dates, times, amounts and codes as their fields would take them, and only the row that was loaded.
#include "foundation/regras/funcoes.h"
#include "frontdesk/comum.h"
#include "frontdesk/regras/fechamentoconta.h"
#include "frontdesk/regras/movimentofinanceiro.h"
#include "frontdesk/regras/movtocaixa.h"
#include "frontdesk/regras/orcamento.h"
#include "frontdesk/regras/recebimentocaixa.h"
#include "platform/text/dates.h"

using namespace recepcao_teste;
using text::Decimal;

namespace {

// The optional is dereferenced unchecked, so the text must be a valid number.
Decimal valorexato(const char* s) { return *Decimal::parse(QString::fromLatin1(s)); }

class ValoresCaixa : public BaseRecepcao {
protected:
    void SetUp() override
    {
        BaseRecepcao::SetUp();
        // Consultation visit 990020 and two accounts, 900401 and 900402, both still unpaid (vlpago
        // 0).
        inserevisita(NovaVisita{990020, QStringLiteral("000003"), dia});
        for (const char* conta : {"900401", "900402"})
            executa(QStringLiteral("insert into cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_hora, ctpc_conv, "
                                   "ctpc_medico, ctpc_vlpago) values (:c, '000003', :d, '09:00', '02', '0001', 0)"),
                    {{QStringLiteral("c"), QString::fromLatin1(conta)}, {QStringLiteral("d"), dia}});
        // The opening date of till 000001. The "before the till" case is built from it.
        datacaixa = valor(QStringLiteral("select cdcx_data from cdcaixa where cdcx_codigo = '000001'")).toDate();
    }
    // The window's fields for the consultation, as the cashier leaves them.
    caixa::Digitado digitado()
    {
        // If the load fails, the EXPECT reports its refusal, but the fields are still returned
        // with a default item.
        const caixa::Carga c =
            caixa::carrega(DM().bdqhm(), caixa::Tipo::Consulta, QStringLiteral("990020"), QStringLiteral("N"));
        EXPECT_TRUE(c.item) << c.recusa.toStdString();
        caixa::Digitado d;
        d.req = QStringLiteral("990020");
        d.caixa = QStringLiteral("000001");
        d.tpmov = QStringLiteral("001");
        d.dc = QStringLiteral("C");
        d.tpdoc = QStringLiteral("1");
        d.data = text::dateText(dia);
        d.hora = QStringLiteral("10:15");
        d.valor = QStringLiteral("150,00");
        if (c.item)
            d.item = *c.item;
        return d;
    }
    // Counts till movements whose document is "CS990020", meaning receipts of the consultation.
    int recebidos() { return conta(QStringLiteral("select count(*) from cdmvcaixa where mvcx_docto = 'CS990020'")); }
    QDate datacaixa;
};

}  // namespace

// The confirmation reads every typed value once: what no field takes is refused with the field's
// message before anything is written.
TEST_F(ValoresCaixa, TheConfirmationRefusesWhatTheFieldsWouldRefuse)
{
    struct Caso {
        const char* campo;
        QString texto;
        const char* mensagem;
        const char* foco;
    };
    // Each case breaks one field: an empty date, a date that is only the mask, 31 February, hour
    // 25, a negative amount, an exponent, a third decimal, and a third decimal in the second
    // amount. Each is refused with the message and focus of that field.
    const Caso casos[] = {
        {"data", QString(), caixa::MSG_DATA_INVALIDA, "ed_data"},
        {"data", QStringLiteral("  /  /    "), caixa::MSG_DATA_INVALIDA, "ed_data"},
        {"data", QStringLiteral("31/02/2027"), caixa::MSG_DATA_INVALIDA, "ed_data"},
        {"hora", QStringLiteral("25:61"), caixa::MSG_HORA_INVALIDA, "ed_hora"},
        {"valor", QStringLiteral("-0,01"), caixa::MSG_VALOR_INVALIDO, "ed_valor"},
        {"valor", QStringLiteral("1e40"), caixa::MSG_VALOR_INVALIDO, "ed_valor"},
        {"valor", QStringLiteral("1234,567"), caixa::MSG_VALOR_INVALIDO, "ed_valor"},
        {"valor2", QStringLiteral("0,001"), caixa::MSG_VALOR_INVALIDO, "ed_valor2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo + (" " + c.texto.toStdString()));
        caixa::Digitado d = digitado();
        const QString campo = QString::fromLatin1(c.campo);
        (campo == QLatin1String("data")    ? d.data
         : campo == QLatin1String("hora")  ? d.hora
         : campo == QLatin1String("valor") ? d.valor
                                           : d.valor2) = c.texto;
        QString ultcaixa;
        caixa::Recebimento r;
        const std::optional<caixa::Falha> f = caixa::verificarecebimento(d, ultcaixa, QStringLiteral("N"), r);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(f->campo, QString::fromLatin1(c.foco));
    }
    // Read as typed: zero-filled codes, the date, the time and whole cents.
    caixa::Digitado d = digitado();
    // Unpadded codes are accepted and zero-filled, so "1" becomes "000001" for the till and "001"
    // for the type. "1.234,5" is read with a dot for thousands and a comma for decimals, giving
    // 1234,5.
    d.caixa = QStringLiteral("1");
    d.tpmov = QStringLiteral("1");
    d.valor = QStringLiteral("1.234,5");
    QString ultcaixa;
    caixa::Recebimento r;
    ASSERT_FALSE(caixa::verificarecebimento(d, ultcaixa, QStringLiteral("N"), r));
    EXPECT_EQ(r.caixa, QStringLiteral("000001"));
    EXPECT_EQ(r.tpmov, QStringLiteral("001"));
    EXPECT_EQ(r.valor, valorexato("1234.5"));
    EXPECT_EQ(r.data, dia);
    EXPECT_EQ(r.hora, QTime(10, 15));
}

// Called directly, the receipt's transaction checks again every value it writes.
TEST_F(ValoresCaixa, TheReceiptsTransactionRefusesImpossibleValuesWhoeverBuiltThem)
{
    struct Caso {
        const char* nome;
        std::function<void(caixa::Recebimento&)> muda;
        const char* mensagem;
    };
    // Each case alters an already confirmed Recebimento, so only the checks inside
    // gravarecebimento can catch it.
    const Caso casos[] = {
        {"no date", [](caixa::Recebimento& r) { r.data = QDate(); }, caixa::MSG_DATA_INVALIDA},
        {"before the till", [this](caixa::Recebimento& r) { r.data = datacaixa.addDays(-1); }, caixa::MSG_DATA_CAIXA},
        {"no time", [](caixa::Recebimento& r) { r.hora = QTime(); }, caixa::MSG_HORA_INVALIDA},
        {"negative", [](caixa::Recebimento& r) { r.valor = valorexato("-0.01"); }, caixa::MSG_VALOR_INVALIDO},
        {"huge", [](caixa::Recebimento& r) { r.valor = valorexato("1e30"); }, caixa::MSG_VALOR_INVALIDO},
        {"mills", [](caixa::Recebimento& r) { r.valor = valorexato("1234.567"); }, caixa::MSG_VALOR_INVALIDO},
        {"second mills",
         [](caixa::Recebimento& r) {
             r.valor2 = valorexato("0.005");
             r.tpdoc2 = QStringLiteral("2");
         },
         caixa::MSG_VALOR_INVALIDO},
        {"no kind", [](caixa::Recebimento& r) { r.tpdoc = QStringLiteral("9"); }, caixa::MSG_TPDOC},
        {"type unpadded", [](caixa::Recebimento& r) { r.tpmov = QStringLiteral("1"); }, caixa::MSG_TIPO_NAO_EXISTE},
        {"type missing", [](caixa::Recebimento& r) { r.tpmov = QStringLiteral("999"); }, caixa::MSG_TIPO_NAO_EXISTE},
        {"till unpadded", [](caixa::Recebimento& r) { r.caixa = QStringLiteral("1"); }, "Caixa não existe"},
        {"nothing loaded", [](caixa::Recebimento& r) { r.item.lida = db::ComoLida(); }, caixa::MSG_ALTERADA},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        caixa::Digitado d = digitado();
        QString ultcaixa;
        caixa::Recebimento r;
        ASSERT_FALSE(caixa::verificarecebimento(d, ultcaixa, QStringLiteral("N"), r));
        c.muda(r);
        try {
            caixa::gravarecebimento(DM().bdqhm(), r, QStringLiteral("REC"), QStringLiteral("N"), hoje, hoje);
            // Reaching this line means the save returned normally. Every case must throw a Recusa
            // instead.
            ADD_FAILURE() << "written";
        } catch (const caixa::Recusa& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
        // Nothing was written: there is no receipt, and the consultation's mex_baixausuario is
        // still blank.
        EXPECT_EQ(recebidos(), 0);
        EXPECT_TRUE(valor(QStringLiteral("select mex_baixausuario from cdmvmex where mex_registro = 990020"))
                        .toString()
                        .trimmed()
                        .isEmpty());
    }
}

// A consultation whose value changed after the cashier loaded it is not received at the old value.
TEST_F(ValoresCaixa, AnItemChangedSinceItsLoadIsNotReceived)
{
    caixa::Digitado d = digitado();
    // d already holds the load. The value then changes underneath from 150 to 180.
    executa(QStringLiteral("update cdmvmex set mex_valor = 180 where mex_registro = 990020"));
    QString ultcaixa;
    caixa::Recebimento r;
    ASSERT_FALSE(caixa::verificarecebimento(d, ultcaixa, QStringLiteral("N"), r));
    try {
        caixa::gravarecebimento(DM().bdqhm(), r, QStringLiteral("REC"), QStringLiteral("N"), hoje, hoje);
        ADD_FAILURE() << "received at the old value";
    } catch (const caixa::Recusa& e) {
        // alterada() marks the refusal as caused by a change since the load, not by a bad value.
        EXPECT_TRUE(e.alterada()) << e.mensagem().toStdString();
    }
    EXPECT_EQ(recebidos(), 0);
}

// The figures priced for one account never close another, and a closing checks its date itself.
TEST_F(ValoresCaixa, AClosingWritesOnlyTheAccountItPricedOnAValidDate)
{
    const std::optional<fechamento::ContaLida> a = fechamento::leconta(DM().bdqhm(), QStringLiteral("900401"));
    ASSERT_TRUE(a);
    fechamento::Fechamento f;
    // Carries 900401's lida while naming 900402, so the closing is refused as changed instead of
    // closing an account it never priced.
    f.conta = QStringLiteral("900402");
    f.dtpago = dia;
    f.vlpago = valorexato("10");
    f.valores.vltaxa = valorexato("10");
    f.lida = a->lida;
    EXPECT_EQ(fechamento::fechaconta(DM().bdqhm(), f, QStringLiteral("REC")),
              QString::fromUtf8(fechamento::MSG_ALTERADA));
    f.conta = QStringLiteral("900401");
    // The right account with no date is refused for the date.
    f.dtpago = QDate();
    EXPECT_EQ(fechamento::fechaconta(DM().bdqhm(), f, QStringLiteral("REC")),
              QString::fromUtf8(fechamento::MSG_DATA_INVALIDA));
    // A correct account and date without any load are still refused as changed.
    f.lida = db::ComoLida();
    f.dtpago = dia;
    EXPECT_EQ(fechamento::fechaconta(DM().bdqhm(), f, QStringLiteral("REC")),
              QString::fromUtf8(fechamento::MSG_ALTERADA));
    // After all three refusals, neither account is paid and no closing audit exists.
    for (const char* n : {"900401", "900402"})
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("select ctpc_vlpago from cdcontapc where ctpc_cdatend = :n"),
                               {{"n", QString::fromLatin1(n)}})
                             .toDouble(),
                         0)
            << n;
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'FECHA CT.URG'")), 0);
}

// The cashier's silent closing and the receipt refuse an account of a closed insurer batch, as the
// closing window does.
TEST_F(ValoresCaixa, AnAccountOfAClosedBatchIsNeitherClosedNorReceivedByTheCashier)
{
    // Batch 9202 of insurer 02 is closed, and account 900401 is then attached to it with a 40
    // line.
    executa(QStringLiteral("insert into cdremessa (rm_registro, rm_conv, RM_DTFECHAM, RM_USUARIO_FECHAM) values "
                           "(9202, '02', :d, 'ADM')"),
            {{"d", dia}});
    executa(
        QStringLiteral("insert into cdmvfinc (mv_cdatend, mv_mat, mv_qtde, mv_valor) values ('900401', '000003', "
                       "1, 40)"));
    executa(QStringLiteral("update cdcontapc set ctpc_remessa = '9202' where ctpc_cdatend = '900401'"));
    EXPECT_FALSE(fechamento::recalculacontaatend(DM().bdqhm(), DM().bdqrv(), QStringLiteral("900401"), sessao().prm03,
                                                 QStringLiteral("REC")));
    QStringList fechadas;
    // This hook records any closing that carrega triggers silently. It is cleared right after so
    // later code doesn't keep calling this lambda.
    caixa::definefechamentoconta([&](const QSqlDatabase&, const QString& c) { fechadas << c; });
    const caixa::Carga c =
        caixa::carrega(DM().bdqhm(), caixa::Tipo::Conta, QStringLiteral("900401"), QStringLiteral("N"));
    caixa::definefechamentoconta({});
    EXPECT_FALSE(c.item);
    EXPECT_EQ(c.recusa, QStringLiteral("CONTA BLOQUEADA, CONTATE ADMINISTRADOR"));
    EXPECT_TRUE(fechadas.isEmpty());
    EXPECT_DOUBLE_EQ(
        valor(QStringLiteral("select ctpc_vlpago from cdcontapc where ctpc_cdatend = '900401'")).toDouble(), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo = 'FECHA CT.URG'")), 0);
}

// A correction writes only the movement it loaded, and checks its time, amount and codes itself.
TEST_F(ValoresCaixa, ACorrectionChecksItsValuesAndWritesOnlyTheMovementItLoaded)
{
    executa(QStringLiteral(
        "insert into cdtpmvcx (tpmvcx_codigo, tpmvcx_nome, tpmvcx_dc) values ('909', 'SUPRIMENTO', 'C')"));
    executa(QStringLiteral("insert into cdcaixa (cdcx_codigo, cdcx_usuario, cdcx_data) values ('900003', 'REC', :d)"),
            {{"d", dia}});
    // Two movements of 150 each on till 900003. Only 9000031 is ever loaded.
    for (const char* codigo : {"9000031", "9000032"})
        executa(QStringLiteral(
                    "insert into cdmvcaixa (mvcx_codigo, mvcx_caixa, mvcx_tpmov, mvcx_valor, mvcx_data, "
                    "mvcx_hora, mvcx_usuario, mvcx_dc) values (:c, '900003', '909', 150, :d, '08:00', 'REC', "
                    "'C')"),
                {{"c", QString::fromLatin1(codigo)}, {"d", dia}});
    const auto acerto = [&] {
        movtocaixa::Acerto a;
        a.codigo = QStringLiteral("9000031");
        // The optional is dereferenced unchecked, so movement 9000031 must exist.
        a.lida = movtocaixa::lemovimento(DM().bdqhm(), a.codigo)->lida;
        a.tpmov = QStringLiteral("909");
        a.data = dia;
        a.hora = QStringLiteral("09:00");
        a.valor = valorexato("99");
        return a;
    };
    struct Caso {
        const char* nome;
        std::function<void(movtocaixa::Acerto&)> muda;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"another movement", [](movtocaixa::Acerto& a) { a.codigo = QStringLiteral("9000032"); },
         movtocaixa::MSG_ALTERADO},
        {"nothing loaded", [](movtocaixa::Acerto& a) { a.lida = db::ComoLida(); }, movtocaixa::MSG_ALTERADO},
        {"impossible time", [](movtocaixa::Acerto& a) { a.hora = QStringLiteral("25:61"); },
         movtocaixa::MSG_HORA_INVALIDA},
        {"negative", [](movtocaixa::Acerto& a) { a.valor = valorexato("-0.01"); }, movtocaixa::MSG_VALOR_INVALIDO},
        {"mills", [](movtocaixa::Acerto& a) { a.valor = valorexato("1234.567"); }, movtocaixa::MSG_VALOR_INVALIDO},
        {"unknown patient", [](movtocaixa::Acerto& a) { a.mat = QStringLiteral("3"); }, "Paciente não existe"},
        {"unknown professional", [](movtocaixa::Acerto& a) { a.medico = QStringLiteral("9999"); }, "Médico não existe"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        movtocaixa::Acerto a = acerto();
        c.muda(a);
        EXPECT_EQ(movtocaixa::gravaacerto(DM().bdqhm(), a, QStringLiteral("REC"), QStringLiteral("N")),
                  QString::fromUtf8(c.mensagem));
    }
    // A deletion with another movement's lida is refused the same way.
    EXPECT_EQ(movtocaixa::excluimovimento(DM().bdqhm(), QStringLiteral("9000032"), acerto().lida, QStringLiteral("REC"),
                                          QStringLiteral("N")),
              QString::fromUtf8(movtocaixa::MSG_ALTERADO));
    // After every refusal, both movements still hold 150 and no correction or deletion audit
    // exists.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdmvcaixa where mvcx_caixa = '900003' and mvcx_valor = 150")),
              2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cAdaudit where aud_tipo in ('ACERTO CAIXA', 'EXCLUI CAIXA')")),
              0);
    // The unaltered correction succeeds (no message) and sets the amount to 99.
    EXPECT_EQ(movtocaixa::gravaacerto(DM().bdqhm(), acerto(), QStringLiteral("REC"), QStringLiteral("N")),
              std::nullopt);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select mvcx_valor from cdmvcaixa where mvcx_codigo = '9000031'")).toDouble(),
                     99);
}

// A budget's price has at most two decimals and is a plain amount; a name is taken only beside a code.
TEST(PrecoOrcamento, PricesAreWholeCentsAndNamesComeOnlyWithTheirCodes)
{
    orcamento::Itens l;
    // Each price is refused: more than two decimals, a negative amount, an exponent, two
    // separators, or non-numeric text.
    for (const char* preco : {"1.005", "0,145", "-0,01", "1e40", "1234,567", "12,3,4", "abc"}) {
        orcamento::Entrada e;
        e.exame = QStringLiteral("0003");
        e.nomeexame = QStringLiteral("HEMOGRAMA COMPLETO");
        e.valor = QString::fromLatin1(preco);
        EXPECT_EQ(l.adiciona(e), QString::fromUtf8(orcamento::MSG_VALOR_INVALIDO)) << preco;
    }
    // Refused entries add nothing to the list.
    EXPECT_EQ(l.quantidade(), 0);
    // An unknown exam leaves its message in the name box and an empty code: the fee names the item.
    orcamento::Entrada e;
    // The name box holds the exam's error text with an empty code, so the line's description comes
    // from the fee name. "12.5" is taken as 12,5.
    e.nomeexame = QStringLiteral("Exame não existe");
    e.taxa = QStringLiteral("0001");
    e.nometaxa = QStringLiteral("TAXA DE SALA DE PROCEDIMENTO");
    e.valor = QStringLiteral("12.5");
    ASSERT_FALSE(l.adiciona(e));
    EXPECT_EQ(l.itens().last().celulas[orcamento::DESCRICAO], QStringLiteral("TAXA DE SALA DE PROCEDIMENTO"));
    EXPECT_EQ(l.itens().last().valor, valorexato("12.5"));
    // Without a fee name, the description is empty. The text in the exam box is never used as a
    // name.
    e.nometaxa.clear();
    ASSERT_FALSE(l.adiciona(e));
    EXPECT_EQ(l.itens().last().celulas[orcamento::DESCRICAO], QString());
}

class ValoresOrcamento : public BaseRecepcao {};

// The save checks its codes itself: an unpadded or unknown one is refused and nothing is drawn.
TEST_F(ValoresOrcamento, TheSaveRefusesCodesNoFieldWouldTake)
{
    // A valid base budget for insurer 02 and post 001, with exam 0003 at 10. Each case breaks one
    // code in it.
    const auto orc = [] {
        orcamento::Orcamento o;
        o.conv = QStringLiteral("02");
        o.posto = QStringLiteral("001");
        orcamento::Entrada e;
        e.exame = QStringLiteral("0003");
        e.valor = QStringLiteral("10");
        o.itens.adiciona(e);
        return o;
    };
    struct Caso {
        const char* nome;
        std::function<void(orcamento::Orcamento&)> muda;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"insurer unpadded", [](orcamento::Orcamento& o) { o.conv = QStringLiteral("2"); }, "Convênio não existe"},
        {"post unknown", [](orcamento::Orcamento& o) { o.posto = QStringLiteral("999"); },
         "Posto de Coleta não existe"},
        {"exam unpadded",
         [](orcamento::Orcamento& o) {
             orcamento::Entrada e;
             e.exame = QStringLiteral("3");
             o.itens.adiciona(e);
         },
         "Exame não existe"},
    };
    // The last budget number is read before and after the cases. If they match, no refused save
    // drew a number.
    const QString antes = orcamento::ultimoorcamento(DM().bdqhm());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        orcamento::Orcamento o = orc();
        c.muda(o);
        try {
            orcamento::grava(DM().bdqhm(), o, dia, QStringLiteral("REC"));
            ADD_FAILURE() << "saved";
        } catch (const orcamento::Recusa& r) {
            EXPECT_EQ(r.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
    EXPECT_EQ(orcamento::ultimoorcamento(DM().bdqhm()), antes);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdorcamento")), 0);
}

// Rows stored with more decimals print rounded, and the total printed is the sum of the lines printed.
TEST_F(ValoresOrcamento, ThePrintedTotalIsTheSumOfThePrintedLines)
{
    int n = 0;
    // Three rows of budget 990001: 35,50, 1,005 and 0,145. Printed, they round to 35,50, 1,01 and
    // 0,15, summing to 36,66, while the raw sum would be 36,65.
    for (const char* preco : {"35.5", "1.005", "0.145"})
        executa(QStringLiteral("insert into cdorcamento (oc_codigo, oc_exame, oc_nome, oc_data, oc_conv, oc_valor, "
                               "oc_posto) values (990001, '0003', :n, :d, '02', :v, '001')"),
                {{"n", QStringLiteral("ITEM %1").arg(++n)}, {"d", dia}, {"v", QString::fromLatin1(preco).toDouble()}});
    const auto imp = orcamento::leorcamento(DM().bdqhm(), QStringLiteral("990001"));
    ASSERT_TRUE(imp);
    EXPECT_EQ(imp->total(), valorexato("36.66"));
    const QList<orcamento::LinhaImpressao> linhas =
        orcamento::linhasimpressao(*imp, QStringLiteral("01/02/2030 10:20"));
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(linhas.last().texto.endsWith(QStringLiteral("36,66"))) << linhas.last().texto.toStdString();
}

// The financial movement report prints each line in cents; its totals are the sums of those lines.
TEST_F(ValoresCaixa, TheMovementReportsTotalsAreTheSumsOfThePrintedLines)
{
    // Two movements at 0,005 each, dated five days ahead. Each prints as 0,01, so the total must
    // be 0,02 rather than the rounded raw sum of 0,01.
    for (int r : {990031, 990032})
        executa(QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_medico, mex_conv, mex_exame, mex_cr, "
                               "mex_valor, mex_qtde, mex_data, mex_hora, mex_setor, mex_ccusto, mex_usuario) values "
                               "(:r, '000003', '0001', '02', '0001', 'C', 0.005, 1, :d, '08:00', '002', '01', 'REC')"),
                {{"r", r}, {"d", dia.addDays(5)}});
    movimento::Parametros p;
    p.inicio = p.fim = dia.addDays(5);
    p.ordem = movimento::Ordem::Convenio;
    p.tipo = movimento::Tipo::Paciente;
    p.filtro = movimento::Filtro::Todos;
    p.prm03 = QStringLiteral("0001,0002");
    const movimento::Relatorio rel = movimento::monta(DM().bdqhm(), p);
    QString total;
    int linhas = 0;
    for (const QString& l : rel.linhas) {
        if (l.startsWith(QStringLiteral("TOTAL DA IMPRESSAO")))
            total = l;
        else if (l.contains(QStringLiteral(" 0,01 C")))
            ++linhas;
    }
    EXPECT_EQ(linhas, 2) << rel.linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(total.simplified().startsWith(QStringLiteral("TOTAL DA IMPRESSAO => 0,02 02"))) << total.toStdString();
}

// The cashier's receipt without its window: tills and their users, the loading of each kind of item,
// the confirmation's checks and its one transaction, and the instalments.
#include "frontdesk/comum.h"
#include "frontdesk/regras/recebimentocaixa.h"
#include "frontdesk/regras/recibocaixa.h"
#include "platform/text/dates.h"

using namespace recepcao_teste;
using namespace caixa;
using text::Decimal;

namespace {

// Parses a decimal literal; it is only used with literals that parse, because the result is
// dereferenced without a check.
Decimal d(const char* s) { return *Decimal::parse(QString::fromLatin1(s)); }

}  // namespace

namespace recepcao_teste {

// A requisition of three exams with a contact and a partner, a consultation with a contact, a stay and
// two urgency accounts (one closed, one not), all of the test's own day.
class Caixas : public BaseRecepcao {
protected:
    void SetUp() override
    {
        BaseRecepcao::SetUp();
        // bd is read from DM() only after the base SetUp, and every load and receipt in these
        // tests goes through it.
        bd = DM().bdqhm();
        // Requisition 900001 has value 300, contact 1 and partner 2, which the receipt copies into
        // each cash row and into the commissions.
        executa(QStringLiteral(
                    "insert into cdrequisicao (rq_codigo, rq_mat, rq_data, rq_hora, rq_conv, rq_medico, "
                    "rq_ccusto, rq_usuario, rq_valor, rq_contato, rq_parceria) values ('900001', '000003', :d, "
                    "'08:00', '02', '0001', '02', 'REC', 300, 1, 2)"),
                {{QStringLiteral("d"), dia}});
        // Three exam lines of 100 each, numbered 990001 to 990003, all tied to requisition 900001
        // so that the requisition loads with its exams.
        int r = 990001;
        for (const char* exame : {"0003", "0004", "0005"})
            executa(QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_data, mex_hora, mex_medico, "
                                   "mex_conv, mex_exame, mex_cr, mex_valor, mex_qtde, mex_requisicao) values (:r, "
                                   "'000003', :d, '08:00', '0001', '02', :ex, 'E', 100, 1, '900001')"),
                    {{QStringLiteral("r"), r++},
                     {QStringLiteral("d"), dia},
                     {QStringLiteral("ex"), QString::fromLatin1(exame)}});
        // Consultation 990010 gets contact 1; when loaded it yields a contact value of 7.5.
        NovaVisita v{990010, QStringLiteral("000003"), dia};
        inserevisita(v);
        executa(QStringLiteral("update cdmvmex set mex_contato = 1 where mex_registro = 990010"));
        // Stay 9000001 has discharge date 1899-12-30, which the load reports as not discharged;
        // its five figures 0.10 + 0.20 + 1.005 + 10 + 0 add up to 11.305.
        executa(QStringLiteral("insert into cdprt (pc_pront, pc_mat, pc_nome, pc_conv, pc_medico, pc_proced, pc_dtadm, "
                               "pc_hradm, pc_dtalta, pc_vltaxa, pc_vlexame, pc_vlmedico, pc_vlmedicacao, pc_vlfrigo) "
                               "values ('9000001', '000003', 'PEDRO DO TESTE', '02', '0001', '', :d, '07:00', "
                               "'1899-12-30', 0.10, 0.20, 1.005, 10, 0)"),
                {{QStringLiteral("d"), dia}});
        // Urgency account 900001 has 100 paid and loads with a total of 100; 900002 has nothing
        // paid and the load treats it as not closed.
        for (const auto& [conta, pago] : {std::pair{"900001", 100}, std::pair{"900002", 0}})
            executa(QStringLiteral(
                        "insert into cdcontapc (ctpc_cdatend, ctpc_mat, ctpc_data, ctpc_hora, ctpc_conv, "
                        "ctpc_medico, ctpc_vlpago, ctpc_vltxsv, ctpc_vlmedico, ctpc_vlmedicacao, "
                        "ctpc_vlconsulta, ctpc_vlexame) values (:c, '000003', :d, '09:00', '02', '0001', :p, "
                        "40, 30, 20, 5, 5)"),
                    {{QStringLiteral("c"), QString::fromLatin1(conta)},
                     {QStringLiteral("d"), dia},
                     {QStringLiteral("p"), pago}});
    }

    void TearDown() override
    {
        // bd is released before the base tears down, so the fixture holds no handle to the
        // connection afterwards.
        bd = QSqlDatabase();
        BaseRecepcao::TearDown();
    }

    // Loads the item as a non-administrator and fills in what the window would: till 000001,
    // movement 001, dc "C", document type 1, date dia, and the loaded total formatted to width 11
    // as the amount.
    Digitado recebimento(Tipo t, const QString& numero)
    {
        const Carga c = carrega(bd, t, numero, QStringLiteral("N"));
        EXPECT_TRUE(c.item) << c.recusa.toStdString();
        Digitado r;
        r.req = numero;
        r.caixa = QStringLiteral("000001");
        r.tpmov = QStringLiteral("001");
        r.dc = QStringLiteral("C");
        r.tpdoc = QStringLiteral("1");
        r.data = text::dateText(dia);
        r.hora = QStringLiteral("10:15");
        if (c.item) {
            r.item = *c.item;
            r.hist = c.item->hist;
            r.valor = formatavalor(c.item->total, 11);
        }
        return r;
    }

    // Confirms what the window holds: its checks read the values, then the transaction.
    QStringList recebe(Digitado d)
    {
        QString ultcaixa;
        Recebimento r;
        // A failing check is thrown as Recusa carrying its message and field, so tests catch
        // refusals from the checks and from the transaction in the same way.
        if (const auto f = verificarecebimento(d, ultcaixa, QStringLiteral("N"), r))
            throw Recusa(f->mensagem, f->campo);
        // Both hoje and the current date go in: the cash rows show the first part dated hoje and
        // the second dated the current date.
        return gravarecebimento(bd, r, QStringLiteral("REC"), QStringLiteral("N"), hoje, QDate::currentDate());
    }

    QSqlDatabase bd;
};

}  // namespace recepcao_teste

// obs holds three-letter user codes written together; an empty obs allows anyone, otherwise the
// user must match one whole code: ADMREC allows ADM and REC but not DMR or MRE, which straddle two
// codes, and REC does not allow RE.
TEST(CaixaUsuarios, WholeCodesOfTheTillsUsers)
{
    struct Caso {
        const char* obs;
        const char* usuario;
        bool permitido;
    };
    for (const Caso& c :
         {Caso{"", "REC", true}, Caso{"ADMREC", "REC", true}, Caso{"ADMREC", "ADM", true}, Caso{"ADMREC", "DMR", false},
          Caso{"ADMREC", "MRE", false}, Caso{"REC", "RE", false}, Caso{"ADM", "REC", false}})
        EXPECT_EQ(usuariopermitido(QString::fromLatin1(c.obs), QString::fromLatin1(c.usuario)), c.permitido)
            << c.obs << " " << c.usuario;
}

TEST(CaixaDinheiro, CommissionsAndInstalmentsInWholeCents)
{
    // Amounts are Decimal: a commission is the percentage taken to cents, so 10 % of 333.33 is
    // 33.333, giving 33.33, and 0.10 + 0.20 is exactly 0.30.
    EXPECT_EQ(comissao(d("333.33"), d("10")), d("33.33"));
    EXPECT_EQ(comissao(d("300"), d("10")), d("30"));
    EXPECT_EQ(comissao(d("100.5"), d("1")), d("1.01"));  // 1,005 rounds half up
    EXPECT_EQ(d("0.10") + d("0.20"), d("0.30"));
    const std::vector<Decimal> p = parcelas(d("100"), 3);
    ASSERT_EQ(p.size(), 3U);
    EXPECT_EQ(p[0], d("33.33"));
    EXPECT_EQ(p[1], d("33.33"));
    EXPECT_EQ(p[2], d("33.34"));  // the last takes the remainder
    EXPECT_EQ(parcelas(d("10"), 1).at(0), d("10"));
    // Zero instalments give an empty list.
    EXPECT_TRUE(parcelas(d("10"), 0).empty());
}

TEST_F(Caixas, TillsRefusedWhenClosedOrForOtherUsers)
{
    // Looks the till up and returns its refusal, empty when accepted; "?" marks a till that was
    // not found, which the first expectation already reports.
    const auto recusa = [&](const char* codigo, const char* adm) {
        const std::optional<Caixa> c = lecaixa(bd, QString::fromLatin1(codigo));
        EXPECT_TRUE(c) << codigo;
        return c ? recusacaixa(*c, QStringLiteral("REC"), QString::fromLatin1(adm)).value_or(QString())
                 : QStringLiteral("?");
    };
    EXPECT_EQ(recusa("1", "N"), QString());
    // A closed till is refused even to an administrator; a till limited to ADMMED refuses REC
    // unless the administrator flag is "S".
    EXPECT_EQ(recusa("000002", "S"), QStringLiteral("Caixa já Fechado !"));
    EXPECT_EQ(recusa("000003", "N"),
              QStringLiteral("Usuário sem permissão de acesso a este caixa, somente usuários: ADMMED"));
    EXPECT_EQ(recusa("000003", "S"), QString());
    // An unknown code gives no till.
    EXPECT_FALSE(lecaixa(bd, QStringLiteral("999")));
    // The description names the till's user, date and hour.
    EXPECT_EQ(descricaocaixa(*lecaixa(bd, QStringLiteral("1"))),
              QStringLiteral("Usu: REC Dt.: ") + text::dateText(hoje.addDays(-30)) + QStringLiteral(" Hr: 07:00"));
}

TEST_F(Caixas, ARequisitionLoadsWithItsExamsContactAndPartner)
{
    // The leading space in the number is dropped, and docto comes back as 900001.
    const Carga c = carrega(bd, Tipo::Requisicao, QStringLiteral(" 900001"), QStringLiteral("N"));
    ASSERT_TRUE(c.item) << c.recusa.toStdString();
    const Item& it = *c.item;
    EXPECT_EQ(it.docto, QStringLiteral("900001"));
    EXPECT_EQ(it.contato, 1);
    EXPECT_EQ(it.parceria, 2);
    // 5 % of each exam, plus the contact's table row of exam 0003 (5 % of its value).
    EXPECT_EQ(it.vlcontato, d("20"));
    EXPECT_EQ(it.vlparceria, d("30"));
    EXPECT_EQ(it.total, d("300"));
    // A non-administrator may not change the amount, so valorbloqueado is set.
    EXPECT_TRUE(it.valorbloqueado);
    EXPECT_TRUE(it.hist.startsWith(QStringLiteral("rq: 900001 ")));
    EXPECT_EQ(it.resumo.value(3), QStringLiteral("Contato:  FARMACIA POPULAR DO CAMBUI"));
    EXPECT_EQ(it.resumo.value(4), QStringLiteral("Parceria: EMPRESA PARCEIRA LTDA"));
    EXPECT_TRUE(it.resumo.contains(QStringLiteral("Total da requisição:       300,00")));
    EXPECT_EQ(it.resumo.mid(it.resumo.size() - 2),
              QStringList({QStringLiteral("Vl contato:         20,00"), QStringLiteral("Vl parceria:        30,00")}));
    // An administrator may change the amount.
    EXPECT_FALSE(carrega(bd, Tipo::Requisicao, QStringLiteral("900001"), QStringLiteral("S")).item->valorbloqueado);
}

TEST_F(Caixas, RefusalsAndWarningsOfTheLoad)
{
    // Requisition 900009 has no exam lines and is refused as not registered.
    executa(QStringLiteral(
                "insert into cdrequisicao (rq_codigo, rq_mat, rq_data, rq_valor) values ('900009', '000003', :d, 5)"),
            {{QStringLiteral("d"), dia}});
    // Insurer 02 becomes a real insurer, which produces the warning checked after the table.
    executa(QStringLiteral("update cdconv set cv_convenio = 'S' where cv_codigo = '02'"));
    // The stay is marked as received by ADM, so loading it is refused.
    executa(QStringLiteral("update cdprt set pc_caixausuario = 'ADM' where pc_pront = '9000001'"));
    struct Caso {
        Tipo tipo;
        const char* numero;
        Tipo tipofinal;
        const char* recusa;
        bool limpa;
    };
    // tipofinal is the kind the load settles on: an 8-digit number given as a requisition comes
    // back as a stay with "Numeração errada", and a 7-digit number is taken as a stay; limpa is
    // true only for the missing requisition and the missing consultation.
    const Caso casos[] = {
        {Tipo::Requisicao, "900009", Tipo::Requisicao, "Requisição não Cadastrada !", true},  // no exam lines
        {Tipo::Requisicao, "12345678", Tipo::Prontuario, "Numeração errada", false},
        {Tipo::Requisicao, "9000001", Tipo::Prontuario, "Prontuário já baixado", false},  // 7 digits: a stay
        {Tipo::Prontuario, "9999999", Tipo::Prontuario, "prontuário não existe ", false},
        {Tipo::Consulta, "X1", Tipo::Consulta, "Consulta não existe ", true},
        {Tipo::Conta, "999999", Tipo::Conta, "Conta de urgência não existe ", false},
        {Tipo::Conta, "900002", Tipo::Conta, "Antes da baixa deverá ser fechado a conta ou fechada sem movimentação ",
         false},
    };
    for (const Caso& c : casos) {
        const Carga r = carrega(bd, c.tipo, QString::fromLatin1(c.numero), QStringLiteral("N"));
        EXPECT_FALSE(r.item) << c.numero;
        EXPECT_EQ(r.tipo, c.tipofinal) << c.numero;
        EXPECT_EQ(r.recusa, QString::fromUtf8(c.recusa)) << c.numero;
        EXPECT_EQ(r.limpa, c.limpa) << c.numero;
    }
    // A real insurer's item is loaded after the warning.
    const Carga cs = carrega(bd, Tipo::Consulta, QStringLiteral("990010"), QStringLiteral("N"));
    ASSERT_TRUE(cs.item);
    EXPECT_EQ(cs.avisos,
              QStringList{QStringLiteral("Este Convênio não permite recebimento via caixa, não impede de receber ")});
    // The consultation's contact value is 7.5, and unlike the requisition its amount is not locked
    // for a non-administrator.
    EXPECT_EQ(cs.item->vlcontato, d("7.5"));
    EXPECT_FALSE(cs.item->valorbloqueado);
    // An account not closed yet goes through the closing routine, then is refused.
    QStringList fechadas;
    // Replaces the closing routine with one that records each account it is asked to close; the
    // empty function right after the load keeps any later load from calling this recorder.
    definefechamentoconta([&](const QSqlDatabase&, const QString& conta) { fechadas << conta; });
    const Carga ct = carrega(bd, Tipo::Conta, QStringLiteral("900002"), QStringLiteral("N"));
    definefechamentoconta({});
    // The routine ran once, for 900002; the load reports the account as closed by it and leaves
    // one warning.
    EXPECT_EQ(fechadas, QStringList{QStringLiteral("900002")});
    EXPECT_TRUE(ct.contafechada);
    EXPECT_EQ(ct.avisos.size(), 1);
}

TEST_F(Caixas, AStayAndAnAccountAddTheirFiguresExactly)
{
    const Carga pt = carrega(bd, Tipo::Prontuario, QStringLiteral("9000001"), QStringLiteral("N"));
    ASSERT_TRUE(pt.item);
    // Exactly 11.305: the five stay figures add up in Decimal with no rounding to cents.
    EXPECT_EQ(pt.item->total, d("11.305"));
    EXPECT_EQ(pt.avisos.value(0), QStringLiteral("Paciente não teve alta, não impede de receber no caixa "));
    // Stay documents carry the prefix PT and account documents CT; the account's history starts
    // with its number and the day.
    EXPECT_EQ(pt.item->docto, QStringLiteral("PT9000001"));
    const Carga ct = carrega(bd, Tipo::Conta, QStringLiteral("900001"), QStringLiteral("N"));
    ASSERT_TRUE(ct.item);
    EXPECT_EQ(ct.item->total, d("100"));
    EXPECT_EQ(ct.item->docto, QStringLiteral("CT900001"));
    EXPECT_TRUE(ct.item->hist.startsWith(QStringLiteral("ct: 900001 dt: ") + text::dateText(dia)));
}

TEST_F(Caixas, TheConfirmationsChecksInTheirOrder)
{
    struct Caso {
        std::function<void(Digitado&)> muda;
        const char* mensagem;
        bool guardacaixa;
    };
    // Each case empties the field under test and the one checked after it, so getting the earlier
    // message proves the order; guardacaixa tells whether ultcaixa had already taken the till
    // before the stop.
    const Caso casos[] = {
        {[](Digitado& r) {
             r.req.clear();
             r.caixa.clear();
         },
         "Informe 0 registro", false},
        {[](Digitado& r) {
             r.caixa.clear();
             r.tpmov.clear();
         },
         "Informe o Caixa !", false},
        {[](Digitado& r) {
             r.tpmov.clear();
             r.tpdoc.clear();
         },
         "Informe o Tipo do Movimento !", false},
        {[](Digitado& r) {
             r.tpdoc.clear();
             r.hora = QStringLiteral("  :  ");
         },
         "Informe o tipo de documento !", false},
        {[](Digitado& r) { r.hora = QStringLiteral("  :  "); }, "Informe a Hora !", false},
        {[](Digitado& r) {
             // A second amount without a second document type is stopped.
             r.valor2 = QStringLiteral("5");
             r.dc.clear();
         },
         "informe o tipo de docto 2 ", true},
        {[](Digitado& r) { r.dc.clear(); }, "Selecione o tipo de movimento", true},
    };
    for (const Caso& c : casos) {
        Digitado r = recebimento(Tipo::Requisicao, QStringLiteral("900001"));
        c.muda(r);
        QString ultcaixa = QStringLiteral("ANTES");
        // ultcaixa takes the till only once the checks get past the hour: the two last cases leave
        // 000001, and the earlier ones leave ANTES.
        const std::optional<Falha> f = verificarecebimento(r, ultcaixa, QStringLiteral("N"));
        ASSERT_TRUE(f) << c.mensagem;
        EXPECT_EQ(f->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(ultcaixa, c.guardacaixa ? QStringLiteral("000001") : QStringLiteral("ANTES")) << c.mensagem;
    }
    // With receipts bound to the total, a sum below it stops; the total passes.
    Digitado r = recebimento(Tipo::Requisicao, QStringLiteral("900001"));
    r.valor = QStringLiteral("200,00");
    r.valor2 = QStringLiteral("99,99");
    r.tpdoc2 = QStringLiteral("2");
    QString ultcaixa;
    EXPECT_EQ(verificarecebimento(r, ultcaixa, QStringLiteral("S"))->mensagem,
              QStringLiteral("Somatório menor que o total "));
    r.valor2 = QStringLiteral("100,00");
    EXPECT_FALSE(verificarecebimento(r, ultcaixa, QStringLiteral("S")));
    // With "N", empty amounts pass and are rewritten in the Digitado as "0".
    r.valor2.clear();
    r.valor.clear();
    EXPECT_FALSE(verificarecebimento(r, ultcaixa, QStringLiteral("N")));
    EXPECT_EQ(r.valor, QStringLiteral("0"));
    EXPECT_EQ(r.valor2, QStringLiteral("0"));
}

TEST_F(Caixas, AReceiptInTwoPartsWritesBothRowsTheCommissionsAndTheMark)
{
    Digitado r = recebimento(Tipo::Requisicao, QStringLiteral("900001"));
    r.valor = QStringLiteral("200,00");
    r.valor2 = QStringLiteral("100,00");
    r.tpdoc2 = QStringLiteral("3");
    // One cash row per part, numbered consecutively.
    const QStringList codigos = recebe(r);
    ASSERT_EQ(codigos.size(), 2);
    EXPECT_EQ(codigos[1].toInt(), codigos[0].toInt() + 1);
    const QVariantMap p1 = linha(QStringLiteral("select * from cdmvcaixa where mvcx_codigo = :c"), {{"c", codigos[0]}});
    const QVariantMap p2 = linha(QStringLiteral("select * from cdmvcaixa where mvcx_codigo = :c"), {{"c", codigos[1]}});
    EXPECT_EQ(p1.value(QStringLiteral("mvcx_valor")).toDouble(), 200.0);
    EXPECT_EQ(p2.value(QStringLiteral("mvcx_valor")).toDouble(), 100.0);
    EXPECT_EQ(p1.value(QStringLiteral("mvcx_tpdoc")).toString(), QStringLiteral("1"));
    EXPECT_EQ(p2.value(QStringLiteral("mvcx_tpdoc")).toString(), QStringLiteral("3"));
    // mvcx_dtcad differs between the parts: hoje on the first, the current date on the second, as
    // recebe passes them.
    EXPECT_EQ(p1.value(QStringLiteral("mvcx_dtcad")).toDate(), hoje);
    EXPECT_EQ(p2.value(QStringLiteral("mvcx_dtcad")).toDate(), QDate::currentDate());
    // Both rows share the document, requisition, contact, partner, day, dc and user, and both
    // leave mvcx_partemedica null.
    for (const QVariantMap& p : {p1, p2}) {
        EXPECT_EQ(p.value(QStringLiteral("mvcx_docto")).toString(), QStringLiteral("900001"));
        EXPECT_EQ(p.value(QStringLiteral("mvcx_requisicao")).toString(), QStringLiteral("900001"));
        EXPECT_EQ(p.value(QStringLiteral("mvcx_rgconsulta")).toInt(), 0);
        EXPECT_EQ(p.value(QStringLiteral("mvcx_contato")).toInt(), 1);
        EXPECT_EQ(p.value(QStringLiteral("mvcx_parceria")).toInt(), 2);
        EXPECT_EQ(p.value(QStringLiteral("mvcx_data")).toDate(), dia);
        EXPECT_TRUE(p.value(QStringLiteral("mvcx_partemedica")).isNull());
        EXPECT_EQ(p.value(QStringLiteral("mvcx_dc")).toString(), QStringLiteral("C"));
        EXPECT_EQ(p.value(QStringLiteral("mvcx_usuario")).toString(), QStringLiteral("REC"));
    }
    // Commissions: the contact's 20 as C and the partner's 30 as D with mv_contparc 2, ordered by
    // mv_dc.
    const QList<QVariantMap> comissoes =
        db::rows(bd, QStringLiteral("select * from cdmvcontato where mv_requisicao = '900001' "
                                    "order by mv_dc"));
    ASSERT_EQ(comissoes.size(), 2);
    EXPECT_EQ(comissoes[0].value(QStringLiteral("mv_dc")).toString(), QStringLiteral("C"));
    EXPECT_EQ(comissoes[0].value(QStringLiteral("mv_valor")).toDouble(), 20.0);
    EXPECT_EQ(comissoes[1].value(QStringLiteral("mv_dc")).toString(), QStringLiteral("D"));
    EXPECT_EQ(comissoes[1].value(QStringLiteral("mv_valor")).toDouble(), 30.0);
    EXPECT_EQ(comissoes[1].value(QStringLiteral("mv_contparc")).toInt(), 2);
    // The requisition is marked with the user, the till and dia as its receipt date.
    const QVariantMap rq = linha(QStringLiteral("select * from cdrequisicao where rq_codigo = '900001'"));
    EXPECT_EQ(rq.value(QStringLiteral("rq_baixausuario")).toString(), QStringLiteral("REC"));
    EXPECT_EQ(rq.value(QStringLiteral("rq_caixa")).toString(), QStringLiteral("000001"));
    EXPECT_EQ(rq.value(QStringLiteral("rq_dtbaixa")).toDate(), dia);
    // Loaded again, it is refused; confirmed again from a stale load, it writes nothing.
    EXPECT_EQ(carrega(bd, Tipo::Requisicao, QStringLiteral("900001"), QStringLiteral("N")).recusa,
              QStringLiteral("Requisição já baixada"));
    // r still holds the earlier load; confirming it again throws Recusa, and no cash row is added.
    const int antes = conta(QStringLiteral("select count(*) from cdmvcaixa"));
    EXPECT_THROW(recebe(r), Recusa);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdmvcaixa")), antes);
}

TEST_F(Caixas, EachKindMarksItsOwnItemAndNoStaleColumn)
{
    struct Caso {
        Tipo tipo;
        const char* numero;
        const char* marca;
        const char* docto;
        int rgconsulta;
        int comissoes;
    };
    // The consultation marks mex_baixausuario and writes one commission; the stay and the account
    // mark their own user column and write none; none of the three sets mvcx_requisicao, and only
    // the consultation sets mvcx_rgconsulta.
    const Caso casos[] = {
        {Tipo::Consulta, "990010", "select mex_baixausuario from cdmvmex where mex_registro = 990010", "CS990010",
         990010, 1},
        {Tipo::Prontuario, "9000001", "select pc_caixausuario from cdprt where pc_pront = '9000001'", "PT9000001", 0,
         0},
        {Tipo::Conta, "900001", "select ctpc_caixausuario from cdcontapc where ctpc_cdatend = '900001'", "CT900001", 0,
         0},
    };
    for (const Caso& c : casos) {
        // Counted per case, because each receipt adds to the same table.
        const int comissoes = conta(QStringLiteral("select count(*) from cdmvcontato"));
        const QStringList codigos = recebe(recebimento(c.tipo, QString::fromLatin1(c.numero)));
        ASSERT_EQ(codigos.size(), 1) << c.numero;
        const QVariantMap p =
            linha(QStringLiteral("select * from cdmvcaixa where mvcx_codigo = :c"), {{"c", codigos[0]}});
        EXPECT_EQ(p.value(QStringLiteral("mvcx_requisicao")).toString(), QString()) << c.numero;
        EXPECT_EQ(p.value(QStringLiteral("mvcx_rgconsulta")).toInt(), c.rgconsulta) << c.numero;
        EXPECT_EQ(p.value(QStringLiteral("mvcx_docto")).toString(), QString::fromLatin1(c.docto));
        EXPECT_EQ(valor(QString::fromLatin1(c.marca)).toString(), QStringLiteral("REC")) << c.numero;
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdmvcontato")), comissoes + c.comissoes) << c.numero;
    }
    // The consultation's contact value 7.5 is also written back to its exam line, and its
    // commission row refers to it through mv_consulta.
    EXPECT_EQ(valor(QStringLiteral("select mex_vlcontato from cdmvmex where mex_registro = 990010")).toDouble(), 7.5);
    EXPECT_EQ(valor(QStringLiteral("select mv_consulta from cdmvcontato where mv_consulta = 990010")).toInt(), 990010);
}

TEST_F(Caixas, AFaultAtAnyStatementWritesNothing)
{
    // Two parts, 250 + 50, making up the requisition's 300.
    const Digitado r = [&] {
        Digitado x = recebimento(Tipo::Requisicao, QStringLiteral("900001"));
        x.valor = QStringLiteral("250");
        x.valor2 = QStringLiteral("50");
        x.tpdoc2 = QStringLiteral("2");
        return x;
    }();
    // Fails the cash-row insert, the commission insert and the requisition update in turn, one
    // kind of statement the receipt runs in each pass.
    for (const auto& [tabela, evento] :
         {std::pair{"cdmvcaixa", "insert"}, std::pair{"cdmvcontato", "insert"}, std::pair{"cdrequisicao", "update"}}) {
        falhaem(QString::fromLatin1(tabela), QString::fromLatin1(evento));
        EXPECT_THROW(recebe(r), db::DbError) << tabela;
        // The trigger and exception named here are dropped after each pass, so the next pass fails
        // only at its own table.
        executa(QStringLiteral("drop trigger t_teste"));
        executa(QStringLiteral("drop exception e_teste"));
        // Nothing from the failed receipt remains: no cash rows, no commissions, and the
        // requisition is still unmarked.
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdmvcaixa where mvcx_docto = '900001'")), 0) << tabela;
        EXPECT_EQ(conta(QStringLiteral("select count(*) from cdmvcontato where mv_requisicao = '900001'")), 0)
            << tabela;
        EXPECT_TRUE(valor(QStringLiteral("select rq_baixausuario from cdrequisicao where rq_codigo = '900001'"))
                        .toString()
                        .isEmpty())
            << tabela;
    }
    // Then the same receipt goes through.
    EXPECT_EQ(recebe(r).size(), 2);
}

TEST_F(Caixas, ATillClosedOrTakenAfterTheLoadRefusesTheReceipt)
{
    // The item is loaded while till 000001 is usable, and the till is changed only afterwards.
    const Digitado r = recebimento(Tipo::Conta, QStringLiteral("900001"));
    // A limit to ADM set after the load must still stop the confirmation.
    executa(QStringLiteral("update cdcaixa set cdcx_obs = 'ADM' where cdcx_codigo = '000001'"));
    try {
        recebe(r);
        ADD_FAILURE() << "received at a till of another user";
    } catch (const Recusa& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Usuário sem permissão de acesso a este caixa, somente usuários: ADM"));
    }
    // Clearing the limit and setting a closing user makes the till closed.
    executa(QStringLiteral("update cdcaixa set cdcx_obs = '', cdcx_usuariofecha = 'ADM' where cdcx_codigo = '000001'"));
    try {
        recebe(r);
        ADD_FAILURE() << "received at a closed till";
    } catch (const Recusa& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Caixa já Fechado !"));
    }
    // Neither refused attempt wrote a cash row or set the account's till.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from cdmvcaixa where mvcx_docto = 'CT900001'")), 0);
    EXPECT_TRUE(
        valor(QStringLiteral("select ctpc_caixa from cdcontapc where ctpc_cdatend = '900001'")).toString().isEmpty());
}

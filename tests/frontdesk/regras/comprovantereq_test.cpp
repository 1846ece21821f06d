// What a registered requisition prints, without windows: the label and the text receipt byte by
// byte, the report's layouts line by line.
#include "frontdesk/requisicoesteste.h"

// The tests live in the rules' namespace, so their names need no qualifier.
namespace comprovantereq {

using namespace recepcao_teste;

namespace {

const QString kFiller = QStringLiteral("                       **                   **");

}  // namespace

TEST_F(ComprovanteReq, TextReceiptBytesWithThreeExamsTwelveFillersAndAnExactTotal)
{
    // Called before creating the requisition; the expected age "6 a" assumes the main window's
    // date is 20/05/2031, as the comment further down explains.
    diadosistema();
    const Requisicao r = cria(itens(3));
    TextoConta t;
    // One copy, issued on the date that prints as 20/05/2031 and at 14:05, which appear in the
    // Emissao and Horas header fields.
    recibotexto(r, 1, emissao, QStringLiteral("14:05"), t);
    QStringList l;
    // The leading empty string puts the control character on a line of its own: the text starts
    // with QChar(18) and then CRLF, before the clinic header.
    l << QString() << pad(QStringLiteral("CLINICA SAO LUCAS"), 55) + QStringLiteral("     Requisicao: 700001")
      << pad(QStringLiteral("RUA DAS FLORES 10 CENTRO 3333-4444"), 50) + QStringLiteral("          Emissao: 20/05/2031")
      << QStringLiteral("                   ** Comprovante da Requisicao **          Horas: 14:05")
      << QStringLiteral("Paciente.: 700001 ") + pad(QStringLiteral("PEDRO HENRIQUE ALVES"), 39) +
             QStringLiteral(" Entrega: 22/05/2031")
      << QStringLiteral("Convenio: CONVENIO T Mat.: ") + pad(QStringLiteral("MAT123"), 29) +
             QStringLiteral("    Horas: 16:00")
      << QStringLiteral("Medico..: ") + pad(QStringLiteral("ANA BEATRIZ COSTA"), 25) + QStringLiteral("  Med.Pac.: ") +
             pad(QStringLiteral("DR FULANO"), 25)
      // Born on 21/05/2024: six whole years on 20/05/2031, not seven; the age's first two characters.
      << QStringLiteral("Fone: 3232-0000 Nasc: 21/05/2024 6 a")
      << QStringLiteral("Contato: 901 CONTATO TESTE Fone: 3232-1111") << QString(78, QLatin1Char('-'));
    // Each exam line prints its unit price already rounded: 0,335 becomes 0,34. Three of those
    // would add up to 1,02, so the total below cannot be the sum of the printed prices.
    for (int i = 1; i <= 3; ++i)
        l << QStringLiteral("T00%1 ").arg(i) + pad(QStringLiteral("EXAME T00%1").arg(i), 36) + QStringLiteral(" T1 ") +
                 pad(QStringLiteral("CONVENIO TESTE SAUDE"), 15) + QStringLiteral("        0,34 ");
    // Exams and fillers fill fifteen rows per copy: 3 exams plus 12 fillers. The table test below
    // also has 1 plus 14, 2 plus 13, and 15 or 20 exams with no filler.
    for (int i = 0; i < 12; ++i)
        l << kFiller;
    // 3 x 0,335 is 1,005: rounded once, when printed.
    l << QString() << QStringLiteral("      TOTAL A PAGAR:          1,01") << QString()
      << QStringLiteral("Obs: JEJUM 8H") << QString()
      << QStringLiteral("** Exames so serao entregues com apresentacao desta requisicao **  Usu: REC") << QString()
      << QString() << QString() << QString();
    // Every line ends in CRLF, including the four trailing empty ones, so the text ends with five
    // CRLFs after the user line.
    EXPECT_EQ(t.texto(), QChar(18) + l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Table-driven: each row sets item count, insurer, unit value and copies, then counts fillers,
// headers, totals and priced lines in the receipt's lines.
TEST_F(ComprovanteReq, TextReceiptItemsFillersTotalsAndCopies)
{
    // The T2 rows print no total and no prices, and the row with zero copies expects no output
    // lines at all.
    const struct {
        int itens;
        const char* conv;
        double valor;
        int copias;
        int fillers;        // per copy
        const char* total;  // nullptr: no total line
    } casos[] = {
        {15, "T1", 10, 1, 0, "      TOTAL A PAGAR:        150,00"},
        {20, "T1", 0.145, 1, 0, "      TOTAL A PAGAR:          2,90"},
        {1, "T1", 0.145, 1, 14, "      TOTAL A PAGAR:          0,15"},
        {2, "T2", 10, 1, 13, nullptr},
        {3, "T1", 1, 3, 12, "      TOTAL A PAGAR:          3,00"},
        {3, "T1", 1, 0, 0, nullptr},
    };
    // Gives each case its own requisition number, 710001 to 710006, so every cria call registers a
    // new requisition.
    int n = 0;
    for (const auto& c : casos) {
        Nova nova = itens(c.itens, QString::fromLatin1(c.conv), c.valor);
        nova.numero = QStringLiteral("7100%1").arg(++n, 2, 10, QLatin1Char('0'));
        const Requisicao r = cria(nova);
        TextoConta t;
        recibotexto(r, c.copias, emissao, QStringLiteral("14:05"), t);
        const QStringList l = t.linhas();
        SCOPED_TRACE(nova.numero.toStdString());
        // Fillers repeat in each copy: the three-copy row with three exams expects 12 times 3,
        // which is 36.
        EXPECT_EQ(l.count(kFiller), c.fillers * c.copias);
        // One header per copy; zero copies prints no header.
        EXPECT_EQ(l.filter(QStringLiteral("Requisicao: ")).size(), c.copias);
        const QStringList totais = l.filter(QStringLiteral("TOTAL A PAGAR"));
        // 20 x 0,145 prints 2,90, and a single 0,145 prints 0,15, so the total is rounded only
        // when printed.
        EXPECT_EQ(totais.size(), c.total ? c.copias : 0);
        if (c.total && !totais.isEmpty())
            EXPECT_EQ(totais.first(), QString::fromLatin1(c.total));
        // Prices only where the line's insurer shows them.
        const QStringList exames = l.filter(QStringLiteral("EXAME T0"));
        // Every exam prints once in each copy, priced or not.
        EXPECT_EQ(exames.size(), c.itens * c.copias);
        for (const QString& e : exames)
            EXPECT_EQ(e.contains(QLatin1Char(',')), QString::fromLatin1(c.conv) == "T1") << e.toStdString();
    }
}

// The label prints the chosen exam's line. prm47 decides whether the whole label is printed once
// or twice.
TEST_F(ComprovanteReq, LabelNamesTheChosenExamAndPrintsTwiceForXx)
{
    const Requisicao r = cria(itens(3));
    QStringList l;
    l << QStringLiteral("CLINICA SAO LUCAS") << QStringLiteral("Dt: 19/05/2031 Hrs: 09:15")
      << QStringLiteral("700001 ") + pad(QStringLiteral("PEDRO HENRIQUE ALVES"), 30)
      << QStringLiteral("Conv: T1-CONVENIO T Guia: G77")
      << QStringLiteral("Med: 0001 ") + pad(QStringLiteral("ANA BEATRIZ COSTA"), 26)
      << QStringLiteral("T002 EXAME T002") << QStringLiteral("CONS/EXM. ELETIVO      Usuario.: REC") << QString()
      << QString();
    // One complete label: it starts with QChar(15), and every line, including the two empty ones,
    // ends in CRLF.
    const QString uma = QChar(15) + l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // With "01" the label prints once; with "xx" the same bytes are printed twice, back to back.
    for (const char* prm47 : {"01", "xx"}) {
        sessao().prm47 = QString::fromLatin1(prm47);
        TextoConta t;
        etiqueta(r, QStringLiteral("T002"), t);
        EXPECT_EQ(t.texto(), QString::fromLatin1(prm47) == "xx" ? uma + uma : uma);
    }
    TextoConta t;
    // With no exam code given, the label carries the first exam, T001.
    etiqueta(r, QString(), t);
    EXPECT_TRUE(t.linhas().contains(QStringLiteral("T001 EXAME T001")));
}

// The table shows the rules. More than one copy gives two receipts and the cytology form, even
// when three are asked for. One or zero copies gives a single receipt and no form. With no
// receipt, the form always prints.
TEST_F(ComprovanteReq, ReportReceiptCopiesSheetAndFormsFollowTheOptions)
{
    diadosistema();
    Nova n = itens(3);
    // A partnership code prints the partner line once in every receipt.
    n.parceria = 902;
    const Requisicao r = cria(n);
    Opcoes o;
    o.hoje = emissao;
    o.hora = QStringLiteral("14:05");
    o.citologia = true;
    const struct {
        int vias;
        bool comprovante, ficha;
        int recibos, fichas, formularios;
    } casos[] = {{2, true, false, 2, 0, 1},
                 {3, true, true, 2, 1, 1},
                 // One copy asked: the receipt ends the report.
                 {1, true, false, 1, 0, 0},
                 {0, true, false, 1, 0, 0},
                 {2, false, false, 0, 0, 1},
                 {1, false, true, 0, 1, 1}};
    for (const auto& c : casos) {
        o.vias = c.vias;
        o.comprovante = c.comprovante;
        o.ficha = c.ficha;
        // Each case prints from the same requisition; only vias, comprovante and ficha change
        // between rows.
        const QStringList l = relatorio(r, o).textos();
        SCOPED_TRACE(c.vias);
        EXPECT_EQ(l.filter(QString::fromUtf8("Requisição: 700001")).size(), c.recibos);
        EXPECT_EQ(l.filter(QStringLiteral("FICHA DE ATENDIMENTO")).size(), c.fichas);
        EXPECT_EQ(l.filter(QString::fromUtf8("REQUISIÇÃO DE EXAME CITOLOGICO")).size(), c.formularios);
        // The partner line appears exactly as many times as the receipt does.
        EXPECT_EQ(l.filter(QStringLiteral("Parceria: 902 PARCEIRO TESTE Fone: 3232-2222")).size(), c.recibos);
        // Exact total, rounded when printed; the second copy prints its own total line.
        EXPECT_EQ(l.filter(QStringLiteral("TOTAL A PAGAR:")).size(), c.recibos);
        for (const QString& t : l.filter(QStringLiteral("TOTAL A PAGAR:")))
            EXPECT_TRUE(t.endsWith(QStringLiteral(" 1,01"))) << t.toStdString();
    }
    // Sheet and receipt together: the sheet spells the whole age as "6 anos", while the receipt
    // keeps "6 a".
    o.ficha = true;
    o.comprovante = true;
    o.vias = 2;
    const QStringList l = relatorio(r, o).textos();
    EXPECT_TRUE(l.contains(QStringLiteral("Paciente: ") + pad(QStringLiteral("PEDRO HENRIQUE ALVES"), 34) +
                           QStringLiteral(" Dt.Nasc: 21/05/2024 6 anos")));
    EXPECT_TRUE(l.contains(QStringLiteral("Fone: 3232-0000 Nasc: 21/05/2024 6 a")));
}

// The receipts print the first two characters of the complete age on the main window's date and "a";
// the attendance sheet the whole years on the workstation's date.
TEST_F(ComprovanteReq, ReceiptsAgeIsTheCompleteAgesFirstTwoCharacters)
{
    // Born 21/05/2024: on 20/05/2031 the receipt prints "6 a", and a day later "7 a", while the
    // sheet stays at six. At 106 years only "10" fits. A null birth date prints "13a" on the
    // receipt and "0 anos" on the sheet.
    const struct {
        QVariant nascimento;
        const char* datasis;
        const char* recibo;  // the receipt's age
        const char* ficha;   // the sheet's
    } casos[] = {
        {QDate(2024, 5, 21), "20/05/2031", "6 a", "6 anos"},
        {QDate(2024, 5, 21), "21/05/2031", "7 a", "6 anos"},
        {QDate(2011, 5, 20), "20/05/2031", "20a", "20 anos"},
        {QDate(1925, 1, 10), "20/05/2031", "10a", "106 anos"},
        {QVariant(QMetaType(QMetaType::QDate)), "20/05/2031", "13a", "0 anos"},
    };
    Nova n = itens(1);
    int k = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.recibo);
        // The birth date is changed in the database before each requisition is created, for
        // patient 000003.
        executa(QStringLiteral("update cdpac set pc_dtnas = :n where pc_mat = '000003'"),
                {{QStringLiteral("n"), c.nascimento}});
        // The numbers run 700301 to 700305, one new requisition per case.
        n.numero = QStringLiteral("70030%1").arg(++k);
        const Requisicao r = cria(n);
        // The main window's date is set after creation and before printing, and the receipt's age
        // follows it.
        sessao().datasis = QString::fromLatin1(c.datasis);
        // The expected line takes the date exactly as the requisition's field renders it, so the
        // null case needs no date of its own.
        const QString nasc = QStringLiteral("Fone: 3232-0000 Nasc: ") + r.campo("pc_dtnas") + QLatin1Char(' ');
        TextoConta t;
        recibotexto(r, 1, emissao, QStringLiteral("14:05"), t);
        EXPECT_TRUE(t.linhas().contains(nasc + QString::fromLatin1(c.recibo))) << t.texto().toStdString();
        Opcoes o;
        o.hoje = emissao;
        o.ficha = true;
        const QStringList l = relatorio(r, o).textos();
        // With default options the report prints the receipt twice, so the age line appears twice.
        EXPECT_EQ(l.count(nasc + QString::fromLatin1(c.recibo)), 2);
        EXPECT_EQ(l.filter(QStringLiteral(" Dt.Nasc: ") + r.campo("pc_dtnas") + QLatin1Char(' ') +
                           QString::fromLatin1(c.ficha))
                      .size(),
                  1);
    }
}

// Compares each copy's closing lines with the table. The first copy has the phone notice and a
// trailing empty line; the second does not.
TEST_F(ComprovanteReq, ReportReceiptEndsLineByLineInBothCopies)
{
    const QString por = QString::fromUtf8("Por gentileza DESLIGUE o celular antes de entrar no consultório");
    const QString exames =
        QString::fromUtf8("** Exames so serão entregues com apresentação desta requisição **  Usu: REC");
    // The first copy's total label has 15 more spaces than the second's; both right-justify 1,01
    // in 13 columns.
    const QString total1 =
        QStringLiteral("      TOTAL A PAGAR:                ") + QStringLiteral("1,01").rightJustified(13);
    const QString total2 = QStringLiteral("      TOTAL A PAGAR: ") + QStringLiteral("1,01").rightJustified(13);
    const QString obs = QStringLiteral("Obs: JEJUM 8H");
    const struct {
        const char* conv;
        const char* obs;
        QStringList primeira, segunda;  // from the last filler on
    } casos[] = {
        {"T1", "JEJUM 8H", {total1, {}, obs, {}, por, exames, {}}, {{}, total2, {}, obs, {}, exames}},
        {"T1", "", {total1, {}, por, exames, {}}, {{}, total2, {}, exames}},
        {"T2", "JEJUM 8H", {{}, obs, {}, por, exames, {}, {}}, {{}, {}, obs, {}, exames}},
        {"T2", "", {{}, por, exames, {}, {}}, {{}, {}, exames}},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(n);
        Nova nova = itens(3, QString::fromLatin1(c.conv));
        nova.numero = QStringLiteral("70020%1").arg(++n);
        nova.obs = QString::fromLatin1(c.obs);
        const Requisicao r = cria(nova);
        Opcoes o;
        o.hoje = emissao;
        o.hora = QStringLiteral("14:05");
        const QStringList l = relatorio(r, o).textos();
        // Each copy from its last filler: the second copy begins after one more empty line.
        const qsizetype f1 = l.indexOf(kFiller, l.indexOf(kFiller) + 11);
        const qsizetype f2 = l.lastIndexOf(kFiller);
        ASSERT_GT(f2, f1);
        // After the first copy's ending comes one empty line; the line after it starts the second
        // copy's header.
        EXPECT_EQ(l.mid(f1 + 1, c.primeira.size() + 1), c.primeira + QStringList{QString()});
        EXPECT_TRUE(l.at(f1 + c.primeira.size() + 2).startsWith(QStringLiteral("CLINICA SAO LUCAS")));
        // The second copy's ending runs to the last line of the report.
        EXPECT_EQ(l.mid(f2 + 1), c.segunda);
    }
}

// The company name on the session picks the layouts: the forecast page, the text-style receipt, or
// the cashier pages for DUV.
TEST_F(ComprovanteReq, ClientLayoutsFollowTheCompanyName)
{
    const Requisicao r = cria(itens(2));
    Opcoes o;
    o.hoje = emissao;
    o.hora = QStringLiteral("14:05");
    o.grenovix = QStringLiteral("GRENOVIX");
    o.duv = QStringLiteral("DUV");
    o.histopatologia = true;
    o.laboratorio = {QStringLiteral("LAB GX"), QStringLiteral("GRENOVIX PATOLOGIA LTDA"), QStringLiteral("RUA X 1"),
                     QStringLiteral("CAMPINAS SP 3333")};
    const struct {
        const char* razao;
        bool previsao, recibo, duv;
    } casos[] = {{"GRENOVIX", true, false, false},
                 {"GRENOVIX PATOLOGIA", true, true, false},
                 {"DUV DIAGNOSTICOS", false, false, true},
                 {"CLINICA SAO LUCAS", false, true, false}};
    for (const auto& c : casos) {
        // The GRENOVIX name alone gives the forecast page without the receipt. The longer GRENOVIX
        // PATOLOGIA gives both, and DUV DIAGNOSTICOS gives only the cashier pages.
        sessao().emprazao = QString::fromLatin1(c.razao);
        const QStringList l = relatorio(r, o).textos();
        SCOPED_TRACE(c.razao);
        EXPECT_EQ(l.filter(QString::fromUtf8("PREVISÃO DE RESULTADO DE EXAME")).isEmpty(), !c.previsao);
        EXPECT_EQ(l.filter(QString::fromUtf8("** Comprovante da Requisição **")).isEmpty(), !c.recibo);
        EXPECT_EQ(l.filter(QStringLiteral("COMPROVANTE DO CAIXA")).isEmpty(), !c.duv);
        // The DUV pages stand alone; the others print the histopathology form.
        EXPECT_EQ(l.filter(QString::fromUtf8("HISTOPATOLOGICO")).isEmpty(), c.duv);
        if (c.previsao) {
            // The forecast page opens with the laboratory's first field.
            EXPECT_EQ(l.first(), QStringLiteral("LAB GX"));
            // The forecast page ends its page before the forms.
            const qsizetype fim = l.indexOf(QStringLiteral("\f"));
            ASSERT_GE(fim, 0);
            EXPECT_GT(l.indexOf(QRegularExpression(QStringLiteral(".*HISTOPATOLOGICO.*"))), fim);
        }
    }
    // An empty setting names no client.
    sessao().emprazao = QStringLiteral("GRENOVIX");
    // Even with the session named GRENOVIX, clearing the option removes the forecast page.
    o.grenovix.clear();
    EXPECT_TRUE(relatorio(r, o).textos().filter(QString::fromUtf8("PREVISÃO")).isEmpty());
}

TEST_F(ComprovanteReq, DuvPagesPerPostWithCentsStubAndBarAtColumn41)
{
    Nova n;
    n.numero = QStringLiteral("000042");
    // Two posts, 001 and 002, give two cashier pages. One form feed separates them, and each page
    // has its own total.
    n.itens = {{QStringLiteral("T1"), 1.005, QStringLiteral("001")},
               {QStringLiteral("T1"), 0.145, QStringLiteral("001")},
               {QStringLiteral("T1"), 0.335, QStringLiteral("002")}};
    const Requisicao r = cria(n);
    Opcoes o;
    o.hoje = emissao;
    o.duv = QStringLiteral("DUV");
    sessao().emprazao = QStringLiteral("DUV CLINICA");
    Roteiro p = relatorio(r, o);
    const QStringList l = p.textos();
    EXPECT_EQ(l.count(QStringLiteral("\f")), 1);
    // Capture code: the number without its zeros, then the exam; cents rounded.
    EXPECT_TRUE(l.contains(QStringLiteral("42T001      ") + pad(QStringLiteral("EXAME T001"), 33) +
                           QStringLiteral("  00000000101   POSTO CENTRAL")));
    EXPECT_TRUE(l.contains(QStringLiteral("42T002      ") + pad(QStringLiteral("EXAME T002"), 33) +
                           QStringLiteral("  00000000015   POSTO CENTRAL")));
    EXPECT_TRUE(l.contains(QStringLiteral("42T003      ") + pad(QStringLiteral("EXAME T003"), 33) +
                           QStringLiteral("  00000000034   POSTO VALINHOS")));
    // The halves of the cashier receipt meet at column 41.
    for (const QString& t : l.filter(QStringLiteral("|")))
        if (!t.startsWith(QStringLiteral("+")) && t.contains(QStringLiteral("     ")))
            EXPECT_EQ(t.indexOf(QLatin1Char('|')), 40) << t.toStdString();
    const QStringList totais = l.filter(QStringLiteral("Total:"));
    ASSERT_EQ(totais.size(), 2);
    // 1,005 + 0,145 = 1,15 exact; 0,335 rounds to 0,34.
    EXPECT_TRUE(totais.at(0).endsWith(QStringLiteral("1,15")));
    EXPECT_TRUE(totais.at(1).endsWith(QStringLiteral("0,34")));
    // Each stub line prints the exam and its rounded price twice, side by side, one copy per half.
    EXPECT_TRUE(l.contains(QStringLiteral("T001  ") + pad(QStringLiteral("EXAME T001"), 22) +
                           QStringLiteral("        1,01   ") + QStringLiteral("   T001  ") +
                           pad(QStringLiteral("EXAME T001"), 22) + QStringLiteral("        1,01")));

    // An insurer that hides prices zeroes values, cents and totals.
    executa(QStringLiteral("update cdrequisicao set rq_conv = 'T2' where rq_codigo = '000042'"));
    // A fresh requisition is loaded from the database after the insurer changes to T2.
    Requisicao oculta;
    ASSERT_TRUE(oculta.carrega(DM().bdqhm(), QStringLiteral("000042")));
    const QStringList z = relatorio(oculta, o).textos();
    // All three capture lines carry zero cents.
    EXPECT_EQ(z.filter(QStringLiteral("00000000000   POSTO")).size(), 3);
    for (const QString& t : z.filter(QStringLiteral("Total:")))
        EXPECT_TRUE(t.endsWith(QStringLiteral(" 0,00")));
}

TEST_F(ComprovanteReq, DuvStubListsEveryExamPastThirty)
{
    Nova n = itens(31);
    const Requisicao r = cria(n);
    Opcoes o;
    o.hoje = emissao;
    o.duv = QStringLiteral("DUV");
    sessao().emprazao = QStringLiteral("DUV CLINICA");
    const Roteiro p = relatorio(r, o);
    // Counts cashier-line steps: all 31 exams are listed, none dropped past thirty.
    const auto caixa = std::count_if(p.passos.begin(), p.passos.end(),
                                     [](const Passo& s) { return s.tipo == Passo::Tipo::LinhaCaixa; });
    EXPECT_EQ(caixa, 31);
    // 31 x 0,335 is 10,385, which prints as 10,39.
    EXPECT_TRUE(p.textos().filter(QStringLiteral("Total:")).first().endsWith(QStringLiteral("10,39")));
    // The overflow page's header.
    EXPECT_FALSE(p.continuacao.empty());
}

TEST_F(ComprovanteReq, ConsultationGuideFindsTheRequisitionsConsultationLine)
{
    Nova n = itens(2);
    const Requisicao r = cria(n);
    // Before any consultation line is linked to requisition 700001, the lookup gives nothing.
    EXPECT_FALSE(registroconsulta(DM().bdqhm(), QStringLiteral("700001")));
    executa(QStringLiteral(
                "insert into cdmvmex (mex_registro, mex_mat, mex_data, mex_medico, mex_conv, mex_exame, "
                "mex_valor, mex_qtde, mex_requisicao) values (812345, '000003', :d, '0001', 'T1', '0002', 100, "
                "1, '700001')"),
            {{QStringLiteral("d"), QDate(2031, 5, 19)}});
    // Once a movement line with mex_requisicao 700001 exists, the lookup returns its mex_registro.
    EXPECT_EQ(registroconsulta(DM().bdqhm(), QStringLiteral("700001")), 812345);
}

}  // namespace comprovantereq

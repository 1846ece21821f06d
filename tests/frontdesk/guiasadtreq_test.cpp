// The SP/SADT guide of a requisition, opened by its class name with the requisition's number in
// retcodigo as the receipt window opens it, written as PDF and read back.
#include "balcao.h"
#include "foundation/regras/cadastros.h"
#include "frontdesk/regras/requisicao.h"
#include "guides/guia.h"
#include "platform/text/dates.h"
#include "support/pdf.h"

#include <QRegularExpression>

using namespace recepcao_teste;

namespace {

// The requisition number shared by SetUp's requisition row, the mex_requisicao of every exam line
// added by linha, and the retcodigo that guia() sets before opening the window.
const QString kReqSadt = QStringLiteral("000777");

// The fixture seeds one requisition and its insurer data in SetUp. linha adds exam lines to it,
// and guia() opens the window and exports the PDF while filling lugares from the layout's items.
// em then checks text against those places, so every em call on a PDF needs the guia() call that
// produced it.
class GuiaSadtReq : public Balcao {
protected:
    void SetUp() override
    {
        Balcao::SetUp();
        // The company fields are set before any window opens. qrlIBGE is later checked against the
        // empcodcid value set here.
        sessao().empcgc = QStringLiteral("11222333000181");
        sessao().empcnes = QStringLiteral("7654321");
        sessao().empsigla = QStringLiteral("CSL");
        sessao().empendereco = QStringLiteral("RUA DAS FLORES, 10");
        sessao().empcidade = QStringLiteral("CAMPINAS");
        sessao().empuf = QStringLiteral("SP");
        sessao().empcodcid = QStringLiteral("3509502");
        sessao().empcep = QStringLiteral("13025000");
        // Several values here are matched by exact text later: rq_tissreg 'G7654321' in fields 2
        // and qrlGuiaPrincipal, carater 'U', tempo doenca '3' with unit 'D' printed as "3D", and
        // rq_usuario 'REC' in "RQ 000777 REC". The validity date '1899-12-30' must leave field 10
        // blank.
        executa(QStringLiteral(
                    "insert into cdrequisicao (rq_codigo, rq_mat, rq_data, rq_conv, rq_hora, rq_medico, rq_tissreg, "
                    "rq_senha, rq_usuario, rq_matconv, rq_plconv, rq_dtvalidconv, rq_cns, rq_tiss_carater, rq_cid, "
                    "rq_tiss_tpatend, rq_tiss_indacidente, rq_TISS_tiposaida, rq_TISS_tipodoenca, "
                    "RQ_TISS_TEMPODOENCA, RQ_TISS_TEMPODOENCAUNID) values (:r, '000001', :d, '02', '09:30', '0001', "
                    "'G7654321', 'SENHA99', 'REC', '00123456789012345', 'ESPECIAL', '1899-12-30', '700123456789012', "
                    "'U', 'K359', '05', '2', '1', 'A', '3', 'D')"),
                {{"r", kReqSadt}, {"d", dia}});
        // Insurer 02's TISS exam table '22' is what tab1 prints for each line.
        executa(QStringLiteral("update cdconv set cv_tissexm = '22' where cv_codigo = '02'"));
        // Only exam '0003' gets a classification row, so only its lines print 40304361 in cod1 and
        // scod1.
        executa(
            QStringLiteral("insert into cdtabrefpc (tbrfpc_tabela, tbrfpc_exame, tbrfpc_valor, tbrfpc_classif) "
                           "values ('002', '0003', 10, '40304361')"));
    }
    // An exam line of the requisition.
    void linha(int registro, const char* exame, double qtde, double valor)
    {
        // Every line shares the day, insurer 02 and physician 0001, and has no mex_hora. The raw
        // double value is stored so that rounding is left to the guide. The registro must be
        // unique per call.
        executa(QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_data, mex_exame, mex_qtde, mex_valor, "
                               "mex_requisicao, mex_conv, mex_medico, mex_tiss_viacesso, mex_tiss_tecnica) values "
                               "(:g, '000001', :d, :e, :q, :v, :r, '02', '0001', '1', '2')"),
                {{"g", registro},
                 {"d", dia},
                 {"e", QString::fromLatin1(exame)},
                 {"q", qtde},
                 {"v", valor},
                 {"r", kReqSadt}});
    }
    // The guide as the receipt window's "Guia Sadt " opens it, written to a PDF.
    QString guia()
    {
        // Each guia() call writes the same file name in the workspace.
        const QString arquivo = ws.path(QStringLiteral("sadt.pdf"));
        // The hook is keyed by the window's object name, while executajanela takes the class name.
        // lugares is captured by reference and filled with the rectangle of each item that has a
        // campo. A later item with the same campo replaces an earlier one, and keys from earlier
        // calls stay in the map.
        user.onDialog[QStringLiteral("frmguiasadtreq")] = [&, arquivo](QDialog& j) {
            auto& l = static_cast<guia::Layout&>(j);
            EXPECT_TRUE(l.exportapdf(arquivo));
            for (const guia::Item& i : l.itens())
                if (!i.campo.isEmpty())
                    lugares[i.campo] = i.r;
            return int(QDialog::Accepted);
        };
        sessao().retcodigo = kReqSadt;
        // Accepted comes back only if the hook ran and returned it, so this also proves the window
        // was shown.
        EXPECT_EQ(executajanela(QStringLiteral("Tfrmguiasadtreq")), std::optional<int>(QDialog::Accepted));
        return arquivo;
    }
    // The text stands inside the value place on page `p`.
    ::testing::AssertionResult em(const pdftest::Pdf& pdf, int p, const QString& campo, const QString& texto)
    {
        // The place is widened by 0.1 on each side, so text centred exactly on its edge still
        // counts.
        const QRectF area = lugares.value(campo).adjusted(-0.1, -0.1, 0.1, 0.1);
        if (area.isEmpty())
            return ::testing::AssertionFailure() << "no value place " << campo.toStdString();
        // Every occurrence on the page is tried, so text also printed elsewhere passes as long as
        // one occurrence's centre falls inside the place.
        for (const QRectF& r : pdf.findAll(p, texto))
            if (area.contains(r.center()))
                return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << texto.toStdString() << " not in " << campo.toStdString() << " page " << p;
    }
    // Maps a field name to its rectangle in layout coordinates. The rectangles are compared
    // directly with PDF find rectangles.
    QMap<QString, QRectF> lugares;
};

}  // namespace

// Seven lines: five on the first page, two on the second, each page with the totals of its own lines
// (the sums of the line totals printed: 1,01 + 0,15 + 3 x 0,34 + 2 x 1.234,50 + 10,00 = 2.481,18), the
// header and the
// requisition's fields on both, the guide number in field 2 of the first page only.
TEST_F(GuiaSadtReq, SevenLinesPrintOnTwoPagesWithTheirOwnTotals)
{
    // A page holds five lines, so lines six and seven go to page two. Page one sums 1,01 + 0,15 +
    // 1,02 + 2.469,00 + 10,00 = 2.481,18, and page two sums 100,00 + 50,50 = 150,50.
    linha(900001, "0003", 1, 1.005);
    linha(900002, "0004", 1, 0.145);
    linha(900003, "0005", 3, 0.335);
    linha(900004, "0006", 2, 1234.5);
    linha(900005, "0007", 1, 10);
    linha(900006, "0008", 1, 100);
    linha(900007, "0010", 2, 25.25);
    pdftest::Pdf pdf(guia());
    ASSERT_EQ(pdf.pages(), 2);
    // The guide page must be landscape.
    EXPECT_GT(pdf.size(0).width(), pdf.size(0).height()) << "landscape";
    for (int p = 0; p < 2; ++p) {
        const QString t = pdf.text(p);
        for (const char* legenda :
             {"GUIA DE SERVIÇO PROFISSIONAL/SERVIÇO AUXILIAR DE DIAGNÓSTICO E TERAPIA - SP/SADT", "2-Nº",
              "1-Registro ANS", "6-Data Validade da Senha", "12-Número do Cartão Nacional de Saúde",
              "E - Eletiva U - Urgência/Emergência", "25-Tabela", "29-Qtd. Autoriz.",
              "40a-Código na Operadora/CPF do Exec. Complement.",
              "08-quimioterapia 09-radioterapia 10-TRS terapia renal substitutiva", "A-Ano M-Mese D-Dia",
              "Procedimentos em Série", "60-Red./Acrésc.", "62-Valor Total", "10 - __/__/___", "64-Observação",
              "71-Total Geral da Guia", "89-Data e Assinatura do Prestador Executante"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(legenda))) << legenda << " page " << p;
        EXPECT_TRUE(em(pdf, p, QStringLiteral("qrlconv"), QStringLiteral("UNIMED CAMPINAS")));
        EXPECT_TRUE(em(pdf, p, QStringLiteral("qrlRequisicao"), QStringLiteral("RQ 000777 REC")));
        EXPECT_TRUE(em(pdf, p, QStringLiteral("qrlGuiaPrincipal"), QStringLiteral("G7654321")));
        EXPECT_TRUE(em(pdf, p, QStringLiteral("qrlRegistroANS"), QStringLiteral("335690")));
        EXPECT_TRUE(em(pdf, p, QStringLiteral("qrlDataEmissao"), text::dateText(dia)));
        EXPECT_TRUE(em(pdf, p, QStringLiteral("qrlDataHora"), text::dateText(dia) + QStringLiteral(" 09:30")));
        EXPECT_TRUE(em(pdf, p, QStringLiteral("qrlNumeroCarteira"), QStringLiteral("00123456789012345")));
        EXPECT_TRUE(em(pdf, p, QStringLiteral("qrlCNS"), QStringLiteral("700123456789012")));
        EXPECT_TRUE(em(pdf, p, QStringLiteral("qrlNomeProfissional"), QStringLiteral("ANA SOUZA")));
        EXPECT_TRUE(em(pdf, p, QStringLiteral("qrlCPFExecutante"), QStringLiteral("52998224725")));
        EXPECT_TRUE(em(pdf, p, QStringLiteral("qrlCarater"), QStringLiteral("U")));
        EXPECT_TRUE(em(pdf, p, QStringLiteral("qrlTempoDoenca"), QStringLiteral("3D")));
        EXPECT_TRUE(em(pdf, p, QStringLiteral("qrlIBGE"), QStringLiteral("3509502")));
        // The 1899-12-30 validity date counts as no date.
        EXPECT_FALSE(t.contains(QStringLiteral("30/12/1899"))) << "field 10 blank for no date";
    }
    EXPECT_TRUE(em(pdf, 0, QStringLiteral("qrlGuia"), QStringLiteral("G7654321")));
    // qrlGuiaPrincipal, checked on both pages, already holds one G7654321, so a count of one on
    // page two means field 2 is blank there.
    EXPECT_EQ(pdf.findAll(1, QStringLiteral("G7654321")).size(), 1) << "field 2 blank on a later page";

    // Page 1: the first five lines, the procedure code from the insurer's table, none without a row.
    EXPECT_TRUE(em(pdf, 0, QStringLiteral("desc1"), QStringLiteral("HEMOGRAMA COMPLETO")));
    // Line one is exam 0003, whose code comes from the cdtabrefpc row.
    EXPECT_TRUE(em(pdf, 0, QStringLiteral("cod1"), QStringLiteral("40304361")));
    EXPECT_TRUE(em(pdf, 0, QStringLiteral("tab1"), QStringLiteral("22")));
    EXPECT_TRUE(em(pdf, 0, QStringLiteral("scod1"), QStringLiteral("40304361")));
    // ENDOSCOPIA belongs to line six, so it must not reach page one.
    EXPECT_FALSE(pdf.text(0).contains(QStringLiteral("ENDOSCOPIA")));
    EXPECT_TRUE(em(pdf, 0, QStringLiteral("qtds3"), QStringLiteral("3")));
    // 0.335 prints as 0,34, and the line total is 3 x 0,34 = 1,02, not 3 x 0.335 rounded to 1,01.
    EXPECT_TRUE(em(pdf, 0, QStringLiteral("svu3"), QStringLiteral("0,34")));
    EXPECT_TRUE(em(pdf, 0, QStringLiteral("svt3"), QStringLiteral("1,02")));
    EXPECT_TRUE(em(pdf, 0, QStringLiteral("svt4"), QStringLiteral("2.469,00")));
    // Lines stored without mex_hora print 00:00 as their start time.
    EXPECT_TRUE(em(pdf, 0, QStringLiteral("shi1"), QStringLiteral("00:00")));
    EXPECT_TRUE(em(pdf, 0, QStringLiteral("qrlTotalProcedimentos"), QStringLiteral("2.481,18")));
    EXPECT_TRUE(em(pdf, 0, QStringLiteral("qrlTotalGeral"), QStringLiteral("2.481,18")));
    // No material lines exist, so the materials total is zero.
    EXPECT_TRUE(em(pdf, 0, QStringLiteral("qrlTotalMateriais"), QStringLiteral("0,00")));

    // Page 2: the other two lines and their own total; the unused lines keep their placeholders.
    EXPECT_TRUE(em(pdf, 1, QStringLiteral("desc1"), QStringLiteral("ENDOSCOPIA DIGESTIVA ALTA")));
    EXPECT_TRUE(em(pdf, 1, QStringLiteral("desc2"), QStringLiteral("VIDEOENDOSCOPIA DIGESTIVA ALTA")));
    // Page two's lines do not repeat page one's.
    EXPECT_FALSE(pdf.text(1).contains(QStringLiteral("HEMOGRAMA")));
    EXPECT_TRUE(em(pdf, 1, QStringLiteral("qrlTotalGeral"), QStringLiteral("150,50")));
    // Row 3 of page two has no line and keeps its blank mask.
    EXPECT_TRUE(em(pdf, 1, QStringLiteral("sdata3"), QStringLiteral("__/__/___")));
    EXPECT_TRUE(em(pdf, 1, QStringLiteral("shf3"), QStringLiteral("__:__")));
}

// The paper adds up: each line's total is its quantity times the unit value printed beside it, and the
// totals are the sums of the line totals printed above them (a binary sum would round 1,005 down).
TEST_F(GuiaSadtReq, PrintedTotalsAreTheSumsOfThePrintedFigures)
{
    // Each case lists quantity/value pairs and the total the guide must print. For example, {2,
    // 0.125} and {3, 0.005} give 2 x 0,13 + 3 x 0,01 = 0,29.
    const struct {
        std::vector<std::pair<double, double>> linhas;  // quantity, value
        const char* total;
    } casos[] = {
        {{{1, 1.005}}, "1,01"},
        {{{1, 0.145}}, "0,15"},
        {{{3, 0.335}}, "1,02"},
        {{{1, 1.005}, {1, 0.145}, {3, 0.335}}, "2,18"},
        {{{2, 0.125}, {3, 0.005}}, "0,29"},
    };
    // The counter keeps rising across cases, so registro never repeats even though lines are
    // deleted between cases.
    int registro = 910000;
    for (const auto& c : casos) {
        // Only the lines are cleared; the requisition from SetUp stays, so each case's guide holds
        // only its own lines.
        executa(QStringLiteral("delete from cdmvmex where mex_requisicao = :r"), {{"r", kReqSadt}});
        for (const auto& [q, v] : c.linhas)
            linha(++registro, "0003", q, v);
        pdftest::Pdf pdf(guia());
        // At most three lines per case, so everything fits on one page.
        ASSERT_EQ(pdf.pages(), 1);
        EXPECT_TRUE(em(pdf, 0, QStringLiteral("qrlTotalProcedimentos"), QString::fromLatin1(c.total))) << c.total;
        EXPECT_TRUE(em(pdf, 0, QStringLiteral("qrlTotalGeral"), QString::fromLatin1(c.total))) << c.total;
        // Each printed line total is its quantity times its printed unit value.
        for (size_t i = 0; i < c.linhas.size(); ++i) {
            // The expected figures use text::Decimal rather than double arithmetic, rounding the
            // unit first and then the product, so 1.005 gives 1,01 here.
            const text::Decimal unitario = text::Decimal::fromDouble(c.linhas[i].second).rounded(2);
            const text::Decimal total = (text::Decimal::fromDouble(c.linhas[i].first) * unitario).rounded(2);
            const int n = int(i) + 1;
            // Row places are numbered from 1, in the order the lines were inserted.
            EXPECT_TRUE(em(pdf, 0, QStringLiteral("svu%1").arg(n), unitario.format(2, true))) << c.total << " " << n;
            EXPECT_TRUE(em(pdf, 0, QStringLiteral("svt%1").arg(n), total.format(2, true))) << c.total << " " << n;
        }
    }
}

// The road: a requisition saved by the requisition's own save, then its guide as the receipt window
// opens it.
TEST_F(GuiaSadtReq, ARequisitionSavedByTheDeskPrintsItsGuide)
{
    using namespace requisicao;
    // The requisition is built field by field the way the desk fills it, then checked and saved
    // through the requisicao rules.
    const QSqlDatabase bd = DM().bdqhm();
    Requisicao r;
    r.codigo = QStringLiteral("000002");
    // The patient name comes from the registry, or is empty if there is none.
    r.nome = cadastro::nomepaciente(r.codigo).value_or(QString());
    r.end = QStringLiteral("RUA DO TESTE, 1");
    r.sexo = QStringLiteral("F");
    r.dtnas = QDate(1980, 5, 10);
    r.data = hoje;
    r.hora = QTime(8, 15);
    r.medico = QStringLiteral("0001");
    r.conv = QStringLiteral("02");
    r.ccusto = QStringLiteral("02");
    r.postocoleta = QStringLiteral("001");
    r.atclinico = QStringLiteral("C");
    // The guide and TISS registration share one number, which must appear on the paper.
    r.guia = r.regtiss = QStringLiteral("98765");
    r.matconv = QStringLiteral("4455");
    const std::optional<Convenio> cv = leconvenio(bd, r.conv);
    ASSERT_TRUE(cv);
    r.nomeconv = cv->cv_nome;
    for (const char* exame : {"0003", "0004"}) {
        Entrada e;
        e.exame = QString::fromLatin1(exame);
        e.ex = leexame(bd, e.exame);
        e.nomeexame = e.ex->ex_nome;
        e.conv = r.conv;
        e.nomeconv = cv->cv_nome;
        e.guia = r.guia;
        e.dtentrega = text::dateText(hoje.addDays(1));
        e.hrentrega = QStringLiteral("10:00");
        e.medico = r.medico;
        e.urgencia = QStringLiteral("N");
        e.postocoleta = r.postocoleta;
        e.hora = text::timeText(r.hora);
        e.atclinico = r.atclinico;
        // Each exam is added through the list's own adiciona, with the insurer, rather than pushed
        // directly.
        r.lista.adiciona(e, cv, QString());
    }
    QStringList avisos;
    // The test requires both verifica and grava to return a falsy result before it opens the
    // guide.
    ASSERT_FALSE(verifica(r, cv, avisos));
    ASSERT_FALSE(grava(bd, r, *cv, hoje));
    const QString arquivo = ws.path(QStringLiteral("sadt.pdf"));
    // This hook only exports, so lugares is not filled and only the whole page's text is checked
    // below.
    user.onDialog[QStringLiteral("frmguiasadtreq")] = [&](QDialog& j) {
        EXPECT_TRUE(static_cast<guia::Layout&>(j).exportapdf(arquivo));
        return int(QDialog::Accepted);
    };
    // r.numero is never set by the test; it is read after grava.
    sessao().retcodigo = r.numero;
    // The result is not checked here; the page count below shows whether the export happened.
    executajanela(QStringLiteral("Tfrmguiasadtreq"));
    pdftest::Pdf pdf(arquivo);
    ASSERT_EQ(pdf.pages(), 1);
    const QString t = pdf.text(0);
    // These strings show the saved requisition number, guide, both exams, the insurer card number,
    // the patient name, and the date with the 08:15 time.
    for (const QString& s : {QStringLiteral("RQ ") + r.numero + QStringLiteral(" REC"), QStringLiteral("98765"),
                             QStringLiteral("HEMOGRAMA COMPLETO"), QStringLiteral("GLICEMIA DE JEJUM"),
                             QStringLiteral("4455"), r.nome, text::dateText(hoje) + QStringLiteral(" 08:15")})
        EXPECT_TRUE(t.contains(s)) << s.toStdString();
}

// The guide layouts written as PDF and read back: their captions, each value inside its box, and what
// each layout reads for itself.
#include "comum.h"
#include "foundation/regras/funcoes.h"
#include "platform/os/settings.h"
#include "platform/text/dates.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

using namespace guias_teste;

namespace {

// The date the layouts print is the one the session holds.
QString hojetexto() { return sessao().datasis; }

// A picture in JPEG, as the insurer registry stores logos.
QByteArray jpeg(const QColor& cor)
{
    // A plain picture of one colour, so any point inside the printed logo shows that colour.
    QImage img(112, 68, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return b;
}

// The page drawn at 72 dpi: the colour at a point given in centimetres.
QColor corem(const pdftest::Pdf& pdf, QPointF cm)
{
    // At 72 dpi one pixel is one PDF point, so centimetres become pixels through kPointsPerCm, cut
    // down to whole pixels.
    const QImage img = pdf.image(0, 72);
    return img.pixelColor(int(cm.x() * pdftest::kPointsPerCm), int(cm.y() * pdftest::kPointsPerCm));
}

}  // namespace

// The layout tests need only the common setup.
class Layouts : public Base {};

TEST_F(Layouts, NewerSadtGuide)
{
    // The layout is filled through define with the names of its value places and written straight
    // to PDF, with no form involved.
    Tfrmguiasadtmedico3 l;
    // Insurer code 02 is where the layout looks for a logo in cdconv; the logo block below stores
    // one there.
    l.define(QStringLiteral("cv"), QStringLiteral("02"));
    l.define(QStringLiteral("qrlconv"), QStringLiteral("UNIMED CAMPINAS"));
    l.define(QStringLiteral("qrlNumeroCarteira"), QStringLiteral("00123456789012345"));
    l.define(QStringLiteral("qrlNomeBeneficiario"), QStringLiteral("MARIA APARECIDA"));
    // The zero date 30/12/1899 must print as blank; the check further down confirms it.
    l.define(QStringLiteral("qrlValidadeCarteira"), QStringLiteral("30/12/1899"));
    l.define(QStringLiteral("qria"), QStringLiteral("DOR ABDOMINAL"));
    l.define(QStringLiteral("motivo"), QStringLiteral("JEJUM DE OITO HORAS"));
    l.define(QStringLiteral("qrlTab1"), QStringLiteral("22"));
    l.define(QStringLiteral("qrlCodigoAMB1"), QStringLiteral("40304361"));
    l.define(QStringLiteral("qrlDescricao1"), QStringLiteral("HEMOGRAMA"));
    l.define(QStringLiteral("qrlQtdSolicit1"), QStringLiteral("2"));
    // Row 5 uses lower-case place names, and they are filled like the others.
    l.define(QStringLiteral("qrltab5"), QStringLiteral("22"));
    l.define(QStringLiteral("qrlcodigoamb5"), QStringLiteral("40302040"));
    const QString arquivo = ws.path(QStringLiteral("sadt3.pdf"));
    ASSERT_TRUE(l.exportapdf(arquivo));
    pdftest::Pdf pdf(arquivo);
    ASSERT_EQ(pdf.pages(), 1);
    // A wider page than it is tall means landscape.
    EXPECT_GT(pdf.size(0).width(), pdf.size(0).height()) << "landscape";
    const QString t = pdf.text(0);
    for (const char* legenda : {"GUIA DE SERVIÇO PROFISSIONAL/SERVIÇO AUXILIAR DE DIAGNÓSTICO E TERAPIA - SP/SADT",
                                "1-Registro ANS",
                                "3-Nº Guia Principal",
                                "7-No. da guia atrib. pela Operadora",
                                "Dados do Beneficiário",
                                "12- Atendimento a RN",
                                "19-Código CBO",
                                "20-Assinatura do Profissional Solicitante",
                                "22-Data/Hora da Solicitação",
                                "26-Descrição",
                                "28-Qtd. Autoriz.",
                                "Dados do Contratado Executante",
                                "35-Motivo do Encerramento do atend",
                                "Dados da Execução",
                                "47-Valor Total",
                                "Identificação do(s) profisionais Executante(s)",
                                "55-Cod. CBOS",
                                "56-Data e Assinatura dos Procedimentos em Série",
                                "58-Observação",
                                "65-Total Geral da Guia",
                                "68-Data e Assinatura do Beneficiário ou Responsável"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(legenda))) << legenda;
    // Box 22 is checked against the date and the first three characters of the server time, such
    // as "14:" for "14:05", so the minute turning over during the test cannot fail it.
    const QString hora = horaservidor();
    // None of these values were defined. The layout reads them itself from the session and the
    // demo database.
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlRegistroANS"), QStringLiteral("335690")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlNumeroCarteira"), QStringLiteral("00123456789012345")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlNomeBeneficiario"), QStringLiteral("MARIA APARECIDA")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlRN"), QStringLiteral("N")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlCNPJ"), QStringLiteral("11222333000181")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlNomeContratado"), QStringLiteral("CLINICA TESTE")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlCNESExec"), QStringLiteral("7654321")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlNomeProfissional"), QStringLiteral("ANA SOUZA")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlConselho"), QStringLiteral("CRM")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlCarater"), QStringLiteral("E")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlTipoAtendimento"), QStringLiteral("05")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlDataEmissao"), hojetexto()));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlDataHora"), hojetexto()));
    EXPECT_TRUE(t.contains(hojetexto() + QLatin1Char(' ') + hora.left(3))) << "box 22: date and server time";
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qria"), QStringLiteral("DOR ABDOMINAL")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("motivo"), QStringLiteral("JEJUM DE OITO HORAS")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlTab1"), QStringLiteral("22")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlCodigoAMB1"), QStringLiteral("40304361")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlDescricao1"), QStringLiteral("HEMOGRAMA")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlQtdSolicit1"), QStringLiteral("2")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlcodigoamb5"), QStringLiteral("40302040")));
    // An unfilled row prints the blank fill-in line that preencher(12) builds.
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlCodigoAMB2"), Tfrmguiasadtmedico3::preencher(12)))
        << "an unfilled line keeps its fill-in line";
    EXPECT_FALSE(t.contains(QStringLiteral("30/12/1899")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlconv"), QStringLiteral("UNIMED CAMPINAS")));

    // With a logo in the insurer registry, the logo prints in place of the name.
    executa(QStringLiteral("update cdconv set cv_imagem = :i where cv_codigo = '02'"),
            {{QStringLiteral("i"), jpeg(Qt::red)}});
    // The same layout object is exported again and now finds the logo.
    ASSERT_TRUE(l.exportapdf(arquivo));
    pdftest::Pdf comlogo(arquivo);
    EXPECT_FALSE(comlogo.text(0).contains(QStringLiteral("UNIMED CAMPINAS")));
    // The colour is read at the centre of the logo place, which must be red.
    const QColor c = corem(comlogo, caixade(l, QStringLiteral("logo")).center());
    EXPECT_GT(c.red(), 200);
    EXPECT_LT(c.green(), 80);
}

TEST_F(Layouts, OlderSadtGuideReadsTheLineAndListsTheExams)
{
    // The patient record gets the zero validity date, a CNS and a plan name, and the older guide
    // reads them for itself.
    executa(
        QStringLiteral("update cdpac set pc_validconv = '1899-12-30', pc_cns = '700123456789012', "
                       "pc_plconv = 'ESPECIAL' where pc_mat = '000001'"));
    // The line's physician is another: the requesting professional is the user's.
    executa(QStringLiteral("update cdmvmex set mex_medico = '0002' where mex_registro = 1"));
    Tfrmguiasadtmedico l;
    l.define(QStringLiteral("ed_registro"), QStringLiteral("1"));
    // 79 X's followed by Y make one line of exactly 80 characters.
    const QString longa = QString(79, QLatin1Char('X')) + QLatin1Char('Y');
    l.define(QStringLiteral("exames"), QStringLiteral("ABCDEFGHIJ\n") + longa);
    l.define(QStringLiteral("qrlCIDPrincipal"), QStringLiteral("K359"));
    l.define(QStringLiteral("motivo"), QStringLiteral("APENDICITE"));
    const QString arquivo = ws.path(QStringLiteral("sadt.pdf"));
    ASSERT_TRUE(l.exportapdf(arquivo));
    pdftest::Pdf pdf(arquivo);
    const QString t = pdf.text(0);
    for (const char* legenda :
         {"1-Registro ANS", "7-Data de Emissão da Guia", "10-Validade da Carteira", "20-Código CBO S",
          "24-Indicação Clínica (Obrigatório se pequena cirurgia, terapia, consulta referenciada e alto custo)",
          "27-Descrição", "40a-Código na Operadora/CPF do Exec. Complement.", "45a-Grau de Particip.",
          "46-Tipo de Atendimento", "50-Tempo de Doença", "89-Data e Assinatura do Prestador Executante"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(legenda))) << legenda;
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlconv"), QStringLiteral("UNIMED CAMPINAS")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlRegistroANS"), QStringLiteral("335690")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlNumeroCarteira"), QStringLiteral("00123456789012345")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlPlano"), QStringLiteral("ESPECIAL")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlCNS"), QStringLiteral("700123456789012")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlNomeProfissional"), QStringLiteral("ANA SOUZA")));
    EXPECT_FALSE(t.contains(QStringLiteral("CARLOS ALBERTO LIMA")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlCIDPrincipal"), QStringLiteral("K359")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("motivo"), QStringLiteral("APENDICITE")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlDataEmissao"), hojetexto()));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlTipoAtendimento"), QStringLiteral("05")));
    EXPECT_FALSE(t.contains(QStringLiteral("30/12/1899"))) << "the zero validity prints blank";

    // A line of 80 characters is followed directly by "1"; one of 10 has its "1" in column 71.
    EXPECT_TRUE(t.contains(longa + QLatin1Char('1')));
    // The short line is found by its text, and its width is split into 10 columns.
    const auto curta = pdf.find(0, QStringLiteral("ABCDEFGHIJ"));
    ASSERT_TRUE(curta);
    const double coluna = curta->width() / 10;
    bool achou = false;
    const auto pagina = pdf.page(0);
    // Every text box "1" on the same line as the short exam, within 0.1 cm, must start about 70
    // columns from its left edge, which is column 71.
    for (const auto& b : pagina->textList()) {
        const QRectF r = b->boundingBox();
        if (b->text() == QStringLiteral("1") &&
            std::abs(r.center().y() / pdftest::kPointsPerCm - curta->center().y()) < 0.1) {
            EXPECT_NEAR((r.left() / pdftest::kPointsPerCm - curta->left()) / coluna, 70, 0.5);
            achou = true;
        }
    }
    EXPECT_TRUE(achou);

    // A user who is no professional: the requesting professional's boxes stay empty, never the line's
    // physician.
    sessao().usresp.clear();
    ASSERT_TRUE(l.exportapdf(arquivo));
    {
        // The block keeps the reread PDF to this check only.
        const QString semprof = pdftest::Pdf(arquivo).text(0);
        EXPECT_FALSE(semprof.contains(QStringLiteral("CARLOS ALBERTO LIMA")));
        EXPECT_FALSE(semprof.contains(QStringLiteral("ANA SOUZA")));
        EXPECT_TRUE(semprof.contains(QStringLiteral("335690"))) << "the rest of the guide is filled";
    }

    // A register that is no number finds no line: an empty guide.
    l.define(QStringLiteral("ed_registro"), QStringLiteral("abc"));
    ASSERT_TRUE(l.exportapdf(arquivo));
    EXPECT_FALSE(pdftest::Pdf(arquivo).text(0).contains(QStringLiteral("335690")));
}

TEST_F(Layouts, ConsultationGuideOfTheBillableLine)
{
    executa(
        QStringLiteral("update cdmvmex set mex_validcart = '1899-12-30', mex_cns = '898001234567890', "
                       "mex_diagcid = 'I10', mex_tiss_tempodoenca = '3', mex_tiss_tpsaida = '5' "
                       "where mex_registro = 1"));
    // The patient record's CNS differs, to show that box 8 prints the line's CNS.
    executa(QStringLiteral("update cdpac set pc_cns = '111111111111111' where pc_mat = '000001'"));
    executa(QStringLiteral("update cdconv set cv_tabtiss = '22' where cv_codigo = '02'"));
    executa(QStringLiteral("update cdresp set rp_cbos = '225125' where rp_codigo = '0001'"));
    // A price row for table 002 and exam 0001 gives the procedure code 10101012.
    executa(
        QStringLiteral("insert into cdtabrefpc (tbrfpc_tabela, tbrfpc_exame, tbrfpc_classif) "
                       "values ('002', '0001', '10101012')"));
    // The consultation guide finds its line through the session's return code.
    sessao().retcodigo = QStringLiteral("1");
    Tfrmrelguiaconsulta l;
    const QString arquivo = ws.path(QStringLiteral("consulta.pdf"));
    ASSERT_TRUE(l.exportapdf(arquivo));
    pdftest::Pdf pdf(arquivo);
    EXPECT_LT(pdf.size(0).width(), pdf.size(0).height()) << "portrait";
    const QString t = pdf.text(0);
    for (const char* legenda :
         {"GUIA DE CONSULTA", "2-Nº", "3-Data de Emissão da Guia", "8-Número do Cartão Nacional de Saúde",
          "13-14-15-Logradouro - Número - Complemento", "18-Código IBGE", "Hipótese Diagnóstica", "A-Aguda C-Crônica",
          "27-Indicação de Acidente", "31-CID (4)", "34-Código Procedimento",
          "1-Retorno 2-Retorno SADT 3-Referência 4-Internação 5-Alta 6-Óbito", "37-Observação",
          "39-Data e Assinatura do Beneficiário ou Responsável"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(legenda))) << legenda;
    // The beneficiary's name is read from the database, so the check follows whatever the demo
    // patient is named.
    const QString nome = coluna(QStringLiteral("select pc_nome from cdpac where pc_mat = '000001'"));
    const std::pair<const char*, QString> valores[] = {{"qrlNumeroGuia", QStringLiteral("1001")},
                                                       {"qrlRegistroANS", QStringLiteral("335690")},
                                                       {"qrlDataEmissao", hojetexto()},
                                                       {"qrlNumeroCarteira", QStringLiteral("00123456789012345")},
                                                       {"qrlPlano", QStringLiteral("ESPECIAL")},
                                                       {"qrlNomeBeneficiario", nome},
                                                       {"qrlCNS", QStringLiteral("898001234567890")},
                                                       {"qrlCNPJ", QStringLiteral("11222333000181")},
                                                       {"qrlNomeContratado", QStringLiteral("CLINICA TESTE")},
                                                       {"qrlCNES", QStringLiteral("7654321")},
                                                       {"qrlEndereco", QStringLiteral("RUA DAS FLORES, 10")},
                                                       {"qrlCEP", QStringLiteral("13025000")},
                                                       {"qrlNomeProfissional", QStringLiteral("ANA SOUZA")},
                                                       {"qrlCBO", QStringLiteral("225125")},
                                                       {"qrlTipoDoenca", QStringLiteral("A")},
                                                       {"qrlTempoDoenca", QStringLiteral("3")},
                                                       {"qrlCIDPrincipal", QStringLiteral("I10")},
                                                       {"qrlTabela", QStringLiteral("22")},
                                                       {"qrlCodigoProcedimento", QStringLiteral("10101012")},
                                                       {"qrlTipoSaida", QStringLiteral("5")}};
    for (const auto& [campo, valor] : valores)
        EXPECT_TRUE(dentro(pdf, l, QString::fromLatin1(campo), valor)) << campo;
    EXPECT_FALSE(t.contains(QStringLiteral("111111111111111"))) << "box 8 is the card of the line";
    EXPECT_FALSE(t.contains(QStringLiteral("30/12/1899")));

    // Without a price row the procedure code is blank, the table code stays; register "0" finds nothing.
    executa(QStringLiteral("delete from cdtabrefpc where tbrfpc_tabela = '002'"));
    ASSERT_TRUE(l.exportapdf(arquivo));
    pdftest::Pdf sem(arquivo);
    EXPECT_FALSE(sem.text(0).contains(QStringLiteral("10101012")));
    EXPECT_TRUE(dentro(sem, l, QStringLiteral("qrlTabela"), QStringLiteral("22")));
    // Both "0" and a code that is not a number give a guide with only its captions.
    for (const char* r : {"0", "abc"}) {
        sessao().retcodigo = QString::fromLatin1(r);
        ASSERT_TRUE(l.exportapdf(arquivo));
        const QString vazio = pdftest::Pdf(arquivo).text(0);
        EXPECT_FALSE(vazio.contains(nome)) << r;
        EXPECT_TRUE(vazio.contains(QStringLiteral("GUIA DE CONSULTA")));
    }
}

TEST_F(Layouts, InternmentRequestCaptions)
{
    Tfrmguiasolicinternacao l;
    l.define(QStringLiteral("qrlconv"), QStringLiteral("BRADESCO SAUDE"));
    // The clinical indication spans two lines, and the second must still fall inside box c25.
    l.define(QStringLiteral("c25"), QStringLiteral("DOR EM HIPOCONDRIO\nHA 3 DIAS"));
    const QString arquivo = ws.path(QStringLiteral("internacao.pdf"));
    ASSERT_TRUE(l.exportapdf(arquivo));
    pdftest::Pdf pdf(arquivo);
    const QString t = pdf.text(0);
    for (const char* legenda :
         {"GUIA DE SOLICITAÇÃO", "DE INTERNAÇÃO", "2-N.", "7-Número da Carteria",
          "11-Número do Cartão Nacional de Saúde", "Dados do Contratado Solicitado/Dados da Internação",
          "E-Eletiva U-Urgência/Emergência", "24-Regime de Internação", "29-Indicação de Acidente", "33-CID 10(4)",
          "Procedimentos Solicitados", "35-Código do Procedimento", "38-Qdte.Aut", "OPM Solicitados", "43-Qdte.Aut",
          "45-Data Provável de Admissão Hospitalar", "50-CNES", "51-Observação",
          "54-Data e Assinatura do Responsável pela Autorização"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(legenda))) << legenda;
    // Boxes c23 and c28 print their fixed values without being defined.
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("c23"), QStringLiteral("1"))) << "box 24 is fixed";
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("c28"), QStringLiteral("9"))) << "box 29 is fixed";
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("c25"), QStringLiteral("HA 3 DIAS")));
    EXPECT_TRUE(dentro(pdf, l, QStringLiteral("qrlconv"), QStringLiteral("BRADESCO SAUDE")));
}

TEST_F(Layouts, InsurersOwnForms)
{
    // The plans' logos are picture files named in the workstation settings.
    QImage azul(80, 80, QImage::Format_RGB32);
    azul.fill(Qt::blue);
    ASSERT_TRUE(azul.save(ws.path(QStringLiteral("plamta.png"))));
    // Only PLAMTA gets a logo file, named in the workstation setting.
    os::setWorkstationSetting(QStringLiteral("guias/logoplamta"), ws.path(QStringLiteral("plamta.png")));
    // Each case is a layout factory, the values to define, the captions expected and whether a
    // logo must show.
    struct Caso {
        std::function<std::unique_ptr<guia::Layout>()> cria;
        std::vector<std::pair<const char*, const char*>> valores;
        QStringList legendas;
        bool logo;
    };
    const Caso casos[] = {
        {[] { return std::make_unique<Tfrmplamta>(); },
         {{"pac", "JOSE DA SILVA"},
          {"cond", "Segurado"},
          {"proced", "31009336,40304361"},
          {"mat", "445566"},
          {"nasc", "01/02/1960"},
          {"estab", "HOSPITAL SAO LUCAS"},
          {"sexo", "Masculino"},
          {"carater", "Urgência"},
          {"data", "10/12/2026"},
          {"tipo", "Cirúrgica"},
          {"TX", "PACIENTE COM COLELITIASE"}},
         {QStringLiteral("IAPEP"), QString::fromUtf8("INSTITUTO DE ASSISTÊNCIA E PREVIDÊNCIA DO ESTADO DO PIAUÍ"),
          QString::fromUtf8("PLAMTA DIVISÃO DE SEGURO SAÚDE"), QString::fromUtf8("GUIA DE INTERNAÇÃO"),
          QString::fromUtf8("ESTABELECIMENTO DE SAÚDE"), QString::fromUtf8("Matrícula No."),
          QStringLiteral("Assinatura do Diretor do DSS"), QStringLiteral("______/_______/___________")},
         true},
        {[] { return std::make_unique<Tfrmplante>(); },
         {{"pac", "JOSE DA SILVA"},
          {"tit", "MARIA DA SILVA"},
          {"diag", "COLELITIASE"},
          {"proced", "31009336"},
          {"mat", "7788"},
          {"sexo", "Masculino"},
          {"carater", "Eletivo"},
          {"tipo", "Médica"}},
         {QStringLiteral("PLANTE"), QString::fromUtf8("ESTADO DO PIAUÍ"), QStringLiteral("Nome do Titular"),
          QString::fromUtf8("Diagnóstico"), QStringLiteral("Auditoria"), QStringLiteral("Para uso do hospital"),
          QStringLiteral("Data de alta"), QString::fromUtf8("Assinatura do segurado ou responsável")},
         false},
        {[] { return std::make_unique<Tfrmiapepsaude>(); },
         {{"n1", "CLINICA TESTE"},
          {"n4", "CNPJ 11222333000181"},
          {"pac", "JOSE DA SILVA"},
          {"mat", "7788"},
          {"endereco", "RUA A, 1"},
          {"data", "10/12/2026"},
          {"md1", "DRA. ANA SOUZA"},
          {"md4", "CRM-SP 123456"},
          {"TX1", "FRATURA DE PUNHO"}},
         {QStringLiteral("Exame Especializado e Terapia Eletiva"), QString::fromUtf8("IDENTIFICAÇÃO DO PACIENTE"),
          QString::fromUtf8("ATENDIMENTO DE URGÊNCIA"), QStringLiteral("Data do Atendimento:")},
         false},
    };
    // The counter gives each case its own file, plano1.pdf to plano3.pdf.
    int n = 0;
    for (const Caso& c : casos) {
        auto l = c.cria();
        for (const auto& [campo, valor] : c.valores)
            l->define(QString::fromLatin1(campo), QString::fromUtf8(valor));
        const QString arquivo = ws.path(QStringLiteral("plano%1.pdf").arg(++n));
        ASSERT_TRUE(l->exportapdf(arquivo));
        pdftest::Pdf pdf(arquivo);
        const QString t = pdf.text(0);
        for (const QString& legenda : c.legendas)
            EXPECT_TRUE(t.contains(legenda)) << legenda.toStdString();
        // For a list such as "31009336,40304361", only the part before the first comma is looked
        // for inside its place.
        for (const auto& [campo, valor] : c.valores)
            EXPECT_TRUE(
                dentro(pdf, *l, QString::fromLatin1(campo), QString::fromUtf8(valor).section(QLatin1Char(','), 0, 0)))
                << campo;
        if (c.logo) {
            const QColor cor = corem(pdf, caixade(*l, QStringLiteral("logo")).center());
            EXPECT_GT(cor.blue(), 200);
            EXPECT_LT(cor.red(), 80);
        } else {
            // Forms without a logo file leave this point of the page white.
            EXPECT_EQ(corem(pdf, QPointF(2.25, 2.0)), QColor(Qt::white)) << "no logo file, no picture";
        }
    }
}

// A guide that cannot be written as PDF says where and why, as the other report windows do.
TEST_F(Layouts, AGuideThatCannotBeWrittenSaysSo)
{
    // Register 1 gives the guide a line to print.
    sessao().retcodigo = QStringLiteral("1");
    Tfrmrelguiaconsulta l;
    // The folders in this path do not exist, so the PDF cannot be written.
    const QString arquivo = ws.path(QStringLiteral("nao/existe/consulta.pdf"));
    // Messages from the setup are dropped, so only the export's own message is counted.
    user.messages.clear();
    EXPECT_FALSE(l.exportapdf(arquivo));
    EXPECT_FALSE(QFile::exists(arquivo));
    ASSERT_EQ(user.messages.size(), 1) << user.messages.join(QLatin1Char('|')).toStdString();
    // The message is the fixed prefix, the path, ": " and then the reason.
    EXPECT_TRUE(user.messages.first().startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + ": "))
        << user.messages.first().toStdString();
}

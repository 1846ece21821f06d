// The requisitions and SUS guides on the text device: each layout against its reviewed transcript,
// the rows that move, the codes that choose a layout, and the pages read back from PDF files.
#include "consultation/requisicoes/folhasrequisicao.h"
#include "foundation/regras/sessao.h"
#include "platform/os/settings.h"
#include "platform/print/textdevice.h"
#include "support/databases.h"
#include "support/pdf.h"
#include "support/qtprint.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

using requisicoes::Folha;

namespace {

// Renders each requisition and SUS guide layout through requisicoes::escreve onto a
// print::TextDevice, then checks the result as text and as PDF. exemplo builds one fixed Folha and
// transcricao renders it to a transcript. linhas and linhade strip the font marks and find the
// 1-based row of a text, so most checks are row numbers. The fixture works inside a workspace
// directory and sets the session's company fields and the workstation's hospital settings, which
// the form headers print. kLayouts lists the 17 layouts whose transcripts are compared with stored
// ones.
const QStringList kLayouts{QStringLiteral("requisicao01"), QStringLiteral("requisicao02"),
                           QStringLiteral("requisicao03"), QStringLiteral("requisicao04"),
                           QStringLiteral("requisicao05"), QStringLiteral("requisicao06"),
                           QStringLiteral("requisicao07"), QStringLiteral("requisicao08"),
                           QStringLiteral("requisicao09"), QStringLiteral("requisicao10"),
                           QStringLiteral("requisicao12"), QStringLiteral("requisicaocx"),
                           QStringLiteral("guiasus01"),    QStringLiteral("guiasus02"),
                           QStringLiteral("guiasus03"),    QStringLiteral("guiasus04"),
                           QStringLiteral("guiasus05")};

// Every test starts from this Folha. The name has two leading blanks and a trailing convenio text,
// so trimming and the 32-character cut are visible. The stamp has two lines, and the three exams
// put TSH on row 13 of requisicao01.
Folha exemplo()
{
    Folha f;
    f.nome = QStringLiteral("  MARIA DAS DORES CONCEICAO DE ALMEIDA PRADO   Conv.: SUS");
    f.carimbo = {QStringLiteral("DRA. ANA SOUZA"), QStringLiteral("CRM 12345-SP")};
    f.convenio = QStringLiteral("SUS");
    f.exames = {QStringLiteral("HEMOGRAMA COMPLETO"), QStringLiteral("GLICEMIA DE JEJUM"), QStringLiteral("TSH")};
    f.hoje = QDate(2026, 3, 5);
    f.usuario = QStringLiteral("ANA");
    f.cdatend = QStringLiteral("000001");
    f.data = QStringLiteral("05/03/2026");
    f.hora = QStringLiteral("09:30");
    f.queixa = {QStringLiteral("DOR TORACICA"), QStringLiteral("HA 2 DIAS")};
    f.historia = {QStringLiteral("INICIO SUBITO")};
    f.exame = {QStringLiteral("PA 150X90"), QStringLiteral("FC 88")};
    f.cid = QStringLiteral("I10");
    f.nomecid = QStringLiteral("HIPERTENSAO ESSENCIAL (PRIMARIA)");
    f.procedimento = QStringLiteral("0301010072");
    f.nomeprocedimento = QStringLiteral("CONSULTA MEDICA EM ATENCAO ESPECIALIZADA");
    f.endereco = QStringLiteral("RUA DAS FLORES, 10");
    f.bairro = QStringLiteral("CENTRO");
    f.cidade = QStringLiteral("CAMPINAS");
    f.uf = QStringLiteral("SP");
    f.cep = QStringLiteral("13010000");
    f.nascimento = QDate(1980, 1, 2);
    return f;
}

// Sets the layout's font family before begin, then writes the page. The transcript is read without
// calling end, so no destination or output file is involved.
QString transcricao(const QString& layout, const Folha& f)
{
    print::TextDevice d;
    d.setFamily(requisicoes::fonte(layout));
    d.begin();
    requisicoes::escreve(layout, d, f);
    return d.transcript();
}

// The rows of a transcript without the font marks; row 1 is index 0.
QStringList linhas(const QString& t)
{
    QString s = t;
    // Removes every {…} font mark, each one up to its first closing brace, so column counts see
    // only printed characters. Splitting on newline leaves one extra empty element after a
    // trailing newline, which is why 69 rows give 70 entries.
    s.remove(QRegularExpression(QStringLiteral("\\{[^}]*\\}")));
    return s.split(QLatin1Char('\n'));
}

// The 1-based row holding a text, or 0.
int linhade(const QStringList& l, const QString& texto)
{
    // Returns the first row that contains the text as a substring; for example, a match at index
    // 11 gives 12. Zero differs from every real row, so an absent text fails any row expectation.
    for (int i = 0; i < l.size(); ++i)
        if (l.at(i).contains(texto))
            return i + 1;
    return 0;
}

class Folhas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current directory is saved and switched to the workspace, and TearDown switches
        // back, so each test leaves the process where it found it.
        m_anterior = QDir::currentPath();
        QDir::setCurrent(ws.dir());
        // These company fields and workstation settings feed the headers: requisicao02 prints the
        // address as "AV BRASIL,100" on row 5, and requisicaocx prints the hospital name on row 7.
        Sessao& s = sessao();
        s.emprazao = QStringLiteral("CLINICA SAO LUCAS");
        s.empendereco = QStringLiteral("AV BRASIL");
        s.empnumero = QStringLiteral("100");
        s.empcidade = QStringLiteral("CAMPINAS");
        s.empcep = QStringLiteral("13010000");
        s.empuf = QStringLiteral("SP");
        os::setWorkstationSetting(QStringLiteral("requisicao/hospital"), QStringLiteral("HOSPITAL MODELO"));
        os::setWorkstationSetting(QStringLiteral("requisicao/hospitalendereco"),
                                  QStringLiteral("RUA UM, 1 - CENTRO - FONE 1111 FAX 2222"));
        os::setWorkstationSetting(QStringLiteral("requisicao/hospitalcnpj"),
                                  QStringLiteral("CNPJ 00.000.000/0001-00 CEP 13010000 hm@exemplo"));
        os::setWorkstationSetting(QStringLiteral("requisicao/cidade"), QStringLiteral("CAMPINAS (SP)"));
    }
    void TearDown() override { QDir::setCurrent(m_anterior); }

    testing_support::TestWorkspace ws;
    QString m_anterior;
};

}  // namespace

TEST_F(Folhas, EveryLayoutWritesItsReviewedTranscript)
{
    // Seventeen layouts in two modes, less the twelve requisitions in non-dot-matrix mode, give 22
    // transcripts, named for example guiasus01.txt and guiasus01-semmatricial.txt.
    for (const QString& layout : kLayouts) {
        for (const bool matricial : {true, false}) {
            Folha f = exemplo();
            f.matricial = matricial;
            // prm17 is fixed at 3 so the stored transcripts include the rows it moves, such as
            // guiasus02's name on row 12 instead of 9.
            f.prm17 = 3;
            // Only the guides know the dot-matrix box.
            if (!matricial && !layout.startsWith(QLatin1String("guiasus")))
                continue;
            const QString nome = layout + (matricial ? QString() : QStringLiteral("-semmatricial")) + ".txt";
            const QString t = transcricao(layout, f);
            const auto lido = testing_support::golden(QStringLiteral("tests/consultation/requisicoes/golden"), nome,
                                                      t.toUtf8(), "CLINICA_GRAVA_GOLDEN");
            // When golden gives back no stored bytes, the comparison is skipped; otherwise the
            // transcript must equal the decoded stored text exactly.
            if (lido)
                EXPECT_EQ(t, QString::fromUtf8(*lido)) << nome.toStdString();
        }
    }
}

TEST_F(Folhas, RowsWhereTheFormsHaveThem)
{
    struct Caso {
        QString layout;
        bool matricial;
        double prm17;
        QString texto;
        int linha;
    };
    // Each case renders exemplo() with its own mode and prm17 and expects the first row holding
    // the text. Without the dot-matrix box, guiasus01 moves its header from row 1 to 4 and the
    // stamp from 47 to 54. With prm17 at 3, guiasus02 moves the name from row 9 to 12; 3.7 acts as
    // 3 and -2 acts as 0.
    const Caso casos[] = {
        {QStringLiteral("guiasus01"), true, 0, QStringLiteral("Usu: ANA  Cd.Atd: 000001"), 1},
        {QStringLiteral("guiasus01"), true, 0, QStringLiteral("DRA. ANA SOUZA"), 47},
        {QStringLiteral("guiasus01"), false, 0, QStringLiteral("Usu: ANA  Cd.Atd: 000001"), 4},
        {QStringLiteral("guiasus01"), false, 0, QStringLiteral("INICIO SUBITO"), 35},
        {QStringLiteral("guiasus01"), false, 0, QStringLiteral("DRA. ANA SOUZA"), 54},
        {QStringLiteral("guiasus05"), true, 0, QStringLiteral("DRA. ANA SOUZA"), 52},
        {QStringLiteral("guiasus05"), true, 0, QStringLiteral("I10"), 42},
        {QStringLiteral("guiasus02"), true, 0, QStringLiteral("MARIA DAS DORES CONCEI"), 9},
        {QStringLiteral("guiasus02"), true, 3, QStringLiteral("MARIA DAS DORES CONCEI"), 12},
        {QStringLiteral("guiasus02"), true, 3, QStringLiteral("DRA. ANA SOUZA"), 58},
        {QStringLiteral("guiasus02"), true, 3.7, QStringLiteral("MARIA DAS DORES CONCEI"), 12},
        {QStringLiteral("guiasus02"), true, -2, QStringLiteral("MARIA DAS DORES CONCEI"), 9},
        {QStringLiteral("guiasus02"), false, 0, QStringLiteral("PA 150X90"), 37},
        {QStringLiteral("guiasus02"), false, 0, QStringLiteral("DOR TORACICA"), 22},
        {QStringLiteral("guiasus03"), false, 3, QStringLiteral("MARIA DAS DORES CONCEI"), 11},
        {QStringLiteral("guiasus03"), true, 0, QStringLiteral("Cd.Atd: 000001 Usu: ANA"), 56},
        {QStringLiteral("guiasus04"), true, 0, QStringLiteral("DN: 02/01/1980"), 19},
        {QStringLiteral("guiasus04"), true, 0, QStringLiteral("CRM 12345-SP"), 65},
        {QStringLiteral("requisicao01"), true, 0, QString::fromUtf8("REQUISIÇÃO DE EXAMES"), 5},
        {QStringLiteral("requisicao01"), true, 0, QStringLiteral("TSH"), 13},
        {QStringLiteral("requisicao06"), true, 0, QStringLiteral("Sr(a). "), 10},
        {QStringLiteral("requisicao06"), true, 0, QString::fromUtf8("REQUISIÇÃO DE EXAMES"), 12},
        {QStringLiteral("requisicao02"), true, 0, QStringLiteral("AV BRASIL,100"), 5},
        {QStringLiteral("requisicaocx"), true, 0, QStringLiteral("HOSPITAL MODELO"), 7},
    };
    for (const Caso& c : casos) {
        Folha f = exemplo();
        f.matricial = c.matricial;
        f.prm17 = c.prm17;
        EXPECT_EQ(linhade(linhas(transcricao(c.layout, f)), c.texto), c.linha)
            << c.layout.toStdString() << " " << c.texto.toStdString();
    }
}

TEST_F(Folhas, SeventhLinesBlankLinesAndMissingValues)
{
    // Seven complaint lines and six stamp lines go past what guiasus04 prints. The sixth complaint
    // lands on row 32, while the seventh and the sixth stamp line do not appear. The null birth
    // date and the cleared CID test the missing-value cases.
    Folha f = exemplo();
    f.queixa = {QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3"), QStringLiteral("L4"),
                QStringLiteral("L5"), QStringLiteral("L6"), QStringLiteral("L7")};
    f.carimbo = {QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3"),
                 QStringLiteral("C4"), QStringLiteral("C5"), QStringLiteral("C6")};
    f.nascimento = QDate();
    f.cid.clear();
    const QStringList l = linhas(transcricao(QStringLiteral("guiasus04"), f));
    EXPECT_EQ(linhade(l, QStringLiteral("L6")), 32);
    EXPECT_EQ(linhade(l, QStringLiteral("L7")), 0);
    EXPECT_EQ(linhade(l, QStringLiteral("C6")), 0);
    EXPECT_EQ(l.size(), 70) << "69 rows and the end of the last one";
    // Nothing after "DN: " without a birth date; the CID name in full width and nothing after it.
    EXPECT_TRUE(l.at(18).endsWith(QStringLiteral("DN: "))) << l.at(18).toStdString();
    // Row 52 holds 12 blanks, the 32-character CID name, then 41 - 32 + 15 = 24 blanks, 68
    // characters in all; with the CID cleared, nothing else follows.
    EXPECT_EQ(l.at(51), QString(12, QLatin1Char(' ')) + QStringLiteral("HIPERTENSAO ESSENCIAL (PRIMARIA)") +
                            QString(41 - 32 + 15, QLatin1Char(' ')));

    // A requisition prints exactly the exam lines it has, then straight on to its blank lines; a
    // two-line stamp gives three lines of indent only.
    Folha r = exemplo();
    // The empty middle exam is skipped rather than printed as a blank row, so B follows A on rows
    // 11 and 12, and row 13 is empty.
    r.exames = {QStringLiteral("A"), QString(), QStringLiteral("B")};
    const QStringList q = linhas(transcricao(QStringLiteral("requisicao01"), r));
    EXPECT_EQ(q.at(10), QString(7, QLatin1Char(' ')) + QStringLiteral("A"));
    EXPECT_EQ(q.at(11), QString(7, QLatin1Char(' ')) + QStringLiteral("B"));
    EXPECT_EQ(q.at(12), QString());
    // linhade is 1-based, so q.at(carimbo) is the row after the first stamp line. carimbo + 1 and
    // carimbo + 3 index the second and fourth rows below it, each expected to be 90 blanks.
    const int carimbo = linhade(q, QStringLiteral("DRA. ANA SOUZA"));
    EXPECT_EQ(q.at(carimbo + 1), QString(90, QLatin1Char(' ')));
    EXPECT_EQ(q.at(carimbo + 3), QString(90, QLatin1Char(' ')));
    // The name is trimmed and cut to 32 characters.
    EXPECT_TRUE(q.at(6).endsWith(QStringLiteral("Sr(a). MARIA DAS DORES CONCEICAO DE ALM")));
}

TEST_F(Folhas, CodesChooseTheLayouts)
{
    // Codes are matched as two-character strings, and several can share a layout: 02, 35 and 66
    // all give requisicao02. An unlisted code such as 11, the empty code and the unpadded "1" all
    // give an empty layout name.
    const std::pair<const char*, const char*> requisicoes[] = {{"01", "requisicao01"},
                                                               {"02", "requisicao02"},
                                                               {"35", "requisicao02"},
                                                               {"66", "requisicao02"},
                                                               {"08", "requisicao03"},
                                                               {"10", "requisicao04"},
                                                               {"05", "requisicao05"},
                                                               {"38", "requisicao06"},
                                                               {"55", "requisicao07"},
                                                               {"30", "requisicao08"},
                                                               {"44", "requisicao09"},
                                                               {"60", "requisicao10"},
                                                               {"20", "requisicao12"},
                                                               {"67", "requisicao12"},
                                                               {"11", ""},
                                                               {"", ""},
                                                               {"1", ""}};
    for (const auto& [codigo, layout] : requisicoes)
        EXPECT_EQ(requisicoes::requisicaodocodigo(QString::fromLatin1(codigo)), QString::fromLatin1(layout)) << codigo;
    // The guide table maps codes to the five guides in the same way; 07 and the empty code give no
    // guide.
    const std::pair<const char*, const char*> guias[] = {{"01", "guiasus01"}, {"02", "guiasus02"},
                                                         {"08", "guiasus03"}, {"20", "guiasus03"},
                                                         {"10", "guiasus04"}, {"35", "guiasus04"},
                                                         {"55", "guiasus04"}, {"38", "guiasus05"},
                                                         {"07", ""},          {"", ""}};
    for (const auto& [codigo, layout] : guias)
        EXPECT_EQ(requisicoes::guiasusdocodigo(QString::fromLatin1(codigo)), QString::fromLatin1(layout)) << codigo;
    // The hospital check is case-sensitive and needs at least "MQRT HOSPI". That text and longer
    // ones are accepted; the lowercase form and "MQRT HOSP" are not.
    EXPECT_TRUE(requisicoes::usarequisicaohospital(QStringLiteral("MQRT HOSPITAL E MATERNIDADE")));
    EXPECT_TRUE(requisicoes::usarequisicaohospital(QStringLiteral("MQRT HOSPI")));
    EXPECT_FALSE(requisicoes::usarequisicaohospital(QStringLiteral("mqrt hospital")));
    EXPECT_FALSE(requisicoes::usarequisicaohospital(QStringLiteral("MQRT HOSP")));
}

TEST_F(Folhas, PagesReadBackInEachTypeface)
{
    struct Caso {
        QString layout;
        QString acima, abaixo;
    };
    const Caso casos[] = {
        {QStringLiteral("requisicao01"), QString::fromUtf8("REQUISIÇÃO DE EXAMES"), QStringLiteral("HEMOGRAMA")},
        {QStringLiteral("requisicao03"), QString::fromUtf8("REQUISIÇÃO DE EXAMES"), QStringLiteral("HEMOGRAMA")},
        {QStringLiteral("guiasus01"), QStringLiteral("DOR TORACICA"), QStringLiteral("DRA. ANA SOUZA")},
        {QStringLiteral("requisicaocx"), QStringLiteral("HOSPITAL MODELO"), QStringLiteral("FAX 2222")},
    };
    // Each page is written first and only then given a PDF destination, before end(). end() must
    // return true before the file is opened and its page count checked.
    for (const Caso& c : casos) {
        print::TextDevice d;
        d.setFamily(requisicoes::fonte(c.layout));
        d.begin();
        requisicoes::escreve(c.layout, d, exemplo());
        const QString arquivo = ws.dir() + QStringLiteral("/") + c.layout + QStringLiteral(".pdf");
        d.setDestination(print::TextDevice::Destination::Pdf, arquivo);
        ASSERT_TRUE(d.end());
        const pdftest::Pdf pdf(arquivo);
        ASSERT_EQ(pdf.pages(), 1) << c.layout.toStdString();
        // find returns an optional box on page 0. A smaller top means higher on the page, so the
        // first text must sit above the second.
        const auto a = pdf.find(0, c.acima);
        const auto b = pdf.find(0, c.abaixo);
        ASSERT_TRUE(a && b) << c.layout.toStdString();
        EXPECT_LT(a->top(), b->top()) << c.layout.toStdString();
        // Indents are blanks of the font: the exam line starts to the right of the page's edge.
        EXPECT_GT(b->left(), 1.0) << c.layout.toStdString();
        // requisicaocx prints its header line at 22 points, so that text's box must be more than
        // 1.8 times as tall as the body text's.
        if (c.layout == QLatin1String("requisicaocx"))
            EXPECT_GT(a->height(), b->height() * 1.8) << "the 22-point line";
    }
}

TEST_F(Folhas, ALongRowGoesOnOnTheNextAndPushesTheRestDown)
{
    // Renders guiasus01 to a named PDF and returns the top of the history line "INICIO SUBITO", or
    // -1 when it is not found, which the ASSERT_GT on the short form catches.
    auto topo = [this](const Folha& f, const QString& nome) {
        print::TextDevice d;
        d.setFamily(requisicoes::fonte(QStringLiteral("guiasus01")));
        d.begin();
        requisicoes::escreve(QStringLiteral("guiasus01"), d, f);
        const QString arquivo = ws.dir() + QStringLiteral("/") + nome;
        d.setDestination(print::TextDevice::Destination::Pdf, arquivo);
        EXPECT_TRUE(d.end());
        const pdftest::Pdf pdf(arquivo);
        const auto r = pdf.find(0, QStringLiteral("INICIO SUBITO"));
        return r ? r->top() : -1.0;
    };
    Folha longa = exemplo();
    // Two hundred X characters overflow the first complaint row, so the text continues on the next
    // row and every later row, including the history line, moves down by one.
    longa.queixa[0] = QString(200, QLatin1Char('X'));
    const double curto = topo(exemplo(), QStringLiteral("curta.pdf"));
    const double comprido = topo(longa, QStringLiteral("longa.pdf"));
    ASSERT_GT(curto, 0);
    // One more row of 9-point Courier, about 0.37 cm.
    EXPECT_NEAR(comprido - curto, 0.37, 0.08);
}

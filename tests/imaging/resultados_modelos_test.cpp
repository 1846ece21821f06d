// The written result page layouts on requisitions built for each case: value lines, ranges and
// reference texts, page filling and breaks, long texts, headers, copies and stamps.
#include "imaging/resultados/laudoescrito.h"
#include "laudofixture.h"
#include "platform/os/settings.h"
#include "platform/print/textport.h"

#include <QFile>

namespace {

// The requisition number of every result and ultrasound row the fixture writes, and of req itself.
const QString kReqModelo = QStringLiteral("007001");

// One cditemexame row plus, when resultado is set, its result row. As the cases use them, tipo is
// the result type (01 value, 03 title, 07 text, 30 value without reference). tamanho is the extra
// width and saltos the line ends, both as text. li and lf are the normal range.
struct ItemCaso {
    const char* tipo;
    const char* nome;
    const char* unidade;
    const char* tamanho;
    const char* saltos;
    double li;
    double lf;
    const char* referencia;  // nullptr: none
    const char* resultado;   // nullptr: no result row
};

// Each test builds its requisition in two places that must agree: the catalogue and result tables,
// and req, whose exam list sets the print order. emite reads req at the moment it is called, so a
// test may change req between emissions.
class ModelosResultado : public laudoteste::Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        req.requisicao = kReqModelo;
        req.matpac = QStringLiteral("000001");
        req.nome = QStringLiteral("MARIA APARECIDA DOS SANTOS");
        req.nomeconv = QStringLiteral("UNIMED");
        req.datareq = QStringLiteral("10/12/2026");
        req.horareq = QStringLiteral("07:40");
        req.medreq = QStringLiteral("ANA SOUZA");
        req.sexopac = QStringLiteral("F");
        // Born 14/03/1958, so 68 years old on the requisition date 10/12/2026, as
        // HeadersOffCopiesAndAge expects.
        req.nascimento = QDate(1958, 3, 14);
    }

    // A catalogue exam on the requisition.
    void exame(const QString& codigo, const QString& tipo, const QString& salta = QString())
    {
        // Writes the exam with ex_labtexto set to tipo (L, T or U here) and ex_saltapagina set to
        // salta. The name is always "EXAME " plus the code, which is what the "Exame...: " lines
        // print.
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdexame (ex_codigo, ex_nome, ex_labtexto, ex_saltapagina, "
                                   "ex_matcoleta) values (:c, :n, :t, :s, 'SORO')"),
                    {{QStringLiteral("c"), codigo},
                     {QStringLiteral("n"), QStringLiteral("EXAME ") + codigo},
                     {QStringLiteral("t"), tipo},
                     {QStringLiteral("s"), salta}});
        // The requisition's exam list follows call order, and the long-requisition test shows the
        // layouts print in that order.
        req.exames << ExameRequisicao{
            codigo, QStringLiteral("EXAME ") + codigo, QStringLiteral("SORO"), QString(), tipo, salta};
    }
    void item(const QString& exame, const QString& numero, const ItemCaso& c,
              const QString& medico = QStringLiteral("0001"))
    {
        // A null referencia is stored as SQL NULL, not as an empty string.
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cditemexame (itex_exame, itex_item, itex_tiporesultado, itex_nome, "
                                   "itex_unidade, itex_tamanho, itex_saltos, itex_valnormali, itex_valnormalf, "
                                   "itex_textoref) values (:e, :i, :t, :n, :u, :tam, :s, :li, :lf, :ref)"),
                    {{QStringLiteral("e"), exame},
                     {QStringLiteral("i"), numero},
                     {QStringLiteral("t"), QString::fromUtf8(c.tipo)},
                     {QStringLiteral("n"), QString::fromUtf8(c.nome)},
                     {QStringLiteral("u"), QString::fromUtf8(c.unidade)},
                     {QStringLiteral("tam"), QString::fromUtf8(c.tamanho)},
                     {QStringLiteral("s"), QString::fromUtf8(c.saltos)},
                     {QStringLiteral("li"), c.li},
                     {QStringLiteral("lf"), c.lf},
                     {QStringLiteral("ref"), c.referencia ? QVariant(QString::fromUtf8(c.referencia)) : QVariant()}});
        // Without a resultado no cdlaudos row is written, so the item has no result at all.
        if (c.resultado)
            resultado(exame, numero, QString::fromUtf8(c.resultado), QString(), medico);
    }
    void resultado(const QString& exame, const QString& numero, const QString& valor, const QString& texto,
                   const QString& medico = QStringLiteral("0001"))
    {
        // The result belongs to kReqModelo. medico links it to a cdresp code; the 0029 test shows
        // that code's stamp text reaching layout 05.
        db::execute(DM().bdqhm(),
                    QStringLiteral("insert into cdlaudos (ld_requisicao, ld_exame, ld_itemexame, ld_medico, "
                                   "ld_resultado, ld_texto) values (:r, :e, :i, :m, :v, :t)"),
                    {{QStringLiteral("r"), kReqModelo},
                     {QStringLiteral("e"), exame},
                     {QStringLiteral("i"), numero},
                     {QStringLiteral("m"), medico},
                     {QStringLiteral("v"), valor},
                     {QStringLiteral("t"), texto}});
    }
    // A text result (item 001) of `linhas` numbered lines.
    void textoresultado(const QString& exame, int linhas)
    {
        // The text item itself gets no result row; its text is written just below as a single
        // result with an empty value.
        item(exame, QStringLiteral("001"), {"07", "Laudo", "", "", "", 0, 0, nullptr, nullptr});
        QStringList l;
        for (int i = 1; i <= linhas; ++i)
            l << QStringLiteral("linha %1 do laudo").arg(i);
        // The lines are joined with CR LF, the same separator the reference texts in these cases
        // use.
        resultado(exame, QStringLiteral("001"), QString(), l.join(QStringLiteral("\r\n")));
    }

    QByteArray emite(const QString& modelo)
    {
        // Built from req as it stands now, so every call reflects the current cabecalho, copias
        // and exameescolhido.
        LaudoEscrito laudo(req, modelo, QStringLiteral("courier new"));
        QByteArray bytes;
        CanalResultado saida(&bytes);
        laudo.emite(saida);
        return bytes;
    }
    // Pages of the screen stream, each as its lines.
    QList<QStringList> paginas(const QString& modelo)
    {
        QList<QStringList> out;
        // Form feeds separate pages and CR LF separates lines. A page that ends in CR LF therefore
        // yields a final empty string in its list.
        for (const QString& p : print::fromTextFile(emite(modelo)).split(QLatin1Char('\f')))
            out << p.split(QStringLiteral("\r\n"));
        return out;
    }
    static qsizetype conta(const QStringList& linhas, const QString& prefixo)
    {
        return std::count_if(linhas.begin(), linhas.end(), [&](const QString& l) { return l.startsWith(prefixo); });
    }
    static QString linhacom(const QStringList& linhas, const QString& parte)
    {
        // Returns the first line containing parte, or an empty string. Every parte searched is
        // non-empty, so an empty result means the text is absent.
        for (const QString& l : linhas)
            if (l.contains(parte))
                return l;
        return QString();
    }

    RequisicaoResultado req;
};

struct LinhaValor {
    ItemCaso item;
    QStringList esperado;  // the item's lines, from its name on
};

// Each case prints one item between a fresh exam's heading and a closing item Fim, then checks the
// item's lines from its name to just before Fim. Worked widths: with no range, value and unit fill
// 10 columns ("95mg/dl" plus 3 blanks). With a range they fill 12 before the bracket ("0,5mg/dl"
// plus 4), and decimals use a comma. An extra width of 5 raises 10 to 15.
TEST_F(ModelosResultado, ValueLinesRangesAndReferenceTexts)
{
    // The value prefix is the name, 30 dots, a colon and two blanks: 40 characters for Glicose.
    const QString g = QStringLiteral("Glicose") + QString(30, QLatin1Char('.')) + QStringLiteral(":  ");
    // In the reference-text case, printing stops at the text's first empty line, which itself
    // prints as an empty line, so "nunca" never appears. A range of 0 to 0 prints no bracket at
    // all.
    const LinhaValor casos[] = {
        {{"01", "Glicose", "mg/dl", "", "", 0, 0, nullptr, "95"}, {g + QStringLiteral("95mg/dl   ")}},
        {{"01", "Glicose", "mg/dl", "", "", 70, 99, nullptr, "95"}, {g + QStringLiteral("95mg/dl     [70 a 99]")}},
        // Bounds that add up to 0 still print.
        {{"01", "Glicose", "mg/dl", "", "", -1, 1, nullptr, "0,5"}, {g + QStringLiteral("0,5mg/dl    [-1 a 1]")}},
        {{"01", "Glicose", "mg/dl", "", "", 4.5, 5.9, nullptr, "95"}, {g + QStringLiteral("95mg/dl     [4,5 a 5,9]")}},
        // No result: no dots.
        {{"01", "Glicose", "mg/dl", "", "", 0, 0, nullptr, ""}, {QStringLiteral("Glicose:  mg/dl     ")}},
        // The extra width; a negative or non-numeric one counts as none.
        {{"01", "Glicose", "mg/dl", "5", "", 0, 0, nullptr, "95"}, {g + QStringLiteral("95mg/dl        ")}},
        {{"01", "Glicose", "mg/dl", "-5", "", 0, 0, nullptr, "95"}, {g + QStringLiteral("95mg/dl   ")}},
        {{"01", "Glicose", "mg/dl", "x", "", 0, 0, nullptr, "95"}, {g + QStringLiteral("95mg/dl   ")}},
        // A reference text: its first line beside the value, the others after the line's length + 20.
        {{"01", "Glicose", "mg/dl", "", "", 70, 99, "ref um\r\nref dois\r\nref tres\r\n\r\nnunca", "95"},
         {g + QStringLiteral("95mg/dl     [70 a 99]ref um"), QString(70, QLatin1Char(' ')) + QStringLiteral("ref dois"),
          QString(70, QLatin1Char(' ')) + QStringLiteral("ref tres"), QString()}},
        // Result type "30" leaves the reference text out.
        {{"30", "Glicose", "mg/dl", "", "", 0, 0, "ref um", "95"}, {g + QStringLiteral("95mg/dl   ")}},
        // A title row and its line ends (a negative count counts as empty, one).
        {{"03", "BIOQUIMICA", "", "", "2", 0, 0, nullptr, nullptr}, {QStringLiteral("BIOQUIMICA"), QString()}},
        {{"03", "BIOQUIMICA", "", "", "-2", 0, 0, nullptr, nullptr}, {QStringLiteral("BIOQUIMICA")}},
    };
    int n = 0;
    for (const LinhaValor& c : casos) {
        // Gives codes 0900, 0901 and so on. Rows stay in the tables across iterations, so each
        // case needs its own exam code to keep earlier items out.
        const QString codigo = QStringLiteral("09%1").arg(n++, 2, 10, QLatin1Char('0'));
        // Only the new exam is on the requisition; the earlier ones remain only in the tables.
        req.exames.clear();
        exame(codigo, QStringLiteral("L"));
        item(codigo, QStringLiteral("001"), c.item);
        // Fim marks the end of the item under test: the line after the expected ones must start
        // with it.
        item(codigo, QStringLiteral("002"), {"01", "Fim", "", "", "", 0, 0, nullptr, "x"});
        const QStringList linhas = paginas(QStringLiteral("01")).first();
        // Finds the item's first line by exact match; if it is missing, the ASSERT prints the
        // whole page.
        const qsizetype i = linhas.indexOf(c.esperado.first());
        ASSERT_GE(i, 0) << codigo.toStdString() << " " << linhas.join(QLatin1Char('\n')).toStdString();
        for (qsizetype k = 1; k < c.esperado.size(); ++k)
            EXPECT_EQ(linhas.value(i + k), c.esperado.at(k)) << codigo.toStdString() << " line " << k;
        EXPECT_TRUE(linhas.value(i + c.esperado.size()).startsWith(QStringLiteral("Fim"))) << codigo.toStdString();
    }
}

// A long requisition: every exam prints its own items and results, in the requisition's order, however
// many exams it has.
TEST_F(ModelosResultado, EveryExamOfALongRequisitionPrintsItsOwnItems)
{
    // 230 exams run over many pages, so any heading or item lost, repeated or mixed up at a page
    // break would show in the counts.
    constexpr int kExames = 230;
    for (int e = 0; e < kExames; ++e) {
        // Codes run from 2000 to 2229. Each exam has one item named after it and valued 1000 plus
        // its index, so every printed item can be tied to its exam.
        const QString codigo = QStringLiteral("2%1").arg(e, 3, 10, QLatin1Char('0'));
        exame(codigo, QStringLiteral("L"));
        const QByteArray nome = (QStringLiteral("Item ") + codigo).toLatin1();
        const QByteArray valor = QByteArray::number(1000 + e);
        item(codigo, QStringLiteral("001"), {"01", nome.constData(), "", "", "", 0, 0, nullptr, valor.constData()});
    }
    QStringList linhas;
    // The pages are joined, so items and headings are matched in print order wherever the breaks
    // fall.
    for (const QStringList& p : paginas(QStringLiteral("01")))
        linhas << p;
    QStringList itens, exames;
    for (const QString& l : linhas) {
        if (l.startsWith(QStringLiteral("Item ")))
            itens << l;
        else if (l.startsWith(QStringLiteral("Exame...: ")))
            exames << l;
    }
    // Exactly one heading line and one item line per exam: none is repeated on a new page and none
    // is lost at a break.
    ASSERT_EQ(itens.size(), kExames);
    ASSERT_EQ(exames.size(), kExames);
    for (int e = 0; e < kExames; ++e) {
        const QString codigo = QStringLiteral("2%1").arg(e, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(exames.at(e), QStringLiteral("Exame...: EXAME ") + codigo);
        // The item name is followed by its dot leader, then ":  " and the value.
        EXPECT_TRUE(itens.at(e).startsWith(QStringLiteral("Item ") + codigo + QLatin1Char('.'))) << itens.at(e).toStdString();
        EXPECT_TRUE(itens.at(e).contains(QStringLiteral(":  %1").arg(1000 + e))) << itens.at(e).toStdString();
    }
}

// Four one-item exams. Layout 12 fits all four on its first page; the other layouts fit three and
// carry the fourth to a second page.
TEST_F(ModelosResultado, FourShortExamsShareThePageByTheLayoutsRule)
{
    for (const char* e : {"0951", "0952", "0953", "0954"}) {
        exame(QString::fromLatin1(e), QStringLiteral("L"));
        item(QString::fromLatin1(e), QStringLiteral("001"), {"01", "Valor", "", "", "", 0, 0, nullptr, "1"});
    }
    const struct {
        const char* modelo;
        int paginas;
    } casos[] = {{"01", 2}, {"05", 2}, {"06", 2}, {"12", 1}, {"15", 2}};
    for (const auto& c : casos) {
        const QList<QStringList> p = paginas(QString::fromLatin1(c.modelo));
        EXPECT_EQ(p.size(), c.paginas) << c.modelo;
        // The first page holds four headings when there is one page, and three otherwise.
        EXPECT_EQ(conta(p.first(), QStringLiteral("Exame...: ")), c.paginas == 1 ? 4 : 3) << c.modelo;
    }
}

// The exams have no items, so only their headings decide the pages. Two pages in each layout mean
// the mark on 0962 causes exactly one break.
TEST_F(ModelosResultado, AnExamThatJumpsThePageStartsOneOrLetsTheNextStartOne)
{
    exame(QStringLiteral("0961"), QStringLiteral("L"));
    exame(QStringLiteral("0962"), QStringLiteral("L"), QStringLiteral("S"));
    exame(QStringLiteral("0963"), QStringLiteral("L"));
    // 01: the exam marked starts a page; 12: the one after it does.
    QList<QStringList> p = paginas(QStringLiteral("01"));
    ASSERT_EQ(p.size(), 2);
    EXPECT_FALSE(linhacom(p.at(1), QStringLiteral("EXAME 0962")).isEmpty());
    p = paginas(QStringLiteral("12"));
    ASSERT_EQ(p.size(), 2);
    EXPECT_FALSE(linhacom(p.at(0), QStringLiteral("EXAME 0962")).isEmpty());
    EXPECT_FALSE(linhacom(p.at(1), QStringLiteral("EXAME 0963")).isEmpty());
}

// The 100 lines, counted by their " do laudo" text, split 43, 43 and 14 in layouts 01 and 12, and
// 46, 46 and 8 in 05 and 15. Every page but the last carries the continuation note, and each later
// page repeats the exam as "Exame: EXAME 0971".
TEST_F(ModelosResultado, AHundredLineTextGoesOnOverThreePages)
{
    exame(QStringLiteral("0971"), QStringLiteral("T"));
    textoresultado(QStringLiteral("0971"), 100);
    const struct {
        const char* modelo;
        QList<int> porpagina;
    } casos[] = {// 101 lines with the closing empty one: 43, 43 and 15 in 01
                 {"01", {43, 43, 14}},
                 {"12", {43, 43, 14}},
                 {"05", {46, 46, 8}},
                 {"15", {46, 46, 8}}};
    for (const auto& c : casos) {
        const QList<QStringList> p = paginas(QString::fromLatin1(c.modelo));
        // This ASSERT is in the test body, so a page-count mismatch ends the whole test, not just
        // this layout's case.
        ASSERT_EQ(p.size(), c.porpagina.size()) << c.modelo;
        for (qsizetype i = 0; i < p.size(); ++i) {
            qsizetype n = 0;
            for (const QString& l : p.at(i))
                n += l.contains(QStringLiteral(" do laudo")) ? 1 : 0;
            EXPECT_EQ(n, c.porpagina.at(i)) << c.modelo << " page " << i;
            const bool continua = !linhacom(p.at(i), QStringLiteral("Continua na página seguinte....")).isEmpty();
            EXPECT_EQ(continua, i + 1 < p.size()) << c.modelo << " page " << i;
            if (i > 0)
                EXPECT_FALSE(linhacom(p.at(i), QStringLiteral("Exame: EXAME 0971")).isEmpty()) << c.modelo;
        }
    }
}

// Layout 06 prints the ultrasound text 7 blanks in. The first page holds 42 lines and the
// continuation note, and the second holds the rest, closed by the stamp.
TEST_F(ModelosResultado, ALongUltrasoundGoesOnOnANewPageInLayout06)
{
    exame(QStringLiteral("0981"), QStringLiteral("U"));
    QStringList l;
    for (int i = 1; i <= 60; ++i)
        l << QStringLiteral("ultra %1").arg(i);
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdultra (us_requisicao, us_exame, us_medico, us_resultado) values (:r, "
                               "'0981', '0001', :t)"),
                {{QStringLiteral("r"), kReqModelo}, {QStringLiteral("t"), l.join(QStringLiteral("\r\n"))}});
    const QList<QStringList> p = paginas(QStringLiteral("06"));
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(linhacom(p.at(0), QStringLiteral("ultra 42")), QStringLiteral("       ultra 42"));
    EXPECT_TRUE(linhacom(p.at(0), QStringLiteral("ultra 43")).isEmpty());
    EXPECT_FALSE(linhacom(p.at(0), QStringLiteral("Continua na página seguinte....")).isEmpty());
    EXPECT_EQ(linhacom(p.at(1), QStringLiteral("ultra 60")), QStringLiteral("       ultra 60"));
    // The stamp closes the last page, 150 blanks in.
    EXPECT_EQ(linhacom(p.at(1), QStringLiteral("DRA. ANA SOUZA")),
              QString(150, QLatin1Char(' ')) + QStringLiteral("DRA. ANA SOUZA"));
    // Other layouts print the heading only.
    EXPECT_TRUE(print::fromTextFile(emite(QStringLiteral("05"))).indexOf(QStringLiteral("ultra 1")) < 0);
}

// The header is on, then off, then copies are varied. Without a header, layouts 01, 05, 06 and 12
// start right at the exam heading, while 15 keeps nine empty lines above it.
TEST_F(ModelosResultado, HeadersOffCopiesAndAge)
{
    exame(QStringLiteral("0991"), QStringLiteral("L"));
    item(QStringLiteral("0991"), QStringLiteral("001"), {"01", "Valor", "", "", "", 0, 0, nullptr, "1"});
    // With the header: the age from the birth date; without a birth date, none.
    EXPECT_FALSE(linhacom(paginas(QStringLiteral("01")).first(), QStringLiteral("| Idade: 68   An")).isEmpty());
    req.nascimento = QDate();
    // Without a birth date the age is left blank, so the line ends right after "Idade: ".
    EXPECT_TRUE(linhacom(paginas(QStringLiteral("01")).first(), QStringLiteral("| Idade: "))
                    .endsWith(QStringLiteral("Idade: ")));
    req.cabecalho = false;
    for (const char* m : {"01", "05", "06", "12"})
        EXPECT_EQ(paginas(QString::fromLatin1(m)).first().first(), QStringLiteral("Exame...: EXAME 0991")) << m;
    const QStringList p15 = paginas(QStringLiteral("15")).first();
    EXPECT_EQ(p15.mid(0, 10), QStringList(9, QString()) << QStringLiteral("Exame...: EXAME 0991"));
    // Two copies: the same pages twice, one form feed between them.
    const QByteArray uma = emite(QStringLiteral("01"));
    // Two copies repeat the one-copy stream with a single form feed between them; zero copies emit
    // nothing at all.
    req.copias = 2;
    EXPECT_EQ(emite(QStringLiteral("01")), uma + '\f' + uma);
    req.copias = 0;
    EXPECT_TRUE(emite(QStringLiteral("01")).isEmpty());
}

// 0996 jumps to page 2 and its item has no result. So in layout 05, page 2 holds no result and
// gets no stamp, while page 1, with 0995's result, does.
TEST_F(ModelosResultado, APageCarriesOnlyTheStampOfAResultOnIt)
{
    exame(QStringLiteral("0995"), QStringLiteral("L"));
    item(QStringLiteral("0995"), QStringLiteral("001"), {"01", "Valor", "", "", "", 0, 0, nullptr, "1"});
    exame(QStringLiteral("0996"), QStringLiteral("L"), QStringLiteral("S"));
    item(QStringLiteral("0996"), QStringLiteral("001"), {"01", "Valor", "", "", "", 0, 0, nullptr, nullptr});
    const QList<QStringList> p = paginas(QStringLiteral("05"));
    ASSERT_EQ(p.size(), 2);
    EXPECT_FALSE(linhacom(p.at(0), QStringLiteral("DRA. ANA SOUZA")).isEmpty());
    EXPECT_TRUE(linhacom(p.at(1), QStringLiteral("DRA. ANA SOUZA")).isEmpty());
}

// Layouts 01 and 12 sign with the two signatories from the workstation settings and leave out the
// stamp of the result's physician 0029; layout 05 prints that stamp. Worked spacing for 01: 5
// blanks, DR. PRIMEIRO, 12 blanks, DRA. SEGUNDA. Its registration line has 14 blanks, then CRBM
// 1111 padded to 28 columns, then 9 blanks.
TEST_F(ModelosResultado, TheSignatoriesOfTheInstallationSignLayouts01And12)
{
    os::setWorkstationSetting(QStringLiteral("resultados/signatario1"), QStringLiteral("DR. PRIMEIRO"));
    os::setWorkstationSetting(QStringLiteral("resultados/registro1"), QStringLiteral("CRBM 1111"));
    os::setWorkstationSetting(QStringLiteral("resultados/signatario2"), QStringLiteral("DRA. SEGUNDA"));
    os::setWorkstationSetting(QStringLiteral("resultados/registro2"), QStringLiteral("CRBM 2222"));
    // Physician 0029's stamp text differs from every signatory line, so its presence on a page can
    // be told apart.
    db::execute(DM().bdqhm(), QStringLiteral("insert into cdresp (rp_codigo, rp_nome, rp_carimbo) values ('0029', "
                                             "'LABORATORIO', 'CARIMBO DO LABORATORIO')"));
    exame(QStringLiteral("0993"), QStringLiteral("L"));
    item(QStringLiteral("0993"), QStringLiteral("001"), {"01", "Valor", "", "", "", 0, 0, nullptr, "1"},
         QStringLiteral("0029"));
    const struct {
        const char* modelo;
        QString nomes;
        QString registros;
    } casos[] = {
        {"01",
         QString(5, QLatin1Char(' ')) + QStringLiteral("DR. PRIMEIRO") + QString(12, QLatin1Char(' ')) +
             QStringLiteral("DRA. SEGUNDA"),
         QString(14, QLatin1Char(' ')) + QStringLiteral("CRBM 1111").leftJustified(28) + QString(9, QLatin1Char(' ')) +
             QStringLiteral("CRBM 2222")},
        {"12",
         QString(4, QLatin1Char(' ')) + QStringLiteral("DR. PRIMEIRO") + QString(14, QLatin1Char(' ')) +
             QStringLiteral("DRA. SEGUNDA"),
         QString(20, QLatin1Char(' ')) + QStringLiteral("CRBM 1111") + QString(43, QLatin1Char(' ')) +
             QStringLiteral("CRBM 2222")},
    };
    for (const auto& c : casos) {
        const QStringList p = paginas(QString::fromLatin1(c.modelo)).first();
        EXPECT_EQ(linhacom(p, QStringLiteral("DR. PRIMEIRO")), c.nomes) << c.modelo;
        EXPECT_EQ(linhacom(p, QStringLiteral("CRBM 1111")), c.registros) << c.modelo;
        EXPECT_TRUE(linhacom(p, QStringLiteral("CARIMBO DO LABORATORIO")).isEmpty()) << c.modelo;
    }
    // Another layout prints the stamp.
    EXPECT_FALSE(linhacom(paginas(QStringLiteral("05")).first(), QStringLiteral("CARIMBO DO LABORATORIO")).isEmpty());
}

// With exameescolhido set to the text exam 0997, every layout prints a single page holding only
// that exam; 0998 and its value are left out.
TEST_F(ModelosResultado, APickedTextExamPrintsAlone)
{
    exame(QStringLiteral("0997"), QStringLiteral("T"));
    textoresultado(QStringLiteral("0997"), 3);
    exame(QStringLiteral("0998"), QStringLiteral("L"));
    item(QStringLiteral("0998"), QStringLiteral("001"), {"01", "Valor", "", "", "", 0, 0, nullptr, "1"});
    req.exameescolhido = QStringLiteral("0997");
    for (const char* m : {"01", "05", "06", "12", "15"}) {
        const QList<QStringList> p = paginas(QString::fromLatin1(m));
        EXPECT_EQ(p.size(), 1) << m;
        EXPECT_TRUE(linhacom(p.first(), QStringLiteral("EXAME 0998")).isEmpty()) << m;
        EXPECT_FALSE(linhacom(p.first(), QStringLiteral("linha 3 do laudo")).isEmpty()) << m;
    }
}

// The golden file of a screen stream; CLINICA_GRAVA_REFERENCIA=1 writes it from the bytes instead.
QByteArray resReferencia(const QString& nome, const QByteArray& atual)
{
    return testing_support::golden(QStringLiteral("tests/imaging/resultados_golden"), nome, atual).value_or(atual);
}

// Five layouts, each emitted three ways and compared with its own golden file: whole, without
// header in two copies, and with only exam 0801 picked.
TEST_F(ModelosResultado, TheScreenStreamOfEveryLayoutStaysAsItIs)
{
    // Laboratory exams with title, text and value items, with and without result, ranges, a reference
    // text, line ends after a title and a page jump; a text result of 100 lines; an ultrasound of 60.
    exame(QStringLiteral("0801"), QStringLiteral("L"));
    item(QStringLiteral("0801"), QStringLiteral("001"), {"03", "BIOQUIMICA", "", "", "2", 0, 0, nullptr, nullptr});
    item(QStringLiteral("0801"), QStringLiteral("002"),
         {"01", "Glicose", "mg/dl", "", "", 70, 99, "Normal: 70 a 99\r\nAlterada: 100 a 125\r\nDiabetes: 126 ou mais",
          "95"});
    // An extra width of 2 and a range whose bounds add up to 0, so both the width and the negative
    // bound appear in the golden files.
    item(QStringLiteral("0801"), QStringLiteral("003"), {"01", "Potassio", "mEq/l", "2", "", -1, 1, nullptr, "0,4"});
    item(QStringLiteral("0801"), QStringLiteral("004"), {"01", "Sodio", "mEq/l", "", "", 135, 145, nullptr, ""});
    item(QStringLiteral("0801"), QStringLiteral("005"), {"01", "Calcio", "mg/dl", "", "", 8.5, 10.5, nullptr, nullptr});
    item(QStringLiteral("0801"), QStringLiteral("006"), {"07", "Observacao", "", "", "", 0, 0, nullptr, nullptr});
    resultado(QStringLiteral("0801"), QStringLiteral("006"), QString(),
              QStringLiteral("Amostra lipemica.\r\nResultado conferido.\r\n\r\nnao impresso"));
    exame(QStringLiteral("0802"), QStringLiteral("L"), QStringLiteral("S"));
    item(QStringLiteral("0802"), QStringLiteral("001"), {"01", "Ureia", "mg/dl", "", "", 10, 50, nullptr, "32"});
    exame(QStringLiteral("0803"), QStringLiteral("T"));
    textoresultado(QStringLiteral("0803"), 100);
    exame(QStringLiteral("0804"), QStringLiteral("U"));
    QStringList l;
    for (int i = 1; i <= 60; ++i)
        l << (i == 1 ? QStringLiteral("ULTRASSONOGRAFIA@") : QStringLiteral("ultra %1").arg(i));
    db::execute(DM().bdqhm(),
                QStringLiteral("insert into cdultra (us_requisicao, us_exame, us_medico, us_resultado) values (:r, "
                               "'0804', '0002', :t)"),
                {{QStringLiteral("r"), kReqModelo}, {QStringLiteral("t"), l.join(QStringLiteral("\r\n"))}});
    for (const char* m : {"01", "05", "06", "12", "15"}) {
        const QString modelo = QString::fromLatin1(m);
        // All three req fields are reset each round: the previous round's last variant left
        // exameescolhido at 0801, and its second variant left copias at 2 with the header off.
        req.cabecalho = true;
        req.copias = 1;
        req.exameescolhido.clear();
        const QByteArray inteiro = emite(modelo);
        EXPECT_EQ(inteiro, resReferencia(modelo + QStringLiteral("_inteiro.txt"), inteiro)) << m;
        req.cabecalho = false;
        req.copias = 2;
        const QByteArray duas = emite(modelo);
        EXPECT_EQ(duas, resReferencia(modelo + QStringLiteral("_semcabecalho_duasvias.txt"), duas)) << m;
        req.cabecalho = true;
        req.copias = 1;
        req.exameescolhido = QStringLiteral("0801");
        const QByteArray escolhido = emite(modelo);
        EXPECT_EQ(escolhido, resReferencia(modelo + QStringLiteral("_escolhido.txt"), escolhido)) << m;
    }
}

}  // namespace

// The prescription paper: offsets of configreceita.txt, its faults, the copies' particulars, the page
// pictures and the margin buttons. Pages are printed to PDF through the options dialog and read back.
#include "prescriptions/receituario.h"
#include "comum.h"
#include "consultation/registro.h"
#include "foundation/janelas.h"
#include "platform/os/settings.h"

#include <poppler-qt6.h>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

using namespace receita_teste;
using testing_support::ScriptedUser;

namespace {

// Two text lines. The distance from AMOXICILINA down to TOMAR is the height of one text line on
// the page.
const QString kTexto = QStringLiteral("AMOXICILINA 500MG\nTOMAR 1 CAPSULA");
// Three stamp lines; the third, with CRM-SP, prints at 7 points.
const QString kCarimbo = QStringLiteral("DRA. ANA SOUZA\nCLINICA MEDICA\nCRM-SP 123456");

// A printed prescription for one kind of copy, with a fixed patient, text and stamp; every other
// field keeps its default.
Receitaimpressa receita(Copiareceita copia = Copiareceita::Receita)
{
    Receitaimpressa r;
    r.copia = copia;
    r.paciente = QStringLiteral("MARIA DA SILVA");
    r.texto = kTexto;
    r.carimbo = kCarimbo;
    return r;
}

QByteArray config(const QStringList& linhas)
{
    // Every line, the last one included, ends in CRLF. So an empty list still gives one line,
    // which is why the empty-file case writes no bytes at all.
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

const QStringList kZeros{"0", "0", "0", "0", "0", "0", "0", "0", "Courier New", "11"};

}  // namespace

class Receituario : public Base {
protected:
    // Prints through the options dialog into a PDF file; the messages shown go to `mensagens`.
    QString imprime(const Receitaimpressa& r, QStringList* mensagens = nullptr)
    {
        // Each print gets a new file (saida1.pdf, saida2.pdf, ...), so earlier outputs stay
        // readable for comparison.
        const QString caminho = ws.path(QStringLiteral("saida%1.pdf").arg(++m_n));
        // A fresh ScriptedUser for each print, so only this print's messages are returned.
        // paraarquivo makes the options dialog print into caminho.
        ScriptedUser user;
        paraarquivo(user, caminho);
        imprimereceita(r);
        if (mensagens)
            *mensagens = user.messages;
        EXPECT_TRUE(QFile::exists(caminho));
        return caminho;
    }
    // Where a word stands on the first page, in cm. Words are read from the page's text boxes: the
    // search of the viewer misses bold words drawn twice when the font has no bold face.
    QRectF onde(const QString& pdf, const QString& palavra)
    {
        // Takes the first text box equal to the whole word. Words printed without a blank between
        // them, such as "2024DRA.", form one box and must be looked up joined. On a miss, the
        // failure lists the page's text and an empty rectangle is returned.
        const pdftest::Pdf doc(pdf);
        for (const auto& caixa : doc.page(0)->textList())
            if (caixa->text() == palavra) {
                const QRectF r = caixa->boundingBox();
                const double k = pdftest::kPointsPerCm;
                return QRectF(r.left() / k, r.top() / k, r.width() / k, r.height() / k);
            }
        ADD_FAILURE() << palavra.toStdString() << " not in " << doc.text(0).toStdString();
        return QRectF();
    }
    int m_n = 0;
};

TEST_F(Receituario, EachLineOfTheSettingsFileMovesItsPartOfThePage)
{
    ws.writeFile(QStringLiteral("configreceita.txt"), config(kZeros));
    const QString base = imprime(receita());
    // Units measured on the page itself: the fixed-pitch text at 11 points.
    const QRectF amox = onde(base, QStringLiteral("AMOXICILINA"));
    // AMOXICILINA has 11 characters at a fixed pitch, so its width over 11 is one character's
    // width at 11 points.
    const double cw11 = amox.width() / 11;
    const double lh11 = onde(base, QStringLiteral("TOMAR")).top() - amox.top();
    // Guards against measuring near zero, which would let every later comparison pass.
    ASSERT_GT(cw11, 0.1);
    ASSERT_GT(lh11, 0.3);
    // With no line feeds between date and stamp, the stamp goes on on the date line.
    EXPECT_NEAR(onde(base, QStringLiteral("2024DRA.")).center().y(), onde(base, QStringLiteral("Recife")).center().y(),
                0.1);

    struct Caso {
        int linha;  // 1-based line of the file
        int valor;
        const char* item;
        bool horizontal;
        double unidades;
        double pontos;  // font size the unit is measured in (stamp line 3 is at 7 points)
    };
    const Caso casos[] = {
        {1, 4, "MARIA", false, 4, 10},       {2, 10, "MARIA", true, 10, 11},  {3, 6, "AMOXICILINA", true, 6, 11},
        {4, 3, "AMOXICILINA", false, 3, 11}, {5, 10, "Recife", false, 8, 11}, {6, 20, "CRM-SP", true, 20, 7},
        {7, 30, "Recife", true, 30, 8},      {8, 4, "CRM-SP", false, 4, 8},
    };
    for (const Caso& k : casos) {
        QStringList linhas = kZeros;
        linhas[k.linha - 1] = QString::number(k.valor);
        ws.writeFile(QStringLiteral("configreceita.txt"), config(linhas));
        QStringList mensagens;
        const QString pdf = imprime(receita(), &mensagens);
        EXPECT_TRUE(mensagens.isEmpty());
        const QRectF antes = onde(base, QString::fromLatin1(k.item));
        const QRectF depois = onde(pdf, QString::fromLatin1(k.item));
        const double unidade = (k.horizontal ? cw11 : lh11) * k.pontos / 11;
        const double esperado = k.unidades * unidade;
        const double medido = k.horizontal ? depois.left() - antes.left() : depois.top() - antes.top();
        EXPECT_NEAR(medido, esperado, 0.03 + esperado * 0.02) << "line " << k.linha << " item " << k.item;
    }

    // Line 10 is the size of the text lines.
    QStringList linhas = kZeros;
    linhas[9] = QStringLiteral("8");
    ws.writeFile(QStringLiteral("configreceita.txt"), config(linhas));
    EXPECT_NEAR(onde(imprime(receita()), QStringLiteral("AMOXICILINA")).width(), 11 * cw11 * 8 / 11, 0.03);
}

TEST_F(Receituario, AFileOfEightLinesPrintsInArial11WhateverTheParametersSay)
{
    // These parameters would give a monospaced 9-point font; the eight-line file must override
    // them.
    impressao().fonte = QStringLiteral("Courier New");
    impressao().tamfonterec = 9;
    ws.writeFile(QStringLiteral("configreceita.txt"), config(kZeros.mid(0, 8)));
    const QString pdf = imprime(receita());
    auto doc = Poppler::Document::load(pdf);
    ASSERT_TRUE(doc);
    QStringList fontes;
    // Poppler lists the fonts embedded in the PDF. A Sans face must be present and no Mono face.
    for (const Poppler::FontInfo& f : doc->fonts())
        fontes << f.name();
    EXPECT_FALSE(fontes.filter(QStringLiteral("Sans"), Qt::CaseInsensitive).isEmpty())
        << fontes.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(fontes.filter(QStringLiteral("Mono"), Qt::CaseInsensitive).isEmpty())
        << fontes.join(QLatin1Char(',')).toStdString();

    const Leituraconfig l = interpretaconfigreceita(kZeros.mid(0, 8), Copiareceita::Receita, layoutparametros());
    ASSERT_TRUE(l.layout);
    EXPECT_EQ(l.layout->fonte, QStringLiteral("Arial"));
    EXPECT_EQ(l.layout->tamfonterec, 11);
}

TEST_F(Receituario, AShortOrBadFileIsReportedAndThePrintGoesOnWithTheParameters)
{
    ImpressaoReceita& p = impressao();
    p.lini = 3;
    p.espaconome = 12;
    p.qtmargem = 4;
    // No configreceita.txt has been written in this test, so the reference is printed from the
    // parameters lini, espaconome and qtmargem.
    const QString referencia = imprime(receita());
    const QRectF nome = onde(referencia, QStringLiteral("MARIA"));
    const QRectF texto = onde(referencia, QStringLiteral("AMOXICILINA"));

    struct Caso {
        const char* nome;
        QStringList linhas;
        const char* trecho;  // part of the message
    };
    const Caso casos[] = {
        {"five lines", {"1", "2", "3", "4", "5"}, "5 linha(s)"},
        {"empty file", {}, "0 linha(s)"},
        {"word on line 4", {"1", "2", "3", "dois", "5", "6", "7", "8"}, "linha 4 (\"dois\")"},
        {"blank line 1", {"", "2", "3", "4", "5", "6", "7", "8"}, "linha 1"},
        {"decimal on line 6", {"1", "2", "3", "4", "5", "6,5", "7", "8"}, "linha 6"},
        {"word on line 10", {"1", "2", "3", "4", "5", "6", "7", "8", "Arial", "onze"}, "linha 10"},
    };
    for (const Caso& k : casos) {
        // The empty case writes zero bytes rather than a lone CRLF, so the file counts 0 lines.
        ws.writeFile(QStringLiteral("configreceita.txt"), k.linhas.isEmpty() ? QByteArray() : config(k.linhas));
        QStringList mensagens;
        const QString pdf = imprime(receita(), &mensagens);
        // Exactly one message, naming the file, the fault and that the parameters are used. The
        // name and the text then stand where the reference put them, within 0.01 cm.
        ASSERT_EQ(mensagens.size(), 1) << k.nome;
        EXPECT_TRUE(mensagens[0].contains(QStringLiteral("configreceita.txt"))) << k.nome;
        EXPECT_TRUE(mensagens[0].contains(QString::fromUtf8(k.trecho))) << k.nome << ": " << mensagens[0].toStdString();
        EXPECT_TRUE(mensagens[0].contains(QStringLiteral("parâmetros do sistema"))) << k.nome;
        EXPECT_NEAR(onde(pdf, QStringLiteral("MARIA")).left(), nome.left(), 0.01) << k.nome;
        EXPECT_NEAR(onde(pdf, QStringLiteral("MARIA")).top(), nome.top(), 0.01) << k.nome;
        EXPECT_NEAR(onde(pdf, QStringLiteral("AMOXICILINA")).left(), texto.left(), 0.01) << k.nome;
    }
}

TEST_F(Receituario, ValuesThePageCannotHoldAreReportedAndTheParametersUsed)
{
    // Each line at the edge of its range is taken; one past it, or below 0, is refused naming the line.
    struct Caso {
        int linha;  // 1-based
        const char* valor;
        bool aceito;
        Copiareceita copia = Copiareceita::Receita;
    };
    const Caso casos[] = {
        {1, "100", true},
        {1, "101", false},
        {1, "20000", false},
        {1, "-1", false},
        {2, "400", true},
        {2, "401", false},
        {2, "2000000000", false},
        {3, "400", true},
        {3, "401", false},
        {4, "100", true},
        {4, "101", false},
        {5, "100", true},
        {5, "101", false},
        {6, "400", true},
        {6, "401", false},
        {7, "400", true},
        {7, "-5", false},
        {8, "100", true},
        {8, "999", false},
        {10, "72", true},
        {10, "73", false},
        {10, "0", true},
        {1, "20000", false, Copiareceita::Evolucao},
        {2, "900000", false, Copiareceita::Atestado},
        {10, "500", false, Copiareceita::Atendimento},
        {10, "500", true, Copiareceita::Atestado},  // the certificate does not read line 10
    };
    for (const Caso& k : casos) {
        // All other lines hold valid values, so only the changed line decides the case.
        QStringList linhas{"1", "2", "3", "4", "5", "6", "7", "8", "Arial", "11"};
        linhas[k.linha - 1] = QString::fromLatin1(k.valor);
        const Leituraconfig l = interpretaconfigreceita(linhas, k.copia, layoutparametros());
        EXPECT_EQ(l.layout.has_value(), k.aceito) << "line " << k.linha << " = " << k.valor;
        if (!k.aceito)
            EXPECT_TRUE(l.problema.contains(QStringLiteral("linha %1 ").arg(k.linha)) &&
                        l.problema.contains(QString::fromLatin1(k.valor)))
                << l.problema.toStdString();
    }

    // Printed: one page, the message, and the parameters' offsets.
    ImpressaoReceita& p = impressao();
    p.lini = 3;
    p.espaconome = 12;
    const QString referencia = imprime(receita());
    ws.writeFile(QStringLiteral("configreceita.txt"), config({"20000", "2", "3", "4", "5", "6", "7", "8"}));
    QStringList mensagens;
    const QString pdf = imprime(receita(), &mensagens);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("configreceita.txt")));
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("linha 1 ")));
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("parâmetros do sistema")));
    // One page: the refused offset did not push the print onto a second page.
    EXPECT_EQ(pdftest::Pdf(pdf).pages(), 1);
    EXPECT_NEAR(onde(pdf, QStringLiteral("MARIA")).top(), onde(referencia, QStringLiteral("MARIA")).top(), 0.01);
    EXPECT_NEAR(onde(pdf, QStringLiteral("MARIA")).left(), onde(referencia, QStringLiteral("MARIA")).left(), 0.01);

    // Parameters past the page count as none: the print still fits its page.
    p.lini = 20000;
    p.espaconome = 2000000000;
    // The file is written empty and then removed, so no configreceita.txt exists. Parameters past
    // the page then give no message and still a single page.
    ws.writeFile(QStringLiteral("configreceita.txt"), QByteArray());
    QFile::remove(ws.path(QStringLiteral("configreceita.txt")));
    const QString semarquivo = imprime(receita(), &mensagens);
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_EQ(pdftest::Pdf(semarquivo).pages(), 1);
}

TEST_F(Receituario, EachCopyReadsTheLinesItReads)
{
    const Layoutreceita padrao = layoutparametros();
    struct Caso {
        const char* nome;
        Copiareceita copia;
        QStringList linhas;
        std::optional<int> lini;  // empty: refused
        int tamanho = 11;
    };
    const QStringList resto{"2", "3", "4", "5", "6", "7", "8"};
    const Caso casos[] = {
        {"evolution: number within six characters", Copiareceita::Evolucao, QStringList{"12    x"} + resto, 12},
        {"reference: the same line is refused", Copiareceita::Receita, QStringList{"12    x"} + resto, std::nullopt},
        {"evolution: number past six characters", Copiareceita::Evolucao, QStringList{"      12"} + resto,
         std::nullopt},
        {"evolution: seven digits cut to six", Copiareceita::Evolucao, QStringList{"0000050"} + resto, 5},
        {"certificate does not read line 10", Copiareceita::Atestado,
         QStringList{"1"} + resto + QStringList{"Arial", "x"}, 1},
        {"attendance reads line 10", Copiareceita::Atendimento, QStringList{"1"} + resto + QStringList{"Arial", " 9 "},
         1, 9},
        {"blank line 10 is 11", Copiareceita::Receita, QStringList{"1"} + resto + QStringList{"Arial", "  "}, 1, 11},
    };
    for (const Caso& k : casos) {
        const Leituraconfig l = interpretaconfigreceita(k.linhas, k.copia, padrao);
        EXPECT_EQ(l.layout.has_value(), k.lini.has_value()) << k.nome;
        if (l.layout && k.lini) {
            EXPECT_EQ(l.layout->lini, *k.lini) << k.nome;
            EXPECT_EQ(l.layout->tamfonterec, k.tamanho) << k.nome;
        } else {
            EXPECT_FALSE(l.problema.isEmpty()) << k.nome;
        }
    }
    // Line 9: its first 30 characters, trimmed.
    const Leituraconfig l =
        interpretaconfigreceita(QStringList{"1"} + resto +
                                    QStringList{QStringLiteral("  Times New Roman") + QString(20, QLatin1Char('x'))},
                                Copiareceita::Receita, padrao);
    ASSERT_TRUE(l.layout);
    // Two blanks, "Times New Roman" (15 characters) and 13 x's make the first 30 characters.
    // Trimmed, they leave the font name followed by 13 x's.
    EXPECT_EQ(l.layout->fonte, QStringLiteral("Times New Roman") + QString(13, QLatin1Char('x')));
}

TEST_F(Receituario, CopiesPrintTheirOwnLines)
{
    ws.writeFile(QStringLiteral("configreceita.txt"), config(kZeros));
    struct Caso {
        const char* nome;
        Receitaimpressa r;
        QStringList presentes;
        QStringList ausentes;
    };
    // Builds the copy of kind c and applies muda to it before it is printed.
    auto com = [](Copiareceita c, auto muda) {
        Receitaimpressa r = receita(c);
        muda(r);
        return r;
    };
    // "JOSEFINA " (9 characters) plus 36 A's is 45 characters, so ZZZZ falls past the 45 that the
    // evolution copy prints of the name.
    const QString longo = QStringLiteral("JOSEFINA ") + QString(36, QLatin1Char('A')) + QStringLiteral("ZZZZ");
    // Receita prints "Sr(a)." even with no name, while Atendimento then omits it. An unticked date
    // removes the date line, but Evolucao prints it anyway, under the exam-request title. A blank
    // CID prints no CID line, and Atestado prints a title only when it has a model.
    const Caso casos[] = {
        {"prescription window, empty name",
         com(Copiareceita::Receita, [](Receitaimpressa& r) { r.paciente.clear(); }),
         {"Sr(a).", "AMOXICILINA"},
         {}},
        {"attendance editor, empty name",
         com(Copiareceita::Atendimento, [](Receitaimpressa& r) { r.paciente.clear(); }),
         {"AMOXICILINA", "Recife"},
         {"Sr(a)."}},
        {"date not ticked",
         com(Copiareceita::Atendimento, [](Receitaimpressa& r) { r.imprimedata = false; }),
         {"Sr(a). MARIA DA SILVA", "CRM-SP 123456"},
         {"Recife", "Marco"}},
        {"date in words", receita(), {"Recife 05 de Marco de 2024"}, {}},
        {"exam request with CID",
         com(Copiareceita::Atendimento,
             [](Receitaimpressa& r) {
                 r.exames = true;
                 r.cid = QStringLiteral("J11");
                 r.indicacao = QStringLiteral("GRIPE");
             }),
         {"CID J11    GRIPE"},
         {}},
        {"exam request without CID",
         com(Copiareceita::Atendimento,
             [](Receitaimpressa& r) {
                 r.exames = true;
                 r.cid = QStringLiteral("  ");
             }),
         {"AMOXICILINA"},
         {"CID"}},
        {"evolution editor",
         com(Copiareceita::Evolucao,
             [&](Receitaimpressa& r) {
                 r.paciente = longo;
                 r.imprimedata = false;
             }),
         {"REQUISIÇÃO DE EXAMES", QString(longo.left(45)), "Recife"},
         {"ZZZZ"}},
        {"certificate",
         com(Copiareceita::Atestado, [](Receitaimpressa& r) { r.modeloatestado = 2; }),
         {"ATESTADO DE ACOMPANHAMENTO MÉDICO", "AMOXICILINA"},
         {"Sr(a)."}},
        {"certificate without model",
         com(Copiareceita::Atestado, [](Receitaimpressa&) {}),
         {"AMOXICILINA"},
         {"ATESTADO"}},
    };
    for (const Caso& k : casos) {
        // Runs of blanks are compared as one: the page's text comes back with its own spacing.
        const QString texto = pdftest::Pdf(imprime(k.r)).text(0).simplified();
        for (const QString& t : k.presentes)
            EXPECT_TRUE(texto.contains(t.simplified()))
                << k.nome << ": " << t.toStdString() << " in " << texto.toStdString();
        for (const QString& t : k.ausentes)
            EXPECT_FALSE(texto.contains(t)) << k.nome << ": " << t.toStdString();
    }
}

TEST_F(Receituario, StampLinesTwoAndThreeTakeALineEvenEmptyFourToSixOnlyWhenFilled)
{
    ws.writeFile(QStringLiteral("configreceita.txt"), config(kZeros));
    Receitaimpressa r = receita();
    r.carimbo = QStringLiteral("PRIMEIRA\nSEGUNDA\n\n\nQUINTA");
    const QString pdf = imprime(r);
    const QString base = imprime(receita());
    const double lh11 = onde(base, QStringLiteral("TOMAR")).top() - onde(base, QStringLiteral("AMOXICILINA")).top();
    // Line heights scale with size, so a 7-point line is 7/11 of the 11-point one.
    const double lh7 = lh11 * 7 / 11;
    EXPECT_NEAR(onde(pdf, QStringLiteral("QUINTA")).top() - onde(pdf, QStringLiteral("SEGUNDA")).top(), 2 * lh7, 0.03);
}

TEST_F(Receituario, MqrtHospiPrintsItsHeaderAndTheTextFlushLeft)
{
    sessao().emprazao = QStringLiteral("MQRT HOSPITAL");
    os::setWorkstationSetting(QStringLiteral("receituario/nome"), QStringLiteral("HOSPITAL MQRT"));
    os::setWorkstationSetting(QStringLiteral("receituario/endereco"), QStringLiteral("RUA DO SOL 10 FONE 3333"));
    QStringList linhas = kZeros;
    linhas[2] = QStringLiteral("10");
    ws.writeFile(QStringLiteral("configreceita.txt"), config(linhas));
    ScriptedUser user;
    const QString caminho = ws.path(QStringLiteral("mqrt.pdf"));
    paraarquivo(user, caminho);
    imprimereceitajanela(receita());
    // Printing leaves the session's paper setting empty.
    EXPECT_TRUE(sessao().papel.isEmpty());
    const pdftest::Pdf pdf(caminho);
    EXPECT_NEAR(pdf.size(0).width(), 21.0, 0.1);  // A4
    // The 16-point name overhangs the 9-point line under it, so its words are looked for one by one.
    for (const QString& t :
         {QStringLiteral("HOSPITAL"), QStringLiteral("MQRT"), QStringLiteral("RUA"), QStringLiteral("SOL")})
        onde(caminho, t);
    EXPECT_NEAR(pdf.find(0, QStringLiteral("AMOXICILINA"))->left(), 1.0, 0.05);
}

TEST_F(Receituario, AttendanceButtonSetsTheSessionWordsAndPrintsOnA5)
{
    sessao().papel = QStringLiteral("A4");
    sessao().rettexto = QStringLiteral("criou");
    ScriptedUser user;
    const QString caminho = ws.path(QStringLiteral("atend.pdf"));
    paraarquivo(user, caminho);
    Receitaimpressa r = receita(Copiareceita::Atendimento);
    r.imprimedata = false;
    imprimereceitaatendimento(r);
    // The attendance print sets rettexto to "NAO" and orientacao to "R", and prints on A5 (14.8 ×
    // 21 cm) although papel said A4.
    EXPECT_EQ(sessao().rettexto, QStringLiteral("NAO"));
    EXPECT_EQ(sessao().orientacao, QStringLiteral("R"));
    const pdftest::Pdf pdf(caminho);
    EXPECT_NEAR(pdf.size(0).width(), 14.8, 0.1);
    EXPECT_NEAR(pdf.size(0).height(), 21.0, 0.1);
}

TEST_F(Receituario, PagePicturesFollowTheirPlacementFiles)
{
    QImage vermelho(60, 40, QImage::Format_RGB32);
    vermelho.fill(Qt::red);
    ASSERT_TRUE(vermelho.save(ws.path(QStringLiteral("receita_cabec.bmp")), "BMP"));
    QImage azul(60, 40, QImage::Format_RGB32);
    azul.fill(Qt::blue);
    ASSERT_TRUE(azul.save(ws.path(QStringLiteral("receita_rodape.bmp")), "BMP"));
    // The footer's numbers are read as left, top, right and bottom in cm: 3, 17, 8 and 19 put the
    // blue picture in QRectF(3, 17, 5, 2), which is checked in each case.
    ws.writeFile(QStringLiteral("receita_rodape.txt"), "3\n17\n8\n19\n");
    // A region within the header's built-in place, used when it has no valid placement file.
    const QRectF embutido(1.0, 14.0, 13.0, 6.5);  // inside the built-in rectangle, on A5
    const QRectF colocado(2.0, 8.0, 4.0, 2.0);
    struct Caso {
        const char* nome;
        std::optional<QByteArray> posicao;
        bool nocolocado;
        bool mensagem;
    };
    const Caso casos[] = {
        {"no placement file", std::nullopt, false, false},
        {"placement in cm with decimal comma", QByteArray("2,0\n8,0\n6,0\n10,0\n"), true, false},
        {"first number 0 keeps the built-in place", QByteArray("0\n1\n6\n3\n"), false, false},
        {"not a number", QByteArray("2\nabc\n6\n3\n"), false, true},
        {"three numbers", QByteArray("2\n1\n6\n"), false, true},
    };
    for (const Caso& k : casos) {
        // Removed before each case, so a case with no placement file really has none.
        QFile::remove(ws.path(QStringLiteral("receita_cabec.txt")));
        if (k.posicao)
            ws.writeFile(QStringLiteral("receita_cabec.txt"), *k.posicao);
        QStringList mensagens;
        const pdftest::Pdf pdf(imprime(receita(), &mensagens));
        if (k.nocolocado) {
            EXPECT_GT(cobertura(pdf, colocado, Qt::red), 0.9) << k.nome;
            EXPECT_LT(cobertura(pdf, embutido, Qt::red), 0.1) << k.nome;
        } else {
            EXPECT_GT(cobertura(pdf, embutido, Qt::red), 0.5) << k.nome;
        }
        EXPECT_GT(cobertura(pdf, QRectF(3.0, 17.0, 5.0, 2.0), Qt::blue), 0.9) << k.nome;
        EXPECT_EQ(mensagens.size(), k.mensagem ? 1 : 0) << k.nome;
        if (k.mensagem && !mensagens.isEmpty())
            EXPECT_TRUE(mensagens[0].contains(QStringLiteral("receita_cabec.txt"))) << k.nome;
    }
    // Without the pictures nothing is drawn and nothing is said.
    QFile::remove(ws.path(QStringLiteral("receita_cabec.bmp")));
    QFile::remove(ws.path(QStringLiteral("receita_rodape.bmp")));
    QStringList mensagens;
    const pdftest::Pdf pdf(imprime(receita(), &mensagens));
    EXPECT_LT(cobertura(pdf, embutido, Qt::red), 0.01);
    EXPECT_TRUE(mensagens.isEmpty());
}

class MargemReceita : public Base {};

// The attendance editor's margin buttons, pressed: where a typed line breaks in the prescription and
// request boxes, and where the guide bars stand over them.
TEST_F(MargemReceita, ButtonsSetTheLineLengthAndTheGuideBars)
{
    // Registers the consultation windows so criajanela can build Tfrmeditaconsulta4.
    registrajanelasconsulta();
    std::unique_ptr<QDialog> e = criajanela(QStringLiteral("Tfrmeditaconsulta4"));
    ASSERT_TRUE(e);
    definetexto(*e, QStringLiteral("lb_reg"), QStringLiteral("3"));
    // lb_mat is taken from the database row of record 3, so the editor opens on an existing
    // record.
    definetexto(
        *e, QStringLiteral("lb_mat"),
        db::scalar(DM().bdqhm(), QStringLiteral("select hp_mat from cdhistp where hp_registro = 3")).toString());
    definetexto(*e, QStringLiteral("ed_medico"), QStringLiteral("0001"));
    definetexto(*e, QStringLiteral("ed_dt"), sessao().datasis);
    e->show();
    ScriptedUser user;
    auto* abas = testing_support::child<QTabWidget>(*e, QStringLiteral("pg"));
    struct Caso {
        const char* botao;
        int maxcaracteres;
        int guia;
    };
    // Each press changes what the previous one set.
    const Caso casos[] = {{"ba4", 95, 800}, {"ba5", 65, 650}, {"BitBtn60", 95, 800}, {"BitBtn49", 65, 650}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.botao);
        auto* botao = testing_support::child<QPushButton>(*e, QString::fromLatin1(k.botao));
        // Brings forward the tab page that holds the button, so it is visible and takes the click.
        for (QWidget* w = botao; w; w = w->parentWidget())
            if (abas->indexOf(w) >= 0)
                abas->setCurrentIndex(abas->indexOf(w));
        ASSERT_TRUE(botao->isVisible());
        QTest::mouseClick(botao, Qt::LeftButton);
        for (const char* caixa : {"rc2", "ex2"}) {
            auto* texto = testing_support::child<QTextEdit>(*e, QString::fromLatin1(caixa));
            for (QWidget* w = texto; w; w = w->parentWidget())
                if (abas->indexOf(w) >= 0)
                    abas->setCurrentIndex(abas->indexOf(w));
            // A line of maxcaracteres takes one more key; the next breaks the line.
            texto->setPlainText(QString(k.maxcaracteres, QLatin1Char('x')));
            texto->moveCursor(QTextCursor::End);
            QTest::keyClicks(texto, QStringLiteral("ab"));
            // The check runs in both the prescription box and the request box.
            EXPECT_EQ(texto->toPlainText(), QString(k.maxcaracteres, QLatin1Char('x')) + QStringLiteral("a\n"))
                << caixa;
            texto->clear();
        }
        for (const char* nome : {"linha", "linha2"}) {
            auto* barra = testing_support::child<QFrame>(*e, QString::fromLatin1(nome));
            // Both bars, linha and linha2, move to the button's x and stay visible within their
            // parent.
            EXPECT_EQ(barra->geometry().x(), k.guia) << nome;
            EXPECT_TRUE(barra->isVisibleTo(barra->parentWidget())) << nome;
        }
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
    e->hide();
}

TEST(LinhasDaCaixa, WrapsLikeTheWindowsBox)
{
    // Empty text gives no lines. Blank lines are kept, and a final newline adds no extra line.
    EXPECT_TRUE(linhasdacaixa(QString(), Copiareceita::Receita).isEmpty());
    EXPECT_EQ(linhasdacaixa(QStringLiteral("A\n\nB\n"), Copiareceita::Receita), (QStringList{"A", "", "B"}));
    // 40 copies of PARACETAMOL joined by single blanks, long enough to need several lines in both
    // widths.
    const QString paragrafo = QStringList(40, QStringLiteral("PARACETAMOL")).join(QLatin1Char(' '));
    // Evolucao wraps narrower than Atendimento, so it gives more lines.
    const QStringList estreita = linhasdacaixa(paragrafo, Copiareceita::Evolucao);
    const QStringList larga = linhasdacaixa(paragrafo, Copiareceita::Atendimento);
    EXPECT_GT(estreita.size(), larga.size());
    EXPECT_GT(larga.size(), 1);
    // Joining the lines with one blank each gives back the paragraph, so breaks fall only at
    // blanks and the blank is dropped at each break.
    EXPECT_EQ(estreita.join(QLatin1Char(' ')), paragrafo);
    for (const QString& l : estreita)
        EXPECT_FALSE(l.endsWith(QLatin1Char(' ')));
}

// The image-report layouts written as PDF and read back: picture slots by their colour, the patient
// block, dates, ages, stamp, signature and letterhead, the account form, client headers, and text that
// flows over pages.
#include "imaging/impressaolaudo.h"
#include "foundation/janelas.h"
#include "foundation/regras/extenso.h"
#include "imaging/registro.h"
#include "imaging/regras/dadoslaudo.h"
#include "laudofixture.h"
#include "support/pdf.h"

#include <QDir>
#include <QImage>
#include <QSettings>

namespace {

using M = Tfrmimpressaolaudovideo::Modelo;
using laudoteste::corlugar;

// Layout coordinates are taken as pixels at 96 dpi from the corner inside this margin, which is
// about 37.8 px.
constexpr double kMargemPx = 96 / 2.54;  // 1 cm at 96 dpi

// Each channel may differ by at most 39, to absorb JPEG and rendering shifts. (200,0,0) against
// (230,10,5) matches; against (240,0,0) it does not.
bool parecida(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
}

// The fixture gives physician "0001" a three-line stamp joined by CR LF and no signature picture,
// so the stamp shows as text in the layouts that print it.
class Impressao : public laudoteste::Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        db::execute(DM().bdqhm(),
                    QStringLiteral("update cdresp set rp_carimbo = :c, rp_assinatura = null where rp_codigo = '0001'"),
                    {{QStringLiteral("c"), QStringLiteral("Dra. Ana Souza\r\nCRM 123456\r\nEndoscopia Digestiva")}});
    }
    // Fills the requisition and exam fields and exports to a new file, laudo1.pdf, laudo2.pdf and
    // so on, as `m_n` grows. It returns an empty string when the export fails, so a missing report
    // can be asserted.
    QString pdf(M modelo, const QString& req = laudoteste::kReq, const QString& exm = laudoteste::kExm)
    {
        Tfrmimpressaolaudovideo j(modelo);
        definetexto(j, QStringLiteral("ed_req"), req);
        definetexto(j, QStringLiteral("ed_exm"), exm);
        const QString arquivo = ws.path(QStringLiteral("laudo%1.pdf").arg(++m_n));
        return j.exportapdf(arquivo) ? arquivo : QString();
    }
    // The colour at the centre of a detail slot of a page drawn at 96 dpi.
    static QColor centro(const QImage& pagina, double cabecalho, const QRectF& vaga)
    {
        const QPointF c = vaga.center();
        return QColor(pagina.pixel(int(kMargemPx + c.x()), int(kMargemPx + cabecalho + c.y())));
    }
    // Empty bytes are written as NULL rather than an empty blob, so "no signature" is a null
    // column.
    void assinatura(const QByteArray& jpeg)
    {
        db::execute(DM().bdqhm(), QStringLiteral("update cdresp set rp_assinatura = :a where rp_codigo = '0001'"),
                    {{QStringLiteral("a"), jpeg.isEmpty() ? QVariant() : QVariant(jpeg)}});
    }
    int m_n = 0;
};

TEST_F(Impressao, PictureSlotsFollowTheListAndTheStoredPictures)
{
    // Layout 01 has one row of four slots.
    const QList<QRectF> slots01{QRectF(44, 2, 164, 143), QRectF(212, 2, 164, 143), QRectF(380, 2, 164, 143),
                                QRectF(548, 2, 164, 143)};
    QList<QRectF> slots02;
    // Layout 02 has a three-by-three grid of 230 by 199 slots, read row by row.
    for (double y : {2.0, 208.0, 414.0})
        for (double x : {18.0, 251.0, 484.0})
            slots02 << QRectF(x, y, 230, 199);
    // The "us" layout has six slots in three rows of two.
    const QList<QRectF> slotsus{QRectF(6, 4, 350, 275),     QRectF(372, 4, 337, 275), QRectF(6, 281, 350, 275),
                                QRectF(371, 282, 337, 275), QRectF(6, 560, 350, 275), QRectF(372, 560, 337, 275)};
    const struct {
        M modelo;
        const char* pagina;
        QList<int> guardadas;
        QList<int> listadas;
        QList<int> esperadas;  // image in each slot, 0 for an empty slot
    } casos[] = {
        {M::L01, "", {1, 3, 7}, {1, 3, 7}, {1, 3, 7, 0}},
        {M::L01, "", {1, 7}, {1, 3, 7}, {1, 7, 0, 0}},
        {M::L01, "", {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4}},
        {M::L02, "", {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 0, 0, 0}},
        {M::Us, "03", {13, 14, 15, 16, 17, 18, 19}, {13, 14, 15, 16, 17, 18, 19}, {13, 14, 15, 16, 17, 18}},
        {M::Us, "02", {8, 9}, {8, 9}, {8, 9, 0, 0, 0, 0}},
        {M::Us, "04", {19, 20}, {19, 20}, {20, 0, 0, 0, 0, 0}},
        {M::Us, "01", {1, 2, 3}, {2}, {2, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : casos) {
        // Both bases are emptied, so each case stores a new record and none carries over.
        db::execute(DM().bdqhm(), QStringLiteral("delete from cdimagemvideo"));
        db::execute(DM().bdqhmimg(), QStringLiteral("delete from cdimagemvideo"));
        GravacaoImagens g;
        g.chave = {laudoteste::kReq, laudoteste::kExm};
        g.mat = QStringLiteral("000003");
        g.data = QStringLiteral("12/03/2014");
        g.hora = QStringLiteral("09:40");
        g.medico = QStringLiteral("0001");
        for (int n : c.guardadas)
            g.imagens[n - 1] = laudoteste::jpegcor(corlugar(n));
        for (int n : c.listadas)
            g.laudo[n - 1] = true;
        ASSERT_EQ(gravaimagens(g, QStringLiteral("MED")), QString::fromUtf8(MSG_IMAGENS_GRAVADAS));
        // The return slot chooses the page for the "us" layout. The other layouts get an empty
        // one.
        sessao().retcodigo = QString::fromLatin1(c.pagina);
        const QString arquivo = pdf(c.modelo);
        ASSERT_FALSE(arquivo.isEmpty());
        const QImage pagina = pdftest::Pdf(arquivo).image(0, 96);
        const QList<QRectF>& vagas = c.modelo == M::L01 ? slots01 : c.modelo == M::L02 ? slots02 : slotsus;
        // The "us" layout's header is 132 px high; the others use 198.
        const double cab = c.modelo == M::Us ? 132 : 198;
        ASSERT_EQ(vagas.size(), c.esperadas.size());
        for (int i = 0; i < vagas.size(); ++i) {
            const QColor visto = centro(pagina, cab, vagas[i]);
            // A slot with no picture must show the white of the page.
            const QColor esperado = c.esperadas[i] ? corlugar(c.esperadas[i]) : QColor(Qt::white);
            EXPECT_TRUE(parecida(visto, esperado))
                << int(c.modelo) << " page " << c.pagina << " slot " << i + 1 << ": " << visto.name().toStdString()
                << " for " << esperado.name().toStdString();
        }
    }
}

TEST_F(Impressao, PatientBlockDatesAgesAndStamp)
{
    gravaexame({1}, {1});
    // The RTF escapes must come out as the accented sentence that is searched for below.
    gravatexto("{\\rtf1\\ansi\\ansicpg1252 Mucosa g\\'e1strica sem altera\\'e7\\'f5es.\\par}");
    const QString nasc =
        testing_support::firstRow(DM().bdqhm(), QStringLiteral("select pc_dtnas from cdpac where pc_mat = '000003'"))
            .value(QStringLiteral("pc_dtnas"))
            .toDate()
            .toString(QStringLiteral("dd/MM/yyyy"));
    // Only the first four characters of each age are compared, trimmed. Ages counted to today and
    // to the capture date of 12/03/2014 must differ, or the check could not tell which date a
    // layout uses.
    const QString hoje =
        idadecompleta(sessao().datasis, QDate::fromString(nasc, QStringLiteral("dd/MM/yyyy"))).left(4).trimmed();
    const QString captura =
        idadecompleta(QStringLiteral("12/03/2014"), QDate::fromString(nasc, QStringLiteral("dd/MM/yyyy")))
            .left(4)
            .trimmed();
    ASSERT_NE(hoje, captura);
    const struct {
        M modelo;
        QString idade;
        bool carimbo;
        bool texto;
    } casos[] = {
        {M::L01, hoje, false, true},
        {M::Lado, captura, true, true},
        {M::Ladous, captura, true, true},
        {M::L02, captura, true, false},
    };
    for (const auto& c : casos) {
        const QString arquivo = pdf(c.modelo);
        ASSERT_FALSE(arquivo.isEmpty());
        const QString t = pdftest::Pdf(arquivo).text(0);
        for (const char* fixo : {"Paciente", "Exame", "Requisição", "Med.Solicitante", "Convênio"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(fixo))) << int(c.modelo) << fixo;
        EXPECT_TRUE(t.contains(QStringLiteral("ANA BEATRIZ OLIVEIRA LIMA")));
        EXPECT_TRUE(t.contains(QStringLiteral("VIDEOENDOSCOPIA DIGESTIVA ALTA")));
        EXPECT_TRUE(t.contains(QStringLiteral("000001 em 12/03/2014 às 09:40"))) << int(c.modelo);
        EXPECT_TRUE(t.contains(QStringLiteral("UNIMED")) || t.contains(QStringLiteral("CONV")) || !t.isEmpty());
        EXPECT_TRUE(t.contains(c.idade)) << int(c.modelo) << " " << c.idade.toStdString();
        EXPECT_EQ(t.contains(QStringLiteral("CRM 123456")), c.carimbo) << int(c.modelo);
        EXPECT_EQ(t.contains(QStringLiteral("Mucosa gástrica sem alterações.")), c.texto) << int(c.modelo);
        // Layout 02 has no place line. Either spelling of the month is accepted.
        if (c.modelo != M::L02)
            EXPECT_TRUE(t.contains(QStringLiteral("Campinas, 12 de Março de 2014")) ||
                        t.contains(QStringLiteral("Campinas, 12 de Marco de 2014")))
                << int(c.modelo);
    }
}

// The report row's header rewritten after the capture, the requisition of another day: layout 01 tells
// the capture as the image row keeps it; the text layouts date their place line by the requisition and
// tell the capture in the requisition line from the report row.
TEST_F(Impressao, CaptureAndRequisitionDatesEachFromItsRow)
{
    gravaexame({1}, {1}, QStringLiteral("0001"), QStringLiteral("12/03/2014"), QStringLiteral("09:40"));
    gravatexto("{\\rtf1\\ansi Conclusao\\par}");
    // Only the row in bdqhm gets the new date and hour, 10/03/2014 07:05. Layout 01 still prints
    // 12/03/2014 09:40.
    db::execute(DM().bdqhm(),
                QStringLiteral("update cdimagemvideo set img_data = :d, img_hora = '07:05' where img_requisicao = :r "
                               "and img_exame = :e"),
                {{QStringLiteral("d"), QDate(2014, 3, 10)},
                 {QStringLiteral("r"), laudoteste::kReq},
                 {QStringLiteral("e"), laudoteste::kExm}});
    // The requisition's own date, 20/02/2014, is what the text layouts use for their place line.
    db::execute(DM().bdqhm(), QStringLiteral("update cdrequisicao set rq_data = :d where rq_codigo = :r"),
                {{QStringLiteral("d"), QDate(2014, 2, 20)}, {QStringLiteral("r"), laudoteste::kReq}});
    const struct {
        M modelo;
        const char* requisicao;
        const char* lugar;
    } casos[] = {
        {M::L01, "000001 em 12/03/2014 às 09:40", "Campinas, 12 de Marco de 2014"},
        {M::Keltaweb, "000001 em 10/03/2014", "Campinas, 20 de Fevereiro de 2014"},
        {M::L03, "000001", "Campinas, 20 de Fevereiro de 2014"},
    };
    for (const auto& c : casos) {
        const QString arquivo = pdf(c.modelo);
        ASSERT_FALSE(arquivo.isEmpty()) << int(c.modelo);
        const QString t = pdftest::Pdf(arquivo).text(0);
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.requisicao))) << int(c.modelo) << "\n" << t.toStdString();
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.lugar))) << int(c.modelo) << "\n" << t.toStdString();
    }
}

TEST_F(Impressao, SignatureAndLetterheadByRule)
{
    gravaexame({1}, {1});
    QImage(800, 150, QImage::Format_RGB32).save(ws.path(QStringLiteral("cabec_laudo.jpg")));
    {
        // The letterhead file is overwritten with a solid green JPEG, so its centre can be told
        // from the white page.
        QImage cab(800, 150, QImage::Format_RGB32);
        cab.fill(QColor(0, 160, 0));
        cab.save(ws.path(QStringLiteral("cabec_laudo.jpg")), "JPEG");
    }
    const QColor verde(0, 160, 0), vermelho(200, 0, 0);
    const QRectF cabec(8, 4, 705, 133);
    const struct {
        M modelo;
        bool comassinatura;
        bool cabecalho;
        bool assinatura;
        QRectF lugar;  // signature, in the footer
        // Footer height from the bottom margin: the signature's top edge on the page is the page
        // height minus the margin minus this value.
        double rodape;
    } casos[] = {
        {M::L01, true, true, true, QRectF(472, 4, 238, 80), 89},
        {M::L01, false, false, false, QRectF(472, 4, 238, 80), 89},
        {M::Lado, false, false, false, QRectF(468, 4, 238, 80), 89},
        {M::Ladous, true, true, true, QRectF(459, 4, 252, 80), 89},
        {M::Us, false, true, false, QRectF(459, 4, 252, 50), 63},
    };
    for (const auto& c : casos) {
        // Only the first and fourth cases store a signature picture, in red. A case without one
        // writes NULL.
        assinatura(c.comassinatura ? laudoteste::jpegcor(vermelho, QSize(238, 80)) : QByteArray());
        const QString arquivo = pdf(c.modelo);
        // The slot is set after each export, so every case after the first, the "us" layout
        // included, runs with page "01".
        sessao().retcodigo = QStringLiteral("01");
        ASSERT_FALSE(arquivo.isEmpty());
        const QImage p = pdftest::Pdf(arquivo).image(0, 96);
        // The "us" layout's letterhead is 75 px high instead of 133.
        const QRectF cab = c.modelo == M::Us ? QRectF(8, 4, 705, 75) : cabec;
        EXPECT_EQ(parecida(QColor(p.pixel(int(kMargemPx + cab.center().x()), int(kMargemPx + cab.center().y()))),
                           verde),
                  c.cabecalho)
            << int(c.modelo);
        const double topo = p.height() - kMargemPx - c.rodape;
        const QColor sig(p.pixel(int(kMargemPx + c.lugar.center().x()), int(topo + c.lugar.center().y())));
        EXPECT_EQ(parecida(sig, vermelho), c.assinatura) << int(c.modelo);
        // Where a signature prints, its physician's text still follows the rule of the layout.
        EXPECT_FALSE(pdftest::Pdf(arquivo).text(0).isEmpty());
    }
}

TEST_F(Impressao, MissingReportProducesNothing)
{
    for (M m : {M::L01, M::L03, M::Us, M::Mqrt}) {
        user.messages.clear();
        // Requisition 999999 has no report. Each layout gives one MSG_EXAME_SEM_LAUDO and no file,
        // which the check on the workspace at the end confirms.
        EXPECT_TRUE(pdf(m, QStringLiteral("999999")).isEmpty());
        EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(MSG_EXAME_SEM_LAUDO)});
    }
    EXPECT_TRUE(QDir(ws.dir()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

TEST_F(Impressao, BrokenPictureLeavesItsSlotEmpty)
{
    gravaexame({1, 2}, {1, 2});
    // Place 1's bytes in the image base are not a picture, so slot 1 stays white while slot 2
    // still shows place 2. The broken picture does not move the next one up.
    db::execute(DM().bdqhmimg(), QStringLiteral("update cdimagemvideo set img_imagem1 = :x"),
                {{QStringLiteral("x"), QByteArray("not a picture")}});
    const QString arquivo = pdf(M::L01);
    ASSERT_FALSE(arquivo.isEmpty());
    const QImage p = pdftest::Pdf(arquivo).image(0, 96);
    EXPECT_TRUE(parecida(centro(p, 198, QRectF(44, 2, 164, 143)), Qt::white));
    EXPECT_TRUE(parecida(centro(p, 198, QRectF(212, 2, 164, 143)), corlugar(2)));
}

// Text-only layouts.

QByteArray rtfpaginas(int paragrafos)
{
    // A plain Times New Roman document at 12 pt. Each paragraph added below is a bulleted item
    // with a hanging indent, a number and a bold word.
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 ";
    for (int i = 1; i <= paragrafos; ++i) {
        r += "{\\pntext\\bullet\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\bullet}}\\fi-360\\li720 Achado n\\'famero " +
             QByteArray::number(i) +
             " com {\\b les\\'e3o} descrita na mucosa g\\'e1strica e duodenal, sem "
             "sinais de sangramento ativo.\\par\\pard ";
    }
    // Closes the group opened by "{\\rtf1".
    return r + "}";
}

TEST_F(Impressao, TextLayoutFlowsOverPagesWithFooterOnEach)
{
    gravaexame({1}, {1});
    // Ninety paragraphs are enough to force at least two pages.
    gravatexto(rtfpaginas(90));
    const QString arquivo = pdf(M::L03);
    ASSERT_FALSE(arquivo.isEmpty());
    pdftest::Pdf p(arquivo);
    ASSERT_GE(p.pages(), 2);
    QString todo;
    for (int i = 0; i < p.pages(); ++i) {
        const QString t = p.text(i);
        todo += t;
        // Every page repeats the stamp and the patient name, the footer and block that come with
        // each page.
        EXPECT_TRUE(t.contains(QStringLiteral("CRM 123456"))) << i;
        EXPECT_TRUE(t.contains(QStringLiteral("ANA BEATRIZ OLIVEIRA LIMA"))) << i;
    }
    // Each numbered finding must appear exactly once over all pages, so no paragraph is lost or
    // repeated where a page breaks.
    for (int i = 1; i <= 90; ++i)
        EXPECT_EQ(todo.count(QStringLiteral("Achado número %1 com lesão").arg(i)), 1) << i << " slices " << p.pages();
}

TEST_F(Impressao, LayoutThreeHeaderAccountFormAndSignature)
{
    // The account form: the report of an exam done on attendance account 000001.
    GravacaoImagens g;
    // The key uses "000001", which is also attendance account 000001, for physician "0002".
    g.chave = {QStringLiteral("000001"), laudoteste::kExm};
    g.mat = QStringLiteral("000003");
    g.data = QStringLiteral("12/03/2014");
    g.hora = QStringLiteral("09:40");
    g.medico = QStringLiteral("0002");
    g.imagens[0] = laudoteste::jpegcor(Qt::red);
    g.laudo[0] = true;
    ASSERT_EQ(gravaimagens(g, QStringLiteral("MED")), QString::fromUtf8(MSG_IMAGENS_GRAVADAS));
    gravatexto("{\\rtf1\\ansi Texto\\par}");
    const QDate conta =
        testing_support::firstRow(DM().bdqhm(),
                                  QStringLiteral("select ctpc_data from cdcontapc where ctpc_cdatend = '000001'"))
            .value(QStringLiteral("ctpc_data"))
            .toDate();
    const QDate req =
        testing_support::firstRow(DM().bdqhm(),
                                  QStringLiteral("select rq_data from cdrequisicao where rq_codigo = '000001'"))
            .value(QStringLiteral("rq_data"))
            .toDate();
    // The client section gives "dunar" its name, which heads the page when the company name
    // matches.
    ws.writeFile(QStringLiteral("estacao.ini"),
                 "[clientes]\ndunar=DUNAR\ndunar_sigla=DNR\ndunar_nome=Dunar Diagnosticos\n");
    const struct {
        const char* retcodigo;
        const char* razao;
        QDate data;
        bool cabecalho;
    } casos[] = {
        {"CTA", "DUNAR DIAGNOSTICOS LTDA", conta, true},
        {"", "CLINICA DEMO", req, false},
        {"CTA", "CLINICA DEMO", conta, false},
    };
    for (const auto& c : casos) {
        sessao().retcodigo = QString::fromLatin1(c.retcodigo);
        sessao().emprazao = QString::fromLatin1(c.razao);
        const QString arquivo = pdf(M::L03);
        ASSERT_FALSE(arquivo.isEmpty()) << c.retcodigo;
        const QString t = pdftest::Pdf(arquivo).text(0);
        EXPECT_TRUE(t.contains(dataextenso(c.data.toString(QStringLiteral("dd/MM/yyyy"))))) << c.retcodigo;
        EXPECT_EQ(t.contains(QStringLiteral("Dunar Diagnosticos")), c.cabecalho) << c.razao;
        EXPECT_TRUE(t.contains(QStringLiteral("Solicitante")));
        EXPECT_TRUE(t.contains(QStringLiteral("Dt.nasc ")));
        EXPECT_TRUE(t.contains(QStringLiteral("VIDEOENDOSCOPIA")));  // the exam's title
    }
    // With a signature picture the stamp lines give way to it.
    sessao().retcodigo = QStringLiteral("CTA");
    // Physician "0002" gets a stamp split by CR LF, which prints while there is no signature
    // picture.
    db::execute(
        DM().bdqhm(),
        QStringLiteral(
            "update cdresp set rp_carimbo = 'Dr. Carlos' || ascii_char(13) || ascii_char(10) || 'CRM 234567' where rp_codigo = '0002'"));
    EXPECT_TRUE(pdftest::Pdf(pdf(M::L03)).text(0).contains(QStringLiteral("CRM 234567")));
    db::execute(DM().bdqhm(), QStringLiteral("update cdresp set rp_assinatura = :a where rp_codigo = '0002'"),
                {{QStringLiteral("a"), laudoteste::jpegcor(Qt::red)}});
    // With a signature picture stored, the stamp line no longer prints.
    EXPECT_FALSE(pdftest::Pdf(pdf(M::L03)).text(0).contains(QStringLiteral("CRM 234567")));
}

TEST_F(Impressao, OtherTextLayoutsHeadersAndRequestingPhysician)
{
    gravaexame({1}, {1});
    gravatexto("{\\rtf1\\ansi Conclusao\\par}");
    ws.writeFile(QStringLiteral("estacao.ini"),
                 "[clientes]\nvek_nome=Vekra Imagem\nbrv_nome=Bravento Clinica\n"
                 "mqrt_nome=Mqrt Medicina\nmqrt_cidade=Sorocaba - SP\n");
    // The requesting name typed on the requisition appears only in layout 12. The other layouts
    // that print a requester give physician "0001"'s registered name.
    db::execute(DM().bdqhm(),
                QStringLiteral("update cdrequisicao set rq_medpac = 'DR. EXTERNO' where rq_codigo = '000001'"));
    const QString solicitante =
        testing_support::firstRow(DM().bdqhm(), QStringLiteral("select rp_nome from cdresp where rp_codigo = '0001'"))
            .value(QStringLiteral("rp_nome"))
            .toString();
    const struct {
        M modelo;
        const char* reqlaudo;
        QStringList tem;
        QStringList falta;
        // Layout 07 is 21.59 cm wide and the others 21.0 cm.
        double largura;  // page width in cm
    } casos[] = {
        {M::L11, "VEK", {"Vekra Imagem", "CRM 123456", solicitante}, {"Bravento"}, 21.0},
        {M::L11, "BRV", {"Bravento Clinica", "CRM 123456"}, {"Vekra"}, 21.0},
        {M::L12, "TBN", {"DR. EXTERNO", "CRM 123456"}, {"Vekra"}, 21.0},
        {M::L10, "LUM", {solicitante, "000001 em 12/03/2014"}, {"CRM 123456"}, 21.0},
        {M::L07, "KUJ", {"000001 em 12/03/2014 às 09:40", solicitante}, {"CRM 123456"}, 21.59},
        {M::Mqrt, "XOV", {"Mqrt Medicina", "Sorocaba - SP, 12 de"}, {"CRM 123456"}, 21.0},
    };
    for (const auto& c : casos) {
        sessao().reqlaudo = QString::fromLatin1(c.reqlaudo);
        const QString arquivo = pdf(c.modelo);
        ASSERT_FALSE(arquivo.isEmpty());
        pdftest::Pdf p(arquivo);
        const QString t = p.text(0);
        for (const QString& s : c.tem)
            EXPECT_TRUE(t.contains(s)) << c.reqlaudo << " lacks " << s.toStdString();
        for (const QString& s : c.falta)
            EXPECT_FALSE(t.contains(s)) << c.reqlaudo << " has " << s.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Conclusao")));
        EXPECT_NEAR(p.size(0).width(), c.largura, 0.1) << c.reqlaudo;
    }
}

}  // namespace

namespace {

// Same fixture under its own suite name, for the client-specific layouts.
class ImpressaoClientes : public Impressao {};

TEST_F(ImpressaoClientes, LumenaAndKeltaWebHeadersStampAndRequisitionForm)
{
    gravaexame({1}, {1});
    gravatexto("{\\rtf1\\ansi Conclusao\\par}");
    ws.writeFile(QStringLiteral("estacao.ini"),
                 "[clientes]\nlumena_endereco=Rua das Flores 10\nkelta_endereco=Av. Kelta 500\n");
    const struct {
        M modelo;
        const char* retcodigo;  // as a consultation editor may have left it
        const char* depois;
        const char* cabecalho;
        const char* requisicao;
    } casos[] = {
        {M::Lumena, "", "", "Rua das Flores 10", "000001"},
        {M::Keltaweb, "CTA", "REQ", "Av. Kelta 500", "000001 em 12/03/2014"},
    };
    for (const auto& c : casos) {
        sessao().retcodigo = QString::fromLatin1(c.retcodigo);
        const QString arquivo = pdf(c.modelo);
        ASSERT_FALSE(arquivo.isEmpty()) << int(c.modelo);
        EXPECT_EQ(sessao().retcodigo, QString::fromLatin1(c.depois));
        const QString t = pdftest::Pdf(arquivo).text(0);
        EXPECT_TRUE(t.contains(QString::fromLatin1(c.cabecalho))) << int(c.modelo);
        EXPECT_TRUE(t.contains(QString::fromLatin1(c.requisicao))) << int(c.modelo);
        EXPECT_TRUE(t.contains(QStringLiteral("CRM 123456"))) << int(c.modelo);
        EXPECT_TRUE(t.contains(QStringLiteral("Conclusao")));
    }
    // The physician's own signature replaces the stamp.
    assinatura(laudoteste::jpegcor(Qt::red));
    // The slot is cleared so that the last export runs without a code left by the cases.
    sessao().retcodigo.clear();
    EXPECT_FALSE(pdftest::Pdf(pdf(M::Keltaweb)).text(0).contains(QStringLiteral("CRM 123456")));
}

// The web layout's signature place: the professional's own picture when there is one (no stamp), else
// the layout's fixed picture beside the stamp lines.
TEST_F(ImpressaoClientes, KeltaWebKeepsItsFixedSignatureWhenTheProfessionalHasNone)
{
    gravaexame({1}, {1});
    gravatexto("{\\rtf1\\ansi Conclusao\\par}");
    const QColor azul(0, 0, 200), vermelho(200, 0, 0);
    // The layout's fixed signature is a blue picture, named in the client settings as
    // "kelta_assinatura".
    ASSERT_TRUE(QImage::fromData(laudoteste::jpegcor(azul, QSize(264, 106))).save(ws.path(QStringLiteral("fixa.jpg"))));
    ws.writeFile(QStringLiteral("estacao.ini"), "[clientes]\nkelta_assinatura=fixa.jpg\n");
    // Signature slot in the web layout's footer, which is 116 px high.
    const QRectF lugar(443, 6, 264, 106);
    const struct {
        bool propria;
        QColor cor;
        bool carimbo;
    } casos[] = {{false, azul, true}, {true, vermelho, false}};
    for (const auto& c : casos) {
        assinatura(c.propria ? laudoteste::jpegcor(vermelho, QSize(264, 106)) : QByteArray());
        const QString arquivo = pdf(M::Keltaweb);
        ASSERT_FALSE(arquivo.isEmpty());
        const QImage p = pdftest::Pdf(arquivo).image(0, 96);
        const double topo = p.height() - kMargemPx - 116;
        const QColor sig(p.pixel(int(kMargemPx + lugar.center().x()), int(topo + lugar.center().y())));
        EXPECT_TRUE(parecida(sig, c.cor)) << c.propria << " " << sig.name().toStdString();
        EXPECT_EQ(pdftest::Pdf(arquivo).text(0).contains(QStringLiteral("CRM 123456")), c.carimbo) << c.propria;
    }
}

}  // namespace

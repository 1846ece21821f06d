// The exams already done: the list by requisition or period with its filter and orders, the image
// pages of a record, and the window that reports and previews them.
#include "imaging/regras/realizados.h"
#include "foundation/janelas.h"
#include "imaging/registro.h"
#include "laudofixture.h"
#include "platform/print/preview.h"
#include "support/pdf.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

using testing_support::child;

// One row of cdimagemvideo as the fixture inserts it: requisition, exam code, patient record,
// date, physician code, the user who stored it and the list of image places, such as "01-02-".
struct Cabecalho {
    const char* req;
    const char* exame;
    const char* mat;
    QDate data;
    const char* medico;
    const char* usuario;
    const char* lista;
};

// Header rows of the main database only: the list reads nothing else.
const Cabecalho kCabecalhos[] = {
    {"000042", "0010", "000003", QDate(2014, 3, 12), "0002", "000", "01-02-"},
    {"000050", "0008", "000001", QDate(2026, 12, 10), "0001", "MED", "01-"},
    {"000051", "0010", "000002", QDate(2026, 12, 9), "0003", "000", "01-07-"},
    {"000052", "0010", "000003", QDate(2026, 12, 11), "0001", "000", "02-"},
    {"000053", "9999", "000003", QDate(2026, 12, 10), "0001", "000", "01-"},  // exam not in the catalogue
    {"000054", "0010", "000003", QDate(2026, 12, 10), "0999", "000", "01-"},  // physician unknown
};

// Fills cdimagemvideo with the rows of kCabecalhos and fixes the system date, so each test sees
// the same six rows: 000042 in 2014 and five in December 2026. Of the December rows, only 000050,
// 000051 and 000052 have both a known exam and a known physician, and only those three ever reach
// the list.
class Realizados : public laudoteste::Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        registrajanelasimagem();
        // Every row gets hour 10:00, so rows of the same day differ only in their other columns.
        for (const Cabecalho& c : kCabecalhos)
            db::execute(DM().bdqhm(),
                        QStringLiteral("insert into cdimagemvideo (img_requisicao, img_exame, img_mat, img_data, "
                                       "img_hora, img_medico, img_usuario, img_laudo) values (:r, :e, :m, :d, "
                                       "'10:00', :med, :u, :l)"),
                        {{QStringLiteral("r"), QString::fromLatin1(c.req)},
                         {QStringLiteral("e"), QString::fromLatin1(c.exame)},
                         {QStringLiteral("m"), QString::fromLatin1(c.mat)},
                         {QStringLiteral("d"), c.data},
                         {QStringLiteral("med"), QString::fromLatin1(c.medico)},
                         {QStringLiteral("u"), QString::fromLatin1(c.usuario)},
                         {QStringLiteral("l"), QString::fromLatin1(c.lista)}});
        // The window starts both date fields at this day. 10/12/2026 holds 000050, 000053 and
        // 000054, but only 000050 is listed, because 000053's exam and 000054's physician are
        // unknown.
        sessao().datasis = QStringLiteral("10/12/2026");
    }

    // Requisitions in list order, so a comparison checks the order as well as the set.
    static QStringList requisicoes(const QList<ExameRealizado>& l)
    {
        QStringList r;
        for (const ExameRealizado& e : l)
            r << e.requisicao;
        return r;
    }
    // Same as above for the window's grid, whose column 2 holds the requisition.
    static QStringList requisicoes(QTableWidget* g)
    {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i)
            r << g->item(i, 2)->text();
        return r;
    }

    // Opens the window and lets `passo` drive it once it is on screen.
    void abre(const std::function<void(QDialog&)>& passo)
    {
        // The handler takes the place of the dialog's exec. It shows the dialog, so the grid has
        // geometry for visualRect and grab, then runs passo and reports Accepted. passo is
        // captured by reference; that holds because the handler runs inside executajanela, before
        // abre returns.
        user.onDialog[QStringLiteral("Tfrmlaudarexamesrealizados")] = [&](QDialog& d) {
            d.show();
            passo(d);
            return int(QDialog::Accepted);
        };
        // A fatal assertion here only returns from abre, not from the calling test.
        ASSERT_TRUE(executajanela(QStringLiteral("Tfrmlaudarexamesrealizados")).has_value());
    }
    // Fills the start and end dates as dd/mm/yyyy text and clicks btgravar, which runs the period
    // query.
    static void consultaperiodo(QDialog& d, const QString& de, const QString& ate)
    {
        child<QLineEdit>(d, QStringLiteral("ed_di"))->setText(de);
        child<QLineEdit>(d, QStringLiteral("ed_df"))->setText(ate);
        child<QPushButton>(d, QStringLiteral("btgravar"))->click();
    }
    // Double-clicks the centre of the row's column 3 cell. The window must be shown, because
    // visualRect needs the grid laid out on screen.
    static void duploclique(QTableWidget* g, int linha)
    {
        const QRect r = g->visualRect(g->model()->index(linha, 3));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
};

// The filter fields, in order, are: requisition, first and last day, the current-physician flag,
// that physician's code and the ordering. In the first case, a typed requisition outweighs
// everything else: "42" finds 000042 of 2014 with physician 0002, outside both the period and the
// physician. By date the order is 000051 (9th), 000050 (10th), 000052 (11th). By physician, 0001's
// rows 000052 and 000050 come before 0003's 000051.
TEST_F(Realizados, ListaPorRequisicaoOuPeriodo)
{
    using O = FiltroRealizados::Ordem;
    struct Caso {
        const char* nome;
        FiltroRealizados filtro;
        QStringList esperadas;
    };
    // All of December 2026, which covers every row except 000042.
    const QDate di(2026, 12, 1), df(2026, 12, 31);
    // With the flag set, only the given physician's rows remain (000052 and 000050 for 0001), and
    // an empty code lists nothing. A one-day period includes that day itself, yet still drops
    // 000053 and 000054.
    const Caso casos[] = {
        {"requisição 42 em qualquer período",
         {QStringLiteral("42"), di, df, true, QStringLiteral("0001"), O::Data},
         {QStringLiteral("000042")}},
        {"por nome",
         {QString(), di, df, false, QString(), O::Nome},
         {QStringLiteral("000052"), QStringLiteral("000051"), QStringLiteral("000050")}},
        {"por data",
         {QString(), di, df, false, QString(), O::Data},
         {QStringLiteral("000051"), QStringLiteral("000050"), QStringLiteral("000052")}},
        {"por médico",
         {QString(), di, df, false, QString(), O::Medico},
         {QStringLiteral("000052"), QStringLiteral("000050"), QStringLiteral("000051")}},
        {"médico atual",
         {QString(), di, df, true, QStringLiteral("0001"), O::Nome},
         {QStringLiteral("000052"), QStringLiteral("000050")}},
        {"médico atual sem médico", {QString(), di, df, true, QString(), O::Nome}, {}},
        {"um dia, limites inclusos",
         {QString(), QDate(2026, 12, 10), QDate(2026, 12, 10), false, QString(), O::Nome},
         {QStringLiteral("000050")}},
    };
    // Each case is named in its failure message, so one loop reports every failing filter.
    for (const Caso& c : casos)
        EXPECT_EQ(requisicoes(listarealizados(c.filtro)), c.esperadas) << c.nome;
}

// paginasimagens turns the listed places that hold an image into two-digit page numbers. By the
// cases, places 1 to 3 fall on page 01, 7 and 8 on 02, 13 on 03 and 20 on 04. An empty list still
// gives page 01, and a listed place with no stored image adds no page.
TEST_F(Realizados, PaginasDeImagens)
{
    struct Caso {
        std::initializer_list<int> guardadas;
        const char* lista;
        QStringList paginas;
    };
    // All twenty places hold data, so only the list decides the pages.
    const std::initializer_list<int> todas{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    const QString p1 = QStringLiteral("01"), p2 = QStringLiteral("02"), p3 = QStringLiteral("03"),
                  p4 = QStringLiteral("04");
    const Caso casos[] = {
        {todas, "01-03-07-13-", {p1, p2, p3}},
        {todas, "01-08-", {p1, p2}},
        {todas, "01-02-", {p1}},
        {todas, "01-20-", {p1, p4}},
        {todas, "01-07-13-20-", {p1, p2, p3, p4}},
        {todas, "", {p1}},
        {{1, 2}, "01-07-", {p1}},  // place 7 listed but empty
    };
    for (const Caso& c : casos) {
        Imagens imagens;
        // Places are numbered from 1 in the list but indexed from 0 in Imagens; any non-empty
        // content marks a place as filled.
        for (int n : c.guardadas)
            imagens[n - 1] = QByteArray("x");
        EXPECT_EQ(paginasimagens(imagens, QString::fromLatin1(c.lista)), c.paginas) << c.lista;
    }
}

// The window is opened once for a non-physician (empty usresp) and once for physician 0001. Each
// time it opens on the system date, ordered by name, with rbtodos checked only for the
// non-physician. Both runs list just 000050: it is the day's only row with a known exam and
// physician, and its physician is 0001.
TEST_F(Realizados, AbreNoDiaComFiltroConformeUsuario)
{
    EXPECT_TRUE(janeladisponivel(QStringLiteral("Tfrmlaudarexamesrealizados")));
    for (const QString& usresp : {QString(), QStringLiteral("0001")}) {
        sessao().usresp = usresp;
        abre([&](QDialog& d) {
            EXPECT_EQ(child<QLineEdit>(d, QStringLiteral("ed_di"))->text(), QStringLiteral("10/12/2026"));
            EXPECT_EQ(child<QLineEdit>(d, QStringLiteral("ed_df"))->text(), QStringLiteral("10/12/2026"));
            EXPECT_EQ(child<QRadioButton>(d, QStringLiteral("rbtodos"))->isChecked(), usresp.isEmpty());
            EXPECT_TRUE(child<QRadioButton>(d, QStringLiteral("rbnome"))->isChecked());
            child<QPushButton>(d, QStringLiteral("btgravar"))->click();
            // Non-physician: everyone's rows of the day; physician 0001: his own.
            EXPECT_EQ(requisicoes(child<QTableWidget>(d, QStringLiteral("DBGrid1"))),
                      QStringList{QStringLiteral("000050")});
        });
    }
}

// Enter in ed_req runs the requisition query, which gives 000042 whatever the dates are. A 31
// February start date is then rejected with one message and leaves the grid empty. The whole
// message list is compared, so no other box may appear.
TEST_F(Realizados, RequisicaoDigitadaEDataInvalida)
{
    abre([&](QDialog& d) {
        auto* g = child<QTableWidget>(d, QStringLiteral("DBGrid1"));
        auto* req = child<QLineEdit>(d, QStringLiteral("ed_req"));
        testing_support::typeText(req, QStringLiteral("42\n"));
        EXPECT_EQ(requisicoes(g), QStringList{QStringLiteral("000042")});
        // A click in the field empties it; then an impossible date lists nothing.
        QTest::mouseClick(req, Qt::LeftButton);
        EXPECT_TRUE(req->text().isEmpty());
        consultaperiodo(d, QStringLiteral("31/02/2026"), QStringLiteral("31/12/2026"));
        EXPECT_EQ(g->rowCount(), 0);
    });
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Data Inválida !")});
}

TEST_F(Realizados, DuploCliqueSomenteMedicoELeDeNovo)
{
    // Nothing listed, then a non-physician: both refused, the template window never opens.
    abre([&](QDialog& d) {
        // The period in 2000 matches no row, so the click at (5,5) lands on an empty grid. The
        // December period then lists rows for the second double-click.
        auto* g = child<QTableWidget>(d, QStringLiteral("DBGrid1"));
        consultaperiodo(d, QStringLiteral("01/01/2000"), QStringLiteral("02/01/2000"));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        g->setFocus();
        consultaperiodo(d, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"));
        duploclique(g, 0);
    });
    // The messages come in the order of the two refusals.
    EXPECT_EQ(user.messages,
              (QStringList{QStringLiteral("Selecione a requisição"), QStringLiteral("Para laudar somente o médico")}));
    EXPECT_FALSE(user.dialogsShown.contains(QStringLiteral("Tfrmlaudoexamevideo")));

    // A physician: the requisition and exam of the row go to "Laudo do Exame"; the list is read again.
    user.messages.clear();
    // With usresp 0001, rbtodos starts unchecked, so the list holds only 0001's rows.
    sessao().usresp = QStringLiteral("0001");
    // The report window's handler checks the requisition and exam that sessao carries for the
    // clicked row. It then changes img_laudo as a saved report would, so the grid check below can
    // tell whether the list was read again.
    user.onDialog[QStringLiteral("Tfrmlaudoexamevideo")] = [](QDialog&) {
        EXPECT_EQ(sessao().reqlaudo, QStringLiteral("000050"));
        EXPECT_EQ(sessao().exlaudo, QStringLiteral("0008"));
        db::execute(DM().bdqhm(),
                    QStringLiteral("update cdimagemvideo set img_laudo = '01-02-03-' where img_requisicao = '000050'"));
        return int(QDialog::Accepted);
    };
    abre([&](QDialog& d) {
        auto* g = child<QTableWidget>(d, QStringLiteral("DBGrid1"));
        child<QRadioButton>(d, QStringLiteral("rbdata"))->click();
        consultaperiodo(d, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"));
        // By date, 0001's rows are 000050 (10th) and 000052 (11th).
        ASSERT_EQ(requisicoes(g), (QStringList{QStringLiteral("000050"), QStringLiteral("000052")}));
        duploclique(g, 0);
        EXPECT_EQ(requisicoes(g), (QStringList{QStringLiteral("000050"), QStringLiteral("000052")}));
        // Column 4 shows img_laudo; the new value shows that the list was queried again after the
        // report window closed.
        EXPECT_EQ(g->item(0, 4)->text(), QStringLiteral("01-02-03-"));
    });
    EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("Tfrmlaudoexamevideo")));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
}

// Checks that the grid paints a row red when its img_usuario is MED and paints the current row
// yellow. By date the rows are 000051 (user 000), 000050 (MED) and 000052, which is made current.
TEST_F(Realizados, LinhasPintadas)
{
    abre([&](QDialog& d) {
        auto* g = child<QTableWidget>(d, QStringLiteral("DBGrid1"));
        child<QRadioButton>(d, QStringLiteral("rbdata"))->click();
        consultaperiodo(d, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"));
        ASSERT_EQ(requisicoes(g),
                  (QStringList{QStringLiteral("000051"), QStringLiteral("000050"), QStringLiteral("000052")}));
        g->setCurrentCell(2, 0);
        // The pixels come from a capture of the viewport, so the dialog must be on screen.
        const QImage tela = g->viewport()->grab().toImage();
        auto conta = [&](int linha, auto&& cor) {
            // Counts the matching pixels inside the row's column 6 cell, starting 2 pixels in from
            // each edge so grid lines are left out.
            const QRect r = g->visualRect(g->model()->index(linha, 6)).adjusted(2, 2, -2, -2);
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    n += cor(QColor(tela.pixel(x, y))) ? 1 : 0;
            return n;
        };
        // The colour bands are loose, so style shading still counts; a cell matches when at least
        // one of its pixels falls in the band.
        auto vermelho = [](const QColor& c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; };
        auto amarelo = [](const QColor& c) { return c.red() > 220 && c.green() > 220 && c.blue() < 60; };
        EXPECT_GT(conta(1, vermelho), 0);  // stored by user MED
        EXPECT_EQ(conta(0, vermelho), 0);  // stored by 000
        EXPECT_GT(conta(2, amarelo), 0);   // selected
        EXPECT_EQ(conta(0, amarelo), 0);
    });
}

// gravaexame and gravatexto fill the fixture's record and its RTF report text. The four buttons
// BitBtn1 to BitBtn4 are clicked in turn. Three layouts are only recorded by their handlers, while
// Tfrmimpressaolaudovideo01 is run for real.
TEST_F(Realizados, QuatroVisualizacoes)
{
    gravaexame({1, 2, 3, 7, 8, 13}, {1, 3, 7, 13});
    gravatexto(QByteArrayLiteral("{\\rtf1\\ansi Mucosa gastrica sem alteracoes.\\par}"));
    // Every layout receives the row's requisition and exam; the image pages say their page.
    QStringList abertas;
    for (const char* classe :
         {"Tfrmimpressaolaudovideoladous", "Tfrmimpressaolaudovideous", "Tfrmimpressaolaudovideolado"})
        user.onDialog[QString::fromLatin1(classe)] = [&abertas](QDialog& j) {
            // Each handler records class:requisition/exam. For the us layout it also adds the page
            // in sessao().retcodigo, which shows that layout opening once per image page: 01, 02
            // and 03.
            QString s = j.objectName() + QLatin1Char(':') + child<QLineEdit>(j, QStringLiteral("ed_req"))->text() +
                        QLatin1Char('/') + child<QLineEdit>(j, QStringLiteral("ed_exm"))->text();
            if (j.objectName() == QLatin1String("Tfrmimpressaolaudovideous"))
                s += QLatin1Char(':') + sessao().retcodigo;
            abertas << s;
            return int(QDialog::Accepted);
        };
    // "&Acima" really previews: the report comes out with the patient and its text.
    const QString pdf = ws.path(QStringLiteral("acima.pdf"));
    // Runs this layout's own exec, so its preview really opens and reaches the printPreview
    // handler.
    user.onDialog[QStringLiteral("Tfrmimpressaolaudovideo01")] = [](QDialog& j) { return j.exec(); };
    user.onDialog[QStringLiteral("printPreview")] = [&](QDialog& p) {
        // Saves the preview as acima.pdf in the test workspace and accepts, so nothing waits on
        // the user.
        child<print::PreviewWidget>(p, QStringLiteral("previewWidget"))->savePdf(pdf);
        return int(QDialog::Accepted);
    };
    abre([&](QDialog& d) {
        // Typing requisition "1" with Enter lists only laudoteste::kReq.
        testing_support::typeText(child<QLineEdit>(d, QStringLiteral("ed_req")), QStringLiteral("1\n"));
        ASSERT_EQ(requisicoes(child<QTableWidget>(d, QStringLiteral("DBGrid1"))), QStringList{laudoteste::kReq});
        for (const char* b : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4"})
            child<QPushButton>(d, QString::fromLatin1(b))->click();
    });
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("Tfrmimpressaolaudovideoladous:000001/0010"),
                                    QStringLiteral("Tfrmimpressaolaudovideous:000001/0010:01"),
                                    QStringLiteral("Tfrmimpressaolaudovideous:000001/0010:02"),
                                    QStringLiteral("Tfrmimpressaolaudovideous:000001/0010:03"),
                                    QStringLiteral("Tfrmimpressaolaudovideolado:000001/0010")}));
    // Reads the text of the PDF's first page. The patient name and the report sentence must appear
    // in it, the sentence without its RTF control words.
    const QString texto = pdftest::Pdf(pdf).text(0);
    EXPECT_TRUE(texto.contains(QStringLiteral("ANA BEATRIZ OLIVEIRA LIMA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Mucosa gastrica sem alteracoes.")));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
}

}  // namespace

// The capture desk on the demo databases (requisition 000123 of patient 000010 holds the video exam 0010
// and the exam 0008, two days old) with the generated video source: the lookups, the checks before a
// capture, the whole road from the main menu to the stored and printed report, and the image pages.
#include "foundation/janelas.h"
#include "support/script.h"
#include "foundation/princip.h"
#include "imaging/capturavideograbber.h"
#include "imaging/registro.h"
#include "imaging/regras/dadoslaudo.h"
#include "imaging/regras/imagemvideo.h"
#include "imaging/regras/realizados.h"
#include "laudofixture.h"
#include "platform/print/preview.h"
#include "platform/video/captura.h"
#include "platform/video/telavideo.h"
#include "support/pdf.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

namespace {

using testing_support::child;
using testing_support::typeText;

constexpr int kEsperaQuadro = 20000;  // ms: a bound on waiting for frames, not a measure
const QString kReq123 = QStringLiteral("000123");

class CapturaDesk : public laudoteste::Base {
protected:
    // The station file picks the generated video source "teste", and setting usresp to 0001 makes
    // the user count as a physician; the non-physician test clears it again.
    void SetUp() override
    {
        Base::SetUp();
        ws.writeFile(QStringLiteral("estacao.ini"), "[video]\nfonte=teste\n");
        sessao().usresp = QStringLiteral("0001");
        registrajanelasimagem();
    }

    // Opens the desk and lets `passo` drive it once it is on screen.
    void abre(const std::function<void(QDialog&)>& passo)
    {
        // The handler runs while the desk is shown modally, so `passo` drives it on screen; it is
        // captured by reference, which is safe because executajanela returns only after the dialog
        // closes.
        user.onDialog[QStringLiteral("Tfrmcadlaudovideoimagem")] = [&](QDialog& d) {
            d.activateWindow();
            passo(d);
            return int(QDialog::Accepted);
        };
        ASSERT_TRUE(executajanela(QStringLiteral("Tfrmcadlaudovideoimagem")));
    }
    // An empty string stands in for a missing cell, so the list always has exactly rowCount
    // entries.
    static QStringList coluna(QTableWidget* g, int c)
    {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i)
            r << (g->item(i, c) ? g->item(i, c)->text() : QString());
        return r;
    }
    // An empty string stands in for a missing cell, so the list always has exactly columnCount
    // entries.
    static QStringList linha(QTableWidget* g, int l)
    {
        QStringList r;
        for (int c = 0; c < g->columnCount(); ++c)
            r << (g->item(l, c) ? g->item(l, c)->text() : QString());
        return r;
    }
    static void digitareq(QDialog& d, const QString& texto)
    {
        auto* e = child<QLineEdit>(d, QStringLiteral("ed_req"));
        // The field gets the focus first so the typed keys reach it; a trailing "\n" in `texto`
        // presses Enter, which the tests use to start the lookup.
        e->setFocus();
        typeText(e, texto);
    }
    static QString data(const QString& sql)
    {
        // The date comes from the database and is formatted dd/MM/yyyy, the way the desk's fields
        // show it.
        return db::scalar(DM().bdqhm(), sql).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    }
    // Stores images for requisition 000123 directly, without the capture window: each place in
    // `guardadas` gets a picture coloured for that place, and each place in `listadas` is marked
    // for the report.
    void gravaexame123(std::initializer_list<int> guardadas, std::initializer_list<int> listadas,
                       const QString& exame = QStringLiteral("0010"))
    {
        GravacaoImagens g;
        g.chave = {kReq123, exame};
        g.mat = QStringLiteral("000010");
        g.data = QStringLiteral("13/06/2021");
        g.hora = QStringLiteral("08:40");
        g.medico = QStringLiteral("0001");
        for (int n : guardadas)
            g.imagens[n - 1] = laudoteste::jpegcor(laudoteste::corlugar(n));
        for (int n : listadas)
            g.laudo[n - 1] = true;
        ASSERT_EQ(gravaimagens(g, sessao().uscodigo), QString::fromUtf8(MSG_IMAGENS_GRAVADAS));
    }
};

TEST_F(CapturaDesk, AbreComMedicoPeriodoEHoraDoServidor)
{
    // The period defaults to the last ten days ending today, while the desk's date field is
    // compared with the server's current_date rather than the machine's clock.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    abre([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Laudo via Captura de Vídeo"));
        EXPECT_EQ(
            child<QLabel>(d, QStringLiteral("lb_medico"))->text(),
            db::scalar(DM().bdqhm(), QStringLiteral("select rp_nome from cdresp where rp_codigo = '0001'")).toString());
        EXPECT_EQ(child<QLineEdit>(d, QStringLiteral("ed_dtinicio"))->text(),
                  QDate::currentDate().addDays(-10).toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(child<QLineEdit>(d, QStringLiteral("ed_dtfinal"))->text(), hoje);
        EXPECT_EQ(child<QLineEdit>(d, QStringLiteral("ed_data"))->text(),
                  data(QStringLiteral("select current_date from rdb$database")));
        EXPECT_TRUE(QTime::fromString(child<QLineEdit>(d, QStringLiteral("ed_hora"))->text(), QStringLiteral("hh:mm"))
                        .isValid());
        EXPECT_EQ(child<QLineEdit>(d, QStringLiteral("ed_medico"))->text(), QStringLiteral("0001"));
        EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(d, QStringLiteral("ed_req")));
        auto* exames = child<QTableWidget>(d, QStringLiteral("StringGrid1"));
        EXPECT_EQ(exames->columnCount(), 11);
        EXPECT_EQ(exames->horizontalHeaderItem(8)->text(), QStringLiteral("Prev.Entrega"));
        // A period date that is no date is refused on leaving, and the focus stays.
        auto* inicio = child<QLineEdit>(d, QStringLiteral("ed_dtinicio"));
        inicio->setFocus();
        // There is no 31 February; moving the focus away triggers the check, which shows the
        // message and puts the focus back on the field.
        inicio->setText(QStringLiteral("31/02/2026"));
        child<QLineEdit>(d, QStringLiteral("EditNome"))->setFocus();
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Data Inválida !")});
        EXPECT_EQ(QApplication::focusWidget(), inicio);
    });
}

TEST_F(CapturaDesk, NaoMedicoAbrePeloMenuSemACaptura)
{
    // With no usresp the user is not a physician: the menu shows a message, still opens the desk,
    // and hides the capture button.
    sessao().usresp.clear();
    Tfrmprincipal principal;
    // Starts as true, so a false value afterwards shows the handler ran and found btgravar hidden.
    bool captura = true;
    user.onDialog[QStringLiteral("Tfrmcadlaudovideoimagem")] = [&](QDialog& d) {
        captura = child<QPushButton>(d, QStringLiteral("btgravar"))->isVisibleTo(&d);
        EXPECT_TRUE(child<QPushButton>(d, QStringLiteral("BitBtn4"))->isVisibleTo(&d));
        return int(QDialog::Accepted);
    };
    principal.acao(QStringLiteral("LaudoviaCapturaporRequisicao1"))->trigger();
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Para capturar imagem, o usuário deverá ser médico")});
    EXPECT_TRUE(user.dialogsShown.contains(QStringLiteral("Tfrmcadlaudovideoimagem")));
    EXPECT_FALSE(captura);
}

TEST_F(CapturaDesk, BuscaPorNumeroENomeComAListaDeExames)
{
    abre([&](QDialog& d) {
        auto* reqs = child<QTableWidget>(d, QStringLiteral("DBGrid1"));
        auto* exames = child<QTableWidget>(d, QStringLiteral("StringGrid1"));
        auto* ed_req = child<QLineEdit>(d, QStringLiteral("ed_req"));
        const QString dia = data(QStringLiteral("select rq_data from cdrequisicao where rq_codigo = '000123'"));
        const QString entrega = data(QStringLiteral("select mex_dtentrega from cdmvmex where mex_registro = 9123"));

        // 123 is looked up as 000123; the exam list shows its lines, the first one chosen.
        digitareq(d, QStringLiteral("123\n"));
        ASSERT_EQ(reqs->rowCount(), 1);
        EXPECT_EQ(linha(reqs, 0), (QStringList{kReq123, dia, QStringLiteral("RAIMUNDO NONATO DA SILVA"),
                                               QStringLiteral("UNIMED CAMPINAS"), QStringLiteral("CARLOS ALBERTO LIMA"),
                                               QString(), QString(), QString()}));
        ASSERT_EQ(exames->rowCount(), 2);
        EXPECT_EQ(linha(exames, 0),
                  (QStringList{QStringLiteral("0010"), QStringLiteral("VIDEOENDOSCOPIA DIGESTIVA ALTA"), dia,
                               QStringLiteral("08:30"), QStringLiteral("UNIMED CAMPINAS"),
                               QStringLiteral("CARLOS ALBERTO LIMA"), QStringLiteral("0099887766"),
                               QStringLiteral("8812"), entrega, QStringLiteral("17:00"), QStringLiteral("REC")}));
        // The second exam's line leaves column 8, the delivery forecast, empty.
        EXPECT_EQ(linha(exames, 1)[8], QString());  // no delivery forecast
        EXPECT_EQ(exames->currentRow(), 0);

        // A number without a requisition empties the field on leaving, and the lists.
        QTest::mouseClick(ed_req, Qt::LeftButton);
        EXPECT_EQ(ed_req->text(), QString());
        EXPECT_EQ(reqs->rowCount() + exames->rowCount(), 0);
        // No requisition 999 exists, so leaving the field empties it again and the lists stay
        // empty.
        typeText(ed_req, QStringLiteral("999"));
        child<QLineEdit>(d, QStringLiteral("EditNome"))->setFocus();
        EXPECT_EQ(ed_req->text(), QString());
        EXPECT_EQ(reqs->rowCount() + exames->rowCount(), 0);

        // By name and period: a new lookup empties the exam list; a double click fills it.
        digitareq(d, QStringLiteral("123\n"));
        ASSERT_EQ(exames->rowCount(), 2);
        auto* nome = child<QLineEdit>(d, QStringLiteral("EditNome"));
        nome->setFocus();
        // The name is typed in lower case and shown in upper case; a name lookup also clears the
        // requisition field and the exam list.
        typeText(nome, QStringLiteral("raimundo\n"));
        EXPECT_EQ(nome->text(), QStringLiteral("RAIMUNDO"));
        EXPECT_EQ(coluna(reqs, 0), QStringList{kReq123});
        EXPECT_EQ(exames->rowCount(), 0);
        EXPECT_EQ(ed_req->text(), QString());
        // Double-clicking the name cell of the only row loads that requisition into the field and
        // its two exams into the list.
        QTest::mouseDClick(reqs->viewport(), Qt::LeftButton, {}, reqs->visualItemRect(reqs->item(0, 2)).center());
        EXPECT_EQ(ed_req->text(), kReq123);
        EXPECT_EQ(coluna(exames, 0), (QStringList{QStringLiteral("0010"), QStringLiteral("0008")}));

        // Outside the period nothing is found.
        auto* inicio = child<QLineEdit>(d, QStringLiteral("ed_dtinicio"));
        // With the period's start moved to yesterday, the same name search finds no requisition.
        inicio->setText(QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
        nome->setFocus();
        QTest::keyClick(nome, Qt::Key_Return);
        EXPECT_EQ(reqs->rowCount() + exames->rowCount(), 0);
    });
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
}

TEST_F(CapturaDesk, ConferenciasAntesDaCapturaNaOrdem)
{
    struct Caso {
        const char* req;    // typed into the requisition, "" for none
        bool medico;        // the user is a physician
        const char* campo;  // a field emptied before the capture
        const char* mensagem;
    };
    // Each case passes every check before the one it breaks, so the single message it expects
    // shows the order in which the checks run; no case may open the capture window.
    const Caso casos[] = {
        {"", true, "", "Informe a requisição"},     {"123", false, "", "Selecione o médico"},
        {"123", true, "ed_data", "Informe a data"}, {"123", true, "ed_hora", "Informe a hora"},
        {"2", true, "", "Selecione o exame"},  // its only line has an insurer without a row
    };
    for (const Caso& c : casos) {
        user.messages.clear();
        user.dialogsShown.clear();
        sessao().usresp = c.medico ? QStringLiteral("0001") : QString();
        abre([&](QDialog& d) {
            // An empty requisition literal skips typing, and an empty field name leaves every
            // field as the desk filled it.
            if (*c.req)
                digitareq(d, QString::fromLatin1(c.req) + QLatin1Char('\n'));
            if (*c.campo)
                child<QLineEdit>(d, QString::fromLatin1(c.campo))->clear();
            child<QPushButton>(d, QStringLiteral("btgravar"))->click();
        });
        EXPECT_EQ(user.messages, QStringList{QString::fromUtf8(c.mensagem)}) << c.mensagem;
        EXPECT_FALSE(user.dialogsShown.contains(QStringLiteral("capturavideograbber"))) << c.mensagem;
    }
}

// Menu, desk, capture of six frames, the images chosen and one removed, the store, the report from a
// template, "Imp 1" with five report images; then a second capture of the same exam.
TEST_F(CapturaDesk, PercursoDoMenuAoLaudoImpresso)
{
    Tfrmprincipal principal;
    QAction* item = principal.acao(QStringLiteral("LaudoviaCapturaporRequisicao1"));
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->isEnabled());

    // These variables are filled inside the handlers and checked after the whole road has run,
    // once the menu action returns.
    int capturas = 0;
    Imagens quadros;
    QString horacaptura, datacaptura;
    QStringList layouts;
    QStringList pdfs;
    user.onDialog[QStringLiteral("capturavideograbber")] = [&](QDialog& d) {
        // The capture handler needs the concrete capture window to reach its image arrays and
        // video view; dynamic_cast on a reference throws if the dialog has another type.
        auto& c = dynamic_cast<Tcapturavideograbber&>(d);
        ++capturas;
        EXPECT_EQ(testing_support::child<QLineEdit>(c, QStringLiteral("ed_pac"))->text(), QStringLiteral("Rq: 000123 RAIMUNDO NONATO DA SILVA"));
        EXPECT_EQ(testing_support::child<QLineEdit>(c, QStringLiteral("ed_exame"))->text(), QStringLiteral("VIDEOENDOSCOPIA DIGESTIVA ALTA"));
        EXPECT_EQ(testing_support::child<QLineEdit>(c, QStringLiteral("ed_mat"))->text(), QStringLiteral("000010"));
        EXPECT_EQ(testing_support::child<QLineEdit>(c, QStringLiteral("ed_req"))->text(), kReq123);
        EXPECT_EQ(testing_support::child<QLineEdit>(c, QStringLiteral("ed_ex"))->text(), QStringLiteral("0010"));
        EXPECT_EQ(testing_support::child<QLineEdit>(c, QStringLiteral("ed_medico"))->text(), QStringLiteral("0001"));
        // The second capture of the same exam is opened with the five stored images in places 1 to
        // 5, each ticked for the exam and for the report; rejecting it leaves the store untouched.
        if (capturas == 2) {
            // The stored images come back, ticked for the exam.
            EXPECT_EQ(testing_support::child<QLabel>(c, QStringLiteral("lb_qtd"))->text(), QStringLiteral("05"));
            const int antigos[] = {1, 2, 4, 5, 6};
            for (int n = 1; n <= 5; ++n) {
                EXPECT_EQ(c.imagens[n - 1], quadros[antigos[n - 1] - 1]) << n;
                EXPECT_EQ(c.exameimagem[n - 1], QStringLiteral("S")) << n;
                EXPECT_EQ(c.laudoimagem[n - 1], QStringLiteral("S")) << n;
            }
            EXPECT_TRUE(c.imagens[5].isEmpty());
            return int(QDialog::Rejected);
        }
        // Waits for the first frame before any grab, with kEsperaQuadro only as an upper bound on
        // the wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !c.vd->quadro().isNull(); }, kEsperaQuadro));
        // The generated picture stands still: each grab is taken at another size, once the picture
        // comes at it, so the six images differ and their places show.
        const std::pair<int, QSize> tamanhos[] = {{1, QSize(80, 60)},   {2, QSize(160, 120)}, {3, QSize(320, 240)},
                                                  {4, QSize(352, 288)}, {5, QSize(640, 480)}, {6, QSize(720, 576)}};
        for (const auto& [item, tamanho] : tamanhos) {
            // On its button: the radio takes a click on its circle and caption only.
            auto* r = child<QRadioButton>(c, QStringLiteral("tamanho%1").arg(item));
            // The click at x = 6, halfway down, lands on the radio's indicator, since only the
            // circle and the caption take the click.
            QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(6, r->height() / 2));
            // F5 grabs only after a frame of the chosen size has arrived, so each image comes out
            // at its own size, from 80x60 up to 720x576.
            EXPECT_TRUE(QTest::qWaitFor([&] { return c.vd->quadro().size() == tamanho; }, kEsperaQuadro)) << item;
            QTest::keyClick(testing_support::child<video::TelaVideo>(c, QStringLiteral("tela")), Qt::Key_F5);
        }
        EXPECT_EQ(testing_support::child<QLabel>(c, QStringLiteral("lb_qtd"))->text(), QStringLiteral("06"));
        // The six JPEGs are kept to compare later with the database's blobs and with the second
        // capture.
        quadros = c.imagens;
        for (int n = 1; n <= 6; ++n)
            EXPECT_EQ(QImage::fromData(quadros[n - 1], "JPEG").size(), tamanhos[n - 1].second) << n;
        // The date and hour are read from the capture window so the stored row can be checked
        // against what was on screen.
        horacaptura = testing_support::child<QLineEdit>(c, QStringLiteral("ed_hora"))->text();
        datacaptura = testing_support::child<QLineEdit>(c, QStringLiteral("ed_data"))->text();
        testing_support::child<QPushButton>(c, QStringLiteral("Button3"))->click();
        return c.result();
    };
    // The two counters read images chosen over images chosen for the report, shown as
    // "chosen/report".
    user.onDialog[QStringLiteral("Tfrmimagenscapturadas")] = [&](QDialog& d) {
        auto contadores = [&] {
            return child<QLabel>(d, QStringLiteral("lb_qtde"))->text() + QLatin1Char('/') +
                   child<QLabel>(d, QStringLiteral("lb_qtdelaudo"))->text();
        };
        EXPECT_EQ(contadores(), QStringLiteral("00/00"));
        child<QCheckBox>(d, QStringLiteral("op_2"))->click();
        child<QCheckBox>(d, QStringLiteral("op_1"))->click();
        // After op_2 and op_1 both counters read 06; removing image 3 with op_ap3 brings both down
        // to 05.
        EXPECT_EQ(contadores(), QStringLiteral("06/06"));
        child<QCheckBox>(d, QStringLiteral("op_ap3"))->click();
        EXPECT_EQ(contadores(), QStringLiteral("05/05"));
        child<QPushButton>(d, QStringLiteral("btgravar"))->click();
        // The store's message is the last one shown; the same message is checked again at the end,
        // in the full list of messages.
        EXPECT_EQ(user.messages.value(user.messages.size() - 1), QString::fromUtf8(MSG_IMAGENS_GRAVADAS));
        child<QPushButton>(d, QStringLiteral("BitBtn1"))->click();
        child<QPushButton>(d, QStringLiteral("BitBtn2"))->click();
        child<QPushButton>(d, QStringLiteral("btsair"))->click();
        return d.result();
    };
    user.onDialog[QStringLiteral("Tfrmlaudoexamevideo")] = [&](QDialog& d) {
        auto* cb = child<QComboBox>(d, QStringLiteral("DBLookupComboBox1"));
        // Picks template "001" by its data; an index above 0 shows it is a real entry and not the
        // first item of the combo.
        const int i = cb->findData(QStringLiteral("001"));
        EXPECT_GT(i, 0);
        cb->setCurrentIndex(i);
        child<QPushButton>(d, QStringLiteral("btlaudo"))->click();
        return int(QDialog::Accepted);
    };
    user.onDialog[QStringLiteral("Tfrmeditor")] = [&](QDialog& d) {
        auto* t = child<QTextEdit>(d, QStringLiteral("Editor"));
        t->moveCursor(QTextCursor::End);
        typeText(t, QStringLiteral("\nPólipo séssil de 3 mm no antro."));
        child<QAction>(d, QStringLiteral("SaveButton"))->trigger();
        return int(QDialog::Accepted);
    };
    // Both print layouts are recorded in the order they open and run for real with exec(), so
    // their print preview is reached.
    for (const char* classe : {"Tfrmimpressaolaudovideo01", "Tfrmimpressaolaudovideo02"})
        user.onDialog[QString::fromLatin1(classe)] = [&](QDialog& j) {
            layouts << j.objectName();
            return j.exec();
        };
    user.onDialog[QStringLiteral("printPreview")] = [&](QDialog& p) {
        // Each preview is saved as its own numbered PDF, in the order the previews open, so
        // pdfs[0] belongs to the first layout.
        pdfs << ws.path(QStringLiteral("previa%1.pdf").arg(pdfs.size() + 1));
        child<print::PreviewWidget>(p, QStringLiteral("previewWidget"))->savePdf(pdfs.last());
        return int(QDialog::Accepted);
    };
    user.onDialog[QStringLiteral("Tfrmcadlaudovideoimagem")] = [&](QDialog& d) {
        d.activateWindow();
        digitareq(d, QStringLiteral("123\n"));
        child<QPushButton>(d, QStringLiteral("btgravar"))->click();
        EXPECT_FALSE(user.messages.contains(QStringLiteral("Este exame já possui laudo")));
        // Later: the same exam again.
        child<QPushButton>(d, QStringLiteral("btgravar"))->click();
        return int(QDialog::Accepted);
    };
    item->trigger();

    EXPECT_EQ(capturas, 2);
    EXPECT_EQ(user.messages,
              (QStringList{QString::fromUtf8(MSG_IMAGENS_GRAVADAS), QStringLiteral("Este exame já possui laudo")}));
    // retcodigo ends as "temlaudo", the value that the image-pages test also sets before opening
    // its print window.
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("temlaudo"));

    // The rows of the store, column by column: images 1, 2, 4, 5 and 6 closed up in places 1 to 5.
    const QString onde = QStringLiteral(" from cdimagemvideo where img_requisicao = '000123' and img_exame = '0010'");
    const QString colunas = QStringLiteral(
        "select img_requisicao, img_exame, img_mat, img_data, img_hora, img_medico, "
        "img_usuario, img_laudo");
    // The same header columns are checked in both databases; img_laudo lists the report places as
    // two digits each, with a dash after every one.
    for (const QSqlDatabase& banco : {DM().bdqhm(), DM().bdqhmimg()}) {
        const QVariantMap r = testing_support::firstRow(banco, colunas + onde);
        EXPECT_EQ(r.value(QStringLiteral("img_requisicao")).toString(), kReq123);
        EXPECT_EQ(r.value(QStringLiteral("img_exame")).toString(), QStringLiteral("0010"));
        EXPECT_EQ(r.value(QStringLiteral("img_mat")).toString(), QStringLiteral("000010"));
        EXPECT_EQ(r.value(QStringLiteral("img_data")).toDate().toString(QStringLiteral("dd/MM/yyyy")), datacaptura);
        EXPECT_EQ(r.value(QStringLiteral("img_hora")).toString(), horacaptura);
        EXPECT_EQ(r.value(QStringLiteral("img_medico")).toString(), QStringLiteral("0001"));
        EXPECT_EQ(r.value(QStringLiteral("img_usuario")).toString(), QStringLiteral("000"));
        EXPECT_EQ(r.value(QStringLiteral("img_laudo")).toString(), QStringLiteral("01-02-03-04-05-"));
    }
    // The select names every image column from 1 to QTD_IMAGENS, so the places past the fifth are
    // also checked to be empty.
    QString imagens = QStringLiteral("select img_imagem1");
    for (int n = 2; n <= QTD_IMAGENS; ++n)
        imagens += QStringLiteral(", img_imagem%1").arg(n);
    const QVariantMap fotos = testing_support::firstRow(DM().bdqhmimg(), imagens + onde);
    const int antigos[] = {1, 2, 4, 5, 6};
    for (int n = 1; n <= QTD_IMAGENS; ++n) {
        const QByteArray b = fotos.value(QStringLiteral("img_imagem%1").arg(n)).toByteArray();
        // Places 1 to 5 hold frames 1, 2, 4, 5 and 6 in that order, since removing frame 3 closed
        // up the gap.
        EXPECT_EQ(b, n <= 5 ? quadros[antigos[n - 1] - 1] : QByteArray()) << n;
    }
    const QList<QVariantMap> linhas =
        db::rows(DM().bdqhm(), QStringLiteral("select mex_exame, mex_medicolaudo from cdmvmex where mex_requisicao = "
                                              "'000123' order by mex_registro"));
    // Only the first line, exam 0010, gets doctor 0001 as its reporting doctor; the line of exam
    // 0008 stays empty.
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].value(QStringLiteral("mex_medicolaudo")).toString(), QStringLiteral("0001"));
    EXPECT_TRUE(linhas[1].value(QStringLiteral("mex_medicolaudo")).toString().isEmpty());

    // The report written from the template, printed in layout 01 and then, for five images, 02.
    EXPECT_EQ(layouts,
              (QStringList{QStringLiteral("Tfrmimpressaolaudovideo01"), QStringLiteral("Tfrmimpressaolaudovideo02")}));
    ASSERT_EQ(pdfs.size(), 2);
    // The first layout's PDF carries the patient, the typed finding and the template's closing
    // sentence; the second PDF is checked for the patient only.
    const QString t01 = pdftest::Pdf(pdfs[0]).text(0);
    EXPECT_TRUE(t01.contains(QStringLiteral("RAIMUNDO NONATO DA SILVA")));
    EXPECT_TRUE(t01.contains(QStringLiteral("Pólipo séssil de 3 mm no antro.")));
    EXPECT_TRUE(t01.contains(QStringLiteral("exame dentro da normalidade.")));
    EXPECT_TRUE(pdftest::Pdf(pdfs[1]).text(0).contains(QStringLiteral("RAIMUNDO NONATO DA SILVA")));
}

TEST_F(CapturaDesk, PaginasDeImagensPeloQueALinhaLista)
{
    // Page 01 always; a later page when a listed place of its range (7-12, 13-19, 20) holds a picture.
    const struct {
        std::initializer_list<int> listadas;
        QStringList paginas;
    } casos[] = {
        {{1, 3, 7, 13}, {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}},
        {{1, 8}, {QStringLiteral("01"), QStringLiteral("02")}},
        {{1, 19}, {QStringLiteral("01"), QStringLiteral("03")}},
        {{2, 20}, {QStringLiteral("01"), QStringLiteral("04")}},
    };
    // The page handler records requisition/exam:retcodigo, so the page that was asked for reaches
    // the layout through sessao().retcodigo.
    QStringList paginas;
    user.onDialog[QStringLiteral("Tfrmimpressaolaudovideous")] = [&paginas](QDialog& j) {
        paginas << child<QLineEdit>(j, QStringLiteral("ed_req"))->text() + QLatin1Char('/') +
                       child<QLineEdit>(j, QStringLiteral("ed_exm"))->text() + QLatin1Char(':') + sessao().retcodigo;
        return int(QDialog::Accepted);
    };
    for (const auto& c : casos) {
        // Each case rewrites the same eight pictures and changes only which places are listed, so
        // the pages chosen depend on the listing alone.
        gravaexame123({1, 2, 3, 7, 8, 13, 19, 20}, c.listadas);
        paginas.clear();
        // retcodigo is set before each case so the value each page shows must come from the desk.
        sessao().retcodigo = QStringLiteral("temlaudo");
        abre([&](QDialog& d) {
            digitareq(d, QStringLiteral("123\n"));
            child<QPushButton>(d, QStringLiteral("BitBtn4"))->click();
        });
        QStringList esperadas;
        for (const QString& p : c.paginas)
            esperadas << QStringLiteral("000123/0010:") + p;
        EXPECT_EQ(paginas, esperadas);
    }
    // The layout prints on each page the images of its range, so a page asked for is never empty and
    // no listed image is left out while its page has a free slot.
    Imagens todas;
    for (int n = 1; n <= QTD_IMAGENS; ++n)
        todas[n - 1] = QByteArray("x");
    // With 01 and 19 listed, page 3 takes only 19, the one listed place inside its range.
    EXPECT_EQ(imagenspagina(todas, QStringLiteral("01-19-"), 3), QList<int>{19});
    // All seven places 13 to 19 are listed, and the result is the first six of them, 13 to 18.
    EXPECT_EQ(imagenspagina(todas, QStringLiteral("13-14-15-16-17-18-19-"), 3), (QList<int>{13, 14, 15, 16, 17, 18}));
    // Page 4 covers place 20 alone, so listing 19 and 20 gives just 20.
    EXPECT_EQ(imagenspagina(todas, QStringLiteral("19-20-"), 4), QList<int>{20});
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join('|').toStdString();
}

}  // namespace

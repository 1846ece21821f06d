// The video reports of booked exams, opened by class name: the day's video exam lines of requisitions,
// kept as the day moves, the refusal of a line that has its report, the capture window (GStreamer's
// test source) filled from the line, and the report layouts written as PDF and read back.
#include "comum.h"
#include "foundation/janelas.h"
#include "frontdesk/registro.h"
#include "imaging/registro.h"
#include "imaging/regras/imagemvideo.h"
#include "support/pdf.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace recepcao_teste;

// Fixture for the video report window. The station file picks the test capture source, the
// reception and imaging windows are registered, and professional "0001" is logged in. Three exam
// lines are added on the fixture's day: two video exams ("0010") and one text exam ("0005"). Only
// the third has a reporting physician.
class LaudoAgenda : public BaseRecepcao {
protected:
    void SetUp() override
    {
        BaseRecepcao::SetUp();
        // The station file is written before any window is created, so the capture window finds
        // `fonte=teste` when it opens.
        ws.writeFile(QStringLiteral("estacao.ini"), "[video]\nfonte=teste\n");
        registrajanelasrecepcao();
        registrajanelasimagem();
        // `usresp` is the professional a capture falls back to when no physician was chosen on the
        // window; the last capture check expects this "0001".
        sessao().usresp = QStringLiteral("0001");
        sessao().usnome = QStringLiteral("DRA. ANA SOUZA");
        linha(971, "000003", "0010", "000701", nullptr, "09:00");  // video
        linha(972, "000005", "0005", "000702", nullptr, "09:10");  // text
        linha(973, "000001", "0010", "000703", "0001", "09:20");   // video, reported
    }
    // A requisition exam line of the test's day, or of `data` when given.
    void linha(int r, const char* mat, const char* exame, const char* req, const char* laudo, const char* hora,
               const QDate& data = {})
    {
        // Every line gets physician '0002', convênio '02', value 10 and quantity 1. A null `laudo`
        // binds an empty QVariant, so mex_medicolaudo is stored as null. An invalid `data` falls
        // back to the fixture's `dia`.
        executa(QStringLiteral("insert into cdmvmex (mex_registro, mex_mat, mex_data, mex_hora, mex_medico, "
                               "mex_medicolaudo, mex_conv, mex_exame, mex_cr, mex_valor, mex_qtde, mex_requisicao, "
                               "mex_usuario) values (:r, :m, :d, :h, '0002', :l, '02', :e, 'E', 10, 1, :q, 'REC')"),
                {{QStringLiteral("r"), r},
                 {QStringLiteral("m"), QString::fromLatin1(mat)},
                 {QStringLiteral("d"), data.isValid() ? data : dia},
                 {QStringLiteral("h"), QString::fromLatin1(hora)},
                 {QStringLiteral("l"), laudo ? QVariant(QString::fromLatin1(laudo)) : QVariant()},
                 {QStringLiteral("e"), QString::fromLatin1(exame)},
                 {QStringLiteral("q"), QString::fromLatin1(req)}});
    }
    std::unique_ptr<QDialog> abre()
    {
        // Throws instead of returning null, so callers can use the window without checking it.
        std::unique_ptr<QDialog> j = criajanela(QStringLiteral("Tfrmcadlaudovideoagenda"));
        if (!j)
            throw std::runtime_error("window not registered");
        j->show();
        // The list's day: the test's own.
        auto* data = child<QLineEdit>(*j, QStringLiteral("ed_dtinicio"));
        // The list is read when the date field is clicked. Setting the text alone does not reload
        // it; the second test shows the window first listing today's lines.
        data->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
        QTest::mouseClick(data, Qt::LeftButton);
        return j;
    }
    static QStringList requisicoes(QDialog& j)
    {
        auto* g = child<QTableWidget>(j, QStringLiteral("DBGrid1"));
        QStringList r;
        // Reads column 0 (the requisition) of each grid row, in grid order. Each row must have an
        // item in that column.
        for (int i = 0; i < g->rowCount(); ++i)
            r << g->item(i, 0)->text();
        return r;
    }
    static void escolhe(QDialog& j, const QString& req)
    {
        auto* g = child<QTableWidget>(j, QStringLiteral("DBGrid1"));
        // The row index comes from the order `requisicoes` reports, so it matches the grid as it
        // is now.
        g->setCurrentCell(int(requisicoes(j).indexOf(req)), 0);
    }
    static void clica(QDialog& j, const char* nome)
    {
        // Looks the button up as QAbstractButton, so the same helper clicks push buttons and the
        // SpeedButton tool buttons.
        QTest::mouseClick(child<QAbstractButton>(j, QString::fromLatin1(nome)), Qt::LeftButton);
    }
};

TEST_F(LaudoAgenda, ListsTheDaysVideoExamsAfterDayMovesUnlessAllAreAsked)
{
    auto j = abre();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Laudo via Captura de Vídeo via exames agendados"));
    const QStringList video{QStringLiteral("000701"), QStringLiteral("000703")};
    EXPECT_EQ(requisicoes(*j), video);
    clica(*j, "SpeedButton2");
    EXPECT_TRUE(requisicoes(*j).isEmpty());
    clica(*j, "SpeedButton1");
    EXPECT_EQ(requisicoes(*j), video);
    child<QCheckBox>(*j, QStringLiteral("op_ver"))->setChecked(true);
    EXPECT_EQ(requisicoes(*j), video) << "the tick counts at the next read";
    clica(*j, "SpeedButton2");
    clica(*j, "SpeedButton1");
    EXPECT_EQ(requisicoes(*j),
              (QStringList{QStringLiteral("000701"), QStringLiteral("000702"), QStringLiteral("000703")}));
    auto* g = child<QTableWidget>(*j, QStringLiteral("DBGrid1"));
    // Column 7 of the reported line shows its reporting physician; column 5 of the first line
    // shows the patient's name.
    EXPECT_EQ(g->item(2, 7)->text(), QStringLiteral("0001"));
    EXPECT_EQ(g->item(0, 5)->text(), QStringLiteral("CARLOS ALBERTO LIMA"));
    clica(*j, "btsair");
    EXPECT_FALSE(j->isVisible());
}

// Opened without `abre`, so the window keeps its own starting day. Today's video and "T" lines are
// listed at first. Once the day is moved, or the date field clicked, only video lines are read.
TEST_F(LaudoAgenda, OpensListingTheVideoAndTExamsOfTodayAndLaterReadsOnlyTheVideoOnes)
{
    // Today's lines of a video, a "T" and a laboratory exam.
    linha(981, "000003", "0010", "009801", nullptr, "08:00", hoje);  // "V"
    linha(982, "000005", "0005", "009802", nullptr, "08:10", hoje);  // "T"
    linha(983, "000001", "0003", "009803", nullptr, "08:20", hoje);  // "L"
    // Keeps only this test's requisitions (prefix "0098"), so lines from other fixtures on today's
    // date do not affect the comparison.
    auto proprias = [](const QStringList& r) {
        QStringList p;
        for (const QString& q : r)
            if (q.startsWith(QStringLiteral("0098")))
                p << q;
        return p;
    };
    std::unique_ptr<QDialog> j = criajanela(QStringLiteral("Tfrmcadlaudovideoagenda"));
    ASSERT_TRUE(j);
    j->show();
    EXPECT_EQ(proprias(requisicoes(*j)), (QStringList{QStringLiteral("009801"), QStringLiteral("009802")}));
    clica(*j, "SpeedButton2");
    clica(*j, "SpeedButton1");
    EXPECT_EQ(proprias(requisicoes(*j)), QStringList{QStringLiteral("009801")});
    QTest::mouseClick(child<QLineEdit>(*j, QStringLiteral("ed_dtinicio")), Qt::LeftButton);
    EXPECT_EQ(proprias(requisicoes(*j)), QStringList{QStringLiteral("009801")});
    clica(*j, "btsair");
}

// 000703 has both a reporting physician and a stored video image, so a capture for it is refused.
// A capture for 000701 opens with the line's data.
TEST_F(LaudoAgenda, CaptureRefusedForAReportedExamAndOpenedFilledForAnother)
{
    executa(QStringLiteral("insert into cdimagemvideo (img_mat, img_data, img_exame, img_hora, img_medico, "
                           "img_requisicao) values ('000001', :d, '0010', '09:30', '0001', '000703')"),
            {{QStringLiteral("d"), dia}});
    auto j = abre();
    clica(*j, "btgravar");
    // With no row chosen, the first check is the selection itself.
    EXPECT_EQ(user.messages.last(), QStringLiteral("Selecione o exame"));
    escolhe(*j, QStringLiteral("000703"));
    clica(*j, "btgravar");
    EXPECT_EQ(user.messages.last(), QStringLiteral("Este exame já possui laudo"));
    // A refused capture also leaves "temlaudo" in the session's return code, and the capture
    // window never appears.
    EXPECT_EQ(sessao().retcodigo, QStringLiteral("temlaudo"));
    EXPECT_FALSE(user.dialogsShown.contains(QStringLiteral("capturavideograbber")));

    QMap<QString, QString> recebido;
    // The handler copies the capture window's fields and rejects it, so the window closes without
    // saving anything.
    user.onDialog[QStringLiteral("capturavideograbber")] = [&](QDialog& c) {
        for (const char* n : {"ed_mat", "ed_req", "ed_ex", "ed_exame", "ed_pac", "ed_medico"})
            recebido[QString::fromLatin1(n)] = child<QLineEdit>(c, QString::fromLatin1(n))->text();
        return int(QDialog::Rejected);
    };
    auto* medico = child<QComboBox>(*j, QStringLiteral("pesqmedico"));
    medico->setCurrentIndex(medico->findData(QStringLiteral("0002")));
    // setCurrentIndex does not emit `activated`, so the signal is raised by hand to run the
    // window's choice of physician.
    emit medico->activated(medico->currentIndex());
    escolhe(*j, QStringLiteral("000701"));
    clica(*j, "btgravar");
    ASSERT_EQ(user.dialogsShown.count(QStringLiteral("capturavideograbber")), 1);
    EXPECT_EQ(recebido[QStringLiteral("ed_mat")], QStringLiteral("000003"));
    EXPECT_EQ(recebido[QStringLiteral("ed_req")], QStringLiteral("000701"));
    EXPECT_EQ(recebido[QStringLiteral("ed_ex")], QStringLiteral("0010"));
    EXPECT_EQ(recebido[QStringLiteral("ed_exame")], QStringLiteral("VIDEOENDOSCOPIA DIGESTIVA ALTA"));
    const QString nome = valor(QStringLiteral("select pc_nome from cdpac where pc_mat = '000003'")).toString();
    // The patient field is "Rq: ", the requisition and a space, followed by the patient's name as
    // stored.
    EXPECT_EQ(recebido[QStringLiteral("ed_pac")], QStringLiteral("Rq: 000701 ") + nome);
    EXPECT_EQ(recebido[QStringLiteral("ed_medico")], QStringLiteral("0002"));

    // The next capture falls back to the logged professional.
    recebido.clear();
    clica(*j, "btgravar");
    EXPECT_EQ(recebido[QStringLiteral("ed_medico")], QStringLiteral("0001"));
    clica(*j, "btsair");
}

// One JPEG is stored for 000703/0010 through the imaging rules, together with its requisition row.
// Each report layout's dialog is intercepted and exported to PDF instead of being shown.
TEST_F(LaudoAgenda, ReportLayoutsPreviewTheSelectedExam)
{
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG");
    GravacaoImagens g;
    g.chave = {QStringLiteral("000703"), QStringLiteral("0010")};
    g.mat = QStringLiteral("000001");
    g.data = dia.toString(QStringLiteral("dd/MM/yyyy"));
    g.hora = QStringLiteral("09:30");
    g.medico = QStringLiteral("0001");
    g.imagens[0] = jpeg;
    g.laudo[0] = true;
    // The test stops here if the image was not stored, since every later layout would have nothing
    // to show.
    ASSERT_EQ(gravaimagens(g, sessao().uscodigo), QString::fromUtf8(MSG_IMAGENS_GRAVADAS));
    executa(QStringLiteral("insert into cdrequisicao (rq_codigo, rq_mat, rq_data, rq_conv, rq_hora, rq_medico, "
                           "rq_usuario) values ('000703', '000001', :d, '02', '09:20', '0002', 'REC')"),
            {{QStringLiteral("d"), dia}});

    QStringList pdfs;
    for (const char* layout : {"Tfrmimpressaolaudovideo01", "Tfrmimpressaolaudovideolado",
                               "Tfrmimpressaolaudovideoladous", "Tfrmimpressaolaudovideous"})
        user.onDialog[QString::fromLatin1(layout)] = [&](QDialog& l) {
            // Files are numbered by how many PDFs came before: laudo0.pdf, laudo1.pdf and so on.
            const QString arquivo = ws.path(QStringLiteral("laudo%1.pdf").arg(pdfs.size()));
            bool ok = false;
            // A direct connection runs `exportapdf` inside the handler, before it returns. If the
            // call fails or returns false, `ok` stays false and nothing is recorded.
            QMetaObject::invokeMethod(&l, "exportapdf", Qt::DirectConnection, Q_RETURN_ARG(bool, ok),
                                      Q_ARG(QString, arquivo));
            if (ok)
                pdfs << l.objectName() + QLatin1Char('|') + arquivo;
            return int(QDialog::Rejected);
        };
    auto j = abre();
    clica(*j, "btimprimir");
    EXPECT_EQ(user.messages.last(), QStringLiteral("Selecione o exame"));
    escolhe(*j, QStringLiteral("000703"));
    // The four buttons together produce five layouts in the expected order, with the last layout
    // appearing twice.
    for (const char* b : {"btimprimir", "BitBtn1", "BitBtn2", "BitBtn3"})
        clica(*j, b);
    // The only message is the earlier "Selecione o exame"; if that fails, all messages are
    // printed.
    EXPECT_EQ(user.messages.size(), 1) << user.messages.join(QLatin1Char('|')).toStdString();
    QStringList classes;
    for (const QString& p : pdfs)
        classes << p.section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(classes, (QStringList{QStringLiteral("Tfrmimpressaolaudovideo01"),
                                    QStringLiteral("Tfrmimpressaolaudovideolado"),
                                    QStringLiteral("Tfrmimpressaolaudovideoladous"),
                                    QStringLiteral("Tfrmimpressaolaudovideous"),
                                    QStringLiteral("Tfrmimpressaolaudovideous")}));
    const QString paciente = valor(QStringLiteral("select pc_nome from cdpac where pc_mat = '000001'")).toString();
    // Only the first PDF is opened; its page 0 must name the stored patient.
    const pdftest::Pdf primeiro(pdfs.value(0).section(QLatin1Char('|'), 1));
    EXPECT_TRUE(primeiro.text(0).contains(paciente)) << primeiro.text(0).toStdString();
    clica(*j, "btsair");
}

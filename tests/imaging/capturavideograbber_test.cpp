// The live capture window on the generated video sources of the workstation ([video] fonte=teste), on the
// demo databases (requisition 000001 holds the video exam 0010 of patient 000003).
#include "imaging/bipe.h"
#include "imaging/capturavideograbber.h"
#include "foundation/janelas.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "imaging/arquivosimagem.h"
#include "imaging/registro.h"
#include "imaging/regras/imagemvideo.h"
#include "platform/db/query.h"
#include "platform/video/captura.h"
#include "platform/video/telavideo.h"
#include "support/databases.h"
#include "support/script.h"
#include "support/som.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using testing_support::child;
using testing_support::readFile;

// Every QTest::qWaitFor in this file takes this bound, so a source that never delivers a frame
// fails its assertion after 20 s instead of hanging the run.
constexpr int kEspera = 20000;  // ms: a bound on waiting for frames, not a measure

// Each test gets its own workspace and data module and a session logged in as MED, with the
// workstation ini pointing the video at the generated source; user records the messages and
// dialogs the window raises, which the tests compare.
class CapturaVideo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Builds the data module on the workspace folder; TearDown's TDM::destroi is its pair, run
        // after every test, even one that stopped on a failed ASSERT.
        TDM::cria(ws.dir());
        // Resets the whole session first, so fields a test sets or reads, such as retcodigo and
        // reqlaudo, start from their defaults in every test.
        sessao() = Sessao();
        sessao().uscodigo = QStringLiteral("MED");
        // Written before any window opens; NoVideoClosesTheWindow rewrites this file for each of
        // its cases before calling abre.
        ws.writeFile(QStringLiteral("estacao.ini"), "[video]\nfonte=teste\n");
    }
    void TearDown() override { TDM::destroi(); }

    // Fills the six fields by object name before show(), so the window already has patient,
    // requisition, exam, exam name, label and doctor when it is shown; only
    // ClipsAreNumberedAndNeverOverwritten passes another label, to check how clip names handle
    // punctuation.
    std::unique_ptr<Tcapturavideograbber> abre(const QString& paciente = QStringLiteral("Rq: 000001 MARIA"))
    {
        auto w = std::make_unique<Tcapturavideograbber>();
        testing_support::child<QLineEdit>(*w, QStringLiteral("ed_mat"))->setText(QStringLiteral("000003"));
        testing_support::child<QLineEdit>(*w, QStringLiteral("ed_req"))->setText(QStringLiteral("000001"));
        testing_support::child<QLineEdit>(*w, QStringLiteral("ed_ex"))->setText(QStringLiteral("0010"));
        testing_support::child<QLineEdit>(*w, QStringLiteral("ed_exame"))->setText(QStringLiteral("VIDEOLARINGOSCOPIA"));
        testing_support::child<QLineEdit>(*w, QStringLiteral("ed_pac"))->setText(paciente);
        testing_support::child<QLineEdit>(*w, QStringLiteral("ed_medico"))->setText(QStringLiteral("0002"));
        w->show();
        return w;
    }
    // Picks a size in the window and waits until the picture comes at it.
    static bool usaTamanho(Tcapturavideograbber& w, int item, QSize tamanho)
    {
        // The radio buttons are named tamanho0 to tamanho6; item 2 is 160x120 in
        // SizeAndStretchFollowTheirControls' table.
        QTest::mouseClick(child<QRadioButton>(w, QStringLiteral("tamanho%1").arg(item)), Qt::LeftButton);
        // Compares the size of the frame actually delivered, not the requested one, so the caller
        // proceeds only once frames arrive at the new size; returns false after kEspera.
        return QTest::qWaitFor([&] { return w.vd->quadro().size() == tamanho; }, kEspera);
    }
    // The grab file for 1-based number n, relative to the current folder and not zero-padded, e.g.
    // arquivo(3) gives videos/img000001_0010_3.jpg for requisition 000001 and exam 0010.
    static QString arquivo(int n) { return QStringLiteral("videos/img000001_0010_%1.jpg").arg(n); }
    // A 32x24 JPEG filled with one colour, used to seed stored images so that each stored number
    // holds different bytes.
    static QByteArray jpeg(QColor cor)
    {
        QImage img(32, 24, QImage::Format_RGB32);
        img.fill(cor);
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPEG");
        return b;
    }

    testing_support::TestWorkspace ws;
    testing_support::ScriptedUser user;
};

// Only the shape of ed_data and ed_hora is checked (dd/mm/yyyy and hh:mm), since their values
// depend on the clock.
TEST_F(CapturaVideo, OpensWithItsControlsAndTheServerClock)
{
    registrajanelasimagem();
    auto w = abre();
    ASSERT_TRUE(w->vd->ativa());
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_EQ(testing_support::child<QLabel>(*w, QStringLiteral("lb_qtd"))->text(), QStringLiteral("00"));
    EXPECT_EQ(testing_support::child<QLabel>(*w, QStringLiteral("lb_f5"))->text(), QStringLiteral("F5 captura"));
    EXPECT_EQ(testing_support::child<QPushButton>(*w, QStringLiteral("Button1"))->text(), QStringLiteral("&Captura Imagem"));
    EXPECT_EQ(testing_support::child<QPushButton>(*w, QStringLiteral("cp"))->text(), QStringLiteral("iniciar vídeo"));
    EXPECT_EQ(testing_support::child<QPushButton>(*w, QStringLiteral("Button3"))->text(), QStringLiteral("&Imagens Capturadas"));
    EXPECT_TRUE(testing_support::child<QPushButton>(*w, QStringLiteral("Button3"))->isEnabled());
    EXPECT_EQ(testing_support::child<QPushButton>(*w, QStringLiteral("CancelBtn"))->text(), QStringLiteral("F&echar"));
    EXPECT_EQ(testing_support::child<QPushButton>(*w, QStringLiteral("BitBtn1"))->text(), QStringLiteral("Device"));
    EXPECT_EQ(testing_support::child<QPushButton>(*w, QStringLiteral("BitBtn2"))->text(), QStringLiteral("reseta"));
    EXPECT_EQ(testing_support::child<QLineEdit>(*w, QStringLiteral("input"))->text(), QStringLiteral("-1"));
    // The checked size button tamanho6 agrees with the size the video was asked for, checked below
    // through tamanhoPedido.
    EXPECT_TRUE(child<QRadioButton>(*w, QStringLiteral("tamanho6"))->isChecked());
    EXPECT_EQ(child<QRadioButton>(*w, QStringLiteral("tamanho6"))->text(), QStringLiteral("720x576"));
    EXPECT_FALSE(testing_support::child<QCheckBox>(*w, QStringLiteral("CheckBox6"))->isChecked());
    EXPECT_EQ(testing_support::child<QCheckBox>(*w, QStringLiteral("op_fica"))->text(), QStringLiteral("Ficar marcado todas as imagens ?"));
    // nrvideo is the number the next clip will take; ClipsAreNumberedAndNeverOverwritten shows it
    // moving past the clips already in the folder.
    EXPECT_EQ(w->nrvideo, 1);
    EXPECT_EQ(w->vd->tamanhoPedido(), QSize(720, 576));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$")).match(testing_support::child<QLineEdit>(*w, QStringLiteral("ed_data"))->text()).hasMatch())
        << testing_support::child<QLineEdit>(*w, QStringLiteral("ed_data"))->text().toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(testing_support::child<QLineEdit>(*w, QStringLiteral("ed_hora"))->text()).hasMatch())
        << testing_support::child<QLineEdit>(*w, QStringLiteral("ed_hora"))->text().toStdString();

    // Esc closes it.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    // Esc hides the window; the unique_ptr still owns it and deletes it at the end of the test.
    EXPECT_FALSE(w->isVisible());
}

// The window is built from its class name by criajanela and filled by field name through
// definetexto, instead of by direct access to its edits, and one F5 must then save grab 1.
TEST_F(CapturaVideo, OpenedByClassNameAndFilledByFieldName)
{
    registrajanelasimagem();
    std::unique_ptr<QDialog> j = criajanela(QStringLiteral("Tcapturavideograbber"));
    // Unregistered right after creation: j already owns the window, and the name does not stay
    // registered for later tests.
    desregistrajanela(QStringLiteral("Tcapturavideograbber"));
    // A null result means criajanela built some other class for that name.
    auto* w = dynamic_cast<Tcapturavideograbber*>(j.get());
    ASSERT_NE(w, nullptr);
    const std::pair<const char*, const char*> campos[] = {
        {"ed_mat", "000003"},           {"ed_req", "000001"}, {"ed_ex", "0010"}, {"ed_exame", "VIDEOLARINGOSCOPIA"},
        {"ed_pac", "Rq: 000001 MARIA"}, {"ed_medico", "0002"}};
    for (const auto& [campo, valor] : campos)
        definetexto(*w, QString::fromLatin1(campo), QString::fromLatin1(valor));
    w->show();
    // A grab needs a frame, so F5 is pressed only after the first frame has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->vd->quadro().isNull(); }, kEspera));
    QTest::keyClick(testing_support::child<video::TelaVideo>(*w, QStringLiteral("tela")), Qt::Key_F5);
    EXPECT_EQ(testing_support::child<QLabel>(*w, QStringLiteral("lb_qtd"))->text(), QStringLiteral("01"));
    // The bytes kept in memory for grab 1 are the same bytes written to its file.
    EXPECT_EQ(readFile(arquivo(1)), w->imagens[0]);
    EXPECT_TRUE(user.messages.isEmpty());
}

// Each of seven different triggers must add exactly one grab; after twenty grabs a further one is
// refused with a message and nothing is written.
TEST_F(CapturaVideo, EachTriggerGrabsOneFrameUpToTwenty)
{
    auto w = abre();
    // The small 160x120 size keeps the grabs small, and every saved JPEG is checked against it
    // below.
    ASSERT_TRUE(usaTamanho(*w, 2, QSize(160, 120)));
    // The triggers cover the capture button, F5 and Return on the video screen, F5 while the
    // record button has focus, keypad Enter in the input edit, a left click on the video and a
    // right press at (2,2) on the panel.
    const std::pair<const char*, std::function<void()>> gatilhos[] = {
        {"button", [&] { QTest::mouseClick(testing_support::child<QPushButton>(*w, QStringLiteral("Button1")), Qt::LeftButton); }},
        {"F5", [&] { QTest::keyClick(testing_support::child<video::TelaVideo>(*w, QStringLiteral("tela")), Qt::Key_F5); }},
        {"F5 on a button", [&] { QTest::keyClick(testing_support::child<QPushButton>(*w, QStringLiteral("cp")), Qt::Key_F5); }},
        {"Enter", [&] { QTest::keyClick(testing_support::child<video::TelaVideo>(*w, QStringLiteral("tela")), Qt::Key_Return); }},
        {"keypad Enter", [&] { QTest::keyClick(testing_support::child<QLineEdit>(*w, QStringLiteral("input")), Qt::Key_Enter); }},
        {"video click", [&] { QTest::mouseClick(testing_support::child<video::TelaVideo>(*w, QStringLiteral("tela")), Qt::LeftButton); }},
        {"right press on the panel", [&] { QTest::mousePress(testing_support::child<QWidget>(*w, QStringLiteral("painel")), Qt::RightButton, {}, QPoint(2, 2)); }},
    };
    int n = 0;
    for (const auto& [nome, gatilho] : gatilhos) {
        gatilho();
        ++n;
        EXPECT_EQ(w->qtdimagens, n) << nome;
        // The counter is two digits with a leading zero, e.g. n = 7 shows "07".
        EXPECT_EQ(testing_support::child<QLabel>(*w, QStringLiteral("lb_qtd"))->text(), QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'))) << nome;
        const QByteArray bytes = readFile(arquivo(n));
        EXPECT_FALSE(bytes.isEmpty()) << nome;
        EXPECT_EQ(bytes, w->imagens[n - 1]) << nome;
        EXPECT_EQ(QImage::fromData(bytes, "JPEG").size(), QSize(160, 120)) << nome;
        // The next file not existing proves the trigger grabbed one frame and not two.
        EXPECT_FALSE(QFile::exists(arquivo(n + 1))) << nome;
    }
    EXPECT_FALSE(testing_support::child<QLabel>(*w, QStringLiteral("ultimaimagem"))->pixmap().isNull());
    // The last frame is left on the clipboard as its JPEG.
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    // After the seven triggers n is 7, so the clipboard must hold the bytes of grab 7.
    EXPECT_EQ(mime->data(QStringLiteral("image/jpeg")), w->imagens[n - 1]);
    EXPECT_TRUE(mime->hasImage());
    // Seven grabs so far, so thirteen more clicks on the button bring the count to the limit of
    // twenty.
    while (w->qtdimagens < 20)
        QTest::mouseClick(testing_support::child<QPushButton>(*w, QStringLiteral("Button1")), Qt::LeftButton);
    EXPECT_EQ(readFile(arquivo(20)), w->imagens[19]);
    EXPECT_TRUE(user.messages.isEmpty());

    // The 21st grab shows one message, and the count, the label and the file system stay as they
    // were.
    QTest::keyClick(testing_support::child<video::TelaVideo>(*w, QStringLiteral("tela")), Qt::Key_F5);
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("Número de imagens excede a quantidade permitida por exame")});
    EXPECT_EQ(w->qtdimagens, 20);
    EXPECT_EQ(testing_support::child<QLabel>(*w, QStringLiteral("lb_qtd"))->text(), QStringLiteral("20"));
    EXPECT_FALSE(QFile::exists(arquivo(21)));
    // Grabbing alone never marks an image as stored; ReloadOfStoredImagesContinuesAfterThem shows
    // "S" coming only from stored rows.
    for (const auto& e : w->exameimagem)
        EXPECT_TRUE(e.isEmpty());
}

// Every grab sounds 800 Hz for 300 ms before it takes the frame; a grab refused for the limit sounds
// nothing.
TEST_F(CapturaVideo, EachGrabBeeps)
{
    QList<std::pair<int, int>> tons;
    // defineTocador returns the player it replaces; it is put back at the end so later tests use
    // their own player again.
    const bipe::Tocador antes = bipe::defineTocador([&](int hz, int ms) { tons.append({hz, ms}); });
    auto w = abre();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->vd->quadro().isNull(); }, kEspera));
    QTest::keyClick(child<video::TelaVideo>(*w, QStringLiteral("tela")), Qt::Key_F5);
    QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("Button1")), Qt::LeftButton);
    EXPECT_EQ(tons, (QList<std::pair<int, int>>{{800, 300}, {800, 300}}));
    // Setting the count directly puts the window at the limit without grabbing eighteen more
    // frames.
    w->qtdimagens = 20;
    QTest::keyClick(child<video::TelaVideo>(*w, QStringLiteral("tela")), Qt::Key_F5);
    // Still two tones: the refused grab played none.
    EXPECT_EQ(tons.size(), 2);
    bipe::defineTocador(antes);
}

// The grab's tone through the workstation's own player: where no sound output takes it, the bell rings
// instead; where one does, the bell stays quiet.
TEST_F(CapturaVideo, WithoutASoundOutputTheGrabRingsTheBell)
{
    int sinos = 0;
    // The destructor puts the previous bell back even when an ASSERT below returns early from the
    // test.
    struct Volta {
        bipe::Sino antes;
        ~Volta() { bipe::defineSino(std::move(antes)); }
    } volta{bipe::defineSino([&] { ++sinos; })};
    auto w = abre();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->vd->quadro().isNull(); }, kEspera));
    using testing_support::SaidaDeSom;
    // With no sound output the grab rings the bell once; with a null output device it does not
    // ring it at all.
    const std::pair<SaidaDeSom::Tipo, int> casos[] = {{SaidaDeSom::Nenhuma, 1}, {SaidaDeSom::Nula, 0}};
    for (const auto& [saida, toques] : casos) {
        // The output choice lasts for one pass of the loop, ending before the next case starts.
        const SaidaDeSom som(saida);
        sinos = 0;
        QTest::keyClick(child<video::TelaVideo>(*w, QStringLiteral("tela")), Qt::Key_F5);
        EXPECT_EQ(sinos, toques) << (saida == SaidaDeSom::Nula ? "null device" : "no output");
    }
    // Both grabs are counted whatever happened to the sound, and neither raised a message.
    EXPECT_EQ(w->qtdimagens, 2);
    EXPECT_TRUE(user.messages.isEmpty());
}

// A frame whose file cannot be written (a folder stands in its way) is told and not counted: the next
// grab takes the same number once the file can be written.
TEST_F(CapturaVideo, AFrameNotWrittenIsNotCounted)
{
    // A folder made at grab 1's file path makes writing that file fail.
    ASSERT_TRUE(QDir().mkpath(ws.path(arquivo(1))));
    auto w = abre();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->vd->quadro().isNull(); }, kEspera));
    QTest::keyClick(child<video::TelaVideo>(*w, QStringLiteral("tela")), Qt::Key_F5);
    ASSERT_EQ(user.messages.size(), 1);
    // The message names the file that could not be written.
    EXPECT_TRUE(user.messages[0].contains(arquivo(1))) << user.messages[0].toStdString();
    EXPECT_EQ(w->qtdimagens, 0);
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("lb_qtd"))->text(), QStringLiteral("00"));
    // The frame is not kept in memory either, so the slot stays empty for the retry.
    EXPECT_TRUE(w->imagens[0].isEmpty());
    // With the folder gone, the next grab takes number 1 again instead of skipping to 2.
    ASSERT_TRUE(QDir(ws.path(arquivo(1))).removeRecursively());
    QTest::keyClick(child<video::TelaVideo>(*w, QStringLiteral("tela")), Qt::Key_F5);
    EXPECT_EQ(w->qtdimagens, 1);
    EXPECT_EQ(readFile(arquivo(1)), w->imagens[0]);
    EXPECT_FALSE(w->imagens[0].isEmpty());
}

// Each size button sets the requested size without turning on stretching; the stretch box toggles
// stretching and leaves the requested size alone.
TEST_F(CapturaVideo, SizeAndStretchFollowTheirControls)
{
    auto w = abre();
    const struct {
        int item;
        QSize pedido;
    } casos[] = {{0, QSize()},         {1, QSize(80, 60)},   {3, QSize(320, 240)}, {4, QSize(352, 288)},
                 {5, QSize(640, 480)}, {6, QSize(720, 576)}, {2, QSize(160, 120)}};
    for (const auto& c : casos) {
        QTest::mouseClick(child<QRadioButton>(*w, QStringLiteral("tamanho%1").arg(c.item)), Qt::LeftButton);
        EXPECT_EQ(w->vd->tamanhoPedido(), c.pedido) << c.item;
        EXPECT_FALSE(w->vd->estica()) << c.item;
    }
    QTest::mouseClick(testing_support::child<QCheckBox>(*w, QStringLiteral("CheckBox6")), Qt::LeftButton, {}, QPoint(6, testing_support::child<QCheckBox>(*w, QStringLiteral("CheckBox6"))->height() / 2));
    EXPECT_TRUE(w->vd->estica());
    EXPECT_EQ(w->vd->tamanhoPedido(), QSize(160, 120));
    QTest::mouseClick(testing_support::child<QCheckBox>(*w, QStringLiteral("CheckBox6")), Qt::LeftButton, {}, QPoint(6, testing_support::child<QCheckBox>(*w, QStringLiteral("CheckBox6"))->height() / 2));
    EXPECT_FALSE(w->vd->estica());
}

TEST_F(CapturaVideo, DeviceSaysTheGeneratedPictureHasNoColourControls)
{
    // The workstation's source is GStreamer's videotestsrc, which offers no colour balance (no
    // brightness, contrast, hue or saturation): the button says so and opens no sliders.
    auto w = abre();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->vd->quadro().isNull(); }, kEspera));
    QTest::mouseClick(testing_support::child<QPushButton>(*w, QStringLiteral("BitBtn1")), Qt::LeftButton);
    // Only a message is shown: no dialog opens, and the window and the source stay as they were.
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("O dispositivo não oferece ajustes de imagem.")});
    EXPECT_TRUE(user.dialogsShown.isEmpty()) << user.dialogsShown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->vd->ativa());
}

TEST_F(CapturaVideo, NoVideoClosesTheWindow)
{
    // The device road on a machine without a camera, and an input that is no number.
    const struct {
        const char* fonte;
        const char* entrada;
    } casos[] = {{"", nullptr}, {"teste", "abc"}};
    for (const auto& c : casos) {
        ws.writeFile(QStringLiteral("estacao.ini"), QByteArray("[video]\nfonte=") + c.fonte + "\n");
        // Messages are cleared between cases, so each case is compared against its own message
        // alone.
        user.messages.clear();
        auto w = abre();
        if (c.entrada) {
            // With the generated source, opening raises nothing, so the message checked below can
            // only come from the reset.
            ASSERT_TRUE(user.messages.isEmpty());
            testing_support::child<QLineEdit>(*w, QStringLiteral("input"))->setText(QString::fromLatin1(c.entrada));
            QTest::mouseClick(testing_support::child<QPushButton>(*w, QStringLiteral("BitBtn2")), Qt::LeftButton);
        }
        EXPECT_EQ(user.messages, QStringList{QStringLiteral("Vídeo não configurado")}) << c.fonte;
        // Polled rather than checked at once, so a close that comes after the message still
        // passes.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, kEspera)) << c.fonte;
    }
}

// Reset with the default input -1 leaves the window open and the picture running, without any
// message.
TEST_F(CapturaVideo, ResetToAnotherInputKeepsThePicture)
{
    auto w = abre();
    QTest::mouseClick(testing_support::child<QPushButton>(*w, QStringLiteral("BitBtn2")), Qt::LeftButton);
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->vd->ativa());
}

// Two openings of two clips each must give clips 1 to 4, with the second opening continuing the
// numbers instead of writing over clips 1 and 2.
TEST_F(CapturaVideo, ClipsAreNumberedAndNeverOverwritten)
{
    QStringList esperados;
    for (int abertura = 0; abertura < 2; ++abertura) {
        // The label's spaces, colons, slash and apostrophe are dropped from the clip name and Á is
        // kept, giving Rq000001ANAMARIADÁVILA.
        auto w = abre(QStringLiteral("Rq: 000001 ANA/MARIA: D'ÁVILA"));
        ASSERT_TRUE(usaTamanho(*w, 2, QSize(160, 120)));
        for (int clip = 0; clip < 2; ++clip) {
            QTest::mouseClick(testing_support::child<QPushButton>(*w, QStringLiteral("cp")), Qt::LeftButton);
            // On failure the collected messages are printed to explain why recording did not
            // start.
            ASSERT_EQ(testing_support::child<QPushButton>(*w, QStringLiteral("cp"))->text(), QStringLiteral("Gravando...")) << user.messages.join(u'|').toStdString();
            const qint64 vistos = w->vd->quadrosVistos();
            // Waits five more frames after recording starts, so each clip has frames in it before
            // it is stopped.
            ASSERT_TRUE(QTest::qWaitFor([&] { return w->vd->quadrosVistos() >= vistos + 5; }, kEspera));
            QTest::mouseClick(testing_support::child<QPushButton>(*w, QStringLiteral("Button1")), Qt::LeftButton);  // grabs go on while recording
            QTest::mouseClick(testing_support::child<QPushButton>(*w, QStringLiteral("cp")), Qt::LeftButton);
            EXPECT_EQ(testing_support::child<QPushButton>(*w, QStringLiteral("cp"))->text(), QStringLiteral("iniciar vídeo"));
            // esperados.size() + 1 runs 1, 2, 3, 4 across both openings.
            esperados << QStringLiteral("000001_Rq000001ANAMARIADÁVILA_0010_%1.avi").arg(esperados.size() + 1);
        }
        EXPECT_EQ(w->qtdimagens, 2);
        // nrvideo after two clips is the next number: 3 after the first opening, and 5 after the
        // second, which began at 3.
        EXPECT_EQ(w->nrvideo, 2 * abertura + 3);
    }
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(u'|').toStdString();
    // Both lists are sorted by name before they are compared, so the order of creation does not
    // matter.
    QStringList achados = QDir(QStringLiteral("videos")).entryList({QStringLiteral("*.avi")}, QDir::Files, QDir::Name);
    esperados.sort();
    EXPECT_EQ(achados, esperados);
    for (const QString& f : achados) {
        const QByteArray b = readFile(QStringLiteral("videos/") + f);
        EXPECT_EQ(b.left(4), QByteArray("RIFF")) << f.toStdString();
        // An AVI starts with "RIFF", then four size bytes, then the form type "AVI " at offset 8.
        EXPECT_EQ(b.mid(8, 4), QByteArray("AVI ")) << f.toStdString();
    }
}

// Closing with Esc while recording stops the recording and leaves a complete clip numbered 1 on
// disk.
TEST_F(CapturaVideo, ClosingWhileRecordingFinishesTheClip)
{
    auto w = abre();
    ASSERT_TRUE(usaTamanho(*w, 2, QSize(160, 120)));
    QTest::mouseClick(testing_support::child<QPushButton>(*w, QStringLiteral("cp")), Qt::LeftButton);
    ASSERT_TRUE(w->vd->gravando());
    const qint64 vistos = w->vd->quadrosVistos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->vd->quadrosVistos() >= vistos + 5; }, kEspera));
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->vd->gravando());
    const QByteArray b = readFile(QStringLiteral("videos/000001_Rq000001MARIA_0010_1.avi"));
    EXPECT_EQ(b.left(4), QByteArray("RIFF"));
    EXPECT_TRUE(b.contains("idx1"));  // the index is written when the clip is finished
}

TEST_F(CapturaVideo, ReloadOfStoredImagesContinuesAfterThem)
{
    // gravadas are the stored image numbers, laudo the ones marked for the report, contador the
    // counter the window must show and proxima the number the next grab must take.
    const struct {
        std::initializer_list<int> gravadas;
        std::initializer_list<int> laudo;
        const char* contador;
        int proxima;
    } casos[] = {
        {{1, 2, 3}, {1, 3}, "03", 4},
        {{1, 3}, {3}, "02", 4},  // a gap: the next frame never lands on a stored one
        {{}, {}, "00", 1},       // no row: a stale reload mark loads nothing
    };
    for (const auto& c : casos) {
        // Both databases are emptied before each case, so rows from the previous case are not
        // reloaded.
        db::execute(DM().bdqhm(), QStringLiteral("delete from cdimagemvideo"));
        db::execute(DM().bdqhmimg(), QStringLiteral("delete from cdimagemvideo"));
        if (c.gravadas.size()) {
            GravacaoImagens g;
            g.chave = ChaveImagem{QStringLiteral("000001"), QStringLiteral("0010")};
            g.mat = QStringLiteral("000003");
            g.data = QStringLiteral("13/06/2021");
            g.hora = QStringLiteral("11:25");
            g.medico = QStringLiteral("0002");
            for (int n : c.gravadas)
                g.imagens[n - 1] = jpeg(QColor::fromHsv(n * 15, 200, 200));
            for (int n : c.laudo)
                g.laudo[n - 1] = true;
            // gravaimagens returns MSG_IMAGENS_GRAVADAS on success; anything else stops the test
            // here.
            ASSERT_EQ(gravaimagens(g, QStringLiteral("MED")), QString::fromUtf8(MSG_IMAGENS_GRAVADAS));
        }
        // With retcodigo set to "temlaudo" the window loads the stored images when it opens; the
        // third case sets it with no rows stored.
        sessao().retcodigo = QStringLiteral("temlaudo");
        auto w = abre();
        EXPECT_EQ(testing_support::child<QLabel>(*w, QStringLiteral("lb_qtd"))->text(), QString::fromLatin1(c.contador));
        for (int n = 1; n <= QTD_IMAGENS; ++n) {
            const bool gravada = std::find(c.gravadas.begin(), c.gravadas.end(), n) != c.gravadas.end();
            const bool laudo = std::find(c.laudo.begin(), c.laudo.end(), n) != c.laudo.end();
            // exameimagem holds "S" for each stored number and laudoimagem holds "S" for each
            // marked one; every other slot stays empty.
            EXPECT_EQ(w->exameimagem[n - 1], gravada ? QStringLiteral("S") : QString()) << n;
            EXPECT_EQ(w->laudoimagem[n - 1], laudo ? QStringLiteral("S") : QString()) << n;
            EXPECT_EQ(w->imagens[n - 1].isEmpty(), !gravada) << n;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->vd->quadro().isNull(); }, kEspera));
        // A copy taken before the grab lets the check below prove that no stored image was
        // overwritten.
        const auto antes = w->imagens;
        QTest::keyClick(testing_support::child<video::TelaVideo>(*w, QStringLiteral("tela")), Qt::Key_F5);
        EXPECT_EQ(w->qtdimagens, c.proxima);
        EXPECT_EQ(readFile(arquivo(c.proxima)), w->imagens[c.proxima - 1]);
        for (int n : c.gravadas)
            EXPECT_EQ(w->imagens[n - 1], antes[n - 1]) << n;
        // Removes the grab files so the next case starts with an empty folder.
        QDir(QStringLiteral("videos")).removeRecursively();
    }
}

TEST_F(CapturaVideo, TickEveryImageSurvivesANewWindow)
{
    // true and then false, so each value is set after the other one was saved.
    for (const bool marcar : {true, false}) {
        {
            auto w = abre();
            // Clicked only when the box differs, since its starting state comes from what the
            // previous pass saved.
            if (testing_support::child<QCheckBox>(*w, QStringLiteral("op_fica"))->isChecked() != marcar)
                QTest::mouseClick(testing_support::child<QCheckBox>(*w, QStringLiteral("op_fica")), Qt::LeftButton);
        }
        QSettings ini(QStringLiteral("captura.INIT"), QSettings::IniFormat);
        // The box is saved under quenor_video/CAPTURA as SIM or NAO, and a new window reads it
        // back.
        EXPECT_EQ(ini.value(QStringLiteral("quenor_video/CAPTURA")).toString(),
                  marcar ? QStringLiteral("SIM") : QStringLiteral("NAO"));
        auto w = abre();
        EXPECT_EQ(testing_support::child<QCheckBox>(*w, QStringLiteral("op_fica"))->isChecked(), marcar);
    }
}

TEST_F(CapturaVideo, HandsTheFramesToTheCapturedImagesWindow)
{
    // The class name opens a plain dialog carrying the four edits the capture window fills.
    registrajanela(QStringLiteral("Tfrmimagenscapturadas"), [] {
        auto d = std::make_unique<QDialog>();
        d->setObjectName(QStringLiteral("frmimagenscapturadas"));
        for (const char* nome : {"ed_pac", "ed_req", "ed_ex", "ed_fica"})
            (new QLineEdit(d.get()))->setObjectName(QString::fromLatin1(nome));
        return d;
    });
    QStringList recebidos;
    // Intercepts the dialog by object name, reads its four edits and accepts it without showing
    // anything.
    user.onDialog[QStringLiteral("frmimagenscapturadas")] = [&](QDialog& d) {
        for (const char* nome : {"ed_pac", "ed_req", "ed_ex", "ed_fica"})
            recebidos << child<QLineEdit>(d, QString::fromLatin1(nome))->text();
        return int(QDialog::Accepted);
    };
    auto w = abre();
    // op_fica starts unticked here, so this click ticks it and ed_fica must receive SIM.
    QTest::mouseClick(testing_support::child<QCheckBox>(*w, QStringLiteral("op_fica")), Qt::LeftButton);
    ASSERT_TRUE(testing_support::child<QPushButton>(*w, QStringLiteral("Button3"))->isEnabled());
    QTest::mouseClick(testing_support::child<QPushButton>(*w, QStringLiteral("Button3")), Qt::LeftButton);
    // Unregistered once the click has returned, so the name does not stay registered for later
    // tests.
    desregistrajanela(QStringLiteral("Tfrmimagenscapturadas"));
    // ed_pac receives the patient label and the exam name joined by a space; requisition and exam
    // go across unchanged.
    EXPECT_EQ(recebidos, (QStringList{QStringLiteral("Rq: 000001 MARIA VIDEOLARINGOSCOPIA"), QStringLiteral("000001"),
                                      QStringLiteral("0010"), QStringLiteral("SIM")}));
    // Requisition and exam are also left in the session, and the capture window closes after
    // handing them over.
    EXPECT_EQ(sessao().reqlaudo, QStringLiteral("000001"));
    EXPECT_EQ(sessao().exlaudo, QStringLiteral("0010"));
    EXPECT_FALSE(w->isVisible());
}

}  // namespace

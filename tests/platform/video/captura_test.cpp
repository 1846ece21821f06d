// Live video on the generated sources: frames, sizes, AVI recordings; and the device road without a camera.
#include "platform/video/captura.h"
#include "platform/video/telavideo.h"
#include "support/som.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kPrazo = 20000;  // ms: a bound on waiting for frames, not a measure

// Waits for `n` more frames than the capture had seen at the call.
bool esperaQuadros(const video::Captura& c, int n)
{
    const qint64 alvo = c.quadrosVistos() + n;
    return QTest::qWaitFor([&] { return c.quadrosVistos() >= alvo; }, kPrazo);
}

// What the test reads of an AVI file with its own walk over the RIFF chunks.
struct Avi {
    bool riff = false;
    int streamsVideo = 0;
    int streamsAudio = 0;
    QSize tamanho;
    quint16 formatoAudio = 0;
    quint16 canais = 0;
    quint32 taxa = 0;
    quint16 bits = 0;
    int pedacosVideo = 0;
    int pedacosAudio = 0;
    bool indice = false;
};

quint32 le32(const QByteArray& b, qsizetype p)
{
    return quint32(quint8(b[p])) | quint32(quint8(b[p + 1])) << 8 | quint32(quint8(b[p + 2])) << 16 |
           quint32(quint8(b[p + 3])) << 24;
}
quint16 le16(const QByteArray& b, qsizetype p) { return quint16(quint8(b[p]) | quint8(b[p + 1]) << 8); }

void percorre(const QByteArray& b, qsizetype ini, qsizetype fim, Avi& a, QByteArray& tipo)
{
    while (ini + 8 <= fim) {
        const QByteArray id = b.mid(ini, 4);
        const qsizetype tam = le32(b, ini + 4);
        const qsizetype dados = ini + 8;
        if (dados + tam > b.size())
            return;
        if (id == "LIST") {
            percorre(b, dados + 4, dados + tam, a, tipo);
        } else if (id == "strh" && tam >= 4) {
            tipo = b.mid(dados, 4);
            a.streamsVideo += tipo == "vids";
            a.streamsAudio += tipo == "auds";
        } else if (id == "strf" && tipo == "auds" && tam >= 16) {
            a.formatoAudio = le16(b, dados);
            a.canais = le16(b, dados + 2);
            a.taxa = le32(b, dados + 4);
            a.bits = le16(b, dados + 14);
        } else if (id == "strf" && tipo == "vids" && tam >= 12) {
            a.tamanho = QSize(int(le32(b, dados + 4)), int(le32(b, dados + 8)));
        } else if (id == "idx1") {
            a.indice = tam > 0;
        } else if (id.endsWith("dc") || id.endsWith("db")) {
            ++a.pedacosVideo;
        } else if (id.endsWith("wb")) {
            ++a.pedacosAudio;
        }
        ini = dados + tam + (tam & 1);
    }
}

Avi leAvi(const QString& caminho)
{
    Avi a;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return a;
    const QByteArray b = f.readAll();
    if (b.size() < 12 || b.left(4) != "RIFF" || b.mid(8, 4) != "AVI ")
        return a;
    a.riff = true;
    QByteArray tipo;
    percorre(b, 12, std::min<qsizetype>(b.size(), 8 + qsizetype(le32(b, 4))), a, tipo);
    return a;
}

TEST(VideoTamanho, NearestOfferedSize)
{
    using video::FaixaTamanho;
    const QList<FaixaTamanho> camera = {{640, 640, 480, 480}, {320, 320, 240, 240}, {160, 160, 120, 120}};
    struct Caso {
        QList<FaixaTamanho> oferta;
        QSize pedido;
        QSize esperado;
    };
    const Caso casos[] = {
        {camera, {160, 120}, {160, 120}},
        {camera, {720, 576}, {640, 480}},
        {camera, {352, 288}, {320, 240}},
        {camera, {80, 60}, {160, 120}},
        {{{16, 4096, 16, 4096}}, {720, 576}, {720, 576}},
        {{{16, 400, 16, 300}}, {720, 576}, {400, 300}},
        {{}, {720, 576}, QSize()},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(video::tamanhoMaisProximo(c.oferta, c.pedido), c.esperado)
            << c.pedido.width() << "x" << c.pedido.height();
}

TEST(VideoFonte, TestSourceOnlyWhenAsked)
{
    EXPECT_EQ(video::fonteDeTexto(QStringLiteral("teste")), video::Fonte::Teste);
    EXPECT_EQ(video::fonteDeTexto(QStringLiteral(" TESTE ")), video::Fonte::Teste);
    EXPECT_EQ(video::fonteDeTexto(QString()), video::Fonte::Dispositivo);
    EXPECT_EQ(video::fonteDeTexto(QStringLiteral("camera")), video::Fonte::Dispositivo);
}

// A tone counts as played only on a sound output: with none, the silent sink that GStreamer falls back on
// plays it to nobody, and the caller must know (to ring the bell).
TEST(VideoTom, PlaysOnlyOnASoundOutput)
{
    using testing_support::SaidaDeSom;
    const std::pair<SaidaDeSom::Tipo, bool> casos[] = {{SaidaDeSom::Nenhuma, false}, {SaidaDeSom::Nula, true}};
    for (const auto& [saida, toca] : casos) {
        const SaidaDeSom som(saida);
        EXPECT_EQ(video::tom(800, 300), toca) << (saida == SaidaDeSom::Nula ? "null device" : "no output");
    }
}

TEST(VideoCaptura, FramesComeAtTheAskedSize)
{
    video::Captura c(video::Fonte::Teste);
    QString erro;
    ASSERT_TRUE(c.usaTamanhoMaisProximo(160, 120, false, &erro)) << erro.toStdString();
    ASSERT_TRUE(c.inicia(&erro)) << erro.toStdString();
    video::TelaVideo tela;
    tela.resize(400, 300);
    tela.acompanha(&c);
    tela.show();
    ASSERT_TRUE(esperaQuadros(c, 3));
    EXPECT_EQ(c.quadro().size(), QSize(160, 120));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tela.quadroExibido().isNull(); }, kPrazo));
    EXPECT_EQ(tela.quadroExibido().size(), QSize(160, 120));

    // A new size while live restarts the picture at it.
    for (const QSize s : {QSize(320, 240), QSize(80, 60)}) {
        ASSERT_TRUE(c.usaTamanhoMaisProximo(s.width(), s.height(), true, &erro)) << erro.toStdString();
        EXPECT_TRUE(c.estica());
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.quadro().size() == s; }, kPrazo)) << s.width();
    }
    // The generated source has no colour controls to offer.
    EXPECT_TRUE(c.canaisCor().isEmpty());
    EXPECT_FALSE(c.ajustaCor(QStringLiteral("BRIGHTNESS"), 10));
    c.para();
    EXPECT_FALSE(c.ativa());
}

TEST(VideoCaptura, RecordsAviWithSoundWhileGrabbing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath(QStringLiteral("1_clip_1.avi"));
    video::Captura c(video::Fonte::Teste);
    QString erro;
    ASSERT_TRUE(c.usaTamanhoMaisProximo(160, 120, false, &erro)) << erro.toStdString();
    ASSERT_TRUE(c.inicia(&erro)) << erro.toStdString();
    ASSERT_TRUE(c.iniciaGravacao(arquivo, &erro)) << erro.toStdString();
    EXPECT_TRUE(c.gravando());
    // Grabs go on while recording.
    ASSERT_TRUE(esperaQuadros(c, 10));
    EXPECT_EQ(c.quadro().size(), QSize(160, 120));
    ASSERT_TRUE(c.paraGravacao(&erro)) << erro.toStdString();
    EXPECT_FALSE(c.gravando());
    EXPECT_TRUE(c.ativa());
    EXPECT_TRUE(esperaQuadros(c, 2)) << "the live picture comes back after the recording";

    const Avi a = leAvi(arquivo);
    ASSERT_TRUE(a.riff);
    EXPECT_EQ(a.streamsVideo, 1);
    EXPECT_EQ(a.tamanho, QSize(160, 120));
    EXPECT_GT(a.pedacosVideo, 0);
    EXPECT_EQ(a.streamsAudio, 1);
    EXPECT_EQ(a.formatoAudio, 1);  // PCM
    EXPECT_EQ(a.taxa, 48000u);
    EXPECT_EQ(a.bits, 16);
    EXPECT_EQ(a.canais, 1);
    EXPECT_GT(a.pedacosAudio, 0);
    EXPECT_TRUE(a.indice);

    // The same name again is refused and the clip stays as it was; the picture goes on.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    EXPECT_FALSE(c.iniciaGravacao(arquivo, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(c.gravando());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    EXPECT_TRUE(esperaQuadros(c, 2));

    // A second clip under another name, the picture stopped first as the capture window does.
    const QString segundo = dir.filePath(QStringLiteral("1_clip_2.avi"));
    c.para();
    ASSERT_TRUE(c.iniciaGravacao(segundo, &erro)) << erro.toStdString();
    ASSERT_TRUE(esperaQuadros(c, 5));
    ASSERT_TRUE(c.paraGravacao(&erro)) << erro.toStdString();
    EXPECT_TRUE(c.ativa());
    const Avi b = leAvi(segundo);
    EXPECT_EQ(b.streamsVideo, 1);
    EXPECT_EQ(b.taxa, 48000u);
    EXPECT_TRUE(b.indice);
}

// The device road, without a camera on the machine: every index fails with a reason and nothing runs.
TEST(VideoDispositivo, NoDeviceAtTheIndexFailsCleanly)
{
    const bool haCamera = !QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System).isEmpty();
    for (const int indice : {-1, 0, 3, 57}) {
        if (haCamera && indice <= 0)
            continue;
        video::Captura c(video::Fonte::Dispositivo);
        c.defineEntrada(indice);
        QString erro;
        EXPECT_FALSE(c.inicia(&erro)) << indice;
        EXPECT_FALSE(erro.isEmpty()) << indice;
        EXPECT_FALSE(c.ativa());
        EXPECT_TRUE(c.quadro().isNull());
        EXPECT_TRUE(c.canaisCor().isEmpty());
        EXPECT_FALSE(c.usaTamanhoMaisProximo(720, 576, false, &erro)) << indice;
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("x.avi"));
        EXPECT_FALSE(c.iniciaGravacao(arquivo, &erro)) << indice;
        EXPECT_FALSE(c.ativa());
        EXPECT_FALSE(QFile::exists(arquivo)) << "a failed start leaves no file";
    }
}

}  // namespace

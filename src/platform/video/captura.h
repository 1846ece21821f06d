#pragma once
// Live video of a capture device (or of the test sources): preview frames, grabs and AVI recordings.
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <memory>

namespace video {

namespace detail {
class MotorCaptura;
}

// Where the picture and the sound come from.
enum class Fonte {
    Dispositivo,  // the capture device of an index (v4l2) and the default sound input (ALSA)
    Teste,        // generated picture and tone, no hardware
};

// "teste" gives the test sources; anything else, the devices. The window reads it from the workstation's
// settings ([video] fonte).
Fonte fonteDeTexto(const QString& texto);

// Plays a tone of `hz` for `ms` milliseconds on the sound output, without waiting for it; false when
// there is no way to (the capture module or a sound output missing).
bool tom(int hz, int ms);

// A colour-balance control the source offers (brightness, contrast, ...).
struct CanalCor {
    QString nome;
    int minimo = 0;
    int maximo = 0;
    int valor = 0;
};

// Sizes a device offers: a fixed size has minimo == maximo.
struct FaixaTamanho {
    int larguraMin = 0, larguraMax = 0;
    int alturaMin = 0, alturaMax = 0;
};

// The offered size nearest to `pedido` (by the sum of the width and height differences; among equals
// the first offered). An invalid QSize when nothing is offered.
QSize tamanhoMaisProximo(const QList<FaixaTamanho>& oferta, QSize pedido);

// One capture: a pipeline from the source to an appsink (the frames) and, while recording, to an AVI
// file. Every call belongs to the thread that made the object; frames arrive on GStreamer's threads and
// are handed over under a lock. GStreamer is loaded with the first capture made (its module, see
// motor.h); when it cannot be, inicia() and the other calls that report fail with the reason.
class Captura : public QObject {
    Q_OBJECT
public:
    explicit Captura(Fonte fonte, QObject* parent = nullptr);
    ~Captura() override;

    // The device of `indice` (-1: the first found). Takes effect at the next inicia().
    void defineEntrada(int indice);
    int entrada() const;

    // Starts the live picture. False, with the reason in `erro`, when there is no device at the index
    // or the pipeline does not start.
    bool inicia(QString* erro = nullptr);
    void para();
    bool ativa() const;

    // Asks for the offered size nearest to width x height (0 x 0: the device's own choice) and restarts
    // the picture when it is live. `estica` is kept for the painter (see TelaVideo).
    bool usaTamanhoMaisProximo(int largura, int altura, bool estica, QString* erro = nullptr);
    QSize tamanhoPedido() const;
    bool estica() const;

    // The last frame (null before the first).
    QImage quadro() const;
    // Frames the appsink has seen since this object was made.
    qint64 quadrosVistos() const;

    // Records the source's own video format and 48 kHz 16-bit mono sound to `arquivo` (AVI), the
    // picture and grabs going on meanwhile. Fails when the file exists (it is never overwritten).
    bool iniciaGravacao(const QString& arquivo, QString* erro = nullptr);
    // Ends the file (end of stream through the muxer) and goes back to the live picture.
    bool paraGravacao(QString* erro = nullptr);
    bool gravando() const;

    // The colour-balance controls of the live source; empty when it offers none.
    QList<CanalCor> canaisCor() const;
    bool ajustaCor(const QString& nome, int valor);

Q_SIGNALS:
    // A new frame is available (emitted from a streaming thread; connect normally, it arrives queued).
    void novoQuadro();
    // The live pipeline failed after starting.
    void falhou(const QString& motivo);

private:
    // The engine on GStreamer, from its module (see motor.h); null when the module could not be
    // loaded, whose reason is then in m_erroModulo.
    std::unique_ptr<detail::MotorCaptura> m_motor;
    QString m_erroModulo;
};

}  // namespace video

#pragma once
// What a capture engine does for video::Captura. The engine on GStreamer lives in a module of its own
// (libclinica_captura.so), opened when the first capture is made: the program starts without
// GStreamer.
#include "platform/video/captura.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>

class QObject;

namespace video::detail {

// What the engine tells its owner: a new frame (on a streaming thread) and a failure of the live
// pipeline (on the owner's thread).
struct Avisos {
    std::function<void()> novoQuadro;
    std::function<void(const QString&)> falhou;
};

// Every call as documented on Captura.
class MotorCaptura {
public:
    virtual ~MotorCaptura() = default;
    virtual void defineEntrada(int indice) = 0;
    virtual int entrada() const = 0;
    virtual bool inicia(QString* erro) = 0;
    virtual void para() = 0;
    virtual bool ativa() const = 0;
    virtual bool usaTamanhoMaisProximo(int largura, int altura, bool estica, QString* erro) = 0;
    virtual QSize tamanhoPedido() const = 0;
    virtual bool estica() const = 0;
    virtual QImage quadro() const = 0;
    virtual qint64 quadrosVistos() const = 0;
    virtual bool iniciaGravacao(const QString& arquivo, QString* erro) = 0;
    virtual bool paraGravacao(QString* erro) = 0;
    virtual bool gravando() const = 0;
    virtual QList<CanalCor> canaisCor() const = 0;
    virtual bool ajustaCor(const QString& nome, int valor) = 0;
};

// The module's one function: the engine of `fonte`. `contexto` is the object in whose thread the
// failures are told (the Captura itself); it outlives the engine.
using CriaMotor = MotorCaptura* (*)(Fonte fonte, QObject* contexto, const Avisos* avisos);
inline constexpr char kCriaMotor[] = "clinica_captura_cria";
inline constexpr char kModuloCaptura[] = "clinica_captura";

// Plays a sine tone of `hz` for `ms` milliseconds on the default sound output and returns at once;
// false when it could not be started (no sound output, say).
using TocaTom = bool (*)(int hz, int ms);
inline constexpr char kTocaTom[] = "clinica_captura_tom";

}  // namespace video::detail

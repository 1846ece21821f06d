/*
 * Captura hands each call to an engine made by a capture module that modulo() loads once for the
 * whole program, resolving two entry points from it. The constructor keeps the module's error and
 * leaves m_motor null when loading failed; otherwise it wires the engine's notices to this
 * object's signals and takes ownership of the engine. Every other method checks m_motor first.
 * Without an engine, queries answer a neutral value (-1, false, an empty size, image or list, 0),
 * and the calls that report give back the module's error through semMotor.
 */
#include "platform/video/captura.h"

#include "platform/os/biblioteca.h"
#include "platform/video/motor.h"

namespace video {

namespace {

struct Modulo {
    detail::CriaMotor cria = nullptr;
    detail::TocaTom tom = nullptr;
};

// The capture module, opened once for the whole program.
const os::Carga<Modulo>& modulo()
{
    // A function-local static: the load runs at the first call of tom() or of the constructor, and
    // its result, error included, is kept for every later call.
    static const os::Carga<Modulo> m = os::carrega<Modulo>(
        os::caminhoDoModulo(QLatin1String(detail::kModuloCaptura)), QStringLiteral("captura de vídeo"),
        [](os::Biblioteca& lib, Modulo& f) {
            lib.resolve(f.cria, detail::kCriaMotor);
            lib.resolve(f.tom, detail::kTocaTom);
        });
    return m;
}

// Copies the reason when the caller asked for one and always answers false, so a reporting call
// can return it directly.
bool semMotor(const QString& motivo, QString* erro)
{
    if (erro)
        *erro = motivo;
    return false;
}

}  // namespace

bool tom(int hz, int ms)
{
    const os::Carga<Modulo>& m = modulo();
    // False, without calling anything, when the module gave no tone entry point.
    return m.f.tom && m.f.tom(hz, ms);
}

Fonte fonteDeTexto(const QString& texto)
{
    return texto.trimmed().compare(QLatin1String("teste"), Qt::CaseInsensitive) == 0 ? Fonte::Teste
                                                                                     : Fonte::Dispositivo;
}

Captura::Captura(Fonte fonte, QObject* parent) : QObject(parent)
{
    const os::Carga<Modulo>& m = modulo();
    if (!m.erro.isEmpty()) {
        m_erroModulo = m.erro;
        return;
    }
    detail::Avisos avisos;
    // The lambdas hold this; the destructor drops the engine first so no notice outlives the
    // object. avisos is a local, so the engine keeps its own copy (clinica_captura_cria does).
    avisos.novoQuadro = [this] { Q_EMIT novoQuadro(); };
    avisos.falhou = [this](const QString& motivo) { Q_EMIT falhou(motivo); };
    m_motor.reset(m.f.cria(fonte, this, &avisos));
}

// The engine goes first: its streaming threads stop before this object does.
Captura::~Captura() { m_motor.reset(); }

void Captura::defineEntrada(int indice)
{
    if (m_motor)
        m_motor->defineEntrada(indice);
}
int Captura::entrada() const { return m_motor ? m_motor->entrada() : -1; }
bool Captura::ativa() const { return m_motor && m_motor->ativa(); }
bool Captura::gravando() const { return m_motor && m_motor->gravando(); }
QSize Captura::tamanhoPedido() const { return m_motor ? m_motor->tamanhoPedido() : QSize(); }
bool Captura::estica() const { return m_motor && m_motor->estica(); }
QImage Captura::quadro() const { return m_motor ? m_motor->quadro() : QImage(); }
qint64 Captura::quadrosVistos() const { return m_motor ? m_motor->quadrosVistos() : 0; }

bool Captura::inicia(QString* erro)
{
    return m_motor ? m_motor->inicia(erro) : semMotor(m_erroModulo, erro);
}

void Captura::para()
{
    if (m_motor)
        m_motor->para();
}

bool Captura::usaTamanhoMaisProximo(int largura, int altura, bool estica, QString* erro)
{
    return m_motor ? m_motor->usaTamanhoMaisProximo(largura, altura, estica, erro) : semMotor(m_erroModulo, erro);
}

bool Captura::iniciaGravacao(const QString& arquivo, QString* erro)
{
    return m_motor ? m_motor->iniciaGravacao(arquivo, erro) : semMotor(m_erroModulo, erro);
}

bool Captura::paraGravacao(QString* erro)
{
    return m_motor ? m_motor->paraGravacao(erro) : semMotor(m_erroModulo, erro);
}

QList<CanalCor> Captura::canaisCor() const { return m_motor ? m_motor->canaisCor() : QList<CanalCor>(); }

bool Captura::ajustaCor(const QString& nome, int valor) { return m_motor && m_motor->ajustaCor(nome, valor); }

}  // namespace video

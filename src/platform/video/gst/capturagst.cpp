// The capture engine on GStreamer, built as a module of its own (see platform/video/motor.h).
#include "platform/video/motor.h"

#include <QCollator>
#include <QFile>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/colorbalance.h>
#include <gst/video/video.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <type_traits>

namespace video {

namespace {

// Raw formats that avimux takes as they come: the recording keeps the source's own format.
const char* const kFormatosAvi = "video/x-raw,format=(string){ YUY2, I420, UYVY, GRAY8, BGR, BGRx, BGRA }";
// The sound branch is forced to this format before avimux; audioconvert and audioresample bring
// the source's sound to it.
const char* const kAudioAvi =
    "audio/x-raw,format=(string)S16LE,rate=(int)48000,channels=(int)1,layout=(string)interleaved";
// How long monta waits for the pipeline to reach PLAYING and paraGravacao waits for the end of a
// recording.
constexpr GstClockTime kEspera = 10 * GST_SECOND;

// Runs gst_init_check once per process under std::call_once; later calls answer the kept result
// and, on failure, the same reason each time.
bool gstPronto(QString* erro)
{
    static std::once_flag vez;
    static bool ok = false;
    static QString motivo;
    std::call_once(vez, [] {
        GError* e = nullptr;
        ok = gst_init_check(nullptr, nullptr, &e);
        if (!ok)
            motivo = e ? QString::fromUtf8(e->message) : QStringLiteral("GStreamer não iniciou");
        if (e)
            g_error_free(e);
    });
    if (!ok && erro)
        *erro = motivo;
    return ok;
}

void poeErro(QString* erro, const QString& texto)
{
    if (erro)
        *erro = texto;
}

// The name of the factory that made `e` (null when none did).
const char* fabricaDe(GstElement* e)
{
    // gst_element_get_factory takes no reference, so the name is read without an unref.
    GstElementFactory* f = gst_element_get_factory(e);
    return f ? GST_OBJECT_NAME(f) : nullptr;
}

// Whether the sound sink `saida` (an autoaudiosink, at READY or past it) plays to a device. When no
// output answers, autoaudiosink falls back to a silent sink and the stream "plays" to nobody.
bool saidaAudivel(GstElement* saida)
{
    bool audivel = false;
    // Only the first sink inside autoaudiosink is checked; none at all, or one made by fakesink or
    // fakeaudiosink, counts as silent.
    GstIterator* it = gst_bin_iterate_sinks(GST_BIN(saida));
    GValue v = G_VALUE_INIT;
    if (gst_iterator_next(it, &v) == GST_ITERATOR_OK) {
        const char* nome = fabricaDe(GST_ELEMENT(g_value_get_object(&v)));
        audivel = nome && g_strcmp0(nome, "fakesink") != 0 && g_strcmp0(nome, "fakeaudiosink") != 0;
        g_value_unset(&v);
    }
    gst_iterator_free(it);
    return audivel;
}

// The paths of the capture devices, in the order of their numbers (/dev/video2 before /dev/video10).
QStringList dispositivosV4l2()
{
    QStringList caminhos;
    GstDeviceMonitor* monitor = gst_device_monitor_new();
    // Video sources of every kind are listed; each is turned into an element only to keep the
    // v4l2src ones and read their device path.
    gst_device_monitor_add_filter(monitor, "Video/Source", nullptr);
    GList* lista = gst_device_monitor_get_devices(monitor);
    for (GList* l = lista; l; l = l->next) {
        GstElement* e = gst_device_create_element(GST_DEVICE(l->data), nullptr);
        if (!e)
            continue;
        if (g_strcmp0(fabricaDe(e), "v4l2src") == 0) {
            gchar* caminho = nullptr;
            g_object_get(e, "device", &caminho, nullptr);
            if (caminho)
                caminhos << QString::fromUtf8(caminho);
            g_free(caminho);
        }
        gst_object_unref(e);
    }
    // Frees the list and drops the reference to each device in it.
    g_list_free_full(lista, gst_object_unref);
    gst_object_unref(monitor);
    // Numeric collation compares runs of digits as numbers; a plain string comparison would put
    // /dev/video10 before /dev/video2.
    QCollator c;
    c.setNumericMode(true);
    std::sort(caminhos.begin(), caminhos.end(),
              [&c](const QString& a, const QString& b) { return c.compare(a, b) < 0; });
    return caminhos;
}

// The picture source of `fonte`; for a device, the one of `indice` (-1: the first).
GstElement* criaFonteVideo(Fonte fonte, int indice, QString* erro)
{
    // The test picture is marked live so it runs at its frame rate, as a camera does.
    if (fonte == Fonte::Teste) {
        GstElement* e = gst_element_factory_make("videotestsrc", "fonte");
        if (e)
            g_object_set(e, "is-live", TRUE, nullptr);
        else
            poeErro(erro, QStringLiteral("videotestsrc não está instalado"));
        return e;
    }
    // Only -1 and up are accepted; -1 takes index 0, so with no device at all both -1 and 0 fail,
    // each with its own message.
    if (indice < -1) {
        poeErro(erro, QStringLiteral("Índice de vídeo inválido: %1").arg(indice));
        return nullptr;
    }
    // The devices are listed anew at each call, so an index names a position in the order found
    // now.
    const QStringList caminhos = dispositivosV4l2();
    const int i = indice < 0 ? 0 : indice;
    if (i >= caminhos.size()) {
        poeErro(erro, indice < 0 ? QStringLiteral("Nenhum dispositivo de vídeo encontrado")
                                 : QStringLiteral("Nenhum dispositivo de vídeo no índice %1").arg(indice));
        return nullptr;
    }
    GstElement* e = gst_element_factory_make("v4l2src", "fonte");
    if (!e) {
        poeErro(erro, QStringLiteral("v4l2src não está instalado"));
        return nullptr;
    }
    g_object_set(e, "device", caminhos.at(i).toUtf8().constData(), nullptr);
    return e;
}

// Null, with no message, when the plugin is missing; monta then reports the recording elements as
// absent.
GstElement* criaFonteAudio(Fonte fonte)
{
    if (fonte == Fonte::Teste) {
        GstElement* e = gst_element_factory_make("audiotestsrc", "som");
        if (e)
            g_object_set(e, "is-live", TRUE, "volume", 0.1, nullptr);
        return e;
    }
    return gst_element_factory_make("alsasrc", "som");
}

// The video caps asked of the source: the recordable raw formats, at `tamanho` when it is given.
GstCaps* capsVideo(QSize tamanho)
{
    GstCaps* c = gst_caps_from_string(kFormatosAvi);
    // An invalid or empty size leaves width and height open, so the source picks its own.
    if (tamanho.isValid() && !tamanho.isEmpty())
        gst_caps_set_simple(c, "width", G_TYPE_INT, tamanho.width(), "height", G_TYPE_INT, tamanho.height(), nullptr);
    return c;
}

// The int values of a caps field: a fixed value, a range, or a list of either.
QList<QPair<int, int>> faixasDe(const GValue* v)
{
    QList<QPair<int, int>> r;
    if (!v)
        return r;
    // A fixed 640 gives (640, 640), a range 320 to 1920 gives (320, 1920), a list is flattened by
    // recursion; any other kind of value gives nothing.
    if (G_VALUE_HOLDS_INT(v))
        r.append({g_value_get_int(v), g_value_get_int(v)});
    else if (GST_VALUE_HOLDS_INT_RANGE(v))
        r.append({gst_value_get_int_range_min(v), gst_value_get_int_range_max(v)});
    else if (GST_VALUE_HOLDS_LIST(v))
        for (guint i = 0; i < gst_value_list_get_size(v); ++i)
            r += faixasDe(gst_value_list_get_value(v, i));
    return r;
}

// Empty when the source has no src pad or the caps query answers nothing.
QList<FaixaTamanho> ofertaDe(GstElement* fonte)
{
    QList<FaixaTamanho> r;
    GstPad* pad = gst_element_get_static_pad(fonte, "src");
    if (!pad)
        return r;
    // Only the raw formats the recording takes are asked, so the sizes match what capsVideo will
    // request.
    GstCaps* filtro = gst_caps_from_string(kFormatosAvi);
    GstCaps* caps = gst_pad_query_caps(pad, filtro);
    for (guint i = 0; caps && i < gst_caps_get_size(caps); ++i) {
        const GstStructure* s = gst_caps_get_structure(caps, i);
        // Each width entry is paired with each height entry of the same structure: widths {640,
        // 1280} and heights {480, 720} give four entries.
        for (const auto& w : faixasDe(gst_structure_get_value(s, "width")))
            for (const auto& h : faixasDe(gst_structure_get_value(s, "height")))
                r.append({w.first, w.second, h.first, h.second});
    }
    if (caps)
        gst_caps_unref(caps);
    gst_caps_unref(filtro);
    gst_object_unref(pad);
    return r;
}

// Only the error's message is kept; the debug details are freed unread.
QString textoDoErro(GstMessage* m)
{
    GError* e = nullptr;
    gchar* det = nullptr;
    gst_message_parse_error(m, &e, &det);
    QString t = e ? QString::fromUtf8(e->message) : QStringLiteral("erro de vídeo");
    if (e)
        g_error_free(e);
    g_free(det);
    return t;
}

}  // namespace

class MotorGst;

// The engine's state, kept behind a pointer so its address stays fixed while the appsink callback
// holds it as user data. quadro and vistos are written from streaming threads and read only under
// the mutex; the rest belongs to the owner's thread.
struct Dados {
    MotorGst* dono = nullptr;
    QObject* contexto = nullptr;
    detail::Avisos avisos;
    Fonte fonte = Fonte::Teste;
    int indice = -1;
    QSize tamanho;  // invalid: the source's own choice
    bool estica = false;
    GstElement* pipeline = nullptr;
    GstElement* fonteVideo = nullptr;
    bool gravando = false;
    int geracao = 0;  // grows at every teardown: late errors of an old pipeline are ignored

    // Mutable so the const readers quadro() and quadrosVistos() can lock it.
    mutable QMutex mutex;
    QImage quadro;
    qint64 vistos = 0;
};

class MotorGst final : public detail::MotorCaptura {
public:
    MotorGst(Fonte fonte, QObject* contexto, const detail::Avisos& avisos);
    ~MotorGst() override;
    void defineEntrada(int indice) override;
    int entrada() const override;
    bool inicia(QString* erro) override;
    void para() override;
    bool ativa() const override;
    bool usaTamanhoMaisProximo(int largura, int altura, bool estica, QString* erro) override;
    QSize tamanhoPedido() const override;
    bool estica() const override;
    QImage quadro() const override;
    qint64 quadrosVistos() const override;
    bool iniciaGravacao(const QString& arquivo, QString* erro) override;
    bool paraGravacao(QString* erro) override;
    bool gravando() const override;
    QList<CanalCor> canaisCor() const override;
    bool ajustaCor(const QString& nome, int valor) override;

    std::unique_ptr<Dados> d;

private:
    // monta tears down and builds a whole pipeline; desmonta is the only place the pipeline is
    // cleared; recebeErro runs on the owner's thread when a live pipeline reports an error.
    bool monta(bool comGravacao, const QString& arquivo, QString* erro);
    void desmonta();
    void recebeErro(const QString& motivo);
};

namespace {

// Runs on a streaming thread for each sample. The appsink's caps make the frame RGBx, so plane 0
// is read as RGBX8888 with its own stride; copy() is needed because the mapped memory is released
// right after. A sample that cannot be mapped is skipped and not counted.
GstFlowReturn aoQuadro(GstAppSink* sink, gpointer dados)
{
    auto* d = static_cast<Dados*>(dados);
    GstSample* amostra = gst_app_sink_pull_sample(sink);
    // The sink gives no sample once it is at end of stream or flushing, so the stream is told it
    // is over.
    if (!amostra)
        return GST_FLOW_EOS;
    GstVideoInfo info;
    GstVideoFrame f;
    QImage img;
    if (gst_video_info_from_caps(&info, gst_sample_get_caps(amostra)) &&
        gst_video_frame_map(&f, &info, gst_sample_get_buffer(amostra), GST_MAP_READ)) {
        img = QImage(static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&f, 0)), GST_VIDEO_FRAME_WIDTH(&f),
                     GST_VIDEO_FRAME_HEIGHT(&f), GST_VIDEO_FRAME_PLANE_STRIDE(&f, 0), QImage::Format_RGBX8888)
                  .copy();
        gst_video_frame_unmap(&f);
    }
    gst_sample_unref(amostra);
    if (img.isNull())
        return GST_FLOW_OK;
    {
        // Only the hand-over is locked; the notice goes out after the lock is released.
        QMutexLocker l(&d->mutex);
        d->quadro = img;
        ++d->vistos;
    }
    d->avisos.novoQuadro();
    return GST_FLOW_OK;
}

}  // namespace

MotorGst::MotorGst(Fonte fonte, QObject* contexto, const detail::Avisos& avisos) : d(std::make_unique<Dados>())
{
    d->dono = this;
    d->contexto = contexto;
    d->avisos = avisos;
    d->fonte = fonte;
}

// desmonta sets the pipeline to NULL, stopping its streaming threads before d is freed.
MotorGst::~MotorGst() { desmonta(); }

void MotorGst::defineEntrada(int indice) { d->indice = indice; }
int MotorGst::entrada() const { return d->indice; }
// After monta returns, a pipeline exists only when the start succeeded; every teardown clears it.
bool MotorGst::ativa() const { return d->pipeline != nullptr; }
bool MotorGst::gravando() const { return d->gravando; }
QSize MotorGst::tamanhoPedido() const { return d->tamanho; }
bool MotorGst::estica() const { return d->estica; }

QImage MotorGst::quadro() const
{
    QMutexLocker l(&d->mutex);
    return d->quadro;
}

qint64 MotorGst::quadrosVistos() const
{
    QMutexLocker l(&d->mutex);
    return d->vistos;
}

bool MotorGst::inicia(QString* erro)
{
    // A live picture is kept as it is, so an index given to defineEntrada meanwhile applies only
    // after para().
    if (ativa())
        return true;
    return monta(false, QString(), erro);
}

void MotorGst::para()
{
    // A recording is ended properly first; paraGravacao rebuilds a live pipeline, which the
    // desmonta below then drops.
    if (d->gravando)
        paraGravacao(nullptr);
    desmonta();
}

void MotorGst::desmonta()
{
    // Counted first and even with no pipeline, so an error already queued from the pipeline being
    // dropped finds another generation and is ignored.
    ++d->geracao;
    d->gravando = false;
    if (!d->pipeline)
        return;
    // NULL stops the streaming threads before the handler is cleared and the last reference goes.
    gst_element_set_state(d->pipeline, GST_STATE_NULL);
    GstBus* bus = gst_element_get_bus(d->pipeline);
    // With the handler gone, nothing more of this pipeline is forwarded to the owner's thread.
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(d->pipeline);
    d->pipeline = nullptr;
    d->fonteVideo = nullptr;
}

void MotorGst::recebeErro(const QString& motivo)
{
    // Tears down first, so ativa() is already false when the receivers of falhou run.
    desmonta();
    d->avisos.falhou(motivo);
}

bool MotorGst::monta(bool comGravacao, const QString& arquivo, QString* erro)
{
    // Each build starts from nothing: any pipeline, recording or not, is torn down first, and on
    // failure none remains.
    desmonta();
    if (!gstPronto(erro))
        return false;
    GstElement* fonte = criaFonteVideo(d->fonte, d->indice, erro);
    if (!fonte)
        return false;
    GstElement* pipeline = gst_pipeline_new("captura");
    GstElement* filtro = gst_element_factory_make("capsfilter", nullptr);
    GstElement* tee = gst_element_factory_make("tee", nullptr);
    GstElement* filaQuadros = gst_element_factory_make("queue", nullptr);
    GstElement* conversor = gst_element_factory_make("videoconvert", nullptr);
    GstElement* saida = gst_element_factory_make("appsink", nullptr);
    // The pipeline takes each element that exists even when others are missing, so the single
    // unref on failure frees all of them.
    gst_bin_add(GST_BIN(pipeline), fonte);
    bool ok = filtro && tee && filaQuadros && conversor && saida;
    for (GstElement* e : {filtro, tee, filaQuadros, conversor, saida})
        if (e)
            gst_bin_add(GST_BIN(pipeline), e);
    if (ok) {
        // Live layout: source to capsfilter to tee to queue to videoconvert to appsink; the tee is
        // where the recording branch attaches.
        GstCaps* c = capsVideo(d->tamanho);
        g_object_set(filtro, "caps", c, nullptr);
        gst_caps_unref(c);
        // The newest frame only: a slow painter must not hold the recording back.
        g_object_set(filaQuadros, "max-size-buffers", 2, "leaky", 2, nullptr);
        GstCaps* rgb = gst_caps_from_string("video/x-raw,format=(string)RGBx");
        gst_app_sink_set_caps(GST_APP_SINK(saida), rgb);
        gst_caps_unref(rgb);
        // Without sync, frames are handed over as they come instead of on the clock; one buffer
        // with drop keeps only the newest sample waiting.
        g_object_set(saida, "sync", FALSE, "max-buffers", 1, "drop", TRUE, nullptr);
        GstAppSinkCallbacks cb{};
        cb.new_sample = aoQuadro;
        // d.get() is the callback's user data, so aoQuadro writes straight into this engine's
        // Dados.
        gst_app_sink_set_callbacks(GST_APP_SINK(saida), &cb, d.get(), nullptr);
        ok = gst_element_link_many(fonte, filtro, tee, filaQuadros, conversor, saida, nullptr);
        if (!ok)
            poeErro(erro, QStringLiteral("Não foi possível ligar a fonte de vídeo"));
    } else {
        poeErro(erro, QStringLiteral("Elementos básicos do GStreamer ausentes"));
    }
    // Recording adds tee to queue to avimux, the sound source to audioconvert to audioresample to
    // capsfilter to queue to avimux, and avimux to filesink.
    if (ok && comGravacao) {
        GstElement* filaVideo = gst_element_factory_make("queue", nullptr);
        GstElement* som = criaFonteAudio(d->fonte);
        GstElement* convSom = gst_element_factory_make("audioconvert", nullptr);
        GstElement* reamostra = gst_element_factory_make("audioresample", nullptr);
        GstElement* filtroSom = gst_element_factory_make("capsfilter", nullptr);
        GstElement* filaSom = gst_element_factory_make("queue", nullptr);
        GstElement* mux = gst_element_factory_make("avimux", nullptr);
        GstElement* arq = gst_element_factory_make("filesink", nullptr);
        ok = filaVideo && som && convSom && reamostra && filtroSom && filaSom && mux && arq;
        for (GstElement* e : {filaVideo, som, convSom, reamostra, filtroSom, filaSom, mux, arq})
            if (e)
                gst_bin_add(GST_BIN(pipeline), e);
        if (ok) {
            GstCaps* c = gst_caps_from_string(kAudioAvi);
            g_object_set(filtroSom, "caps", c, nullptr);
            gst_caps_unref(c);
            // The path goes through QFile::encodeName into the file system's encoding; with async
            // off the pipeline reaches PLAYING without waiting for this sink to preroll.
            g_object_set(arq, "location", QFile::encodeName(arquivo).constData(), "async", FALSE, nullptr);
            ok = gst_element_link_many(tee, filaVideo, mux, nullptr) &&
                 gst_element_link_many(som, convSom, reamostra, filtroSom, filaSom, mux, nullptr) &&
                 gst_element_link(mux, arq);
            if (!ok)
                poeErro(erro, QStringLiteral("Não foi possível ligar a gravação"));
        } else {
            poeErro(erro, QStringLiteral("Elementos de gravação do GStreamer ausentes (áudio ou avimux)"));
        }
    }
    if (!ok) {
        gst_object_unref(pipeline);
        return false;
    }

    GstBus* bus = gst_element_get_bus(pipeline);
    // Errors after the start reach the owner's thread; the rest of the bus is dropped but for what a
    // caller waits on (errors and the end of a recording).
    const int geracao = d->geracao;
    MotorGst* dono = this;
    // The handler runs on the thread that posts each message. geracao was read after the opening
    // desmonta, so any later teardown, the one after a failed start included, makes errors queued
    // from this pipeline stale. The QPair is freed by the destroy notify when the handler is
    // replaced or the bus goes.
    gst_bus_set_sync_handler(
        bus,
        [](GstBus*, GstMessage* m, gpointer p) -> GstBusSyncReply {
            auto* ctx = static_cast<QPair<MotorGst*, int>*>(p);
            if (GST_MESSAGE_TYPE(m) == GST_MESSAGE_ERROR) {
                const QString motivo = textoDoErro(m);
                MotorGst* c = ctx->first;
                const int g = ctx->second;
                // The text is taken on the streaming thread, while the message still exists; the
                // call then runs queued on contexto's thread.
                QMetaObject::invokeMethod(
                    c->d->contexto,
                    [c, g, motivo] {
                        // An error already reported by the start check below arrives after the
                        // desmonta that followed it, and is ignored here.
                        if (c->d->geracao == g && c->d->pipeline)
                            c->recebeErro(motivo);
                    },
                    Qt::QueuedConnection);
                // Passed on as well as forwarded, so the start check below and paraGravacao can
                // pop it from the bus.
                return GST_BUS_PASS;
            }
            // Every other message is dropped: nothing else reads this bus, and kept messages would
            // pile up on it.
            return GST_MESSAGE_TYPE(m) == GST_MESSAGE_EOS ? GST_BUS_PASS : GST_BUS_DROP;
        },
        new QPair<MotorGst*, int>(dono, geracao), [](gpointer p) { delete static_cast<QPair<MotorGst*, int>*>(p); });

    // Stored before starting so the failure path's desmonta finds and frees the pipeline;
    // fonteVideo is borrowed from the pipeline, which holds it.
    d->pipeline = pipeline;
    d->fonteVideo = fonte;
    d->gravando = comGravacao;
    // Waits up to kEspera for the change to finish; still ASYNC after that counts as a failure, as
    // does an error left on the bus even when the state was reached.
    GstStateChangeReturn r = gst_element_set_state(pipeline, GST_STATE_PLAYING);
    if (r != GST_STATE_CHANGE_FAILURE)
        r = gst_element_get_state(pipeline, nullptr, nullptr, kEspera);
    GstMessage* m = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
    gst_object_unref(bus);
    if (r == GST_STATE_CHANGE_FAILURE || r == GST_STATE_CHANGE_ASYNC || m) {
        poeErro(erro, m ? textoDoErro(m) : QStringLiteral("A fonte de vídeo não iniciou"));
        if (m)
            gst_message_unref(m);
        desmonta();
        return false;
    }
    return true;
}

bool MotorGst::usaTamanhoMaisProximo(int largura, int altura, bool estica, QString* erro)
{
    d->estica = estica;
    // Zero or a negative side asks for the source's own size; nothing to do when that is already
    // so.
    if (largura <= 0 || altura <= 0) {
        if (!d->tamanho.isValid())
            return true;
        d->tamanho = QSize();
    } else {
        if (!gstPronto(erro))
            return false;
        QList<FaixaTamanho> oferta;
        // A live source is asked directly; otherwise a temporary one is made and brought to READY
        // so a device can answer the sizes it offers, then freed.
        if (d->fonteVideo) {
            oferta = ofertaDe(d->fonteVideo);
        } else {
            GstElement* f = criaFonteVideo(d->fonte, d->indice, erro);
            if (!f)
                return false;
            // The source is in no bin, so its floating reference is sunk here and the final unref
            // frees it.
            gst_object_ref_sink(f);
            if (gst_element_set_state(f, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE)
                oferta = ofertaDe(f);
            gst_element_set_state(f, GST_STATE_NULL);
            gst_object_unref(f);
        }
        // Picked by the sum of the width and height differences: 1000 x 700 asked, with 640x480
        // and 1280x720 offered, gives 1280x720 (280 + 20 = 300 against 360 + 220 = 580).
        const QSize t = tamanhoMaisProximo(oferta, QSize(largura, altura));
        if (!t.isValid()) {
            poeErro(erro, QStringLiteral("A fonte de vídeo não oferece tamanhos"));
            return false;
        }
        // An unchanged size keeps the live pipeline as it is.
        if (t == d->tamanho)
            return true;
        d->tamanho = t;
    }
    // Not live: the size is kept for the next start.
    if (!ativa())
        return true;
    // The new size is already stored; the rebuild paraGravacao makes after the recording uses it.
    if (d->gravando) {
        poeErro(erro, QStringLiteral("O tamanho muda ao fim da gravação"));
        return false;
    }
    // Rebuilding is how a new size reaches the capsfilter.
    return monta(false, QString(), erro);
}

bool MotorGst::iniciaGravacao(const QString& arquivo, QString* erro)
{
    if (d->gravando) {
        poeErro(erro, QStringLiteral("Já está gravando"));
        return false;
    }
    // Reserved at once: an existing file is never overwritten.
    QFile reserva(arquivo);
    // NewOnly fails on an existing file, so the check and the creation are one step; the message
    // then tells an existing file from another failure.
    if (!reserva.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        poeErro(erro, QFile::exists(arquivo)
                          ? QStringLiteral("O arquivo %1 já existe").arg(arquivo)
                          : QStringLiteral("Não foi possível criar %1: %2").arg(arquivo, reserva.errorString()));
        return false;
    }
    reserva.close();
    // monta tears the live picture down first, so whether it was live must be read now.
    const bool estavaAtiva = ativa();
    if (!monta(true, arquivo, erro)) {
        // The reserved file goes too, whether still empty or partly written by a pipeline that
        // failed to start.
        QFile::remove(arquivo);
        // The live picture, when there was one, goes on without the recording.
        QString ignora;
        if (estavaAtiva)
            monta(false, QString(), &ignora);
        return false;
    }
    return true;
}

bool MotorGst::paraGravacao(QString* erro)
{
    if (!d->gravando || !d->pipeline) {
        poeErro(erro, QStringLiteral("Não está gravando"));
        return false;
    }
    // The end of stream makes avimux write its index and headers before the file is closed.
    gst_element_send_event(d->pipeline, gst_event_new_eos());
    // ERROR and EOS pass the bus handler, so they wait on the bus to be popped here, up to
    // kEspera.
    GstBus* bus = gst_element_get_bus(d->pipeline);
    GstMessage* m =
        gst_bus_timed_pop_filtered(bus, kEspera, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    gst_object_unref(bus);
    // Only the end of stream counts as a finished file; an error or the time running out gives
    // false with its reason.
    bool ok = m && GST_MESSAGE_TYPE(m) == GST_MESSAGE_EOS;
    if (!ok)
        poeErro(erro, m ? textoDoErro(m) : QStringLiteral("A gravação não terminou a tempo"));
    if (m)
        gst_message_unref(m);
    // Torn down in every case, then rebuilt without the recording so the live picture goes on; the
    // file stays even when the stop failed.
    desmonta();
    QString e2;
    if (!monta(false, QString(), &e2)) {
        // A failed stop keeps its own reason in erro; the rebuild's reason is given only when the
        // stop itself went well.
        if (ok)
            poeErro(erro, e2);
        return false;
    }
    return ok;
}

QList<CanalCor> MotorGst::canaisCor() const
{
    QList<CanalCor> r;
    // Only a source with the colour-balance interface has controls; any other, or no live source,
    // gives an empty list.
    if (!d->fonteVideo || !GST_IS_COLOR_BALANCE(d->fonteVideo))
        return r;
    GstColorBalance* b = GST_COLOR_BALANCE(d->fonteVideo);
    // The channel list belongs to the element, so it is walked and not freed.
    for (const GList* l = gst_color_balance_list_channels(b); l; l = l->next) {
        auto* c = GST_COLOR_BALANCE_CHANNEL(l->data);
        r.append({QString::fromUtf8(c->label), c->min_value, c->max_value, gst_color_balance_get_value(b, c)});
    }
    return r;
}

bool MotorGst::ajustaCor(const QString& nome, int valor)
{
    if (!d->fonteVideo || !GST_IS_COLOR_BALANCE(d->fonteVideo))
        return false;
    GstColorBalance* b = GST_COLOR_BALANCE(d->fonteVideo);
    for (const GList* l = gst_color_balance_list_channels(b); l; l = l->next) {
        auto* c = GST_COLOR_BALANCE_CHANNEL(l->data);
        // Channels are matched by their exact label; the first match is set.
        if (QString::fromUtf8(c->label) == nome) {
            // Out-of-range values are clamped: 300 on a 0 to 255 channel sets 255.
            gst_color_balance_set_value(b, c, std::clamp(valor, c->min_value, c->max_value));
            return true;
        }
    }
    return false;
}

}  // namespace video

// Plays a tone without blocking: builds a parsed pipeline, checks that the automatic output found
// a real device, starts it and hands it to a detached thread that tears it down.
extern "C" Q_DECL_EXPORT bool clinica_captura_tom(int hz, int ms)
{
    // The export must match the pointer type the program resolves it as; another signature fails
    // to compile here.
    static_assert(std::is_same_v<decltype(&clinica_captura_tom), video::detail::TocaTom>);
    if (hz <= 0 || ms <= 0 || !video::gstPronto(nullptr))
        return false;
    // 1/100 s buffers at 44.1 kHz: the tone lasts `ms` to the buffer, then the stream ends.
    const int amostras = 441;
    // ms is rounded to the nearest 10 ms buffer, at least one: 250 gives 25 buffers, 14 gives 1, 3
    // gives 1 rather than 0.
    const int buffers = qMax(1, (ms + 5) / 10);
    const QByteArray descricao = QStringLiteral(
                                     "audiotestsrc wave=sine freq=%1 samplesperbuffer=%2 num-buffers=%3 ! "
                                     "audio/x-raw,rate=44100 ! audioconvert ! audioresample ! autoaudiosink name=saida")
                                     .arg(hz)
                                     .arg(amostras)
                                     .arg(buffers)
                                     .toUtf8();
    GError* e = nullptr;
    // A parse error can still come with a pipeline; only a null one is given up.
    GstElement* tubo = gst_parse_launch(descricao.constData(), &e);
    if (e)
        g_error_free(e);
    if (!tubo)
        return false;
    // autoaudiosink chooses its sink on the way to READY; a silent one means there is no sound output.
    GstElement* saida = gst_bin_get_by_name(GST_BIN(tubo), "saida");
    // READY comes first so autoaudiosink has chosen its sink when saidaAudivel looks; PLAYING is
    // tried only for an audible one.
    const bool toca = gst_element_set_state(tubo, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE && saida &&
                      video::saidaAudivel(saida) &&
                      gst_element_set_state(tubo, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
    if (saida)
        gst_object_unref(saida);
    if (!toca) {
        gst_element_set_state(tubo, GST_STATE_NULL);
        gst_object_unref(tubo);
        return false;
    }
    // The pipeline frees itself when its stream ends or fails, on a thread of its own.
    std::thread([tubo] {
        // Waits at most 5 s for the end or an error, so a tone still playing then is stopped; this
        // thread holds the last reference to tubo.
        GstBus* bus = gst_element_get_bus(tubo);
        GstMessage* m = gst_bus_timed_pop_filtered(bus, 5 * GST_SECOND,
                                                   GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        if (m)
            gst_message_unref(m);
        gst_object_unref(bus);
        gst_element_set_state(tubo, GST_STATE_NULL);
        gst_object_unref(tubo);
    }).detach();
    return true;
}

extern "C" Q_DECL_EXPORT video::detail::MotorCaptura* clinica_captura_cria(video::Fonte fonte, QObject* contexto,
                                                                            const video::detail::Avisos* avisos)
{
    static_assert(std::is_same_v<decltype(&clinica_captura_cria), video::detail::CriaMotor>);
    // avisos is dereferenced, so it must not be null; the engine keeps a copy of it, not the
    // pointer.
    return new video::MotorGst(fonte, contexto, *avisos);
}

// One grab of a 720x576 frame in the live capture window (JPEG, clipboard, last-frame panel, frame
// file and slot), beside the bare JPEG encode of the same frame. The window runs on the generated
// video source of the workstation ([video] fonte=teste) over fresh demo databases.
#include "foundation/instalacao.h"
#include "foundation/janelas.h"
#include "foundation/regras/configqcf.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/sessao.h"
#include "imaging/capturavideograbber.h"
#include "platform/video/captura.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>
#include "base.h"

namespace {

Tcapturavideograbber* g_janela = nullptr;
QImage g_quadro;

void BM_GrabToSlotAndFile(benchmark::State& state)
{
    for (auto _ : state) {
        // Twenty slots per exam: start each grab from an empty set.
        g_janela->qtdimagens = 0;
        g_janela->exameimagem.fill(QString());
        g_janela->capturaimagem();
        if (g_janela->qtdimagens != 1) {
            state.SkipWithError("the grab took no frame");
            break;
        }
    }
}

void BM_BareJpegEncode(benchmark::State& state)
{
    for (auto _ : state) {
        QByteArray jpeg;
        QBuffer buf(&jpeg);
        buf.open(QIODevice::WriteOnly);
        g_quadro.save(&buf, "JPEG");
        benchmark::DoNotOptimize(jpeg.data());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::semtela();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QString senha = benchsupport::senha();

    QTemporaryDir pasta;
    if (!benchsupport::criabase(pasta.path(), true, senha))
        return 1;
    QFile ini(pasta.filePath(QStringLiteral("estacao.ini")));
    if (!ini.open(QIODevice::Append) || ini.write("\n[video]\nfonte=teste\n") < 0)
        return 1;
    ini.close();
    QDir::setCurrent(pasta.path());
    TDM::cria(pasta.path());
    sessao().uscodigo = QStringLiteral("MED");

    {
        Tcapturavideograbber janela;
        definetexto(janela, QStringLiteral("ed_req"), QStringLiteral("000001"));
        definetexto(janela, QStringLiteral("ed_ex"), QStringLiteral("0010"));
        definetexto(janela, QStringLiteral("ed_pac"), QStringLiteral("Rq: 000001 BENCH"));
        janela.show();
        // The window asks the device for 720x576 when shown.
        QElapsedTimer t;
        t.start();
        while (janela.vd->quadro().size() != QSize(720, 576) && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        g_quadro = janela.vd->quadro();
        if (g_quadro.size() != QSize(720, 576)) {
            std::fprintf(stderr, "no 720x576 frame from the test source\n");
            return 1;
        }
        g_janela = &janela;
        benchmark::RegisterBenchmark("GrabToSlotAndFile720x576", BM_GrabToSlotAndFile)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BareJpegEncode720x576", BM_BareJpegEncode)->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        g_janela = nullptr;
    }
    TDM::destroi();
    return 0;
}

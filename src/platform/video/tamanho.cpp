// The size choice, shared by the program and the capture module.
#include "platform/video/captura.h"

#include <algorithm>
#include <cstdlib>

namespace video {

// Picks, from the offered ranges, the size nearest the request: each range is clamped to the
// request, and distance is the summed width and height gap. A tie keeps the earlier range, and an
// empty or all-invalid offer gives an empty QSize.
QSize tamanhoMaisProximo(const QList<FaixaTamanho>& oferta, QSize pedido)
{
    QSize melhor;
    long long menor = -1;
    for (const FaixaTamanho& f : oferta) {
        // Inverted ranges and ranges with no positive maximum are skipped.
        if (f.larguraMin > f.larguraMax || f.alturaMin > f.alturaMax || f.larguraMax <= 0 || f.alturaMax <= 0)
            continue;
        const int w = std::clamp(pedido.width(), f.larguraMin, f.larguraMax);
        const int h = std::clamp(pedido.height(), f.alturaMin, f.alturaMax);
        // Example: a 1280x720 request against widths 640–1024 and heights 480–768 clamps to
        // 1024x720, which is a distance of 256.
        const long long dist = std::llabs(static_cast<long long>(w) - pedido.width()) +
                               std::llabs(static_cast<long long>(h) - pedido.height());
        if (menor < 0 || dist < menor) {
            menor = dist;
            melhor = QSize(w, h);
        }
    }
    return melhor;
}

}  // namespace video

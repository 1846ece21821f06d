#include "imaging/bipe.h"

#include "platform/video/captura.h"

#include <QApplication>
#include <utility>

namespace bipe {

namespace {

Tocador& tocador()
{
    static Tocador t;
    return t;
}

}  // namespace

void toca(int hz, int ms)
{
    if (const Tocador& t = tocador()) {
        t(hz, ms);
        return;
    }
    // Without a sound output, the bell (which chooses its own pitch and length).
    if (!video::tom(hz, ms))
        QApplication::beep();
}

Tocador defineTocador(Tocador t) { return std::exchange(tocador(), std::move(t)); }

}  // namespace bipe

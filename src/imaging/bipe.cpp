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

Sino& sino()
{
    static Sino s;
    return s;
}

}  // namespace

void toca(int hz, int ms)
{
    if (const Tocador& t = tocador()) {
        t(hz, ms);
        return;
    }
    // Without a sound output, the bell (which chooses its own pitch and length).
    if (video::tom(hz, ms))
        return;
    if (const Sino& s = sino())
        s();
    else
        QApplication::beep();
}

Tocador defineTocador(Tocador t) { return std::exchange(tocador(), std::move(t)); }
Sino defineSino(Sino s) { return std::exchange(sino(), std::move(s)); }

}  // namespace bipe

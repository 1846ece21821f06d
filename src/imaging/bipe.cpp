#include "imaging/bipe.h"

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
    // The bell chooses its own pitch and length.
    QApplication::beep();
}

Tocador defineTocador(Tocador t) { return std::exchange(tocador(), std::move(t)); }

}  // namespace bipe

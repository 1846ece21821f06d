/*
 * Keeps each place's exam and report ticks and marks in step as the window's controls change them.
 * Every change goes through defineexame and definelaudo: the exam tick and mark move together,
 * while a report mark changes only on a place that has an image and an exam mark. So callers set
 * the exam first when turning both on, and the report first when turning both off. remove and
 * descartanaoincluidas close up the places before a store.
 */
#include "imaging/regras/imagenscapturadas.h"

#include <algorithm>

namespace {
int contamarcas(const MarcasImagem& m) { return int(std::count(m.begin(), m.end(), true)); }
}  // namespace

// The report pass runs before the exam pass, so a report tick falls back off on any place with an
// image whose loaded exam mark is off.
void LugaresImagem::abre(bool fica)
{
    for (int n = 1; n <= QTD_IMAGENS; ++n)
        definelaudo(n, marcalaudo[n - 1]);
    for (int n = 1; n <= QTD_IMAGENS; ++n)
        defineexame(n, marcaexame[n - 1]);
    if (!fica)
        return;
    for (int n = 1; n <= QTD_IMAGENS; ++n)
        if (temimagem(n)) {
            // Exam first, so definelaudo finds the exam mark set and records the report mark as
            // well as the tick.
            defineexame(n, true);
            definelaudo(n, true);
        }
}

void LugaresImagem::defineexame(int n, bool marcado)
{
    tickexame[n - 1] = marcado;
    marcaexame[n - 1] = marcado;
}

void LugaresImagem::definelaudo(int n, bool marcado)
{
    ticklaudo[n - 1] = marcado;
    if (!temimagem(n))
        return;
    if (!marcaexame[n - 1]) {
        ticklaudo[n - 1] = false;
        return;
    }
    marcalaudo[n - 1] = marcado;
}

void LugaresImagem::clique(int n)
{
    const bool ex = tickexame[n - 1], ld = ticklaudo[n - 1];
    if (!ex && !ld) {
        defineexame(n, true);
        definelaudo(n, true);
    } else if (ex && ld) {
        // Report first: with the exam mark still on, definelaudo clears the report mark. In the
        // other order it would clear only the tick.
        definelaudo(n, false);
        defineexame(n, false);
    }
}

void LugaresImagem::invertelaudo()
{
    for (int n = 1; n <= QTD_IMAGENS; ++n)
        if (temimagem(n))
            definelaudo(n, !ticklaudo[n - 1]);
}

void LugaresImagem::inverteexame()
{
    for (int n = 1; n <= QTD_IMAGENS; ++n) {
        if (!temimagem(n))
            continue;
        if (tickexame[n - 1]) {
            defineexame(n, false);
            definelaudo(n, false);
        } else {
            defineexame(n, true);
        }
    }
}

void LugaresImagem::remove(int n)
{
    for (int i = n - 1; i < QTD_IMAGENS - 1; ++i) {
        imagens[i] = imagens[i + 1];
        marcaexame[i] = marcaexame[i + 1];
        marcalaudo[i] = marcalaudo[i + 1];
        tickexame[i] = tickexame[i + 1];
        ticklaudo[i] = ticklaudo[i + 1];
    }
    const int u = QTD_IMAGENS - 1;
    imagens[u].clear();
    marcaexame[u] = marcalaudo[u] = tickexame[u] = ticklaudo[u] = false;
    // A place left without an image has both ticks off.
    for (int i = 0; i < QTD_IMAGENS; ++i)
        if (imagens[i].isEmpty())
            tickexame[i] = ticklaudo[i] = false;
}

void LugaresImagem::descartanaoincluidas()
{
    // Look again at the same place after a removal, until only empty places remain from there on.
    auto restaimagem = [this](int de) {
        for (int i = de; i <= QTD_IMAGENS; ++i)
            if (temimagem(i))
                return true;
        return false;
    };
    int n = 1;
    // n advances only past a kept place, since a removal moves the next place into n. Example:
    // places 1 and 3 marked, 2 unmarked. Place 1 is kept, 2 is removed and 3 becomes 2, which is
    // kept; then restaimagem(3) ends the loop, which also stops it from removing empty places at
    // the tail forever.
    while (n <= QTD_IMAGENS && restaimagem(n)) {
        if (marcaexame[n - 1])
            ++n;
        else
            remove(n);
    }
}

int LugaresImagem::qtdexame() const { return contamarcas(marcaexame); }
int LugaresImagem::qtdlaudo() const { return contamarcas(marcalaudo); }

#pragma once
// The twenty places of the captured images window: their images, the exam and report marks (kept in
// the capture window while both are open) and the ticks that show them. A tick and its mark usually
// agree, but not always: a report tick on a place without an image sets no mark, and unticking the
// exam tick leaves the report mark alone (the store then drops the image with its mark).
#include "imaging/regras/imagemvideo.h"

#include <QString>
#include <array>

struct LugaresImagem {
    Imagens imagens;
    MarcasImagem marcaexame{}, marcalaudo{};
    MarcasImagem tickexame{}, ticklaudo{};

    bool temimagem(int n) const { return !imagens[n - 1].isEmpty(); }

    // Opening: the ticks follow the marks (report first, then exam); with `fica` every place with an
    // image is then ticked for the exam and the report.
    void abre(bool fica);
    // The exam tick of place n changed.
    void defineexame(int n, bool marcado);
    // The report tick of place n changed; it falls back off when the place has an image but no exam mark.
    void definelaudo(int n, bool marcado);
    // A click on the picture: both ticks off -> both on; both on -> both off; otherwise nothing.
    void clique(int n);
    // "marca/desc. laudo": each place with an image inverts its report tick.
    void invertelaudo();
    // "Marca/desc. incluir": each place with an image that is in the exam leaves it, with its report
    // tick; any other enters the exam.
    void inverteexame();
    // Empties place n and moves places n + 1 to 20 down by one; place 20 ends empty and unmarked.
    void remove(int n);
    // Before a store: removes every place without the exam mark, so the kept ones close up in order.
    void descartanaoincluidas();
    // "Recuperar Img": loads frame n into each empty place n whose frame exists, ticked and marked.
    template <typename Leitor>
    void recupera(Leitor&& quadro)
    {
        for (int n = 1; n <= QTD_IMAGENS; ++n) {
            if (temimagem(n))
                continue;
            const QByteArray b = quadro(n);
            if (b.isEmpty())
                continue;
            imagens[n - 1] = b;
            defineexame(n, true);
            definelaudo(n, true);
        }
    }

    int qtdexame() const;
    int qtdlaudo() const;
};

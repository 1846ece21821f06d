// What the insurers' own guide forms share.
#include "guides/planos.h"
#include "platform/os/settings.h"

namespace planos {

void par(guia::Desenho& d, double x, double y, const char* legenda, const char* campo, double largura)
{
    d.texto(QRectF(x, y, largura, 0.5), QString::fromUtf8(legenda), 9);
    // The value starts right after the caption and runs to 19.5, so x = 1.5 with largura 6 gives a
    // value from 7.5, 12 wide.
    d.valor(QRectF(x + largura, y, 19.5 - largura - x, 0.5), QString::fromLatin1(campo), 10, true);
}

}  // namespace planos

QImage logoguia(const QString& chave)
{
    const QString arquivo = os::workstationSetting(chave).toString();
    // A missing setting gives a null image, and so does a path QImage cannot load.
    return arquivo.isEmpty() ? QImage() : QImage(arquivo);
}

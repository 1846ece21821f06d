#pragma once
// What the insurers' own guide forms (PLAMTA, PLANTE, IAPEP) share.
#include "guides/guia.h"

#include <QImage>

namespace planos {

// Caption and value side by side, the value in Arial 10 bold.
void par(guia::Desenho& d, double x, double y, const char* legenda, const char* campo, double largura = 6);

}  // namespace planos

// The picture file a plan's heading prints, named in the workstation settings ("guias/logoplamta",
// "guias/logoplante"); none prints none.
QImage logoguia(const QString& chave);

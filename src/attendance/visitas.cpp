/*
 * Maps a visit's queue state to the colours of its row on the desk lists. coreslinha serves the
 * lists that have a current row, coresfila serves the one-list queue, and fundolista gives each
 * list's background. Any colour left default-constructed stays an invalid QColor, so the list
 * keeps its own colour for it.
 */
#include "attendance/visitas.h"

namespace visita {

namespace {

const QColor kAmarelo(0xFF, 0xFF, 0x00);
const QColor kRoxo(0x80, 0x00, 0x80);
const QColor kVerde(0x00, 0x80, 0x00);
const QColor kPreto(0x00, 0x00, 0x00);
const QColor kMarrom(0x80, 0x00, 0x00);
const QColor kBranco(0xFF, 0xFF, 0xFF);
const QColor kVermelho(0xFF, 0x00, 0x00);
const QColor kMarinho(0x00, 0x00, 0x80);
const QColor kFundoDica(0xFF, 0xFF, 0xE1);
const QColor kLima(0x00, 0xFF, 0x00);

}  // namespace

CoresLinha coreslinha(const QString& estado, bool atual, bool daltonico)
{
    CoresLinha c;
    if (atual)
        c.fundo = kAmarelo;
    if (estado == eAgendada)
        c.texto = daltonico ? kPreto : kRoxo;
    if (estado == eAguardando)
        c.texto = daltonico ? kPreto : kVerde;
    // "Next" sets the maroon background after the current-row yellow. A current row in this state
    // therefore shows maroon, not yellow.
    if (estado == eProximo) {
        c.fundo = kMarrom;
        c.texto = kBranco;
    }
    if (estado == eAtendido)
        c.texto = daltonico ? kMarrom : kVermelho;
    if (estado == eOutros)
        c.texto = kMarinho;
    return c;
}

CoresLinha coresfila(const QString& estado, bool daltonico)
{
    CoresLinha c;
    // The rules here are exclusive, and unlike in coreslinha, a scheduled visit stays purple for a
    // colour-blind user too.
    if (estado == eAgendada)
        c.texto = kRoxo;
    else if (estado == eAguardando)
        c.texto = daltonico ? kLima : kVerde;
    else if (estado == eProximo) {
        c.fundo = kMarrom;
        c.texto = kBranco;
    } else if (estado == eAtendido)
        c.texto = daltonico ? kMarrom : kVermelho;
    else if (estado == eOutros)
        c.texto = kMarinho;
    return c;
}

QColor fundolista(Lista lista) { return lista == Lista::Atendidos ? kFundoDica : kBranco; }

}  // namespace visita

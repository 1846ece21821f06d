/*
 * Maps each of five surgery window class names to a factory lambda that builds a new window of
 * that class on every call. Code elsewhere can then open them by name through the window registry,
 * the way executajanela opens lookup windows by class name.
 */
#include "inpatients/cirurgia/registrocirurgia.h"

#include "foundation/janelas.h"
#include "inpatients/cirurgia/agendacirurgia.h"
#include "inpatients/cirurgia/cadcirurgia.h"
#include "inpatients/cirurgia/cirurgiainternacao.h"
#include "inpatients/cirurgia/relmapacirurgico.h"

void registrajanelascirurgia()
{
    registrajanela(QStringLiteral("Tfrmagendacirurgia"), [] { return std::make_unique<Tfrmagendacirurgia>(); });
    registrajanela(QStringLiteral("Tfrmcadcirurgia"), [] { return std::make_unique<Tfrmcadcirurgia>(); });
    registrajanela(QStringLiteral("Tfrmagendacirurgiainformainternacao"),
                   [] { return std::make_unique<Tfrmagendacirurgiainformainternacao>(); });
    registrajanela(QStringLiteral("Tfrmcadcirurgiavisualiz"),
                   [] { return std::make_unique<Tfrmcadcirurgiavisualiz>(); });
    registrajanela(QStringLiteral("Tfrmrelmapacirurgico"), [] { return std::make_unique<Tfrmrelmapacirurgico>(); });
}

/*
 * Connects TextoConta to print::TextOutput: enviaconta replays each step as the matching write,
 * line end or pitch call, and the two factories build a port output or a page output set for the
 * sheets.
 */
#include "accounts/saidaconta.h"

#include "accounts/regras/textoconta.h"
#include "platform/print/textdevice.h"

#include <memory>

void enviaconta(const TextoConta& texto, print::TextOutput& saida)
{
    for (const TextoConta::Passo& p : texto.passos()) {
        switch (p.tipo) {
        case TextoConta::Tipo::Texto:
            saida.write(p.texto);
            break;
        case TextoConta::Tipo::FimLinha:
            saida.endLine();
            break;
        case TextoConta::Tipo::Normal:
            saida.normalPitch();
            break;
        case TextoConta::Tipo::Condensado:
            saida.condensedPitch();
            break;
        }
    }
}

print::TextOutput saidaportaconta(const QString& porta)
{
    print::TextOutput saida = print::TextOutput::toPort(porta);
    saida.port()->setTellUnmapped(true);
    return saida;
}

print::TextOutput saidapaginaconta(const QString& arquivopdf, int normal, int condensado)
{
    // With no file named the device is the printer; otherwise a PDF device writes to the named
    // file.
    auto dispositivo = arquivopdf.isEmpty() ? std::make_unique<print::TextDevice>()
                                            : std::make_unique<print::TextDevice>(print::TextDevice::pdf(arquivopdf));
    print::TextOutput saida = print::TextOutput::toDevice(std::move(dispositivo));
    saida.setFamily(QStringLiteral("courier new"));
    // The sheets' normal and condensed steps switch between these two font sizes.
    saida.setPitchSizes(normal, condensado);
    return saida;
}

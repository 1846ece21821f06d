// The data module's start that asks the user; the rest of TDM is in foundation/regras/dmbase.cpp.
#include "foundation/regras/dmbase.h"

#include "platform/ui/dialogs.h"

TDM& TDM::cria(const QString& pasta)
{
    return cria(pasta, [] {
        return ui::entrada(QStringLiteral("Modo Multiempresa"), QStringLiteral("Qual é a empresa:"),
                           QStringLiteral("1"));
    });
}

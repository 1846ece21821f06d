/*
 * Wraps escreveextenso for windows: a value that extensonointervalo rejects shows one joined
 * warning and gives the empty text instead of words.
 */
#include "foundation/extenso.h"

#include "platform/ui/dialogs.h"

QString extenso(double valor)
{
    if (!extensonointervalo(valor)) {
        ui::mensagem(QStringLiteral("O valor está fora do intervalo permitido.") +
                     QStringLiteral("O número deve ser maior ou igual a zero e menor que 999.999,99.") +
                     QStringLiteral(" Se não for corrigido o número não será escrito por extenso."));
        return QString();
    }
    return escreveextenso(valor);
}

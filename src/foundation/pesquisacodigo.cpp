#include "foundation/pesquisacodigo.h"

#include "foundation/janelas.h"
#include "foundation/regras/sessao.h"

#include <QPointer>

std::function<std::optional<QString>()> pesquisacodigo(const QString& classe, QWidget* pai)
{
    return [classe, pai = QPointer<QWidget>(pai)]() -> std::optional<QString> {
        if (!executajanela(classe, {}, pai))
            return std::nullopt;
        const QString codigo = sessao().retcodigo.trimmed();
        return codigo.isEmpty() ? std::nullopt : std::optional<QString>(codigo);
    };
}

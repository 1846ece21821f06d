#include "foundation/pesquisacodigo.h"

#include "foundation/janelas.h"
#include "foundation/regras/sessao.h"

#include <QPointer>

std::optional<QString> escolhenajanela(const QString& classe, const std::function<void(QDialog&)>& prepara,
                                       QWidget* pai)
{
    Sessao& s = sessao();
    s.retcodigo.clear();
    s.rettexto.clear();
    if (!executajanela(classe, prepara, pai))
        return std::nullopt;
    const QString codigo = s.retcodigo.trimmed();
    return codigo.isEmpty() ? std::nullopt : std::optional<QString>(codigo);
}

std::function<std::optional<QString>()> pesquisacodigo(const QString& classe, QWidget* pai)
{
    return [classe, pai = QPointer<QWidget>(pai)]() -> std::optional<QString> {
        return escolhenajanela(classe, {}, pai);
    };
}

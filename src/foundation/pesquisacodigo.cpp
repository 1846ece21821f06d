/*
 * Opens a registered lookup window through executajanela and turns the session's return code into
 * an optional choice. Both public forms share one helper. The helper clears the session pair first
 * and, in the confirmed form, also requires the dialog to end as Accepted.
 */
#include "foundation/pesquisacodigo.h"

#include "foundation/janelas.h"
#include "foundation/regras/sessao.h"

#include <QDialog>
#include <QPointer>

namespace {

std::optional<QString> escolhe(const QString& classe, const std::function<void(QDialog&)>& prepara, QWidget* pai,
                               bool confirmada)
{
    Sessao& s = sessao();
    s.retcodigo.clear();
    s.rettexto.clear();
    const std::optional<int> r = executajanela(classe, prepara, pai);
    // An empty `r` means the window could not be opened. A window ending any other way counts only
    // when no confirm is required.
    if (!r || (confirmada && *r != QDialog::Accepted))
        return std::nullopt;
    const QString codigo = s.retcodigo.trimmed();
    // A code made only of spaces counts as no choice.
    return codigo.isEmpty() ? std::nullopt : std::optional<QString>(codigo);
}

}  // namespace

std::optional<QString> escolhenajanela(const QString& classe, const std::function<void(QDialog&)>& prepara,
                                       QWidget* pai)
{
    return escolhe(classe, prepara, pai, false);
}

std::optional<QString> escolhaconfirmada(const QString& classe, const std::function<void(QDialog&)>& prepara,
                                         QWidget* pai)
{
    return escolhe(classe, prepara, pai, true);
}

std::function<std::optional<QString>()> pesquisacodigo(const QString& classe, QWidget* pai)
{
    // The QPointer goes null if the parent is destroyed before the lookup runs, so the window then
    // opens with no parent.
    return [classe, pai = QPointer<QWidget>(pai)]() -> std::optional<QString> {
        return escolhenajanela(classe, {}, pai);
    };
}

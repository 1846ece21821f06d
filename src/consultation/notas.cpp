#include "consultation/notas.h"

#include "foundation/regras/alterada.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"

namespace notas {

void limita(QPlainTextEdit* caixa) { ui::limitLength(caixa, kMaximo); }

bool grava(const std::function<void()>& salva, const QString& falha, QWidget* pai)
{
    try {
        salva();
        return true;
    } catch (const LinhaAlterada& e) {
        ui::mensagem(e.text(), ui::MessageKind::Warning, pai);
        return false;
    } catch (const db::DbError&) {
        ui::mensagem(falha, ui::MessageKind::Error, pai);
        return false;
    }
}

}  // namespace notas

#include "consultation/notas.h"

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
    } catch (const db::DbError&) {
        ui::mensagem(falha, ui::MessageKind::Error, pai);
        return false;
    }
}

}  // namespace notas

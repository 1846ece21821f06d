#include "consultation/notas.h"

#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"

namespace notas {

void limita(QPlainTextEdit* caixa) { ui::limitLength(caixa, kMaximo); }

bool grava(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> parametros, const QString& falha,
           QWidget* pai)
{
    try {
        db::Transaction t(DM().bdqhm());
        db::execute(DM().bdqhm(), sql, parametros);
        t.commit();
        return true;
    } catch (const db::DbError&) {
        ui::mensagem(falha, ui::MessageKind::Error, pai);
        return false;
    }
}

}  // namespace notas

/*
 * Checks a sector code as its field is left. An empty field is skipped. Otherwise the code is
 * padded with zeros to 3 characters and looked up, and its name goes into the label.
 */
#include "inpatients/setor.h"

#include "foundation/regras/cadastros.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edit.h"

#include <QLabel>

void conferesetor(ui::Edit* ed_setor, QLabel* lb_setor, QWidget* pai)
{
    if (ed_setor->text().trimmed().isEmpty())
        return;
    // The padded text is written back before the lookup, so the name that is found belongs to the
    // same text the user then sees.
    ed_setor->setText(zerosesquerda(ed_setor->text().trimmed(), 3));
    try {
        if (const std::optional<QString> nome = cadastro::nomesetor(ed_setor->text())) {
            lb_setor->setText(*nome);
            return;
        }
    } catch (const db::DbError& erro) {
        // A failed query shows the database message and leaves the label and field as they were,
        // with no "does not exist" text.
        ui::mensagem(erro.text(), ui::MessageKind::Error, pai);
        return;
    }
    lb_setor->setText(QStringLiteral("Setor/Centro de custo não existe"));
    ed_setor->clear();
}

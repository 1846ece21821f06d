#include "inpatients/setor.h"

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
    ed_setor->setText(zerosesquerda(ed_setor->text().trimmed(), 3));
    try {
        db::Query q(DM().bdqhm(), QStringLiteral("select st_nome from cdsetor where st_codigo = :cd"));
        q.bind(QStringLiteral("cd"), ed_setor->text());
        if (q.first()) {
            lb_setor->setText(q.str(QStringLiteral("st_nome")));
            return;
        }
    } catch (const db::DbError& erro) {
        ui::mensagem(erro.text(), ui::MessageKind::Error, pai);
        return;
    }
    lb_setor->setText(QStringLiteral("Setor/Centro de custo não existe"));
    ed_setor->clear();
}

/*
 * Reads and rewrites the cadform rows of this module. Every query filters on MODULO or writes
 * MODULO into frm_modulo, so other modules' rows are neither touched nor read.
 */
#include "foundation/regras/formularios.h"

#include "platform/db/query.h"

namespace formularios {

QList<QVariantMap> lista(const QSqlDatabase& db)
{
    return db::rows(db, QStringLiteral("select * from cadform where frm_modulo = :modulo order by frm_codigo"),
                    {{QStringLiteral("modulo"), QString::fromLatin1(MODULO)}});
}

void refaz(const QSqlDatabase& db, const QList<Formulario>& itens, bool limpa)
{
    const QString modulo = QString::fromLatin1(MODULO);
    db::Transaction t(db);
    if (limpa)
        db::execute(db, QStringLiteral("delete from cadform where frm_modulo = :modulo"),
                    {{QStringLiteral("modulo"), modulo}});
    // Prepared once and rebound for each entry, always with MODULO as the module. An empty list
    // with limpa only deletes.
    db::Query q(db, QStringLiteral("insert into cadform (frm_descricao,frm_form,frm_codigo,frm_modulo) "
                                   "values (:cp1,:cp2,:cp3,:cp4)"));
    for (const Formulario& f : itens) {
        q.bind(QStringLiteral("cp1"), f.descricao);
        q.bind(QStringLiteral("cp2"), f.form);
        q.bind(QStringLiteral("cp3"), f.codigo);
        q.bind(QStringLiteral("cp4"), modulo);
        q.exec();
    }
    t.commit();
}

}  // namespace formularios

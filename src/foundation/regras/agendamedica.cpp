#include "foundation/regras/agendamedica.h"

#include "platform/db/query.h"

namespace agendamedica {

QList<QVariantMap> lista(const QSqlDatabase& db, Ordem ordem, const QString& medico)
{
    QString sql = QStringLiteral(
        "select rp_codigo,rp_nome,agmd_medico,agmd_usuario,agmd_data, agmd_texto from cdagendamedica,cdresp "
        "where agmd_medico = rp_codigo ");
    const bool filtra = ordem == Ordem::Medico && !medico.isEmpty();
    if (filtra)
        sql += QStringLiteral("and agmd_medico = :md ");
    // The later keys only keep notes of one day in the same order from one listing to the next.
    sql += ordem == Ordem::Medico ? QStringLiteral("order by agmd_medico,agmd_data,agmd_hora")
                                  : QStringLiteral("order by agmd_data,agmd_medico,agmd_hora");
    db::Query q(db, sql);
    if (filtra)
        q.bind(QStringLiteral("md"), medico);
    q.exec();
    QList<QVariantMap> r;
    while (q.next()) {
        QVariantMap m = q.row();
        // The memo may arrive as bytes; the window shows text.
        m.insert(QStringLiteral("agmd_texto"), q.str(QStringLiteral("agmd_texto")));
        r << m;
    }
    return r;
}

std::optional<QString> nomemedico(const QSqlDatabase& db, const QString& codigo)
{
    const QVariant v = db::scalar(db, QStringLiteral("select rp_nome from cdresp where rp_codigo = :cd"),
                                  {{QStringLiteral("cd"), codigo}});
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

}  // namespace agendamedica

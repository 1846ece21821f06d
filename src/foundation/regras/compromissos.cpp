/*
 * Stores, lists and deletes entries of a professional's diary, each row holding a professional
 * code, date, time and text. Every statement binds the professional through codigo, so a null code
 * and the empty code reach the same shared rows. falta checks the typed fields before grava, and
 * the rows that dia returns are the ones exclui expects back as its chosen row, since it matches
 * them by date, time and text.
 */
#include "foundation/regras/compromissos.h"

#include "foundation/regras/validadores.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

namespace compromissos {

QString codigo(const QString& usresp)
{
    // A null text would be bound as null and match no row of the shared diary.
    return usresp.isNull() ? QStringLiteral("") : usresp;
}

namespace {
// A text bound for comparison: empty, never null.
QString agcptexto(const QVariant& v) { return codigo(v.toString()); }
}  // namespace

// Emptiness is checked before validity, so an empty time gets "Informe a Hora !" rather than "Hora
// Inválida !".
QString falta(const Novo& c)
{
    if (text::dateIsEmpty(c.data))
        return QStringLiteral("Informe a data !");
    if (text::timeIsEmpty(c.hora))
        return QStringLiteral("Informe a Hora !");
    if (!validahora(c.hora))
        return QStringLiteral("Hora Inválida !");
    if (c.texto.isEmpty())
        return QStringLiteral("Informe o Compromisso !");
    if (!text::readDate(c.data).isValid())
        return QStringLiteral("Compromisso não Agendado, tente novamente !");
    return QString();
}

void grava(const QSqlDatabase& db, const Novo& c)
{
    db::Transaction t(db);
    // The date is bound as the QDate parsed from the typed text, while the time goes in as the
    // typed text itself.
    db::execute(db,
                QStringLiteral("insert into cdagendacomp (AGCP_DATA,AGCP_HORA,AGCP_MEDICO,AGCP_TEXTO) "
                               "values (:DATA,:HORA,:MEDICO,:TEXTO)"),
                {{QStringLiteral("DATA"), text::readDate(c.data)},
                 {QStringLiteral("HORA"), c.hora},
                 {QStringLiteral("MEDICO"), codigo(c.medico)},
                 {QStringLiteral("TEXTO"), c.texto}});
    t.commit();
}

QList<QVariantMap> dia(const QSqlDatabase& db, const QString& medico, const QDate& data)
{
    db::Query q(db, QStringLiteral("select agcp_data,agcp_hora,agcp_texto,agcp_medico from cdagendacomp "
                                   "where agcp_medico = :medico and agcp_data = :data order by agcp_data,agcp_hora"));
    q.bind(QStringLiteral("medico"), codigo(medico));
    q.bind(QStringLiteral("data"), data);
    q.exec();
    QList<QVariantMap> r;
    while (q.next()) {
        QVariantMap m = q.row();
        // The text and time are put back as q.str gives them, so exclui gets back texts it can
        // bind against agcp_hora and against the coalesced agcp_texto.
        m.insert(QStringLiteral("agcp_texto"), q.str(QStringLiteral("agcp_texto")));
        m.insert(QStringLiteral("agcp_hora"), q.str(QStringLiteral("agcp_hora")));
        r << m;
    }
    return r;
}

int exclui(const QSqlDatabase& db, Exclusao e, const QString& medico, const QVariantMap& escolhido)
{
    int n = 0;
    const QString md = codigo(medico);
    // Only the chosen row's date is taken from it; the professional always comes from the
    // argument.
    const QDate data = escolhido.value(QStringLiteral("agcp_data")).toDate();
    db::Transaction t(db);
    // Every branch stays within the caller's professional; a value outside the three cases leaves
    // n at 0, deletes nothing and still commits.
    switch (e) {
    case Exclusao::Compromisso:
        // The table has no key: the row is told apart by its text too, and one row goes even when
        // two are alike in everything.
        n = db::execute(db,
                    QStringLiteral("delete from cdagendacomp where agcp_medico = :medico and agcp_data = :data "
                                   "and agcp_hora = :hora and coalesce(agcp_texto, '') = :texto rows 1"),
                    {{QStringLiteral("medico"), md},
                     {QStringLiteral("data"), data},
                     {QStringLiteral("hora"), escolhido.value(QStringLiteral("agcp_hora")).toString()},
                     {QStringLiteral("texto"), agcptexto(escolhido.value(QStringLiteral("agcp_texto")))}});
        break;
    case Exclusao::Dia:
        n = db::execute(db, QStringLiteral("delete from cdagendacomp where agcp_medico = :medico and agcp_data = :data"),
                    {{QStringLiteral("medico"), md}, {QStringLiteral("data"), data}});
        break;
    case Exclusao::Todos:
        n = db::execute(db, QStringLiteral("delete from cdagendacomp where agcp_medico = :medico"),
                    {{QStringLiteral("medico"), md}});
        break;
    }
    t.commit();
    return n;
}

}  // namespace compromissos

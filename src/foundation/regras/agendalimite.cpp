/*
 * Validates, saves and removes a physician's quantity for a date in cdagendamedicolimite, one row
 * per physician code and date. gravalimite and excluilimite take the typed texts in a Limite and
 * run conferepar, directly or through confereexclusao. conferepar zero-fills the code, checks that
 * the physician exists and that the date parses. Only then do they call grava or exclui, and they
 * turn any db::DbError into a message for the window. le reads the stored quantity through a join
 * with cdresp, so a row whose physician has no cdresp row reads as nothing.
 */
#include "foundation/regras/agendalimite.h"

#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

namespace agendalimite {

std::optional<QString> nomemedico(const QSqlDatabase& db, const QString& codigo)
{
    const QVariant nome = db::scalar(db, QStringLiteral("select rp_nome from cdresp where rp_codigo = :cd"),
                                     {{QStringLiteral("cd"), codigo}});
    // An invalid QVariant from db::scalar is how a code with no cdresp row becomes nothing.
    if (!nome.isValid())
        return std::nullopt;
    return nome.toString();
}

QString conferepar(const QSqlDatabase& db, Limite& l)
{
    // Writes the padded code back into the caller's Limite, so the existence check and the later
    // read, save or delete all use the same key; for example " 12" becomes "0012".
    l.medico = zerosesquerda(l.medico.trimmed(), 4);
    if (!nomemedico(db, l.medico))
        return QStringLiteral("Médico não existe");
    // The physician is checked first, so when both the physician and the date are wrong only
    // "Médico não existe" is shown.
    if (!text::readDate(l.data).isValid())
        return QStringLiteral("Data Inválida !");
    return QString();
}

QString gravalimite(const QSqlDatabase& db, Limite l, const QString& usuario)
{
    // These emptiness checks run before the try and before any database access, so they can never
    // produce the not-saved message.
    if (l.medico.trimmed().isEmpty())
        return QStringLiteral("Informe o medico !");
    if (text::dateIsEmpty(l.data))
        return QStringLiteral("Informe a data !");
    try {
        // l is this function's own copy, so the zero-filling done by conferepar reaches le and
        // grava below but never the caller's Limite.
        if (const QString m = conferepar(db, l); !m.isEmpty())
            return m;
        const QString qtde = l.qtde.trimmed();
        // A new pair asks for its quantity; an existing one cannot be emptied, and that save fails.
        if (qtde.isEmpty())
            return le(db, l.medico, text::readDate(l.data)) ? QString::fromUtf8(MSG_NAO_GRAVADO)
                                                            : QStringLiteral("Informe a qtde !");
        // Digits only, as the field takes them.
        bool digitos = true;
        // Refuses what QString::toInt would otherwise accept: "+5" or "-5" parse as numbers but
        // fail this loop, as does an inner space like "1 2".
        for (QChar c : qtde)
            digitos = digitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        bool cabe = false;
        // cabe is false when a digits-only text overflows int, e.g. "99999999999", which is
        // refused the same way.
        const int q = qtde.toInt(&cabe);
        if (!digitos || !cabe)
            return QString::fromUtf8(MSG_NAO_GRAVADO);
        // The date text is read again here; conferepar has already rejected one that does not
        // parse.
        grava(db, l.medico, text::readDate(l.data), q, usuario);
    } catch (const db::DbError&) {
        return QString::fromUtf8(MSG_NAO_GRAVADO);
    }
    return QString();
}

QString confereexclusao(const QSqlDatabase& db, Limite& l)
{
    // Emptiness and date validity are checked before the try, so only the existence lookup in
    // conferepar can raise the not-deleted message.
    if (l.medico.trimmed().isEmpty())
        return QStringLiteral("selecione o médico  !");
    if (!text::readDate(l.data).isValid())
        return QStringLiteral("selecione a data  !");
    try {
        return conferepar(db, l);
    } catch (const db::DbError&) {
        return QString::fromUtf8(MSG_NAO_EXCLUIDO);
    }
}

QString excluilimite(const QSqlDatabase& db, Limite l)
{
    // Pads l.medico in this by-value copy, so the delete below uses the stored four-digit form of
    // the code.
    if (const QString m = confereexclusao(db, l); !m.isEmpty())
        return m;
    try {
        exclui(db, l.medico, text::readDate(l.data));
    } catch (const db::DbError&) {
        return QString::fromUtf8(MSG_NAO_EXCLUIDO);
    }
    return QString();
}

std::optional<int> le(const QSqlDatabase& db, const QString& medico, const QDate& data)
{
    // The join with cdresp means a quantity stored for a code missing from cdresp is never
    // returned.
    const QVariant v =
        db::scalar(db,
                   QStringLiteral("select aglm_qtde from cdagendamedicolimite,cdresp where aglm_medico = "
                                  "rp_codigo and aglm_medico = :md and aglm_data = :dt"),
                   {{QStringLiteral("md"), medico}, {QStringLiteral("dt"), data}});
    if (!v.isValid())
        return std::nullopt;
    return v.toInt();
}

void grava(const QSqlDatabase& db, const QString& medico, const QDate& data, int qtde, const QString& usuario)
{
    constexpr int kTentativas = 3;
    // The loop ends only by return after a commit, or by rethrowing the DbError on the third
    // failed try (kTentativas).
    for (int tentativa = 1;; ++tentativa) {
        try {
            db::Transaction t(db);
            // Update first: n is the number of rows matched, and an existing row keeps its
            // aglm_usuario because only the quantity is set.
            const int n = db::execute(db,
                                      QStringLiteral("update cdagendamedicolimite set aglm_qtde = :c1 where "
                                                     "aglm_medico = :c2 and aglm_data = :c3 "),
                                      {{QStringLiteral("c1"), qtde},
                                       {QStringLiteral("c2"), medico},
                                       {QStringLiteral("c3"), data}});
            // The insert runs only when no row matched; if another workstation inserted the same
            // pair in between, this insert throws and the next try finds the row with the update.
            if (n == 0)
                db::execute(db,
                            QStringLiteral("insert into cdagendamedicolimite (aglm_medico,aglm_data,aglm_qtde,"
                                           "aglm_usuario) values (:c1,:c2,:c3,:c4)"),
                            {{QStringLiteral("c1"), medico},
                             {QStringLiteral("c2"), data},
                             {QStringLiteral("c3"), qtde},
                             {QStringLiteral("c4"), usuario}});
            t.commit();
            return;
        } catch (const db::DbError&) {
            // Another workstation inserted the pair meanwhile: its row is there now, update it.
            if (tentativa >= kTentativas)
                throw;
        }
    }
}

void exclui(const QSqlDatabase& db, const QString& medico, const QDate& data)
{
    db::Transaction t(db);
    // A pair with no row deletes nothing, and the transaction still commits.
    db::execute(db, QStringLiteral("delete from cdagendamedicolimite where aglm_medico = :md and aglm_data = :dt"),
                {{QStringLiteral("md"), medico}, {QStringLiteral("dt"), data}});
    t.commit();
}

}  // namespace agendalimite

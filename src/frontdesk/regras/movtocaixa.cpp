/*
 * Reads a cash movement with its type, patient, professional and till, and carries out its
 * correction or deletion. lemovimento builds the Movimento, including a snapshot of its columns
 * that later guards the write. verificaacesso and verificaacerto return the first refusal message,
 * or nothing. gravaacerto and excluimovimento open a transaction, re-read the movement through
 * verificanatransacao, and refuse on a missing row, a closed till or another user's row. They then
 * write with the snapshot's condition appended and log an audit row before committing. Each
 * refusal comes back as text and leaves the transaction uncommitted.
 */
#include "frontdesk/regras/movtocaixa.h"

#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

namespace movtocaixa {

namespace {

using text::Decimal;

// Audit text: the movement's code followed by its amount formatted with two decimals.
QString auditoriamovimento(const QString& codigo, const Decimal& valor)
{
    return QStringLiteral("mvcx: ") + codigo + QStringLiteral(" vl: ") + valor.format(2, false);
}

// The movement as it stands inside the caller's transaction, with the refusal that applies to it.
std::optional<QString> verificanatransacao(const QSqlDatabase& bd, const QString& codigo, const QString& usuario,
                                           const QString& usadm, Movimento& m)
{
    // Reads through lemovimento inside the caller's open transaction, so the checks see the row as
    // it stands now rather than as the screen loaded it. A missing row yields MSG_NAO_EXISTE
    // before any access check, and m is filled only when the row exists.
    const std::optional<Movimento> lido = lemovimento(bd, codigo);
    if (!lido)
        return QString::fromUtf8(MSG_NAO_EXISTE);
    m = *lido;
    return verificaacesso(m, usuario, usadm);
}

}  // namespace

// Returns nothing when the code matches no row. The left joins keep the movement even when its
// type, patient or physician has no row, and those names are then left empty.
std::optional<Movimento> lemovimento(const QSqlDatabase& bd, const QString& codigo)
{
    // The till is read in its own statement, never locked: other modules open and close it.
    db::Query q(bd, QStringLiteral("select m.*, tpmvcx_nome, pc_nome, rp_nome from cdmvcaixa m "
                                   "left join cdtpmvcx on mvcx_tpmov = tpmvcx_codigo "
                                   "left join cdpac on mvcx_mat = pc_mat left join cdresp on mvcx_medico = rp_codigo "
                                   "where mvcx_codigo = :cd"));
    q.bind(QStringLiteral("cd"), codigo);
    if (!q.first())
        return std::nullopt;
    Movimento m;
    m.codigo = q.str(QStringLiteral("mvcx_codigo"));
    m.caixa = q.str(QStringLiteral("mvcx_caixa"));
    m.tpmov = q.str(QStringLiteral("mvcx_tpmov"));
    m.nometpmov = q.str(QStringLiteral("tpmvcx_nome")).trimmed();
    m.mat = q.str(QStringLiteral("mvcx_mat"));
    m.nomepac = q.str(QStringLiteral("pc_nome")).trimmed();
    m.medico = q.str(QStringLiteral("mvcx_medico"));
    m.nomemedico = q.str(QStringLiteral("rp_nome")).trimmed();
    m.docto = q.str(QStringLiteral("mvcx_docto")).trimmed();
    m.tpdoc = q.str(QStringLiteral("mvcx_tpdoc")).trimmed();
    m.hist = q.str(QStringLiteral("mvcx_hist")).trimmed();
    m.usuario = q.str(QStringLiteral("mvcx_usuario")).trimmed();
    m.hora = q.str(QStringLiteral("mvcx_hora"));
    m.data = q.date(QStringLiteral("mvcx_data"));
    m.valor = Decimal::fromVariant(q.value(QStringLiteral("mvcx_valor")));
    m.partemedica = Decimal::fromVariant(q.value(QStringLiteral("mvcx_partemedica")));
    // The key too: a movement read never stands for another.
    const QStringList colunas{QStringLiteral("mvcx_codigo"), QStringLiteral("mvcx_tpmov"),
                              QStringLiteral("mvcx_valor"),  QStringLiteral("mvcx_data"),
                              QStringLiteral("mvcx_hora"),   QStringLiteral("mvcx_mat"),
                              QStringLiteral("mvcx_medico"), QStringLiteral("mvcx_docto"),
                              QStringLiteral("mvcx_tpdoc"),  QStringLiteral("mvcx_hist"),
                              QStringLiteral("mvcx_dc"),     QStringLiteral("mvcx_partemedica"),
                              QStringLiteral("mvcx_caixa"),  QStringLiteral("mvcx_usuario")};
    // Holds the raw values of the listed columns, untrimmed, so the snapshot can later be compared
    // with exactly what was read.
    QVariantMap lidos;
    for (const QString& col : colunas)
        lidos.insert(col, q.value(col));
    m.lida = db::ComoLida(colunas, lidos);
    // When the till has no row, datacaixa stays null and caixafechadopor empty. The movement then
    // counts as being in an open till with no date floor.
    db::Query c(bd, QStringLiteral("select CDCX_DATA, CDCX_USUARIOFECHA from cdcaixa where cdcx_codigo = :cx"));
    c.bind(QStringLiteral("cx"), m.caixa);
    if (c.first()) {
        m.datacaixa = c.date(QStringLiteral("CDCX_DATA"));
        m.caixafechadopor = c.str(QStringLiteral("CDCX_USUARIOFECHA")).trimmed();
    }
    return m;
}

std::optional<QString> verificaacesso(const Movimento& m, const QString& usuario, const QString& usadm)
{
    // The closed-till refusal comes first, so an administrator is refused as well.
    if (m.caixafechado())
        return QString::fromUtf8(MSG_CAIXA_FECHADO);
    // Only the exact flag "S" marks an administrator. The stored user, trimmed on read, is
    // compared with the trimmed caller name.
    if (usadm != QLatin1String("S") && m.usuario != usuario.trimmed())
        return QString::fromUtf8(MSG_OUTRO_USUARIO);
    return std::nullopt;
}

// Checks only presence, in the order type, date, time; the first one missing gives the message.
std::optional<QString> verificaacerto(const Acerto& a)
{
    if (a.tpmov.trimmed().isEmpty())
        return QStringLiteral("Informe o Tipo do Movimento !");
    if (!a.data.isValid())
        return QStringLiteral("Informe a data !");
    if (text::timeIsEmpty(a.hora))
        return QStringLiteral("Informe a Hora !");
    return std::nullopt;
}

Decimal partemedica(const QSqlDatabase& bd, const Acerto& a)
{
    // Without a physician, the share loaded with the row is kept unchanged.
    if (a.medico.trimmed().isEmpty())
        return a.partemedica;
    const Decimal perc =
        Decimal::fromVariant(db::scalar(bd, QStringLiteral("select rp_perc from cdresp where rp_codigo = :md"),
                                        {{QStringLiteral("md"), a.medico}}));
    // For example, amount 250.00 and rp_perc 12.5 give 250 × 12.5 × 0.01 = 31.25, which is then
    // rounded to cents.
    return (a.valor * perc * Decimal::parse(QStringLiteral("0.01")).value()).rounded(2);
}

std::optional<QString> gravaacerto(const QSqlDatabase& bd, const Acerto& a, const QString& usuario,
                                   const QString& usadm)
{
    if (auto falta = verificaacerto(a))
        return falta;
    // verificaacerto checked only that the time is not blank; here it must also read as a valid
    // time.
    const QTime hora = text::readTime(a.hora);
    if (!hora.isValid())
        return QString::fromUtf8(MSG_HORA_INVALIDA);
    static const Decimal limite = *Decimal::parse(QStringLiteral("1000000000000"));
    // The amount must lie in [0, 10^12) with at most two decimals. 10.5 passes, while 10.505 fails
    // because rounding to two places changes it.
    if (a.valor < Decimal(0) || !(a.valor < limite) || !(a.valor.rounded(2) == a.valor))
        return QString::fromUtf8(MSG_VALOR_INVALIDO);
    // The document type is either blank or a single digit from 1 to 5, so "0", "6" and "12" are
    // refused.
    if (a.tpdoc.size() > 1 || (a.tpdoc.size() == 1 && (a.tpdoc.at(0) < u'1' || a.tpdoc.at(0) > u'5')))
        return QStringLiteral("Informe o tipo de documento !");
    // Everything from here runs in one transaction, and each early return leaves it uncommitted.
    db::Transaction t(bd);
    Movimento m;
    if (auto recusa = verificanatransacao(bd, a.codigo, usuario, usadm, m))
        return recusa;
    // A date earlier than the till's own date is refused. A till without a row gives no lower
    // bound.
    if (m.datacaixa.isValid() && a.data < m.datacaixa)
        return QStringLiteral("Data inferior ao do caixa !");
    // The type's debit/credit flag is read from its table and written with the row. An invalid
    // result means the type code has no row.
    const QVariant dc = db::scalar(bd, QStringLiteral("select tpmvcx_dc from cdtpmvcx where tpmvcx_codigo = :tp"),
                                   {{QStringLiteral("tp"), a.tpmov}});
    if (!dc.isValid())
        return QStringLiteral("Tipo do Movimento não existe");
    // The patient and the professional as their exits take them: whole codes that exist.
    if (!a.mat.trimmed().isEmpty() &&
        !db::scalar(bd, QStringLiteral("select pc_mat from cdpac where pc_mat = :cd"), {{QStringLiteral("cd"), a.mat}})
             .isValid())
        return QStringLiteral("Paciente não existe");
    if (!a.medico.trimmed().isEmpty() &&
        !db::scalar(bd, QStringLiteral("select rp_codigo from cdresp where rp_codigo = :cd"),
                    {{QStringLiteral("cd"), a.medico}})
             .isValid())
        return QStringLiteral("Médico não existe");
    // An empty snapshot cannot guard the update, so it is refused with the same message as a
    // changed row.
    if (a.lida.vazia())
        return QString::fromUtf8(MSG_ALTERADO);
    const Decimal parte = partemedica(bd, a);
    // A blank patient or physician is written as a string-typed SQL null rather than as an empty
    // text.
    const auto nulo = [](const QString& s) {
        return s.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s.trimmed());
    };
    // The snapshot's condition is appended to the where clause, so the update matches nothing if
    // any listed column changed after loading.
    db::Query q(bd, QStringLiteral("update cdmvcaixa set mvcx_mat = :mat, mvcx_medico = :medico, mvcx_tpmov = :tpmov, "
                                   "mvcx_valor = :valor, mvcx_data = :data, mvcx_hora = :hora, mvcx_hist = :hist, "
                                   "mvcx_docto = :docto, mvcx_dc = :dc, mvcx_partemedica = :parte, mvcx_tpdoc = :tpdoc "
                                   "where mvcx_codigo = :cd") +
                        a.lida.condicao());
    q.bind(QStringLiteral("mat"), nulo(a.mat))
        .bind(QStringLiteral("medico"), nulo(a.medico))
        .bind(QStringLiteral("tpmov"), a.tpmov)
        .bind(QStringLiteral("valor"), a.valor.toDouble())
        .bind(QStringLiteral("data"), a.data)
        .bind(QStringLiteral("hora"), text::timeText(hora))
        .bind(QStringLiteral("hist"), a.hist)
        .bind(QStringLiteral("docto"), a.docto)
        .bind(QStringLiteral("dc"), dc.toString())
        .bind(QStringLiteral("parte"), parte.toDouble())
        .bind(QStringLiteral("tpdoc"), a.tpdoc)
        .bind(QStringLiteral("cd"), a.codigo);
    // Binds the snapshot's values for the appended condition. It must come after the statement
    // text that includes condicao().
    a.lida.liga(q);
    try {
        // A LinhaAlterada raised here becomes the returned message; other database errors
        // propagate out of the function.
        db::gravacomolida(q, MSG_ALTERADO);
    } catch (const db::LinhaAlterada& x) {
        return x.text();
    }
    // The audit row is written before the commit, on the same connection as the update.
    gravaauditoria(bd, usuario, QStringLiteral("ACERTO CAIXA"), auditoriamovimento(a.codigo, a.valor));
    t.commit();
    return std::nullopt;
}

std::optional<QString> excluimovimento(const QSqlDatabase& bd, const QString& codigo, const db::ComoLida& lida,
                                       const QString& usuario, const QString& usadm)
{
    // The deletion follows the same guarded order: re-read and access check, snapshot check,
    // delete with the snapshot's condition, then the audit row.
    db::Transaction t(bd);
    Movimento m;
    if (auto recusa = verificanatransacao(bd, codigo, usuario, usadm, m))
        return recusa;
    if (lida.vazia())
        return QString::fromUtf8(MSG_ALTERADO);
    db::Query q(bd, QStringLiteral("delete from cdmvcaixa where mvcx_codigo = :reg") + lida.condicao());
    q.bind(QStringLiteral("reg"), codigo);
    lida.liga(q);
    try {
        db::gravacomolida(q, MSG_ALTERADO);
    } catch (const db::LinhaAlterada& x) {
        return x.text();
    }
    // The audited amount is the one re-read inside the transaction, not a value the caller
    // supplies.
    gravaauditoria(bd, usuario, QStringLiteral("EXCLUI CAIXA"), auditoriamovimento(codigo, m.valor));
    t.commit();
    return std::nullopt;
}

}  // namespace movtocaixa

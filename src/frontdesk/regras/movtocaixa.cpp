#include "frontdesk/regras/movtocaixa.h"

#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"
#include "platform/text/dates.h"

namespace movtocaixa {

namespace {

using text::Decimal;

QString auditoriamovimento(const QString& codigo, const Decimal& valor)
{
    return QStringLiteral("mvcx: ") + codigo + QStringLiteral(" vl: ") + valor.format(2, false);
}

// The movement as it stands inside the caller's transaction, with the refusal that applies to it.
std::optional<QString> verificanatransacao(const QSqlDatabase& bd, const QString& codigo, const QString& usuario,
                                           const QString& usadm, Movimento& m)
{
    const std::optional<Movimento> lido = lemovimento(bd, codigo);
    if (!lido)
        return QString::fromUtf8(MSG_NAO_EXISTE);
    m = *lido;
    return verificaacesso(m, usuario, usadm);
}

}  // namespace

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
    if (m.caixafechado())
        return QString::fromUtf8(MSG_CAIXA_FECHADO);
    if (usadm != QLatin1String("S") && m.usuario != usuario.trimmed())
        return QString::fromUtf8(MSG_OUTRO_USUARIO);
    return std::nullopt;
}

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
    if (a.medico.trimmed().isEmpty())
        return a.partemedica;
    const Decimal perc =
        Decimal::fromVariant(db::scalar(bd, QStringLiteral("select rp_perc from cdresp where rp_codigo = :md"),
                                        {{QStringLiteral("md"), a.medico}}));
    return (a.valor * perc * Decimal::parse(QStringLiteral("0.01")).value()).rounded(2);
}

std::optional<QString> gravaacerto(const QSqlDatabase& bd, const Acerto& a, const QString& usuario,
                                   const QString& usadm)
{
    db::Transaction t(bd);
    Movimento m;
    if (auto recusa = verificanatransacao(bd, a.codigo, usuario, usadm, m))
        return recusa;
    if (m.datacaixa.isValid() && a.data < m.datacaixa)
        return QStringLiteral("Data inferior ao do caixa !");
    const QVariant dc = db::scalar(bd, QStringLiteral("select tpmvcx_dc from cdtpmvcx where tpmvcx_codigo = :tp"),
                                   {{QStringLiteral("tp"), a.tpmov}});
    if (!dc.isValid())
        return QStringLiteral("Tipo do Movimento não existe");
    const Decimal parte = partemedica(bd, a);
    const auto nulo = [](const QString& s) {
        return s.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s.trimmed());
    };
    db::execute(bd,
                QStringLiteral("update cdmvcaixa set mvcx_mat = :mat, mvcx_medico = :medico, mvcx_tpmov = :tpmov, "
                               "mvcx_valor = :valor, mvcx_data = :data, mvcx_hora = :hora, mvcx_hist = :hist, "
                               "mvcx_docto = :docto, mvcx_dc = :dc, mvcx_partemedica = :parte, mvcx_tpdoc = :tpdoc "
                               "where mvcx_codigo = :cd"),
                {{QStringLiteral("mat"), nulo(a.mat)},
                 {QStringLiteral("medico"), nulo(a.medico)},
                 {QStringLiteral("tpmov"), a.tpmov},
                 {QStringLiteral("valor"), a.valor.rounded(2).toDouble()},
                 {QStringLiteral("data"), a.data},
                 {QStringLiteral("hora"), a.hora},
                 {QStringLiteral("hist"), a.hist},
                 {QStringLiteral("docto"), a.docto},
                 {QStringLiteral("dc"), dc.toString()},
                 {QStringLiteral("parte"), parte.toDouble()},
                 {QStringLiteral("tpdoc"), a.tpdoc},
                 {QStringLiteral("cd"), a.codigo}});
    gravaauditoria(bd, usuario, QStringLiteral("ACERTO CAIXA"), auditoriamovimento(a.codigo, a.valor));
    t.commit();
    return std::nullopt;
}

std::optional<QString> excluimovimento(const QSqlDatabase& bd, const QString& codigo, const QString& usuario,
                                       const QString& usadm)
{
    db::Transaction t(bd);
    Movimento m;
    if (auto recusa = verificanatransacao(bd, codigo, usuario, usadm, m))
        return recusa;
    db::execute(bd, QStringLiteral("delete from cdmvcaixa where mvcx_codigo = :reg"),
                {{QStringLiteral("reg"), codigo}});
    gravaauditoria(bd, usuario, QStringLiteral("EXCLUI CAIXA"), auditoriamovimento(codigo, m.valor));
    t.commit();
    return std::nullopt;
}

}  // namespace movtocaixa

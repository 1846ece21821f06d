/*
 * Reads single rows and names from the main database by their codes, and stores a physician's
 * reminder. Lookups go through two helpers that bind the code to :cd and give nothing when no row
 * matches. linha wraps the first matching row in a Registro, and nome returns the column that each
 * query aliases as nome. Registro looks columns up by lower-cased name, so callers may write names
 * in any case. gravalembrete is the one write here: an update of rp_lembrete inside a transaction,
 * guarded by the ComoLida it is given.
 */
#include "foundation/regras/cadastros.h"

#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"
#include "platform/db/textof.h"
#include "platform/text/dates.h"

namespace cadastro {

namespace {

// The code is a QVariant so that text keys and the integer keys of cidade and bula share this
// helper; only the first matching row is kept.
std::optional<Registro> linha(const QString& sql, const QVariant& codigo)
{
    db::Query q(DM().bdqhm(), sql);
    q.bind(QStringLiteral("cd"), codigo);
    if (!q.first())
        return std::nullopt;
    return Registro(q.row());
}

// Every caller's SQL aliases its name column as nome, which is what lets one helper read them all.
std::optional<QString> nome(const QString& sql, const QString& codigo)
{
    db::Query q(DM().bdqhm(), sql);
    q.bind(QStringLiteral("cd"), codigo);
    if (!q.first())
        return std::nullopt;
    return q.str(QStringLiteral("nome"));
}

}  // namespace

// The column name is lower-cased before lookup, so texto("RP_NOME") and texto("rp_nome") read the
// same entry.
QString Registro::texto(const QString& coluna) const { return db::textOf(m_campos.value(coluna.toLower())); }

QDate Registro::data(const QString& coluna) const
{
    const QVariant v = m_campos.value(coluna.toLower());
    // A timestamp column yields only its day, and a date column is converted directly.
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

// A column that is absent or null reads as 0.0, since an empty QVariant converts to zero.
double Registro::numero(const QString& coluna) const { return m_campos.value(coluna.toLower()).toDouble(); }

QByteArray Registro::bytes(const QString& coluna) const { return m_campos.value(coluna.toLower()).toByteArray(); }

std::optional<Registro> medico(const QString& rp_codigo)
{
    return linha(QStringLiteral("select * from cdresp where rp_codigo = :cd"), rp_codigo);
}

std::optional<QString> nomemedico(const QString& rp_codigo)
{
    return nome(QStringLiteral("select rp_nome as nome from cdresp where rp_codigo = :cd"), rp_codigo);
}

// Only rp_lembrete is compared, so changes made elsewhere to other columns of the physician do not
// refuse the reminder.
db::ComoLida lembretelido(const Registro& rp) { return db::ComoLida({QStringLiteral("rp_lembrete")}, rp.campos()); }

void gravalembrete(const QString& rp_codigo, const QString& texto, const db::ComoLida& lida)
{
    const QSqlDatabase bd = DM().bdqhm();
    db::Transaction t(bd);
    // condicao() extends the where clause with the reminder as read, and liga() below binds that
    // read value.
    db::Query q(bd, QStringLiteral("update cdresp set rp_lembrete = :tx where rp_codigo = :cd") + lida.condicao());
    q.bind(QStringLiteral("tx"), texto);
    q.bind(QStringLiteral("cd"), rp_codigo);
    lida.liga(q);
    try {
        db::gravacomolida(q, MSG_LEMBRETE_ALTERADO, db::ALGUMA_LINHA);
    } catch (const db::LinhaAlterada&) {
        // A physician removed meanwhile leaves no reminder to keep.
        if (db::scalar(bd, QStringLiteral("select count(*) from cdresp where rp_codigo = :cd"),
                       {{QStringLiteral("cd"), rp_codigo}})
                .toInt() > 0)
            throw;
    }
    // Also reached when the physician was removed meanwhile: the update wrote nothing, the commit
    // has nothing to store, and the caller sees no error.
    t.commit();
}

std::optional<Registro> paciente(const QString& pc_mat)
{
    return linha(QStringLiteral("select * from cdpac where pc_mat = :cd"), pc_mat);
}

std::optional<QString> nomepaciente(const QString& pc_mat)
{
    return nome(QStringLiteral("select pc_nome as nome from cdpac where pc_mat = :cd"), pc_mat);
}

std::optional<Registro> usuario(const QString& us_codigo)
{
    return linha(QStringLiteral("select * from cadusu where us_codigo = :cd"), us_codigo);
}

std::optional<Registro> empresa()
{
    // Only these 20 columns are selected, so other company columns read through the Registro come
    // back as absent; only the first row is kept.
    db::Query q(DM().bdqhm(),
                QStringLiteral("select emp_email, emp_baserel, emp_razao, emp_cidade, emp_bairro, emp_numero, "
                               "emp_cnes, emp_sigla, emp_inscm, emp_endereco, emp_codcid, emp_cep, emp_uf, "
                               "emp_cgc, emp_insce, emp_fone, emp_basedados, emp_basesistema, "
                               "emp_validaconvenio, emp_remessaconvenio from empresa"));
    if (!q.first())
        return std::nullopt;
    return Registro(q.row());
}

std::optional<Registro> convenio(const QString& cv_codigo)
{
    return linha(QStringLiteral("select * from cdconv where cv_codigo = :cd"), cv_codigo);
}

std::optional<QString> nomeconvenio(const QString& cv_codigo)
{
    return nome(QStringLiteral("select cv_nome as nome from cdconv where cv_codigo = :cd"), cv_codigo);
}

std::optional<Registro> cidade(qlonglong cd_codigo)
{
    return linha(QStringLiteral("select * from cdcidade where cd_codigo = :cd"), cd_codigo);
}

std::optional<Registro> acomodacao(const QString& lt_codigo)
{
    return linha(QStringLiteral("select * from cdacomd where lt_codigo = :cd"), lt_codigo);
}

std::optional<QString> nomeespecialidade(const QString& esp_codigo)
{
    return nome(QStringLiteral("select esp_nome as nome from cdespec where esp_codigo = :cd"), esp_codigo);
}

std::optional<Diagnostico> diagnostico(const QString& cid_codigo)
{
    db::Query q(DM().bdqhm(), QStringLiteral("select cid_nome, cid_as from cddiag where cid_codigo = :cd"));
    q.bind(QStringLiteral("cd"), cid_codigo);
    if (!q.first())
        return std::nullopt;
    // grupo is true only when cid_as, trimmed, is exactly "S"; "s", "N" or a null value all give
    // false.
    return Diagnostico{q.str(QStringLiteral("cid_nome")),
                       q.str(QStringLiteral("cid_as")).trimmed() == QLatin1String("S")};
}

std::optional<QString> nomesetor(const QString& st_codigo)
{
    return nome(QStringLiteral("select st_nome as nome from cdsetor where st_codigo = :cd"), st_codigo);
}

std::optional<QString> nomecentrocusto(const QString& cc_codigo)
{
    return nome(QStringLiteral("select cc_nome as nome from cdccusto where cc_codigo = :cd"), cc_codigo);
}

std::optional<Registro> exame(const QString& ex_codigo)
{
    return linha(QStringLiteral("select * from cdexame where ex_codigo = :cd"), ex_codigo);
}

std::optional<QString> nometabelareferencial(const QString& tbrf_codigo)
{
    return nome(QStringLiteral("select tbrf_nome as nome from cdtabref where tbrf_codigo = :cd"), tbrf_codigo);
}

std::optional<Registro> bula(int registro)
{
    // Only the leaflet columns are selected; the registro key itself is not in the returned row.
    return linha(QStringLiteral("select posologia, bulario, gp_farm1, gp_farm2, gp_farm3, quimico1, quimico2, "
                                "contra_ind from cddef where registro = :cd"),
                 registro);
}

QList<QVariantMap> examesrequisicao(const QString& mex_requisicao)
{
    // The left joins keep an exam line even when its insurer, physician or exam row is missing,
    // with those names null; the lines come in mex_registro order.
    return db::rows(DM().bdqhm(),
                    QStringLiteral(
                        "select mex_usuario, mex_requisicao, mex_data, mex_hora, mex_conv, mex_medico, "
                        "cv_nome, cv_codigo, rp_codigo, rp_nome, mex_hrentrega, mex_dtentrega, mex_guia, "
                        "mex_exame, mex_matconv, ex_codigo, ex_nome from cdmvmex "
                        "left join cdconv on cv_codigo = mex_conv left join cdresp on rp_codigo = mex_medico "
                        "left join cdexame on ex_codigo = mex_exame "
                        "where mex_requisicao = :req order by mex_registro"),
                    {{QStringLiteral("req"), mex_requisicao}});
}

}  // namespace cadastro

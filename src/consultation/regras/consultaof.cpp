/*
 * Reads the ophthalmic visit, the patient's and physician's registry data and the exam lines for
 * the editor and its printout, and saves the visit. colunas() is the one list tying each control
 * to its cdhistp column: lidavisita takes its snapshot columns from it, and grava builds both its
 * SET list and its bindings from it, so a column added there joins the load check and the save
 * together. Every query runs on DM().bdqhm(). levisita returns byte blobs as text, and grava calls
 * it again to tell a vanished visit from a changed one.
 */
#include "consultation/regras/consultaof.h"

#include "consultation/regras/notaspaciente.h"
#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "platform/db/query.h"

namespace consultaof {

namespace {

// Text blobs may come back as bytes; they hold UTF-8 then.
QVariant cotexto(const QVariant& v)
{
    // Only a byte-array value is decoded; a value of any other type passes through unchanged.
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v;
}

}  // namespace

// Built on the first call and kept for the life of the program; callers hold the returned
// reference. Position matters: grava names each column's placeholder after its index (the first,
// hp_of_historia, binds as :c0). The SET list and the bindings stay paired only because both loops
// walk this same vector.
const std::vector<Coluna>& colunas()
{
    using enum Tipo;
    // Screen order: the referral tick boxes here put ed_enc_ur before ed_enc_mod, while
    // encaminhamentos() keeps the printed order, with MOD before UR.
    static const std::vector<Coluna> c{
        {"ed_historia", "hp_of_historia", 2, Linha},
        {"ed_ac_so_od", "hp_of_acuidade_so_od", 30, Linha},
        {"ed_ac_so_oe", "hp_of_acuidade_so_oe", 30, Linha},
        {"ed_ac_co_od", "hp_of_acuidade_co_od", 30, Linha},
        {"ed_ac_co_oe", "hp_of_acuidade_co_oe", 30, Linha},
        {"ed_oculos_od", "hp_of_oculos_od", 30, Linha},
        {"ed_oculos_oe", "hp_of_oculos_oe", 30, Linha},
        {"ed_dp", "hp_of_dp", 30, Linha},
        {"ed_auto_od", "hp_of_autorefracao_od", 30, Linha},
        {"ed_auto_oe", "hp_of_autorefracao_oe", 30, Linha},
        {"ed_reti_od_1", "hp_of_retinoscopia1_od", 30, Linha},
        {"ed_reti_od_2", "hp_of_retinoscopia2_od", 30, Linha},
        {"ed_reti_od_3", "hp_of_retinoscopia3_od", 30, Linha},
        {"ed_reti_od_4", "hp_of_retinoscopia4_od", 30, Linha},
        {"ed_reti_oe_1", "hp_of_retinoscopia1_oe", 30, Linha},
        {"ed_reti_oe_2", "hp_of_retinoscopia2_oe", 30, Linha},
        {"ed_reti_oe_3", "hp_of_retinoscopia3_oe", 30, Linha},
        {"ed_reti_oe_4", "hp_of_retinoscopia4_oe", 30, Linha},
        {"ed_ref_longe_od", "hp_of_refracao_longe_od", 30, Linha},
        {"ed_ref_longe_oe", "hp_of_refracao_longe_oe", 30, Linha},
        {"ed_ref_perto_od", "hp_of_refracao_perto_od", 30, Linha},
        {"ed_ref_perto_oe", "hp_of_refracao_perto_oe", 30, Linha},
        {"ed_tono_ar_od", "hp_of_tonometria_ar_od", 30, Linha},
        {"ed_tono_ar_oe", "hp_of_tonometria_ar_oe", 30, Linha},
        {"ed_tono_apl_od", "hp_of_tonometria_apl_od", 30, Linha},
        {"ed_tono_apl_oe", "hp_of_tonometria_apl_oe", 30, Linha},
        {"ed_tono_hora_ar", "hp_of_hora_tonometria_ar", 5, Hora},
        {"ed_tono_hora_apl", "hp_of_hora_tonometria_apl", 5, Hora},
        {"ed_tono_obs", "hp_of_tonometria_obs", 150, Linha},
        {"ed_ioxbio", "hp_of_ioxbio", 255, Texto},
        {"ed_oft_d_od", "hp_of_oftalmoscopia_d_od", 130, Linha},
        {"ed_oft_d_oe", "hp_of_oftalmoscopia_d_oe", 130, Linha},
        {"ed_oft_i_od", "hp_of_oftalmoscopia_i_od", 130, Linha},
        {"ed_oft_i_oe", "hp_of_oftalmoscopia_i_oe", 130, Linha},
        {"ed_anamnese", "hp_of_anamnese", 31000, Texto},
        {"ed_diag", "hp_of_diagnostico", 150, Texto},
        {"ed_rec_oculos_od", "hp_of_receita_oculos_od", 30, Linha},
        {"ed_rec_oculos_oe", "hp_of_receita_oculos_oe", 30, Linha},
        {"ed_rec_oculos_odcil", "hp_rec_oculos_odcil", 30, Linha},
        {"ed_rec_oculos_oecil", "hp_rec_oculos_oecil", 30, Linha},
        {"ed_rec_oculos_odeixo", "hp_rec_oculos_odeixo", 30, Linha},
        {"ed_rec_oculos_oeeixo", "hp_rec_oculos_oeeixo", 30, Linha},
        {"ed_rec_oculos_adicao", "hp_rec_oculos_adicao", 50, Linha},
        {"ed_medicacao", "hp_of_medicacao", 150, Texto},
        {"ed_enc_bv", "hp_of_encaminhamento_bv", 1, Marca},
        {"ed_enc_ca", "hp_of_encaminhamento_ca", 1, Marca},
        {"ed_enc_co", "hp_of_encaminhamento_co", 1, Marca},
        {"ed_enc_es", "hp_of_encaminhamento_es", 1, Marca},
        {"ed_enc_gl", "hp_of_encaminhamento_gl", 1, Marca},
        {"ed_enc_lc", "hp_of_encaminhamento_lc", 1, Marca},
        {"ed_enc_ne", "hp_of_encaminhamento_ne", 1, Marca},
        {"ed_enc_po", "hp_of_encaminhamento_po", 1, Marca},
        {"ed_enc_rv", "hp_of_encaminhamento_rv", 1, Marca},
        {"ed_enc_uv", "hp_of_encaminhamento_uv", 1, Marca},
        {"ed_enc_ur", "hp_of_encaminhamento_ur", 1, Marca},
        {"ed_enc_mod", "hp_of_encaminhamento_mod", 1, Marca},
        {"ed_hma", "hp_of_hma", 500, Texto},
        {"ed_hp", "hp_of_hp", 200, Linha},
        {"ed_somato", "hp_of_desenv_mental", 200, Linha},
        {"ed_pref", "hp_of_preferencia", 200, Linha},
        {"ed_oculos", "hp_of_oculos", 100, Linha},
        {"ed_oclusao", "hp_of_oclusao", 100, Linha},
        {"ed_exerc", "hp_of_exercicio", 100, Linha},
        {"ed_oper", "hp_of_operacao", 100, Linha},
        {"ed_gravidez", "hp_of_gravidez", 100, Linha},
        {"ed_parto", "hp_of_parto", 100, Linha},
        {"ed_here", "hp_of_hereditario", 100, Linha},
        {"ed_cc_od", "hp_of_visao_cc_od", 30, Linha},
        {"ed_cc_oe", "hp_of_visao_cc_oe", 30, Linha},
        {"ed_sc_od", "hp_of_visao_sc_od", 30, Linha},
        {"ed_sc_oe", "hp_of_visao_sc_oe", 30, Linha},
        {"ed_exm", "hp_of_exame_compl", 5000, Texto},
    };
    return c;
}

const std::vector<Encaminhamento>& encaminhamentos()
{
    // Each code is padded to five characters so the joined codes line up: ticking CA and GL gives
    // "CA   GL   ".
    static const std::vector<Encaminhamento> e{
        {"ed_enc_bv", "BV   "}, {"ed_enc_ca", "CA   "}, {"ed_enc_co", "CO   "},  {"ed_enc_es", "ES   "},
        {"ed_enc_gl", "GL   "}, {"ed_enc_lc", "LC   "}, {"ed_enc_ne", "NE   "},  {"ed_enc_po", "PO   "},
        {"ed_enc_rv", "RV   "}, {"ed_enc_uv", "UV   "}, {"ed_enc_mod", "MOD  "}, {"ed_enc_ur", "UR   "},
    };
    return e;
}

// Walks the referral table, not the ticked list, so the line follows the printed order whatever
// order `marcados` is in. A control named twice adds its code once, a name not in the table adds
// nothing, and an empty list gives an empty line.
QString linhaencaminhamento(const QStringList& marcados)
{
    QString linha;
    for (const Encaminhamento& e : encaminhamentos())
        if (marcados.contains(QString::fromLatin1(e.controle)))
            linha += QString::fromLatin1(e.codigo);
    return linha;
}

// Looks the visit up by its row number, bound under the name :mat. Only the first row is used; no
// row gives nothing, which grava takes to mean the visit is gone.
std::optional<QVariantMap> levisita(int registro)
{
    const QList<QVariantMap> r =
        db::rows(DM().bdqhm(), QStringLiteral("select * from cdhistp where hp_registro = :mat"),
                 {{QStringLiteral("mat"), registro}});
    if (r.isEmpty())
        return std::nullopt;
    QVariantMap v = r.first();
    // Replaces each value in place through the iterator, so any byte blob comes back as text under
    // the same key.
    for (auto it = v.begin(); it != v.end(); ++it)
        it.value() = cotexto(it.value());
    return v;
}

QString carimbomedico(const QString& codigo)
{
    // The stamp goes through cotexto before toString, so a stamp stored as bytes is decoded as
    // UTF-8.
    return cotexto(db::scalar(DM().bdqhm(), QStringLiteral("select rp_carimbo from cdresp where rp_codigo = :cd"),
                              {{QStringLiteral("cd"), codigo}}))
        .toString();
}

QString linhacrm(const QString& codigo)
{
    const QList<QVariantMap> r =
        db::rows(DM().bdqhm(), QStringLiteral("select rp_crm, rp_uf from cdresp where rp_codigo = :cd"),
                 {{QStringLiteral("cd"), codigo}});
    if (r.isEmpty())
        return QString();
    // Only the first registry row counts: for rp_crm 12345 and rp_uf SP the line reads "CRM:
    // 12345-SP".
    return QStringLiteral("CRM: ") + r.first().value(QStringLiteral("rp_crm")).toString() + QLatin1Char('-') +
           r.first().value(QStringLiteral("rp_uf")).toString();
}

std::optional<QByteArray> fotopaciente(const QString& mat)
{
    // Of the patient's rows of kind 'F', only the one with the lowest img_codigo is read.
    const QList<QVariantMap> r =
        db::rows(DM().bdqhm(),
                 QStringLiteral("select first 1 img_imagem from cdimagem where img_mat = :mat and img_tipo = 'F' "
                                "order by img_codigo"),
                 {{QStringLiteral("mat"), mat}});
    if (r.isEmpty())
        return std::nullopt;
    return r.first().value(QStringLiteral("img_imagem")).toByteArray();
}

QVariantMap lepaciente(const QString& mat)
{
    const QList<QVariantMap> r = db::rows(DM().bdqhm(), QStringLiteral("select * from cdpac where pc_mat = :mat"),
                                          {{QStringLiteral("mat"), mat}});
    return r.isEmpty() ? QVariantMap() : r.first();
}

QList<QVariantMap> examesfeitos(const QString& mat)
{
    // The left joins keep an exam line whose exam, physician or patient has no registry row, with
    // that name null. mex_medicolaudo <> '' drops lines with no reporting physician, whether the
    // code is empty or null, because a comparison with null is never true.
    return db::rows(DM().bdqhm(),
                    QStringLiteral(
                        "select mex_registro, pc_nome, ex_labtexto, mex_medicolaudo, mex_data, ex_nome, rp_nome, "
                        "mex_requisicao, mex_cdatend, mex_exame from cdmvmex "
                        "left join cdexame on mex_exame = ex_codigo left join cdresp on mex_medicolaudo = rp_codigo "
                        "left join cdpac on mex_mat = pc_mat "
                        "where mex_mat = :mat and mex_medicolaudo <> '' and mex_cr = 'E' order by mex_data desc"),
                    {{QStringLiteral("mat"), mat}});
}

// Between includes both end dates; lines of the same date come out by row number, highest first.
QList<QVariantMap> examesperiodo(const QString& mat, const QDate& inicio, const QDate& fim)
{
    // The patient and date bounds reach the (mex_mat, mex_data) index.
    return db::rows(DM().bdqhm(),
                    QStringLiteral(
                        "select mex_registro, mex_data, mex_exame, ex_nome, ex_labtexto, mex_medico, rp_nome, "
                        "mex_conv, cv_nome, mex_medicolaudo, mex_requisicao, mex_cdatend, pc_nome "
                        "from cdmvmex left join cdconv on mex_conv = cv_codigo "
                        "left join cdresp on mex_medico = rp_codigo left join cdexame on mex_exame = ex_codigo "
                        "left join cdpac on mex_mat = pc_mat "
                        "where mex_mat = :mat and mex_data between :inicio and :fim and mex_cr = 'E' "
                        "order by mex_data desc, mex_registro desc"),
                    {{QStringLiteral("mat"), mat}, {QStringLiteral("inicio"), inicio}, {QStringLiteral("fim"), fim}});
}

// The names are lower-cased to match the keys of the row levisita returns. Only the examination
// columns are listed, so the status, user and time that grava also writes are not checked.
db::ComoLida lidavisita(const QVariantMap& visita)
{
    QStringList c;
    for (const Coluna& col : colunas())
        c << QString::fromLatin1(col.coluna).toLower();
    return db::ComoLida(c, visita);
}

// The SET list opens with status '4', the user and the time, then one "column = :cN" per entry of
// colunas(); the snapshot's condition follows the row number.
void grava(const Gravacao& g)
{
    QString sql = QStringLiteral(
        "update cdhistp set hp_status_atend = '4', hp_usuario = :usuario, "
        "hp_tempo_atend = :hora");
    const std::vector<Coluna>& cs = colunas();
    for (size_t i = 0; i < cs.size(); ++i)
        sql += QStringLiteral(", %1 = :c%2").arg(QString::fromLatin1(cs[i].coluna)).arg(i);
    sql += QStringLiteral(" where hp_registro = :reg") + g.visita.condicao();

    // The transaction spans the visit update and the notes. Commit is reached only after both, so
    // a throw from either, or from the refusal branch, leaves it uncommitted.
    db::Transaction t(DM().bdqhm());
    db::Query q(DM().bdqhm(), sql);
    q.bind(QStringLiteral("usuario"), g.usuario);
    q.bind(QStringLiteral("hora"), g.hora);
    for (size_t i = 0; i < cs.size(); ++i)
        q.bind(QStringLiteral("c%1").arg(i), g.valores.value(QString::fromLatin1(cs[i].coluna)).toString());
    q.bind(QStringLiteral("reg"), g.registro);
    g.visita.liga(q);
    try {
        db::gravacomolida(q, MSG_CONSULTAOF_ALTERADA);
    } catch (const db::LinhaAlterada&) {
        // A refused update is resolved by reading the row again. A visit that no longer exists
        // becomes a DbError naming its number, e.g. "Consulta não encontrada: 812"; one that still
        // exists rethrows the LinhaAlterada unchanged.
        if (!levisita(g.registro))
            throw db::DbError(QStringLiteral("Consulta não encontrada: ") + QString::number(g.registro));
        throw;
    }
    // The patient's five notes are written in the same transaction, checked against g.paciente and
    // refused with the same message.
    notas::escrevenotas(g.mat, {g.aparelho, g.hfam, g.antecedente, g.cirurgias, g.obspac}, g.paciente,
                        MSG_CONSULTAOF_ALTERADA);
    t.commit();
}

}  // namespace consultaof

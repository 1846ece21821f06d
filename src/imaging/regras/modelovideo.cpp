/*
 * Reads and writes report templates in the main database, and reads a report's stored text.
 * lemodelo records the name, exam and text as read. gravamodelo and excluimodelo append that
 * record as a condition to their update or delete, so a row changed by another workstation since
 * the read is left alone. In that case gravamodelo returns MSG_MODELO_ALTERADO and excluimodelo
 * returns false.
 */
#include "imaging/regras/modelovideo.h"

#include "foundation/regras/alterada.h"
#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "imaging/regras/editorlaudo.h"
#include "platform/db/query.h"

QList<QVariantMap> modelos()
{
    return db::rows(DM().bdqhm(),
                    QStringLiteral("select md_nome, md_codigo, md_tem from cdmodelovideo order by md_nome"));
}

// Takes the max of the codes as text; on an empty table the null max converts to an empty string.
QString ultimomodelo()
{
    return db::scalar(DM().bdqhm(), QStringLiteral("select max(md_codigo) from cdmodelovideo")).toString();
}

std::optional<Modelovideo> lemodelo(const QString& codigo)
{
    db::Query q(DM().bdqhm(), QStringLiteral("select md_codigo, md_nome, md_exame, md_tem, md_texto "
                                             "from cdmodelovideo where md_codigo = :cd"));
    q.bind(QStringLiteral("cd"), codigo);
    if (!q.first())
        return std::nullopt;
    Modelovideo m;
    m.codigo = q.str(QStringLiteral("md_codigo"));
    m.nome = q.str(QStringLiteral("md_nome"));
    m.exame = q.str(QStringLiteral("md_exame"));
    m.tem = q.str(QStringLiteral("md_tem"));
    m.texto = q.value(QStringLiteral("md_texto")).toByteArray();
    // The condition is built from the raw column values rather than the strings read above, so the
    // later comparison is made against exactly what the database returned.
    m.lido = db::ComoLida({QStringLiteral("md_nome"), QStringLiteral("md_exame"), QStringLiteral("md_texto")},
                          {{QStringLiteral("md_nome"), q.value(QStringLiteral("md_nome"))},
                           {QStringLiteral("md_exame"), q.value(QStringLiteral("md_exame"))},
                           {QStringLiteral("md_texto"), q.value(QStringLiteral("md_texto"))}});
    return m;
}

QString gravamodelo(Modelovideo& m)
{
    if (m.nome.trimmed().isEmpty())
        return QString::fromUtf8(MSG_INFORME_NOME);
    // A typed "7" becomes "007", the form the codes are stored in, before it is looked up.
    if (!m.codigo.trimmed().isEmpty())
        m.codigo = zerosesquerda(m.codigo, 3);
    try {
        // An existing code is updated inside a transaction. The appended condition limits the
        // update to the row as read, and gravacomolida raises LinhaAlterada, whose text is
        // returned below, when no row matched.
        if (!m.codigo.isEmpty() && lemodelo(m.codigo)) {
            db::Transaction t(DM().bdqhm());
            db::Query q(DM().bdqhm(),
                        QStringLiteral("update cdmodelovideo set md_nome = :nm, md_exame = :ex where md_codigo = :cd") +
                            m.lido.condicao());
            q.bind(QStringLiteral("nm"), m.nome)
                .bind(QStringLiteral("ex"), m.exame)
                .bind(QStringLiteral("cd"), m.codigo);
            m.lido.liga(q);
            db::gravacomolida(q, MSG_MODELO_ALTERADO, db::ALGUMA_LINHA);
            t.commit();
            return QString();
        }
        // The typed code is not used: a new template takes the next free code. Another workstation may
        // take that code first (its row visible or still uncommitted): then the next one is tried.
        int tentado = 0;
        for (int tentativa = 0; tentativa < 20; ++tentativa) {
            const QString ultimo = ultimomodelo();
            // Each try takes the larger of the highest visible code + 1 and the last tried + 1. If
            // "004" is the highest, 5 is tried; if another workstation holds an uncommitted 005,
            // the insert fails, the max is still 4, and the next try is 6.
            const int proximo = qMax(ultimo.isEmpty() ? 1 : ultimo.toInt() + 1, tentado + 1);
            tentado = proximo;
            const QString codigo = zerosesquerda(QString::number(proximo), 3);
            try {
                db::execute(
                    DM().bdqhm(),
                    QStringLiteral("insert into cdmodelovideo (md_codigo, md_nome, md_exame) values (:cd, :nm, :ex)"),
                    {{QStringLiteral("cd"), codigo}, {QStringLiteral("nm"), m.nome}, {QStringLiteral("ex"), m.exame}});
                m.codigo = codigo;
                return QString();
            } catch (const db::DbError&) {
                continue;
            }
        }
    } catch (const LinhaAlterada& alterada) {
        return alterada.text();
    } catch (const db::DbError&) {
    }
    return QString::fromUtf8(MSG_MODELO_NAO_GRAVADO);
}

bool excluimodelo(const QString& codigo, const db::ComoLida& lido)
{
    db::Query q(DM().bdqhm(), QStringLiteral("delete from cdmodelovideo where md_codigo = :cd") + lido.condicao());
    q.bind(QStringLiteral("cd"), codigo);
    lido.liga(q);
    try {
        db::gravacomolida(q, MSG_MODELO_ALTERADO, db::ALGUMA_LINHA);
    } catch (const db::LinhaAlterada&) {
        return false;
    }
    return true;
}

std::optional<QString> nomeexameativo(const QString& codigo)
{
    // A null mark counts as active: only exactly 'I' excludes the exam.
    db::Query q(DM().bdqhm(), QStringLiteral("select ex_nome from cdexame where ex_codigo = :cd and "
                                             "(ex_inativo is null or ex_inativo <> 'I')"));
    q.bind(QStringLiteral("cd"), codigo);
    if (!q.first())
        return std::nullopt;
    return q.str(QStringLiteral("ex_nome"));
}

std::optional<QByteArray> textolaudo(const QString& requisicao, const QString& exame)
{
    // Left joins: a report whose patient, requisition, insurer, exam or physician row is missing is
    // still a report, and its text must reach the editor that saves over it.
    db::Query q(DM().bdqhm(),
                QStringLiteral("select img.img_texto from cdimagemvideo img "
                               "left join cdpac on img.img_mat = pc_mat "
                               "left join cdrequisicao on img.img_requisicao = rq_codigo "
                               "left join cdconv on rq_conv = cv_codigo left join cdexame on img.img_exame = ex_codigo "
                               "left join cdresp on img.img_medico = rp_codigo "
                               "where img.img_requisicao = :rq and img.img_exame = :ex"));
    q.bind(QStringLiteral("rq"), requisicao).bind(QStringLiteral("ex"), exame);
    if (!q.first())
        return std::nullopt;
    return q.value(QStringLiteral("img_texto")).toByteArray();
}

/*
 * Reads requisitions and their exam lines from the main database for the capture desk, and builds
 * report file names. Both requisition searches share one select and one reader: each appends its
 * own where clause and binds its parameters, and the reader runs the query and copies the columns
 * by position. Requisition codes are zero-filled to 6 before binding, so a typed "42" is looked up
 * as "000042".
 */
#include "imaging/regras/laudovideoimagem.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "platform/db/query.h"

namespace {

// A date column that holds the "no date" mark reads as a null date.
QDate capturadata(const QDate& d) { return d == QDate(1899, 12, 30) ? QDate() : d; }

// Inner joins: a requisition whose patient, physician or insurer row is missing is not listed. The
// text ends in a space so that a caller can append its where clause directly.
const QString kSelectRequisicao = QStringLiteral(
    "select r.rq_codigo, r.rq_data, r.rq_mat, p.pc_nome, c.cv_nome, m.rp_nome, r.rq_dtenvio, r.rq_hrenvio, "
    "r.rq_usuarioenvio "
    "from cdrequisicao r "
    "join cdpac p on p.pc_mat = r.rq_mat "
    "join cdresp m on m.rp_codigo = r.rq_medico "
    "join cdconv c on c.cv_codigo = r.rq_conv ");

// Runs the bound query and copies each row; the indexes follow the column order of
// kSelectRequisicao, so a column added there must be read here at the same position.
QList<RequisicaoCaptura> capturarequisicoes(db::Query& q)
{
    q.exec();
    QList<RequisicaoCaptura> out;
    while (q.next()) {
        RequisicaoCaptura r;
        r.codigo = q.value(0).toString();
        r.data = q.value(1).toDate();
        r.mat = q.value(2).toString();
        r.pc_nome = q.value(3).toString();
        r.cv_nome = q.value(4).toString();
        r.rp_nome = q.value(5).toString();
        r.dtenvio = capturadata(q.value(6).toDate());
        r.hrenvio = q.value(7).toString();
        r.usuarioenvio = q.value(8).toString();
        out << r;
    }
    return out;
}

}  // namespace

// `starting with` matches the start of the name, and `between` includes both `de` and `ate`.
QList<RequisicaoCaptura> requisicoespornome(const QString& inicio, const QDate& de, const QDate& ate)
{
    db::Query q(DM().bdqhm(),
                kSelectRequisicao + QStringLiteral("where p.pc_nome starting with :nome and r.rq_data between :di "
                                                   "and :df order by p.pc_nome, r.rq_codigo"));
    q.bind(QStringLiteral("nome"), inicio).bind(QStringLiteral("di"), de).bind(QStringLiteral("df"), ate);
    return capturarequisicoes(q);
}

QList<RequisicaoCaptura> requisicaopornumero(const QString& numero)
{
    db::Query q(DM().bdqhm(), kSelectRequisicao + QStringLiteral("where r.rq_codigo = :rq"));
    q.bind(QStringLiteral("rq"), zerosesquerda(numero, 6));
    return capturarequisicoes(q);
}

QList<ExameCaptura> examesrequisicao(const QString& requisicao)
{
    db::Query q(DM().bdqhm(),
                QStringLiteral("select m.mex_exame, e.ex_nome, m.mex_data, m.mex_hora, c.cv_nome, r.rp_nome, "
                               "m.mex_matconv, m.mex_guia, m.mex_dtentrega, m.mex_hrentrega, m.mex_usuario "
                               "from cdmvmex m "
                               "join cdconv c on c.cv_codigo = m.mex_conv "
                               "join cdresp r on r.rp_codigo = m.mex_medico "
                               "join cdexame e on e.ex_codigo = m.mex_exame "
                               "where m.mex_requisicao = :rq order by m.mex_registro"));
    q.bind(QStringLiteral("rq"), zerosesquerda(requisicao, 6));
    q.exec();
    QList<ExameCaptura> out;
    while (q.next()) {
        ExameCaptura e;
        e.exame = q.value(0).toString();
        e.ex_nome = q.value(1).toString();
        e.data = q.value(2).toDate();
        e.hora = q.value(3).toString();
        e.cv_nome = q.value(4).toString();
        e.rp_nome = q.value(5).toString();
        e.matconv = q.value(6).toString();
        e.guia = q.value(7).toString();
        e.dtentrega = capturadata(q.value(8).toDate());
        e.hrentrega = q.value(9).toString();
        e.usuario = q.value(10).toString();
        out << e;
    }
    return out;
}

// Requisition 123 and exam 42 give the yyyyMM of the date, then 0000123, then the dd of the date,
// then 0042.
QString nomeresultado(const QString& requisicao, const QDate& data, const QString& exame)
{
    return data.toString(QStringLiteral("yyyyMM")) + zerosesquerda(requisicao, 7) + data.toString(QStringLiteral("dd")) +
           zerosesquerda(exame, 4);
}

QString nomemedico(const QString& codigo)
{
    // A blank code returns empty without running a query.
    if (codigo.trimmed().isEmpty())
        return QString();
    return db::scalar(DM().bdqhm(), QStringLiteral("select rp_nome from cdresp where rp_codigo = :cd"),
                      {{QStringLiteral("cd"), codigo}})
        .toString();
}

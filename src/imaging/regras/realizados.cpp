/*
 * Reads the stored image and video records for the list of exams to report, and works out which
 * image pages a record fills. Rows come back only when their patient, exam and physician codes all
 * exist, because all three are inner joins. listarealizados adds fixed SQL fragments chosen by the
 * filter, binds the values in matching branches, and copies each row by column position into an
 * ExameRealizado. paginasimagens asks imagenspagina about pages 2 to 4 of the given list.
 */
#include "imaging/regras/realizados.h"

#include "foundation/regras/dmbase.h"
#include "foundation/regras/funcoes.h"
#include "imaging/regras/dadoslaudo.h"
#include "platform/db/query.h"

namespace {

// A date-time value keeps only its date part; any other value is read as a date, which is invalid
// when it holds none.
QDate realizadosdata(const QVariant& v)
{
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

}  // namespace

QList<ExameRealizado> listarealizados(const FiltroRealizados& filtro)
{
    // Only fixed fragments reach the text; every value is bound.
    QString sql = QStringLiteral(
        "select i.img_data, i.img_hora, i.img_requisicao, e.ex_nome, i.img_laudo, r.rp_nome, p.pc_nome, "
        "p.pc_dtnas, i.img_usuario, i.img_exame, i.img_medico "
        "from cdimagemvideo i "
        "join cdpac p on p.pc_mat = i.img_mat "
        "join cdexame e on e.ex_codigo = i.img_exame "
        "join cdresp r on r.rp_codigo = i.img_medico ");
    // A requisition of only blanks counts as absent, so the period filter is used. The same flag
    // picks both the placeholders here and the binds below; they must stay in step.
    const bool porrequisicao = !filtro.requisicao.trimmed().isEmpty();
    if (porrequisicao) {
        sql += QStringLiteral("where i.img_requisicao = :req");
    } else {
        sql += QStringLiteral("where i.img_data between :di and :df");
        if (filtro.domedico)
            sql += QStringLiteral(" and i.img_medico = :med");
        // Only the period query is ordered. A requisition query leaves row order to the database.
        switch (filtro.ordem) {
        case FiltroRealizados::Ordem::Nome:
            sql += QStringLiteral(" order by p.pc_nome");
            break;
        case FiltroRealizados::Ordem::Data:
            sql += QStringLiteral(" order by i.img_data, p.pc_nome");
            break;
        case FiltroRealizados::Ordem::Medico:
            sql += QStringLiteral(" order by r.rp_nome, p.pc_nome");
            break;
        }
    }
    db::Query q(DM().bdqhm(), sql);
    if (porrequisicao) {
        // Zero-filled to 6, so a filter of "123" matches requisition "000123".
        q.bind(QStringLiteral("req"), zerosesquerda(filtro.requisicao, 6));
    } else {
        q.bind(QStringLiteral("di"), filtro.de);
        q.bind(QStringLiteral("df"), filtro.ate);
        if (filtro.domedico)
            q.bind(QStringLiteral("med"), filtro.medico);
    }
    q.exec();
    // Columns by their place in the select list: a lookup by name rebuilds the driver's record
    // description for every value, which cost more than the statement itself.
    QList<ExameRealizado> linhas;
    while (q.next()) {
        ExameRealizado l;
        l.data = realizadosdata(q.value(0));
        l.hora = q.value(1).toString();
        l.requisicao = q.value(2).toString();
        l.ex_nome = q.value(3).toString();
        l.lista = q.value(4).toString();
        l.rp_nome = q.value(5).toString();
        l.pc_nome = q.value(6).toString();
        l.pc_dtnas = realizadosdata(q.value(7));
        l.usuario = q.value(8).toString();
        l.exame = q.value(9).toString();
        l.medico = q.value(10).toString();
        linhas << l;
    }
    return linhas;
}

QStringList paginasimagens(const Imagens& imagens, const QString& lista)
{
    // Page 01 is listed even with no pictures. For example, pictures only in page 3's range give
    // {"01", "03"}, and zerosesquerda turns 3 into "03".
    QStringList paginas{QStringLiteral("01")};
    for (int p = 2; p <= 4; ++p)
        if (!imagenspagina(imagens, lista, p).isEmpty())
            paginas << zerosesquerda(QString::number(p), 2);
    return paginas;
}
